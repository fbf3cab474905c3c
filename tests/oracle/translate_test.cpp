// Translation shapes: Oracle text in, the SQLite text the generator must
// write out; refusals with construct and position; result names and kinds;
// parameter scanning; the cache. Semantics are proven by run_test.cpp.
#include <gtest/gtest.h>

#include "platform/db/oracle/translator.h"
#include "platform/rtl/exceptions.h"
#include "tests/oracle/fake_catalog.h"

namespace {

using K = db::ColumnKind;

// Builds a new catalog per call, so a test that changes its own, as the cache test does with
// generation_, leaves the others untouched. Routines missing from this list are reported as
// undeclared, and the test of unknown routines relies on that.
FakeCatalog MakeCatalog() {
  FakeCatalog cat;
  // The kinds steer the expected conversions. CODIGO is text, so "codigo = 5" wraps the column in
  // ora_to_num_cmp; ID_ENTIDADE is a number, so in "id_entidade in ('1', 2)" the text '1' is
  // wrapped instead.
  cat.Table("KORVA.KORVA_SESSION", {{"NAME", K::Text}, {"C_VALUE", K::Text}, {"N_VALUE", K::Number}})
      .Table("KORVA_VEN.ENTIDADE",
             {{"ID_ENTIDADE", K::Number}, {"NOME", K::Text}, {"CODIGO", K::Text}, {"DATA", K::Date}})
      .Table("KORVA_FIN.CLIENTE", {{"CODIGO_CLIENTE", K::Number}, {"ID_ENTIDADE", K::Number}})
      .Routine("KORVA.PKG_KORVA.GET_EMPRESA")
      .Routine("KORVA.PKG_ERRO.MENSAGEM_ERRO")
      .Routine("KORVA_MAT.NATUREZA_DEVOLUCAO")
      .Routine("KORVA.SET_NLS_PARAMETERS");
  return cat;
}

// An Oracle text and the exact SQLite text expected for it, down to blanks and parentheses. A
// change in the generator's layout therefore needs the affected rows updated, even if the meaning
// stays the same.
struct Shape {
  int line;
  std::string oracle;
  std::string sqlite;
};

// Result columns without an alias are named after their own text, in capitals outside quotes and
// without blanks: "data + 1" becomes "DATA+1". Binds are numbered by first appearance. Oracle
// sorts nulls as the largest values and SQLite as the smallest, which is why ascending keys get
// NULLS LAST and descending ones NULLS FIRST.
TEST(OracleTranslate, GeneratesSqliteShapes) {
  // ROWNUM becomes a LIMIT: "3 > rownum" admits rows 1 and 2, hence LIMIT 2, while "rownum <= :n"
  // passes the bind on as it is. When the rows are also sorted or grouped, the limit goes into an
  // inner query, because Oracle numbers rows before it sorts or groups them and an outer LIMIT
  // would act afterwards.
  const std::vector<Shape> cases = {
      {__LINE__, "delete korva.korva_session where name like '*BDE*%'",
       "DELETE FROM \"KORVA.KORVA_SESSION\" AS \"KORVA_SESSION\" WHERE (\"NAME\" LIKE '*BDE*%')"},
      {__LINE__, "SELECT * FROM KORVA.KORVA_SESSION /* Clausula WHERE */ ORDER BY N_VALUE DESC;",
       "SELECT \"KORVA_SESSION\".\"NAME\" AS \"NAME\", \"KORVA_SESSION\".\"C_VALUE\" AS \"C_VALUE\", "
       "\"KORVA_SESSION\".\"N_VALUE\" AS \"N_VALUE\" FROM \"KORVA.KORVA_SESSION\" AS \"KORVA_SESSION\" "
       "ORDER BY \"N_VALUE\" DESC NULLS FIRST"},
      // quotes inside texts and names written back doubled; a name in small
      // letters as the text's last bytes
      {__LINE__, "select 'd''agua', '''' q, Id_Entidade \"a\"\"b\" from korva_ven.entidade e order by e.codigo",
       "SELECT 'd''agua' AS \"'d''agua'\", '''' AS \"Q\", \"ID_ENTIDADE\" AS \"a\"\"b\" "
       "FROM \"KORVA_VEN.ENTIDADE\" AS \"E\" ORDER BY \"E\".\"CODIGO\" NULLS LAST"},
      // quotes before, at and past an eight-byte boundary, in the last byte, and none
      {__LINE__, "select 'abcdefgh''ijklmnopq' \"abcdefg\"\"h\", '12345678' \"abcdefghijklmno\"\"\", "
                 "'x''' \"\"\"\", 'sem aspas em nenhum dos blocos' \"Nome sem aspas, longo\" from dual",
       "SELECT 'abcdefgh''ijklmnopq' AS \"abcdefg\"\"h\", '12345678' AS \"abcdefghijklmno\"\"\", "
       "'x''' AS \"\"\"\", 'sem aspas em nenhum dos blocos' AS \"Nome sem aspas, longo\""},
      // a quote seen only by the overlapping reads of short texts: the middle
      // of three bytes, either half of four to seven, the last eight of nine on
      {__LINE__, "select 'a''b' \"ab\"\"\", 'ab''cd' \"ab\"\"cd\", 'abcd''' \"abcdef\"\"\", "
                 "'''bcdefgh' \"abcdefghi\"\"jk\" from dual",
       "SELECT 'a''b' AS \"ab\"\"\", 'ab''cd' AS \"ab\"\"cd\", 'abcd''' AS \"abcdef\"\"\", "
       "'''bcdefgh' AS \"abcdefghi\"\"jk\""},
      {__LINE__, "select korva.pkg_erro.mensagem_erro(:1) mensagem from dual",
       "SELECT \"KORVA.PKG_ERRO.MENSAGEM_ERRO\"(?1) AS \"MENSAGEM\""},
      {__LINE__, "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from sys.dual",
       "SELECT \"KORVA.PKG_KORVA.GET_EMPRESA\"() AS \"EMPRESA\""},
      {__LINE__, "select user \"USER\", sysdate \"Data\" from dual",
       "SELECT ora_user() AS \"USER\", ora_sysdate() AS \"Data\""},
      {__LINE__, "SELECT KORVA.SQ_CIDADE.NEXTVAL SEQUENCIAL, sq_x.currval FROM DUAL",
       "SELECT ora_nextval('KORVA.SQ_CIDADE') AS \"SEQUENCIAL\", ora_currval('SQ_X') AS \"CURRVAL\""},
      {__LINE__, "select nome||'-'||(codigo||id_entidade) from korva_ven.entidade",
       "SELECT ora_concat(\"NOME\", '-', \"CODIGO\", \"ID_ENTIDADE\") AS \"NOME||'-'||(CODIGO||ID_ENTIDADE)\" "
       "FROM \"KORVA_VEN.ENTIDADE\" AS \"ENTIDADE\""},
      {__LINE__, "select decode(codigo, '', 'N', 'A', 'S', 'X') d from korva_ven.entidade e",
       "SELECT CASE WHEN (\"CODIGO\" IS NULL) THEN 'N' WHEN (\"CODIGO\" IS 'A') THEN 'S' ELSE 'X' END "
       "AS \"D\" FROM \"KORVA_VEN.ENTIDADE\" AS \"E\""},
      {__LINE__, "select korva_ven.entidade.nome, e.rowid from korva_ven.entidade, korva_fin.cliente e",
       "SELECT \"ENTIDADE\".\"NOME\" AS \"NOME\", \"E\".rowid AS \"ROWID\" "
       "FROM \"KORVA_VEN.ENTIDADE\" AS \"ENTIDADE\", \"KORVA_FIN.CLIENTE\" AS \"E\""},
      {__LINE__, "select 1 from korva_ven.entidade where codigo = 5 and id_entidade in ('1', 2) "
                 "and codigo in (1, 2)",
       "SELECT 1 AS \"1\" FROM \"KORVA_VEN.ENTIDADE\" AS \"ENTIDADE\" WHERE (((ora_to_num_cmp(\"CODIGO\") = 5) "
       "AND (\"ID_ENTIDADE\" IN (ora_to_num_cmp('1'), 2))) AND (ora_to_num_cmp(\"CODIGO\") IN (1, 2)))"},
      {__LINE__, "select to_char(data,'dd/mm/yyyy'), to_char(id_entidade), trunc(data), trunc(:d, 'MM'), "
                 "trunc(id_entidade, 2) from korva_ven.entidade",
       "SELECT ora_to_char_date(\"DATA\", 'dd/mm/yyyy') AS \"TO_CHAR(DATA,'dd/mm/yyyy')\", "
       "ora_to_char(\"ID_ENTIDADE\") AS \"TO_CHAR(ID_ENTIDADE)\", ora_trunc_date(\"DATA\") AS \"TRUNC(DATA)\", "
       "ora_trunc_date(?1, 'MM') AS \"TRUNC(:D,'MM')\", ora_trunc(\"ID_ENTIDADE\", 2) AS \"TRUNC(ID_ENTIDADE,2)\" "
       "FROM \"KORVA_VEN.ENTIDADE\" AS \"ENTIDADE\""},
      {__LINE__, "select nvl2(nome, 1, 0) a, nvl(nome, '0') b, mod(id_entidade, 3) c, "
                 "trim(leading '0' from codigo) d, count(distinct nome) over (partition by codigo) e "
                 "from korva_ven.entidade",
       "SELECT CASE WHEN (\"NOME\" IS NOT NULL) THEN 1 ELSE 0 END AS \"A\", coalesce(\"NOME\", '0') AS \"B\", "
       "ora_mod(\"ID_ENTIDADE\", 3) AS \"C\", ora_ltrim(\"CODIGO\", '0') AS \"D\", "
       "count(DISTINCT \"NOME\") OVER (PARTITION BY \"CODIGO\") AS \"E\" FROM \"KORVA_VEN.ENTIDADE\" AS \"ENTIDADE\""},
      // a sub-select in an expression keeps its aliases but not the names made from its text
      {__LINE__, "select (select max(nome) from korva_fin.cliente) a, (select max(nome) m from korva_fin.cliente "
                 "order by m) b from dual where exists (select id_entidade + 1 from korva_fin.cliente)",
       "SELECT (SELECT max(\"NOME\") FROM \"KORVA_FIN.CLIENTE\" AS \"CLIENTE\") AS \"A\", "
       "(SELECT max(\"NOME\") AS \"M\" FROM \"KORVA_FIN.CLIENTE\" AS \"CLIENTE\" ORDER BY \"M\" NULLS LAST) AS \"B\" "
       "WHERE (EXISTS (SELECT 1 AS \"1\" FROM \"KORVA_FIN.CLIENTE\" AS \"CLIENTE\"))"},
      {__LINE__, "select nome from korva_ven.entidade where rownum <= :n",
       "SELECT \"NOME\" AS \"NOME\" FROM \"KORVA_VEN.ENTIDADE\" AS \"ENTIDADE\" LIMIT ?1"},
      {__LINE__, "select nome, rownum from korva_ven.entidade where 3 > rownum order by nome",
       "SELECT \"NOME\" AS \"NOME\", \"ROWNUM\" AS \"ROWNUM\" FROM (SELECT \"NOME\" AS \"NOME\", "
       "row_number() OVER () AS \"ROWNUM\" FROM \"KORVA_VEN.ENTIDADE\" AS \"ENTIDADE\" LIMIT 2) "
       "ORDER BY \"NOME\" NULLS LAST"},
      // rows counted before grouping: numbered and limited in an inner query
      {__LINE__, "select count(*) from korva_ven.entidade where rownum <= 2",
       "SELECT count(*) AS \"COUNT(*)\" FROM (SELECT 1 AS \"ROWNUM_1\" FROM \"KORVA_VEN.ENTIDADE\" AS "
       "\"ENTIDADE\" LIMIT 2) AS \"ROWNUM_LINHAS\""},
      {__LINE__, "select e.codigo, max(rownum) n from korva_ven.entidade e where e.nome is not null "
                 "group by e.codigo order by e.codigo",
       "SELECT \"ROWNUM_LINHAS\".\"ROWNUM_1\" AS \"CODIGO\", max(\"ROWNUM_LINHAS\".\"ROWNUM\") AS \"N\" "
       "FROM (SELECT \"E\".\"CODIGO\" AS \"ROWNUM_1\", row_number() OVER () AS \"ROWNUM\" FROM "
       "\"KORVA_VEN.ENTIDADE\" AS \"E\" WHERE (\"E\".\"NOME\" IS NOT NULL)) AS \"ROWNUM_LINHAS\" "
       "GROUP BY \"ROWNUM_LINHAS\".\"ROWNUM_1\" ORDER BY \"ROWNUM_LINHAS\".\"ROWNUM_1\" NULLS LAST"},
      {__LINE__, "select 1 from korva.dual", "SELECT 1 AS \"1\""},
      // number arithmetic is decimal; date arithmetic stays in days
      {__LINE__, "select data + 1, id_entidade * 1.5 - :x, data - data from korva_ven.entidade",
       "SELECT (\"DATA\" + 1) AS \"DATA+1\", ora_sub(ora_mul(\"ID_ENTIDADE\", 1.5), ?1) AS "
       "\"ID_ENTIDADE*1.5-:X\", (\"DATA\" - \"DATA\") AS \"DATA-DATA\" FROM \"KORVA_VEN.ENTIDADE\" AS \"ENTIDADE\""},
      // DECODE compares in the kind of its first search value
      {__LINE__, "select decode(id_entidade, '1', 'um', 2, 'dois') a, decode(codigo, 1, 'um') b from korva_ven.entidade",
       "SELECT CASE WHEN (ora_to_char(\"ID_ENTIDADE\") IS '1') THEN 'um' WHEN (ora_to_char(\"ID_ENTIDADE\") IS "
       "ora_to_char(2)) THEN 'dois' END AS \"A\", CASE WHEN (ora_to_number(\"CODIGO\") IS 1) THEN 'um' END AS \"B\" "
       "FROM \"KORVA_VEN.ENTIDADE\" AS \"ENTIDADE\""},
      {__LINE__, "select e.nome from korva_ven.entidade e, korva_fin.cliente c "
                 "where c.id_entidade = e.id_entidade (+) and e.codigo(+) = 'A' and c.codigo_cliente > 0",
       "SELECT \"E\".\"NOME\" AS \"NOME\" FROM \"KORVA_FIN.CLIENTE\" AS \"C\" LEFT JOIN \"KORVA_VEN.ENTIDADE\" "
       "AS \"E\" ON ((\"C\".\"ID_ENTIDADE\" = \"E\".\"ID_ENTIDADE\") AND (\"E\".\"CODIGO\" = 'A')) "
       "WHERE (\"C\".\"CODIGO_CLIENTE\" > 0)"},
      {__LINE__, "select name from korva.korva_session minus select nome from korva_ven.entidade order by 1",
       "SELECT \"NAME\" AS \"NAME\" FROM \"KORVA.KORVA_SESSION\" AS \"KORVA_SESSION\" EXCEPT SELECT \"NOME\" "
       "AS \"NOME\" FROM \"KORVA_VEN.ENTIDADE\" AS \"ENTIDADE\" ORDER BY 1 NULLS LAST"},
      {__LINE__, "update korva.korva_session s set s.c_value = '', n_value = n_value / 2 where s.name = :Nome",
       "UPDATE \"KORVA.KORVA_SESSION\" AS \"S\" SET \"C_VALUE\" = NULL, \"N_VALUE\" = "
       "ora_div(\"N_VALUE\", 2) WHERE (\"S\".\"NAME\" = ?1)"},
      // DECODE converts its subject by the kind TRUNC had when typed (unknown
      // here), not by the date kind its rename gives it
      {__LINE__, "select decode(trunc(:d, 'MM'), '01/2020', 1) a from dual",
       "SELECT CASE WHEN (ora_to_char(ora_trunc_date(?1, 'MM')) IS '01/2020') THEN 1 END AS \"A\""},
      {__LINE__, "insert into korva.korva_session (name, n_value) select nome, -id_entidade from korva_ven.entidade",
       "INSERT INTO \"KORVA.KORVA_SESSION\" (\"NAME\", \"N_VALUE\") SELECT \"NOME\" AS \"NOME\", "
       "(-\"ID_ENTIDADE\") AS \"-ID_ENTIDADE\" FROM \"KORVA_VEN.ENTIDADE\" AS \"ENTIDADE\""},
  };
  FakeCatalog cat = MakeCatalog();
  for (const Shape& c : cases) {
    // The rows share one loop, so a failure would show the same source line for all of them; the
    // trace adds the line of the row.
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    try {
      EXPECT_EQ(oracle::Translate(c.oracle, cat, "sqlite")->EngineSql(), c.sqlite);
    } catch (const std::exception& e) {
      // A refusal or database error is reported with its message, and the loop goes on to the next
      // row.
      ADD_FAILURE() << e.what();
    }
  }
}

// A statement that must be refused, with a piece of the expected message and the position to be
// reported.
struct Refusal {
  int line;
  std::string oracle;
  std::string construct;
  int err_line, err_column;
};

TEST(OracleTranslate, RefusesWithConstructAndPosition) {
  const std::vector<Refusal> cases = {
      {__LINE__, "select nome\n  from korva_ven.entidade\n connect by prior id_entidade = 1", "CONNECT BY", 3, 2},
      {__LINE__, "with x as (select 1 from dual) select * from x", "WITH", 1, 1},
      {__LINE__, "select 1 from dual where rownum > 2", "ROWNUM", 1, 26},
      {__LINE__, "select 1 from korva_ven.entidade e, korva_fin.cliente c\nwhere e.id_entidade(+) = c.id_entidade "
                 "or e.nome = 'x'", "(+) com OR", 2, 7},
      {__LINE__, "select 1 from korva_ven.entidade e where e.id_entidade(+) in (1, 2)", "(+) com IN", 1, 42},
      {__LINE__, "select 1 from korva_ven.entidade e, korva_fin.cliente c where e.id_entidade(+) = c.id_entidade "
                 "and c.id_entidade(+) = e.id_entidade", "circular", 1, 15},
      {__LINE__, "BEGIN\n  SELECT nome INTO :x FROM korva_ven.entidade;\nEND;", "SELECT INTO", 2, 3},
      {__LINE__, "DECLARE x NUMBER; BEGIN NULL; END;", "DECLARE", 1, 1},
      {__LINE__, "BEGIN NULL; EXCEPTION WHEN OTHERS THEN NULL; END;", "EXCEPTION", 1, 13},
      {__LINE__, "select soundex(nome) from korva_ven.entidade", "função SOUNDEX", 1, 8},
      {__LINE__, "select 1 from korva_ven.entidade e right join korva_fin.cliente c on 1 = 1", "RIGHT JOIN", 1, 36},
      {__LINE__, "merge into x using y on (1=1)", "MERGE", 1, 1},
      {__LINE__, "select nvl(nome) from korva_ven.entidade", "invalid number of arguments", 1, 8},
      // DECODE / NVL are lowered before the other calls: their fault is the one reported
      {__LINE__, "select substr(nome), decode(codigo, 1) from korva_ven.entidade", "arguments em DECODE", 1, 22},
      // names a built-in's prefix or longer than any built-in's
      {__LINE__, "select nv(nome) from korva_ven.entidade", "função NV", 1, 8},
      {__LINE__, "select months_between_x(data, data) from korva_ven.entidade", "função MONTHS_BETWEEN_X", 1, 8},
      {__LINE__, "select months_between_dias(data) from korva_ven.entidade", "função MONTHS_BETWEEN_DIAS", 1, 8},
      // a name of more parts than a column's, kept whole past the usual three
      {__LINE__, "select 1 from korva_ven.entidade\nwhere a.b.c.d.e = 1", "mais de três partes", 2, 7},
  };
  FakeCatalog cat = MakeCatalog();
  for (const Refusal& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    try {
      oracle::Translate(c.oracle, cat, "sqlite");
      // A translation that succeeds is a failure here: the engine would be given something that
      // Oracle means differently or that has no counterpart in the translator.
      ADD_FAILURE() << "translated: " << c.oracle;
    } catch (const ESqlTranslateError& e) {
      // The message holds more than the construct, so it is searched and not compared as a whole.
      EXPECT_NE(e.Message.find(c.construct), std::string::npos) << e.Message;
      EXPECT_EQ(e.Line, c.err_line) << e.Message;
      EXPECT_EQ(e.Column, c.err_column) << e.Message;
      // Requires that some of the statement is quoted; which part is left open.
      EXPECT_FALSE(e.Snippet.empty());
    }
  }
}

// An undeclared routine is reported as EDatabaseError with Oracle's own error text, in a block as
// well as in a query, so callers see the failure they would get from Oracle.
TEST(OracleTranslate, UnknownRoutinesFailAsOracleDoes) {
  FakeCatalog cat = MakeCatalog();
  try {
    oracle::Translate("BEGIN korva.nao_existe(:a); END;", cat, "sqlite");
    ADD_FAILURE();
  } catch (const EDatabaseError& e) {
    // The name is given in capitals although the statement has it in small letters, as Oracle
    // folds unquoted names.
    EXPECT_EQ(e.Message, "ORA-06550: PLS-00201: identifier 'KORVA.NAO_EXISTE' must be declared");
  }
  // The same rule for a function within a package, called from a SELECT; here just the exception
  // type is checked.
  EXPECT_THROW(oracle::Translate("select korva.pkg.f(1) from dual", cat, "sqlite"), EDatabaseError);
}

// Covers both ways out of the translation, the finished program and the error, since either one
// could carry the statement's text along.
TEST(OracleTranslate, SetRoleNeverShowsThePassword) {
  FakeCatalog cat = MakeCatalog();
  auto p = oracle::Translate("SET ROLE KORVA_ROLE IDENTIFIED BY segredo123", cat, "sqlite");
  EXPECT_EQ(p->Kind(), oracle::ProgramKind::SetRole);
  // The program's text may say what it likes about the role as long as the password is not part of
  // it.
  EXPECT_EQ(p->EngineSql().find("segredo123"), std::string::npos);
  try {
    // The extra word after the password makes the statement invalid, which leads to the error path
    // with the password already read.
    oracle::Translate("SET ROLE KORVA_ROLE IDENTIFIED BY segredo123 lixo", cat, "sqlite");
    ADD_FAILURE();
  } catch (const ESqlTranslateError& e) {
    EXPECT_EQ(e.Message.find("segredo123"), std::string::npos) << e.Message;
    // Message and Snippet are separate fields, and an error normally quotes the source in its
    // snippet, so both have to leave the password out.
    EXPECT_EQ(e.Snippet.find("segredo123"), std::string::npos);
  }
}

TEST(OracleTranslate, ResultNamesAndKinds) {
  FakeCatalog cat = MakeCatalog();
  // Every column tests one rule of naming or typing. An alias without quotes is folded to
  // capitals, the quoted "Data" keeps its letters, and max(id_entidade)+1 without alias takes its
  // text as its name.
  auto p = oracle::Translate(
      "SELECT nvl(nome,'0') endereco, E.DATA, data + 1 amanha, data - data dias, \"Misto\".x \"Data\", "
      "to_date(:t) d, max(id_entidade)+1, decode(codigo, 'A', sysdate) dd, (select max(data) from "
      "korva_ven.entidade) sub, add_months(data, 1) am, trunc(sysdate) hoje, ROUND(:x, 2) r "
      "FROM korva_ven.entidade e, (select 1 x from dual) \"Misto\"",
      cat, "sqlite");
  // Date plus number stays a date and date minus date is a number of days. DECODE takes its kind
  // from the result sysdate, not from the text it compares. ROUND of a bind stays Unknown, since
  // nothing in the statement tells the kind of :x.
  std::vector<std::pair<std::string, K>> expected = {
      {"ENDERECO", K::Text}, {"DATA", K::Date}, {"AMANHA", K::Date}, {"DIAS", K::Number},
      {"Data", K::Number}, {"D", K::Date}, {"MAX(ID_ENTIDADE)+1", K::Number}, {"DD", K::Date},
      {"SUB", K::Date}, {"AM", K::Date}, {"HOJE", K::Date}, {"R", K::Unknown}};
  // Must stop the test on a mismatch, because the loop below indexes both lists by the same i.
  ASSERT_EQ(p->Columns().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(p->Columns()[i].name, expected[i].first) << i;
    EXPECT_EQ(p->Columns()[i].kind, expected[i].second) << expected[i].first;
  }
  // The first branch gives only NULL for column A, which has no kind, so the kind has to come from
  // the second branch, where DATA is a date.
  auto u = oracle::Translate("select null a, 1 b from dual union all select data, null from korva_ven.entidade",
                             cat, "sqlite");
  EXPECT_EQ(u->Columns()[0].kind, K::Date);
}

TEST(OracleTranslate, ColumnKindsByNamesOfEveryLength) {
  // Names of every length class the compare reads differently (a byte at a
  // time, four, eight and more bytes), kept in small letters or capitals,
  // pairs of one length that differ only in their last or their first bytes,
  // and names differing in more than letter case.
  FakeCatalog cat;
  // Names that look alike have different kinds, so that a wrong match shows: codigo_a and codigo_b
  // differ in their eighth byte, CODIGO_CLIENTE and NUMERO_CLIENTE in their first ones.
  cat.Table("KORVA.MINUSCULAS", {{"uf", K::Text},
                                 {"valor", K::Number},
                                 {"codigo_a", K::Text},
                                 {"codigo_b", K::Date},
                                 {"data_de_emissao", K::Date},
                                 {"CODIGO_CLIENTE", K::Text},
                                 {"NUMERO_CLIENTE", K::Date},
                                 {"sequencial_da_nota_saida", K::Number},
                                 {"a@b", K::Number}});
  // The characters @ (0x40) and ` (0x60) differ in the same bit as a capital and its small letter.
  // A compare that ignores this bit for bytes other than letters would take "a`b" for the column
  // a@b.
  auto p = oracle::Translate(
      "select m.UF, Valor, codigo_b, m.codigo_a, DATA_DE_EMISSAO, numero_cliente, sequencial_da_nota_saida, "
      "\"a`b\", \"A@B\" "
      "from korva.minusculas m",
      cat, "sqlite");
  // The eighth kind is Unknown because "a`b" matches no column, and that is no error. "A@B" does
  // match a@b, as they differ in the case of letters alone, and so is a Number.
  std::vector<K> expected = {K::Text, K::Number, K::Date,    K::Text,
                             K::Date, K::Date,   K::Number, K::Unknown, K::Number};
  ASSERT_EQ(p->Columns().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(p->Columns()[i].kind, expected[i]) << p->Columns()[i].name;
}

// A statement whose tree outgrows the translation's first block of memory:
// every text and node past it must stay intact (names, literals, columns).
TEST(OracleTranslate, LargeStatementKeepsEveryText) {
  FakeCatalog cat = MakeCatalog();
  // The Oracle text and the expected SQLite text grow side by side in one loop, so both must be
  // changed together.
  std::string oracle = "select ";
  std::string sqlite = "SELECT ";
  // 700 items, each with a long literal and an alias of its own, give a tree far larger than that
  // of an ordinary statement.
  const int items = 700;
  for (int i = 0; i < items; ++i) {
    // The item's number goes into literal and alias, so a text that is overwritten or swapped with
    // a neighbour's shows up in the comparison.
    const std::string n = std::to_string(i);
    const std::string literal = "texto numero " + n + " com um comprimento bem maior que o comum";
    if (i) {
      oracle += ", ";
      sqlite += ", ";
    }
    oracle += "nvl(nome, '" + literal + "') coluna_" + n;
    // The alias is expected in capitals, the literal byte for byte as written.
    sqlite += "coalesce(\"NOME\", '" + literal + "') AS \"COLUNA_" + n + "\"";
  }
  // The bind comes after the 700 items, so the names and the parameter read last are tested as
  // well.
  oracle += " from korva_ven.entidade where codigo = :codigo";
  sqlite += " FROM \"KORVA_VEN.ENTIDADE\" AS \"ENTIDADE\" WHERE (\"CODIGO\" = ?1)";
  // The local string called oracle does not get in the way of oracle::Translate, since a name
  // before :: is not looked up among variables.
  auto p = oracle::Translate(oracle, cat, "sqlite");
  EXPECT_EQ(p->EngineSql(), sqlite);
  ASSERT_EQ(p->Columns().size(), static_cast<size_t>(items));
  // The last column is the one created furthest into the tree; its name and kind are read from the
  // program after the translation has returned.
  EXPECT_EQ(p->Columns().back().name, "COLUNA_" + std::to_string(items - 1));
  EXPECT_EQ(p->Columns().back().kind, K::Text);
  // Parameter names keep the letters of the statement, unlike column names, which are folded to
  // capitals.
  EXPECT_EQ(p->ParamNames(), std::vector<std::string>{"codigo"});
}

TEST(OracleTranslate, ParameterNames) {
  FakeCatalog cat = MakeCatalog();
  // A colon starts no parameter inside a text, a quoted name or a comment. The line comment ends
  // at \n, so the WHERE after it counts again.
  auto p = oracle::Translate(
      "select ':x' s, \"a:b\".n from (select :Empresa n from dual) \"a:b\" -- :nao\n"
      " where :EMPRESA = /* :tampouco */ :1 and :empresa = :outro",
      cat, "sqlite");
  // Names are matched without regard to case and kept in their first spelling: :Empresa, :EMPRESA
  // and :empresa make one entry.
  EXPECT_EQ(p->ParamNames(), (std::vector<std::string>{"Empresa", "1", "outro"}));
  // Numbers follow the first appearance, not the name: the parameter written :1 is the second one
  // found and becomes ?2.
  EXPECT_NE(p->EngineSql().find("(?1 = ?2)"), std::string::npos) << p->EngineSql();
  // The later :empresa reuses ?1, and :outro, as the third distinct name, gets ?3.
  EXPECT_NE(p->EngineSql().find("(?1 = ?3)"), std::string::npos) << p->EngineSql();
  // ScanParams works on a text that need not be valid: the string without an end swallows :d and
  // raises no error. :A repeats a and is not listed twice.
  EXPECT_EQ(oracle::ScanParams("select :a, ':b', :A, :c_1 from dual where x = 'sem fim :d"),
            (std::vector<std::string>{"a", "c_1"}));
  // A comment without an end hides the rest of the text in the same way, which leaves an empty
  // list.
  EXPECT_EQ(oracle::ScanParams("select /* :a"), std::vector<std::string>{});
}

TEST(OracleTranslate, CacheFollowsCatalogGeneration) {
  FakeCatalog cat = MakeCatalog();
  // No table here has a column called sem_tabela; the translation still succeeds, so an unknown
  // column is not refused at this stage.
  const std::string text = "select sem_tabela from korva_ven.entidade";
  auto first = oracle::Translate(text, cat, "sqlite");
  // The shared pointers are compared, not the texts: equality means that the very same program
  // came back from the cache.
  EXPECT_EQ(first, oracle::Translate(text, cat, "sqlite"));
  // Stands for a change of the catalog. A program made under the earlier generation must no longer
  // be returned, because names may now resolve differently.
  cat.generation_++;
  // The variable first keeps the old program alive, so a new one cannot land at the same address
  // and pass for it.
  EXPECT_NE(first, oracle::Translate(text, cat, "sqlite"));
  // A text that has been translated before does not help with an engine name that is unknown: the
  // call must still fail.
  EXPECT_THROW(oracle::Translate(text, cat, "oracle"), EDatabaseError);
}

// More texts than the cache holds, on both engines: the latest stay cached,
// and every text, dropped or kept, gives its own engine's program.
TEST(OracleTranslate, CacheKeepsTheLatestTextsOfEachEngine) {
  FakeCatalog cat = MakeCatalog();
  // The number makes each text distinct, while the bind shows in the result which engine the
  // program was made for: $1 or ?1.
  const auto text = [](int i) { return "select :p n, " + std::to_string(i) + " i from dual"; };
  const auto sql = [](int i, bool pg) {
    return std::string(pg ? "SELECT $1" : "SELECT ?1") + " AS \"N\", " + std::to_string(i) + " AS \"I\"";
  };
  // The engines take turns, so each one receives 1500 of the 3000 texts.
  constexpr int kTexts = 3000;
  // Holding on to each program prevents its address from being reused, without which equal
  // pointers would prove nothing.
  std::vector<std::shared_ptr<const oracle::Program>> made;
  for (int i = 0; i < kTexts; ++i) made.push_back(oracle::Translate(text(i), cat, i % 2 ? "postgres" : "sqlite"));
  // The newest 500 texts, 250 per engine, must still be cached. They are checked before the loop
  // below, whose further translations would push them out.
  for (int i = kTexts - 1; i >= kTexts - 500; --i) {
    EXPECT_EQ(made[i], oracle::Translate(text(i), cat, i % 2 ? "postgres" : "sqlite")) << i;
  }
  // By now older texts may have been dropped and have to be translated anew; the result must be
  // the same whether a text was kept or not.
  for (int i = 0; i < kTexts; ++i) {
    const bool pg = i % 2;
    ASSERT_EQ(oracle::Translate(text(i), cat, pg ? "postgres" : "sqlite")->EngineSql(), sql(i, pg)) << i;
    // The same text on the other engine: a cache that looked at the text alone would return the
    // program with the wrong bind marker. ASSERT ends the test at the first mismatch instead of
    // reporting thousands.
    ASSERT_EQ(oracle::Translate(text(i), cat, pg ? "sqlite" : "postgres")->EngineSql(), sql(i, !pg)) << i;
  }
}

}  // namespace

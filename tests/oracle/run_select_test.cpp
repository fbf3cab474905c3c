// Running SELECTs on tiny tables: Oracle semantics the translation must keep
// ((+) outer joins of every shape, DECODE with NULL, '' is NULL, || with NULLs
// and numbers, null ordering, ROWNUM, sequences, USER / SYSDATE, result
// names and date columns), each case a row of statement, binds and rows.
#include "tests/oracle/run_fixture.h"

#include "platform/rtl/exceptions.h"

namespace {

// Runs Oracle SELECTs over a few tiny tables and compares the rows, the column names and types, or
// the error text with what Oracle would give. SetUp creates the tables and a sequence, fills them
// through translated INSERTs and registers two stored functions, in that order, before a test body
// starts. The larger tests hand case tables to ExpectRows, which translates, runs and shows each
// one; the others call Run and look at the result or the exception themselves. All expected rows
// depend on the data inserted in SetUp, so a changed row there can alter many cases.
class OracleSelect : public OracleRun {
 protected:
  void SetUp() override {
    OracleRun::SetUp();
    // A skip in the base SetUp returns only from that function, so this one must stop by itself
    // before it uses the connection.
    if (IsSkipped()) return;
    // No table has a key or NOT NULL, which lets the rows below hold NULLs and references that
    // lead nowhere.
    for (const char* ddl : {
             "CREATE TABLE KORVA.KORVA_SESSION (NAME VARCHAR2(100), C_VALUE VARCHAR2(4000), N_VALUE NUMBER)",
             "CREATE TABLE KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA NUMBER, CODIGO_CLIENTE NUMBER, "
             "SEQUENCIAL_TRANSPORTADORA NUMBER, TIPO_FRETE VARCHAR2(1), DATA_EMISSAO DATE, SERIE VARCHAR2(3))",
             "CREATE TABLE KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA NUMBER, RAZAO_SOCIAL VARCHAR2(60))",
             "CREATE TABLE KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO NUMBER, NOME VARCHAR2(60))",
             "CREATE TABLE KORVA_FIN.CLIENTE (CODIGO_CLIENTE NUMBER, SEQUENCIAL_TIPO_CLIENTE NUMBER, UF VARCHAR2(2), "
             "CEP VARCHAR2(9))",
             "CREATE TABLE KORVA_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE NUMBER, DESCRICAO VARCHAR2(60))",
             "CREATE SEQUENCE KORVA.SQ_CIDADE START WITH 42",
         }) {
      Ddl(ddl);
    }
    // The gaps are deliberate test data. Note 2 has no carrier, note 3 names carrier 8 and note 4
    // client 999, neither of which exists, and client 200 has a type without a row, so outer joins
    // have something to fill with NULL. One session name is in lower case to show that LIKE minds
    // case. Note 2 is dated at noon, 45001.5, for the fractions in day arithmetic, and series '02'
    // equals the number 2 but not the text '2'.
    for (const char* row : {
             "INTO KORVA.KORVA_SESSION VALUES ('*BDE*b', 'x', 2)",
             "INTO KORVA.KORVA_SESSION VALUES ('*BDE*a', NULL, NULL)",
             "INTO KORVA.KORVA_SESSION VALUES ('*bde*c', 'y', 1)",
             "INTO KORVA.KORVA_SESSION VALUES ('*BDE*d', 'z', 3)",
             "INTO KORVA_MAT.NOTA_ENTRADA VALUES (1, 100, 7, 'C', TO_DATE('15/03/2023', 'DD/MM/YYYY'), '1')",
             "INTO KORVA_MAT.NOTA_ENTRADA VALUES (2, 100, NULL, 'F', TO_DATE('16/03/2023 12:00', 'DD/MM/YYYY HH24:MI'), '02')",
             "INTO KORVA_MAT.NOTA_ENTRADA VALUES (3, 200, 8, 'C', NULL, 'A')",
             "INTO KORVA_MAT.NOTA_ENTRADA VALUES (4, 999, 7, NULL, TO_DATE('17/03/2023', 'DD/MM/YYYY'), NULL)",
             "INTO KORVA_VEN.TRANSPORTADORA VALUES (7, 'TRANSP SETE')",
             "INTO KORVA_MAT.NATUREZA_OPERACAO VALUES (10, 'DEVOLUCAO A')",
             "INTO KORVA_MAT.NATUREZA_OPERACAO VALUES (30, 'DEVOLUCAO C')",
             "INTO KORVA_FIN.CLIENTE VALUES (100, 1, 'SC', '89000')",
             "INTO KORVA_FIN.CLIENTE VALUES (200, 9, 'EX', '1')",
             "INTO KORVA_FIN.TIPO_CLIENTE VALUES (1, 'ATACADO')",
         }) {
      // There is no column list, so the values must follow the column order of the CREATE TABLE
      // statements.
      Run(std::string("INSERT ") + row);
    }
    // Both bodies multiply by ten and give NULL for NULL; they must stay in step, as the expected
    // rows are shared. Notes 1, 2 and 3 give 10, 20 and 30, and 20 has no row in
    // NATUREZA_OPERACAO, so an outer join on the result leaves note 2 with NULL.
    Function("KORVA_MAT.NATUREZA_DEVOLUCAO", 1,
             [](db::Connection&, const std::vector<Variant>& args) -> Variant {
               return args[0].IsNull() ? Variant::Null() : Variant(args[0].AsInteger() * 10);
             },
             "(numeric) RETURNS numeric LANGUAGE sql AS 'SELECT $1 * 10'");
    // On PostgreSQL, Function splits the name at its first dot, so the schema is KORVA and the
    // function's own name is PKG_KORVA.GET_EMPRESA with the dot inside.
    Function("KORVA.PKG_KORVA.GET_EMPRESA", 0,
             [](db::Connection&, const std::vector<Variant>&) -> Variant { return Variant(5); },
             "() RETURNS numeric LANGUAGE sql AS 'SELECT 5'");
  }

  // Each case's rows; a case that fails to run shows its engine SQL.
  template <class Cases>
  void ExpectRows(const Cases& cases) {
    // Cases can be any container whose items have line, oracle, params and rows. The rows are
    // compared as a whole list, so their order counts, and a query that returns several needs an
    // ORDER BY.
    for (const auto& c : cases) {
      SCOPED_TRACE("case at line " + std::to_string(c.line));
      try {
        EXPECT_EQ(Rows(c.oracle, c.params), c.rows);
      } catch (const std::exception& e) {
        // Run keeps its translated program to itself, so the text is translated again to get at
        // the engine's SQL.
        ADD_FAILURE() << e.what() << "\n"
                      << oracle::Translate(c.oracle, conn_->GetCatalog(), conn_->Dialect())->EngineSql();
      }
    }
  }
};

struct RowsCase {
  int line;
  std::string oracle;
  Params params;
  std::vector<std::string> rows;
};

// Rows traced from the data: with rownum < 4 and client 200 left out, notes 1, 2 and 4 are
// numbered 1, 2 and 3, giving max 3 and sum 7. In the join with T.RAZAO_SOCIAL (+) = 'NADA' the
// constant belongs to the join, so notes 1 and 2 stay with a NULL carrier; as a plain filter it
// would drop both. The long join has no (+) on CODIGO_CLIENTE, so note 4, whose client is missing,
// falls out, and client 200 shows a NULL CEP because its DECODE gives ''.
TEST_P(OracleSelect, KeepsOracleSemantics) {
  // The arithmetic cases fail if an engine computes in binary doubles: (0.1 + 0.7) * 10 would come
  // just under 8 and floor to 7, 0.1 * 3 - 0.3 just over 0 and ceil to 1, and 4.1 - 4 just under
  // 0.1 and truncate to 0. The NEXTVAL case expects the sequence's first value, 42, so another
  // case that draws from SQ_CIDADE before it would break it. NULLs sort last going up and first
  // going down unless the statement says otherwise.
  const std::vector<RowsCase> cases = {
      {__LINE__, "SELECT * FROM KORVA.KORVA_SESSION WHERE NAME LIKE '*BDE*%' ORDER BY N_VALUE", {},
       {"*BDE*b|x|2", "*BDE*d|z|3", "*BDE*a|NULL|NULL"}},
      {__LINE__, "select name from korva.korva_session order by n_value desc", {},
       {"*BDE*a", "*BDE*d", "*BDE*b", "*bde*c"}},
      {__LINE__, "select name from korva.korva_session order by n_value nulls first, 1 desc", {},
       {"*BDE*a", "*bde*c", "*BDE*b", "*BDE*d"}},
      // (+) on either side, several predicates, a constant, against a function
      {__LINE__, "SELECT N.SEQUENCIAL_NOTA_ENTRADA, NVL(T.RAZAO_SOCIAL, '-') FROM KORVA_MAT.NOTA_ENTRADA N, "
                 "KORVA_VEN.TRANSPORTADORA T WHERE N.SEQUENCIAL_TRANSPORTADORA = T.SEQUENCIAL_TRANSPORTADORA(+) ORDER BY 1",
       {}, {"1|TRANSP SETE", "2|-", "3|-", "4|TRANSP SETE"}},
      {__LINE__, "SELECT N.SEQUENCIAL_NOTA_ENTRADA, T.RAZAO_SOCIAL FROM KORVA_VEN.TRANSPORTADORA T, "
                 "KORVA_MAT.NOTA_ENTRADA N WHERE T.SEQUENCIAL_TRANSPORTADORA (+) = N.SEQUENCIAL_TRANSPORTADORA "
                 "AND T.RAZAO_SOCIAL (+) = 'NADA' AND N.SEQUENCIAL_NOTA_ENTRADA < 3 ORDER BY 1",
       {}, {"1|NULL", "2|NULL"}},
      {__LINE__, "SELECT N.SEQUENCIAL_NOTA_ENTRADA, C.UF, T.DESCRICAO FROM KORVA_FIN.TIPO_CLIENTE T, "
                 "KORVA_FIN.CLIENTE C, KORVA_MAT.NOTA_ENTRADA N WHERE T.SEQUENCIAL_TIPO_CLIENTE(+) = "
                 "C.SEQUENCIAL_TIPO_CLIENTE AND C.CODIGO_CLIENTE(+) = N.CODIGO_CLIENTE ORDER BY 1",
       {}, {"1|SC|ATACADO", "2|SC|ATACADO", "3|EX|NULL", "4|NULL|NULL"}},
      {__LINE__,
       "SELECT NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA,\n"
       "       (CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' ELSE TRANSPORTADORA.RAZAO_SOCIAL END) RAZAO,\n"
       "       NATUREZA_OPERACAO.NOME DESCRICAO_NATUREZA_OPERACAO,\n"
       "       TIPO_CLIENTE.DESCRICAO RAMO_ATIVIDADE,\n"
       "       DECODE(NOTA_ENTRADA.TIPO_FRETE, 'C','1','2') TIPO_FRETE,\n"
       "       DECODE(CLIENTE.UF,'EX','',CLIENTE.CEP) CEP_CLIENTE\n"
       "  FROM KORVA_VEN.TRANSPORTADORA,\n"
       "       KORVA_MAT.NATUREZA_OPERACAO,\n"
       "       KORVA_FIN.TIPO_CLIENTE,\n"
       "       KORVA_FIN.CLIENTE,\n"
       "       KORVA_MAT.NOTA_ENTRADA\n"
       " WHERE TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA\n"
       "   AND NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO(+) = KORVA_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA)\n"
       "   AND TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+) = CLIENTE.SEQUENCIAL_TIPO_CLIENTE \n"
       "   AND CLIENTE.CODIGO_CLIENTE =  NOTA_ENTRADA.CODIGO_CLIENTE\n"
       " ORDER BY 1",
       {}, {"1|TRANSP SETE|DEVOLUCAO A|ATACADO|1|89000", "2|O PROPRIO|NULL|ATACADO|2|89000",
            "3|O PROPRIO|DEVOLUCAO C|NULL|1|NULL"}},
      // DECODE matches NULL with NULL; '' is NULL
      {__LINE__, "select sequencial_nota_entrada, decode(tipo_frete, null, 'nulo', 'C', 'cif', 'outro') "
                 "from korva_mat.nota_entrada order by 1", {},
       {"1|cif", "2|outro", "3|cif", "4|nulo"}},
      {__LINE__, "select count(*) from korva_mat.nota_entrada where tipo_frete = '' or tipo_frete <> ''", {}, {"0"}},
      {__LINE__, "select nvl('', 'vazio') v, length('') l from dual", {}, {"vazio|NULL"}},
      // || ignores NULLs and writes numbers as Oracle does
      {__LINE__, "select 'A' || null || 1.5 || '-' || tipo_frete || sequencial_nota_entrada from korva_mat.nota_entrada "
                 "where sequencial_nota_entrada in (1, 4) order by sequencial_nota_entrada", {},
       {"A1.5-C1", "A1.5-4"}},
      // text column against numbers: converted as Oracle does
      {__LINE__, "select sequencial_nota_entrada from korva_mat.nota_entrada where serie = 2", {}, {"2"}},
      {__LINE__, "select sequencial_nota_entrada from korva_mat.nota_entrada where serie in (1, 2) order by 1", {},
       {"1", "2"}},
      // ROWNUM counts before ORDER BY; in the select list it numbers rows
      {__LINE__, "select count(*) from (select 1 from korva_mat.nota_entrada where rownum <= 2)", {}, {"2"}},
      {__LINE__, "select rownum, sequencial_nota_entrada from korva_mat.nota_entrada where rownum < :n "
                 "order by sequencial_nota_entrada desc", {{"N", Variant(3)}},
       {"2|2", "1|1"}},
      {__LINE__, "select 1 from korva_mat.nota_entrada where rownum = 1", {}, {"1"}},
      // ROWNUM counts rows before grouping and DISTINCT
      {__LINE__, "SELECT COUNT(*) A FROM (SELECT 3 X FROM DUAL UNION ALL SELECT 1 FROM DUAL UNION ALL "
                 "SELECT 2 FROM DUAL) WHERE ROWNUM <= 2", {}, {"2"}},
      {__LINE__, "select codigo_cliente, max(rownum) n from korva_mat.nota_entrada group by codigo_cliente "
                 "order by 1", {}, {"100|2", "200|3", "999|4"}},
      {__LINE__, "select max(rownum), sum(n.sequencial_nota_entrada) from korva_mat.nota_entrada n "
                 "where rownum < 4 and n.codigo_cliente <> 200", {}, {"3|7"}},
      {__LINE__, "select codigo_cliente, count(*) from korva_mat.nota_entrada where rownum <= :n "
                 "group by codigo_cliente having count(*) > 0 order by codigo_cliente desc", {{"N", Variant(3)}},
       {"200|1", "100|2"}},
      {__LINE__, "select distinct codigo_cliente from korva_mat.nota_entrada where rownum <= 2", {}, {"100"}},
      {__LINE__, "select c.uf, (select count(*) from korva_mat.nota_entrada n where n.codigo_cliente = "
                 "c.codigo_cliente and rownum <= 1) um from korva_fin.cliente c order by 1", {},
       {"EX|1", "SC|1"}},
      {__LINE__, "select count(*), max(x) from korva.dual, (select 1 x from sys.dual)", {}, {"1|1"}},
      // numbers are decimal: arithmetic feeding TRUNC, FLOOR, CEIL, comparisons and TO_CHAR
      // (a number model keeps one place for the sign: '9999.9' gives 7 characters)
      {__LINE__, "SELECT TRUNC(4.1 - TRUNC(4.1), 1) A, DECODE(TRUNC(4.1-TRUNC(4.1),1),0,TO_CHAR(4.1,'9999'),"
                 "TO_CHAR(4.1,'9999.9')) B, DECODE(TRUNC(4-TRUNC(4),1),0,TO_CHAR(4,'9999'),TO_CHAR(4,'9999.9')) C, "
                 "CASE WHEN 0.1 + 0.2 = 0.3 THEN 'S' ELSE 'N' END D FROM DUAL", {},
       {"0.1|    4.1|    4|S"}},
      {__LINE__, "select floor((0.1 + 0.7) * 10), ceil(0.1 * 3 - 0.3), case when :v * 3 = 12.3 then 'S' end, "
                 "trunc(:v - trunc(:v), 1), '5' + 1, 7 / 2, mod(4.1, 1) from dual", {{"V", Variant(4.1)}},
       {"8|0|S|0.1|6|3.5|0.1"}},
      {__LINE__, "select count(*) from (select 0.1 x from dual union all select 0.2 from dual) "
                 "having sum(x) = 0.3 and avg(x) = 0.15", {}, {"2"}},
      {__LINE__, "select sequencial_nota_entrada from korva_mat.nota_entrada where data_emissao - to_date('15/03/2023', "
                 "'dd/mm/yyyy') = 1.5", {},
       {"2"}},
      // DECODE compares in the kind of its first search value
      {__LINE__, "select decode(1, '1', 'a', 'b') a, decode(:p, '0', 'zero', 'outro') b, decode('02', 2, 'dois') c "
                 "from dual", {{"P", Variant(0)}}, {"a|zero|dois"}},
      {__LINE__, "select length(empty_clob()) from dual", {}, {"0"}},
      // sequences, USER, SYSDATE, stored functions
      {__LINE__, "SELECT KORVA.SQ_CIDADE.NEXTVAL SEQUENCIAL FROM DUAL", {}, {"42"}},
      {__LINE__, "select user \"USER\", sysdate \"Data\", KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual", {},
       {"ANA|D45000.2|5"}},
      {__LINE__, "select trunc(sysdate) - 1, data_emissao + 1 from korva_mat.nota_entrada where sequencial_nota_entrada = 2",
       {}, {"D44999|D45002.5"}},
      {__LINE__, "select sequencial_nota_entrada from korva_mat.nota_entrada where data_emissao >= to_date('16/03/2023', "
                 "'dd/mm/yyyy') order by 1", {}, {"2", "4"}},
      // binds: case-insensitive, positional, one value for a name used twice
      {__LINE__, "select count(*) from korva_mat.nota_entrada where codigo_cliente = :Cliente "
                 "and :CLIENTE = codigo_cliente and tipo_frete = :1", {{"CLIENTE", Variant(100)}, {"1", Variant("F")}},
       {"1"}},
      // sub-selects, EXISTS, MINUS, UNION ALL with ORDER BY position and nulls last
      {__LINE__, "select n.sequencial_nota_entrada, (select max(c.uf) from korva_fin.cliente c where c.codigo_cliente "
                 "= n.codigo_cliente) uf from korva_mat.nota_entrada n where exists (select * from "
                 "korva_ven.transportadora t where t.sequencial_transportadora = n.sequencial_transportadora) order by 1",
       {}, {"1|SC", "4|NULL"}},
      {__LINE__, "select codigo_cliente from korva_mat.nota_entrada minus select codigo_cliente from korva_fin.cliente",
       {}, {"999"}},
      {__LINE__, "select null codigo, sequencial_transportadora id from korva_ven.transportadora union all "
                 "select uf, codigo_cliente from korva_fin.cliente order by 1, 2", {},
       {"EX|200", "SC|100", "NULL|7"}},
      // a number where another branch gives text (PostgreSQL refuses the mix)
      {__LINE__, "select 0 codigo, uf from korva_fin.cliente where codigo_cliente = 100 union all "
                 "select codigo_cliente, 1.5 from korva_fin.cliente order by 2, 1", {},
       {"100|1.5", "200|1.5", "0|SC"}},
      // a number literal in a column the other branch gives as text
      {__LINE__, "select uf, codigo_cliente from korva_fin.cliente union all select 0 uf, 0 from dual "
                 "order by 2, 1", {}, {"0|0", "SC|100", "EX|200"}},
  };
  ExpectRows(cases);
}

// Binds in + and -: a date bind moves by days and two date binds give the days
// between them, as a number bind and a text one holding a number add up.
TEST_P(OracleSelect, DateBindArithmetic) {
  // D is 16/03/2023 06:00, E is 17/03/2023 12:00 and F is 15/03/2023 at midnight. The three go to
  // each case that takes them, also when its statement names only :d.
  const Params dates = {{"D", Variant::FromDate(45001.25)}, {"E", Variant::FromDate(45002.5)},
                        {"F", Variant::FromDate(45000)}};
  // Worked out: :d - 1 to :d + 1 spans 45000.25 to 45002.25, which takes in notes 2 (45001.5) and
  // 4 (45002) but not note 1 (45000), and note 3 has no date. :d - 0.5 + 0.25 is 45001, with only
  // note 1 before it. :e - :d is 45002.5 - 45001.25 = 1.25. The text bind '5' counts as a number,
  // so :t - 1 is 4, and NULL + 1 stays NULL, which NVL turns into -1.
  const std::vector<RowsCase> cases = {
      {__LINE__, "SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA "
                 "WHERE DATA_EMISSAO BETWEEN :d - 1 AND :d + 1 ORDER BY 1", dates, {"2", "4"}},
      {__LINE__, "SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA WHERE DATA_EMISSAO < :d - 0.5 + 0.25", dates, {"1"}},
      {__LINE__, "SELECT :e - :d, DATA_EMISSAO - :f, :e - DATA_EMISSAO FROM KORVA_MAT.NOTA_ENTRADA "
                 "WHERE SEQUENCIAL_NOTA_ENTRADA = 2", dates, {"1.25|1.5|1"}},
      {__LINE__, "SELECT :n + 1, :t - 1, 2 - :n FROM DUAL", {{"N", Variant(2)}, {"T", Variant("5")}}, {"3|4|0"}},
      {__LINE__, "SELECT NVL(:n + 1, -1) FROM DUAL", {{"N", Variant::Null()}}, {"-1"}},
  };
  ExpectRows(cases);
}

TEST_P(OracleSelect, NamesAndTypesResultColumns) {
  // The HAVING leaves only the group of note 1, so there is one row and the last column is 1 + 1 =
  // 2. The columns cover four ways to get a name: a bare column, a quoted alias, an unquoted alias
  // and an expression with none.
  oracle::RunResult r = Run("select data_emissao, nvl(data_emissao, sysdate) \"Quando\", serie s, "
                            "max(sequencial_nota_entrada)+1 from korva_mat.nota_entrada group by data_emissao, serie "
                            "having max(sequencial_nota_entrada) = 1");
  // This ends the test on a wrong count, since the lines below index the columns directly.
  ASSERT_EQ(r.rows.columns.size(), 4u);
  EXPECT_EQ(r.rows.columns[0].name, "DATA_EMISSAO");
  // A quoted alias keeps its case, while unquoted names come back in upper case.
  EXPECT_EQ(r.rows.columns[1].name, "Quando");
  EXPECT_EQ(r.rows.columns[2].name, "S");
  // Without an alias the name is the expression's own text in upper case, as Oracle reports it.
  EXPECT_EQ(r.rows.columns[3].name, "MAX(SEQUENCIAL_NOTA_ENTRADA)+1");
  // The date kind has to survive NVL and the grouping; the values are checked below as well, so a
  // date can't come back as a plain number or text.
  EXPECT_EQ(r.rows.columns[1].kind, db::ColumnKind::Date);
  ASSERT_EQ(r.rows.rows.size(), 1u);
  EXPECT_EQ(r.rows.rows[0][0].Type(), VarType::Date);
  EXPECT_EQ(r.rows.rows[0][1].Type(), VarType::Date);
  EXPECT_EQ(ShowValue(r.rows.rows[0][3]), "2");
}

TEST_P(OracleSelect, FailsAsOracleDoes) {
  // Note 1 makes the divisor 1 - 1 = 0, and series 'A' is no number. SQLite by itself gives NULL
  // for a division by zero and takes 'A' as 0, so these errors have to be raised on purpose there.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"select n.* from korva_mat.nada n", "ORA-00942: table or view does not exist (KORVA_MAT.NADA)"},
      {"select 1 / (sequencial_nota_entrada - 1) from korva_mat.nota_entrada", "ORA-01476: divisor is equal to zero"},
      {"select serie + 1 from korva_mat.nota_entrada", "ORA-01722: invalid number"},
  };
  for (const auto& [oracle, message] : cases) {
    try {
      Run(oracle);
      ADD_FAILURE() << "ran: " << oracle;
    } catch (const EDatabaseError& e) {
      // The whole message is compared, not a part of it, so the engine's own wording must not show
      // through.
      EXPECT_EQ(e.Message, message) << oracle;
    }
  }
}

TEST_P(OracleSelect, MissingBindIsOra01008) {
  try {
    // Only A gets a value. Were :b taken as NULL, the comparison would just return no rows and
    // hide the missing bind, so it has to be an error.
    Run("select 1 from dual where :a = :b", {{"A", Variant(1)}});
    ADD_FAILURE();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message, "ORA-01008: not all variables bound");
  }
}

// Each test runs once per entry of kEngines, with its own fixture object and SetUp, so rows and
// the sequence start afresh.
INSTANTIATE_TEST_SUITE_P(Engines, OracleSelect, engines::kEngines, engines::EngineCaseName);

}  // namespace

// PostgreSQL shapes of the translation: what the engine refuses or reads
// differently when written as for SQLite (the join tree of (+), schemas,
// $N, NULL-safe DECODE, integer division, day arithmetic, a sub-select in
// FROM without alias). What the statements mean is proven by running them
// (run_engines_test.cpp).
#include <gtest/gtest.h>

#include "platform/db/oracle/generate_postgres.h"
#include "platform/db/oracle/translator.h"
#include "tests/oracle/fake_catalog.h"

namespace {

using K = db::ColumnKind;

struct Shape {
  int line;
  std::string oracle;
  std::string postgres;
};

TEST(OracleTranslatePostgres, GeneratesPostgresShapes) {
  FakeCatalog cat;
  cat.Table("KORVA.KORVA_SESSION", {{"NAME", K::Text}, {"C_VALUE", K::Text}, {"N_VALUE", K::Number}})
      .Table("KORVA_VEN.ENTIDADE",
             {{"ID_ENTIDADE", K::Number}, {"NOME", K::Text}, {"CODIGO", K::Text}, {"DATA", K::Date}})
      .Table("KORVA_FIN.CLIENTE", {{"CODIGO_CLIENTE", K::Number}, {"ID_ENTIDADE", K::Number}})
      .Routine("KORVA.PKG_ERRO.MENSAGEM_ERRO");
  const std::vector<Shape> cases = {
      // the outer table's ON names a table before the comma: one join tree
      {__LINE__, "select e.nome from korva_ven.entidade e, korva_fin.cliente c, korva.korva_session s "
                 "where c.id_entidade = e.id_entidade (+) and e.codigo(+) = s.name",
       "SELECT \"E\".\"NOME\" AS \"NOME\" FROM \"KORVA_FIN\".\"CLIENTE\" AS \"C\" CROSS JOIN \"KORVA\".\"KORVA_SESSION\" "
       "AS \"S\" LEFT JOIN \"KORVA_VEN\".\"ENTIDADE\" AS \"E\" ON ((\"C\".\"ID_ENTIDADE\" = \"E\".\"ID_ENTIDADE\") "
       "AND (\"E\".\"CODIGO\" = \"S\".\"NAME\"))"},
      {__LINE__, "select korva.pkg_erro.mensagem_erro(:1) m, korva.sq_cidade.nextval s, e.rowid from korva_ven.entidade e",
       "SELECT \"KORVA\".\"PKG_ERRO.MENSAGEM_ERRO\"($1) AS \"M\", nextval('\"KORVA\".\"SQ_CIDADE\"') AS \"S\", "
       "\"E\".ctid AS \"ROWID\" FROM \"KORVA_VEN\".\"ENTIDADE\" AS \"E\""},
      {__LINE__, "select decode(codigo, '', 'N', 'A', 'S', 'X') d, nome || id_entidade || :p c from korva_ven.entidade",
       "SELECT CASE WHEN (\"CODIGO\" IS NOT DISTINCT FROM NULL) THEN 'N' WHEN (\"CODIGO\" IS NOT DISTINCT FROM 'A') "
       "THEN 'S' ELSE 'X' END AS \"D\", NULLIF(concat(\"NOME\", ora.num_text(\"ID_ENTIDADE\"), CAST($1 AS text)), '') "
       "AS \"C\" FROM \"KORVA_VEN\".\"ENTIDADE\" AS \"ENTIDADE\""},
      {__LINE__, "select data + 1 a, data - data b, 7 / 2 c, id_entidade * :x d, trunc(sysdate) - 1.5 e "
                 "from korva_ven.entidade",
       "SELECT ora.add_days(\"DATA\", 1) AS \"A\", ora.days_between(\"DATA\", \"DATA\") AS \"B\", "
       "(CAST(7 AS numeric) / 2) AS \"C\", (\"ID_ENTIDADE\" * CAST($1 AS numeric)) AS \"D\", "
       "ora.sub_days(ora.trunc_date(ora.sysdate()), 1.5) AS \"E\" FROM \"KORVA_VEN\".\"ENTIDADE\" AS \"ENTIDADE\""},
      {__LINE__, "select count(*) from (select nome from korva_ven.entidade where id_entidade like '1%') "
                 "where rownum < :n",
       "SELECT count(*) AS \"COUNT(*)\" FROM (SELECT 1 AS \"ROWNUM_1\" FROM (SELECT \"NOME\" AS \"NOME\" FROM "
       "\"KORVA_VEN\".\"ENTIDADE\" AS \"ENTIDADE\" WHERE (ora.num_text(\"ID_ENTIDADE\") LIKE '1%')) AS \"Q_1\" "
       "LIMIT CAST(ora.sub($1, 1) AS bigint)) AS \"ROWNUM_LINHAS\""},
      // a bind's kind is its value's: + and - go to the overloads of ora.add / ora.sub
      {__LINE__, "select :d + 1 a, :d - :e b, data - :d c, 2 + :d + id_entidade d from korva_ven.entidade",
       "SELECT ora.add($1, 1) AS \"A\", ora.sub($1, $2) AS \"B\", ora.sub(\"DATA\", $1) AS \"C\", "
       "ora.add(ora.add(2, $1), \"ID_ENTIDADE\") AS \"D\" FROM \"KORVA_VEN\".\"ENTIDADE\" AS \"ENTIDADE\""},
      {__LINE__, "update korva.korva_session s set c_value = '', n_value = -:v where s.name = user",
       "UPDATE \"KORVA\".\"KORVA_SESSION\" AS \"S\" SET \"C_VALUE\" = NULL, \"N_VALUE\" = (-CAST($1 AS numeric)) "
       "WHERE (\"S\".\"NAME\" = ora.user_name())"},
  };
  for (const Shape& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    try {
      EXPECT_EQ(oracle::Translate(c.oracle, cat, "postgres")->EngineSql(), c.postgres);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

// The runtime library goes to the server one statement at a time, split at
// the ';' that end a line: a comment ending so would be sent as a statement.
TEST(OracleTranslatePostgres, RuntimeStatementsAreNoBareComments) {
  for (const std::string& statement : oracle::PostgresRuntimeStatements()) {
    bool code = false;
    size_t start = 0;
    while (start < statement.size() && !code) {
      size_t end = statement.find('\n', start);
      if (end == std::string::npos) end = statement.size();
      const size_t first = statement.find_first_not_of(' ', start);
      code = first < end && statement.compare(first, 2, "--") != 0;
      start = end + 1;
    }
    EXPECT_TRUE(code) << statement;
  }
}

TEST(OracleTranslatePostgres, BlockStepsCallProceduresBySchema) {
  FakeCatalog cat;
  cat.Table("KORVA.KORVA_SESSION", {{"NAME", K::Text}}).Routine("KORVA.PKG_KORVA.SET_EMPRESA");
  auto p = oracle::Translate(
      "begin korva.pkg_korva.set_empresa(:e); delete korva.korva_session where name = :e; "
      "if sql%notfound then null; end if; end;", cat, "postgres");
  EXPECT_EQ(p->EngineSql(),
            "SELECT \"KORVA\".\"PKG_KORVA.SET_EMPRESA\"($1)\n"
            "DELETE FROM \"KORVA\".\"KORVA_SESSION\" AS \"KORVA_SESSION\" WHERE (\"NAME\" = $1)\n"
            "SELECT CASE WHEN ($1 = 0) THEN 1 ELSE 0 END\n");
}

}  // namespace

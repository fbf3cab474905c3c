// Scripts of Oracle SQL run on either engine: DDL through the DDL translator,
// statements and PL/SQL blocks through the statement translator, split at ";"
// and at "/" lines; a failure names the script and the line it stands on.
#include <gtest/gtest.h>

#include <string>

#include "dbside/database_side.h"
#include "platform/db/oracle/generate_postgres.h"
#include "platform/db/oracle/translator.h"
#include "platform/rtl/exceptions.h"
#include "tests/support/engines.h"

namespace {

using engines::EngineTest;

class OracleScriptTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    // The Oracle runtime functions, as a database built for the system has them.
    if (IsPostgres())
      for (const std::string& sql : oracle::PostgresRuntimeStatements()) conn_->Execute(sql, {});
  }

  db::ResultSet Select(const std::string& text) {
    auto program = oracle::Translate(text, conn_->GetCatalog(), conn_->Dialect());
    return oracle::Run(*program, *conn_, {}).rows;
  }

  // The message of the error the script raises ("" when it runs).
  std::string ErrorOf(const std::string& script) {
    try {
      dbside::RunOracleScript(*conn_, script, "demo.sql");
    } catch (const Exception& e) {
      return e.Message;
    }
    return "";
  }
};

const char* const kFixture =
    "-- fixture: a table and a sequence of their own\n"
    "CREATE TABLE DEMO_X.NOTA (\n"
    "  ID      NUMBER NOT NULL,\n"
    "  EMISSAO DATE,\n"
    "  OBS     VARCHAR2(40),\n"
    "  VALOR   NUMBER(12,2),\n"
    "  CONSTRAINT PK_NOTA PRIMARY KEY (ID)\n"
    ");\n"
    "CREATE SEQUENCE DEMO_X.SQ_NOTA START WITH 1;\n";

TEST_P(OracleScriptTest, RunsStatementsAndBlocksOfOracleSql) {
  dbside::RunOracleScript(*conn_, std::string(kFixture) +
      "ALTER SEQUENCE DEMO_X.SQ_NOTA RESTART START WITH 41;\n"
      "INSERT INTO DEMO_X.NOTA (ID, EMISSAO, OBS, VALOR)\n"
      "  VALUES (DEMO_X.SQ_NOTA.NEXTVAL, TO_DATE('15/03/2024', 'DD/MM/YYYY'), '', 1234.56);\n"
      "INSERT INTO DEMO_X.NOTA (ID, EMISSAO, OBS, VALOR) VALUES (DEMO_X.SQ_NOTA.NEXTVAL,\n"
      "  TO_DATE('16/03/2024 07:30:00', 'DD/MM/YYYY HH24:MI:SS'), 'a; b\n/\nc', 0.1);\n"
      "BEGIN\n"
      "  UPDATE DEMO_X.NOTA SET VALOR = VALOR + 0.2 WHERE ID = 42;\n"
      "  IF SQL%NOTFOUND THEN\n"
      "    UPDATE DEMO_X.NOTA SET OBS = 'sem nota 42';\n"
      "  END IF;\n"
      "END;\n"
      "/\n"
      "BEGIN\n"
      "  UPDATE DEMO_X.NOTA SET VALOR = VALOR - 0.06 WHERE OBS IS NULL;\n"
      "END;",  // the last block needs no "/"
      "demo.sql");

  const db::ResultSet rows = Select(
      "SELECT ID, TO_CHAR(EMISSAO, 'DD/MM/YYYY HH24:MI:SS') EMISSAO, NVL(OBS, '<nulo>') OBS, VALOR "
      "FROM DEMO_X.NOTA ORDER BY ID");
  ASSERT_EQ(2u, rows.rows.size());
  EXPECT_EQ(41, rows.rows[0][0].AsInteger());
  EXPECT_EQ("15/03/2024 00:00:00", rows.rows[0][1].AsString());
  EXPECT_EQ("<nulo>", rows.rows[0][2].AsString());  // '' is NULL
  EXPECT_DOUBLE_EQ(1234.5, rows.rows[0][3].AsFloat());
  EXPECT_EQ(42, rows.rows[1][0].AsInteger());
  EXPECT_EQ("16/03/2024 07:30:00", rows.rows[1][1].AsString());
  EXPECT_EQ("a; b\n/\nc", rows.rows[1][2].AsString());
  EXPECT_DOUBLE_EQ(0.3, rows.rows[1][3].AsFloat());
  // The sequence goes on from where the rows left it.
  EXPECT_EQ(43, Select("SELECT DEMO_X.SQ_NOTA.NEXTVAL FROM DUAL").rows.at(0).at(0).AsInteger());
}

TEST_P(OracleScriptTest, ErrorsNameTheScriptAndTheLine) {
  dbside::RunOracleScript(*conn_, kFixture, "fixture.sql");
  struct Case {
    int line;
    std::string script;
    std::string expected;  // the start of the message
  };
  const std::vector<Case> cases = {
      // the engine refuses the third statement, which starts on line 4
      {__LINE__,
       "INSERT INTO DEMO_X.NOTA (ID) VALUES (1);\n"
       "-- the same key again\n\n"
       "  INSERT INTO DEMO_X.NOTA (ID)\n    VALUES (1);",
       "Erro em demo.sql, linha 4: ORA-00001"},
      // the translator refuses a construct on the statement's second line
      {__LINE__,
       "INSERT INTO DEMO_X.NOTA (ID) VALUES (2);\n"
       "INSERT INTO DEMO_X.NOTA (ID, EMISSAO)\n"
       "  VALUES (3, DATE '2024-03-15');",
       "Erro em demo.sql, linha 3: "},
      {__LINE__, "\nALTER SEQUENCE DEMO_X.SQ_FALTA RESTART START WITH 5;", "Erro em demo.sql, linha 2: ORA-"},
      {__LINE__, "BEGIN\n  UPDATE DEMO_X.NOTA SET ID = NULL;\nEND;\n/\n", "Erro em demo.sql, linha 1: ORA-014"},
      {__LINE__, "INSERT INTO DEMO_X.NOTA (ID, OBS) VALUES (9, 'sem fim);", "Texto sem fim no script SQL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "line " << c.line);
    const std::string message = ErrorOf(c.script);
    EXPECT_EQ(0u, message.rfind(c.expected, 0)) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, OracleScriptTest, engines::kEngines, engines::EngineCaseName);

}  // namespace

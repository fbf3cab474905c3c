// Engine failures reach the caller in Oracle's words, naming the object at
// fault, with the engine's own text kept beside them.
#include <gtest/gtest.h>

#include "platform/db/driver.h"
#include "platform/rtl/exceptions.h"
#include "tests/sqlite/sqlite_test_support.h"

using namespace sqlite_test;

// One connection serves the whole table of cases: a seeded schema is built, each statement is run
// expecting an EDatabaseError, and the text, engine message and native code are checked. Sharing
// the data works because a failed statement leaves the rows as they were, so no case depends on an
// earlier one.
TEST(SqliteErrors, MappedToOracleMessages) {
  auto conn = OpenMemory();
  // The seed rows let a case break one rule at a time. MAT0148 has a plain and a unique index that
  // both start with NUMERO, so the row (1, 10, 'A') proves that the message names the unique one,
  // MAT0148_0005.
  conn->Execute(
      "CREATE TABLE \"KORVA_MAT.MAT0148\"(COD_EMPRESA NUMBER NOT NULL, NUMERO NUMBER, "
      "NOME VARCHAR2(40) NOT NULL, CONSTRAINT CK_MAT0148_NUMERO CHECK (NUMERO > 0));"
      "CREATE INDEX \"KORVA_MAT.MAT0148_0001\" ON \"KORVA_MAT.MAT0148\"(NUMERO);"
      "CREATE UNIQUE INDEX \"KORVA_MAT.MAT0148_0005\" ON \"KORVA_MAT.MAT0148\"(NUMERO, COD_EMPRESA);"
      "CREATE TABLE \"KORVA_VEN.PAI\"(ID INTEGER PRIMARY KEY);"
      "CREATE TABLE \"KORVA_VEN.FILHO\"(ID NUMBER, PAI_ID INTEGER REFERENCES \"KORVA_VEN.PAI\"(ID),"
      " CONSTRAINT PK_FILHO PRIMARY KEY (ID));"
      "CREATE TABLE \"KORVA_VEN.SEM_NOME\"(A NUMBER, B NUMBER, UNIQUE (A, B));"
      "CREATE TABLE \"KORVA_VEN.EM_LINHA\"(V NUMBER(10,2), \"COD\" VARCHAR2(10) CONSTRAINT "
      "\"KORVA_VEN.UK_EM_LINHA\" UNIQUE, N NUMBER);"
      "INSERT INTO \"KORVA_VEN.EM_LINHA\" VALUES (1, 'X', 1);"
      "INSERT INTO \"KORVA_MAT.MAT0148\" VALUES (1, 10, 'A');"
      "INSERT INTO \"KORVA_VEN.PAI\" VALUES (1);"
      "INSERT INTO \"KORVA_VEN.FILHO\" VALUES (1, 1);"
      "INSERT INTO \"KORVA_VEN.SEM_NOME\" VALUES (1, 2);",
      {});
  struct Case {
    int line;
    std::string sql;
    // Compared whole, so the object name inside it counts as much as the ORA number.
    std::string message;
  };
  // Some neighbours differ only in the kind of statement: a NULL is ORA-01400 on INSERT but
  // ORA-01407 on UPDATE, and a broken foreign key is ORA-02291 for the child row with parent 99
  // but ORA-02292 for deleting parent 1. The unnamed UNIQUE (A, B) is reported by table and
  // columns. FILHO (1, NULL) breaks only the primary key, since a NULL reference needs no parent.
  const std::vector<Case> cases = {
      {__LINE__, "INSERT INTO \"KORVA_MAT.MAT0148\" VALUES (1, 10, 'B')",
       "ORA-00001: unique constraint (KORVA_MAT.MAT0148_0005) violated"},
      {__LINE__, "INSERT INTO \"KORVA_VEN.FILHO\" VALUES (1, NULL)",
       "ORA-00001: unique constraint (KORVA_VEN.PK_FILHO) violated"},
      {__LINE__, "INSERT INTO \"KORVA_VEN.SEM_NOME\" VALUES (1, 2)",
       "ORA-00001: unique constraint (KORVA_VEN.SEM_NOME.A,B) violated"},
      {__LINE__, "INSERT INTO \"KORVA_VEN.EM_LINHA\" VALUES (2, 'X', 2)",
       "ORA-00001: unique constraint (KORVA_VEN.UK_EM_LINHA) violated"},
      {__LINE__, "INSERT INTO \"KORVA_MAT.MAT0148\"(COD_EMPRESA, NUMERO) VALUES (1, 11)",
       "ORA-01400: cannot insert NULL into (\"KORVA_MAT\".\"MAT0148\".\"NOME\")"},
      {__LINE__, "UPDATE \"KORVA_MAT.MAT0148\" SET NOME = NULL", "ORA-01407: cannot update "
       "(\"KORVA_MAT\".\"MAT0148\".\"NOME\") to NULL"},
      {__LINE__, "INSERT INTO \"KORVA_MAT.MAT0148\" VALUES (1, -1, 'X')",
       "ORA-02290: check constraint (CK_MAT0148_NUMERO) violated"},
      {__LINE__, "INSERT INTO \"KORVA_VEN.FILHO\" VALUES (2, 99)",
       "ORA-02291: integrity constraint violated - parent key not found"},
      {__LINE__, "DELETE FROM \"KORVA_VEN.PAI\"",
       "ORA-02292: integrity constraint violated - child record found"},
      {__LINE__, "SELECT * FROM \"KORVA_X.NADA\"",
       "ORA-00942: table or view does not exist (KORVA_X.NADA)"},
      {__LINE__, "SELECT NADA FROM \"KORVA_MAT.MAT0148\"", "ORA-00904: \"NADA\": invalid identifier"},
      {__LINE__, "INSERT INTO \"KORVA_VEN.PAI\"(NADA) VALUES (1)",
       "ORA-00904: \"NADA\": invalid identifier"},
      {__LINE__, "SELECT \"KORVA.PKG_X.NADA\"(1)", "ORA-00904: KORVA.PKG_X.NADA: invalid identifier"},
      {__LINE__, "SELECT ora_substr('a')", "ORA-00909: invalid number of arguments (ora_substr())"},
      {__LINE__, "SELECT ora_to_number('doze')", "ORA-01722: invalid number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line));
    try {
      conn->Execute(c.sql, {});
      // Reached only when the statement succeeded; the failure is not fatal, so the remaining
      // cases still run.
      ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message, c.message);
      EXPECT_FALSE(e.EngineMessage.empty());
      EXPECT_NE(e.NativeCode, 0);
    }
  }
  // The statement that failed changed nothing.
  EXPECT_EQ(Render(Scalar(*conn, "SELECT count(*) FROM \"KORVA_MAT.MAT0148\"")), "1");
}

// Stored routines registered on the connection: called by their quoted
// Oracle name, running SQL on the same connection from inside a statement,
// and failing the calling statement with their own exception.
#include <gtest/gtest.h>

#include "platform/db/driver.h"
#include "platform/rtl/exceptions.h"
#include "tests/sqlite/sqlite_test_support.h"

using namespace sqlite_test;

TEST(SqliteRoutines, RunSqlReentrantly) {
  auto conn = OpenMemory();
  conn->Execute("CREATE TABLE \"KORVA.EMPRESA\"(ID NUMBER, NOME VARCHAR2(30));"
                "INSERT INTO \"KORVA.EMPRESA\" VALUES (1, 'Matriz'), (2, 'Filial')", {});
  conn->RegisterRoutine({"KORVA.PKG_KORVA.GET_NOME", 1, false, db::ColumnKind::Text,
                         [](db::Connection& c, const std::vector<Variant>& args) {
                           return Scalar(c, "SELECT NOME FROM \"KORVA.EMPRESA\" WHERE ID = ?1", {args[0]});
                         }});
  // Counts down by calling itself through the very statement text it runs
  // in, which is on loan from the statement cache at that moment.
  conn->RegisterRoutine({"KORVA.PKG_KORVA.SOMA", 1, false, db::ColumnKind::Number,
                         [](db::Connection& c, const std::vector<Variant>& args) -> Variant {
                           const int64_t n = args[0].GetInt();
                           if (n == 0) return Variant(0);
                           return Variant(static_cast<long long>(
                               n + Scalar(c, "SELECT \"KORVA.PKG_KORVA.SOMA\"(?1)", {n - 1}).GetInt()));
                         }});
  conn->RegisterRoutine({"KORVA.PKG_KORVA.GRAVA", -1, true, db::ColumnKind::Unknown,
                         [](db::Connection& c, const std::vector<Variant>& args) {
                           c.Execute("INSERT INTO \"KORVA.EMPRESA\" VALUES (?1, ?2)", args);
                           return Variant();
                         }});

  db::ResultSet rs = conn->Query(
      "SELECT ID, \"KORVA.PKG_KORVA.GET_NOME\"(ID) FROM \"KORVA.EMPRESA\" ORDER BY ID", {});
  ASSERT_EQ(rs.rows.size(), 2u);
  EXPECT_EQ(Render(rs.rows[1][1]), "'Filial'");
  EXPECT_EQ(Render(Scalar(*conn, "SELECT \"KORVA.PKG_KORVA.SOMA\"(?1)", {4})), "10");
  EXPECT_EQ(Render(Scalar(*conn, "SELECT \"KORVA.PKG_KORVA.SOMA\"(?1)", {3})), "6");
  EXPECT_EQ(Render(Scalar(*conn, "SELECT \"KORVA.PKG_KORVA.GRAVA\"(3, 'Depósito')")), "NULL");
  EXPECT_EQ(Render(Scalar(*conn, "SELECT NOME FROM \"KORVA.EMPRESA\" WHERE ID = 3")), "'Depósito'");
}

TEST(SqliteRoutines, ExceptionsFailTheCallingStatementUnchanged) {
  auto conn = OpenMemory();
  conn->RegisterRoutine({"KORVA.PKG_ERRO.ERRO", 1, true, db::ColumnKind::Unknown,
                         [](db::Connection&, const std::vector<Variant>& args) -> Variant {
                           const std::string kind = args[0].GetString();
                           if (kind == "ora") throw EDatabaseError("ORA-20001: Empresa não encontrada");
                           if (kind == "abort") throw EAbort();
                           if (kind == "sql") throw EConvertError("'x' não é um número válido");
                           return Variant();
                         }});
  try {
    conn->Query("SELECT \"KORVA.PKG_ERRO.ERRO\"('ora')", {});
    ADD_FAILURE();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message, "ORA-20001: Empresa não encontrada");
  }
  try {
    conn->Execute("SELECT \"KORVA.PKG_ERRO.ERRO\"('sql')", {});
    ADD_FAILURE();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message, "'x' não é um número válido");
    EXPECT_EQ(e.EngineMessage, "'x' não é um número válido");
  }
  EXPECT_THROW(conn->Execute("SELECT \"KORVA.PKG_ERRO.ERRO\"('abort')", {}), EAbort);
  // A failure caught inside a routine leaves nothing behind for the next statement.
  conn->RegisterRoutine({"KORVA.PKG_ERRO.ENGOLE", 0, true, db::ColumnKind::Unknown,
                         [](db::Connection& c, const std::vector<Variant>&) -> Variant {
                           try {
                             c.Query("SELECT ora_to_number('x')", {});
                           } catch (const EDatabaseError&) {
                           }
                           return Variant("ok");
                         }});
  EXPECT_EQ(Render(Scalar(*conn, "SELECT \"KORVA.PKG_ERRO.ENGOLE\"()")), "'ok'");
  EXPECT_EQ(ErrorOf(*conn, "SELECT * FROM NADA"), "ORA-00942: table or view does not exist (NADA)");
}

// A routine that runs more distinct statements than the statement cache
// holds, from inside a statement that is still stepping: the outer statement
// must survive the evictions, and the cache must keep answering correctly.
TEST(SqliteRoutines, StatementCacheEvictionSparesStatementsInUse) {
  auto conn = OpenMemory();
  conn->Execute("CREATE TABLE T(ID NUMBER); INSERT INTO T VALUES (1), (2), (3)", {});
  conn->RegisterRoutine({"KORVA.PKG_TESTE.MUITOS", 1, false, db::ColumnKind::Number,
                         [](db::Connection& c, const std::vector<Variant>& args) {
                           int64_t sum = 0;
                           for (int k = 0; k < 260; ++k)
                             sum += Scalar(c, "SELECT ?1 + " + std::to_string(k), {args[0]}).GetInt();
                           return Variant(static_cast<long long>(sum));
                         }});
  db::ResultSet rs =
      conn->Query("SELECT ID, \"KORVA.PKG_TESTE.MUITOS\"(ID) FROM T ORDER BY ID", {});
  ASSERT_EQ(rs.rows.size(), 3u);
  // sum over k of (id + k) = 260 * id + 259 * 260 / 2
  for (const auto& row : rs.rows)
    EXPECT_EQ(Render(row[1]), std::to_string(260 * row[0].GetInt() + 33670));
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(Render(Scalar(*conn, "SELECT ?1 + " + std::to_string(k), {10})), std::to_string(10 + k));
}

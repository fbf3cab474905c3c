// What both engines must do alike: the same Oracle error texts for the same
// failures, and the table lock that makes a second session wait and give up
// with ORA-00054. Also the database names the tools take.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "platform/db/driver.h"
#include "platform/db/postgres/pg_connection.h"
#include "platform/rtl/exceptions.h"
#include "tests/sqlite/sqlite_test_support.h"
#include "tests/support/engines.h"

using engines::EngineTest;

namespace {

class BothEngines : public EngineTest {};

}  // namespace

TEST_P(BothEngines, SameOracleErrorTexts) {
  conn_->Execute(R"(CREATE TABLE "PAI" ("COD" NUMERIC CONSTRAINT "PK_PAI" PRIMARY KEY,
                      "NOME" VARCHAR(40) NOT NULL,
                      "TIPO" VARCHAR(1) CONSTRAINT "CK_PAI_TIPO" CHECK ("TIPO" IN ('F','J'))))", {});
  conn_->Execute(R"(CREATE TABLE "FILHO" ("COD" NUMERIC CONSTRAINT "FK_FILHO_PAI" REFERENCES "PAI"))", {});
  conn_->Execute(R"(INSERT INTO "PAI" VALUES (1, 'Ana', 'F'))", {});
  conn_->Execute(R"(INSERT INTO "FILHO" VALUES (1))", {});
  struct Case {
    int line;
    std::string sql, expected;
  };
  const std::vector<Case> cases = {
      {__LINE__, R"(INSERT INTO "PAI" VALUES (1, 'Bia', 'J'))",
       "ORA-00001: unique constraint (PK_PAI) violated"},
      {__LINE__, R"(INSERT INTO "PAI" ("COD", "TIPO") VALUES (2, 'J'))",
       "ORA-01400: cannot insert NULL into (\"PAI\".\"NOME\")"},
      {__LINE__, R"(UPDATE "PAI" SET "NOME" = NULL)",
       "ORA-01407: cannot update (\"PAI\".\"NOME\") to NULL"},
      {__LINE__, R"(UPDATE "PAI" SET "TIPO" = 'X')",
       "ORA-02290: check constraint (CK_PAI_TIPO) violated"},
      {__LINE__, R"(INSERT INTO "FILHO" VALUES (9))",
       "ORA-02291: integrity constraint violated - parent key not found"},
      {__LINE__, R"(DELETE FROM "PAI")",
       "ORA-02292: integrity constraint violated - child record found"},
      {__LINE__, R"(SELECT "NADA" FROM "PAI")", "ORA-00904: \"NADA\": invalid identifier"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line));
    EXPECT_EQ(sqlite_test::ErrorOf(*conn_, c.sql), c.expected);
  }
}

// A bound of 0 gives up at once, as SQLite's busy time-out of 0 does (the
// server's own lock_timeout 0 would wait for ever).
TEST_P(BothEngines, TableLockTimesOutAsOra00054) {
  conn_->Execute(R"(CREATE TABLE "NUMERO" ("N" NUMERIC))", {});
  for (const char* timeout : {"100", "0"}) {
    SCOPED_TRACE(std::string("time-out ") + timeout);
    auto other = db_->Open({{"BUSY TIMEOUT", timeout}});
    conn_->Begin();
    conn_->LockTableExclusive("NUMERO");
    // The holder lets go after a while, so a session that waits past its bound ends anyway.
    std::promise<void> tried;
    std::thread holder([this, done = tried.get_future()] {
      done.wait_for(std::chrono::seconds(5));
      conn_->Commit();
    });
    other->Begin();
    try {
      other->LockTableExclusive("numero");
      ADD_FAILURE() << "the second session got the lock";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message.rfind("ORA-00054: resource busy and acquire with NOWAIT specified or "
                                "timeout expired", 0), 0u) << e.Message;
    }
    tried.set_value();
    holder.join();
    other->Rollback();
    other->Begin();
    EXPECT_NO_THROW(other->LockTableExclusive("NUMERO"));
    other->Commit();
  }
}

// Statements run together: each its own row count; inside a transaction the
// first that fails raises its own error and is undone alone, those before it
// stay, those after it do not run, and the transaction goes on. On the
// server a batch in a transaction is one round trip.
TEST_P(BothEngines, BatchOfStatementsKeepsEachCountAndError) {
  conn_->Execute(R"(CREATE TABLE "T" ("N" NUMERIC CONSTRAINT "PK_T" PRIMARY KEY, "S" VARCHAR(5)))", {});
  conn_->Execute(R"(INSERT INTO "T" VALUES (1, 'a'), (2, 'a'), (3, 'b'))", {});
  const std::string p1 = IsPostgres() ? "$1" : "?1";
  auto rows = [&] {
    return sqlite_test::Render(sqlite_test::Scalar(*conn_, R"(SELECT count(*) FROM "T" WHERE "S" = 'x')"));
  };
  const std::vector<db::Connection::BatchStatement> good = {
      {R"(UPDATE "T" SET "S" = 'x' WHERE "S" = )" + p1, {Variant("a")}},
      {R"(UPDATE "T" SET "S" = 'x' WHERE "N" > )" + p1, {Variant(5)}},
      {R"(DELETE FROM "T" WHERE "S" = 'c')", {}},
  };
  const std::vector<db::Connection::BatchStatement> failing = {
      {R"(UPDATE "T" SET "S" = 'y' WHERE "N" = 1)", {}},
      {R"(INSERT INTO "T" VALUES ()" + p1 + ", 'z')", {Variant(2)}},
      {R"(DELETE FROM "T")", {}},
  };
  const std::string duplicate = "ORA-00001: unique constraint (PK_T) violated";
  for (const bool in_transaction : {true, false}) {
    SCOPED_TRACE(in_transaction ? "in a transaction" : "each statement on its own");
    conn_->Execute(R"(UPDATE "T" SET "S" = 'a' WHERE "N" < 3)", {});
    if (in_transaction) conn_->Begin();
    auto* server = dynamic_cast<db::postgres::PgConnection*>(conn_.get());
    const int64_t trips = server ? server->TrafficCounts().round_trips : 0;
    EXPECT_EQ(conn_->ExecuteBatch(good), (std::vector<int64_t>{2, 0, 0}));
    if (server && in_transaction) {
      EXPECT_EQ(server->TrafficCounts().round_trips - trips, 1);
    }
    EXPECT_EQ(rows(), "2");
    try {
      conn_->ExecuteBatch(failing);
      ADD_FAILURE() << "the duplicate key went in";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message, duplicate);
    }
    EXPECT_EQ(conn_->InTransaction(), in_transaction);
    std::string states;
    for (const auto& row : conn_->Query(R"(SELECT "S" FROM "T" ORDER BY "N")", {}).rows) states += row[0].AsString();
    EXPECT_EQ(states, "yxb");
    if (in_transaction) conn_->Rollback();
  }
}

// A batch that ends in COMMIT commits only when every statement ran (on the
// server in the same round trip): a statement that fails raises its own
// error and leaves the transaction open for the caller's rollback; a COMMIT
// the server refuses (a deferred key) ends the transaction with nothing kept.
TEST_P(BothEngines, BatchEndingInCommit) {
  conn_->Execute(R"(CREATE TABLE "PAI" ("N" NUMERIC CONSTRAINT "PK_PAI" PRIMARY KEY))", {});
  conn_->Execute(R"(CREATE TABLE "FILHO" ("N" NUMERIC REFERENCES "PAI" DEFERRABLE INITIALLY DEFERRED))", {});
  conn_->Execute(R"(INSERT INTO "PAI" VALUES (1), (2))", {});
  auto* server = dynamic_cast<db::postgres::PgConnection*>(conn_.get());
  auto other = db_->Open({});
  auto seen = [&](const std::string& table) {
    return sqlite_test::Render(sqlite_test::Scalar(*other, "SELECT count(*) FROM \"" + table + "\""));
  };
  const db::Connection::BatchStatement commit{"COMMIT", {}};

  conn_->Begin();
  const int64_t trips = server ? server->TrafficCounts().round_trips : 0;
  EXPECT_EQ(conn_->ExecuteBatch(
                {{R"(INSERT INTO "PAI" VALUES (3))", {}}, {R"(DELETE FROM "PAI" WHERE "N" < 3)", {}}, commit}),
            (std::vector<int64_t>{1, 2, 0}));
  if (server) {
    EXPECT_EQ(server->TrafficCounts().round_trips - trips, 1);
  }
  EXPECT_FALSE(conn_->InTransaction());
  EXPECT_EQ(seen("PAI"), "1");

  conn_->Begin();
  try {
    conn_->ExecuteBatch({{R"(INSERT INTO "PAI" VALUES (4))", {}}, {R"(INSERT INTO "PAI" VALUES (3))", {}}, commit});
    ADD_FAILURE() << "the duplicate key went in";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message, "ORA-00001: unique constraint (PK_PAI) violated");
  }
  EXPECT_TRUE(conn_->InTransaction());
  EXPECT_EQ(seen("PAI"), "1");
  conn_->Rollback();
  EXPECT_EQ(sqlite_test::Render(sqlite_test::Scalar(*conn_, R"(SELECT count(*) FROM "PAI")")), "1");

  if (!server) return;  // SQLite keeps the transaction open when its COMMIT fails
  conn_->Begin();
  EXPECT_THROW(conn_->ExecuteBatch(
                   {{R"(INSERT INTO "PAI" VALUES (5))", {}}, {R"(INSERT INTO "FILHO" VALUES (9))", {}}, commit}),
               EDatabaseError);
  EXPECT_FALSE(conn_->InTransaction());
  EXPECT_EQ(seen("PAI"), "1");
  EXPECT_EQ(seen("FILHO"), "0");
  conn_->Execute(R"(INSERT INTO "PAI" VALUES (6))", {});  // the session goes on
  EXPECT_EQ(seen("PAI"), "2");
}

INSTANTIATE_TEST_SUITE_P(Engines, BothEngines, engines::kEngines, engines::EngineCaseName);

TEST(DatabaseNames, ServersByUriOrConninfoWithoutPasswords) {
  using Params = std::map<std::string, std::string>;
  struct Case {
    int line;
    std::string name;
    Params expected;  // empty: refused
  };
  const std::vector<Case> cases = {
      {__LINE__, "build/demo.db", {{"PATH", "build/demo.db"}}},
      {__LINE__, "pg:", {{"DRIVER", "POSTGRES"}, {"CONNINFO", ""}}},
      {__LINE__, "pg:host=127.0.0.1 dbname=erp",
       {{"DRIVER", "POSTGRES"}, {"CONNINFO", "host=127.0.0.1 dbname=erp"}}},
      {__LINE__, "postgresql://srv:5433/erp?user=ana",
       {{"DRIVER", "POSTGRES"}, {"CONNINFO", "postgresql://srv:5433/erp?user=ana"}}},
      {__LINE__, "postgresql://ana:segredo@srv/erp", {}},
      {__LINE__, "postgres://srv/erp?password=segredo", {}},
      {__LINE__, "pg:dbname=erp password=segredo", {}},
      {__LINE__, "pg:dbname='erp", {}},  // not a conninfo
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line));
    EXPECT_EQ(db::IsServerDatabase(c.name), c.expected.count("PATH") == 0);
    if (c.expected.empty()) {
      EXPECT_THROW(db::ParamsForDatabase(c.name), EDatabaseError);
    } else {
      EXPECT_EQ(db::ParamsForDatabase(c.name), c.expected);
    }
  }
}

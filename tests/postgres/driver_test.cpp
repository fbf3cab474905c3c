// The PostgreSQL driver on the private cluster: values both ways, '' as NULL,
// transactions and savepoints, the table lock between two sessions, Oracle's
// error texts, the catalog and the session's settings.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

#include "platform/db/driver.h"
#include "platform/db/postgres/pg_catalog.h"
#include "platform/db/postgres/pg_connection.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "tests/sqlite/sqlite_test_support.h"
#include "tests/support/engines.h"

using engines::Engine;
using engines::FreshDatabase;
using sqlite_test::Render;
using sqlite_test::Scalar;

namespace {

class PgDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = std::make_unique<FreshDatabase>(Engine::Postgres);
    if (!db_->Available()) GTEST_SKIP() << engines::PgSkipReason();
    conn_ = db_->Open();
  }
  void TearDown() override {
    conn_.reset();
    db_.reset();
  }
  void Exec(const std::string& sql, const std::vector<Variant>& params = {}) { conn_->Execute(sql, params); }
  std::string ErrorOf(const std::string& sql, const std::vector<Variant>& params = {}) {
    return sqlite_test::ErrorOf(*conn_, sql, params);
  }
  int64_t Count(const std::string& table) {
    return Scalar(*conn_, "SELECT count(*) FROM " + table).GetInt();
  }
  // The exchanges with the server so far.
  int64_t Trips() const { return dynamic_cast<db::postgres::PgConnection&>(*conn_).TrafficCounts().round_trips; }

  std::unique_ptr<FreshDatabase> db_;
  std::unique_ptr<db::Connection> conn_;
};

}  // namespace

TEST_F(PgDriver, ValuesRoundTripAsOracleHasThem) {
  EXPECT_EQ(conn_->Dialect(), "postgres");
  Exec("CREATE TABLE \"T\" (\"N\" NUMERIC, \"S\" VARCHAR(40), \"D\" TIMESTAMP(0), \"B\" BYTEA)");
  const TDateTime when = EncodeDateTime(2024, 3, 18, 10, 15, 30, 0);
  BlobData blob;
  blob.bytes = std::string("\x00\xff\x10 a", 5);
  Exec("INSERT INTO \"T\" VALUES ($1, $2, $3, $4)",
       {Variant(12345678901234567LL), Variant("Olá"), Variant::FromDate(when), Variant(blob)});
  db::ResultSet rs = conn_->Query("SELECT \"N\", \"S\", \"D\", \"B\" FROM \"T\"", {});
  ASSERT_EQ(rs.rows.size(), 1u);
  EXPECT_EQ(Render(rs.rows[0][0]), "12345678901234567");
  EXPECT_EQ(Render(rs.rows[0][1]), "'Olá'");
  ASSERT_EQ(rs.rows[0][2].Type(), VarType::Date);
  EXPECT_DOUBLE_EQ(rs.rows[0][2].GetDate(), when);
  EXPECT_EQ(rs.rows[0][3].AsBlob().bytes, blob.bytes);
  EXPECT_EQ(rs.columns[0].kind, db::ColumnKind::Number);
  EXPECT_EQ(rs.columns[1].kind, db::ColumnKind::Text);
  EXPECT_EQ(rs.columns[2].kind, db::ColumnKind::Date);
  EXPECT_EQ(rs.columns[3].kind, db::ColumnKind::Blob);

  struct Case {
    int line;
    std::string sql;
    std::vector<Variant> params;
    std::string expected;
  };
  const std::vector<Case> cases = {
      // NUMERIC arithmetic is decimal: no binary noise, and division is not integer division
      {__LINE__, "SELECT $1 + $2", {Variant(0.1), Variant(0.2)}, "0.3"},
      {__LINE__, "SELECT $1 / $2", {Variant(7), Variant(2)}, "3.5"},
      {__LINE__, "SELECT 2.50 * 2", {}, "5"},  // a whole NUMERIC reads back as an integer
      {__LINE__, "SELECT $1::numeric", {Variant(-9007199254740993LL)}, "-9007199254740993"},
      {__LINE__, "SELECT 1.0E+20::numeric", {}, "1e+20"},
      // '' is NULL, bound or computed
      {__LINE__, "SELECT $1::text IS NULL", {Variant("")}, "true"},
      {__LINE__, "SELECT ''::text", {}, "NULL"},
      {__LINE__, "SELECT $1::text", {Variant::Null()}, "NULL"},
      // untyped text takes the type its place asks for
      {__LINE__, "SELECT 10 + $1", {Variant("5")}, "15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line));
    EXPECT_EQ(Render(Scalar(*conn_, c.sql, c.params)), c.expected);
  }
}

TEST_F(PgDriver, DatesAreWholeSecondsAndDayNumbers) {
  Exec("CREATE TABLE \"T\" (\"D\" TIMESTAMP(0))");
  const TDateTime base = EncodeDateTime(1999, 12, 31, 23, 59, 59, 0);
  struct Case {
    int line;
    TDateTime stored, expected;
  };
  const std::vector<Case> cases = {
      {__LINE__, base + 0.4 / 86400, base},                                   // 0.4 s drops
      {__LINE__, base + 0.6 / 86400, EncodeDateTime(2000, 1, 1, 0, 0, 0, 0)}, // 0.6 s rounds up
      {__LINE__, EncodeDate(1899, 12, 30), 0.0},
      {__LINE__, EncodeDate(1850, 6, 1), EncodeDate(1850, 6, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line));
    Exec("DELETE FROM \"T\"");
    Exec("INSERT INTO \"T\" VALUES ($1)", {Variant::FromDate(c.stored)});
    const Variant back = Scalar(*conn_, "SELECT \"D\" FROM \"T\"");
    ASSERT_EQ(back.Type(), VarType::Date);
    EXPECT_NEAR(back.GetDate(), c.expected, 1e-9);
  }
  // the server's date arithmetic agrees with the day numbers
  EXPECT_EQ(Render(Scalar(*conn_, "SELECT $1::timestamp - timestamp '1899-12-30 00:00:00'",
                          {Variant::FromDate(EncodeDate(2024, 3, 18))})),
            "'45369 days'");
}

TEST_F(PgDriver, TransactionsAndSavepoints) {
  Exec("CREATE TABLE \"T\" (\"N\" NUMERIC PRIMARY KEY)");
  EXPECT_FALSE(conn_->InTransaction());
  conn_->Begin();
  EXPECT_TRUE(conn_->InTransaction());
  Exec("INSERT INTO \"T\" VALUES (1)");
  conn_->Rollback();
  EXPECT_EQ(Count("\"T\""), 0);

  conn_->Begin();
  Exec("INSERT INTO \"T\" VALUES (1)");
  // a failed statement undoes only itself, as in Oracle: the transaction goes on
  EXPECT_NE(ErrorOf("INSERT INTO \"T\" VALUES (1)"), "");
  EXPECT_NE(ErrorOf("SELECT 1/0"), "");
  Exec("INSERT INTO \"T\" VALUES (2)");
  conn_->Savepoint("S1");
  Exec("INSERT INTO \"T\" VALUES (3)");
  conn_->RollbackToSavepoint("S1");
  conn_->ReleaseSavepoint("S1");
  conn_->Commit();
  EXPECT_FALSE(conn_->InTransaction());
  EXPECT_EQ(Count("\"T\""), 2);
  EXPECT_NO_THROW(conn_->Commit());  // nothing open: nothing done

  // a savepoint outside a transaction opens one; releasing it commits
  conn_->Savepoint("S2");
  EXPECT_TRUE(conn_->InTransaction());
  Exec("INSERT INTO \"T\" VALUES (4)");
  conn_->Savepoint("S2");  // the inner one of the same name goes first
  conn_->RollbackToSavepoint("S2");
  conn_->ReleaseSavepoint("S2");
  EXPECT_TRUE(conn_->InTransaction());
  conn_->ReleaseSavepoint("S2");
  EXPECT_FALSE(conn_->InTransaction());
  EXPECT_EQ(Count("\"T\""), 3);
}

// BEGIN and the savepoint verbs go with the next statement: a transaction
// costs the round trips of its statements and of its COMMIT, one in which
// nothing ran none at all; a failed first statement still undoes only itself.
TEST_F(PgDriver, TransactionVerbsTravelWithTheStatements) {
  Exec("CREATE TABLE \"T\" (\"N\" NUMERIC PRIMARY KEY)");
  Exec("INSERT INTO \"T\" VALUES (1)");
  auto other = db_->Open();

  int64_t before = Trips();
  conn_->Begin();
  EXPECT_TRUE(conn_->InTransaction());
  conn_->Commit();
  conn_->Begin();
  conn_->Savepoint("S");
  conn_->ReleaseSavepoint("S");
  conn_->Rollback();
  EXPECT_FALSE(conn_->InTransaction());
  EXPECT_EQ(0, Trips() - before) << "a transaction in which nothing ran reached the server";

  before = Trips();
  conn_->Begin();
  Exec("INSERT INTO \"T\" VALUES (2)");
  EXPECT_EQ(Render(Scalar(*other, "SELECT count(*) FROM \"T\"")), "1") << "the insert is not in a transaction";
  conn_->Commit();
  EXPECT_EQ(2, Trips() - before);
  EXPECT_EQ(Render(Scalar(*other, "SELECT count(*) FROM \"T\"")), "2");

  conn_->Begin();
  EXPECT_NE(ErrorOf("INSERT INTO \"T\" VALUES (1)"), "");
  EXPECT_TRUE(conn_->InTransaction());
  Exec("INSERT INTO \"T\" VALUES (3)");
  conn_->Savepoint("S");
  Exec("INSERT INTO \"T\" VALUES (4)");
  conn_->RollbackToSavepoint("S");
  conn_->Commit();
  EXPECT_EQ(Render(Scalar(*other, "SELECT string_agg(\"N\"::text, ',' ORDER BY \"N\") FROM \"T\"")), "'1,2,3'");
}

// A cursor opens with its first rows in one round trip; inside a transaction
// its CLOSE goes with the next statement. A FETCH that fails, in the first
// batch or a later one, undoes only itself: the transaction goes on.
// A query that locks rows is read whole, not held by a cursor: every row is
// locked once it is open, whatever the case its clause is written in.
TEST_F(PgDriver, QueriesThatLockRowsAreReadWhole) {
  Exec("CREATE TABLE \"T\" (\"N\" NUMERIC PRIMARY KEY)");
  Exec("INSERT INTO \"T\" SELECT generate_series(1, 200)");
  auto other = db_->Open({{"LOCK TIMEOUT", "200"}});
  for (const char* locking : {"SELECT \"N\" FROM \"T\" ORDER BY \"N\" For Update",
                              "select \"N\" from \"T\" order by \"N\" for no key update"}) {
    SCOPED_TRACE(locking);
    conn_->Begin();
    auto cursor = conn_->OpenCursor(locking, {});
    db::Rows rows;
    cursor->Fetch(1, rows);
    other->Begin();
    EXPECT_THROW(other->Execute("UPDATE \"T\" SET \"N\" = 1000 WHERE \"N\" = 200", {}), EDatabaseError);
    other->Rollback();
    cursor.reset();
    conn_->Rollback();
  }
}

TEST_F(PgDriver, CursorsOpenInOneRoundTripAndCloseWithTheNextStatement) {
  Exec("CREATE TABLE \"T\" (\"N\" NUMERIC PRIMARY KEY)");
  Exec("INSERT INTO \"T\" SELECT generate_series(1, 200)");
  auto read_all = [&](const std::string& sql) {
    auto cursor = conn_->OpenCursor(sql, {});
    db::Rows rows;
    while (cursor->Fetch(50, rows)) {
    }
    return rows.size();
  };
  const std::string ten = "SELECT \"N\" FROM \"T\" WHERE \"N\" <= 10 ORDER BY \"N\"";

  conn_->Begin();
  Exec("INSERT INTO \"T\" VALUES (201)");
  int64_t before = Trips();
  EXPECT_EQ(read_all(ten), 10u);
  EXPECT_EQ(read_all(ten), 10u);
  EXPECT_EQ(2, Trips() - before);
  EXPECT_EQ(read_all("SELECT \"N\" FROM \"T\" ORDER BY \"N\""), 201u);  // past the first batch
  Exec("INSERT INTO \"T\" VALUES (202)");  // the pending CLOSEs go with it

  for (const char* failing : {"SELECT 1 / (\"N\" - 5) FROM \"T\" ORDER BY \"N\"",
                              "SELECT 1 / (\"N\" - 150) FROM \"T\" ORDER BY \"N\""}) {
    SCOPED_TRACE(failing);
    EXPECT_THROW(read_all(failing), EDatabaseError);
    EXPECT_TRUE(conn_->InTransaction());
    Exec("INSERT INTO \"T\" VALUES ($1)", {Variant(static_cast<int64_t>(Count("\"T\"") + 1))});
  }
  conn_->Commit();
  EXPECT_EQ(Count("\"T\""), 204);

  // outside a transaction the cursor's own one ends with it
  EXPECT_EQ(read_all(ten), 10u);
  EXPECT_FALSE(conn_->InTransaction());
  EXPECT_THROW(read_all("SELECT 1 / (\"N\" - 5) FROM \"T\" ORDER BY \"N\""), EDatabaseError);
  EXPECT_FALSE(conn_->InTransaction());
  Exec("INSERT INTO \"T\" VALUES (205)");
  conn_->Rollback();
  EXPECT_EQ(Count("\"T\""), 205);
}

// A query whose last result fitted in a cursor's first batch runs next time
// as its prepared statement read whole: one round trip, no transaction of
// its own, an open cursor left where it was. Grown past the batch it still
// hands out every row (and goes back to a cursor); failing in a transaction
// it undoes only itself.
TEST_F(PgDriver, QueriesWithSmallResultsAreReadWholeNextTime) {
  Exec("CREATE TABLE \"T\" (\"N\" NUMERIC PRIMARY KEY)");
  Exec("INSERT INTO \"T\" SELECT generate_series(1, 200)");
  auto read = [&](db::RowCursor& cursor, size_t batch) {
    db::Rows rows;
    cursor.Fetch(batch, rows);
    return rows;
  };
  const std::string upto = "SELECT \"N\" FROM \"T\" WHERE \"N\" <= $1 ORDER BY \"N\"";
  auto read_upto = [&](int64_t last) {
    auto cursor = conn_->OpenCursor(upto, {Variant(last)});
    db::Rows rows = read(*cursor, 1000);
    EXPECT_EQ(cursor->Columns().at(0).name, "N");
    return rows.size() == static_cast<size_t>(last) && Render(rows.back().at(0)) == std::to_string(last);
  };
  auto other = db_->Open();

  EXPECT_TRUE(read_upto(10));  // a cursor: its result fits the first batch
  int64_t before = Trips();
  EXPECT_TRUE(read_upto(10));
  EXPECT_EQ(1, Trips() - before);
  Exec("INSERT INTO \"T\" VALUES (201)");
  EXPECT_EQ(Render(Scalar(*other, "SELECT count(*) FROM \"T\"")), "201") << "a transaction was left open";

  EXPECT_TRUE(read_upto(150));  // grown: read whole, every row
  EXPECT_TRUE(read_upto(150));  // a cursor again
  EXPECT_TRUE(read_upto(5));

  auto open = conn_->OpenCursor("SELECT \"N\" FROM \"T\" ORDER BY \"N\"", {});
  EXPECT_EQ(read(*open, 100).size(), 100u);
  before = Trips();
  EXPECT_TRUE(read_upto(5));
  EXPECT_EQ(1, Trips() - before) << "the open cursor was read to its end";
  db::Rows rest;
  while (open->Fetch(30, rest)) {
  }
  EXPECT_EQ(rest.size(), 101u);
  EXPECT_EQ(Render(rest.front().at(0)), "101");

  const std::string divide = "SELECT 1 / (\"N\" - $1) FROM \"T\" WHERE \"N\" <= 10";
  conn_->OpenCursor(divide, {Variant(int64_t{0})});
  conn_->Begin();
  Exec("INSERT INTO \"T\" VALUES (202)");
  EXPECT_THROW(conn_->OpenCursor(divide, {Variant(int64_t{5})}), EDatabaseError);
  EXPECT_TRUE(conn_->InTransaction());
  Exec("INSERT INTO \"T\" VALUES (203)");
  conn_->Commit();
  EXPECT_EQ(Count("\"T\""), 203);
}

TEST_F(PgDriver, ACursorReadWholeIsPlannedForAllOfItsRowsAndOnlyItsTransaction) {
  const std::string sql = "SELECT current_setting('cursor_tuple_fraction') FROM generate_series(1, 100)";
  auto fraction = [&](bool whole) {
    std::unique_ptr<db::RowCursor> cursor;
    {
      const db::WithNextStatement inteira(*conn_, &db::Connection::SetReadWholeWithNextStatement, whole);
      cursor = conn_->OpenCursor(sql, {});
    }
    db::Rows rows;
    cursor->Fetch(1, rows);
    return Render(rows.at(0).at(0));
  };
  EXPECT_EQ(fraction(true), "'1'");
  EXPECT_EQ(fraction(false), "'0.1'") << "the setting outlived the cursor's transaction";
  conn_->Begin();  // in the caller's transaction: planned as usual
  EXPECT_EQ(fraction(true), "'0.1'");
  conn_->Commit();
}

TEST_F(PgDriver, TableLockMakesOtherWritersWaitAndTimesOutAsOra00054) {
  Exec("CREATE SCHEMA \"KORVA\"");
  Exec("CREATE TABLE \"KORVA\".\"NUMERO\" (\"N\" NUMERIC)");
  Exec("INSERT INTO \"KORVA\".\"NUMERO\" VALUES (1)");
  auto other = db_->Open({{"LOCK TIMEOUT", "200"}});
  conn_->LockTableExclusive("korva.numero");  // outside a transaction: nothing to hold
  other->Begin();
  other->LockTableExclusive("KORVA.NUMERO");
  other->Rollback();

  conn_->Begin();
  conn_->LockTableExclusive("korva.numero");
  other->Begin();
  for (const char* sql : {"LOCK", "UPDATE"}) {
    SCOPED_TRACE(sql);
    try {
      if (std::string(sql) == "LOCK") other->LockTableExclusive("KORVA.NUMERO");
      else other->Execute("UPDATE \"KORVA\".\"NUMERO\" SET \"N\" = 2", {});
      ADD_FAILURE() << "no wait for the lock";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message,
                "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired");
    }
    EXPECT_TRUE(other->InTransaction());  // only the statement failed
  }
  // readers go on
  EXPECT_EQ(Render(Scalar(*other, "SELECT \"N\" FROM \"KORVA\".\"NUMERO\"")), "1");
  other->Rollback();

  // a writer with time to wait gets the table once the holder commits
  auto patient = db_->Open();
  std::atomic<bool> committed{false};
  std::thread writer([&] {
    patient->Begin();
    patient->LockTableExclusive("KORVA.NUMERO");
    EXPECT_TRUE(committed.load());
    patient->Execute("UPDATE \"KORVA\".\"NUMERO\" SET \"N\" = \"N\" + 1", {});
    patient->Commit();
  });
  Exec("UPDATE \"KORVA\".\"NUMERO\" SET \"N\" = 10");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  committed = true;
  conn_->Commit();
  writer.join();
  EXPECT_EQ(Render(Scalar(*conn_, "SELECT \"N\" FROM \"KORVA\".\"NUMERO\"")), "11");
}

// A lock asked for with the next statement travels with it: the statement
// runs once the lock is held (others wait from then on); a lock that times
// out fails that statement with ORA-00054 and undoes only itself; a failing
// statement keeps the lock; a transaction that ends first never sends it.
TEST_F(PgDriver, LockWithTheNextStatementTakesOneRoundTrip) {
  Exec("CREATE SCHEMA \"KORVA\"");
  Exec("CREATE TABLE \"KORVA\".\"NUMERO\" (\"N\" NUMERIC)");
  Exec("INSERT INTO \"KORVA\".\"NUMERO\" VALUES (1)");
  auto other = db_->Open({{"LOCK TIMEOUT", "200"}});
  const std::string busy = "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired";
  auto other_locks = [&] {
    other->Begin();
    try {
      other->LockTableExclusive("KORVA.NUMERO");
      other->Rollback();
      return true;
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message, busy);
      other->Rollback();
      return false;
    }
  };

  conn_->SetLockWithNextStatement(true);
  conn_->Begin();
  const int64_t before = Trips();
  conn_->LockTableExclusive("korva.numero");
  EXPECT_EQ(Trips(), before);
  EXPECT_TRUE(other_locks());  // not sent yet
  EXPECT_EQ(Render(Scalar(*conn_, "SELECT \"N\" FROM \"KORVA\".\"NUMERO\"")), "1");
  EXPECT_EQ(Trips(), before + 1);
  EXPECT_FALSE(other_locks());  // held
  // a failing statement keeps it
  EXPECT_THROW(Exec("SELECT 1 / 0"), EDatabaseError);
  EXPECT_FALSE(other_locks());
  conn_->Commit();
  EXPECT_TRUE(other_locks());

  // never sent: the transaction ended before any statement
  conn_->Begin();
  conn_->LockTableExclusive("korva.numero");
  conn_->Commit();
  EXPECT_TRUE(other_locks());

  // held elsewhere: the statement fails with the lock's error, the transaction goes on
  other->Begin();
  other->LockTableExclusive("KORVA.NUMERO");
  auto waits = db_->Open({{"LOCK TIMEOUT", "200"}});
  waits->SetLockWithNextStatement(true);
  waits->Begin();
  waits->LockTableExclusive("KORVA.NUMERO");
  try {
    waits->Execute("INSERT INTO \"KORVA\".\"NUMERO\" VALUES (2)", {});
    ADD_FAILURE() << "ran without the lock";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message, busy);
  }
  EXPECT_TRUE(waits->InTransaction());
  other->Rollback();
  waits->Execute("INSERT INTO \"KORVA\".\"NUMERO\" VALUES (3)", {});
  waits->Commit();
  EXPECT_EQ(Count("\"KORVA\".\"NUMERO\""), 2);  // 1 and 3
  // after a statement of the transaction, a lock that times out undoes only itself too
  Exec("CREATE TABLE \"KORVA\".\"OUTRO\" (\"N\" NUMERIC)");
  other->Begin();
  other->LockTableExclusive("KORVA.NUMERO");
  waits->Begin();
  waits->Execute("INSERT INTO \"KORVA\".\"OUTRO\" VALUES (4)", {});
  waits->LockTableExclusive("KORVA.NUMERO");
  EXPECT_THROW(waits->Execute("INSERT INTO \"KORVA\".\"OUTRO\" VALUES (5)", {}), EDatabaseError);
  other->Rollback();
  waits->Commit();
  EXPECT_EQ(Render(Scalar(*conn_, "SELECT \"N\" FROM \"KORVA\".\"OUTRO\"")), "4");
  conn_->SetLockWithNextStatement(false);
}

// A write kept for the next exchange costs no round trip of its own: it goes
// ahead of the next statement or reads sent ahead, under the savepoints set
// before it; a COMMIT sends it, a ROLLBACK drops it. When it fails it is
// undone alone, the statement it went with does not run and raises the
// write's error, and the transaction goes on with what came before it.
TEST_F(PgDriver, WriteWithTheNextStatementRidesAlongAndFailsThere) {
  Exec("CREATE TABLE \"T\" (\"N\" NUMERIC CONSTRAINT \"PK_T\" PRIMARY KEY, \"S\" VARCHAR(10))");
  Exec("INSERT INTO \"T\" VALUES (1, 'a')");
  auto& pg = dynamic_cast<db::postgres::PgConnection&>(*conn_);
  auto other = db_->Open();
  const std::string read = "SELECT \"S\" FROM \"T\" WHERE \"N\" = $1";
  auto value = [&](db::Connection& c, int n) { return Render(Scalar(c, read, {Variant(n)})); };
  const std::string set = "UPDATE \"T\" SET \"S\" = $1 WHERE \"N\" = 1";
  const std::string duplicate = "ORA-00001: unique constraint (PK_T) violated";

  conn_->Begin();
  Exec("INSERT INTO \"T\" VALUES (2, 'b')");
  conn_->SetWriteWithNextStatement(true);
  int64_t before = Trips();
  EXPECT_EQ(conn_->Execute(set, {Variant("x")}), 0);
  conn_->Savepoint("S");
  conn_->SetWriteWithNextStatement(false);
  EXPECT_EQ(Trips(), before);
  pg.ReadAhead({{read, {Variant(1)}}});
  EXPECT_EQ(Trips(), before + 1);
  auto cursor = conn_->OpenCursor(read, {Variant(1)});
  db::Rows rows;
  cursor->Fetch(10, rows);
  EXPECT_EQ(Render(rows.at(0).at(0)), "'x'") << "read after the write it went with";
  EXPECT_EQ(Trips(), before + 1);
  conn_->RollbackToSavepoint("S");  // set after the write: the write stays
  EXPECT_EQ(value(*conn_, 1), "'x'");

  // a savepoint set before it undoes it; a commit sends it
  conn_->Savepoint("T");
  conn_->SetWriteWithNextStatement(true);
  conn_->Execute(set, {Variant("y")});
  conn_->RollbackToSavepoint("T");
  EXPECT_EQ(value(*conn_, 1), "'x'");
  conn_->Execute(set, {Variant("z")});
  conn_->Commit();
  conn_->SetWriteWithNextStatement(false);
  EXPECT_EQ(value(*other, 1), "'z'");
  EXPECT_EQ(value(*other, 2), "'b'");

  // a rollback drops it
  conn_->Begin();
  Exec("INSERT INTO \"T\" VALUES (3, 'c')");
  conn_->SetWriteWithNextStatement(true);
  conn_->Execute(set, {Variant("w")});
  conn_->SetWriteWithNextStatement(false);
  conn_->Rollback();
  EXPECT_EQ(value(*other, 1), "'z'");
  EXPECT_EQ(Count("\"T\""), 2);

  // failing: raised by the statement it went with (which did not run) and
  // by reads sent ahead; undone alone, the transaction goes on
  struct Case {
    int line;
    std::function<void()> next;
  };
  const std::vector<Case> cases = {
      {__LINE__, [&] { Exec("INSERT INTO \"T\" VALUES (4, 'd')"); }},
      {__LINE__, [&] { pg.ReadAhead({{read, {Variant(1)}}}); }},
      {__LINE__, [&] { conn_->Commit(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    conn_->Begin();
    Exec("INSERT INTO \"T\" VALUES (5, 'e')");
    conn_->SetWriteWithNextStatement(true);
    conn_->Savepoint("U");
    conn_->Execute("INSERT INTO \"T\" VALUES (1, 'dup')", {});
    conn_->ReleaseSavepoint("U");
    conn_->SetWriteWithNextStatement(false);
    try {
      c.next();
      ADD_FAILURE() << "the duplicate key went in";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message, duplicate);
    }
    ASSERT_TRUE(conn_->InTransaction());
    EXPECT_EQ(Count("\"T\""), 3) << "1, 2 and 5: the failed write alone undone, the next not run";
    EXPECT_EQ(value(*conn_, 1), "'z'");
    conn_->Rollback();
    EXPECT_EQ(Count("\"T\""), 2) << "nothing half-written";
  }
}

// A batch for a caller that undoes it all when one fails (a block): one
// savepoint for the whole batch, in one round trip; a statement failing in
// the middle raises its error with every statement of the batch undone (those
// before it too) and skips its COMMIT; what the transaction held before the
// batch stays, and the caller's rollback leaves nothing written.
TEST_F(PgDriver, AllOrNothingBatchFailingInTheMiddleUndoesItAll) {
  Exec("CREATE TABLE \"T\" (\"N\" NUMERIC CONSTRAINT \"PK_T\" PRIMARY KEY)");
  Exec("INSERT INTO \"T\" VALUES (1)");
  auto other = db_->Open();
  const db::Connection::BatchStatement commit{"COMMIT", {}};
  auto insert = [](int n) { return db::Connection::BatchStatement{"INSERT INTO \"T\" VALUES ($1)", {Variant(n)}}; };

  conn_->Begin();
  int64_t before = Trips();
  EXPECT_EQ(conn_->ExecuteBatchAllOrNothing({insert(2), {"DELETE FROM \"T\" WHERE \"N\" = 1", {}}, commit}),
            (std::vector<int64_t>{1, 1, 0}));
  EXPECT_EQ(Trips() - before, 1);
  EXPECT_FALSE(conn_->InTransaction());
  EXPECT_EQ(Render(Scalar(*other, "SELECT string_agg(\"N\"::text, ',') FROM \"T\"")), "'2'");

  for (const bool with_commit : {true, false}) {
    SCOPED_TRACE(with_commit ? "ending in COMMIT" : "without COMMIT");
    conn_->Begin();
    Exec("INSERT INTO \"T\" VALUES (3)");
    std::vector<db::Connection::BatchStatement> batch = {insert(4), insert(2), insert(5)};
    if (with_commit) batch.push_back(commit);
    try {
      conn_->ExecuteBatchAllOrNothing(batch);
      ADD_FAILURE() << "the duplicate key went in";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message, "ORA-00001: unique constraint (PK_T) violated");
    }
    ASSERT_TRUE(conn_->InTransaction());
    EXPECT_EQ(Render(Scalar(*conn_, "SELECT string_agg(\"N\"::text, ',' ORDER BY \"N\") FROM \"T\"")), "'2,3'");
    conn_->Rollback();
    EXPECT_EQ(Count("\"T\""), 1);
  }
}

// Reads sent ahead go in one round trip and each serves the open of the same
// text and values once, in any order, with its rows in their order; a write,
// a rollback to a savepoint or a change of the session's state drops what
// waits, so that an open sees what the session wrote before it. A read that
// fails ahead leaves the transaction usable and reports its own error when
// it is opened, as it would have alone.
TEST_F(PgDriver, ReadsAheadTravelTogetherAndServeOnlyWhatNothingChanged) {
  Exec("CREATE TABLE \"T\" (\"N\" NUMERIC PRIMARY KEY)");
  Exec("INSERT INTO \"T\" SELECT generate_series(1, 5)");
  auto& pg = dynamic_cast<db::postgres::PgConnection&>(*conn_);
  auto open = [&](const std::string& sql, const std::vector<Variant>& params = {}) {
    auto cursor = conn_->OpenCursor(sql, params);
    db::Rows rows;
    while (cursor->Fetch(2, rows)) {
    }
    std::string text;
    for (const auto& row : rows) text += (text.empty() ? "" : ",") + Render(row.at(0));
    return text;
  };
  const std::string upto = "SELECT \"N\" FROM \"T\" WHERE \"N\" <= $1 ORDER BY \"N\"";
  const std::string from = "SELECT \"N\" FROM \"T\" WHERE \"N\" >= $1 ORDER BY \"N\" DESC";
  const std::string count = "SELECT count(*) FROM \"T\"";
  const std::string failing = "SELECT 1 / (\"N\" - 2) FROM \"T\" ORDER BY \"N\"";
  auto other = db_->Open();

  conn_->Begin();
  Exec("INSERT INTO \"T\" VALUES (6)");
  int64_t before = Trips();
  pg.ReadAhead({{upto, {Variant(int64_t{3})}}, {from, {Variant(int64_t{4})}}});
  EXPECT_EQ(open(from, {Variant(int64_t{4})}), "6,5,4");
  EXPECT_EQ(open(upto, {Variant(int64_t{3})}), "1,2,3");
  EXPECT_EQ(1, Trips() - before);
  EXPECT_EQ(open(upto, {Variant(int64_t{3})}), "1,2,3");  // served once: it runs again
  EXPECT_EQ(2, Trips() - before);

  pg.ReadAhead({{upto, {Variant(int64_t{3})}}});
  EXPECT_EQ(open(upto, {Variant(int64_t{2})}), "1,2") << "served for other values";

  conn_->Savepoint("S");
  pg.ReadAhead({{count, {}}});
  Exec("INSERT INTO \"T\" VALUES (7)");
  EXPECT_EQ(open(count), "7") << "read before a write";
  Exec("INSERT INTO \"T\" VALUES (8)");
  pg.ReadAhead({{count, {}}});
  conn_->RollbackToSavepoint("S");
  EXPECT_EQ(open(count), "6") << "read before a rollback to a savepoint";
  const std::string setting = "SELECT current_setting('quillet.var.pkg.x', true)";
  conn_->Session().vars["PKG.X"] = Variant("a");
  EXPECT_EQ(open(setting), "'a'");
  pg.ReadAhead({{setting, {}}});
  conn_->Session().vars["PKG.X"] = Variant("b");
  EXPECT_EQ(open(setting), "'b'") << "read under the session's old state";

  std::string alone;
  try {
    open(failing);
  } catch (const EDatabaseError& e) {
    alone = e.Message;
  }
  ASSERT_NE(alone, "");
  pg.ReadAhead({{count, {}}, {failing, {}}, {upto, {Variant(int64_t{1})}}});
  EXPECT_TRUE(conn_->InTransaction());
  Exec("INSERT INTO \"T\" VALUES (9)");
  EXPECT_EQ(open(count), "7");
  try {
    open(failing);
    ADD_FAILURE() << "the failing read opened";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message, alone);
  }
  EXPECT_EQ(open(upto, {Variant(int64_t{1})}), "1");
  conn_->Commit();
  EXPECT_EQ(Render(Scalar(*other, count)), "7");

  // Outside a transaction: read in one round trip, nothing left open.
  before = Trips();
  pg.ReadAhead({{count, {}}, {upto, {Variant(int64_t{2})}}});
  EXPECT_EQ(open(upto, {Variant(int64_t{2})}), "1,2");
  EXPECT_EQ(open(count), "7");
  EXPECT_EQ(1, Trips() - before);
  EXPECT_FALSE(conn_->InTransaction());
  Exec("INSERT INTO \"T\" VALUES (10)");
  EXPECT_EQ(Render(Scalar(*other, count)), "8") << "a transaction was left open";
}

TEST_F(PgDriver, ErrorsInOracleWords) {
  Exec("CREATE SCHEMA \"KORVA_VEN\"");
  Exec(R"(CREATE TABLE "KORVA_VEN"."ENTIDADE" (
            "COD" NUMERIC CONSTRAINT "PK_ENTIDADE" PRIMARY KEY,
            "NOME" VARCHAR(40) NOT NULL,
            "TIPO" VARCHAR(1) CONSTRAINT "CK_ENTIDADE_TIPO" CHECK ("TIPO" IN ('F','J'))))");
  Exec(R"(CREATE TABLE "KORVA_VEN"."CLIENTE" (
            "COD" NUMERIC CONSTRAINT "FK_CLIENTE_ENTIDADE" REFERENCES "KORVA_VEN"."ENTIDADE"))");
  Exec(R"(CREATE TABLE "AVULSA" ("K" NUMERIC CONSTRAINT "UK_AVULSA" UNIQUE))");
  Exec("INSERT INTO \"KORVA_VEN\".\"ENTIDADE\" VALUES (1, 'Ana', 'F')");
  Exec("INSERT INTO \"KORVA_VEN\".\"CLIENTE\" VALUES (1)");
  Exec("INSERT INTO \"AVULSA\" VALUES (1)");
  struct Case {
    int line;
    std::string sql;
    std::vector<Variant> params;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {__LINE__, "INSERT INTO \"KORVA_VEN\".\"ENTIDADE\" VALUES (1, 'Bia', 'J')", {},
       "ORA-00001: unique constraint (KORVA_VEN.PK_ENTIDADE) violated"},
      {__LINE__, "INSERT INTO \"AVULSA\" VALUES (1)", {},
       "ORA-00001: unique constraint (UK_AVULSA) violated"},
      {__LINE__, "INSERT INTO \"KORVA_VEN\".\"ENTIDADE\" VALUES (2, $1, 'J')", {Variant("")},
       "ORA-01400: cannot insert NULL into (\"KORVA_VEN\".\"ENTIDADE\".\"NOME\")"},
      {__LINE__, "UPDATE \"KORVA_VEN\".\"ENTIDADE\" SET \"NOME\" = NULL", {},
       "ORA-01407: cannot update (\"KORVA_VEN\".\"ENTIDADE\".\"NOME\") to NULL"},
      {__LINE__, "INSERT INTO \"KORVA_VEN\".\"CLIENTE\" VALUES (9)", {},
       "ORA-02291: integrity constraint violated - parent key not found"},
      {__LINE__, "DELETE FROM \"KORVA_VEN\".\"ENTIDADE\"", {},
       "ORA-02292: integrity constraint violated - child record found"},
      {__LINE__, "UPDATE \"KORVA_VEN\".\"ENTIDADE\" SET \"TIPO\" = 'X'", {},
       "ORA-02290: check constraint (KORVA_VEN.CK_ENTIDADE_TIPO) violated"},
      {__LINE__, "SELECT * FROM \"NADA\"", {}, "ORA-00942: table or view does not exist (NADA)"},
      {__LINE__, "SELECT \"NADA\" FROM \"AVULSA\"", {}, "ORA-00904: \"NADA\": invalid identifier"},
      {__LINE__, "SELECT 1 / 0", {}, "ORA-01476: divisor is equal to zero"},
      {__LINE__, "SELECT 1 + $1", {Variant("x1")}, "ORA-01722: invalid number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line));
    EXPECT_EQ(ErrorOf(c.sql, c.params), c.expected);
  }
  EXPECT_EQ(ErrorOf("SELEC 1").rfind("ORA-00900: invalid SQL statement", 0), 0u);
  // the engine's own text travels beside
  try {
    Exec("INSERT INTO \"AVULSA\" VALUES (1)");
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.EngineMessage.rfind("23505: ", 0), 0u) << e.EngineMessage;
  }
}

TEST_F(PgDriver, CatalogNamesSchemasAndTablesCaseInsensitively) {
  Exec("CREATE SCHEMA \"KORVA_VEN\"");
  Exec("CREATE TABLE \"KORVA_VEN\".\"ENTIDADE\" (\"COD\" NUMERIC(10), \"NOME\" VARCHAR(40), "
       "\"DT\" TIMESTAMP(0), \"FOTO\" BYTEA)");
  Exec("CREATE TABLE \"SOLTA\" (\"X\" NUMERIC)");
  const db::Catalog& catalog = conn_->GetCatalog();
  EXPECT_TRUE(catalog.HasTable("KORVA_VEN.ENTIDADE"));
  EXPECT_TRUE(catalog.HasTable("korva_ven.entidade"));
  EXPECT_FALSE(catalog.HasTable("ENTIDADE"));  // its schema is not on the search path
  EXPECT_TRUE(catalog.HasTable("SOLTA"));
  EXPECT_EQ(catalog.Columns("Korva_Ven.Entidade"),
            (std::vector<std::string>{"COD", "NOME", "DT", "FOTO"}));
  EXPECT_EQ(catalog.ColumnType("KORVA_VEN.ENTIDADE", "cod"), db::ColumnKind::Number);
  EXPECT_EQ(catalog.ColumnType("KORVA_VEN.ENTIDADE", "NOME"), db::ColumnKind::Text);
  EXPECT_EQ(catalog.ColumnType("KORVA_VEN.ENTIDADE", "DT"), db::ColumnKind::Date);
  EXPECT_EQ(catalog.ColumnType("KORVA_VEN.ENTIDADE", "FOTO"), db::ColumnKind::Blob);
  EXPECT_EQ(catalog.ColumnType("KORVA_VEN.ENTIDADE", "NADA"), std::nullopt);

  // a temporary table of the session hides a table of the same name
  Exec("CREATE TEMP TABLE \"SOLTA\" (\"Y\" VARCHAR(5))");
  EXPECT_EQ(catalog.Columns("SOLTA"), (std::vector<std::string>{"Y"}));

  // a schema change on this session, or on another one, is seen
  const uint64_t before = catalog.Generation();
  Exec("ALTER TABLE \"KORVA_VEN\".\"ENTIDADE\" ADD \"UF\" VARCHAR(2)");
  EXPECT_NE(catalog.Generation(), before);
  EXPECT_EQ(catalog.ColumnType("KORVA_VEN.ENTIDADE", "UF"), db::ColumnKind::Text);
  // another session's, once the database has the builder's notice trigger
  Exec(db::postgres::kSchemaNoticeSql);
  auto other = db_->Open();
  other->Execute("CREATE TABLE \"KORVA_VEN\".\"NOVA\" (\"A\" NUMERIC)", {});
  for (int i = 0; i < 200 && !catalog.HasTable("KORVA_VEN.NOVA"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));  // the notice is asynchronous
  EXPECT_TRUE(catalog.HasTable("KORVA_VEN.NOVA"));

  // stored code is the server's: a package function is "PACKAGE.FUNCTION" of its schema
  Exec("CREATE SCHEMA \"KORVA\"");
  Exec("CREATE FUNCTION \"KORVA\".\"PKG_KORVA.GET_EMPRESA\"() RETURNS NUMERIC LANGUAGE sql AS 'SELECT 1'");
  EXPECT_TRUE(catalog.HasRoutine("korva.pkg_korva.get_empresa"));
  EXPECT_FALSE(catalog.HasRoutine("KORVA.PKG_KORVA.GET_FORMULARIO"));
  conn_->RegisterRoutine({"KORVA.SO_AQUI", 0, false, db::ColumnKind::Number,
                          [](db::Connection&, const std::vector<Variant>&) { return Variant(1); }});
  EXPECT_FALSE(catalog.HasRoutine("KORVA.SO_AQUI"));  // it could not run inside the server
}

TEST_F(PgDriver, SessionStateReachesTheServer) {
  auto setting = [&](const std::string& name) {
    return Render(Scalar(*conn_, "SELECT current_setting($1, true)", {Variant(name)}));
  };
  EXPECT_EQ(conn_->Session().user, "QUILLET");
  EXPECT_EQ(setting("quillet.clock"), "NULL");
  conn_->Session().fixed_clock = EncodeDateTime(2024, 3, 15, 14, 30, 45, 0);
  conn_->Session().vars["USERENV.MODULE"] = Variant("Faturamento");
  conn_->Session().vars["EMPRESA"] = Variant(7);
  EXPECT_EQ(setting("quillet.clock"), "'2024-03-15 14:30:45'");
  EXPECT_EQ(setting("quillet.var.userenv.module"), "'Faturamento'");
  EXPECT_EQ(setting("quillet.var.empresa"), "'7'");
  // settings undone with a rolled-back transaction are sent again
  conn_->Begin();
  conn_->Session().vars["EMPRESA"] = Variant(8);
  EXPECT_EQ(setting("quillet.var.empresa"), "'8'");
  conn_->Rollback();
  EXPECT_EQ(setting("quillet.var.empresa"), "'8'");
  conn_->Session().vars.erase("EMPRESA");
  conn_->Session().fixed_clock.reset();
  EXPECT_EQ(setting("quillet.var.empresa"), "NULL");
  EXPECT_EQ(setting("quillet.clock"), "NULL");
}

TEST_F(PgDriver, OpeningRefusesBadLoginsAndMissingServers) {
  auto message = [](const engines::Params& params) -> std::string {
    try {
      db::OpenConnection(params);
    } catch (const EDatabaseError& e) {
      return e.Message;
    }
    return "";
  };
  // roles belong to the whole cluster: one of this process's own
  const std::string role = "MARIA_" + std::to_string(::getpid());
  Exec("CREATE ROLE \"" + role + "\" LOGIN PASSWORD 'segredo'");
  auto maria = db_->Open({{"USER NAME", "maria_" + std::to_string(::getpid())}, {"PASSWORD", "segredo"}});
  EXPECT_EQ(maria->Session().user, role);
  maria.reset();
  EXPECT_EQ(message(db_->ParamsWith({{"USER NAME", role}, {"PASSWORD", "errada"}})),
            "ORA-01017: invalid username/password; logon denied");
  EXPECT_EQ(message(db_->ParamsWith({{"USER NAME", "ninguem"}, {"PASSWORD", "x"}})),
            "ORA-01017: invalid username/password; logon denied");
  EXPECT_EQ(message({{"DRIVER", "POSTGRES"}, {"CONNINFO", "host=127.0.0.1 port=1 dbname=x"}})
                .rfind("ORA-12541: TNS:no listener", 0),
            0u);
  Exec("DROP ROLE \"" + role + "\"");
}

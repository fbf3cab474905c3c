// Open cursors and the writes of their own session: a write reads to the end
// only the cursors over a table it changes (through triggers and foreign-key
// actions too), commits at once, and a cursor closed early is never read on.
#include <gtest/gtest.h>

#include "platform/db/driver.h"
#include "tests/sqlite/sqlite_test_support.h"

using namespace sqlite_test;

namespace {

constexpr int kRows = 2000;

class CursorDrainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.File("cursores" + std::to_string(++files_) + ".db");
    conn_ = db::OpenConnection({{"PATH", path_}, {"CREATE", "1"}});
    conn_->Execute(
        "CREATE TABLE A(ID INTEGER PRIMARY KEY, NOME TEXT);"
        "CREATE TABLE B(X INTEGER);"
        "CREATE TABLE T(X INTEGER);"
        "CREATE TRIGGER T_A AFTER INSERT ON T BEGIN UPDATE A SET NOME = 'gatilho' WHERE ID = NEW.X; END;"
        "CREATE TABLE P(ID INTEGER PRIMARY KEY);"
        "CREATE TABLE C(ID INTEGER PRIMARY KEY, PID INTEGER REFERENCES P(ID) ON DELETE CASCADE);"
        "CREATE VIEW V AS SELECT A.ID, A.NOME FROM A LEFT JOIN P ON P.ID = A.ID;"
        "INSERT INTO P VALUES (1), (2);"
        "INSERT INTO C VALUES (1, 1), (2, 2);",
        {});
    conn_->Execute("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < " +
                       std::to_string(kRows) + ") INSERT INTO A SELECT x, 'Item ' || x FROM c",
                   {});
  }

  // A cursor over `sql` with its first rows read.
  std::unique_ptr<db::RowCursor> OpenHalfRead(const std::string& sql) {
    auto cursor = conn_->OpenCursor(sql, {});
    db::Rows rows;
    EXPECT_TRUE(cursor->Fetch(10, rows));
    return cursor;
  }
  static bool Live(const db::RowCursor& cursor) {
    const auto* engine = dynamic_cast<const db::EngineCursor*>(&cursor);
    return engine && engine->Live();
  }
  // The rest of the cursor's rows.
  static db::Rows Rest(db::RowCursor& cursor) {
    db::Rows rows;
    while (cursor.Fetch(500, rows)) {
    }
    return rows;
  }

  ScratchDir dir_;
  int files_ = 0;
  std::string path_;
  std::unique_ptr<db::Connection> conn_;
};

TEST_F(CursorDrainTest, AWriteReadsToTheEndOnlyTheCursorsOverATableItChanges) {
  struct Case {
    const char* cursor;
    const char* write;
    bool drained;
  };
  const Case cases[] = {
      {"SELECT ID, NOME FROM A", "INSERT INTO B VALUES (1)", false},
      {"SELECT ID, NOME FROM A", "UPDATE B SET X = X + 1", false},
      {"SELECT ID, NOME FROM A", "UPDATE A SET NOME = 'mudado' WHERE ID = 1500", true},
      {"SELECT ID, NOME FROM A", "INSERT INTO T VALUES (1500)", true},  // its trigger changes A
      {"SELECT C.ID, C.PID FROM C, A", "DELETE FROM P WHERE ID = 2", true},  // cascades to C
      {"SELECT ID, NOME FROM V", "DELETE FROM P WHERE ID = 2", true},  // the view reads P
      {"SELECT ID, NOME FROM A", "DELETE FROM P WHERE ID = 2", false},
      {"SELECT ID, NOME FROM A", "CREATE TABLE D(X)", true},  // not a row change: every cursor
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cursor) + " / " + c.write);
    SetUp();
    auto cursor = OpenHalfRead(c.cursor);
    conn_->Execute(c.write, {});
    EXPECT_EQ(!Live(*cursor), c.drained);
    if (c.drained && std::string(c.cursor) == "SELECT ID, NOME FROM A" &&
        std::string(c.write).find("1500") != std::string::npos) {
      // Read before the change: the rest shows the rows as they were.
      const db::Rows rest = Rest(*cursor);
      ASSERT_EQ(rest.size(), static_cast<size_t>(kRows - 10));
      EXPECT_EQ(rest[1489][1].AsString(), "Item 1500");
    }
  }
}

TEST_F(CursorDrainTest, AWriteBesideAnOpenCursorIsCommittedAtOnce) {
  auto cursor = OpenHalfRead("SELECT ID, NOME FROM A");
  conn_->Execute("INSERT INTO B VALUES (42)", {});
  ASSERT_TRUE(Live(*cursor));
  auto reader = db::OpenConnection({{"PATH", path_}});
  EXPECT_EQ(Scalar(*reader, "SELECT COUNT(*) FROM B WHERE X = 42").AsInteger(), 1);

  // Another session commits meanwhile: this session's open snapshot is old,
  // so its next write ends the cursors and runs on the new one.
  reader->Execute("INSERT INTO B VALUES (7)", {});
  conn_->Execute("INSERT INTO B VALUES (43)", {});
  EXPECT_FALSE(Live(*cursor));
  EXPECT_EQ(Rest(*cursor).size(), static_cast<size_t>(kRows - 10));
  EXPECT_EQ(Scalar(*reader, "SELECT COUNT(*) FROM B").AsInteger(), 3);
}

// The rows the statement's function was called for tell how far the engine read.
TEST_F(CursorDrainTest, ACursorClosedEarlyIsNotReadOn) {
  static int calls = 0;
  calls = 0;
  conn_->RegisterRoutine({"K.PKG_T.CONTA", 1, false, db::ColumnKind::Number,
                          [](db::Connection&, const std::vector<Variant>& args) -> Variant {
                            ++calls;
                            return args[0];
                          }});
  auto cursor = OpenHalfRead("SELECT \"K.PKG_T.CONTA\"(ID) FROM A");
  ASSERT_TRUE(Live(*cursor));
  cursor.reset();
  conn_->Execute("INSERT INTO B VALUES (1)", {});
  EXPECT_LT(calls, 100);
  // The statement went back to the cache reset: the same text starts over.
  auto again = OpenHalfRead("SELECT \"K.PKG_T.CONTA\"(ID) FROM A");
  EXPECT_EQ(Rest(*again).size(), static_cast<size_t>(kRows - 10));
}

}  // namespace

// LOCK TABLE ... IN EXCLUSIVE MODE between two sessions on one file: the
// second waits for the first to commit, gives up after its busy timeout, and
// refuses a lock that would lose what its transaction already read.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "platform/db/driver.h"
#include "platform/rtl/exceptions.h"
#include "tests/sqlite/sqlite_test_support.h"

using namespace sqlite_test;

namespace {

std::unique_ptr<db::Connection> Open(const std::string& path, const char* timeout_ms) {
  return db::OpenConnection({{"PATH", path}, {"BUSY TIMEOUT", timeout_ms}});
}

}  // namespace

TEST(SqliteLocking, SecondSessionWaitsForTheFirstToCommit) {
  ScratchDir dir;
  const std::string path = dir.File("lock.db");
  auto a = db::OpenConnection({{"PATH", path}, {"CREATE", "1"}});
  a->Execute("CREATE TABLE NUMERACAO(ULTIMO NUMBER); INSERT INTO NUMERACAO VALUES (100)", {});
  auto b = Open(path, "20000");

  std::mutex mutex;
  std::vector<std::string> events;
  auto note = [&](const std::string& e) {
    std::lock_guard<std::mutex> lock(mutex);
    events.push_back(e);
  };

  // Session A takes the next number and holds the lock until its commit.
  a->Begin();
  a->LockTableExclusive("numeracao");
  const int64_t a_number = Scalar(*a, "SELECT ULTIMO + 1 FROM NUMERACAO").GetInt();
  a->Execute("UPDATE NUMERACAO SET ULTIMO = ?1", {a_number});

  int64_t b_number = 0;
  std::string b_error;
  std::thread other([&] {
    try {
      b->Begin();
      // What a translation asks of the catalog before the lock must not
      // pin a snapshot that the first session's commit would make stale.
      EXPECT_TRUE(b->GetCatalog().HasTable("numeracao"));
      EXPECT_EQ(b->GetCatalog().ColumnType("NUMERACAO", "ULTIMO"), db::ColumnKind::Number);
      b->GetCatalog().Generation();
      b->LockTableExclusive("NUMERACAO");
      note("B bloqueou");
      b_number = Scalar(*b, "SELECT ULTIMO + 1 FROM NUMERACAO").GetInt();
      b->Execute("UPDATE NUMERACAO SET ULTIMO = ?1", {b_number});
      b->Commit();
    } catch (const Exception& e) {
      b_error = e.Message;
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // let B reach its wait
  note("A confirmou");
  a->Commit();
  other.join();

  EXPECT_EQ(b_error, "");
  EXPECT_EQ(events, (std::vector<std::string>{"A confirmou", "B bloqueou"}));
  EXPECT_EQ(a_number, 101);
  EXPECT_EQ(b_number, 102);
}

TEST(SqliteLocking, GivesUpAfterTimeoutAndRefusesStaleReads) {
  ScratchDir dir;
  const std::string path = dir.File("lock.db");
  auto a = db::OpenConnection({{"PATH", path}, {"CREATE", "1"}});
  a->Execute("CREATE TABLE NUMERACAO(ULTIMO NUMBER); INSERT INTO NUMERACAO VALUES (1)", {});
  auto impatient = Open(path, "50");
  auto reader = Open(path, "2000");

  // Outside a transaction the lock would end with the statement: no-op.
  a->LockTableExclusive("NUMERACAO");
  EXPECT_FALSE(a->InTransaction());

  a->Begin();
  a->LockTableExclusive("NUMERACAO");
  impatient->Begin();
  try {
    impatient->LockTableExclusive("NUMERACAO");
    ADD_FAILURE() << "lock granted while another session holds it";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message.substr(0, 9), "ORA-00054") << e.Message;
  }
  impatient->Rollback();

  // The reader's transaction reads before A's write is committed: its
  // snapshot is stale once A commits, so its lock is refused.
  reader->Begin();
  EXPECT_EQ(Render(Scalar(*reader, "SELECT ULTIMO FROM NUMERACAO")), "1");
  a->Execute("UPDATE NUMERACAO SET ULTIMO = 2", {});
  a->Commit();
  try {
    reader->LockTableExclusive("NUMERACAO");
    ADD_FAILURE() << "lock granted over a stale read";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message.substr(0, 9), "ORA-00054") << e.Message;
    EXPECT_NE(e.Message.find("NUMERACAO"), std::string::npos) << e.Message;
  }
  reader->Rollback();
  // The lock itself writes nothing: a transaction that only locked and read
  // commits no change another session could see (and needs no sync).
  const std::string version = Render(Scalar(*impatient, "PRAGMA data_version"));
  reader->Begin();
  reader->LockTableExclusive("NUMERACAO");
  EXPECT_EQ(Render(Scalar(*reader, "SELECT ULTIMO FROM NUMERACAO")), "2");
  reader->Commit();
  EXPECT_EQ(Render(Scalar(*impatient, "PRAGMA data_version")), version);
}

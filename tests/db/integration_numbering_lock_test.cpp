// Two sessions on one database file meet at invoice numbering: the exclusive
// lock on the numbering table, taken inside a transaction, makes the second
// writer wait until the first commits, so no number is handed out twice.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <unistd.h>
#include <thread>

#include "dbside/database_side.h"
#include "platform/db/driver.h"
#include "platform/db/oracle/translator.h"

namespace {

const char* kLock = "Begin \nlock table korva_mat.nota_saida_sequencia in exclusive mode; \nEnd; ";
// Max over no rows is null, so the company needs a row beforehand. With 100 stored the query gives
// 101.
const char* kNext =
    "Select Max(sequencia_nota) + 1 proxima_nota \n"
    "  from korva_mat.nota_saida_sequencia \n"
    " where codigo_empresa = :empresa ";
// An update cannot create the company's row; it relies on the one SetUp inserts.
const char* kStore =
    "UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :nota WHERE CODIGO_EMPRESA = :empresa";

oracle::RunResult RunText(db::Connection& c, const std::string& text,
                          const std::map<std::string, Variant>& params = {}) {
  auto program = oracle::Translate(text, c.GetCatalog(), c.Dialect());
  return oracle::Run(*program, c, params);
}

// Takes the lock, reads the next number and stores it, in one transaction.
int64_t TakeNumber(db::Connection& c, std::atomic<bool>* before_commit = nullptr) {
  // The transaction has to be open before the lock is taken, because the lock lasts until the
  // transaction ends. Without it another session could read the same maximum between this read and
  // the store.
  c.Begin();
  RunText(c, kLock);
  auto next = RunText(c, kNext, {{"EMPRESA", Variant(1.0)}});
  int64_t number = next.rows.rows.at(0).at(0).AsInteger();
  RunText(c, kStore, {{"NOTA", Variant(static_cast<double>(number))}, {"EMPRESA", Variant(1.0)}});
  if (before_commit) before_commit->store(true);
  // Commit publishes the stored number and releases the lock together, so the next holder reads
  // the new maximum.
  c.Commit();
  return number;
}

class NumberingLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dbside::InstallDatabaseSide();
    path_ = std::filesystem::temp_directory_path() /
            ("quillet_lock_" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path_);
    dbside::CreateDatabase(path_.string(), /*demo_rows=*/false);
    auto c = Open();
    // The seed of 100 fixes the expected results: the first number taken in either test is 101.
    RunText(*c, "INSERT INTO KORVA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (1, 100)");
  }
  void TearDown() override {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_.string() + suffix);
  }
  std::unique_ptr<db::Connection> Open() { return db::OpenConnection({{"PATH", path_.string()}}); }

  std::filesystem::path path_;
};

TEST_F(NumberingLockTest, SecondWriterWaitsForTheFirstCommit) {
  auto first = Open();
  auto second = Open();

  first->Begin();
  RunText(*first, kLock);
  // At this point 101 is read but not yet stored. A second session let through now would still
  // find 100 and arrive at 101 as well.
  int64_t first_number = RunText(*first, kNext, {{"EMPRESA", Variant(1.0)}}).rows.rows.at(0).at(0).AsInteger();

  std::atomic<bool> first_committed{false};
  std::atomic<bool> second_saw_commit{false};
  int64_t second_number = 0;
  std::thread other([&] {
    second->Begin();
    RunText(*second, kLock);  // waits here while the first session holds the lock
    // The flag is read directly after the lock is granted, so it is true just when the first
    // session had already reached its commit step.
    second_saw_commit = first_committed.load();
    second_number = RunText(*second, kNext, {{"EMPRESA", Variant(1.0)}}).rows.rows.at(0).at(0).AsInteger();
    RunText(*second, kStore, {{"NOTA", Variant(static_cast<double>(second_number))}, {"EMPRESA", Variant(1.0)}});
    second->Commit();
  });

  // The pause gives the other thread time to reach its lock request while this session still holds
  // the lock.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  RunText(*first, kStore, {{"NOTA", Variant(static_cast<double>(first_number))}, {"EMPRESA", Variant(1.0)}});
  // The flag goes up before Commit because the waiting thread may run the moment the lock is
  // released; set afterwards, it could be read too early.
  first_committed = true;
  first->Commit();
  // second_number is a plain integer written by the other thread; the join makes reading it here
  // well defined.
  other.join();

  EXPECT_EQ(first_number, 101);
  EXPECT_TRUE(second_saw_commit.load()) << "the second session got the lock before the first committed";
  EXPECT_EQ(second_number, 102);
}

TEST_F(NumberingLockTest, ConcurrentWritersNeverShareANumber) {
  constexpr int kPerThread = 15;
  // Each thread appends to its own vector, so the results need no mutex.
  std::vector<int64_t> got[2];
  std::thread threads[2];
  for (int t = 0; t < 2; ++t) {
    threads[t] = std::thread([&, t] {
      auto c = Open();
      for (int i = 0; i < kPerThread; ++i) got[t].push_back(TakeNumber(*c));
    });
  }
  for (auto& th : threads) th.join();

  std::set<int64_t> all(got[0].begin(), got[0].end());
  all.insert(got[1].begin(), got[1].end());
  // The set drops duplicates, so 2 x 15 calls must leave 30 distinct values. Together with the
  // ends 101 and 130 this also shows that no number was skipped.
  EXPECT_EQ(all.size(), 2u * kPerThread);
  EXPECT_EQ(*all.begin(), 101);
  EXPECT_EQ(*all.rbegin(), 100 + 2 * kPerThread);
}

}  // namespace

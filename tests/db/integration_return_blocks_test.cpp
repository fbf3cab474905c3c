// The return layouts' printed-state block, as the layouts write it, on the
// demo return: the cursor loop gives every batch movement of the return the
// document number, the return is marked printed, and the block commits.
// A failing run of the same block leaves nothing written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "dbside/database_side.h"
#include "tests/support/return_printed_state.h"
#include "platform/db/driver.h"
#include "platform/db/oracle/translator.h"
#include "platform/rtl/exceptions.h"
#include "tests/support/demo_database.h"

namespace {

class ReturnBlocksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dbside::InstallDatabaseSide();
    path_ = std::filesystem::temp_directory_path() /
            ("quillet_return_" + std::to_string(::getpid()) + ".db");
    Remove();
    engines::CopySqliteDemo(path_.string());
    conn_ = db::OpenConnection({{"PATH", path_.string()}});
  }
  void TearDown() override {
    conn_.reset();
    Remove();
  }
  void Remove() {
    for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(path_.string() + s);
  }
  oracle::RunResult RunText(const std::string& text, const std::map<std::string, Variant>& params = {}) {
    auto program = oracle::Translate(text, conn_->GetCatalog(), conn_->Dialect());
    return oracle::Run(*program, *conn_, params);
  }
  // The documents of return 1's two batch movements.
  std::string Documents() {
    std::string out;
    for (auto& row : RunText("SELECT DOCUMENTO FROM KORVA_VEN.CONTA_CORRENTE_PRODUTO "
                             "WHERE SEQUENCIAL_CONTA_CORRENTE IN (1, 2) "
                             "ORDER BY SEQUENCIAL_CONTA_CORRENTE").rows.rows)
      out += (row[0].IsNull() ? std::string("-") : row[0].AsString()) + ";";
    return out;
  }
  std::string ReturnState() {
    return RunText("SELECT SITUACAO FROM KORVA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = 1")
        .rows.rows.at(0).at(0).AsString();
  }

  std::filesystem::path path_;
  std::unique_ptr<db::Connection> conn_;
};

TEST_F(ReturnBlocksTest, CursorLoopNumbersEveryBatchAndCommits) {
  ASSERT_EQ(Documents(), "-;-;");
  conn_->Begin();  // the block's COMMIT ends the host's transaction too
  RunText(kReturnPrintedStateBlock, {{"ID_DEVOLUCAO_CLIENTE", Variant(1.0)}, {"NOTA", Variant(4711.0)}});
  EXPECT_FALSE(conn_->InTransaction());
  EXPECT_EQ(Documents(), "4711;4711;");
  EXPECT_EQ(ReturnState(), "I");

  auto other = db::OpenConnection({{"PATH", path_.string()}});
  auto seen = other->Query("SELECT COUNT(*) FROM \"KORVA_VEN.CONTA_CORRENTE_PRODUTO\" WHERE \"DOCUMENTO\" = '4711'", {});
  EXPECT_EQ(seen.rows.at(0).at(0).AsInteger(), 2) << "the block's COMMIT did not reach the file";
}

TEST_F(ReturnBlocksTest, AFailureInsideTheLoopLeavesNothingWritten) {
  // The second batch movement refuses the update: the loop fails half-way.
  conn_->Execute("CREATE TRIGGER \"T_DOC\" BEFORE UPDATE ON \"KORVA_VEN.CONTA_CORRENTE_PRODUTO\" "
                 "WHEN NEW.\"SEQUENCIAL_CONTA_CORRENTE\" = 2 BEGIN SELECT RAISE(ABORT, 'falha simulada'); END", {});
  EXPECT_THROW(RunText(kReturnPrintedStateBlock, {{"ID_DEVOLUCAO_CLIENTE", Variant(1.0)}, {"NOTA", Variant(4711.0)}}),
               EDatabaseError);
  EXPECT_EQ(Documents(), "-;-;");
  EXPECT_EQ(ReturnState(), "G");
}

}  // namespace

// The SQL console end to end: a new file is created with the schemas and no
// demo rows, results print as tab-separated rows in the console's plain
// notation, and a failing statement is reported while the others still run.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/tools/run_program.h"

namespace {

using tools_test::Outcome;
using tools_test::ReadFile;
using tools_test::RunProgram;

class SqlConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = std::filesystem::temp_directory_path() / ("quillet_console_" + std::to_string(::getpid()) + ".db");
    Remove();
  }
  void TearDown() override { Remove(); }
  void Remove() {
    for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(db_.string() + s);
  }
  Outcome Console(const std::string& input) {
    return RunProgram({std::string(QUILLET_BIN_DIR) + "/tools/quillet-sql", "--db", db_.string()}, input);
  }
  std::filesystem::path db_;
};

TEST_F(SqlConsoleTest, CreatesTheFilePrintsRowsAndGoesOnAfterAFailure) {
  Outcome o = Console(
      "SELECT COUNT(*) EMPRESAS FROM KORVA_FIS.EMPRESA\n/\n"
      "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (:c, :n)\n"
      "/\n"
      ":c=7\n:n=Frigorífico Teste\n"
      "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (:c, :n)\n/\n"
      "SELECT NOT_A_COLUMN FROM KORVA_FIS.EMPRESA\n/\n"
      "SELECT codigo_empresa, razao_social nome, NULL vazio, 2.5 * 3 conta,\n"
      "       TO_DATE('05/03/2024 14:30:00', 'DD/MM/YYYY HH24:MI:SS') quando\n"
      "  FROM korva_fis.empresa\n/\n");

  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("Comando 2:"), std::string::npos) << o.err;  // unbound variables
  EXPECT_NE(o.err.find("Comando 4:"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("NOT_A_COLUMN"), std::string::npos) << o.err;
  EXPECT_EQ(o.out,
            "EMPRESAS\n0\n"
            "CODIGO_EMPRESA\tNOME\tVAZIO\tCONTA\tQUANDO\n"
            "7\tFrigorífico Teste\t\t7.5\t05/03/2024 14:30:00\n");
  EXPECT_TRUE(std::filesystem::exists(db_));
}

TEST_F(SqlConsoleTest, RunsBlocksAndEndsWithZeroWhenAllSucceed) {
  Outcome o = Console(
      ":empresa=3\n"
      "BEGIN\n  KORVA.PKG_KORVA.SET_EMPRESA(:empresa);\nEND;\n/\n"
      "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual\n/\n");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, "EMPRESA\n3\n");
}

// Numbers too long for 40 characters print in Oracle's scientific notation;
// shorter ones keep the plain digits.
TEST_F(SqlConsoleTest, PrintsHugeAndTinyNumbersInScientificNotation) {
  Outcome o = Console(
      "select 1e70 a, 1e-70 b, trunc(1e300,400) c, -1.5e45 d, 0.125 e, 1e39 f, 123456.75 g from dual\n/\n");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out,
            "A\tB\tC\tD\tE\tF\tG\n"
            "1.0E+70\t1.0E-70\t1.0E+300\t-1.5E+45\t0.125\t1000000000000000000000000000000000000000\t123456.75\n");
}

}  // namespace

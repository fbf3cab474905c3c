// `quillet-host print` of a return export on the demo database: the returns
// given by --devolucoes, the pages on --saida, and the report of the number
// of each return and whether it was written back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "dbside/database_side.h"
#include "platform/db/driver.h"

namespace {

namespace fs = std::filesystem;

class ReturnHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::string(QUILLET_BIN_DIR) + "/quillet-host";
    if (!fs::exists(host_) || !fs::exists(std::string(QUILLET_BIN_DIR) + "/plugins/libQuillet_2.so"))
      GTEST_SKIP() << "quillet-host or libQuillet_2.so not built";
    dbside::InstallDatabaseSide();
    base_ = (fs::temp_directory_path() / ("quillet_returns_host_" + std::to_string(::getpid()))).string();
    fs::remove(base_ + ".db");
    dbside::CreateDatabase(base_ + ".db", /*demo_rows=*/true);
  }
  void TearDown() override {
    for (const char* suffix : {".db", ".db-wal", ".db-shm", ".txt"}) fs::remove(base_ + suffix);
  }

  // Runs the host with `args` after "print"; its output and errors, and its exit status.
  std::string Print(const std::string& args, int& status) {
    const std::string command = "'" + host_ + "' --db '" + base_ + ".db' print " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    status = ::pclose(pipe);
    return out;
  }

  std::string host_, base_;
};

TEST_F(ReturnHostTest, PrintsTheGivenReturnsAndReportsEach) {
  int status = 0;
  const std::string out = Print("ex_impressao_nota_devolucao_dravenko --devolucoes 101,106 --imprimir "
                                "--saida texto:" + base_ + ".txt",
                                status);
  ASSERT_EQ(0, status) << out;
  EXPECT_NE(std::string::npos, out.find("Devolução 101: número 291, gravada")) << out;
  EXPECT_NE(std::string::npos, out.find("Devolução 106: número 289, não gravada")) << out;
  std::ifstream in(base_ + ".txt");
  std::stringstream pages;
  pages << in.rdbuf();
  EXPECT_NE(std::string::npos, pages.str().find("ENTRADA DEVOLUCAO REFERENTE A:"));
}

TEST_F(ReturnHostTest, TwoHostsWriteBackReturnsOfOneCompanyAtOnce) {
  // Company 2's counter below both numbers: each write-back raises it, none
  // lowers it, whichever commits last.
  {
    auto c = db::OpenConnection({{"PATH", base_ + ".db"}});
    c->Execute("UPDATE \"KORVA_MAT.NOTA_SAIDA_SEQUENCIA\" SET \"SEQUENCIA_NOTA\" = 100 WHERE \"CODIGO_EMPRESA\" = 2", {});
  }
  int status[2] = {0, 0};
  std::string out[2];
  std::thread a([&] { out[0] = Print("ex_impressao_nota_devolucao_ostravel --devolucoes 101 --saida texto:/dev/null", status[0]); });
  std::thread b([&] { out[1] = Print("ex_ImpressaoNotaDevolucaoQuentra --devolucoes 102 --saida texto:/dev/null", status[1]); });
  a.join();
  b.join();
  EXPECT_EQ(0, status[0]) << out[0];
  EXPECT_EQ(0, status[1]) << out[1];
  EXPECT_NE(std::string::npos, out[0].find("Devolução 101: número 291, gravada")) << out[0];
  EXPECT_NE(std::string::npos, out[1].find("Devolução 102: número 292, gravada")) << out[1];
  auto c = db::OpenConnection({{"PATH", base_ + ".db"}});
  EXPECT_EQ(292, c->Query("SELECT \"SEQUENCIA_NOTA\" FROM \"KORVA_MAT.NOTA_SAIDA_SEQUENCIA\" WHERE \"CODIGO_EMPRESA\" = 2", {})
                     .rows.at(0).at(0).AsFloat());
}

TEST_F(ReturnHostTest, TwoHostsDrawDistinctNumbersForSelfNumberingLayouts) {
  struct Case {
    const char* a;
    const char* b;
    int key_a, key_b;
    double first, second;
  };
  // Zulmaret pair: company 2's counter under the numbering lock, held until
  // the write-back commits. PellurinCP: its own series-6 source of company 6
  // (highest 120), read under the same lock and written where it is read
  // before the lock ends. Senquiro: company 5's counter, the number stored
  // with the return's printed state and its batches. Never the same number
  // twice.
  for (const Case& c : {Case{"ex_impressao_nota_devolucao_zulmaret", "ex_ImpressaoNotaDevolucaoZulmaretNovo", 101, 102, 301, 302},
                        Case{"ex_impressao_nota_devolucao_pellurincp", "ex_impressao_nota_devolucao_pellurincp", 9305, 9306, 121, 122},
                        Case{"ex_impressao_nota_devolucao_senquiro", "ex_impressao_nota_devolucao_senquiro", 9601, 9602, 121, 122}}) {
    int status[2] = {0, 0};
    std::string out[2];
    const std::string tail = " --saida texto:/dev/null";
    std::thread a([&] { out[0] = Print(std::string(c.a) + " --devolucoes " + std::to_string(c.key_a) + tail, status[0]); });
    std::thread b([&] { out[1] = Print(std::string(c.b) + " --devolucoes " + std::to_string(c.key_b) + tail, status[1]); });
    a.join();
    b.join();
    EXPECT_EQ(0, status[0]) << out[0];
    EXPECT_EQ(0, status[1]) << out[1];
    auto conexao = db::OpenConnection({{"PATH", base_ + ".db"}});
    const auto numeros = conexao->Query("SELECT \"NUMERO_NOTA_ENTRADA\" FROM \"KORVA_VEN.DEVOLUCAO_CLIENTE\" "
                                   "WHERE \"ID_DEVOLUCAO_CLIENTE\" IN (" + std::to_string(c.key_a) + ", " +
                                       std::to_string(c.key_b) + ") ORDER BY 1",
                                   {});
    ASSERT_EQ(2u, numeros.rows.size()) << c.a;
    EXPECT_EQ(c.first, numeros.rows.at(0).at(0).AsFloat()) << c.a;
    EXPECT_EQ(c.second, numeros.rows.at(1).at(0).AsFloat()) << c.a;
  }
  auto conexao = db::OpenConnection({{"PATH", base_ + ".db"}});
  EXPECT_EQ(302, conexao->Query("SELECT \"SEQUENCIA_NOTA\" FROM \"KORVA_MAT.NOTA_SAIDA_SEQUENCIA\" WHERE \"CODIGO_EMPRESA\" = 2", {})
                     .rows.at(0).at(0).AsFloat());
  EXPECT_EQ(600, conexao->Query("SELECT \"SEQUENCIA_NOTA\" FROM \"KORVA_MAT.NOTA_SAIDA_SEQUENCIA\" WHERE \"CODIGO_EMPRESA\" = 6", {})
                     .rows.at(0).at(0).AsFloat());
  EXPECT_EQ(122, conexao->Query("SELECT \"SEQUENCIA_NOTA\" FROM \"KORVA_MAT.NOTA_SAIDA_SEQUENCIA\" WHERE \"CODIGO_EMPRESA\" = 5", {})
                     .rows.at(0).at(0).AsFloat());
}

TEST_F(ReturnHostTest, RefusesBadSelections) {
  struct Case {
    const char* args;
    const char* message;
  };
  for (const Case& c : {
           Case{"ex_impressao_nota_devolucao_dravenko --devolucoes 999", "A devolução 999 não existe."},
           Case{"ex_impressao_nota_devolucao_dravenko --notas 11", "Devoluções se imprimem por --devolucoes"},
           Case{"ex_impressao_nota_saida_dravenko --devolucoes 101", "não imprime devoluções"},
           Case{"ex_impressao_nota_devolucao_dravenko --devolucoes 101 --inicio 5",
                "Devoluções não recebem número inicial"},
       }) {
    int status = 0;
    const std::string out = Print(c.args, status);
    EXPECT_NE(0, status) << c.args;
    EXPECT_NE(std::string::npos, out.find(c.message)) << c.args << "\n" << out;
  }
}

}  // namespace

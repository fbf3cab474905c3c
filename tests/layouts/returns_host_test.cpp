// `quillet-host print` of a return export on the demo database (a file or a
// PostgreSQL server): the returns given by --devolucoes, the pages on
// --saida, and the report of the number of each return and whether it was
// written back.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/host_databases.h"

namespace {

namespace fs = std::filesystem;
using engines::Engine;
using host_databases::DemoDatabase;

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

class ReturnHostTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    host_ = std::string(QUILLET_BIN_DIR) + "/quillet-host";
    if (!fs::exists(host_) || !fs::exists(std::string(QUILLET_BIN_DIR) + "/plugins/libQuillet_2.so"))
      GTEST_SKIP() << "quillet-host or libQuillet_2.so not built";
    database_ = std::make_unique<DemoDatabase>(GetParam());
    if (!database_->Available()) GTEST_SKIP() << engines::PgSkipReason();
    static int serial = 0;
    base_ = (fs::temp_directory_path() /
             ("quillet_returns_host_" + std::to_string(::getpid()) + "_" + std::to_string(++serial)))
                .string();
  }
  void TearDown() override {
    for (const char* suffix : {".txt", ".out0", ".out1"}) fs::remove(base_ + suffix);
  }

  // Runs the host with `args` (words) after "print"; its output and errors,
  // and its exit status. `slot` tells apart hosts run at once.
  std::string Print(const std::string& args, int& status, int slot = 0) {
    std::vector<std::string> command = {host_, "--db", database_->DbArgument(), "print"};
    for (const std::string& word : Words(args)) command.push_back(word);
    const std::string output = base_ + ".out" + std::to_string(slot);
    const int wait = host_databases::WaitProcess(host_databases::StartProcess(command, output));
    status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    std::ifstream in(output);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  double Counter(int company) {
    return database_
        ->Sql("select sequencia_nota from korva_mat.nota_saida_sequencia where codigo_empresa = :EMPRESA",
              {{"EMPRESA", Variant(company)}})
        .rows.at(0).at(0).AsFloat();
  }

  std::string host_, base_;
  std::unique_ptr<DemoDatabase> database_;
};

TEST_P(ReturnHostTest, PrintsTheGivenReturnsAndReportsEach) {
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

// Mervanti always shows its preview: asked to print, the host prints from
// it, and the return is numbered and written back; asked for the preview,
// nothing is written.
TEST_P(ReturnHostTest, ALayoutThatAlwaysPreviewsPrintsFromThePreview) {
  int status = 0;
  std::string out = Print("ex_impressao_nota_devolucao_mervanti --devolucoes 9502 --preview", status);
  ASSERT_EQ(0, status) << out;
  EXPECT_NE(std::string::npos, out.find("Devolução 9502: número (nenhum), não gravada")) << out;
  out = Print("ex_impressao_nota_devolucao_mervanti --devolucoes 9501 --imprimir --saida texto:" + base_ + ".txt",
              status);
  ASSERT_EQ(0, status) << out;
  EXPECT_NE(std::string::npos, out.find("Devolução 9501: número 301, gravada")) << out;
  std::ifstream in(base_ + ".txt");
  std::stringstream pages;
  pages << in.rdbuf();
  EXPECT_FALSE(pages.str().empty()) << "the pages were not sent to the output";
}

TEST_P(ReturnHostTest, TwoHostsWriteBackReturnsOfOneCompanyAtOnce) {
  // Company 2's counter below both numbers: each write-back raises it, none
  // lowers it, whichever commits last.
  database_->Sql("update korva_mat.nota_saida_sequencia set sequencia_nota = 100 where codigo_empresa = 2");
  int status[2] = {0, 0};
  std::string out[2];
  std::thread a([&] { out[0] = Print("ex_impressao_nota_devolucao_ostravel --devolucoes 101 --saida texto:/dev/null", status[0], 0); });
  std::thread b([&] { out[1] = Print("ex_ImpressaoNotaDevolucaoQuentra --devolucoes 102 --saida texto:/dev/null", status[1], 1); });
  a.join();
  b.join();
  EXPECT_EQ(0, status[0]) << out[0];
  EXPECT_EQ(0, status[1]) << out[1];
  EXPECT_NE(std::string::npos, out[0].find("Devolução 101: número 291, gravada")) << out[0];
  EXPECT_NE(std::string::npos, out[1].find("Devolução 102: número 292, gravada")) << out[1];
  EXPECT_EQ(292, Counter(2));
}

TEST_P(ReturnHostTest, TwoHostsDrawDistinctNumbersForSelfNumberingLayouts) {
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
    std::thread a([&] { out[0] = Print(std::string(c.a) + " --devolucoes " + std::to_string(c.key_a) + tail, status[0], 0); });
    std::thread b([&] { out[1] = Print(std::string(c.b) + " --devolucoes " + std::to_string(c.key_b) + tail, status[1], 1); });
    a.join();
    b.join();
    EXPECT_EQ(0, status[0]) << out[0];
    EXPECT_EQ(0, status[1]) << out[1];
    const auto numeros = database_->Sql("select numero_nota_entrada from korva_ven.devolucao_cliente "
                                        "where id_devolucao_cliente in (:A, :B) order by 1",
                                        {{"A", Variant(c.key_a)}, {"B", Variant(c.key_b)}});
    ASSERT_EQ(2u, numeros.rows.size()) << c.a;
    EXPECT_EQ(c.first, numeros.rows.at(0).at(0).AsFloat()) << c.a;
    EXPECT_EQ(c.second, numeros.rows.at(1).at(0).AsFloat()) << c.a;
  }
  EXPECT_EQ(302, Counter(2));
  EXPECT_EQ(600, Counter(6));
  EXPECT_EQ(122, Counter(5));
}

TEST_P(ReturnHostTest, RefusesBadSelections) {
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

INSTANTIATE_TEST_SUITE_P(Engines, ReturnHostTest, engines::kEngines, engines::EngineCaseName);

}  // namespace

// `quillet-host certificado` end to end on the demo database of each engine:
// a certificate's pages written to a file, and a certificate whose invoice
// names no product ending silently after its message.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/host_databases.h"

namespace {

// Runs the built host program as a separate process and judges it from outside, by its exit code,
// its captured console output and the text pages it writes. SetUp settles the binary, a demo
// database for the engine under test and a path stem; Certificate() builds the command line from
// them and waits for the exit code; Read() brings the resulting files back as strings. Both files
// share the stem base_, with ".out" for the console and ".txt" for the pages, and TearDown deletes
// them so the next test in this process starts without them.
class CertificateHostTest : public ::testing::TestWithParam<engines::Engine> {
 protected:
  void SetUp() override {
    host_ = std::string(QUILLET_BIN_DIR) + "/quillet-host";
    // The layouts' library is looked for as well as the program, so a partial build skips these
    // tests instead of failing them.
    if (!std::filesystem::exists(host_) ||
        !std::filesystem::exists(std::string(QUILLET_BIN_DIR) + "/plugins/libQuillet_2.so"))
      GTEST_SKIP() << "quillet-host or libQuillet_2.so not built";
    database_ = std::make_unique<host_databases::DemoDatabase>(GetParam());
    if (!database_->Available()) GTEST_SKIP() << engines::PgSkipReason();
    // Set last, so a non-empty base_ means SetUp got past every skip. The process id keeps test
    // processes running at the same time off each other's files.
    base_ = (std::filesystem::temp_directory_path() / ("quillet_certificado_" + std::to_string(::getpid())))
                .string();
  }
  void TearDown() override {
    // TearDown also runs after a skip in SetUp; with an empty stem the removals would aim at
    // ".out" and ".txt" in the working directory.
    if (base_.empty()) return;
    std::filesystem::remove(base_ + ".out");
    std::filesystem::remove(base_ + ".txt");
  }
  // Runs `quillet-host certificado ARGS...`; its exit code.
  int Certificate(const std::vector<std::string>& certificate_args) {
    std::vector<std::string> args = {host_, "--db", database_->DbArgument(), "--interface", "terminal",
                                     "certificado"};
    args.insert(args.end(), certificate_args.begin(), certificate_args.end());
    return host_databases::WaitProcess(host_databases::StartProcess(args, base_ + ".out", {}, "/dev/null"));
  }
  // A file that can't be opened reads as an empty string, not as an error.
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::string host_, base_;
  std::unique_ptr<host_databases::DemoDatabase> database_;
};

TEST_P(CertificateHostTest, PrintsTheDialogsCertificateToTheOutput) {
  ASSERT_EQ(0, Certificate({"ex_impressao_certificado_sanitario_dravenko", "--nota", "8101", "--graus", "4",
                            "--placa", "nkt4821", "--lacre", "BD-77", "--hora-lacre", "14:30", "--obs",
                            "Carga lacrada.", "--saida", "texto:" + base_ + ".txt"}))
      << Read(base_ + ".out");
  const std::string out = Read(base_ + ".out");
  EXPECT_NE(std::string::npos, out.find("ex_impressao_certificado_sanitario_dravenko: concluída")) << out;
  const std::string pages = Read(base_ + ".txt");
  // Some options come back in another form: the plate typed "nkt4821" is expected in capitals, and
  // the seal time "14:30" with its seconds, "14:30:00".
  for (const char* text : {"CARNE BOVINA RESFRIADA - PICANHA", "Carga lacrada.", "4 GRAUS", "ROD: NKT4821",
                           "14:30:00", "BD-77", "SIF - 1234"})
    EXPECT_NE(std::string::npos, pages.find(text)) << text << "\n" << pages;
}

TEST_P(CertificateHostTest, PrintsATransitGuideThroughTheSameDialog) {
  ASSERT_EQ(0, Certificate({"ex_impressao_guia_transito_dravenko", "--nota", "8131", "--obs", "Guia de teste.",
                            "--saida", "texto:" + base_ + ".txt"}))
      << Read(base_ + ".out");
  EXPECT_NE(std::string::npos, Read(base_ + ".out").find("ex_impressao_guia_transito_dravenko: concluída"));
  const std::string pages = Read(base_ + ".txt");
  EXPECT_NE(std::string::npos, pages.find("--- Página 2 ---")) << pages;
  for (const char* text : {"CARNE SUINA RESFRIADA - CARCACA", "Guia de teste.", "DRAVENKO"})
    EXPECT_NE(std::string::npos, pages.find(text)) << text << "\n" << pages;
  // An export of neither kind is refused before the dialog.
  EXPECT_NE(0, Certificate({"ex_impressao_nota_fiscal_dravenko", "--nota", "8131"}));
  EXPECT_NE(std::string::npos, Read(base_ + ".out").find("não imprime certificados nem guias"));
}

TEST_P(CertificateHostTest, AnInvoiceWithoutProductsEndsAfterTheMessage) {
  // The silent end still exits with 0, so the exit code can't tell it from a printed certificate;
  // the two messages below do.
  ASSERT_EQ(0, Certificate({"ex_ImpressaoCertificadoSanitarioDravenkoPavrel", "--nota", "8104", "--saida",
                            "texto:" + base_ + ".txt"}))
      << Read(base_ + ".out");
  const std::string out = Read(base_ + ".out");
  EXPECT_NE(std::string::npos, out.find("Não há produtos para imprimir!")) << out;
  EXPECT_NE(std::string::npos, out.find("encerrada sem mensagem")) << out;
  // Holds for a page file that is empty and equally for one that was never created.
  EXPECT_EQ("", Read(base_ + ".txt"));
}

TEST_P(CertificateHostTest, PrintsATransitGuideThroughTheSameCommand) {
  ASSERT_EQ(0, Certificate({"ex_impressao_guia_transito_castellun", "--nota", "8103", "--obs", "Carga lacrada.",
                            "--saida", "texto:" + base_ + ".txt"}))
      << Read(base_ + ".out");
  EXPECT_NE(std::string::npos, Read(base_ + ".out").find("ex_impressao_guia_transito_castellun: concluída"));
  const std::string pages = Read(base_ + ".txt");
  for (const char* text : {"CONTINUA...", "Carga lacrada.", "CASTELLUN - S.I.F.: 3951", "FARINHA DE CARNE E OSSOS"})
    EXPECT_NE(std::string::npos, pages.find(text)) << text << "\n" << pages;
}

// Each TEST_P above runs once per engine in kEngines, and GetParam() in SetUp hands that engine to
// the demo database.
INSTANTIATE_TEST_SUITE_P(Engines, CertificateHostTest, engines::kEngines, engines::EngineCaseName);

}  // namespace

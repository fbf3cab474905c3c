// `quillet-host print` end to end, on a copy of the demo database and the
// small print plug-in of fixture_plugin/: the pages go where --saida says, the
// report names each invoice's number and whether it was written back, and the
// selection rows do not outlive the command.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../host/host_process.h"
#include "hostforms_fixture.h"

namespace hostforms_test {
namespace {

namespace fs = std::filesystem;

class HostPrintTest : public HostFormsTest {
 protected:
  hosttest::HostResult Print(const std::vector<std::string>& print_args) {
    std::vector<std::string> args = {"--db", path_.string(), "--plugins", QUILLET_HOSTFORMS_PLUGINS,
                                     "--library", "QuilletPrintTest", "print"};
    args.insert(args.end(), print_args.begin(), print_args.end());
    return hosttest::RunHost(args);
  }
  static std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(HostPrintTest, DeliveryPrintNumbersFromTheCounterAndReports) {
  const fs::path pages = path_.string() + ".txt";
  const auto r = Print({"ex_impressao_nota_saida_teste", "--romaneio", "601", "--saida", "texto:" + pages.string()});
  ASSERT_EQ(0, r.exit_code) << r.out << r.err;
  const std::string text = ReadFile(pages);
  fs::remove(pages);
  // Company 4's counter stood at 8000; the cursor stays on the delivery's first invoice.
  for (const char* line : {"NOTA 8001 - 1005 - Comercial de Alimentos Tocantins Ltda - cursor 21",
                           "NOTA 8002 - 1007 - Mercearia e Acougue Boa Vista Ltda - cursor 21",
                           "NOTA 8003 - 1005 - Comercial de Alimentos Tocantins Ltda - cursor 21"})
    EXPECT_NE(std::string::npos, text.find(line)) << line << "\n" << text;
  EXPECT_NE(std::string::npos, r.out.find("Nota 21: número 8001, situação I, numerada e gravada")) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("Nota 23: número 8003, situação I, numerada e gravada")) << r.out;
  EXPECT_EQ(8003, Scalar("SELECT \"SEQUENCIA_NOTA\" FROM \"KORVA_MAT.NOTA_SAIDA_SEQUENCIA\" WHERE \"CODIGO_EMPRESA\" = 4").AsInteger());
}

TEST_F(HostPrintTest, PreviewWithAStartNumberWritesNothing) {
  const auto r = Print({"ex_impressao_nota_saida_teste", "--notas=12,11", "--inicio", "500", "--preview"});
  ASSERT_EQ(0, r.exit_code) << r.out << r.err;
  EXPECT_NE(std::string::npos, r.out.find("Pré-visualização")) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("NOTA 500 - 1008 - Restaurante Sabor do Campo Ltda - cursor 12")) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("Nota 12: número (sem número), situação G, não gravada")) << r.out;
  EXPECT_EQ("G", Scalar("SELECT \"SITUACAO\" FROM \"KORVA_MAT.NOTA_SAIDA\" WHERE \"SEQUENCIAL_NOTA_SAIDA\" = 11").AsString());
  // The preview files the run made are gone once the host has ended.
  const std::regex preview_file(R"(\(([^()]*visualizacao-[0-9]+-[0-9]+\.pdf)\))");
  int previews = 0;
  for (std::sregex_iterator it(r.out.begin(), r.out.end(), preview_file), end; it != end; ++it, ++previews)
    EXPECT_FALSE(fs::exists((*it)[1].str())) << (*it)[1].str();
  EXPECT_EQ(2, previews) << r.out;
}

// A PDF output holds the pages of every invoice of the run; one that cannot
// be written ends the command with an error.
TEST_F(HostPrintTest, PdfOutputHoldsEveryInvoiceAndAFailedWriteIsAnError) {
  const fs::path pdf = path_.string() + ".pdf";
  auto r = Print({"ex_impressao_nota_saida_teste", "--romaneio", "601", "--saida", "pdf:" + pdf.string()});
  ASSERT_EQ(0, r.exit_code) << r.out << r.err;
  const std::string text = ReadFile(pdf);
  fs::remove(pdf);
  std::regex page(R"(/Type */Page[^s])");
  EXPECT_EQ(3, std::distance(std::sregex_iterator(text.begin(), text.end(), page), std::sregex_iterator()));

  r = Print({"ex_impressao_nota_saida_teste", "--notas", "11", "--inicio", "700", "--saida", "pdf:/dev/full"});
  EXPECT_EQ(1, r.exit_code) << r.out << r.err;
  EXPECT_NE(std::string::npos, r.err.find("Falha ao gravar o arquivo /dev/full")) << r.err;
  EXPECT_NE(std::string::npos, r.out.find("Nota 11: número 700, situação I, numerada e gravada, não impressa"))
      << r.out;
}

// A layout's silent abort is a normal end; a database error ends the command
// with its message. Either way what was written back before is reported.
TEST_F(HostPrintTest, SilentAbortAndErrorsStillReportWhatWasWritten) {
  const struct {
    int line;
    const char* export_name;
    int status;
    const char* out;
    const char* err;
  } cases[] = {
      {__LINE__, "ex_impressao_nota_saida_teste_aborta", 0, "ex_impressao_nota_saida_teste_aborta: encerrada sem mensagem", ""},
      {__LINE__, "ex_impressao_nota_saida_teste_falha", 1, "", "ORA-00942"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << "line " << k.line);
    const auto r = Print({k.export_name, "--notas", "11", "--inicio", "700"});
    EXPECT_EQ(k.status, r.exit_code) << r.out << r.err;
    EXPECT_NE(std::string::npos, r.out.find(k.out)) << r.out;
    EXPECT_NE(std::string::npos, r.err.find(k.err)) << r.err;
    // The technical detail, if any, is on a line that says what it is.
    EXPECT_EQ(std::string::npos, r.err.find("TDataSet")) << r.err;
    EXPECT_NE(std::string::npos, r.out.find("Nota 11: número 700, situação I, numerada e gravada")) << r.out;
    // Each run works on a fresh copy of the invoice.
    connection_->Execute("UPDATE \"KORVA_MAT.NOTA_SAIDA\" SET \"SITUACAO\" = 'G', \"NOTA_SAIDA\" = NULL "
                         "WHERE \"SEQUENCIAL_NOTA_SAIDA\" = 11", {});
  }
}

TEST_F(HostPrintTest, RefusalsEndWithAMessageAndAStatus) {
  const struct {
    int line;
    std::vector<std::string> args;
    int status;
    std::string error;
  } cases[] = {
      {__LINE__, {"ex_impressao_nota_saida_teste", "--notas", "1,x"}, 1, "Número de nota inválido: 'x'"},
      {__LINE__, {"ex_impressao_nota_saida_teste", "--notas", "0x0B"}, 1, "Número de nota inválido: '0x0B'"},
      {__LINE__, {"ex_impressao_nota_saida_outra", "--notas", "11"}, 1,
       "Nenhuma biblioteca carregada exporta 'ex_impressao_nota_saida_outra'."},
      {__LINE__, {"ex_entidade2", "--notas", "11"}, 1, "não é de impressão"},
      {__LINE__, {"ex_impressao_nota_saida_teste", "--notas", "999"}, 1, "A nota fiscal 999 não existe."},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << "line " << k.line);
    const auto r = Print(k.args);
    EXPECT_EQ(k.status, r.exit_code) << r.out << r.err;
    EXPECT_NE(std::string::npos, r.err.find(k.error)) << r.err;
  }
}

}  // namespace
}  // namespace hostforms_test

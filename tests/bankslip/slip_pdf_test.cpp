// The slip's PDF file: a safe name of its own, unique per call, private to the
// user and removed when done; A4 pages; printed on the user's printer.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "bankslip/slip_pdf.h"
#include "platform/forms/dialogs.h"
#include "platform/reports/report_output.h"
#include "slip_fixture.h"

namespace {

using bankslip_test::Mensagem;

// Checks the life of a slip's file from its name to its delivery. A prepared report and a title go
// into TArquivoPDFBoleto, which writes the PDF when it is built, hands it to the printer or the
// preview on request and deletes it when destroyed. The tests install their own printer and user
// interface through scopes, so nothing reaches a real device.
TQRPreparedReport BoletoDeUmaPagina() {
  TQRPreparedReport boleto;
  boleto.title = "Boleto";
  boleto.pages.emplace_back();
  boleto.pages[0].width = 100;  // not A4: the PDF page is A4 all the same
  boleto.pages[0].height = 100;
  return boleto;
}

// Keeps just the permission bits. A path that does not exist leaves the structure zeroed and gives
// 0, so existence is checked first.
mode_t Modo(const std::string& caminho) {
  struct stat st {};
  ::stat(caminho.c_str(), &st);
  return st.st_mode & 0777;
}

TEST(ArquivoPDFBoleto, NameHoldsNoPathFromTheTitle) {
  TbkTitulo titulo;
  titulo.NossoNumero = "../../etc/12";
  titulo.NumeroDocumento = "NF 7/a\\b";
  // Only the letters and digits of both numbers remain, followed by day, month, year and time down
  // to the second.
  EXPECT_EQ(NomeArquivoPDF(titulo, EncodeDateTime(2025, 2, 22, 13, 4, 5, 0)), "Tit" "etc12" "NF7ab" "22022025130405");
}

TEST(ArquivoPDFBoleto, EachCallWritesItsOwnPrivateFileRemovedWhenDone) {
  TbkTitulo titulo;
  titulo.NossoNumero = "123";
  std::string primeiro;
  {
    // Two files of one title are alive together, often within the same second, so the time in the
    // name is not enough to keep the paths apart.
    TArquivoPDFBoleto a(titulo, BoletoDeUmaPagina());
    TArquivoPDFBoleto b(titulo, BoletoDeUmaPagina());
    // The path is copied out because the object is gone when its removal is checked.
    primeiro = a.Caminho();
    EXPECT_NE(a.Caminho(), b.Caminho());
    EXPECT_TRUE(std::filesystem::exists(a.Caminho()));
    EXPECT_TRUE(std::filesystem::exists(b.Caminho()));
    EXPECT_EQ(Modo(std::filesystem::path(a.Caminho()).parent_path()), 0700u);
    EXPECT_EQ(Modo(a.Caminho()) & 0077, 0u);
    EXPECT_EQ(std::filesystem::path(a.Caminho()).filename().string().rfind("Tit123", 0), 0u);
    // One A4 portrait page (595 x 842 points), not the prepared 100 x 100 mm.
    EXPECT_NE(a.Bytes().find("/MediaBox [ 0 0 595.2"), std::string::npos);
    // 100 mm would be 283.46 points, so finding that number would mean the prepared size had
    // reached the PDF.
    EXPECT_EQ(a.Bytes().find("283.46"), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(primeiro));
}

// Stands in for the user interface: dialogs do nothing, and the path of the last preview is
// remembered.
class InterfaceRegistrada : public UserInterface {
 public:
  int ShowMessageDialog(const MessageRequest&) override { return 0; }
  void RunModal(TForm&) override {}
  void ShowReportPreview(const std::string& pdf_path, const std::string&) override { previsto = pdf_path; }
  std::string previsto;
};

TEST(ArquivoPDFBoleto, PrintsOnTheUsersPrinterOrPreviewsOrNeither) {
  TbkTitulo titulo;
  TArquivoPDFBoleto arquivo(titulo, BoletoDeUmaPagina());
  {
    TReportOutputScope sem_impressora(ReportOutput{});
    EXPECT_EQ(Mensagem([&] { arquivo.Entrega("I"); }), "Nenhuma impressora configurada");
  }
  int impressos = 0;
  ReportOutput saida;
  saida.printer = [&](const std::string& bytes, const TQRPrintJob&) {
    EXPECT_EQ(bytes, arquivo.Bytes());
    ++impressos;
  };
  TReportOutputScope com_impressora(saida);
  InterfaceRegistrada ui;
  TUserInterfaceScope escopo(&ui);
  // None of these operations may print, and by the end the preview has received the path of this
  // file.
  for (const char* operacao : {"", "X", "V"}) arquivo.Entrega(operacao);
  EXPECT_EQ(impressos, 0);
  EXPECT_EQ(ui.previsto, arquivo.Caminho());
  arquivo.Entrega("Imprimir");
  EXPECT_EQ(impressos, 1);
}

}  // namespace

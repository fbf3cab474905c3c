// The Brisolet and Torvastel loose invoices on the host's TF_Nota_Avulsa, on
// both engines: the preview's print button and what a print from it writes,
// the print dialog that stops Torvastel before anything, and the service
// passes (a withholding line once per service, a selection whose last
// product waits for the services that ends). The pages themselves are in
// the golden runner.
#include <string>
#include <vector>

#include "layouts/loose/loose_layouts.h"
#include "tests/layouts/layouts_fixture.h"

namespace {

class BrisoletTorvastelTest : public OnBothEngines<ServiceLayoutTest> {
 protected:
  // Every line of the preview's pages that holds `texto`.
  std::vector<std::string> PreviewLines(const std::string& texto) const {
    std::vector<std::string> linhas;
    for (const std::string& pagina : ui.PrintPreviews().back().pages) {
      size_t inicio = 0;
      for (size_t fim = pagina.find('\n'); fim != std::string::npos;
           inicio = fim + 1, fim = pagina.find('\n', inicio)) {
        const std::string linha = pagina.substr(inicio, fim - inicio);
        if (linha.find(texto) != std::string::npos) linhas.push_back(linha);
      }
    }
    return linhas;
  }
};

// Brisolet's preview has no print button: nothing can be printed or written
// from it. Torvastel's has one (also after a Brisolet run on the same
// component), and what is printed from it is written back.
TEST_P(BrisoletTorvastelTest, PreviewPrintButtonAndWriteBack) {
  ui.ExpectPrintPreview(true);  // pressed, but the button is off
  EXPECT_FALSE(PrintLoose({9251}, &impressao_nota_avulsa_brisolet));
  ASSERT_EQ(1u, ui.PrintPreviews().size());
  EXPECT_FALSE(ui.PrintPreviews().back().print_button_enabled);
  EXPECT_EQ("G", Situation(9251));
  EXPECT_EQ(0, PageCount());

  ui.ExpectPrintPreview(false);  // Torvastel's preview closed without printing
  EXPECT_FALSE(PrintLoose({9251}, &impressao_nota_avulsa_torvastel));
  ASSERT_EQ(2u, ui.PrintPreviews().size());
  EXPECT_TRUE(ui.PrintPreviews().back().print_button_enabled);
  EXPECT_EQ("G", Situation(9251));

  ui.ExpectPrintPreview(true);
  EXPECT_FALSE(PrintLoose({9251}, &impressao_nota_avulsa_torvastel));
  EXPECT_EQ("I", Situation(9251));
  EXPECT_EQ(2501, Counter(1));
}

// Torvastel's print dialog not confirmed: no set-up dialog, no page, nothing written.
TEST_P(BrisoletTorvastelTest, TorvastelStopsAtItsPrintDialog) {
  ui.ExpectPrintDialog(false);
  EXPECT_FALSE(PrintLoose({9251}, &impressao_nota_avulsa_torvastel));
  EXPECT_TRUE(ui.PrinterSetups().empty());
  EXPECT_TRUE(ui.PrintPreviews().empty());
  EXPECT_FALSE(impressora->Aberto());
  EXPECT_EQ("G", Situation(9251));
}

// A service whose description takes more than one pass adds its withholding
// once: 1.5 % of 1.000,00, then 1 % of 840,00, running (15,00 and 23,40).
TEST_P(BrisoletTorvastelTest, WithholdingOncePerService) {
  EXPECT_FALSE(PrintLoose({9251}, &impressao_nota_avulsa_brisolet));
  const std::vector<std::string> linhas = PreviewLines("Imposto de Renda Retido na Fonte");
  ASSERT_EQ(2u, linhas.size());
  EXPECT_NE(std::string::npos, linhas[0].find("Fonte 15,00"));
  EXPECT_NE(std::string::npos, linhas[1].find("Fonte 23,40"));
}

// One product and thirteen services: the product is placed on the first
// page and the services follow over three pages; the print ends.
TEST_P(BrisoletTorvastelTest, LastProductDoesNotWaitForever) {
  EXPECT_FALSE(PrintLoose({9254}, &impressao_nota_avulsa_brisolet));
  ASSERT_EQ(1u, ui.PrintPreviews().size());
  EXPECT_EQ(3u, ui.PrintPreviews().back().pages.size());
  EXPECT_EQ(1u, PreviewLines("Picanha bovina resfriada").size());
  EXPECT_EQ(13u, PreviewLines("Servico de desossa lote").size());
}

INSTANTIATE_TEST_SUITE_P(Engines, BrisoletTorvastelTest, engines::kEngines, engines::EngineCaseName);

}  // namespace

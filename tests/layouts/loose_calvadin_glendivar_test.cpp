// The Calvadin and Glendivar loose-invoice layouts on both engines: what is
// written back only once the pages were printed (from the preview), the
// number drawn from the counter when the site counts its forms, and the
// print dialog that ends Glendivar's run before anything. The pages
// themselves are in the golden runner.
#include "layouts/loose/loose_layouts.h"
#include "tests/layouts/layouts_fixture.h"

namespace {

class LooseCalvadinGlendivarTest : public OnBothEngines<ServiceLayoutTest> {};

// Counting its forms, Calvadin in preview draws no number until the user
// prints from there: closed unprinted, nothing is written and the counter
// stays; printed, the invoice takes the next number with series "U".
TEST_P(LooseCalvadinGlendivarTest, CalvadinWritesBackOnlyWhatThePreviewPrinted) {
  Run("update korva.config_korva set controla_formulario = 1");
  impressora->OpcoesPreview.Preview = true;
  EXPECT_FALSE(PrintLoose({9354}, &impressao_nota_avulsa_calvadin));
  EXPECT_EQ(1, static_cast<int>(ui.PrintPreviews().size()));
  EXPECT_EQ("G", Situation(9354));
  EXPECT_TRUE(InvoiceNumber(9354).IsNull());
  EXPECT_EQ(1500, Counter(1));

  ui.ExpectPrintPreview(true);
  EXPECT_FALSE(PrintLoose({9354}, &impressao_nota_avulsa_calvadin));
  EXPECT_EQ("I", Situation(9354));
  EXPECT_EQ(1501, InvoiceNumber(9354).AsFloat());
  EXPECT_EQ("U", Value("select serie from korva_mat.nota_saida where sequencial_nota_saida = 9354").AsString());
  EXPECT_EQ(1501, Counter(1));
}

// A print dialog not confirmed: nothing is opened, printed or written.
TEST_P(LooseCalvadinGlendivarTest, GlendivarCancelledPrintDialogDoesNothing) {
  ui.ExpectPrintDialog(false);
  EXPECT_FALSE(PrintLoose({9361}, &impressao_nota_avulsa_glendivar));
  EXPECT_TRUE(NothingPrinted());
  EXPECT_FALSE(impressora->Aberto());
  EXPECT_TRUE(ui.PrintPreviews().empty());
  EXPECT_EQ("G", Situation(9361));
}

INSTANTIATE_TEST_SUITE_P(Engines, LooseCalvadinGlendivarTest, engines::kEngines, engines::EngineCaseName);

}  // namespace

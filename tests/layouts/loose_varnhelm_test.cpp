// The Varnhelm loose-invoice form on both engines: an invoice whose lines
// outrun the forms budgeted from its row count goes on to further forms
// (never below its area), the PrintDialog1 gate, and a carrier document
// without digits stopping the run before anything is printed or written.
// The pages themselves are in the golden runner.
#include <string>

#include "layouts/loose/loose_layouts.h"
#include "platform/rtl/exceptions.h"
#include "tests/layouts/layouts_fixture.h"

namespace {

class LooseVarnhelmTest : public OnBothEngines<ServiceLayoutTest> {};

// 8902: six rows of five description lines each, budgeted one form: the
// thirty lines take two forms, the first ending with the carry line on
// line 36 and its boxes struck out, nothing of the items below.
TEST_P(LooseVarnhelmTest, LinesPastTheBudgetGoOnToAnotherForm) {
  EXPECT_FALSE(PrintLoose({8902}, &impressao_nota_avulsa_varnhelm));
  ASSERT_EQ(2, PageCount());
  EXPECT_EQ("A TRANSPORTAR....", PageAt(1, 36, 28, 17));
  EXPECT_EQ("******", PageAt(1, 42, 12, 6));
  for (int line = 37; line <= 41; ++line) EXPECT_EQ("", PageAt(1, line, 14, 40)) << line;
  EXPECT_EQ("DE TRANSPORTE .....", PageAt(2, 19, 10, 19));
  // The page's 17th line is the fourth row's second line; the second form
  // carries 13 lines from line 20.
  EXPECT_EQ("idade, tampa com trava, alcas laterais r", PageAt(2, 20, 14, 40));
  EXPECT_EQ("", PageAt(2, 33, 14, 40));
  EXPECT_EQ("001402", PageAt(2, 3, 144, 6));
  EXPECT_EQ("I", Situation(8902));
}

// PrintDialog1 not confirmed: nothing printed, nothing written.
TEST_P(LooseVarnhelmTest, PrintDialogNotConfirmedPrintsAndWritesNothing) {
  ui.ExpectPrintDialog(false);
  EXPECT_FALSE(PrintLoose({8901}, &impressao_nota_avulsa_varnhelm));
  EXPECT_EQ(0, PageCount());
  EXPECT_EQ("G", Situation(8901));
  EXPECT_EQ(0, ui.PendingAnswers());
}

// A carrier of kind "F" whose document holds no digit: the run stops with
// a message naming the invoice before its first page; the invoice before
// it in the selection is not written back either.
TEST_P(LooseVarnhelmTest, CarrierDocumentWithoutDigitsStopsBeforeAnything) {
  Run("update korva_ven.transportadora set cgc = 'ISENTO' where sequencial_transportadora = 8801");
  try {
    PrintLoose({8901, 8902}, &impressao_nota_avulsa_varnhelm);
    ADD_FAILURE() << "the run went on";
  } catch (const Exception& e) {
    EXPECT_NE(std::string::npos, e.Message.find("transportadora da nota 1402")) << e.Message;
  }
  EXPECT_EQ(0, PageCount());
  EXPECT_EQ("G", Situation(8901));
  EXPECT_EQ("G", Situation(8902));
}

INSTANTIATE_TEST_SUITE_P(Engines, LooseVarnhelmTest, engines::kEngines, engines::EngineCaseName);

}  // namespace

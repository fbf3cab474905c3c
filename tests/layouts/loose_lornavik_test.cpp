// The numbering loose-invoice layouts of the Lornavik firm and Pimbrosk, on
// both engines: the print dialog first, the number drawn under the counter's
// lock only when the site numbers its forms, the stored number otherwise
// (never lowering the counter), nothing written in preview, and the number
// as each form prints it. The pages themselves are in the golden runner; two
// hosts numbering at once in two_hosts_test.cpp.
#include <string>
#include <vector>

#include "layouts/common/print_fields.h"
#include "layouts/loose/loose_layouts.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "tests/layouts/layouts_fixture.h"

namespace {

class LornavikLooseTest : public OnBothEngines<ServiceLayoutTest> {};

// A cancelled print dialog ends the run before anything is opened or read.
TEST_P(LornavikLooseTest, CancelledPrintDialogOpensReadsAndWritesNothing) {
  SetCounter(4, 1500);
  ui.ExpectPrintDialog(false);
  EXPECT_FALSE(PrintLoose({8651}, &impressao_nota_avulsa_lornavik));
  EXPECT_TRUE(NothingPrinted());
  EXPECT_FALSE(impressora->Aberto());
  EXPECT_EQ("G", Situation(8651));
  EXPECT_TRUE(InvoiceNumber(8651).IsNull());
  EXPECT_EQ(1500, Counter(4));
}

// The preview shows the next number without using it up.
TEST_P(LornavikLooseTest, PreviewWritesNothing) {
  SetCounter(4, 1500);
  impressora->OpcoesPreview.Preview = true;
  EXPECT_FALSE(PrintLoose({8651}, &impressao_nota_avulsa_lornavik));
  EXPECT_EQ(1, static_cast<int>(ui.PrintPreviews().size()));
  EXPECT_EQ("G", Situation(8651));
  EXPECT_TRUE(InvoiceNumber(8651).IsNull());
  EXPECT_EQ(1500, Counter(4));
}

// With the form numbering off ("controla_formulario" not 0, or null) the
// stored number is printed and written back, and the counter is only ever
// raised; an invoice without a number is refused, not printed as 000000.
TEST_P(LornavikLooseTest, NumberingOffPrintsTheStoredNumber) {
  struct Case {
    int line;
    const char* controla;  // SQL value
    const char* stored;    // NOTA_SAIDA of 8651 (SQL value)
    const char* printed;   // at line 3, column 86 ("": nothing printed)
    const char* situation;
    double counter;
  };
  for (const Case& c : std::vector<Case>{
           {__LINE__, "1", "1450", "001450", "I", 1500},  // below the counter: the counter stays
           {__LINE__, "NULL", "1620", "001620", "I", 1620},
           {__LINE__, "1", "NULL", "", "G", 1500},
       }) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TearDown();
    SetUp();
    Run(std::string("update korva.config_korva set controla_formulario = ") + c.controla);
    Run(std::string("update korva_mat.nota_saida set nota_saida = ") + c.stored +
        " where sequencial_nota_saida = 8651");
    SetCounter(4, 1500);
    if (std::string(c.printed).empty()) ui.ExpectDialog("não tem número", mrOk);
    EXPECT_FALSE(PrintLoose({8651}, &impressao_nota_avulsa_lornavik));
    if (std::string(c.printed).empty()) EXPECT_TRUE(NothingPrinted());  // refused: no blank form goes out
    else EXPECT_EQ(c.printed, Trim(At(3, 86, 6)));
    EXPECT_EQ(c.situation, Situation(8651));
    EXPECT_EQ(c.counter, Counter(4));
    EXPECT_EQ(0, ui.PendingAnswers());
  }
}

// The number each form prints: six digits; Lornavik skips a number whose
// last six digits are 000000 and prints the last six of a longer one; the
// other forms refuse a number their field cannot hold, writing nothing.
TEST_P(LornavikLooseTest, NumberAsEachFormPrintsIt) {
  struct Case {
    int line;
    TServiceLayoutRoutine layout;
    int key, company;
    double counter;
    TPos number;          // where the header prints it
    const char* printed;  // nullptr: refused
    double stored;
  };
  for (const Case& c : std::vector<Case>{
           {__LINE__, &impressao_nota_avulsa_lornavik, 8651, 4, 41, {3, 86}, "000042", 42},
           {__LINE__, &impressao_nota_avulsa_lornavik, 8651, 4, 999999, {3, 86}, "000001", 1000001},
           {__LINE__, &impressao_nota_avulsa_lornavik, 8651, 4, 12345677, {3, 86}, "345678", 12345678},
           {__LINE__, &impressao_nota_avulsa_lornaviknorte, 8653, 2, 999998, {2, 88}, "999999", 999999},
           {__LINE__, &impressao_nota_avulsa_lornaviknorte, 8653, 2, 999999, {2, 88}, nullptr, 0},
           {__LINE__, &impressao_nota_avulsa_pimbrosk, 8654, 5, 999999, {4, 86}, nullptr, 0},
       }) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TearDown();
    SetUp();
    SetCounter(c.company, c.counter);
    if (c.printed == nullptr) {
      EXPECT_THROW(PrintLoose({c.key}, c.layout), Exception);
      EXPECT_TRUE(NothingPrinted());
      EXPECT_EQ("G", Situation(c.key));
      EXPECT_EQ(c.counter, Counter(c.company));
      continue;
    }
    EXPECT_FALSE(PrintLoose({c.key}, c.layout));
    EXPECT_EQ(c.printed, At(c.number.linha, c.number.coluna, 6));
    EXPECT_EQ(c.stored, InvoiceNumber(c.key).AsFloat());
    EXPECT_EQ(c.stored, Counter(c.company));
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, LornavikLooseTest, engines::kEngines, engines::EngineCaseName);

}  // namespace

// The bank slips on the titles of the demo invoices 11 (titles 100, 101) and
// 12 (102, and 103 printed before at the bank as 4711), read through the
// host's Q_Impressao_Boleto: the running bank number passing over a printed
// title, the set-up dialog first, a refusing destination and an empty
// selection leaving every title as it was. Their pages: golden_test.cpp.
#include "layouts/outgoing/outgoing_layouts.h"
#include "platform/print/print_sinks.h"
#include "tests/layouts/slips_fixture.h"

namespace {

using BankSlipsTest = WithSlipForm<LayoutTest>;

// The running number goes to the titles not printed before, in the data
// set's order; a printed title shows its stored number and takes none.
TEST_F(BankSlipsTest, PrintedTitleKeepsItsBankNumber) {
  PrintSlips(&imprime_boletos_nota_saida_bradesco, {100, 101, 102, 103}, 1234);
  EXPECT_EQ("I/1234", BankNumber(100));
  EXPECT_EQ("I/1235", BankNumber(101));
  EXPECT_EQ("I/1236", BankNumber(102));
  EXPECT_EQ("I/4711", BankNumber(103));
  ASSERT_EQ(4, PageCount());
  EXPECT_EQ("1.234", PageAt(1, 10, 1, 5));
  EXPECT_EQ("4.711", PageAt(4, 10, 1, 5));
  EXPECT_FALSE(host->InTransaction());
}

// The bank numbers stay within the six digits of the form: a run whose last
// title to number would pass 999999 is refused before its set-up dialog (a
// printed title takes no number and does not count).
TEST_F(BankSlipsTest, BankNumbersPastTheFormAreRefusedBeforeAnythingIsWritten) {
  try {
    PrintSlips(&imprime_boletos_nota_saida_bradesco, {100, 101, 103}, 999999);
    ADD_FAILURE() << "accepted";
  } catch (const Exception& e) {
    EXPECT_NE(std::string::npos, e.Message.find("número do primeiro boleto 999999")) << e.Message;
    EXPECT_NE(std::string::npos, e.Message.find("iriam até 1000000")) << e.Message;
    EXPECT_NE(std::string::npos, e.Message.find("Nenhum boleto foi impresso nem numerado.")) << e.Message;
  }
  EXPECT_TRUE(NothingPrinted());
  EXPECT_EQ("A/", BankNumber(100));
  EXPECT_EQ("A/", BankNumber(101));
  EXPECT_FALSE(detalhe->RDprint->Aberto());

  PrintSlips(&imprime_boletos_nota_saida_bradesco, {100, 103}, 999999);
  EXPECT_EQ("I/999999", BankNumber(100));
  EXPECT_EQ("I/4711", BankNumber(103));
}

// A cancelled set-up dialog, a destination that refuses the job, and an
// empty selection: nothing is numbered or marked, no job stays open.
TEST_F(BankSlipsTest, NothingIsMarkedUnlessTheJobWasAccepted) {
  ui.ExpectPrinterSetup(false);
  PrintSlips(&imprime_boletos_nota_saida_banco_do_brasil, {100});
  EXPECT_TRUE(NothingPrinted());
  EXPECT_EQ("A/", BankNumber(100));
  EXPECT_FALSE(detalhe->RDprint->Aberto());

  detalhe->RDprint->SetSink(std::make_shared<TextPageFileSink>("/nonexistent/quillet/slips.txt"));
  EXPECT_THROW(PrintSlips(&imprime_boletos_nota_saida_real, {100, 101}), Exception);
  EXPECT_EQ("A/", BankNumber(100));
  EXPECT_EQ("A/", BankNumber(101));
  EXPECT_FALSE(detalhe->RDprint->Aberto());

  detalhe->RDprint->SetSink(sink);
  PrintSlips(&impressao_boleto_mervanti, {});
  EXPECT_TRUE(NothingPrinted());
  EXPECT_FALSE(host->InTransaction());
}

}  // namespace

// The Ambrelios layout on the demo invoices 1501 and 1502 (company 1): the
// print dialog first, an invoice printed before keeping its number without
// drawing from the counter, and a start number running on only for the
// invoices written back.
#include "tests/layouts/layouts_fixture.h"

namespace {

class AmbreliosTest : public LayoutTest {};

// A declined print dialog prints, numbers and writes nothing.
TEST_F(AmbreliosTest, DeclinedPrintDialogLeavesEverything) {
  const double counter = Counter(1);
  ui.ExpectPrintDialog(false);
  Select({1501});
  EXPECT_FALSE(Print(&impressao_nota_saida_ambrelios));
  EXPECT_TRUE(NothingPrinted());
  EXPECT_EQ("G", Situation(1501));
  EXPECT_EQ(counter, Counter(1));
}

// An invoice printed before prints its stored number on the form and its
// stub; it draws nothing, is not written again, and a start number passes
// over it.
TEST_F(AmbreliosTest, PrintedInvoiceKeepsItsNumber) {
  Run("update korva_mat.nota_saida set situacao = 'I', nota_saida = 777 where sequencial_nota_saida = 1501");
  const double counter = Counter(1);
  Select({1501, 1502});
  EXPECT_FALSE(Print(&impressao_nota_saida_ambrelios));
  EXPECT_EQ(777, InvoiceNumber(1501).AsFloat());
  EXPECT_EQ(counter + 1, InvoiceNumber(1502).AsFloat());
  EXPECT_EQ(counter + 1, Counter(1));
  ASSERT_EQ(2, PageCount());
  EXPECT_EQ("000777", PageAt(1, 2, 88, 6));
  EXPECT_EQ("000777", PageAt(1, 61, 86, 6));
  EXPECT_EQ(FormatFloat("000000", counter + 1), PageAt(2, 2, 88, 6));

  Run("update korva_mat.nota_saida set situacao = 'G', nota_saida = null where sequencial_nota_saida = 1502");
  Select({1501, 1502});
  EXPECT_FALSE(Print(&impressao_nota_saida_ambrelios, 900));
  EXPECT_EQ(777, InvoiceNumber(1501).AsFloat());
  EXPECT_EQ(900, InvoiceNumber(1502).AsFloat());
  EXPECT_EQ(901, form->NumeroNotaAtual);
  EXPECT_FALSE(host->InTransaction());
}

}  // namespace

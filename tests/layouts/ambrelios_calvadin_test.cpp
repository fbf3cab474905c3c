// The Ambrelios and Calvadin layouts on the demo invoices 1501 to 1503
// (company 1). Ambrelios: the print dialog first, an invoice printed before
// keeping its number without drawing from the counter, a start number running
// on only for the invoices written back, and the page's boxes holding their
// texts. Calvadin: the host's list of keys, the set-up dialog, the number
// stored, and its pages.
#include <filesystem>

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

// Forty y's, then words enough for many wrapped lines.
std::string LongText() {
  std::string text(40, 'y');
  for (int i = 0; i < 40; ++i) text += " palavra";
  return text;
}

// The boxes of the page hold their texts: the item query's text row keeps
// its line blank, a long observation stops above the totals, and the freight
// ICMS value stands after its label.
TEST_F(AmbreliosTest, BoxesHoldTheirTexts) {
  Run("update korva_mat.nota_saida set observacao_corpo = :t where sequencial_nota_saida = 1501",
      {{"T", Variant(LongText())}});
  Run("update korva_mat.nota_saida set frete = 200 where sequencial_nota_saida = 1501");
  form->Q_Parametros->Close();
  form->Q_Parametros->ParamByName("codigo_empresa")->SetValue(Variant(1));
  form->Q_Parametros->Open();
  Select({1501});
  EXPECT_FALSE(Print(&impressao_nota_saida_ambrelios));
  // Five products on 23-27, the body text's row on 28 left blank.
  EXPECT_EQ("10080", At(27, 1, 5));
  EXPECT_EQ("", Trim(At(28, 1, 100)));
  // Body text from 34 down to 37 only; 38 carries the observations at 40.
  EXPECT_EQ(std::string(40, 'y'), At(34, 11, 40));
  EXPECT_NE("", Trim(At(37, 11, 61)));
  EXPECT_EQ("", Trim(At(38, 1, 39)));
  EXPECT_EQ("", Trim(At(39, 1, 100)));
  EXPECT_EQ("", Trim(At(40, 1, 13)));
  // "ICMS Frete: " whole, its value right-aligned at the box's end (77).
  int linha = 0;
  for (int l = 52; l <= 60 && linha == 0; ++l)
    if (At(l, 2, 9) == "Base de C") linha = l;
  ASSERT_NE(0, linha) << PageTextOf(1);
  EXPECT_EQ("ICMS Frete: ", At(linha, 57, 12));
  EXPECT_EQ(' ', At(linha, 69, 9).front());
  EXPECT_NE(' ', At(linha, 77, 1).front());
}

class CalvadinTest : public LayoutTest {
 protected:
  // Invoice 1501 with `rows` product rows of value 10 each.
  void SetRowsOf1501(int rows) {
    Run("delete from korva_ven.item_saida_produto where sequencial_nota_saida = 1501");
    Run("delete from korva_mat.observacao_nota_saida where sequencial_nota_saida = 1501");
    for (int i = 0; i < rows; ++i)
      Run("insert into korva_ven.item_saida_produto (sequencial_item_saida, sequencial_nota_saida, "
          "sequencial_produto, quantidade, peso, valor_unitario, valor_total, desconto, aliquota_icms, "
          "codigo_situacao_tributaria) values (:k, 1501, 6, 1, 1, 10, 10, 0, 12, '000')",
          {{"K", Variant(900000 + i)}});
  }
};

// The host's list of keys reaches no statement unless it is whole numbers:
// a list holding SQL is refused before anything is read, printed or written
// (both layouts with their own header queries).
TEST_F(CalvadinTest, ListOfKeysHoldingSqlIsRefused) {
  for (TLayoutRoutine layout : {&impressao_nota_saida_calvadin, &impressao_nota_saida_senquiro}) {
    const double counter = Counter(1);
    Select({1501});
    form->ListaNotasSelecionadas = "1501) OR (1=1";
    EXPECT_THROW(Print(layout, 0), Exception);
    EXPECT_TRUE(NothingPrinted());
    EXPECT_EQ("G", Situation(1501));
    EXPECT_EQ(counter, Counter(1));
  }
}

// A cancelled set-up dialog prints and writes nothing.
TEST_F(CalvadinTest, CancelledSetupWritesNothing) {
  ui.SetPrinterDialogDefaults(/*setup_ok=*/false, /*preview_print=*/false, /*print_dialog_ok=*/true);
  Select({1501, 1502});
  EXPECT_TRUE(Print(&impressao_nota_saida_calvadin, 700));
  EXPECT_TRUE(NothingPrinted());
  EXPECT_EQ("G", Situation(1501));
  EXPECT_TRUE(InvoiceNumber(1501).IsNull());
}

// The number printed is stored: without a start number the invoice's own;
// with one, the running number goes onto the invoice (series "U"), twice
// raised under the form control; an invoice printed before keeps its number
// and takes none.
TEST_F(CalvadinTest, NumberPrintedIsTheNumberStored) {
  Run("update korva_mat.nota_saida set nota_saida = 4321 where sequencial_nota_saida = 1501");
  Select({1501});
  EXPECT_FALSE(Print(&impressao_nota_saida_calvadin));
  EXPECT_EQ("4321", Trim(At(3, 124, 6)));
  EXPECT_EQ("4321", Trim(At(63, 124, 6)));
  EXPECT_EQ("I", Situation(1501));
  EXPECT_EQ(4321, InvoiceNumber(1501).AsFloat());

  Run("update korva.config_korva set controla_formulario = 1");
  Run("update korva_mat.nota_saida set situacao = 'G', nota_saida = null where sequencial_nota_saida = 1502");
  Run("update korva_mat.nota_saida set situacao = 'G', nota_saida = null where sequencial_nota_saida = 1503");
  Select({1501, 1502, 1503});
  EXPECT_FALSE(Print(&impressao_nota_saida_calvadin, 120));
  EXPECT_EQ(4321, InvoiceNumber(1501).AsFloat());
  EXPECT_EQ(120, InvoiceNumber(1502).AsFloat());
  EXPECT_EQ(122, InvoiceNumber(1503).AsFloat());
  EXPECT_EQ("U", Value("select serie from korva_mat.nota_saida where sequencial_nota_saida = 1503").AsString());
  EXPECT_EQ(124, form->NumeroNotaAtual);
  EXPECT_FALSE(host->InTransaction());
}

// Pages of 18 rows, then 17 after the carried total; every due break starts
// a new page with the header, and the continued page's boxes are struck out.
TEST_F(CalvadinTest, RowsBreakIntoPagesWithCarriedTotals) {
  struct Case {
    int rows;
    int pages;
    int last_page_rows;
  };
  for (const Case& c : {Case{17, 1, 17}, Case{18, 2, 0}, Case{19, 2, 1}, Case{36, 3, 1}}) {
    SCOPED_TRACE(c.rows);
    SetRowsOf1501(c.rows);
    Run("update korva_mat.nota_saida set situacao = 'G' where sequencial_nota_saida = 1501");
    Select({1501});
    std::filesystem::remove(sink->Path());
    EXPECT_FALSE(Print(&impressao_nota_saida_calvadin, 700));
    ASSERT_EQ(c.pages, PageCount());
    if (c.pages > 1) {
      EXPECT_EQ("A TRANSPORTAR....", PageAt(1, 21 + 18, 28, 17));
      EXPECT_EQ("******", PageAt(1, 42, 14, 6));
      EXPECT_EQ("700", Trim(PageAt(c.pages, 3, 124, 6)));
    }
    int rows_on_last = 0;
    for (int line = 21; line <= 40; ++line)
      if (PageAt(c.pages, line, 10, 8) == PageAt(1, 21, 10, 8))
        ++rows_on_last;
    EXPECT_EQ(c.last_page_rows, rows_on_last);
    if (c.rows == 19) { EXPECT_EQ("DE TRANSPORTE .....", PageAt(2, 21, 10, 19)); }
  }
}

}  // namespace

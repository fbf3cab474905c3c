// Layout Varnhelm on the demo invoices 1071 (one page), 1072 (two pages with
// a body text) and 1073 (foreign customer): the page break at 17 item rows,
// the stored number and the short write-back that runs every time (also in
// preview and for printed invoices), the series from the sales parameters,
// the PrintDialog1 gate and what an error leaves behind.
#include "tests/layouts/paged_layout_fixture.h"

namespace {

class VarnhelmTest : public PagedLayoutTest {
 protected:
  std::string Serie(int key) {
    return Value("select serie from korva_mat.nota_saida where sequencial_nota_saida = :k",
                 {{"K", Variant(key)}})
        .AsString();
  }
};

// 17 item rows fit a page; the 18th starts a second page, whose first item
// line carries the total and whose first page ends with the carry line and
// the continuation mark. The page count comes from the rows.
TEST_F(VarnhelmTest, SeventeenRowsFitAPageAndTheEighteenthCarries) {
  struct Case {
    int line;
    int products;  // product rows kept on invoice 1072, which has no other row then
    int pages;
  };
  for (const Case& c : std::vector<Case>{{__LINE__, 17, 1}, {__LINE__, 18, 2}}) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TearDown();
    SetUp();
    Run("update korva_mat.nota_saida set observacao_corpo = null where sequencial_nota_saida = 1072");
    Run("delete from korva_ven.item_saida_produto where sequencial_nota_saida = 1072 and "
        "sequencial_item_saida >= :first",
        {{"FIRST", Variant(1005 + c.products)}});
    Select({1072});
    EXPECT_FALSE(Print(&impressao_nota_saida_varnhelm));
    EXPECT_EQ(c.pages, PageCount());
    EXPECT_NE("", Trim(PageAt(1, 35, 2, 7))) << "the 17th row is on line 35 of the first page";
    if (c.pages == 1) {
      EXPECT_EQ("", Trim(PageAt(1, 36, 1, 60)));
      EXPECT_EQ("", Trim(PageAt(1, 59, 1, 40)));
      EXPECT_EQ("", Trim(PageAt(1, 39, 1, 80))) << "no authorisation line on a single page";
      continue;
    }
    const std::string carried = FormatFloat("##,###,##0.00", FirstItemsTotal(1072, 17));
    EXPECT_EQ("A TRANSPORTAR....    " + carried, Trim(PageAt(1, 36, 28, 60)));
    EXPECT_EQ("Folha 01 / 02 - Continua...", Trim(PageAt(1, 59, 2, 40)));
    EXPECT_EQ("******", PageAt(1, 42, 12, 6));
    EXPECT_EQ("DE TRANSPORTE .....  " + carried, Trim(PageAt(2, 19, 10, 40)));
    EXPECT_NE("", Trim(PageAt(2, 20, 2, 7))) << "the 18th row follows the carried total";
    const std::string second_page = PageTextOf(2);
    EXPECT_NE(std::string::npos, second_page.find("Folha 02 / 02")) << "the last page's mark";
    EXPECT_EQ(std::string::npos, second_page.find("Continua..."));
    EXPECT_NE(std::string::npos, second_page.find("EMISSAO AUTORIZADA"));
    // The invoice number heads both pages and closes both stubs.
    for (int page : {1, 2}) {
      EXPECT_NE(std::string::npos, PageAt(page, 3, 140, 20).find("007102")) << "page " << page;
      EXPECT_NE(std::string::npos, PageAt(page, 63, 140, 20).find("007102")) << "page " << page;
    }
  }
}

// Page numbers and counts restart with each invoice: two invoices of two
// pages each show "Folha 01 / 02 - Continua..." and "Folha 02 / 02" each.
TEST_F(VarnhelmTest, PageCountRestartsForEachInvoice) {
  Run("insert into korva_ven.item_saida_produto (sequencial_item_saida, sequencial_nota_saida, "
      "sequencial_produto, quantidade, peso, valor_unitario, valor_total, desconto, aliquota_icms, "
      "codigo_situacao_tributaria) select sequencial_item_saida + 80, 1071, sequencial_produto, quantidade, "
      "peso, valor_unitario, valor_total, 0, aliquota_icms, codigo_situacao_tributaria "
      "from korva_ven.item_saida_produto where sequencial_nota_saida = 1072 and sequencial_item_saida < 1019");
  Select({1071, 1072});
  EXPECT_FALSE(Print(&impressao_nota_saida_varnhelm));
  EXPECT_EQ(4, PageCount());
  const std::string text = PageText();
  auto count = [&](const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(2, count("Folha 01 / 02 - Continua..."));
  EXPECT_EQ(2, count("Folha 02 / 02"));
  EXPECT_EQ(0, count("Folha 03"));
}

// The stored number is printed and kept; the counter is never touched, not
// even with a start number; the short block runs every time, in preview and
// for printed invoices too, and sets the series from the sales parameters.
TEST_F(VarnhelmTest, StoredNumberShortWriteBackAlways) {
  const double counter = Counter(1);
  Run("update korva_ven.parametros set serie = 'U' where codigo_empresa = 1");
  form->RDprint->OpcoesPreview.Preview = true;
  Select({1071, 1073});
  EXPECT_FALSE(Print(&impressao_nota_saida_varnhelm, 500));
  for (int key : {1071, 1073}) {
    EXPECT_EQ("I", Situation(key)) << key;
    EXPECT_EQ("U", Serie(key)) << key;
  }
  EXPECT_EQ(7101, InvoiceNumber(1071).AsFloat());
  EXPECT_EQ(7103, InvoiceNumber(1073).AsFloat());
  EXPECT_EQ(7103, form->NumeroNotaAtual);
  EXPECT_EQ(counter, Counter(1));
  EXPECT_FALSE(Value("select data_impressao_nota from korva_ven.pedido where sequencial_pedido = 1071").IsNull());
  ASSERT_EQ(2u, ui.PrintPreviews().size());
  EXPECT_NE(std::string::npos, ui.PrintPreviews()[0].pages.at(0).find("007101"));

  // Printed already: written back again, now with the series of a company
  // that does not control its numbering.
  Run("update korva_ven.parametros set controla_numeracao_nota = 0 where codigo_empresa = 1");
  form->RDprint->OpcoesPreview.Preview = false;
  Select({1071});
  EXPECT_FALSE(Print(&impressao_nota_saida_varnhelm));
  EXPECT_EQ("1", Serie(1071));
  EXPECT_EQ(7101, InvoiceNumber(1071).AsFloat());
}

TEST_F(VarnhelmTest, CancelledPrintDialogLeavesEverythingAsItWas) {
  ui.ExpectPrintDialog(false);
  Select({1071});
  EXPECT_FALSE(Print(&impressao_nota_saida_varnhelm));
  EXPECT_EQ("G", Situation(1071));
  EXPECT_FALSE(form->RDprint->Aberto());
  EXPECT_TRUE(ui.PrinterSetups().empty());
  EXPECT_TRUE(NothingPrinted());
}

// A database error in the middle of an invoice: the invoices before it stay
// written back, it is not written, and no report is left open.
TEST_F(VarnhelmTest, ErrorKeepsEarlierInvoicesAndDiscardsTheReport) {
  // Only the foreign customer's invoice reads the order observation.
  host->Execute("ALTER TABLE \"KORVA_VEN.PEDIDO\" RENAME COLUMN \"OBSERVACAO_NOTA\" TO \"OBS_ANTIGA\"", {});
  Select({1071, 1073});
  EXPECT_THROW(Print(&impressao_nota_saida_varnhelm), EDatabaseError);
  EXPECT_EQ("I", Situation(1071));
  EXPECT_EQ("G", Situation(1073));
  EXPECT_FALSE(form->RDprint->Aberto());
}

// The fiscal stamp line of the first page: only when the parameters
// ask for it, read as Q_Parametros stands (reopened by the layout after the
// first invoice).
TEST_F(VarnhelmTest, StampLineFollowsTheParametersAsTheyStand) {
  Run("update korva_ven.parametros set utiliza_selo_fiscal = 1 where codigo_empresa = 1");
  Run("update korva_mat.nota_saida set selo_fiscal = 'SF-1' where sequencial_nota_saida in (1071, 1073)");
  Select({1071, 1073});
  EXPECT_FALSE(Print(&impressao_nota_saida_varnhelm));
  ASSERT_EQ(2, PageCount());
  EXPECT_EQ(std::string::npos, PageTextOf(1).find("SELO FISCAL"))
      << "the host left Q_Parametros closed for the first invoice";
  EXPECT_NE(std::string::npos, PageTextOf(2).find("ESTA NF ACOMPANHA SELO FISCAL N. SF-1"));
}

}  // namespace

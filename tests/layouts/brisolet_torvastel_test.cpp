// The continued-page layouts Brisolet and Torvastel on the demo invoices
// 1601 (first loading order, a seal, a body text) and 1602 (22 items):
// forms counted as printed (no empty form after an exact multiple of the
// rows), the stored number kept, the preview on by default, the reduced ICMS
// rates each in its own place, and the printer port of the billing type.
// Their golden forms: golden_test.cpp.
#include <cmath>

#include "layouts/common/paging.h"
#include "platform/print/printer_ports.h"
#include "tests/layouts/layouts_fixture.h"

namespace {

class ContinuedPageTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    SetPrinterPorts({{"LPT1", {PrinterPort::Kind::Queue, "matricial"}},
                     {"LPT2", {PrinterPort::Kind::Queue, "matricial2"}}});
  }
  void TearDown() override {
    SetPrinterPorts({});
    LayoutTest::TearDown();
  }
  // The set-up dialog of each of `invoices` answered with the preview off.
  void PrintingNotPreviewing(int invoices) {
    for (int i = 0; i < invoices; ++i)
      ui.ExpectPrinterSetup(true, [](PrinterSetupRequest& r) { r.preview = false; });
  }
  // Invoice `key` with `rows` product rows of 10,00 and no other rows.
  void SetRows(int key, int rows) {
    Run("update korva_mat.nota_saida set lacre = null, observacao_corpo = null where sequencial_nota_saida = :k",
        {{"K", Variant(key)}});
    Run("delete from korva_ven.item_saida_produto where sequencial_nota_saida = :k", {{"K", Variant(key)}});
    for (int i = 0; i < rows; ++i)
      Run("insert into korva_ven.item_saida_produto (sequencial_item_saida, sequencial_nota_saida, "
          "sequencial_produto, quantidade, peso, valor_unitario, valor_total, desconto, aliquota_icms, "
          "codigo_situacao_tributaria) values (:s, :k, 6, 1, 1, 10, 10, 0, 12, '000')",
          {{"S", Variant(90000 + key * 100 + i)}, {"K", Variant(key)}});
  }
};

// Forms as printed: a continued form holds its carried total and one row
// less; an exact multiple of the first form's rows gives no empty form, and
// the sheet line of the last form counts the forms printed.
TEST_F(ContinuedPageTest, FormsAreCountedAsPrinted) {
  struct Case {
    int line;
    TLayoutRoutine layout;
    int rows;
    int forms;
    int sheet_line, sheet_column;
    const char* last_sheet;  // nullptr: one form, no sheet line
  };
  for (const Case& c : std::vector<Case>{
           {__LINE__, &impressao_nota_saida_brisolet, 11, 1, 65, 13, nullptr},
           {__LINE__, &impressao_nota_saida_brisolet, 12, 2, 65, 13, "Folha 02 / 02"},
           {__LINE__, &impressao_nota_saida_brisolet, 21, 2, 65, 13, "Folha 02 / 02"},
           {__LINE__, &impressao_nota_saida_brisolet, 22, 3, 65, 13, "Folha 03 / 03"},
           {__LINE__, &impressao_nota_saida_brisolet, 33, 4, 65, 13, "Folha 04 / 04"},
           {__LINE__, &impressao_nota_saida_torvastel, 20, 1, 89, 153, nullptr},
           {__LINE__, &impressao_nota_saida_torvastel, 39, 2, 89, 153, "02 / 02"},
           {__LINE__, &impressao_nota_saida_torvastel, 40, 3, 89, 153, "03 / 03"}}) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TearDown();
    SetUp();
    SetRows(1602, c.rows);
    PrintingNotPreviewing(1);
    Select({1602});
    EXPECT_FALSE(Print(c.layout));
    ASSERT_EQ(c.forms, PageCount());
    const std::string last = c.last_sheet ? c.last_sheet : "";
    EXPECT_EQ(last, Trim(PageAt(c.forms, c.sheet_line, c.sheet_column, 20)));
    for (int form = 1; form < c.forms; ++form) {
      const bool brisolet = c.layout == &impressao_nota_saida_brisolet;
      EXPECT_EQ(brisolet ? TextoFolha(form, c.forms, true)
                         : FormatFloat("00", form) + " / " + FormatFloat("00", c.forms),
                Trim(PageAt(form, c.sheet_line, c.sheet_column, 30)))
          << form;
      EXPECT_NE(std::string::npos, PageTextOf(form).find("A TRANSPORTAR")) << form;
      EXPECT_NE(std::string::npos, PageTextOf(form + 1).find("DE TRANSPORTE")) << form + 1;
    }
  }
}

// The preview is on by default: the invoice shows there and is marked
// printed with its own number, as the firm's guard has it.
TEST_F(ContinuedPageTest, PreviewIsTheDefaultAndKeepsTheNumber) {
  Select({1601});
  EXPECT_FALSE(Print(&impressao_nota_saida_brisolet));
  ASSERT_EQ(1u, ui.PrintPreviews().size());
  EXPECT_NE(std::string::npos, ui.PrintPreviews()[0].pages.at(0).find("007001"));
  EXPECT_EQ("I", Situation(1601));
  EXPECT_EQ(7001, InvoiceNumber(1601).AsFloat());
  EXPECT_EQ(1500, Counter(1));
}

// Three reduced ICMS rates: two on line 59, the third on the next line,
// none over another; the observations follow them.
TEST_F(ContinuedPageTest, BrisoletThirdReducedRateTakesItsOwnPlace) {
  Run("update korva_ven.item_saida_produto set aliquota_icms = 7 where sequencial_item_saida = 160100");
  Run("update korva_ven.item_saida_produto set aliquota_icms = 17 where sequencial_item_saida = 160101");
  PrintingNotPreviewing(1);
  Select({1601});
  EXPECT_FALSE(Print(&impressao_nota_saida_brisolet));
  for (const auto& [line, column] : std::vector<std::pair<int, int>>{{59, 2}, {59, 27}, {60, 2}}) {
    EXPECT_EQ("Base C.Reduz.", At(line, column, 13)) << line << ", " << column;
    EXPECT_NE("", Trim(At(line, column + 13, 10))) << line << ", " << column;
  }
  EXPECT_EQ("", Trim(At(60, 27, 23)));
  EXPECT_EQ("Base de calculo reduzida", At(61, 2, 24));
}

// The seal row prints only on the invoice of the load's first loading order.
TEST_F(ContinuedPageTest, SealOnlyOnTheFirstLoadingOrder) {
  PrintingNotPreviewing(2);
  Select({1601, 1602});
  EXPECT_FALSE(Print(&impressao_nota_saida_brisolet));
  EXPECT_NE(std::string::npos, PageTextOf(1).find("NUMERO DO LACRE..........:  BD-0071601"));
  for (int form = 2; form <= PageCount(); ++form)
    EXPECT_EQ(std::string::npos, PageTextOf(form).find("NUMERO DO LACRE")) << form;
}

// The billing type's port: none registered is the system's warning, one the
// site did not configure an error; either way nothing prints or is written.
TEST_F(ContinuedPageTest, BrisoletPrinterPortOfTheBillingType) {
  Run("update korva_ven.tipo_faturamento set porta_impressora = null where id_tipo_faturamento = 3");
  ui.ExpectDialog("Não há cadastro de porta para impressão para o tipo de faturamento.", mrOk);
  Select({1601});
  EXPECT_TRUE(Print(&impressao_nota_saida_brisolet));
  EXPECT_EQ(0, ui.PendingAnswers());
  EXPECT_TRUE(NothingPrinted());
  EXPECT_EQ("G", Situation(1601));

  Run("update korva_ven.tipo_faturamento set porta_impressora = '\\\\servidor\\epson' where id_tipo_faturamento = 3");
  try {
    Print(&impressao_nota_saida_brisolet);
    ADD_FAILURE() << "printed on an unknown port";
  } catch (const Exception& e) {
    EXPECT_NE(std::string::npos, e.Message.find("não está configurada neste posto")) << e.Message;
  }
  EXPECT_TRUE(NothingPrinted());
  EXPECT_EQ("G", Situation(1601));

  Run("update korva_ven.tipo_faturamento set porta_impressora = 'lpt2' where id_tipo_faturamento = 3");
  PrintingNotPreviewing(1);
  EXPECT_FALSE(Print(&impressao_nota_saida_brisolet));
  EXPECT_EQ("lpt2", form->RDprint->PortaComunicacao);
  EXPECT_EQ("I", Situation(1601));
}

}  // namespace

namespace {

// A sale to a public body: the ICMS it does not pay, summed per item as the
// statement rounds it (the base less the group's reduction, then the rate).
TEST_F(ContinuedPageTest, BrisoletPublicBodySaleShowsTheIcmsLeftOut) {
  Run("update korva_ven.pedido set venda_orgao_publico = 1 where sequencial_pedido = 1601");
  const auto rows = Run("select valor_total from korva_ven.item_saida_produto where sequencial_nota_saida = 1601")
                        .rows.rows;
  double esperado = 0;
  for (const auto& row : rows) {
    const double valor = row[0].AsFloat();
    const double base = std::round((valor - valor * 41.67 / 100) * 100) / 100;
    esperado += std::round(base * 12 / 100 * 100) / 100;
  }
  PrintingNotPreviewing(1);
  Select({1601});
  EXPECT_FALSE(Print(&impressao_nota_saida_brisolet));
  EXPECT_EQ("Valor do ICMS descontado R$ " + FormatFloat("#,###,##0.00", esperado), Trim(At(59, 2, 60)));
  EXPECT_EQ(std::string::npos, PageText().find("Base C.Reduz."));
}

}  // namespace

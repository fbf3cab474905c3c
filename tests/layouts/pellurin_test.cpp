// The Pellurin layouts on the demo invoices 1701 (domestic), 1702 (export),
// 1703 (22 items and six body lines) and 1704 (company 6): the hand-over to
// Pellurin_Quimica by the invoice under the host's cursor, sheets counted as
// printed, the write-back of every invoice after the series check, and the
// gates that print and write nothing. Their golden sheets: golden_test.cpp.
#include "layouts/common/paging.h"
#include "platform/print/printer_ports.h"
#include "tests/layouts/layouts_fixture.h"

namespace {

class PellurinTest : public LayoutTest {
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
  Variant PrintDate(int order) {
    return Value("select data_impressao_nota from korva_ven.pedido where sequencial_pedido = :p",
                 {{"P", Variant(order)}});
  }
};

// An invoice of company 6 under the cursor sends the whole selection to
// Pellurin_Quimica, whose print dialog must be confirmed; cancelled, nothing
// is printed or written.
TEST_F(PellurinTest, CompanySixUnderTheCursorHandsOverTheSelection) {
  Select({1701, 1704}, 1704);
  EXPECT_TRUE(Print(&impressao_nota_saida_pellurin));
  EXPECT_EQ(2, PageCount());
  EXPECT_NE(std::string::npos, PageTextOf(1).find("Data Vencimento: "));  // Quimica's due dates
  EXPECT_EQ("I", Situation(1701));

  TearDown();
  SetUp();
  ui.ExpectPrintDialog(false);
  Select({1701, 1704}, 1704);
  EXPECT_TRUE(Print(&impressao_nota_saida_pellurin));
  EXPECT_TRUE(NothingPrinted());
  EXPECT_EQ("G", Situation(1701));
  EXPECT_EQ("G", Situation(1704));
}

// Sheets as printed: an exact multiple of the first sheet's rows gives no
// empty sheet; "Folha m / m" counts the sheets printed.
TEST_F(PellurinTest, SheetsAreCountedAsPrinted) {
  struct Case {
    int rows;
    int sheets;
  };
  for (const Case& c : std::vector<Case>{{14, 1}, {15, 2}, {27, 2}, {28, 3}}) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows");
    TearDown();
    SetUp();
    Run("update korva_mat.nota_saida set observacao_corpo = null where sequencial_nota_saida = 1703");
    Run("delete from korva_ven.item_saida_produto where sequencial_nota_saida = 1703");
    for (int i = 0; i < c.rows; ++i)
      Run("insert into korva_ven.item_saida_produto (sequencial_item_saida, sequencial_nota_saida, "
          "sequencial_produto, quantidade, peso, valor_unitario, valor_total, desconto, aliquota_icms, "
          "codigo_situacao_tributaria) values (:s, 1703, 6, 1, 1, 10, 10, 0, 12, '000')",
          {{"S", Variant(95000 + i)}});
    Select({1703});
    EXPECT_FALSE(Print(&impressao_nota_saida_pellurin));
    ASSERT_EQ(c.sheets, PageCount());
    for (int sheet = 1; sheet < c.sheets; ++sheet)
      EXPECT_EQ(TextoFolha(sheet, c.sheets, true), Trim(PageAt(sheet, 56, 2, 40))) << sheet;
    if (c.sheets > 1) { EXPECT_EQ(TextoFolha(c.sheets, c.sheets, false), Trim(PageAt(c.sheets, 56, 2, 40))); }
    else { EXPECT_EQ(std::string::npos, PageText().find("Folha")); }
  }
}

// Every invoice is written back, printed before or not; a company without
// series is refused with nothing printed or written.
TEST_F(PellurinTest, WriteBackAfterTheSeriesCheck) {
  Run("update korva_mat.nota_saida set situacao = 'I', serie = '9' where sequencial_nota_saida = 1701");
  Select({1701});
  EXPECT_FALSE(Print(&impressao_nota_saida_pellurin));
  EXPECT_EQ("1", Value("select serie from korva_mat.nota_saida where sequencial_nota_saida = 1701").AsString());
  EXPECT_FALSE(PrintDate(1701).IsNull());
  EXPECT_EQ(9001, InvoiceNumber(1701).AsFloat());

  TearDown();
  SetUp();
  Run("update korva_ven.parametros set serie = null where codigo_empresa = 1");
  ui.ExpectDialog("É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba Faturamento, "
                  "para a empresa 1.",
                  mrOk);
  Select({1701});
  EXPECT_TRUE(Print(&impressao_nota_saida_pellurin));
  EXPECT_EQ(0, ui.PendingAnswers());
  EXPECT_TRUE(NothingPrinted());
  EXPECT_EQ("G", Situation(1701));
  EXPECT_TRUE(PrintDate(1701).IsNull());
  EXPECT_FALSE(form->RDprint->Aberto());
}

// PellurinCP: a cancelled set-up dialog prints and writes nothing.
TEST_F(PellurinTest, PellurinCPCancelledSetupWritesNothing) {
  ui.ExpectPrinterSetup(false);
  Select({1701, 1703});
  EXPECT_TRUE(Print(&impressao_nota_saida_pellurincp));
  EXPECT_TRUE(NothingPrinted());
  EXPECT_EQ("G", Situation(1701));
  EXPECT_EQ("G", Situation(1703));
}

// Pellurin writes straight to the port: one the site has not configured is
// an error before anything prints.
TEST_F(PellurinTest, UnknownPortIsAnErrorBeforePrinting) {
  Run("update korva_ven.tipo_faturamento set porta_impressora = 'COM9' where id_tipo_faturamento = 3");
  Select({1701});
  try {
    Print(&impressao_nota_saida_pellurin);
    ADD_FAILURE() << "printed on an unknown port";
  } catch (const Exception& e) {
    EXPECT_NE(std::string::npos, e.Message.find("A porta de impressão 'COM9' não está configurada")) << e.Message;
  }
  EXPECT_TRUE(NothingPrinted());
  EXPECT_EQ("G", Situation(1701));
}

}  // namespace

namespace {

// Pellurin_Quimica's ICMS observations are the texts of the items' tax group
// rules; a rule under decree 49113 shows only for a customer under it too.
TEST_F(PellurinTest, QuimicaObservationsFollowTheDecreeRegime) {
  struct Case {
    int rule_regime, customer_regime;
    bool shown;
  };
  for (const Case& c : std::vector<Case>{{0, 0, true}, {1, 0, false}, {1, 1, true}}) {
    SCOPED_TRACE(testing::Message() << "rule " << c.rule_regime << ", customer " << c.customer_regime);
    TearDown();
    SetUp();
    Run("update korva_ven.item_grupo_icms set regime_ricms_decreto_49113 = :r", {{"R", Variant(c.rule_regime)}});
    Run("update korva_fin.cliente set regime_ricms_decreto_49113 = :r where codigo_cliente = 9501",
        {{"R", Variant(c.customer_regime)}});
    Select({1704});
    EXPECT_TRUE(Print(&impressao_nota_saida_pellurin));
    EXPECT_EQ(c.shown ? "Base de calculo reduzida" : "", Trim(PageAt(1, 36, 3, 24)));
  }
}

}  // namespace

namespace {

// PellurinCP: an invoice of kind "NS" and category 99 goes to the port of
// billing type 4 and shows the company's registration and address after the
// summary instead of the price list.
TEST_F(PellurinTest, PellurinCPNoticeLinesForKindNsCategory99) {
  Run("insert into korva_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, serie, especie) "
      "values (99, 'Venda NS', 1, '1', 'NS')");
  Run("update korva_mat.nota_saida set especie = 'NS', sequencial_categoria_pedido = 99 "
      "where sequencial_nota_saida = 1701");
  Run("update korva_ven.parametros set percentual_base = 0 where codigo_empresa = 1");
  ui.ExpectPrinterSetup(true);
  Select({1701});
  EXPECT_FALSE(Print(&impressao_nota_saida_pellurincp));
  EXPECT_EQ("LPT2", form->RDprint->PortaComunicacao);
  const std::string page = PageText();
  EXPECT_NE(std::string::npos, page.find("NOVA INSCRICAO ESTADUAL: 10.412.368-5"));
  EXPECT_NE(std::string::npos, page.find("NOVO ENDERECO: Rodovia GO-174, Km 3, S/N"));
  EXPECT_NE(std::string::npos, page.find("Distrito Agroindustrial - Rio Verde - GO CEP- 75905-000"));
  EXPECT_EQ(std::string::npos, page.find("Pauta Fiscal"));
}

}  // namespace

// The loose-invoice layouts that number their invoices themselves (Senquiro
// with its hand-overs to Ilvarre and Brandavo, and Mervanti), on both
// engines: each company's invoices on its own form, nothing numbered or
// written in preview or after a cancelled dialog, the stored number where
// the site does not number its forms, the skip of a number ending in
// 000000, the refusal of a company without a counter, the services' area
// of the Ilvarre form, and the customer's state kept when the customer has
// none. The pages themselves are in the golden runner; two hosts numbering
// at once in two_hosts_test.cpp.
#include <string>
#include <vector>

#include "layouts/common/print_fields.h"
#include "layouts/loose/loose_layouts.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "tests/layouts/layouts_fixture.h"

namespace {

class NumberedLooseTest : public OnBothEngines<ServiceLayoutTest> {
 protected:
  std::string Uf(int key) {
    return Value("select uf from korva_mat.nota_saida where sequencial_nota_saida = :k", {{"K", Variant(key)}})
        .AsString();
  }
  // The invoice's lowest title number.
  std::string FirstTitle(int key) {
    return Value("select min(t.numero_titulo) from korva_fin.titulo_receber t, "
                 "korva_fin.relacionamento_titulo_receber r where r.sequencial_titulo_receber = "
                 "t.sequencial_titulo_receber and r.sequencial_nota_saida = :k",
                 {{"K", Variant(key)}})
        .AsString();
  }
};

// A mixed selection: company 3's invoice on the Ilvarre form, company 7's on
// Brandavo's, the rest on Senquiro's; each numbered from its own counter,
// each form a report of its own.
TEST_P(NumberedLooseTest, EachCompanyPrintsOnItsOwnForm) {
  SetCounter(3, 3200);
  SetCounter(7, 700);
  SetCounter(1, 1500);
  EXPECT_FALSE(PrintLoose({9321, 9322, 9323}, &impressao_nota_avulsa_senquiro));
  EXPECT_EQ(3201, InvoiceNumber(9321).AsFloat());
  EXPECT_EQ(701, InvoiceNumber(9322).AsFloat());
  EXPECT_EQ(1501, InvoiceNumber(9323).AsFloat());
  EXPECT_EQ(3201, Counter(3));
  EXPECT_EQ(701, Counter(7));
  EXPECT_EQ(1501, Counter(1));
  // Ilvarre's services heading area, Brandavo's tax box, Senquiro's mark.
  EXPECT_NE(std::string::npos, PageText().find("RETENCAO CONFORME LEI 10833/2003"));
  EXPECT_FALSE(impressora->Aberto());
}

// Nothing is numbered or written when the setup dialog is cancelled, or when
// the user sends the pages to the preview: the preview shows the next number
// without using it up.
TEST_P(NumberedLooseTest, CancelledSetupAndPreviewWriteNothing) {
  struct Case {
    int line;
    TServiceLayoutRoutine layout;
    int key, company;
    bool preview;  // the setup confirmed with preview, else cancelled
  };
  for (const Case& c : std::vector<Case>{
           {__LINE__, &impressao_nota_avulsa_senquiro, 9323, 1, false},
           {__LINE__, &impressao_nota_avulsa_senquiro, 9323, 1, true},
           {__LINE__, &impressao_nota_avulsa_ilvarre, 9321, 3, true},
           {__LINE__, &impressao_nota_avulsa_brandavo, 9322, 7, true},
       }) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TearDown();
    SetUp();
    SetCounter(c.company, 500);
    if (c.preview) ui.ExpectPrinterSetup(true, [](PrinterSetupRequest& r) { r.preview = true; });
    else ui.ExpectPrinterSetup(false);
    EXPECT_EQ(!c.preview, PrintLoose({c.key}, c.layout));
    EXPECT_EQ(c.preview ? 1u : 0u, ui.PrintPreviews().size());
    EXPECT_EQ("G", Situation(c.key));
    EXPECT_TRUE(InvoiceNumber(c.key).IsNull());
    EXPECT_EQ(500, Counter(c.company));
    EXPECT_EQ("0-1", FirstTitle(c.key));
    EXPECT_FALSE(impressora->Aberto());
  }
}

// A counter whose next number ends in six zeros skips it: the form's foot
// prints the last six digits, the continued page the whole number.
TEST_P(NumberedLooseTest, NumberEndingInSixZerosIsSkipped) {
  struct Case {
    int line;
    TServiceLayoutRoutine layout;
    int key, company;
    TPos foot, continued;  // where page 1's foot and page 2's header print the number
  };
  for (const Case& c : std::vector<Case>{
           {__LINE__, &impressao_nota_avulsa_senquiro, 9323, 1, {63, 5}, {2, 86}},
           {__LINE__, &impressao_nota_avulsa_ilvarre, 9321, 3, {62, 5}, {1, 86}},
           {__LINE__, &impressao_nota_avulsa_brandavo, 9322, 7, {}, {}},
       }) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TearDown();
    SetUp();
    SetCounter(c.company, 999999);
    EXPECT_FALSE(PrintLoose({c.key}, c.layout));
    EXPECT_EQ(1000001, InvoiceNumber(c.key).AsFloat());
    EXPECT_EQ(1000001, Counter(c.company));
    EXPECT_EQ("I", Situation(c.key));
    if (c.foot.linha == 0) continue;  // Brandavo prints no number
    EXPECT_EQ("000001", PageAt(1, c.foot.linha, c.foot.coluna, 6));
    EXPECT_EQ("1000001", PageAt(2, c.continued.linha, c.continued.coluna, 7));
  }
}

// With the site's form numbering off Senquiro prints the stored number and
// marks the invoice printed, leaving its titles and the counter alone; an
// invoice without a number is refused, not printed as 000000.
TEST_P(NumberedLooseTest, SenquiroWithoutFormNumberingUsesTheStoredNumber) {
  Run("update korva.config_korva set controla_formulario = 1");
  SetCounter(1, 1500);
  Run("update korva_mat.nota_saida set nota_saida = 1450 where sequencial_nota_saida = 9323");
  EXPECT_FALSE(PrintLoose({9323}, &impressao_nota_avulsa_senquiro));
  EXPECT_EQ("I", Situation(9323));
  EXPECT_EQ(1450, InvoiceNumber(9323).AsFloat());
  EXPECT_EQ(1500, Counter(1));
  EXPECT_EQ("001450", PageAt(2, 2, 86, 6));

  TearDown();
  SetUp();
  Run("update korva.config_korva set controla_formulario = 1");
  ui.ExpectDialog("não tem número", mrOk);
  EXPECT_FALSE(PrintLoose({9323}, &impressao_nota_avulsa_senquiro));
  EXPECT_EQ("G", Situation(9323));
  EXPECT_EQ("", Trim(PageAt(1, 2, 63, 2)));  // refused: an empty job
  EXPECT_EQ(0, ui.PendingAnswers());
}

// A company without a counter, or a counter behind the numbers its invoices
// hold, is refused with a message and nothing written (never numbered 0,
// never a number twice).
TEST_P(NumberedLooseTest, CounterThatCannotNumberIsRefused) {
  struct Case {
    int line;
    TServiceLayoutRoutine layout;
    int key;
    const char* arrange;
    const char* message;
  };
  for (const Case& c : std::vector<Case>{
           {__LINE__, &impressao_nota_avulsa_brandavo, 9322,
            "delete from korva_mat.nota_saida_sequencia where codigo_empresa = 7", "não possui sequência de numeração"},
           {__LINE__, &impressao_nota_avulsa_ilvarre, 9321,  // 3101 is the demo's Yaverin invoice's
            "update korva_mat.nota_saida_sequencia set sequencia_nota = 3100 where codigo_empresa = 3",
            "O número 3101 já é de outra nota fiscal da empresa 3"},
       }) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TearDown();
    SetUp();
    Run(c.arrange);
    try {
      PrintLoose({c.key}, c.layout);
      ADD_FAILURE() << "printed";
    } catch (const Exception& e) {
      EXPECT_NE(std::string::npos, e.Message.find(c.message)) << e.Message;
    }
    EXPECT_EQ("G", Situation(c.key));
    EXPECT_TRUE(InvoiceNumber(c.key).IsNull());
    EXPECT_EQ("0-1", FirstTitle(c.key));
    EXPECT_FALSE(impressora->Aberto());
  }
}

// Ilvarre: a service that no longer fits the services' area (five lines on
// the first form) starts the next form with the carried total; the invoice
// total box shows the invoice's total, not the products'.
TEST_P(NumberedLooseTest, IlvarreServicesAreaAndTotals) {
  for (int n = 0; n < 4; ++n)
    Run("insert into korva_mat.item_nota_servico (sequencial_item_servico, sequencial_nota_saida, descricao, "
        "codigo_unidade_medida, quantidade, valor_total, tipo, iss) values (:k, 9321, :d, '0', 1, 10, 'S', 5)",
        {{"K", Variant(99001 + n)}, {"D", Variant("Extra " + std::to_string(n + 1))}});
  Run("delete from korva_mat.item_nota_servico where sequencial_nota_saida = 9321 and tipo = 'P'");
  SetCounter(3, 3200);  // the demo's 3101 and 3102 are taken
  EXPECT_FALSE(PrintLoose({9321}, &impressao_nota_avulsa_ilvarre));
  // Services: one short, one of two lines and extras 1 and 2 fill lines 33
  // to 37 of the first form; extras 3 and 4 go to lines 35 and 36 of the next.
  ASSERT_EQ(2, PageCount());
  EXPECT_EQ("Extra 2", PageAt(1, 37, 2, 7));
  EXPECT_EQ("A TRANSPORTAR....", PageAt(1, 21, 28, 17));
  EXPECT_EQ("DE TRANSPORTE", PageAt(2, 21, 1, 13));
  EXPECT_EQ("Extra 3", PageAt(2, 35, 2, 7));
  EXPECT_EQ("Extra 4", PageAt(2, 36, 2, 7));
  const std::string total = FormatFloat("###,###,##0.00", Value("select valor_total from korva_mat.nota_saida "
                                                                 "where sequencial_nota_saida = 9321").AsFloat());
  EXPECT_EQ(total, PageAt(2, 43, 82, static_cast<int>(total.size())));
  EXPECT_EQ("0,00", PageAt(2, 41, 82, 4));  // no products
}

// A customer without a state (abroad) leaves the invoice's own state as it was.
TEST_P(NumberedLooseTest, CustomerWithoutStateKeepsTheInvoicesState) {
  Run("update korva_mat.nota_saida set uf = 'EX' where sequencial_nota_saida in (9322, 9323)");
  Run("update korva_ven.entidade set uf = 'EX' where id_entidade = (select id_entidade from korva_fin.cliente "
      "where codigo_cliente = 1003)");
  SetCounter(7, 700);
  EXPECT_FALSE(PrintLoose({9322}, &impressao_nota_avulsa_brandavo));
  EXPECT_EQ("I", Situation(9322));
  EXPECT_EQ("EX", Uf(9322));
}

// Mervanti writes back only once the user prints from the preview.
TEST_P(NumberedLooseTest, MervantiWritesBackOnlyWhenPrintedFromThePreview) {
  SetCounter(4, 8000);
  ui.ExpectPrintPreview(false);
  EXPECT_FALSE(PrintLoose({9325}, &impressao_nota_avulsa_mervanti));
  EXPECT_EQ("G", Situation(9325));
  EXPECT_TRUE(InvoiceNumber(9325).IsNull());
  EXPECT_EQ(8000, Counter(4));
  EXPECT_FALSE(impressora->Aberto());
}

INSTANTIATE_TEST_SUITE_P(Engines, NumberedLooseTest, engines::kEngines, engines::EngineCaseName);

}  // namespace

// The Pellurin and Ostravel loose-invoice forms on both engines: what the
// golden pages do not show by themselves. The dialogs each form shows, the
// Pellurin product and text lines in the carried total, the ICMS-group
// remarks under the last item line, the customer's tax regime on
// Pellurin_Quimica's remarks, its due-date line, and the summary's code
// beside its base.
#include <string>

#include "layouts/loose/loose_layouts.h"
#include "platform/rtl/sysutils.h"
#include "tests/layouts/layouts_fixture.h"

namespace {

class LoosePellurinOstravelTest : public OnBothEngines<ServiceLayoutTest> {
 protected:
  // `n` more single-line items of 10,00 for `key`, after its own.
  void AddItems(int key, int n) {
    for (int k = 0; k < n; ++k)
      Run("insert into korva_mat.item_nota_servico (sequencial_item_servico, sequencial_nota_saida, codigo_produto,"
          " descricao, codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total, icms,"
          " codigo_situacao_tributaria, tipo) values (" +
          std::to_string(key * 100 + 50 + k) + ", " + std::to_string(key) + ", '10030', 'Acem extra " +
          std::to_string(k) + "', 'KG', 1, 1, 10, 10, 12, '000', 'P')");
  }
  // Prints `key` again on `layout` (as not printed); returns the page count before.
  int PrintAgain(int key, TServiceLayoutRoutine layout) {
    Run("update korva_mat.nota_saida set situacao = 'G' where sequencial_nota_saida = " + std::to_string(key));
    const int antes = PageCount();
    EXPECT_FALSE(PrintLoose({key}, layout));
    return antes;
  }
};

// Pellurin shows PrintDialog1 and the setup dialog; Pellurin_Quimica and
// PellurinCP only PrintDialog1 and print with the component's settings.
TEST_P(LoosePellurinOstravelTest, DialogsOfEachForm) {
  struct Case {
    int line;
    TServiceLayoutRoutine layout;
    int key;
    size_t setups;
  };
  for (const Case& c : {Case{__LINE__, &impressao_nota_avulsa_pellurin, 9211, 1},
                        Case{__LINE__, &impressao_nota_avulsa_pellurin_quimica, 9220, 0},
                        Case{__LINE__, &impressao_nota_avulsa_pellurincp, 9230, 0}}) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    const int paginas = PageCount();
    ui.ExpectPrintDialog(false);
    EXPECT_FALSE(PrintLoose({c.key}, c.layout));
    EXPECT_EQ(paginas, PageCount());
    EXPECT_EQ("G", Situation(c.key));
    EXPECT_EQ(0, ui.PendingAnswers());

    const size_t antes = ui.PrinterSetups().size();
    EXPECT_FALSE(PrintLoose({c.key}, c.layout));
    EXPECT_EQ(c.setups, ui.PrinterSetups().size() - antes);
    EXPECT_EQ("I", Situation(c.key));
  }
}

// Pellurin: the text lines (unit '0', a service) print code and description
// only and stay out of the carried total; the first form's carry line holds
// the product lines above it, the last one's value with them though its
// description goes on after the brought-forward line.
TEST_P(LoosePellurinOstravelTest, PellurinTextLinesStayOutOfTheCarriedTotal) {
  EXPECT_FALSE(PrintLoose({9210}, &impressao_nota_avulsa_pellurin));
  ASSERT_EQ(2, PageCount());
  // Row 2 (line 21) is the unit-'0' text line, row 4 (line 24) the service:
  // code and description, no quantity, no value.
  for (int line : {21, 24}) {
    EXPECT_NE("", PageAt(1, line, 12, 20)) << line;
    EXPECT_EQ("", PageAt(1, line, 70, 100)) << line;
  }
  // Products of 10+k times 20,5+k (k 0 to 4) and the last row's 480,00,
  // whose first line is the form's last.
  double total = 480;
  for (int k = 0; k < 5; ++k) total += (10 + k) * (20.5 + k);
  const std::string a_transportar = "A TRANSPORTAR....    " + FormatFloat("##,###,##0.00", total);
  const std::string de_transporte = "DE TRANSPORTE .....  " + FormatFloat("###,###,##0.00", total);
  EXPECT_EQ(a_transportar, PageAt(1, 32, 28, static_cast<int>(a_transportar.size())));
  EXPECT_EQ(de_transporte, PageAt(2, 21, 10, static_cast<int>(de_transporte.size())));
  EXPECT_EQ("eiras embaladas a vacuo, lote 4471, conf", PageAt(2, 22, 12, 40));
}

// Items down to line 32 of a continued form: the ICMS-group remark starts on
// line 33 and leaves the last item line whole.
TEST_P(LoosePellurinOstravelTest, IcmsRemarksStartUnderTheLastItemLine) {
  AddItems(9211, 21);  // 23 rows: 12 on the first form, 11 from line 22 of the second
  EXPECT_FALSE(PrintLoose({9211}, &impressao_nota_avulsa_pellurin));
  ASSERT_EQ(2, PageCount());
  EXPECT_EQ("Acem extra 20", PageAt(2, 32, 12, 13));
  EXPECT_EQ("Base de ", PageAt(2, 33, 6, 8));
}

// Pellurin_Quimica: a group item of the tax regime prints its remark only
// for a customer of that regime.
TEST_P(LoosePellurinOstravelTest, QuimicaRemarksFollowTheCustomersRegime) {
  Run("update korva_mat.item_nota_servico set codigo_situacao_tributaria = '020', codigo_produto = '10010'"
      " where sequencial_nota_saida = 9220");
  Run("update korva_ven.item_grupo_icms set regime_ricms_decreto_49113 = 1 where sequencial_item_grupo_icms = 1");
  for (int regime : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "customer regime " << regime);
    Run("update korva_fin.cliente set regime_ricms_decreto_49113 = " + std::to_string(regime) +
        " where codigo_cliente = 1001");
    const int antes = PrintAgain(9220, &impressao_nota_avulsa_pellurin_quimica);
    ASSERT_EQ(antes + 2, PageCount());
    EXPECT_EQ(regime == 1, PageTextOf(antes + 2).find("Anexo IX, art. 8") != std::string::npos);
  }
}

// Pellurin_Quimica's due-date line: the one date of an invoice of one
// title, else each of its dates after " / ", in date order.
TEST_P(LoosePellurinOstravelTest, QuimicaDueDateLine) {
  Run("update korva_mat.nota_saida set observacoes_adicionais = null where sequencial_nota_saida = 9220");
  struct Case {
    int line;
    const char* update;
    std::string text;
  };
  for (const Case& c : {
           Case{__LINE__, nullptr, "Data Vencimento:  / 08/05/2024 / 08/06/2024"},
           Case{__LINE__, "delete from korva_fin.relacionamento_titulo_receber where sequencial_titulo_receber = 9210",
                "Data Vencimento: 08/06/2024"},
           Case{__LINE__, "delete from korva_fin.relacionamento_titulo_receber where sequencial_nota_saida = 9220",
                "Data Vencimento:"},
       }) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    if (c.update) Run(c.update);
    const int antes = PrintAgain(9220, &impressao_nota_avulsa_pellurin_quimica);
    EXPECT_EQ(c.text, PageAt(antes + 2, 56, 5, 60));
  }
}

// Ostravel's summary: the code right-aligned to 7 at column 98 ends on the
// column where the base's box begins; the base's blanks leave it whole.
TEST_P(LoosePellurinOstravelTest, SummaryCodeBesideItsBase) {
  EXPECT_FALSE(PrintLoose({9201}, &impressao_nota_avulsa_ostravel));
  EXPECT_EQ("   5101   1.000,00", PageAt(1, 79, 98, 18));
}

INSTANTIATE_TEST_SUITE_P(Engines, LoosePellurinOstravelTest, engines::kEngines, engines::EngineCaseName);

}  // namespace

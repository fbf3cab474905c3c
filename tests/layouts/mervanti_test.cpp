// The Mervanti layout on the demo invoices 1501 and 1502 (company 1): an
// invoice printed before keeps its number, the page is the form's own
// whatever layout ran before, and the promotional-discount block with the
// IPI column set.
#include "tests/layouts/layouts_fixture.h"

namespace {

class MervantiTest : public LayoutTest {
 protected:
  void ParametersOfCompany1() {
    form->Q_Parametros->Close();
    form->Q_Parametros->ParamByName("codigo_empresa")->SetValue(Variant(1));
    form->Q_Parametros->Open();
  }
};

// An invoice printed before prints its stored number and draws nothing; the
// next one takes the counter's next number.
TEST_F(MervantiTest, PrintedInvoiceKeepsItsNumber) {
  Run("update korva_mat.nota_saida set situacao = 'I', nota_saida = 777 where sequencial_nota_saida = 1501");
  const double counter = Counter(1);
  ParametersOfCompany1();
  Select({1501, 1502});
  EXPECT_FALSE(Print(&impressao_nota_saida_mervanti));
  EXPECT_EQ(777, InvoiceNumber(1501).AsFloat());
  EXPECT_EQ(counter + 1, InvoiceNumber(1502).AsFloat());
  EXPECT_EQ(counter + 1, Counter(1));
  EXPECT_EQ("I", Situation(1502));
  EXPECT_FALSE(host->InTransaction());
}

// After Ambrelios left RDprint at 66 lines, Mervanti still prints its lines
// 67 to 69 (the number at 68).
TEST_F(MervantiTest, SetsItsOwnPage) {
  ParametersOfCompany1();
  Select({1501});
  EXPECT_FALSE(Print(&impressao_nota_saida_ambrelios));
  Select({1502});
  EXPECT_FALSE(Print(&impressao_nota_saida_mervanti));
  ASSERT_EQ(2, PageCount());
  EXPECT_EQ(72u, Pages()[1].size());
  EXPECT_NE("", Trim(PageAt(2, 68, 100, 40)));
}

// A promotional discount of 10% on products of 1.000,00: subtotal, discount,
// dotted line and total below the items; the IPI column set moves the item
// columns left and adds the rate and value.
TEST_F(MervantiTest, DiscountBlockAndIpiColumns) {
  Run("update korva_mat.nota_saida set total_produtos = 1000 where sequencial_nota_saida = 1502");
  Run("insert into korva_mat.nota_saida_desconto (sequencial_nota_saida, tipo, percentual, valor) "
      "values (1502, 'PR', 10, 100)");
  Run("update korva_ven.parametros set imprime_ipi_nota = 1 where codigo_empresa = 1");
  ParametersOfCompany1();
  Select({1502});
  EXPECT_FALSE(Print(&impressao_nota_saida_mervanti));
  EXPECT_EQ("SUBTOTAL.........: ", At(35, 121, 19));
  EXPECT_EQ("1.000,00", Trim(At(35, 147, 10)));
  EXPECT_EQ("DESCONTO (10,00%) :", At(36, 121, 19));
  EXPECT_EQ("100,00", Trim(At(36, 147, 10)));
  EXPECT_EQ(".................", At(37, 147, 17));
  EXPECT_EQ("VALOR TOTAL......: ", At(38, 121, 19));
  // Item columns of the IPI set: total at 127 (10 wide), ICMS rate at 142.
  EXPECT_EQ("12,00", Trim(At(28, 142, 6)));
  EXPECT_NE("", Trim(At(28, 127, 10)));
}

}  // namespace

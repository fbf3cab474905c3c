// Bad input reaching a layout: an empty selection, a key that no longer
// exists, a customer without address, a description longer than its field,
// amounts wider than their masks or beyond the amount in words. Each prints
// what the layout's tables imply or stops with a clear error; none writes an
// invoice back halfway or leaves a lock or an open report behind.
#include "tests/layouts/layouts_fixture.h"

namespace {

TEST_F(LayoutTest, EmptySelectionPrintsNothingAndAsksNothing) {
  Select({});
  EXPECT_FALSE(Print(&impressao_nota_saida_dravenko));
  EXPECT_TRUE(NothingPrinted());
  EXPECT_TRUE(ui.PrinterSetups().empty());
  EXPECT_TRUE(ui.Dialogs().empty());
}

TEST_F(LayoutTest, KeyThatNoLongerExistsIsSkipped) {
  const double counter = Counter(1);
  Select({99999, 11}, 11);
  EXPECT_FALSE(Print(&impressao_nota_saida_dravenko));
  EXPECT_EQ(1u, ui.PrinterSetups().size());
  EXPECT_EQ(counter + 1, InvoiceNumber(11).AsFloat());
  EXPECT_EQ(counter + 1, Counter(1));
}

TEST_F(LayoutTest, CustomerWithoutAddressPrintsEmptyFields) {
  Select({12});  // customer 1008 has no address, district, city, state or phone
  EXPECT_FALSE(Print(&impressao_nota_saida_dravenko));
  EXPECT_EQ("I", Situation(12));
  EXPECT_NE("", At(16, 1, 4));                  // the customer line is there
  EXPECT_EQ("", Trim(At(19, 1, 139)));          // address, district, postal code: blank
  EXPECT_EQ("", Trim(At(21, 1, 95)));           // city, phone, state: blank
}

TEST_F(LayoutTest, LongDescriptionIsCutToItsField) {
  const std::string longa(70, 'D');
  Run("update korva_ven.produto set descricao = :d, descricao_faturamento = :d "
      "where sequencial_produto = (select min(sequencial_produto) from korva_ven.item_saida_produto "
      "where sequencial_nota_saida = 11)",
      {{"D", Variant(longa)}});
  Select({11});
  EXPECT_FALSE(Print(&impressao_nota_saida_dravenko));
  bool found = false;
  for (const std::string& line : PageLines()) {
    if (line.find("DDDD") == std::string::npos) continue;
    found = true;
    EXPECT_EQ(std::string(40, 'D') + " ", Copy(line, 11, 41)) << line;
  }
  EXPECT_TRUE(found) << PageText();
}

TEST_F(LayoutTest, AmountWiderThanItsMaskPrintsWhole) {
  Run("update korva_mat.nota_saida set valor_total = 123456789012.34 where sequencial_nota_saida = 11");
  Select({11});
  EXPECT_FALSE(Print(&impressao_nota_saida_dravenko));
  EXPECT_NE(std::string::npos, PageText().find("Valor Total: 123.456.789.012,34"));
  EXPECT_EQ("I", Situation(11));
}

TEST_F(LayoutTest, AmountBeyondWordsStopsWithoutWritingBack) {
  const double counter = Counter(1);
  Run("update korva_mat.nota_saida set valor_total = 1e16 where sequencial_nota_saida = 11");
  Select({11});
  EXPECT_THROW(Print(&impressao_nota_saida_dravenko), EConvertError);
  EXPECT_EQ("G", Situation(11));
  EXPECT_EQ(counter, Counter(1));
  EXPECT_FALSE(host->InTransaction());
  EXPECT_FALSE(form->RDprint->Aberto());
  EXPECT_TRUE(NothingPrinted());
}

}  // namespace

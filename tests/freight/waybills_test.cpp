// The freight waybills: the host's list and its refresh, the two layouts'
// pages against golden files on both engines, the payment kind, a run that
// fails on a waybill, and the printer's right-alignment width rule.
//   QUILLET_UPDATE_GOLDEN=1 build/tests/test_freight --gtest_filter='*Golden*'  rewrites the goldens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "customer_types_freight/frete_ctrc_run.h"
#include "tests/freight/freight_fixture.h"

namespace {

using ::testing::HasSubstr;

TEST_P(FreightTest, ListShowsTheCompanysWaybillsOfTheCheckedSituationsInNumberOrder) {
  ShowList(1);
  EXPECT_EQ(ListedNumbers(), (std::vector<int>{1201, 1202, 1203, 1204}));
  ShowList(1, /*pendentes=*/true, /*impressos=*/false, /*cancelados=*/false);
  EXPECT_EQ(ListedNumbers(), (std::vector<int>{1201, 1202}));
  ShowList(4, true, false, false);
  EXPECT_EQ(ListedNumbers(), (std::vector<int>{301, 302}));
  ShowList(1, false, false, false);
  EXPECT_TRUE(ListedNumbers().empty());
}

TEST_P(FreightTest, RefreshWithNoCompanySaysSoAndKeepsTheList) {
  ShowList(1, true, false, false);
  form->DBLookupComboBox1->SetKeyValue(Variant::Null());
  ui.ExpectDialog("empresa", mrOk);
  form->AtualizaFretes();
  EXPECT_EQ(ui.PendingAnswers(), 0);
  EXPECT_EQ(ListedNumbers(), (std::vector<int>{1201, 1202}));
}

TEST_P(FreightTest, SelectedRowsKeepTheListsOrderAndARefreshDropsThem) {
  ShowList(1);
  Select({7903, 7901, 7903, 7902});
  auto& rows = form->DBGrid1->SelectedRows;
  ASSERT_EQ(rows.Count(), 3);
  std::vector<int> keys;
  for (int k = 0; k < rows.Count(); ++k) {
    form->Q_Fretes->GotoBookmark(rows.Items(k));
    keys.push_back(form->Q_Fretes->FieldByName("SEQUENCIAL_FRETE_CTRC")->AsInteger());
  }
  EXPECT_EQ(keys, (std::vector<int>{7901, 7902, 7903}));
  form->AtualizaFretes();
  EXPECT_EQ(rows.Count(), 0);
}

TEST(RemoveQuebrasLinha, EachLineBreakCharacterBecomesOneBlank) {
  EXPECT_EQ(TF_Fretes_CTRC::RemoveQuebrasLinha("A\r\nB"), "A  B");
  EXPECT_EQ(TF_Fretes_CTRC::RemoveQuebrasLinha("Sem quebra"), "Sem quebra");
  EXPECT_EQ(TF_Fretes_CTRC::RemoveQuebrasLinha("\nA\rB\n"), " A B ");
}

// Fennori: 7901 (titles AV and AP: the kinds' first, AP, marks column 50),
// 7902 (no freight invoice: AV; rural sender and receiver, only the delivery
// state on the waybill; to be paid: column 30; a note with CR LF), 7903 (AV,
// paid by another party: column 30; the transported invoice of the linked
// invoice), selected out of order.
TEST_P(FreightTest, FennoriPagesMatchTheGolden) {
  ShowList(1);
  Select({7903, 7901, 7902});
  Print(&Impressao_Frete_CTRC_Fennori);
  EXPECT_TRUE(page_file::MatchesGolden("frete_ctrc_fennori.txt", PageText()));
  EXPECT_EQ(form->DBGrid1->SelectedRows.Count(), 0) << "the list is re-read after the print";
}

// Dravenko: 7905 (rural sender, delivery address, 05/03/2024, carrier and
// driver), 7906 (plain parties, no driver, to be paid).
TEST_P(FreightTest, DravenkoPagesMatchTheGolden) {
  ShowList(4);
  Select({7906, 7905});
  Print(&impressao_frete_ctrc_dravenko);
  EXPECT_TRUE(page_file::MatchesGolden("frete_ctrc_dravenko.txt", PageText()));
}

TEST_P(FreightTest, FennoriPrintsOnePagePerWaybillWithTheBoxesOfItsPaymentKind) {
  ShowList(1);
  Select({7901, 7902, 7903});
  Print(&Impressao_Frete_CTRC_Fennori);
  ASSERT_EQ(Pages().size(), 3u);
  EXPECT_EQ(At(1, 17, 50, 1), "X");  // AP before AV
  EXPECT_EQ(At(1, 17, 24, 1), " ");
  EXPECT_EQ(At(2, 17, 30, 1), "X");  // no titles: AV, to be paid
  EXPECT_EQ(At(3, 17, 30, 1), "X");  // AV, paid by another party
  EXPECT_EQ(At(2, 9, 81, 21), "Fazenda Boa Esperanca");
  EXPECT_EQ(At(2, 10, 130, 2), "TO");        // the waybill's state, the property's city
  EXPECT_EQ(At(2, 11, 80, 12), "13.771.002-6");  // the property's registration, one column left
  EXPECT_EQ(At(2, 28, 6, 22), "Gado apartado  Lote 14");
}

TEST_P(FreightTest, PaymentKindIsTheFirstKindInAlphabeticalOrder) {
  TLibraryScope scope;
  EXPECT_EQ(TipoPagamentoFrete(7901), "AP");
  EXPECT_EQ(TipoPagamentoFrete(7903), "AV");
  EXPECT_EQ(TipoPagamentoFrete(7999), "AV");  // no titles
}

TEST_P(FreightTest, DravenkoSplitsTheEmissionDate) {
  ShowList(4);
  Select({7905});
  Print(&impressao_frete_ctrc_dravenko);
  EXPECT_EQ(At(1, 8, 83, 2), "05");
  EXPECT_EQ(At(1, 8, 90, 2), "03");
  EXPECT_EQ(At(1, 8, 97, 4), "2024");
}

TEST_P(FreightTest, NoSelectionPrintsNothingAndRereadsTheList) {
  ShowList(1, true, false, false);
  form->Q_Fretes->Close();
  Print(&Impressao_Frete_CTRC_Fennori);
  for (const auto& page : Pages())
    for (const std::string& line : page) EXPECT_EQ(Trim(line), "");
  EXPECT_EQ(ListedNumbers(), (std::vector<int>{1201, 1202}));
}

// The property query fails on the second waybill (the first rural one): the
// first page is output, the list re-read, and the error names what printed.
TEST_P(FreightTest, AnErrorMidRunOutputsThePagesBeforeItAndNamesThem) {
  ShowList(1);
  Select({7901, 7902, 7903});
  form->Q_PropriedadeRural->SQL().SetText("SELECT DESCRICAO FROM KORVA_PEC.TABELA_QUE_NAO_EXISTE WHERE 1 = :Propriedade");
  try {
    Print(&Impressao_Frete_CTRC_Fennori);
    FAIL() << "the run should end with the error";
  } catch (const Exception& e) {
    EXPECT_THAT(e.Message, HasSubstr("Conhecimentos já impressos: 001201."));
  }
  ASSERT_GE(Pages().size(), 1u);
  EXPECT_EQ(At(1, 3, 120, 6), "001201");
  EXPECT_EQ(form->DBGrid1->SelectedRows.Count(), 0);
  EXPECT_EQ(ListedNumbers().size(), 4u);
  EXPECT_FALSE(form->RDprint1->Aberto());
}

INSTANTIATE_TEST_SUITE_P(Engines, FreightTest, engines::kEngines, engines::EngineCaseName);

// Where a right-aligned text starts, on a 17 cpi page unless said: the text's
// pitch (0: the page's default), its length, and the start for column 100.
struct Alinhamento {
  int cpi;
  int caracteres;
  int inicio;
  TFonteTamanho pagina = S17cpp;
};

TEST(RightAlignmentWidth, StartColumnFollowsThePrintersRule) {
  const Alinhamento casos[] = {
      {0, 1, 99},   {0, 2, 98},   {0, 4, 96},   {0, 8, 92},    // w 1: ends one column before
      {17, 1, 99},  {17, 4, 97},  {17, 8, 93},  {17, 10, 91},  // w 0.9942: ends at the column
      {10, 1, 98},  {10, 4, 94},  {10, 5, 92},  {10, 8, 87},   // w 1.7
      {12, 4, 95},  {20, 6, 95},  {15, 3, 97},                 // w 1.4167, 0.85, 1.1333
      {20, 1, 100, S10cpp},                                    // w 0.5: g 0.5 rounds to the even 0
      {10, 3, 97, S10cpp},                                     // w 1 in its own pitch
  };
  for (const Alinhamento& c : casos)
    EXPECT_EQ(ColunaAlinhadaDireita(100, c.caracteres, c.cpi, c.pagina), c.inicio)
        << c.cpi << " cpi, " << c.caracteres << " characters, page pitch " << c.pagina;
  EXPECT_EQ(ColunaAlinhadaDireita(3, 8, 10, S17cpp), 1) << "never before the first column";
}

}  // namespace

// To refresh goldens deliberately:
//   QUILLET_UPDATE_GOLDEN=1 build/tests/test_layouts --gtest_filter='*ReturnZulmaret*'
//
// The self-numbering return layouts Zulmaret and ZulmaretNovo: their pages
// (one page; three pages counted in advance with carry lines), the company's
// next numbers drawn in the order of the returns and written back, and the
// numbering faults they keep out: a return that will not be written back
// draws no number, a company without a counter is refused before anything
// is printed or written, the counter never goes backwards.
#include <string>

#include "tests/layouts/returns_fixture.h"

namespace {

class ReturnZulmaretTest : public ReturnLayoutTest {
 protected:
  Variant EntryNumber(int key) { return ReturnColumn("numero_nota_entrada", key); }
};

// Cases that compare whole pages run on both engines.
using ReturnZulmaretGoldenTest = OnBothEngines<ReturnZulmaretTest>;

TEST_P(ReturnZulmaretGoldenTest, NumbersInTheReturnsOrderAndPagesWithCarryLines) {
  // 101 (3 items, each with its tax note) on one page; 9201 (22 items, 44
  // lines) on three: 10 items, 9 after the carry-in line, and 3.
  SelectReturns({9201, 101});
  EXPECT_FALSE(PrintReturns(&impressao_nota_devolucao_zulmaret));
  EXPECT_FALSE(devolucao->RDprint1->Aberto());
  EXPECT_TRUE(page_file::MatchesGolden("return_zulmaret_one_and_three_pages", PageText()));
  EXPECT_EQ(301, EntryNumber(101).AsFloat());
  EXPECT_EQ(302, EntryNumber(9201).AsFloat());
  EXPECT_EQ("I", ReturnState(9201));
  EXPECT_EQ(302, Counter(2));
}

TEST_P(ReturnZulmaretGoldenTest, NovoPrintsTheItemsIpiAndSkipsAZeroedNumber) {
  // A counter at 999999: the next number would print 000000, so 1000001 is
  // drawn and printed as its last six digits.
  SetCounter(2, 999999);
  SelectReturns({101});
  EXPECT_FALSE(PrintReturns(&ImpressaoNotaDevolucaoZulmaretNovo));
  EXPECT_TRUE(page_file::MatchesGolden("return_zulmaret_novo_one_page", PageText()));
  EXPECT_EQ(1000001, EntryNumber(101).AsFloat());
  EXPECT_EQ(1000001, Counter(2));
}

INSTANTIATE_TEST_SUITE_P(Engines, ReturnZulmaretGoldenTest, engines::kEngines, engines::EngineCaseName);

TEST_F(ReturnZulmaretTest, ReturnsNotWrittenBackDrawNoNumber) {
  // 106 printed before and 107 cancelled with its entry invoice print their
  // entry invoices' numbers (289, 290); 102, whose entry invoice was printed
  // meanwhile, its 292. None draws a number or writes anything.
  Run("update korva_mat.nota_entrada set situacao = 'I' where sequencial_nota_entrada = 102");
  SelectReturns({106, 107, 102});
  EXPECT_FALSE(PrintReturns(&impressao_nota_devolucao_zulmaret));
  EXPECT_EQ(3, PageCount());
  for (const char* numero : {"289", "290", "292"}) EXPECT_NE(std::string::npos, PageText().find(numero)) << numero;
  EXPECT_EQ(300, Counter(2));
  EXPECT_EQ("C", ReturnState(107));
  EXPECT_TRUE(EntryNumber(107).IsNull());
  EXPECT_EQ("G", ReturnState(102));
  EXPECT_TRUE(EntryNumber(102).IsNull());
}

TEST_F(ReturnZulmaretTest, CompanyWithoutCounterIsRefusedBeforeAnythingPrints) {
  Run("delete from korva_mat.nota_saida_sequencia where codigo_empresa = 2");
  SelectReturns({101});
  try {
    PrintReturns(&impressao_nota_devolucao_zulmaret);
    ADD_FAILURE() << "the run went on without a counter";
  } catch (const Exception& e) {
    EXPECT_NE(std::string::npos, e.Message.find("A empresa 2")) << e.Message;
  }
  EXPECT_FALSE(devolucao->RDprint1->Aberto());
  EXPECT_TRUE(NothingPrinted());
  EXPECT_EQ("G", ReturnState(101));
  EXPECT_TRUE(EntryNumber(101).IsNull());
}

}  // namespace

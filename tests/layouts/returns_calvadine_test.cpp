// To refresh goldens deliberately:
//   QUILLET_UPDATE_GOLDEN=1 build/tests/test_layouts --gtest_filter='*ReturnCalvadine*'
//
// The Calvadine return layout: its pages (one sheet; sheets counted from
// their item lines with carry lines), the stored number or 0 by the
// configuration, and its printed state committed with the run, also when
// the host keeps a transaction open.
#include <string>

#include "platform/db/database.h"
#include "platform/db/session.h"
#include "tests/layouts/returns_fixture.h"

namespace {

class ReturnCalvadineTest : public ReturnLayoutTest {};

// Cases that compare whole pages run on both engines.
using ReturnCalvadineGoldenTest = OnBothEngines<ReturnCalvadineTest>;

TEST_P(ReturnCalvadineGoldenTest, PrintsOneAndSeveralSheetsAndMarksThemPrinted) {
  // 101 on one sheet; 9202 (49 items with their tax notes) on sheets of nine
  // items; 107 (entry invoice cancelled) printed and not marked; 106 printed
  // before, marked again.
  SelectReturns({9202, 101, 107});
  EXPECT_FALSE(PrintReturns(&impressao_nota_devolucao_calvadine));
  EXPECT_FALSE(devolucao->RDprint1->Aberto());
  EXPECT_TRUE(page_file::MatchesGolden("return_calvadine_one_and_six_sheets", PageText()));
  EXPECT_EQ("I", ReturnState(101));
  EXPECT_EQ("I", ReturnState(9202));
  EXPECT_EQ("C", ReturnState(107));
  EXPECT_TRUE(ReturnColumn("numero_nota_entrada", 101).IsNull());  // no number is written
  EXPECT_EQ(300, Counter(2));
}

INSTANTIATE_TEST_SUITE_P(Engines, ReturnCalvadineGoldenTest, engines::kEngines, engines::EngineCaseName);

TEST_F(ReturnCalvadineTest, FormsWithTheirOwnNumberPrintZero) {
  Run("update korva.config_korva set controla_formulario = 1");
  SelectReturns({101});
  EXPECT_FALSE(PrintReturns(&impressao_nota_devolucao_calvadine));
  EXPECT_EQ("0", PageAt(1, 3, 124, 6));
  EXPECT_EQ("0", PageAt(1, 62, 124, 6));
  EXPECT_EQ("I", ReturnState(101));
}

TEST_F(ReturnCalvadineTest, PrintedStateIsCommittedWithTheRun) {
  // The host keeps a transaction open and rolls back whatever is left
  // pending after the run: the printed state stays.
  {
    TLibraryScope scope;
    Session().DatabaseByName("Data_Base")->StartTransaction();
  }
  SelectReturns({101});
  EXPECT_FALSE(PrintReturns(&impressao_nota_devolucao_calvadine));
  {
    TLibraryScope scope;
    TDatabase& banco = *Session().DatabaseByName("Data_Base");
    if (banco.InTransaction()) banco.Rollback();
  }
  EXPECT_EQ("I", ReturnState(101));
}

}  // namespace

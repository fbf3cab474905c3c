// The Calvadine return layout: the stored number or 0 by the configuration,
// and its printed state committed with the run, also when the host keeps a
// transaction open. Its pages: golden_test.cpp.
#include <string>

#include "platform/db/database.h"
#include "platform/db/session.h"
#include "tests/layouts/returns_fixture.h"

namespace {

class ReturnCalvadineTest : public ReturnLayoutTest {};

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

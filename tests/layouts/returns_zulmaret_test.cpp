// The self-numbering return layouts Zulmaret and ZulmaretNovo: the numbering
// faults they keep out (their pages and the numbers they draw:
// golden_test.cpp). A return that will not be written back draws no number,
// a company without a counter is refused before anything is printed or
// written, the counter never goes backwards.
#include <string>

#include "tests/layouts/returns_fixture.h"

namespace {

class ReturnZulmaretTest : public ReturnLayoutTest {
 protected:
  Variant EntryNumber(int key) { return ReturnColumn("numero_nota_entrada", key); }
};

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

// The Senquiro layout on the demo invoices 1501 (titles in reais) and 1502
// (a title in dollars): each bill in the currency of its own index, an index
// without a value refused before anything is numbered, and the number drawn
// under the counter's lock and stored with the invoice.
#include "tests/layouts/layouts_fixture.h"

namespace {

class SenquiroTest : public LayoutTest {};

// A title of 1501 moved to the dollar index: that bill alone is converted at
// the value in force on the issue date (4,9815 of the day before). The number
// drawn goes onto the invoice and the stock movement of its order's lot.
TEST_F(SenquiroTest, EachBillTakesTheFactorOfItsOwnIndex) {
  Run("update korva_fin.titulo_receber set codigo_indice = 2 where sequencial_titulo_receber = 15011");
  Run("insert into korva_ven.conta_corrente_produto (sequencial_conta_corrente, documento) values (990001, 'X')");
  Run("insert into korva_ven.item_pedido (sequencial_item_pedido, sequencial_pedido) values (990001, 1501)");
  Run("insert into korva_ven.item_pedido_lote (sequencial_item_pedido_lote, sequencial_item_pedido, "
      "sequencial_conta_corrente) values (990001, 990001, 990001)");
  const double counter = Counter(1);
  Select({1501});
  EXPECT_FALSE(Print(&impressao_nota_saida_senquiro));
  EXPECT_EQ("7.074,11", Trim(At(17, 31, 15)));
  EXPECT_EQ(FormatFloat("###,###,##0.00", 7074.11 * 4.9815), Trim(At(18, 31, 15)));
  EXPECT_EQ("7.074,11", Trim(At(17, 78, 21)));  // the third bill, in reais
  EXPECT_EQ(counter + 1, InvoiceNumber(1501).AsFloat());
  EXPECT_EQ(counter + 1, Counter(1));
  EXPECT_EQ("I", Situation(1501));
  EXPECT_EQ(FormatFloat("0", counter + 1),
            Value("select documento from korva_ven.conta_corrente_produto where sequencial_conta_corrente = 990001")
                .AsString());
  EXPECT_FALSE(host->InTransaction());
}

// No value of the dollar index by the issue date: a clear refusal, nothing
// printed, numbered or marked.
TEST_F(SenquiroTest, IndexWithoutValueIsRefused) {
  Run("delete from korva_fin.indice_valor where codigo_indice = 2");
  const double counter = Counter(1);
  Select({1502});
  try {
    Print(&impressao_nota_saida_senquiro);
    ADD_FAILURE() << "no refusal";
  } catch (const Exception& e) {
    EXPECT_NE(std::string::npos, e.Message.find("não tem valor")) << e.Message;
  }
  EXPECT_TRUE(NothingPrinted());
  EXPECT_EQ(counter, Counter(1));
  EXPECT_EQ("G", Situation(1502));
  EXPECT_FALSE(form->RDprint3->Aberto());
}

}  // namespace

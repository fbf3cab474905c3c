// The demo invoices add up as a printed invoice must: items to the products
// total, the total after discounts, reliefs and freight, the titles to the
// total; and the demo holds the cases the layouts are shown with.
#include <string>
#include <vector>

#include "hostforms_fixture.h"

namespace hostforms_test {
namespace {

TEST_F(HostFormsTest, DemoInvoicesAddUp) {
  struct Check {
    int line;
    const char* what;
    std::string sql;  // counts the invoices that break the rule
  };
  // Keys from 9000: outgoing invoices that only the return layouts' demo
  // rows refer to (their items and totals, not a billing).
  const std::string invoices =
      "FROM \"KORVA_MAT.NOTA_SAIDA\" N WHERE N.\"ORIGEM\" <> 'M' AND N.\"SEQUENCIAL_NOTA_SAIDA\" >= 11"
      " AND N.\"SEQUENCIAL_NOTA_SAIDA\" < 9000";
  const std::vector<Check> checks = {
      {__LINE__, "items sum to the products total",
       "SELECT COUNT(*) " + invoices +
           " AND ABS(N.\"TOTAL_PRODUTOS\" - (SELECT SUM(I.\"VALOR_TOTAL\") FROM \"KORVA_VEN.ITEM_SAIDA_PRODUTO\" I"
           " WHERE I.\"SEQUENCIAL_NOTA_SAIDA\" = N.\"SEQUENCIAL_NOTA_SAIDA\")) > 0.005"},
      {__LINE__, "total = products - discounts - SUFRAMA relief + freight",
       "SELECT COUNT(*) " + invoices +
           " AND ABS(N.\"VALOR_TOTAL\" - (N.\"TOTAL_PRODUTOS\" - N.\"DESCONTOS\" - N.\"DESCONTO_SUFRAMA\" + N.\"FRETE\")) > 0.005"},
      {__LINE__, "collection titles sum to the total",
       "SELECT COUNT(*) " + invoices +
           " AND ABS(N.\"VALOR_TOTAL\" - (SELECT SUM(T.\"VALOR\") FROM \"KORVA_FIN.TITULO_RECEBER\" T JOIN"
           " \"KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER\" R USING (\"SEQUENCIAL_TITULO_RECEBER\")"
           " WHERE R.\"SEQUENCIAL_PEDIDO\" = N.\"SEQUENCIAL_PEDIDO\" AND R.\"TITULO_ADIANTAMENTO\" = 0)) > 0.005"},
      {__LINE__, "every invoice has 3 to 22 items",
       "SELECT COUNT(*) " + invoices +
           " AND (SELECT COUNT(*) FROM \"KORVA_VEN.ITEM_SAIDA_PRODUTO\" I WHERE I.\"SEQUENCIAL_NOTA_SAIDA\" ="
           " N.\"SEQUENCIAL_NOTA_SAIDA\") NOT BETWEEN 3 AND 22"},
      {__LINE__, "every invoice has fiscal observations and a tax summary",
       "SELECT COUNT(*) " + invoices +
           " AND (NOT EXISTS (SELECT 1 FROM \"KORVA_MAT.OBSERVACAO_NOTA_SAIDA\" O WHERE O.\"SEQUENCIAL_NOTA_SAIDA\" ="
           " N.\"SEQUENCIAL_NOTA_SAIDA\") OR NOT EXISTS (SELECT 1 FROM \"KORVA_FIS.RESUMO_NOTA_SAIDA\" S"
           " WHERE S.\"SEQUENCIAL_NOTA_SAIDA\" = N.\"SEQUENCIAL_NOTA_SAIDA\"))"},
  };
  for (const Check& c : checks) {
    SCOPED_TRACE(::testing::Message() << "line " << c.line << ": " << c.what);
    EXPECT_EQ(0, Scalar(c.sql).AsInteger());
  }
  // The cases the layouts are shown with.
  EXPECT_EQ(5, Scalar("SELECT COUNT(DISTINCT \"CODIGO_EMPRESA\") " + invoices + " AND N.\"SITUACAO\" = 'G'").AsInteger());
  EXPECT_LT(20, Scalar("SELECT COUNT(*) FROM \"KORVA_VEN.ITEM_SAIDA_PRODUTO\" WHERE \"SEQUENCIAL_NOTA_SAIDA\" = 41").AsInteger());
  EXPECT_TRUE(Scalar("SELECT \"ENDERECO\" FROM \"KORVA_FIN.CLIENTE\" WHERE \"CODIGO_CLIENTE\" = 1008").IsNull());
  for (int company : {1, 2, 4, 5})
    EXPECT_EQ(1, Scalar("SELECT COUNT(*) FROM \"KORVA_MAT.NOTA_SAIDA_SEQUENCIA\" WHERE \"CODIGO_EMPRESA\" = " +
                        std::to_string(company)).AsInteger()) << company;
}

}  // namespace
}  // namespace hostforms_test

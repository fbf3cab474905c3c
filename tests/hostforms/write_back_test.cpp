// The host's write-back blocks on the demo invoices: what each block marks,
// numbers and renumbers, that each commits (another connection sees it, an
// open transaction of the host ends), and that the company's counter never
// goes backwards.
#include <string>
#include <vector>

#include "hostforms_fixture.h"
#include "platform/db/database.h"

namespace hostforms_test {
namespace {

// Invoice 21: company 4, order 21 (number 410), titles "410-1" (linked to the
// invoice), "410-2" (linked to the order only), "410-3" (an advance);
// current-account document "410". Counter of company 4: 8000.
constexpr int kInvoice = 21, kOrder = 21, kCompany = 4;

class WriteBackTest : public HostFormsTest {
 protected:
  void RunNotaC(double nota, int invoice = kInvoice, int order = kOrder, int company = kCompany) {
    TQuery* q = form_->Q_Atualiza_NotaC;
    q->ParamByName("serie")->SetAsString("1");
    q->ParamByName("especie")->SetAsString("NF");
    q->ParamByName("nota")->SetAsFloat(nota);
    q->ParamByName("empresa")->SetAsFloat(company);
    q->ParamByName("sequencial_pedido")->SetAsFloat(order);
    q->ParamByName("sequencial_nota_saida")->SetAsFloat(invoice);
    q->ExecSQL();
  }
  void RunNota(double nota) {
    TQuery* q = form_->Q_Atualiza_Nota;
    q->ParamByName("nota")->SetAsFloat(nota);
    q->ParamByName("empresa")->SetAsFloat(kCompany);
    q->ParamByName("sequencial_pedido")->SetAsFloat(kOrder);
    q->ParamByName("sequencial_nota_saida")->SetAsFloat(kInvoice);
    q->ExecSQL();
  }
  void RunTitulo(double nota) {
    TQuery* q = form_->Q_Atualiza_Titulo;
    q->ParamByName("nota")->SetAsFloat(nota);
    q->ParamByName("sequencial_pedido")->SetAsFloat(kOrder);
    q->ParamByName("sequencial_nota_saida")->SetAsFloat(kInvoice);
    q->ExecSQL();
  }

  // Read through a second connection: only committed changes show.
  std::vector<std::string> Column(const std::string& sql) {
    auto other = db::OpenConnection({{"PATH", path_.string()}});
    std::vector<std::string> values;
    for (const auto& row : other->Query(sql, {}).rows) values.push_back(row[0].IsNull() ? "<null>" : row[0].AsString());
    return values;
  }
  std::vector<std::string> Titles() {
    return Column("SELECT T.\"NUMERO_TITULO\" FROM \"KORVA_FIN.TITULO_RECEBER\" T JOIN "
                  "\"KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER\" R USING (\"SEQUENCIAL_TITULO_RECEBER\") "
                  "WHERE R.\"SEQUENCIAL_PEDIDO\" = 21 ORDER BY T.\"SEQUENCIAL_TITULO_RECEBER\"");
  }
  std::vector<std::string> Invoice() {
    return Column("SELECT \"SITUACAO\" FROM \"KORVA_MAT.NOTA_SAIDA\" WHERE \"SEQUENCIAL_NOTA_SAIDA\" = 21 UNION ALL "
                  "SELECT IFNULL(\"NOTA_SAIDA\", '<null>') || '/' || IFNULL(\"SERIE\", '<null>') || '/' || "
                  "IFNULL(\"ESPECIE\", '<null>') FROM \"KORVA_MAT.NOTA_SAIDA\" WHERE \"SEQUENCIAL_NOTA_SAIDA\" = 21");
  }
  std::string Counter(int company = kCompany) {
    return Column("SELECT \"SEQUENCIA_NOTA\" FROM \"KORVA_MAT.NOTA_SAIDA_SEQUENCIA\" WHERE \"CODIGO_EMPRESA\" = " +
                  std::to_string(company)).at(0);
  }
  std::string Document() {
    return Column("SELECT \"DOCUMENTO\" FROM \"KORVA_VEN.CONTA_CORRENTE_ENTIDADE\" WHERE \"SEQUENCIAL_NOTA_SAIDA\" = 21").at(0);
  }
  std::string OrderPrinted() {
    return Column("SELECT \"DATA_IMPRESSAO_NOTA\" IS NOT NULL FROM \"KORVA_VEN.PEDIDO\" WHERE \"SEQUENCIAL_PEDIDO\" = 21").at(0);
  }
};

TEST_F(WriteBackTest, NotaCMarksNumbersRenumbersEveryTitleAndCommits) {
  TDatabase* host_db = form_->Q_Atualiza_NotaC->Database();
  host_db->StartTransaction();  // the block's COMMIT ends it too
  RunNotaC(8001);
  EXPECT_FALSE(host_db->InTransaction());
  EXPECT_EQ((std::vector<std::string>{"I", "8001/1/NF"}), Invoice());
  EXPECT_EQ((std::vector<std::string>{"8001-1", "8001-2", "8001-3"}), Titles());  // the advance too
  EXPECT_EQ("8001", Counter());
  EXPECT_EQ("8001", Document());
  EXPECT_EQ("1", OrderPrinted());
  // Another order's titles keep their numbers.
  EXPECT_EQ("411-1", Column("SELECT \"NUMERO_TITULO\" FROM \"KORVA_FIN.TITULO_RECEBER\" WHERE \"NUMERO_TITULO\" LIKE '411-%' "
                            "ORDER BY 1").at(0));
}

TEST_F(WriteBackTest, NotaLeavesAdvanceTitlesKindAndCurrentAccount) {
  RunNota(8001);
  EXPECT_EQ((std::vector<std::string>{"I", "8001/1/<null>"}), Invoice());
  EXPECT_EQ((std::vector<std::string>{"8001-1", "8001-2", "410-3"}), Titles());
  EXPECT_EQ("8001", Counter());
  EXPECT_EQ("410", Document());
  EXPECT_EQ("1", OrderPrinted());
}

TEST_F(WriteBackTest, TituloRenumbersTitlesOnly) {
  RunTitulo(457);
  EXPECT_EQ((std::vector<std::string>{"457-1", "457-2", "457-3"}), Titles());
  EXPECT_EQ((std::vector<std::string>{"G", "<null>/<null>/<null>"}), Invoice());
  EXPECT_EQ("8000", Counter());
  EXPECT_EQ("410", Document());
  EXPECT_EQ("0", OrderPrinted());
}

// "123-2" becomes "457-2": only the part before the "-" changes.
TEST_F(WriteBackTest, TitleKeepsItsInstalmentSuffix) {
  RunNotaC(457, /*invoice=*/1, /*order=*/1, /*company=*/1);
  EXPECT_EQ((std::vector<std::string>{"457-1", "457-2"}),
            Column("SELECT \"NUMERO_TITULO\" FROM \"KORVA_FIN.TITULO_RECEBER\" WHERE \"SEQUENCIAL_TITULO_RECEBER\" IN (1, 2) ORDER BY 1"));
}

TEST_F(WriteBackTest, CounterNeverGoesBackwards) {
  struct Case {
    int line;
    bool nota_c;     // Q_Atualiza_NotaC, else Q_Atualiza_Nota
    double nota;
    std::string counter;
  };
  const std::vector<Case> cases = {
      {__LINE__, true, 8001, "8001"},  // the next number
      {__LINE__, true, 7000, "8001"},  // a start number below the counter
      {__LINE__, false, 7500, "8001"},
      {__LINE__, false, 8100, "8100"},  // a start number above it moves it on
      {__LINE__, true, 8100, "8100"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "line " << k.line);
    if (k.nota_c) RunNotaC(k.nota); else RunNota(k.nota);
    EXPECT_EQ(k.counter, Counter());
  }
  // A company whose counter is null starts from the number written.
  connection_->Execute("UPDATE \"KORVA_MAT.NOTA_SAIDA_SEQUENCIA\" SET \"SEQUENCIA_NOTA\" = NULL WHERE \"CODIGO_EMPRESA\" = 4", {});
  RunNotaC(12);
  EXPECT_EQ("12", Counter());
}

}  // namespace
}  // namespace hostforms_test

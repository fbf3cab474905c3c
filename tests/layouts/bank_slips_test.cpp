// The bank slips on the titles of the demo invoices 11 (titles 100, 101) and
// 12 (102, and 103 printed before at the bank as 4711), read through the
// host's Q_Impressao_Boleto: golden pages per layout, the running bank
// number passing over a printed title, the set-up dialog first, a refusing
// destination and an empty selection leaving every title as it was.
#include "host/forms/nota_faturada_detalhe_impressao.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "platform/print/print_sinks.h"
#include "tests/layouts/layouts_fixture.h"

namespace {

using TSlipLayout = void (*)(TDataSet*, TRDprint*);

class BankSlipsTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    if (IsSkipped()) return;
    detalhe = std::make_unique<TF_Nota_Faturada_Detalhe_Impressao>(nullptr, *forms_session);
    detalhe->RDprint->SetSink(sink);
  }
  void TearDown() override {
    detalhe.reset();
    LayoutTest::TearDown();
  }
  // Selects the titles as the host does and runs the layout with `first`.
  void PrintSlips(TSlipLayout layout, const std::vector<int>& titles, double first = 500) {
    Run("delete from korva.clausula_in");
    for (int title : titles)
      Run("insert into korva.clausula_in (chave, numero) values (2, :n)", {{"N", Variant(title)}});
    TQuery& q = *detalhe->Q_Impressao_Boleto;
    q.Close();
    q.ParamByName("numero_primeiro_boleto")->SetAsFloat(first);
    TLibraryScope scope;
    layout(&q, detalhe->RDprint);
  }
  std::string BankNumber(int title) {
    return Value("select situacao || '/' || numero_titulo_banco from korva_fin.titulo_receber "
                 "where sequencial_titulo_receber = :t",
                 {{"T", Variant(title)}})
        .AsString();
  }
  std::unique_ptr<TF_Nota_Faturada_Detalhe_Impressao> detalhe;
};

struct SlipCase {
  const char* golden;
  TSlipLayout layout;
};

// Cases that compare whole pages run on both engines.
using BankSlipsGoldenTest = OnBothEngines<BankSlipsTest>;

// Every layout on titles 100 (with the cooperative's observations) and 103.
TEST_P(BankSlipsGoldenTest, GoldenSlipsOfEveryLayout) {
  for (const SlipCase& c : std::vector<SlipCase>{
           {"slip_banco_do_brasil", &imprime_boletos_nota_saida_banco_do_brasil},
           {"slip_bradesco", &imprime_boletos_nota_saida_bradesco},
           {"slip_credinosp", &imprime_boletos_nota_saida_credinosp},
           {"slip_real", &imprime_boletos_nota_saida_real},
           {"slip_mervanti", &impressao_boleto_mervanti}}) {
    TearDown();
    SetUp();
    PrintSlips(c.layout, {100, 103});
    EXPECT_TRUE(page_file::MatchesGolden(c.golden, PageText())) << c.golden;
    EXPECT_EQ("I/500", BankNumber(100)) << c.golden;
    EXPECT_EQ("I/4711", BankNumber(103)) << c.golden;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, BankSlipsGoldenTest, engines::kEngines, engines::EngineCaseName);

// The running number goes to the titles not printed before, in the data
// set's order; a printed title shows its stored number and takes none.
TEST_F(BankSlipsTest, PrintedTitleKeepsItsBankNumber) {
  PrintSlips(&imprime_boletos_nota_saida_bradesco, {100, 101, 102, 103}, 1234);
  EXPECT_EQ("I/1234", BankNumber(100));
  EXPECT_EQ("I/1235", BankNumber(101));
  EXPECT_EQ("I/1236", BankNumber(102));
  EXPECT_EQ("I/4711", BankNumber(103));
  ASSERT_EQ(4, PageCount());
  EXPECT_EQ("1.234", PageAt(1, 10, 1, 5));
  EXPECT_EQ("4.711", PageAt(4, 10, 1, 5));
  EXPECT_FALSE(host->InTransaction());
}

// The bank numbers stay within the six digits of the form: a run whose last
// title to number would pass 999999 is refused before its set-up dialog (a
// printed title takes no number and does not count).
TEST_F(BankSlipsTest, BankNumbersPastTheFormAreRefusedBeforeAnythingIsWritten) {
  try {
    PrintSlips(&imprime_boletos_nota_saida_bradesco, {100, 101, 103}, 999999);
    ADD_FAILURE() << "accepted";
  } catch (const Exception& e) {
    EXPECT_NE(std::string::npos, e.Message.find("número do primeiro boleto 999999")) << e.Message;
    EXPECT_NE(std::string::npos, e.Message.find("iriam até 1000000")) << e.Message;
    EXPECT_NE(std::string::npos, e.Message.find("Nenhum boleto foi impresso nem numerado.")) << e.Message;
  }
  EXPECT_TRUE(NothingPrinted());
  EXPECT_EQ("A/", BankNumber(100));
  EXPECT_EQ("A/", BankNumber(101));
  EXPECT_FALSE(detalhe->RDprint->Aberto());

  PrintSlips(&imprime_boletos_nota_saida_bradesco, {100, 103}, 999999);
  EXPECT_EQ("I/999999", BankNumber(100));
  EXPECT_EQ("I/4711", BankNumber(103));
}

// A cancelled set-up dialog, a destination that refuses the job, and an
// empty selection: nothing is numbered or marked, no job stays open.
TEST_F(BankSlipsTest, NothingIsMarkedUnlessTheJobWasAccepted) {
  ui.ExpectPrinterSetup(false);
  PrintSlips(&imprime_boletos_nota_saida_banco_do_brasil, {100});
  EXPECT_TRUE(NothingPrinted());
  EXPECT_EQ("A/", BankNumber(100));
  EXPECT_FALSE(detalhe->RDprint->Aberto());

  detalhe->RDprint->SetSink(std::make_shared<TextPageFileSink>("/nonexistent/quillet/slips.txt"));
  EXPECT_THROW(PrintSlips(&imprime_boletos_nota_saida_real, {100, 101}), Exception);
  EXPECT_EQ("A/", BankNumber(100));
  EXPECT_EQ("A/", BankNumber(101));
  EXPECT_FALSE(detalhe->RDprint->Aberto());

  detalhe->RDprint->SetSink(sink);
  PrintSlips(&impressao_boleto_mervanti, {});
  EXPECT_TRUE(NothingPrinted());
  EXPECT_FALSE(host->InTransaction());
}

}  // namespace

// The loose-invoice print run on the host's TF_Nota_Avulsa, on both engines:
// what it writes back and when (never in preview, nothing after a cancelled
// setup, the counter never lowered, the host's pending work left to the
// host), the hand-over of a mixed selection by each invoice's company, and
// the item area's count at its limits. The pages themselves are in the
// golden runner.
#include <cstdlib>

#include "layouts/loose/loose_layouts.h"
#include "layouts/loose/loose_print_run.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "tests/layouts/layouts_fixture.h"

namespace {

class LooseInvoiceTest : public OnBothEngines<ServiceLayoutTest> {
 protected:
  std::string Titles(int key) {
    std::string text;
    for (const auto& row : Run("select t.numero_titulo from korva_fin.titulo_receber t,"
                               " korva_fin.relacionamento_titulo_receber r"
                               " where r.sequencial_titulo_receber = t.sequencial_titulo_receber"
                               " and r.sequencial_nota_saida = :k order by t.numero_titulo",
                               {{"K", Variant(key)}})
                               .rows.rows)
      text += row[0].AsString() + ";";
    return text;
  }
};

// Preview and a cancelled setup dialog write nothing: the invoice stays
// unprinted, its titles keep their numbers and the counter stays.
TEST_P(LooseInvoiceTest, PreviewAndCancelledSetupWriteNothing) {
  const std::string titles = Titles(8301);
  SetCounter(4, 7800);
  SetCounter(5, 100);
  impressora->OpcoesPreview.Preview = true;
  EXPECT_FALSE(PrintLoose({8301}, &impressao_nota_avulsa_dravenko_lemmadi));
  EXPECT_EQ(1, static_cast<int>(ui.PrintPreviews().size()));
  EXPECT_EQ("G", Situation(8301));

  impressora->OpcoesPreview.Preview = false;
  ui.ExpectPrinterSetup(false);
  EXPECT_TRUE(PrintLoose({8301, 8302}, &impressao_nota_avulsa_dravenko_lemmadi));
  EXPECT_EQ(0, PageCount());
  EXPECT_FALSE(impressora->Aberto());
  for (int key : {8301, 8302}) EXPECT_EQ("G", Situation(key));
  EXPECT_EQ(titles, Titles(8301));
  EXPECT_EQ(7800, Counter(4));
  EXPECT_EQ(100, Counter(5));
}

// An older invoice printed after newer ones leaves the company's counter
// where it is; the next numbering layout cannot give its number again.
TEST_P(LooseInvoiceTest, CounterIsNeverLowered) {
  EXPECT_FALSE(PrintLoose({8306}, &ImpressaoNotaAvulsaHeskamor));
  EXPECT_EQ("I", Situation(8306));
  EXPECT_EQ(300, Counter(2));
}

// The write-back does not commit what the host has pending in its session:
// when the host rolls its transaction back, its own change is gone.
TEST_P(LooseInvoiceTest, HostPendingWorkIsNotCommitted) {
  {
    TLibraryScope scope;
    Session().DatabaseByName("Data_Base")->StartTransaction();
  }
  Run("update korva_mat.nota_saida set observacoes = 'pendente' where sequencial_nota_saida = 8302");
  EXPECT_FALSE(PrintLoose({8301}, &impressao_nota_avulsa_dravenko_lemmadi));
  {
    TLibraryScope scope;
    TDatabase& banco = *Session().DatabaseByName("Data_Base");
    ASSERT_TRUE(banco.InTransaction()) << "the run ended the host's transaction";
    banco.Rollback();
  }
  EXPECT_TRUE(Value("select observacoes from korva_mat.nota_saida where sequencial_nota_saida = 8302").IsNull());
}

// A mixed selection: the invoices of company 4 go to the Lemmadi form, the
// others stay with the caller; nobody prints another company's invoice.
TEST_P(LooseInvoiceTest, HandOverByEachInvoicesCompany) {
  Run("delete from korva.clausula_in");
  for (int key : {8301, 8302})
    Run("insert into korva.clausula_in (chave, numero) values (0, :n)", {{"N", Variant(key)}});
  TEmpresasNotaAvulsa resto;
  {
    TLibraryScope scope;
    resto = EntregaAvulsaPorEmpresa(avulsa.get(), impressora.get(),
                                    {{4, &impressao_nota_avulsa_dravenko_lemmadi_entrega}});
    impressao_nota_avulsa_dravenko_parvik_entrega(avulsa.get(), impressora.get(), resto);
  }
  ASSERT_EQ(2, PageCount());
  EXPECT_EQ("007901", PageAt(1, 3, 120, 6));  // Lemmadi: company 4's invoice
  EXPECT_EQ("000101", PageAt(2, 2, 120, 6));  // Parvik: the rest
  EXPECT_EQ(std::vector<int64_t>{4}, resto.exceto);
  EXPECT_EQ("I", Situation(8301));
  EXPECT_EQ("I", Situation(8302));
}

// The producer of the remark box is the company's name unless the
// installation names another for the company.
TEST_P(LooseInvoiceTest, ProducerNameIsAnInstallationSetting) {
  ::setenv("QUILLET_PRODUTOR_EMPRESA_4", "FRIGORIFICO CORDAMEL S/A", 1);
  const bool silent = PrintLoose({8301}, &impressao_nota_avulsa_dravenko_lemmadi);
  ::unsetenv("QUILLET_PRODUTOR_EMPRESA_4");
  EXPECT_FALSE(silent);
  // 48 characters a line.
  EXPECT_EQ("MERCADORIA PRODUZIDA POR FRIGORIFICO CORDAMEL S/", PageAt(1, 55, 5, 48));
  EXPECT_EQ("A SIF 2891", PageAt(1, 56, 5, 10));
}

// The item area's count against the limit, before anything is placed: the
// blank line under the threshold does not count; the freight line does.
TEST_P(LooseInvoiceTest, ItemAreaLimit) {
  struct Case {
    int line;
    int items;      // items of 8305 kept (20 at the start)
    bool freight;   // the CIF freight line
    bool refused;
  };
  for (const Case& c : std::vector<Case>{
           {__LINE__, 20, false, false},  // exactly 20 lines print
           {__LINE__, 19, true, false},   // 19 and the freight line
           {__LINE__, 20, true, true},    // 21: refused, nothing written
       }) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TearDown();
    SetUp();
    Run("delete from korva_mat.item_nota_servico where sequencial_nota_saida = 8305 and sequencial_item_servico > :n",
        {{"N", Variant(8312 + c.items - 1)}});
    if (!c.freight) Run("update korva_mat.nota_saida set tipo_frete = 'F' where sequencial_nota_saida = 8305");
    SetCounter(4, 7800);
    if (c.refused) ui.ExpectDialog("A nota possui mais itens que o permitido!", mrOk);
    EXPECT_EQ(c.refused, PrintLoose({8305}, &impressao_nota_avulsa_dravenko_lemmadi));
    EXPECT_EQ(c.refused ? "G" : "I", Situation(8305));
    EXPECT_EQ(c.refused ? 0 : 1, PageCount());
    EXPECT_EQ(c.refused ? 7800 : 7902, Counter(4));
    EXPECT_EQ(0, ui.PendingAnswers());
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, LooseInvoiceTest, engines::kEngines, engines::EngineCaseName);

}  // namespace

// The continuous forms at their capacity: the line past it opens the next
// form, carrying the items placed so far; a description's later line
// carries its own item too. Invoice 8702 without remarks nor freight line
// has 24 lines (22 items, two description lines), 22 x 1.160,25 of items.
TEST_P(LooseInvoiceTest, ContinuousFormsBreakAtTheirCapacity) {
  struct Case {
    int line;
    void (*layout)(TF_Nota_Avulsa*, TRDprint*);
    int remarks;          // characters of body remarks (150 a line)
    bool long_last_item;  // the last item's description on three lines
    int pages;
    int carry_line;       // of "A TRANSPORTAR" on the first form (0: none)
    const char* carried;
  };
  const char* const all = "25.525,50";
  for (const Case& c : std::vector<Case>{
           {__LINE__, &impressao_nota_avulsa_dravenko_continuo, 0, false, 1, 0, ""},    // 24 of 25
           {__LINE__, &impressao_nota_avulsa_dravenko_continuo, 150, false, 1, 0, ""},  // 25 of 25
           {__LINE__, &impressao_nota_avulsa_dravenko_continuo, 151, false, 2, 53, all},
           {__LINE__, &impressao_nota_avulsa_dravenko_continuo, 0, true, 2, 53, all},   // its own item carried
           {__LINE__, &impressao_nota_avulsa_dravenko_corvanel, 0, false, 1, 0, ""},    // 24 of 24
           {__LINE__, &impressao_nota_avulsa_dravenko_corvanel, 0, true, 2, 52, all},
           {__LINE__, &impressao_nota_avulsa_dravenko_ostwen, 150, false, 1, 0, ""},    // 25 of 25
           {__LINE__, &impressao_nota_avulsa_dravenko_ostwen, 151, false, 2, 52, all},
       }) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TearDown();
    SetUp();
    Run("update korva_mat.nota_saida set tipo_frete = 'F', observacao_corpo = :o where sequencial_nota_saida = 8702",
        {{"O", c.remarks > 0 ? Variant(std::string(c.remarks, 'x')) : Variant()}});
    if (c.long_last_item)
      Run("update korva_mat.item_nota_servico set descricao = :d where sequencial_item_servico = 8732",
          {{"D", Variant(std::string(100, 'y'))}});
    EXPECT_FALSE(PrintLoose({8702}, c.layout));
    EXPECT_EQ(c.pages, PageCount());
    if (c.carry_line > 0) {
      // Ostwen's struck-out totals share the carry line from column 19: placed later, they win.
      const bool ostwen = c.layout == &impressao_nota_avulsa_dravenko_ostwen;
      EXPECT_EQ(std::string(ostwen ? "A TRANSPO********           " : "A TRANSPORTAR....           ") + c.carried,
                PageAt(1, c.carry_line, 10, 37));
      const int de_transporte = ostwen ? 27 : 28;
      EXPECT_EQ(std::string("DE TRANSPORTE....           ") + c.carried, PageAt(2, de_transporte, 10, 37));
    }
    EXPECT_EQ("I", Situation(8702));
  }
}

// The Dravenko forms name the firm's producer for company 2 instead of the
// company's name, on the line of each form; without a SIF there is none.
TEST_P(LooseInvoiceTest, DravenkoProducerLine) {
  EXPECT_FALSE(PrintLoose({8701}, &impressao_nota_avulsa_dravenko));
  EXPECT_EQ("", Trim(PageAt(1, 71, 1, 60)));
  TearDown();
  SetUp();
  Run("update korva_fis.empresa set sif = '2210' where codigo_empresa = 2");
  EXPECT_FALSE(PrintLoose({8701}, &impressao_nota_avulsa_dravenko_ostwen));
  EXPECT_EQ("MERCADORIA PRODUZIDA POR FRIGORIFICO CORDAMEL S/A SIF 2210", PageAt(1, 64, 3, 58));
}

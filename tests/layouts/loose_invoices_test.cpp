// The loose-invoice print run on the host's TF_Nota_Avulsa, on both engines:
// what it writes back and when (never in preview, nothing after a cancelled
// setup, the counter never lowered, the host's pending work left to the
// host), the hand-over of a mixed selection by each invoice's company, and
// the item area's count at its limits. The pages themselves are in the
// golden runner.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "layouts/loose/loose_layouts.h"
#include "layouts/loose/loose_print_run.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/print/printer_ports.h"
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

// Yaverin asks the host's print dialog first: cancelled, no report is
// opened, nothing is printed or written.
TEST_P(LooseInvoiceTest, YaverinCancelledPrintDialogDoesNothing) {
  ui.ExpectPrintDialog(false);
  EXPECT_FALSE(PrintLoose({8601}, &impressao_nota_avulsa_yaverin));
  EXPECT_EQ(0, PageCount());
  EXPECT_TRUE(ui.PrintPreviews().empty());
  EXPECT_FALSE(impressora->Aberto());
  EXPECT_EQ("G", Situation(8601));
}

// A mixed selection handed to Yaverin for company 3: only company 3's
// invoice is on its form; the other stays with the caller.
TEST_P(LooseInvoiceTest, YaverinTakesOnlyItsCompanysInvoices) {
  Run("delete from korva.clausula_in");
  for (int key : {8301, 8601})
    Run("insert into korva.clausula_in (chave, numero) values (0, :n)", {{"N", Variant(key)}});
  ui.ExpectPrintPreview(true);
  TEmpresasNotaAvulsa resto;
  {
    TLibraryScope scope;
    resto = EntregaAvulsaPorEmpresa(avulsa.get(), impressora.get(), {{3, &impressao_nota_avulsa_yaverin_entrega}});
  }
  ASSERT_EQ(2, PageCount());  // 8601 takes two pages
  EXPECT_EQ("003101", PageAt(1, 5, 100, 6));
  EXPECT_EQ(std::vector<int64_t>{3}, resto.exceto);
  EXPECT_EQ("I", Situation(8601));
  EXPECT_EQ("G", Situation(8301));
  EXPECT_EQ(2, static_cast<int>(Run("select numero from korva.clausula_in where chave = 0").rows.rows.size()));
}

// Yaverin's two areas: products (ten lines a page) and services (passes of
// five rows, descriptions in slices of 80). Invoice 8601 is reshaped: its
// products' and services' description lengths.
TEST_P(LooseInvoiceTest, YaverinPaging) {
  struct Case {
    int line;
    std::vector<int> products;  // description lengths
    std::vector<int> services;
    int pages;
  };
  for (const Case& c : std::vector<Case>{
           {__LINE__, std::vector<int>(10, 20), {30}, 1},      // ten product lines and a service: one page
           {__LINE__, std::vector<int>(11, 20), {}, 2},        // the eleventh goes on
           {__LINE__, {20, 20, 20, 20, 20, 20, 20, 20, 60, 20}, {}, 2},  // the 10th line a description's second
           {__LINE__, {20}, std::vector<int>(13, 30), 3},      // one product, thirteen services: ends
           {__LINE__, {}, {81, 160, 30}, 1},                   // 81 characters: the last one on its own line
       }) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TearDown();
    SetUp();
    Run("delete from korva_mat.item_nota_servico where sequencial_nota_saida = 8601");
    int key = 86900;  // past every demo item's key
    const auto insert = [&](const char* kind, int length, double value) {
      std::string text = std::string(kind) + std::to_string(key) + " ";
      while (static_cast<int>(text.size()) < length) text += static_cast<char>('a' + text.size() % 26);
      Run("insert into korva_mat.item_nota_servico (sequencial_item_servico, sequencial_nota_saida, tipo,"
          " codigo_produto, descricao, codigo_unidade_medida, quantidade, peso, valor_unitario, valor_total)"
          " values (:k, 8601, :t, '10010', :d, 'KG', 1, 1, :v, :v)",
          {{"K", Variant(key)}, {"T", Variant(std::string(kind))}, {"D", Variant(text)}, {"V", Variant(value)}});
      ++key;
    };
    for (int length : c.products) insert("P", length, 100);
    for (int length : c.services) insert("S", length, 10);
    ui.ExpectPrintPreview(true);
    EXPECT_FALSE(PrintLoose({8601}, &impressao_nota_avulsa_yaverin));
    ASSERT_EQ(c.pages, PageCount());
    EXPECT_EQ("I", Situation(8601));
    const auto at = [&](int page, int line, int column, int length) {
      std::string text = PageAt(page, line, column, length);
      text.erase(text.find_last_not_of(' ') + 1);
      return text;
    };
    EXPECT_EQ(c.pages > 1 ? "003101" : "", at(1, 69, 71, 6));  // the number of a page that goes on
    if (c.products.size() == 10 && c.products[8] == 60) {
      // The ninth product's second line would be the page's tenth: it waits
      // for the next page, under the carried total of nine products.
      EXPECT_EQ("A TRANSPORTAR....    900,00", at(1, 39, 28, 40));
      EXPECT_EQ("DE TRANSPORTE ..... 900,00", at(2, 26, 8, 40));
      EXPECT_EQ(5, static_cast<int>(at(2, 27, 16, 5).size()));
    }
    if (!c.services.empty() && c.services[0] == 81) {
      EXPECT_EQ(80, static_cast<int>(at(1, 52, 20, 90).size()));
      EXPECT_EQ(1, static_cast<int>(at(1, 53, 20, 10).size()));
      EXPECT_EQ(80, static_cast<int>(at(1, 54, 20, 90).size()));  // 160: two lines in one pass
      EXPECT_EQ(80, static_cast<int>(at(1, 55, 20, 90).size()));
    }
  }
}

// Oskelund's text file goes to the site's port PRN; a whole copy stays as
// Nota.txt in the folder the installation names (a private folder of the
// user's inside it). A port that refuses the job marks nothing printed.
class OskelundTest : public LooseInvoiceTest {
 protected:
  void SetUp() override {
    LooseInvoiceTest::SetUp();
    if (IsSkipped()) return;
    dir_ = std::filesystem::temp_directory_path() / ("quillet_oskelund_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "kept");
    ::setenv("QUILLET_PASTA_NOTA_TEXTO", (dir_ / "kept").c_str(), 1);
  }
  void TearDown() override {
    SetPrinterPorts({});
    ::unsetenv("QUILLET_PASTA_NOTA_TEXTO");
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
    LooseInvoiceTest::TearDown();
  }
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path Kept() const { return dir_ / "kept" / ("quillet-" + std::to_string(::getuid())) / "Nota.txt"; }
  std::filesystem::path dir_;
};

TEST_P(OskelundTest, SendsToThePortAndKeepsAWholeCopy) {
  SetPrinterPorts({{"PRN", {PrinterPort::Kind::Device, (dir_ / "prn").string()}}});
  EXPECT_FALSE(PrintLoose({8605}, &impressao_nota_avulsa_oskelund));
  const std::string sent = Read(dir_ / "prn");
  EXPECT_EQ(36, static_cast<int>(std::count(sent.begin(), sent.end(), '\n')));  // one page of 36 lines
  EXPECT_EQ(sent, Read(Kept()));
  EXPECT_EQ("I", Situation(8605));
}

TEST_P(OskelundTest, RefusedPortMarksNothing) {
  SetPrinterPorts({{"PRN", {PrinterPort::Kind::Device, (dir_ / "missing" / "prn").string()}}});
  bool failed = false;
  try {
    PrintLoose({8604}, &impressao_nota_avulsa_oskelund);
  } catch (const Exception&) {
    failed = true;
  }
  EXPECT_TRUE(failed);
  EXPECT_EQ("G", Situation(8604));
  EXPECT_FALSE(std::filesystem::exists(Kept()));
}

// A site that keeps its form count: the stored number is written back with
// series "U"; an invoice without a number is refused, the others printed.
TEST_P(OskelundTest, FormCountStoresTheNumberWithSeriesU) {
  SetPrinterPorts({{"PRN", {PrinterPort::Kind::Device, (dir_ / "prn").string()}}});
  Run("update korva.config_korva set controla_formulario = 1");
  Run("update korva_mat.nota_saida set nota_saida = null where sequencial_nota_saida = 8605");
  ui.ExpectDialog("não tem número", mrOk);
  EXPECT_FALSE(PrintLoose({8604, 8605}, &impressao_nota_avulsa_oskelund));
  EXPECT_EQ(0, ui.PendingAnswers());
  EXPECT_EQ("I", Situation(8604));
  EXPECT_EQ("U", Value("select serie from korva_mat.nota_saida where sequencial_nota_saida = 8604").AsString());
  EXPECT_EQ(1480, InvoiceNumber(8604).AsFloat());
  EXPECT_EQ("I", Situation(8605));  // printed before, untouched
  EXPECT_EQ("1", Value("select serie from korva_mat.nota_saida where sequencial_nota_saida = 8605").AsString());
}

INSTANTIATE_TEST_SUITE_P(Engines, OskelundTest, engines::kEngines, engines::EngineCaseName);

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

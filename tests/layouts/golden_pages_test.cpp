// To refresh goldens deliberately, run only the cases to rewrite with the variable set, e.g.
//   QUILLET_UPDATE_GOLDEN=1 build/tests/test_layouts --gtest_filter='Layouts/GoldenPagesTest.*/varnhelm_*'
// Only the files of the cases that ran are rewritten; then read `git diff tests/layouts/data`.
//
// Golden pages of the outgoing layouts: each case of the table shapes the demo
// data, selects its invoices as the host does, runs its layout routine, checks
// how the run ended and compares the page file with data/<golden>.txt. Every
// case runs on both engines against the same golden (cases on PostgreSQL are
// named <case>_PostgreSQL).
#include <string>
#include <tuple>
#include <vector>

#include "layouts/outgoing/outgoing_layouts.h"
#include "tests/layouts/layouts_fixture.h"
#include "tests/layouts/zulmaret_rows.h"

namespace {

// How a run ends: normally, silently (EAbort: item limit, hand-over), or with
// an error. `text` is the dialog shown before a silent end, or a part of the
// error's message.
struct Ending {
  enum Kind { kNormal, kSilent, kError } kind = kNormal;
  std::string text;
};
Ending Silent(std::string dialog = "") { return {Ending::kSilent, std::move(dialog)}; }
Ending Error(std::string message) { return {Ending::kError, std::move(message)}; }

class GoldenPagesTest;

struct GoldenCase {
  const char* name;                                // the test's name
  const char* golden;                              // data/<golden>.txt; nullptr: nothing printed
  TLayoutRoutine layout = nullptr;                 // a routine of TF_Nota_Faturada, or
  TServiceLayoutRoutine service = nullptr;         // one of TF_Nota_Avulsa (selection by CHAVE 3)
  std::vector<int> keys;
  int cursor = 0;                                  // the invoice under the host's cursor (0: the first key)
  double start = 0;                                // the start number the host passes
  Ending ending = {};
  int parameters_company = 0;                      // Q_Parametros left open on this company (0: closed)
  void (*arrange)(GoldenPagesTest&) = nullptr;     // shapes the demo data before the selection
  const char* situation = nullptr;                 // NOTA_SAIDA.SITUACAO of every key afterwards
  double counter1 = 0;                             // company 1's counter afterwards (0: not checked)
  // The fiscal classification list (SELECT DISTINCT without ORDER BY): each
  // engine gives its rows in an order of its own (MatchesGolden).
  std::vector<page_file::Place> unordered = {};
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

class GoldenPagesTest : public ServiceLayoutTest,
                        public ::testing::WithParamInterface<std::tuple<GoldenCase, engines::Engine>> {
 public:
  db::Connection& Host() { return *host; }
  using LayoutTest::Ddl;
  using LayoutTest::Run;

 protected:
  engines::Engine DatabaseEngine() const override { return std::get<1>(GetParam()); }
};

void ThreePagesOf1301(GoldenPagesTest& t) { SetRowsOfInvoice1301(t.Host(), 45); }
// Only the foreign customer's invoice reads the order observation.
void OrderObservationGone(GoldenPagesTest& t) {
  t.Ddl("alter table korva_ven.pedido rename column observacao_nota to obs_antiga");
}

// Invoice 11 printed before as 1501: a reprint shows 001501 and draws nothing.
void Invoice11PrintedAs1501(GoldenPagesTest& t) {
  t.Run("update korva_mat.nota_saida set situacao = 'I', nota_saida = 1501 where sequencial_nota_saida = 11");
}
// Invoice 1072 with 34 product rows and no body text: 17 on the first sheet,
// 16 on the second after the carried total, the last one on a third.
void Invoice1072With34Rows(GoldenPagesTest& t) {
  t.Run("update korva_mat.nota_saida set observacao_corpo = null where sequencial_nota_saida = 1072");
  t.Run("delete from korva_ven.item_saida_produto where sequencial_nota_saida = 1072");
  for (int i = 0; i < 34; ++i)
    t.Run("insert into korva_ven.item_saida_produto (sequencial_item_saida, sequencial_nota_saida, "
          "sequencial_produto, quantidade, peso, valor_unitario, valor_total, desconto, aliquota_icms, "
          "codigo_situacao_tributaria) values (:item, 1072, :produto, 1, 1, 10, 10, 0, 12, '000')",
          {{"ITEM", Variant(5000 + i)}, {"PRODUTO", Variant(1 + i % 5)}});
}

const char* const kItemLimit = "A nota possui mais itens que o permitido!";

const std::vector<GoldenCase> kCases = {
    // Dravenko and its plants Lemmadi and Parvik.
    {.name = "dravenko_one_page", .golden = "dravenko_one_page", .layout = &impressao_nota_saida_dravenko,
     .keys = {11}},
    {.name = "dravenko_item_limit", .golden = "dravenko_item_limit", .layout = &impressao_nota_saida_dravenko,
     .keys = {41}, .ending = Silent(kItemLimit)},
    // A company-4 invoice under the cursor: the Lemmadi plant prints the selection.
    {.name = "dravenko_company4_cursor", .golden = "dravenko_company4_cursor",
     .layout = &impressao_nota_saida_dravenko, .keys = {21, 11}, .cursor = 21, .ending = Silent()},
    // A company-5 invoice under the cursor: Dravenko hands over to Parvik.
    {.name = "dravenko_hands_over_to_parvik", .golden = "parvik_one_page",
     .layout = &impressao_nota_saida_dravenko, .keys = {31}, .ending = Silent()},
    {.name = "lemmadi_one_page", .golden = "lemmadi_one_page", .layout = &impressao_nota_saida_dravenko_lemmadi,
     .keys = {22}, .unordered = {{1, 62, 54, 2}}},
    {.name = "lemmadi_item_limit", .golden = "lemmadi_item_limit",
     .layout = &impressao_nota_saida_dravenko_lemmadi, .keys = {41}, .ending = Silent(kItemLimit)},
    {.name = "parvik_one_page", .golden = "parvik_one_page", .layout = &impressao_nota_saida_dravenko_parvik,
     .keys = {31}},
    // A reprint prints the stored number and takes none from the counter.
    {.name = "dravenko_reprint", .golden = "dravenko_reprint", .layout = &impressao_nota_saida_dravenko,
     .keys = {11}, .arrange = &Invoice11PrintedAs1501, .situation = "I", .counter1 = 1500},

    // Dravenko_Continuo: one page with freight, two pages of 30 items.
    {.name = "dravenko_continuo_one_page", .golden = "dravenko_continuo_one_page",
     .layout = &impressao_nota_saida_dravenko_continuo, .keys = {1081}, .unordered = {{1, 76, 88, 2}}},
    {.name = "dravenko_continuo_two_pages", .golden = "dravenko_continuo_two_pages",
     .layout = &impressao_nota_saida_dravenko_continuo, .keys = {1082}, .unordered = {{2, 76, 88, 2}}},
    // A company-4 invoice under the cursor: the Lemmadi layout prints it.
    {.name = "dravenko_continuo_hands_over_to_lemmadi", .golden = "lemmadi_one_page",
     .layout = &impressao_nota_saida_dravenko_continuo, .keys = {22}, .ending = Silent(),
     .unordered = {{1, 62, 54, 2}}},

    // Varnhelm: one page, two pages with a body text, a foreign customer.
    {.name = "varnhelm_one_page", .golden = "varnhelm_one_page", .layout = &impressao_nota_saida_varnhelm,
     .keys = {1071}, .unordered = {{1, 57, 1, 2}}},
    {.name = "varnhelm_two_pages", .golden = "varnhelm_two_pages", .layout = &impressao_nota_saida_varnhelm,
     .keys = {1072}, .unordered = {{2, 57, 1, 2}}},
    {.name = "varnhelm_foreign_customer", .golden = "varnhelm_foreign_customer",
     .layout = &impressao_nota_saida_varnhelm, .keys = {1073}, .unordered = {{1, 59, 1, 2}}},
    // 34 rows: three sheets, "Folha 01 / 03 - Continua..." to "Folha 03 / 03".
    {.name = "varnhelm_three_sheets", .golden = "varnhelm_three_sheets", .layout = &impressao_nota_saida_varnhelm,
     .keys = {1072}, .arrange = &Invoice1072With34Rows},
    // A database error on the second invoice: the first one is printed whole
    // (each invoice is a job of its own), the second not at all.
    {.name = "varnhelm_error_on_the_second_invoice", .golden = "varnhelm_one_page",
     .layout = &impressao_nota_saida_varnhelm,
     .keys = {1071, 1073}, .ending = Error("OBSERVACAO_NOTA"), .arrange = &OrderObservationGone,
     .unordered = {{1, 57, 1, 2}}},

    // Zulmaret: discount, group observation, note, freight ICMS note, first
    // title; 45 rows breaking after 20 and 19 rows with asterisks and
    // "DE TRANSPORTE"; ZulmaretNovo's IPI columns and a person at a rural
    // property with its own tax id.
    {.name = "zulmaret_one_page", .golden = "zulmaret_one_page", .layout = &impressao_nota_saida_zulmaret,
     .keys = {1300}},
    {.name = "zulmaret_three_pages", .golden = "zulmaret_three_pages", .layout = &impressao_nota_saida_zulmaret,
     .keys = {1301}, .arrange = &ThreePagesOf1301},
    {.name = "zulmaret_novo_two_invoices", .golden = "zulmaret_novo_two_invoices",
     .layout = &ImpressaoNotaSaidaZulmaretNovo, .keys = {1300, 1302}},

    // Corvanel, Ostwen (one page, three pages with carry lines) and Heskamor,
    // whose refused invoice is neither numbered nor written back.
    {.name = "corvanel_one_page", .golden = "corvanel_one_page", .layout = &impressao_nota_saida_corvanel,
     .keys = {1101}, .situation = "I", .counter1 = 1501},
    {.name = "corvanel_carry", .golden = "corvanel_carry", .layout = &impressao_nota_saida_corvanel,
     .keys = {1102}, .situation = "I", .counter1 = 1501, .unordered = {{3, 73, 3, 3}}},
    {.name = "ostwen_one_page", .golden = "ostwen_one_page", .layout = &impressao_nota_saida_dravenko_ostwen,
     .keys = {1101}, .situation = "I", .counter1 = 1501},
    {.name = "ostwen_carry", .golden = "ostwen_carry", .layout = &impressao_nota_saida_dravenko_ostwen,
     .keys = {1102}, .situation = "I", .counter1 = 1501, .unordered = {{3, 70, 3, 3}}},
    {.name = "heskamor_one_page", .golden = "heskamor_one_page", .layout = &ImpressaoNotaSaidaHeskamor,
     .keys = {1101}, .situation = "I", .counter1 = 1501},
    {.name = "heskamor_item_limit", .golden = "heskamor_item_limit", .layout = &ImpressaoNotaSaidaHeskamor,
     .keys = {1102}, .ending = Silent(kItemLimit), .situation = "G", .counter1 = 1500},

    // Lornavik and LornavikNorte, with Q_Parametros open as the host keeps it.
    {.name = "lornavik_one_page", .golden = "lornavik_one_page", .layout = &impressao_nota_saida_lornavik,
     .keys = {1201}, .parameters_company = 1},
    {.name = "lornaviknorte_one_page", .golden = "lornaviknorte_one_page",
     .layout = &impressao_nota_saida_lornaviknorte, .keys = {1203}, .parameters_company = 1},

    // Ostravel, Quentra and Wolbeck: a customer of Goias with five titles
    // (four printed), a body text of three lines and a long observation; a
    // foreign customer; the 21st item line refused with nothing printed.
    {.name = "ostravel_one_page", .golden = "ostravel_one_page", .layout = &impressao_nota_saida_ostravel,
     .keys = {1501}, .situation = "I", .counter1 = 1501},
    {.name = "ostravel_foreign_customer", .golden = "ostravel_foreign_customer",
     .layout = &impressao_nota_saida_ostravel, .keys = {1502}, .situation = "I", .counter1 = 1501},
    {.name = "ostravel_item_limit", .golden = nullptr, .layout = &impressao_nota_saida_ostravel,
     .keys = {1503}, .ending = Silent(kItemLimit), .situation = "G", .counter1 = 1500},
    {.name = "quentra_one_page", .golden = "quentra_one_page", .layout = &ImpressaoNotaSaidaQuentra,
     .keys = {1501}, .situation = "I", .counter1 = 1501},
    {.name = "wolbeck_one_page", .golden = "wolbeck_one_page", .layout = &impressao_nota_saida_wolbeck,
     .keys = {1501}, .situation = "I", .counter1 = 1501},

    // Ambrelios: one job, a page per invoice, each numbered from the counter
    // (a body text and long observation, five titles; a foreign customer).
    {.name = "ambrelios_two_invoices", .golden = "ambrelios_two_invoices",
     .layout = &impressao_nota_saida_ambrelios, .keys = {1501, 1502}, .parameters_company = 1,
     .situation = "I", .counter1 = 1502},

    // Calvadin: its own header query, one job, the running start number
    // stored with each invoice (five bills on three lines; one bill).
    {.name = "calvadin_two_invoices", .golden = "calvadin_two_invoices",
     .layout = &impressao_nota_saida_calvadin, .keys = {1501, 1502}, .start = 700, .situation = "I"},

    // Senquiro: numbered from the counter before the page, a product with its
    // observation, bills in reais and in dollars.
    {.name = "senquiro_two_invoices", .golden = "senquiro_two_invoices",
     .layout = &impressao_nota_saida_senquiro, .keys = {1501, 1502}, .situation = "I", .counter1 = 1502},

    // Mervanti: the wide form at 20 cpi, numbered from the counter.
    {.name = "mervanti_two_invoices", .golden = "mervanti_two_invoices",
     .layout = &impressao_nota_saida_mervanti, .keys = {1501, 1502}, .parameters_company = 1,
     .situation = "I", .counter1 = 1502},

    // Fennoris, the service loose invoice on TF_Nota_Avulsa.
    {.name = "fennoris_one_page", .golden = "fennoris_one_page",
     .service = &impressao_nota_saida_avulsa_servico_Fennoris, .keys = {1251}},
};

TEST_P(GoldenPagesTest, PrintsTheGoldenPages) {
  const GoldenCase& c = std::get<0>(GetParam());
  ASSERT_TRUE((c.layout == nullptr) != (c.service == nullptr)) << "a case runs one routine";
  if (c.arrange) c.arrange(*this);
  if (c.ending.kind == Ending::kSilent && !c.ending.text.empty()) ui.ExpectDialog(c.ending.text, mrOk);
  bool silent = false, failed = false;
  std::string message;
  try {
    if (c.service) {
      silent = PrintService(c.keys, c.service);
    } else {
      Select(c.keys, c.cursor);
      if (c.parameters_company != 0) {
        form->Q_Parametros->Close();
        form->Q_Parametros->ParamByName("codigo_empresa")->SetValue(Variant(c.parameters_company));
        form->Q_Parametros->Open();
      }
      silent = Print(c.layout, c.start);
    }
  } catch (const Exception& e) {
    failed = true;
    message = e.Message;
  }

  switch (c.ending.kind) {
    case Ending::kNormal:
      EXPECT_FALSE(silent) << "ended silently";
      EXPECT_FALSE(failed) << message;
      break;
    case Ending::kSilent:
      EXPECT_TRUE(silent) << "did not end silently";
      EXPECT_FALSE(failed) << message;
      EXPECT_EQ(0, ui.PendingAnswers()) << "the dialog \"" << c.ending.text << "\" was not shown";
      break;
    case Ending::kError:
      EXPECT_TRUE(failed) << "no error";
      EXPECT_NE(std::string::npos, message.find(c.ending.text)) << message;
      break;
  }
  EXPECT_TRUE(ui.Failures().empty()) << ui.Failures().front();
  for (TRDprint* p : {form->RDprint, form->RDprint1, form->RDprint2, form->RDprint3, form->RDprint4,
                      form->RDPrintDup, impressora.get()})
    EXPECT_FALSE(p->Aberto()) << "a report was left open";

  if (c.golden) {
    EXPECT_TRUE(MatchesGolden(c.golden, c.unordered));
  } else {
    EXPECT_TRUE(NothingPrinted());
  }
  if (c.situation) {
    for (int key : c.keys) EXPECT_EQ(c.situation, Situation(key)) << key;
  }
  if (c.counter1 != 0) {
    EXPECT_EQ(c.counter1, Counter(1));
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, GoldenPagesTest, ::testing::Combine(::testing::ValuesIn(kCases), engines::kEngines),
                         engines::TableCaseName());

}  // namespace

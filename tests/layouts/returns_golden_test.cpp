// To refresh goldens deliberately:
//   QUILLET_UPDATE_GOLDEN=1 build/tests/test_layouts --gtest_filter='Returns/ReturnGoldenTest.*'
//
// Golden pages of the return layouts: each case selects demo returns as the
// host does, puts the form's cursor on one, runs a layout routine, checks how
// the run ended, the page file, and what was written back. Every case runs on
// both engines against the same golden (<case>_PostgreSQL on the server).
#include <string>
#include <tuple>
#include <vector>

#include "tests/layouts/returns_fixture.h"

namespace {

struct ReturnEnding {
  enum Kind { kNormal, kSilent } kind = kNormal;
  std::string dialog;  // shown before the end ("" : none)
};
ReturnEnding Silent(std::string dialog = "") { return {ReturnEnding::kSilent, std::move(dialog)}; }

struct ReturnCase {
  const char* name;
  const char* golden;  // data/<golden>.txt; nullptr: nothing printed
  TReturnLayoutRoutine layout;
  std::vector<int> keys;
  int cursor = 0;
  ReturnEnding ending = {};
  std::vector<int> written{};  // returns printed ("I") with their entry invoice's number afterwards
  std::vector<int> kept{};     // returns whose state and number stay as they were
};

void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }

class ReturnGoldenTest : public ReturnLayoutTest,
                         public ::testing::WithParamInterface<std::tuple<ReturnCase, engines::Engine>> {
 protected:
  engines::Engine DatabaseEngine() const override { return std::get<1>(GetParam()); }
};

const char* const kItemLimit = "A nota possui mais itens que o permitido!";

const std::vector<ReturnCase> kCases = {
    // Dravenko: a page with a discount line and two referenced invoices.
    {.name = "dravenko_one_page", .golden = "return_dravenko_one_page",
     .layout = &impressao_nota_devolucao_dravenko, .keys = {101}, .written = {101}},
    // A natural person and an observation of two lines joined and cut in pieces.
    {.name = "dravenko_person_observation", .golden = "return_dravenko_person_observation",
     .layout = &impressao_nota_devolucao_dravenko, .keys = {102}, .written = {102}},
    // 21 rows: refused before anything of it is placed; nothing written.
    {.name = "dravenko_item_limit", .golden = nullptr, .layout = &impressao_nota_devolucao_dravenko,
     .keys = {103}, .ending = Silent(kItemLimit), .kept = {103}},
    // The pages of the returns before the refused one are sent: they were written back.
    {.name = "dravenko_item_limit_after_a_page", .golden = "return_dravenko_one_page",
     .layout = &impressao_nota_devolucao_dravenko, .keys = {101, 103}, .ending = Silent(kItemLimit),
     .written = {101}, .kept = {103}},
    // Printed before: its stored number again, nothing written. Cancelled:
    // printed, not written back.
    {.name = "dravenko_reprint_and_cancelled", .golden = "return_dravenko_reprint_and_cancelled",
     .layout = &impressao_nota_devolucao_dravenko, .keys = {106, 107}, .kept = {106, 107}},
    // Company 4 and company 5 under the cursor: the plant prints the whole selection.
    {.name = "dravenko_company4_cursor", .golden = "return_lemmadi_two_returns",
     .layout = &impressao_nota_devolucao_dravenko, .keys = {104, 101}, .cursor = 104,
     .ending = Silent(), .written = {104, 101}},
    {.name = "dravenko_company5_cursor", .golden = "return_parvik_one_page",
     .layout = &impressao_nota_devolucao_dravenko, .keys = {105}, .ending = Silent(), .written = {105}},
    {.name = "lemmadi_two_returns", .golden = "return_lemmadi_two_returns",
     .layout = &impressao_nota_devolucao_dravenko_lemmadi, .keys = {104, 101}, .cursor = 104,
     .written = {104, 101}},
    {.name = "parvik_one_page", .golden = "return_parvik_one_page",
     .layout = &impressao_nota_devolucao_dravenko_pavrik, .keys = {105}, .written = {105}},
    // Continuo: company 4 to Lemmadi, any other to Parvik; it ends normally.
    {.name = "continuo_company4", .golden = "return_lemmadi_two_returns",
     .layout = &impressao_nota_devolucao_dravenko_continuo, .keys = {104, 101}, .cursor = 104,
     .written = {104, 101}},
    {.name = "continuo_company5", .golden = "return_parvik_one_page",
     .layout = &impressao_nota_devolucao_dravenko_continuo, .keys = {105}, .written = {105}},
    {.name = "continuo_company2", .golden = "return_parvik_company2",
     .layout = &impressao_nota_devolucao_dravenko_continuo, .keys = {101}, .written = {101}},
    {.name = "heskamor_one_page", .golden = "return_heskamor_one_page",
     .layout = &ImpressaoNotaDevolucaoHeskamor, .keys = {101}, .written = {101}},
    {.name = "heskamor_item_limit", .golden = nullptr, .layout = &ImpressaoNotaDevolucaoHeskamor,
     .keys = {103}, .ending = Silent(kItemLimit), .kept = {103}},
    {.name = "ostravel_two_returns", .golden = "return_ostravel_two_returns",
     .layout = &impressao_nota_devolucao_ostravel, .keys = {101, 102}, .written = {101, 102}},
    {.name = "quentra_one_page", .golden = "return_quentra_one_page",
     .layout = &ImpressaoNotaDevolucaoQuentra, .keys = {101}, .written = {101}},
    // Corvanel: one page; the last of 23 rows goes to a second sheet with the
    // return's two observation pieces (23 + 2 lines pass the 24 of a sheet);
    // 50 rows take three sheets (24, 23 and 3 with the carried totals).
    {.name = "corvanel_one_page", .golden = "return_corvanel_one_page",
     .layout = &impressao_nota_devolucao_dravenko_corvanel, .keys = {101}, .written = {101}},
    {.name = "corvanel_last_row_with_observation", .golden = "return_corvanel_last_row_with_observation",
     .layout = &impressao_nota_devolucao_dravenko_corvanel, .keys = {9201}, .written = {9201}},
    {.name = "corvanel_three_sheets", .golden = "return_corvanel_three_sheets",
     .layout = &impressao_nota_devolucao_dravenko_corvanel, .keys = {9202}, .written = {9202}},
    {.name = "corvanel_company4_cursor", .golden = "return_lemmadi_two_returns",
     .layout = &impressao_nota_devolucao_dravenko_corvanel, .keys = {104, 101}, .cursor = 104,
     .ending = Silent(), .written = {104, 101}},
    // Ostwen: 25 lines a first sheet, so 9201 fits one sheet; then two returns,
    // the second on three sheets.
    // Varnhelm: one sheet; 23 rows on two sheets; 34 rows on three sheets
    // labelled 01/03 to 03/03 (17, 16 and 1 rows with the carried totals).
    {.name = "varnhelm_one_sheet", .golden = "return_varnhelm_one_sheet",
     .layout = &impressao_nota_devolucao_varnhelm, .keys = {101}, .written = {101}},
    {.name = "varnhelm_two_and_three_sheets", .golden = "return_varnhelm_two_and_three_sheets",
     .layout = &impressao_nota_devolucao_varnhelm, .keys = {9201, 9203}, .written = {9201, 9203}},
    {.name = "ostwen_one_sheet_then_three", .golden = "return_ostwen_one_sheet_then_three",
     .layout = &impressao_nota_devolucao_dravenko_ostwen, .keys = {9201, 9202}, .written = {9201, 9202}},
};

TEST_P(ReturnGoldenTest, PrintsTheGoldenPages) {
  const ReturnCase& c = std::get<0>(GetParam());
  std::vector<std::pair<std::string, Variant>> before;
  for (int key : c.kept) before.emplace_back(ReturnState(key), ReturnColumn("numero_nota_entrada", key));
  if (!c.ending.dialog.empty()) ui.ExpectDialog(c.ending.dialog, mrOk);
  SelectReturns(c.keys, c.cursor);
  const bool silent = PrintReturns(c.layout);
  EXPECT_EQ(c.ending.kind == ReturnEnding::kSilent, silent);
  EXPECT_EQ(0, ui.PendingAnswers()) << "the dialog was not shown";
  EXPECT_TRUE(ui.Failures().empty()) << ui.Failures().front();
  EXPECT_FALSE(devolucao->RDprint1->Aberto()) << "a report was left open";
  if (c.golden) { EXPECT_TRUE(page_file::MatchesGolden(c.golden, PageText())); }
  else EXPECT_TRUE(NothingPrinted());
  for (int key : c.written) {
    EXPECT_EQ("I", ReturnState(key)) << key;
    EXPECT_EQ(Value("select nota_entrada from korva_mat.nota_entrada ne, korva_ven.devolucao_cliente dc "
                    "where ne.sequencial_nota_entrada = dc.sequencial_nota_entrada "
                    "and dc.id_devolucao_cliente = :k",
                    {{"K", Variant(key)}})
                  .AsFloat(),
              ReturnColumn("numero_nota_entrada", key).AsFloat())
        << key;
  }
  for (size_t k = 0; k < c.kept.size(); ++k) {
    EXPECT_EQ(before[k].first, ReturnState(c.kept[k])) << c.kept[k];
    EXPECT_EQ(before[k].second.AsString(), ReturnColumn("numero_nota_entrada", c.kept[k]).AsString())
        << c.kept[k];
  }
}

INSTANTIATE_TEST_SUITE_P(Returns, ReturnGoldenTest, ::testing::Combine(::testing::ValuesIn(kCases), engines::kEngines),
                         engines::TableCaseName());

}  // namespace

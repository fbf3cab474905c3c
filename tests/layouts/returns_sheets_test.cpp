// To refresh goldens deliberately:
//   QUILLET_UPDATE_GOLDEN=1 build/tests/test_layouts --gtest_filter='*ReturnSheets*'
//
// The return layouts of sheets of N rows with carry lines (Pellurin,
// Pellurin_Quimica, PellurinCP, Brisolet, Torvastel): their pages on one,
// two and three sheets, the sheet lines that count the sheets printed, the
// carried total of product rows only, Pellurin's hand-over of company 6,
// and PellurinCP's numbering in series 6 under the numbering lock.
#include <sstream>
#include <string>
#include <tuple>

#include "tests/layouts/returns_fixture.h"

namespace {

struct SheetsCase {
  const char* name;
  const char* golden;
  TReturnLayoutRoutine layout;
  std::vector<int> keys;
  int cursor = 0;
  bool silent = false;
  bool preview = false;  // the layout shows a preview: the user prints from it
  // The entry invoice's tax lines (SELECT DISTINCT without ORDER BY): in no
  // defined order (MatchesGolden).
  std::vector<page_file::Place> tax_lines = {};
};

void PrintTo(const SheetsCase& c, std::ostream* os) { *os << c.name; }

class ReturnSheetsGoldenTest : public ReturnLayoutTest,
                               public ::testing::WithParamInterface<std::tuple<SheetsCase, engines::Engine>> {
 protected:
  engines::Engine DatabaseEngine() const override { return std::get<1>(GetParam()); }
};

const std::vector<SheetsCase> kCases = {
    // 4 products, the discount line and the body observation's three pieces
    // (the first cut at its line break) on one sheet.
    {.name = "pellurin_one_sheet", .golden = "return_pellurin_one_sheet",
     .layout = &impressao_nota_devolucao_pellurin, .keys = {9301}},
    // 20 rows: 14 and 6 below the carry-in line; 30 rows: 14, 13 and 3,
    // labelled 01/03 to 03/03 (the sheet lines count each return's sheets).
    {.name = "pellurin_two_and_three_sheets", .golden = "return_pellurin_two_and_three_sheets",
     .layout = &impressao_nota_devolucao_pellurin, .keys = {9302, 9303}},
    // Company 6 under the cursor: the chemical plant's layout prints the selection.
    {.name = "pellurin_company6", .golden = "return_pellurin_quimica_one_sheet",
     .layout = &impressao_nota_devolucao_pellurin, .keys = {9304}, .silent = true},
    // Brisolet: the "KG" product's pieces in its description, a box product,
    // the discount line, the ICMS notes under the referenced invoice; 12 rows
    // on two sheets; 22 rows fill two sheets and no third is printed.
    {.name = "brisolet_one_sheet", .golden = "return_brisolet_one_sheet",
     .layout = &impressao_nota_devolucao_brisolet, .keys = {9401}},
    {.name = "brisolet_two_sheets", .golden = "return_brisolet_two_sheets",
     .layout = &impressao_nota_devolucao_brisolet, .keys = {9402, 9403}},
    // A Suframa customer of the Free Trade Zone category: the Suframa line
    // with its code after the Suframa discount line, and no ICMS rate.
    {.name = "brisolet_suframa", .golden = "return_brisolet_suframa",
     .layout = &impressao_nota_devolucao_brisolet, .keys = {9411}},
    {.name = "torvastel_one_and_two_sheets", .golden = "return_torvastel_one_and_two_sheets",
     .layout = &impressao_nota_devolucao_torvastel, .keys = {9401, 9403}, .preview = true},
    // LornavikNorte: one page per return, numbered from company 2's counter
    // (301, 302), the observation on two lines, the ICMS tax lines.
    {.name = "lornaviknorte_two_returns", .golden = "return_lornaviknorte_two_returns",
     .layout = &impressao_nota_devolucao_lornaviknorte, .keys = {9501, 9502}, .tax_lines = {{1, 53, 1, 2}}},
    {.name = "mervanti_two_returns", .golden = "return_mervanti_two_returns",
     .layout = &impressao_nota_devolucao_mervanti, .keys = {9501, 9502}, .preview = true,
     .tax_lines = {{1, 58, 1, 2}}},
};

TEST_P(ReturnSheetsGoldenTest, PrintsTheGoldenPagesAndWritesBack) {
  const SheetsCase& c = std::get<0>(GetParam());
  SelectReturns(c.keys, c.cursor);
  devolucao->RDprint1->OpcoesPreview.Preview = false;
  if (c.preview) ui.ExpectPrintPreview(true);
  EXPECT_EQ(c.silent, PrintReturns(c.layout));
  EXPECT_TRUE(ui.Failures().empty()) << ui.Failures().front();
  EXPECT_FALSE(devolucao->RDprint1->Aberto()) << "a report was left open";
  EXPECT_TRUE(MatchesGolden(c.golden, c.tax_lines));
  for (int key : c.keys) EXPECT_EQ("I", ReturnState(key)) << key;
}

INSTANTIATE_TEST_SUITE_P(Returns, ReturnSheetsGoldenTest,
                         ::testing::Combine(::testing::ValuesIn(kCases), engines::kEngines), engines::TableCaseName());

class ReturnSheetsTest : public ReturnLayoutTest {
 protected:
  Variant EntryNumber(int key) { return ReturnColumn("numero_nota_entrada", key); }
  // The total at the end of the carry line `literal` of page `page` ("": none).
  std::string CarriedTotal(int page, const std::string& literal) const {
    std::istringstream lines(PageTextOf(page));
    for (std::string line; std::getline(lines, line);)
      if (line.find(literal) != std::string::npos) {
        line = Trim(line);
        return line.substr(line.rfind(' ') + 1);
      }
    return "";
  }
};

TEST_F(ReturnSheetsTest, PellurinCpNumbersInSeries6AndEachNumberOnce) {
  // Highest series-6 invoice of company 6: entry 120, outgoing 118. 9305 and
  // 9306 draw 121 and 122 in one run (9306 on three sheets, its first
  // carry-out line over the authorisation text as the form has it); 9307,
  // printed before as 119, keeps it.
  SelectReturns({9305, 9306, 9307});
  EXPECT_FALSE(PrintReturns(&impressao_nota_devolucao_pellurincp));
  EXPECT_TRUE(page_file::MatchesGolden("return_pellurincp_numbers", PageText()));
  EXPECT_EQ(121, EntryNumber(9305).AsFloat());
  EXPECT_EQ(122, EntryNumber(9306).AsFloat());
  EXPECT_EQ(119, EntryNumber(9307).AsFloat());
  // The outgoing-invoice counter is not touched by entry-invoice numbers.
  EXPECT_EQ(600, Counter(6));
  // The numbers given are where the next-number query finds them: 9305,
  // numbered again, draws 123.
  Run("update korva_ven.devolucao_cliente set situacao = 'G' where id_devolucao_cliente = 9305");
  SelectReturns({9305});
  EXPECT_FALSE(PrintReturns(&impressao_nota_devolucao_pellurincp));
  EXPECT_EQ(123, EntryNumber(9305).AsFloat());
}

TEST_F(ReturnSheetsTest, PellurinCpWithoutSeries6IsRefusedAndTheOthersPrint) {
  // Company 2 has no series-6 invoice: its return is refused with nothing
  // printed or written; company 6's prints with 121.
  ui.ExpectDialog("A empresa 2 não tem nota fiscal da série 6 para dar número à devolução 9301: "
                  "ela não foi impressa nem marcada como impressa.",
                  mrOk);
  SelectReturns({9301, 9305});
  EXPECT_FALSE(PrintReturns(&impressao_nota_devolucao_pellurincp));
  EXPECT_EQ(0, ui.PendingAnswers());
  EXPECT_EQ(1, PageCount());
  EXPECT_EQ("G", ReturnState(9301));
  EXPECT_TRUE(EntryNumber(9301).IsNull());
  EXPECT_EQ(121, EntryNumber(9305).AsFloat());
}

TEST_F(ReturnSheetsTest, PellurinCpDrawsNoNumberForAReturnNotWrittenBack) {
  // The entry invoice is cancelled: its stored number (none) would be
  // printed, so nothing is drawn and the return is refused as without number.
  Run("update korva_mat.nota_entrada set situacao = 'C' where sequencial_nota_entrada = 9305");
  ui.ExpectDialog("A devolução 9305 não tem o número da nota fiscal de entrada gravado: ela não foi impressa nem "
                  "marcada como impressa.",
                  mrOk);
  SelectReturns({9305, 9306});
  EXPECT_FALSE(PrintReturns(&impressao_nota_devolucao_pellurincp));
  EXPECT_EQ(0, ui.PendingAnswers());
  EXPECT_TRUE(EntryNumber(9305).IsNull());
  EXPECT_EQ(121, EntryNumber(9306).AsFloat());
}

TEST_F(ReturnSheetsTest, MervantiNumbersAndWritesBackOnlyWhatIsPrintedFromThePreview) {
  // Left without printing: no number drawn, nothing written, the counter as it was.
  SelectReturns({9501, 9502});
  ui.ExpectPrintPreview(false);
  EXPECT_FALSE(PrintReturns(&impressao_nota_devolucao_mervanti));
  EXPECT_TRUE(NothingPrinted());
  EXPECT_EQ(300, Counter(2));
  EXPECT_EQ("G", ReturnState(9501));
  EXPECT_TRUE(EntryNumber(9501).IsNull());
  // Printed from the preview: 301 and 302, the counter at 302.
  ui.ExpectPrintPreview(true);
  EXPECT_FALSE(PrintReturns(&impressao_nota_devolucao_mervanti));
  EXPECT_EQ(2, PageCount());
  EXPECT_EQ(301, EntryNumber(9501).AsFloat());
  EXPECT_EQ(302, EntryNumber(9502).AsFloat());
  EXPECT_EQ(302, Counter(2));
}

TEST_F(ReturnSheetsTest, LornavikNorteCancelledEntryInvoiceDrawsNoNumber) {
  // 9501's entry invoice is cancelled: it would not be written back, so it
  // draws nothing (and, without a stored number, is refused); 9502 takes 301.
  Run("update korva_mat.nota_entrada set situacao = 'C' where sequencial_nota_entrada = 9501");
  ui.ExpectDialog("A devolução 9501 não tem o número", mrOk);
  SelectReturns({9501, 9502});
  EXPECT_FALSE(PrintReturns(&impressao_nota_devolucao_lornaviknorte));
  EXPECT_EQ(1, PageCount());
  EXPECT_TRUE(EntryNumber(9501).IsNull());
  EXPECT_EQ(301, EntryNumber(9502).AsFloat());
  EXPECT_EQ(301, Counter(2));
}

TEST_F(ReturnSheetsTest, BrisoletPrintsNoIcmsNoteWhenTheBaseIsTheProductsTotal) {
  Run("update korva_mat.nota_entrada set base_icms = total_produtos where sequencial_nota_entrada = 9401");
  SelectReturns({9401});
  EXPECT_FALSE(PrintReturns(&impressao_nota_devolucao_brisolet));
  EXPECT_EQ(std::string::npos, PageText().find("Base de calculo reduzida"));
  EXPECT_NE(std::string::npos, PageText().find("ENTRADA DEVOLUCAO REFERENTE A:"));
}

// A discount line that ends the first sheet, ahead of the carry lines: the
// carried total is that of the product rows alone. Return 9402 gets a sheet
// of rows less one of 10,00 each, then its invoice's promotional discount
// (3,00) and a granted one (5,00): the first discount fills the first sheet,
// the second goes below the carry-in line of the next.
TEST_F(ReturnSheetsTest, DiscountLineBeforeTheCarryLinesIsNotCarried) {
  struct Case {
    const char* name;
    TReturnLayoutRoutine layout;
    int rows_per_sheet;
    bool preview;
  };
  for (const Case& c : std::vector<Case>{{"brisolet", &impressao_nota_devolucao_brisolet, 11, false},
                                         {"torvastel", &impressao_nota_devolucao_torvastel, 15, true}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Run("delete from korva_ven.devolucao_cliente_item where id_devolucao_cliente_nota = 9402");
    const int products = c.rows_per_sheet - 1;
    for (int i = 0; i < products; ++i)
      Run("insert into korva_ven.devolucao_cliente_item (id_devolucao_cliente_item, id_devolucao_cliente_nota, "
          "sequencial_produto, quantidade, peso, valor_unitario, codigo_almoxarifado) "
          "values (:i, 9402, 3, 1, 1, 10, 1)",
          {{"I", Variant(940250 + i)}});
    Run("insert into korva_mat.nota_saida_desconto (sequencial_nota_saida, tipo, percentual, valor) "
        "values (9401, 'CO', 1, 5)");
    SelectReturns({9402});
    devolucao->RDprint1->OpcoesPreview.Preview = false;
    if (c.preview) ui.ExpectPrintPreview(true);
    EXPECT_FALSE(PrintReturns(c.layout));
    ASSERT_EQ(2, PageCount());
    EXPECT_NE(std::string::npos, PageTextOf(1).find("DESCONTO")) << "no discount line before the carry-out line";
    const std::string carried = FormatFloat("###,###,##0.00", products * 10.0);
    EXPECT_EQ(carried, CarriedTotal(1, "A TRANSPORTAR"));
    EXPECT_EQ(carried, CarriedTotal(2, "DE TRANSPORTE"));
  }
}

}  // namespace

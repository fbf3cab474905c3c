// The return layouts of sheets of N rows with carry lines (Pellurin,
// Pellurin_Quimica, PellurinCP, Brisolet, Torvastel) and the one-page
// returns of LornavikNorte and Mervanti: the carried total of product rows
// only, PellurinCP's numbering in series 6 under the numbering lock, and the
// numbers drawn only for what is printed and written back. Their pages on
// one, two and three sheets: golden_test.cpp.
#include <sstream>
#include <string>

#include "tests/layouts/returns_fixture.h"

namespace {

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

// The numbers PellurinCP gives are where its next-number query finds them:
// after 9305, 9306 and 9307 (121, 122, and 119 kept), 9305 numbered again
// draws 123.
TEST_F(ReturnSheetsTest, PellurinCpNumbersEachNumberOnce) {
  SelectReturns({9305, 9306, 9307});
  EXPECT_FALSE(PrintReturns(&impressao_nota_devolucao_pellurincp));
  EXPECT_EQ(122, EntryNumber(9306).AsFloat());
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

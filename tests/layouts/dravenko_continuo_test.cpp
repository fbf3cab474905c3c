// Layout Dravenko_Continuo on the demo invoices 1081 (one page, freight) and
// 1082 (30 items, two pages): the page break after 25 body lines with its
// carry lines and fillers, the hand-over of companies 4 and 5, the freight
// line of a company in "MS", the start number, and that no item limit applies.
#include "tests/layouts/paged_layout_fixture.h"

namespace {

class ContinuoTest : public PagedLayoutTest {
 protected:
  // Invoice 1082 with `lines` body lines: its 22 items, `lines` - 23
  // observations of one piece each, and the freight line last.
  void BodyLines(int lines) {
    Run("update korva_mat.nota_saida set observacao_corpo = null where sequencial_nota_saida = 1082");
    Run("delete from korva_mat.observacao_nota_saida where sequencial_nota_saida = 1082");
    for (int i = 1; i <= lines - 23; ++i)
      Run("insert into korva_mat.observacao_nota_saida (sequencial_nota_saida, sequencia, origem, observacao) "
          "values (1082, :i, 'F', 'Observacao fiscal ' || :i)",
          {{"I", Variant(i)}});
  }
};

// 25 body lines fit the first page; the 26th (here the freight line) goes to
// line 29 of page 2 after the carried total on line 28, and page 1 ends with
// the carry-out line on line 53 and the fillers. Observation lines count as
// body lines; the totals belong to the last page only.
TEST_F(ContinuoTest, TwentySixthBodyLineStartsTheSecondPage) {
  struct Case {
    int line;
    int body_lines;
    int pages;
  };
  for (const Case& c : std::vector<Case>{{__LINE__, 25, 1}, {__LINE__, 26, 2}}) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    TearDown();
    SetUp();
    BodyLines(c.body_lines);
    Select({1082});
    EXPECT_FALSE(Print(&impressao_nota_saida_dravenko_continuo));
    ASSERT_EQ(c.pages, PageCount());
    EXPECT_NE("", Trim(PageAt(1, 52, 14, 30))) << "the 25th line is on line 52";
    const std::string total = Trim(PageAt(c.pages, 59, 145, 14));
    EXPECT_NE("", total) << "the invoice total on the last page";
    if (c.pages == 1) {
      EXPECT_EQ("", Trim(PageAt(1, 53, 1, 80)));
      continue;
    }
    const std::string carried = FormatFloat("##,###,##0.00", FirstItemsTotal(1082, 22));
    EXPECT_EQ("A TRANSPORTAR....           " + carried, Trim(PageAt(1, 53, 10, 60)));
    EXPECT_EQ("DE TRANSPORTE....           " + carried, Trim(PageAt(2, 28, 10, 60)));
    EXPECT_EQ("VENDA SOB. CLAUSULA CIF.", PageAt(2, 29, 11, 24));
    for (const auto& [line, column] : std::vector<std::pair<int, int>>{{57, 19}, {59, 145}, {67, 151}})
      EXPECT_EQ("********", PageAt(1, line, column, 8)) << line << "," << column;
    EXPECT_EQ("", Trim(PageAt(1, 85, 100, 30))) << "no stub total on a continued page";
    // The number heads every page, at lines 4 and 85.
    const std::string number = FormatFloat("000000", Counter(1));
    for (int page : {1, 2})
      for (int line : {4, 85})
        EXPECT_NE(std::string::npos, PageAt(page, line, 140, 20).find(number)) << page << "/" << line;
  }
}

// No item limit: the demo invoice with the most items of another company
// prints whole, over as many pages as it needs, and is written back.
TEST_F(ContinuoTest, LongInvoicesAreNeverRefused) {
  const double counter = Counter(2);
  Select({41});
  EXPECT_FALSE(Print(&impressao_nota_saida_dravenko_continuo));
  EXPECT_TRUE(ui.Dialogs().empty());
  EXPECT_GE(PageCount(), 2);
  EXPECT_EQ("I", Situation(41));
  EXPECT_EQ(counter + 1, Counter(2));
}

// The company under the cursor decides: company 5 sends the whole selection
// to Parvik, the company-1 invoice too (one page each, no carry lines).
TEST_F(ContinuoTest, CompanyFiveUnderTheCursorHandsOverToParvik) {
  Select({31, 1081}, 31);
  EXPECT_TRUE(Print(&impressao_nota_saida_dravenko_continuo));
  EXPECT_EQ("I", Situation(31));
  EXPECT_EQ("I", Situation(1081));
  EXPECT_EQ(2, PageCount());
  EXPECT_EQ(std::string::npos, PageText().find("TRANSPORTE"));
}

TEST_F(ContinuoTest, CompanyInMatoGrossoDoSulPrintsTheFreightTax) {
  Run("update korva_fis.empresa set uf = 'MS' where codigo_empresa = 1");
  Select({1081});
  EXPECT_FALSE(Print(&impressao_nota_saida_dravenko_continuo));
  const std::string text = PageText();
  // "Valor ICMS Frete:" at column 42 ends where its amount starts, at 58.
  EXPECT_NE(std::string::npos, text.find("Base Calculo FRETE:   250,00   Valor ICMS Frete    30,00 Aliq: 12,00"));
  EXPECT_EQ(std::string::npos, text.find("CLAUSULA CIF"));
}

// With a start number the two invoices take 500 and 501; the counter follows
// the written numbers and never goes back.
TEST_F(ContinuoTest, StartNumberNumbersInOrder) {
  SetCounter(1, 100);
  Select({1081, 1082});
  EXPECT_FALSE(Print(&impressao_nota_saida_dravenko_continuo, 500));
  EXPECT_EQ(500, InvoiceNumber(1081).AsFloat());
  EXPECT_EQ(501, InvoiceNumber(1082).AsFloat());
  EXPECT_EQ(501, Counter(1));
  EXPECT_EQ(502, form->NumeroNotaAtual);
  EXPECT_EQ("501-1", Value("select numero_titulo from korva_fin.titulo_receber "
                           "where sequencial_titulo_receber = 1002").AsString());
}

}  // namespace

namespace {

// An error on the last page of a two-page invoice (the driver's query fails):
// nothing is written, the counter stays, the lock is gone and the report that
// had two pages already is discarded, not left open.
TEST_F(ContinuoTest, ErrorOnTheLastPageLeavesNothingBehind) {
  const double counter = Counter(1);
  host->Execute("ALTER TABLE \"KORVA_RH.FUNCIONARIO\" RENAME TO \"KORVA_RH.FUNCIONARIO_ANTIGO\"", {});
  Select({1082});
  EXPECT_THROW(Print(&impressao_nota_saida_dravenko_continuo), EDatabaseError);
  EXPECT_EQ("G", Situation(1082));
  EXPECT_TRUE(InvoiceNumber(1082).IsNull());
  EXPECT_EQ(counter, Counter(1));
  EXPECT_FALSE(host->InTransaction());
  EXPECT_FALSE(form->RDprint->Aberto());
}

}  // namespace

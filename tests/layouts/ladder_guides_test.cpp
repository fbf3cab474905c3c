// The transit guides on the ladder run and the Lornavik guide: the remark's
// steps at their boundaries, a guide over two pages carrying its remark once
// (on its last page, a page of the remark alone with its own zero totals),
// the series "1" printed as "3" where the layout says so, the Pavrel footer
// by the place it is printed, the Fennori shift and page, the DIVERSOS
// decision per guide, and the Lornavik guide's order by product on a copy of
// the host's query.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/layouts/certificates_fixture.h"
#include "tests/layouts/layouts_fixture.h"

namespace {

const std::string kCruzes(120, 'x');

// `length` characters of a remark without blanks.
std::string Remark(int length) {
  std::string text;
  for (int k = 0; k < length; ++k) text += static_cast<char>('a' + k % 26);
  return text;
}

class LadderGuideTest : public OnBothEngines<WithCertificateForm<LayoutTest>> {
 protected:
  // The page file emptied before the next print.
  void ClearPages() { std::filesystem::remove(sink->Path()); }
  // The lines of page `page` with `text` at `column`.
  std::vector<int> LinesWith(int page, int column, const std::string& text) const {
    std::vector<int> lines;
    for (int line = 1; line <= 60; ++line)
      if (PageAt(page, line, column, static_cast<int>(text.size())) == text) lines.push_back(line);
    return lines;
  }
  // The lines of page `page` from `first` to `last` that hold something at `column`.
  std::vector<int> LinesFilled(int page, int column, int first, int last) const {
    std::vector<int> lines;
    for (int line = first; line <= last; ++line)
      if (!Trim(PageAt(page, line, column, 1)).empty()) lines.push_back(line);
    return lines;
  }

  void SetUp() override {
    OnBothEngines<WithCertificateForm<LayoutTest>>::SetUp();
    if (!IsSkipped()) design_ = certificado->Q_Relatorio->SQL().Text();
  }
  // Invoice `key` as the host reads it, or `rows` generated rows of one consignee.
  void Prepare(int key, int rows = 0) {
    certificado->Q_Relatorio->Close();
    certificado->Q_Relatorio->SQL().SetText(design_);
    PrepareCertificateForm(key);
    if (rows > 0) SetRows(std::vector<CertificateRow>(rows, {"Consignatario A", "Goiania - GO"}));
  }

 private:
  std::string design_;
};

std::vector<int> Range(int first, int last) {
  std::vector<int> lines;
  for (int line = first; line <= last; ++line) lines.push_back(line);
  return lines;
}

TEST_P(LadderGuideTest, TheRemarkTakesOneLineAStarted120CharactersUpToEight) {
  // The standard Dravenko guide (invoice 8132, by-products only): two items
  // on lines 17 and 18, the item area ends on line 33.
  struct Case {
    std::string remark;
    int steps;
    const char* last_piece_ends;  // "" : no mark
  };
  for (const Case& c : std::vector<Case>{{"", 0, ""},
                                         {" \r\n \t\r\n", 0, ""},
                                         {Remark(1), 1, ""},
                                         {Remark(120), 1, ""},
                                         {Remark(121), 2, ""},
                                         {Remark(840), 7, ""},
                                         {Remark(841), 8, ""},
                                         {Remark(960), 8, ""},
                                         {Remark(961), 8, "..."},
                                         {Remark(2000), 8, "..."}}) {
    SCOPED_TRACE(c.remark.size());
    ClearPages();
    Prepare(8132, 2);
    certificado->Memo1->SetText(c.remark);
    ASSERT_FALSE(PrintCertificateOnForm(&impressao_guia_transito_dravenko));
    ASSERT_EQ(1, PageCount());
    const int limit = 33 - c.steps;  // G: the last line struck out
    EXPECT_EQ(Range(19, limit), LinesWith(1, 8, kCruzes));
    EXPECT_EQ(Range(limit + 1, 33), LinesFilled(1, 8, limit + 1, 34));
    if (*c.last_piece_ends) {
      EXPECT_EQ("...", PageAt(1, 33, 8 + 117, 3));
    }
  }
}

TEST_P(LadderGuideTest, AGuideOverTwoPagesPrintsItsRemarkOnceOnItsLastPage) {
  // The standard Dravenko guide: 17 item lines from line 17, a remark of one line.
  struct Case {
    int items;
    int pages;
    int last_item_line;        // of the last page
    std::string last_totals;   // weight on the last page's footer
  };
  for (const Case& c : std::vector<Case>{{16, 1, 32, "160,000"}, {17, 2, 0, "0,000"}, {20, 2, 19, "30,000"}}) {
    SCOPED_TRACE(c.items);
    ClearPages();
    Prepare(8132, c.items);
    certificado->Memo1->SetText("Carga lacrada na origem.");
    ASSERT_FALSE(PrintCertificateOnForm(&impressao_guia_transito_dravenko));
    ASSERT_EQ(c.pages, PageCount());
    EXPECT_EQ(std::vector<int>{33}, LinesWith(c.pages, 8, "Carga lacrada na origem."));
    if (c.pages == 2) {
      EXPECT_TRUE(LinesWith(1, 8, "Carga lacrada na origem.").empty()) << "the first page carries items only";
      EXPECT_EQ("Item 17", PageAt(1, 33, 8, 7));
      EXPECT_EQ("170,000", Trim(PageAt(1, 35, 80, 15)));
    }
    const int crossed_from = c.last_item_line == 0 ? 17 : c.last_item_line + 1;
    EXPECT_EQ(Range(crossed_from, 32), LinesWith(c.pages, 8, kCruzes));
    EXPECT_EQ(c.last_totals, Trim(PageAt(c.pages, 35, 80, 15)));
  }
}

TEST_P(LadderGuideTest, SeriesOneIsPrintedAsThreeWhereTheLayoutSaysSo) {
  struct Case {
    const char* layout;
    TCertificateLayoutRoutine routine;
    const char* series;
    int line, column;
    const char* printed;
  };
  for (const Case& c : std::vector<Case>{
           {"Dravenko", &impressao_guia_transito_dravenko, "1", 35, 60, "3"},
           {"Dravenko", &impressao_guia_transito_dravenko, "2", 35, 60, "2"},
           {"Dravenko Corvanel", &impressao_guia_transito_dravenko_corvanel, "1", 29, 60, "3"},
           {"Dravenko Pavrel", &ImpressaoGuiaTransitoDravenkoPavrel, "1", 35, 60, "1"},
           {"Fennori", &impressao_guia_transito_fennori, "1", 33, 48, "1"},
           {"Velquor", &impressao_certificado_sanitario_velquor, "1", 34, 60, "1"}}) {
    SCOPED_TRACE(std::string(c.layout) + " series " + c.series);
    ClearPages();
    pedido_certificado.serie = c.series;
    Prepare(8132);
    ASSERT_FALSE(PrintCertificateOnForm(c.routine));
    EXPECT_EQ(std::string(c.printed) + " ", PageAt(1, c.line, c.column, 2));
  }
}

TEST_P(LadderGuideTest, PavrelPlacesItsFooterByWhereItIsPrinted) {
  // Thirteen items: twelve on page 1 (a break inside the items), the 13th on
  // line 15 of page 2 (the end), never on the footer's line 27.
  struct Case {
    int key;  // 8132: standard arrangement; 8131: edible
    int copies_column[2];
    int three_column[2];  // the "3" of series "1"
  };
  for (const Case& c : std::vector<Case>{{8132, {89, 104}, {53, 53}}, {8131, {89, 89}, {60, 53}}}) {
    SCOPED_TRACE(c.key);
    ClearPages();
    Prepare(c.key, 13);
    ASSERT_FALSE(PrintCertificateOnForm(&impressao_guia_transito_pavrel));
    ASSERT_EQ(2, PageCount());
    EXPECT_EQ("Item 13", PageAt(2, 15, 20, 7));
    EXPECT_EQ("81013/1234", PageAt(2, 15, 7, 10));
    EXPECT_EQ(Range(16, 26), LinesWith(2, 8, kCruzes));
    for (int page : {1, 2}) {
      SCOPED_TRACE(page);
      EXPECT_EQ("03", PageAt(page, 34, c.copies_column[page - 1], 2));
      EXPECT_EQ("3", PageAt(page, 27, c.three_column[page - 1], 1));
      EXPECT_EQ("SIF - 1234", PageAt(page, 31, 40, 10)) << "the row's SIF, not the typed one";
    }
  }
}

TEST_P(LadderGuideTest, FennoriMovesEveryColumnLeftWhenTheRemarkTakesEightLines) {
  struct Case {
    int length;
    int steps;
    int shift;
  };
  for (const Case& c : std::vector<Case>{{917, 7, 0}, {918, 8, -7}, {1048, 8, -7}, {1200, 8, -7}}) {
    SCOPED_TRACE(c.length);
    ClearPages();
    Prepare(8132, 2);
    certificado->Memo1->SetText(Remark(c.length));
    ASSERT_FALSE(PrintCertificateOnForm(&impressao_guia_transito_fennori));
    ASSERT_EQ(1, PageCount());
    EXPECT_EQ("Item 01", PageAt(1, 17, 8 + c.shift, 7));
    EXPECT_EQ("901", PageAt(1, 33, 25 + c.shift, 3));
    EXPECT_EQ(Range(19, 30 - c.steps), LinesWith(1, 8 + c.shift, std::string(131, 'x')));
    EXPECT_EQ(Range(31 - c.steps, 30), LinesFilled(1, 8 + c.shift, 31 - c.steps, 30));
    if (c.length > 1048) {
      EXPECT_EQ("...", PageAt(1, 30, 8 + c.shift + 128, 3));
    }
    // The date line on the last line of the 48-line page the guide sets.
    EXPECT_EQ(48, certificado->RDprint1->TamanhoQteLinhas);
    EXPECT_FALSE(Trim(PageAt(1, 48, 80 + c.shift, 2)).empty());
  }
}

TEST_P(LadderGuideTest, EachGuideDecidesItsOwnDiversosAndPrintsTheFirstRowsConsignee) {
  PrepareCertificateForm(8132);
  SetRows({{"Consignatario A", "Goiania - GO"}, {"Consignatario B", "Anapolis - GO"}});
  ASSERT_FALSE(PrintCertificateOnForm(&impressao_guia_transito_dravenko));
  EXPECT_TRUE(certificado->ConsignatarioDiversos);
  EXPECT_EQ("Consignatario A", PageAt(1, 39, 107, 15));
  // The next guide from the same form, another invoice and consignee.
  Prepare(8134);
  ASSERT_FALSE(PrintCertificateOnForm(&impressao_guia_transito_dravenko));
  EXPECT_FALSE(certificado->ConsignatarioDiversos);
  EXPECT_EQ("Distribuidora Paulista", PageAt(2, 40, 107, 22));
}

TEST_P(LadderGuideTest, LornavikSortsByProductOnACopyOfTheHostsQuery) {
  const std::string design = certificado->Q_Relatorio->SQL().Text();
  for (int print = 1; print <= 2; ++print) {
    SCOPED_TRACE(print);
    ClearPages();
    Prepare(8131);
    ASSERT_FALSE(PrintCertificateOnForm(&impressao_guia_transito_lornavik));
    EXPECT_EQ(design, certificado->Q_Relatorio->SQL().Text());
    ASSERT_EQ(2, PageCount());
    // Fourteen cuts without a product first (by description), then by product code.
    EXPECT_EQ("Carne bovina resfriada - Acem", PageAt(1, 12, 5, 29));
    EXPECT_EQ("CARNE BOVINA RESFRIADA - PICANHA", PageAt(1, 26, 5, 32));
    EXPECT_EQ("CARNE SUINA RESFRIADA - CARCACA", PageAt(2, 12, 5, 31));
    EXPECT_EQ("FARINHA DE PENAS", PageAt(2, 16, 5, 16));
  }
}

TEST_P(LadderGuideTest, LornavikPrintsItsRemarkOnceAndCutsItWithAMark) {
  struct Case {
    int items;
    int remark;
    int pages;
    int star_line;  // the line of 126 "*" on the last page
    bool cut;
  };
  for (const Case& c : std::vector<Case>{{5, 0, 1, 17, false},
                                         {13, 100, 1, 25, false},
                                         {14, 100, 2, 12, false},
                                         {2, 3000, 2, 12, true}}) {
    SCOPED_TRACE(std::to_string(c.items) + " items, remark " + std::to_string(c.remark));
    ClearPages();
    Prepare(8132, c.items);
    certificado->Memo1->SetText(Remark(c.remark));
    ASSERT_FALSE(PrintCertificateOnForm(&impressao_guia_transito_lornavik));
    ASSERT_EQ(c.pages, PageCount());
    EXPECT_EQ(std::vector<int>{c.star_line}, LinesWith(c.pages, 5, std::string(126, '*')));
    if (c.remark == 0) {
      EXPECT_EQ(std::vector<int>{}, LinesFilled(1, 5, 18, 26));
      continue;
    }
    EXPECT_EQ("Obs:abc", PageAt(c.pages, c.star_line + 1, 5, 7));
    EXPECT_EQ(c.cut ? "..." : "XXX", PageAt(c.pages, 26, 5 + 123, 3));
    if (c.pages == 2) {
      EXPECT_EQ("0,00", Trim(PageAt(2, 27, 96, 9))) << "the remark's page has its own totals";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, LadderGuideTest, engines::kEngines, engines::EngineCaseName);

}  // namespace

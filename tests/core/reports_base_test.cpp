// The base reports' frame: title, product line, issue date and page number,
// printing of an empty data set by generation, and the company logo loaded
// once per report (none, or a failure reading it, leaves the image empty).
#include <gtest/gtest.h>

#include <memory>

#include "core/reports/relatorio_default.h"
#include "core/reports/relatorio_default5.h"
#include "reports_fixture.h"

namespace reports_test {
namespace {

using BaseReportTest = ReportsTest;

// Both generations behind one face, for table-driven cases.
struct Generation {
  const char* name;
  // Builds a new report on each call, so no state of an earlier print carries over.
  std::function<std::unique_ptr<TQuickRep>()> make;
  // Reaches the logo through the concrete class. The cast is to a reference, so a function paired
  // with the wrong report throws std::bad_cast instead of giving a null pointer.
  std::function<TQRImage*(TQuickRep&)> logo;
  const char* product_line;
  const char* header_line;
  const char* footer_line;
  // Whether a data set without rows still gives a page.
  bool prints_empty;
};

// The generations differ in the blank before the product line, in the names of the frame's lines
// and in what they do with no rows. A further report class only needs a row here to run through
// every test that loops over the table.
const Generation kGenerations[] = {
    {"TF_Relatorio_Default", [] { return std::make_unique<TF_Relatorio_Default>(); },
     [](TQuickRep& r) { return dynamic_cast<TF_Relatorio_Default&>(r).QRImage1; },
     "KORVA - Sistemas Corporativos", "QRShape1", "QRShape3", false},
    {"TF_Relatorio_Default5", [] { return std::make_unique<TF_Relatorio_Default5>(); },
     [](TQuickRep& r) { return dynamic_cast<TF_Relatorio_Default5&>(r).QRImage1; },
     " KORVA - Sistemas Corporativos", "QRShape2", "ShapeRodape", true},
};

// Writes the logo of company 1 as a blob parameter, so bytes outside the text range go in
// unchanged. It changes the database only; a report that has already loaded its logo doesn't see
// it.
void SetLogo(const std::string& bytes) {
  TQuery q;
  q.SetDatabaseName("Data_Base");
  q.SQL().SetText("UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = :LOGO WHERE CODIGO_EMPRESA = 1");
  q.ParamByName("LOGO")->SetAsBlob(bytes);
  q.ExecSQL();
}

TEST_F(BaseReportTest, FrameOfEachGeneration) {
  AddProducts(2);
  for (const Generation& g : kGenerations) {
    SCOPED_TRACE(g.name);
    std::unique_ptr<TQuickRep> report = g.make();
    EXPECT_EQ(poPortrait, report->Page().Orientation());
    EXPECT_EQ(10, report->Page().LeftMargin());
    EXPECT_EQ(10, report->Page().BottomMargin());
    EXPECT_TRUE(report->FirstPageHeader());
    EXPECT_TRUE(report->LastPageFooter());
    report->SetDataSet(query_);
    // A fixed print time makes the text of QRSysData1 predictable.
    report->SetPrintDateTime(EncodeDateTime(2024, 6, 3, 14, 5, 9, 0));
    const TQRPreparedReport& prepared = report->Prepare();
    ASSERT_EQ(1, prepared.PageCount());
    const TQRPreparedPage& page = prepared.pages[0];
    struct Text { const char* item; std::string text; };
    for (const Text& t : {Text{"QRLabel1", "Título do Relatório"}, Text{"QRLabel4", g.product_line},
                          Text{"QRLabel5", "Emissão:"}, Text{"QRSysData1", "03/06/2024 14:05:09"},
                          Text{"QRLabel6", "Página:"}, Text{"QRSysData2", "1"}}) {
      const TQRPreparedItem* item = page.Find(t.item);
      // ASSERT and not EXPECT, because the item is dereferenced on the next line.
      ASSERT_NE(nullptr, item) << t.item;
      EXPECT_EQ(t.text, item->JoinedText()) << t.item;
    }
    EXPECT_NE(nullptr, page.Find(g.header_line));
    EXPECT_NE(nullptr, page.Find(g.footer_line));
    // Title and page number end at the right margin; the footer sits at the page's foot.
    const TQRPreparedItem* title = page.Find("QRLabel1");
    // 200 is the 210 width of an A4 page less a margin of 10.
    EXPECT_NEAR(200, title->left + title->width, 0.01);
    const TQRPreparedItem* number = page.Find("QRSysData2");
    EXPECT_NEAR(200, number->left + number->width, 0.01);
    // From the page height of 297, the bottom margin of 10 and the footer's height are taken off,
    // which gives the top of the footer; the page number has to lie below that.
    EXPECT_GT(number->top, 297 - 10 - report_frame::kFooterHeight);
  }
  TF_Relatorio_Default5 second;
  EXPECT_EQ("Visualização", second.ReportTitle());
}

TEST_F(BaseReportTest, EmptyDataSetPrintsOnlyInTheSecondGeneration) {
  for (const Generation& g : kGenerations) {
    SCOPED_TRACE(g.name);
    std::unique_ptr<TQuickRep> report = g.make();
    report->SetDataSet(query_);
    // Pages are counted in the PDF bytes themselves. No products were added, so the query is
    // empty: the first generation gives 0 pages, the second 1.
    EXPECT_EQ(g.prints_empty ? 1u : 0u, PdfPageSizes(report->PdfBytes()).size());
    // Both reports share the query, so it is closed before the next one uses it.
    query_->Close();
  }
}

TEST_F(BaseReportTest, CompanyLogoReplacesTheDesignPictureOncePerReport) {
  // The length is passed explicitly: 4 bytes plus the 8 characters of " logo um" make 12, and the
  // second text makes 14 in the same way. It has to follow any change of the text.
  const std::string first_logo("\xFF\xD8\xFF\xE0 logo um", 12);
  const std::string second_logo("\xFF\xD8\xFF\xE0 logo dois", 14);
  for (const Generation& g : kGenerations) {
    SCOPED_TRACE(g.name);
    SetLogo(first_logo);
    std::unique_ptr<TQuickRep> report = g.make();
    TQRImage* image = g.logo(*report);
    // Creating the report leaves the design picture in place; the company's logo comes only with
    // Prepare.
    EXPECT_EQ(report_frame::DesignLogoBytes(), image->Picture().Bytes());
    EXPECT_TRUE(image->Stretch());

    const TQRPreparedItem* item = report->Prepare().pages.at(0).Find("QRImage1");
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(first_logo, *item->picture);
    // Tag goes to 1 once the logo was looked up, and a later Prepare of the same report keeps that
    // picture.
    EXPECT_EQ(1, image->Tag());

    SetLogo(second_logo);  // a second print keeps the logo it loaded
    item = report->Prepare().pages.at(0).Find("QRImage1");
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(first_logo, *item->picture);

    std::unique_ptr<TQuickRep> fresh = g.make();
    EXPECT_EQ(second_logo, *fresh->Prepare().pages.at(0).Find("QRImage1")->picture);
  }
}

TEST_F(BaseReportTest, NoLogoOrAFailureLeavesTheImageEmptyAndTheReportPrints) {
  struct Case {
    int line;
    std::function<void()> arrange;
  };
  // The order matters: dropping the table can't be undone within the test, so the case that needs
  // the company row runs first.
  const Case cases[] = {
      {__LINE__, [] {}},  // the demo company has no logo
      {__LINE__, [this] { conn_->Execute(R"(DROP TABLE "KORVA_FIS.EMPRESA")", {}); }},
  };
  for (const Case& c : cases) {
    c.arrange();
    for (const Generation& g : kGenerations) {
      SCOPED_TRACE("case at line " + std::to_string(c.line) + ", " + g.name);
      std::unique_ptr<TQuickRep> report = g.make();
      const TQRPreparedReport& prepared = report->Prepare();
      ASSERT_EQ(1, prepared.PageCount());
      // An empty picture puts no item on the page at all, while the title checked below is still
      // printed.
      EXPECT_EQ(nullptr, prepared.pages[0].Find("QRImage1"));
      EXPECT_TRUE(g.logo(*report)->Picture().Empty());
      EXPECT_NE(nullptr, prepared.pages[0].Find("QRLabel1"));
    }
  }
}

TEST_F(BaseReportTest, DisabledLogoImageIsLeftAlone) {
  SetLogo(std::string("\xFF\xD8\xFF\xE0 logo", 9));
  TF_Relatorio_Default5 report;
  // With the image disabled the lookup is skipped: although a logo is stored, Tag stays 0 and the
  // design picture remains.
  report.QRImage1->SetEnabled(false);
  report.Prepare();
  EXPECT_EQ(0, report.QRImage1->Tag());
  EXPECT_EQ(report_frame::DesignLogoBytes(), report.QRImage1->Picture().Bytes());
}

}  // namespace
}  // namespace reports_test

// Listing reports built from grids and views: placement of the generated
// columns, the landscape switch with the footer shift, columns left out when
// they do not fit even in landscape, which columns each overload takes with
// their captions and alignments, the pages of the PDF, and a grid without data.
#include <gtest/gtest.h>

#include "core/reports/listagem.h"
#include "core/reports/listagem5.h"
#include "core/reports/listing_columns.h"
#include "reports_fixture.h"

namespace reports_test {
namespace {

// Positions pass through floating-point unit conversions, so they are compared within a millionth
// of a millimetre.
constexpr double kMmTolerance = 1e-6;
// A4 is 210 x 297 mm; at 72 points to the inch that gives 595.28 x 841.89.
constexpr double kA4ShortPt = 595.28, kA4LongPt = 841.89;

using ListingTest = ReportsTest;

// Each case builds its own grid and report, so nothing carries over. The first column starts at 1
// and each next one 10 units after the right edge of the last kept one: widths 100 and 200 give
// lefts 1 and 1 + 100 + 10 = 111. A right edge past 718 turns the page, as in the third case,
// where 621 + 200 = 821.
TEST_F(ListingTest, ColumnsFromLeftToRightTurningLandscapeAndDroppingWhatDoesNotFit) {
  // Portrait detail band: 190 mm = 718 units; landscape: 277 mm = 1047 units.
  struct Case {
    // Source line of the table row, put in the trace so that a failure points at its case.
    int line;
    std::vector<int> widths;
    // Runs parallel to kept: entry i of both describes the same printed column.
    std::vector<int> kept_lefts;  // left edge of each kept column, in grid units
    std::vector<int> kept;        // 1-based numbers of the kept columns
    bool landscape;
  };
  // In the fourth case the fifth column gets left 621 + 200 + 10 = 831 and ends at 831 + 150 =
  // 981, inside the 1047 units.
  const Case cases[] = {
      {__LINE__, {100, 200}, {1, 111}, {1, 2}, false},
      {__LINE__, {717}, {1}, {1}, false},  // right edge 718: still inside the portrait band
      {__LINE__, {300, 300, 200}, {1, 311, 621}, {1, 2, 3}, true},
      // The 4th ends at 1131 and is left out; the 5th is placed after the
      // 3rd again and fits.
      {__LINE__, {300, 300, 200, 300, 150}, {1, 311, 621, 831}, {1, 2, 3, 5}, true},
      {__LINE__, {1100}, {}, {}, true},  // wider than any page: turned and still dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    std::vector<std::pair<std::string, int>> columns;
    // The same field serves for every column, since only the widths matter here; the controls are
    // told apart by column number.
    for (int w : c.widths) columns.push_back({"NOME", w});
    TDBGrid* grid = NewGrid(columns);
    TF_Listagem report;
    // Read before CriaRelatorio, which moves these controls when it turns the page; read later,
    // they would already hold the shift.
    const double footer_lefts[] = {report.QRLabel5->Left(), report.QRSysData1->Left(),
                                   report.QRLabel6->Left(), report.QRSysData2->Left()};
    report.CriaRelatorio(grid);

    EXPECT_EQ(c.landscape ? poLandscape : poPortrait, report.Page().Orientation());
    // The constant is in grid units and Left() in millimetres, so it is converted before the two
    // are added.
    const double shift = c.landscape ? PixelsToMm(listing::kLandscapeShift) : 0;
    const TQRPrintable* footer[] = {report.QRLabel5, report.QRSysData1, report.QRLabel6,
                                    report.QRSysData2};
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(footer_lefts[i] + shift, footer[i]->Left(), kMmTolerance) << footer[i]->Name();
    EXPECT_EQ(report.QRSysData2->Right(), report.QRSysData2->Left() + report.QRSysData2->Width());

    // A wrong count must end the test here, because the loop below indexes both bands up to
    // kept.size().
    ASSERT_EQ(c.kept.size(), static_cast<size_t>(report.ColumnHeaderBand1->ControlCount()));
    ASSERT_EQ(c.kept.size(), static_cast<size_t>(report.DetailBand1->ControlCount()));
    for (size_t i = 0; i < c.kept.size(); ++i) {
      const TQRPrintable* label = report.ColumnHeaderBand1->Controls(i);
      const TQRPrintable* text = report.DetailBand1->Controls(i);
      // i is the position in the band, while the name carries the grid's column number: in the
      // fourth case control 3 is QRLabelColuna5.
      EXPECT_EQ("QRLabelColuna" + IntToStr(c.kept[i]), label->Name());
      EXPECT_NEAR(PixelsToMm(c.kept_lefts[i]), label->Left(), kMmTolerance);
      // kept counts from 1 and widths from 0, hence the - 1: column 5 reads widths[4], which is
      // 150.
      EXPECT_NEAR(PixelsToMm(c.widths[c.kept[i] - 1]), label->Width(), kMmTolerance);
      // Title and data must line up exactly, so no tolerance is given.
      EXPECT_EQ(label->Left(), text->Left());
      EXPECT_EQ(label->Width(), text->Width());
      // The band's width is read after the report is built, so the limit is that of the final
      // orientation.
      EXPECT_LE(text->Right(), report.DetailBand1->Width());
    }
  }
}

// The columns start at 1, 131, 541 and 851. CADASTRO ends at 541 + 300 = 841, past the portrait
// 718, so the page turns; OBS would end at 851 + 400 = 1251, past the landscape 1047, so it is
// dropped.
TEST_F(ListingTest, WideListingPrintsLandscapePagesWithTheRowsAndTheFooterOnTheRight) {
  AddProducts(60);
  TDBGrid* grid = NewGrid({{"CODIGO", 120}, {"NOME", 400}, {"CADASTRO", 300}, {"OBS", 400}});
  TF_Listagem report;
  report.CriaRelatorio(grid);
  report.QRLabel1->SetCaption("Listagem Produtos");

  const std::string pdf = report.PdfBytes();
  const std::vector<PageSize> pages = PdfPageSizes(pdf);
  // 60 x 14 = 840 units, while the whole landscape sheet is 210 mm high, about 794 units, even
  // before margins and other bands.
  ASSERT_EQ(2u, pages.size()) << "60 rows of 14 units do not fit one landscape page";
  for (const PageSize& page : pages) {
    EXPECT_NEAR(kA4LongPt, page.width, 0.5);
    EXPECT_NEAR(kA4ShortPt, page.height, 0.5);
  }

  const TQRPreparedReport& prepared = report.Prepared();
  const TQRPreparedPage& first = prepared.pages.at(0);
  EXPECT_EQ(std::vector<std::string>({"Título CODIGO", "Título NOME", "Título CADASTRO"}),
            [&] {
              // Only the titles found are collected, so a dropped column shortens the list instead
              // of leading to a null item.
              std::vector<std::string> titles;
              for (int n = 1; n <= 4; ++n)
                if (auto* item = first.Find("QRLabelColuna" + IntToStr(n)))
                  titles.push_back(item->JoinedText());
              return titles;
            }());
  EXPECT_EQ(nullptr, first.Find("QRDBTextColuna4")) << "OBS does not fit even in landscape";
  const auto names = first.FindAll("QRDBTextColuna2");
  // front() on an empty vector is undefined, so the test stops here if no row was printed.
  ASSERT_FALSE(names.empty());
  EXPECT_EQ("Produto 1", names.front()->JoinedText());
  EXPECT_EQ("Listagem Produtos", first.Find("QRLabel1")->JoinedText());
  // The page number moved with the footer: its right edge was the portrait
  // band's (10 mm margin + 190 mm).
  const TQRPreparedItem* page_number = prepared.pages.at(1).Find("QRSysData2");
  ASSERT_NE(nullptr, page_number);
  EXPECT_EQ("2", page_number->JoinedText());
  // Left and width are added because it is the right edge that is known: 200 mm from the sheet's
  // edge in portrait, plus the shift.
  EXPECT_NEAR(10 + 190 + PixelsToMm(listing::kLandscapeShift),
              page_number->left + page_number->width, 0.01);
}

// The columns end at 81 and 291, well inside 718, so the second generation has no reason to turn
// the page.
TEST_F(ListingTest, NarrowListingStaysPortrait) {
  AddProducts(3);
  TF_Listagem5 report;
  report.CriaRelatorio(NewGrid({{"CODIGO", 80}, {"NOME", 200}}));
  const std::vector<PageSize> pages = PdfPageSizes(report.PdfBytes());
  ASSERT_EQ(1u, pages.size());
  EXPECT_NEAR(kA4ShortPt, pages[0].width, 0.5);
  EXPECT_NEAR(kA4LongPt, pages[0].height, 0.5);
  // The column yields one item per printed row, so three products give three.
  EXPECT_EQ(3u, report.Prepared().pages[0].FindAll("QRDBTextColuna2").size());
}

// Each overload over the same fields: CODIGO (number), NOME (text), CADASTRO
// (date) with NOME hidden, and FOTO (blob).
TEST_F(ListingTest, EachOverloadTakesItsColumnsCaptionsAndAlignments) {
  AddProducts(1);
  query_->Open();
  struct Expected {
    std::vector<std::string> captions;
    std::vector<TAlignment> title_alignments;
    std::vector<TAlignment> data_alignments;
    std::vector<std::string> fields;
  };
  // Gathers what the bands hold in control order, so one comparison covers both which columns were
  // taken and their sequence. The style checks sit inside it and so apply to every overload tried
  // below.
  auto read = [](TQRBand* header, TQRBand* detail) {
    Expected got;
    for (TQRPrintable* p : header->ControlList()) {
      auto* label = dynamic_cast<TQRLabel*>(p);
      got.captions.push_back(label->Caption());
      got.title_alignments.push_back(label->Alignment());
      EXPECT_TRUE(label->Font().Bold);
      EXPECT_FALSE(label->AutoSize());
      EXPECT_TRUE(label->Transparent());
    }
    for (TQRPrintable* p : detail->ControlList()) {
      auto* text = dynamic_cast<TQRDBText*>(p);
      got.data_alignments.push_back(text->Alignment());
      got.fields.push_back(text->DataField());
      EXPECT_FALSE(text->AutoSize());
    }
    return got;
  };

  // TDBGrid: the first generation takes the grid's alignments, the second
  // aligns by field type and prints the hidden column too.
  TDBGrid* grid = NewGrid({{"CODIGO", 60}, {"NOME", 150}, {"CADASTRO", 90}, {"FOTO", 50}});
  // Title and data of this column get different alignments, so taking one for the other would
  // show.
  grid->Columns()[0]->Title().SetAlignment(taCenter);
  grid->Columns()[0]->SetAlignment(taRightJustify);
  grid->Columns()[2]->SetAlignment(taCenter);
  grid->Columns()[1]->SetVisible(false);
  {
    SCOPED_TRACE("TF_Listagem, TDBGrid");
    TF_Listagem report;
    report.CriaRelatorio(grid);
    EXPECT_EQ(query_, report.DataSet());
    Expected got = read(report.ColumnHeaderBand1, report.DetailBand1);
    EXPECT_EQ(std::vector<std::string>({"Título CODIGO", "Título CADASTRO", "Título FOTO"}),
              got.captions);
    EXPECT_EQ(std::vector<TAlignment>({taCenter, taLeftJustify, taLeftJustify}),
              got.title_alignments);
    // FOTO's alignment was not set here, so the grid's own value is expected instead of a fixed
    // one.
    EXPECT_EQ(std::vector<TAlignment>({taRightJustify, taCenter, grid->Columns()[3]->Alignment()}),
              got.data_alignments);
    EXPECT_EQ(std::vector<std::string>({"CODIGO", "CADASTRO", "FOTO"}), got.fields);
  }
  {
    SCOPED_TRACE("TF_Listagem5, TDBGrid");
    TF_Listagem5 report;
    report.CriaRelatorio(grid);
    Expected got = read(report.ColumnHeaderBand1, report.DetailBand1);
    EXPECT_EQ(std::vector<std::string>(
                  {"Título CODIGO", "Título NOME", "Título CADASTRO", "Título FOTO"}),
              got.captions);
    // The number goes right and the text, date and blob go left; the taCenter settings on the grid
    // have no effect here.
    const std::vector<TAlignment> by_type{taRightJustify, taLeftJustify, taLeftJustify,
                                          taLeftJustify};
    EXPECT_EQ(by_type, got.title_alignments);
    EXPECT_EQ(by_type, got.data_alignments);
  }

  // Views: captions from the columns; texts, numbers and dates to the right.
  auto add_columns = [](auto* view) {
    // The lambda is generic because the table view and the banded view are unrelated types to it,
    // sharing only the calls used here.
    for (const char* field : {"CODIGO", "NOME", "CADASTRO", "FOTO"}) {
      auto* column = view->CreateColumn();
      column->DataBinding().FieldName = field;
      column->SetCaption(std::string("Coluna ") + field);
      column->SetWidth(70);
    }
    // Index 1 is NOME, the second field created above.
    view->Columns(1)->SetVisible(false);
  };
  // Unlike the grid overload of the same class, text and dates go right here; only the blob stays
  // left.
  const std::vector<TAlignment> view_alignments{taRightJustify, taRightJustify, taRightJustify,
                                                taLeftJustify};
  {
    SCOPED_TRACE("TF_Listagem5, table view");
    auto* view = new TcxGridDBTableView(&holder_);
    view->DataController().SetDataSource(source_);
    add_columns(view);
    TF_Listagem5 report;
    report.CriaRelatorio(view);
    Expected got = read(report.ColumnHeaderBand1, report.DetailBand1);
    // The table view prints the hidden NOME as well, so all four captions are expected.
    EXPECT_EQ(std::vector<std::string>(
                  {"Coluna CODIGO", "Coluna NOME", "Coluna CADASTRO", "Coluna FOTO"}),
              got.captions);
    EXPECT_EQ(view_alignments, got.title_alignments);
    EXPECT_EQ(view_alignments, got.data_alignments);
  }
  {
    SCOPED_TRACE("TF_Listagem5, banded view");
    auto* view = new TcxGridDBBandedTableView(&holder_);
    view->AddBand("Produto");
    view->DataController().SetDataSource(source_);
    add_columns(view);
    TF_Listagem5 report;
    report.CriaRelatorio(view);
    Expected got = read(report.ColumnHeaderBand1, report.DetailBand1);
    // The banded view leaves the hidden NOME out, unlike the table view, and the remaining columns
    // keep their order.
    EXPECT_EQ(std::vector<std::string>({"Coluna CODIGO", "Coluna CADASTRO", "Coluna FOTO"}),
              got.captions);
    EXPECT_EQ(std::vector<TAlignment>({taRightJustify, taRightJustify, taLeftJustify}),
              got.data_alignments);
    EXPECT_EQ(std::vector<std::string>({"CODIGO", "CADASTRO", "FOTO"}), got.fields);
  }
}

// Covers all four overloads with a null data set: each must build without columns and still give a
// one-page PDF.
TEST_F(ListingTest, WithoutDataSetTheListingIsEmptyButPrints) {
  auto* grid = new TDBGrid(&holder_);  // no data source
  auto* view = new TcxGridDBTableView(&holder_);
  // The view does have a column, so an empty detail band can only come from the missing data set.
  view->CreateColumn()->DataBinding().FieldName = "NOME";
  auto* banded = new TcxGridDBBandedTableView(&holder_);
  TF_Listagem first;
  first.CriaRelatorio(grid);
  TF_Listagem5 second;
  second.CriaRelatorio(grid);
  TF_Listagem5 from_view;
  from_view.CriaRelatorio(view);
  TF_Listagem5 from_banded;
  from_banded.CriaRelatorio(banded);
  // The reports are of two classes, so they are checked through pointers to their common base.
  for (TQuickRep* report : std::initializer_list<TQuickRep*>{&first, &second, &from_view,
                                                             &from_banded}) {
    SCOPED_TRACE(report->Name());
    EXPECT_EQ(nullptr, report->DataSet());
    EXPECT_EQ(1u, PdfPageSizes(report->PdfBytes()).size());
  }
  EXPECT_EQ(0, first.ColumnHeaderBand1->ControlCount());
  EXPECT_EQ(0, from_view.DetailBand1->ControlCount());
}

}  // namespace
}  // namespace reports_test

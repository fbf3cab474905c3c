// The PDF and where it goes: page sizes and orientation read back from the
// PDF bytes, a listing too wide for a portrait page, pictures, the preview
// file in the output's folder and the printer hand-over.
#include <cairo.h>
#include <unistd.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>

#include "platform/forms/scripted_ui.h"
#include "platform/reports/report_builder.h"
#include "platform/reports/report_output.h"
#include "tests/reports/report_fixture.h"

namespace {

namespace fs = std::filesystem;

// A4 in PDF points, at 72 to the inch: 210 / 25.4 * 72 = 595.2756 and 297 / 25.4 * 72 = 841.8898.
constexpr double kA4W = 595.2756, kA4H = 841.8898;

class ReportOutputTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    // The process id and the test's name keep parallel runs, and tests within one run, out of each
    // other's folder.
    dir_ = fs::temp_directory_path() / ("quillet_reports_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids come round again, so a folder left by an interrupted run is emptied first.
    // Leftover files would upset the numbered preview names and the check that printing leaves the
    // folder empty.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    ReportTest::TearDown();
  }

  // A file that cannot be opened reads as an empty string, so a missing PDF shows up in the
  // caller's comparison and not here.
  static std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path dir_;
};

TEST_F(ReportOutputTest, PdfPagesFollowTheOrientation) {
  // In portrait 23 details of 10 mm fit on a page, so 30 records take two pages, 23 and 7.
  AddRows(30);
  BuildReport();
  std::string pdf = report_->PdfBytes();
  ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
  auto boxes = PdfPageBoxes(pdf);
  ASSERT_EQ(boxes.size(), 2u);
  for (const PdfPageBox& box : boxes) {
    EXPECT_NEAR(box.width, kA4W, 0.01);
    EXPECT_NEAR(box.height, kA4H, 0.01);
  }

  report_->Page().SetOrientation(poLandscape);
  // The band follows the page at once, before any new layout: 297 mm less two margins of 10 mm.
  EXPECT_DOUBLE_EQ(detail_->Width(), 277);
  boxes = PdfPageBoxes(report_->PdfBytes());
  // A landscape page holds 190 - 38 = 152 mm of body: 15 details, 30 records in 2 pages
  // and the summary on a third.
  ASSERT_EQ(boxes.size(), 3u);
  for (const PdfPageBox& box : boxes) {
    EXPECT_NEAR(box.width, kA4H, 0.01);
    EXPECT_NEAR(box.height, kA4W, 0.01);
  }
}

// A listing built in code from column widths, as a list form's grid gives
// them: columns placed one after the other, the page turned to landscape
// when one does not fit, and columns that still do not fit left out.
TEST_F(ReportOutputTest, ListingWiderThanAPortraitPage) {
  AddRows(3);
  BuildReport();
  // A deleted control leaves its band, so Controls(0) is the next one each time and the count
  // falls to zero.
  for (TQRBand* band : {columns_, detail_})
    while (band->ControlCount() > 0) delete band->Controls(0);
  struct GridColumn { const char* field; double width_px; };
  const std::vector<GridColumn> grid = {{"CODIGO_EMPRESA", 120}, {"DATA", 150},
                                        {"CHAVE", 300},          {"ESPECIE", 150},
                                        {"DOCUMENTO", 200},      {"DESCRICAO", 400}};
  std::vector<std::string> kept;
  for (const GridColumn& column : grid) {
    // The first column starts at 1 mm, and each later one 2 mm after the rightmost edge of the
    // columns kept so far.
    double left = columns_->ControlCount() == 0 ? 1 : columns_->RightMostEdge() + 2;
    auto* label = Label(columns_, std::string("Col") + column.field, column.field, left, 1,
                        PixelsToMm(column.width_px));
    // With automatic sizing off the label keeps the width the grid gave it, whatever its caption.
    // The field's text below takes the same width, so heading and data line up.
    label->SetAutoSize(false);
    auto* text = new TQRDBText(detail_);
    text->SetName(std::string("Txt") + column.field);
    text->SetDataSet(query_.get());
    text->SetDataField(column.field);
    text->SetAutoSize(false);
    text->SetBounds(left, 1, label->Width(), 5);
    // The page turns at most once, because the second condition fails when it is already
    // landscape. The fit is then asked again below, since the turn has widened the band.
    if (!detail_->ContentFits() && report_->Page().Orientation() == poPortrait)
      report_->Page().SetOrientation(poLandscape);
    // A column that still does not fit is dropped from both bands. Deleting the label also brings
    // the rightmost edge back, so the next column would start where this one did. The loop goes
    // on, so a narrower column further along could still be taken.
    if (!detail_->ContentFits()) {
      delete label;
      delete text;
      continue;
    }
    kept.push_back(column.field);
  }
  EXPECT_EQ(kept, (std::vector<std::string>{"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE",
                                            "DOCUMENTO"}));
  EXPECT_EQ(report_->Page().Orientation(), poLandscape);
  std::string pdf = report_->PdfBytes();
  auto boxes = PdfPageBoxes(pdf);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NEAR(boxes[0].width, kA4H, 0.01);
  EXPECT_NEAR(boxes[0].height, kA4W, 0.01);
  // PdfBytes has already laid the report out, so the prepared pages are read here without another
  // Prepare.
  const TQRPreparedPage& page = report_->Prepared().pages.at(0);
  EXPECT_DOUBLE_EQ(page.width, 297);
  // One item for each of the three records.
  EXPECT_EQ(page.FindAll("TxtCHAVE").size(), 3u);
  EXPECT_EQ(page.Find("TxtDESCRICAO"), nullptr);
  // The right-aligned title follows the wider page.
  const TQRPreparedItem* title = page.Find("Titulo");
  // 297 mm of page less the 10 mm right margin.
  EXPECT_NEAR(title->left + title->width, 287, 1e-9);
  std::ofstream(dir_ / "listing.pdf", std::ios::binary) << pdf;
}

// A PNG made with cairo, a BMP written by hand and bytes of no known kind:
// all print (the last as a placeholder) without failing the report.
TEST_F(ReportOutputTest, PicturesOfEveryKindPrint) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 20);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.8, 0.1, 0.1);
  cairo_paint(cr);
  cairo_destroy(cr);
  std::string png;
  // Cairo takes a plain C function, so the lambda captures nothing and reaches the string through
  // the closure pointer. It may be called several times, hence the append.
  cairo_surface_write_to_png_stream(
      surface,
      [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &png);
  cairo_surface_destroy(surface);

  // 2 x 2, 24 bits, bottom-up, rows padded to 8 bytes.
  std::string bmp = std::string("BM") + std::string(4, '\0') + std::string(4, '\0') +
                    std::string("\x36\0\0\0", 4) + std::string("\x28\0\0\0", 4) +
                    std::string("\x02\0\0\0", 4) + std::string("\x02\0\0\0", 4) +
                    std::string("\x01\0\x18\0", 4) + std::string(24, '\0') +
                    std::string("\xff\0\0\0\xff\0\0\0", 8) + std::string("\0\0\xff\xff\xff\xff\0\0", 8);

  TQuickRep report;
  report.SetReportTitle("Figuras");
  auto* band = new TQRBand(&report, rbPageHeader);
  band->SetHeight(30);
  int n = 0;
  // The counter goes up before it is used, so the PNG is number 1 and is stretched, the BMP is
  // number 2 and is centred, and the last two are neither.
  for (const std::string& bytes : {png, bmp, std::string("GIF89a..."), std::string("\xff\xd8\xff", 3)}) {
    auto* image = new TQRImage(band);
    image->SetName("Imagem" + IntToStr(++n));
    image->Picture().LoadFromBytes(bytes);
    image->SetStretch(n == 1);
    image->SetCenter(n == 2);
    // Left edges fall at 30, 60, 90 and 120 mm. With a width of 25 mm the pictures stay 5 mm apart
    // and inside the 30 mm high band.
    image->SetBounds(n * 30, 0, 25, 25);
  }
  std::string pdf = report.PdfBytes();
  EXPECT_EQ(PdfPageBoxes(pdf).size(), 1u);
  // All four have an item on the page, so bytes that cannot be read as a picture do not make their
  // control vanish.
  EXPECT_EQ(report.Prepared().pages.at(0).items.size(), 4u);
  EXPECT_NE(pdf.find("/Subtype /Image"), std::string::npos);
}

TEST_F(ReportOutputTest, PreviewWritesWhereTheOutputSays) {
  AddRows(2);
  BuildReport();
  // Stands in for the real windows and records each preview. It is declared before its scope so
  // that it outlives it.
  ScriptedUserInterface ui;
  TUserInterfaceScope ui_scope(&ui);
  // The first member is the preview folder and the second the function that receives print jobs,
  // left empty here.
  TReportOutputScope output({dir_.string(), {}});
  // The slash cannot stand in a file name and becomes an underscore there, while the title handed
  // to the preview window keeps it.
  report_->SetReportTitle("Inconsistências 06/2024");
  report_->Preview();
  // The second preview of the same title must not overwrite the first file, so it takes the next
  // number.
  report_->Preview();
  fs::path first = dir_ / "Inconsistências 06_2024-1.pdf";
  fs::path second = dir_ / "Inconsistências 06_2024-2.pdf";
  EXPECT_TRUE(fs::exists(first));
  EXPECT_EQ(report_->PreviewFileName(), second.string());
  EXPECT_EQ(PdfPageBoxes(ReadFile(second)).size(), 1u);
  ASSERT_EQ(ui.ReportPreviews().size(), 2u);
  EXPECT_EQ(ui.ReportPreviews()[0].pdf_path, first.string());
  EXPECT_EQ(ui.ReportPreviews()[0].title, "Inconsistências 06/2024");

  // A report that does not print writes nothing and shows nothing.
  report_->BeforePrint = [](TQuickRep*, bool& print) { print = false; };
  report_->Preview();
  EXPECT_EQ(ui.ReportPreviews().size(), 2u);
  EXPECT_FALSE(fs::exists(dir_ / "Inconsistências 06_2024-3.pdf"));
}

// With no folder set, previews go to the user's own folder "quillet-<uid>"
// (0700) in the temporary folder, each a new file: a link planted under the
// next name is passed over, never written through.
TEST_F(ReportOutputTest, PreviewByDefaultGoesToTheUsersOwnFolderThroughNoLink) {
  AddRows(2);
  BuildReport();
  ScriptedUserInterface ui;
  TUserInterfaceScope ui_scope(&ui);
  TReportOutputScope output({"", {}});
  const char* saved = std::getenv("TMPDIR");
  // The value is copied because setenv may invalidate the pointer getenv returned. The pointer
  // itself is used later only to tell an unset variable from an empty one.
  const std::string saved_tmpdir = saved ? saved : "";
  ::setenv("TMPDIR", dir_.c_str(), 1);
  report_->SetReportTitle("Listagem");
  report_->Preview();
  const fs::path own = dir_ / ("quillet-" + std::to_string(::geteuid()));
  EXPECT_EQ(report_->PreviewFileName(), (own / "Listagem-1.pdf").string());
  // The mask keeps the nine read, write and execute bits, so this compares with exactly 0700.
  EXPECT_EQ(fs::status(own).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(own / "Listagem-1.pdf").permissions() & (fs::perms::group_all | fs::perms::others_all),
            fs::perms::none);

  const fs::path victim = dir_ / "outro.txt";
  std::ofstream(victim) << "intacto";
  // The first preview took number 1, so the link sits on the very name the next one would try. Its
  // target exists and has known contents, so any write through the link would show.
  fs::create_symlink(victim, own / "Listagem-2.pdf");
  report_->Preview();
  // The environment belongs to the whole process, so it is put back right after the last preview
  // and before the checks. A variable that was not set is removed again, not left empty.
  if (saved) ::setenv("TMPDIR", saved_tmpdir.c_str(), 1); else ::unsetenv("TMPDIR");
  // Number 2 is occupied by the link, so the file gets number 3.
  EXPECT_EQ(report_->PreviewFileName(), (own / "Listagem-3.pdf").string());
  EXPECT_EQ(ReadFile(victim), "intacto");
  EXPECT_EQ(PdfPageBoxes(ReadFile(own / "Listagem-3.pdf")).size(), 1u);
}

TEST_F(ReportOutputTest, PrintHandsThePdfToThePrinter) {
  // 23 details fill the first page and two go to the second, which gives the two PDF pages checked
  // below.
  AddRows(25);
  BuildReport();
  {
    // A folder alone is not enough to print: without a print function Print throws. The block ends
    // this scope before the next output is installed.
    TReportOutputScope none({dir_.string(), {}});
    EXPECT_EQ(MessageOf([&] { report_->Print(); }), "Nenhuma impressora configurada");
  }
  std::vector<std::pair<std::string, TQRPrintJob>> jobs;
  // The PDF and the job arrive by reference and are copied into the list, so they can be checked
  // after Print has returned.
  TReportOutputScope output(
      {dir_.string(), [&](const std::string& pdf, const TQRPrintJob& job) { jobs.push_back({pdf, job}); }});
  report_->SetCopies(2);
  int after_print = 0;
  report_->AfterPrint = [&](TQuickRep*) { ++after_print; };
  report_->Print();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].second.title, "Relação Inconsistências Contabilização");
  EXPECT_EQ(jobs[0].second.copies, 2);
  EXPECT_EQ(PdfPageBoxes(jobs[0].first).size(), 2u);
  // The event comes once for the whole Print, not once for each of the two copies or two pages.
  EXPECT_EQ(after_print, 1);
  EXPECT_TRUE(fs::is_empty(dir_)) << "printing writes no preview file";
}

TEST_F(ReportOutputTest, ExportRefusesAnUnwritablePath) {
  // No rows are added. An empty data set still prints one page by default, so there is a PDF to
  // export.
  BuildReport();
  // The folders in this path do not exist and the export does not create them, so opening the file
  // throws. A cancelled report differs: its export returns false.
  EXPECT_NE(MessageOf<EFOpenError>([&] { report_->ExportToPdf((dir_ / "no/such/x.pdf").string()); }),
            "");
  EXPECT_TRUE(report_->ExportToPdf((dir_ / "x.pdf").string()));
  EXPECT_EQ(PdfPageBoxes(ReadFile(dir_ / "x.pdf")).size(), 1u);
}

}  // namespace

namespace {

// The second engine's report routes Print by its device, over the same bands.
TEST_F(ReportOutputTest, SecondEngineReportPrintsByDevice) {
  AddRows(2);
  // Builds the fixture's own report. This test prints the separate one below, which reads the same
  // query.
  BuildReport();
  TppReport report;
  report.SetReportTitle("Relação");
  report.SetDataSet(query_.get());
  auto* detail = new TppDetailBand(&report);
  auto* memo = new TppDBMemo(detail);
  memo->SetName("Memo");
  memo->SetDataSet(query_.get());
  memo->SetDataField("DESCRICAO_ERRO");
  auto* footer = new TppFooterBand(&report);
  auto* page = new TppSystemVariable(footer);
  page->SetName("Pag");
  page->SetData(qrsPageNumber);
  // The text goes in front of the value, so page 1 prints as "Pag.: 1".
  page->SetText("Pag.: ");

  ScriptedUserInterface ui;
  TUserInterfaceScope ui_scope(&ui);
  int printed = 0;
  TReportOutputScope output({dir_.string(), [&](const std::string&, const TQRPrintJob&) { ++printed; }});
  // No device has been chosen yet, and Print then opens a preview and leaves the print function
  // uncalled.
  report.Print();
  EXPECT_EQ(ui.ReportPreviews().size(), 1u);
  EXPECT_EQ(printed, 0);
  // With this device the same Print call goes to the print function instead.
  report.SetDeviceType("Printer");
  report.Print();
  EXPECT_EQ(printed, 1);
  // The detail band repeats for each of the two records, and its memo with it.
  EXPECT_EQ(report.Prepared().pages.at(0).FindAll("Memo").size(), 2u);
  EXPECT_EQ(report.Prepared().pages.at(0).Find("Pag")->JoinedText(), "Pag.: 1");
}

}  // namespace

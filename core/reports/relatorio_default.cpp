// The first-generation base report and the frame both generations share:
// page header (logo, title, line) and page footer (line, product line,
// "Emissão:" date and time, "Página:" number), A4 portrait with 10 mm
// margins, and the logo loaded once per report from the session company.
#include "core/reports/relatorio_default.h"

#include <cstdint>

#include "core/dbhelpers/db_helpers.h"

namespace report_frame {

namespace {

// Builds the header and footer printables that the base reports share, and replaces the
// placeholder logo just before printing. `BuildFrame` creates the items through `NewPrintable`,
// fills the logo with the picture from `DesignLogoBytes` and returns the pointers for the report
// to keep. When printing starts, `LoadCompanyLogo` clears that picture and loads the company's,
// using the image's tag as its once-only mark.
template <class T>
T* NewPrintable(TQRBand* band, const std::string& name) {
  T* printable = new T(band);
  printable->SetName(name);
  return printable;
}

TQRLabel* NewLabel(TQRBand* band, const std::string& name, const std::string& caption,
                   double left, double top) {
  auto* label = NewPrintable<TQRLabel>(band, name);
  label->SetCaption(caption);
  label->SetBounds(left, top, 20, 4);
  label->Font().Size = 8;
  return label;
}

TQRShape* NewLine(TQRBand* band, const std::string& name, double top, double width) {
  auto* line = NewPrintable<TQRShape>(band, name);
  line->SetShape(qrsHorLine);
  line->SetBounds(0, top, width, 1);
  return line;
}

// A small 24-bit BMP: a light grey frame with a darker border.
std::string MakeDesignLogo() {
  const int width = 120, height = 40;
  const int row_size = width * 3;  // 360: already a multiple of 4
  // 360 * 40 = 14400 bytes of pixels, so the file size written below is 54 + 14400 = 14454. A new
  // `width` must keep three times itself a multiple of 4, since BMP rows are padded to that and no
  // padding is written.
  const uint32_t pixels = row_size * height;
  std::string bmp;
  // Both helpers write the low byte first, as BMP requires, whatever the byte order of the
  // machine.
  auto put16 = [&](uint16_t v) { bmp += char(v & 0xFF); bmp += char(v >> 8); };
  auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) bmp += char((v >> (8 * i)) & 0xFF); };
  bmp += "BM";
  put32(54 + pixels);
  put32(0);
  put32(54);
  put32(40);
  put32(width);
  put32(height);
  put16(1);
  put16(24);
  put32(0);
  put32(pixels);
  put32(3780);
  put32(3780);
  put32(0);
  put32(0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      bool border = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
      char shade = static_cast<char>(border ? 0x80 : 0xE0);
      // Three equal bytes give a grey, so the channel order does not matter; the frame is
      // symmetric, so neither does BMP's bottom-up row order.
      bmp.append(3, shade);
    }
  return bmp;
}

}  // namespace

const std::string& DesignLogoBytes() {
  static const std::string bytes = MakeDesignLogo();
  return bytes;
}

Frame BuildFrame(TQuickRep* report, TQRBand* header, TQRBand* footer,
                 const std::string& header_line_name, const std::string& footer_line_name,
                 const std::string& product_line) {
  report->Page().SetOrientation(poPortrait);
  report->Page().SetMargins(10);
  report->SetFirstPageHeader(true);
  report->SetLastPageFooter(true);
  // Read after the orientation and margins are set, because the title, both lines and the page
  // number are placed from it. At 190 mm the title runs from 60 to 190 and the page number from
  // 178 to 190.
  const double width = header->Width();  // portrait printable width

  Frame frame{};
  header->SetHeight(kHeaderHeight);
  frame.logo = NewPrintable<TQRImage>(header, "QRImage1");
  frame.logo->SetBounds(0, 0, 45, 17);
  frame.logo->SetStretch(true);
  frame.logo->Picture().LoadFromBytes(DesignLogoBytes(), "BMP");
  frame.title = NewPrintable<TQRLabel>(header, "QRLabel1");
  frame.title->SetCaption("Título do Relatório");
  frame.title->SetAlignment(taRightJustify);
  frame.title->SetBounds(60, 6, width - 60, 7);
  frame.title->Font().Size = 14;
  frame.title->Font().Bold = true;
  frame.header_line = NewLine(header, header_line_name, 17.5, width);

  footer->SetHeight(kFooterHeight);
  frame.footer_line = NewLine(footer, footer_line_name, 0, width);
  frame.product = NewLabel(footer, "QRLabel4", product_line, 0, 2.5);
  frame.issue_caption = NewLabel(footer, "QRLabel5", "Emissão:", 105, 2.5);
  frame.issue_date = NewPrintable<TQRSysData>(footer, "QRSysData1");
  frame.issue_date->SetData(qrsDateTime);
  frame.issue_date->SetBounds(120, 2.5, 30, 4);
  frame.issue_date->Font().Size = 8;
  frame.page_caption = NewLabel(footer, "QRLabel6", "Página:", 165, 2.5);
  frame.page_number = NewPrintable<TQRSysData>(footer, "QRSysData2");
  frame.page_number->SetData(qrsPageNumber);
  frame.page_number->SetAlignment(taRightJustify);
  frame.page_number->SetBounds(width - 12, 2.5, 12, 4);
  frame.page_number->Font().Size = 8;
  return frame;
}

void LoadCompanyLogo(TQRImage* image) {
  if (!image || !image->Enabled() || image->Tag() != 0) return;
  try {
    // Marked before the load is tried, so a failing logo is not fetched again by a later call.
    // Clearing next means that having no logo leaves an empty image, not the placeholder.
    image->SetTag(1);
    image->Picture().Clear();
    if (auto logo = LogotipoEmpresa()) image->Picture().LoadFromBytes(logo->Bytes(), logo->Format());
  } catch (...) {
    // The report prints without its logo.
  }
}

}  // namespace report_frame

TF_Relatorio_Default::TF_Relatorio_Default(TComponent* owner) : TQuickRep(owner) {
  SetName("F_Relatorio_Default");
  SetPrintIfEmpty(false);

  report_frame::BuildReportFrame(this, &TF_Relatorio_Default::QRShape1, "QRShape1",
                                 &TF_Relatorio_Default::QRShape3, "QRShape3",
                                 "KORVA - Sistemas Corporativos");

  // Goes through the virtual method, so a descendant's override runs instead; one that does not
  // call this version must load the logo itself or the placeholder is printed.
  BeforePrint = [this](TQuickRep* sender, bool& print_report) {
    F_Relatorio_DefaultBeforePrint(sender, print_report);
  };
}

void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint(TQuickRep*, bool&) {
  report_frame::LoadCompanyLogo(QRImage1);
}

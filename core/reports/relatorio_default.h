// `TF_Relatorio_Default`: the first-generation base report of the registry,
// a `TQuickRep` with the common frame (company logo and title in the page
// header; product line, issue date and time and page number in the page
// footer). Descendants add their own bands. Leaves the data to descendants;
// refuses nothing: a missing or unreadable logo just leaves the image empty.
#pragma once

#include "platform/reports/quick_rep.h"
#include "platform/reports/report_band.h"
#include "platform/reports/report_controls.h"

class TF_Relatorio_Default : public TQuickRep {
 public:
  explicit TF_Relatorio_Default(TComponent* owner = nullptr);

  // Page header.
  TQRBand* QRBand2;
  TQRImage* QRImage1;
  TQRLabel* QRLabel1;
  TQRShape* QRShape1;
  // Page footer.
  TQRBand* QRBand4;
  TQRShape* QRShape3;
  TQRLabel* QRLabel4;
  TQRLabel* QRLabel5;
  TQRSysData* QRSysData1;
  TQRLabel* QRLabel6;
  TQRSysData* QRSysData2;

  virtual void F_Relatorio_DefaultBeforePrint(TQuickRep* Sender, bool& PrintReport);
};

// The frame both generations share, in millimetres.
namespace report_frame {

inline constexpr double kHeaderHeight = 20;
inline constexpr double kFooterHeight = 8;

// The frame's printables, created on the two bands; `product_line` is the
// product text of the footer.
struct Frame {
  TQRImage* logo;
  TQRLabel* title;
  TQRShape* header_line;
  TQRShape* footer_line;
  TQRLabel* product;
  TQRLabel* issue_caption;
  TQRSysData* issue_date;
  TQRLabel* page_caption;
  TQRSysData* page_number;
};
Frame BuildFrame(TQuickRep* report, TQRBand* header, TQRBand* footer,
                 const std::string& header_line_name, const std::string& footer_line_name,
                 const std::string& product_line);

// Creates the page header band QRBand2 and the page footer band QRBand4 of
// `report`, builds the frame on them and hands its printables to the
// report's members; the two lines go to the members named by `header_line`
// and `footer_line`.
template <class Report>
void BuildReportFrame(Report* report, TQRShape* Report::*header_line,
                      const std::string& header_line_name, TQRShape* Report::*footer_line,
                      const std::string& footer_line_name, const std::string& product_line) {
  report->QRBand2 = new TQRBand(report, rbPageHeader);
  report->QRBand2->SetName("QRBand2");
  report->QRBand4 = new TQRBand(report, rbPageFooter);
  report->QRBand4->SetName("QRBand4");
  Frame frame = BuildFrame(report, report->QRBand2, report->QRBand4, header_line_name,
                           footer_line_name, product_line);
  report->QRImage1 = frame.logo;
  report->QRLabel1 = frame.title;
  report->*header_line = frame.header_line;
  report->*footer_line = frame.footer_line;
  report->QRLabel4 = frame.product;
  report->QRLabel5 = frame.issue_caption;
  report->QRSysData1 = frame.issue_date;
  report->QRLabel6 = frame.page_caption;
  report->QRSysData2 = frame.page_number;
}

// Loads the current company's logo into `image` once per image (its tag
// remembers it); no logo or a failure leaves the image empty.
void LoadCompanyLogo(TQRImage* image);

// The placeholder picture the logo frame holds until the logo replaces it.
const std::string& DesignLogoBytes();

}  // namespace report_frame

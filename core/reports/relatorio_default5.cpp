// The second-generation base report: the shared frame under its own names,
// and the two before-print handlers that load the company logo (the tag on
// the image keeps the second one from loading it again).
#include "core/reports/relatorio_default5.h"

TF_Relatorio_Default5::TF_Relatorio_Default5(TComponent* owner) : TQuickRep(owner) {
  SetName("F_Relatorio_Default5");
  SetPrintIfEmpty(true);
  SetReportTitle("Visualização");

  QRBand2 = new TQRBand(this, rbPageHeader);
  QRBand2->SetName("QRBand2");
  QRBand4 = new TQRBand(this, rbPageFooter);
  QRBand4->SetName("QRBand4");
  report_frame::Frame frame = report_frame::BuildFrame(
      this, QRBand2, QRBand4, "QRShape2", "ShapeRodape", " KORVA - Sistemas Corporativos");
  QRImage1 = frame.logo;
  QRLabel1 = frame.title;
  QRShape2 = frame.header_line;
  ShapeRodape = frame.footer_line;
  QRLabel4 = frame.product;
  QRLabel5 = frame.issue_caption;
  QRSysData1 = frame.issue_date;
  QRLabel6 = frame.page_caption;
  QRSysData2 = frame.page_number;

  BeforePrint = [this](TQuickRep* sender, bool& print_report) {
    QuickRepBeforePrint(sender, print_report);
  };
  QRBand2->BeforePrint = [this](TQRBand* sender, bool& print_band) {
    QRBand2BeforePrint(sender, print_band);
  };
}

void TF_Relatorio_Default5::QuickRepBeforePrint(TQuickRep*, bool&) {
  report_frame::LoadCompanyLogo(QRImage1);
}

void TF_Relatorio_Default5::QRBand2BeforePrint(TQRBand*, bool&) {
  report_frame::LoadCompanyLogo(QRImage1);
}

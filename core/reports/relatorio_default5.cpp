// The second-generation base report: the shared frame under its own names,
// and the two before-print handlers that load the company logo (the tag on
// the image keeps the second one from loading it again).
#include "core/reports/relatorio_default5.h"

TF_Relatorio_Default5::TF_Relatorio_Default5(TComponent* owner) : TQuickRep(owner) {
  SetName("F_Relatorio_Default5");
  SetPrintIfEmpty(true);
  SetReportTitle("Visualização");

  report_frame::BuildReportFrame(this, &TF_Relatorio_Default5::QRShape2, "QRShape2",
                                 &TF_Relatorio_Default5::ShapeRodape, "ShapeRodape",
                                 " KORVA - Sistemas Corporativos");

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

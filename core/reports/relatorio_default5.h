// `TF_Relatorio_Default5`: the second-generation base report. The same frame
// as the first (report_frame in relatorio_default.h) with its own names for
// the lines, the title "Visualização", printing also when its data set is
// empty, and the logo loaded from the report's and the header band's
// before-print handlers (once per report). Descendants add their bands.
#pragma once

#include "core/reports/relatorio_default.h"

class TF_Relatorio_Default5 : public TQuickRep {
 public:
  explicit TF_Relatorio_Default5(TComponent* owner = nullptr);

  // Page header.
  TQRBand* QRBand2;
  TQRImage* QRImage1;
  TQRLabel* QRLabel1;
  TQRShape* QRShape2;
  // Page footer.
  TQRBand* QRBand4;
  TQRShape* ShapeRodape;
  TQRLabel* QRLabel4;
  TQRLabel* QRLabel5;
  TQRSysData* QRSysData1;
  TQRLabel* QRLabel6;
  TQRSysData* QRSysData2;

  virtual void QuickRepBeforePrint(TQuickRep* Sender, bool& PrintReport);
  virtual void QRBand2BeforePrint(TQRBand* Sender, bool& PrintBand);
};

// The second report engine's names (the error form's inconsistency report is
// written with them) mapped onto the banded report classes: the same bands,
// printables and layout. Only what differs in use is its own: the bands come
// by class, and Print goes to the preview or the printer by DeviceType.
#pragma once

#include <string>

#include "platform/reports/quick_rep.h"
#include "platform/reports/report_band.h"
#include "platform/reports/report_controls.h"

class TppReport : public TQuickRep {
 public:
  using TQuickRep::TQuickRep;
  // "Screen" (the default) previews, "Printer" prints.
  const std::string& DeviceType() const { return device_type_; }
  void SetDeviceType(const std::string& v) { device_type_ = v; }
  void Print() {
    if (device_type_ == "Printer") TQuickRep::Print();
    else Preview();
  }

 private:
  std::string device_type_ = "Screen";
};

class TppTitleBand : public TQRBand {
 public:
  explicit TppTitleBand(TComponent* owner) : TQRBand(owner, rbTitle) {}
};
class TppHeaderBand : public TQRBand {
 public:
  explicit TppHeaderBand(TComponent* owner) : TQRBand(owner, rbPageHeader) {}
};
class TppDetailBand : public TQRBand {
 public:
  explicit TppDetailBand(TComponent* owner) : TQRBand(owner, rbDetail) {}
};
class TppFooterBand : public TQRBand {
 public:
  explicit TppFooterBand(TComponent* owner) : TQRBand(owner, rbPageFooter) {}
};
class TppSummaryBand : public TQRBand {
 public:
  explicit TppSummaryBand(TComponent* owner) : TQRBand(owner, rbSummary) {}
};

using TppLabel = TQRLabel;
using TppDBText = TQRDBText;
using TppDBMemo = TQRDBRichText;  // wraps and stretches
using TppMemo = TQRMemo;
using TppSystemVariable = TQRSysData;
using TppImage = TQRImage;
using TppDBImage = TQRDBImage;
using TppLine = TQRShape;

// `TQRBand`: a horizontal strip of a report (title, page header, column
// header, detail, page footer, summary) holding its printables. Its width is
// the report's printable width (page minus margins), so it follows the page's
// orientation; its height is the design height, which stretching text may
// grow at print time. Which band prints where is the layout's business.
#pragma once

#include <functional>
#include <vector>

#include "platform/reports/report_types.h"
#include "platform/rtl/component.h"

class TQRPrintable;
class TQuickRep;

class TQRBand : public TComponent {
 public:
  using TQRBandBeforePrintEvent = std::function<void(TQRBand* Sender, bool& PrintBand)>;

  // When `owner` is a report the band belongs to it.
  explicit TQRBand(TComponent* owner, TQRBandType band_type = rbDetail);
  ~TQRBand() override;

  TQuickRep* Report() const { return report_; }
  void SetReport(TQuickRep* report);

  TQRBandType BandType() const { return band_type_; }
  void SetBandType(TQRBandType v) { band_type_ = v; }
  double Height() const { return height_; }  // mm
  void SetHeight(double mm) { height_ = mm < 0 ? 0 : mm; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v) { enabled_ = v; }
  // A detail or summary band that starts a new page unless it is the first on one.
  bool ForceNewPage() const { return force_new_page_; }
  void SetForceNewPage(bool v) { force_new_page_ = v; }

  // The printable width: the report's page width minus the margins (the
  // portrait A4 width minus 20 mm when the band has no report).
  double Width() const;
  // The right edge of the right-most printable (0 when there is none).
  double RightMostEdge() const;
  // True when every printable ends within the band's width.
  bool ContentFits() const { return RightMostEdge() <= Width() + 1e-9; }

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TQRPrintable* Controls(int index) const { return controls_.at(index); }
  const std::vector<TQRPrintable*>& ControlList() const { return controls_; }

  TQRBandBeforePrintEvent BeforePrint;
  std::function<void(TQRBand* Sender, bool BandPrinted)> AfterPrint;

 private:
  friend class TQRPrintable;
  friend class TQuickRep;
  void AddControl(TQRPrintable* control);
  void RemoveControl(TQRPrintable* control);

  TQuickRep* report_ = nullptr;
  TQRBandType band_type_;
  double height_ = 10;
  bool enabled_ = true;
  bool force_new_page_ = false;
  std::vector<TQRPrintable*> controls_;
};

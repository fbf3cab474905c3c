// Bands: membership of a report, their printables, and their width as the
// report's page gives it.
#include "platform/reports/report_band.h"

#include <algorithm>

#include "platform/reports/quick_rep.h"
#include "platform/reports/report_controls.h"

TQRBand::TQRBand(TComponent* owner, TQRBandType band_type)
    : TComponent(owner), band_type_(band_type) {
  if (auto* report = dynamic_cast<TQuickRep*>(owner)) SetReport(report);
}

TQRBand::~TQRBand() {
  SetReport(nullptr);
  // Printables owned elsewhere outlive the band: they only lose their parent.
  for (TQRPrintable* control : std::vector<TQRPrintable*>(controls_)) control->SetParent(nullptr);
}

void TQRBand::SetReport(TQuickRep* report) {
  if (report == report_) return;
  if (report_) report_->RemoveBand(this);
  report_ = report;
  if (report_) report_->AddBand(this);
}

double TQRBand::Width() const {
  if (report_) return report_->Page().PrintableWidth();
  return kA4WidthMm - 20;
}

double TQRBand::RightMostEdge() const {
  double right = 0;
  for (TQRPrintable* control : controls_) right = std::max(right, control->Right());
  return right;
}

void TQRBand::AddControl(TQRPrintable* control) { controls_.push_back(control); }

void TQRBand::RemoveControl(TQRPrintable* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

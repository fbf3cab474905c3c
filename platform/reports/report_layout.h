// The layout of a report: runs the events, fills pages with bands and
// resolves page numbers once the page count is known. Internal to the report
// area (TQuickRep::Prepare calls it); the result is a TQRPreparedReport.
#pragma once

#include <vector>

#include "platform/reports/prepared_report.h"
#include "platform/reports/report_controls.h"
#include "platform/reports/text_metrics.h"

class TQuickRep;
class TQRBand;

class TQRLayout {
 public:
  explicit TQRLayout(TQuickRep& report) : report_(report) {}
  TQRPreparedReport Run();

 private:
  // A band as printed for the current record: its height (stretched) and
  // its items in band coordinates (mm from the band's top-left corner).
  struct BandImage {
    double height = 0;
    std::vector<TQRPreparedItem> items;
    std::vector<const TQRSysData*> page_sources;  // per item: a page-dependent text, or null
  };
  struct PageText {  // a text to print again once the page count is known
    int page = 0;
    size_t item = 0;
    const TQRSysData* source = nullptr;
  };

  bool RenderBand(TQRBand* band, BandImage& image);
  void AddControl(const TQRPrintable* control, double band_width, double band_height,
                  BandImage& image);
  TQRPreparedItem TextItem(const TQRCustomLabel& label, const std::string& text,
                           double band_width);
  void LayOutRecords();
  void StartPage();
  void FinishPage(bool last);
  void PlaceBody(TQRBand* band);
  void Put(const BandImage& image, double top);
  static void Split(const BandImage& image, double cut, BandImage& first, BandImage& rest);
  void ResolvePageTexts();

  TQuickRep& report_;
  qrtext::TextMeasurer measurer_;
  TQRPrintContext context_;
  TQRPreparedReport out_;
  std::vector<PageText> page_texts_;
  double y_ = 0;           // where the next band goes on the current page (mm)
  double footer_top_ = 0;  // where the page footer goes
  bool body_started_ = false;  // a detail or summary is on the current page
};

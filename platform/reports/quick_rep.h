// `TQuickRep`: a banded report over a data set (or fed by OnNeedData), laid
// out on A4 pages and written as PDF. Preview writes the PDF where the
// report output says (report_output.h) and tells the user interface; Print
// hands the PDF's bytes to the output's printer. The layout lives in
// report_layout.cpp, the drawing in pdf_writer.cpp; this file keeps the
// report's settings, its bands and the entry points.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/reports/prepared_report.h"
#include "platform/reports/report_types.h"
#include "platform/rtl/component.h"

class TDataSet;
class TQRBand;

// The page: A4 only, in either orientation, margins in millimetres.
class TQRPage {
 public:
  TPrinterOrientation Orientation() const { return orientation_; }
  void SetOrientation(TPrinterOrientation v) { orientation_ = v; }
  TQRPaperSize PaperSize() const { return A4; }
  void SetPaperSize(TQRPaperSize) {}
  double LeftMargin() const { return left_; }
  void SetLeftMargin(double mm) { left_ = mm; }
  double RightMargin() const { return right_; }
  void SetRightMargin(double mm) { right_ = mm; }
  double TopMargin() const { return top_; }
  void SetTopMargin(double mm) { top_ = mm; }
  double BottomMargin() const { return bottom_; }
  void SetBottomMargin(double mm) { bottom_ = mm; }
  void SetMargins(double mm) { left_ = right_ = top_ = bottom_ = mm; }

  // Page size as oriented, in mm.
  double Width() const { return orientation_ == poPortrait ? kA4WidthMm : kA4HeightMm; }
  double Length() const { return orientation_ == poPortrait ? kA4HeightMm : kA4WidthMm; }
  double PrintableWidth() const { return Width() - left_ - right_; }
  double PrintableLength() const { return Length() - top_ - bottom_; }

 private:
  TPrinterOrientation orientation_ = poPortrait;
  double left_ = 10, right_ = 10, top_ = 10, bottom_ = 10;
};

class TQuickRep : public TComponent {
 public:
  using TQRReportBeforePrintEvent = std::function<void(TQuickRep* Sender, bool& PrintReport)>;
  using TQRNeedDataEvent = std::function<void(TQuickRep* Sender, bool& MoreData)>;

  explicit TQuickRep(TComponent* owner = nullptr);
  ~TQuickRep() override;

  // The data set whose records drive the detail band; opened when closed.
  // Without one, OnNeedData decides how many details print (none assigned:
  // the detail band prints once).
  TDataSet* DataSet() const { return dataset_; }
  void SetDataSet(TDataSet* v) { dataset_ = v; }

  TQRPage& Page() { return page_; }
  const TQRPage& Page() const { return page_; }
  const std::string& ReportTitle() const { return report_title_; }
  void SetReportTitle(const std::string& v) { report_title_ = v; }
  // An empty data set still prints the frame (headers, footers, summary).
  bool PrintIfEmpty() const { return print_if_empty_; }
  void SetPrintIfEmpty(bool v) { print_if_empty_ = v; }
  bool FirstPageHeader() const { return first_page_header_; }
  void SetFirstPageHeader(bool v) { first_page_header_ = v; }
  bool LastPageFooter() const { return last_page_footer_; }
  void SetLastPageFooter(bool v) { last_page_footer_ = v; }
  int Copies() const { return copies_; }
  void SetCopies(int v) { copies_ = v < 1 ? 1 : v; }
  // The moment printed by date and time system data; 0 takes the clock at
  // the start of each print.
  double PrintDateTime() const { return print_date_time_; }
  void SetPrintDateTime(double v) { print_date_time_ = v; }

  // Bands, in the order they were added.
  int BandCount() const { return static_cast<int>(bands_.size()); }
  TQRBand* Bands(int index) const { return bands_.at(index); }
  // The first enabled band of `type` (nullptr when none).
  TQRBand* BandOfType(TQRBandType type) const;

  // While laying out: the page being filled (1-based) and the detail number.
  int PageNumber() const { return page_number_; }
  int RecordNumber() const { return record_number_; }

  // Lays the report out (events run here). The result stays until the next call.
  const TQRPreparedReport& Prepare();
  const TQRPreparedReport& Prepared() const { return prepared_; }
  // Prepares and returns the PDF's bytes ("" when the report does not print).
  std::string PdfBytes();
  // Prepares and writes the PDF to `path`; false when the report does not print.
  bool ExportToPdf(const std::string& path);
  // Writes "<title>-N.pdf" in the output's preview folder and shows it.
  void Preview();
  // Hands the PDF to the output's printer ("Nenhuma impressora configurada" without one).
  void Print();
  // The file the last Preview wrote ("" when none).
  const std::string& PreviewFileName() const { return preview_file_; }
  // The title used for files and print jobs: ReportTitle, else the name, else "Relatorio".
  std::string JobTitle() const;

  TQRReportBeforePrintEvent BeforePrint;
  std::function<void(TQuickRep* Sender)> AfterPrint;
  TQRNeedDataEvent OnNeedData;

 private:
  friend class TQRBand;
  friend class TQRLayout;
  void AddBand(TQRBand* band);
  void RemoveBand(TQRBand* band);

  TDataSet* dataset_ = nullptr;
  TQRPage page_;
  std::string report_title_;
  bool print_if_empty_ = true;
  bool first_page_header_ = true;
  bool last_page_footer_ = true;
  int copies_ = 1;
  double print_date_time_ = 0;
  std::vector<TQRBand*> bands_;
  int page_number_ = 0;
  int record_number_ = 0;
  TQRPreparedReport prepared_;
  std::string preview_file_;
};

// The report component: bands, settings and the entry points that prepare
// the pages and send the PDF to a file, the preview or the printer.
#include "platform/reports/quick_rep.h"

#include <fstream>

#include "platform/forms/dialogs.h"
#include "platform/reports/pdf_writer.h"
#include "platform/reports/report_band.h"
#include "platform/reports/report_layout.h"
#include "platform/reports/report_output.h"
#include "platform/rtl/exceptions.h"

// Keeps the list of bands and turns the report into pages, then into PDF bytes. Export, preview
// and print go through PdfBytes, which lays the report out afresh, so the report and band events
// run again on each call. Empty bytes mean the report did not print: nothing is written or shown,
// and AfterPrint is not called. Bands are held here by plain pointer and register or leave through
// their own SetReport.
TQuickRep::TQuickRep(TComponent* owner) : TComponent(owner) {}

TQuickRep::~TQuickRep() {
  // Bands freed later by their owner must not reach back into this report.
  for (TQRBand* band : bands_) band->report_ = nullptr;
  bands_.clear();
}

void TQuickRep::AddBand(TQRBand* band) { bands_.push_back(band); }

void TQuickRep::RemoveBand(TQRBand* band) { std::erase(bands_, band); }

TQRBand* TQuickRep::BandOfType(TQRBandType type) const {
  for (TQRBand* band : bands_)
    if (band->BandType() == type && band->Enabled()) return band;
  return nullptr;
}

std::string TQuickRep::JobTitle() const {
  if (!report_title_.empty()) return report_title_;
  if (!Name().empty()) return Name();
  return "Relatorio";
}

const TQRPreparedReport& TQuickRep::Prepare() {
  TQRLayout layout(*this);
  // The stored result is replaced only once Run returns, so a layout that throws leaves the
  // previous pages in place.
  prepared_ = layout.Run();
  return prepared_;
}

std::string TQuickRep::PdfBytes() {
  Prepare();
  if (prepared_.cancelled || prepared_.pages.empty()) return {};
  return qrpdf::Write(prepared_);
}

namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw EFOpenError("Não foi possível criar o arquivo " + path);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw EFOpenError("Erro ao gravar o arquivo " + path);
}

}  // namespace

bool TQuickRep::ExportToPdf(const std::string& path) {
  // The bytes are built before the file is opened, because opening truncates it: a cancelled or
  // failed layout leaves an existing file untouched.
  std::string bytes = PdfBytes();
  if (bytes.empty()) return false;
  WriteFile(path, bytes);
  if (AfterPrint) AfterPrint(this);
  return true;
}

void TQuickRep::Preview() {
  std::string bytes = PdfBytes();
  if (bytes.empty()) return;
  const std::string path = WritePreviewFile(GetReportOutput().preview_dir, JobTitle(), bytes);
  preview_file_ = path;
  GetUserInterface()->ShowReportPreview(path, JobTitle());
  if (AfterPrint) AfterPrint(this);
}

void TQuickRep::Print() {
  ReportOutput output = GetReportOutput();
  // Checked before PdfBytes, so no report event runs when there is no printer.
  if (!output.printer) throw Exception("Nenhuma impressora configurada");
  std::string bytes = PdfBytes();
  if (bytes.empty()) return;
  output.printer(bytes, TQRPrintJob{JobTitle(), copies_});
  if (AfterPrint) AfterPrint(this);
}

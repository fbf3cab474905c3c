// Where finished reports go, chosen by the host for the whole process: the
// folder that previews are written to, and the printer that takes a print
// job's PDF bytes (the host sends them to its spooler). Reports read it when
// they preview or print; nothing else here knows about reports.
#pragma once

#include <functional>
#include <string>

struct TQRPrintJob {
  std::string title;
  int copies = 1;
};

struct ReportOutput {
  // Folder of the preview files; empty: the user's private folder
  // "quillet-<uid>" in the temporary folder (UserPrivateFolder).
  std::string preview_dir;
  // Takes the PDF of a print; empty: printing fails with "Nenhuma impressora configurada".
  std::function<void(const std::string& pdf_bytes, const TQRPrintJob& job)> printer;
};

void SetReportOutput(ReportOutput output);
ReportOutput GetReportOutput();

// Installs an output for the life of the guard, restoring the previous one.
class TReportOutputScope {
 public:
  explicit TReportOutputScope(ReportOutput output) : previous_(GetReportOutput()) {
    SetReportOutput(std::move(output));
  }
  ~TReportOutputScope() { SetReportOutput(std::move(previous_)); }
  TReportOutputScope(const TReportOutputScope&) = delete;
  TReportOutputScope& operator=(const TReportOutputScope&) = delete;

 private:
  ReportOutput previous_;
};

// Creates a new file "<title>-N.pdf" (N from 1, the first free one) in `dir`
// (empty: the user's private folder) with `bytes`, made exclusively so that no
// existing file or link is written through; characters that a file name cannot
// hold become "_". Returns its path; EFOpenError when it cannot be written.
std::string WritePreviewFile(const std::string& dir, const std::string& title, const std::string& bytes);

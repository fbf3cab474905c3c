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
  // Folder of the preview files; empty: the system's temporary folder.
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

// A free file name "<title>-N.pdf" (N from 1) in `dir`; characters that a
// file name cannot hold become "_".
std::string PreviewFilePath(const std::string& dir, const std::string& title);

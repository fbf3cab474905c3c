// The process-wide report output and the naming of preview files.
#include "platform/reports/report_output.h"

#include <filesystem>
#include <mutex>

namespace {

std::mutex output_mutex;
ReportOutput& Output() {
  static ReportOutput output;
  return output;
}

std::string SafeFileTitle(const std::string& title) {
  std::string out;
  for (unsigned char c : title) {
    bool bad = c < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' ||
               c == '"' || c == '<' || c == '>' || c == '|';
    out += bad ? '_' : static_cast<char>(c);
  }
  if (out.empty() || out == "." || out == "..") out = "Relatorio";
  return out;
}

}  // namespace

void SetReportOutput(ReportOutput output) {
  std::lock_guard<std::mutex> lock(output_mutex);
  Output() = std::move(output);
}

ReportOutput GetReportOutput() {
  std::lock_guard<std::mutex> lock(output_mutex);
  return Output();
}

std::string PreviewFilePath(const std::string& dir, const std::string& title) {
  namespace fs = std::filesystem;
  fs::path folder = dir.empty() ? fs::temp_directory_path() : fs::path(dir);
  std::string base = SafeFileTitle(title);
  for (int n = 1;; ++n) {
    fs::path candidate = folder / (base + "-" + std::to_string(n) + ".pdf");
    if (!fs::exists(candidate)) return candidate.string();
  }
}

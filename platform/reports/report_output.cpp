// The process-wide report output and the naming of preview files.
#include "platform/reports/report_output.h"

#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/private_files.h"
#include "platform/rtl/private_folder.h"

namespace {

// Keeps one ReportOutput for the whole process under output_mutex and passes it in and out by
// value, so a caller uses its own copy after the lock is gone. WritePreviewFile does not read that
// state: its folder arrives as an argument, and the file name is the cleaned title plus a counter.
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
    // Bytes from 0x80 up pass unchanged, so UTF-8 letters survive; "a/b:c" becomes "a_b_c".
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

std::string WritePreviewFile(const std::string& dir, const std::string& title, const std::string& bytes) {
  std::string folder = dir.empty() ? UserPrivateFolder().Path() : dir;
  if (folder.back() != '/') folder += '/';
  const std::string base = folder + SafeFileTitle(title) + "-";
  for (int n = 1;; ++n) {
    const std::string path = base + std::to_string(n) + ".pdf";
    const int fd = CreatePrivateFile(path);
    // Only a taken name moves on to the next number; retrying after another error could loop
    // forever.
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) throw EFOpenError("Não foi possível criar o arquivo " + path);
    const bool written = WriteAll(fd, bytes.data(), bytes.size());
    // close comes first in the condition so that the descriptor is released even when the write
    // failed.
    if (::close(fd) != 0 || !written) {
      ::unlink(path.c_str());
      throw EFOpenError("Erro ao gravar o arquivo " + path);
    }
    return path;
  }
}

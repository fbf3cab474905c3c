// The plain-text page file: the golden form of the print tests and the
// host's "arquivo" output. Each sheet is a line "--- Página N ---" followed
// by the page's lines; jobs append, so one file holds a whole run.
#include <unistd.h>

#include "platform/print/print_sinks.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/private_files.h"

std::string RenderPageFileText(const PrintJob& job) {
  std::string out;
  for (const PrintedPage* page : job.Sheets()) {
    out += "--- Página " + std::to_string(page->number) + " ---\n";
    for (const std::string& line : RenderPageLines(job, *page)) out += line + "\n";
  }
  return out;
}

void AppendToOutputFile(const std::string& path, const std::string& bytes) {
  int fd = OpenPrivateFile(path, /*append=*/true);
  if (fd < 0) throw EFOpenError("Não foi possível abrir o arquivo " + path);
  bool written = WriteAll(fd, bytes.data(), bytes.size());
  if (::close(fd) != 0) written = false;
  if (!written) throw EFOpenError("Falha ao gravar o arquivo " + path);
}

void TextPageFileSink::Print(const PrintJob& job) { AppendToOutputFile(path_, RenderPageFileText(job)); }

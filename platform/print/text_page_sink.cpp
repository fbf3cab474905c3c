// The plain-text page file: the golden form of the print tests and the
// host's "arquivo" output. Each sheet is a line "--- Página N ---" followed
// by the page's lines; jobs append, so one file holds a whole run.
#include <fstream>

#include "platform/print/print_sinks.h"
#include "platform/rtl/exceptions.h"

std::string RenderPageFileText(const PrintJob& job) {
  std::string out;
  for (const PrintedPage* page : job.Sheets()) {
    out += "--- Página " + std::to_string(page->number) + " ---\n";
    for (const std::string& line : RenderPageLines(job, *page)) out += line + "\n";
  }
  return out;
}

void TextPageFileSink::Print(const PrintJob& job) {
  std::ofstream file(path_, std::ios::binary | std::ios::app);
  if (!file) throw EFOpenError("Não foi possível abrir o arquivo " + path_);
  file << RenderPageFileText(job);
  file.flush();
  if (!file) throw EFOpenError("Falha ao gravar o arquivo " + path_);
}

// The finished job as the sinks see it: sheets in printing order, pitches,
// the cell layout of a line (where overlapping texts are resolved: later
// characters replace earlier ones, column by column) and the page as text.
// Also the process-wide default sink and preview folder chosen by the host.
#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "platform/print/rdprint.h"
#include "platform/rtl/private_folder.h"

std::vector<const PrintedPage*> PrintJob::Sheets() const {
  std::vector<const PrintedPage*> sheets;
  int n = std::max(copies, 1);
  if (collate) {
    for (int c = 0; c < n; ++c)
      for (const PrintedPage& p : pages) sheets.push_back(&p);
  } else {
    for (const PrintedPage& p : pages)
      for (int c = 0; c < n; ++c) sheets.push_back(&p);
  }
  return sheets;
}

double PitchCpi(TFonteTamanho pitch) {
  switch (pitch) {
    case S05cpp: return 5;
    case S10cpp: return 10;
    case S12cpp: return 12;
    case S17cpp: return 17;
    case S20cpp: return 20;
    case S24cpp: return 24;
  }
  return 10;
}

double StyleCpi(TFonteEstilo style, TFonteTamanho default_pitch) {
  if (style & Normal) return 10;
  if (style & Comp12) return 12;
  if (style & Comp17) return 17;
  if (style & Comp20) return 20;
  if (style & Comp24) return 24;
  return PitchCpi(default_pitch);
}

double LinesPerInch(TTamanhoQteLPP lpp) { return lpp == Oito ? 8 : 6; }

std::vector<PrintCell> LayoutLine(const std::vector<const PrintedText*>& texts_in_order) {
  std::vector<PrintCell> cells;
  for (const PrintedText* t : texts_in_order) {
    if (t->column < 1) continue;
    size_t end = static_cast<size_t>(t->column - 1) + t->text.size();
    if (cells.size() < end) cells.resize(end);
    for (size_t i = 0; i < t->text.size(); ++i) {
      PrintCell& c = cells[t->column - 1 + i];
      c.ch = t->text[i];
      c.style = t->style;
      c.start_column = t->column;
      c.index = static_cast<int>(i);
      c.sequence = t->sequence;
    }
  }
  return cells;
}

namespace {

// The page's texts grouped by line, each group in placement order.
std::vector<std::vector<const PrintedText*>> TextsByLine(const PrintedPage& page, int lines) {
  int last = lines;
  for (const PrintedText& t : page.texts) last = std::max(last, t.line);
  std::vector<std::vector<const PrintedText*>> by_line(std::max(last, 0));
  for (const PrintedText& t : page.texts)
    if (t.line >= 1) by_line[t.line - 1].push_back(&t);
  for (auto& group : by_line)
    std::stable_sort(group.begin(), group.end(), [](const PrintedText* a, const PrintedText* b) {
      return a->sequence < b->sequence;
    });
  return by_line;
}

}  // namespace

std::vector<std::vector<PrintCell>> LayoutPage(const PrintJob& job, const PrintedPage& page) {
  std::vector<std::vector<PrintCell>> out;
  for (const auto& group : TextsByLine(page, job.lines)) out.push_back(LayoutLine(group));
  return out;
}

std::vector<std::string> RenderPageLines(const PrintJob& job, const PrintedPage& page) {
  std::vector<std::string> lines;
  for (const auto& cells : LayoutPage(job, page)) {
    std::string line;
    for (const PrintCell& c : cells) line += c.ch;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

namespace {
std::mutex settings_mutex;
std::shared_ptr<PrintSink> default_sink;
std::string preview_dir;
std::vector<std::string> printer_names;
}  // namespace

void SetAvailablePrinters(std::vector<std::string> printers) {
  std::lock_guard lock(settings_mutex);
  printer_names = std::move(printers);
}

std::vector<std::string> AvailablePrinters() {
  std::lock_guard lock(settings_mutex);
  return printer_names;
}

void SetDefaultPrintSink(std::shared_ptr<PrintSink> sink) {
  std::lock_guard lock(settings_mutex);
  default_sink = std::move(sink);
}

std::shared_ptr<PrintSink> DefaultPrintSink() {
  std::lock_guard lock(settings_mutex);
  return default_sink;
}

void SetPreviewDirectory(const std::string& dir) {
  std::lock_guard lock(settings_mutex);
  preview_dir = dir;
}

std::string PreviewDirectory() {
  {
    std::lock_guard lock(settings_mutex);
    if (!preview_dir.empty()) return preview_dir;
  }
  // The user's own folder: a preview named after the process in the shared
  // temporary folder could be replaced by another user's link.
  std::string dir = UserPrivateFolder().Path();
  dir.pop_back();
  return dir;
}

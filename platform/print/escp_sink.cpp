// The printer's byte stream in ESC/P: reset, page length, line spacing and
// default pitch once per job; each line's texts placed by blanks at the
// default pitch with the style switched around them; CR LF per line and FF
// after each sheet. A text at another pitch or double width leaves the head
// off the column grid: the next text on the line starts again from CR.
#include <cmath>

#include "platform/print/print_sinks.h"
#include "platform/print/printer_ports.h"
#include "platform/rtl/exceptions.h"

namespace {

constexpr char ESC = 0x1B, SI = 0x0F, DC2 = 0x12, CR = 0x0D, LF = 0x0A, FF = 0x0C;

struct HeadState {
  double cpi = 10;
  bool bold = false, italic = false, underline = false, wide = false;
  bool operator==(const HeadState&) const = default;
  double CharWidth() const { return (wide ? 2.0 : 1.0) / cpi; }  // inches
};

HeadState BaseState(const PrintJob& job) {
  HeadState s;
  // 5 cpi is 10 cpi printed double width.
  if (job.pitch == S05cpp) {
    s.cpi = 10;
    s.wide = true;
  } else {
    s.cpi = PitchCpi(job.pitch);
  }
  return s;
}

HeadState StateOf(TFonteEstilo style, const HeadState& base, const PrintJob& job) {
  HeadState s = base;
  if (style & (Normal | Comp12 | Comp17 | Comp20 | Comp24)) {
    s.cpi = StyleCpi(style, job.pitch);
    s.wide = false;
  }
  s.bold = style & Negrito;
  s.italic = style & Italico;
  s.underline = style & Sublinhado;
  if (style & Expandido) s.wide = true;
  return s;
}

// The printer knows 10, 12, 17 (condensed 10) and 20 (condensed 12); 24 is
// sent as its narrowest, 20.
std::string PitchCodes(double cpi) {
  if (cpi <= 10) return {ESC, 'P', DC2};
  if (cpi <= 12) return {ESC, 'M', DC2};
  if (cpi <= 17) return {ESC, 'P', SI};
  return {ESC, 'M', SI};
}

std::string Switch(const HeadState& from, const HeadState& to) {
  std::string out;
  if (from.cpi != to.cpi) out += PitchCodes(to.cpi);
  if (from.bold != to.bold) out += std::string{ESC, to.bold ? 'E' : 'F'};
  if (from.italic != to.italic) out += std::string{ESC, to.italic ? '4' : '5'};
  if (from.underline != to.underline) out += std::string{ESC, '-', char(to.underline ? 1 : 0)};
  if (from.wide != to.wide) out += std::string{ESC, 'W', char(to.wide ? 1 : 0)};
  return out;
}

void EmitLine(const std::vector<PrintCell>& cells, const HeadState& base, const PrintJob& job,
              HeadState& state, std::string& out) {
  int head = 1;  // column of the head while on the grid
  bool on_grid = true;
  size_t i = 0;
  while (i < cells.size()) {
    if (cells[i].sequence < 0) {
      ++i;
      continue;
    }
    size_t j = i;
    std::string run;
    while (j < cells.size() && cells[j].sequence == cells[i].sequence &&
           cells[j].style == cells[i].style)
      run += cells[j++].ch;
    int column = static_cast<int>(i) + 1;
    if (!on_grid) {
      out += CR;
      head = 1;
      on_grid = true;
    }
    if (column > head) {
      out += Switch(state, base);
      state = base;
      out.append(column - head, ' ');
    }
    HeadState wanted = StateOf(cells[i].style, base, job);
    out += Switch(state, wanted);
    state = wanted;
    out += run;
    if (std::fabs(wanted.CharWidth() - base.CharWidth()) < 1e-9)
      head = column + static_cast<int>(run.size());
    else
      on_grid = false;
    i = j;
  }
  out += Switch(state, base);
  state = base;
  out += CR;
  out += LF;
}

}  // namespace

std::string RenderEscP(const PrintJob& job) {
  HeadState base = BaseState(job);
  std::string out{ESC, '@'};
  if (job.lines >= 1 && job.lines <= 127) out += std::string{ESC, 'C', char(job.lines)};
  out += std::string{ESC, job.lpp == Oito ? '0' : '2'};
  out += PitchCodes(base.cpi);
  if (base.wide) out += std::string{ESC, 'W', 1};
  HeadState state = base;
  for (const PrintedPage* page : job.Sheets()) {
    auto lines = LayoutPage(job, *page);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    for (const auto& cells : lines) EmitLine(cells, base, job, state, out);
    out += FF;
  }
  return out;
}

std::pair<bool, std::string> EscPSink::Target(const PrintJob& job) const {
  if (destination_ != Destination::ForJob) return {destination_ == Destination::Queue, target_};
  if (!job.use_print_manager) {
    // Straight to the port: only a port the site configured.
    const PrinterPort port = RequirePrinterPort(job.port);
    return {port.kind == PrinterPort::Kind::Queue, port.target};
  }
  return {true, job.printer.empty() ? target_ : job.printer};
}

void EscPSink::CheckDestination(const PrintJob& job) const {
  const auto [queue, target] = Target(job);
  if (queue) CheckPrintQueue(target);
  else CheckWritableFile(target);
}

void EscPSink::Print(const PrintJob& job) {
  std::string bytes = RenderEscP(job);
  const auto [queue, target] = Target(job);
  if (queue) return SendToPrintQueue(target, job.title, bytes);
  AppendToOutputFile(target, bytes);
}

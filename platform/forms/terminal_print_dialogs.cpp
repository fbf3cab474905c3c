// The terminal interface's printer dialogs, as short questions. An empty
// answer keeps the value shown in brackets; end of input answers Cancel (and
// no print from the preview), so the host never hangs on a closed terminal.
// Belongs to TerminalUserInterface (terminal_ui.h).
#include <iostream>

#include "platform/forms/terminal_ui.h"
#include "platform/rtl/sysutils.h"

// The flush makes the prompt appear before the read blocks. Trimming turns a line of blanks into
// an empty answer, which callers take as the default.
bool TerminalUserInterface::ReadLine(std::string& line) {
  out_ << "> " << std::flush;
  if (!std::getline(in_, line)) return false;
  line = Trim(line);
  return true;
}

namespace {

// Looks at the first character alone: "sim" and "S" are yes, while "n", "ok" and an empty answer
// are no.
bool IsYes(const std::string& answer) {
  return !answer.empty() && (answer[0] == 's' || answer[0] == 'S');
}

}  // namespace

bool TerminalUserInterface::ShowPrinterSetup(PrinterSetupRequest& request) {
  out_ << "[" << request.caption << "] Impressora: "
       << (request.printer.empty() ? "(padrão)" : request.printer) << "\n";
  std::string line;
  if (!request.printers.empty()) {
    out_ << "Impressora (" ;
    for (size_t i = 0; i < request.printers.size(); ++i)
      out_ << (i ? ", " : "") << request.printers[i];
    out_ << ")\n";
    if (!ReadLine(line)) return false;
    if (!line.empty()) request.printer = line;
  }
  out_ << "Visualizar antes de imprimir? (s/n) [" << (request.preview ? "s" : "n") << "]\n";
  if (!ReadLine(line)) return false;
  // The empty test has to come first, since IsYes("") is false and Enter would otherwise turn the
  // preview off.
  if (!line.empty()) request.preview = IsYes(line);
  out_ << "Cópias [" << request.copies << "]\n";
  if (!ReadLine(line)) return false;
  int64_t copies = 0;
  // Text that is not a number from 1 to 999 leaves the count as shown: "3" sets 3, "0" and "1000"
  // change nothing.
  if (TryStrToInt(line, copies) && copies >= 1 && copies <= 999)
    request.copies = static_cast<int>(copies);
  out_ << "Páginas: t = todas, a = atual, ou lista como 1,3-5 [t]\n";
  if (!ReadLine(line)) return false;
  if (line == "a" || line == "A") {
    request.range = PrintPageRange::Current;
  } else if (!line.empty() && line != "t" && line != "T") {
    // Anything other than a, t or Enter is stored as typed, so "1,3-5" goes into page_list without
    // being parsed here.
    request.range = PrintPageRange::List;
    request.page_list = line;
  }
  out_ << "  1) OK *\n  2) Cancelar\n";
  if (!ReadLine(line)) return false;
  // Enter takes the starred OK; "2" or any other text cancels.
  return line.empty() || line == "1";
}

bool TerminalUserInterface::ShowPrintPreview(const PrintPreviewRequest& request) {
  out_ << "[Visualização] " << request.title << ": " << request.pdf_path << " ("
       << request.pages.size() << (request.pages.size() == 1 ? " página" : " páginas") << ")\n";
  // Without the print button nothing is read: the path is printed and the answer is no.
  if (!request.print_button_enabled) return false;
  out_ << "Imprimir? (s/n) [n]\n";
  std::string line;
  // Here Enter means no, unlike the OK questions of the other two dialogs.
  return ReadLine(line) && IsYes(line);
}

bool TerminalUserInterface::ShowPrintDialog(PrintDialogRequest& request) {
  out_ << "[" << request.caption << "] Impressora: "
       << (request.printer.empty() ? "(padrão)" : request.printer) << ", cópias: "
       << request.copies << "\n  1) OK *\n  2) Cancelar\n";
  std::string line;
  if (!ReadLine(line)) return false;
  return line.empty() || line == "1";
}

// The open-file dialog of the terminal interface: the path is typed.
#include "platform/forms/terminal_ui.h"

bool TerminalUserInterface::ShowOpenDialog(OpenDialogRequest& request) {
  out_ << "[" << (request.title.empty() ? "Abrir" : request.title) << "] Arquivo ("
       << request.filter << "), vazio cancela:\n";
  std::string line;
  if (!ReadLine(line) || line.empty()) return false;
  request.file_name = line;
  return true;
}

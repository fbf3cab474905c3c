// A user interface on a text terminal, for the host stand-in: message
// dialogs print their text and numbered buttons and read the choice; a modal
// form prints its caption and controls and takes a few commands
// ("digite NOME texto", "clique NOME", "escolha NOME item", "tecla Ctrl+S",
// "foco NOME", "mostrar", "fechar"; in a grid "linha NOME n", "desce NOME",
// "sobe NOME") until its modal loop ends; a grid prints the screen of rows
// that holds its current record; forms shown modelessly take
// the same commands, the last one shown first, until all are closed. A text
// split by "\r" prints its parts on their own lines. No drawing, no colours.
#pragma once

#include <functional>
#include <iosfwd>
#include <ostream>
#include <string>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/file_dialogs.h"

class TerminalUserInterface : public UserInterface,
                              public OpenDialogProvider,
                              private TControlObserver {
 public:
  TerminalUserInterface(std::istream& in, std::ostream& out);
  ~TerminalUserInterface() override;

  int ShowMessageDialog(const MessageRequest& request) override;
  void RunModal(TForm& form) override;
  void RunModelessForms() override;
  // Printer dialogs as questions: the setup dialog asks for the preview, the
  // copies and the pages; the preview prints its PDF's path and asks whether
  // to print when its print button is enabled; the print dialog asks OK.
  bool ShowPrinterSetup(PrinterSetupRequest& request) override;
  bool ShowPrintPreview(const PrintPreviewRequest& request) override;
  bool ShowPrintDialog(PrintDialogRequest& request) override;
  // The open-file dialog: prints the filter and reads the file's path (an
  // empty line cancels).
  bool ShowOpenDialog(OpenDialogRequest& request) override;
  // A report preview: prints the title and the path of its PDF.
  void ShowReportPreview(const std::string& pdf_path, const std::string& title) override {
    out_ << "Visualização de '" << title << "': " << pdf_path << std::endl;
  }
  // Prints the form's caption and its controls, one per line, indented by
  // parent; a row of fields prints its controls on one line.
  void PrintForm(TForm& form);

 private:
  // Reads a line; false at end of input.
  bool ReadLine(std::string& line);
  // Takes commands for `form` until `done` says so; false at end of input.
  bool RunCommands(TForm& form, const std::function<bool()>& done);
  void MoveInGrid(TForm& form, const std::string& command, const std::string& name,
                  const std::string& rest);
  void FormVisibleChanged(TForm& form, bool visible) override;
  void ControlDestroyed(TControl& control) override;

  std::vector<TForm*> shown_;  // forms on screen, in the order they were shown

  std::istream& in_;
  std::ostream& out_;
};

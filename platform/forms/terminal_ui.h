// A user interface on a text terminal, for the host stand-in: message
// dialogs print their text and numbered buttons and read the choice; a modal
// form prints its caption and controls and takes a few commands
// ("digite NOME texto", "clique NOME", "tecla Ctrl+S", "foco NOME",
// "mostrar", "fechar") until its modal loop ends. No drawing, no colours.
#pragma once

#include <iosfwd>

#include "platform/forms/dialogs.h"

class TerminalUserInterface : public UserInterface {
 public:
  TerminalUserInterface(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

  int ShowMessageDialog(const MessageRequest& request) override;
  void RunModal(TForm& form) override;
  // Prints the form's caption and its controls, one per line, indented by parent.
  void PrintForm(TForm& form);

 private:
  std::istream& in_;
  std::ostream& out_;
};

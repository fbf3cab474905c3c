// The scripted open-file dialog: queued choices, taken in order.
#include "platform/forms/scripted_ui.h"

// Answers open-file dialogs from a first-in, first-out queue, where an empty name stands for
// Cancel.
void ScriptedUserInterface::ExpectOpenDialog(const std::string& file_name) {
  open_answers_.push_back(file_name);
}

bool ScriptedUserInterface::ShowOpenDialog(OpenDialogRequest& request) {
  // Logged before the queue is checked, so an unexpected dialog is in the log too.
  open_dialogs_.push_back(request);
  if (open_answers_.empty()) Fail("Diálogo de arquivo inesperado: \"" + request.filter + "\"");
  const std::string escolha = open_answers_.front();
  open_answers_.pop_front();
  if (escolha.empty()) return false;
  request.file_name = escolha;
  return true;
}

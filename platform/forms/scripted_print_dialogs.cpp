// The scripted interface's printer dialogs: queued answers in order, the
// configured default when none is queued, and a log of every request. Belongs
// to ScriptedUserInterface (scripted_ui.h); the message dialogs and modal
// forms are in scripted_ui.cpp.
#include "platform/forms/scripted_ui.h"

// Plays the user in the printer setup, preview and print dialogs. Each kind has its own queue,
// filled by the Expect methods and emptied from the front by the Show methods, with a default used
// once the queue is empty. Each Show method also logs its request for the script to inspect later.
void ScriptedUserInterface::ExpectPrinterSetup(bool ok, SetupEdit edit) {
  setup_answers_.push_back({ok, std::move(edit)});
}

void ScriptedUserInterface::ExpectPrintPreview(bool press_print) {
  preview_answers_.push_back(press_print);
}

void ScriptedUserInterface::ExpectPrintDialog(bool ok, PrintDialogEdit edit) {
  print_dialog_answers_.push_back({ok, std::move(edit)});
}

void ScriptedUserInterface::SetPrinterDialogDefaults(bool setup_ok, bool preview_print,
                                                     bool print_dialog_ok) {
  default_setup_ok_ = setup_ok;
  default_preview_print_ = preview_print;
  default_print_dialog_ok_ = print_dialog_ok;
}

bool ScriptedUserInterface::ShowPrinterSetup(PrinterSetupRequest& request) {
  bool ok = default_setup_ok_;
  if (!setup_answers_.empty()) {
    // The answer is moved out and dequeued before its edit runs, so an edit that queues another
    // answer or throws can't disturb this one.
    SetupAnswer answer = std::move(setup_answers_.front());
    setup_answers_.pop_front();
    ok = answer.ok;
    // The edit runs whatever ok says, so a cancelled dialog can still change the request.
    if (answer.edit) answer.edit(request);
  }
  // Logged after the edit so that the copy holds the user's changes; an edit that throws leaves no
  // entry.
  printer_setups_.push_back(request);
  return ok;
}

bool ScriptedUserInterface::ShowPrintPreview(const PrintPreviewRequest& request) {
  print_previews_.push_back(request);
  if (preview_answers_.empty()) return default_preview_print_;
  bool press = preview_answers_.front();
  preview_answers_.pop_front();
  return press;
}

bool ScriptedUserInterface::ShowPrintDialog(PrintDialogRequest& request) {
  bool ok = default_print_dialog_ok_;
  if (!print_dialog_answers_.empty()) {
    PrintDialogAnswer answer = std::move(print_dialog_answers_.front());
    print_dialog_answers_.pop_front();
    ok = answer.ok;
    if (answer.edit) answer.edit(request);
  }
  print_dialogs_.push_back(request);
  return ok;
}

void ScriptedUserInterface::ClearPrintLog() {
  // Only the logs are emptied; queued answers and defaults stay in force.
  printer_setups_.clear();
  print_previews_.clear();
  print_dialogs_.clear();
}

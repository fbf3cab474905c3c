// The scripted user interface and its helpers.
#include "platform/forms/scripted_ui.h"

#include "platform/forms/menus.h"

// Stands in for the user at message dialogs and modal forms, and lets scripts click and type.
// Expect methods queue answers and scripts; ShowMessageDialog and RunModal log what is shown, take
// the front entry and check that it fits. A mismatch goes through Fail, which both records and
// throws.
void ScriptedUserInterface::ExpectDialog(int answer) { answers_.push_back({"", answer}); }

void ScriptedUserInterface::ExpectDialog(const std::string& text_part, int answer) {
  answers_.push_back({text_part, answer});
}

void ScriptedUserInterface::ExpectModal(ModalScript script) {
  scripts_.push_back({"", std::move(script)});
}

void ScriptedUserInterface::ExpectModal(const std::string& form_name, ModalScript script) {
  scripts_.push_back({form_name, std::move(script)});
}

void ScriptedUserInterface::ClearLog() {
  dialogs_.clear();
  modal_forms_.clear();
  failures_.clear();
  ClearPrintLog();
}

void ScriptedUserInterface::Fail(const std::string& message) {
  // Recorded before the throw, so the failure can still be read from Failures() if application
  // code catches the exception.
  failures_.push_back(message);
  throw EUserInterfaceScriptError(message);
}

int ScriptedUserInterface::ShowMessageDialog(const MessageRequest& request) {
  // Logged with mrNone at first; the real answer is filled in only after every check passes, so a
  // failed dialog keeps mrNone.
  dialogs_.push_back({request, mrNone});
  if (answers_.empty()) Fail("Diálogo inesperado: \"" + request.text + "\"");
  Answer answer = answers_.front();
  // Dequeued before the checks, so an answer that doesn't fit is used up and the next dialog gets
  // the following one.
  answers_.pop_front();
  if (!answer.text_part.empty() && request.text.find(answer.text_part) == std::string::npos)
    Fail("Diálogo \"" + request.text + "\" não contém \"" + answer.text_part + "\"");
  bool offered = false;
  // An answer is valid only if one of the dialog's buttons yields it: mrYes fails on a dialog with
  // just OK and Cancel. The loop relies on mbYes and mbYesToAll being the ends of the button enum.
  for (int b = mbYes; b <= mbYesToAll; ++b)
    if (request.buttons.Contains(TMsgDlgBtn(b)) && ButtonResult(TMsgDlgBtn(b)) == answer.answer)
      offered = true;
  if (!offered)
    Fail("Resposta " + std::to_string(answer.answer) + " não oferecida pelo diálogo \"" +
         request.text + "\"");
  dialogs_.back().answer = answer.answer;
  return answer.answer;
}

void ScriptedUserInterface::RunModal(TForm& form) {
  modal_forms_.push_back(form.Name());
  if (scripts_.empty()) Fail("Formulário modal inesperado: " + form.Name());
  // Taken off the queue before it runs, so a second modal form opened from inside this script gets
  // the next script and not this one again.
  Script script = std::move(scripts_.front());
  scripts_.pop_front();
  if (!script.form_name.empty() && script.form_name != form.Name())
    Fail("Esperado o formulário " + script.form_name + ", mostrado " + form.Name());
  script.script(form);
  if (!form.CheckModalEnd())
    Fail("O script terminou sem fechar o formulário " + form.Name());
}

void ClickOn(TForm& form, const std::string& name) {
  // Looked up as a plain TComponent because a menu item isn't a TControl; the two kinds are told
  // apart below.
  TComponent& c = FindControl<TComponent>(form, name);
  if (auto* item = dynamic_cast<TMenuItem*>(&c)) {
    if (!item->Enabled() || !item->Visible())
      throw EUserInterfaceScriptError("Item de menu '" + name + "' desabilitado ou invisível");
    InvokeEvent(item, [item] { item->Click(); });
    return;
  }
  auto* control = dynamic_cast<TControl*>(&c);
  if (!control) throw EUserInterfaceScriptError("'" + name + "' não é clicável");
  if (!form.Visible() || !control->Showing())
    throw EUserInterfaceScriptError("'" + name + "' está desabilitado ou invisível");
  control->UserClick();
}

void TypeInto(TForm& form, const std::string& name, const std::string& text) {
  auto& control = FindControl<TWinControl>(form, name);
  if (!form.Visible() || !control.CanFocus())
    throw EUserInterfaceScriptError("'" + name + "' não pode receber o foco");
  // Moving the focus can run other controls' handlers, so it runs as a user event, and the result
  // is checked before anything is typed.
  InvokeEvent(&control, [&control] { control.SetFocus(); });
  if (form.ActiveControl() != &control)  // the focus was refused (OnExit of another control)
    throw EUserInterfaceScriptError("O foco não chegou a '" + name + "'");
  form.TypeText(text);
}

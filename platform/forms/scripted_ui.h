// A user interface driven by a script, for tests: queued answers for message
// dialogs, queued scripts that act on modal forms, and a log of everything
// shown. Anything unexpected (a dialog with no answer queued, an answer the
// dialog does not offer, a modal form with no script, a script that leaves its
// form open) is recorded and raised as EUserInterfaceScriptError.
// Also the small helpers scripts use to find, click and type into controls.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/forms.h"

class ScriptedUserInterface : public UserInterface {
 public:
  using ModalScript = std::function<void(TForm& form)>;

  struct ShownDialog {
    MessageRequest request;
    int answer = mrNone;
  };

  // Answers the next dialog with `answer` (a modal result / ID* value).
  void ExpectDialog(int answer);
  // As above, and the dialog's text must contain `text_part`.
  void ExpectDialog(const std::string& text_part, int answer);
  // Runs `script` on the next modal form (whose name must be `form_name` when given).
  void ExpectModal(ModalScript script);
  void ExpectModal(const std::string& form_name, ModalScript script);

  int ShowMessageDialog(const MessageRequest& request) override;
  void RunModal(TForm& form) override;

  const std::vector<ShownDialog>& Dialogs() const { return dialogs_; }
  const std::vector<std::string>& ModalForms() const { return modal_forms_; }
  const std::vector<std::string>& Failures() const { return failures_; }
  int PendingAnswers() const { return static_cast<int>(answers_.size()); }
  int PendingScripts() const { return static_cast<int>(scripts_.size()); }
  void ClearLog();

 private:
  [[noreturn]] void Fail(const std::string& message);

  struct Answer {
    std::string text_part;
    int answer;
  };
  struct Script {
    std::string form_name;
    ModalScript script;
  };
  std::deque<Answer> answers_;
  std::deque<Script> scripts_;
  std::vector<ShownDialog> dialogs_;
  std::vector<std::string> modal_forms_;
  std::vector<std::string> failures_;
};

// The component named `name` owned by `root`, of type T; a script error otherwise.
template <class T>
T& FindControl(TComponent& root, const std::string& name) {
  TComponent* c = root.FindComponent(name);
  if (!c) throw EUserInterfaceScriptError("Componente '" + name + "' não encontrado em '" +
                                          root.Name() + "'");
  T* typed = dynamic_cast<T*>(c);
  if (!typed) throw EUserInterfaceScriptError("Componente '" + name + "' não é do tipo esperado");
  return *typed;
}

// The user clicks the control or menu item `name` of `form`; a script error
// when it is disabled or hidden.
void ClickOn(TForm& form, const std::string& name);
// The user moves into `name` (as with Tab, so AutoSelect selects the text)
// and types `text` there.
void TypeInto(TForm& form, const std::string& name, const std::string& text);

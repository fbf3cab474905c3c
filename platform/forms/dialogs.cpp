// Message dialogs and boxes: build the request (title, buttons, default and
// cancel buttons as the original chooses them) and hand it to the installed
// user interface. No interface installed: a refusing one raises.
#include "platform/forms/dialogs.h"

#include <atomic>
#include <iostream>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/forms.h"

namespace {

// Nobody can answer: a dialog or a modal form is an error, not a hang.
class RefusingUserInterface : public UserInterface {
 public:
  int ShowMessageDialog(const MessageRequest& request) override {
    throw EInvalidOperation("Nenhuma interface com o usuário instalada para a mensagem: " +
                            request.text);
  }
  void RunModal(TForm& form) override {
    throw EInvalidOperation("Nenhuma interface com o usuário instalada para o formulário: " +
                            form.Name());
  }
};

// Fallback for when nothing is installed. The installed pointer is not owned: whoever installs an
// interface must keep it alive until it is replaced.
RefusingUserInterface refusing_ui;
std::atomic<UserInterface*> installed_ui{nullptr};

}  // namespace

// Passing null brings back the refusing interface.
void SetUserInterface(UserInterface* ui) { installed_ui = ui; }

// The pointer is read once into a local, so the test and the returned value agree even if another
// thread installs a new interface in between. The result is never null, so callers use it without
// a check.
UserInterface* GetUserInterface() {
  UserInterface* ui = installed_ui;
  return ui ? ui : &refusing_ui;
}

// Help has no result of its own and gives mrNone, as does a value outside the enumeration.
TModalResult ButtonResult(TMsgDlgBtn b) {
  switch (b) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    case mbHelp: return mrNone;
  }
  return mrNone;
}

// The ampersand marks the access key of the caption, so an interface that shows plain text has to
// strip it.
std::string ButtonCaption(TMsgDlgBtn b) {
  switch (b) {
    case mbYes: return "&Sim";
    case mbNo: return "&Não";
    case mbOK: return "OK";
    case mbCancel: return "Cancelar";
    case mbAbort: return "&Abortar";
    case mbRetry: return "&Repetir";
    case mbIgnore: return "&Ignorar";
    case mbAll: return "&Todos";
    case mbNoToAll: return "N&ão para todos";
    case mbYesToAll: return "Sim para &todos";
    case mbHelp: return "A&juda";
  }
  return {};
}

std::string DialogTypeTitle(TMsgDlgType t) {
  switch (t) {
    case mtWarning: return "Aviso";
    case mtError: return "Erro";
    case mtInformation: return "Informação";
    case mtConfirmation: return "Confirmação";
    case mtCustom: return Application()->Title();
  }
  return {};
}

namespace {

// OK wins over Yes: mbOKCancel defaults to OK, mbYesNoCancel to Yes and mbAbortRetryIgnore to
// Retry.
TMsgDlgBtn ChooseDefault(TMsgDlgButtons buttons) {
  if (buttons.Contains(mbOK)) return mbOK;
  if (buttons.Contains(mbYes)) return mbYes;
  return mbRetry;
}

// Cancel wins over No, so mbYesNoCancel answers Cancel on Esc, while a set of just Yes and No
// answers No.
TMsgDlgBtn ChooseCancel(TMsgDlgButtons buttons) {
  if (buttons.Contains(mbCancel)) return mbCancel;
  if (buttons.Contains(mbNo)) return mbNo;
  return mbOK;
}

}  // namespace

// The caller's default button is passed on unchecked; the cancel button is still derived from the
// set.
int MessageDlgDef(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
                  TMsgDlgBtn default_button, int help_context) {
  MessageRequest request;
  request.kind = DialogKind::MessageDlg;
  request.text = text;
  request.title = DialogTypeTitle(type);
  request.type = type;
  request.buttons = buttons;
  request.default_button = default_button;
  request.cancel_button = ChooseCancel(buttons);
  request.help_context = help_context;
  return GetUserInterface()->ShowMessageDialog(request);
}

int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
               int help_context) {
  return MessageDlgDef(text, type, buttons, ChooseDefault(buttons), help_context);
}

void ShowMessage(const std::string& text) {
  MessageRequest request;
  request.kind = DialogKind::ShowMessage;
  request.text = text;
  request.title = Application()->Title();
  request.type = mtCustom;
  // A single button converts to a set. The default and cancel buttons keep the request's initial
  // mbOK, which matches it.
  request.buttons = mbOK;
  GetUserInterface()->ShowMessageDialog(request);
}

// The flags pack three choices, four bits each: buttons lowest, then icon, then default button.
// For example MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 is 0x124: 0x4 gives Yes and No, 0x20 the
// confirmation type, and 1 the second button, No.
int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  MessageRequest request;
  request.kind = DialogKind::MessageBox;
  request.text = text;
  request.title = caption.empty() ? "Erro" : caption;
  // The button set is a bit mask and forgets order, but the default button is given by position,
  // so the order is kept apart.
  std::vector<TMsgDlgBtn> order;
  switch (flags & 0xF) {
    case MB_OKCANCEL: order = {mbOK, mbCancel}; break;
    case MB_ABORTRETRYIGNORE: order = {mbAbort, mbRetry, mbIgnore}; break;
    case MB_YESNOCANCEL: order = {mbYes, mbNo, mbCancel}; break;
    case MB_YESNO: order = {mbYes, mbNo}; break;
    case MB_RETRYCANCEL: order = {mbRetry, mbCancel}; break;
    // MB_OK and unlisted values both end up here, so order has at least one element for the
    // indexing and front() below.
    default: order = {mbOK}; break;
  }
  for (TMsgDlgBtn b : order) request.buttons.Include(b);
  switch (flags & 0xF0) {
    case MB_ICONERROR: request.type = mtError; break;
    case MB_ICONQUESTION: request.type = mtConfirmation; break;
    case MB_ICONWARNING: request.type = mtWarning; break;
    case MB_ICONINFORMATION: request.type = mtInformation; break;
    default: request.type = mtCustom; break;
  }
  // The position counts from zero. One past the end falls back to the first button: MB_OKCANCEL
  // with MB_DEFBUTTON3 gives 2 for two buttons, so OK is chosen.
  size_t def = (flags & 0xF00) >> 8;
  request.default_button = order[def < order.size() ? def : 0];
  // Closing a box without Cancel answers its only button (OK) or is impossible (Yes/No).
  request.cancel_button = request.buttons.Contains(mbCancel) ? mbCancel
                          : request.buttons.Contains(mbNo) ? mbNo : order.front();
  return GetUserInterface()->ShowMessageDialog(request);  // ID* equal the mr* values
}

// Used by interfaces that do not override it; std::endl flushes, so the path appears at once.
void UserInterface::ShowReportPreview(const std::string& pdf_path, const std::string& title) {
  std::cout << "Visualização de '" << title << "': " << pdf_path << std::endl;
}

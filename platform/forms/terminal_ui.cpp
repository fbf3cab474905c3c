// The terminal user interface: dialogs as numbered choices, modal forms as a
// listing plus a small command language. End of input answers Cancel (or the
// dialog's cancel button) so a host never hangs on a closed terminal.
#include "platform/forms/terminal_ui.h"

#include <algorithm>
#include <iostream>
#include <sstream>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/edit_controls.h"
#include "platform/forms/forms.h"
#include "platform/forms/menus.h"
#include "platform/forms/scripted_controls.h"
#include "platform/forms/scripted_ui.h"
#include "platform/forms/std_controls.h"
#include "platform/rtl/sysutils.h"

TerminalUserInterface::TerminalUserInterface(std::istream& in, std::ostream& out)
    : in_(in), out_(out) {
  AddControlObserver(this);
}

TerminalUserInterface::~TerminalUserInterface() { RemoveControlObserver(this); }

int TerminalUserInterface::ShowMessageDialog(const MessageRequest& request) {
  std::vector<TMsgDlgBtn> offered;
  for (int b = mbYes; b <= mbYesToAll; ++b)
    if (request.buttons.Contains(TMsgDlgBtn(b))) offered.push_back(TMsgDlgBtn(b));
  if (offered.empty()) offered.push_back(mbOK);
  // "\r" and "\r\n" break the text as the system's message boxes do.
  const std::string text =
      StringReplace(StringReplace(request.text, "\r\n", "\n", rfReplaceAll), "\r", "\n", rfReplaceAll);
  out_ << "[" << request.title << "] " << text << "\n";
  for (size_t i = 0; i < offered.size(); ++i)
    out_ << "  " << i + 1 << ") " << StringReplace(ButtonCaption(offered[i]), "&", "", rfReplaceAll)
         << (offered[i] == request.default_button ? " *" : "") << "\n";
  for (;;) {
    out_ << "> " << std::flush;
    std::string line;
    if (!std::getline(in_, line)) return ButtonResult(request.cancel_button);
    line = Trim(line);
    if (line.empty()) return ButtonResult(request.default_button);
    int64_t n = 0;
    if (TryStrToInt(line, n) && n >= 1 && n <= static_cast<int64_t>(offered.size()))
      return ButtonResult(offered[n - 1]);
    out_ << "Escolha um número de 1 a " << offered.size() << ".\n";
  }
}

namespace {

void PrintControls(std::ostream& out, const TWinControl& parent, int depth) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* c = parent.Controls(i);
    if (!c->Visible()) continue;
    out << std::string(depth * 2, ' ') << c->Name();
    if (auto* edit = dynamic_cast<TEdit*>(c))
      out << " = \"" << edit->DisplayText() << "\"";
    else if (auto* list = dynamic_cast<TComboBox*>(c))
      out << " = \"" << list->Text() << "\"";
    else if (auto* box = dynamic_cast<TCheckBox*>(c))
      out << " [" << (box->Checked() ? "x" : " ") << "] " << box->Caption();
    else if (!c->Caption().empty())
      out << ": " << c->Caption();
    if (!c->Enabled()) out << " (desabilitado)";
    out << "\n";
    if (auto* w = dynamic_cast<TWinControl*>(c)) PrintControls(out, *w, depth + 1);
  }
}

}  // namespace

void TerminalUserInterface::PrintForm(TForm& form) {
  out_ << "== " << (form.Caption().empty() ? form.Name() : form.Caption()) << " ==\n";
  PrintControls(out_, form, 1);
}

void TerminalUserInterface::RunModal(TForm& form) {
  PrintForm(form);
  if (!RunCommands(form, [&form] { return form.CheckModalEnd(); }))
    form.UserClose();  // end of input: the user closes the window; ShowModal
                       // ends a loop the interface gave up on with mrCancel
}

void TerminalUserInterface::RunModelessForms() {
  for (;;) {
    std::vector<TForm*> modeless;
    for (TForm* f : shown_)
      if (f->Visible() && !f->Modal()) modeless.push_back(f);
    if (modeless.empty()) return;
    TForm& form = *modeless.back();
    PrintForm(form);
    if (!RunCommands(form, [&form, this] {
          return !form.Visible() || shown_.empty() || shown_.back() != &form;
        })) {
      // End of input: the person closes every window left.
      for (TForm* f : modeless)
        if (std::find(shown_.begin(), shown_.end(), f) != shown_.end()) f->UserClose();
      return;
    }
  }
}

bool TerminalUserInterface::RunCommands(TForm& form, const std::function<bool()>& done) {
  while (!done()) {
    out_ << form.Name() << "> " << std::flush;
    std::string line;
    if (!std::getline(in_, line)) return false;
    std::istringstream words(line);
    std::string command, name;
    words >> command >> name;
    std::string rest;
    std::getline(words, rest);
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    try {
      if (command == "digite") {
        TypeInto(form, name, rest);
      } else if (command == "clique") {
        ClickOn(form, name);
      } else if (command == "escolha") {
        ChooseItem(form, name, rest);  // a list's item by its text ("escolha cmbUF SP")
      } else if (command == "foco") {
        auto& control = FindControl<TWinControl>(form, name);
        InvokeEvent(&control, [&control] { control.SetFocus(); });
      } else if (command == "tecla") {
        WORD key = 0;
        TShiftState shift;
        ShortCutToKey(TextToShortCut(name), key, shift);
        if (key == 0) throw EUserInterfaceScriptError("Tecla desconhecida: " + name);
        form.PressKey(key, shift);
      } else if (command == "mostrar") {
        PrintForm(form);
      } else if (command == "fechar") {
        form.UserClose();
      } else if (!command.empty()) {
        out_ << "Comandos: digite NOME texto | clique NOME | escolha NOME item | foco NOME | "
                "tecla Ctrl+S | mostrar | fechar\n";
      }
    } catch (const EUserInterfaceScriptError& e) {
      out_ << e.what() << "\n";
    }
  }
  return true;
}

void TerminalUserInterface::FormVisibleChanged(TForm& form, bool visible) {
  shown_.erase(std::remove(shown_.begin(), shown_.end(), &form), shown_.end());
  if (visible) shown_.push_back(&form);
}

void TerminalUserInterface::ControlDestroyed(TControl& control) {
  shown_.erase(std::remove(shown_.begin(), shown_.end(), &control), shown_.end());
}

// The terminal user interface: dialogs as numbered choices, modal forms as a
// listing plus a small command language. End of input answers Cancel (or the
// dialog's cancel button) so a host never hangs on a closed terminal.
#include "platform/forms/terminal_ui.h"

#include <algorithm>
#include <iostream>
#include <sstream>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/forms/application.h"
#include "platform/forms/cx_grid.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/edit_controls.h"
#include "platform/forms/forms.h"
#include "platform/forms/grids.h"
#include "platform/forms/lookup_combo.h"
#include "platform/forms/menus.h"
#include "platform/forms/page_controls.h"
#include "platform/forms/scripted_controls.h"
#include "platform/forms/scripted_ui.h"
#include "platform/forms/std_controls.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/utf8.h"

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

// Rows of a grid on one screen, and the widest a column prints.
constexpr int kLinhasTela = 15;
constexpr size_t kLarguraColuna = 24;

// `text` cut or padded to `width` code points.
std::string Coluna(const std::string& text, size_t width) {
  size_t n = utf8::Count(text);
  if (n > width) return text.substr(0, utf8::ByteOffset(text, width - 1)) + "~";
  return text + std::string(width - n, ' ');
}

// The screen of a grid's rows that holds the current record: the titles, the
// rows numbered (the current one marked) and where the screen is.
void PrintGridRows(std::ostream& out, TDataSet* ds, const std::vector<std::string>& titles,
                   const std::function<std::vector<std::vector<std::string>>(int, int)>& rows_of,
                   int depth) {
  const std::string indent(depth * 2, ' ');
  if (!ds || !ds->Active()) {
    out << indent << "(sem dados)\n";
    return;
  }
  const int current = std::max(ds->RecNo(), 1);
  const int first = (current - 1) / kLinhasTela * kLinhasTela + 1;
  const auto rows = rows_of(first, kLinhasTela);
  std::vector<size_t> widths;
  for (const std::string& t : titles) widths.push_back(std::min(utf8::Count(t), kLarguraColuna));
  for (const auto& row : rows)
    for (size_t i = 0; i < row.size() && i < widths.size(); ++i)
      widths[i] = std::max(widths[i], std::min(utf8::Count(row[i]), kLarguraColuna));
  auto line = [&](const std::string& mark, const std::vector<std::string>& cells) {
    std::string text = indent + mark;
    for (size_t i = 0; i < cells.size() && i < widths.size(); ++i)
      text += " | " + Coluna(cells[i], widths[i]);
    out << TrimRight(text) << "\n";
  };
  line("      ", titles);
  for (size_t r = 0; r < rows.size(); ++r) {
    const int rec_no = first + static_cast<int>(r);
    std::string number = std::to_string(rec_no);
    line((rec_no == ds->RecNo() ? "> " : "  ") + std::string(4 - std::min<size_t>(number.size(), 4), ' ') +
             number,
         rows[r]);
  }
  if (rows.empty()) {
    out << indent << "(nenhuma linha)\n";
    return;
  }
  const bool more = !ds->AllRecordsFetched() || first + static_cast<int>(rows.size()) <= ds->FetchedRecordCount();
  out << indent << "linhas " << first << "-" << first + static_cast<int>(rows.size()) - 1
      << (more ? " (há mais)" : " de " + std::to_string(ds->FetchedRecordCount()))
      << "; linha NOME n | desce NOME | sobe NOME\n";
}

// A grid control's rows, when `c` is a grid.
bool PrintGrid(std::ostream& out, TControl* c, int depth) {
  if (auto* grid = dynamic_cast<TDBGrid*>(c)) {
    out << "\n";
    PrintGridRows(out, grid->DataSet(), grid->TitleCaptions(),
                  [grid](int first, int count) { return grid->Rows(first, count); }, depth);
    return true;
  }
  if (auto* cx = dynamic_cast<TcxGrid*>(c)) {
    TcxGridTableView* view = cx->FocusedView();
    if (!view) return false;
    out << "\n";
    PrintGridRows(out, view->DataController().DataSet(), view->Captions(),
                  [view](int first, int count) { return view->Rows(first, count); }, depth);
    return true;
  }
  return false;
}

// The text an edit shows, as its window shows it: the edit text (a mask's
// blanks as spaces, a password as its characters). A data-aware edit that has
// the focus shows its field's text for editing; until something is typed
// there the listing shows the field's display text, as the edit shows it once
// left.
std::string ShownText(const TCustomEdit& edit) {
  if (auto* plain = dynamic_cast<const TEdit*>(&edit); plain && plain->PasswordChar()) return plain->DisplayText();
  auto* host = dynamic_cast<const FieldTextHost*>(&edit);
  TField* field = nullptr;
  if (auto* db = dynamic_cast<const TDBEditControl<TCustomEdit>*>(&edit)) field = db->Field();
  else if (auto* memo = dynamic_cast<const TDBEditControl<TMemo>*>(&edit)) field = memo->Field();
  if (host && field && edit.Mask().Empty() && edit.Focused() && !edit.Modified())
    return host->FieldDisplayText(field);
  std::string text = edit.EditText();
  if (!edit.Mask().Empty()) {
    std::string blank;
    utf8::Append(blank, edit.Mask().Blank());
    text = StringReplace(text, blank, " ", rfReplaceAll);
  }
  return StringReplace(text, "\r\n", " / ", rfReplaceAll);  // a memo's lines side by side
}

std::string Choice(bool chosen, const std::string& caption) {
  return std::string(chosen ? "(x) " : "( ) ") + caption;
}

// A control's name and what it shows: an edit's or a list's text (a plain
// edit's quoted, a field's after a colon, as a label's caption), a check
// box's state, a radio button's or a radio group's choice, a caption.
void PrintControl(std::ostream& out, const TControl* c) {
  out << c->Name();
  if (auto* edit = dynamic_cast<const TEdit*>(c)) {
    out << " = \"" << ShownText(*edit) << "\"";
  } else if (auto* other = dynamic_cast<const TCustomEdit*>(c)) {
    if (const std::string shown = ShownText(*other); !shown.empty()) out << ": " << shown;
  } else if (auto* list = dynamic_cast<const TComboBox*>(c)) {
    out << " = \"" << list->Text() << "\"";
  } else if (auto* lookup = dynamic_cast<const TDBLookupComboBox*>(c)) {
    out << " = \"" << lookup->Text() << "\"";
  } else if (auto* box = dynamic_cast<const TCheckBox*>(c)) {
    out << " [" << (box->State() == cbChecked ? "x" : box->State() == cbGrayed ? "?" : " ") << "] " << box->Caption();
  } else if (auto* radio = dynamic_cast<const TRadioButton*>(c)) {
    out << " " << Choice(radio->Checked(), radio->Caption());
  } else if (auto* group = dynamic_cast<const TCustomRadioGroup*>(c)) {
    if (!group->Caption().empty()) out << ": " << group->Caption();
    for (int i = 0; i < group->Items().Count(); ++i) out << "  " << Choice(i == group->ItemIndex(), group->Items()[i]);
  } else if (!c->Caption().empty()) {
    out << ": " << c->Caption();
  }
  if (!c->Enabled()) out << " (desabilitado)";
}

// The controls shown in a row of fields (and in the rows and panels inside
// it), side by side; "" when none shows.
std::string RowLine(const TWinControl& row) {
  std::string line;
  for (int i = 0; i < row.ControlCount(); ++i) {
    const TControl* c = row.Controls(i);
    if (!c->Visible()) continue;
    std::ostringstream part;
    auto* inner = dynamic_cast<const TWinControl*>(c);
    if (inner && inner->ControlCount() > 0)
      part << RowLine(*inner);
    else
      PrintControl(part, c);
    if (part.str().empty()) continue;
    line += (line.empty() ? "" : "  ") + part.str();
  }
  return line;
}

void PrintControls(std::ostream& out, const TWinControl& parent, int depth) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* c = parent.Controls(i);
    if (!c->Visible()) continue;
    if (auto* row = dynamic_cast<const TRowPanel*>(c)) {
      const std::string line = RowLine(*row);
      if (!line.empty()) out << std::string(depth * 2, ' ') << line << "\n";
      continue;
    }
    out << std::string(depth * 2, ' ');
    PrintControl(out, c);
    if (PrintGrid(out, c, depth + 1)) continue;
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

// "linha NOME n" makes row n of the grid current; "desce NOME" and "sobe
// NOME" move a screen down or up. The grid's screen prints again.
void TerminalUserInterface::MoveInGrid(TForm& form, const std::string& command,
                                       const std::string& name, const std::string& rest) {
  int64_t target = 0;
  if (command == "linha") {
    if (!TryStrToInt(Trim(rest), target)) throw EUserInterfaceScriptError("Informe o número da linha.");
  } else {
    TDataSet* ds = GridDataSet(form, name);
    if (!ds || !ds->Active()) throw EUserInterfaceScriptError("'" + name + "' não tem dados");
    const int current = std::max(ds->RecNo(), 1);
    if (command == "desce") {
      target = current + kLinhasTela;
      ds->FetchRecords(static_cast<int>(target));
      target = std::min<int64_t>(target, ds->FetchedRecordCount());
    } else {
      target = std::max(current - kLinhasTela, 1);
    }
  }
  ChooseRow(form, name, static_cast<int>(target));
  PrintGrid(out_, dynamic_cast<TControl*>(form.FindComponent(name)), 1);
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
        // A page by its caption ("escolha PageControl1 Endereços"), or a
        // list's item by its text ("escolha cmbUF SP").
        if (dynamic_cast<TPageControl*>(form.FindComponent(name))) SelectPage(form, name, rest);
        else ChooseItem(form, name, rest);
      } else if (command == "foco") {
        auto& control = FindControl<TWinControl>(form, name);
        InvokeEvent(&control, [&control] { control.SetFocus(); });
      } else if (command == "tecla") {
        WORD key = 0;
        TShiftState shift;
        ShortCutToKey(TextToShortCut(name), key, shift);
        if (key == 0) throw EUserInterfaceScriptError("Tecla desconhecida: " + name);
        form.PressKey(key, shift);
      } else if (command == "linha" || command == "desce" || command == "sobe") {
        MoveInGrid(form, command, name, rest);
      } else if (command == "mostrar") {
        PrintForm(form);
      } else if (command == "fechar") {
        form.UserClose();
      } else if (!command.empty()) {
        out_ << "Comandos: digite NOME texto | clique NOME | escolha NOME item (ou aba) | foco NOME | "
                "tecla Ctrl+S | linha NOME n | desce NOME | sobe NOME | mostrar | fechar\n";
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

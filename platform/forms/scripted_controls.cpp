// Scripted actions on grids, choices and pages, and reading what controls show.
#include "platform/forms/scripted_controls.h"

#include "platform/forms/cx_grid.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/grids.h"
#include "platform/forms/lookup_combo.h"
#include "platform/forms/page_controls.h"
#include "platform/rtl/sysutils.h"

namespace {

// Lets a script act on a form's controls by name and read back what they show. Names are resolved
// through FindControl or ViewOf, since a cx grid can be named by the grid or by its view, and
// actions then go through the controls' own User methods or run inside InvokeEvent. Whatever the
// script can't do ends in Refuse, which raises a script error and doesn't return, so code after a
// failed check can rely on the condition.
[[noreturn]] void Refuse(const std::string& name, const std::string& why) {
  throw EUserInterfaceScriptError("'" + name + "' " + why);
}

// Callers that already hold the typed control call this just for its check and drop the returned
// reference.
TControl& Usable(TForm& form, const std::string& name) {
  auto& control = FindControl<TControl>(form, name);
  if (!form.Visible() || !control.Showing()) Refuse(name, "está desabilitado ou invisível");
  return control;
}

// The view of a grid name: a TcxGrid's focused view or the view component itself.
TcxGridTableView* ViewOf(TForm& form, const std::string& name) {
  // An unknown name gives a null component, and both casts then yield nullptr, so callers can't
  // tell a missing component from one of another kind here.
  TComponent* c = form.FindComponent(name);
  if (auto* grid = dynamic_cast<TcxGrid*>(c)) return grid->FocusedView();
  return dynamic_cast<TcxGridTableView*>(c);
}

}  // namespace

TDataSet* GridDataSet(TForm& form, const std::string& name) {
  if (!form.FindComponent(name)) Refuse(name, "não encontrado");
  // Anything that doesn't resolve to a view falls through to the TDBGrid lookup, which raises the
  // script error if the component is of another type.
  if (auto* view = ViewOf(form, name)) return view->DataController().DataSet();
  auto& grid = FindControl<TDBGrid>(form, name);
  if (!form.Visible() || !grid.Showing()) Refuse(name, "está desabilitado ou invisível");
  return grid.DataSet();
}

std::string DisplayedText(const TControl& control) {
  // The kinds are tested in turn and the first match decides; a control that matches none of them
  // shows its plain Text().
  const TControl* c = &control;
  if (auto* edit = dynamic_cast<const TEdit*>(c)) return edit->DisplayText();
  if (auto* check = dynamic_cast<const TCheckBox*>(c)) {
    const char* mark = check->State() == cbChecked ? "[X] " : check->State() == cbGrayed ? "[?] " : "[ ] ";
    return mark + check->Caption();
  }
  if (auto* radio = dynamic_cast<const TCustomRadioGroup*>(c))
    return radio->ItemIndex() < 0 ? std::string() : radio->Items()[radio->ItemIndex()];
  if (auto* grid = dynamic_cast<const TDBGrid*>(c)) return grid->CellText();
  if (auto* cx = dynamic_cast<const TcxGrid*>(c)) {
    // View, column and field can each be absent, and any gap in that chain reads as an empty
    // string.
    TcxGridTableView* view = cx->FocusedView();
    TcxCustomGridColumn* column = view ? view->FocusedColumn() : nullptr;
    TField* field = column ? column->Field() : nullptr;
    return field ? field->DisplayText() : std::string();
  }
  if (auto* pages = dynamic_cast<const TPageControl*>(c))
    return pages->ActivePage() ? pages->ActivePage()->Caption() : std::string();
  return c->Text();
}

std::string DisplayedText(TForm& form, const std::string& name) {
  return DisplayedText(FindControl<TControl>(form, name));
}

void ChooseRow(TForm& form, const std::string& name, int rec_no) {
  TDataSet* ds = GridDataSet(form, name);
  // Fetching up to the wanted row must come before the range check, which compares with the rows
  // fetched so far. With 20 rows fetched, row 50 would otherwise be refused even if the data set
  // has it.
  if (ds && ds->Active()) ds->FetchRecords(rec_no);
  if (!ds || !ds->Active() || rec_no < 1 || rec_no > ds->FetchedRecordCount())
    Refuse(name, "não tem a linha " + std::to_string(rec_no));
  InvokeEvent(&form, [ds, rec_no] { ds->SetRecNo(rec_no); });
}

void ChooseRow(TForm& form, const std::string& name, const std::string& field,
               const Variant& value) {
  TDataSet* ds = GridDataSet(form, name);
  if (!ds || !ds->Active()) Refuse(name, "não tem dados");
  // Starts as false so that a Locate that ends in an exception handled by InvokeEvent is also
  // reported as a row not found.
  bool found = false;
  InvokeEvent(&form, [&] { found = ds->Locate(field, value); });
  if (!found) Refuse(name, "não tem linha com " + field + " = " + value.AsString());
}

void ClickTitle(TForm& form, const std::string& name, const std::string& field_name) {
  // Views are tried first because they look up their column by field name, while a TDBGrid needs
  // the column's index, found by the loop below.
  if (auto* view = ViewOf(form, name)) {
    TcxCustomGridColumn* column = view->GetColumnByFieldName(field_name);
    if (!column) Refuse(name, "não tem a coluna " + field_name);
    view->UserHeaderClick(column);
    return;
  }
  auto& grid = FindControl<TDBGrid>(form, name);
  Usable(form, name);
  for (int i = 0; i < grid.Columns().Count(); ++i)
    if (SameText(grid.Columns()[i]->FieldName(), field_name)) {
      grid.UserTitleClick(i);
      return;
    }
  Refuse(name, "não tem a coluna " + field_name);
}

void DoubleClickOn(TForm& form, const std::string& name) {
  if (auto* view = ViewOf(form, name)) {
    view->UserDblClick();
    return;
  }
  auto& grid = FindControl<TDBGrid>(form, name);
  Usable(form, name);
  grid.UserDblClick();
}

void PressKeyOn(TForm& form, const std::string& name, WORD key, TShiftState shift) {
  auto& control = FindControl<TWinControl>(form, name);
  if (!form.Visible() || !control.CanFocus()) Refuse(name, "não pode receber o foco");
  InvokeEvent(&control, [&control] { control.SetFocus(); });
  // Another control can keep the focus. Without this check, form.PressKey would send the key to
  // whichever control is still active.
  if (form.ActiveControl() != &control) Refuse(name, "não recebeu o foco");
  form.PressKey(key, shift);
}

void ChooseItem(TForm& form, const std::string& name, const std::string& text) {
  // The check comes before the kind is known, so a hidden combo is reported as out of use and not
  // as lacking the item.
  TControl& control = Usable(form, name);
  if (auto* lookup = dynamic_cast<TDBLookupComboBox*>(&control)) {
    if (!lookup->UserSelectText(text)) Refuse(name, "não aceitou \"" + text + "\"");
    return;
  }
  if (auto* combo = dynamic_cast<TComboBox*>(&control)) {
    // IndexOf gives -1 for a text that isn't in the list, so UserSelect receives only positions
    // that exist.
    int index = combo->Items().IndexOf(text);
    if (index < 0) Refuse(name, "não tem o item \"" + text + "\"");
    combo->UserSelect(index);
    return;
  }
  if (auto* radio = dynamic_cast<TCustomRadioGroup*>(&control)) {
    int index = radio->Items().IndexOf(text);
    if (index < 0) Refuse(name, "não tem o item \"" + text + "\"");
    radio->UserSelect(index);
    return;
  }
  Refuse(name, "não é uma lista de escolha");
}

void SelectPage(TForm& form, const std::string& name, const std::string& caption) {
  auto& pages = FindControl<TPageControl>(form, name);
  Usable(form, name);
  // FindPage compares the whole caption and returns the first match in page order, so of two
  // sheets with the same caption the earlier one is clicked.
  TTabSheet* page = pages.FindPage(caption);
  if (!page) Refuse(name, "não tem a página \"" + caption + "\"");
  pages.UserSelectPage(page);
}

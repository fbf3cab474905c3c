// The table that finds a control's binder (binder.h): the first row whose
// class the control is of, so a derived class stands before its base; a
// windowed control of no listed class is a container, any other shows its
// caption as a label.
// Also what every binder does with children unless its kind says otherwise.
#include "platform/qtforms/binder.h"

#include "platform/forms/cx_grid.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/db_navigator.h"
#include "platform/forms/grids.h"
#include "platform/forms/list_box.h"
#include "platform/forms/lookup_combo.h"
#include "platform/forms/page_controls.h"
#include "platform/forms/std_controls.h"

namespace qtforms {
namespace {

template <class T>
bool IsA(const TControl* c) {
  return dynamic_cast<const T*>(c) != nullptr;
}

struct TableRow {
  bool (*matches)(const TControl*);
  const Binder& (*binder)();
};

const TableRow kBinders[] = {
    {IsA<TTabSheet>, TabSheetBinder},
    {IsA<TPageControl>, PageControlBinder},
    {IsA<TDBGrid>, DBGridBinder},
    {IsA<TcxGrid>, CxGridBinder},
    {IsA<TDBNavigator>, NavigatorBinder},
    {IsA<TDBLookupComboBox>, LookupComboBinder},
    {IsA<TComboBox>, ComboBoxBinder},
    {IsA<TListBox>, ListBoxBinder},
    {IsA<TCustomRadioGroup>, RadioGroupBinder},
    {IsA<TRadioButton>, RadioButtonBinder},
    {IsA<TCheckBox>, CheckBoxBinder},
    {IsA<TMemo>, MemoBinder},
    {IsA<TCustomEdit>, LineEditBinder},
    {IsA<TButton>, ButtonBinder},
    {IsA<TSpeedButton>, SpeedButtonBinder},
    {IsA<TGroupBox>, GroupBoxBinder},
    {IsA<TRowPanel>, RowPanelBinder},
    {IsA<TPanel>, PanelBinder},
    {IsA<TStatusBar>, StatusBarBinder},
    {IsA<TToolBar>, ToolBarBinder},
    {IsA<TLabel>, LabelBinder},
    {IsA<TDBText>, LabelBinder},
    {IsA<TBevel>, BevelBinder},
    {IsA<TImage>, ImageBinder},
    {IsA<TWinControl>, ContainerBinder},
};

}  // namespace

const Binder& BinderOf(const TControl* control) {
  for (const TableRow& row : kBinders)
    if (row.matches(control)) return row.binder();
  return LabelBinder();
}

void Binder::AddChild(Binding& b, Binding& child) const {
  if (!b.client) return;
  if (auto* layout = dynamic_cast<ModelLayout*>(b.client->layout())) layout->AddControl(child.control, child.widget);
}

void Binder::RemoveChild(Binding& b, Binding& child) const {
  if (!b.client) return;
  if (auto* layout = dynamic_cast<ModelLayout*>(b.client->layout())) layout->RemoveControl(child.control);
}

}  // namespace qtforms

// The root form of the second generation (`TF_Global_Form5`: a tool bar panel
// and nothing else) and the pieces every base form of the core shares: the
// tool bar layout, child creation by name, and the two kinds of Enter key
// navigation. Buttons, menus and handlers belong to the descendants;
// in a data grid Enter moves the selected column instead (MoveGridColumn).
#pragma once

#include <string>

#include "platform/forms/forms.h"
#include "platform/forms/std_controls.h"

// Creates a control owned by `owner`, named `name`, inside `parent`.
template <class T>
T* NewChild(TComponent* owner, TWinControl* parent, const std::string& name) {
  T* control = new T(owner);
  control->SetName(name);
  if (parent) control->SetParent(parent);
  return control;
}

// The tool bar strip at the top of a base form: Panel_ToolBar holds
// Panel_TopToolBar, Bevel_Panel and ToolBar1, created in that order.
struct ToolBarLayout {
  TPanel* Panel_ToolBar = nullptr;
  TPanel* Panel_TopToolBar = nullptr;
  TBevel* Bevel_Panel = nullptr;
  TToolBar* ToolBar1 = nullptr;
};
ToolBarLayout CreateToolBarLayout(TForm* form);

// A button of a tool bar, with its caption and hint.
TSpeedButton* NewToolButton(TForm* form, TToolBar* bar, const std::string& name,
                            const std::string& caption, const std::string& hint = {});

// Enter navigation of the first kind: outside grids and memos Enter is
// swallowed and the focus moves to the next control; a memo keeps the key.
void EnterNavigation(TForm* form, char32_t& key);
// Second kind: with any control active Enter is swallowed and the focus moves
// on (memos too); a failure while moving the focus is ignored.
void EnterNavigationAlways(TForm* form, char32_t& key);

// Grids: Enter moves the selected column one to the right, from the last back
// to the first. Returns true when `control` is a grid and was handled.
// No grid control exists in the forms layer yet, so this answers false.
bool MoveGridColumn(TWinControl* control);

class TF_Global_Form5 : public TForm {
 public:
  explicit TF_Global_Form5(TComponent* owner);

  TPanel* Panel_ToolBar;
  TPanel* Panel_TopToolBar;
  TBevel* Bevel_Panel;
  TToolBar* ToolBar1;
  TPanel* Panel_Separator_1;
};

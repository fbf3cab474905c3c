// The root form with its tool bar, the shared tool bar layout and the Enter
// key navigation of the base forms. Which kind of navigation a form uses is
// the form's choice (its FormKeyPress); this file only moves the focus.
#include "core/forms/global_form5.h"

#include "platform/forms/edit_controls.h"
#include "platform/forms/grids.h"
#include "platform/rtl/exceptions.h"

ToolBarLayout CreateToolBarLayout(TForm* form) {
  ToolBarLayout layout;
  layout.Panel_ToolBar = NewChild<TPanel>(form, form, "Panel_ToolBar");
  layout.Panel_ToolBar->SetAlign(alTop);
  layout.Panel_ToolBar->SetBevelOuter(bvNone);
  layout.Panel_TopToolBar = NewChild<TPanel>(form, layout.Panel_ToolBar, "Panel_TopToolBar");
  layout.Panel_TopToolBar->SetAlign(alTop);
  layout.Panel_TopToolBar->SetBevelOuter(bvNone);
  layout.Bevel_Panel = NewChild<TBevel>(form, layout.Panel_ToolBar, "Bevel_Panel");
  layout.Bevel_Panel->SetShape(bsTopLine);
  layout.ToolBar1 = NewChild<TToolBar>(form, layout.Panel_ToolBar, "ToolBar1");
  layout.ToolBar1->SetFlat(true);
  layout.ToolBar1->SetShowCaptions(true);
  return layout;
}

TSpeedButton* NewToolButton(TForm* form, TToolBar* bar, const std::string& name,
                            const std::string& caption, const std::string& hint) {
  auto* button = NewChild<TSpeedButton>(form, bar, name);
  button->SetCaption(caption);
  button->SetFlat(true);
  if (!hint.empty()) {
    button->SetHint(hint);
    button->SetShowHint(true);
  }
  return button;
}

bool MoveGridColumn(TWinControl* control) {
  auto* grid = dynamic_cast<TDBGrid*>(control);
  if (!grid) return false;
  grid->SelectNextColumn();  // from the last column back to the first
  return true;
}

void EnterNavigation(TForm* form, char32_t& key) {
  if (key != U'\r') return;
  TWinControl* active = form->ActiveControl();
  if (MoveGridColumn(active)) {
    key = 0;
    return;
  }
  if (dynamic_cast<TMemo*>(active)) return;  // the memo takes the line break
  key = 0;
  form->SelectNext(active, true, true);
}

void EnterNavigationAlways(TForm* form, char32_t& key) {
  if (key != U'\r') return;
  TWinControl* active = form->ActiveControl();
  if (MoveGridColumn(active)) {
    key = 0;
    return;
  }
  if (!active) return;
  key = 0;
  try {
    form->SelectNext(active, true, true);
  } catch (const Exception&) {
    // a control that refuses the focus leaves it where it was
  }
}

TF_Global_Form5::TF_Global_Form5(TComponent* owner) : TForm(owner) {
  SetName("F_Global_Form5");
  SetCaption("<Inserir um Título>");
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  ToolBarLayout layout = CreateToolBarLayout(this);
  Panel_ToolBar = layout.Panel_ToolBar;
  Panel_TopToolBar = layout.Panel_TopToolBar;
  Bevel_Panel = layout.Bevel_Panel;
  ToolBar1 = layout.ToolBar1;
  Panel_Separator_1 = NewChild<TPanel>(this, ToolBar1, "Panel_Separator_1");
  Panel_Separator_1->SetBevelOuter(bvNone);
}

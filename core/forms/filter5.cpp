// The second-generation OK/Cancel dialog: layout, the two answers and Enter
// navigation. An exit handler that raises keeps the focus and the dialog open.
#include "core/forms/filter5.h"

TFilter5::TFilter5(TComponent* owner) : TForm(owner) {
  SetName("Filter5");
  SetCaption("Filter");
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  SetKeyPreview(true);
  ToolBarLayout layout = CreateToolBarLayout(this);
  Panel_ToolBar = layout.Panel_ToolBar;
  Panel_TopToolBar = layout.Panel_TopToolBar;
  Bevel_Panel = layout.Bevel_Panel;
  ToolBar1 = layout.ToolBar1;
  SpeedButton2 = NewToolButton(this, ToolBar1, "SpeedButton2", "&OK");
  SpeedButton2->OnClick = [this](TComponent* s) { SpeedButton2Click(s); };
  SpeedButton1 = NewToolButton(this, ToolBar1, "SpeedButton1", "&Cancela");
  SpeedButton1->OnClick = [this](TComponent* s) { SpeedButton1Click(s); };
  OnKeyPress = [this](TComponent* s, char32_t& key) { FormKeyPress(s, key); };
}

void TFilter5::SpeedButton2Click(TComponent*) {
  SetActiveControl(nullptr);
  SetModalResult(mrOk);
}

void TFilter5::SpeedButton1Click(TComponent*) {
  SetActiveControl(nullptr);
  SetModalResult(mrCancel);
}

void TFilter5::FormKeyPress(TComponent*, char32_t& key) { EnterNavigationAlways(this, key); }

// The first-generation OK/Cancel dialog: layout, close on either button and
// Enter navigation. Handlers are virtual so descendants replace them by name.
#include "core/forms/filter.h"

TFilter::TFilter(TComponent* owner) : TForm(owner) {
  SetName("Filter");
  SetCaption("Filter");
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  SetKeyPreview(true);
  ToolBarLayout layout = CreateToolBarLayout(this);
  Panel_ToolBar = layout.Panel_ToolBar;
  Panel_TopToolBar = layout.Panel_TopToolBar;
  Bevel_Panel = layout.Bevel_Panel;
  ToolBar1 = layout.ToolBar1;
  B_OK = NewToolButton(this, ToolBar1, "B_OK", "&OK");
  B_OK->OnClick = [this](TComponent* s) { B_OKClick(s); };
  B_Cancela = NewToolButton(this, ToolBar1, "B_Cancela", "&Cancela");
  B_Cancela->OnClick = [this](TComponent* s) { B_CancelaClick(s); };
  OnKeyPress = [this](TComponent* s, char32_t& key) { FormKeyPress(s, key); };
}

void TFilter::B_OKClick(TComponent*) { Close(); }

void TFilter::B_CancelaClick(TComponent*) { Close(); }

void TFilter::FormKeyPress(TComponent*, char32_t& key) { EnterNavigation(this, key); }

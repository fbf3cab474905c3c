// The detail dialog's layout and its exit button.
#include "core/forms/detail_form.h"

// Builds a small dialog with a toolbar and two buttons. The exit button calls the virtual
// B_SairClick through a lambda, so a descendant's override runs; B_OK stays without effect until a
// descendant binds it.
TDetail_Form::TDetail_Form(TComponent* owner) : TForm(owner) {
  SetName("Detail_Form");
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  ToolBarLayout layout = CreateToolBarLayout(this);
  Panel_ToolBar = layout.Panel_ToolBar;
  Panel_TopToolBar = layout.Panel_TopToolBar;
  Bevel_Panel = layout.Bevel_Panel;
  ToolBar1 = layout.ToolBar1;
  B_OK = NewToolButton(this, ToolBar1, "B_OK", "&OK", "Grava e insere um novo registro");
  B_Sair = NewToolButton(this, ToolBar1, "B_Sair", "&Cancela", "Fechar a tela");
  B_Sair->OnClick = [this](TComponent* s) { B_SairClick(s); };
}

void TDetail_Form::B_SairClick(TComponent*) { Close(); }

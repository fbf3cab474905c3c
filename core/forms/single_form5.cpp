// The single form: exit button and menu, the form's creation, show and
// destroy hooks, and Enter navigation. Handlers are bound to the events here
// once; being virtual, a descendant's override is what the event runs.
#include "core/forms/single_form5.h"

#include "platform/forms/application.h"

TF_Single_Form5::TF_Single_Form5(TComponent* owner) : TF_Global_Form5(owner) {
  SetName("F_Single_Form5");
  SetBorderStyle(bsSizeable);  // with system menu and minimize
  SetKeyPreview(true);

  B_Sair = NewToolButton(this, ToolBar1, "B_Sair", "&Sair", "Fechar a tela");
  B_Sair->OnClick = [this](TComponent* s) { B_SairClick(s); };

  PopupMenu3 = new TPopupMenu(this);
  PopupMenu3->SetName("PopupMenu3");
  Sair1 = NewMenuItem(this, PopupMenu3->Items(), "Sair1", "&Sair", VK_ESCAPE);
  Sair1->OnClick = [this](TComponent* s) { Sair1Click(s); };
  // Attached to the form so that its shortcut serves every control on it.
  SetPopupMenu(PopupMenu3);

  OnCreate = [this](TComponent* s) { FormCreate(s); };
  OnShow = [this](TComponent* s) { FormShow(s); };
  OnDestroy = [this](TComponent* s) { FormDestroy(s); };
  OnKeyPress = [this](TComponent* s, char32_t& key) { FormKeyPress(s, key); };
}

TF_Single_Form5::~TF_Single_Form5() { BeforeDestruction(); }

void TF_Single_Form5::B_SairClick(TComponent*) { Close(); }

void TF_Single_Form5::Sair1Click(TComponent*) { B_Sair->Click(); }

void TF_Single_Form5::FormCreate(TComponent*) { ApplicationOf(this)->ProcessMessages(); }

void TF_Single_Form5::FormShow(TComponent*) {}

void TF_Single_Form5::FormDestroy(TComponent*) {}

void TF_Single_Form5::FormKeyPress(TComponent*, char32_t& key) { EnterNavigation(this, key); }

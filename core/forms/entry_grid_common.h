// What the two generations of the list forms (entry_grid2/5) build alike: the
// popup menu from Novo1 to Sair1 with each item clicking its tool button, and
// the binding of the shared tool buttons and form events to the form's
// (virtual) handlers. Each form adds its own items, buttons and events.
#pragma once

#include "core/forms/global_form5.h"
#include "platform/forms/keys.h"
#include "platform/forms/menus.h"

// Creates PopupMenu1 and its items Novo1 .. Sair1 on `f`, bound to the
// form's menu handlers. The caller appends its own items and sets the menu.
template <class Form>
void CriaMenuListagem(Form* f) {
  f->PopupMenu1 = new TPopupMenu(f);
  f->PopupMenu1->SetName("PopupMenu1");
  TMenuItem* items = f->PopupMenu1->Items();
  f->Novo1 = NewMenuItem(f, items, "Novo1", "&Novo", VK_INSERT);
  f->Altera1 = NewMenuItem(f, items, "Altera1", "&Altera", ShortCut(VK_RETURN, ssAlt));
  f->Exclui1 = NewMenuItem(f, items, "Exclui1", "&Exclui", ShortCut(VK_DELETE, ssCtrl));
  f->N1 = NewMenuItem(f, items, "N1", "-");
  f->Filtro1 = NewMenuItem(f, items, "Filtro1", "&Filtro", ShortCut('F', ssCtrl));
  f->Imprime1 = NewMenuItem(f, items, "Imprime1", "&Imprime", ShortCut('P', ssCtrl));
  f->N2 = NewMenuItem(f, items, "N2", "-");
  f->Sair1 = NewMenuItem(f, items, "Sair1", "&Sair", ShortCut(VK_F4, ssAlt));
  f->Novo1->OnClick = [f](TComponent* s) { f->Novo1Click(s); };
  f->Altera1->OnClick = [f](TComponent* s) { f->Altera1Click(s); };
  f->Exclui1->OnClick = [f](TComponent* s) { f->Exclui1Click(s); };
  f->Filtro1->OnClick = [f](TComponent* s) { f->Filtro1Click(s); };
  f->Imprime1->OnClick = [f](TComponent* s) { f->Imprime1Click(s); };
  f->Sair1->OnClick = [f](TComponent* s) { f->Sair1Click(s); };
}

// Binds the tool buttons both list forms share (B_Novo stays the
// descendant's) and the create, show, destroy and key-press events.
template <class Form>
void LigaEventosListagem(Form* f) {
  f->B_Altera->OnClick = [f](TComponent* s) { f->B_AlteraClick(s); };
  f->B_Exclui->OnClick = [f](TComponent* s) { f->B_ExcluiClick(s); };
  f->B_Filtro->OnClick = [f](TComponent* s) { f->B_FiltroClick(s); };
  f->B_Print->OnClick = [f](TComponent* s) { f->B_PrintClick(s); };
  f->B_Sair->OnClick = [f](TComponent* s) { f->B_SairClick(s); };
  f->OnCreate = [f](TComponent* s) { f->FormCreate(s); };
  f->OnShow = [f](TComponent* s) { f->FormShow(s); };
  f->OnDestroy = [f](TComponent* s) { f->FormDestroy(s); };
  f->OnKeyPress = [f](TComponent* s, char32_t& key) { f->FormKeyPress(s, key); };
}

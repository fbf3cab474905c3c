// The second-generation lookup dialog: its search button, keys and Open.
#include "core/lookup/f_pesquisa_global2.h"

#include "core/forms/global_form5.h"

// Adds a search button, initial focus on the search word and Enter in the grid to the dialog body
// inherited from TPesquisaSubSelect. Open only forwards to AbreDialogo, passing {} where
// TF_PesquisaGlobal5 passes its ORDER BY text.
TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(TComponent* owner)
    : TPesquisaSubSelect(owner, OperadoresPesquisa2()) {
  SetName("F_PesquisaGlobal2");
  SetKeyPreview(true);
  B_Pesquisa = NewChild<TSpeedButton>(this, Panel1, "B_Pesquisa");
  B_Pesquisa->SetCaption("&Pesquisar");
  B_Pesquisa->SetBounds(532, 3, 84, 23);
  B_Pesquisa->OnClick = [this](TComponent* s) { B_PesquisaClick(s); };
  // PopupMenu2 and Localizar1 are inherited; the base constructor has already run when they are
  // adjusted here.
  Panel1->SetPopupMenu(PopupMenu2);
  Localizar1->SetCaption("&Localizar");
  DBGrid1->OnKeyDown = [this](TComponent* s, WORD& key, TShiftState shift) {
    DBGrid1KeyDown(s, key, shift);
  };
  OnShow = [this](TComponent* s) { FormShow(s); };
}

Variant TF_PesquisaGlobal2::Open(const std::string& SQL, int ResultField, int DefaultField,
                                 int DefaultOperator, pgStyle Style) {
  return AbreDialogo(SQL, ResultField, DefaultField, DefaultOperator, Style, {});
}

void TF_PesquisaGlobal2::FormShow(TComponent*) {
  if (Word_Search->CanFocus()) Word_Search->SetFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick(TComponent*) { Pesquisa(); }

// Enter goes through B_OK's click, so it ends the dialog by the same path as the button.
void TF_PesquisaGlobal2::DBGrid1KeyDown(TComponent*, WORD& key, TShiftState) {
  if (key == VK_RETURN) B_OK->Click();
}

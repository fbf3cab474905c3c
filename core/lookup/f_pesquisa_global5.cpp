// The fifth-generation lookup dialog: ROWID handling, the tool-bar search
// button and the one-hit answer.
#include "core/lookup/f_pesquisa_global5.h"

#include "core/forms/global_form5.h"
#include "platform/rtl/sysutils.h"

// Adapts the inherited sub-select dialog to an optional order field and to queries that carry
// ROWID. ColunasPreparadas records in Tag whether the word search is on, and FormShow reads it to
// place the focus. Typing a word enables B_Localiza, whose click searches and accepts a single hit
// at once.
TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(TComponent* owner)
    : TPesquisaSubSelect(owner, OperadoresPesquisa5()) {
  SetName("F_PesquisaGlobal5");
  Pesquisar1->SetCaption("&Localizar");
  B_Localiza = NewToolButton(this, ToolBar1, "B_Localiza", "&Localizar", "Localiza um registro");
  B_Localiza->SetEnabled(false);
  B_Localiza->OnClick = [this](TComponent* s) { B_LocalizaClick(s); };
  Word_Search->SetPopupMenu(PopupMenu2);
  Word_Search->OnChange = [this](TComponent* s) { Word_SearchChange(s); };
  Query->AfterOpen = [this](TDataSet* ds) { QueryAfterOpen(ds); };
  OnShow = [this](TComponent* s) { FormShow(s); };
}

Variant TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField,
                                 int DefaultOperator, pgStyle Style,
                                 const std::string& OrderField) {
  // An identifier cannot be a bound parameter, so the trimmed name goes into the SQL text through
  // NomeCitado.
  const std::string ordem = OrderField.empty() ? std::string()
                                               : "ORDER BY " + NomeCitado(Trim(OrderField));
  return AbreDialogo(SQL, ResultField, DefaultField, DefaultOperator, Style, ordem);
}

void TF_PesquisaGlobal5::ColunasPreparadas(pgStyle style) {
  if (style != pgWordSearch) {
    SetTag(0);
    return;
  }
  // ROWID leaves the list after the default column was chosen: the default
  // position counts it, the choice stays on the same name.
  const std::string escolhida = ComboBox1->Text();
  for (int i = ComboBox1->Items().Count() - 1; i >= 0; --i)
    if (UpperCase(ComboBox1->Items()[i]) == "ROWID") {
      ComboBox1->Items().Delete(i);
      break;
    }
  // Deleting shifts positions: from ROWID, CODIGO, NOME with NOME chosen at 2, the list becomes
  // CODIGO, NOME and the index 1. If ROWID itself was chosen, no name matches and -1 leaves
  // nothing selected.
  int index = -1;
  for (int i = 0; i < ComboBox1->Items().Count(); ++i)
    if (ComboBox1->Items()[i] == escolhida) index = i;
  ComboBox1->SetItemIndex(index);
  SetTag(1);
}

void TF_PesquisaGlobal5::FormShow(TComponent*) {
  if (Tag() == 1) {
    if (Word_Search->CanFocus()) {
      Word_Search->SetFocus();
      Word_Search->SelectAll();
    }
  } else if (DBGrid1->CanFocus()) {
    DBGrid1->SetFocus();
  }
}

void TF_PesquisaGlobal5::B_LocalizaClick(TComponent*) {
  Pesquisa();
  const int rows = Query->RecordCount();
  // No rows does nothing, so the dialog stays open for another word.
  if (rows == 1) {
    B_OK->Click();
  } else if (rows > 1) {
    Query->First();
  }
}

void TF_PesquisaGlobal5::Word_SearchChange(TComponent*) {
  B_Localiza->SetEnabled(!Word_Search->Text().empty());
}

void TF_PesquisaGlobal5::QueryAfterOpen(TDataSet*) {
  for (int i = 0; i < DBGrid1->Columns().Count(); ++i) {
    TColumn* column = DBGrid1->Columns()[i];
    // Only the grid column is hidden; the field stays in Query and can still be read.
    if (UpperCase(column->FieldName()) == "ROWID") column->SetVisible(false);
  }
}

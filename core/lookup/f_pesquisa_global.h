// `TF_PesquisaGlobal`: the first-generation lookup dialog. The caller writes
// its own SELECT into Query (with :WordSearch when a search word is offered),
// sets ResultField and WordSearch, and calls Open; the dialog returns the
// chosen column and keeps the whole row in Results. The search word is bound
// as a parameter and matched literally; the title click sorts through
// OrdenaColunaGrid. One instance, F_PesquisaGlobal, made at library start-up.
#pragma once

#include <vector>

#include "core/lookup/lookup_criteria.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/forms.h"
#include "platform/forms/grids.h"
#include "platform/forms/menus.h"
#include "platform/forms/std_controls.h"
#include "platform/rtl/variant.h"

class TF_PesquisaGlobal : public TForm {
 public:
  explicit TF_PesquisaGlobal(TComponent* owner);

  TPanel* Panel1;
  TSpeedButton* B_Pesquisa;
  TLabel* Label1;
  TEdit* Word_Search;
  TRadioButton* RadioButton1;  // Conteúdo
  TRadioButton* RadioButton2;  // Iniciado por
  TRadioButton* RadioButton3;  // Finalizado por
  TDBGrid* DBGrid1;
  TDataSource* DataSource1;
  TQuery* Query;
  TPanel* Panel_ToolBar;
  TToolBar* ToolBar1;
  TSpeedButton* B_OK;
  TSpeedButton* B_Cancela;
  TSpeedButton* B_Tabela;
  TPopupMenu* PopupMenu1;
  TMenuItem* Pesquisar1;
  TMenuItem* OK1;
  TMenuItem* Cancela1;
  TPopupMenu* PopupMenu2;
  TMenuItem* Pesquisar2;

  // Set by the caller before Open.
  int ResultField = 1;
  bool WordSearch = false;
  // Every column of the row chosen by the last Open that ended with OK.
  std::vector<Variant> Results;

  // The chosen value, or Null when the dialog was cancelled.
  Variant Open();
  // Column `index` (1-based) of Results; Exception when out of range.
  Variant GetResults(int index) const;

  virtual void FormShow(TComponent* sender);
  virtual void B_PesquisaClick(TComponent* sender);
  virtual void B_OKClick(TComponent* sender);
  virtual void B_CancelaClick(TComponent* sender);
  virtual void DBGrid1DblClick(TComponent* sender);
  virtual void OK1Click(TComponent* sender);
  virtual void Pesquisar1Click(TComponent* sender);
  virtual void Cancela1Click(TComponent* sender);
  virtual void Pesquisar2Click(TComponent* sender);
  virtual void DBGrid1TitleClick(TColumn* column);

 private:
  ModoPalavra Modo() const;
  void BindWordSearch();
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;

// `TF_PesquisaGlobal`: the first-generation lookup dialog. The caller writes
// its own SELECT into Query (with :WordSearch when a search word is offered),
// sets ResultField and WordSearch, and calls Open; the dialog returns the
// chosen column and keeps the whole row in Results. The search word is bound
// as a parameter and matched literally; the title click sorts through
// OrdenaColunaGrid. One instance, F_PesquisaGlobal, made at library start-up.
#pragma once

#include <vector>

#include "core/forms/global_form5.h"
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

// The result side every lookup dialog builds alike: Query and its source, the
// popup of search/OK/cancel, the read-only grid and the OK/cancel toolbar,
// bound to the dialog's (virtual) handlers. The search panel is the dialog's.
template <class Dialog>
void CriaResultadoPesquisa(Dialog* d) {
  d->Query = new TQuery(d);
  d->Query->SetName("Query");
  d->Query->SetDatabaseName("Data_Base");
  d->DataSource1 = new TDataSource(d);
  d->DataSource1->SetName("DataSource1");
  d->DataSource1->SetDataSet(d->Query);

  d->PopupMenu1 = new TPopupMenu(d);
  d->PopupMenu1->SetName("PopupMenu1");
  d->Pesquisar1 = NewMenuItem(d, d->PopupMenu1->Items(), "Pesquisar1", "&Pesquisar",
                              ShortCut(VK_F3, {}));
  d->Pesquisar1->OnClick = [d](TComponent* s) { d->Pesquisar1Click(s); };
  NewMenuItem(d, d->PopupMenu1->Items(), "N1", "-");
  d->OK1 = NewMenuItem(d, d->PopupMenu1->Items(), "OK1", "OK", ShortCut(VK_RETURN, {}));
  d->OK1->OnClick = [d](TComponent* s) { d->OK1Click(s); };
  d->Cancela1 =
      NewMenuItem(d, d->PopupMenu1->Items(), "Cancela1", "Cancela", ShortCut(VK_ESCAPE, {}));
  d->Cancela1->OnClick = [d](TComponent* s) { d->Cancela1Click(s); };

  d->DBGrid1 = NewChild<TDBGrid>(d, d, "DBGrid1");
  d->DBGrid1->SetAlign(alClient);
  d->DBGrid1->SetReadOnly(true);
  d->DBGrid1->SetOptions({dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs,
                          dgTitleClick, dgTitleHotTrack});
  d->DBGrid1->SetPopupMenu(d->PopupMenu1);
  d->DBGrid1->SetDataSource(d->DataSource1);
  d->DBGrid1->OnDblClick = [d](TComponent* s) { d->DBGrid1DblClick(s); };
  d->DBGrid1->OnTitleClick = [d](TColumn* c) { d->DBGrid1TitleClick(c); };

  d->Panel_ToolBar = NewChild<TPanel>(d, d, "Panel_ToolBar");
  d->Panel_ToolBar->SetAlign(alTop);
  d->ToolBar1 = NewChild<TToolBar>(d, d->Panel_ToolBar, "ToolBar1");
  d->B_OK = NewToolButton(d, d->ToolBar1, "B_OK", "&OK");
  d->B_OK->OnClick = [d](TComponent* s) { d->B_OKClick(s); };
  d->B_Cancela = NewToolButton(d, d->ToolBar1, "B_Cancela", "&Cancela");
  d->B_Cancela->OnClick = [d](TComponent* s) { d->B_CancelaClick(s); };
  NewChild<TSpeedButton>(d, d->ToolBar1, "ToolButton1");  // separator
  d->B_Tabela = NewToolButton(d, d->ToolBar1, "B_Tabela", "&Tabela");
  d->B_Tabela->SetVisible(false);
}

// Closes a dialog's query on the way out of Open.
struct FechaConsultaAoSair {
  TQuery* query;
  ~FechaConsultaAoSair();
};

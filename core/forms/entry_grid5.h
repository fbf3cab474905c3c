// `TF_EntryGrid5`: the second-generation base of the list forms. It owns its
// query MainTable (cached updates, UPD_MainTable, DS_MainTable), the buttons
// enabled by the rights and by whether the list has rows, the criteria filter
// with the criteria rows kept from show to close, the listing in the active
// language, and the title-click order of a grid or a grid view. The SQL, the
// update statements, the grid and the new/alter/delete actions are the
// descendant's; the filter dialog and the listing report are their own units'.
#pragma once

#include <string>

#include "core/forms/global_form5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/forms/menus.h"
#include "platform/forms/translation.h"

class TColumn;
class TDBGrid;
class TF_FiltroGlobal2;
class TcxCustomGridColumn;
class TcxGridTableView;
class TcxGridDBTableView;
class TcxGridDBBandedTableView;

class TF_EntryGrid5 : public TForm {
 public:
  explicit TF_EntryGrid5(TComponent* owner);
  // OnDestroy runs here at the latest, while FormDestroy is still this class's.
  ~TF_EntryGrid5() override;

  TPanel* Template_Panel1;
  TPanel* Panel_ToolBar;
  TPanel* Panel_TopToolBar;
  TBevel* Bevel_Panel;
  TToolBar* ToolBar1;
  TSpeedButton* B_Novo;
  TSpeedButton* B_Altera;
  TSpeedButton* B_Exclui;
  TPanel* Template_Separator1;
  TSpeedButton* B_Localiza;
  TSpeedButton* B_Pesquisa_Principal;
  TSpeedButton* B_Filtro;
  TSpeedButton* B_Print;
  TPanel* Template_Separator2;
  TPanel* Template_Separator3;
  TSpeedButton* B_Sair;
  TPopupMenu* PopupMenu1;
  TMenuItem* Novo1;
  TMenuItem* Altera1;
  TMenuItem* Exclui1;
  TMenuItem* N1;
  TMenuItem* Filtro1;
  TMenuItem* Imprime1;
  TMenuItem* N2;
  TMenuItem* Sair1;
  TQuery* MainTable;
  TUpdateSQL* UPD_MainTable;
  TDataSource* DS_MainTable;
  TQuery* Q_Criterio_Filtro2;
  TUpdateSQL* Upd_Criterio;
  TsiLang* siLang_F_EntryGrid5;

  TDBGrid* Grid = nullptr;
  TcxGridDBTableView* cxGridTV = nullptr;
  TcxGridDBBandedTableView* cxGridBandTV = nullptr;

  // Buttons by rights and rows; also after every open, post and delete.
  void Ativa_Desativa_Botoes();

  virtual void FormCreate(TComponent* Sender);
  virtual void FormShow(TComponent* Sender);
  virtual void FormClose(TComponent* Sender, TCloseAction& Action);
  virtual void FormDestroy(TComponent* Sender);
  virtual void FormKeyPress(TComponent* Sender, char32_t& Key);
  virtual void B_AlteraClick(TComponent* Sender);
  virtual void B_ExcluiClick(TComponent* Sender);
  virtual void B_FiltroClick(TComponent* Sender);
  virtual void B_LocalizaClick(TComponent* Sender);
  virtual void B_PrintClick(TComponent* Sender);
  virtual void B_SairClick(TComponent* Sender);
  virtual void Novo1Click(TComponent* Sender);
  virtual void Altera1Click(TComponent* Sender);
  virtual void Exclui1Click(TComponent* Sender);
  virtual void Filtro1Click(TComponent* Sender);
  virtual void Imprime1Click(TComponent* Sender);
  virtual void Sair1Click(TComponent* Sender);
  virtual void MainTableAfterOpen(TDataSet* DataSet);
  virtual void MainTableAfterPost(TDataSet* DataSet);
  virtual void MainTableAfterDelete(TDataSet* DataSet);
  // Bound by descendants to a grid's title click: ascending order.
  virtual void CliqueTitulo(TColumn* Column);
  // Orders by the view's focused column, toggling its direction.
  virtual void CliqueTituloCxGrid(TcxGridTableView* pGrid, TcxCustomGridColumn* Column);

  bool ForbidsInsert() const { return NO_Insert; }
  bool ForbidsUpdate() const { return NO_Update; }
  bool ForbidsDelete() const { return NO_Delete; }

 private:
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;
  TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;
};

// Empties `target` (closed and reopened) and appends a copy of every row of
// `source`, field by field in position order.
void CopiaCriterios(TDataSet* source, TDataSet* target);

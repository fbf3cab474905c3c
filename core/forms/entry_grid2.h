// `TF_EntryGrid2`: the first-generation base of the list forms: tool bar and
// menu (new, alter, delete, filter, print, exit), the rights applied to the
// buttons, the filter dialog with its remembered criterion and order, the
// listing of the grid, the title-click order and the re-read of one row.
// The grid, the query and the new/alter/delete actions are the descendant's;
// the filter dialog and the listing report are their own units'.
#pragma once

#include <string>

#include "core/forms/global_form5.h"
#include "platform/forms/menus.h"

class TColumn;
class TDBGrid;
class TQuery;
class TcxGridDBTableView;
class TcxGridDBBandedTableView;

class TF_EntryGrid2 : public TForm {
 public:
  explicit TF_EntryGrid2(TComponent* owner);
  // OnDestroy runs here at the latest, while FormDestroy is still this class's.
  ~TF_EntryGrid2() override;

  TPanel* Panel_ToolBar;
  TPanel* Panel_TopToolBar;
  TBevel* Bevel_Panel;
  TToolBar* ToolBar1;
  TSpeedButton* B_Novo;
  TSpeedButton* B_Altera;
  TSpeedButton* B_Exclui;
  TPanel* Divisor1;
  TSpeedButton* B_Filtro;
  TSpeedButton* B_Print;
  TPanel* Divisor2;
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
  TMenuItem* N3;
  TMenuItem* Permisses1;

  std::string SQL_INICIAL_Filtro;
  std::string ULTIMO_CRITERIO_Filtro;
  std::string ULTIMO_ORDER_BY_Filtro;
  std::string ULTIMA_CONDICAO_EXTRA;
  bool NO_Insert = false;
  bool NO_Update = false;
  bool NO_Delete = false;
  TQuery* MainTableFiltro = nullptr;
  TDBGrid* Grid = nullptr;
  TcxGridDBTableView* cxGridTV = nullptr;
  TcxGridDBBandedTableView* cxGridBandTV = nullptr;
  TQuery* MainTable = nullptr;

  void SetMaintableFiltro(TQuery* Query) { MainTableFiltro = Query; }
  std::string GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
  std::string GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
  // Re-applies the remembered filter with an extra condition, hidden.
  void AplicaFiltro(const std::string& Condicao);
  // Re-reads the current row of MainTable (key column pChaveUnica) into its cache.
  void AtualizaValueFields(const std::string& pChaveUnica);

  virtual void FormCreate(TComponent* Sender);
  virtual void FormShow(TComponent* Sender);
  virtual void FormDestroy(TComponent* Sender);
  virtual void FormKeyPress(TComponent* Sender, char32_t& Key);
  virtual void B_AlteraClick(TComponent* Sender);
  virtual void B_ExcluiClick(TComponent* Sender);
  virtual void B_FiltroClick(TComponent* Sender);
  virtual void B_PrintClick(TComponent* Sender);
  virtual void B_SairClick(TComponent* Sender);
  virtual void Novo1Click(TComponent* Sender);
  virtual void Altera1Click(TComponent* Sender);
  virtual void Exclui1Click(TComponent* Sender);
  virtual void Filtro1Click(TComponent* Sender);
  virtual void Imprime1Click(TComponent* Sender);
  virtual void Sair1Click(TComponent* Sender);
  // Bound by descendants to the grid's title click: ascending, then descending.
  virtual void OnCliqueTitulo(TColumn* Column);

 private:
  void Filtra(bool Oculto, const std::string& Condicao);
};

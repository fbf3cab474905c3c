// `TF_PesquisaGlobal5Report`: the multi-select lookup. The caller fills
// parametrosPesquisa (statement, result column, defaults, active-status
// column, multi-select mode) and calls Open, which returns the keys of the
// picked rows as a new list of texts, or nothing after Cancel or a failure.
// The search follows the fifth generation (own column and operator lists,
// value bound as :valor); rows are marked in the query's cache only.
#pragma once

#include <memory>
#include <string>

#include "core/lookup/lookup_criteria.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/forms/cx_grid.h"
#include "platform/forms/forms.h"
#include "platform/forms/menus.h"
#include "platform/forms/std_controls.h"
#include "platform/rtl/classes.h"
#include "platform/rtl/variant.h"

struct TParametrosPesquisa {
  std::string Sql;
  Variant ResultField = 1;
  Variant DefaultField = 2;
  Variant DefaultOperator = 3;
  std::string nomeCampoAtivo;
  pgStyle Style = pgWordSearch;
  bool utilizaMultiplasSelecao = false;
};

// The colour of a selected row's cells.
inline constexpr TColor kCorLinhaSelecionada = 0x006A240A;

class TF_PesquisaGlobal5Report : public TForm {
 public:
  explicit TF_PesquisaGlobal5Report(TComponent* owner);

  TParametrosPesquisa parametrosPesquisa;

  TPanel* Panel1;
  TComboBox* ComboBox1;
  TComboBox* ComboBox2;
  TEdit* Word_Search;
  TRadioButton* RadioMaiuscula;
  TRadioButton* RadioMinuscula;
  TRadioButton* RadioIdentico;
  TPanel* pnlAtivo;
  TCheckBox* chkAtivos;
  TCheckBox* chkInativos;
  TPanel* Panel_ToolBar;
  TToolBar* ToolBar1;
  TSpeedButton* B_OK;
  TSpeedButton* B_Cancela;
  TSpeedButton* B_Localiza;
  TSpeedButton* B_Tabela;
  TPanel* pnlMultiplasSelecao;
  TSpeedButton* b_SelecionarTodos;
  TSpeedButton* b_DesmarcarTodos;
  TSpeedButton* b_InverterSelecao;
  TcxGrid* cxGrid1;
  TcxGridDBTableView* cxGrid1DBTableView1;
  TcxGridDBColumn* grdColunSelecionado;
  TcxGridDBColumn* DataColumns[9];  // cxGrid1DBTableView1Column2 .. Column10
  TcxGridDBColumn* grdAtivo;
  TDataSource* DataSource1;
  TQuery* Query;
  TUpdateSQL* UPD_Query;
  TPopupMenu* PopupMenu1;
  TMenuItem* Pesquisar1;
  TMenuItem* OK1;
  TMenuItem* Cancela1;
  TPopupMenu* PopupMenu2;
  TMenuItem* Localizar1;

  // The keys of the picked rows, or nullptr after Cancel or any failure.
  std::unique_ptr<TStringList> Open();
  std::string Predicado(const std::string& operador, const std::string& valor) const;

  virtual void FormCreate(TComponent* sender);
  virtual void FormShow(TComponent* sender);
  virtual void FormCloseQuery(TComponent* sender, bool& can_close);
  virtual void B_OKClick(TComponent* sender);
  virtual void B_CancelaClick(TComponent* sender);
  virtual void B_LocalizaClick(TComponent* sender);
  virtual void Localizar1Click(TComponent* sender);
  virtual void Pesquisar1Click(TComponent* sender);
  virtual void OK1Click(TComponent* sender);
  virtual void Cancela1Click(TComponent* sender);
  virtual void Word_SearchChange(TComponent* sender);
  virtual void Word_SearchKeyDown(TComponent* sender, WORD& key, TShiftState shift);
  virtual void chkAtivosClick(TComponent* sender);
  virtual void chkInativosClick(TComponent* sender);
  virtual void b_SelecionarTodosClick(TComponent* sender);
  virtual void b_DesmarcarTodosClick(TComponent* sender);
  virtual void b_InverterSelecaoClick(TComponent* sender);
  virtual void cxGrid1DBTableView1DblClick(TComponent* sender);
  virtual void cxGrid1DBTableView1CustomDrawCell(TcxGridTableView* view,
                                                 TcxCustomGridColumn* column, int record_index,
                                                 bool selected, TcxCellStyle& style, bool& done);
  // Present but bound to nothing, as on the original form.
  void DBGrid3D1DblClick(TComponent* sender);
  void DBGrid1DblClick(TComponent* sender);
  void B_SairClick(TComponent* sender);
  void B_SairClick2(TComponent* sender);

 private:
  void ResetaParametros();
  void TextoBase();
  void PreparaGrade();
  std::unique_ptr<TStringList> Resultado();
  // Sets SEL on every row: `marca` maps the current value to the new one.
  void MarcaLinhas(int (*marca)(int atual));
  OpcaoCaixa Caixa() const;

  bool aberto_por_open_ = false;
  bool ajustando_situacao_ = false;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

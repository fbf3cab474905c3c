// `TF_FiltroGlobal` ("Filtro"): the filter and sort builder of the first
// generation of list forms. Wraps the list's base SQL as a sub-select with
// the user's criterion and the chosen order after "/* Clausula ORDER BY */",
// and checks the result against the database before handing it back. The
// criterion text is accepted only as the dialog's own conditions on the
// list's columns (criterion_check.h); applying the result is the list form's.
#pragma once

#include <string>
#include <vector>

#include "core/filters/criterion_check.h"
#include "platform/db/query.h"
#include "platform/forms/edit_controls.h"
#include "platform/forms/forms.h"
#include "platform/forms/list_box.h"
#include "platform/forms/page_controls.h"
#include "platform/forms/std_controls.h"
#include "platform/rtl/variant.h"

class TF_FiltroGlobal : public TForm {
 public:
  explicit TF_FiltroGlobal(TComponent* owner);

  // Set by the caller before Filtro.
  std::string SQL_MAINTABLE;
  std::string CONDICAO_EXTRA;  // calling code's fixed condition, joined with AND
  // One row per parameter of the list's query: {value, name, data type as integer}.
  std::vector<std::vector<Variant>> ParametersValues;
  int ParametersCount = 0;
  std::string ResultCommand;

  TPageControl* PageControl1;
  TTabSheet* TabSheet1;  // "Critério de Seleção"
  TLabel* Label1;
  TListBox* ListFieldWhere;
  TLabel* Label2;
  TMemo* MemoWhere;
  TButton* B_Limpar;
  TButton* B_Restaurar;
  TGroupBox* GroupBox1;  // "Operadores"
  TButton* B_Igual;
  TButton* B_Diferente;
  TButton* B_Menor;
  TButton* B_Maior;
  TButton* B_MenorIgual;
  TButton* B_MaiorIgual;
  TButton* B_IniciadoPor;
  TButton* B_Contendo;
  TButton* B_FinalizadoPor;
  TButton* B_Periodo;
  TButton* B_E;
  TButton* B_OU;
  TButton* B_AbreParenteses;
  TButton* B_FechaParenteses;
  TTabSheet* TabSheet2;  // "Classificação"
  TLabel* Label3;
  TListBox* ListFieldOrder;
  TLabel* Label4;
  TListBox* ListFieldOrderSelect;
  TCheckBox* ckDesc;
  TButton* B_adiciona;
  TButton* B_Remove;
  TPanel* Panel_ToolBar;
  TToolBar* ToolBar1;
  TSpeedButton* B_OK;
  TSpeedButton* B_Cancela;
  TQuery* Query1;

  // Runs the dialog on the list's query; returns the new SQL text (the
  // query's current text after Cancel). Hidden: the OK action at once, whose
  // refusal ends the caller's operation by a silent abort.
  std::string Filtro(TQuery& MainTable, bool Oculto);

  // The fragment of a comparison button ("" when nothing is to be appended).
  std::string Expressao(const std::string& titulo, const std::string& operador);
  // The fragment of a LIKE button: 1 starts with, 2 contains, 3 ends with.
  std::string ExpressaoLike(int opcao);
  // The fragment of "Período".
  std::string ExpressaoPeriodo();
  // "/* Clausula ORDER BY */ order by ..." from ListFieldOrderSelect ("" when empty).
  std::string ClausulaOrderBy() const;

  void B_OKClick(TComponent* Sender);
  void B_CancelaClick(TComponent* Sender);
  void B_LimparClick(TComponent* Sender);
  void B_RestaurarClick(TComponent* Sender);
  void B_adicionaClick(TComponent* Sender);
  void B_RemoveClick(TComponent* Sender);
  void ListFieldWhereDblClick(TComponent* Sender);

 private:
  // A typed value as a literal for the selected column; false (after the
  // message) when the value is refused.
  bool FormataValor(const std::string& typed, std::string& literal);
  const filtros::ListColumn* CampoSelecionado() const;
  void Acrescenta(const std::string& fragment);
  void LeColunas();

  TQuery* MTable = nullptr;
  std::string StrWhere;
  std::vector<filtros::ListColumn> columns_;
};

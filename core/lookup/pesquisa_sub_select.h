// What the second- and fifth-generation lookup dialogs share: the form, the
// wrapping of the caller's SELECT as a sub-select with the WHERE and ORDER BY
// marker lines, the search condition (a column of the dialog's own list, an
// operator of its own list, the value bound as :valor) and the title-click
// order. The generations differ in their search button, operator order and
// key handling; TF_PesquisaGlobal2 and TF_PesquisaGlobal5 hold those.
#pragma once

#include <string>
#include <vector>

#include "core/lookup/lookup_criteria.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/forms.h"
#include "platform/forms/grids.h"
#include "platform/forms/menus.h"
#include "platform/forms/std_controls.h"
#include "platform/rtl/variant.h"

class TPesquisaSubSelect : public TForm {
 public:
  TPesquisaSubSelect(TComponent* owner, const std::vector<std::string>& operadores);

  TPanel* Panel1;
  TComboBox* ComboBox1;  // the result's columns
  TComboBox* ComboBox2;  // the operators
  TEdit* Word_Search;
  TRadioButton* RadioMaiuscula;
  TRadioButton* RadioMinuscula;
  TRadioButton* RadioIdentico;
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
  TMenuItem* Localizar1;

  // The comparison text for `operador` and `valor` (the value itself is bound
  // as :valor when the dialog searches).
  std::string Predicado(const std::string& operador, const std::string& valor) const;

  virtual void B_OKClick(TComponent* sender);
  virtual void B_CancelaClick(TComponent* sender);
  virtual void DBGrid1DblClick(TComponent* sender);
  virtual void OK1Click(TComponent* sender);
  virtual void Cancela1Click(TComponent* sender);
  virtual void Pesquisar1Click(TComponent* sender);
  virtual void Localizar1Click(TComponent* sender);
  virtual void Word_SearchKeyDown(TComponent* sender, WORD& key, TShiftState shift);
  virtual void DBGrid1TitleClick(TColumn* column);

 protected:
  // The generation's search button (B_Pesquisa or B_Localiza).
  virtual TSpeedButton* BotaoPesquisa() const = 0;
  // Open without its last step: wraps `sql` (plus `linha_ordem` when not
  // empty), opens, prepares the panel for `style`, shows the dialog modally
  // and returns the chosen value or Null. The query is closed afterwards.
  Variant AbreDialogo(const std::string& sql, int result_field, int default_field,
                      int default_operator, pgStyle style, const std::string& linha_ordem);
  // Hook between filling the column list and showing the dialog.
  virtual void ColunasPreparadas(pgStyle style) {}
  // Rewrites the condition lines for the current choices and reopens.
  void Pesquisa();
  OpcaoCaixa Caixa() const;

 private:
  const std::vector<std::string>& operadores_;
};

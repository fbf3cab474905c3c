// `TF_FiltroGlobal2` ("Filtro"): the criteria filter of the second
// generation of list forms. The user fills rows of criteria (connector,
// field, operator, values) held in memory in Q_Criterio; on OK the lines
// between "/* Clausula WHERE */" and "/* Clausula ORDER BY */" of the list's
// query are rewritten with the values bound as parameters, tried, and the
// query reopened. Fields must be the list's, operators the dialog's twelve.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/db_navigator.h"
#include "platform/forms/forms.h"
#include "platform/forms/std_controls.h"
#include "platform/rtl/variant.h"

class TF_FiltroGlobal2 : public TForm {
 public:
  explicit TF_FiltroGlobal2(TComponent* owner);

  bool OK = false;  // the last Filtro applied a new filter

  TPanel* Panel_ToolBar;
  TToolBar* ToolBar1;
  TSpeedButton* B_OK;
  TSpeedButton* B_Cancela;
  TLabel* Label1;  // "Critério de Seleção"
  TLabel* Label2;  // "Campo"
  TLabel* Label3;  // "Operador"
  TLabel* Label4;  // "Valor"
  TDBCtrlGrid* DBCtrlGrid1;
  TDBComboBox* DBComboBox3;  // CONECTOR
  TDBComboBox* DBComboBox1;  // CAMPO
  TDBComboBox* DBComboBox2;  // OPERADOR
  TDBEdit* DBEdit1;          // VALOR1
  TDBEdit* DBEdit2;          // VALOR2
  TDBNavigator* DBNavigator1;
  TQuery* Q_Criterio;
  TUpdateSQL* Upd_Criterio;
  TDataSource* DS_Criterio;
  TQuery* QryTeste;

  // Runs the dialog on the list's query and, on OK, rewrites and reopens it.
  void Filtro(TQuery& MTable);

  void B_OK1Click(TComponent* Sender);
  void B_Cancela1Click(TComponent* Sender);
  void Q_CriterioAfterInsert(TDataSet* DataSet);
  void DBEdit1Click(TComponent* Sender);
  void DBEdit2Click(TComponent* Sender);
  void DBComboBox2Change(TComponent* Sender);

 private:
  std::string OperadorAtual() const;
  // Rewrites `MTable` from the criteria rows; false (after the message) when refused.
  bool AplicaCriterios(TQuery& MTable);

  std::string CampoDefault;
  std::map<std::string, Variant> ParametersValues;  // the list query's own, by name
  std::map<std::string, TFieldType> parameter_types_;
};

namespace filtros {

// One criteria row as the dialog holds it.
struct CriterioLinha {
  std::string conector, campo, operador, valor1, valor2;
};

// The statement that a set of criteria makes of the list's SQL lines: `head`
// ends with the criterion lines (the WHERE marker first when there are
// rows), `tail` holds the order part from "/* Clausula ORDER BY */" on, and
// `params` the values to bind by name. Raises ECriterioInvalido (a field
// that is not in `fields`, an unknown operator or connector) and EConvertError
// with the dialog's message (a value that is not a date or a number).
struct CriterioSql {
  std::vector<std::string> head, tail;
  std::vector<std::pair<std::string, Variant>> params;
};
CriterioSql MontaCriterios(const std::vector<std::string>& sql_lines,
                           const std::vector<CriterioLinha>& linhas,
                           const std::vector<std::pair<std::string, TFieldType>>& fields,
                           const std::vector<std::string>& taken_param_names);

}  // namespace filtros

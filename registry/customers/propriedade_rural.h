// `TF_PropriedadeRuralDetalhe`: one rural property of the customer's party
// (a row of the customer form's `Q_Propriedade`, its fields named by display
// names) with its five lists: crops per season, plots, partners, tenancy
// contracts and land registrations, each edited in its own detail form. The
// property and each list row are saved by the base edit form's save, a unit
// of work inside the entity master's transaction.
#pragma once

#include <span>
#include <utility>
#include <string>

#include "core/forms/detail_grid5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/grids.h"
#include "platform/forms/page_controls.h"
#include "platform/forms/std_controls.h"
#include "platform/rtl/sysutils.h"

class TF_PropriedadeRuralCulturaDetalhe;
class TF_PropriedadeRuralTalhaoDetalhe;

// A column of a table and the field that holds it in a query whose fields
// carry display names. `valor` is the value written, `:V` standing for the
// field's value (a look-up of a key by its code, say).
struct TColunaApelido {
  const char* coluna;
  const char* apelido;
  const char* valor = ":V";
};

// Writes the current row of `q` into `tabela` for `kind`; the first column
// is the key (the modify and delete find the row by its value as read).
void EscrevePorApelidos(TDataSet* q, const std::string& tabela, std::span<const TColunaApelido> colunas,
                        TUpdateKind kind);

// The columns of a property as `Q_Propriedade` names them, and its statement
// (the customer's party as :ID_ENTIDADE; units, states and the collection
// point outer-joined: a property missing one of them is listed still).
std::span<const TColunaApelido> ColunasPropriedade();
std::string SqlPropriedade();

// Due date of a tenancy contract valid for `meses` months from `inicio`.
TDateTime VencimentoArrendamento(TDateTime inicio, int meses);

class TF_PropriedadeRuralSocioDetalhe;
class TF_PropriedadeRuralDetalheArrendatario;
class TF_PropriedadeRuralDetalheMatricula;

class TF_PropriedadeRuralDetalhe : public TF_DetailGrid5 {
 public:
  // Over the customer form's `DS_Propriedade`.
  TF_PropriedadeRuralDetalhe(TComponent* owner, TDataSource* DS_Propriedade);

  TDataSource* DS_Propriedade;
  TPageControl* PageControl1;
  TTabSheet* TabGeral;
  TTabSheet* TabArrendatario;
  TDBEdit* DBEdit7;   // CEP
  TSpeedButton* b_cep;
  TDBEdit* DBEdit6;   // UF
  TSpeedButton* b_UF;
  TDBEdit* DBEdit10;  // Inscrição Estadual
  TDBRadioGroup* AdrockDBRadioGroup1;  // Tipo Posse
  TLabel* LabelPostoColeta;
  TDBEdit* DBEdit11;  // Posto Coleta
  TSpeedButton* b_posto_coleta;
  TDBText* DBTextPosto;
  TDBEdit* DBEdit16;  // UF Cartório
  TSpeedButton* b_UFCartorio;
  TDBEdit* DBEdit20;  // Unidade Área
  TSpeedButton* b_UnidadeArea;
  TDBEdit* DBEdit25;  // Unidade Produtividade
  TSpeedButton* b_UnidadeProducao;

  // The five lists of the property.
  TQuery* Q_CulturaSafra;
  TDataSource* Ds_CulturaSafra;
  TQuery* Q_Talhao;
  TDataSource* DS_Talhao;
  TQuery* Q_Socios;
  TDataSource* DS_Socios;
  TQuery* Q_Arrendatario;
  TDataSource* DS_Arrendatario;
  TQuery* Q_Matricula;
  TDataSource* DS_Matricula;
  TDBGrid* GridSafra;
  TDBGrid* GridTalhao;
  TDBGrid* GridSocios;
  TDBGrid* DBGrid1;  // tenancy
  TDBGrid* DBGrid2;  // registrations

  // The lists' detail forms, owned by this form.
  TF_PropriedadeRuralCulturaDetalhe* F_PropriedadeRuralCulturaDetalhe;
  TF_PropriedadeRuralTalhaoDetalhe* F_PropriedadeRuralTalhaoDetalhe;
  TF_PropriedadeRuralSocioDetalhe* F_PropriedadeRuralSocioDetalhe;
  TF_PropriedadeRuralDetalheArrendatario* F_PropriedadeRuralDetalheArrendatario;
  TF_PropriedadeRuralDetalheMatricula* F_PropriedadeRuralDetalheMatricula;

  void FormShow(TComponent* Sender) override;
  void AdrockDBRadioGroup1Click();
  // The postal code's exit: street, city and state from the local tables; an
  // unknown code is told and keeps the focus.
  void DBEdit7Exit();
  // The list buttons: add, change, delete a row of list `lista` (0 crops,
  // 1 plots, 2 partners, 3 tenancy, 4 registrations).
  void Adiciona(int lista);
  void Modifica(int lista);
  void Exclui(int lista);
  // The property row.
  TDataSet* Linha() const { return DS_Propriedade->DataSet(); }

 private:
  void CriaListas();
  void CriaGeral(TWinControl* pai);
  void CriaTecnicos(TWinControl* pai);
  void CriaProfissionais(TWinControl* pai);
  // The list's three buttons and its grid on its page.
  TDBGrid* PaginaLista(TTabSheet* aba, int lista, const std::string& grade, TDataSource* fonte);
  // Saves a property being inserted (or edited, with `tambem_edicao`)
  // before a list row refers to it (a failure is raised).
  void GravaAntes(bool tambem_edicao);
  // The detail form and the query of list `lista`.
  std::pair<TF_DetailGrid5*, TQuery**> Lista(int lista);
  void AbreListas();
  void Q_CulturaSafraBeforePost();
  void Q_TalhaoBeforePost();
};

// The partner, tenancy and registration detail forms.
class TF_PropriedadeRuralSocioDetalhe : public TF_DetailGrid5 {
 public:
  TF_PropriedadeRuralSocioDetalhe(TComponent* owner, TDataSource* DS_Socios);
};

class TF_PropriedadeRuralDetalheArrendatario : public TF_DetailGrid5 {
 public:
  TF_PropriedadeRuralDetalheArrendatario(TComponent* owner, TDataSource* DS_Arrendatario);
  TDBEdit* DBEdit1;  // validity in months
  // The due date from the validity, counted from the database's date.
  void DBEdit1Exit();

 private:
  TDataSource* fonte_;
};

class TF_PropriedadeRuralDetalheMatricula : public TF_DetailGrid5 {
 public:
  TF_PropriedadeRuralDetalheMatricula(TComponent* owner, TDataSource* DS_Matricula);
};

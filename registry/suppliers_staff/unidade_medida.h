// The units of measure (KORVA_MAT.UNIDADE_MEDIDA): the list
// `TF_Unidade_Medida` and its edit form `TF_Unidade_Medida_Detalhe` bound to
// the list's row. A unit's abbreviation is stored upper-cased; a CT-e unit is
// linked to one unit at most. Saves and deletes are units of work: reached
// from the supplier form, they wait for the master's transaction, and a
// refusal undoes only their own work.
#pragma once

#include "core/forms/detail_grid2.h"
#include "core/forms/entry_grid2.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/grids.h"

class TF_Unidade_Medida_Detalhe : public TF_DetailGrid2 {
 public:
  TF_Unidade_Medida_Detalhe(TComponent* owner, TDataSource* DataSource1);

  TDBEdit* DBEdit2;  // CODIGO_UNIDADE_MEDIDA
  TDBEdit* DBEdit3;  // DESCRICAO
  TDBEdit* DBUnidMedCte;
  TSpeedButton* b_unidadeCTE;

  void FormShow(TComponent* Sender) override;
  void b_unidadeCTEClick(TComponent* Sender);
  void DBUnidMedCteExit(TComponent* Sender);

 private:
  TDataSource* fonte_;
};

class TF_Unidade_Medida : public TF_EntryGrid2 {
 public:
  explicit TF_Unidade_Medida(TComponent* owner);
  ~TF_Unidade_Medida() override;

  TQuery* Query1;
  TDataSource* DataSource1;
  TDBGrid* DBGrid1;

  void FormCreate(TComponent* Sender) override;
  // "Novo", "Altera", "Exclui" and the grid's double click: the edit form,
  // made for the operation and released afterwards.
  void B_NovoClick(TComponent* Sender);
  void B_AlteraClick(TComponent* Sender) override;
  void B_ExcluiClick(TComponent* Sender) override;
  void B_PrintClick(TComponent* Sender) override;
  void Query1BeforePost(TDataSet* DataSet);
};

// The list, modal, owned by the library's application, released afterwards.
void AbreCadastroUnidadeMedida();

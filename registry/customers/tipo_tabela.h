// The price-table types (KORVA_VEN.TIPO_TABELA): the list `TF_Tipo_Tabela`
// with its "Sim"/"Não" columns and its listing, and the detail
// `TF_Tipo_Tabela_Detalhe` bound to the list's row. A type's approval level
// is kept as read. Saves and deletes are units of work: opened from the
// customer form, they wait for the master's transaction.
#pragma once

#include "core/forms/detail_grid2.h"
#include "core/forms/entry_grid2.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/grids.h"

class TF_Tipo_Tabela_Detalhe : public TF_DetailGrid2 {
 public:
  TF_Tipo_Tabela_Detalhe(TComponent* owner, TDataSource* DS_Tipo_Tabela);

  TDBText* DBText1;  // the key
  TDBEdit* DBEdit1;
  TDBCheckBox* DBCheckBox1;  // NECESSITA_APROVACAO
  TDBCheckBox* DBCheckBox3;  // PERMITIR_ALTERAR_PRECO
  TDBCheckBox* chk_tabelaCusto;
  TDBCheckBox* ckbCampanhaVenda;
  TDBCheckBox* ckbTabelaVenda;

  void FormShow(TComponent* Sender) override;
};

class TF_Tipo_Tabela : public TF_EntryGrid2 {
 public:
  explicit TF_Tipo_Tabela(TComponent* owner);
  ~TF_Tipo_Tabela() override;

  TQuery* Q_Tipo_Tabela;
  TDataSource* DS_Tipo_Tabela;
  TDBGrid* DBGrid1;

  void FormCreate(TComponent* Sender) override;
  // "Novo", "Altera", "Exclui" and the grid's double click: the detail,
  // made for the operation and released afterwards.
  void B_NovoClick(TComponent* Sender);
  void B_AlteraClick(TComponent* Sender) override;
  void B_ExcluiClick(TComponent* Sender) override;
  void B_PrintClick(TComponent* Sender) override;
  void Q_Tipo_TabelaAfterInsert(TDataSet* DataSet);
  void Q_Tipo_TabelaBeforePost(TDataSet* DataSet);
};

// The customer form's "Cadastrar Tipo de Tabela": the list, modal, owned by
// the library's application, released afterwards.
void AbreCadastroTipoTabela();

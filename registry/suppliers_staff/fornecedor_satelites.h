// The supplier form's edit dialogs of its occurrences, warehouses and bank
// accounts, each
// over the current row of the supplier form's list (the data source it is
// given). Saving and deleting are the base edit forms': units of work that,
// inside the master's transaction, wait for the master.
#pragma once

#include <string>

#include "core/forms/detail_grid2.h"
#include "core/forms/detail_grid5.h"
#include "platform/db/data_source.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"

// A dated note about the supplier; its text is locked once somebody marked
// it read.
class TF_Entidade2_Fornecedor_Ocorrencia : public TF_DetailGrid2 {
 public:
  TF_Entidade2_Fornecedor_Ocorrencia(TComponent* owner, TDataSource* dsOcorrencia);

  TDBMemo* DBMemo1 = nullptr;

  void FormShow(TComponent* Sender) override;

 private:
  TDataSource* fonte_;
};

// A bank account the supplier is paid into, in its own name or a favoured
// active supplier's.
class TF_Entidade2_Fornecedor_ContasBancarias : public TF_DetailGrid5 {
 public:
  TF_Entidade2_Fornecedor_ContasBancarias(TComponent* owner, TDataSource* DsContaCorrenteEntidade);

  TDBCheckBox* chkTerceiro = nullptr;
  TDBEdit* edtFavorecido = nullptr;
  TSpeedButton* btnFavorecido = nullptr;
  TLabel* Label9 = nullptr;
  TDBEdit* edtCnpjCpf = nullptr;
  TDBEdit* DBEdit6 = nullptr;
  TDBRadioGroup* rdgTipo = nullptr;
  TDBEdit* DBEdit1 = nullptr;
  TSpeedButton* b_pesquisaBanco = nullptr;
  TDBText* txtNomeBanco = nullptr;

  void FormShow(TComponent* Sender) override;
  // The document's label and edit mask follow the person type.
  void setarMascara();
  void chkTerceiroClick(TComponent* Sender);
  void btnFavorecidoClick(TComponent* Sender);
  void edtFavorecidoExit(TComponent* Sender);
  void b_pesquisaBancoClick(TComponent* Sender);
  void DBEdit1Exit(TComponent* Sender);

 private:
  TDataSet* Linha() const { return fonte_->DataSet(); }
  void EmEdicaoLinha();
  TDataSource* fonte_;
};

// A warehouse of the supplier: its address filled from the local postal
// codes, its capacity and the capacity's unit. The supplier is the form's.
class TF_Entidade2_FornecedorArmazemDetalhe : public TF_DetailGrid2 {
 public:
  TF_Entidade2_FornecedorArmazemDetalhe(TComponent* owner, TDataSource* dsArmazem);

  TDBEdit* dbdtCODIGO_FORNECEDOR = nullptr;
  TSpeedButton* bFornecedor = nullptr;
  TDBEdit* dbdtNOME = nullptr;
  TDBEdit* dbdtCEP = nullptr;
  TSpeedButton* bCEP = nullptr;
  TSpeedButton* bCadRegiao = nullptr;
  TDBEdit* dbdtENDERECO = nullptr;
  TDBEdit* dbdtBairro = nullptr;
  TDBEdit* dbdtFone = nullptr;
  TDBEdit* dbdtUnidade = nullptr;
  TSpeedButton* bUnidade = nullptr;
  TSpeedButton* bCadUnidade = nullptr;
  TDBNumEdit* dbdtCapacidade = nullptr;
  TDBMemo* dbmmOBSERVACAO = nullptr;

  void FormShow(TComponent* Sender) override;
  void dbdtCODIGO_FORNECEDORExit(TComponent* Sender);
  void bCEPClick(TComponent* Sender);
  void dbdtCEPExit(TComponent* Sender);
  void bCadRegiaoClick(TComponent* Sender);
  void bUnidadeClick(TComponent* Sender);
  void dbdtUnidadeExit(TComponent* Sender);
  void bCadUnidadeClick(TComponent* Sender);

 private:
  TDataSet* Linha() const { return fonte_->DataSet(); }
  void EmEdicaoLinha();
  TDataSource* fonte_;
};

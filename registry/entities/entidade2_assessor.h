// `TF_Entidade2_AssessorPecuario` and `TF_Entidade2_Cooperado`: the livestock
// adviser's commission codes and the cooperative member's data, each written
// with its kind relation inside the entity master's transaction.
#pragma once

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"
#include "registry/entities/kind_forms.h"

// Declares two kind forms built to one pattern. Each takes the entity master in its constructor
// and keeps a plain pointer to it, and offers one query through a data source next to the database
// controls. The form events and GravaDados, which reports success as a bool, are public, while the
// edit test and the query's own hooks stay private.
class TF_Entidade2_AssessorPecuario : public TF_Entidade2_TipoBase {
 public:
  TF_Entidade2_AssessorPecuario(TComponent* owner, TMestreEntidade* master);

  TQuery* Q_AssessorPecuario;
  TDataSource* DS_Q_AssessorPecurario;
  TSpeedButton* B_Grava;
  TSpeedButton* B_Sair;
  TDBText* DBText1;
  TDBEdit* DBEdit1;
  TSpeedButton* sbPesquisaComissao;
  TDBText* DBText2;
  TDBEdit* DBEdit2;
  TSpeedButton* SpeedButton1;
  TDBText* DBText3;

  bool GravaDados();
  void FormShow(TComponent* Sender);
  void FormCloseQuery(TComponent* Sender, bool& CanClose);
  void DBEdit1Exit(TComponent* Sender);
  void DBEdit2Exit(TComponent* Sender);

 private:
  bool Editando() const;
  // Looks up the code of `campo` and fills its description.
  void Pesquisa(TDBEdit* edit, const std::string& sql, const std::string& campo);
  void Q_AssessorPecuarioBeforePost();
  // A plain pointer: this class declares no destructor that would release the master, which must
  // outlive every use made of it here.
  TMestreEntidade* master_;
  bool ativa_ = true;
};

// Differs from the adviser's form by an after-insert hook on its query, by GaranteEdicao beside
// the const test Editando, and by a list of controls handled as a group.
class TF_Entidade2_Cooperado : public TF_Entidade2_TipoBase {
 public:
  TF_Entidade2_Cooperado(TComponent* owner, TMestreEntidade* master);

  TQuery* QryCooperado;
  TDataSource* DsqryCooperado;
  TSpeedButton* B_Grava;
  TSpeedButton* B_Sair;
  TDBEdit* DBEdit1;
  TDBCheckBox* DBCheckBox1;
  TDBRadioGroup* AdrockDBRadioGroup1;
  TDBEdit* DBEdit2;
  TSpeedButton* b_banco;
  TDBText* DBText3;
  TDBEdit* DBEdit3;
  TDBEdit* dbdtCODIGO_AGENCIA;
  TDBEdit* DBEdit4;
  TDBEdit* DBEdit19;
  TSpeedButton* b_conta;
  TDBText* DBText4;
  TDBEdit* DBEdit7;
  TDBRadioGroup* DBRadioGroup1;

  bool GravaDados();
  void FormShow(TComponent* Sender);
  void FormCloseQuery(TComponent* Sender, bool& CanClose);
  void AdrockDBRadioGroup1Click(TComponent* Sender);
  void DBEdit2Exit(TComponent* Sender);
  void DBEdit19Exit(TComponent* Sender);

 private:
  bool Editando() const;
  void GaranteEdicao();
  void QryCooperadoAfterInsert();
  void QryCooperadoBeforePost();
  TMestreEntidade* master_;
  bool ativa_ = true;
  // Holds plain pointers, so dropping the vector frees none of the controls.
  std::vector<TControl*> bancarios_;
};

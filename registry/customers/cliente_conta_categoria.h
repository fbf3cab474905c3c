// The customer's accounting accounts per order category and company
// (KORVA_VEN.CONTA_CATEGORIA) and the dialog that edits one rule,
// `TF_Entidade2ClienteContaCategoria`: company, order category, account and
// history text, each with its lookup, and the checks of the rule at post.
// The dialog's save and delete are units of work: inside the master's
// transaction they wait for the master.
#pragma once

#include <memory>

#include "core/forms/detail_grid5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/db_controls.h"
#include "registry/customers/cliente_atual.h"

// The customer's rules: the query `Q_CategoriaSaida` (parameter
// CODIGO_CLIENTE) with its writes and defaults, a repeated rule reported as
// such; owned by `owner`, reading the customer from `cliente`.
struct TContasCategoriaCliente {
  TQuery* Q_CategoriaSaida = nullptr;
  TDataSource* DS_CategoriaSaida = nullptr;
};
TContasCategoriaCliente CriaContasCategoriaCliente(TComponent* owner, const TClienteAtual* cliente);
void AbreContasCategoriaCliente(TQuery* Q_CategoriaSaida, const Variant& codigo_cliente);

class TF_Entidade2ClienteContaCategoria : public TF_DetailGrid5 {
 public:
  // Checks the rules of `DS_CategoriaSaida`'s data set when they are posted.
  TF_Entidade2ClienteContaCategoria(TComponent* owner, TDataSource* DS_CategoriaSaida);
  ~TF_Entidade2ClienteContaCategoria() override;

  TDBEdit* DBEdit4;  // company
  TSpeedButton* b_pesquisaEmpresa;
  TDBText* DBText4;
  TDBEdit* DBEdit1;  // order category
  TSpeedButton* SpeedButton1;
  TDBText* DBText1;
  TDBEdit* DBEdit2;  // account number
  TSpeedButton* SpeedButton2;
  TDBText* DBText2;
  TDBEdit* DBEdit3;  // history code
  TSpeedButton* SpeedButton3;
  TDBText* DBText3;

  void b_pesquisaEmpresaClick(TComponent* Sender);
  void SpeedButton1Click(TComponent* Sender);
  void SpeedButton2Click(TComponent* Sender);
  void SpeedButton3Click(TComponent* Sender);
  void DBEdit4Exit(TComponent* Sender);
  void DBEdit1Exit(TComponent* Sender);
  void DBEdit2Exit(TComponent* Sender);
  void DBEdit3Exit(TComponent* Sender);
  // Tells the user when no active analytic account serves customers in the
  // company (0: in any company); nothing is stopped.
  void VerificaContasParametrizadas(double CodigoEmpresa);
  // The checks of a rule at post: each refusal shows its message, focuses
  // its field and stops the post.
  void Q_CategoriaSaidaBeforePost(TDataSet* DataSet);

 private:
  TDataSet* Linha() const { return fonte_->DataSet(); }
  // The rule's company, or the session company when it has none.
  Variant Empresa() const;
  void EmEdicaoLinha();

  TDataSource* fonte_;
  std::shared_ptr<TF_Entidade2ClienteContaCategoria*> vivo_;
};

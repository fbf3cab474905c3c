// The customer form's "Contabilidade" tab: the ledger account the customer
// is booked under (the record's own account), its accounts per order
// category (edited in their dialog) and, where the companies' accounting
// parameters ask for it, the customer's analytic account made by the
// database under a synthetic account the user chooses. What the tab writes
// waits in the master's transaction, each piece a unit of work.
#pragma once

#include <memory>
#include <string>

#include "registry/customers/cliente_abas.h"
#include "registry/customers/cliente_atual.h"
#include "registry/entities/contas_entidade.h"

class TF_Entidade2ClienteContaCategoria;

class TClienteContabilidade : public TClienteAba {
 public:
  explicit TClienteContabilidade(TF_Entidade2_Cliente* form);

  // The record's account.
  TDBEdit* DBEdit2;
  TSpeedButton* b_conta_contabil;
  TDBText* DBText_DescricaoConta;
  // Per company, edited in place.
  std::unique_ptr<TContasPorEmpresa> porEmpresa;
  TQuery* Q_ParametroConta;
  TDataSource* DS_ParametroConta;
  TDBGrid* DBGrid15;
  TSpeedButton* SpeedButton21;  // Adiciona
  TSpeedButton* SpeedButton22;  // Excluir
  // Per order category.
  TQuery* Q_CategoriaSaida;
  TDataSource* DS_CategoriaSaida;
  TDBGrid* DBGrid18;
  TSpeedButton* SpeedButton23;  // Adiciona
  TSpeedButton* SpeedButton19;  // Modifica
  TSpeedButton* Sb_ExcluiContaCategoria;
  TF_Entidade2ClienteContaCategoria* F_Entidade2ClienteContaCategoria;
  // The automatic analytic account.
  std::unique_ptr<TContaAnaliticaAutomatica> analitica;
  TPanel* Pnl_ContaAnaliticaAutomatica;
  TEdit* Edt_ContaSintetica;
  TSpeedButton* SpB_ContaSintetica;
  TLabel* Lbl_ContaAnalitica;
  TSpeedButton* SpB_ConfirmaContaAnalitica;

  // The show step: the lists of the customer.
  void Abre(bool somente_leitura);
  // Each time the page becomes the active one: the automatic-account panel.
  void Entra();

  void b_conta_contabilClick(TComponent* Sender);
  void DBEdit2Exit(TComponent* Sender);
  void SpeedButton23Click(TComponent* Sender);
  void SpeedButton19Click(TComponent* Sender);
  void Sb_ExcluiContaCategoriaClick(TComponent* Sender);

  void Edt_ContaSinteticaExit(TComponent* Sender) { analitica->Edt_ContaSinteticaExit(Sender); }
  void SpB_ConfirmaContaAnaliticaClick(TComponent* Sender) { analitica->SpB_ConfirmaContaAnaliticaClick(Sender); }
  // Tells the user when no active analytic account serves customers (0: in any company).
  void VerificaPermissaoContasCliente(double CodigoEmpresa);

 private:
  const TClienteAtual* Atual();
  void AbreCategorias();
  void DS_CategoriaSaidaDataChange();

  TClienteAtual atual_;
};

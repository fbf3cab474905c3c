// The customer form's "Contabilidade" tab: the ledger account the customer
// is booked under (the record's own account), its accounts per order
// category (edited in their dialog) and, where the companies' accounting
// parameters ask for it, the customer's analytic account made by the
// database under a synthetic account the user chooses. What the tab writes
// waits in the master's transaction, each piece a unit of work.
#pragma once

#include <string>

#include "registry/customers/cliente_abas.h"
#include "registry/customers/cliente_atual.h"

class TF_Entidade2ClienteContaCategoria;

class TClienteContabilidade : public TClienteAba {
 public:
  explicit TClienteContabilidade(TF_Entidade2_Cliente* form);

  // The record's account.
  TDBEdit* DBEdit2;
  TSpeedButton* b_conta_contabil;
  TDBText* DBText_DescricaoConta;
  // Per company, edited in place.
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
  void SpeedButton21Click(TComponent* Sender);
  void SpeedButton22Click(TComponent* Sender);
  // F3 on the company or the account of a row being edited: its lookup.
  void DBGrid15KeyDown(TComponent* Sender, WORD& Key, TShiftState Shift);
  void DBGrid15ColExit(TComponent* Sender);
  void SpeedButton23Click(TComponent* Sender);
  void SpeedButton19Click(TComponent* Sender);
  void Sb_ExcluiContaCategoriaClick(TComponent* Sender);
  void SpB_ContaSinteticaClick(TComponent* Sender);
  void Edt_ContaSinteticaExit(TComponent* Sender);
  void SpB_ConfirmaContaAnaliticaClick(TComponent* Sender);

  bool UtilizaContaAnaliticaAutomatica(double CodigoEmpresa);
  void PreparaContaAnaliticaAutomatica();
  bool ExisteContaContabilCliente(double CodigoEmpresa, const Variant& CodigoCliente);
  bool ExisteContaVinculada(double CodigoEmpresa, const Variant& CodigoCliente);
  // The database makes the analytic account (a unit of work: it waits for the master).
  void InsereContaAnaliticaCliente(double ContaSintetica, double CodigoEmpresa, const Variant& CodigoCliente);
  // The record shows (and keeps) the account the customer has in the database.
  void CarregaContaContabilCliente(const Variant& CodigoCliente);
  // Tells the user when no active analytic account serves customers (0: in any company).
  void VerificaPermissaoContasCliente(double CodigoEmpresa);
  // The synthetic account's type is the one the parameters ask for; warns when not.
  bool ValidaTipoContaSintetica(const std::string& TipoClassificacao, double CodigoEmpresa);

 private:
  const TClienteAtual* Atual();
  void AbreCategorias();
  void AbreParametros();
  void Q_ParametroContaBeforePost();
  // The row's company exists and has accounts (its name shown), and its
  // account serves customers there, is analytic and active (its key and
  // description kept); each refusal says why and stops.
  void ConfereEmpresa();
  void ConfereConta();
  void DS_CategoriaSaidaDataChange();
  void HabilitaPainel(bool habilita);

  TClienteAtual atual_;
  bool inserindo_ = false;  // "Adiciona" started the insert
};

// Credit-limit requests (KORVA_FIN.LIMITE_SOLICITACAO): the list
// `TF_Solicita_Alteracao_Limite_Credito` of a period and a customer, and the
// detail `TF_Solicita_Alteracao_Limite_Credito_Detalhe` bound to the list's
// row, with the customer's credit situation and its network's. Requests are
// born pending; an approved one is only viewed and never deleted.
// Saves and deletes are units of work: from the customer form they wait for
// the entity master's transaction.
#pragma once

#include <memory>
#include <string>

#include "core/forms/detail_grid5.h"
#include "core/forms/entry_grid5.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/grids.h"
#include "platform/forms/value_edits.h"

// The company's credit analysis and the session user's right to ask for
// credit (no row: neither).
struct TPermissaoCredito {
  bool controle_ativo = false;
  bool solicitar = false;
};
TPermissaoCredito LePermissaoCredito();
// Tells why the user may not ask for credit (error box); true when allowed.
bool VerificaPermissaoSolicitacao(const TPermissaoCredito& permissao);

// A customer's credit situation and its network's (the head office and its
// branches): the "Cliente" and "Rede" columns of the detail.
struct TSituacaoCredito {
  std::string descricao_situacao;
  std::string cgc_matriz;
  double limite = 0, tolerancia = 0, debito = 0, pedidos = 0, saldo = 0, limite_pedido = 0;
  double rede_limite = 0, rede_tolerancia = 0, rede_debito = 0, rede_pedidos = 0, rede_saldo = 0,
         rede_limite_pedido = 0;
};
// The customer's order category marked as its default (lowest first) gives
// the tolerance; none: no tolerance.
TSituacaoCredito LeSituacaoCredito(const Variant& codigo_cliente);

class TF_Solicita_Alteracao_Limite_Credito;

class TF_Solicita_Alteracao_Limite_Credito_Detalhe : public TF_DetailGrid5 {
 public:
  TF_Solicita_Alteracao_Limite_Credito_Detalhe(TComponent* owner, TF_Solicita_Alteracao_Limite_Credito* lista);

  TDBEdit* DBE_Codigo;
  TSpeedButton* B_ProcuraCliente;
  TLabel* LBL_CNPJ;
  TLabel* LBL_RazaoSocial;
  TLabel* LBL_NomeFantasia;
  TDBText* DBT_CNPJ;
  TDBText* DBT_RazaoSocial;
  TDBText* DBT_NomeFantasia;
  TDBEdit* DBE_LimiteSolicitado;
  TDBMemo* DBM_Motivo;
  TDBText* DBT_Situacao;
  TDBText* DBT_User;
  TDBText* DBT_DataUser;
  TDBText* DBT_AprovadoPor;
  TDBText* DBT_Origem;
  TGroupBox* GBX_SituacaoCliente;
  TLabel* DBT_Dias;  // the customer's credit situation
  // The figures, "Cliente" then "Rede" of each row.
  TLabel* lblCliente[6];
  TLabel* lblRede[6];
  TLabel* lblTituloRede;
  TSituacaoCredito situacao;

  // Starts a request of `ACodigoCliente` with the origin `AOrigem` and shows
  // the detail modally; nothing when the user may not ask for credit.
  void DadosCliente(double ACodigoCliente, const std::string& AOrigem);
  void ConfiguraMascaraValorSolicitado();
  void FormShow(TComponent* Sender) override;
  void FormClose(TComponent* Sender, TCloseAction& Action) override;
  void DBE_CodigoExit();
  void B_ProcuraClienteClick(TComponent* Sender);
  // Reads the situation of the row's customer and shows it.
  void MostraSituacao();

 private:
  void Rotulos(const std::string& tipo_pessoa);
  TF_Solicita_Alteracao_Limite_Credito* lista_;
};

class TF_Solicita_Alteracao_Limite_Credito : public TF_EntryGrid5 {
 public:
  explicit TF_Solicita_Alteracao_Limite_Credito(TComponent* owner);
  ~TF_Solicita_Alteracao_Limite_Credito() override;

  TcxDateEdit* edtDataInicial;
  TcxDateEdit* edtDataFinal;
  TNumEdit* edtCliente;
  TSpeedButton* B_ClienteSolicitaLimite;
  TLabel* lblCliente;
  TDBGrid* gridManutencaoCredito;
  std::unique_ptr<TF_Solicita_Alteracao_Limite_Credito_Detalhe> F_Solicita_Alteracao_Limite_Credito_Detalhe;

  void FormShow(TComponent* Sender) override;
  void B_NovoClick(TComponent* Sender);
  void B_AlteraClick(TComponent* Sender) override;
  void B_ExcluiClick(TComponent* Sender) override;
  void B_LocalizaClick(TComponent* Sender) override;
  void B_PrintClick(TComponent* Sender) override;
  void edtClienteExit();
  void B_ClienteSolicitaLimiteClick(TComponent* Sender);
  // The requests of the period and the customer (0: all) again.
  void Reabre();
};

// The request workflow of the customer form's "Solicitar Crédito": the list,
// never shown, around one request of the customer.
void SolicitaCreditoCliente(double codigo_cliente);

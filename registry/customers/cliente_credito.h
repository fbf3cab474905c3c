// "Crédito": the customer's credit-limit requests and the documents its
// registration type asks for, with the request and document dialogs, and
// the "Solicitar Crédito" panel of the personal-data page. Shown only where
// the company approves credit limits. The dialogs' saves, the deletions and
// the delivery of a document are units of work inside the entity master's
// transaction.
#pragma once

#include <functional>
#include <string>

#include "core/forms/detail_grid2.h"
#include "registry/customers/cliente_abas.h"

class TClienteCredito;

// The customer record's columns of its request in force (joined as L): the
// value asked, its situation and its name, and the limit shown to the user
// (`LIMITE_CREDITO_AJUSTADO`: the limit when above 0, else a positive value
// asked, else the value asked as it is, 0 when it is not null).
std::string ColunasLimiteCredito();
// The customer's requests, one row per value and situation with its newest
// key, as the table L of the customer record.
std::string SolicitacaoLimiteCredito();

// One credit request of the customer, over the tab's request list.
class TF_Entidade2_Cliente_Solicitacao_Credito : public TF_DetailGrid2 {
 public:
  TF_Entidade2_Cliente_Solicitacao_Credito(TComponent* owner, TClienteCredito* aba);

  TDBText* DBText1;  // DATA
  TDBText* DBText2;  // USUARIO
  TDBEdit* DBEdit1;  // VALOR_SOLICITADO
  TDBMemo* DBMemo1;  // OBSERVACAO
  TDBEdit* DBEdit2;  // CODIGO_SITUACAO
  TSpeedButton* sbPesquisaSituacao;
  TLabel* Label6;  // the situation's description
  TSpeedButton* b_simulador;

  void FormShow(TComponent* Sender) override;
  void sbPesquisaSituacaoClick(TComponent* Sender);
  void DBEdit2Exit();
  void b_simuladorClick(TComponent* Sender);

 private:
  TClienteCredito* aba_;
};

// One document the customer must hand in, over the tab's document list.
class TF_Entidade2_Cliente_Documento_Credito : public TF_DetailGrid2 {
 public:
  TF_Entidade2_Cliente_Documento_Credito(TComponent* owner, TClienteCredito* aba);

  TDBEdit* DBEdit1;  // ID_TIPO_CADASTRO_DOCUMENTO
  TSpeedButton* b_documento;
  TDBText* DBText1;  // DESCRICAO

  void FormShow(TComponent* Sender) override;
  void B_GravaClick(TComponent* Sender) override;
  void b_documentoClick(TComponent* Sender);
  // False (after its message, the focus kept) when the code is no document
  // of the customer's registration type, or one the customer already has.
  bool DBEdit1Exit();

 private:
  TClienteCredito* aba_;
};

class TClienteCredito : public TClienteAba {
 public:
  explicit TClienteCredito(TF_Entidade2_Cliente* form);

  TQuery* Q_Limite;
  TDataSource* DS_Limite;
  TQuery* Q_Documentacao;
  TDataSource* DS_Documentacao;
  TDBGrid* DBGrid4;
  TDBGrid* DBGrid5;
  TDBText* DBT_LimiteCredito;
  TSpeedButton* b_adiciona_solicitacao;
  TSpeedButton* b_modifica_solicitacao;
  TSpeedButton* b_exclui_solicitacao;
  TSpeedButton* b_Adiciona_Documento;
  TSpeedButton* b_Exclui_Documento;
  TSpeedButton* b_Registrar;
  // On the personal-data page.
  TPanel* panLimiteCredito;
  TDBEdit* DBE_LimiteCliente;  // LIMITE_CREDITO_AJUSTADO, typed for a new customer
  TDBText* DBT_Situacao;       // INFO_SITUACAO
  TSpeedButton* B_SolicitarCredito;
  TF_Entidade2_Cliente_Solicitacao_Credito* F_Entidade2_Cliente_Solicitacao_Credito;
  TF_Entidade2_Cliente_Documento_Credito* F_Entidade2_Cliente_Documento_Credito;

  // The tab and its lists when the company approves credit limits; the
  // request panel by the company's credit analysis and the user's right.
  void Abre(bool somente_leitura);
  bool AprovaLimite() const;
  void ReabreLimite();
  void ReabreDocumentacao();
  Variant TipoCadastro() const;
  Variant Cliente() const { return CodigoCliente(); }
  // The credit panel of the personal-data page as the form shows it: the
  // situation by the limit in force, the limit edit closed for a customer
  // already saved, the request button by the right and the values, and the
  // limit's text kept for the save.
  void MostraLimiteCredito();

  void b_adiciona_solicitacaoClick(TComponent* Sender);
  void b_modifica_solicitacaoClick(TComponent* Sender);
  void b_exclui_solicitacaoClick(TComponent* Sender);
  void b_Adiciona_DocumentoClick(TComponent* Sender);
  void b_Exclui_DocumentoClick(TComponent* Sender);
  void b_RegistrarClick(TComponent* Sender);
  void B_SolicitarCreditoClick(TComponent* Sender);

 private:
  void Q_LimiteAfterInsert();
  void Q_LimiteBeforePost();
  void Q_DocumentacaoAfterScroll();
  // One pending request at a time: "Adiciona" off while the newest is pending.
  void BotoesSolicitacao();
  // Runs `operacao`, then reads its list again (`releitura`), also when it fails.
  void Relendo(void (TClienteCredito::*releitura)(), const std::function<void()>& operacao);

  // The situation the show step gives a saved customer, shown without
  // putting its record into edit; empty: the record's own.
  std::string situacao_mostrada_;
};

// `TF_Entidade2_Fornecedor_Conta_Categoria`: one rule of the supplier's
// ledger account per category of incoming invoice (KORVA_MAT.CONTA_CATEGORIA),
// optionally per company and with a standard history: company, category,
// account and history, each with its lookup, and the checks of the rule
// before it is saved. The dialog saves its own row inside the master's
// transaction; a refused save keeps the row in edit.
#pragma once

#include "core/forms/detail_grid2.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/db_controls.h"

class TF_Entidade2_Fornecedor;

class TF_Entidade2_Fornecedor_Conta_Categoria : public TF_DetailGrid2 {
 public:
  TF_Entidade2_Fornecedor_Conta_Categoria(TComponent* owner, TF_Entidade2_Fornecedor* fornecedor);
  ~TF_Entidade2_Fornecedor_Conta_Categoria() override;

  TQuery* qryContaCategoria = nullptr;
  TDataSource* dsContaCategoria = nullptr;
  TDBEdit* DBEdit4 = nullptr;  // company
  TSpeedButton* b_pesquisaEmpresa = nullptr;
  TDBEdit* dbeCategEntrada = nullptr;
  TSpeedButton* sbPesquisaCategoriaEntrada = nullptr;
  TLabel* lbCtaEntrada = nullptr;
  TDBEdit* dbeCtaContabil = nullptr;
  TSpeedButton* sbPesquisaContaContabil = nullptr;
  TLabel* lbCtaContabil = nullptr;
  TDBEdit* DBEdit3 = nullptr;  // history
  TSpeedButton* b_historico = nullptr;

  // Opens the supplier's rule `CSequencial`; a new rule when `Insere`.
  void PreparaDetalhe(int CFornec, int CSequencial, bool Insere);

  void FormClose(TComponent* Sender, TCloseAction& Action) override;
  void B_NovoClick(TComponent* Sender) override;
  void B_GravaClick(TComponent* Sender) override;
  void B_SairClick(TComponent* Sender) override;
  void FormCloseQuery(TComponent* Sender, bool& CanClose);
  void b_pesquisaEmpresaClick(TComponent* Sender);
  void DBEdit4Exit(TComponent* Sender);
  void sbPesquisaCategoriaEntradaClick(TComponent* Sender);
  void dbeCategEntradaExit(TComponent* Sender);
  void dbeCategEntradaChange(TComponent* Sender);
  void sbPesquisaContaContabilClick(TComponent* Sender);
  void dbeCtaContabilExit(TComponent* Sender);
  void b_historicoClick(TComponent* Sender);
  void DBEdit3Exit(TComponent* Sender);
  void qryContaCategoriaBeforePost(TDataSet* DataSet);

 private:
  bool GravaDetalhe();
  // Tells the user when no usable account exists (in the company; 0: in any).
  void VerificaParametrizacaoContas(double Empresa);
  // The rule's company, or the session's when the rule has none.
  Variant Empresa() const;
  void EmEdicaoLinha();
  // The account's description beside it; false when the account is not one
  // of the company's.
  bool MostraConta();

  TF_Entidade2_Fornecedor* fornecedor_;
  int cfornec_ = 0;
  bool carregando_ = false;  // a row's values going onto the controls
};

extern TF_Entidade2_Fornecedor_Conta_Categoria* F_Entidade2_Fornecedor_Conta_Categoria;

// The product lines a customer buys (KORVA_VEN.LINHA_CLIENTE) with the oldest
// production it accepts, the inspection establishments (SIF) whose production
// it refuses per line (KORVA_VEN.RESTRICAO_SIF_CLIENTE), and the dialog that
// edits one line and its restrictions, `TF_Entidade2_ClienteLinha`. A
// restriction is added after its line is stored and deleted after a question;
// every write is a unit of work that waits for the master's transaction.
#pragma once

#include "core/forms/detail_grid5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/grids.h"
#include "registry/customers/cliente_atual.h"

// The customer's lines (`Q_Cliente_Linha`, parameter CODIGO_CLIENTE, by line
// code) and the restrictions of the current line (`Q_RestricaoSIFCliente`,
// parameter ID_LINHA_CLIENTE, each row written when posted or deleted).
struct TLinhasCliente {
  TQuery* Q_Cliente_Linha = nullptr;
  TDataSource* DS_Cliente_Linha = nullptr;
  TQuery* Q_RestricaoSIFCliente = nullptr;
  TDataSource* DS_RestricaoSIFCliente = nullptr;
};
TLinhasCliente CriaLinhasCliente(TComponent* owner, const TClienteAtual* cliente);
void AbreLinhasCliente(const TLinhasCliente& linhas, const Variant& codigo_cliente);

class TF_Entidade2_ClienteLinha : public TF_DetailGrid5 {
 public:
  TF_Entidade2_ClienteLinha(TComponent* owner, const TLinhasCliente& linhas, const TClienteAtual* cliente);

  TDBEdit* dbCodigoLinha;
  TSpeedButton* psqLinha;
  TDBText* dbLbDescricao;
  TDBEdit* dbLimiteProducao;
  TGroupBox* GroupBox1;  // "Restrição SIF"
  TDBGrid* cxGrid;       // the black list, edited in place
  TSpeedButton* b_addRestricao;
  TSpeedButton* b_ExcluiRestricao;

  void FormShow(TComponent* Sender) override;
  // A restriction row left in the grid is posted with the line (an empty one dropped).
  void FormClose(TComponent* Sender, TCloseAction& Action) override;
  void B_GravaClick(TComponent* Sender) override;
  void psqLinhaClick(TComponent* Sender);
  void dbCodigoLinhaExit(TComponent* Sender);
  void b_addRestricaoClick(TComponent* Sender);
  void b_ExcluiRestricaoClick(TComponent* Sender);

 private:
  TDataSet* Linha() const { return linhas_.Q_Cliente_Linha; }
  TDataSet* Restricoes() const { return linhas_.Q_RestricaoSIFCliente; }
  // A line being edited or inserted is stored and put back in edit.
  void GravaLinhaEmEdicao();
  void PostaRestricaoPendente();

  TLinhasCliente linhas_;
  const TClienteAtual* cliente_;
};

// The customer types (KORVA_FIN.TIPO_CLIENTE): the list `TF_Tipo_Cliente`,
// the type's edit form `TF_Tipo_Cliente_Detalhe` with its service-type and
// channel pairs (KORVA_FIN.TIPO_CLIENTE_CANAL), the pair's edit form
// `TF_Tipo_Cliente_Detalhe_Item`, and the export's routine. The list owns the
// type's edit form, which owns the pair's.
#pragma once

#include "core/forms/detail_grid2.h"
#include "core/forms/detail_grid5.h"
#include "core/forms/entry_grid5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/grids.h"

class TF_Tipo_Cliente;

class TF_Tipo_Cliente_Detalhe_Item : public TF_DetailGrid5 {
 public:
  TF_Tipo_Cliente_Detalhe_Item(TComponent* owner, TDataSource* dsItens);

  TDBText* DBText1;  // the pair's key
  TDBEdit* edtAtendimento;
  TSpeedButton* btnAtendimento;
  TDBText* DBText2;
  TDBEdit* edtCanal;
  TSpeedButton* btnCanal;
  TDBText* DBText3;

  void btnAtendimentoClick(TComponent* Sender);
  void edtAtendimentoExit(TComponent* Sender);
  void btnCanalClick(TComponent* Sender);
  void edtCanalExit(TComponent* Sender);

 private:
  TDataSource* itens_;
};

class TF_Tipo_Cliente_Detalhe : public TF_DetailGrid2 {
 public:
  TF_Tipo_Cliente_Detalhe(TComponent* owner, TF_Tipo_Cliente* lista, TDataSource* DataSource1);

  TDBEdit* DBEdit1;  // CODIGO_TIPO_CLIENTE
  TDBEdit* DBEdit2;
  TDBEdit* DBEdit3;
  TDBMemo* DBMemo1;
  TDBEdit* edtCanal;
  TSpeedButton* btnCanal;
  TDBText* DBText1;
  TDBCheckBox* CkB_Utiliza_Tabela_Preco_Padrao;
  TGroupBox* GroupBox1;
  TDBEdit* Edt_SEQUENCIAL_TABELA_PRECO;  // NUMERO_TABELA
  TSpeedButton* SpB_TabelaPrecoPadrao;
  TDBText* DBText2;
  TGroupBox* GroupBox2;
  TDBGrid* grdPrincipal;
  TSpeedButton* btnNovoItem;
  TSpeedButton* btnAlteraItem;
  TSpeedButton* btnExcluirItem;
  TQuery* Q_Itens;
  TDataSource* dsItens;
  TF_Tipo_Cliente_Detalhe_Item* F_Tipo_Cliente_Detalhe_Item;

  void FormShow(TComponent* Sender) override;
  void btnCanalClick(TComponent* Sender);
  void edtCanalExit(TComponent* Sender);
  void SpB_TabelaPrecoPadraoClick(TComponent* Sender);
  void Edt_SEQUENCIAL_TABELA_PRECOExit(TComponent* Sender);
  void CkB_Utiliza_Tabela_Preco_PadraoClick(TComponent* Sender);
  void btnNovoItemClick(TComponent* Sender);
  void btnAlteraItemClick(TComponent* Sender);
  void btnExcluirItemClick(TComponent* Sender);

 private:
  // Saves a type being inserted or edited, then puts it back into edit.
  void GravaTipoAntes();
  TF_Tipo_Cliente* lista_;
};

class TF_Tipo_Cliente : public TF_EntryGrid5 {
 public:
  explicit TF_Tipo_Cliente(TComponent* owner);
  ~TF_Tipo_Cliente() override;

  TQuery* Q_Tipo_Cliente;
  TDataSource* DataSource1;
  TDBGrid* grdPrincipal;
  TF_Tipo_Cliente_Detalhe* F_Tipo_Cliente_Detalhe;

  void FormCreate(TComponent* Sender) override;
  void B_NovoClick(TComponent* Sender);
  void B_AlteraClick(TComponent* Sender) override;
  void B_ExcluiClick(TComponent* Sender) override;
  void B_LocalizaClick(TComponent* Sender) override;
  void Q_Tipo_ClienteAfterOpen(TDataSet* DataSet);
  void Q_Tipo_ClienteBeforePost(TDataSet* DataSet);

  // Checks the price table numbered `P_NumeroTabelaPreco` (of the session's
  // company, approved or closed, not cancelled) and writes its description
  // and key into the current type; otherwise a message and a silent abort.
  void LocalizaTabelaPreco(double P_NumeroTabelaPreco);
};

// The list shown modelessly while it is open; none otherwise.
extern TF_Tipo_Cliente* F_Tipo_Cliente;

// The export's routine: modeless, the open list is shown again (one list at
// a time); modal, a new list after the clock check, freed afterwards.
void AbreCadastroTipoCliente(void* Unused, bool Modal);

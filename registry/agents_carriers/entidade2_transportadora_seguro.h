// The carrier form's insurance and CND pages (under "Conhecimento de
// Transporte"): the carrier's cargo-insurance policies and its debt-clearance
// certificates, each a read-only grid with add, modify and delete buttons and
// a dialog on the grid's own data set. Rows are written as they are posted or
// deleted, inside the master's transaction; the dialogs' saves are units of
// work within it.
#pragma once

#include "core/forms/detail_grid5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/grids.h"
#include "platform/forms/menus.h"
#include "platform/forms/page_controls.h"

class TF_Entidade2_Transportadora;

// "Detalhes Transportadora Seguro": one policy.
class TF_Entidade2_Transportadora_Seguro : public TF_DetailGrid5 {
 public:
  TF_Entidade2_Transportadora_Seguro(TComponent* owner, TDataSource* fonte);

  TDBEdit* edtSeguradora;
  TSpeedButton* btnSeguradora;
  TDBEdit* edtNumeroApolice;
  TcxDBDateEdit* dEdtDataContrato;
  TcxDBDateEdit* dEdtDataValidade;
  TDBEdit* edtValorApolice;
  TDBEdit* edtValorFracionado;

  void FormShow(TComponent* Sender) override;
  void btnSeguradoraClick(TComponent* Sender);
  void edtSeguradoraExit(TComponent* Sender);
  void edtSeguradoraKeyDown(TComponent* Sender, WORD& Key, TShiftState Shift);

 private:
  TDataSource* fonte_;
};

// "Certidão de Negatividade de Débitos": one certificate.
class TF_Entidade2_Transportadora_CND : public TF_DetailGrid5 {
 public:
  TF_Entidade2_Transportadora_CND(TComponent* owner, TDataSource* fonte);

  TDBEdit* edtNome;
  TDBEdit* edtProtocolo;
  TcxDBDateEdit* edtDataValidade;
};

// The two pages, owned by the carrier form; their controls are the form's.
class TSeguroTransportadora : public TComponent {
 public:
  TSeguroTransportadora(TF_Entidade2_Transportadora* form, TPageControl* paginas);

  TQuery* qryTransportadora_Seguro;
  TDataSource* dsQryTransportadora_Seguro;
  TQuery* qryCND;
  TDataSource* dsCND;
  TQuery* Q_PermissaoFuncionario;
  TF_Entidade2_Transportadora_Seguro* F_Entidade2_Transportadora_Seguro;
  TF_Entidade2_Transportadora_CND* F_Entidade2_Transportadora_CND;

  TPanel* pnlBotoesSeguro;
  TSpeedButton* btnIncluirSeguro;
  TSpeedButton* btnAlteraSeguro;
  TSpeedButton* btnExcluiSeguro;
  TDBGrid* grdSeguro;
  TPopupMenu* popSeguro;
  TMenuItem* MenuItem1;
  TMenuItem* MenuItem2;
  TMenuItem* MenuItem3;
  TPanel* pnlBotoesCND;
  TSpeedButton* btnIncluirCND;
  TSpeedButton* btnAlterarCND;
  TSpeedButton* btnExcluiCND;
  TDBGrid* grdCND;
  TPopupMenu* popCND;
  TMenuItem* MenuItem7;
  TMenuItem* MenuItem8;
  TMenuItem* MenuItem9;

  // The form's show: the carrier's policies and certificates, the user's right.
  void Mostra();
  // The insurance buttons and popup items follow CT-e generation.
  void HabilitaSeguro(bool habilita);

  void btnIncluirSeguroClick(TComponent* Sender);
  void btnAlteraSeguroClick(TComponent* Sender);
  void btnExcluiSeguroClick(TComponent* Sender);
  void grdSeguroDBTableView1DblClick(TComponent* Sender);
  void btnIncluirCNDClick(TComponent* Sender);
  void btnAlterarCNDClick(TComponent* Sender);
  void btnExcluiCNDClick(TComponent* Sender);
  void cxGridDBTableView1DblClick(TComponent* Sender);

 private:
  void CriaDados();
  void CriaSeguro(TTabSheet* aba);
  void CriaCnd(TTabSheet* aba);
  void qryTransportadora_SeguroAfterInsert();
  void qryTransportadora_SeguroBeforePost();
  void qryCNDAfterInsert();
  void qryCNDBeforePost();
  bool Permissao() const;
  // The right to change insurance data; said when missing.
  bool PermiteAlterarSeguro();
  // The steps of a button: nothing when disabled, the pending carrier edit posted.
  bool Prepara(TSpeedButton* botao);

  TF_Entidade2_Transportadora* t_;
};

// The postal-code register: the list `TF_CepCadastro` over KORVA_FIN.CEP with
// its city, the edit form `TF_CepCadastroDetalhe` (a changed postal code
// updates the row found by the old one; the city code must exist) and the
// listing `TF_Relatorio_Cep`. Its writes neither commit nor undo work pending
// on the session (the master's party, when opened from there).
#pragma once

#include "core/forms/detail_grid2.h"
#include "core/forms/entry_grid2.h"
#include "core/reports/relatorio_default.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/grids.h"

class TF_CepCadastro;

class TF_CepCadastroDetalhe : public TF_DetailGrid2 {
 public:
  TF_CepCadastroDetalhe(TComponent* owner, TDataSource* fonte);

  TDBEdit* DBEdit1;  // CEP
  TDBEdit* DBEdit2;  // LOGRADOURO
  TDBEdit* DBEdit3;  // CODIGO_CIDADE
  TSpeedButton* b_cep;
  TDBEdit* DBEdit4;  // CIDADE, shown only

  void FormShow(TComponent* Sender) override;
  void Grava() override;
  void b_cepClick(TComponent* Sender);
  void DBEdit3Exit(TComponent* Sender);
  // The delete of the list's current row, asked and written as a save is.
  void ExcluiCep(TQuery* tabela);
};

class TF_Relatorio_Cep : public TF_Relatorio_Default {
 public:
  TF_Relatorio_Cep(TComponent* owner, TDataSet* dados);

  TQRBand* ColumnHeaderBand1;
  TQRShape* QRShapeCabecalho1;
  TQRShape* QRShapeCabecalho2;
  TQRLabel* QRLabelCep;
  TQRLabel* QRLabelCidade;
  TQRBand* DetailBand1;
  TQRDBText* QRDBTextCep;
  TQRDBText* QRDBTextCidade;
};

class TF_CepCadastro : public TF_EntryGrid2 {
 public:
  explicit TF_CepCadastro(TComponent* owner);
  ~TF_CepCadastro() override;

  TQuery* Q_Cep;
  TDataSource* DS_Cep;
  TDBGrid* DBGrid1;
  TF_CepCadastroDetalhe* F_CepCadastroDetalhe = nullptr;

  void FormCreate(TComponent* Sender) override;
  void FormShow(TComponent* Sender) override;
  void FormDestroy(TComponent* Sender) override;
  void B_NovoClick(TComponent* Sender);
  void B_AlteraClick(TComponent* Sender) override;
  void B_ExcluiClick(TComponent* Sender) override;
  void B_PrintClick(TComponent* Sender) override;
  void Q_CepAfterOpen(TDataSet* DataSet);
};

// The master's "Cadastrar Cep": the list, modal, owned by the library's
// application, released afterwards.
void AbreCadastroCep();

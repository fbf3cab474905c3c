// `TF_EntidadePecuaristaDocumentos`: the dialog that adds or alters a rancher
// document, bound to the rancher form's document list (dtsDocumentos), and
// attaches its PDF file. Its save is a unit of work of session scope, as the
// base edit form's: under the entity master it waits for the master's commit,
// and a failure undoes only the document's own work.
#pragma once

#include "core/forms/detail_grid5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/file_dialogs.h"
#include "platform/forms/lookup_combo.h"

class TF_EntidadePecuaristaDocumentos : public TF_DetailGrid5 {
 public:
  // `documentos`: the rancher form's dtsDocumentos.
  TF_EntidadePecuaristaDocumentos(TComponent* owner, TDataSource* documentos);

  TQuery* Q_Tipo;
  TDataSource* DS_Tipo;
  TQuery* Q_Resultado;
  TDataSource* DS_Resultado;
  TDBText* txtID;
  TDBEdit* edtDescricao;
  TcxDBLookupComboBox* cmbTipo;
  TDBEdit* edtArquivo;
  TSpeedButton* btnArquivo;
  TcxDBDateEdit* edtDataValidade;
  TcxDBLookupComboBox* cmbResultado;
  TcxDBDateEdit* edtDataEmissaoCertidao;
  TOpenDialog* OpenDialog;

  void FormShow(TComponent* Sender) override;
  void FormClose(TComponent* Sender, TCloseAction& Action) override;
  void B_NovoClick(TComponent* Sender) override;
  void B_GravaClick(TComponent* Sender) override;
  // Attaches a PDF file to the current document.
  void btnArquivoClick(TComponent* Sender);

 private:
  // Post, apply and commit; a failure goes back to the document's savepoint.
  void GravaDocumento();
  TDataSource* documentos_;
};

// `TF_Entidade2_Pecuarista`: the rancher data of a party (KORVA_PEC.PECUARISTA),
// and its fiscal process links. Opened by the
// entity master for the rancher kind, and created unshown by the master's
// save to carry a changed CPF/CNPJ into the rancher row.
#pragma once

#include <memory>
#include <string>

#include "core/dbhelpers/document_files.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/file_dialogs.h"
#include "platform/forms/grids.h"
#include "platform/forms/lookup_combo.h"
#include "platform/forms/page_controls.h"
#include "registry/entities/kind_forms.h"


class TF_EntidadePecuaristaDocumentos;

class TF_Entidade2_Pecuarista : public TF_Entidade2_TipoBase {
 public:
  TF_Entidade2_Pecuarista(TComponent* owner, TMestreEntidade* master);

  TQuery* Q_Pecuarista;
  TDataSource* DS_Pecuarista;
  TQuery* Q_Previdencia;
  TQuery* Q_Processos;
  TDataSource* DS_Processos;

  TSpeedButton* B_Grava;
  TSpeedButton* B_Sair;
  TPageControl* PageControl1;
  TLabel* Label2;
  TDBEdit* DBEdit1;
  TDBEdit* DBdtCNPJ;
  TDBCheckBox* DBCheckBox1;
  TDBCheckBox* DBCheckBox2;
  TDBCheckBox* DBCheckBox3;
  TcxDBRadioGroup* cxDBRGpFunrural;
  TDBEdit* DBEFunrural;
  TDBRadioGroup* DBRadioGroup1;
  TcxDBLookupComboBox* cxDBLookupComboBox1;
  TDataSource* DS_Previdencia;
  TPanel* pnlLoteAbate;
  TDBEdit* dbeNr_lote_inicial;
  TDBEdit* dbeNr_lote_final;
  TDBGrid* grdProcessos;
  TSpeedButton* SpeedButton1;
  TSpeedButton* SpeedButton2;

  // Signature cards and documents (entidade2_pecuarista_arquivos.cpp).
  TQuery* Q_CartaoAssinatura;
  TDataSource* DS_CartaoAssinatura;
  TDBGrid* DBGrid1;
  TSpeedButton* btnIncluirCartaoAssinatura;
  TSpeedButton* btnExcluiCartaoAssinatura;
  TSpeedButton* btnArquivo;
  TOpenDialog* OpenDialog;
  TQuery* Q_Documentos;
  TDataSource* dtsDocumentos;
  TDBGrid* grdDocumentos;
  TSpeedButton* btnInserirDocumento;
  TSpeedButton* btnExcluirDocumento;
  TSpeedButton* btnAlterarDocumentos;
  TF_EntidadePecuaristaDocumentos* F_EntidadePecuaristaDocumentos;

  // The edit masks of CPF_CNPJ and CNPJ (the field model keeps no mask).
  std::string MascaraCPF_CNPJ, MascaraCNPJ;

  bool GravaDados();
  void habilitaFunrural(bool status);

  void FormShow(TComponent* Sender);
  void FormCloseQuery(TComponent* Sender, bool& CanClose);
  void B_GravaClick(TComponent* Sender);
  void B_SairClick(TComponent* Sender);
  void SpeedButton1Click(TComponent* Sender);
  void SpeedButton2Click(TComponent* Sender);
  // Writes the rancher row first, so that a process link points to it.
  void GravaPecuaristaAntes();

  void btnIncluirCartaoAssinaturaClick(TComponent* Sender);
  void btnExcluiCartaoAssinaturaClick(TComponent* Sender);
  void btnArquivoClick(TComponent* Sender);
  void btnInserirDocumentoClick(TComponent* Sender);
  void btnAlterarDocumentosClick(TComponent* Sender);
  void btnExcluirDocumentoClick(TComponent* Sender);
  // A click on the result-file link of the current document.
  void grdDocumentosDBTableView1Column5PropertiesChange(TComponent* Sender);
  void IncluiCartaoAssinatura();
  void VisualizaCartaoAssinatura();
  // The files written for viewing; they go with the form.
  TArquivosTemporarios& ArquivosTemporarios();

 private:
  void CriaDados();
  void CriaControles();
  void CriaDadosArquivos();
  void CriaControlesArquivos(TTabSheet* cartoes, TTabSheet* documentos);
  void AbreCartoesEDocumentos();
  void Q_DocumentosAfterInsert();
  void Q_DocumentosBeforePost();
  void Q_PecuaristaAfterOpen();
  void Q_PecuaristaAfterInsert();
  void Q_PecuaristaBeforePost();
  void Q_ProcessosBeforePost();
  void AtualizaBotaoGrava();
  void AbreProcessos();
  bool Editando() const;
  int64_t IdPecuarista() const;
  int Config(const std::string& coluna) const;

  TMestreEntidade* master_;
  bool ativa_ = true;
  int lotes_reservados_ = 0;
  std::unique_ptr<TArquivosTemporarios> temporarios_;
};

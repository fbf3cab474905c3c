// The rancher document dialog: its controls over the rancher form's list,
// the type and result look-ups, the PDF attachment (checked to be a PDF,
// size limited) and the save, a unit of work of session scope.
#include "registry/entities/entidade_pecuarista_documentos.h"

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/document_files.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/std_controls.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"

// Edits one rancher document at a time through controls bound to the caller's data source, so what
// the user types goes straight into the rancher form's current record. FormShow opens the two
// look-up lists, which the constructor only prepares. B_GravaClick, B_NovoClick and a confirmed
// FormClose all save through GravaDocumento, which throws on failure and so stops whatever was to
// follow. Attaching a file takes its own path, an UPDATE by the document's key.
TF_EntidadePecuaristaDocumentos::TF_EntidadePecuaristaDocumentos(TComponent* owner, TDataSource* documentos)
    : TF_DetailGrid5(owner), documentos_(documentos) {
  SetName("F_EntidadePecuaristaDocumentos");
  SetCaption("Documentos Pecuarista");
  // The description shown joins code and text, so code 3 with text ABC reads 3-ABC. The code stays
  // a separate column because it is the value stored in TIPO.
  Q_Tipo = NovaQuery(this, "Q_Tipo",
                     "SELECT codigo, codigo || '-' || descricao descricao "
                     "FROM korva_pec.v_tipo_doc_pecuarista_smgeo ORDER BY codigo");
  DS_Tipo = new TDataSource(this);
  DS_Tipo->SetDataSet(Q_Tipo);
  Q_Resultado = NovaQuery(this, "Q_Resultado",
                          "SELECT codigo, descricao FROM korva_pec.v_result_doc_pecuarista_smgeo ORDER BY descricao");
  DS_Resultado = new TDataSource(this);
  DS_Resultado->SetDataSet(Q_Resultado);

  auto rotulo = [this](const std::string& nome, const std::string& legenda) {
    NovoControle<TLabel>(this, this, nome, legenda);
  };
  rotulo("lblID", "Código");
  txtID = NovoControleDados<TDBText>(this, this, "txtID", documentos_, "ID_PECUARISTA_DOCUMENTOS");
  rotulo("lblDescricao", "Descrição");
  edtDescricao = NovoControleDados<TDBEdit>(this, this, "edtDescricao", documentos_, "DESCRICAO");
  rotulo("lblTipo", "Tipo");
  cmbTipo = NovoControleDados<TcxDBLookupComboBox>(this, this, "cmbTipo", documentos_, "TIPO");
  cmbTipo->SetListSource(DS_Tipo);
  cmbTipo->SetKeyField("CODIGO");
  cmbTipo->SetListField("DESCRICAO");
  rotulo("lblArquivo", "Arquivo");
  edtArquivo = NovoControleDados<TDBEdit>(this, this, "edtArquivo", documentos_, "NOME_ARQUIVO");
  // The name changes only through btnArquivoClick, which writes it together with the content;
  // typing here would part the two.
  edtArquivo->SetReadOnly(true);
  btnArquivo = NewChild<TSpeedButton>(this, this, "btnArquivo");
  btnArquivo->OnClick = [this](TComponent* s) { btnArquivoClick(s); };
  rotulo("lblDataValidade", "Data Validade");
  edtDataValidade = NovoControleDados<TcxDBDateEdit>(this, this, "edtDataValidade", documentos_, "DATA_VALIDADE");
  rotulo("lblResultado", "Resultado");
  cmbResultado = NovoControleDados<TcxDBLookupComboBox>(this, this, "cmbResultado", documentos_, "RESULTADO");
  cmbResultado->SetListSource(DS_Resultado);
  cmbResultado->SetKeyField("CODIGO");
  cmbResultado->SetListField("DESCRICAO");
  rotulo("lblDataEmissaoCertidao", "Data Emissão Certidão");
  edtDataEmissaoCertidao =
      NovoControleDados<TcxDBDateEdit>(this, this, "edtDataEmissaoCertidao", documentos_, "DATA_EMISSAO_CERTIDAO");
  OpenDialog = new TOpenDialog(this);
  OpenDialog->SetName("OpenDialog");
}

// Closing before opening makes the look-ups read again, since this also runs when B_NovoClick
// calls OnShow on a dialog already on screen.
void TF_EntidadePecuaristaDocumentos::FormShow(TComponent* Sender) {
  TF_DetailGrid5::FormShow(Sender);
  Q_Tipo->Close();
  Q_Tipo->Open();
  Q_Resultado->Close();
  Q_Resultado->Open();
}

// The order matters: the record is posted, the pending changes are sent to the database, OnCommit
// runs, and only then is the unit committed. A failure in OnCommit therefore undoes the document
// too.
void TF_EntidadePecuaristaDocumentos::GravaDocumento() {
  try {
    // Declared inside the try so that it is destroyed before the handler runs: the database work
    // is already undone when the record is put back into edit.
    TUnitOfWork gravacao(*MainTable->Database(), TUnitScope::Session);
    if (EmEdicao(MainTable)) MainTable->Post();
    MainTable->ApplyUpdates();
    OnCommit(0);
    gravacao.Commit();
  } catch (...) {
    try {
      if (!EmEdicao(MainTable)) MainTable->Edit();  // the user goes on with the document
    } catch (...) {
      // the save's own failure is the one to report
    }
    // Passing the failure on keeps B_GravaClick from closing the dialog and B_NovoClick from
    // starting another document.
    throw;
  }
  // Clears the list of pending changes only after the unit has committed. Done earlier, a failed
  // save would leave nothing to send on the next try.
  MainTable->CommitUpdates();
}

// After a successful save no changes are pending, so the Close that follows finds nothing to ask
// about in FormClose.
void TF_EntidadePecuaristaDocumentos::B_GravaClick(TComponent*) {
  ExecutaOnExit();
  GravaDocumento();
  Close();
}

void TF_EntidadePecuaristaDocumentos::B_NovoClick(TComponent* Sender) {
  ExecutaOnExit();
  GravaDocumento();
  Novo();
  // Takes the new document through the same showing steps as the first one, look-ups included.
  if (OnShow) OnShow(Sender);
}

void TF_EntidadePecuaristaDocumentos::FormClose(TComponent*, TCloseAction& Action) {
  if (!MainTable || NO_Update) return;
  if (EmEdicao(MainTable)) ExecutaOnExit();
  // Both tests are needed: changes may be posted but not yet sent, or still sit in the record
  // being edited.
  if (!MainTable->UpdatesPending() && !RegistroAlterado(MainTable)) return;
  switch (MessageDlg(siLang_F_DetailGrid5->GetTextOrDefault("IDS_1"), mtConfirmation, mbYesNoCancel)) {
    case mrYes: GravaDocumento(); break;
    case mrNo: Cancela(); break;
    // Any answer but yes or no keeps the dialog open with the edits untouched.
    default: Action = caNone; break;
  }
}

void TF_EntidadePecuaristaDocumentos::btnArquivoClick(TComponent*) {
  OpenDialog->SetFilter("Arquivos pdf (*.pdf)|*.pdf");
  if (!OpenDialog->Execute() || Trim(OpenDialog->FileName()).empty()) return;
  std::string bytes;
  try {
    bytes = LeArquivoEscolhido(OpenDialog->FileName());
    // The content decides, not the extension: the dialog's filter only narrows the list, and a
    // text file renamed to .pdf is refused here. Throwing EFOpenError sends this case to the same
    // message as a file that cannot be read.
    if (TipoConteudo(bytes) != TTipoConteudo::Pdf)
      throw EFOpenError("O arquivo \"" + NomeArquivoSeguro(NomeSemPasta(OpenDialog->FileName())) +
                        "\" não é um PDF.");
  } catch (const EFOpenError& e) {
    MessageDlg(e.Message, mtError, {mbOK});
    return;
  }
  TQuery* q = MainTable;
  if (EmEdicao(q)) {
    // Posts what was typed so far and reopens the record, so the values are held in the dataset
    // before the file is written.
    q->Post();
    q->Edit();
  }
  const std::string nome = NomeSemPasta(OpenDialog->FileName());
  // The content goes to the table directly, not through the dataset. The name is written here and
  // again in the dataset below, so that the screen and a later save carry the same one.
  auto arquivo = ConsultaCadastro(
      "UPDATE KORVA_PEC.PECUARISTA_DOCUMENTOS SET ARQUIVO = :ARQUIVO, NOME_ARQUIVO = :NOME_ARQUIVO "
      "WHERE ID_PECUARISTA_DOCUMENTOS = :ID_PECUARISTA_DOCUMENTOS");
  arquivo->ParamByName("ARQUIVO")->SetAsBlob(bytes);
  arquivo->ParamByName("NOME_ARQUIVO")->SetAsString(nome);
  arquivo->ParamByName("ID_PECUARISTA_DOCUMENTOS")->SetValue(q->FieldByName("ID_PECUARISTA_DOCUMENTOS")->Value());
  arquivo->ExecSQL();
  if (!EmEdicao(q)) q->Edit();
  q->FieldByName("NOME_ARQUIVO")->SetAsString(nome);
  q->Post();
  // Leaves the record in edit, so the user can go on filling in the other fields.
  q->Edit();
}

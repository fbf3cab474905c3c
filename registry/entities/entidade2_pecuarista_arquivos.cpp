// The rancher form's signature cards and documents: the card history (add
// from a file, the current card closed, view, delete), the document list
// with its dialog (type rules, logical delete of integrated documents) and
// the check service's result file. Files shown are written under generated
// names into the user's private folder, must be PDF or pictures, and go when
// the form goes; the result file is fetched over HTTPS and written whole or
// not at all. Adding and deleting a card, as saving a document, are units of
// work of session scope: under the entity master they wait for its commit.
#include <initializer_list>
#include <string>
#include <utility>

#include "core/forms/declared_data_set.h"
#include "core/forms/detail_grid_common.h"
#include "core/dbhelpers/db_helpers.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/dialogs.h"
#include "platform/rtl/desktop_opener.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/entities/consulta.h"
#include "registry/entities/entidade2_pecuarista.h"
#include "registry/entities/entidade_pecuarista_documentos.h"
#include "registry/entities/form_parts.h"

namespace {

// Ids go to the query parameters as numeric Variants held in a double, which is exact for whole
// numbers up to 2^53.
Variant Numero(int64_t n) { return Variant(static_cast<double>(n)); }

}  // namespace

// Must run after CriaDados, since the documents take Q_Pecuarista as parent. The card set declares
// no sequence and no parent: IncluiCartaoAssinatura fills in both ids, because it needs the new
// key again to store the file. The card's bytes are left out of the select, so listing the history
// does not load every file. DATA_VIGENCIA is read here but set by a direct UPDATE.
void TF_Entidade2_Pecuarista::CriaDadosArquivos() {
  // The order on lines of its own: a click on a column title replaces it.
  const TDeclaredDataSet cartoes = DeclareDataSet(
      this,
      {.query_name = "Q_CartaoAssinatura",
       .update_name = "UpdateSQLCartaoAssinatura",
       .source_name = "DS_CartaoAssinatura",
       .select = "SELECT ID_PECUARISTA_ASSINATURA, ID_PECUARISTA, USUARIO, DATA_INCLUSAO, DATA_VIGENCIA, "
                 "CARTAO_ASSINATURA_NOME FROM KORVA_PEC.PECUARISTA_ASSINATURA WHERE ID_PECUARISTA = :id_pecuarista\n"
                 "/* Clausula ORDER BY */\n"
                 "ORDER BY DATA_INCLUSAO, ID_PECUARISTA_ASSINATURA",
       .write = {.insert = "INSERT INTO KORVA_PEC.PECUARISTA_ASSINATURA (ID_PECUARISTA_ASSINATURA, ID_PECUARISTA, "
                           "USUARIO, DATA_INCLUSAO, CARTAO_ASSINATURA_NOME) VALUES (:ID_PECUARISTA_ASSINATURA, "
                           ":ID_PECUARISTA, :USUARIO, :DATA_INCLUSAO, :CARTAO_ASSINATURA_NOME)",
                 .modify = "UPDATE KORVA_PEC.PECUARISTA_ASSINATURA SET ID_PECUARISTA = :ID_PECUARISTA, "
                           "USUARIO = :USUARIO, DATA_INCLUSAO = :DATA_INCLUSAO, "
                           "CARTAO_ASSINATURA_NOME = :CARTAO_ASSINATURA_NOME "
                           "WHERE ID_PECUARISTA_ASSINATURA = :OLD_ID_PECUARISTA_ASSINATURA",
                 .remove = "DELETE FROM KORVA_PEC.PECUARISTA_ASSINATURA "
                           "WHERE ID_PECUARISTA_ASSINATURA = :OLD_ID_PECUARISTA_ASSINATURA"},
       .key = "ID_PECUARISTA_ASSINATURA"});
  Q_CartaoAssinatura = cartoes.query;
  DS_CartaoAssinatura = cartoes.source;

  // The list holds documents with EXCLUIDO = 0, so a logical delete drops out at the next reopen.
  // The join on the type is an inner one: a document whose type is missing from the view is not
  // listed. The result is joined with (+), so a document without a result still shows. The modify
  // statement leaves out ID_INTEGRACAO and the return URL, so an edit made here cannot change
  // either.
  const TDeclaredDataSet documentos = DeclareDataSet(
      this,
      {.query_name = "Q_Documentos",
       .update_name = "updDocumentos",
       .source_name = "dtsDocumentos",
       .select = "SELECT D.ID_PECUARISTA_DOCUMENTOS, D.ID_PECUARISTA, D.DESCRICAO, D.TIPO, D.DATA_VALIDADE, "
                 "D.RESULTADO, D.DATA_EMISSAO_CERTIDAO, D.URL_RETORNO_NICEPLANET, D.ID_INTEGRACAO, D.EXCLUIDO, "
                 "D.NOME_ARQUIVO, T.CODIGO || ' - ' || T.DESCRICAO DESCRICAO_TIPO, R.DESCRICAO DESCRICAO_RESULTADO "
                 "FROM KORVA_PEC.PECUARISTA_DOCUMENTOS D, KORVA_PEC.V_TIPO_DOC_PECUARISTA_SMGEO T, "
                 "KORVA_PEC.V_RESULT_DOC_PECUARISTA_SMGEO R "
                 "WHERE D.ID_PECUARISTA = :ID_PECUARISTA AND D.EXCLUIDO = 0 AND T.CODIGO = D.TIPO "
                 "AND R.CODIGO(+) = D.RESULTADO ORDER BY D.ID_PECUARISTA_DOCUMENTOS",
       .write = {.insert = "INSERT INTO KORVA_PEC.PECUARISTA_DOCUMENTOS (ID_PECUARISTA_DOCUMENTOS, ID_PECUARISTA, "
                           "DESCRICAO, TIPO, DATA_VALIDADE, URL_RETORNO_NICEPLANET, ID_INTEGRACAO, RESULTADO, "
                           "DATA_EMISSAO_CERTIDAO, EXCLUIDO) VALUES (:ID_PECUARISTA_DOCUMENTOS, :ID_PECUARISTA, "
                           ":DESCRICAO, :TIPO, :DATA_VALIDADE, :URL_RETORNO_NICEPLANET, :ID_INTEGRACAO, :RESULTADO, "
                           ":DATA_EMISSAO_CERTIDAO, :EXCLUIDO)",
                 .modify = "UPDATE KORVA_PEC.PECUARISTA_DOCUMENTOS SET DESCRICAO = :DESCRICAO, TIPO = :TIPO, "
                           "DATA_VALIDADE = :DATA_VALIDADE, RESULTADO = :RESULTADO, "
                           "DATA_EMISSAO_CERTIDAO = :DATA_EMISSAO_CERTIDAO, EXCLUIDO = :EXCLUIDO "
                           "WHERE ID_PECUARISTA_DOCUMENTOS = :OLD_ID_PECUARISTA_DOCUMENTOS",
                 .remove = "DELETE FROM KORVA_PEC.PECUARISTA_DOCUMENTOS "
                           "WHERE ID_PECUARISTA_DOCUMENTOS = :OLD_ID_PECUARISTA_DOCUMENTOS"},
       .key_sequence = "KORVA_PEC.SQ_PECUARISTA_DOCUMENTOS",
       .key = "ID_PECUARISTA_DOCUMENTOS",
       .parent = Q_Pecuarista,
       .parent_key = "ID_PECUARISTA",
       .after_insert = DataSetHandler(this, &TF_Entidade2_Pecuarista::Q_DocumentosAfterInsert),
       .before_post = DataSetHandler(this, &TF_Entidade2_Pecuarista::Q_DocumentosBeforePost),
       .write_each_change = true});
  Q_Documentos = documentos.query;
  dtsDocumentos = documentos.source;
}

// Builds the grids and buttons of the two tabs and the document dialog. The data sources made by
// CriaDadosArquivos must already exist.
void TF_Entidade2_Pecuarista::CriaControlesArquivos(TTabSheet* cartoes, TTabSheet* documentos) {
  auto coluna = [](TDBGrid* grade, const char* campo, const char* titulo) {
    TColumn* c = grade->Columns().Add();
    c->SetFieldName(campo);
    c->Title().SetCaption(titulo);
    return c;
  };
  // The handler is passed as a pointer to member and captured by value, because the parameter is
  // gone by the time the button is clicked.
  auto botao = [this](TTabSheet* aba, const char* nome, const char* dica, void (TF_Entidade2_Pecuarista::*acao)(TComponent*)) {
    auto* b = NewChild<TSpeedButton>(this, aba, nome);
    b->SetHint(dica);
    b->OnClick = [this, acao](TComponent* s) { (this->*acao)(s); };
    return b;
  };
  DBGrid1 = NewChild<TDBGrid>(this, cartoes, "DBGrid1");
  DBGrid1->SetDataSource(DS_CartaoAssinatura);
  DBGrid1->SetReadOnly(true);
  // Sorts the card history by the clicked column. ReordenaConsulta works on the query's ORDER BY,
  // which is why the select keeps that clause on separate lines.
  DBGrid1->OnTitleClick = [this](TColumn* c) {
    ReordenaConsulta(Q_CartaoAssinatura, NomeEntreAspas(c->FieldName()));
  };
  coluna(DBGrid1, "DATA_INCLUSAO", "Data Inclusão");
  coluna(DBGrid1, "DATA_VIGENCIA", "Data Vigência");
  coluna(DBGrid1, "USUARIO", "Usuário");
  coluna(DBGrid1, "CARTAO_ASSINATURA_NOME", "Nome do Arquivo");
  btnIncluirCartaoAssinatura = botao(cartoes, "btnIncluirCartaoAssinatura", "Inclui Cartão de Assinatura",
                                     &TF_Entidade2_Pecuarista::btnIncluirCartaoAssinaturaClick);
  btnExcluiCartaoAssinatura = botao(cartoes, "btnExcluiCartaoAssinatura", "Exclui Cartão de Assinatura",
                                    &TF_Entidade2_Pecuarista::btnExcluiCartaoAssinaturaClick);
  btnArquivo = botao(cartoes, "btnArquivo", "Visualizar Cartão de Assinatura", &TF_Entidade2_Pecuarista::btnArquivoClick);
  OpenDialog = new TOpenDialog(this);
  OpenDialog->SetName("OpenDialog");

  grdDocumentos = NewChild<TDBGrid>(this, documentos, "grdDocumentos");
  grdDocumentos->SetDataSource(dtsDocumentos);
  // These columns come from the document dialog and are locked in the grid. The result and the
  // certificate's issue date below stay editable in place, and such an edit still passes
  // Q_DocumentosBeforePost when it is posted.
  const std::initializer_list<std::pair<const char*, const char*>> fixas = {
      {"DESCRICAO", "Descrição"}, {"NOME_ARQUIVO", "Nome Arquivo"}, {"DESCRICAO_TIPO", "Tipo"},
      {"DATA_VALIDADE", "Data Validade"}};
  for (const auto& [campo, titulo] : fixas)
    coluna(grdDocumentos, campo, titulo)->SetReadOnly(true);
  coluna(grdDocumentos, "DESCRICAO_RESULTADO", "Resultado");
  coluna(grdDocumentos, "DATA_EMISSAO_CERTIDAO", "Data Emissão Certidão");
  coluna(grdDocumentos, "URL_RETORNO_NICEPLANET", "Arquivo Retorno NicePlanet")->SetReadOnly(true);
  // A double click takes the same path as the change button, including the refusal for integrated
  // documents.
  grdDocumentos->OnDblClick = [this](TComponent* s) { btnAlterarDocumentosClick(s); };
  // The column may be null, so it is tested first. A click on the return-file column opens the
  // file; clicks on other columns do nothing here.
  grdDocumentos->OnCellClick = [this](TColumn* c) {
    if (c && c->FieldName() == "URL_RETORNO_NICEPLANET") grdDocumentosDBTableView1Column5PropertiesChange(grdDocumentos);
  };
  btnInserirDocumento = botao(documentos, "btnInserirDocumento", "Incluir arquivo",
                              &TF_Entidade2_Pecuarista::btnInserirDocumentoClick);
  btnExcluirDocumento = botao(documentos, "btnExcluirDocumento", "Excluir Arquivo",
                              &TF_Entidade2_Pecuarista::btnExcluirDocumentoClick);
  btnAlterarDocumentos = botao(documentos, "btnAlterarDocumentos", "Altera Item",
                               &TF_Entidade2_Pecuarista::btnAlterarDocumentosClick);
  // The dialog works on the same data source as the grid, so both share the current document. It
  // is owned by this form.
  F_EntidadePecuaristaDocumentos = NewForm<TF_EntidadePecuaristaDocumentos>(this, dtsDocumentos);
}

// Reads both lists again for the present rancher key. The handlers call it after a change, because
// the joined descriptions and the values set by direct SQL reach the grids through a new read.
void TF_Entidade2_Pecuarista::AbreCartoesEDocumentos() {
  Q_CartaoAssinatura->Close();
  Q_CartaoAssinatura->ParamByName("id_pecuarista")->SetValue(Numero(IdPecuarista()));
  Q_CartaoAssinatura->Open();
  Q_Documentos->Close();
  Q_Documentos->ParamByName("ID_PECUARISTA")->SetValue(Numero(IdPecuarista()));
  Q_Documentos->Open();
}

// Created on first use, so a form that shows no file never makes one. The member owns it, and it
// is destroyed with the form.
TArquivosTemporarios& TF_Entidade2_Pecuarista::ArquivosTemporarios() {
  if (!temporarios_) temporarios_ = std::make_unique<TArquivosTemporarios>();
  return *temporarios_;
}

void TF_Entidade2_Pecuarista::btnIncluirCartaoAssinaturaClick(TComponent*) {
  // The card stores the rancher's id, so a new rancher's row has to reach the database before the
  // card does.
  GravaPecuaristaAntes();
  IncluiCartaoAssinatura();
}

// Adds a card from a file chosen by the user and closes the current one. The file is read before
// the unit of work starts, so an unreadable file ends the method with nothing changed in the
// database.
void TF_Entidade2_Pecuarista::IncluiCartaoAssinatura() {
  OpenDialog->SetFilter("|*.txt||*.pdf||*.doc||*.xls");
  if (!OpenDialog->Execute()) return;
  const auto falha = [](const std::string& motivo) {
    MessageDlg("Problemas ao Incluir o Cartão de Assinatura \r" + motivo, mtError, {mbOK});
  };
  std::string bytes;
  try {
    bytes = LeArquivoEscolhido(OpenDialog->FileName());
  } catch (const Exception& e) {
    falha(e.Message);
    return;
  }
  const int64_t id_pecuarista = IdPecuarista();
  try {
    // Closing the old card, inserting the new row and storing its bytes belong together. Commit is
    // reached after all three; an error on the way skips it and goes to the catch below.
    TUnitOfWork inclusao(*Q_CartaoAssinatura->Database(), TUnitScope::Session);
    // A card with no DATA_VIGENCIA is the current one. This must run before the insert: the new
    // card also starts with a null date and would otherwise be closed along with the old one.
    auto fecha = ConsultaCadastro(
        "UPDATE korva_pec.pecuarista_assinatura SET data_vigencia = sysdate "
        "WHERE id_pecuarista = :id_pecuarista AND data_vigencia IS NULL");
    fecha->ParamByName("id_pecuarista")->SetValue(Numero(id_pecuarista));
    fecha->ExecSQL();
    // Taken up front because the same key is used twice, in the new row and in the UPDATE that
    // stores the file.
    const double id = ProximoSequencial("korva_pec.sq_pecuarista_assinatura");
    Q_CartaoAssinatura->Append();
    auto f = [this](const char* c) { return Q_CartaoAssinatura->FieldByName(c); };
    f("ID_PECUARISTA_ASSINATURA")->SetValue(Variant(id));
    f("ID_PECUARISTA")->SetValue(Numero(id_pecuarista));
    f("USUARIO")->SetAsString(UsuarioAtual());
    // The server's clock is used because the history is ordered by this date; clocks on different
    // workstations could put the cards in the wrong order.
    f("DATA_INCLUSAO")->SetAsDateTime(DataHoraServidor());
    // Just the file name is kept, without the user's folder. VisualizaCartaoAssinatura treats a
    // blank name as a card with nothing attached.
    f("CARTAO_ASSINATURA_NOME")->SetAsString(NomeSemPasta(OpenDialog->FileName()));
    Q_CartaoAssinatura->Post();
    // Sends the row to the database now, since the UPDATE below has to find it by its key.
    Q_CartaoAssinatura->ApplyUpdates();
    // The bytes go in by a statement of their own, because the data set's insert has no column for
    // them.
    auto arquivo = ConsultaCadastro(
        "UPDATE korva_pec.pecuarista_assinatura SET cartao_assinatura_arquivo = :arquivo "
        "WHERE id_pecuarista_assinatura = :id");
    arquivo->ParamByName("arquivo")->SetAsBlob(bytes);
    arquivo->ParamByName("id")->SetValue(Variant(id));
    arquivo->ExecSQL();
    inclusao.Commit();
  } catch (const Exception& e) {
    // The error may have come before Append or after Post, when there is no edit to cancel.
    if (EmEdicao(Q_CartaoAssinatura)) Q_CartaoAssinatura->Cancel();
    falha(e.Message);
  }
  // Reached after a failure too: the pending row is cleared so that a later ApplyUpdates does not
  // send it again, and the reopen shows what the database really holds.
  Q_CartaoAssinatura->CommitUpdates();
  AbreCartoesEDocumentos();
}

void TF_Entidade2_Pecuarista::btnArquivoClick(TComponent*) { VisualizaCartaoAssinatura(); }

// Fetches the current card's file by key, as the list query does not carry it, writes it to a
// temporary file and opens it on the desktop.
void TF_Entidade2_Pecuarista::VisualizaCartaoAssinatura() {
  const Variant id = Q_CartaoAssinatura->FieldByName("ID_PECUARISTA_ASSINATURA")->Value();
  auto q = ConsultaCadastro(
      "SELECT cartao_assinatura_nome, cartao_assinatura_arquivo FROM korva_pec.pecuarista_assinatura "
      "WHERE id_pecuarista_assinatura = :id");
  q->ParamByName("id")->SetValue(id);
  q->Open();
  // No row found and a row without a name both give an empty string here, so one message serves
  // both cases.
  const std::string nome = q->IsEmpty() ? "" : q->FieldByName("CARTAO_ASSINATURA_NOME")->AsString();
  if (Trim(nome).empty()) {
    MessageDlg("Cartão de Assinatura não anexado! Verifique.", mtInformation, {mbOK});
    return;
  }
  try {
    // The key makes the base name distinct for each card: card 15 gives "cartao_15". Grava also
    // gets the stored name and the bytes.
    const std::string caminho = ArquivosTemporarios().Grava(
        "cartao_" + id.AsString(), nome, q->FieldByName("CARTAO_ASSINATURA_ARQUIVO")->AsBlob());
    AbreArquivoNoDesktop(caminho);
  } catch (const Exception& e) {
    // Any failure in writing or opening is thrown again with a heading that says what was being
    // done, and the caller gets to report it.
    throw Exception("Erro ao Abrir o Cartão de Assinatura!\r" + e.Message);
  }
}

// Asks for confirmation once it is known that there is a card to delete; any answer but Yes leaves
// the history as it is.
void TF_Entidade2_Pecuarista::btnExcluiCartaoAssinaturaClick(TComponent*) {
  if (Q_CartaoAssinatura->IsEmpty()) return;
  if (MessageDlg("Deseja excluir registro?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
  ExcluiEmTransacao(Q_CartaoAssinatura, nullptr);
}

void TF_Entidade2_Pecuarista::btnInserirDocumentoClick(TComponent*) {
  // The rancher row goes first, so the new document has a stored rancher to point to; a refused
  // rancher row stops the handler before the dialog opens.
  GravaPecuaristaAntes();
  F_EntidadePecuaristaDocumentos->NovoRegistro(Q_Documentos);
  // Runs whether or not the dialog added a document, and fills in the type and result descriptions
  // of a new one.
  AbreCartoesEDocumentos();
}

void TF_Entidade2_Pecuarista::btnAlterarDocumentosClick(TComponent*) {
  GravaPecuaristaAntes();
  if (Q_Documentos->IsEmpty()) return;
  // A non-zero ID_INTEGRACAO marks a document already sent to the integration. It may no longer be
  // changed here, though it can still be deleted logically.
  if (Q_Documentos->FieldByName("ID_INTEGRACAO")->AsInteger() != 0) {
    MessageDlg("Já foi integrado a NicePlanet", mtInformation, {mbOK});
    return;
  }
  F_EntidadePecuaristaDocumentos->AlteraRegistro(Q_Documentos);
  AbreCartoesEDocumentos();
}

// Removes the current document in one of two ways, depending on whether it has been integrated.
void TF_Entidade2_Pecuarista::btnExcluirDocumentoClick(TComponent*) {
  if (Q_Documentos->IsEmpty()) return;
  if (MessageDlg("Deseja excluir registro?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
  // An integrated document stays in the table with EXCLUIDO = 1, and the list's filter hides it.
  // One that was never integrated is really deleted.
  if (Q_Documentos->FieldByName("ID_INTEGRACAO")->AsInteger() != 0) {
    Q_Documentos->Edit();
    Q_Documentos->FieldByName("EXCLUIDO")->SetValue(Variant(1.0));
    Q_Documentos->Post();
  } else {
    Q_Documentos->Delete();
  }
  // Both branches have so far changed just the data set; these calls send the update or the delete
  // and clear the pending change.
  Q_Documentos->ApplyUpdates();
  Q_Documentos->CommitUpdates();
  AbreCartoesEDocumentos();
}

// EXCLUIDO has to be 0 and not null, or the new document would fail the list's EXCLUIDO = 0
// filter. ID_INTEGRACAO at 0 marks it as not integrated, so it can be changed and really deleted.
void TF_Entidade2_Pecuarista::Q_DocumentosAfterInsert() {
  auto f = [this](const char* c) { return Q_Documentos->FieldByName(c); };
  f("EXCLUIDO")->SetValue(Variant(0.0));
  f("ID_INTEGRACAO")->SetValue(Variant(0.0));
}

// Applies the rules of each document type before a post, whether it comes from the dialog or from
// the grid. Types 2 and 4 need a validity date. Type 1 needs an issue date, a result and a day of
// its own. Other types pass unchecked.
void TF_Entidade2_Pecuarista::Q_DocumentosBeforePost() {
  auto f = [this](const char* c) { return Q_Documentos->FieldByName(c); };
  // A logical delete skips the rules, so a document that would no longer satisfy them can still be
  // removed.
  if (f("EXCLUIDO")->AsInteger() == 1) return;
  // Shows the message and throws EAbort, so a failed check ends the method and the checks below
  // need no return.
  const auto recusa = [](const char* mensagem) {
    MessageDlg(mensagem, mtInformation, {mbOK});
    throw EAbort();
  };
  // A missing type counts as 0, which matches none of the rules.
  const int64_t tipo = f("TIPO")->IsNull() ? 0 : f("TIPO")->AsInteger();
  if ((tipo == 2 || tipo == 4) && f("DATA_VALIDADE")->IsNull()) recusa("Informe a Data de Validade! ");
  if (tipo != 1) return;
  if (f("DATA_EMISSAO_CERTIDAO")->IsNull()) recusa("Informe a Data de Emissão Certidão! ");
  if (Trim(f("RESULTADO")->AsString()).empty()) recusa("Informe o Resultado! ");
  // Two live type 1 documents of one rancher may not share an issue day. TRUNC drops the time, so
  // 10 March 08:00 and 10 March 17:30 clash. The document's own id is left out, or saving it again
  // unchanged would be refused, and logically deleted ones do not count.
  auto mesmo_dia = ConsultaCadastro(
      "SELECT COUNT(*) N FROM KORVA_PEC.PECUARISTA_DOCUMENTOS WHERE ID_PECUARISTA = :ID_PECUARISTA "
      "AND TIPO = 1 AND EXCLUIDO = 0 AND ID_PECUARISTA_DOCUMENTOS <> :ID_PECUARISTA_DOCUMENTOS "
      "AND TRUNC(DATA_EMISSAO_CERTIDAO) = TRUNC(:DATA_EMISSAO_CERTIDAO)");
  mesmo_dia->ParamByName("ID_PECUARISTA")->SetValue(f("ID_PECUARISTA")->Value());
  mesmo_dia->ParamByName("ID_PECUARISTA_DOCUMENTOS")->SetValue(f("ID_PECUARISTA_DOCUMENTOS")->Value());
  mesmo_dia->ParamByName("DATA_EMISSAO_CERTIDAO")->SetAsDateTime(f("DATA_EMISSAO_CERTIDAO")->AsDateTime());
  mesmo_dia->Open();
  if (mesmo_dia->FieldByName("N")->AsInteger() > 0)
    recusa("Não é possível inserir este documento, pois já existe outro documento com a mesma data de emissão "
           "certidão! ");
}

// Downloads the current document's return file and opens it. It is called from the grid's cell
// click, so an empty list or a blank URL ends quietly: the user may simply have clicked an empty
// cell.
void TF_Entidade2_Pecuarista::grdDocumentosDBTableView1Column5PropertiesChange(TComponent*) {
  if (Q_Documentos->IsEmpty()) return;
  const std::string url = Trim(Q_Documentos->FieldByName("URL_RETORNO_NICEPLANET")->AsString());
  if (url.empty()) return;
  try {
    // The base name is built from the document's key, so document 42 gives "retorno_42" and does
    // not collide with the "cartao_" names in the same set of temporary files.
    const std::string caminho =
        ArquivosTemporarios().Baixa("retorno_" + Q_Documentos->FieldByName("ID_PECUARISTA_DOCUMENTOS")->AsString(),
                                    Q_Documentos->FieldByName("NOME_ARQUIVO")->AsString(), url);
    AbreArquivoNoDesktop(caminho);
  } catch (const Exception& e) {
    // Unlike the card viewer, this reports the failure itself and returns, so a download that
    // fails leaves the user in the form with the list unchanged.
    MessageDlg("Não foi possível abrir o arquivo de retorno da NicePlanet.\r" + e.Message, mtError, {mbOK});
  }
}

// The customer's files: the attachment list ("Anexos") and its detail dialog,
// and the showing of a stored file. A file is stored as bytes with an UPDATE
// of its own, as a unit of work; shown, it is written into the user's
// private folder under a generated name (the stored name only as a label)
// and handed to the desktop's opener only when it is a document; the copies
// go when their form goes.
#include <memory>
#include <string>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/detail_grid5.h"
#include "core/forms/entry_grid5.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/file_dialogs.h"
#include "platform/rtl/desktop_opener.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/customers/cliente_abas.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"

// Keeps files against a customer and shows them again. MostraAnexosCliente opens the list form,
// whose buttons, menu items and double click lead to B_NovoClick; that builds a detail dialog over
// the list's own MainTable and rereads the list afterwards. The file's bytes stay out of that data
// set: the dialog writes them with a separate UPDATE and the list fetches them by ID_ANEXO only
// when a file is opened. MostraArquivoCliente then writes the copy and either opens it or reports
// where it lies.
void MostraArquivoCliente(TArquivosTemporarios& temporarios, const std::string& prefixo, const std::string& nome,
                          const std::string& bytes) {
  // Filled in by GravaParaUsuario through the reference. The copy is written before the flag is
  // looked at, so the path is known in both branches.
  bool documento = false;
  const std::string caminho = temporarios.GravaParaUsuario(prefixo, nome, bytes, documento);
  if (documento) {
    AbreArquivoNoDesktop(caminho);
    return;
  }
  MessageDlg("O arquivo \"" + NomeArquivoSeguro(nome) +
                 "\" não é um documento (PDF, imagem, texto ou documento do Office) e não será aberto. "
                 "Uma cópia foi salva em " + caminho + ".",
             mtInformation, {mbOK});
}

namespace {

class TF_Entidade2_Cliente_Anexo;

// One attachment's comment and file, over the list's row.
class TF_Entidade2_Cliente_Anexo_Detalhe : public TF_DetailGrid5 {
 public:
  TF_Entidade2_Cliente_Anexo_Detalhe(TComponent* owner, TF_Entidade2_Cliente_Anexo* lista);

  TDBMemo* DBMemo1;
  TDBEdit* DBEdit1;
  TSpeedButton* SpeedButton1;
  TOpenDialog* OpenDialog1;

  void SpeedButton1Click(TComponent* Sender);
  void FormClose(TComponent* Sender, TCloseAction& Action) override;

 private:
  // Not owned. The list is also passed as this dialog's owner, so it outlives the dialog and can
  // be reread from FormClose.
  TF_Entidade2_Cliente_Anexo* lista_;
};

class TF_Entidade2_Cliente_Anexo : public TF_EntryGrid5 {
 public:
  TF_Entidade2_Cliente_Anexo(TComponent* owner, const Variant& codigo_cliente);
  // Called here because the members of this class, temporarios_ among them, still exist at this
  // point; by the time the base destructor runs they are gone and virtual calls no longer reach
  // this class.
  ~TF_Entidade2_Cliente_Anexo() override { BeforeDestruction(); }

  TDBGrid* DBGrid1;
  TSpeedButton* SpeedButton1;  // Abrir

  void FormShow(TComponent* Sender) override;
  // "Novo", "Altera", "Exclui" and the grid's double click, told apart by `Sender`.
  void B_NovoClick(TComponent* Sender);
  void SpeedButton1Click(TComponent* Sender);
  void Reabre();

 private:
  // Serves twice: as the parameter that selects the rows and as the CODIGO_CLIENTE of each new
  // row.
  Variant codigo_cliente_;
  // Null until the first file is shown; the same object then serves the later files of this form
  // and goes with it.
  std::unique_ptr<TArquivosTemporarios> temporarios_;
};

TF_Entidade2_Cliente_Anexo_Detalhe::TF_Entidade2_Cliente_Anexo_Detalhe(TComponent* owner,
                                                                       TF_Entidade2_Cliente_Anexo* lista)
    : TF_DetailGrid5(owner), lista_(lista) {
  SetName("F_Entidade2_Cliente_Anexo_Detalhe");
  SetCaption("Detalhe Anexo");
  SetWidth(520);
  SetHeight(260);
  NovoControle<TLabel>(this, this, "L_Comentario", "Comentário");
  DBMemo1 = NovoControleDados<TDBMemo>(this, this, "DBMemo1", lista->DS_MainTable, "OBSERVACAO");
  DBMemo1->SetMaxLength(80);
  DBMemo1->SetHeight(80);
  auto* arquivo = LinhaDialogo(this, "Arquivo", "Arquivo");
  DBEdit1 = NovoControleDados<TDBEdit>(this, arquivo, "DBEdit1", lista->DS_MainTable, "NOME_ANEXO");
  // The name is not typed in: it changes only through the attach button, which stores name and
  // bytes in one UPDATE.
  DBEdit1->SetReadOnly(true);
  SpeedButton1 = NovoControle<TSpeedButton>(this, arquivo, "SpeedButton1", "&Anexar Arquivo");
  SpeedButton1->OnClick = [this](TComponent* s) { SpeedButton1Click(s); };
  OpenDialog1 = new TOpenDialog(this);
  OpenDialog1->SetName("OpenDialog1");
  FirstTabField = DBMemo1;
}

// The row is saved first, so the file has a row to go to; the file is then
// written at once, as its own unit of work.
void TF_Entidade2_Cliente_Anexo_Detalhe::SpeedButton1Click(TComponent*) {
  Grava();
  auto update = ConsultaCadastro(
      "UPDATE KORVA_FIN.ANEXO_CLIENTE SET ANEXO = :BYTES, NOME_ANEXO = :NOME WHERE ID_ANEXO = :ID_ANEXO");
  // Read after Grava(), so the UPDATE is aimed at a row that has already been saved.
  update->ParamByName("ID_ANEXO")->SetValue(MainTable->FieldByName("ID_ANEXO")->Value());
  const std::optional<std::string> nome = GravaArquivoEscolhido(OpenDialog1, *update);
  // There are three outcomes. No value ends here with the row untouched, an empty name puts the
  // row into edit but keeps the old NOME_ANEXO, and a real name is copied to the field.
  if (!nome) return;
  // A field can only be assigned in edit or insert mode, which the save above may have ended.
  // NOME_ANEXO is absent from the list's ModifySQL, so the assignment only shows the new name; the
  // UPDATE has stored it.
  if (!EmEdicao(MainTable)) MainTable->Edit();
  if (!nome->empty()) MainTable->FieldByName("NOME_ANEXO")->SetAsString(*nome);
}

void TF_Entidade2_Cliente_Anexo_Detalhe::FormClose(TComponent* Sender, TCloseAction& Action) {
  TF_DetailGrid5::FormClose(Sender, Action);
  // The base class may refuse the close. The dialog then stays open, and its unsaved edit must
  // stay with it.
  if (Action == caNone) return;
  // Drops an edit still open at the close, such as the one the attach button starts, before the
  // list rereads the table.
  if (EmEdicao(MainTable)) MainTable->Cancel();
  lista_->Reabre();
}

TF_Entidade2_Cliente_Anexo::TF_Entidade2_Cliente_Anexo(TComponent* owner, const Variant& codigo_cliente)
    : TF_EntryGrid5(owner), codigo_cliente_(codigo_cliente) {
  SetName("F_Entidade2_Cliente_Anexo");
  SetCaption("Anexos");
  SetWidth(760);
  SetHeight(420);
  MainTable->SQL().Clear();
  // ANEXO is left out of the columns, so listing the attachments does not load their contents.
  // ID_ANEXO settles the order of rows with the same DATA.
  MainTable->SQL().Add(
      "SELECT * FROM (SELECT A.ID_ANEXO, A.CODIGO_CLIENTE, A.OBSERVACAO, A.NOME_ANEXO, A.DATA, A.USUARIO "
      "FROM KORVA_FIN.ANEXO_CLIENTE A WHERE A.CODIGO_CLIENTE = :CODIGO_CLIENTE) ORDER BY DATA, ID_ANEXO");
  // Date and user are set by the database, not taken from the row. No file columns are written, so
  // a new attachment starts without a file until one is attached.
  UPD_MainTable->InsertSQL().Add(
      "INSERT INTO KORVA_FIN.ANEXO_CLIENTE (ID_ANEXO, CODIGO_CLIENTE, OBSERVACAO, DATA, USUARIO) "
      "VALUES (:ID_ANEXO, :CODIGO_CLIENTE, :OBSERVACAO, SYSDATE, USER)");
  // The OLD_ parameter carries the key as it was before the edit, so the statement finds the
  // stored row.
  UPD_MainTable->ModifySQL().Add(
      "UPDATE KORVA_FIN.ANEXO_CLIENTE SET ID_ANEXO = :ID_ANEXO, CODIGO_CLIENTE = :CODIGO_CLIENTE, "
      "OBSERVACAO = :OBSERVACAO WHERE ID_ANEXO = :OLD_ID_ANEXO");
  UPD_MainTable->DeleteSQL().Add("DELETE FROM KORVA_FIN.ANEXO_CLIENTE WHERE ID_ANEXO = :OLD_ID_ANEXO");
  // The key is drawn from the sequence when the row is started, not when it is saved, so the
  // dialog can use ID_ANEXO straight after its first save.
  MainTable->AfterInsert = [this](TDataSet*) {
    MainTable->FieldByName("ID_ANEXO")->SetValue(Variant(ProximoSequencial("KORVA_FIN.SQ_ANEXO_CLIENTE")));
    MainTable->FieldByName("CODIGO_CLIENTE")->SetValue(codigo_cliente_);
  };
  // The list's own tool bar: new, alter, delete, open and exit.
  for (TControl* c : {static_cast<TControl*>(B_Localiza), static_cast<TControl*>(B_Pesquisa_Principal),
                      static_cast<TControl*>(B_Filtro), static_cast<TControl*>(B_Print),
                      static_cast<TControl*>(Template_Separator2)})
    c->SetVisible(false);
  for (TMenuItem* m : {Filtro1, Imprime1, N2}) m->SetVisible(false);
  SpeedButton1 = NewToolButton(this, ToolBar1, "SpeedButton1", "&Abrir", "Abre o arquivo anexado");
  SpeedButton1->OnClick = [this](TComponent* s) { SpeedButton1Click(s); };
  DBGrid1 = NovoControle<TDBGrid>(this, this, "DBGrid1");
  DBGrid1->SetAlign(alClient);
  DBGrid1->SetDataSource(DS_MainTable);
  DBGrid1->SetReadOnly(true);
  NovaColuna(DBGrid1, "DATA", "Data", 120);
  NovaColuna(DBGrid1, "USUARIO", "Usuário", 90);
  NovaColuna(DBGrid1, "NOME_ANEXO", "Anexo", 200);
  NovaColuna(DBGrid1, "OBSERVACAO", "Comentário", 300);
  Grid = DBGrid1;
  for (TSpeedButton* b : {B_Novo, B_Altera, B_Exclui}) b->OnClick = [this](TComponent* s) { B_NovoClick(s); };
  // Menu items pass the matching button instead of themselves, because B_NovoClick compares Sender
  // with the buttons. The grid's double click passes the grid, which matches neither B_Novo nor
  // B_Exclui and so falls through to altering.
  Novo1->OnClick = [this](TComponent*) { B_NovoClick(B_Novo); };
  Altera1->OnClick = [this](TComponent*) { B_NovoClick(B_Altera); };
  Exclui1->OnClick = [this](TComponent*) { B_NovoClick(B_Exclui); };
  DBGrid1->OnDblClick = [this](TComponent* s) {
    if (B_Altera->Enabled()) B_NovoClick(s);
  };
}

void TF_Entidade2_Cliente_Anexo::FormShow(TComponent* Sender) {
  // Bound before the base class's FormShow, because the row test after it relies on the table
  // having been read for this customer.
  MainTable->ParamByName("CODIGO_CLIENTE")->SetValue(codigo_cliente_);
  TF_EntryGrid5::FormShow(Sender);
  SpeedButton1->SetEnabled(!MainTable->IsEmpty());
}

void TF_Entidade2_Cliente_Anexo::Reabre() {
  MainTable->Close();
  MainTable->Open();
  Ativa_Desativa_Botoes();
  // This button is added by this class, so its state is set here beside that of the inherited
  // buttons.
  SpeedButton1->SetEnabled(!MainTable->IsEmpty());
}

void TF_Entidade2_Cliente_Anexo::B_NovoClick(TComponent* Sender) {
  // A new dialog is built for each click, so nothing carries over from the previous action.
  FreedForm<TF_Entidade2_Cliente_Anexo_Detalhe> detalhe(new TF_Entidade2_Cliente_Anexo_Detalhe(this, this));
  try {
    if (Sender == B_Novo) {
      detalhe->NovoRegistro(MainTable);
    } else if (Sender == B_Exclui) {
      if (!MainTable->IsEmpty()) detalhe->ExcluiRegistro(MainTable, true, mrNo);
    } else if (!MainTable->IsEmpty()) {
      detalhe->AlteraRegistro(MainTable);
    }
  } catch (...) {
    // The list is reread after a failure too, so the grid shows what is stored and not a half-done
    // change; the error then goes on to the caller.
    Reabre();
    throw;
  }
  Reabre();
}

void TF_Entidade2_Cliente_Anexo::SpeedButton1Click(TComponent*) {
  if (MainTable->IsEmpty()) return;
  const Variant id = MainTable->FieldByName("ID_ANEXO")->Value();
  auto q = ConsultaCadastro("SELECT NOME_ANEXO, ANEXO FROM KORVA_FIN.ANEXO_CLIENTE WHERE ID_ANEXO = :ID_ANEXO");
  q->ParamByName("ID_ANEXO")->SetValue(id);
  q->Open();
  // The row may have been deleted since the list was read. An empty result gives an empty name and
  // so ends in the same message as a row without a file, before ANEXO is touched.
  const std::string nome = q->IsEmpty() ? std::string() : Trim(q->FieldByName("NOME_ANEXO")->AsString());
  if (nome.empty() || q->FieldByName("ANEXO")->IsNull()) {
    MessageDlg("Não há aquivo em anexo! Verifique.", mtInformation, {mbOK});
    return;
  }
  if (!temporarios_) temporarios_ = std::make_unique<TArquivosTemporarios>();
  // The prefix carries the row's key: attachment 57 gives "anexo_57".
  MostraArquivoCliente(*temporarios_, "anexo_" + id.AsString(), nome, q->FieldByName("ANEXO")->AsBlob());
}

}  // namespace

void MostraAnexosCliente(const Variant& codigo_cliente) {
  FreedForm<TF_Entidade2_Cliente_Anexo> anexos(new TF_Entidade2_Cliente_Anexo(Application(), codigo_cliente));
  anexos->ShowModal();
}

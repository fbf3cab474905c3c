// The customer form's sections and contacts, typed into their grids.
#include "registry/customers/cliente_secoes_contatos.h"

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/forms/detail_grid_common.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "core/lookup/ordena_coluna_grid.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/customers/entidade2_cliente.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"

namespace {

// Builds two tabs of the customer form and runs their typed-in grids. Each constructor declares a
// query whose dataset events hold the row rules, so a post or an insert started by a button, a key
// or the save path meets the same checks. Abre binds the customer's code and reopens the query,
// and the data-change event keeps the buttons in step with the rows. The events refuse by raising
// EAbort, which stops the operation without an error box. The add buttons go on only when
// GravaClienteAntes succeeds, as each new row carries the customer's code.
const char* const kColunasSecao[] = {"ID_SECAO_COMERCIAL_CLIENTE", "ID_SECAO_COMERCIAL", "CODIGO_CLIENTE",
                                     "SEQUENCIAL_TABELA_PRECO"};
const char* const kColunasContato[] = {"ID_CLIENTE_CONTATO", "CODIGO_CLIENTE", "NOME", "TELEFONE", "E_MAIL",
                                       "DATA_ANIVERSARIO"};

// Null, "" and "   " are all blank, but a zero is not: it becomes "0".
bool Vazio(const Variant& v) { return v.IsNull() || Trim(VarToStr(v)).empty(); }

// The grid is typed into: editable, over a source that starts editing.
void Editavel(TDBGrid* grade) {
  grade->SetReadOnly(false);
  grade->DataSource()->SetAutoEdit(true);
}

}  // namespace

// Used by Q_SecaoBeforePost and by the Tab handling in DBGrid17KeyDown, so Tab only tries to post
// a row that passes the completeness check of the post itself. Change the rule here and both
// follow.
bool SecaoCompleta(const Variant& secao, const Variant& numero_tabela) {
  return !Vazio(secao) && !Vazio(numero_tabela);
}

// A birthday alone makes the row not blank. GravaPendente then tries to post it, and
// FaltaNoContato asks for the name, instead of the row being dropped.
bool ContatoEmBranco(const TContatoDigitado& c) {
  return Trim(c.nome).empty() && Trim(c.telefone).empty() && !c.tem_aniversario;
}

// The first gap found wins: with name and telephone both missing, only the name is asked for, and
// the telephone comes up at the next try. Spaces alone count as missing. An empty result means the
// row may be posted.
std::string FaltaNoContato(const TContatoDigitado& c) {
  if (Trim(c.nome).empty()) return "Informe o nome do contato.";
  if (Trim(c.telefone).empty()) return "Informe o telefone do contato.";
  return {};
}

// ---- Seções ----

TClienteSecoes::TClienteSecoes(TF_Entidade2_Cliente* form) : TClienteAba(form) {
  TTabSheet* aba = Aba("TabSecoes");
  // The joins bring in the descriptions and NUMERO_TABELA for display and typing only. The write
  // statements are built from kColunasSecao, which has none of them; what is stored for the price
  // table is SEQUENCIAL_TABELA_PRECO.
  const TDeclaredDataSet secao = DeclareDataSet(
      form, {.query_name = "Q_Secao",
             .update_name = "Upd_Secao",
             .source_name = "DS_Secao",
             .select = "SELECT /* PRG #4358 */ SCC.*, SC.DESCRICAO DESCRICAO_SECAO, TP.NUMERO_TABELA, "
                       "TP.DESCRICAO DESCRICAO_TABELA FROM KORVA_VEN.SECAO_COMERCIAL_CLIENTE SCC, "
                       "KORVA_VEN.SECAO_COMERCIAL SC, KORVA_VEN.TABELA_PRECO TP "
                       "WHERE SCC.CODIGO_CLIENTE = :CODIGO_CLIENTE AND SC.ID_SECAO_COMERCIAL = SCC.ID_SECAO_COMERCIAL "
                       "AND TP.SEQUENCIAL_TABELA_PRECO = SCC.SEQUENCIAL_TABELA_PRECO "
                       "ORDER BY SCC.ID_SECAO_COMERCIAL_CLIENTE",
             .write = TableWriteStatements("KORVA_VEN.SECAO_COMERCIAL_CLIENTE", kColunasSecao,
                                           "ID_SECAO_COMERCIAL_CLIENTE", "/* PRG #4358 */"),
             .key_sequence = "KORVA_VEN.SQ_SECAO_COMERCIAL_CLIENTE",
             .key = "ID_SECAO_COMERCIAL_CLIENTE",
             .after_insert = DataSetHandler(this, &TClienteSecoes::Q_SecaoAfterInsert),
             .before_post = DataSetHandler(this, &TClienteSecoes::Q_SecaoBeforePost),
             .write_each_change = true});
  Q_Secao = secao.query;
  DS_Secao = secao.source;
  Q_Secao->BeforeInsert = [this](TDataSet*) { Q_SecaoBeforeInsert(); };
  // Runs when the current row or its data change, so the delete button follows the list as it
  // fills and empties.
  DS_Secao->OnDataChange = [this](TDataSource*, TField*) { AtualizaBotoes(); };
  auto* botoes = Painel(form, aba, "pnlSecoes", alTop, 33);
  b_add_secao = Botao(botoes, "b_add_secao", "Adiciona", 8, [this](TComponent* s) { b_add_secaoClick(s); });
  b_del_secao = Botao(botoes, "b_del_secao", "Exclui", 122, [this](TComponent* s) { b_del_secaoClick(s); });
  auto* dica = NovoControle<TLabel>(form, Painel(form, aba, "pnlSecoesDica", alBottom, 22), "lblSecoesDica",
                                    " <F3> - Pesquisa Seção e Tabela de Preço");
  dica->SetLeft(4);
  DBGrid17 = Grade(aba, "DBGrid17", DS_Secao);
  Editavel(DBGrid17);
  NovaColuna(DBGrid17, "ID_SECAO_COMERCIAL", "Seção", 60);
  // Read-only because the text follows from the section code: DBGrid17ColExit and the F3 lookup
  // fill it in, and the same goes for the price table's description below.
  NovaColuna(DBGrid17, "DESCRICAO_SECAO", "Descrição", 260)->SetReadOnly(true);
  NovaColuna(DBGrid17, "NUMERO_TABELA", "Tabela Preço", 80);
  NovaColuna(DBGrid17, "DESCRICAO_TABELA", "Descrição", 260)->SetReadOnly(true);
  DBGrid17->OnKeyDown = [this](TComponent* s, WORD& k, TShiftState sh) { DBGrid17KeyDown(s, k, sh); };
  DBGrid17->OnColExit = [this](TComponent* s) { DBGrid17ColExit(s); };
  DBGrid17->OnTitleClick = [this](TColumn* c) { OrdenaColunaGrid(DBGrid17, c); };
}

// The flag is stored before the query is reopened because AtualizaBotoes reads it, and opening can
// already set off the data-change event. The query is closed before its parameter changes, so that
// opening it fetches the rows of the customer now on the form.
void TClienteSecoes::Abre(bool somente_leitura) {
  somente_leitura_ = somente_leitura;
  Q_Secao->Close();
  Q_Secao->ParamByName("CODIGO_CLIENTE")->SetValue(CodigoCliente());
  Q_Secao->Open();
  DBGrid17->SetReadOnly(somente_leitura);
  AtualizaBotoes();
}

// Active is tested before IsEmpty, so a closed query is not asked for its rows. Deleting needs a
// row; adding depends only on the read-only flag.
void TClienteSecoes::AtualizaBotoes() {
  b_add_secao->SetEnabled(!somente_leitura_);
  b_del_secao->SetEnabled(!somente_leitura_ && Q_Secao->Active() && !Q_Secao->IsEmpty());
}

// A blank code gives null without a query, so clearing the section's cell clears its description
// too.
Variant TClienteSecoes::DescricaoSecao(const Variant& secao) {
  if (Vazio(secao)) return Variant();
  return PegaValorCampo("KORVA_VEN.SECAO_COMERCIAL", "DESCRICAO", "ID_SECAO_COMERCIAL", "", secao);
}

// Looks the number up together with the current company, the same pair of conditions
// Q_SecaoBeforePost uses to find the key it stores. Keep the two in step, or the description shown
// could belong to a table other than the one saved.
Variant TClienteSecoes::DescricaoTabela(const Variant& numero) {
  if (Vazio(numero)) return Variant();
  auto q = ConsultaCadastro("SELECT DESCRICAO FROM KORVA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :NUMERO "
                            "AND CODIGO_EMPRESA = :EMPRESA");
  q->ParamByName("NUMERO")->SetValue(numero);
  q->ParamByName("EMPRESA")->SetValue(EmpresaAtual());
  q->Open();
  return q->IsEmpty() ? Variant() : q->Fields(0)->Value();
}

// The enabled state is tested here as well because the method is public and can be called without
// the button. Append can be stopped by Q_SecaoBeforeInsert; the exception then leaves this method
// and the selected cell stays where it was. Otherwise typing starts in column 0, the section.
void TClienteSecoes::b_add_secaoClick(TComponent*) {
  if (!b_add_secao->Enabled() || !GravaClienteAntes()) return;
  Q_Secao->Append();
  if (DBGrid17->CanFocus()) DBGrid17->SetFocus();
  DBGrid17->SetSelectedIndex(0);
}

void TClienteSecoes::b_del_secaoClick(TComponent*) {
  if (!b_del_secao->Enabled()) return;
  if (MessageDlg("Deseja excluir o registro ?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
  if (EmEdicao(Q_Secao)) Q_Secao->Cancel();
  if (!Q_Secao->IsEmpty()) Q_Secao->Delete();
}

// Looks at the row that is current before the insert. An empty list has no such row, so the first
// insert passes. A row with either the section or the table number filled passes too; only one
// with both blank stops the insert, which keeps blank rows from piling up.
void TClienteSecoes::Q_SecaoBeforeInsert() {
  if (Q_Secao->IsEmpty()) return;
  if (Vazio(Q_Secao->FieldByName("ID_SECAO_COMERCIAL")->Value()) &&
      Vazio(Q_Secao->FieldByName("NUMERO_TABELA")->Value()))
    throw EAbort();
}

// The tab's query selects by CODIGO_CLIENTE, and no grid column shows it, so the new row gets it
// here.
void TClienteSecoes::Q_SecaoAfterInsert() { Q_Secao->FieldByName("CODIGO_CLIENTE")->SetValue(CodigoCliente()); }

void TClienteSecoes::Q_SecaoBeforePost() {
  const Variant numero = Q_Secao->FieldByName("NUMERO_TABELA")->Value();
  // An incomplete row is refused without a message, unlike a contact, and before the price table
  // is queried.
  if (!SecaoCompleta(Q_Secao->FieldByName("ID_SECAO_COMERCIAL")->Value(), numero)) throw EAbort();
  // The user types the table's number but the row stores its key, so the key is looked up again at
  // each post, even when only the section was changed.
  auto q = ConsultaCadastro("SELECT SEQUENCIAL_TABELA_PRECO FROM KORVA_VEN.TABELA_PRECO "
                            "WHERE NUMERO_TABELA = :NUMERO AND CODIGO_EMPRESA = :EMPRESA");
  q->ParamByName("NUMERO")->SetValue(numero);
  q->ParamByName("EMPRESA")->SetValue(EmpresaAtual());
  q->Open();
  Q_Secao->FieldByName("SEQUENCIAL_TABELA_PRECO")->SetValue(q->IsEmpty() ? Variant() : q->Fields(0)->Value());
}

void TClienteSecoes::DBGrid17ColExit(TComponent*) {
  // Moving across a row that is only being browsed must not touch it: a field can be set only
  // while the dataset is in edit or insert.
  if (!EmEdicao(Q_Secao)) return;
  TField* campo = DBGrid17->SelectedField();
  if (!campo) return;
  if (campo->FieldName() == "ID_SECAO_COMERCIAL")
    Q_Secao->FieldByName("DESCRICAO_SECAO")->SetValue(DescricaoSecao(campo->Value()));
  else if (campo->FieldName() == "NUMERO_TABELA")
    Q_Secao->FieldByName("DESCRICAO_TABELA")->SetValue(DescricaoTabela(campo->Value()));
}

void TClienteSecoes::DBGrid17KeyDown(TComponent*, WORD& Key, TShiftState Shift) {
  TField* campo = DBGrid17->SelectedField();
  if (Key == VK_F3 && campo && !DBGrid17->ReadOnly()) {
    const bool secao = campo->FieldName() == "ID_SECAO_COMERCIAL";
    // On the description columns F3 does nothing, and the key is left as it came.
    if (!secao && campo->FieldName() != "NUMERO_TABELA") return;
    const Variant valor =
        secao ? F_PesquisaGlobal5->Open("SELECT Descricao \"Descrição\", id_secao_comercial \"Código\" "
                                        "FROM KORVA_VEN.SECAO_COMERCIAL",
                                        2, 1, 1, pgWordSearch, "")
              : F_PesquisaGlobal5->Open("SELECT Descricao \"Descrição\", numero_tabela \"Número\" "
                                        "FROM KORVA_VEN.TABELA_PRECO",
                                        2, 1, 1, pgWordSearch, "");
    // The key is used up even when the lookup is closed without a choice, so it is not handled a
    // second time.
    Key = 0;
    if (valor.IsNull()) return;
    // The row goes into edit only once a value was chosen; giving up the lookup leaves a browsed
    // row untouched.
    if (!EmEdicao(Q_Secao)) Q_Secao->Edit();
    if (secao) {
      Q_Secao->FieldByName("ID_SECAO_COMERCIAL")->SetValue(valor);
      // The value is set by code, not typed, so the description is refreshed here without waiting
      // for the column to be left.
      Q_Secao->FieldByName("DESCRICAO_SECAO")->SetValue(DescricaoSecao(valor));
    } else {
      Q_Secao->FieldByName("NUMERO_TABELA")->SetValue(valor);
      Q_Secao->FieldByName("DESCRICAO_TABELA")->SetValue(DescricaoTabela(valor));
    }
    return;
  }
  // Leaving the last column: back to the first, and a new row after a
  // saved one, or the complete row typed is kept.
  if (Key == VK_TAB && !Shift.Contains(ssShift) && DBGrid17->SelectedIndex() == DBGrid17->Columns().Count() - 1) {
    Key = 0;
    DBGrid17->SetSelectedIndex(0);
    // A read-only grid still wraps to the first column but never gains a row.
    if (DBGrid17->ReadOnly()) return;
    if (!EmEdicao(Q_Secao)) {
      Q_Secao->Append();
    } else if (SecaoCompleta(Q_Secao->FieldByName("ID_SECAO_COMERCIAL")->Value(),
                             Q_Secao->FieldByName("NUMERO_TABELA")->Value())) {
      // An incomplete row gets neither branch: the cursor wraps to column 0 and the row stays in
      // edit to be finished.
      Q_Secao->Post();
    }
  }
}

// ---- Contatos ----

TClienteContatos::TClienteContatos(TF_Entidade2_Cliente* form) : TClienteAba(form) {
  TTabSheet* aba = Aba("TabContatoCliente");
  const TDeclaredDataSet contato = DeclareDataSet(
      form, {.query_name = "qryContatoCliente",
             .update_name = "updtContatoCliente",
             .source_name = "dsContatoCliente",
             .select = "SELECT * FROM KORVA_FIN.CLIENTE_CONTATO WHERE CODIGO_CLIENTE = :CLIENTE "
                       "ORDER BY ID_CLIENTE_CONTATO",
             .write = TableWriteStatements("KORVA_FIN.CLIENTE_CONTATO", kColunasContato, "ID_CLIENTE_CONTATO"),
             .key_sequence = "KORVA_FIN.SQ_CLIENTE_CONTATO",
             .key = "ID_CLIENTE_CONTATO",
             .after_insert = DataSetHandler(this, &TClienteContatos::qryContatoClienteAfterInsert),
             .before_post = DataSetHandler(this, &TClienteContatos::qryContatoClienteBeforePost),
             .write_each_change = true});
  qryContatoCliente = contato.query;
  dsContatoCliente = contato.source;
  qryContatoCliente->BeforeInsert = [this](TDataSet*) { qryContatoClienteBeforeInsert(); };
  dsContatoCliente->OnDataChange = [this](TDataSource*, TField*) { AtualizaBotoes(); };
  auto* botoes = Painel(form, aba, "pnlContatos", alTop, 33);
  SpeedButton27 = Botao(botoes, "SpeedButton27", "Adiciona", 8, [this](TComponent* s) { SpeedButton27Click(s); });
  SpeedButton28 = Botao(botoes, "SpeedButton28", "Modifica", 122, [this](TComponent* s) { SpeedButton28Click(s); });
  SpeedButton29 = Botao(botoes, "SpeedButton29", "Exclui", 236, [this](TComponent* s) { SpeedButton29Click(s); });
  DBGrid16 = Grade(aba, "DBGrid16", dsContatoCliente);
  Editavel(DBGrid16);
  NovaColuna(DBGrid16, "NOME", "Contato", 240);
  NovaColuna(DBGrid16, "DATA_ANIVERSARIO", "Data Aniversário", 110);
  NovaColuna(DBGrid16, "TELEFONE", "Telefone", 120);
  NovaColuna(DBGrid16, "E_MAIL", "E-Mail", 260);
  // Shares the button's handler and so its guards: a double click does nothing while the button is
  // disabled or a row is already being typed.
  DBGrid16->OnDblClick = [this](TComponent* s) { SpeedButton28Click(s); };
  DBGrid16->OnKeyDown = [this](TComponent* s, WORD& k, TShiftState sh) { DBGrid16KeyDown(s, k, sh); };
}

// The same order as in TClienteSecoes::Abre: the flag first, since the buttons read it, then the
// reopening with the new code.
void TClienteContatos::Abre(bool somente_leitura) {
  somente_leitura_ = somente_leitura;
  qryContatoCliente->Close();
  qryContatoCliente->ParamByName("CLIENTE")->SetValue(CodigoCliente());
  qryContatoCliente->Open();
  DBGrid16->SetReadOnly(somente_leitura);
  AtualizaBotoes();
}

void TClienteContatos::AtualizaBotoes() {
  const bool linhas = qryContatoCliente->Active() && !qryContatoCliente->IsEmpty();
  SpeedButton27->SetEnabled(!somente_leitura_);
  SpeedButton28->SetEnabled(!somente_leitura_ && linhas);
  SpeedButton29->SetEnabled(!somente_leitura_ && linhas);
}

// Reads the dataset's fields, not the cell editor. Text still being typed is missing here until
// UpdateCell has moved it into the field, which is why GravaPendente calls that first.
TContatoDigitado TClienteContatos::Digitado() const {
  return {qryContatoCliente->FieldByName("NOME")->AsString(), qryContatoCliente->FieldByName("TELEFONE")->AsString(),
          !qryContatoCliente->FieldByName("DATA_ANIVERSARIO")->IsNull()};
}

void TClienteContatos::SpeedButton27Click(TComponent*) {
  if (!SpeedButton27->Enabled() || !GravaClienteAntes()) return;
  qryContatoCliente->Append();
  if (DBGrid16->CanFocus()) DBGrid16->SetFocus();
  DBGrid16->SetSelectedIndex(0);
}

void TClienteContatos::SpeedButton28Click(TComponent*) {
  // Only a browsed row is put in edit; one already being edited or inserted is left alone, with
  // its cursor where it was.
  if (!SpeedButton28->Enabled() || qryContatoCliente->State() != dsBrowse || qryContatoCliente->IsEmpty()) return;
  qryContatoCliente->Edit();
  if (DBGrid16->CanFocus()) DBGrid16->SetFocus();
  DBGrid16->SetSelectedIndex(0);
}

void TClienteContatos::SpeedButton29Click(TComponent*) {
  if (!SpeedButton29->Enabled()) return;
  if (MessageDlg("Deseja excluir o registro ?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
  if (EmEdicao(qryContatoCliente)) qryContatoCliente->Cancel();
  if (!qryContatoCliente->IsEmpty()) qryContatoCliente->Delete();
}

void TClienteContatos::DBGrid16KeyDown(TComponent*, WORD& Key, TShiftState) {
  // The key is not cleared, so after a successful post the arrow still moves the grid. In browse
  // state the arrows are not touched at all.
  if ((Key == VK_UP || Key == VK_DOWN) && EmEdicao(qryContatoCliente)) {
    // The cell being typed is written first, then the row is kept; a row
    // refused stays where it is.
    DBGrid16->UpdateCell();
    qryContatoCliente->Post();
  }
}

// The first contact can always be started, as an empty list has no current row to judge.
void TClienteContatos::qryContatoClienteBeforeInsert() {
  if (!qryContatoCliente->IsEmpty() && ContatoEmBranco(Digitado())) throw EAbort();
}

void TClienteContatos::qryContatoClienteAfterInsert() {
  qryContatoCliente->FieldByName("CODIGO_CLIENTE")->SetValue(CodigoCliente());
}

void TClienteContatos::qryContatoClienteBeforePost() {
  const std::string falta = FaltaNoContato(Digitado());
  if (falta.empty()) return;
  // The reason is shown before EAbort is raised, because EAbort itself shows nothing.
  // GravaPendente relies on this and adds no message of its own.
  MessageDlg(falta, mtWarning, {mbOK});
  throw EAbort();
}

bool TClienteContatos::GravaPendente() {
  // With the query closed or no row being typed there is nothing to write, which counts as
  // success.
  if (!qryContatoCliente->Active() || !EmEdicao(qryContatoCliente)) return true;
  DBGrid16->UpdateCell();
  // A row opened and left blank is only dropped.
  if (qryContatoCliente->State() == dsInsert && ContatoEmBranco(Digitado())) {
    // Applies to a new row only. An existing contact whose fields were all cleared goes on to Post
    // and is refused there, so it is not silently reverted.
    qryContatoCliente->Cancel();
    return true;
  }
  // EAbort is caught first and left silent, since the user has already read the warning; the
  // general handler would otherwise catch it too. Other failures, such as a database error, are
  // shown by the application. Both fall through to the lines that bring up the contacts' page and
  // return false.
  try {
    qryContatoCliente->Post();
    return true;
  } catch (const EAbort&) {
  } catch (Exception& e) {
    Application()->HandleException(form_, e);
  }
  form_->PageControl1->SetActivePage(Aba("TabContatoCliente"));
  return false;
}

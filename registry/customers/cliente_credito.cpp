// The customer form's credit tab, its request and document dialogs and the
// "Solicitar Crédito" panel.
#include "registry/customers/cliente_credito.h"

#include <cmath>
#include <functional>
#include <memory>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/lookup/f_pesquisa_global.h"
#include "core/lookup/f_pesquisa_global2.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/customers/cliente_menus.h"
#include "registry/customers/credito_simulador.h"
#include "registry/customers/credito_solicitacao.h"
#include "registry/customers/entidade2_cliente.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"

namespace {

// A SQL block comment, so it does not change what a statement does. It is spliced in right after
// SELECT in the tab's two lists and handed on for the credit requests' write statements.
const char* const kTag = "/*PRG#4358*/";

// The columns handed over for writing a credit request. CODIGO_SITUACAO and DESCRICAO are left out
// because they come from the joined SITUACAO_CLIENTE, and DESC_SITUACAO because it is computed in
// the select. VALOR_APROVADO is shown in the grid but is not written from here.
const char* const kColunasLimite[] = {"ID_LIMITE_SOLICITACAO",
                                      "DATA",
                                      "USUARIO",
                                      "VALOR_SOLICITADO",
                                      "SITUACAO",
                                      "DATA_SITUACAO",
                                      "VALOR_ANTERIOR",
                                      "MOTIVO",
                                      "CODIGO_CLIENTE",
                                      "OBSERVACAO",
                                      "SEQUENCIAL_SITUACAO_CLIENTE",
                                      "ORIGEM"};

// F3 in `edit` clicks `botao` while it is enabled.
void TeclaF3(TCustomEdit* edit, TSpeedButton* botao) {
  // The lambda keeps the raw button pointer, so the button has to live as long as the edit does.
  // Assigning OnKeyDown replaces a handler set earlier.
  edit->OnKeyDown = [botao](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3) Encaminha(botao);
  };
}

}  // namespace

// Select-list fragment for a query that names the request L and the customer CL. The adjusted
// limit prefers the limit in force: limit 5000 with 8000 asked gives 5000, while an empty or zero
// limit with 8000 asked gives 8000. A limit of -1 falls to the ELSE and also gives 8000. With
// neither a limit nor a request the first branch returns the asked value as it is, so a null stays
// null and MostraLimiteCredito can still tell "nothing" from zero.
std::string ColunasLimiteCredito() {
  return "L.VALOR_SOLICITADO, L.SITUACAO, "
         "DECODE(L.SITUACAO, 'A', 'Aprovado', 'P', 'Pendente', 'E', 'Em Avaliação', 'C', 'Recusada') INFO_SITUACAO, "
         "CASE WHEN NVL(CL.LIMITE_CREDITO, 0) = 0 AND NVL(L.VALOR_SOLICITADO, 0) = 0 THEN L.VALOR_SOLICITADO "
         "WHEN CL.LIMITE_CREDITO > 0 THEN CL.LIMITE_CREDITO "
         "WHEN L.VALOR_SOLICITADO > 0 AND NVL(CL.LIMITE_CREDITO, 0) = 0 THEN L.VALOR_SOLICITADO "
         "ELSE NVL(L.VALOR_SOLICITADO, 0) END LIMITE_CREDITO_AJUSTADO";
}

// Inline view to be placed in a FROM clause. Its alias L is the one ColunasLimiteCredito reads, so
// the two must change together, and the query that embeds it has to bind :ID_ENTIDADE.
std::string SolicitacaoLimiteCredito() {
  return "(SELECT MAX(S.ID_LIMITE_SOLICITACAO) ID_LIMITE_SOLICITACAO, S.CODIGO_CLIENTE, S.VALOR_SOLICITADO, S.SITUACAO "
         "FROM KORVA_FIN.LIMITE_SOLICITACAO S WHERE S.CODIGO_CLIENTE IN (SELECT C.CODIGO_CLIENTE "
         "FROM KORVA_FIN.CLIENTE C WHERE C.ID_ENTIDADE = :ID_ENTIDADE) "
         "GROUP BY S.CODIGO_CLIENTE, S.VALOR_SOLICITADO, S.SITUACAO) L";
}

// ---- request dialog ----

TF_Entidade2_Cliente_Solicitacao_Credito::TF_Entidade2_Cliente_Solicitacao_Credito(TComponent* owner,
                                                                                   TClienteCredito* aba)
    : TF_DetailGrid2(owner), aba_(aba) {
  SetName("F_Entidade2_Cliente_Solicitacao_Credito");
  SetCaption("Solicitação de Crédito");
  SetWidth(520);
  SetHeight(360);
  // Taken from the tab while the tab's own constructor is still running, so the tab must have set
  // DS_Limite before it creates this dialog.
  TDataSource* ds = aba->DS_Limite;
  auto linha = [this](const std::string& nome, const std::string& rotulo) { return LinhaDialogo(this, nome, rotulo); };
  DBText1 = NovoControleDados<TDBText>(this, linha("Data", "Data Solicitação"), "DBText1", ds, "DATA");
  DBText2 = NovoControleDados<TDBText>(this, linha("Usuario", "Usuário"), "DBText2", ds, "USUARIO");
  auto* valor = linha("Valor", "Valor");
  DBEdit1 = NovoControleDados<TDBEdit>(this, valor, "DBEdit1", ds, "VALOR_SOLICITADO");
  DBEdit1->SetWidth(140);
  b_simulador = NovoControle<TSpeedButton>(this, valor, "b_simulador", "Simulador");
  b_simulador->OnClick = [this](TComponent* s) { b_simuladorClick(s); };
  auto* situacao = linha("Situacao", "St Solicitada");
  DBEdit2 = NovoControleDados<TDBEdit>(this, situacao, "DBEdit2", ds, "CODIGO_SITUACAO");
  DBEdit2->SetWidth(60);
  sbPesquisaSituacao = NovoControle<TSpeedButton>(this, situacao, "sbPesquisaSituacao", "...");
  sbPesquisaSituacao->OnClick = [this](TComponent* s) { sbPesquisaSituacaoClick(s); };
  // Not bound to a field: DBEdit2Exit fills it with the description of the code in DBEdit2, and
  // has to be called whenever that code changes by other means than typing.
  Label6 = NovoControle<TLabel>(this, situacao, "Label6", "");
  Label6->SetWidth(220);
  DBEdit2->OnExit = [this](TComponent*) { DBEdit2Exit(); };
  TeclaF3(DBEdit2, sbPesquisaSituacao);
  NovoControle<TLabel>(this, this, "L_Observacao", "Observação");
  DBMemo1 = NovoControleDados<TDBMemo>(this, this, "DBMemo1", ds, "OBSERVACAO");
  DBMemo1->SetHeight(90);
}

void TF_Entidade2_Cliente_Solicitacao_Credito::FormShow(TComponent* Sender) {
  FirstTabField = DBMemo1;
  TF_DetailGrid2::FormShow(Sender);
  // A new request takes its value and situation; a stored one only its observation.
  const bool novo = MainTable && MainTable->State() == dsInsert;
  // The casts give the list's elements one common type, which a braced list in a range-for needs.
  for (TControl* c :
       {static_cast<TControl*>(DBEdit1), static_cast<TControl*>(DBEdit2), static_cast<TControl*>(sbPesquisaSituacao)})
    c->SetEnabled(novo);
  // Runs after the base FormShow, so on a new request the focus ends on the situation code instead
  // of the observation.
  if (novo && DBEdit2->CanFocus()) DBEdit2->SetFocus();
  // The simulator is offered only when the current company's line of business is "AGRI".
  b_simulador->SetVisible(RamoAtividadeEmpresa(EmpresaAtual().AsFloat()) == "AGRI");
  // The description label is unbound, so it would still show the text of the record opened before.
  DBEdit2Exit();
}

void TF_Entidade2_Cliente_Solicitacao_Credito::sbPesquisaSituacaoClick(TComponent*) {
  const Variant v = F_PesquisaGlobal2->Open(
      "SELECT CODIGO_SITUACAO \"Código\" , DESCRICAO \"Descrição\" FROM KORVA_FIN.SITUACAO_CLIENTE", 1, 2, 1,
      pgWordSearch);
  if (v.IsNull()) return;
  // A field can be assigned only while its dataset is in edit or insert state.
  if (!EmEdicao(aba_->Q_Limite)) aba_->Q_Limite->Edit();
  aba_->Q_Limite->FieldByName("CODIGO_SITUACAO")->SetValue(v);
  // Setting the field from code does not raise the edit's exit event, so the description is
  // refreshed by hand.
  DBEdit2Exit();
}

// Shows the description of the typed code and refuses nothing: an unregistered code is stopped
// later, in Q_LimiteBeforePost. The label is cleared first, so an empty or malformed code leaves
// no stale description behind.
void TF_Entidade2_Cliente_Solicitacao_Credito::DBEdit2Exit() {
  Label6->SetCaption("");
  const std::string codigo = Trim(DBEdit2->Text());
  if (codigo.empty()) return;
  // Text that is not a number becomes -1 and is dropped by the next test, as are negative and
  // fractional codes. "12" is looked up, while "abc" leaves the label empty.
  const double numero = StrToFloatDef(codigo, -1);
  if (numero < 0 || numero != std::floor(numero)) return;
  Label6->SetCaption(
      PegaValorCampo("KORVA_FIN.SITUACAO_CLIENTE", "DESCRICAO", "CODIGO_SITUACAO", "", Variant(numero)).AsString());
}

void TF_Entidade2_Cliente_Solicitacao_Credito::b_simuladorClick(TComponent*) {
  // Takes the focus off the edits, so that a value still being typed reaches the field before it
  // is read below.
  SetActiveControl(nullptr);
  TQuery* q = aba_->Q_Limite;
  auto simulador = FreedForm<TF_Simulador_Credito>(NewForm<TF_Simulador_Credito>(this));
  simulador->valor = q->FieldByName("VALOR_SOLICITADO")->AsFloat();
  // Decided before the simulator opens. DBEdit1 is enabled only for a new request, so for a stored
  // one the simulator is for consultation: its OK button is disabled and its value is not copied
  // back.
  const bool devolve = EmEdicao(q) && DBEdit1->Enabled();
  simulador->B_OK->SetEnabled(devolve);
  simulador->ShowModal();
  if (devolve) q->FieldByName("VALOR_SOLICITADO")->SetValue(Variant(simulador->valor));
}

// ---- document dialog ----

TF_Entidade2_Cliente_Documento_Credito::TF_Entidade2_Cliente_Documento_Credito(TComponent* owner, TClienteCredito* aba)
    : TF_DetailGrid2(owner), aba_(aba) {
  SetName("F_Entidade2_Cliente_Documento_Credito");
  SetCaption("Cliente - Documento Crédito");
  SetWidth(520);
  SetHeight(180);
  B_Novo->SetVisible(false);
  B_Novo->SetEnabled(false);
  auto* documento = LinhaDialogo(this, "Documento", "Documento");
  DBEdit1 = NovoControleDados<TDBEdit>(this, documento, "DBEdit1", aba->DS_Documentacao, "ID_TIPO_CADASTRO_DOCUMENTO");
  DBEdit1->SetWidth(70);
  b_documento = NovoControle<TSpeedButton>(this, documento, "b_documento", "...");
  b_documento->OnClick = [this](TComponent* s) { b_documentoClick(s); };
  DBText1 = NovoControleDados<TDBText>(this, documento, "DBText1", aba->DS_Documentacao, "DESCRICAO");
  DBText1->SetWidth(300);
  DBEdit1->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3) b_documento->Click();
  };
  // The result is dropped here because leaving the field has nothing to stop. B_GravaClick calls
  // the same check again and does use the answer.
  DBEdit1->OnExit = [this](TComponent*) { DBEdit1Exit(); };
}

void TF_Entidade2_Cliente_Documento_Credito::FormShow(TComponent* Sender) {
  FirstTabField = DBEdit1;
  TF_DetailGrid2::FormShow(Sender);
}

void TF_Entidade2_Cliente_Documento_Credito::b_documentoClick(TComponent*) {
  if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
  // The lookup form is a shared object, so its query is closed before the SQL is replaced, and the
  // result column and search mode are set again for this use.
  F_PesquisaGlobal->Query->Close();
  // Offers the documents of the customer's registration type that the customer does not have yet.
  // DBEdit1Exit applies the same two conditions to a typed code, so a change to one belongs in the
  // other too.
  F_PesquisaGlobal->Query->SQL().SetText(
      "SELECT T.DESCRICAO \"Descrição\", T.ID_TIPO_CADASTRO_DOCUMENTO \"Código\" "
      "FROM KORVA_FIN.TIPO_CADASTRO_DOCUMENTO T WHERE T.ID_TIPO_CADASTRO = :ID_TIPO_CADASTRO "
      "AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.CLIENTE_DOCUMENTOS D WHERE D.CODIGO_CLIENTE = :CLIENTE "
      "AND D.ID_TIPO_CADASTRO_DOCUMENTO = T.ID_TIPO_CADASTRO_DOCUMENTO) "
      "AND T.DESCRICAO LIKE :WORDSEARCH ORDER BY T.ID_TIPO_CADASTRO_DOCUMENTO");
  F_PesquisaGlobal->Query->ParamByName("ID_TIPO_CADASTRO")->SetValue(aba_->TipoCadastro());
  F_PesquisaGlobal->Query->ParamByName("CLIENTE")->SetValue(aba_->Cliente());
  // Columns count from 1 here: 2 is "Código", the value that goes into ID_TIPO_CADASTRO_DOCUMENTO
  // below.
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = true;
  const Variant v = F_PesquisaGlobal->Open();
  if (v.IsNull()) return;
  if (!EmEdicao(aba_->Q_Documentacao)) aba_->Q_Documentacao->Edit();
  aba_->Q_Documentacao->FieldByName("ID_TIPO_CADASTRO_DOCUMENTO")->SetValue(v);
  // Runs the check on the chosen code too, which also brings the description into the row.
  DBEdit1Exit();
}

// Checks the code in the edit and, if it holds, writes code and description into the current row
// and returns true. Otherwise it shows the reason, puts the focus back on the edit and returns
// false, leaving the row's fields as they were. Empty or non-numeric text is looked up as code 0.
bool TF_Entidade2_Cliente_Documento_Credito::DBEdit1Exit() {
  TQuery* q = aba_->Q_Documentacao;
  const double codigo = StrToFloatDef(Trim(DBEdit1->Text()), 0);
  auto tipo = ConsultaCadastro(
      "SELECT DESCRICAO FROM KORVA_FIN.TIPO_CADASTRO_DOCUMENTO WHERE ID_TIPO_CADASTRO = :TIPO "
      "AND ID_TIPO_CADASTRO_DOCUMENTO = :DOCUMENTO");
  tipo->ParamByName("TIPO")->SetValue(aba_->TipoCadastro());
  tipo->ParamByName("DOCUMENTO")->SetValue(Variant(codigo));
  tipo->Open();
  auto recusa = [this](const std::string& mensagem) {
    ShowMessage(mensagem);
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    return false;
  };
  if (tipo->IsEmpty()) return recusa("Este documento não pertence ao tipo de cadastro informado no cliente !");
  // A code typed by hand is held to what the lookup offers: a document the
  // customer already has (another row) is not added twice.
  auto tem = ConsultaCadastro(
      "SELECT COUNT(*) FROM KORVA_FIN.CLIENTE_DOCUMENTOS WHERE CODIGO_CLIENTE = :CLIENTE "
      "AND ID_TIPO_CADASTRO_DOCUMENTO = :DOCUMENTO AND ID_CLIENTE_DOCUMENTO <> :ID");
  tem->ParamByName("CLIENTE")->SetValue(aba_->Cliente());
  tem->ParamByName("DOCUMENTO")->SetValue(Variant(codigo));
  tem->ParamByName("ID")->SetValue(q->FieldByName("ID_CLIENTE_DOCUMENTO")->Value());
  tem->Open();
  if (tem->Fields(0)->AsInteger() > 0) return recusa("Este documento já foi incluído para o cliente !");
  if (!EmEdicao(q)) q->Edit();
  q->FieldByName("ID_TIPO_CADASTRO_DOCUMENTO")->SetValue(Variant(codigo));
  // DESCRICAO comes from the joined type table and is not among the columns the insert writes. It
  // is copied so that the dialog shows it before the list is read again.
  q->FieldByName("DESCRICAO")->SetAsString(tipo->Fields(0)->AsString());
  return true;
}

// Repeats the document check before saving, since the user can reach the save button without the
// exit check having accepted the code. A refusal returns before the base class saves.
void TF_Entidade2_Cliente_Documento_Credito::B_GravaClick(TComponent* Sender) {
  TQuery* q = aba_->Q_Documentacao;
  if (EmEdicao(q) && !DBEdit1Exit()) return;
  if (q->State() == dsInsert) {
    // The due date is set once, when the document is added. Dates count in days, so a
    // PRAZO_ENTREGA of 30 on 10 March 14:30 gives 9 April 14:30. A type without a delivery term
    // leaves the due date untouched.
    const Variant prazo =
        PegaValorCampo("KORVA_FIN.TIPO_CADASTRO_DOCUMENTO", "PRAZO_ENTREGA", "ID_TIPO_CADASTRO_DOCUMENTO", "",
                       q->FieldByName("ID_TIPO_CADASTRO_DOCUMENTO")->Value());
    if (!prazo.IsNull()) q->FieldByName("DATA_VENCIMENTO")->SetAsDateTime(DataHoraServidor() + prazo.AsFloat());
  }
  TF_DetailGrid2::B_GravaClick(Sender);
}

// ---- the tab ----

TClienteCredito::TClienteCredito(TF_Entidade2_Cliente* form) : TClienteAba(form) {
  TTabSheet* aba = Aba("TbSCredito");
  // The outer join keeps requests that have no customer situation. The descending order matters
  // beyond display: after a reopen the newest request is the current row, and BotoesSolicitacao
  // decides from that row.
  const TDeclaredDataSet limite = DeclareDataSet(
      form,
      {.query_name = "Q_Limite",
       .update_name = "Upd_Limite",
       .source_name = "DS_Limite",
       .select = std::string("SELECT ") + kTag +
                 " L.*, DECODE(L.SITUACAO, 'P', 'Pendente', 'E', 'Em avaliação', 'A', 'Aprovada', 'C', 'Recusada') "
                 "DESC_SITUACAO, S.CODIGO_SITUACAO, S.DESCRICAO "
                 "FROM KORVA_FIN.LIMITE_SOLICITACAO L, KORVA_FIN.SITUACAO_CLIENTE S "
                 "WHERE S.SEQUENCIAL_SITUACAO_CLIENTE(+) = L.SEQUENCIAL_SITUACAO_CLIENTE "
                 "AND L.CODIGO_CLIENTE = :CLIENTE ORDER BY L.ID_LIMITE_SOLICITACAO DESC",
       .write = TableWriteStatements("KORVA_FIN.LIMITE_SOLICITACAO", kColunasLimite, "ID_LIMITE_SOLICITACAO", kTag),
       .key_sequence = "KORVA_FIN.SQ_LIMITE_SOLICITACAO",
       .key = "ID_LIMITE_SOLICITACAO",
       .parent = form->qryCliente,
       .parent_key = "CODIGO_CLIENTE",
       .after_insert = [this](TDataSet*) { Q_LimiteAfterInsert(); },
       .before_post = [this](TDataSet*) { Q_LimiteBeforePost(); }});
  Q_Limite = limite.query;
  DS_Limite = limite.source;
  // Set as an open handler so that the format is applied again each time ReabreLimite reopens the
  // list. FindField skips a column the query does not return.
  Q_Limite->AfterOpen = [this](TDataSet*) {
    for (const char* c : {"VALOR_SOLICITADO", "VALOR_APROVADO"})
      if (TField* f = Q_Limite->FindField(c)) f->SetDisplayFormat("###,###,##0.00");
  };
  // The update writes the two dates and the user but not the document type, which is fixed at
  // insert. The OLD_ parameters find the row by the key it had when read.
  const TDeclaredDataSet documentos = DeclareDataSet(
      form,
      {.query_name = "Q_Documentacao",
       .update_name = "Upd_Documentacao",
       .source_name = "DS_Documentacao",
       .select = std::string("SELECT ") + kTag +
                 " D.*, T.DESCRICAO FROM KORVA_FIN.CLIENTE_DOCUMENTOS D, KORVA_FIN.TIPO_CADASTRO_DOCUMENTO T "
                 "WHERE T.ID_TIPO_CADASTRO_DOCUMENTO = D.ID_TIPO_CADASTRO_DOCUMENTO AND D.CODIGO_CLIENTE = :CLIENTE "
                 "ORDER BY D.ID_CLIENTE_DOCUMENTO",
       .write = {.insert = "INSERT INTO KORVA_FIN.CLIENTE_DOCUMENTOS (ID_CLIENTE_DOCUMENTO, CODIGO_CLIENTE, "
                           "ID_TIPO_CADASTRO_DOCUMENTO, DATA_VENCIMENTO, DATA_ENTREGA, USUARIO) VALUES "
                           "(:ID_CLIENTE_DOCUMENTO, :CODIGO_CLIENTE, :ID_TIPO_CADASTRO_DOCUMENTO, "
                           ":DATA_VENCIMENTO, :DATA_ENTREGA, :USUARIO)",
                 .modify = "UPDATE KORVA_FIN.CLIENTE_DOCUMENTOS SET DATA_VENCIMENTO = :DATA_VENCIMENTO, "
                           "DATA_ENTREGA = :DATA_ENTREGA, USUARIO = :USUARIO "
                           "WHERE ID_CLIENTE_DOCUMENTO = :OLD_ID_CLIENTE_DOCUMENTO",
                 .remove = "DELETE FROM KORVA_FIN.CLIENTE_DOCUMENTOS "
                           "WHERE ID_CLIENTE_DOCUMENTO = :OLD_ID_CLIENTE_DOCUMENTO"},
       .key_sequence = "KORVA_FIN.SQ_CLIENTE_DOCUMENTOS",
       .key = "ID_CLIENTE_DOCUMENTO",
       .parent = form->qryCliente,
       .parent_key = "CODIGO_CLIENTE"});
  Q_Documentacao = documentos.query;
  DS_Documentacao = documentos.source;
  // The delivery and delete buttons depend on the row, so they are worked out again as the user
  // moves through the list.
  Q_Documentacao->AfterScroll = [this](TDataSet*) { Q_DocumentacaoAfterScroll(); };

  auto* limite_painel = Painel(form, aba, "pnlLimiteCredito", alTop, 30);
  NovoControle<TLabel>(form, limite_painel, "L_LimiteCredito", "Limite Crédito")->SetBounds(8, 8, 90, 15);
  DBT_LimiteCredito =
      NovoControleDados<TDBText>(form, limite_painel, "DBT_LimiteCredito", form->dsCliente, "LIMITE_CREDITO");
  DBT_LimiteCredito->SetBounds(104, 8, 120, 15);
  NovoControle<TLabel>(form, limite_painel, "L_EmVigencia", "(Em vigência)")->SetBounds(230, 8, 100, 15);
  auto* botoes = Painel(form, aba, "pnlSolicitacoes", alTop, 33);
  b_adiciona_solicitacao =
      Botao(botoes, "b_adiciona_solicitacao", "Adiciona", 8, [this](TComponent* s) { b_adiciona_solicitacaoClick(s); });
  b_modifica_solicitacao = Botao(botoes, "b_modifica_solicitacao", "Modifica", 122,
                                 [this](TComponent* s) { b_modifica_solicitacaoClick(s); });
  b_exclui_solicitacao =
      Botao(botoes, "b_exclui_solicitacao", "Exclui", 236, [this](TComponent* s) { b_exclui_solicitacaoClick(s); });
  // "Documentação" below, the requests fill the rest.
  auto* documentacao = NewChild<TGroupBox>(form, aba, "gbDocumentacao");
  documentacao->SetCaption("Documentação");
  documentacao->SetAlign(alBottom);
  documentacao->SetHeight(160);
  auto* botoes_doc = Painel(form, documentacao, "pnlDocumentacao", alTop, 33);
  b_Adiciona_Documento =
      Botao(botoes_doc, "b_Adiciona_Documento", "Adiciona", 8, [this](TComponent* s) { b_Adiciona_DocumentoClick(s); });
  b_Exclui_Documento =
      Botao(botoes_doc, "b_Exclui_Documento", "Exclui", 122, [this](TComponent* s) { b_Exclui_DocumentoClick(s); });
  b_Registrar = Botao(botoes_doc, "b_Registrar", "Registrar", 236, [this](TComponent* s) { b_RegistrarClick(s); });
  DBGrid5 = Grade(documentacao, "DBGrid5", DS_Documentacao);
  NovaColuna(DBGrid5, "ID_TIPO_CADASTRO_DOCUMENTO", "Código", 60);
  NovaColuna(DBGrid5, "DESCRICAO", "Documento", 260);
  NovaColuna(DBGrid5, "DATA_VENCIMENTO", "Vencimento", 120);
  NovaColuna(DBGrid5, "DATA_ENTREGA", "Data Entrega", 120);
  NovaColuna(DBGrid5, "USUARIO", "Usuário", 100);
  DBGrid4 = Grade(aba, "DBGrid4", DS_Limite);
  NovaColuna(DBGrid4, "DATA", "Data Solicitação", 120);
  NovaColuna(DBGrid4, "USUARIO", "Usuário", 90);
  // DESCRICAO is the customer situation asked for, from SITUACAO_CLIENTE. DESC_SITUACAO further
  // down is the state of the request itself, such as pending or approved.
  NovaColuna(DBGrid4, "DESCRICAO", "St Solicitada", 110);
  NovaColuna(DBGrid4, "VALOR_SOLICITADO", "Vlr Solicitado", 100);
  NovaColuna(DBGrid4, "VALOR_APROVADO", "Vlr Aprovado", 100);
  NovaColuna(DBGrid4, "DATA_SITUACAO", "Data Situação", 120);
  NovaColuna(DBGrid4, "DESC_SITUACAO", "Situação", 90);
  NovaColuna(DBGrid4, "MOTIVO", "Motivo", 200);
  NovaColuna(DBGrid4, "OBSERVACAO", "Observação", 200);
  DBGrid4->OnDblClick = [this](TComponent*) { Encaminha(b_modifica_solicitacao); };

  // The personal-data page's credit panel.
  panLimiteCredito = Painel(form, Aba("tsDadosPessoais"), "panLimiteCredito", alBottom, 33);
  NovoControle<TLabel>(form, panLimiteCredito, "L_panLimiteCredito", "Limite de Crédito")->SetBounds(8, 8, 110, 15);
  DBE_LimiteCliente =
      NovoControleDados<TDBEdit>(form, panLimiteCredito, "DBE_LimiteCliente", form->dsCliente, "LIMITE_CREDITO_AJUSTADO");
  DBE_LimiteCliente->SetBounds(124, 5, 120, 21);
  DBT_Situacao = NovoControleDados<TDBText>(form, panLimiteCredito, "DBT_Situacao", form->dsCliente, "INFO_SITUACAO");
  DBT_Situacao->SetBounds(252, 8, 100, 15);
  B_SolicitarCredito = Botao(panLimiteCredito, "B_SolicitarCredito", "Solicitar Crédito", 360,
                             [this](TComponent* s) { B_SolicitarCreditoClick(s); });
  // Hidden until MostraLimiteCredito has read the user's credit permissions.
  panLimiteCredito->SetVisible(false);

  // Created last because both dialogs bind their controls to DS_Limite and DS_Documentacao in
  // their constructors.
  F_Entidade2_Cliente_Solicitacao_Credito = new TF_Entidade2_Cliente_Solicitacao_Credito(form, this);
  F_Entidade2_Cliente_Documento_Credito = new TF_Entidade2_Cliente_Documento_Credito(form, this);
}

// Only the setting "1", after trimming, turns the approval workflow on. An empty or different
// value hides the credit tab.
bool TClienteCredito::AprovaLimite() const {
  return Trim(PegaConfiguracao("APROVACAO_LIMITE_CREDITO").AsString()) == "1";
}

Variant TClienteCredito::TipoCadastro() const { return form_->qryCliente->FieldByName("ID_TIPO_CADASTRO")->Value(); }

// Opens the tab for the current customer. Without the approval workflow the tab is hidden and its
// two lists are not opened here, while the panel on the personal-data page is still refreshed.
void TClienteCredito::Abre(bool somente_leitura) {
  somente_leitura_ = somente_leitura;
  if (TField* limite = form_->qryCliente->FindField("LIMITE_CREDITO")) {
    limite->SetDisplayFormat("###,###,##0.00");
    DBT_LimiteCredito->SetCaption(limite->DisplayText());  // shown before the format was set
  }
  const bool aprova = AprovaLimite();
  Aba("TbSCredito")->SetTabVisible(aprova);
  if (aprova) {
    ReabreLimite();
    ReabreDocumentacao();
    BotoesSolicitacao();
    // Must come after BotoesSolicitacao, whose result for the add button it reads: a pending
    // newest request turns adding off and so deleting on.
    b_exclui_solicitacao->SetEnabled(!somente_leitura && !b_adiciona_solicitacao->Enabled());
    b_modifica_solicitacao->SetEnabled(!somente_leitura);
  }
  MostraLimiteCredito();
}

void TClienteCredito::MostraLimiteCredito() {
  TQuery* q = form_->qryCliente;
  if (TField* ajustado = q->FindField("LIMITE_CREDITO_AJUSTADO")) ajustado->SetDisplayFormat("###,###,##0.00");
  TField* info = q->FieldByName("INFO_SITUACAO");
  // Changes the displayed text only; the field keeps the request's own situation. The member is
  // read each time the text is drawn, so a later change needs a redraw rather than a new handler.
  info->OnGetText = [this](TField* f, std::string& text, bool) {
    text = situacao_mostrada_.empty() ? f->AsString() : situacao_mostrada_;
  };
  // A saved customer shows its situation by the limit in force (a negative
  // limit keeps the request's), and its limit is asked for in the credit
  // workflow, not typed here.
  situacao_mostrada_.clear();
  const TField* limite = q->FieldByName("LIMITE_CREDITO");
  // For a record not being edited, a limit of 5000 shows "Aprovado" and a zero or null limit shows
  // "Pendente". A limit of -1 skips this block, so INFO_SITUACAO appears as the query returned it.
  if (!EmEdicao(q) && (limite->IsNull() || limite->AsFloat() >= 0)) {
    situacao_mostrada_ = limite->AsFloat() > 0 ? "Aprovado" : "Pendente";
    DBE_LimiteCliente->SetEnabled(false);
  }
  // The panel's controls show the values in their format and situation.
  q->DisableControls();
  q->EnableControls();
  // Asking for credit: with the company's credit analysis, by a user with
  // the right, for a saved customer with a limit, a value asked or a
  // situation.
  const TPermissaoCredito permissao = LePermissaoCredito();
  panLimiteCredito->SetVisible(permissao.controle_ativo);
  // A null limit outside editing was already given "Pendente" above, which counts as a situation.
  // The four parts can therefore all be empty only while the record is in edit or insert.
  const bool sem_valores = situacao_mostrada_.empty() && info->IsNull() && limite->IsNull() &&
                           q->FieldByName("LIMITE_CREDITO_AJUSTADO")->IsNull();
  B_SolicitarCredito->SetEnabled(permissao.controle_ativo && permissao.solicitar && !sem_valores &&
                                 !CodigoCliente().IsNull() && q->State() != dsInsert);
  // Taken after the format and the refresh, so the form keeps the text as the user sees it.
  form_->SetGuardaValorCredito(DBE_LimiteCliente->Text());
}

void TClienteCredito::ReabreLimite() {
  Q_Limite->Close();
  // A new parameter value takes effect only on the next open, hence the close before it.
  Q_Limite->ParamByName("CLIENTE")->SetValue(CodigoCliente());
  Q_Limite->Open();
}

void TClienteCredito::ReabreDocumentacao() {
  Q_Documentacao->Close();
  Q_Documentacao->ParamByName("CLIENTE")->SetValue(CodigoCliente());
  Q_Documentacao->Open();
  // Called explicitly so that the buttons are also right when the list comes back empty and there
  // is no row to scroll to.
  Q_DocumentacaoAfterScroll();
}

// Allows one pending request at a time, judged by the current row, so it is meant to run right
// after a reopen, when that row is the newest. Newest "P": no adding, deleting allowed. Newest
// "E", "A" or "C", or an empty list: adding allowed, no deleting.
void TClienteCredito::BotoesSolicitacao() {
  const bool pendente = !Q_Limite->IsEmpty() && Q_Limite->FieldByName("SITUACAO")->AsString() == "P";
  b_adiciona_solicitacao->SetEnabled(!somente_leitura_ && !pendente);
  b_exclui_solicitacao->SetEnabled(!somente_leitura_ && pendente);
}

void TClienteCredito::Q_LimiteAfterInsert() {
  // Read once from the server, so both dates of a new request are identical and do not depend on
  // the workstation's clock.
  const Variant agora(DataHoraServidor());
  Q_Limite->FieldByName("DATA")->SetValue(agora);
  Q_Limite->FieldByName("DATA_SITUACAO")->SetValue(agora);
  Q_Limite->FieldByName("USUARIO")->SetAsString(UsuarioAtual());
  // A new request starts as pending, which is what makes BotoesSolicitacao block a second one
  // after the save.
  Q_Limite->FieldByName("SITUACAO")->SetAsString("P");
  // Asked for in the customer's registry.
  Q_Limite->FieldByName("ORIGEM")->SetAsString("ES");
}

// The user types CODIGO_SITUACAO, a column of the joined table, while the request stores
// SEQUENCIAL_SITUACAO_CLIENTE, so the code is translated just before posting. An empty code leaves
// the stored value alone.
void TClienteCredito::Q_LimiteBeforePost() {
  const std::string codigo = Trim(Q_Limite->FieldByName("CODIGO_SITUACAO")->AsString());
  if (codigo.empty()) return;
  auto q = ConsultaCadastro(
      "SELECT SEQUENCIAL_SITUACAO_CLIENTE FROM KORVA_FIN.SITUACAO_CLIENTE "
      "WHERE CODIGO_SITUACAO = :CODIGO");
  q->ParamByName("CODIGO")->SetValue(Variant(StrToFloatDef(codigo, -1)));
  q->Open();
  // Throwing here aborts the post, so a request with an unknown situation is not stored. Text that
  // is not a number is searched as -1.
  if (q->IsEmpty()) throw Exception("Situação " + codigo + " não cadastrada!");
  Q_Limite->FieldByName("SEQUENCIAL_SITUACAO_CLIENTE")->SetValue(q->Fields(0)->Value());
}

void TClienteCredito::Q_DocumentacaoAfterScroll() {
  // A document with a delivery date is closed: it can be neither registered again nor deleted.
  // Adding does not depend on the row.
  const bool entregue = !Q_Documentacao->IsEmpty() && !Q_Documentacao->FieldByName("DATA_ENTREGA")->IsNull();
  const bool vazio = Q_Documentacao->IsEmpty();
  b_Registrar->SetEnabled(!somente_leitura_ && !entregue && !vazio);
  b_Exclui_Documento->SetEnabled(!somente_leitura_ && !entregue && !vazio);
  b_Adiciona_Documento->SetEnabled(!somente_leitura_);
}

// Runs an operation and rereads the list whether it succeeds or fails, so the grid does not keep
// rows of a failed change. The error is passed on after the reread; if the reread itself throws,
// that second error replaces the first.
void TClienteCredito::Relendo(void (TClienteCredito::*releitura)(), const std::function<void()>& operacao) {
  try {
    operacao();
  } catch (...) {
    (this->*releitura)();
    throw;
  }
  (this->*releitura)();
}

void TClienteCredito::b_adiciona_solicitacaoClick(TComponent*) {
  if (!b_adiciona_solicitacao->Enabled()) return;
  // The request carries the customer's code as its parent key, so the customer has to be saved
  // first. A false answer ends the click without opening the dialog.
  if (!GravaClienteAntes()) return;
  Relendo(&TClienteCredito::ReabreLimite, [this] { F_Entidade2_Cliente_Solicitacao_Credito->NovoRegistro(Q_Limite); });
  if (AprovaLimite()) BotoesSolicitacao();
}

void TClienteCredito::b_modifica_solicitacaoClick(TComponent*) {
  if (!b_modifica_solicitacao->Enabled() || !Q_Limite->Active() || Q_Limite->IsEmpty()) return;
  // An approved or refused request is the analysts' decision: kept as it is.
  const std::string situacao = Q_Limite->FieldByName("SITUACAO")->AsString();
  // Only "A" and "C" are blocked; a request that is pending or under evaluation still opens.
  if (situacao == "A" || situacao == "C") {
    ShowMessage("Solicitação " + Q_Limite->FieldByName("DESC_SITUACAO")->AsString() + ", não pode ser alterada!");
    return;
  }
  F_Entidade2_Cliente_Solicitacao_Credito->AlteraRegistro(Q_Limite);
  ReabreLimite();
}

void TClienteCredito::b_exclui_solicitacaoClick(TComponent*) {
  if (!b_exclui_solicitacao->Enabled() || !Q_Limite->Active() || Q_Limite->IsEmpty()) return;
  // The button reflects the row that was current when BotoesSolicitacao last ran. If the newest
  // request is pending and the user selects an older approved one, the button is still enabled and
  // this test is what refuses.
  if (Q_Limite->FieldByName("SITUACAO")->AsString() != "P") {
    ShowMessage("Solicitação não está pendente, não pode ser excluída!");
    return;
  }
  Relendo(&TClienteCredito::ReabreLimite,
          [this] { F_Entidade2_Cliente_Solicitacao_Credito->ExcluiRegistro(Q_Limite); });
  BotoesSolicitacao();
}

void TClienteCredito::b_Adiciona_DocumentoClick(TComponent*) {
  if (!b_Adiciona_Documento->Enabled()) return;
  if (!GravaClienteAntes()) return;
  Relendo(&TClienteCredito::ReabreDocumentacao,
          [this] { F_Entidade2_Cliente_Documento_Credito->NovoRegistro(Q_Documentacao); });
}

void TClienteCredito::b_Exclui_DocumentoClick(TComponent*) {
  if (!b_Exclui_Documento->Enabled() || !Q_Documentacao->Active() || Q_Documentacao->IsEmpty()) return;
  if (!Q_Documentacao->FieldByName("DATA_ENTREGA")->IsNull()) {
    ShowMessage("Documentação já foi entregue, não pode ser excluída!");
    return;
  }
  Relendo(&TClienteCredito::ReabreDocumentacao,
          [this] { F_Entidade2_Cliente_Documento_Credito->ExcluiRegistro(Q_Documentacao); });
}

void TClienteCredito::b_RegistrarClick(TComponent*) {
  if (!b_Registrar->Enabled() || !Q_Documentacao->Active() || Q_Documentacao->IsEmpty()) return;
  try {
    // The order matters. Post puts the row in the dataset's cache, ApplyUpdates sends it to the
    // database, and CommitUpdates clears the cache only after the unit of work has been committed.
    // If an earlier step fails, the change is still cached and CancelUpdates can discard it. The
    // unit of work is destroyed before the catch block runs.
    TUnitOfWork entrega(*Q_Documentacao->Database());
    if (!EmEdicao(Q_Documentacao)) Q_Documentacao->Edit();
    Q_Documentacao->FieldByName("DATA_ENTREGA")->SetAsDateTime(DataHoraServidor());
    Q_Documentacao->FieldByName("USUARIO")->SetAsString(UsuarioAtual());
    Q_Documentacao->Post();
    Q_Documentacao->ApplyUpdates();
    entrega.Commit();
    Q_Documentacao->CommitUpdates();
  } catch (...) {
    Q_Documentacao->CancelUpdates();
    // Brings the row back as the database has it, without the delivery date just set, before the
    // error goes on to the caller.
    ReabreDocumentacao();
    throw;
  }
  b_Registrar->SetEnabled(false);
  // The reread sets the buttons again for the row it lands on, so the disabling above lasts only
  // until then.
  ReabreDocumentacao();
}

// MostraLimiteCredito enables the button only when the customer's code is not null, so the
// conversion to a number has a real code to work on.
void TClienteCredito::B_SolicitarCreditoClick(TComponent*) { SolicitaCreditoCliente(CodigoCliente().AsFloat()); }

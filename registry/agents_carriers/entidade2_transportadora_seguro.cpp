// The carrier's insurance policies and certificates (CND): their grids,
// buttons and dialogs, the checks before a row is posted, the right to change
// insurance data and the validity search of a policy.
#include "registry/agents_carriers/entidade2_transportadora_seguro.h"

#include <cmath>
#include <functional>
#include <span>
#include <string>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/forms/detail_grid_common.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/agents_carriers/entidade2_transportadora.h"
#include "registry/agents_carriers/entidade2_transportadora_documentos.h"
#include "registry/agents_carriers/regras_transportadora.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"

namespace {

// Passed to TableWriteStatements as the columns to write. The select reads every column, so a new
// table column can be read without an entry here but needs one to be written. The insurer's name
// is stored in the policy row beside its key.
const char* const kColunasSeguro[] = {"ID_TRANSPORTADORA_SEGURO", "SEQUENCIAL_TRANSPORTADORA", "DATA_CONTRATO",
                                      "DATA_VALIDADE", "NOME_SEGURADORA", "ID_SEGURADORA", "NUMERO_APOLICE",
                                      "VALOR_LIMITE_APOLICE", "VALOR_LIMITE_FRACIONADO", "DATA_CRIACAO",
                                      "USUARIO_CRIACAO"};
const char* const kColunasCnd[] = {"ID_TRANSPORTADORA_CND", "SEQUENCIAL_TRANSPORTADORA", "NUMERO", "PROTOCOLO",
                                   "DATA_VALIDADE"};

// Another policy of the carrier with the insurer whose validity ends on or
// after the given one; the policy being edited is not its own rival.
const char kValidadePosterior[] =
    "SELECT COUNT(*) FROM KORVA_VEN.TRANSPORTADORA_SEGURO WHERE SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA "
    "AND ID_SEGURADORA = :ID_SEGURADORA AND DATA_VALIDADE >= :DATA_VALIDADE "
    "AND ID_TRANSPORTADORA_SEGURO <> :ID_TRANSPORTADORA_SEGURO";

// The grids' popup shortcuts: Ins, Alt+Enter, Ctrl+Del.
constexpr TShortCut kInsere = VK_INSERT;
// A shortcut is the key code combined with modifier flags, so one value carries both.
constexpr TShortCut kModifica = scAlt | VK_RETURN;
constexpr TShortCut kExclui = scCtrl | VK_DELETE;

// A table of the carrier's rows: every column for the carrier, each row
// written as it is posted or deleted.
struct TFilha {
  // Filled by position in CriaDados, so the order of the members matters. It owns nothing: the
  // pointers and the span refer to literals and static arrays, and DeclaraFilha uses them during
  // its call.
  const char* consulta;
  const char* atualizacao;
  const char* fonte;
  const char* tabela;
  std::span<const char* const> colunas;
  const char* sequencia;
  const char* chave;
  const char* ordem = nullptr;  // the key when none
};

// Declares query, update statements and data source for one child table in a single step. The
// select waits for the carrier's key, which Mostra binds before opening, and the two handlers run
// after an insert and before a post.
TDeclaredDataSet DeclaraFilha(TF_Entidade2_Transportadora* t, const TFilha& f, TDataSet::TDataSetNotifyEvent novo,
                              TDataSet::TDataSetNotifyEvent antes_de_gravar) {
  // Without an order of its own the table is sorted by its key: policies come out by
  // ID_TRANSPORTADORA_SEGURO, while certificates pass a complete ORDER BY list. Both go into the
  // text unchanged, so they must be valid column expressions.
  return DeclareDataSet(t, {.query_name = f.consulta,
                            .update_name = f.atualizacao,
                            .source_name = f.fonte,
                            .select = std::string("SELECT * FROM ") + f.tabela +
                                      " WHERE SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA ORDER BY " +
                                      (f.ordem ? f.ordem : f.chave),
                            .write = TableWriteStatements(f.tabela, f.colunas, f.chave),
                            .key_sequence = f.sequencia,
                            .key = f.chave,
                            .parent = t->QryTransportadora,
                            .parent_key = "SEQUENCIAL_TRANSPORTADORA",
                            .after_insert = std::move(novo),
                            .before_post = std::move(antes_de_gravar),
                            .write_each_change = true});
}

// The server's date without its time. A TDateTime counts days with the time as fraction, so
// 45000.75 becomes 45000. Using the server's clock keeps a wrong workstation date out of the
// defaults.
TDateTime Hoje() { return std::floor(DataHoraServidor()); }

// Compares the current value with the one the row had before this edit. Both are turned into text,
// so fields of different types can share the test.
bool Mudou(TDataSet* q, const char* campo) {
  TField* f = q->FieldByName(campo);
  return VarToStr(f->Value()) != VarToStr(f->OldValue());
}

// Creates an edit with its label. The label's name is derived from the edit's, so edtSeguradora
// gets lbledtSeguradora, and both names stay unique as long as the edits' names do.
template <class T>
T* Campo(TForm* dono, TDataSource* fonte, const char* rotulo, const char* nome, const char* campo) {
  NovoControle<TLabel>(dono, dono, std::string("lbl") + nome, rotulo);
  return NovoControleDados<T>(dono, dono, nome, fonte, campo);
}

}  // namespace

// ---- Dialogs ----------------------------------------------------------------------------------

TF_Entidade2_Transportadora_Seguro::TF_Entidade2_Transportadora_Seguro(TComponent* owner, TDataSource* fonte)
    : TF_DetailGrid5(owner), fonte_(fonte) {
  // The dialog edits the current row of the source it is given, the same source the grid shows, so
  // there is no copying between the two. The source is also kept because the insurer check needs
  // the dataset behind it.
  SetName("F_Entidade2_Transportadora_Seguro");
  SetCaption("Detalhes Transportadora Seguro");
  SetWidth(560);
  NovoControle<TLabel>(this, this, "lblCodigo", "Código");
  NovoControleDados<TDBText>(this, this, "txtCodigo", fonte, "ID_TRANSPORTADORA_SEGURO");
  edtSeguradora = Campo<TDBEdit>(this, fonte, "Seguradora", "edtSeguradora", "ID_SEGURADORA");
  btnSeguradora = NovoControle<TSpeedButton>(this, this, "btnSeguradora", "...");
  NovoControleDados<TDBText>(this, this, "txtNomeSeguradora", fonte, "NOME_SEGURADORA");
  edtNumeroApolice = Campo<TDBEdit>(this, fonte, "Número Apólice", "edtNumeroApolice", "NUMERO_APOLICE");
  dEdtDataContrato = Campo<TcxDBDateEdit>(this, fonte, "Data Contrato", "dEdtDataContrato", "DATA_CONTRATO");
  dEdtDataValidade = Campo<TcxDBDateEdit>(this, fonte, "Data Validade", "dEdtDataValidade", "DATA_VALIDADE");
  edtValorApolice = Campo<TDBEdit>(this, fonte, "Valor Garantia Apólice", "edtValorApolice", "VALOR_LIMITE_APOLICE");
  edtValorFracionado =
      Campo<TDBEdit>(this, fonte, "Valor Garantia Fracionado", "edtValorFracionado", "VALOR_LIMITE_FRACIONADO");
  FirstTabField = edtSeguradora;
  btnSeguradora->OnClick = std::bind_front(&TF_Entidade2_Transportadora_Seguro::btnSeguradoraClick, this);
  edtSeguradora->OnExit = std::bind_front(&TF_Entidade2_Transportadora_Seguro::edtSeguradoraExit, this);
  edtSeguradora->OnKeyDown = std::bind_front(&TF_Entidade2_Transportadora_Seguro::edtSeguradoraKeyDown, this);
}

// The base class prepares the form first; setting the focus before that could be undone by it.
void TF_Entidade2_Transportadora_Seguro::FormShow(TComponent* Sender) {
  TF_DetailGrid5::FormShow(Sender);
  if (edtSeguradora->CanFocus()) edtSeguradora->SetFocus();
}

void TF_Entidade2_Transportadora_Seguro::btnSeguradoraClick(TComponent*) {
  PesquisaNoCampo(edtSeguradora,
                  "SELECT ID_SEGURADORA \"Código\", NOME \"Nome\" FROM KORVA_FIS.SEGURADORA ORDER BY ID_SEGURADORA", 2,
                  3);
}

// Checks the insurer as the focus leaves its edit and copies the name into the row, where the
// dialog and the grid both read it.
void TF_Entidade2_Transportadora_Seguro::edtSeguradoraExit(TComponent*) {
  TDataSet* linha = fonte_->DataSet();
  TField* id = linha->FieldByName("ID_SEGURADORA");
  // A blank or zero code passes, so the dialog can be left or cancelled without an insurer. The
  // missing value is judged later, when the post hands it to RegrasSeguro as 0.
  if (id->IsNull() || id->AsFloat() == 0 || !EmEdicao(linha)) return;
  auto q = ConsultaCadastro("SELECT NOME FROM KORVA_FIS.SEGURADORA WHERE ID_SEGURADORA = :ID_SEGURADORA");
  q->ParamByName("ID_SEGURADORA")->SetValue(id->Value());
  q->Open();
  if (!q->IsEmpty()) {
    linha->FieldByName("NOME_SEGURADORA")->SetValue(q->Fields(0)->Value());
    return;
  }
  MessageDlg("Seguradora não Cadastrada no Sistema!", mtWarning, {mbOK});
  // Name and code are both cleared before the focus returns, so the row cannot keep an unknown
  // code or the former insurer's name.
  linha->FieldByName("NOME_SEGURADORA")->Clear();
  id->Clear();
  if (edtSeguradora->CanFocus()) edtSeguradora->SetFocus();
  // Silent exception: the user has already seen the warning, and whatever was to follow the exit
  // does not go on.
  throw EAbort();
}

void TF_Entidade2_Transportadora_Seguro::edtSeguradoraKeyDown(TComponent*, WORD& Key, TShiftState) {
  if (Key == VK_F3) btnSeguradora->Click();
}

// Three plain fields with no lookup behind them, so this dialog needs no handlers and does not
// keep the source. The checks are made when the row is posted, in qryCNDBeforePost.
TF_Entidade2_Transportadora_CND::TF_Entidade2_Transportadora_CND(TComponent* owner, TDataSource* fonte)
    : TF_DetailGrid5(owner) {
  SetName("F_Entidade2_Transportadora_CND");
  SetCaption("Certidão de Negatividade de Débitos");
  SetWidth(480);
  NovoControle<TLabel>(this, this, "lblCodigo", "Código");
  NovoControleDados<TDBText>(this, this, "txtCodigo", fonte, "ID_TRANSPORTADORA_CND");
  edtNome = Campo<TDBEdit>(this, fonte, "Número", "edtNome", "NUMERO");
  edtProtocolo = Campo<TDBEdit>(this, fonte, "Protocolo", "edtProtocolo", "PROTOCOLO");
  edtDataValidade = Campo<TcxDBDateEdit>(this, fonte, "Data Validade", "edtDataValidade", "DATA_VALIDADE");
  FirstTabField = edtNome;
}

// ---- The pages --------------------------------------------------------------------------------

TSeguroTransportadora::TSeguroTransportadora(TF_Entidade2_Transportadora* form, TPageControl* paginas)
    : TComponent(form), t_(form) {
  SetName("Seguros");
  // The data comes first because pages and dialogs take its sources as they are built. The dialogs
  // come last, when both sources are set.
  CriaDados();
  for (auto [nome, legenda] : {std::pair{"tsSeguro", "Seguro"}, {"tsCND", "CND"}}) {
    auto* aba = new TTabSheet(t_);
    aba->SetName(nome);
    aba->SetCaption(legenda);
    aba->SetPageControl(paginas);
    // The names are character pointers; converting one to a string makes this a comparison of text
    // and not of addresses.
    if (std::string(nome) == "tsSeguro")
      CriaSeguro(aba);
    else
      CriaCnd(aba);
  }
  F_Entidade2_Transportadora_Seguro = new TF_Entidade2_Transportadora_Seguro(t_, dsQryTransportadora_Seguro);
  F_Entidade2_Transportadora_CND = new TF_Entidade2_Transportadora_CND(t_, dsCND);
}

// Declares the two child datasets and the permission query without opening them. Mostra opens them
// once there is a carrier.
void TSeguroTransportadora::CriaDados() {
  const TDeclaredDataSet seguro =
      DeclaraFilha(t_, {"qryTransportadora_Seguro", "updQryTransportadora_Seguro", "dsQryTransportadora_Seguro",
                        "KORVA_VEN.TRANSPORTADORA_SEGURO", kColunasSeguro, "KORVA_VEN.SQ_TRANSPORTADORA_SEGURO",
                        "ID_TRANSPORTADORA_SEGURO"},
                   DataSetHandler(this, &TSeguroTransportadora::qryTransportadora_SeguroAfterInsert),
                   DataSetHandler(this, &TSeguroTransportadora::qryTransportadora_SeguroBeforePost));
  qryTransportadora_Seguro = seguro.query;
  dsQryTransportadora_Seguro = seguro.source;
  // Set on each opening because Mostra closes and reopens the query. The amounts get a thousands
  // separator and two decimals: 1234.5 appears as 1,234.50 with the separators of the locale.
  qryTransportadora_Seguro->AfterOpen = [this](TDataSet*) {
    for (const char* valor : {"VALOR_LIMITE_APOLICE", "VALOR_LIMITE_FRACIONADO"})
      qryTransportadora_Seguro->FieldByName(valor)->SetDisplayFormat(",#0.00");
  };
  // The newest validity first.
  const TDeclaredDataSet cnd = DeclaraFilha(
      t_, {"qryCND", "updCND", "dsCND", "KORVA_VEN.TRANSPORTADORA_CND", kColunasCnd, "KORVA_VEN.SQ_TRANSPORTADORA_CND",
           "ID_TRANSPORTADORA_CND", "DATA_VALIDADE DESC, ID_TRANSPORTADORA_CND DESC"},
      DataSetHandler(this, &TSeguroTransportadora::qryCNDAfterInsert),
      DataSetHandler(this, &TSeguroTransportadora::qryCNDBeforePost));
  qryCND = cnd.query;
  dsCND = cnd.source;

  // The right is looked up under the database login, so it belongs to the employee whose USERNAME
  // matches the connected user.
  Q_PermissaoFuncionario =
      NovaQuery(t_, "Q_PermissaoFuncionario",
                "SELECT PERMITE_ALTERAR_DADOS_SEGURO FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = TRIM(USER)");
}

// Builds the policy page. Grid, popup menu and buttons lead to the same click handlers, so the
// checks made there hold for each way in.
void TSeguroTransportadora::CriaSeguro(TTabSheet* aba) {
  const TListaComBotoes lista = CriaListaComBotoes(
      t_, aba, "pnlBotoesSeguro",
      {{"btnIncluirSeguro", "Inclui Seguro"}, {"btnAlteraSeguro", "Altera Seguro"}, {"btnExcluiSeguro", "Exclui Seguro"}},
      "grdSeguro", dsQryTransportadora_Seguro);
  pnlBotoesSeguro = lista.painel;
  // The buttons come back in the order of the list above. Changing that list means changing these
  // indexes, or Inclui and Exclui would swap their handlers.
  btnIncluirSeguro = lista.botoes[0];
  btnAlteraSeguro = lista.botoes[1];
  btnExcluiSeguro = lista.botoes[2];
  grdSeguro = lista.grade;
  NovaColuna(grdSeguro, "ID_TRANSPORTADORA_SEGURO", "Código");
  NovaColuna(grdSeguro, "NOME_SEGURADORA", "Seguradora", 180);
  NovaColuna(grdSeguro, "DATA_CONTRATO", "Data Contrato", 80);
  NovaColuna(grdSeguro, "DATA_VALIDADE", "Data Validade", 80);
  NovaColuna(grdSeguro, "NUMERO_APOLICE", "Nº Apólice", 110);
  NovaColuna(grdSeguro, "VALOR_LIMITE_APOLICE", "Valor Garantia Apólice", 120);
  NovaColuna(grdSeguro, "VALOR_LIMITE_FRACIONADO", "Valor Garantia Fracionado", 130);
  NovaColuna(grdSeguro, "USUARIO_CRIACAO", "Usuário", 80);
  NovaColuna(grdSeguro, "DATA_CRIACAO", "Data", 110);
  // Receives the menu items in the order they are declared. They are kept as members so that
  // HabilitaSeguro can switch them along with the buttons.
  TMenuItem* itens[3];
  popSeguro = MenuDaGrade(t_, grdSeguro, "popSeguro",
                          {{"MenuItem1", "&Adiciona", btnIncluirSeguro, kInsere},
                           {"MenuItem2", "&Modifica", btnAlteraSeguro, kModifica},
                           {"MenuItem3", "&Exclui", btnExcluiSeguro, kExclui}},
                          itens);
  MenuItem1 = itens[0];
  MenuItem2 = itens[1];
  MenuItem3 = itens[2];
  btnIncluirSeguro->OnClick = std::bind_front(&TSeguroTransportadora::btnIncluirSeguroClick, this);
  btnAlteraSeguro->OnClick = std::bind_front(&TSeguroTransportadora::btnAlteraSeguroClick, this);
  btnExcluiSeguro->OnClick = std::bind_front(&TSeguroTransportadora::btnExcluiSeguroClick, this);
  grdSeguro->OnDblClick = std::bind_front(&TSeguroTransportadora::grdSeguroDBTableView1DblClick, this);
}

// Same arrangement as the policy page, but its handlers ask for no permission: the right in
// Q_PermissaoFuncionario concerns insurance data.
void TSeguroTransportadora::CriaCnd(TTabSheet* aba) {
  const TListaComBotoes lista = CriaListaComBotoes(
      t_, aba, "pnlBotoesCND",
      {{"btnIncluirCND", "Inclui CND"}, {"btnAlterarCND", "Altera CND"}, {"btnExcluiCND", "Exclui CND"}}, "grdCND", dsCND);
  pnlBotoesCND = lista.painel;
  btnIncluirCND = lista.botoes[0];
  btnAlterarCND = lista.botoes[1];
  btnExcluiCND = lista.botoes[2];
  grdCND = lista.grade;
  NovaColuna(grdCND, "NUMERO", "Número", 160);
  NovaColuna(grdCND, "PROTOCOLO", "Protocolo", 160);
  NovaColuna(grdCND, "DATA_VALIDADE", "Validade", 90);
  TMenuItem* itens[3];
  popCND = MenuDaGrade(t_, grdCND, "popCND",
                       {{"MenuItem7", "&Adiciona", btnIncluirCND, kInsere},
                        {"MenuItem8", "&Modifica", btnAlterarCND, kModifica},
                        {"MenuItem9", "&Exclui", btnExcluiCND, kExclui}},
                       itens);
  MenuItem7 = itens[0];
  MenuItem8 = itens[1];
  MenuItem9 = itens[2];
  btnIncluirCND->OnClick = std::bind_front(&TSeguroTransportadora::btnIncluirCNDClick, this);
  btnAlterarCND->OnClick = std::bind_front(&TSeguroTransportadora::btnAlterarCNDClick, this);
  btnExcluiCND->OnClick = std::bind_front(&TSeguroTransportadora::btnExcluiCNDClick, this);
  grdCND->OnDblClick = std::bind_front(&TSeguroTransportadora::cxGridDBTableView1DblClick, this);
}

// Brings both lists to the current carrier and has to be called again when that changes. The
// parameter is set while the query is closed, and the reopening reads the rows for the new key.
void TSeguroTransportadora::Mostra() {
  const Variant chave = t_->QryTransportadora->FieldByName("SEQUENCIAL_TRANSPORTADORA")->Value();
  for (TQuery* q : {qryTransportadora_Seguro, qryCND}) {
    q->Close();
    q->ParamByName("SEQUENCIAL_TRANSPORTADORA")->SetValue(chave);
    q->Open();
  }
  // Read again with each display, so a right granted or withdrawn takes effect the next time the
  // tabs are shown.
  Q_PermissaoFuncionario->Close();
  Q_PermissaoFuncionario->Open();
}

// The menu items are switched with the buttons because they carry shortcuts of their own; left
// enabled, Ins or Ctrl+Del could still be pressed in a locked grid. The certificate page is not
// affected.
void TSeguroTransportadora::HabilitaSeguro(bool habilita) {
  pnlBotoesSeguro->SetEnabled(habilita);
  for (TSpeedButton* b : {btnIncluirSeguro, btnAlteraSeguro, btnExcluiSeguro}) b->SetEnabled(habilita);
  for (TMenuItem* m : {MenuItem1, MenuItem2, MenuItem3}) m->SetEnabled(habilita);
}

// Denies in case of doubt: a query not yet opened, a user without an employee row and a value of 0
// all give false.
bool TSeguroTransportadora::Permissao() const {
  return Q_PermissaoFuncionario->Active() && !Q_PermissaoFuncionario->IsEmpty() &&
         Q_PermissaoFuncionario->Fields(0)->AsInteger() != 0;
}

// Used by the buttons, which must tell the user why nothing happens. The check before a post uses
// Permissao instead and lets RegrasSeguro word the refusal.
bool TSeguroTransportadora::PermiteAlterarSeguro() {
  const bool permite = Permissao();
  if (TRegra r = RegraPermissaoSeguro(permite)) MostraRecusa(*t_, nullptr, *r);
  return permite;
}

// Common first step of the buttons. A disabled button ends it with false; otherwise the carrier
// goes through GravaEReedita, since child rows hang on its key, before a child row is touched.
bool TSeguroTransportadora::Prepara(TSpeedButton* botao) {
  if (!botao->Enabled()) return false;
  t_->Documentos->GravaEReedita();
  return true;
}

// ---- Insurance --------------------------------------------------------------------------------

void TSeguroTransportadora::btnIncluirSeguroClick(TComponent*) {
  // The permission is asked first, so a user without it gets the message and the carrier is not
  // stored for nothing.
  if (!PermiteAlterarSeguro() || !Prepara(btnIncluirSeguro)) return;
  F_Entidade2_Transportadora_Seguro->NovoRegistro(qryTransportadora_Seguro);
}

void TSeguroTransportadora::btnAlteraSeguroClick(TComponent*) {
  // The empty test stands last on purpose: the list is judged in the state it has after Prepara.
  if (!PermiteAlterarSeguro() || !Prepara(btnAlteraSeguro) || qryTransportadora_Seguro->IsEmpty()) return;
  F_Entidade2_Transportadora_Seguro->AlteraRegistro(qryTransportadora_Seguro);
}

void TSeguroTransportadora::btnExcluiSeguroClick(TComponent*) {
  // A deletion does not pass through the BeforePost handler, so the permission check in this line
  // is the one that guards it.
  if (!PermiteAlterarSeguro() || !Prepara(btnExcluiSeguro) || qryTransportadora_Seguro->IsEmpty()) return;
  if (Application()->MessageBox("Deseja excluir o Seguro?", "Mensagem", MB_ICONQUESTION | MB_YESNO) != IDYES) return;
  qryTransportadora_Seguro->Delete();
}

void TSeguroTransportadora::grdSeguroDBTableView1DblClick(TComponent*) {
  // A double click bypasses the button, so the enabled states are tested here, including the
  // company panel of the documents part. Going through Click then applies the permission check as
  // well.
  if (btnAlteraSeguro->Enabled() && pnlBotoesSeguro->Enabled() && t_->Documentos->pnlBotoesConfEmpresa->Enabled())
    btnAlteraSeguro->Click();
}

// A new policy starts and ends today, so the user has to move the validity forward to give it a
// real term.
void TSeguroTransportadora::qryTransportadora_SeguroAfterInsert() {
  qryTransportadora_Seguro->FieldByName("DATA_CONTRATO")->SetAsDateTime(Hoje());
  qryTransportadora_Seguro->FieldByName("DATA_VALIDADE")->SetAsDateTime(Hoje());
}

// Collects the row's values, judges them all at once in RegrasSeguro and stamps the row after it
// has passed.
void TSeguroTransportadora::qryTransportadora_SeguroBeforePost() {
  TQuery* q = qryTransportadora_Seguro;
  auto f = [q](const char* c) { return q->FieldByName(c); };
  // A blank date becomes nullopt instead of day zero, so the rules can tell a missing date from an
  // early one.
  auto data = [&f](const char* c) -> std::optional<double> {
    if (f(c)->IsNull()) return std::nullopt;
    return f(c)->AsDateTime();
  };
  TValoresSeguro v;
  v.permissao = Permissao();
  v.id_seguradora = f("ID_SEGURADORA")->IsNull() ? 0 : f("ID_SEGURADORA")->AsFloat();
  v.numero_apolice = f("NUMERO_APOLICE")->AsString();
  v.data_contrato = data("DATA_CONTRATO");
  v.data_validade = data("DATA_VALIDADE");
  // The search needs an insurer and a date, and runs for a new row or when one of them changed.
  // Correcting just the policy number of a stored row skips it, so an older policy can still be
  // edited after a longer one was added.
  if (v.id_seguradora != 0 && v.data_validade &&
      (q->State() == dsInsert || Mudou(q, "ID_SEGURADORA") || Mudou(q, "DATA_VALIDADE"))) {
    auto busca = ConsultaCadastro(kValidadePosterior);
    // The parameters bear the names of the fields, so one loop binds all four. A parameter added
    // to the query must also be a column of the row.
    for (const char* p : {"SEQUENCIAL_TRANSPORTADORA", "ID_SEGURADORA", "DATA_VALIDADE", "ID_TRANSPORTADORA_SEGURO"})
      busca->ParamByName(p)->SetValue(f(p)->Value());
    busca->Open();
    // COUNT gives one row even when nothing matches, so the field can be read without an empty
    // test. With a policy valid to 30 June, one ending 15 June counts 1 and sets the flag; one
    // ending 1 July counts 0.
    v.validade_posterior = busca->Fields(0)->AsInteger() > 0;
  }
  ExigeRegra(*F_Entidade2_Transportadora_Seguro, dsQryTransportadora_Seguro, RegrasSeguro(v));
  // Written on every accepted post, edits included, so the grid's user and date columns show who
  // last wrote the policy and when, by the server's clock.
  f("DATA_CRIACAO")->SetAsDateTime(DataHoraServidor());
  f("USUARIO_CRIACAO")->SetAsString(UsuarioAtual());
}

// ---- CND --------------------------------------------------------------------------------------

void TSeguroTransportadora::btnIncluirCNDClick(TComponent*) {
  if (!Prepara(btnIncluirCND)) return;
  F_Entidade2_Transportadora_CND->NovoRegistro(qryCND);
}

void TSeguroTransportadora::btnAlterarCNDClick(TComponent*) {
  // As with policies, the empty test follows Prepara; AlteraRegistro needs a current row to open.
  if (!Prepara(btnAlterarCND) || qryCND->IsEmpty()) return;
  F_Entidade2_Transportadora_CND->AlteraRegistro(qryCND);
}

void TSeguroTransportadora::btnExcluiCNDClick(TComponent*) {
  // The question comes after the carrier has been stored, so answering no keeps the certificate
  // but does not undo that store.
  if (!Prepara(btnExcluiCND) || qryCND->IsEmpty()) return;
  if (Application()->MessageBox("Deseja excluir o CND?", "Mensagem", MB_ICONQUESTION | MB_YESNO) != IDYES) return;
  qryCND->Delete();
}

void TSeguroTransportadora::cxGridDBTableView1DblClick(TComponent*) {
  // Tests the panel as well as the button, because disabling a panel does not change the Enabled
  // value of the buttons on it.
  if (btnAlterarCND->Enabled() && pnlBotoesCND->Enabled()) btnAlterarCND->Click();
}

// Proposes a validity of thirty days from the server's date: a certificate entered on 1 March
// starts with 31 March.
void TSeguroTransportadora::qryCNDAfterInsert() { qryCND->FieldByName("DATA_VALIDADE")->SetAsDateTime(Hoje() + 30); }

void TSeguroTransportadora::qryCNDBeforePost() {
  auto f = [this](const char* c) { return qryCND->FieldByName(c); };
  // The date is passed as present or missing, so its value is not judged here: a certificate that
  // has already expired can be recorded. A refusal is tied to the dialog and its source, where the
  // user can correct the field.
  ExigeRegra(*F_Entidade2_Transportadora_CND, dsCND,
             RegrasCnd(f("NUMERO")->AsString(), f("PROTOCOLO")->AsString(), !f("DATA_VALIDADE")->IsNull()));
}

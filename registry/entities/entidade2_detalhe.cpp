// The entity master: its data sets and events, the preparation of a party,
// the kinds area (check boxes, radio buttons, detail and removal), the
// transaction and its commit step, the tool bar, show and close.
// The transaction is the host's: the master starts it when none is open and
// commits it at the points the form states; a kind form's writes stand under
// a savepoint and are undone when that form raised or left its save failed.
#include "registry/entities/entidade2_detalhe.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/forms/global_form5.h"
#include "core/library/library_globals.h"
#include "platform/db/database.h"
#include "platform/db/driver.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/application.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/utf8.h"
#include "registry/entities/consulta.h"
#include "registry/entities/cep_cadastro.h"
#include "registry/entities/form_parts.h"
#include "registry/entities/historico_entidade.h"
#include "registry/entities/kind_forms.h"
#include "registry/entities/regras_entidade.h"

// Runs the detail form of one party: its row in qryEntidade, plus a query, a check box, a radio
// button and an id per kind, all sharing one index. AbreEntidade2Detalhe creates the form, loads
// it through PreparaDetalhe and sets situacao before showing it, because FormShow reads both.
// Edits then gather in one transaction that GaranteTransacao opens and ConfirmaTransacao commits,
// unless FormClose rolls it back. Opening a kind form saves the party first, and the party is
// loaded again afterwards so that boxes and buttons match the stored rows.
TF_Entidade2_Detalhe* F_Entidade2_Detalhe = nullptr;

namespace {

// The party columns the master reads and writes. SENHA_EMAIL_REMETENTE, a
// mailbox password kept by other parts of the ERP, is left out on purpose:
// it is neither read nor written here, so it stays as it is.
const char* const kColunas[] = {
    "ID_ENTIDADE", "CODIGO_ENTIDADE", "ID_SETUP_TIPO_CADASTRO", "NOME", "FANTASIA",
    "TIPO_ENTIDADE", "CPF_CNPJ", "RG_INSCRICAO", "INSCRICAO_MUNICIPAL", "NUMERO_RG",
    "DOCUMENTO_TEMPORARIO", "CEP", "ENDERECO", "NUMERO", "COMPLEMENTO_ENDERECO", "BAIRRO",
    "CIDADE", "UF", "ID_PAIS", "CAIXA_POSTAL", "E_MAIL", "FONE", "FAX", "CELULAR", "CONTATO",
    "OBSERVACAO", "CODIGO_ANTIGO", "DATA_NASCIMENTO", "CODIGO_CNAE", "SIMPLES_NACIONAL",
    "NAO_CONTRIBUINTE_ICMS", "PARTE_RELACIONADA", "REGIME_ESPECIAL", "ATIVA", "APROVACAO",
    "DATA_CADASTRO", "USUARIO", "DATA_VALIDADE", "IERG", "COMISSAO"};

// The party snapshot's texts and their columns.
const std::pair<std::string TEntidade::*, const char*> kTextosEntidade[] = {
    {&TEntidade::CGC, "CPF_CNPJ"},         {&TEntidade::IE, "RG_INSCRICAO"},  {&TEntidade::Nome, "NOME"},
    {&TEntidade::Fantasia, "FANTASIA"},     {&TEntidade::CEP, "CEP"},          {&TEntidade::Endereco, "ENDERECO"},
    {&TEntidade::Numero, "NUMERO"},         {&TEntidade::Bairro, "BAIRRO"},    {&TEntidade::Cidade, "CIDADE"},
    {&TEntidade::UF, "UF"},                 {&TEntidade::CaixaPostal, "CAIXA_POSTAL"},
    {&TEntidade::EMail, "E_MAIL"},          {&TEntidade::Fone, "FONE"},        {&TEntidade::FAX, "FAX"},
    {&TEntidade::Obs, "OBSERVACAO"},        {&TEntidade::Celular, "CELULAR"}};

}  // namespace

// The data sets and controls are built first and LigaEventosProprios runs last, because it
// dereferences the controls and data sets to attach their handlers.
TF_Entidade2_Detalhe::TF_Entidade2_Detalhe(TComponent* owner) : TF_DetailGrid2(owner) {
  SetName("F_Entidade2_Detalhe");
  SetCaption("Entidade Detalhe");
  B_Novo->SetHint("Abre uma nona entidade");
  B_Grava->SetHint("Grava os dados da entidade atual");
  B_Sair->SetHint("Fecha o formulário de detalhe");
  B_Historico = NewToolButton(this, ToolBar1, "B_Historico", "&Histórico", "Histórico de alterações");
  B_Bloquear = NewToolButton(this, ToolBar1, "B_Bloquear", "&Inativar", "Ativar/Inativar Entidade");

  // The separator is added only once the text is non-empty, giving "E.ID_ENTIDADE,
  // E.CODIGO_ENTIDADE, ..." with no leading comma.
  std::string colunas;
  for (const char* c : kColunas) colunas += std::string(colunas.empty() ? "" : ", ") + "E." + c;
  // The same column list feeds the select and the write statements, so a column added to kColunas
  // is both read and written. The derived columns, such as DESCRICAO_PAIS, appear only in the
  // select. The outer join keeps a party without a country, and MAX yields a single value, so
  // several employee rows cannot multiply the party's row.
  const TDeclaredDataSet entidade = DeclareDataSet(
      this, {.query_name = "qryEntidade",
             .update_name = "usqlEntidade",
             .source_name = "dsEntidade",
             .select = "SELECT /*PRG#4370*/ " + colunas + ",\n"
                       "       E.CODIGO_ENTIDADE || ' - ' || E.NOME DESCRICAO_ENTIDADE,\n"
                       "       E.USUARIO || ' - ' || TO_CHAR(E.DATA_CADASTRO, 'DD/MM/YYYY') CADASTRO,\n"
                       "       P.DESCRICAO DESCRICAO_PAIS, P.CODIGO_PAIS CODIGO_PAIS,\n"
                       "       (SELECT MAX(F.CODIGO_FUNCIONARIO) FROM KORVA_RH.FUNCIONARIO F\n"
                       "         WHERE F.ID_ENTIDADE = E.ID_ENTIDADE) CODIGO_FUNCIONARIO\n"
                       "  FROM KORVA_VEN.ENTIDADE E, KORVA_FIS.PAIS P\n"
                       " WHERE P.ID_PAIS(+) = E.ID_PAIS AND E.ID_ENTIDADE = :ID_ENTIDADE",
             .write = TableWriteStatements("KORVA_VEN.ENTIDADE", kColunas, "ID_ENTIDADE", "/*PRG#4370*/"),
             .key_sequence = "KORVA_VEN.SQ_ENTIDADE",
             .key = "ID_ENTIDADE",
             .after_insert = std::bind_front(&TF_Entidade2_Detalhe::qryEntidadeAfterInsert, this),
             .before_post = std::bind_front(&TF_Entidade2_Detalhe::qryEntidadeBeforePost, this)});
  qryEntidade = entidade.query;
  usqlEntidade = entidade.update;
  dsEntidade = entidade.source;

  // Query i belongs to kind i of the TipoEntidade table; the rest of the form relies on this
  // shared index.
  for (int i = 0; i < kTiposEntidade; ++i)
    qryTipos[i] = NovaQuery(this, std::string("qry") + TipoEntidade(i).nome, TipoEntidade(i).consulta);
  Q_ConfigKorva = NovaQuery(this, "Q_ConfigKorva", "SELECT /*PRG#4370*/ * FROM KORVA.CONFIG_KORVA");
  // Finds the vehicle owner's party by document number and not by id; only parties of type F that
  // also have an employee row come back.
  Q_Proprietario = NovaQuery(
      this, "Q_Proprietario",
      "SELECT /*PRG#4370*/ F.NOME_MAE, F.NUMERO_PIS, E.DATA_NASCIMENTO, E.FONE "
      "FROM KORVA_VEN.ENTIDADE E, KORVA_FRO.PROPRIETARIO P, KORVA_RH.FUNCIONARIO F "
      "WHERE P.CNPJ_CPF = E.CPF_CNPJ AND E.ID_ENTIDADE = F.ID_ENTIDADE AND E.TIPO_ENTIDADE = 'F' "
      "AND E.CPF_CNPJ = :CPF_CNPJ");

  CriaDadosContatos();
  CriaControles();
  LigaEventosProprios();
}

// The globals are cleared only while they still point to this form's own objects, since another
// instance may have replaced them. The clearing must happen in the body: cep_ and sefaz_ are
// destroyed after it, and the globals would then dangle.
TF_Entidade2_Detalhe::~TF_Entidade2_Detalhe() {
  BeforeDestruction();
  if (F_Entidade2_Detalhe == this) F_Entidade2_Detalhe = nullptr;
  if (F_CEP == cep_.get()) F_CEP = nullptr;
  if (F_SEFAZ == sefaz_.get()) F_SEFAZ = nullptr;
}

// Every handler is bound to the raw this pointer, so it is valid only as long as the form lives.
// Some handlers serve several controls: despite its name, rbAssessorPecuarioClick answers every
// kind's radio button.
void TF_Entidade2_Detalhe::LigaEventosProprios() {
  using F = TF_Entidade2_Detalhe;
  OnCloseQuery = std::bind_front(&F::FormCloseQuery, this);
  B_Historico->OnClick = std::bind_front(&F::B_HistoricoClick, this);
  B_Bloquear->OnClick = std::bind_front(&F::B_BloquearClick, this);
  for (TRadioButton* rb : rbTipos) rb->OnClick = std::bind_front(&F::rbAssessorPecuarioClick, this);
  bbEditTipoEntidade->OnClick = std::bind_front(&F::bbEditTipoEntidadeClick, this);
  bbDelTipoEntidade->OnClick = std::bind_front(&F::bbDelTipoEntidadeClick, this);
  dsEntidade->OnDataChange = std::bind_front(&F::dsEntidadeDataChange, this);
  dsEntidade->OnStateChange = std::bind_front(&F::dsEntidadeStateChange, this);
  dbrgFormaJuridica->OnClick = std::bind_front(&F::dbrgFormaJuridicaClick, this);
  dbrgFormaJuridica->OnExit = std::bind_front(&F::dbrgFormaJuridicaExit, this);
  dbeCPF_CNPJ->OnExit = std::bind_front(&F::dbeCPF_CNPJExit, this);
  dbeRazaoSocial->OnExit = std::bind_front(&F::dbeRazaoSocialExit, this);
  for (TDBEdit* e : {dbeRG_IE, DBIE_MUNI}) e->OnExit = std::bind_front(&F::dbeRG_IEExit, this);
  // DBERG shares the key handler of the two registration fields but not their exit handler.
  for (TDBEdit* e : {dbeRG_IE, DBIE_MUNI, DBERG}) e->OnKeyPress = std::bind_front(&F::dbeRG_IEKeyPress, this);
  dbeCEP->OnExit = std::bind_front(&F::dbeCEPExit, this);
  dbeCEP->OnKeyDown = std::bind_front(&F::dbeCEPKeyDown, this);
  sbPesquisaCPF_CNPJ->OnClick = std::bind_front(&F::sbPesquisaCPF_CNPJClick, this);
  sbPesquisaCEP->OnClick = std::bind_front(&F::sbPesquisaCEPClick, this);
  sbCadastroCep->OnClick = std::bind_front(&F::sbCadastroCepClick, this);
  b_pais->OnClick = std::bind_front(&F::b_paisClick, this);
  DBEPais->OnExit = std::bind_front(&F::DBEPaisExit, this);
  DBEPais->OnKeyDown = std::bind_front(&F::DBEPaisKeyDown, this);
  SpeedButton1->OnClick = std::bind_front(&F::SpeedButton1Click, this);
  for (TDBEdit* e : {dbeTelefone, dbeFAX, DBEdit1}) e->OnExit = std::bind_front(&F::dbeTelefoneExit, this);
  B_Adiciona->OnClick = std::bind_front(&F::B_AdicionaClick, this);
  B_Exclui->OnClick = std::bind_front(&F::B_ExcluiClick, this);
  SpeedButton24->OnClick = std::bind_front(&F::SpeedButton24Click, this);
  SpeedButton25->OnClick = std::bind_front(&F::SpeedButton25Click, this);

  // The new-row and before-post handlers of the data sets are wired by their
  // declarations (after the key is drawn).
  qryEntidade->AfterOpen = std::bind_front(&F::qryEntidadeAfterOpen, this);
  qryEntidade->OnNewRecord = std::bind_front(&F::qryEntidadeNewRecord, this);
  qryEntidade->AfterPost = std::bind_front(&F::qryEntidadeAfterPost, this);
  qryEntidade->OnUpdateRecord = std::bind_front(&F::qryEntidadeUpdateRecord, this);
  qryEntidade->OnUpdateError = std::bind_front(&F::qryEntidadeUpdateError, this);
}

// F3 in the postal code and the country starts their lookups.
void TF_Entidade2_Detalhe::dbeCEPKeyDown(TComponent*, WORD& key, TShiftState) {
  if (key == VK_F3) sbPesquisaCEP->Click();
}

void TF_Entidade2_Detalhe::DBEPaisKeyDown(TComponent*, WORD& key, TShiftState) {
  // The button's enabled state also governs the key, so F3 cannot start a country lookup while the
  // button is disabled.
  if (key == VK_F3 && b_pais->Enabled()) b_pais->Click();
}

void TF_Entidade2_Detalhe::sbCadastroCepClick(TComponent*) { AbreCadastroCep(); }

// Falls back to "J" when there is no row or the column is empty, so callers such as B_GravaClick
// can compare the result without testing for a blank.
std::string TF_Entidade2_Detalhe::Forma() const {
  if (!TemLinha()) return "J";
  const std::string t = qryEntidade->FieldByName("TIPO_ENTIDADE")->AsString();
  return t.empty() ? "J" : t;
}

// ---- Creation and preparation ------------------------------------------------------------------

void TF_Entidade2_Detalhe::FormCreate(TComponent* Sender) {
  TF_DetailGrid2::FormCreate(Sender);
  Q_ConfigKorva->Close();
  Q_ConfigKorva->Open();
  // PreparaDetalhe needs these ids for its check and for the kind queries, so this handler must
  // have run before a party is loaded.
  ids_tipos_ = LeIdsTipos();
  cep_ = CriaConsultaCEP();
  sefaz_ = CriaConsultaSEFAZ();
  // The globals only borrow the two lookup objects; cep_ and sefaz_ own them. B_GravaClick reaches
  // the postal code lookup through F_CEP.
  F_CEP = cep_.get();
  F_SEFAZ = sefaz_.get();
}

// Loads a party and brings the whole form in line with it. For a new party the caller passes id 0
// and Insere true: the queries run with 0 and a blank row is then appended. It is also used to
// reload the current party after a kind was edited or removed.
void TF_Entidade2_Detalhe::PreparaDetalhe(int64_t IDEnt, bool Insere) {
  // A kind without its code would give its rows the id 0: the party is not opened.
  ExigeIdsTipos(ids_tipos_);
  // The kind queries are closed before the party changes, so that rbAssessorPecuarioClick, which
  // tests Active, does not read the previous party's kind rows if a state event reaches it during
  // the reload.
  for (TQuery* q : qryTipos) q->Close();
  qryEntidade->Close();
  qryEntidade->ParamByName("ID_ENTIDADE")->SetValue(Variant(static_cast<double>(IDEnt)));
  qryEntidade->Open();
  for (int i = 0; i < kTiposEntidade; ++i)
    AbreConsultaTipo(*qryTipos[i], Variant(static_cast<double>(IDEnt)), ids_tipos_[i]);
  // Must be read before the Append below, which makes the blank new row the current one.
  documento_original_ = qryEntidade->IsEmpty() ? "" : qryEntidade->FieldByName("CPF_CNPJ")->AsString();
  if (Insere) qryEntidade->Append();
  TiposPermitidos = LeTiposPermitidos(ids_tipos_);
  // A kind counts as held when its query returned a row. AtualizaRadios reads these boxes and
  // TiposPermitidos, so it has to follow both assignments.
  for (int i = 0; i < kTiposEntidade; ++i) cbTipos[i]->SetChecked(!qryTipos[i]->IsEmpty());
  AtualizaRadios();
  GaranteTransacao();
}

// Copies the current row into the snapshot. A null birth date becomes 0, and an empty type stays
// empty because substr from position 0 is valid on an empty string.
void TF_Entidade2_Detalhe::PegaDadosEntidade(TEntidade& e) {
  auto campo = [&](const char* c) { return qryEntidade->FieldByName(c); };
  e.ID = campo("ID_ENTIDADE")->AsInteger();
  e.CodigoEntidade = campo("CODIGO_ENTIDADE")->AsInteger();
  e.TipoPessoa = campo("TIPO_ENTIDADE")->AsString().substr(0, 1);
  e.DataNascimento = campo("DATA_NASCIMENTO")->IsNull() ? 0 : campo("DATA_NASCIMENTO")->AsDateTime();
  // Each pair joins a pointer to a TEntidade member with its column, so another text needs only a
  // new line in kTextosEntidade.
  for (const auto& [membro, coluna] : kTextosEntidade) e.*membro = campo(coluna)->AsString();
}

// Judges by the check boxes, not the queries, so the answer is as recent as the last
// PreparaDetalhe.
bool TF_Entidade2_Detalhe::AlgumTipo() const {
  return std::any_of(cbTipos.begin(), cbTipos.end(), [](const TCheckBox* cb) { return cb->Checked(); });
}

// Uses the enum value as an array index, while TipoSelecionado returns the tipo stored in table
// entry i. Both agree only if entry i holds the enum value i, so the enum and the table must be
// reordered together.
bool TF_Entidade2_Detalhe::PossuiTipo(TTipo tipo) const {
  return cbTipos[static_cast<int>(tipo)]->Checked();
}

// Looks up the employee whose user name equals the database session's user. No such employee, a
// null flag and a flag of 0 all refuse, each with the same message.
bool TF_Entidade2_Detalhe::Verifica_Permissao_Manutencao_Agente() {
  auto q = ConsultaCadastro("SELECT /*PRG#4370*/ F.PERMITE_INCLUIR_AGENTE FROM KORVA_RH.FUNCIONARIO F "
                    "WHERE TRIM(F.USERNAME) = TRIM(USER)");
  q->Open();
  if (q->IsEmpty() || q->Fields(0)->IsNull() || q->Fields(0)->AsInteger() == 0) {
    Application()->MessageBox(
        "Usuário sem Permissão para efetuar manutenção dos Agentes de Vendas! Verificar com o "
        "Administrador do Sistema as permissões no cadastro de Funcionário!",
        "Atenção", MB_ICONWARNING);
    return false;
  }
  return true;
}

// ---- Kinds area -------------------------------------------------------------------------------

bool TF_Entidade2_Detalhe::TipoSelecionado(TTipo& tipo) const {
  for (int i = 0; i < kTiposEntidade; ++i)
    if (rbTipos[i]->Checked()) {
      tipo = TipoEntidade(i).tipo;
      return true;
    }
  return false;
}

// An inactive party can take on no new kind, but the kinds it already holds stay selectable.
// Without a row nothing is touched, not even the buttons.
void TF_Entidade2_Detalhe::AtualizaRadios() {
  if (!TemLinha()) return;
  const bool ativa = qryEntidade->FieldByName("ATIVA")->AsInteger() == 1;
  for (int i = 0; i < kTiposEntidade; ++i) {
    // TiposPermitidos is a bit mask: with a value of 5, a kind whose bit is 4 is allowed (5 & 4 =
    // 4) and one whose bit is 2 is not (5 & 2 = 0).
    const bool permitido = (TiposPermitidos & TipoEntidade(i).bit) != 0;
    rbTipos[i]->SetEnabled(permitido && (ativa || cbTipos[i]->Checked()));
  }
  // The handler ignores its sender, so it can be called directly to recompute the two kind
  // buttons.
  rbAssessorPecuarioClick(nullptr);
}

// Gathers the facts about the selected kind and lets PodeExcluirTipo decide whether removal is
// offered. It also runs outside a click, from AtualizaRadios and AplicaDireitos.
void TF_Entidade2_Detalhe::rbAssessorPecuarioClick(TComponent*) {
  TTipo tipo{};
  const bool algum = TipoSelecionado(tipo);
  bbEditTipoEntidade->SetCaption("&Detalhe");
  bbEditTipoEntidade->SetEnabled(algum);
  TTipoExclusao t;
  t.tipo = tipo;
  t.possui = algum && PossuiTipo(tipo);
  t.ativa = TemLinha() && qryEntidade->FieldByName("ATIVA")->AsInteger() == 1;
  t.sem_direito = NO_Delete;
  // The kind rows are consulted only when the kind is held, the party is active and the right
  // exists; otherwise the two further flags keep their defaults.
  if (t.possui && t.ativa && !t.sem_direito) {
    TQuery* cliente = qryTipos[static_cast<int>(TTipo::Cliente)];
    t.cliente_de_outra_origem = tipo == TTipo::Cliente && cliente->Active() && !cliente->IsEmpty() &&
                                cliente->FieldByName("ORIGEM")->AsString() != "C";
    TQuery* funcionario = qryTipos[static_cast<int>(TTipo::Funcionario)];
    if (tipo == TTipo::Funcionario && funcionario->Active() && !funcionario->IsEmpty()) {
      // Only the first row's dismissal date counts, so the row order of the employee query matters
      // here. The cursor is left on that row.
      funcionario->First();
      t.funcionario_demitido = !funcionario->FieldByName("DATA_DEMISSAO")->IsNull();
    }
  }
  bbDelTipoEntidade->SetEnabled(PodeExcluirTipo(t));
}

void TF_Entidade2_Detalhe::dsEntidadeStateChange(TDataSource*) {
  dsEntidadeDataChange();
  AtualizaRadios();
}

// Saving needs the row in edit state and the right that fits it: an inserted row asks for
// NO_Insert to be off, any other state for NO_Update to be off.
void TF_Entidade2_Detalhe::dsEntidadeDataChange(TDataSource*, TField*) {
  const bool permitido = qryEntidade->State() == dsInsert ? !NO_Insert : !NO_Update;
  B_Grava->SetEnabled(EmEdicao(qryEntidade) && permitido);
}

// Can be called repeatedly: the hold is created once and a transaction is started only when none
// is open. After a commit, the next call starts a new one.
void TF_Entidade2_Detalhe::GaranteTransacao() {
  TDatabase* db = qryEntidade->Database();
  if (!transacao_) transacao_ = std::make_unique<TTransactionHold>(*db);
  if (!db->InTransaction()) db->StartTransaction();
}

// Returns true when there is nothing to commit. When the commit fails it rolls back, tells the
// user and returns false, so callers need only stop and not show a message of their own.
bool TF_Entidade2_Detalhe::ConfirmaTransacao() {
  TDatabase* db = qryEntidade->Database();
  if (!db->InTransaction()) return true;
  try {
    db->Commit();
    return true;
  } catch (const Exception&) {
    try {
      if (db->InTransaction()) db->Rollback();
    } catch (const Exception&) {
      // the commit's failure is what the user learns about
    }
    Application()->MessageBox(
        "Problemas ao confirmar as alterações no Banco.\rAs alterações foram descartadas.",
        ".:: Advertência ::.", MB_ICONERROR);
    return false;
  }
}

// The kind whose form the detail opens: with the party saved, the kinds'
// rules passed and the kind's step agreed; none (after saying why) otherwise.
std::optional<TTipo> TF_Entidade2_Detalhe::TipoParaAbrir() {
  TTipo tipo = TTipo::Cliente;
  const bool algum = TipoSelecionado(tipo);
  // The party is saved before the kind rules are checked, so a refusal further down stops the kind
  // form but does not take back this save.
  if (!GravaEntidade()) return {};
  // Counts the kinds already held plus the one about to be opened. A party without kinds whose
  // Cliente button is selected is therefore already held to the registration rule.
  auto marcado = [&](TTipo t) { return PossuiTipo(t) || (algum && tipo == t); };
  TRegra r = RegraInscricaoDoTipo(
      marcado(TTipo::Cliente) || marcado(TTipo::Fornecedor) || marcado(TTipo::Transportadora),
      qryEntidade->FieldByName("RG_INSCRICAO")->AsString(), PaisBrasil(), Label14->Caption());
  if (!r && algum && (tipo == TTipo::Funcionario || tipo == TTipo::Terceiro)) {
    // Employee and third party are checked against each other: whichever is being opened, the
    // other kind's possession and status go into the rule.
    const TTipo outro = tipo == TTipo::Funcionario ? TTipo::Terceiro : TTipo::Funcionario;
    TQuery* q = qryTipos[static_cast<int>(outro)];
    const bool possui = PossuiTipo(outro);
    std::string situacao;  // of the other kind's first row
    if (possui) {
      // Moves to the first row before the empty test; with no row, situacao stays blank when
      // passed to the rule.
      q->First();
      if (!q->IsEmpty()) situacao = q->FieldByName("SITUACAO")->AsString();
    }
    r = RegraFuncionarioOuTerceiro(tipo, qryEntidade->FieldByName("CODIGO_ENTIDADE")->AsString(), possui, situacao);
  }
  if (r) {
    MostraRecusa(*this, dsEntidade, *r);
    return {};
  }
  // With no kind selected the click amounts to saving the party, and the caller goes on to its
  // commit.
  if (!algum) return {};
  if (!KindFormMayShow(LibraryApplication(), this, tipo)) {
    // Clearing the button leaves no kind selected, so the refused one is not tried again by the
    // next click.
    rbTipos[static_cast<int>(tipo)]->SetChecked(false);
    return {};
  }
  return tipo;
}

void TF_Entidade2_Detalhe::bbEditTipoEntidadeClick(TComponent*) {
  std::optional<TUnitOfWork> escrita_tipo;  // what the kind form writes
  // The commit step runs last in every case, also for a party without kind;
  // a kind form that raised or left its save failed has its writes undone
  // first (its unit of work), so nothing partial is kept.
  GaranteTransacao();
  try {
    if (const std::optional<TTipo> tipo = TipoParaAbrir()) {
      // Opened only after TipoParaAbrir has saved the party, so undoing the kind form's writes
      // leaves the party's own save in place.
      escrita_tipo.emplace(*qryEntidade->Database());
      // A false result is turned into an exception so that a failed save takes the same undo path
      // as a kind form that raised. EAbort is the exception that is by convention not shown to the
      // user.
      if (!ShowKindForm(LibraryApplication(), this, *tipo)) throw EAbort();
      escrita_tipo->Commit();
      escrita_tipo.reset();
      // The unit of work is finished before this reload, which refreshes the check boxes, radios
      // and buttons from the rows the kind form wrote.
      PreparaDetalhe(qryEntidade->FieldByName("ID_ENTIDADE")->AsInteger(), false);
    }
    ConfirmaTransacao();
  } catch (...) {
    // The kind form's writes go first, then the party is shown as it stands.
    escrita_tipo.reset();
    try {
      // No reload while the party is still being edited: PreparaDetalhe closes qryEntidade, and
      // the typed values would be lost.
      if (TemLinha() && !EmEdicao(qryEntidade))
        PreparaDetalhe(qryEntidade->FieldByName("ID_ENTIDADE")->AsInteger(), false);
    } catch (...) {
      // the first failure is the one to report
    }
    // ConfirmaTransacao has already shown its message, so a silent EAbort replaces the first
    // failure. If the commit succeeds, the original exception travels on.
    if (!ConfirmaTransacao()) throw EAbort();
    throw;
  }
}

// Removes the selected kind after asking the user. This method does not commit by itself; that is
// left to the later steps that call ConfirmaTransacao.
void TF_Entidade2_Detalhe::bbDelTipoEntidadeClick(TComponent*) {
  GaranteTransacao();
  // Needs no starting value, because the next line returns before any use when no kind is
  // selected.
  TTipo tipo;
  if (!TipoSelecionado(tipo) || NO_Delete) return;
  if (Application()->MessageBox(TipoEntidade(tipo).pergunta, "Mensagem", MB_ICONQUESTION | MB_YESNO) != IDYES)
    return;
  // Kept in a variable because it is needed for the removal and again for the reload that closes
  // the query.
  const Variant id = qryEntidade->FieldByName("ID_ENTIDADE")->Value();
  ExcluiTipoDaEntidade(tipo, id, IdTipo(tipo));
  PreparaDetalhe(id.AsInteger(), false);
  // The special regime's panel goes with the rancher kind.
  pnlRegimeEspecial->SetVisible(pnlRegimeEspecial->Visible() && PossuiTipo(TTipo::Pecuarista));
}

// ---- Tool bar, show and close -------------------------------------------------------------------

void TF_Entidade2_Detalhe::B_GravaClick(TComponent*) {
  // The duplicate check comes before any write, so a refused document leaves the row in edit with
  // nothing saved by this click.
  if (!VerificaDocumentoDuplicado()) return;
  // Applies only when the web service is configured with 1 and the party's form is not "E". Any
  // result other than 0 stops the save.
  if (ConfigInt("UTILIZA_WEBSERVICE_CEP") == 1 && Forma() != "E") {
    const int r = F_CEP->Consulta(qryEntidade->FieldByName("CEP")->AsString());
    if (r != 0) return;
  }
  // The modal result is set only after a successful save, so a failed one leaves the form open.
  // The commit itself follows in FormClose.
  if (GravaEntidade()) SetModalResult(mrOk);
  PostaEmailPendente(true);
}

// Sets the modal result without saving or discarding anything of the party; FormCloseQuery asks
// about pending edits and FormClose settles the transaction.
void TF_Entidade2_Detalhe::B_SairClick(TComponent*) {
  PostaEmailPendente(false);
  RegraEmailFaturamento();
  SetModalResult(mrCancel);
}

void TF_Entidade2_Detalhe::B_NovoClick(TComponent*) {
  PostaEmailPendente(false);
  RegraEmailFaturamento();
  // The party on screen must have at least one kind before the form moves on to a new one.
  if (const TRegra regra = RegraTipoObrigatorio(AlgumTipo())) {
    Mostra(*regra);
    return;
  }
  // A row that is not being edited has nothing to save and counts as saved.
  const bool gravou = EmEdicao(qryEntidade) ? GravaEntidade() : true;
  // Commits the current party before the next begins, so discarding the new one later cannot undo
  // the previous one. A failed commit stops here.
  if (!ConfirmaTransacao()) return;
  if (gravou) PreparaDetalhe(0, true);
  // From here on FormClose applies the rule that a new party needs a kind.
  situacao = "N";
  dbrgFormaJuridica->SetEnabled(true);
  dbrgFormaJuridicaClick(dbrgFormaJuridica);
  // FormShow and DireitoAlterarDocumento may have locked the code and the document for an existing
  // party; a new one has to be able to enter both.
  dbeEntidade->SetEnabled(true);
  dbeEntidade->SetReadOnly(false);
  AbreTelefonesEEmails();
  PageControl1->SetActivePage(TabSheet1);
  dbeCPF_CNPJ->SetEnabled(true);
  dbeCPF_CNPJ->SetReadOnly(false);
}

void TF_Entidade2_Detalhe::B_HistoricoClick(TComponent*) {
  // FindField returns null for a missing column where FieldByName would raise. A closed query, a
  // missing column and a null id all reach the history as 0.
  TField* id = qryEntidade->Active() ? qryEntidade->FindField("ID_ENTIDADE") : nullptr;
  MostraHistoricoEntidade(this, id && !id->IsNull() ? id->AsInteger() : 0);
}

void TF_Entidade2_Detalhe::FormCloseQuery(TComponent*, bool& CanClose) {
  // Reset on every attempt, so a "No" given during an earlier attempt to close cannot discard
  // later work.
  descartar_ = false;
  PostaEmailPendente(false);
  RegraEmailFaturamento();
  // "No": nothing of this party since the last commit is kept.
  PerguntaAoFechar(qryEntidade, CanClose, std::bind_front(&TF_Entidade2_Detalhe::GravaEntidade, this),
                   [this] { descartar_ = true; });
}

// Settles the transaction as the form closes. Discarding comes first and skips the rules, since
// nothing is kept; otherwise a broken rule or a failed commit sets caNone and the form stays open.
void TF_Entidade2_Detalhe::FormClose(TComponent*, TCloseAction& Action) {
  TDatabase* db = qryEntidade->Database();
  if (descartar_) {
    if (db->InTransaction()) db->Rollback();
    return;
  }
  if (!RegraTelefoneObrigatorio()) {
    Action = caNone;
    return;
  }
  // Applies to a new party whose row is no longer being edited; existing parties are not held to
  // it here.
  if (situacao == "N" && !EmEdicao(qryEntidade)) {
    if (const TRegra regra = RegraTipoObrigatorio(AlgumTipo())) {
      Mostra(*regra);
      Action = caNone;
      return;
    }
  }
  if (!ConfirmaTransacao()) {
    Action = caNone;
    return;
  }
  PostaEmailPendente(false);
}

// Without a configuration row both masks become empty texts instead of keeping earlier values.
void TF_Entidade2_Detalhe::LeConfiguracao() {
  auto q = ConsultaCadastro("select /*PRG#4370*/ mascara_cnpj, mascara_cpf from korva.config_korva");
  q->Open();
  MASK_CNPJ = q->IsEmpty() ? "" : q->FieldByName("MASCARA_CNPJ")->AsString();
  MASK_CPF = q->IsEmpty() ? "" : q->FieldByName("MASCARA_CPF")->AsString();
}

// Has to run last in FormShow: for an existing party without the update right it disables the
// controls that earlier steps enabled.
void TF_Entidade2_Detalhe::AplicaDireitos() {
  LeDireitosFormulario();
  B_Novo->SetEnabled(!NO_Insert);
  Novo1->SetEnabled(!NO_Insert);
  if (NO_Update && situacao == "A") {
    HabilitaControles(this, false);
    // Closing and viewing the history change nothing in the party, so both are given back after
    // everything was disabled.
    for (TControl* c : {static_cast<TControl*>(B_Sair), static_cast<TControl*>(B_Historico)})
      c->SetEnabled(true);
    B_Bloquear->SetEnabled(false);
  }
  // B_Grava and the kind buttons depend on row state as well as rights, so they are recomputed
  // from the rights just read.
  dsEntidadeDataChange();
  rbAssessorPecuarioClick(nullptr);
}

void TF_Entidade2_Detalhe::DireitoAlterarDocumento() {
  std::string codigos;
  for (int i = 0; i < kTiposEntidade; ++i)
    if (cbTipos[i]->Checked()) codigos += (codigos.empty() ? "" : ",") + std::to_string(TipoEntidade(i).codigo);
  // An empty IN list is not valid SQL, so a party without kinds asks for code 0. With kinds 1 and
  // 4 checked the list reads "1,4".
  if (codigos.empty()) codigos = "0";
  // The list holds fixed kind codes only, never user text.
  auto q = ConsultaCadastro(
      "SELECT /*PRG#4370*/ I.ALTERA_CPF_CNPJ FROM KORVA_VEN.SETUP_ENTIDADE S, "
      "KORVA_VEN.ITEM_SETUP_ENTIDADE I, KORVA_VEN.TIPO_ENTIDADE T "
      "WHERE S.ID_SETUP_ENTIDADE = I.ID_SETUP_ENTIDADE AND I.ID_TIPO_ENTIDADE = T.ID_TIPO_ENTIDADE "
      "AND T.CODIGO_TIPO_ENTIDADE IN (" + codigos + ") AND UPPER(S.USERNAME) = USER "
      "ORDER BY I.ALTERA_CPF_CNPJ");
  // The rows come sorted by the flag, so the first holds the smallest value and the strictest kind
  // wins: flags of 1 and 0 arrive as 0, 1 and the document stays locked.
  q->Open();
  // Without a setup row for the party's kinds the document stays locked.
  const bool pode = !q->IsEmpty() && q->Fields(0)->AsInteger() != 0;
  dbeCPF_CNPJ->SetEnabled(pode);
  dbeCPF_CNPJ->SetReadOnly(!pode);
}

void TF_Entidade2_Detalhe::FormShow(TComponent*) {
  SetWidth(745);
  sbCadastroCep->SetVisible(ConfigInt("UTILIZA_WEBSERVICE_CEP") == 0);
  PageControl1->SetActivePage(TabSheet1);
  LeConfiguracao();
  dbrgFormaJuridicaClick(dbrgFormaJuridica);
  // Comes after the handler call above, so the legal form ends up locked for an existing party
  // whatever the handler did to it.
  if (situacao == "A") dbrgFormaJuridica->SetEnabled(false);
  // The party code can be typed only while the party is new.
  dbeEntidade->SetEnabled(situacao == "N");
  dbeEntidade->SetReadOnly(situacao != "N");
  pnlRegimeEspecial->SetVisible(PossuiTipo(TTipo::Pecuarista));
  // The telemarketing tab and the plain phone fields exclude each other: one is visible exactly
  // when the other is hidden.
  const bool telemarketing = ConfigInt("UTILIZA_TELEMARKETING") == 1;
  TabSheet3->SetTabVisible(telemarketing);
  for (TControl* c : std::initializer_list<TControl*>{lblTelefone, dbeTelefone, lblFAX, dbeFAX, lblCelular, DBEdit1})
    c->SetVisible(!telemarketing);
  // PreparaDetalhe normally has one open already, in which case this does nothing.
  if (qryEntidade->Active()) GaranteTransacao();
  // Only the value "0" hides the box; any other setting shows it.
  CB_DocumentoTemporario->SetVisible(Config("UTILIZA_CONTROLE_CNPJ_TEMP") != "0");
  AbreTelefonesEEmails();
  Q_TipoEmail->Close();
  Q_TipoEmail->Open();
  ExibeAtivacao();
  // The per-kind right is asked only for an existing, active party; a new one was never locked.
  if (situacao == "A" && qryEntidade->FieldByName("ATIVA")->AsInteger() != 0) DireitoAlterarDocumento();
  AplicaDireitos();
}

// An id of 0 means a new party and sets both the insert flag and situacao "N". Both must be in
// place before ShowModal, because FormShow decides from them what is locked. The guard is held
// until the function returns, so the form remains valid throughout the modal loop.
void AbreEntidade2Detalhe(TComponent* owner, int64_t id_entidade) {
  auto* form = NewForm<TF_Entidade2_Detalhe>(owner);
  const FreedForm<TF_Entidade2_Detalhe> guarda(form);
  F_Entidade2_Detalhe = form;
  form->PreparaDetalhe(id_entidade, id_entidade == 0);
  form->situacao = id_entidade == 0 ? "N" : "A";
  form->ShowModal();
}

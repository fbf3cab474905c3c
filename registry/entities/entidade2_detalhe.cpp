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
#include "registry/entities/entidade2_tipo_minimo.h"
#include "registry/entities/cep_cadastro.h"
#include "registry/entities/form_parts.h"
#include "registry/entities/historico_entidade.h"
#include "registry/entities/kind_forms.h"
#include "registry/entities/regras_entidade.h"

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

}  // namespace

TF_Entidade2_Detalhe::TF_Entidade2_Detalhe(TComponent* owner) : TF_DetailGrid2(owner) {
  SetName("F_Entidade2_Detalhe");
  SetCaption("Entidade Detalhe");
  B_Novo->SetHint("Abre uma nona entidade");
  B_Grava->SetHint("Grava os dados da entidade atual");
  B_Sair->SetHint("Fecha o formulário de detalhe");
  B_Historico = NewToolButton(this, ToolBar1, "B_Historico", "&Histórico", "Histórico de alterações");
  B_Bloquear = NewToolButton(this, ToolBar1, "B_Bloquear", "&Inativar", "Ativar/Inativar Entidade");

  std::string colunas;
  for (const char* c : kColunas) colunas += std::string(colunas.empty() ? "" : ", ") + "E." + c;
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

  CriaDadosDeTipos();
  Q_ConfigKorva = NovaQuery(this, "Q_ConfigKorva", "SELECT /*PRG#4370*/ * FROM KORVA.CONFIG_KORVA");
  // One row with the id of each fixed kind code; when a code is missing only
  // the second part's row comes, with the third-party id alone.
  Q_Parametro_Setup = NovaQuery(
      this, "Q_Parametro_Setup",
      "SELECT /*PRG#4370*/ T1.ID_TIPO_ENTIDADE \"Cliente\", T2.ID_TIPO_ENTIDADE \"Representante\", "
      "T3.ID_TIPO_ENTIDADE \"Fornecedor\", T4.ID_TIPO_ENTIDADE \"Assessor\", "
      "T5.ID_TIPO_ENTIDADE \"Transportadora\", T6.ID_TIPO_ENTIDADE \"Pecuarista\", "
      "T7.ID_TIPO_ENTIDADE \"Funcionario\", T8.ID_TIPO_ENTIDADE \"Cooperado\", "
      "T9.ID_TIPO_ENTIDADE \"Terceiro\" "
      "FROM KORVA_VEN.TIPO_ENTIDADE T1, KORVA_VEN.TIPO_ENTIDADE T2, KORVA_VEN.TIPO_ENTIDADE T3, "
      "KORVA_VEN.TIPO_ENTIDADE T4, KORVA_VEN.TIPO_ENTIDADE T5, KORVA_VEN.TIPO_ENTIDADE T6, "
      "KORVA_VEN.TIPO_ENTIDADE T7, KORVA_VEN.TIPO_ENTIDADE T8, KORVA_VEN.TIPO_ENTIDADE T9 "
      "WHERE T1.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_CLIENTE "
      "AND T2.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_REPRESENTANTE "
      "AND T3.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_FORNECEDOR "
      "AND T4.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_ASSESSOR "
      "AND T5.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_TRANSPORTADORA "
      "AND T6.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_PECUARISTA "
      "AND T7.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_FUNCIONARIO "
      "AND T8.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_COOPERADO "
      "AND T9.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_TERCEIRO "
      "UNION ALL "
      "SELECT /*Query aberta da tela de Cadastro de Veiculo de Terceiro*/ 0, 0, 0, 0, 0, 0, 0, 0, "
      "T.ID_TIPO_ENTIDADE FROM KORVA_VEN.TIPO_ENTIDADE T "
      "WHERE T.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_TERCEIRO");
  qrySetupEntidade = NovaQuery(
      this, "qrySetupEntidade",
      "SELECT /*PRG#4370*/ TE.ID_TIPO_ENTIDADE, ISE.PERMISSAO_CADASTRO, ISE.PERMISSAO_APROVACAO, "
      "ISE.PERMISSAO_FULL FROM KORVA_VEN.TIPO_ENTIDADE TE, KORVA_VEN.ITEM_SETUP_ENTIDADE ISE "
      "WHERE TE.ID_TIPO_ENTIDADE = ISE.ID_TIPO_ENTIDADE AND ISE.ID_SETUP_ENTIDADE IN "
      "(SELECT S.ID_SETUP_ENTIDADE FROM KORVA_VEN.SETUP_ENTIDADE S WHERE UPPER(S.USERNAME) = USER)");
  qryLocalizaEnderecoClientes = NovaQuery(
      this, "qryLocalizaEnderecoClientes",
      "SELECT /*PRG#4370*/ CODIGO_CLIENTE, RAZAO_SOCIAL, CGC CNPJ, CEP, ENDERECO, NUMERO, BAIRRO, "
      "DATA_CADASTRO FROM KORVA_FIN.CLIENTE WHERE CEP = :CEP AND ENDERECO = :ENDERECO "
      "AND NUMERO = :NUMERO AND ID_ENTIDADE <> :ID_ENTIDADE ORDER BY DATA_CADASTRO DESC");
  dsLocalizaEnderecoClientes = new TDataSource(this);
  dsLocalizaEnderecoClientes->SetName("dsLocalizaEnderecoClientes");
  dsLocalizaEnderecoClientes->SetDataSet(qryLocalizaEnderecoClientes);
  Q_Proprietario = NovaQuery(
      this, "Q_Proprietario",
      "SELECT /*PRG#4370*/ F.NOME_MAE, F.NUMERO_PIS, E.DATA_NASCIMENTO, E.FONE "
      "FROM KORVA_VEN.ENTIDADE E, KORVA_FRO.PROPRIETARIO P, KORVA_RH.FUNCIONARIO F "
      "WHERE P.CNPJ_CPF = E.CPF_CNPJ AND E.ID_ENTIDADE = F.ID_ENTIDADE AND E.TIPO_ENTIDADE = 'F' "
      "AND E.CPF_CNPJ = :CPF_CNPJ");

  const TDeclaredDataSet telefones = DeclareDataSet(
      this,
      {.query_name = "Q_Telefones",
       .update_name = "Upd_Telefones",
       .source_name = "DTS_Telefones",
       .select = "SELECT /*PRG# 4370*/ T.*, DECODE(T.TIPO_TELEFONE, 'PR', 'Principal', 'CO', 'Comercial', "
                 "'RS', 'Residencial', 'CE', 'Celular', 'OU', 'Outros', 'RC', 'Recado', 'FX', 'Fax') "
                 "DESCRICAO_TIPO FROM KORVA_VEN.TELEFONE_ENTIDADE T WHERE T.ID_ENTIDADE = :ID_ENTIDADE "
                 "ORDER BY T.ID_TELEFONE_ENTIDADE",
       .write = {.insert = "INSERT INTO KORVA_VEN.TELEFONE_ENTIDADE (ID_TELEFONE_ENTIDADE, ID_ENTIDADE, "
                           "TIPO_TELEFONE, DDI, DDD, NUMERO_TELEFONE) VALUES (:ID_TELEFONE_ENTIDADE, :ID_ENTIDADE, "
                           ":TIPO_TELEFONE, :DDI, :DDD, :NUMERO_TELEFONE)",
                 .modify = "UPDATE KORVA_VEN.TELEFONE_ENTIDADE SET TIPO_TELEFONE = :TIPO_TELEFONE, DDI = :DDI, "
                           "DDD = :DDD, NUMERO_TELEFONE = :NUMERO_TELEFONE "
                           "WHERE ID_TELEFONE_ENTIDADE = :OLD_ID_TELEFONE_ENTIDADE",
                 .remove = "DELETE FROM KORVA_VEN.TELEFONE_ENTIDADE "
                           "WHERE ID_TELEFONE_ENTIDADE = :OLD_ID_TELEFONE_ENTIDADE"},
       .key_sequence = "KORVA_VEN.SQ_TELEFONE_ENTIDADE",
       .key = "ID_TELEFONE_ENTIDADE",
       .parent = qryEntidade,
       .parent_key = "ID_ENTIDADE",
       .before_post = std::bind_front(&TF_Entidade2_Detalhe::Q_TelefonesBeforePost, this),
       .write_each_change = true});
  Q_Telefones = telefones.query;
  Upd_Telefones = telefones.update;
  DTS_Telefones = telefones.source;

  const TDeclaredDataSet emails = DeclareDataSet(
      this, {.query_name = "Q_Email",
             .update_name = "Upd_Email",
             .source_name = "Ds_emails",
             .select = "SELECT /*PRG#4370*/ * FROM KORVA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ID_ENTIDADE "
                       "ORDER BY ID_ENTIDADE_EMAIL",
             .write = {.insert = "INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, "
                                 "EMAIL) VALUES (:ID_ENTIDADE_EMAIL, :ID_ENTIDADE, :TIPO_MAIL, :EMAIL)",
                       .modify = "UPDATE KORVA_VEN.ENTIDADE_EMAIL SET ID_ENTIDADE_EMAIL = :ID_ENTIDADE_EMAIL, "
                                 "ID_ENTIDADE = :ID_ENTIDADE, TIPO_MAIL = :TIPO_MAIL, EMAIL = :EMAIL "
                                 "WHERE ID_ENTIDADE_EMAIL = :OLD_ID_ENTIDADE_EMAIL",
                       .remove = "DELETE FROM KORVA_VEN.ENTIDADE_EMAIL "
                                 "WHERE ID_ENTIDADE_EMAIL = :OLD_ID_ENTIDADE_EMAIL"},
             .key_sequence = "KORVA_VEN.SQ_ENTIDADE_EMAIL",
             .key = "ID_ENTIDADE_EMAIL",
             .parent = qryEntidade,
             .parent_key = "ID_ENTIDADE",
             .after_insert = std::bind_front(&TF_Entidade2_Detalhe::Q_EmailAfterInsert, this),
             .before_post = std::bind_front(&TF_Entidade2_Detalhe::Q_EmailBeforePost, this),
             .write_each_change = true});
  Q_Email = emails.query;
  Upd_Email = emails.update;
  Ds_emails = emails.source;
  Q_TipoEmail = NovaQuery(this, "Q_TipoEmail", "SELECT V.CODIGO, V.DESCRICAO FROM KORVA_VEN.V_TIPO_EMAIL V");

  CriaControles();
  LigaEventosProprios();
}

TF_Entidade2_Detalhe::~TF_Entidade2_Detalhe() {
  BeforeDestruction();
  if (F_Entidade2_Detalhe == this) F_Entidade2_Detalhe = nullptr;
  if (F_CEP == cep_.get()) F_CEP = nullptr;
  if (F_SEFAZ == sefaz_.get()) F_SEFAZ = nullptr;
}

void TF_Entidade2_Detalhe::CriaDadosDeTipos() {
  for (int i = 0; i < kTiposEntidade; ++i) {
    const TTipoEntidadeInfo& t = TipoEntidade(i);
    qryTipos[i] = NovaQuery(this, std::string("qry") + t.nome, t.consulta);
  }
}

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
  if (key == VK_F3 && b_pais->Enabled()) b_pais->Click();
}

void TF_Entidade2_Detalhe::sbCadastroCepClick(TComponent*) { AbreCadastroCep(); }

std::string TF_Entidade2_Detalhe::Config(const std::string& coluna) const {
  if (!Q_ConfigKorva->Active() || Q_ConfigKorva->IsEmpty()) return {};
  TField* f = Q_ConfigKorva->FindField(coluna);
  return f ? f->AsString() : std::string();
}

int TF_Entidade2_Detalhe::ConfigInt(const std::string& coluna) const {
  return StrToIntDef(Trim(Config(coluna)), 0);
}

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
  Q_Parametro_Setup->Close();
  static const std::pair<const char*, int> kCodigos[] = {
      {"CODIGO_TIPO_CLIENTE", 1},        {"CODIGO_TIPO_REPRESENTANTE", 2},
      {"CODIGO_TIPO_FORNECEDOR", 3},     {"CODIGO_TIPO_ASSESSOR", 6},
      {"CODIGO_TIPO_TRANSPORTADORA", 4}, {"CODIGO_TIPO_PECUARISTA", 5},
      {"CODIGO_TIPO_FUNCIONARIO", 7},    {"CODIGO_TIPO_COOPERADO", 9},
      {"CODIGO_TIPO_TERCEIRO", 10}};
  for (const auto& [parametro, codigo] : kCodigos)
    Q_Parametro_Setup->ParamByName(parametro)->SetValue(Variant(static_cast<double>(codigo)));
  Q_Parametro_Setup->Open();
  // The first row: every kind's id, or only the third party's when a code is missing.
  ids_tipos_.fill(0);
  if (!Q_Parametro_Setup->Eof())
    for (int i = 0; i < kTiposEntidade; ++i)
      ids_tipos_[i] = Q_Parametro_Setup->FieldByName(TipoEntidade(i).nome)->AsInteger();
  cep_ = CriaConsultaCEP();
  sefaz_ = CriaConsultaSEFAZ();
  F_CEP = cep_.get();
  F_SEFAZ = sefaz_.get();
}

void TF_Entidade2_Detalhe::AbreTipos(int64_t id) {
  for (int i = 0; i < kTiposEntidade; ++i) {
    TQuery* q = qryTipos[i];
    q->Close();
    q->ParamByName("ID_ENTIDADE")->SetValue(Variant(static_cast<double>(id)));
    if (TParam* p = q->Params().FindParam("ID_TIPO_ENTIDADE"))
      p->SetValue(Variant(static_cast<double>(ids_tipos_[i])));
    q->Open();
  }
}

void TF_Entidade2_Detalhe::PreparaDetalhe(int64_t IDEnt, bool Insere) {
  // A kind without its code would give its rows the id 0: refuse to open,
  // naming a kind whose code is missing (the ids row then holds only zeros
  // but the third party's, so each code is looked up).
  if (std::find(ids_tipos_.begin(), ids_tipos_.end(), 0) != ids_tipos_.end()) {
    std::unique_ptr<TQuery> codigo(NovaQuery(nullptr, "",
        "SELECT /*PRG#4370*/ COUNT(*) QUANTIDADE FROM KORVA_VEN.TIPO_ENTIDADE "
        "WHERE CODIGO_TIPO_ENTIDADE = :CODIGO"));
    for (int i = 0; i < kTiposEntidade; ++i) {
      codigo->Close();
      codigo->ParamByName("CODIGO")->SetValue(Variant(static_cast<double>(TipoEntidade(i).codigo)));
      codigo->Open();
      if (codigo->FieldByName("QUANTIDADE")->AsInteger() == 0)
        throw Exception(std::string("O tipo de entidade \"") + TipoEntidade(i).nome + "\" (código " +
                        std::to_string(TipoEntidade(i).codigo) +
                        ") não está cadastrado em KORVA_VEN.TIPO_ENTIDADE. Verifique o cadastro de tipos de entidade!");
    }
  }
  for (TQuery* q : qryTipos) q->Close();
  qryEntidade->Close();
  qryEntidade->ParamByName("ID_ENTIDADE")->SetValue(Variant(static_cast<double>(IDEnt)));
  qryEntidade->Open();
  AbreTipos(IDEnt);
  documento_original_ = qryEntidade->IsEmpty() ? "" : qryEntidade->FieldByName("CPF_CNPJ")->AsString();
  if (Insere) qryEntidade->Append();
  TiposPermitidos = 0;
  qrySetupEntidade->Close();
  qrySetupEntidade->Open();
  for (qrySetupEntidade->First(); !qrySetupEntidade->Eof(); qrySetupEntidade->Next()) {
    if (qrySetupEntidade->FieldByName("PERMISSAO_CADASTRO")->AsInteger() != 1 &&
        qrySetupEntidade->FieldByName("PERMISSAO_FULL")->AsInteger() != 1)
      continue;
    const int64_t id = qrySetupEntidade->FieldByName("ID_TIPO_ENTIDADE")->AsInteger();
    for (int i = 0; i < kTiposEntidade; ++i)
      if (ids_tipos_[i] == id) TiposPermitidos |= TipoEntidade(i).bit;
  }
  for (int i = 0; i < kTiposEntidade; ++i) cbTipos[i]->SetChecked(!qryTipos[i]->IsEmpty());
  AtualizaRadios();
  GaranteTransacao();
}

void TF_Entidade2_Detalhe::PegaDadosEntidade(TEntidade& e) {
  auto s = [&](const char* c) { return qryEntidade->FieldByName(c)->AsString(); };
  e.ID = qryEntidade->FieldByName("ID_ENTIDADE")->AsInteger();
  e.CodigoEntidade = qryEntidade->FieldByName("CODIGO_ENTIDADE")->AsInteger();
  e.TipoPessoa = s("TIPO_ENTIDADE").substr(0, 1);
  e.CGC = s("CPF_CNPJ");
  e.IE = s("RG_INSCRICAO");
  e.Nome = s("NOME");
  e.DataNascimento = qryEntidade->FieldByName("DATA_NASCIMENTO")->IsNull()
                         ? 0
                         : qryEntidade->FieldByName("DATA_NASCIMENTO")->AsDateTime();
  e.Fantasia = s("FANTASIA");
  e.CEP = s("CEP");
  e.Endereco = s("ENDERECO");
  e.Numero = s("NUMERO");
  e.Bairro = s("BAIRRO");
  e.Cidade = s("CIDADE");
  e.UF = s("UF");
  e.CaixaPostal = s("CAIXA_POSTAL");
  e.EMail = s("E_MAIL");
  e.Fone = s("FONE");
  e.FAX = s("FAX");
  e.Obs = s("OBSERVACAO");
  e.Celular = s("CELULAR");
}

bool TF_Entidade2_Detalhe::AlgumTipo() const {
  return std::any_of(cbTipos.begin(), cbTipos.end(), [](const TCheckBox* cb) { return cb->Checked(); });
}

bool TF_Entidade2_Detalhe::PossuiTipo(TTipo tipo) const {
  return cbTipos[static_cast<int>(tipo)]->Checked();
}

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

void TF_Entidade2_Detalhe::AtualizaRadios() {
  if (!TemLinha()) return;
  const bool ativa = qryEntidade->FieldByName("ATIVA")->AsInteger() == 1;
  for (int i = 0; i < kTiposEntidade; ++i) {
    const bool permitido = (TiposPermitidos & TipoEntidade(i).bit) != 0;
    rbTipos[i]->SetEnabled(permitido && (ativa || cbTipos[i]->Checked()));
  }
  rbAssessorPecuarioClick(nullptr);
}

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
  if (t.possui && t.ativa && !t.sem_direito) {
    TQuery* cliente = qryTipos[static_cast<int>(TTipo::Cliente)];
    t.cliente_de_outra_origem = tipo == TTipo::Cliente && cliente->Active() && !cliente->IsEmpty() &&
                                cliente->FieldByName("ORIGEM")->AsString() != "C";
    TQuery* funcionario = qryTipos[static_cast<int>(TTipo::Funcionario)];
    if (tipo == TTipo::Funcionario && funcionario->Active() && !funcionario->IsEmpty()) {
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

void TF_Entidade2_Detalhe::dsEntidadeDataChange(TDataSource*, TField*) {
  const bool permitido = qryEntidade->State() == dsInsert ? !NO_Insert : !NO_Update;
  B_Grava->SetEnabled(EmEdicao(qryEntidade) && permitido);
}

void TF_Entidade2_Detalhe::GaranteTransacao() {
  TDatabase* db = qryEntidade->Database();
  if (!transacao_) transacao_ = std::make_unique<TTransactionHold>(*db);
  if (!db->InTransaction()) db->StartTransaction();
}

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

void TF_Entidade2_Detalhe::AbreFormularioTipo(TTipo tipo) {
  if (!ShowKindForm(LibraryApplication(), this, tipo)) throw EAbort();
}

void TF_Entidade2_Detalhe::bbEditTipoEntidadeClick(TComponent*) {
  std::optional<TUnitOfWork> escrita_tipo;  // what the kind form writes
  TTipo tipo = TTipo::Cliente;
  const bool algum = TipoSelecionado(tipo);
  // The commit step runs last in every case, also for a party without kind;
  // a kind form that raised or left its save failed has its writes undone
  // first (its unit of work below), so nothing partial is kept.
  auto conclui = [&]() { ConfirmaTransacao(); };
  GaranteTransacao();
  try {
    if (!GravaEntidade()) {
      conclui();
      return;
    }
    auto marcado = [&](TTipo t) { return PossuiTipo(t) || (algum && tipo == t); };
    if (TRegra r = RegraInscricaoDoTipo(
            marcado(TTipo::Cliente) || marcado(TTipo::Fornecedor) || marcado(TTipo::Transportadora),
            qryEntidade->FieldByName("RG_INSCRICAO")->AsString(), PaisBrasil(), Label14->Caption())) {
      MostraRecusa(*this, dsEntidade, *r);
      conclui();
      return;
    }
    if (!algum) {
      conclui();
      return;
    }
    const std::string codigo = qryEntidade->FieldByName("CODIGO_ENTIDADE")->AsString();
    auto primeira_situacao = [&](TTipo t) {
      TQuery* q = qryTipos[static_cast<int>(t)];
      q->First();
      return q->IsEmpty() ? std::string() : q->FieldByName("SITUACAO")->AsString();
    };
    if (tipo == TTipo::Funcionario || tipo == TTipo::Terceiro) {
      const TTipo outro = tipo == TTipo::Funcionario ? TTipo::Terceiro : TTipo::Funcionario;
      const bool possui = PossuiTipo(outro);
      if (TRegra r = RegraFuncionarioOuTerceiro(tipo, codigo, possui, possui ? primeira_situacao(outro) : "")) {
        MostraRecusa(*this, dsEntidade, *r);
        conclui();
        return;
      }
    }
    if (tipo == TTipo::Cliente) {
      cadastraEnderecoCliente = true;
      if (ConfigInt("VALIDAR_ENDERECO_CLIENTE") == 1 && !PossuiTipo(TTipo::Cliente)) {
        qryLocalizaEnderecoClientes->Close();
        for (const char* c : {"CEP", "ENDERECO", "NUMERO", "ID_ENTIDADE"})
          qryLocalizaEnderecoClientes->ParamByName(c)->SetValue(qryEntidade->FieldByName(c)->Value());
        qryLocalizaEnderecoClientes->Open();
        if (!qryLocalizaEnderecoClientes->IsEmpty()) {
          std::unique_ptr<TForm> dialogo(CriaDialogoMesmoEndereco(LibraryApplication(), this));
          dialogo->ShowModal();
        }
      }
      if (!cadastraEnderecoCliente) {
        rbTipos[static_cast<int>(TTipo::Cliente)]->SetChecked(false);
        conclui();
        return;
      }
    }
    escrita_tipo.emplace(*qryEntidade->Database());
    AbreFormularioTipo(tipo);
    escrita_tipo->Commit();
    escrita_tipo.reset();
    PreparaDetalhe(qryEntidade->FieldByName("ID_ENTIDADE")->AsInteger(), false);
    ConfirmaTransacao();
  } catch (...) {
    // The kind form's writes go first, then the party is shown as it stands.
    escrita_tipo.reset();
    try {
      if (TemLinha() && !EmEdicao(qryEntidade))
        PreparaDetalhe(qryEntidade->FieldByName("ID_ENTIDADE")->AsInteger(), false);
    } catch (...) {
      // the first failure is the one to report
    }
    if (!ConfirmaTransacao()) throw EAbort();
    throw;
  }
}

void TF_Entidade2_Detalhe::bbDelTipoEntidadeClick(TComponent*) {
  GaranteTransacao();
  TTipo tipo;
  if (!TipoSelecionado(tipo) || NO_Delete) return;
  const TTipoEntidadeInfo& info = TipoEntidade(tipo);
  if (Application()->MessageBox(info.pergunta, "Mensagem", MB_ICONQUESTION | MB_YESNO) != IDYES)
    return;
  const Variant id = qryEntidade->FieldByName("ID_ENTIDADE")->Value();
  auto exclusao = ConsultaCadastro(info.exclusao);
  exclusao->ParamByName("ID_ENTIDADE")->SetValue(id);
  exclusao->ExecSQL();
  auto relacao = ConsultaCadastro(
      "DELETE /*PRG#4370*/ FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE "
      "AND ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE");
  relacao->ParamByName("OLD_ID_ENTIDADE")->SetValue(id);
  relacao->ParamByName("ID_TIPO_ENTIDADE")->SetValue(Variant(static_cast<double>(IdTipo(tipo))));
  relacao->ExecSQL();
  if (tipo == TTipo::Pecuarista) {
    pnlRegimeEspecial->SetVisible(false);
    auto regime = ConsultaCadastro("update /*PRG#4370*/ korva_ven.entidade    set regime_especial = 0  where id_entidade = :id_entidade");
    regime->ParamByName("id_entidade")->SetValue(id);
    regime->ExecSQL();
  }
  PreparaDetalhe(id.AsInteger(), false);
}

// ---- Tool bar, show and close -------------------------------------------------------------------

void TF_Entidade2_Detalhe::B_GravaClick(TComponent*) {
  if (!VerificaDocumentoDuplicado()) return;
  if (ConfigInt("UTILIZA_WEBSERVICE_CEP") == 1 && Forma() != "E") {
    const int r = F_CEP->Consulta(qryEntidade->FieldByName("CEP")->AsString());
    if (r != 0) return;
  }
  if (GravaEntidade()) SetModalResult(mrOk);
  PostaEmailPendente(true);
}

void TF_Entidade2_Detalhe::B_SairClick(TComponent*) {
  PostaEmailPendente(false);
  RegraEmailFaturamento();
  SetModalResult(mrCancel);
}

void TF_Entidade2_Detalhe::B_NovoClick(TComponent*) {
  PostaEmailPendente(false);
  RegraEmailFaturamento();
  if (const TRegra regra = RegraTipoObrigatorio(AlgumTipo())) {
    Mostra(*regra);
    return;
  }
  const bool gravou = EmEdicao(qryEntidade) ? GravaEntidade() : true;
  if (!ConfirmaTransacao()) return;
  if (gravou) PreparaDetalhe(0, true);
  situacao = "N";
  dbrgFormaJuridica->SetEnabled(true);
  dbrgFormaJuridicaClick(dbrgFormaJuridica);
  dbeEntidade->SetEnabled(true);
  dbeEntidade->SetReadOnly(false);
  AbreTelefonesEEmails();
  PageControl1->SetActivePage(TabSheet1);
  dbeCPF_CNPJ->SetEnabled(true);
  dbeCPF_CNPJ->SetReadOnly(false);
}

void TF_Entidade2_Detalhe::B_HistoricoClick(TComponent*) {
  TField* id = qryEntidade->Active() ? qryEntidade->FindField("ID_ENTIDADE") : nullptr;
  MostraHistoricoEntidade(this, id && !id->IsNull() ? id->AsInteger() : 0);
}

void TF_Entidade2_Detalhe::FormCloseQuery(TComponent*, bool& CanClose) {
  descartar_ = false;
  PostaEmailPendente(false);
  RegraEmailFaturamento();
  if (!EmEdicao(qryEntidade)) return;
  switch (Application()->MessageBox("Deseja gravar os dados?", "Mensagem",
                                    MB_ICONQUESTION | MB_YESNOCANCEL)) {
    case IDYES: CanClose = GravaEntidade(); break;
    case IDNO:
      // Nothing of this party since the last commit is kept.
      descartar_ = true;
      qryEntidade->Cancel();
      break;
    default: CanClose = false; break;
  }
}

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

void TF_Entidade2_Detalhe::LeConfiguracao() {
  auto q = ConsultaCadastro("select /*PRG#4370*/ mascara_cnpj, mascara_cpf from korva.config_korva");
  q->Open();
  MASK_CNPJ = q->IsEmpty() ? "" : q->FieldByName("MASCARA_CNPJ")->AsString();
  MASK_CPF = q->IsEmpty() ? "" : q->FieldByName("MASCARA_CPF")->AsString();
}

void TF_Entidade2_Detalhe::AplicaDireitos() {
  const TDireitos d = LeDireitos();
  NO_Insert = d.NO_Insert;
  NO_Update = d.NO_Update;
  NO_Delete = d.NO_Delete;
  B_Novo->SetEnabled(!NO_Insert);
  Novo1->SetEnabled(!NO_Insert);
  if (NO_Update && situacao == "A") {
    HabilitaControles(this, false);
    for (TControl* c : {static_cast<TControl*>(B_Sair), static_cast<TControl*>(B_Historico)})
      c->SetEnabled(true);
    B_Bloquear->SetEnabled(false);
  }
  dsEntidadeDataChange();
  rbAssessorPecuarioClick(nullptr);
}

void TF_Entidade2_Detalhe::DireitoAlterarDocumento() {
  std::string codigos;
  for (TTipo t : {TTipo::Cliente, TTipo::Representante, TTipo::Fornecedor, TTipo::Transportadora,
                  TTipo::Pecuarista, TTipo::Funcionario, TTipo::Assessor, TTipo::Cooperado,
                  TTipo::Terceiro})
    if (PossuiTipo(t)) codigos += (codigos.empty() ? "" : ",") + std::to_string(TipoEntidade(t).codigo);
  if (codigos.empty()) codigos = "0";
  // The list holds fixed kind codes only, never user text.
  auto q = ConsultaCadastro(
      "SELECT /*PRG#4370*/ I.ALTERA_CPF_CNPJ FROM KORVA_VEN.SETUP_ENTIDADE S, "
      "KORVA_VEN.ITEM_SETUP_ENTIDADE I, KORVA_VEN.TIPO_ENTIDADE T "
      "WHERE S.ID_SETUP_ENTIDADE = I.ID_SETUP_ENTIDADE AND I.ID_TIPO_ENTIDADE = T.ID_TIPO_ENTIDADE "
      "AND T.CODIGO_TIPO_ENTIDADE IN (" + codigos + ") AND UPPER(S.USERNAME) = USER "
      "ORDER BY I.ALTERA_CPF_CNPJ");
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
  if (situacao == "A") dbrgFormaJuridica->SetEnabled(false);
  dbeEntidade->SetEnabled(situacao == "N");
  dbeEntidade->SetReadOnly(situacao != "N");
  pnlRegimeEspecial->SetVisible(PossuiTipo(TTipo::Pecuarista));
  const bool telemarketing = ConfigInt("UTILIZA_TELEMARKETING") == 1;
  TabSheet3->SetTabVisible(telemarketing);
  for (TControl* c : std::initializer_list<TControl*>{lblTelefone, dbeTelefone, lblFAX, dbeFAX, lblCelular, DBEdit1})
    c->SetVisible(!telemarketing);
  if (qryEntidade->Active()) GaranteTransacao();
  CB_DocumentoTemporario->SetVisible(Config("UTILIZA_CONTROLE_CNPJ_TEMP") != "0");
  AbreTelefonesEEmails();
  Q_TipoEmail->Close();
  Q_TipoEmail->Open();
  ExibeAtivacao();
  if (situacao == "A" && qryEntidade->FieldByName("ATIVA")->AsInteger() != 0) DireitoAlterarDocumento();
  AplicaDireitos();
}

void AbreEntidade2Detalhe(TComponent* owner, int64_t id_entidade) {
  auto* form = NewForm<TF_Entidade2_Detalhe>(owner);
  std::unique_ptr<TF_Entidade2_Detalhe, void (*)(TF_Entidade2_Detalhe*)> guarda(
      form, [](TF_Entidade2_Detalhe* f) { f->Free(); });
  F_Entidade2_Detalhe = form;
  form->PreparaDetalhe(id_entidade, id_entidade == 0);
  form->situacao = id_entidade == 0 ? "N" : "A";
  form->ShowModal();
}

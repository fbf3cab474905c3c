// The employee kind form: the row of KORVA_RH.FUNCIONARIO (its read and
// write statements, a new row's defaults and codes, the registration number
// by the configuration, the checks before post), the save with the kind
// relation, the show, the close, and the enabling by the dismissal and the
// party's state. Controls: funcionario_controles.cpp; permissions:
// funcionario_permissoes.cpp; the lists and pages: funcionario_listas.cpp.
#include "registry/suppliers_staff/funcionario.h"

#include <algorithm>
#include <span>
#include <utility>

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/document_files.h"
#include "core/forms/declared_data_set.h"
#include "core/forms/detail_grid_common.h"
#include "core/forms/refusal.h"
#include "core/lookup/f_pesquisa_global.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"
#include "registry/suppliers_staff/funcionario_consulta.h"
#include "registry/suppliers_staff/funcionario_empresa.h"
#include "registry/suppliers_staff/funcionario_perfil.h"

// Reads, edits and posts the employment rows of one party, latest admission first. AbreQuery loads
// the row and then reopens the lists that hang on its code, while HabilitaPorEstado decides which
// controls answer. An insert gets its defaults and codes in qryFuncionarioAfterInsert; a post goes
// through qryFuncionarioBeforePost, which turns typed codes into ids and refuses bad data. Saving
// runs through GravaFuncionario, whether it comes from the button, a tab's action or the question
// on closing. The flag aplicando_ is shared by these steps, so that fields set by code do not set
// off the profile rules meant for the user's changes.
TF_Entidade2_Funcionario* F_Entidade2_Funcionario = nullptr;

namespace {

// Raises a flag for the life of a step and puts back what it held.
class TAplicando {
 public:
  // The old value is kept, not assumed false, so uses can nest: an inner guard finds true and puts
  // true back, and the flag falls only when the outermost one ends.
  explicit TAplicando(bool& flag) : flag_(flag), antes_(std::exchange(flag, true)) {}
  // Runs on exceptions too, which matters in the before-post handler, where a refusal leaves in
  // the middle of the step.
  ~TAplicando() { flag_ = antes_; }
  // A copy would write the saved value back a second time, perhaps while another step still holds
  // the flag.
  TAplicando(const TAplicando&) = delete;
  TAplicando& operator=(const TAplicando&) = delete;

 private:
  bool& flag_;
  bool antes_;
};

// Handed to the base form, to the select and to both write statements, so the SQL built here
// carries the same mark.
const char kTag[] = "/*PRG #4375*/";

// The row's columns the statements write (the profile's are added).
const char* const kColunasLinha[] = {
    "CODIGO_FUNCIONARIO", "ID_ENTIDADE", "TIPO", "CODIGO_EMPRESA", "CODIGO_RE", "NOME", "SITUACAO",
    "REFERENCIA_NUMERICA", "CODIGO_OBJETO_CUSTO", "CONTA_CONTABIL", "CODIGO_FUNCAO", "TIPO_FUNCIONARIO",
    "CODIGO_ESTABELECIMENTO", "CODIGO_SECAO", "APONTAMENTO_BIS", "SEXO", "DATA_NASCIMENTO", "LOCAL_NASCIMENTO",
    "UF_NASCIMENTO", "NOME_PAI", "NOME_MAE", "NOME_CONJUGE", "CASADO_BRASILEIRO", "NATURALIZADO", "DATA_CHEGADA",
    "ID_NACIONALIDADE", "ID_NACIONALIDADE_PAI", "ID_NACIONALIDADE_MAE", "ID_ESTADO_CIVIL", "ID_COR_RACA",
    "ID_GRAU_INSTRUCAO", "GRUPO_SANGUINEO", "DEFICIENTE_FISICO", "TIPO_DEFICIENCIA", "NUMERO_CARTEIRA_TRABALHO",
    "SERIE_CARTEIRA_TRABALHO", "DATA_EMISSAO_CARTEIRA", "UF_EMISSAO_CARTEIRA", "NUMERO_PIS", "ORGAO_EMISSOR_RG",
    "DATA_EMISSAO_RG", "UF_EMISSAO_RG", "CNH", "DATA_VALIDADE_CNH", "NUMERO_CARTEIRA_RESERVISTA",
    "CATEGORIA_RESERVISTA", "TITULO_ELEITOR", "ZONA_TITULO_ELEITOR", "SECAO_TITULO_ELEITOR", "ID_SEGURADORA",
    "CODIGO_SEGURO", "DATA_VIGENCIA_SEGURO", "ID_TIPO_FOLHA", "ID_SINDICATO", "ID_TIPO_FUNCIONARIO", "ID_CARGO",
    "ID_HORARIO_TRABALHO", "ID_TIPO_PAGAMENTO", "ID_VINCULO_EMPREGATICIO", "ID_JORNADA_TRABALHO", "ID_FPAS",
    "ID_PLANO_SAUDE", "ID_OCORRENCIA_SEFIP", "ID_CATEGORIA_TRABALHADOR", "CODIGO_BANCO", "CODIGO_AGENCIA",
    "DIGITO_AGENCIA", "CONTA_BANCARIA", "DIGITO_CONTA_BANCARIA", "TIPO_CONTA", "ESTAGIARIO", "NUMERO_REGISTRO",
    "NUMERO_CHAPEIRA", "NUMERO_CARTAO", "NUMERO_FOLHA", "CONTA_FGTS", "CODIGO_BANCO_FGTS", "CODIGO_AGENCIA_FGTS",
    "DIGITO_AGENCIA_FGTS", "DIGITO_CONTA_FGTS", "SALARIO", "ID_CAGED_ADMISSAO", "DATA_ADMISSAO",
    "DATA_INICIO_EXPERIENCIA", "DATA_FINAL_EXPERIENCIA", "DIAS_PRIMEIRO_PERIODO", "DIAS_PRORROGACAO",
    "DATA_INICIO_PRORROGACAO", "DATA_FINAL_PRORROGACAO", "SALARIO_CONTRATUAL", "APRENDIZ",
    "CONTRIBUICAO_SINDICAL_ADMISSAO", "DATA_ULTIMO_EXAME", "PERIODICIDADE_EXAME", "POSSUI_ADICIONAL_PERICULOSIDAD",
    "POSSUI_ADICIONAL_INSALUBRIDADE", "PERCENTUAL_INSALUBRIDADE", "CONTRIBUI_PREVIDENCIA", "CONTRIBUI_MENSALIDADE",
    "CONTRIBUI_CONFEDERATIVA", "CONTRIBUI_SINDICAL", "UTILIZA_VALE_TRANSPORTE", "UTILIZA_VALE_REFEICAO",
    "RECEBE_CESTA_BASICA", "RECEBE_ADIANTAMENTO_SALARIAL", "RECEBE_HORA_EXTRA", "RECEBE_GRATIFICACAO_FUNCAO",
    "CARTAO_PONTO_AUTOMATICO", "DATA_DEMISSAO", "ID_CAUSA_DEMISSAO", "DATA_AVISO_PREVIO", "ID_TIPO_AVISO",
    "ID_CAGED_DEMISSAO", "MOTIVO_DEMISSAO", "CUSTO_HORA_NORMAL", "CUSTO_HORA_EXTRA", "CUSTO_HORA_TERCEIRO",
    "GERENTE_VENDAS", "ALTERAR_FINANCEIRO_MATRICULA",
};

// Written when the row is made, never by the modify.
const char* const kSoInsere[] = {"TIPO_FUNCIONARIO", "CODIGO_ESTABELECIMENTO", "CODIGO_SECAO", "GERENTE_VENDAS",
                                 "ALTERAR_FINANCEIRO_MATRICULA", "APONTAMENTO_BIS", "MOTIVO_DEMISSAO", "SALARIO"};

// Gives the column list for one kind of statement: the table's columns followed by the profile's,
// less those of kSoInsere when the row is modified. A column added to kColunasLinha therefore
// reaches both insert and modify unless it is also named in kSoInsere.
std::vector<std::string> Colunas(bool insere) {
  std::vector<std::string> colunas;
  std::vector<std::string> todas(std::begin(kColunasLinha), std::end(kColunasLinha));
  for (const std::string& c : ColunasPerfil()) todas.push_back(c);
  for (const std::string& c : todas)
    if (insere || std::none_of(std::begin(kSoInsere), std::end(kSoInsere), [&c](const char* x) { return c == x; }))
      colunas.push_back(c);
  return colunas;
}

// The order matters: NULLS FIRST puts an admission with no dismissal date ahead of the dismissed
// ones, and these follow from the latest dismissal back. The form works on the first row, so it
// opens on the current admission when there is one. The (+) joins keep an employee who has no
// ledger account or cost object.
const std::string kSelectFuncionario = SelectFuncionario(
    kTag,
    ", F.PERMITE_IMPRESSAO_2_VIA, CC.CONTA NUMERO_CONTA, CC.DESCRICAO DESCRICAO_CONTA, "
    "OC.DESCRICAO DESCRICAO_OBJETO_CUSTO",
    ", KORVA_FIS.CONTA_CONTABIL CC, KORVA_GER.OBJETO_CUSTO OC",
    "AND CC.CODIGO_CONTA_CONTABIL(+) = F.CONTA_CONTABIL AND OC.CODIGO_OBJETO_CUSTO(+) = F.CODIGO_OBJETO_CUSTO "
    "AND F.ID_ENTIDADE = :ID_ENTIDADE AND F.TIPO = 'PR' "
    // 0 takes any registration number and company.
    "AND (:CODIGO_RE = 0 OR F.CODIGO_RE = :CODIGO_RE) "
    "AND (:CODIGO_EMPRESA = 0 OR F.CODIGO_EMPRESA = :CODIGO_EMPRESA) "
    "ORDER BY F.DATA_DEMISSAO DESC NULLS FIRST, F.CODIGO_FUNCIONARIO DESC");



}  // namespace

// Works out the trial period, whose two parts together are held to 90 days; both ends count as
// days worked. Admission on 1 March with 30 days ends on 30 March; with no extension given, 90 -
// 30 = 60 days run from 31 March to 29 May. The first period itself is not cut, even when it is
// longer than 90.
TExperiencia CalculaExperiencia(TDateTime admissao, int primeiro_periodo, std::optional<int> prorrogacao) {
  TExperiencia e;
  e.inicio = admissao;
  // The admission day is day one, hence the minus one: 30 days from the 1st end on the 30th.
  e.final = admissao + primeiro_periodo - 1;
  // A missing extension means all that is left of the 90 days, while a given 0 means no extension
  // at all.
  int dias = prorrogacao.value_or(90 - primeiro_periodo);
  if (dias > 0) {
    // A first period of 45 with an extension of 60 would make 105 days, so the extension becomes
    // 45. With a first period over 90 this gives a negative number, which the next test catches.
    if (dias + primeiro_periodo > 90) dias = 90 - primeiro_periodo;
    e.inicio_prorrogacao = e.final + 1;
    e.final_prorrogacao = *e.inicio_prorrogacao + dias - 1;
  }
  // Not an else of the test above, because the cut to 90 can itself bring the days to zero or
  // below after the extension dates were set. With 90 first days and 10 of extension, dias becomes
  // 0 and both dates are taken away again.
  if (dias <= 0) {
    dias = 0;
    e.inicio_prorrogacao.reset();
    e.final_prorrogacao.reset();
  }
  e.dias_prorrogacao = dias;
  return e;
}

// The order of the steps counts: the data sets come first, then the lists and controls, then the
// events. AbreQuery is last because it reopens list queries and sets CheckBox1, which must exist
// by then. The two zeros ask for the party's rows of any registration number and company.
TF_Entidade2_Funcionario::TF_Entidade2_Funcionario(TComponent* owner, TMestreEntidade* master)
    : TF_Entidade2_FormularioTipo(owner, master, TTipo::Funcionario, kTag) {
  SetName("F_Entidade2_Funcionario");
  SetCaption("Funcionário");
  SetWidth(1020);
  SetHeight(700);
  F_Entidade2_Funcionario = this;
  // Read once here and kept for the life of the form; the enabling, the tab's visibility and the
  // before-post step rely on this same answer.
  pode_perfil_ = PodeAlterarPerfil();
  CriaDados();
  CriaListas();
  CriaControles();
  LigaEventos();
  B_Novo->SetVisible(false);
  PageControl1->SetActivePage(tsGeral);
  AbreQuery(master_->CampoEntidade("ID_ENTIDADE")->AsFloat(), 0, 0);
}

// The global pointer is cleared only if it still points here, so that destroying an older form
// does not lose a newer one that took its place.
TF_Entidade2_Funcionario::~TF_Entidade2_Funcionario() {
  if (F_Entidade2_Funcionario == this) F_Entidade2_Funcionario = nullptr;
}

// Declares the main query with its handlers and write statements. Insert and modify are built from
// different column lists, since some columns are written only when the row is made; the delete
// comes from the same builder as the modify.
void TF_Entidade2_Funcionario::CriaDados() {
  const TDeclaredDataSet funcionario = DeclareDataSet(
      this, {.query_name = "qryFuncionario",
             .update_name = "usqlFuncionario",
             .source_name = "dsFuncionario",
             .select = kSelectFuncionario,
             .key = "CODIGO_FUNCIONARIO",
             .after_insert = DataSetHandler(this, &TF_Entidade2_Funcionario::qryFuncionarioAfterInsert),
             .before_post = DataSetHandler(this, &TF_Entidade2_Funcionario::qryFuncionarioBeforePost)});
  qryFuncionario = funcionario.query;
  dsFuncionario = funcionario.source;
  const std::vector<std::string> insere_colunas = Colunas(true), altera_colunas = Colunas(false);
  // The pointers look into the strings of the vector passed in, so that vector has to outlive
  // their use. This is why the two column lists are named locals and not temporaries.
  auto ponteiros = [](const std::vector<std::string>& v) {
    std::vector<const char*> p;
    for (const std::string& s : v) p.push_back(s.c_str());
    return p;
  };
  // The pairs replace a column's own parameter with an expression: the birth date is written from
  // NASCIMENTO_ENTIDADE, the field that the form fills from the party, and
  // ALTERAR_FINANCEIRO_MATRICULA starts at 0.
  const TWriteStatements escrita_insere =
      TableWriteStatements("KORVA_RH.FUNCIONARIO", ponteiros(insere_colunas), "CODIGO_FUNCIONARIO", kTag,
                           {{"ALTERAR_FINANCEIRO_MATRICULA", "0"}, {"DATA_NASCIMENTO", ":NASCIMENTO_ENTIDADE"}});
  // On a modify, an empty LIBERACAO_MODO is stored as 'N'. ALTERAR_FINANCEIRO_MATRICULA needs no
  // expression here, because the modify list leaves it out.
  const TWriteStatements escrita_altera = TableWriteStatements(
      "KORVA_RH.FUNCIONARIO", ponteiros(altera_colunas), "CODIGO_FUNCIONARIO", kTag,
      {{"LIBERACAO_MODO", "NVL(:LIBERACAO_MODO, 'N')"}, {"DATA_NASCIMENTO", ":NASCIMENTO_ENTIDADE"}});
  funcionario.update->InsertSQL().SetText(escrita_insere.insert);
  funcionario.update->ModifySQL().SetText(escrita_altera.modify);
  funcionario.update->DeleteSQL().SetText(escrita_altera.remove);
  AplicaAoGravar(qryFuncionario);
  qryFuncionario->OnUpdateError = std::bind_front(&TF_Entidade2_Funcionario::RegistroUpdateError, this);
  // Set at each opening, not once, because AbreQuery closes and reopens the query and the fields
  // are reached by name only when it is open.
  qryFuncionario->AfterOpen = [this](TDataSet*) {
    for (const char* c : {"SALARIO", "SALARIO_CONTRATUAL", "CUSTO_HORA_NORMAL", "CUSTO_HORA_EXTRA",
                          "CUSTO_HORA_TERCEIRO"})
      qryFuncionario->FieldByName(c)->SetDisplayFormat(",#0.00");
    qryFuncionario->FieldByName("PERCENTUAL_INSALUBRIDADE")->SetDisplayFormat(",0.00");
  };
  // A fixed list from DUAL, with no table behind it. Its numbers are what TIPO_DEFICIENCIA stores,
  // so they must not be renumbered.
  qryTipoDeficiencia = NovaQuery(
      this, "qryTipoDeficiencia",
      "SELECT 1 TIPO_DEFICIENCIA, 'Fisíca' DESCRICAO FROM DUAL UNION ALL SELECT 2, 'Auditiva' FROM DUAL "
      "UNION ALL SELECT 3, 'Visual' FROM DUAL UNION ALL SELECT 4, 'Mental' FROM DUAL "
      "UNION ALL SELECT 5, 'Múltipla' FROM DUAL UNION ALL SELECT 6, 'Reabilitado' FROM DUAL ORDER BY 1");
  qryParametroFolha = NovaQuery(this, "qryParametroFolha",
                                "SELECT PERMITE_PERSONALIZAR_FPAS FROM KORVA_RH.PARAMETRO_FOLHA "
                                "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
}

// Loads the party's rows and brings the dependent lists into step with the one now current. The
// main query has to be opened first, as the lists take their key from it. A zero in codigo_re or
// codigo_empresa switches that filter off in the select.
void TF_Entidade2_Funcionario::AbreQuery(double id_entidade, double codigo_re, double codigo_empresa) {
  qryFuncionario->Close();
  qryFuncionario->ParamByName("ID_ENTIDADE")->SetValue(Variant(id_entidade));
  qryFuncionario->ParamByName("CODIGO_RE")->SetValue(Variant(codigo_re));
  qryFuncionario->ParamByName("CODIGO_EMPRESA")->SetValue(Variant(codigo_empresa));
  qryFuncionario->Open();
  AtualizaGridEmpresa(-1);
  AtualizaGridSubordinados(-1);
  qryFuncObjCusto->Close();
  // With no row the key is 0 and not null, so the query is still opened with a definite number.
  qryFuncObjCusto->ParamByName("CODIGO_FUNCIONARIO")->SetValue(CodigoFuncionario().IsNull() ? Variant(0.0)
                                                                                            : CodigoFuncionario());
  qryFuncObjCusto->Open();
  AtualizaGridDependente(-1);
  AbreRegistroDemissoes();
  // "Pagamento Orçamento" follows the stored mode.
  const std::string orcamento =
      qryFuncionario->IsEmpty() ? "" : Trim(qryFuncionario->FieldByName("APROVACAO_ORCAMENTO")->AsString());
  // The click handler is taken off while the box is set, so that showing the stored mode does not
  // count as the user's click. It is put back right after. An empty mode or 'N' leaves the box
  // clear; another value checks it.
  auto clique = std::exchange(CheckBox1->OnClick, nullptr);
  CheckBox1->SetChecked(!orcamento.empty() && orcamento != "N");
  CheckBox1->OnClick = std::move(clique);
  RegrasPerfil(true);
}

// The current row's code, or null when there is none. A row being inserted counts as a row even
// though the data set may still be empty, so its new code is given.
Variant TF_Entidade2_Funcionario::CodigoFuncionario() const {
  if (qryFuncionario->IsEmpty() && qryFuncionario->State() != dsInsert) return Variant::Null();
  return qryFuncionario->FieldByName("CODIGO_FUNCIONARIO")->Value();
}

// Payroll is in use only when the setting is exactly "1" once trimmed; a missing setting means no.
bool TF_Entidade2_Funcionario::FolhaPagamento() const {
  const Variant v = PegaConfiguracao("utiliza_folha_pagamento");
  return !v.IsNull() && Trim(v.AsString()) == "1";
}

// The numbering mode of CODIGO_RE: "E" copies the employee's code, "R" goes on from the highest
// number, and any other value, an empty one included, draws from a sequence.
std::string TF_Entidade2_Funcionario::ModoRegistro() const {
  return Trim(VarToStr(PegaConfiguracao("CODIGO_RE_FUNCIONARIO")));
}

void TF_Entidade2_Funcionario::Legenda() {
  // A row being inserted has no code or name of its own yet, as this runs at the start of the
  // after-insert step, so the party's are shown.
  if (qryFuncionario->State() == dsInsert || qryFuncionario->IsEmpty())
    SetCaption("Funcionário: " + master_->CampoEntidade("CODIGO_ENTIDADE")->AsString() + " - " +
               master_->CampoEntidade("NOME")->AsString());
  else
    SetCaption("Funcionário: " + qryFuncionario->FieldByName("CODIGO_FUNCIONARIO")->AsString() + " - " +
               qryFuncionario->FieldByName("NOME")->AsString());
}

// Refreshes what depends on the company and ends with the enabling, so callers need not do that
// themselves. The payroll parameters follow the row's company, while the line of business that
// picks the order approval control follows the current company; the two can differ.
void TF_Entidade2_Funcionario::AtualizaParametros() {
  PageControl1->SetActivePage(tsGeral);
  qryParametroFolha->Close();
  TField* empresa = qryFuncionario->FieldByName("CODIGO_EMPRESA");
  // A party with no row, or a row whose company is not chosen yet, falls back on the current
  // company.
  qryParametroFolha->ParamByName("CODIGO_EMPRESA")
      ->SetValue(qryFuncionario->IsEmpty() || empresa->IsNull() ? EmpresaAtual() : empresa->Value());
  qryParametroFolha->Open();
  Legenda();
  // The two approval controls exclude each other: exactly one is visible, according to the line of
  // business.
  const bool agri = RamoAtividadeEmpresa(static_cast<double>(EmpresaAtual().AsInteger())) == "AGRI";
  RB_Aprova_Pedido_AGR->SetVisible(agri);
  RB_Aprova_Pedido->SetVisible(!agri);
  qryTipoDeficiencia->Close();
  qryTipoDeficiencia->Open();
  HabilitaPorEstado();
}

// What may be changed follows the row's state: an active party's current
// admission is edited; a dismissed admission, an admission viewed from the
// dismissal list and an inactive party's rows are only shown (readmission
// stays for a dismissed current admission of an active party); the company
// is chosen only for a new row.
void TF_Entidade2_Funcionario::HabilitaPorEstado() {
  const bool demitido = !qryFuncionario->IsEmpty() && !qryFuncionario->FieldByName("DATA_DEMISSAO")->IsNull();
  const bool edita = Editavel() && !demitido && !VisaoDemissao();
  // The two sweeping calls come first and the single controls after them. Reversed, the sweeps
  // would undo the finer rules below, such as the company being closed on a stored row.
  HabilitaControles(this, edita);
  AtualizaComponente(edita);
  // The grid stays enabled for a dismissed admission of an active party, so its rows can still be
  // looked through; AtualizaComponente has already made it read-only in that case.
  cxGrid1->SetEnabled(Editavel());
  const bool nova = qryFuncionario->State() == dsInsert || qryFuncionario->IsEmpty();
  dbeEmpresa->SetEnabled(edita && nova);
  sbPesquisaEmpresa->SetEnabled(edita && nova);
  dbeEmpresa->SetColor(edita && nova ? clWindow : clMenu);
  // Read-only instead of disabled: a user without the profile right still sees the name but cannot
  // type over it.
  dbeUserName->SetReadOnly(!edita || !pode_perfil_);
  sbPesquisaUserName->SetEnabled(edita && pode_perfil_);
  btnExecutarCopia->SetEnabled(edita && pode_perfil_);
  btnFuncionario->SetEnabled(edita && pode_perfil_);
  sbReadimitirFuncionario->SetEnabled(Editavel() && demitido && !VisaoDemissao());
  // There is something to save only while the row is in edit or insert; afterwards
  // dsFuncionarioDataChange keeps the button up to date.
  B_Grava->SetEnabled(edita && EmEdicao(qryFuncionario));
  // Leaving and returning must stay possible on rows that are only shown, whatever the sweep above
  // did to these buttons.
  B_Sair->SetEnabled(true);
  B_Retornar->SetEnabled(true);
  HabilitaExclusoes();
}

// Walks through the components the form owns and switches the data-bound editors of the classes
// listed. A control of another class keeps its state, so a new kind of editor has to be added to
// the test to follow the row's state.
void TF_Entidade2_Funcionario::AtualizaComponente(bool ativa) {
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* c = Components(i);
    const bool editor = dynamic_cast<TDBEdit*>(c) || dynamic_cast<TDBRadioGroup*>(c) ||
                        dynamic_cast<TDBCheckBox*>(c) || dynamic_cast<TDBValueEdit*>(c) ||
                        dynamic_cast<TDBLookupComboBox*>(c) || dynamic_cast<TDBComboBox*>(c);
    if (!editor) continue;
    auto* controle = static_cast<TControl*>(c);
    controle->SetEnabled(ativa);
    // Only the plain edits change colour, so a closed one can be told from one that is open but
    // empty.
    if (auto* edit = dynamic_cast<TDBEdit*>(c)) edit->SetColor(ativa ? clWindow : clInactiveBorder);
  }
  // Does not follow ativa: the dismissal list can be consulted whenever it has rows, even when the
  // current row cannot be edited.
  SpeedButton1->SetEnabled(Q_RegistroDemissoes->Active() && !Q_RegistroDemissoes->IsEmpty());
  cxGrid1->SetReadOnly(!ativa);
}

// ---- A new row --------------------------------------------------------------------------------

void TF_Entidade2_Funcionario::qryFuncionarioAfterInsert() {
  TDataSet* q = qryFuncionario;
  // Without the flag, each value set below would reach PerfilClick through the data change event
  // as if the user had changed it.
  const TAplicando aplicando(aplicando_);
  Legenda();
  q->FieldByName("ID_ENTIDADE")->SetValue(master_->CampoEntidade("ID_ENTIDADE")->Value());
  q->FieldByName("SITUACAO")->SetAsString("A");
  q->FieldByName("TIPO")->SetAsString("PR");
  // The profile's defaults come before the form's own, so where both set a field the later value
  // here stands.
  PadroesPerfil(q);
  q->FieldByName("CASADO_BRASILEIRO")->SetValue(Variant(0.0));
  q->FieldByName("SEXO")->SetAsString("F");
  q->FieldByName("DEFICIENTE_FISICO")->SetValue(Variant(0.0));
  q->FieldByName("TIPO_DEFICIENCIA")->Clear();
  q->FieldByName("DIAS_PRIMEIRO_PERIODO")->SetValue(Variant(30.0));
  q->FieldByName("PERIODICIDADE_EXAME")->SetValue(Variant(6.0));
  q->FieldByName("TIPO_CONTA")->SetAsString("S");
  for (const char* c : {"RECEBE_ADIANTAMENTO_SALARIAL", "RECEBE_HORA_EXTRA", "CONTRIBUI_CONFEDERATIVA",
                        "CONTRIBUI_SINDICAL"})
    q->FieldByName(c)->SetValue(Variant(1.0));
  for (const char* c : {"PERCENTUAL_INSALUBRIDADE", "POSSUI_ADICIONAL_PERICULOSIDAD", "POSSUI_ADICIONAL_INSALUBRIDADE",
                        "CONTRIBUI_PREVIDENCIA", "CONTRIBUI_MENSALIDADE", "UTILIZA_VALE_TRANSPORTE",
                        "UTILIZA_VALE_REFEICAO", "RECEBE_CESTA_BASICA", "RECEBE_GRATIFICACAO_FUNCAO",
                        "CARTAO_PONTO_AUTOMATICO", "APRENDIZ", "CONTRIBUICAO_SINDICAL_ADMISSAO", "ESTAGIARIO"})
    q->FieldByName(c)->SetValue(Variant(0.0));
  // A copy of the party's address as it is now; these fields have the same names on both sides.
  for (const char* c : {"CEP", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "E_MAIL", "FONE"})
    q->FieldByName(c)->SetAsString(master_->CampoEntidade(c)->AsString());
  q->FieldByName("NASCIMENTO_ENTIDADE")->SetValue(master_->CampoEntidade("DATA_NASCIMENTO")->Value());
  q->FieldByName("RG_INSCRICAO")->SetValue(master_->CampoEntidade("NUMERO_RG")->Value());
  const Variant id = master_->CampoEntidade("ID_ENTIDADE")->Value();
  // The party's first row reuses the party's own id as its code; later ones draw a new code, since
  // the id is already taken as a key. Party 500 gets employee 500 on its first admission and, say,
  // 812 on the next. Rows of whatever TIPO count.
  tinha_registros_ = !ValorDaChave("SELECT 1 FROM KORVA_RH.FUNCIONARIO WHERE ID_ENTIDADE = :CHAVE", id).IsNull();
  q->FieldByName("CODIGO_FUNCIONARIO")
      ->SetValue(tinha_registros_ ? Variant(ProximoSequencial("KORVA_VEN.SQ_ENTIDADE")) : id);
  // In mode "R" no company is chosen yet, so the number is drawn from the whole table for now;
  // dbeEmpresaExit replaces it with the company's next one.
  const std::string modo = ModoRegistro();
  if (modo == "E")
    q->FieldByName("CODIGO_RE")->SetValue(q->FieldByName("CODIGO_FUNCIONARIO")->Value());
  else if (modo == "R")
    q->FieldByName("CODIGO_RE")->SetValue(ProximoRegistro(Variant::Null()));
  else
    q->FieldByName("CODIGO_RE")->SetValue(Variant(ProximoSequencial("KORVA_RH.SQ_CODIGO_RE")));
}

// 'R' numbering: one more than the company's highest number (the whole
// table's when no company is given), read under the table's exclusive lock
// so that two sessions never draw the same number: the lock is held until
// the master's transaction ends.
Variant TF_Entidade2_Funcionario::ProximoRegistro(const Variant& empresa) {
  // The lock has to come before the highest number is read. Taken afterwards, another session
  // could insert between the reading and the lock, and both would hold the same number.
  auto trava = ConsultaCadastro("LOCK TABLE KORVA_RH.FUNCIONARIO IN EXCLUSIVE MODE");
  trava->ExecSQL();
  // An empty set gives MAX null, null plus one stays null, and NVL turns it into 1. With 57 as the
  // highest number the answer is 58; gaps below the highest are not filled.
  auto q = ConsultaCadastro(empresa.IsNull()
                                ? "SELECT NVL(MAX(CODIGO_RE) + 1, 1) FROM KORVA_RH.FUNCIONARIO"
                                : "SELECT NVL(MAX(CODIGO_RE) + 1, 1) FROM KORVA_RH.FUNCIONARIO "
                                  "WHERE CODIGO_EMPRESA = :EMPRESA");
  if (!empresa.IsNull()) q->ParamByName("EMPRESA")->SetValue(empresa);
  q->Open();
  return q->IsEmpty() ? Variant::Null() : q->Fields(0)->Value();
}

// ---- Company chosen ---------------------------------------------------------------------------

std::pair<Variant, Variant> TF_Entidade2_Funcionario::FpasDaEmpresa() {
  auto q = ConsultaCadastro("SELECT F.CODIGO_FPAS, F.DESCRICAO FROM KORVA_RH.FPAS F, KORVA_RH.PARAMETRO_FOLHA P "
                            "WHERE P.ID_FPAS = F.ID_FPAS AND P.CODIGO_EMPRESA = :CHAVE");
  q->ParamByName("CHAVE")->SetValue(qryFuncionario->FieldByName("CODIGO_EMPRESA")->Value());
  q->Open();
  if (q->IsEmpty()) return {Variant::Null(), Variant::Null()};
  return {q->Fields(0)->Value(), q->Fields(1)->Value()};
}

// Fills what follows from the company: its name, its FPAS when payroll is in use, and in mode "R"
// the registration number. Pesquisa comes here too, through SaiCodigo, so a company picked from
// the search acts like a typed one.
void TF_Entidade2_Funcionario::dbeEmpresaExit(TComponent*) {
  if (!EmEdicao(qryFuncionario)) return;
  TField* empresa = qryFuncionario->FieldByName("CODIGO_EMPRESA");
  if (empresa->IsNull()) return;
  qryFuncionario->FieldByName("RAZAO_SOCIAL_EMPRESA")
      ->SetValue(PegaValorCampo("KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", NumeroDigitado(empresa)));
  if (FolhaPagamento()) {
    const auto [codigo, descricao] = FpasDaEmpresa();
    qryFuncionario->FieldByName("CODIGO_FPAS")->SetValue(codigo);
    qryFuncionario->FieldByName("DESCRICAO_FPAS")->SetValue(descricao);
  }
  // On a stored row the number is drawn again only if the company differs from the one read, so
  // passing through the edit leaves the number alone. A new row counts as changed. The comparison
  // is made on text, which also copes with a null old value.
  const bool mudou = qryFuncionario->State() == dsInsert || VarToStr(empresa->OldValue()) != VarToStr(empresa->Value());
  if (mudou && ModoRegistro() == "R") {
    const Variant proximo = ProximoRegistro(empresa->Value());
    if (!proximo.IsNull()) qryFuncionario->FieldByName("CODIGO_RE")->SetValue(proximo);
  }
}

// ---- Checks before post -----------------------------------------------------------------------

void TF_Entidade2_Funcionario::qryFuncionarioBeforePost() {
  TDataSet* q = qryFuncionario;
  const TAplicando aplicando(aplicando_);
  auto campo = [q](const char* nome) { return q->FieldByName(nome); };
  // 1. The party already has a row of this company.
  if (q->State() == dsInsert) {
    // Made only on insert, as a stored row would find itself. The type is part of the test, so a
    // row of another TIPO in the same company does not stand in the way.
    auto outro = ConsultaCadastro(
        "SELECT CODIGO_FUNCIONARIO, NOME FROM KORVA_RH.FUNCIONARIO WHERE ID_ENTIDADE = :ID "
        "AND CODIGO_EMPRESA = :EMPRESA AND TIPO = :TIPO");
    outro->ParamByName("ID")->SetValue(campo("ID_ENTIDADE")->Value());
    outro->ParamByName("EMPRESA")->SetValue(campo("CODIGO_EMPRESA")->Value());
    outro->ParamByName("TIPO")->SetValue(campo("TIPO")->Value());
    outro->Open();
    if (!outro->IsEmpty())
      Recusa(MensagemFuncionarioJaCadastrado(q), tsGeral, dbeEmpresa, mtInformation);
  }
  // 2. Another party's row with the same numeric reference.
  if (!CampoVazio(campo("REFERENCIA_NUMERICA"))) {
    // Rows of the same party are left out, so a readmitted employee may keep the old reference.
    auto ref = ConsultaCadastro(
        "SELECT CODIGO_FUNCIONARIO, NOME FROM KORVA_RH.FUNCIONARIO WHERE REFERENCIA_NUMERICA = :REF "
        "AND ID_ENTIDADE <> :ID ORDER BY CODIGO_FUNCIONARIO");
    ref->ParamByName("REF")->SetValue(campo("REFERENCIA_NUMERICA")->Value());
    ref->ParamByName("ID")->SetValue(campo("ID_ENTIDADE")->Value());
    ref->Open();
    if (!ref->IsEmpty())
      Recusa(MensagemReferenciaCadastrada(q, ref.get()), tsGeral, DBEdit56, mtInformation);
  }
  // 3. A driver's address, CNH and PIS, when the commercial parameters ask
  // for them and the payroll is in use.
  const Variant motorista = PegaConfiguracao("CODIGO_FUNCAO_MOTORISTA");
  // Applies only if the row's function is the one configured for drivers, compared as trimmed
  // text, and the payroll tab is visible; that tab is shown by FormShow according to the setting.
  if (!motorista.IsNull() && !CampoVazio(campo("CODIGO_FUNCAO")) &&
      Trim(VarToStr(motorista)) == Trim(campo("CODIGO_FUNCAO")->AsString()) && tbsFolhaPagamento->TabVisible()) {
    // The obligation is read for the current company, not for the company of the row; a missing
    // parameter or a value other than 1 asks for nothing.
    const Variant obriga = ValorDaChave(
        "SELECT OBRIGATORIO_MOTORISTA_CTE FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CHAVE", EmpresaAtual());
    if (!obriga.IsNull() && obriga.AsInteger() == 1) {
      const char* const kMotorista[][2] = {
          {"ENDERECO", "É obrigatório informar Endereço quando parâmetro Comercial obriga validar os dados do motorista!"},
          {"CNH", "É obrigatório informar CNH quando parâmetro Comercial obriga validar os dados do motorista!"},
          {"NUMERO_PIS",
           "É obrigatório informar O número do PIS quando parâmetro Comercial obriga validar os dados do motorista!"}};
      for (const auto& [coluna, mensagem] : kMotorista)
        if (CampoVazio(campo(coluna))) Recusa(mensagem, nullptr, nullptr, mtInformation);
    }
  }
  // 4. The registration number is free in its company.
  VerificaRegistro();
  // 5. The SEFIP occurrence's id from its code; a code that matches none is
  // refused rather than saved as no occurrence.
  const Variant sefip =
      CampoVazio(campo("CODIGO_OCORRENCIA_SEFIP"))
          ? Variant::Null()
          : PegaValorCampo("KORVA_RH.OCORRENCIA_SEFIP", "ID_OCORRENCIA_SEFIP", "CODIGO_OCORRENCIA_SEFIP", "",
                           NumeroDigitado(campo("CODIGO_OCORRENCIA_SEFIP")));
  if (sefip.IsNull() && !CampoVazio(campo("CODIGO_OCORRENCIA_SEFIP"))) {
    // The inner page is turned first because Recusa is given only the outer tab; otherwise the
    // edit to be corrected could lie on a hidden page.
    PageControl3->SetActivePage(TabSheet8);
    Recusa("ATENÇÃO! Ocorrência SEFIP não localizada. Por favor verifique.", tbsFolhaPagamento,
           dynamic_cast<TWinControl*>(FindComponent("DBEdit46")));
  }
  // An empty code arrives here as null, so clearing the code on the form also clears the stored
  // id.
  campo("ID_OCORRENCIA_SEFIP")->SetValue(sefip);
  // 6. The profile's flags tied to another.
  NormalizaPerfil(q, CheckBox1->Checked());
  // 7. Ids from the codes edited.
  IdsDosCodigos(q);
  // 8. The ledger account.
  VerificaContaContabil();
  // 9. The first exam on the admission date.
  if (campo("DATA_ULTIMO_EXAME")->IsNull() && !campo("DATA_ADMISSAO")->IsNull() &&
      VarToStr(campo("DATA_ADMISSAO")->Value()) != VarToStr(admissao_ao_entrar_) && !admissao_ao_entrar_.IsEmpty())
    campo("DATA_ULTIMO_EXAME")->SetValue(campo("DATA_ADMISSAO")->Value());
  // 10. The deficiency's type.
  if (campo("DEFICIENTE_FISICO")->AsInteger() == 0)
    campo("TIPO_DEFICIENCIA")->Clear();
  else if (campo("TIPO_DEFICIENCIA")->IsNull())
    Recusa("Informar o Tipo da Deficiência !", nullptr, nullptr, mtInformation);
  // 11. The cattle purchase cancelling as read, and the user name trimmed.
  if (campo("CANCELAR_ORDEM_COMPRA_GADO")->IsNull())
    campo("CANCELAR_ORDEM_COMPRA_GADO")->SetValue(campo("CANCELAR_OC_GADO")->Value());
  // Spaces around the name would make it differ from the same name without them.
  if (!campo("USERNAME")->IsNull()) campo("USERNAME")->SetAsString(Trim(campo("USERNAME")->AsString()));
  // 12. The insurer exists.
  if (!campo("ID_SEGURADORA")->IsNull() &&
      ValorDaChave("SELECT 1 FROM KORVA_FIS.SEGURADORA WHERE ID_SEGURADORA = :CHAVE", campo("ID_SEGURADORA")->Value())
          .IsNull())
    Recusa("ATENÇÃO! Seguradora não localizada. Por favor verifique.", nullptr, nullptr);
  // The profile is an access right: a user who may not change profiles
  // leaves it as stored, whatever reached the row.
  if (!pode_perfil_) PreservaPerfil(q);
  // 13. A dismissed employee gives no database user a profile.
  if (campo("SITUACAO")->AsString() == "D") campo("USERNAME")->Clear();
}

// 'R' numbering: a number another row of the company holds is replaced by
// the company's next one, when the user agrees; the number is read under the
// table's lock.
void TF_Entidade2_Funcionario::VerificaRegistro() {
  // The other numbering modes take their number from the employee's code or from a sequence, and
  // are not checked here.
  if (ModoRegistro() != "R") return;
  TDataSet* q = qryFuncionario;
  TField* registro = q->FieldByName("CODIGO_RE");
  if (registro->IsNull()) return;
  auto outro = ConsultaCadastro("SELECT CODIGO_FUNCIONARIO, NOME FROM KORVA_RH.FUNCIONARIO "
                                "WHERE CODIGO_EMPRESA = :EMPRESA AND CODIGO_RE = :RE AND CODIGO_FUNCIONARIO <> :CODIGO");
  const Variant empresa = q->FieldByName("CODIGO_EMPRESA")->Value();
  // Locked before looking for a holder, so that the answer still holds when the row is written.
  // ProximoRegistro asks for the same lock again, which the same transaction already has.
  auto trava = ConsultaCadastro("LOCK TABLE KORVA_RH.FUNCIONARIO IN EXCLUSIVE MODE");
  trava->ExecSQL();
  outro->ParamByName("EMPRESA")->SetValue(empresa);
  outro->ParamByName("RE")->SetValue(registro->Value());
  // The row's own code is left out; otherwise an unchanged stored row would clash with itself.
  outro->ParamByName("CODIGO")->SetValue(q->FieldByName("CODIGO_FUNCIONARIO")->Value());
  outro->Open();
  if (outro->IsEmpty()) return;
  // If 57 is already held and the company's highest number is 90, the user is offered 91.
  const Variant proximo = ProximoRegistro(empresa);
  const std::string pergunta = "Número de Registro " + registro->AsString() + " já cadastrado para o funcionário \"" +
                               UpperCase(outro->FieldByName("NOME")->AsString()) + "\", na empresa " +
                               q->FieldByName("CODIGO_EMPRESA")->AsString() + " - " +
                               q->FieldByName("RAZAO_SOCIAL_EMPRESA")->AsString() + ", será gravado o número " +
                               VarToStr(proximo) + ", confirma o novo número?";
  // A no brings forward the page of the number and its edit before the exception stops the post,
  // so that the user can type another one and the row stays in edit.
  if (MessageDlg(pergunta, mtConfirmation, {mbYes, mbNo}) != mrYes) {
    PageControl1->SetActivePage(tbsFolhaPagamento);
    PageControl3->SetActivePage(TabSheet8);
    if (auto* edit = dynamic_cast<TWinControl*>(FindComponent("DBEdit53"))) FocaControle(edit);
    throw EAbort();
  }
  registro->SetValue(proximo);
}

// The account of the row's company (or of a company it is a branch of): an
// inactive one or one that is not of the last level is refused.
void TF_Entidade2_Funcionario::VerificaContaContabil() {
  TDataSet* q = qryFuncionario;
  if (CampoVazio(q->FieldByName("NUMERO_CONTA"))) {
    q->FieldByName("CONTA_CONTABIL")->Clear();
    return;
  }
  // The account may also belong to a company that has the row's company as a branch. When several
  // match, the one with the lowest code is used, as only the first row is read.
  auto conta = ConsultaCadastro(
      "SELECT C.CODIGO_CONTA_CONTABIL, C.ATIVA, KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) "
      "FILHOS FROM KORVA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :CONTA AND (C.CODIGO_EMPRESA = :EMPRESA "
      "OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F "
      "WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)) ORDER BY C.CODIGO_CONTA_CONTABIL");
  conta->ParamByName("CONTA")->SetAsString(Trim(q->FieldByName("NUMERO_CONTA")->AsString()));
  conta->ParamByName("EMPRESA")->SetValue(q->FieldByName("CODIGO_EMPRESA")->Value());
  conta->Open();
  if (conta->IsEmpty()) {
    q->FieldByName("CONTA_CONTABIL")->Clear();
    return;
  }
  if (conta->FieldByName("ATIVA")->AsInteger() == 0) Recusa("A conta contábil não está ativa !", tsGeral, DBEdit2);
  // An account with others beneath it is a grouping one; only an account without children is
  // accepted.
  if (conta->FieldByName("FILHOS")->AsInteger() > 0)
    Recusa("A conta contábil não é do último nível !", tsGeral, DBEdit2);
  q->FieldByName("CONTA_CONTABIL")->SetValue(conta->FieldByName("CODIGO_CONTA_CONTABIL")->Value());
}

// ---- The save ---------------------------------------------------------------------------------

bool TF_Entidade2_Funcionario::GravaFuncionario() {
  return GravaRegistro(qryFuncionario, [this](const TEntidade& entidade) {
    if (!EmEdicao(qryFuncionario)) return;
    qryFuncionario->FieldByName("ID_ENTIDADE")->SetValue(Variant(static_cast<double>(entidade.ID)));
    qryFuncionario->FieldByName("NOME")->SetAsString(entidade.Nome);
  });
}

void TF_Entidade2_Funcionario::B_GravaClick(TComponent*) {
  // The button's state stands for the rules of HabilitaPorEstado, so a call that does not come
  // from a click obeys them too.
  if (!B_Grava->Enabled()) return;
  if (GravaFuncionario()) {
    SetModalResult(mrOk);
    // The company can be chosen only for a new row, and after the save the row is no longer new.
    dbeEmpresa->SetEnabled(false);
    sbPesquisaEmpresa->SetEnabled(false);
    dbeEmpresa->SetColor(clMenu);
  }
}

// Reacts to changes in the row: a change of one field is passed to the profile rules, and the save
// button then follows the edit state. Rows that are only shown are left out at the start.
void TF_Entidade2_Funcionario::dsFuncionarioDataChange(TDataSource*, TField* Field) {
  if (!qryFuncionario->Active() || VisaoDemissao() || !Editavel()) return;
  // Field is null when the change concerns the whole record, and then there is no single field to
  // react to. The flag stops recursion, since PerfilClick may set other fields and each of these
  // would call this handler again.
  if (Field && !aplicando_) {
    const TAplicando aplicando(aplicando_);
    PerfilClick(Field->FieldName());
  }
  if (qryFuncionario->IsEmpty() && qryFuncionario->State() != dsInsert) return;
  // For a dismissed row the button keeps the state that HabilitaPorEstado gave it.
  if (qryFuncionario->FieldByName("DATA_DEMISSAO")->IsNull()) B_Grava->SetEnabled(EmEdicao(qryFuncionario));
}

// Before a tab's action that needs the stored row: a party without a row
// gets one, an edited row is saved.
void TF_Entidade2_Funcionario::GaranteLinha() {
  // Only opens the insert, which runs the after-insert defaults; nothing is stored until Preambulo
  // saves it.
  if (qryFuncionario->IsEmpty() && qryFuncionario->State() != dsInsert) qryFuncionario->Insert();
}

bool TF_Entidade2_Funcionario::Preambulo() {
  GaranteLinha();
  // True when there was nothing to save or the save succeeded. On false the caller should give up
  // its action, as the stored row it needs may not exist.
  return !EmEdicao(qryFuncionario) || GravaFuncionario();
}

// ---- Show, close ------------------------------------------------------------------------------

void TF_Entidade2_Funcionario::FormShow(TComponent*) {
  tbsPermissoes->SetTabVisible(pode_perfil_);
  TabSheet9->SetTabVisible(false);
  tbsFolhaPagamento->SetTabVisible(FolhaPagamento());
  PageControl1->SetActivePage(tsGeral);
  B_Retornar->SetVisible(false);
  AtualizaParametros();
  const bool nova = qryFuncionario->State() == dsInsert || qryFuncionario->IsEmpty();
  const bool demitido = !nova && !qryFuncionario->FieldByName("DATA_DEMISSAO")->IsNull();
  // Edit comes between two rounds of enabling: AtualizaParametros has done the first, and
  // HabilitaPorEstado is repeated because the row's state has just changed.
  if (!nova && Editavel() && !demitido && !EmEdicao(qryFuncionario)) qryFuncionario->Edit();
  HabilitaPorEstado();
  if (Editavel() && !demitido) {
    // The row is already in edit, so the enabling has just switched the button on. It is turned
    // off again because the user has changed nothing yet; the first field change brings it back.
    B_Grava->SetEnabled(false);
    FocaControle(nova ? static_cast<TWinControl*>(dbeEmpresa) : dbeObjCusto);
  }
  RegrasPerfil(true);
  auto legenda = ConsultaCadastro(
      "SELECT 'Permite alterar Romaneio já Integrado' || CASE NVL(LAYOUT_EXPORTACAO_DADOS, 0) "
      "WHEN 1 THEN ' no Roteirizador' WHEN 2 THEN ' no Roteirizador Visilog' WHEN 3 THEN ' no Pathfind' "
      "ELSE '' END LEGENDA FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");
  // The caption depends on the current company's export layout: a null, 0 or a number not listed
  // adds nothing to the text. Without a parameter row the caption stays as it was.
  legenda->ParamByName("EMPRESA")->SetValue(EmpresaAtual());
  legenda->Open();
  if (!legenda->IsEmpty()) ckbPermiteAlterarRomaneioIntegrado->SetCaption(legenda->Fields(0)->AsString());
}

// Loads what a tab needs only when it is opened. The payroll parameters are reopened with the
// company last set by AtualizaParametros.
void TF_Entidade2_Funcionario::PageControl1Change(TComponent*) {
  qryParametroFolha->Close();
  qryParametroFolha->Open();
  if (PageControl1->ActivePage() == tsDocumentos) CarregaFoto();
  if (PageControl1->ActivePage() == tbsPermissoes) {
    PageControl2->SetActivePage(PageControl2->Pages(0));
    MostraModos();
  }
  if (PageControl1->ActivePage() == tbsFolhaPagamento) {
    PageControl3->SetActivePage(TabSheet8);
    // A stored row without an FPAS takes the company's. This can put the row in edit merely by
    // opening the tab, so it is done only for an active party's admission that is not dismissed.
    if (qryFuncionario->FieldByName("CODIGO_FPAS")->IsNull() && !qryFuncionario->IsEmpty()) {
      const auto [codigo, descricao] = FpasDaEmpresa();
      if (!codigo.IsNull() && Editavel() && qryFuncionario->FieldByName("DATA_DEMISSAO")->IsNull()) {
        if (!EmEdicao(qryFuncionario)) qryFuncionario->Edit();
        qryFuncionario->FieldByName("CODIGO_FPAS")->SetValue(codigo);
        qryFuncionario->FieldByName("DESCRICAO_FPAS")->SetValue(descricao);
      }
    }
    PageControl3Change(PageControl3);
  }
  // Repeated at the end because the payroll branch may have moved the row into edit.
  HabilitaPorEstado();
}

void TF_Entidade2_Funcionario::FormCloseQuery(TComponent*, bool& CanClose) {
  // A row that is only shown has nothing to save, so the form closes without a question; the same
  // goes for a dismissed admission below.
  if (VisaoDemissao() || !Editavel()) return;
  if (!qryFuncionario->IsEmpty() && !qryFuncionario->FieldByName("DATA_DEMISSAO")->IsNull()) return;
  PerguntaAoSair(qryFuncionario, CanClose, [this]() { return GravaFuncionario(); });
}

void TF_Entidade2_Funcionario::FormClose(TComponent*, TCloseAction&) {
  PageControl1->SetActivePage(tsGeral);
  // The lists are closed before the main query, whose row they depend on.
  qryFuncObjCusto->Close();
  qryFuncSubordinado->Close();
  qryFuncEmpresa->Close();
  qryFuncionario->Close();
  // If the list of employments is on screen it is read again, so that it shows what was saved
  // here. Lista may give null, hence the test before use.
  if (TF_Entidade2_Detalhe_Funcionario_Empresa* lista = Lista(); lista && lista->Visible()) {
    lista->MainTable->Close();
    lista->MainTable->Open();
  }
}

TF_Entidade2_Detalhe_Funcionario_Empresa* TF_Entidade2_Funcionario::Lista() const {
  return F_Entidade2_Detalhe_Funcionario_Empresa;
}

// ---- Lookups ----------------------------------------------------------------------------------

void TF_Entidade2_Funcionario::Pesquisa(const TCodigo& c) {
  auto* edit = static_cast<TDBEdit*>(FindComponent(c.edit));
  auto* botao = static_cast<TSpeedButton*>(FindComponent(c.botao));
  // A disabled button means that the row's state forbids the change, so the search is not even
  // opened.
  if (!botao->Enabled()) return;
  const bool empresa = std::string(c.campo) == "CODIGO_EMPRESA";
  if (edit->CanFocus()) FocaControle(edit);
  TQuery* q = F_PesquisaGlobal->Query;
  q->Close();
  q->SQL().SetText(c.pesquisa);
  // The searches differ in what they filter by, so a parameter is set only if the entry's SQL has
  // it.
  if (q->Params().FindParam("codigo_funcionario"))
    q->ParamByName("codigo_funcionario")->SetValue(CodigoFuncionario().IsNull() ? Variant(0.0) : CodigoFuncionario());
  if (q->Params().FindParam("codigo_empresa"))
    q->ParamByName("codigo_empresa")->SetValue(qryFuncionario->FieldByName("CODIGO_EMPRESA")->Value());
  F_PesquisaGlobal->ResultField = c.resultado;
  // The search mode is read from the SQL itself: a text containing :wordsearch, in lower case,
  // turns it on.
  F_PesquisaGlobal->WordSearch = std::string(c.pesquisa).find(":wordsearch") != std::string::npos;
  Variant valor = F_PesquisaGlobal->Open();
  // Null means nothing was chosen; the row is left as it was and is not put in edit.
  if (valor.IsNull()) return;
  if (empresa && !edit->CanFocus()) return;
  // The search returns the CAGED code, but the column stores the id, so it is translated before
  // being set.
  if (std::string(c.campo) == "ID_CAGED_ADMISSAO")
    valor = PegaValorCampo("KORVA_RH.CAGED", "ID_CAGED", "CODIGO_CAGED", "", valor);
  // Put in edit only once a value has been chosen; a party with no row gets a new one here,
  // defaults included.
  if (!EmEdicao(qryFuncionario)) {
    if (qryFuncionario->IsEmpty())
      qryFuncionario->Insert();
    else
      qryFuncionario->Edit();
  }
  qryFuncionario->FieldByName(c.campo)->SetValue(valor);
  SaiCodigo(c);
}

// Fills the description belonging to a code, for typed and searched values alike. The company has
// its own, longer step; an entry with no description field needs nothing more.
void TF_Entidade2_Funcionario::SaiCodigo(const TCodigo& c) {
  if (!EmEdicao(qryFuncionario)) return;
  if (std::string(c.campo) == "CODIGO_EMPRESA") {
    dbeEmpresaExit(nullptr);
    return;
  }
  if (!c.descricao[0]) return;
  TField* codigo = qryFuncionario->FieldByName(c.campo);
  if (CampoVazio(codigo)) return;
  qryFuncionario->FieldByName(c.descricao)->SetValue(PegaValorCampo(c.tabela, c.coluna, c.chave, "", NumeroDigitado(codigo)));
  // The job also determines the CBO number, which is fetched with the same code.
  if (std::string(c.campo) == "ID_CARGO")
    qryFuncionario->FieldByName("NUMERO_CBO")
        ->SetValue(PegaValorCampo("KORVA_RH.CARGO", "NUMERO_CBO", "ID_CARGO", "", NumeroDigitado(codigo)));
}

// An inactive cost object, or one that does not exist, is refused as the
// edit is left.
void TF_Entidade2_Funcionario::dbeObjCustoExit(TComponent*) {
  if (!EmEdicao(qryFuncionario) || CampoVazio(qryFuncionario->FieldByName("CODIGO_OBJETO_CUSTO"))) return;
  TField* codigo = qryFuncionario->FieldByName("CODIGO_OBJETO_CUSTO");
  qryFuncionario->FieldByName("DESCRICAO_OBJETO_CUSTO")
      ->SetValue(PegaValorCampo("KORVA_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO", "", NumeroDigitado(codigo)));
  const Variant ativo = ValorDaChave("SELECT ATIVO FROM KORVA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :CHAVE",
                              NumeroDigitado(codigo));
  // Null covers a code that does not exist, so it is refused together with an inactive one.
  if (ativo.IsNull() || ativo.AsInteger() == 0) {
    MessageDlg("Objeto de Custo não esta Ativo!!", mtWarning, {mbOK});
    FocaControle(dbeObjCusto);
    // Stops whatever was to follow the exit, so the user stays on the edit until the code is
    // changed or emptied.
    throw EAbort();
  }
}

// The number is checked by a database function, where 0 means invalid; an empty one is not
// checked. Unlike the cost object's exit this raises nothing: it warns and brings the focus back.
void TF_Entidade2_Funcionario::dbePisPasepExit(TComponent*) {
  const std::string pis = Trim(dbePisPasep->Text());
  if (pis.empty()) return;
  auto v = ConsultaCadastro("SELECT KORVA.VALIDA_PIS(:PIS) RESULT FROM DUAL");
  v->ParamByName("PIS")->SetAsString(pis);
  v->Open();
  if (v->Fields(0)->AsInteger() == 0) {
    MessageDlg("Número do PIS/PASEP Inválido!", mtError, {mbOK});
    FocaControle(dbePisPasep);
  }
}

// One more than the highest numeric reference of every row.
void TF_Entidade2_Funcionario::SpeedButton2Click(TComponent*) {
  if (!EmEdicao(qryFuncionario) || !SpeedButton2->Enabled()) return;
  // With no reference yet the answer is 1; with 412 as the highest it is 413. The number is not
  // reserved, so the before-post step still compares it with the rows of other parties.
  auto q = ConsultaCadastro("SELECT NVL(MAX(REFERENCIA_NUMERICA), 0) + 1 FROM KORVA_RH.FUNCIONARIO");
  q->Open();
  qryFuncionario->FieldByName("REFERENCIA_NUMERICA")->SetValue(q->Fields(0)->Value());
  if (DBEdit56->CanFocus()) FocaControle(DBEdit56);
}

// The sales-agent kind form: the agent record (defaults of a new agent, the
// agent type and team commission, the six lookups, the checks before post),
// its save, the wholesale/retail choice, editability and the checks when the
// form closes. The lists are in representante_listas.cpp, the controls in
// entidade2_representante_controles.cpp.
#include "registry/agents_carriers/entidade2_representante.h"

#include <functional>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/detail_grid_common.h"
#include "core/lookup/f_pesquisa_global2.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/rtl/exceptions.h"
#include "registry/agents_carriers/regras_representante.h"
#include "registry/agents_carriers/representante_clientes.h"
#include "registry/agents_carriers/representante_detalhes.h"
#include "registry/agents_carriers/representante_listas.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"
#include "registry/entities/relacao_tipo.h"

namespace {

// The form edits the single agent row that belongs to the master form's party. The row may not
// exist yet: GaranteRegistro inserts it or puts it in edit mode when a change begins, and
// GravaRepresentante gives it a code, copies the party's data into it and saves it. Actions that
// need a stored agent call Preambulo first. Post runs qryRepresentanteBeforePost, where a broken
// rule shows its message and aborts the save. The flags mudando_tipo_ and mostrando_senha_ mark
// changes made by code, so that the change handlers do not take them for the user's.
const char* const kColunas[] = {
    "ID_ENTIDADE", "CODIGO_REPRESENTANTE", "NOME", "FANTASIA", "RAZAO_SOCIAL", "NOME_FANTASIA", "ENDERECO",
    "NUMERO", "BAIRRO", "CIDADE", "CEP", "UF", "E_MAIL", "FONE", "FAX", "CAIXA_POSTAL", "TIPO_PESSOA", "CGC_CPF",
    "INSCRICAO_ESTADUAL_RG", "FONE_CELULAR", "COMISSAO", "PERCENTUAL_FATURAMENTO", "PERCENTUAL_RECEBIMENTO",
    "COMISSAO_AVISTA", "COMISSAO_OUTROS", "CODIGO_FUNCIONARIO", "TIPO_AGENTE", "ID_TIPO_COMISSAO",
    "ID_TIPO_COMISSAO_EQUIPE", "VENDA_BALCAO", "VENDA_TELEFONE", "VENDA_VISITA", "VENDA_PADRAO",
    "DESCONTO_CONCEDIDO", "DESCONTO_ESPECIAL", "DESCONTO_PROMOCIONAL", "CODIGO_CONTA_CONTABIL",
    "BLOQUEIO_AUTOMATICO", "VERIFICA_LIMITE_CREDITO", "ID_TIPO_FECHAMENTO_COMISSAO", "RECEBE_COMISSAO_EQUIPE",
    "CODIGO_GERENTE", "PERCENTUAL_LIMITE_PEDIDO", "CODIGO_OBJETO_CUSTO", "SENHA_POCKET",
    "ABATIMENTO_AUTOMATICO_TIT", "PARTICIPA_CAMPANHA_VENDA", "DATA_ALTERACAO_TIPO_COMISSAO",
    "USUARIO_ALTERA_TIPO_COMISSAO", "ACESSAR_COBRANCA", "BASE_COMISSAO_SUPERVISOR"};

// The outer joins keep the agent when a commission type, closing type, account or cost object is
// not set. The joined descriptions, COMPOSICAO and NUMERO_CONTA are not in kColunas: they are
// there to show and to type in, and are not columns of the agent table's write list.
const char kSelectRepresentante[] =
    "SELECT /* PRG #4379 */ R.ID_ENTIDADE, R.CODIGO_REPRESENTANTE, R.NOME, R.FANTASIA, R.RAZAO_SOCIAL, "
    "R.NOME_FANTASIA, R.ENDERECO, R.NUMERO, R.BAIRRO, R.CIDADE, R.CEP, R.UF, R.E_MAIL, R.FONE, R.FAX, "
    "R.CAIXA_POSTAL, R.TIPO_PESSOA, R.CGC_CPF, R.INSCRICAO_ESTADUAL_RG, R.FONE_CELULAR, R.COMISSAO, "
    "R.PERCENTUAL_FATURAMENTO, R.PERCENTUAL_RECEBIMENTO, R.COMISSAO_AVISTA, R.COMISSAO_OUTROS, "
    "R.CODIGO_FUNCIONARIO, R.TIPO_AGENTE, R.ID_TIPO_COMISSAO, R.ID_TIPO_COMISSAO_EQUIPE, R.VENDA_BALCAO, "
    "R.VENDA_TELEFONE, R.VENDA_VISITA, R.VENDA_PADRAO, R.DESCONTO_CONCEDIDO, R.DESCONTO_ESPECIAL, "
    "R.DESCONTO_PROMOCIONAL, R.CODIGO_CONTA_CONTABIL, R.BLOQUEIO_AUTOMATICO, R.VERIFICA_LIMITE_CREDITO, "
    "R.ID_TIPO_FECHAMENTO_COMISSAO, R.RECEBE_COMISSAO_EQUIPE, R.CODIGO_GERENTE, R.PERCENTUAL_LIMITE_PEDIDO, "
    "R.CODIGO_OBJETO_CUSTO, R.SENHA_POCKET, R.ABATIMENTO_AUTOMATICO_TIT, R.PARTICIPA_CAMPANHA_VENDA, "
    "T.DESCRICAO DESCRICAO_TIPO_COMISSAO, TE.DESCRICAO DESCRICAO_TIPO_COMISSAO_EQUIPE, TE.COMPOSICAO, "
    "F.DESCRICAO DESC_TIPO_FECHAMENTO_COMISSAO, C.CONTA NUMERO_CONTA, C.DESCRICAO DESCRICAO_CONTA, "
    "O.DESCRICAO DESCRICAO_OBJ_CUSTO, R.DATA_ALTERACAO_TIPO_COMISSAO, R.USUARIO_ALTERA_TIPO_COMISSAO, "
    "R.ACESSAR_COBRANCA, NVL(R.BASE_COMISSAO_SUPERVISOR, 'C') BASE_COMISSAO_SUPERVISOR "
    "FROM KORVA_FIN.REPRESENTANTE R, KORVA_FIN.TIPO_COMISSAO T, KORVA_FIN.TIPO_COMISSAO TE, "
    "KORVA_FIN.TIPO_FECHAMENTO_COMISSAO F, KORVA_FIS.CONTA_CONTABIL C, KORVA_GER.OBJETO_CUSTO O "
    "WHERE T.ID_TIPO_COMISSAO(+) = R.ID_TIPO_COMISSAO AND TE.ID_TIPO_COMISSAO(+) = R.ID_TIPO_COMISSAO_EQUIPE "
    "AND F.ID_TIPO_FECHAMENTO_COMISSAO(+) = R.ID_TIPO_FECHAMENTO_COMISSAO "
    "AND C.CODIGO_CONTA_CONTABIL(+) = R.CODIGO_CONTA_CONTABIL AND O.CODIGO_OBJETO_CUSTO(+) = R.CODIGO_OBJETO_CUSTO "
    "AND R.ID_ENTIDADE = :ID_ENTIDADE";

const char kTag[] = "/* PRG #4379 */";

// Null, empty and blanks-only text all count as empty.
bool Vazio(const TField* f) { return f->IsNull() || f->AsString().find_first_not_of(' ') == std::string::npos; }

// Null and empty text read as 0, so a flag that was never filled in counts as off and a missing
// agent code becomes 0.
int64_t Inteiro(const Variant& v) { return v.IsNull() || v.AsString().empty() ? 0 : v.AsInteger(); }

}  // namespace

TF_Entidade2_Representante::TF_Entidade2_Representante(TComponent* owner, TMestreEntidade* master)
    : TF_Entidade2_TipoBase(owner), master_(master) {
  SetName("F_Entidade2_Representante");
  SetCaption("Agente");
  // Within a 1024x768 screen: the tabs' captions whole, the grids wide.
  SetWidth(1000);
  SetHeight(700);
  // Data sets first, then lists, then controls, and the events last, because LigaEventos
  // dereferences the controls and the data source. The events are in place before the query opens,
  // so data changes from then on reach their handlers.
  CriaDados();
  CriaListas();
  CriaControles();
  CriaControlesListas();
  LigaEventos();
  // Read before the customers part is built below, which takes its read-only setting from it once
  // and for all.
  ativa_ = master_->CampoEntidade("ATIVA")->AsInteger() != 0;
  // The party's key selects at most its own agent. A party without one leaves the query open and
  // empty, a state the rest of the form tests for with IsEmpty.
  qryRepresentante->ParamByName("ID_ENTIDADE")->SetValue(master_->CampoEntidade("ID_ENTIDADE")->Value());
  qryRepresentante->Open();
  PageControl1->SetActivePage(tsComissoes);
  PageControl2->SetActivePage(tsCategoriaPedido);
  F_Regiao = NewForm<TF_Entidade2_Representante_Detalhe_Regiao>(this, this);
  F_Linha = NewForm<TF_Entidade2_Representante_Detalhe_Linha>(this, this);
  F_Especie = NewForm<TF_Entidade2_Representante_Detalhe_Especie_Cobranca>(this, this);
  F_Suplente = NewForm<TF_Entidade2_Representante_Detalhe_Suplente>(this, this);
  F_Categoria = NewForm<TF_Entidade2_RepresentanteCateg>(this, this);
  Clientes = new TRepresentanteClientes(
      this, tsClientes, tsHistoricoBloqueio,
      {.codigo_representante = Inteiro(CodigoRepresentante()),
       .somente_leitura = somente_consulta_ || !ativa_,
       .permite_manutencao = [this]() { return master_->Verifica_Permissao_Manutencao_Agente(); },
       .antes_de_adicionar = [this]() {
         // A customer row needs a stored agent code. Preambulo saves a new or changed agent first,
         // and only then is the code handed on; if the save throws, the addition does not take
         // place.
         Preambulo();
         Clientes->SetCodigoRepresentante(Inteiro(CodigoRepresentante()));
         return true;
       }});
}

TF_Entidade2_Representante::~TF_Entidade2_Representante() = default;

void TF_Entidade2_Representante::CriaDados() {
  // The write statements take NOME from RAZAO_SOCIAL and FANTASIA from NOME_FANTASIA, so the two
  // pairs of columns cannot drift apart. The party's data set is declared as parent through
  // ID_ENTIDADE.
  const TDeclaredDataSet representante = DeclareDataSet(
      this, {.query_name = "qryRepresentante",
             .update_name = "usqlRepresentante",
             .source_name = "dsRepresentante",
             .select = kSelectRepresentante,
             .write = TableWriteStatements("KORVA_FIN.REPRESENTANTE", kColunas, "ID_ENTIDADE", kTag,
                                           {{"NOME", ":RAZAO_SOCIAL"}, {"FANTASIA", ":NOME_FANTASIA"}}),
             .key = "ID_ENTIDADE",
             .parent = master_->FonteEntidade()->DataSet(),
             .parent_key = "ID_ENTIDADE",
             .after_insert = DataSetHandler(this, &TF_Entidade2_Representante::qryRepresentanteAfterInsert),
             .before_post = DataSetHandler(this, &TF_Entidade2_Representante::qryRepresentanteBeforePost)});
  qryRepresentante = representante.query;
  dsRepresentante = representante.source;

  // Holds the details of the commission type now chosen on the agent. LeTipoComissao reopens it
  // whenever that choice changes.
  Q_Tipo_Comissao = NovaQuery(this, "Q_Tipo_Comissao",
                              "SELECT /* PRG #4379 */ T.ID_TIPO_COMISSAO, T.DESCRICAO, T.COMISSAO_FIXA, "
                              "T.COMISSAO_VARIAVEL, T.FATURAMENTO, T.LIQUIDACAO, T.COMPOSICAO, "
                              "DECODE(T.COMPOSICAO, 'S', 'Padrão', 'O', 'Sobre Preço', 'R', 'Repasse', 'Margem') "
                              "METODO FROM KORVA_FIN.TIPO_COMISSAO T WHERE T.ID_TIPO_COMISSAO = :ID_TIPO_COMISSAO");
  // Percentages with two decimals.
  FormataCampos(qryRepresentante, {{"PERCENTUAL_LIMITE_PEDIDO", "##0.00"}});
  FormataCampos(Q_Tipo_Comissao, {{"COMISSAO_FIXA", "##0.00"}, {"COMISSAO_VARIAVEL", "##0.00"},
                                  {"FATURAMENTO", "##0.00"}, {"LIQUIDACAO", "##0.00"}});
  DS_Tipo_Comissao = new TDataSource(this);
  DS_Tipo_Comissao->SetName("DS_Tipo_Comissao");
  DS_Tipo_Comissao->SetDataSet(Q_Tipo_Comissao);
}

void TF_Entidade2_Representante::LigaEventos() {
  using F = TF_Entidade2_Representante;
  OnShow = std::bind_front(&F::FormShow, this);
  OnCloseQuery = std::bind_front(&F::FormCloseQuery, this);
  OnClose = std::bind_front(&F::FormClose, this);
  B_Grava->OnClick = std::bind_front(&F::B_GravaClick, this);
  B_Sair->OnClick = std::bind_front(&F::B_SairClick, this);
  PageControl1->OnChange = std::bind_front(&F::PageControl1Change, this);
  dbrgTipoAgente->OnClick = std::bind_front(&F::dbrgTipoAgenteChange, this);
  dbcbRecebeComissaoEquipe->OnClick = std::bind_front(&F::dbcbRecebeComissaoEquipeClick, this);
  rgTipoAgente->OnClick = std::bind_front(&F::rgTipoAgenteClick, this);
  DBEdit1->OnExit = std::bind_front(&F::DBEdit1Exit, this);
  DBEdit5->OnExit = std::bind_front(&F::DBEdit5Exit, this);
  DBEdit7->OnExit = std::bind_front(&F::DBEdit7Exit, this);
  DBEdit19->OnExit = std::bind_front(&F::DBEdit19Exit, this);
  dbObjCusto->OnExit = std::bind_front(&F::dbObjCustoExit, this);
  dbdtCODIGO_GERENTE->OnExit = std::bind_front(&F::dbdtCODIGO_GERENTEExit, this);
  SpeedButton3->OnClick = std::bind_front(&F::SpeedButton3Click, this);
  SpeedButton4->OnClick = std::bind_front(&F::SpeedButton4Click, this);
  btnTipoComissaoEquipe->OnClick = std::bind_front(&F::btnTipoComissaoEquipeClick, this);
  b_conta->OnClick = std::bind_front(&F::b_contaClick, this);
  b_objCusto->OnClick = std::bind_front(&F::b_objCustoClick, this);
  B_gerente->OnClick = std::bind_front(&F::B_gerenteClick, this);
  dsRepresentante->OnDataChange = std::bind_front(&F::dsRepresentanteDataChange, this);
  dbeSenhaPocket->OnChange = std::bind_front(&F::dbeSenhaPocketChange, this);
}

Variant TF_Entidade2_Representante::CodigoRepresentante() const {
  // A record being inserted may still count as empty, so the insert state is tested as well.
  // Callers take null to mean that there is no agent yet, or one that has not received its code.
  if (!qryRepresentante->Active() || (qryRepresentante->IsEmpty() && qryRepresentante->State() != dsInsert))
    return Variant::Null();
  return qryRepresentante->FieldByName("CODIGO_REPRESENTANTE")->Value();
}

// ---- New record, type and team commission --------------------------------------------------

void TF_Entidade2_Representante::qryRepresentanteAfterInsert() {
  struct Padrao { const char* campo; Variant valor; };
  // Starting values of a new agent: type "R", natural person, commissions and discounts at zero,
  // automatic blocking and the credit limit check on, and an order limit of 20 percent.
  const Padrao padroes[] = {
      {"TIPO_AGENTE", Variant("R")}, {"COMISSAO_AVISTA", Variant(0.0)}, {"COMISSAO", Variant(0.0)},
      {"COMISSAO_OUTROS", Variant(0.0)}, {"PERCENTUAL_FATURAMENTO", Variant(0.0)},
      {"PERCENTUAL_RECEBIMENTO", Variant(0.0)}, {"TIPO_PESSOA", Variant("F")}, {"VENDA_BALCAO", Variant(0.0)},
      {"VENDA_TELEFONE", Variant(0.0)}, {"VENDA_VISITA", Variant(0.0)}, {"VENDA_PADRAO", Variant("BA")},
      {"DESCONTO_PROMOCIONAL", Variant(0.0)}, {"DESCONTO_CONCEDIDO", Variant(0.0)},
      {"DESCONTO_ESPECIAL", Variant(0.0)}, {"BLOQUEIO_AUTOMATICO", Variant(1.0)},
      {"VERIFICA_LIMITE_CREDITO", Variant(1.0)}, {"RECEBE_COMISSAO_EQUIPE", Variant(0.0)},
      {"PERCENTUAL_LIMITE_PEDIDO", Variant(20.0)}, {"ABATIMENTO_AUTOMATICO_TIT", Variant(0.0)},
      {"ACESSAR_COBRANCA", Variant("0")}, {"PARTICIPA_CAMPANHA_VENDA", Variant(0.0)},
      {"BASE_COMISSAO_SUPERVISOR", Variant("C")}};
  // This runs inside the Insert of GaranteRegistro, before that method returns, so the value whose
  // entry started the record is set afterwards and replaces its default.
  for (const Padrao& p : padroes) qryRepresentante->FieldByName(p.campo)->SetValue(p.valor);
}

// A party without an agent row: its first change starts the row.
void TF_Entidade2_Representante::GaranteRegistro() {
  // A record already in edit or insert mode is left alone, so what has been entered so far stays
  // pending.
  if (EmEdicao(qryRepresentante)) return;
  if (qryRepresentante->IsEmpty())
    qryRepresentante->Insert();
  else
    qryRepresentante->Edit();
}

void TF_Entidade2_Representante::dbrgTipoAgenteChange(TComponent*) {
  // Restoring the index further down would call this handler again; the flag ends that inner call
  // at once.
  if (mudando_tipo_) return;
  const std::string novo = dbrgTipoAgente->Value();
  TField* tipo = qryRepresentante->FieldByName("TIPO_AGENTE");
  // Types "G" and "S" are the ones that can receive a team commission; for the others the group
  // box is hidden.
  const bool equipe = novo == "G" || novo == "S";
  if (!equipe && !novo.empty() && novo != tipo->AsString() && Editavel()) {
    // The rule is asked only on a real change to a type without team commission. It gets the
    // stored flag and team type, as these are what may stand in the way.
    const TRegra regra = RegraTipoAgente(novo, Inteiro(qryRepresentante->FieldByName("RECEBE_COMISSAO_EQUIPE")->Value()) == 1,
                                         qryRepresentante->FieldByName("ID_TIPO_COMISSAO_EQUIPE")->AsString());
    if (regra) {
      MessageDlg(regra->mensagem, mtWarning, {mbOK});
      // The stored type goes back on the group.
      mudando_tipo_ = true;
      const std::string guardado = tipo->AsString();
      // The index is looked up by value, since the group's items are captions and its values are
      // the stored codes. The test against the count of values covers items that have no code.
      for (int i = 0; i < dbrgTipoAgente->Items().Count(); ++i)
        if (i < dbrgTipoAgente->Values().Count() && dbrgTipoAgente->Values()[i] == guardado)
          dbrgTipoAgente->SetItemIndex(i);
      mudando_tipo_ = false;
      // The message has been shown, so the abort ends the click quietly. The group box keeps its
      // visibility, because the type has not changed.
      throw EAbort();
    }
  }
  // When the group has no value, the stored type decides.
  gbComissaoEquipe->SetVisible(equipe || (novo.empty() && (tipo->AsString() == "G" || tipo->AsString() == "S")));
}

// The team commission's controls are open only when the agent receives one and the form is
// editable.
void TF_Entidade2_Representante::HabilitaComissaoEquipe(int Recebe) {
  const bool habilita = Recebe == 1 && Editavel();
  DBEdit7->SetEnabled(habilita);
  DBEdit7->SetColor(habilita ? clWindow : clMenu);
  btnTipoComissaoEquipe->SetEnabled(habilita);
  pnlBaseCalculo->SetEnabled(habilita);
  dbrgBaseComissaoSupervisor->SetEnabled(habilita);
  TField* tipo = qryRepresentante->FieldByName("ID_TIPO_COMISSAO_EQUIPE");
  // Clearing needs a record already in edit mode and a type that is really set. Merely showing an
  // agent or changing tabs therefore neither starts an edit nor marks a field as changed.
  if (Recebe == 0 && EmEdicao(qryRepresentante) && !Vazio(tipo) && tipo->AsString() != "0") {
    tipo->Clear();
    qryRepresentante->FieldByName("DESCRICAO_TIPO_COMISSAO_EQUIPE")->Clear();
  }
}

void TF_Entidade2_Representante::dbcbRecebeComissaoEquipeClick(TComponent*) {
  // The box's own state is used here, so the controls follow the click without waiting for the
  // field.
  HabilitaComissaoEquipe(dbcbRecebeComissaoEquipe->Checked() ? 1 : 0);
}

// ---- Lookups and exits ----------------------------------------------------------------------

namespace {

// Gives the first column of the first row, or null when nothing matches. The statement must name
// its one parameter :CHAVE. A COUNT yields a row in any case, so callers that count can read the
// result as a number directly.
Variant Valor(const std::string& sql, const Variant& chave) {
  auto q = ConsultaCadastro(sql);
  q->ParamByName("CHAVE")->SetValue(chave);
  q->Open();
  return q->IsEmpty() ? Variant::Null() : q->Fields(0)->Value();
}

}  // namespace

// Shared by the lookup buttons. `saida` is the exit handler of the edit being filled, called
// directly so that the description follows a choice from the list just as it follows typing.
void TF_Entidade2_Representante::Pesquisa(TDBEdit* edit, const std::string& campo, const std::string& sql,
                                          int resultado, int padrao,
                                          void (TF_Entidade2_Representante::*saida)(TComponent*)) {
  if (!Editavel()) return;
  const Variant valor = F_PesquisaGlobal2->Open(sql, resultado, padrao, 1, pgWordSearch);
  // Nothing chosen: leaving here keeps the record out of edit mode.
  if (valor.IsNull() || valor.AsString().empty()) return;
  // Must come before the value is set and before `saida` runs, because the exit handlers that fill
  // description fields do nothing outside edit mode.
  GaranteRegistro();
  qryRepresentante->FieldByName(campo)->SetValue(valor);
  (this->*saida)(edit);
}

void TF_Entidade2_Representante::LeTipoComissao() {
  // Closed first so that the new key is used when it opens. With no type chosen the comparison
  // with null matches no row and the details stay blank. The list of variable commissions is then
  // reloaded as well.
  Q_Tipo_Comissao->Close();
  Q_Tipo_Comissao->ParamByName("ID_TIPO_COMISSAO")->SetValue(qryRepresentante->FieldByName("ID_TIPO_COMISSAO")->Value());
  Q_Tipo_Comissao->Open();
  AbreLista(Lista("Q_Tipo_Comissao_Variavel"));
}

void TF_Entidade2_Representante::DBEdit1Exit(TComponent*) {
  if (!EmEdicao(qryRepresentante)) return;
  TField* tipo = qryRepresentante->FieldByName("ID_TIPO_COMISSAO");
  // A blank type is allowed, so the user can leave the edit without choosing one.
  if (Vazio(tipo)) return;
  auto q = ConsultaCadastro("SELECT DESCRICAO FROM KORVA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = :CHAVE");
  q->ParamByName("CHAVE")->SetValue(tipo->Value());
  q->Open();
  if (q->IsEmpty()) {
    MessageDlg("Tipo de Comissão não Cadastrado !", mtError, {mbOK});
    // An unknown code sends the user back to the edit. The description and the details below still
    // belong to the last valid type, because neither has been touched.
    FocaControle(DBEdit1);
    return;
  }
  const Variant descricao = q->Fields(0)->Value();
  qryRepresentante->FieldByName("DESCRICAO_TIPO_COMISSAO")->SetValue(descricao);
  LeTipoComissao();
}

// Unlike the commission type, an unknown code gives no message here: Valor returns null and the
// description goes blank.
void TF_Entidade2_Representante::DBEdit5Exit(TComponent*) {
  if (!EmEdicao(qryRepresentante)) return;
  TField* tipo = qryRepresentante->FieldByName("ID_TIPO_FECHAMENTO_COMISSAO");
  if (Vazio(tipo)) return;
  qryRepresentante->FieldByName("DESC_TIPO_FECHAMENTO_COMISSAO")
      ->SetValue(Valor("SELECT DESCRICAO FROM KORVA_FIN.TIPO_FECHAMENTO_COMISSAO "
                       "WHERE ID_TIPO_FECHAMENTO_COMISSAO = :CHAVE",
                       tipo->Value()));
}

void TF_Entidade2_Representante::DBEdit7Exit(TComponent*) {
  if (!EmEdicao(qryRepresentante)) return;
  TField* tipo = qryRepresentante->FieldByName("ID_TIPO_COMISSAO_EQUIPE");
  if (Vazio(tipo)) {
    // Without a team type the old description would otherwise remain beside an empty code.
    qryRepresentante->FieldByName("DESCRICAO_TIPO_COMISSAO_EQUIPE")->Clear();
    return;
  }
  auto q = ConsultaCadastro("SELECT DESCRICAO, COMPOSICAO FROM KORVA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = :CHAVE");
  q->ParamByName("CHAVE")->SetValue(tipo->Value());
  q->Open();
  if (q->IsEmpty()) {
    MessageDlg("Tipo de Comissão não Cadastrado !", mtError, {mbOK});
    FocaControle(DBEdit7);
    return;
  }
  qryRepresentante->FieldByName("DESCRICAO_TIPO_COMISSAO_EQUIPE")->SetValue(q->FieldByName("DESCRICAO")->Value());
  // For display only. The check before post reads the method from the type's own row, since this
  // column changes only through this exit.
  qryRepresentante->FieldByName("COMPOSICAO")->SetValue(q->FieldByName("COMPOSICAO")->Value());
}

// The user types the account's number, not its key. Only active accounts give a description;
// judging the account and finding its key are left to qryRepresentanteBeforePost.
void TF_Entidade2_Representante::DBEdit19Exit(TComponent*) {
  if (!EmEdicao(qryRepresentante)) return;
  qryRepresentante->FieldByName("DESCRICAO_CONTA")
      ->SetValue(Valor("SELECT DESCRICAO FROM KORVA_FIS.CONTA_CONTABIL WHERE CONTA = :CHAVE AND ATIVA = 1",
                       qryRepresentante->FieldByName("NUMERO_CONTA")->Value()));
}

void TF_Entidade2_Representante::dbObjCustoExit(TComponent*) {
  if (!EmEdicao(qryRepresentante)) return;
  // A blank or unknown cost object leaves the description null and does not hold the user in the
  // edit.
  qryRepresentante->FieldByName("DESCRICAO_OBJ_CUSTO")
      ->SetValue(Valor("SELECT DESCRICAO FROM KORVA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :CHAVE",
                       qryRepresentante->FieldByName("CODIGO_OBJETO_CUSTO")->Value()));
}

// Fills a label, not a field, so it also works while the record is only being shown. Only agents
// of type "S" or "G" are looked up; for another agent's code no name is found, and the save
// applies the rule.
void TF_Entidade2_Representante::MostraGerente() {
  TField* gerente = qryRepresentante->FieldByName("CODIGO_GERENTE");
  lblGerente->SetCaption(Vazio(gerente) ? std::string()
                                        : Valor("SELECT RAZAO_SOCIAL FROM KORVA_FIN.REPRESENTANTE "
                                                "WHERE CODIGO_REPRESENTANTE = :CHAVE AND TIPO_AGENTE IN ('S', 'G')",
                                                gerente->Value())
                                              .AsString());
}

void TF_Entidade2_Representante::dbdtCODIGO_GERENTEExit(TComponent*) { MostraGerente(); }

void TF_Entidade2_Representante::SpeedButton3Click(TComponent*) {
  Pesquisa(DBEdit1, "ID_TIPO_COMISSAO",
           "SELECT ID_TIPO_COMISSAO \"Código\", DESCRICAO \"Descrição\" FROM KORVA_FIN.TIPO_COMISSAO", 1, 2,
           &TF_Entidade2_Representante::DBEdit1Exit);
}

void TF_Entidade2_Representante::SpeedButton4Click(TComponent*) {
  Pesquisa(DBEdit5, "ID_TIPO_FECHAMENTO_COMISSAO",
           "SELECT ID_TIPO_FECHAMENTO_COMISSAO \"Código\", DESCRICAO \"Descrição\" "
           "FROM KORVA_FIN.TIPO_FECHAMENTO_COMISSAO",
           1, 2, &TF_Entidade2_Representante::DBEdit5Exit);
}

void TF_Entidade2_Representante::btnTipoComissaoEquipeClick(TComponent*) {
  // The method column shows "Margem" for any COMPOSICAO other than S, O or R, the same reading as
  // in Q_Tipo_Comissao.
  Pesquisa(DBEdit7, "ID_TIPO_COMISSAO_EQUIPE",
           "SELECT ID_TIPO_COMISSAO \"Código\", DESCRICAO \"Descrição\", DECODE(COMPOSICAO, 'S', 'Padrão', 'O', "
           "'Sobre Preço', 'R', 'Repasse', 'Margem') \"Método Apuração\" FROM KORVA_FIN.TIPO_COMISSAO",
           1, 2, &TF_Entidade2_Representante::DBEdit7Exit);
}

void TF_Entidade2_Representante::b_contaClick(TComponent*) {
  // Returns the account's number, which NUMERO_CONTA holds, rather than its key. Only active
  // accounts without sub-accounts are offered.
  Pesquisa(DBEdit19, "NUMERO_CONTA",
           "SELECT DISTINCT C.CONTA \"Conta\", C.CLASSIFICACAO \"Classificação\", C.DESCRICAO \"Descrição\" "
           "FROM KORVA_FIS.CONTA_CONTABIL C WHERE C.ATIVA = 1 "
           "AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0 ORDER BY 2",
           1, 3, &TF_Entidade2_Representante::DBEdit19Exit);
}

void TF_Entidade2_Representante::b_objCustoClick(TComponent*) {
  Pesquisa(dbObjCusto, "CODIGO_OBJETO_CUSTO",
           "SELECT CODIGO_OBJETO_CUSTO \"Código\", DESCRICAO \"Descrição\" FROM KORVA_GER.OBJETO_CUSTO ORDER BY 1",
           1, 3, &TF_Entidade2_Representante::dbObjCustoExit);
}

void TF_Entidade2_Representante::B_gerenteClick(TComponent*) {
  // Offers the same types "S" and "G" that MostraGerente accepts, so a choice from this list also
  // gets its name shown.
  Pesquisa(dbdtCODIGO_GERENTE, "CODIGO_GERENTE",
           "SELECT CODIGO_REPRESENTANTE \"Código\", RAZAO_SOCIAL \"Razão Social\", NOME_FANTASIA \"Nome Fantasia\" "
           "FROM KORVA_FIN.REPRESENTANTE WHERE TIPO_AGENTE IN ('S', 'G') ORDER BY 2, 1",
           1, 2, &TF_Entidade2_Representante::dbdtCODIGO_GERENTEExit);
}

// ---- Checks before post and the save --------------------------------------------------------

void TF_Entidade2_Representante::ExigeRegraAgente(const TRegra& regra) {
  // An empty rule means the check has passed. Otherwise the message comes first, the focus moves
  // to the field at fault when the rule names one, and the abort stops the post and with it the
  // save.
  if (!regra) return;
  MessageDlg(regra->mensagem, regra->tipo, {mbOK});
  if (!regra->campo.empty()) FocaControle(ControleDoCampo(*this, dsRepresentante, regra->campo));
  throw EAbort();
}

// Runs inside Post, so each abort in here leaves the record unposted and still in edit mode. The
// checks go in order and the first broken rule ends them.
void TF_Entidade2_Representante::qryRepresentanteBeforePost() {
  TDataSet* q = qryRepresentante;
  TField* recebe = q->FieldByName("RECEBE_COMISSAO_EQUIPE");
  TField* equipe = q->FieldByName("ID_TIPO_COMISSAO_EQUIPE");
  const std::string tipo = q->FieldByName("TIPO_AGENTE")->AsString();
  const bool grupo = tipo == "G" || tipo == "S";
  if (!grupo) {
    // Types other than "G" and "S" lose any team commission left from an earlier type. This has to
    // come before the rule below, which then sees the cleared values.
    recebe->SetValue(Variant(0.0));
    equipe->Clear();
  }
  // The method of the type as registered (the display column follows the edit's exit only).
  const std::string composicao =
      Vazio(equipe) ? std::string()
                    : VarToStr(Valor("SELECT COMPOSICAO FROM KORVA_FIN.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = :CHAVE",
                                     equipe->Value()));
  ExigeRegraAgente(RegraComissaoEquipe(grupo, Inteiro(recebe->Value()) == 1, equipe->AsString(), composicao));
  TField* gerente = q->FieldByName("CODIGO_GERENTE");
  // The manager is optional; when given, the type of that agent is read and passed to the rule. An
  // unknown code finds no type.
  if (!gerente->IsNull())
    ExigeRegraAgente(RegraGerente(true, Valor("SELECT TIPO_AGENTE FROM KORVA_FIN.REPRESENTANTE "
                                              "WHERE CODIGO_REPRESENTANTE = :CHAVE",
                                              gerente->Value())
                                            .AsString()));
  TField* numero = q->FieldByName("NUMERO_CONTA");
  // The typed number leads and the stored key follows it, so emptying the number also removes the
  // key.
  if (Vazio(numero)) {
    q->FieldByName("CODIGO_CONTA_CONTABIL")->Clear();
  } else {
    auto conta = ConsultaCadastro("SELECT CODIGO_CONTA_CONTABIL, ATIVA, "
                             "KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL) FILHOS "
                             "FROM KORVA_FIS.CONTA_CONTABIL WHERE CONTA = :CONTA ORDER BY CODIGO_CONTA_CONTABIL");
    conta->ParamByName("CONTA")->SetAsString(numero->AsString());
    conta->Open();
    // Stays empty when no account has this number, which lets the rule tell an unknown account
    // from an inactive one or one with sub-accounts. A null ATIVA counts as active.
    std::optional<TContaAgente> achada;
    if (!conta->IsEmpty())
      achada = TContaAgente{conta->FieldByName("ATIVA")->IsNull() || Inteiro(conta->FieldByName("ATIVA")->Value()) != 0,
                            static_cast<int>(Inteiro(conta->FieldByName("FILHOS")->Value()))};
    ExigeRegraAgente(RegraContaContabil(achada));
    // Reached after the rule has passed. When several accounts share the number, the query's order
    // makes this the lowest key.
    q->FieldByName("CODIGO_CONTA_CONTABIL")->SetValue(conta->FieldByName("CODIGO_CONTA_CONTABIL")->Value());
  }
  const Variant tipo_comissao = q->FieldByName("ID_TIPO_COMISSAO")->Value();
  // Compared as text with the type last loaded or saved, so null and empty are the same. Only a
  // real change records the server's time and the user: going from type 3 to 5 does, saving 3
  // again does not.
  if (VarToStr(tipo_comissao) != VarToStr(tipoComissaoAnterior)) {
    q->FieldByName("DATA_ALTERACAO_TIPO_COMISSAO")->SetValue(Variant(DataHoraServidor()));
    q->FieldByName("USUARIO_ALTERA_TIPO_COMISSAO")->SetAsString(UsuarioAtual());
  }
}

// Returns true or throws, never false. A rule that fails leaves as an abort, so callers need no
// error branch of their own.
bool TF_Entidade2_Representante::GravaRepresentante() {
  // Taken as failed until the end: whatever throws on the way leaves the flag set.
  falha_gravacao_ = true;
  TEntidade entidade;
  TUnitOfWork escrita(*qryRepresentante->Database());
  try {
    // Must be worked out before GaranteRegistro, which turns the empty query into an insert and so
    // would hide that the agent is new.
    const bool novo = qryRepresentante->IsEmpty() && qryRepresentante->State() != dsInsert;
    GaranteRegistro();
    TField* codigo = qryRepresentante->FieldByName("CODIGO_REPRESENTANTE");
    // An agent that already has a code keeps it, even if the party's code has changed since.
    if (codigo->IsNull() || novo) {
      // The agent code is the party's code, unless another agent holds it.
      const Variant codigo_entidade = master_->CampoEntidade("CODIGO_ENTIDADE")->Value();
      const bool usado = Valor("SELECT COUNT(*) FROM KORVA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :CHAVE",
                               codigo_entidade)
                             .AsInteger() > 0;
      ExigeRegraAgente(RegraCodigoAgente(VarToStr(codigo_entidade), usado));
      codigo->SetValue(codigo_entidade);
    }
    master_->PegaDadosEntidade(entidade);
    struct Copia { const char* campo; const std::string& valor; };
    // The agent row carries its own copy of the party's name, documents and address. They are
    // copied at every save, so changes to the party reach the agent the next time it is saved.
    const Copia copias[] = {
        {"TIPO_PESSOA", entidade.TipoPessoa}, {"CGC_CPF", entidade.CGC}, {"INSCRICAO_ESTADUAL_RG", entidade.IE},
        {"RAZAO_SOCIAL", entidade.Nome}, {"NOME_FANTASIA", entidade.Fantasia}, {"CEP", entidade.CEP},
        {"ENDERECO", entidade.Endereco}, {"NUMERO", entidade.Numero}, {"BAIRRO", entidade.Bairro},
        {"CIDADE", entidade.Cidade}, {"UF", entidade.UF}, {"CAIXA_POSTAL", entidade.CaixaPostal},
        {"E_MAIL", entidade.EMail}, {"FONE", entidade.Fone}, {"FAX", entidade.FAX},
        {"FONE_CELULAR", entidade.Celular}};
    qryRepresentante->FieldByName("ID_ENTIDADE")->SetValue(Variant(static_cast<double>(entidade.ID)));
    for (const Copia& c : copias) qryRepresentante->FieldByName(c.campo)->SetAsString(c.valor);
    // Post runs the checks and fills in the account key, ApplyUpdates sends the row to the
    // database, and the party's relation to the agent kind is ensured in the same unit of work, so
    // agent and relation are committed together.
    qryRepresentante->Post();
    qryRepresentante->ApplyUpdates();
    GaranteRelacaoTipo(Variant(static_cast<double>(entidade.ID)), master_->IdTipo(TTipo::Representante), kTag);
    escrita.Commit();
  } catch (...) {
    // A failure after Post finds the record back in browse mode. Putting it in edit again lets the
    // user correct it and save once more; a failure inside Post has left it in edit already.
    if (qryRepresentante->State() == dsBrowse && !qryRepresentante->IsEmpty()) qryRepresentante->Edit();
    throw;
  }
  // The cached changes are dropped only after the database commit. Earlier, a failed commit would
  // leave nothing to send again.
  qryRepresentante->CommitUpdates();
  falha_gravacao_ = false;
  // The saved type becomes the new point of comparison, so the next save does not record a type
  // change that was already recorded.
  tipoComissaoAnterior = qryRepresentante->FieldByName("ID_TIPO_COMISSAO")->Value();
  return true;
}

// Makes sure a stored agent exists before rows that depend on it are added. An unchanged agent is
// not saved again, and the record is left in edit mode either way.
void TF_Entidade2_Representante::Preambulo() {
  const Variant antes = CodigoRepresentante();
  if (EmEdicao(qryRepresentante) || qryRepresentante->IsEmpty()) GravaRepresentante();
  qryRepresentante->Edit();
  // The code changes mainly when the agent has just been created, from null to its new value. The
  // lists were then opened without an agent and have to be read again; otherwise they stay as they
  // are.
  if (VarToStr(antes) != VarToStr(CodigoRepresentante())) AbreListas();
}

// ---- Wholesale or retail --------------------------------------------------------------------

void TF_Entidade2_Representante::rgTipoAgenteClick(TComponent*) {
  // The flag covers the index set by FormShow, which would otherwise save the agent and write the
  // group row merely on opening.
  if (mudando_tipo_ || !Editavel()) return;
  const int item = rgTipoAgente->ItemIndex();
  // Only the two real choices are stored; with none selected the index is -1.
  if (item != 0 && item != 1) return;
  // The group row is keyed by the agent's code, so the agent must be saved before it.
  Preambulo();
  // The choice joins the master's transaction: it is kept or dropped with it.
  TUnitOfWork escrita(*qryRepresentante->Database());
  auto altera = ConsultaCadastro("UPDATE /* PRG #4379 */ KORVA_VEN.AGRUPAMENTO_AGENTE SET TIPO_AGRUPAMENTO = :TIPO "
                            "WHERE CODIGO_REPRESENTANTE = :CODIGO");
  altera->ParamByName("TIPO")->SetValue(Variant(static_cast<double>(item)));
  altera->ParamByName("CODIGO")->SetValue(CodigoRepresentante());
  altera->ExecSQL();
  // No row updated means the agent has no group row yet, so one is inserted with the next sequence
  // value. Updating first avoids a second row for an agent that already has one.
  if (altera->RowsAffected() == 0) {
    auto insere = ConsultaCadastro("INSERT /* PRG #4379 */ INTO KORVA_VEN.AGRUPAMENTO_AGENTE (ID_AGRUPAMENTO_AGENTE, "
                              "CODIGO_REPRESENTANTE, TIPO_AGRUPAMENTO) VALUES (:ID, :CODIGO, :TIPO)");
    insere->ParamByName("ID")->SetValue(Variant(ProximoSequencial("KORVA_VEN.SQ_AGRUPAMENTO_AGENTE")));
    insere->ParamByName("CODIGO")->SetValue(CodigoRepresentante());
    insere->ParamByName("TIPO")->SetValue(Variant(static_cast<double>(item)));
    insere->ExecSQL();
  }
  escrita.Commit();
}

// ---- Show, editability, close ---------------------------------------------------------------

void TF_Entidade2_Representante::HabilitaLote() {
  TListaAgente& lote = Lista("Q_Numeracao_Pedidos");
  // Only an open and still empty numbering list lets the user add, so the button serves for the
  // first batch.
  b_adiciona_pedidos->SetEnabled(Editavel() && lote.query->Active() && lote.query->IsEmpty());
}

void TF_Entidade2_Representante::Habilita() {
  // In a read-only form everything is switched off, then the exit button is switched on again so
  // that the user can leave.
  if (!Editavel()) {
    HabilitaControles(this, false);
    B_Sair->SetEnabled(true);
    return;
  }
  // Enabling everything comes first, because the lines after it restore the exceptions: the
  // read-only edit, the save button that needs a pending change, the numbering button and the
  // customers' own buttons.
  HabilitaControles(this, true);
  DBEdit6->SetReadOnly(true);
  B_Grava->SetEnabled(EmEdicao(qryRepresentante));
  HabilitaLote();
  // The constructor attaches the events before it creates the customers part, hence the test.
  if (Clientes) Clientes->AtualizaBotoes();
}

void TF_Entidade2_Representante::AbreClientes() {
  // The caption of the document column follows the party's kind, with a neutral text when the kind
  // is neither "J" nor "F".
  const std::string pessoa = master_->CampoEntidade("TIPO_ENTIDADE")->AsString();
  Clientes->SetLegendaDocumento(pessoa == "J" ? "CNPJ" : pessoa == "F" ? "CPF" : "NºDocumento");
  // Without an agent the code passed is 0.
  Clientes->SetCodigoRepresentante(Inteiro(CodigoRepresentante()));
  Clientes->Abre();
  Clientes->AtualizaBotoes();
}

void TF_Entidade2_Representante::FormShow(TComponent*) {
  AbreListas();
  AbreClientes();
  const std::string ramo = RamoAtividadeEmpresa(static_cast<double>(EmpresaAtual().AsInteger()));
  // Two tabs depend on the company's line of business: the sales teams show for "AGRI" and the
  // quotas for "OUTR".
  tsEquipeVendas->SetTabVisible(ramo == "AGRI");
  tsCotas->SetTabVisible(ramo == "OUTR");
  PageControl2->SetActivePage(tsCategoriaPedido);
  // The index is set by code here, and without the flag rgTipoAgenteClick would treat it as a
  // choice to be saved.
  mudando_tipo_ = true;
  const Variant agrupamento =
      Valor("SELECT TIPO_AGRUPAMENTO FROM KORVA_VEN.AGRUPAMENTO_AGENTE WHERE CODIGO_REPRESENTANTE = :CHAVE",
            CodigoRepresentante());
  // An agent without a group row shows the first option; nothing is written until the user clicks.
  rgTipoAgente->SetItemIndex(agrupamento.IsNull() ? 0 : static_cast<int>(agrupamento.AsInteger()));
  mudando_tipo_ = false;
  // Starts afresh at each showing. FormClose passes it to the region rule, so it must cover only
  // what happened since then.
  Excluiu_Regiao_Representante = false;
  if (qryRepresentante->IsEmpty()) {
    // Shown only: the record starts with the first change. An agent of type
    // "R" has no team commission.
    mudando_tipo_ = true;
    dbrgTipoAgente->SetItemIndex(3);
    if (auto* padrao = dynamic_cast<TDBRadioGroup*>(FindComponent("dbrgVendaPadrao"))) padrao->SetItemIndex(0);
    mudando_tipo_ = false;
    gbComissaoEquipe->SetVisible(false);
  }
  // The box appears if the user's employee record allows it. With several records for the same
  // user name the highest value counts, and no record at all counts as not allowed.
  gbAcrescimo->SetVisible(Inteiro(Valor("SELECT MAX(VISUALIZA_PERC_LIMITE_PEDIDO) FROM KORVA_RH.FUNCIONARIO "
                                "WHERE TRIM(USERNAME) = TRIM(:CHAVE)",
                                Variant(UsuarioAtual()))) == 1);
  MostraGerente();
  PageControl3->SetActivePageIndex(0);
  LeTipoComissao();
  // The type as loaded, taken before the user can edit, is what qryRepresentanteBeforePost
  // compares with to detect a change.
  tipoComissaoAnterior = qryRepresentante->FieldByName("ID_TIPO_COMISSAO")->Value();
  // The order matters: Habilita enables all the controls of an editable form, and the team
  // commission's controls are then closed again if the agent does not receive one.
  Habilita();
  HabilitaComissaoEquipe(static_cast<int>(Inteiro(qryRepresentante->FieldByName("RECEBE_COMISSAO_EQUIPE")->Value())));
}

void TF_Entidade2_Representante::PageControl1Change(TComponent*) {
  Habilita();
  // After a tab change saving is allowed even without a pending edit, overriding what Habilita has
  // just set. GravaRepresentante copes with that, as it starts the edit or the insert itself.
  if (Editavel()) B_Grava->SetEnabled(true);
  // Repeated because Habilita has just enabled the team commission's controls together with the
  // rest.
  HabilitaComissaoEquipe(static_cast<int>(Inteiro(qryRepresentante->FieldByName("RECEBE_COMISSAO_EQUIPE")->Value())));
}

void TF_Entidade2_Representante::dsRepresentanteDataChange(TDataSource*, TField* Field) {
  // The save button follows the record's state: on while it is being edited or inserted, off again
  // once it is back in browse mode.
  if (Editavel()) B_Grava->SetEnabled(EmEdicao(qryRepresentante));
  // The masked edit follows the record (a whole-record change, or the column).
  if (!Field || Field->FieldName() == "SENHA_POCKET") {
    // Setting the text fires the edit's change event; the flag keeps that from being taken as
    // typing and from starting an edit.
    mostrando_senha_ = true;
    dbeSenhaPocket->SetText(qryRepresentante->FieldByName("SENHA_POCKET")->AsString());
    mostrando_senha_ = false;
  }
}

void TF_Entidade2_Representante::dbeSenhaPocketChange(TComponent*) {
  if (mostrando_senha_ || !Editavel()) return;
  GaranteRegistro();
  TField* senha = qryRepresentante->FieldByName("SENHA_POCKET");
  // Equal text needs no write, so the field is not marked as changed.
  if (senha->AsString() == dbeSenhaPocket->Text()) return;
  // Writing the field triggers the data-change handler, which sets the edit's text again; the flag
  // keeps that echo from coming back here.
  mostrando_senha_ = true;
  senha->SetAsString(dbeSenhaPocket->Text());
  mostrando_senha_ = false;
}

void TF_Entidade2_Representante::B_GravaClick(TComponent*) {
  // The form closes with mrOk only after a completed save. A broken rule or a database error
  // leaves by exception before the modal result is set, so the form stays open.
  if (B_Grava->Enabled() && GravaRepresentante()) SetModalResult(mrOk);
}

void TF_Entidade2_Representante::B_SairClick(TComponent*) { SetModalResult(mrCancel); }

void TF_Entidade2_Representante::FormCloseQuery(TComponent*, bool& CanClose) {
  // A form that cannot be edited has nothing to save and closes without a question.
  if (!Editavel()) return;
  // The question gets the save as a callback, so saving on close goes through the same checks as
  // the save button.
  PerguntaAoFechar(qryRepresentante, CanClose, [this]() { return GravaRepresentante(); });
}

// The checks run on every close of an editable agent that has a row; a
// party whose agent was never created is not held in the form.
void TF_Entidade2_Representante::FormClose(TComponent*, TCloseAction& Action) {
  if (!Editavel() || CodigoRepresentante().IsNull()) return;
  // Gives true when a rule is broken, after showing its message and cancelling the close through
  // caNone. The checks below stop at the first such rule, so the user sees one message at a time.
  auto mostra = [&](const TRegra& regra) {
    if (!regra) return false;
    MessageDlg(regra->mensagem, regra->tipo, {mbOK});
    Action = caNone;
    return true;
  };
  TQuery* criterios = Lista("Q_PagamentoComissao").query;
  std::vector<TCriterioPagamento> lidos;
  // Reloaded before reading, so the rule judges the stored criteria as they are now. It receives
  // all the rows together, as pairs of company and percentage.
  AbreLista(Lista("Q_PagamentoComissao"));
  for (criterios->First(); !criterios->Eof(); criterios->Next())
    lidos.push_back({criterios->FieldByName("CODIGO_EMPRESA")->AsString(),
                     criterios->FieldByName("PERCENTUAL_PAGAMENTO")->AsFloat()});
  if (mostra(RegraCriteriosPagamento(lidos))) return;
  auto parametros = ConsultaCadastro("SELECT REGIAO_VENDA_AGENTE, AGRUPAMENTO_AGENTE FROM KORVA_VEN.PARAMETROS "
                                "WHERE CODIGO_EMPRESA = :EMPRESA");
  parametros->ParamByName("EMPRESA")->SetValue(EmpresaAtual());
  parametros->Open();
  // A company without a parameter row requires neither a region nor a group, so the form may
  // close.
  if (parametros->IsEmpty()) return;
  const Variant codigo = master_->CampoEntidade("CODIGO_ENTIDADE")->Value();
  const bool exige_regiao = Inteiro(parametros->FieldByName("REGIAO_VENDA_AGENTE")->Value()) == 1;
  // The rule learns both whether the agent has a region now and whether one was deleted since the
  // form was shown. The count is queried only where the company requires regions.
  if (exige_regiao &&
      mostra(RegraRegiaoObrigatoria(
          true,
          Valor("SELECT COUNT(*) FROM KORVA_FIN.REGIAO_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :CHAVE", codigo)
                  .AsInteger() > 0,
          Excluiu_Regiao_Representante)))
    return;
  // The last check: its result is not needed, because a broken rule has already cancelled the
  // close.
  if (Inteiro(parametros->FieldByName("AGRUPAMENTO_AGENTE")->Value()) == 1)
    mostra(RegraAgrupamentoObrigatorio(
        true, Valor("SELECT COUNT(*) FROM KORVA_VEN.AGRUPAMENTO_AGENTE WHERE CODIGO_REPRESENTANTE = :CHAVE", codigo)
                      .AsInteger() > 0));
}

// Built when the program or library is loaded, this object registers the form for the agent kind,
// so that it is opened through that kind and not by its class name.
const TKindFormRegistration kRepresentante(TTipo::Representante,
                                           {.show = ShowKindFormModal<TF_Entidade2_Representante>});

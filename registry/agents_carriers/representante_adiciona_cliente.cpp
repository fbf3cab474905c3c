// The add-customers dialog of a sales agent: its five options, their lookups
// and exit checks, and the links of one OK written as one unit of work.
#include "registry/agents_carriers/representante_adiciona_cliente.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/forms/refusal.h"
#include "core/lookup/f_pesquisa_global.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"

TF_Entidade2_Representante_Adiciona_Cliente* F_Entidade2_Representante_Adiciona_Cliente = nullptr;

namespace {

// Conditions on a customer C of KORVA_FIN.CLIENTE, for the agent :REPRESENTANTE.
// Its region is one of the agent's regions.
const std::string kRegiaoDoAgente =
    "C.SEQUENCIAL_REGIAO_VENDA IN (SELECT RR.SEQUENCIAL_REGIAO_VENDA FROM KORVA_FIN.REGIAO_REPRESENTANTE RR "
    "WHERE RR.CODIGO_REPRESENTANTE = :REPRESENTANTE AND RR.SEQUENCIAL_REGIAO_REPRESENTANT > 0)";
// No link to the agent, active or removed.
const std::string kSemLink =
    "NOT EXISTS (SELECT 1 FROM KORVA_FIN.CLIENTE_REPRESENTANTE CR WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE "
    "AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE)";
// Not blocked: its latest block-history row is no block.
const std::string kNaoBloqueado =
    "NOT EXISTS (SELECT 1 FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H WHERE H.CODIGO_CLIENTE = C.CODIGO_CLIENTE "
    "AND H.TIPO = 'B' AND H.ID_HISTORICO_BLOQUEIO = (SELECT MAX(H2.ID_HISTORICO_BLOQUEIO) "
    "FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2 WHERE H2.CODIGO_CLIENTE = C.CODIGO_CLIENTE))";

// The customers of the agent's regions, of the region :REGIAO and of the
// sector :SETOR unless they are 0.
const std::string kCandidatosRegiao =
    "SELECT C.CODIGO_CLIENTE FROM KORVA_FIN.CLIENTE C WHERE C.SEQUENCIAL_REGIAO_VENDA IN ("
    "SELECT RR.SEQUENCIAL_REGIAO_VENDA FROM KORVA_FIN.REGIAO_REPRESENTANTE RR, KORVA_FIN.REGIAO_VENDA RV "
    "WHERE RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA AND RR.CODIGO_REPRESENTANTE = :REPRESENTANTE "
    "AND RR.SEQUENCIAL_REGIAO_REPRESENTANT > 0 AND (:REGIAO = 0 OR RR.SEQUENCIAL_REGIAO_VENDA = :REGIAO) "
    "AND (:SETOR = 0 OR RV.SEQUENCIAL_SETOR_VENDA = :SETOR)) AND " +
    kSemLink + " AND " + kNaoBloqueado + " ORDER BY C.CODIGO_CLIENTE";
// The customers of another agent (:OUTRO, any link) in this agent's regions.
const std::string kCandidatosAgente =
    "SELECT C.CODIGO_CLIENTE FROM KORVA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE IN (SELECT O.CODIGO_CLIENTE "
    "FROM KORVA_FIN.CLIENTE_REPRESENTANTE O WHERE O.CODIGO_REPRESENTANTE = :OUTRO) AND " +
    kRegiaoDoAgente + " AND " + kSemLink + " AND " + kNaoBloqueado + " ORDER BY C.CODIGO_CLIENTE";
// The customer :OUTRO, on the conditions of its lookup, and not blocked.
const std::string kCandidatoCliente = "SELECT C.CODIGO_CLIENTE FROM KORVA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :OUTRO AND " +
                                      kRegiaoDoAgente + " AND " + kSemLink + " AND " + kNaoBloqueado;

// The key comes from the sequence, which leaves two parameters: IncluiLinks sets the agent once
// and the customer for each row.
const char* const kInsereLink =
    "INSERT INTO KORVA_FIN.CLIENTE_REPRESENTANTE (ID_CLIENTE_REPRESENTANTE, CODIGO_CLIENTE, CODIGO_REPRESENTANTE) "
    "VALUES (KORVA_FIN.SQ_CLIENTE_REPRESENTANTE.NEXTVAL, :CODIGO_CLIENTE, :CODIGO_REPRESENTANTE)";

// The agent's regions, and the distinct sectors of those that count.
const char* const kRegioes =
    "SELECT RV.SEQUENCIAL_REGIAO_VENDA \"Código\", RV.NOME \"Descrição\" FROM KORVA_FIN.REGIAO_REPRESENTANTE RR, "
    "KORVA_FIN.REGIAO_VENDA RV WHERE RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA "
    "AND RR.CODIGO_REPRESENTANTE = :REPRESENTANTE ORDER BY RV.NOME, RV.SEQUENCIAL_REGIAO_VENDA";
// DISTINCT is needed because several regions of the agent may lie in one sector: regions 10 and
// 11, both of sector 3, must show sector 3 once.
const char* const kSetores =
    "SELECT DISTINCT S.SEQUENCIAL_SETOR_VENDA \"Código\", S.NOME \"Descrição\" FROM KORVA_FIN.SETOR_VENDA S, "
    "KORVA_FIN.REGIAO_VENDA RV, KORVA_FIN.REGIAO_REPRESENTANTE RR WHERE S.SEQUENCIAL_SETOR_VENDA = "
    "RV.SEQUENCIAL_SETOR_VENDA AND RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA AND "
    "RR.CODIGO_REPRESENTANTE = :REPRESENTANTE AND RR.SEQUENCIAL_REGIAO_REPRESENTANT > 0 "
    "ORDER BY S.NOME, S.SEQUENCIAL_SETOR_VENDA";

// What each exit check reads for the code :CODIGO (no row: refused).
const char* const kConfereRegiao =
    "SELECT RV.NOME FROM KORVA_FIN.REGIAO_REPRESENTANTE RR, KORVA_FIN.REGIAO_VENDA RV WHERE "
    "RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA AND RR.CODIGO_REPRESENTANTE = :REPRESENTANTE "
    "AND RV.SEQUENCIAL_REGIAO_VENDA = :CODIGO";
// Keeps the same condition on the agent's regions as kSetores, so a sector picked from the lookup
// passes this check and a typed one must be among those the lookup lists. Change the two together.
const char* const kConfereSetor =
    "SELECT S.NOME FROM KORVA_FIN.SETOR_VENDA S WHERE S.SEQUENCIAL_SETOR_VENDA = :CODIGO AND "
    "S.SEQUENCIAL_SETOR_VENDA IN (SELECT RV.SEQUENCIAL_SETOR_VENDA FROM KORVA_FIN.REGIAO_VENDA RV, "
    "KORVA_FIN.REGIAO_REPRESENTANTE RR WHERE RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA "
    "AND RR.CODIGO_REPRESENTANTE = :REPRESENTANTE AND RR.SEQUENCIAL_REGIAO_REPRESENTANT > 0)";
// Another agent with at least one region of this agent.
const std::string kOutrosAgentes =
    " FROM KORVA_FIN.REPRESENTANTE R WHERE "
    "R.CODIGO_REPRESENTANTE <> :REPRESENTANTE AND EXISTS (SELECT 1 FROM KORVA_FIN.REGIAO_REPRESENTANTE O, "
    "KORVA_FIN.REGIAO_REPRESENTANTE P WHERE O.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE AND "
    "P.CODIGO_REPRESENTANTE = :REPRESENTANTE AND O.SEQUENCIAL_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA)";

// `sql` with the agent's code written in (the lookups of the fifth
// generation take no parameters; the code is a number of the form's own).
std::string ComRepresentante(std::string sql, int64_t codigo) {
  // Replaces every occurrence, since kOutrosAgentes alone holds the marker twice; with agent 42
  // each ":REPRESENTANTE" becomes "42". The search goes on after the number just written. The
  // match is on plain text, so `sql` must not hold a longer parameter name that starts with the
  // marker.
  const std::string marca = ":REPRESENTANTE", valor = std::to_string(codigo);
  for (size_t at = sql.find(marca); at != std::string::npos; at = sql.find(marca, at + valor.size()))
    sql.replace(at, marca.size(), valor);
  return sql;
}

// The code as a whole number; 0 means that no code is given, and the checks and queries of the
// dialog rely on that.
int64_t Codigo(const TEditInteiro* edit) { return static_cast<int64_t>(edit->Value()); }

}  // namespace

TF_Entidade2_Representante_Adiciona_Cliente::TF_Entidade2_Representante_Adiciona_Cliente(TComponent* owner,
                                                                                         int64_t codigo_representante)
    : TDetail_Form(owner), codigo_representante_(codigo_representante) {
  SetName("F_Entidade2_Representante_Adiciona_Cliente");
  SetCaption("Adiciona Cliente");
  SetPosition(poScreenCenter);
  // The controls are created before any event is bound to the form, so FormShow finds them in
  // place when it resets them.
  CriaControles();
  OnShow = std::bind_front(&TF_Entidade2_Representante_Adiciona_Cliente::FormShow, this);
  B_OK->OnClick = std::bind_front(&TF_Entidade2_Representante_Adiciona_Cliente::B_OKClick, this);
}

// Builds the five option rows from one table, then binds the events that differ from row to row.
// An option with a code must also be entered in OpcoesComCodigo, in the extras of AtivaCampos and
// in the buttons of EditKeyDown.
void TF_Entidade2_Representante_Adiciona_Cliente::CriaControles() {
  auto* corpo = Painel(this, this, "pnlOpcoes", alClient);
  // One option row: names and captions to create, and the addresses of the form's pointers that
  // receive the new controls.
  struct Linha {
    const char* radio;
    const char* legenda;
    TRadioButton** opcao;
    const char* edit;
    TEditInteiro** campo;
    const char* botao;
    TSpeedButton** pesquisa;
    const char* rotulo;
    TLabel** nome;
  };
  const Linha linhas[] = {
      {"rbRegiaoVenda", "Região de Venda", &rbRegiaoVenda, "edtRegiaoVenda", &edtRegiaoVenda, "btnRegiaoVenda",
       &btnRegiaoVenda, "lblRegiaoVenda", &lblRegiaoVenda},
      {"rbSetorEntrega", "Setor de Entrega", &rbSetorEntrega, "edtSetorEntrega", &edtSetorEntrega,
       "btnSetorEntrega", &btnSetorEntrega, "lblSetorEntrega", &lblSetorEntrega},
      {"rbAgente", "Agente", &rbAgente, "edtAgente", &edtAgente, "btnAgente", &btnAgente, "lblAgente", &lblAgente},
      {"rbTodos", "Todos", &rbTodos, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
      {"rbCliente", "Cliente", &rbCliente, "edtCliente", &edtCliente, "btnCliente", &btnCliente, "lblCliente",
       &lblCliente},
  };
  int top = 12;
  for (const Linha& l : linhas) {
    *l.opcao = NovoControle<TRadioButton>(this, corpo, l.radio, l.legenda);
    (*l.opcao)->SetBounds(12, top + 2, 130, 17);
    (*l.opcao)->OnClick = std::bind_front(&TF_Entidade2_Representante_Adiciona_Cliente::OpcaoClick, this);
    if (l.edit) {
      *l.campo = NovoControle<TEditInteiro>(this, corpo, l.edit);
      (*l.campo)->SetBounds(148, top, 80, 21);
      (*l.campo)->OnKeyDown = std::bind_front(&TF_Entidade2_Representante_Adiciona_Cliente::EditKeyDown, this);
      *l.pesquisa = NovoControle<TSpeedButton>(this, corpo, l.botao, "...");
      (*l.pesquisa)->SetBounds(230, top, 22, 21);
      *l.nome = NovoControle<TLabel>(this, corpo, l.rotulo, "-");
      (*l.nome)->SetBounds(258, top + 3, 300, 15);
    }
    // Rows start at 12, 40, 68, 96 and 124, so `top` ends at 152 and the form's height below is
    // 152 + 90 = 242. A further row makes the form taller by itself.
    top += 28;
  }
  // These come after the loop because it is the loop that creates the buttons and edits. Each exit
  // handler must be set, as Escolhe and B_OKClick call OnExit directly.
  btnRegiaoVenda->OnClick = std::bind_front(&TF_Entidade2_Representante_Adiciona_Cliente::btnRegiaoVendaClick, this);
  btnSetorEntrega->OnClick = std::bind_front(&TF_Entidade2_Representante_Adiciona_Cliente::btnSetorEntregaClick, this);
  btnAgente->OnClick = std::bind_front(&TF_Entidade2_Representante_Adiciona_Cliente::btnAgenteClick, this);
  btnCliente->OnClick = std::bind_front(&TF_Entidade2_Representante_Adiciona_Cliente::btnClienteClick, this);
  edtRegiaoVenda->OnExit = std::bind_front(&TF_Entidade2_Representante_Adiciona_Cliente::edtRegiaoVendaExit, this);
  edtSetorEntrega->OnExit = std::bind_front(&TF_Entidade2_Representante_Adiciona_Cliente::edtSetorEntregaExit, this);
  edtAgente->OnExit = std::bind_front(&TF_Entidade2_Representante_Adiciona_Cliente::edtAgenteExit, this);
  edtCliente->OnExit = std::bind_front(&TF_Entidade2_Representante_Adiciona_Cliente::edtClienteExit, this);
  // The option chosen at first is the one without a code, so the four edits are disabled when the
  // dialog is first shown.
  rbTodos->SetChecked(true);
  SetWidth(590);
  SetHeight(top + 90);
}

// Each showing clears the codes and names left from the one before, while the chosen option stays
// as it was.
void TF_Entidade2_Representante_Adiciona_Cliente::FormShow(TComponent*) { AtivaCampos(); }

void TF_Entidade2_Representante_Adiciona_Cliente::OpcaoClick(TComponent*) { AtivaCampos(); }

std::array<std::pair<TRadioButton*, TEditInteiro*>, 4> TF_Entidade2_Representante_Adiciona_Cliente::OpcoesComCodigo()
    const {
  return {{{rbRegiaoVenda, edtRegiaoVenda}, {rbSetorEntrega, edtSetorEntrega}, {rbAgente, edtAgente}, {rbCliente, edtCliente}}};
}

void TF_Entidade2_Representante_Adiciona_Cliente::AtivaCampos() {
  const auto opcoes = OpcoesComCodigo();
  // Matched to OpcoesComCodigo by position, so both lists must keep the same order: at k = 2 the
  // option and edit are the agent's, and so must be the button and label.
  const std::pair<TSpeedButton*, TLabel*> extras[] = {
      {btnRegiaoVenda, lblRegiaoVenda}, {btnSetorEntrega, lblSetorEntrega}, {btnAgente, lblAgente}, {btnCliente, lblCliente}};
  for (size_t k = 0; k < std::size(opcoes); ++k) {
    const bool ativa = opcoes[k].first->Checked();
    TEditInteiro* edit = opcoes[k].second;
    // Every code goes back to 0, that of the option just chosen included, so a code entered under
    // another option cannot reach the queries at OK.
    edit->SetValue(0);
    edit->SetEnabled(ativa);
    edit->SetColor(ativa ? clWindow : clMenu);
    extras[k].first->SetEnabled(ativa);
    extras[k].second->SetCaption("-");
  }
}

// F3 in an edit works as a click on the lookup button of its row; other keys are left alone.
void TF_Entidade2_Representante_Adiciona_Cliente::EditKeyDown(TComponent* Sender, WORD& Key, TShiftState) {
  if (Key != VK_F3) return;
  const std::pair<TComponent*, TSpeedButton*> botoes[] = {
      {edtRegiaoVenda, btnRegiaoVenda}, {edtSetorEntrega, btnSetorEntrega}, {edtAgente, btnAgente}, {edtCliente, btnCliente}};
  // The button is found by comparing the sender with each edit. Its enabled state is tested so
  // that F3 cannot open the lookup of an option that is not chosen.
  for (const auto& [edit, botao] : botoes)
    if (Sender == edit && botao->Enabled()) botao->Click();
}

// The check shared by the four exit handlers. `sql` must take :CODIGO and :REPRESENTANTE and
// return the name to show as its first column; a query without rows means that the code is not
// acceptable for this agent.
void TF_Entidade2_Representante_Adiciona_Cliente::ConfereCodigo(TEditInteiro* edit, TLabel* rotulo, const std::string& sql,
                                                                const std::string& mensagem) {
  const int64_t codigo = Codigo(edit);
  // Leaving an edit without a code is allowed, so the user can move on to another option;
  // B_OKClick is where a missing code is refused.
  if (codigo == 0) return;
  auto q = ConsultaCadastro(sql);
  q->ParamByName("CODIGO")->SetValue(Variant(static_cast<double>(codigo)));
  q->ParamByName("REPRESENTANTE")->SetValue(Variant(static_cast<double>(codigo_representante_)));
  q->Open();
  if (q->IsEmpty()) {
    // The message comes first, then the focus returns to the edit, and the exception stops
    // whatever asked for the check. In B_OKClick this means that no link is written and the dialog
    // does not close.
    MessageDlg(mensagem, mtInformation, {mbOK});
    FocaControle(edit);
    throw EAbort();
  }
  rotulo->SetCaption(q->Fields(0)->AsString());
}

void TF_Entidade2_Representante_Adiciona_Cliente::edtRegiaoVendaExit(TComponent*) {
  ConfereCodigo(edtRegiaoVenda, lblRegiaoVenda, kConfereRegiao, "Região de Venda Inválida!");
}

void TF_Entidade2_Representante_Adiciona_Cliente::edtSetorEntregaExit(TComponent*) {
  ConfereCodigo(edtSetorEntrega, lblSetorEntrega, kConfereSetor, "Setor de Entrega Inválido!");
}

void TF_Entidade2_Representante_Adiciona_Cliente::edtAgenteExit(TComponent*) {
  // kOutrosAgentes starts at its FROM, so the column goes before it and the condition on the code
  // after it.
  ConfereCodigo(edtAgente, lblAgente,
                "SELECT R.RAZAO_SOCIAL" + kOutrosAgentes + " AND R.CODIGO_REPRESENTANTE = :CODIGO",
                "Representante Inválido!");
}

void TF_Entidade2_Representante_Adiciona_Cliente::edtClienteExit(TComponent*) {
  // The conditions are those of the customer lookup, so a customer already linked to the agent is
  // refused as invalid. Blocking is not tested here: a blocked customer passes, and
  // kCandidatoCliente then leaves it out at OK, with no link written.
  ConfereCodigo(edtCliente, lblCliente,
                "SELECT C.RAZAO_SOCIAL FROM KORVA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :CODIGO AND " + kRegiaoDoAgente +
                    " AND " + kSemLink,
                "Cliente Inválido!");
}

// The first-generation lookup over the agent's own rows (`sql` takes
// :REPRESENTANTE), no search word, the first column chosen.
Variant TF_Entidade2_Representante_Adiciona_Cliente::PesquisaDoAgente(const char* sql) const {
  // The lookup form is a shared object, so its query is closed and each setting used here is given
  // again on every call. The parameter is set after the text because it belongs to the new
  // statement.
  F_PesquisaGlobal->Query->Close();
  F_PesquisaGlobal->Query->SQL().SetText(sql);
  F_PesquisaGlobal->Query->ParamByName("REPRESENTANTE")->SetValue(Variant(static_cast<double>(codigo_representante_)));
  F_PesquisaGlobal->ResultField = 1;
  F_PesquisaGlobal->WordSearch = false;
  return F_PesquisaGlobal->Open();
}

// Takes over a lookup's choice; a null one, meaning nothing was chosen, leaves the edit untouched.
void TF_Entidade2_Representante_Adiciona_Cliente::Escolhe(TEditInteiro* edit, const Variant& escolhido) {
  if (escolhido.IsNull()) return;
  edit->SetValue(escolhido.AsFloat());
  // Setting the value is not leaving the edit, so its exit check is called here to verify the code
  // and show the name.
  edit->OnExit(edit);
}

void TF_Entidade2_Representante_Adiciona_Cliente::btnRegiaoVendaClick(TComponent*) {
  Escolhe(edtRegiaoVenda, PesquisaDoAgente(kRegioes));
}

void TF_Entidade2_Representante_Adiciona_Cliente::btnSetorEntregaClick(TComponent*) {
  Escolhe(edtSetorEntrega, PesquisaDoAgente(kSetores));
}

void TF_Entidade2_Representante_Adiciona_Cliente::btnAgenteClick(TComponent*) {
  // Here the agent's code goes into the text through ComRepresentante, where the region and sector
  // lookups pass it as a parameter.
  Escolhe(edtAgente, F_PesquisaGlobal5->Open(
                         ComRepresentante("SELECT DISTINCT R.CODIGO_REPRESENTANTE \"Código\", R.RAZAO_SOCIAL "
                                          "\"Razão Social\"" + kOutrosAgentes,
                                          codigo_representante_),
                         1, 2, 1, pgWordSearch, ""));
}

void TF_Entidade2_Representante_Adiciona_Cliente::btnClienteClick(TComponent*) {
  // Uses the same two conditions as edtClienteExit, so a customer picked here also passes the
  // check that Escolhe runs on it.
  Escolhe(edtCliente, F_PesquisaGlobal5->Open(
                          ComRepresentante("SELECT C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Razão Social\", "
                                           "C.CGC \"CNPJ/CPF\" FROM KORVA_FIN.CLIENTE C WHERE " +
                                               kRegiaoDoAgente + " AND " + kSemLink,
                                           codigo_representante_),
                          1, 2, 1, pgWordSearch, ""));
}

// Checks the code of the chosen option, demands one where the option needs it, writes the links
// and closes the dialog. An exception from any of these steps skips the modal result at the end,
// so the dialog stays open for a correction.
void TF_Entidade2_Representante_Adiciona_Cliente::B_OKClick(TComponent*) {
  // The tool button takes no focus: a code still being typed becomes the
  // edit's value and is checked as on leaving the edit.
  for (const auto& [opcao, edit] : OpcoesComCodigo())
    if (opcao->Checked()) {
      // Must come before the exit check, which reads the edit's value and would otherwise test the
      // old code instead of the text being typed.
      edit->PostEditValue();
      edit->OnExit(edit);
    }
  // Needed besides the exit check, because ConfereCodigo lets a code of 0 pass.
  auto exige = [](bool informado, const char* mensagem) {
    if (informado) return;
    MessageDlg(mensagem, mtInformation, {mbOK});
    throw EAbort();
  };
  if (rbCliente->Checked()) exige(Codigo(edtCliente) != 0, "Cliente não Informado!");
  if (rbRegiaoVenda->Checked()) exige(Codigo(edtRegiaoVenda) != 0, "Região de Venda não Informada!");
  if (rbSetorEntrega->Checked()) exige(Codigo(edtSetorEntrega) != 0, "Setor de Entrega não Informado!");
  if (rbAgente->Checked()) exige(Codigo(edtAgente) != 0, "Agente não Informado!");
  if (rbRegiaoVenda->Checked() || rbSetorEntrega->Checked() || rbTodos->Checked())
    IncluiLinks(kCandidatosRegiao, rbRegiaoVenda->Checked() ? Codigo(edtRegiaoVenda) : 0,
                rbSetorEntrega->Checked() ? Codigo(edtSetorEntrega) : 0, 0);
  else if (rbAgente->Checked())
    IncluiLinks(kCandidatosAgente, 0, 0, Codigo(edtAgente));
  else if (rbCliente->Checked())
    IncluiLinks(kCandidatoCliente, 0, 0, Codigo(edtCliente));
  // Also reached when no customer met the conditions; `incluidos_` is then 0.
  SetModalResult(mrOk);
}

// Links to the agent each customer the candidate query returns. The query must give the customer's
// code as its first column; `regiao`, `setor` and `outro` are used only where it has a parameter
// of that name.
void TF_Entidade2_Representante_Adiciona_Cliente::IncluiLinks(const std::string& candidatos, int64_t regiao,
                                                              int64_t setor, int64_t outro) {
  // Reset first, so an empty result or a failure does not leave the count of an earlier OK.
  incluidos_ = 0;
  auto q = ConsultaCadastro(candidatos);
  auto valor = [](int64_t v) { return Variant(static_cast<double>(v)); };
  // The candidate queries do not take the same parameters: kCandidatosRegiao has :REGIAO and
  // :SETOR, the other two have :OUTRO. FindParam lets the loop offer all four names and skip those
  // the statement lacks.
  for (const auto& [nome, v] : {std::pair{"REPRESENTANTE", codigo_representante_}, std::pair{"REGIAO", regiao},
                                std::pair{"SETOR", setor}, std::pair{"OUTRO", outro}})
    if (TParam* p = q->Params().FindParam(nome)) p->SetValue(valor(v));
  q->Open();
  // The customers are read whole before the first link is written.
  std::vector<Variant> clientes;
  // The candidate queries test CLIENTE_REPRESENTANTE, the very table the inserts fill, so the list
  // is completed and the query closed before that table changes.
  for (q->First(); !q->Eof(); q->Next()) clientes.push_back(q->Fields(0)->Value());
  q->Close();
  // Nothing to link is not an error: no unit of work is opened and the dialog closes as usual.
  if (clientes.empty()) return;
  auto insere = ConsultaCadastro(kInsereLink);
  insere->ParamByName("CODIGO_REPRESENTANTE")->SetValue(valor(codigo_representante_));
  // Opened on the insert's own database, so that the inserts below belong to it. If one of them
  // throws, Commit is not reached.
  TUnitOfWork inclusao(*insere->Database());
  for (const Variant& cliente : clientes) {
    insere->ParamByName("CODIGO_CLIENTE")->SetValue(cliente);
    insere->ExecSQL();
  }
  inclusao.Commit();
  // Set only after the commit, so a count above 0 stands for links really written: three customers
  // give 3.
  incluidos_ = static_cast<int>(clientes.size());
}

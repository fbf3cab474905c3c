// The customer's sales-agent links and the dialog of one link: the region's
// agents lookup, the exit check, the day controls laid out by the
// periodicity, the day columns the periodicity leaves out cleared at save,
// and the revival of a removed link.
#include "registry/customers/cliente_representante.h"

#include <tuple>
#include <utility>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/forms/refusal.h"
#include "core/lookup/f_pesquisa_global2.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"

namespace {

// Marks a check under way for as long as it lives.
struct TVerificando {
  // Holds the caller's own flag by reference, so the destructor lowers it on each way out, an
  // exception included. It writes false and not the former value: a second guard on the same flag
  // would lower it too early, which is why DBEdit1Exit tests the flag before making its own.
  explicit TVerificando(bool& f) : flag(f) { flag = true; }
  ~TVerificando() { flag = false; }
  // A copy would lower the flag at its own end while the first guard is still alive.
  TVerificando(const TVerificando&) = delete;
  TVerificando& operator=(const TVerificando&) = delete;
  bool& flag;
};

const char* const kTag = "/*PRG#4358*/";

// Periodicities: caption and stored code, in the radio group's order.
const std::pair<const char*, const char*> kPeriodicidades[] = {
    {"Semanal", "S"}, {"Bi-Semanal", "B"}, {"Quinzenal", "Q"}, {"Mensal", "M"}, {"Diário", "D"}};

// The position plus one is the stored day number, 1 for Domingo up to 7 for Sábado. The select,
// the translation at post and the dialog's lists are all built from this order, so moving a name
// changes the meaning of rows already stored.
const char* const kDias[] = {"Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};

// A day column shown as its name.
std::string NomeDoDia(const std::string& coluna) {
  // For DIA_VISITA this gives DECODE(C.DIA_VISITA, 1, 'Domingo', ... 7, 'Sábado', NULL); a number
  // outside 1 to 7 shows no name.
  std::string sql = "DECODE(C." + coluna;
  for (int d = 0; d < 7; ++d) sql += ", " + std::to_string(d + 1) + ", '" + kDias[d] + "'";
  return sql + ", NULL)";
}

// The outer joins keep a link in the list, without a name, even when its agent or the agent's
// party row is not found. Removed links are filtered out here, so the revival has to look for them
// with a query of its own.
std::string SelectAgentes() {
  std::string periodicidade = "DECODE(C.PERIODICIDADE_VISITA";
  for (auto [legenda, codigo] : kPeriodicidades) periodicidade += std::string(", '") + codigo + "', '" + legenda + "'";
  periodicidade += ", NULL)";
  return std::string("SELECT ") + kTag +
         " C.ID_CLIENTE_REPRESENTANTE, C.CODIGO_CLIENTE, C.CODIGO_REPRESENTANTE, E.FANTASIA, "
         "C.PERIODICIDADE_VISITA, C.ROTA_VISITA, C.SEQUENCIA_VISITA, " +
         periodicidade + " DESCRICAO_PERIODICIDADE, C.MEDIA_COMPRA, C.LIMITE_PEDIDO, C.DIA_VISITA, C.DIA_VISITA2, "
         "C.DIA_MES_VISITA, " + NomeDoDia("DIA_VISITA") + " DESC_DIA_VISITA, " + NomeDoDia("DIA_VISITA2") +
         " DESC_DIA_VISITA2, E.ID_ENTIDADE, C.DATA_EXCLUSAO, C.USUARIO_EXCLUSAO "
         "FROM KORVA_FIN.CLIENTE_REPRESENTANTE C, KORVA_FIN.REPRESENTANTE R, KORVA_VEN.ENTIDADE E "
         "WHERE R.CODIGO_REPRESENTANTE(+) = C.CODIGO_REPRESENTANTE AND E.ID_ENTIDADE(+) = R.ID_ENTIDADE "
         "AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE AND C.DATA_EXCLUSAO IS NULL ORDER BY C.ID_CLIENTE_REPRESENTANTE";
}

// The removal date and user are not among the inserted columns: the update in CriaAgentesCliente
// writes them and the revival clears them.
const char* const kColunasInsercao[] = {"ID_CLIENTE_REPRESENTANTE", "CODIGO_CLIENTE", "CODIGO_REPRESENTANTE",
                                        "PERIODICIDADE_VISITA", "ROTA_VISITA", "SEQUENCIA_VISITA", "MEDIA_COMPRA",
                                        "LIMITE_PEDIDO", "DIA_VISITA", "DIA_VISITA2", "DIA_MES_VISITA"};

// The day number of a day name; 0 for any other text.
int NumeroDoDia(const std::string& nome) {
  // The text must match exactly. "Terça" is found at index 2 and gives 3; the 0 for no match
  // counts as false in the before-post step.
  for (int d = 0; d < 7; ++d)
    if (nome == kDias[d]) return d + 1;
  return 0;
}

// The agents of the region :REGIAO with their name.
const char* const kAgentesDaRegiao =
    "FROM KORVA_FIN.REGIAO_REPRESENTANTE RP, KORVA_FIN.REGIAO_VENDA RV, KORVA_FIN.REPRESENTANTE RS "
    "WHERE RP.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA AND RP.CODIGO_REPRESENTANTE = RS.CODIGO_REPRESENTANTE "
    "AND RP.SEQUENCIAL_REGIAO_REPRESENTANT > 0 AND RP.SEQUENCIAL_REGIAO_VENDA = :REGIAO";

}  // namespace

// ---- The links ------------------------------------------------------------------------------

TAgentesCliente CriaAgentesCliente(TComponent* owner, const TClienteAtual* cliente) {
  TWriteStatements escrita = TableWriteStatements("KORVA_FIN.CLIENTE_REPRESENTANTE", kColunasInsercao,
                                                  "ID_CLIENTE_REPRESENTANTE", kTag);
  // A removal is an update of the removal date and user.
  escrita.modify = std::string("UPDATE ") + kTag +
                   " KORVA_FIN.CLIENTE_REPRESENTANTE SET CODIGO_CLIENTE = :CODIGO_CLIENTE, "
                   "CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE, PERIODICIDADE_VISITA = :PERIODICIDADE_VISITA, "
                   "ROTA_VISITA = :ROTA_VISITA, SEQUENCIA_VISITA = :SEQUENCIA_VISITA, MEDIA_COMPRA = :MEDIA_COMPRA, "
                   "LIMITE_PEDIDO = :LIMITE_PEDIDO, DIA_VISITA = :DIA_VISITA, DIA_VISITA2 = :DIA_VISITA2, "
                   "DIA_MES_VISITA = :DIA_MES_VISITA, DATA_EXCLUSAO = :DATA_EXCLUSAO, "
                   "USUARIO_EXCLUSAO = :USUARIO_EXCLUSAO WHERE ID_CLIENTE_REPRESENTANTE = :OLD_ID_CLIENTE_REPRESENTANTE";
  const TDeclaredDataSet d = DeclareDataSet(
      owner, {.query_name = "Q_ClienteRepresentante",
              .update_name = "Upd_ClienteRepresentante",
              .source_name = "DS_ClienteRepresentante",
              .select = SelectAgentes(),
              .write = escrita,
              .key_sequence = "KORVA_FIN.SQ_CLIENTE_REPRESENTANTE",
              .key = "ID_CLIENTE_REPRESENTANTE",
              .after_insert =
                  [cliente](TDataSet* l) {
                    // The customer is read through the captured pointer at the moment of the
                    // insert, so the code is the current one then. The object behind `cliente`
                    // must therefore outlive this query.
                    l->FieldByName("CODIGO_CLIENTE")->SetValue(cliente->codigo_cliente);
                    l->FieldByName("PERIODICIDADE_VISITA")->SetAsString("S");
                    // The caption is computed by the select, which a new row has not been through,
                    // so it is set by hand and must agree with the code "S" above.
                    l->FieldByName("DESCRICAO_PERIODICIDADE")->SetAsString("Semanal");
                    l->FieldByName("MEDIA_COMPRA")->SetValue(Variant(0.0));
                    l->FieldByName("LIMITE_PEDIDO")->SetValue(Variant(0.0));
                  },
              .before_post =
                  [](TDataSet* l) {
                    // The combo boxes edit the names while the table stores the numbers: posting
                    // with "Quarta" in DESC_DIA_VISITA puts 4 in DIA_VISITA. An empty name gives 0
                    // and leaves the old number standing, so dropping a day means clearing both
                    // fields, as ValidaVisita does.
                    for (auto [nome, numero] : {std::pair{"DESC_DIA_VISITA", "DIA_VISITA"},
                                                {"DESC_DIA_VISITA2", "DIA_VISITA2"}})
                      if (const int dia = NumeroDoDia(l->FieldByName(nome)->AsString()))
                        l->FieldByName(numero)->SetValue(Variant(dia));
                  }});
  return {d.query, d.source};
}

void AbreAgentesCliente(TQuery* Q_ClienteRepresentante, const Variant& codigo_cliente) {
  Q_ClienteRepresentante->Close();
  Q_ClienteRepresentante->ParamByName("CODIGO_CLIENTE")->SetValue(codigo_cliente);
  Q_ClienteRepresentante->Open();
}

bool AtualizaDataExclusaoAgente(TQuery* Q_ClienteRepresentante, const Variant& p_codigo_cliente,
                                const Variant& p_codigo_representante) {
  // Of several removed links of the same customer and agent, the descending order puts the one
  // with the highest ID first, and only that one is revived.
  auto removido = ConsultaCadastro(
      "SELECT ID_CLIENTE_REPRESENTANTE FROM KORVA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = :CLIENTE "
      "AND CODIGO_REPRESENTANTE = :AGENTE AND DATA_EXCLUSAO IS NOT NULL ORDER BY ID_CLIENTE_REPRESENTANTE DESC");
  removido->ParamByName("CLIENTE")->SetValue(p_codigo_cliente);
  removido->ParamByName("AGENTE")->SetValue(p_codigo_representante);
  removido->Open();
  // The state counts as much as the find: while an existing link is being edited, an old removed
  // one must not take the place of that edit.
  if (removido->IsEmpty() || Q_ClienteRepresentante->State() != dsInsert) return false;
  {
    TUnitOfWork revive(*Q_ClienteRepresentante->Database());
    // The removal test is repeated in the update, so a link already revived since the select is
    // left as it is.
    auto volta = ConsultaCadastro(
        "UPDATE KORVA_FIN.CLIENTE_REPRESENTANTE SET DATA_EXCLUSAO = NULL, USUARIO_EXCLUSAO = NULL "
        "WHERE ID_CLIENTE_REPRESENTANTE = :ID AND DATA_EXCLUSAO IS NOT NULL");
    volta->ParamByName("ID")->SetValue(removido->Fields(0)->Value());
    volta->ExecSQL();
    revive.Commit();
  }
  // The pending insert is dropped before the list is closed, so it is not written beside the
  // revived link. The reopen uses the customer parameter still set in the query and reads the link
  // back into the list.
  Q_ClienteRepresentante->Cancel();
  Q_ClienteRepresentante->Close();
  Q_ClienteRepresentante->Open();
  return true;
}

// Only the row with the highest history ID decides: a "B" followed by a row of another type no
// longer blocks, and an agent with no history is not blocked.
bool AgenteBloqueado(const Variant& CodigoRepresentante) {
  auto q = ConsultaCadastro(
      "SELECT H.TIPO FROM KORVA_FIN.HIST_BLOQUEIO_REPRESENTANTE H WHERE H.CODIGO_REPRESENTANTE = :AGENTE "
      "AND H.ID_HISTORICO_BLOQUEIO = (SELECT MAX(X.ID_HISTORICO_BLOQUEIO) FROM KORVA_FIN.HIST_BLOQUEIO_REPRESENTANTE X "
      "WHERE X.CODIGO_REPRESENTANTE = :AGENTE)");
  q->ParamByName("AGENTE")->SetValue(CodigoRepresentante);
  q->Open();
  return !q->IsEmpty() && q->Fields(0)->AsString() == "B";
}

// ---- The dialog -----------------------------------------------------------------------------

TF_Entidade2_Cliente_Agente::TF_Entidade2_Cliente_Agente(TComponent* owner, TDataSource* DS_ClienteRepresentante,
                                                         const TClienteAtual* cliente)
    : TF_DetailGrid2(owner), fonte_(DS_ClienteRepresentante), cliente_(cliente) {
  SetName("F_Entidade2_Cliente_Agente");
  SetCaption("Detalhes Agente");
  SetWidth(540);
  SetHeight(330);
  TPanel* dados = Painel(this, this, "pnlDados", alClient);
  auto edita = [&](const char* nome, const char* campo, const char* rotulo, int left, int top, int largura) {
    auto* e = NovoControleDados<TDBEdit>(this, dados, nome, fonte_, campo);
    RotuloAcima(NovoControle<TLabel>(this, dados, std::string("L_") + nome, rotulo), e, left, top, largura);
    return e;
  };
  DBEdit1 = edita("DBEdit1", "CODIGO_REPRESENTANTE", "Agente", 8, 8, 80);
  b_agente = NovoControle<TSpeedButton>(this, dados, "b_agente", "...");
  b_agente->SetBounds(90, 24, 22, 21);
  DBText2 = NovoControleDados<TDBText>(this, dados, "DBText2", fonte_, "FANTASIA");
  DBText2->SetBounds(118, 27, 400, 15);
  DBEdit2 = edita("DBEdit2", "ROTA_VISITA", "Rota", 8, 52, 80);
  DBEdit3 = edita("DBEdit3", "SEQUENCIA_VISITA", "Sequencia Visita", 118, 52, 110);
  DBEdit4 = edita("DBEdit4", "MEDIA_COMPRA", "Média Compra", 8, 96, 130);
  DBEdit5 = edita("DBEdit5", "LIMITE_PEDIDO", "Limite Pedido", 148, 96, 130);
  AdrockDBRadioGroup1 = NovoControleDados<TDBRadioGroup>(this, dados, "AdrockDBRadioGroup1", fonte_,
                                                         "PERIODICIDADE_VISITA");
  AdrockDBRadioGroup1->SetCaption("Periodicidade");
  // Captions and codes are added in the table's order, so the group's ItemIndex is also the index
  // into kPeriodicidades. AdrockDBRadioGroup1Click and ValidaVisita rely on that.
  for (auto [legenda, codigo] : kPeriodicidades) {
    AdrockDBRadioGroup1->Items().Add(legenda);
    AdrockDBRadioGroup1->Values().Add(codigo);
  }
  AdrockDBRadioGroup1->SetColumns(5);
  AdrockDBRadioGroup1->SetBounds(8, 142, 510, 50);
  Label7 = NovoControle<TLabel>(this, dados, "Label7", "Dia Semana");
  Label7->SetBounds(8, 215, 80, 15);
  auto dias = [&](const char* nome, const char* campo, int left) {
    auto* c = NovoControleDados<TDBComboBox>(this, dados, nome, fonte_, campo);
    for (const char* d : kDias) c->Items().Add(d);
    // The list style allows no free text, so what is picked is a name that NumeroDoDia can
    // translate.
    c->SetStyle(csDropDownList);
    c->SetBounds(left, 210, 120, 21);
    return c;
  };
  DBComboBox1 = dias("DBComboBox1", "DESC_DIA_VISITA", 96);
  DBComboBoxDias2 = dias("DBComboBoxDias2", "DESC_DIA_VISITA2", 224);
  LBL_DiaMes = NovoControle<TLabel>(this, dados, "LBL_DiaMes", "Dia do Mês");
  LBL_DiaMes->SetBounds(8, 245, 80, 15);
  DBComboBoxDiaMes = NovoControleDados<TDBComboBox>(this, dados, "DBComboBoxDiaMes", fonte_, "DIA_MES_VISITA");
  // Unlike the weekdays, the text picked here is the stored value itself, bound straight to
  // DIA_MES_VISITA.
  for (int d = 1; d <= 31; ++d) DBComboBoxDiaMes->Items().Add(std::to_string(d));
  DBComboBoxDiaMes->SetStyle(csDropDownList);
  DBComboBoxDiaMes->SetBounds(96, 240, 60, 21);

  b_agente->OnClick = [this](TComponent* s) { b_agenteClick(s); };
  // The five fields share the agent's exit check and the F3 lookup. Leaving the route or a figure
  // therefore checks the agent too, and F3 works from each of them as long as b_agente is enabled.
  for (TDBEdit* e : {DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5}) {
    e->OnExit = [this](TComponent* s) { DBEdit1Exit(s); };
    e->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
      if (key == VK_F3 && b_agente->Enabled()) b_agente->Click();
    };
  }
  AdrockDBRadioGroup1->OnClick = [this](TComponent* s) { AdrockDBRadioGroup1Click(s); };
}

void TF_Entidade2_Cliente_Agente::FormShow(TComponent* Sender) {
  FirstTabField = DBEdit1;
  // The agent can be chosen only while the link is being inserted; on an existing link the field
  // is grey and the disabled button also stops F3.
  const bool novo = Linha()->State() == dsInsert;
  DBEdit1->SetEnabled(novo);
  DBEdit1->SetColor(novo ? clWindow : clBtnFace);
  b_agente->SetEnabled(novo);
  // An inactive party's link is only viewed.
  HabilitaControles(this, cliente_->ativa);
  // The exit button is switched back on so that a link that may only be viewed can still be closed
  // with it.
  if (!cliente_->ativa) B_Sair->SetEnabled(true);
  TF_DetailGrid2::FormShow(Sender);
}

void TF_Entidade2_Cliente_Agente::FormActivate(TComponent* Sender) {
  TF_DetailGrid2::FormActivate(Sender);
  // No click has come yet when the dialog opens, so the handler is called directly to lay out the
  // day controls for the row's stored periodicity.
  AdrockDBRadioGroup1Click(AdrockDBRadioGroup1);
}

void TF_Entidade2_Cliente_Agente::AdrockDBRadioGroup1Click(TComponent*) {
  const int item = AdrockDBRadioGroup1->ItemIndex();
  const std::string codigo = item >= 0 ? kPeriodicidades[item].second : "";
  // "S" and "Q" show one weekday, "B" shows two, "M" shows the day of the month. "D", or no choice
  // at all (item -1, empty code), shows none of them.
  const bool semana = codigo == "S" || codigo == "B" || codigo == "Q";
  const bool mensal = codigo == "M";
  DBComboBox1->SetVisible(semana);
  DBComboBoxDias2->SetVisible(codigo == "B");
  Label7->SetVisible(semana);
  DBComboBoxDiaMes->SetVisible(mensal);
  LBL_DiaMes->SetVisible(mensal);
  // Alone, the day of the month takes the weekdays' place.
  DBComboBoxDiaMes->SetTop(mensal ? 210 : 240);
  LBL_DiaMes->SetTop(mensal ? 215 : 245);
  // The caption column is kept in step with the code only while the row is being edited, because
  // this handler also runs when a link is merely opened for viewing.
  if (item >= 0 && EmEdicao(Linha()))
    Linha()->FieldByName("DESCRICAO_PERIODICIDADE")->SetAsString(kPeriodicidades[item].first);
}

void TF_Entidade2_Cliente_Agente::b_agenteClick(TComponent*) {
  // The region is the filter of the agent list, so without one there is nothing to offer; EAbort
  // ends the click with no second message.
  if (VarToStr(cliente_->regiao_venda).empty()) {
    MessageDlg("Informe a Região de Venda para o Cliente!", mtError, {mbOK});
    throw EAbort();
  }
  FocaControle(DBEdit1);
  // The lookup takes a finished SQL text, so the region is put into it beforehand. It shares
  // kAgentesDaRegiao with AgenteDaRegiao, which keeps the agents offered and the agents accepted
  // under the same rule.
  const Variant codigo = F_PesquisaGlobal2->Open(
      ComNumero(std::string("SELECT RS.CODIGO_REPRESENTANTE \"Código\", RS.NOME_FANTASIA \"Fantasia\", "
                            "RS.CGC_CPF \"CPF/CNPJ\" ") + kAgentesDaRegiao,
                ":REGIAO", cliente_->regiao_venda),
      1, 2, 1, pgWordSearch);
  if (codigo.IsNull() || VarToStr(codigo).empty()) return;
  if (!EmEdicao(Linha())) Linha()->Edit();
  Linha()->FieldByName("CODIGO_REPRESENTANTE")->SetValue(codigo);
  // Setting the field from code is not an exit from the control, so the check is called by hand.
  // It fills in the name and catches a blocked agent, which the lookup's SQL does not filter out.
  DBEdit1Exit(DBEdit1);
  // Moving the focus may fire the exit event of the agent field; with the flag up DBEdit1Exit
  // returns at once and shows no message twice.
  const TVerificando verificado(verificando_);  // checked just now
  FocaControle(DBEdit2);
}

Variant TF_Entidade2_Cliente_Agente::AgenteDaRegiao() const {
  auto q = ConsultaCadastro(std::string("SELECT RS.CODIGO_REPRESENTANTE, RS.NOME_FANTASIA \"Nome\" ") +
                            kAgentesDaRegiao + " AND RS.CODIGO_REPRESENTANTE = :AGENTE");
  // A null region or a null agent equals no row in SQL, so either one ends in the null answer.
  q->ParamByName("REGIAO")->SetValue(cliente_->regiao_venda);
  q->ParamByName("AGENTE")->SetValue(Linha()->FieldByName("CODIGO_REPRESENTANTE")->Value());
  q->Open();
  return q->IsEmpty() ? Variant::Null() : Variant(q->FieldByName("Nome")->AsString());
}

void TF_Entidade2_Cliente_Agente::DBEdit1Exit(TComponent*) {
  // The save checks the agent itself; the focus this step moves runs no second check.
  if (verificando_) return;
  const TVerificando verificando(verificando_);
  TField* agente = Linha()->FieldByName("CODIGO_REPRESENTANTE");
  // With no agent yet, leaving one of the fields only brings the focus back to the agent, without
  // a message.
  if (agente->IsNull() || agente->AsString().empty()) {
    FocaControle(DBEdit1);
    return;
  }
  const Variant nome = AgenteDaRegiao();
  if (!nome.IsNull()) {
    if (EmEdicao(Linha())) Linha()->FieldByName("FANTASIA")->SetValue(nome);
    // A blocked agent still gets its name shown and its code stays in the field; this step only
    // warns and moves the focus, and the refusal itself is left to AgenteAceito.
    if (AgenteBloqueado(agente->Value())) {
      MessageDlg("Não é possível realizar esta operação com um agente bloqueado !", mtError, {mbOK});
      FocaControle(DBEdit1);
    }
    return;
  }
  MessageDlg("O agente não pertence a região desse cliente!", mtError, {mbOK});
  // The name is cleared so that the refused code does not stand beside the name of the agent
  // chosen before.
  if (EmEdicao(Linha())) Linha()->FieldByName("FANTASIA")->Clear();
  FocaControle(DBEdit1);
}

// Checked again at save: a blocked or out-of-region agent is never linked.
bool TF_Entidade2_Cliente_Agente::AgenteAceito() {
  // The region is tested first, so an agent who fails both tests gets only the region message. An
  // empty agent ends here too, as a null code matches no row of the region.
  if (AgenteDaRegiao().IsNull()) {
    MessageDlg("O agente não pertence a região desse cliente!", mtError, {mbOK});
  } else if (AgenteBloqueado(Linha()->FieldByName("CODIGO_REPRESENTANTE")->Value())) {
    MessageDlg("Não é possível realizar esta operação com um agente bloqueado !", mtError, {mbOK});
  } else {
    return true;
  }
  FocaControle(DBEdit1);
  return false;
}

// Writes straight to the table by ID, outside the query's own updates. For a link still being
// inserted there is no stored row with that ID yet, so nothing changes.
void TF_Entidade2_Cliente_Agente::LimpaDadosVisita(const Variant& D1, const Variant& D2, const Variant& DM) {
  auto q = ConsultaCadastro(
      "UPDATE KORVA_FIN.CLIENTE_REPRESENTANTE SET DIA_VISITA = :D1, DIA_VISITA2 = :D2, DIA_MES_VISITA = :DM "
      "WHERE ID_CLIENTE_REPRESENTANTE = :ID");
  q->ParamByName("D1")->SetValue(D1);
  q->ParamByName("D2")->SetValue(D2);
  q->ParamByName("DM")->SetValue(DM);
  q->ParamByName("ID")->SetValue(Linha()->FieldByName("ID_CLIENTE_REPRESENTANTE")->Value());
  q->ExecSQL();
}

void TF_Entidade2_Cliente_Agente::ValidaVisita() {
  // The row must be in edit state, or the fields below could not be cleared.
  if (!EmEdicao(Linha())) Linha()->Edit();
  const int item = AdrockDBRadioGroup1->ItemIndex();
  // With no periodicity chosen there is no telling which days apply, so all of them are kept.
  if (item < 0) return;
  const std::string codigo = kPeriodicidades[item].second;
  auto campo = [this](const char* c) { return Linha()->FieldByName(c); };
  // Changing a link from "B" with two weekdays to "M" clears both numbers and both names and keeps
  // the day of the month; changing it to "D" clears that one as well.
  const bool dia1 = codigo == "S" || codigo == "B" || codigo == "Q";
  const bool dia2 = codigo == "B";
  const bool dia_mes = codigo == "M";
  // A day's name goes with its number: the post takes the number from the name.
  for (auto [usado, numero, nome] : {std::tuple{dia1, "DIA_VISITA", "DESC_DIA_VISITA"},
                                     std::tuple{dia2, "DIA_VISITA2", "DESC_DIA_VISITA2"}})
    if (!usado) {
      campo(numero)->Clear();
      campo(nome)->Clear();
    }
  if (!dia_mes) campo("DIA_MES_VISITA")->Clear();
  // These are the numbers as they stand before the post. A weekday picked just now is still only a
  // name, and its number reaches the table later, with the row itself.
  LimpaDadosVisita(campo("DIA_VISITA")->Value(), campo("DIA_VISITA2")->Value(), campo("DIA_MES_VISITA")->Value());
}

void TF_Entidade2_Cliente_Agente::Grava() {
  {
    // The flag covers both the exit steps and the focus move of a refusal, so the agent is judged
    // once, by AgenteAceito, and one message is shown. It is lowered before the writing starts.
    const TVerificando verificando(verificando_);
    ExecutaOnExit();
    if (!AgenteAceito()) throw EAbort();
  }
  // The day columns, the revival or the link: all of it or nothing.
  TUnitOfWork gravacao(*MainTable->Database(), TUnitScope::Session);
  // The days come first, while the edited row still exists: a revival cancels that row and reopens
  // the list.
  ValidaVisita();
  // True means the new row is gone and the revived link is in the list, so nothing is left to
  // save. Only on false is the row itself written, with OnCommit handed on.
  if (!AtualizaDataExclusaoAgente(MainTable, Linha()->FieldByName("CODIGO_CLIENTE")->Value(),
                                  Linha()->FieldByName("CODIGO_REPRESENTANTE")->Value()))
    GravaEmTransacao(MainTable, OnCommit);
  // Both ways end here; an exception before this line leaves the unit uncommitted.
  gravacao.Commit();
}

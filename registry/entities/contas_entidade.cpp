// The accounts per company of a kind of party and its automatic analytic
// account, as the kind's `TContasDoTipo` names its tables and texts.
#include "registry/entities/contas_entidade.h"

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/forms/refusal.h"
#include "core/lookup/f_pesquisa_global.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"

namespace {

// Books a party under ledger accounts in two ways, with the tables, columns and texts taken from
// its TContasDoTipo. TContasPorEmpresa keeps one grid row per company and account: Liga must bind
// the controls before Abre reads the rows, and each posted or deleted row is written at once.
// TContaAnaliticaAutomatica takes a synthetic account, one with children, and has a database
// procedure make an analytic account for the party. Both reach the master form through the
// TDonoContas functions, which give the party's code, save its record and tell whether it is
// read-only.
const char* NomeTipo(const std::string& tipo) {
  if (tipo == "D") return "Despesas";
  if (tipo == "R") return "Receitas";
  if (tipo == "C") return "Custo";
  if (tipo == "A") return "Ativo";
  if (tipo == "P") return "Passivo";
  return "";
}

// The session's company, read at each call, so a later change of company is followed.
double Empresa() { return EmpresaAtual().AsFloat(); }

// The accounting parameters that make the kind's analytic accounts, of the
// companies of :EMPRESA's group (the company itself, its branches and its head).
std::string ParametrosAutomaticos(const TContasDoTipo& t) {
  // Starts at FROM so that callers can put their own select list before it; each of them must bind
  // :EMPRESA. The two subqueries read FILIAL in both directions: with a row of company 1 and
  // branch 2, asking for 2 finds 1 through the first and asking for 1 finds 2 through the second.
  // Another branch of company 1 is not reached from 2.
  return std::string("FROM KORVA_FIS.PARAMETROS P WHERE P.") + t.criar +
         " = 1 AND P.UTILIZA_CONTAS_ANALITICAS = 1 AND (P.CODIGO_EMPRESA = :EMPRESA "
         "OR P.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = "
         ":EMPRESA) OR P.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA_FILIAL FROM KORVA_FIS.FILIAL F "
         "WHERE F.CODIGO_EMPRESA = :EMPRESA))";
}

// The accounts the database may put an analytic account under (alias CC):
// the session company's or its group's, where the procedure looks for them.
// The lookup offers these only, and the check takes its account among them.
const char kContasDaEmpresa[] =
    "(CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN "
    "(SELECT FI.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :EMPRESA))";

// Blanks count as empty, so a cell holding just spaces is treated like a null one.
bool Vazio(const TField* f) { return f->IsNull() || Trim(f->AsString()).empty(); }

// Accepts unsigned whole numbers only: "1020" passes, while "10.20", "-5" and an empty text don't.
bool SoDigitos(const std::string& texto) {
  return !texto.empty() && texto.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

// Condition for an account that may be booked to: active, without children and released for this
// kind. The statement it goes into must name CONTA_CONTABIL with the alias CC.
std::string ContasUsaveis(const TContasDoTipo& tipo) {
  return std::string("CC.ATIVA = 1 AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 "
                     "AND EXISTS (SELECT 1 FROM ") +
         tipo.liberadas + " X WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL)";
}

// Tells the user when no usable account exists, but stops nothing: the caller goes on to its
// lookup. A company of 0 counts the accounts of all companies.
void VerificaContasDisponiveis(const TContasDoTipo& tipo, double CodigoEmpresa) {
  auto q = ConsultaCadastro(std::string("SELECT ") + tipo.tag + " COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL CC WHERE " +
                            ContasUsaveis(tipo) + " AND (:EMPRESA = 0 OR CC.CODIGO_EMPRESA = :EMPRESA)");
  q->ParamByName("EMPRESA")->SetValue(Variant(CodigoEmpresa));
  q->Open();
  if (q->Fields(0)->AsInteger() == 0)
    MessageDlg("Atenção: Usuário sem permissão, Por Favor verifique nos parâmetros contábeis Aba \"Contas de "
               "Entidades\".",
               mtInformation, {mbOK});
}

// ---- Per company -----------------------------------------------------------------------------

TContasPorEmpresa::TContasPorEmpresa(const TContasDoTipo& tipo, TDonoContas dono)
    : tipo_(tipo), dono_(std::move(dono)) {
  // Copied to strings so that the statements below can be joined with +. The names go into the SQL
  // as text, so they must be plain identifiers from the kind's description, not user input.
  const std::string tag = tipo.tag;
  const std::string tabela = tipo.parametro;
  const std::string chave = tipo.chave_parametro;
  const std::string codigo = tipo.codigo;
  const TDeclaredDataSet parametros = DeclareDataSet(
      dono_.form,
      {.query_name = "Q_ParametroConta",
       .update_name = "Upd_ParametroConta",
       .source_name = "DS_ParametroConta",
       .select = "SELECT " + tag +
                 " P.*, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, C.CONTA, C.DESCRICAO DESCRICAO_CONTA FROM " + tabela +
                 " P, KORVA_FIS.EMPRESA E, KORVA_FIS.CONTA_CONTABIL C WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
                 "AND C.CODIGO_CONTA_CONTABIL = P.CODIGO_CONTA_CONTABIL AND P." + codigo + " = :" + codigo +
                 " ORDER BY P.CODIGO_EMPRESA, P." + chave,
       .write = {.insert = "INSERT " + tag + " INTO " + tabela + " (" + chave + ", " + codigo +
                           ", CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL) VALUES (:" + chave + ", :" + codigo +
                           ", :CODIGO_EMPRESA, :CODIGO_CONTA_CONTABIL)",
                 .modify = "UPDATE " + tag + " " + tabela +
                           " SET CODIGO_EMPRESA = :CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL "
                           "WHERE " + chave + " = :OLD_" + chave,
                 .remove = "DELETE " + tag + " FROM " + tabela + " WHERE " + chave + " = :OLD_" + chave},
       .key_sequence = tipo.sequencia,
       .key = chave,
       .after_insert =
           [this](TDataSet* l) {
             // The new row gets the party's code, and the permission given by Adiciona is used up
             // here, so it covers a single insert.
             l->FieldByName(tipo_.codigo)->SetValue(dono_.codigo());
             inserindo_ = false;
           },
       .before_post = [this](TDataSet*) { BeforePost(); }});
  Q_ParametroConta = parametros.query;
  DS_ParametroConta = parametros.source;
  // Only "Adiciona" adds a row (not the grid's arrow or Insert keys).
  Q_ParametroConta->BeforeInsert = [this](TDataSet* q) {
    // The silent abort keeps the grid from adding a row by itself; Adiciona raises the flag just
    // before its Append.
    if (!inserindo_) throw EAbort();
    q->Last();
  };
  // Each row is written at once, inside the master's transaction.
  auto escreve = [](TDataSet* q) {
    // The cast holds because this handler is attached only to Q_ParametroConta, which is a TQuery.
    // CommitUpdates comes after the commit, so the cached change is dropped once it is written.
    TUnitOfWork escrita(*static_cast<TQuery*>(q)->Database());
    q->ApplyUpdates();
    escrita.Commit();
    q->CommitUpdates();
  };
  Q_ParametroConta->AfterPost = escreve;
  Q_ParametroConta->AfterDelete = escreve;
  DS_ParametroConta->OnDataChange = [this](TDataSource*, TField*) {
    // The data set can raise this event before Liga has supplied the button.
    if (exclui_)
      exclui_->SetEnabled(!dono_.somente_leitura() && Q_ParametroConta->Active() && !Q_ParametroConta->IsEmpty());
  };
}

// Binds the form's controls to the data set and must run before Abre, which uses these pointers
// without a test. Only company and account can be typed; the two names are filled in by the
// checks.
void TContasPorEmpresa::Liga(TDBGrid* grid, TSpeedButton* adiciona, TSpeedButton* exclui) {
  grid_ = grid;
  adiciona_ = adiciona;
  exclui_ = exclui;
  grid->SetDataSource(DS_ParametroConta);
  NovaColuna(grid, "CODIGO_EMPRESA", "Empresa", 70);
  NovaColuna(grid, "RAZAO_SOCIAL_EMPRESA", "Razão Social", 220)->SetReadOnly(true);
  NovaColuna(grid, "CONTA", "Conta", 90);
  NovaColuna(grid, "DESCRICAO_CONTA", "Descrição", 220)->SetReadOnly(true);
  grid->OnKeyDown = [this](TComponent*, WORD& k, TShiftState) { KeyDown(k); };
  grid->OnColExit = [this](TComponent*) { ColExit(); };
  adiciona->OnClick = [this](TComponent*) { Adiciona(); };
  exclui->OnClick = [this](TComponent*) { Exclui(); };
}

// Reads the rows of the master's current party, so it has to be called again when the party
// changes. The parameter is set with the query closed.
void TContasPorEmpresa::Abre() {
  const bool leitura = dono_.somente_leitura();
  adiciona_->SetEnabled(!leitura);
  grid_->SetReadOnly(leitura);
  Q_ParametroConta->Close();
  Q_ParametroConta->ParamByName(tipo_.codigo)->SetValue(dono_.codigo());
  Q_ParametroConta->Open();
}

// Adds an empty row for the user to fill. The party's record is saved first, because the row
// refers to it by its code; if that save is refused, no row is opened.
void TContasPorEmpresa::Adiciona() {
  // A party booked under its record's own account has no accounts per company.
  if (!Vazio(dono_.registro->FieldByName("CONTA"))) {
    MessageDlg("Para adicionar as contas por Empresa o campo \"Conta Contábil\" não pode conter informação.",
               mtWarning, {mbOK});
    return;
  }
  // The button's state is tested too, so a call made while the accounts are read-only does
  // nothing.
  if (!adiciona_->Enabled() || !dono_.grava()) return;
  // A new party's code came with its first save.
  if (Q_ParametroConta->ParamByName(tipo_.codigo)->Value().IsNull()) Abre();
  inserindo_ = true;
  try {
    Q_ParametroConta->Append();
  } catch (...) {
    // If Append fails before the insert event has cleared the flag, it would otherwise stay raised
    // and let the grid add a row later.
    inserindo_ = false;
    throw;
  }
  // Column 0 is the company, which has to be known before an account can be checked.
  grid_->SetSelectedIndex(0);
  FocaControle(grid_);
}

void TContasPorEmpresa::Exclui() {
  if (!exclui_->Enabled() || Q_ParametroConta->IsEmpty()) return;
  if (Application()->MessageBox("Deseja excluir o registro?", "Mensagem", MB_ICONQUESTION | MB_YESNO) != IDYES) return;
  // The delete is written by the AfterDelete handler, so nothing more is needed here.
  Q_ParametroConta->Delete();
}

// Checks the row's company and fills in its name. A company that exists but has no accounts is
// refused like an unknown one, since no account could be chosen for it. The abort also stops the
// post or lookup that called it.
void TContasPorEmpresa::ConfereEmpresa() {
  TDataSet* q = Q_ParametroConta;
  auto e = ConsultaCadastro(std::string("SELECT ") + tipo_.tag +
                            " E.RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :EMPRESA AND EXISTS "
                            "(SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL CC WHERE CC.CODIGO_EMPRESA = E.CODIGO_EMPRESA)");
  e->ParamByName("EMPRESA")->SetValue(q->FieldByName("CODIGO_EMPRESA")->Value());
  e->Open();
  if (e->IsEmpty()) {
    MessageDlg("Empresa inexistente ou não possui Plano de Contas cadastrado!", mtError, {mbOK});
    throw EAbort();
  }
  q->FieldByName("RAZAO_SOCIAL_EMPRESA")->SetValue(e->Fields(0)->Value());
}

// Turns the typed account number into the account's key, which is what the row stores; number and
// description are for display. The number is sought within the row's company, so the company must
// be set first.
void TContasPorEmpresa::ConfereConta() {
  TDataSet* q = Q_ParametroConta;
  auto c = ConsultaCadastro(std::string("SELECT ") + tipo_.tag +
                            " CC.CODIGO_CONTA_CONTABIL, CC.DESCRICAO, CC.ATIVA, "
                            "KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) FILHOS "
                            "FROM KORVA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :CONTA AND CC.CODIGO_EMPRESA = :EMPRESA "
                            "AND EXISTS (SELECT 1 FROM " + tipo_.liberadas +
                            " X WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) ORDER BY CC.CODIGO_CONTA_CONTABIL");
  c->ParamByName("CONTA")->SetAsString(Trim(q->FieldByName("CONTA")->AsString()));
  c->ParamByName("EMPRESA")->SetValue(q->FieldByName("CODIGO_EMPRESA")->Value());
  c->Open();
  // The first reason that applies is the one shown: not found or not released, then not of the
  // last level, then inactive. An inactive account with children is thus reported as not being of
  // the last level.
  const char* recusa = c->IsEmpty()                                  ? "Conta inexistente ou não cadastrada para esta empresa!"
                       : c->FieldByName("FILHOS")->AsInteger() != 0 ? "A conta não é do último nível !"
                       : c->FieldByName("ATIVA")->AsInteger() != 1  ? "Conta Contábil informada está desativada!"
                                                                     : nullptr;
  if (recusa) {
    MessageDlg(recusa, mtError, {mbOK});
    throw EAbort();
  }
  q->FieldByName("CODIGO_CONTA_CONTABIL")->SetValue(c->FieldByName("CODIGO_CONTA_CONTABIL")->Value());
  q->FieldByName("DESCRICAO_CONTA")->SetValue(c->FieldByName("DESCRICAO")->Value());
}

// Last check before a row is written, whichever way the post was started. Both values are checked
// again, so an account chosen before the company was changed is sought anew in the new company.
void TContasPorEmpresa::BeforePost() {
  TDataSet* q = Q_ParametroConta;
  // A row without its company or account is dropped, not written.
  if (Vazio(q->FieldByName("CODIGO_EMPRESA")) || Vazio(q->FieldByName("CONTA"))) {
    // Cancel discards the row and the abort then ends the post without a message; without it the
    // post would go on after the cancel.
    q->Cancel();
    throw EAbort();
  }
  ConfereEmpresa();
  ConfereConta();
}

// Checks a cell as the user leaves it. Leaving an empty company gives up the row, while an empty
// account is let pass so that the user can go back to the company.
void TContasPorEmpresa::ColExit() {
  TDataSet* q = Q_ParametroConta;
  if (!EmEdicao(q) || !grid_->SelectedField()) return;
  const std::string campo = grid_->SelectedField()->FieldName();
  const bool vazio = Vazio(q->FieldByName(campo));
  if (campo == "CODIGO_EMPRESA") {
    if (vazio) {
      q->Cancel();
      return;
    }
    ConfereEmpresa();
  } else if (campo == "CONTA" && !vazio) {
    ConfereConta();
    // A valid account completes the row, so it is posted at once and BeforePost runs the checks
    // again.
    q->Post();
  }
}

// F3 opens the lookup of the selected column, but only while a row is being edited or inserted; in
// the two name columns it does nothing.
void TContasPorEmpresa::KeyDown(WORD& Key) {
  TDataSet* q = Q_ParametroConta;
  if (Key != VK_F3 || !EmEdicao(q) || !grid_->SelectedField()) return;
  const std::string campo = grid_->SelectedField()->FieldName();
  if (campo == "CODIGO_EMPRESA") {
    const Variant v = F_PesquisaGlobal5->Open(
        "SELECT E.CODIGO_EMPRESA \"Código\", E.RAZAO_SOCIAL \"Razão Social\" FROM KORVA_FIS.EMPRESA E "
        "WHERE EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL CC WHERE CC.CODIGO_EMPRESA = E.CODIGO_EMPRESA) "
        "ORDER BY E.RAZAO_SOCIAL",
        1, 2, 1, pgWordSearch, "");
    // A lookup closed without a choice leaves the cell as it was.
    if (v.IsNull() || VarToStr(v).empty()) return;
    q->FieldByName("CODIGO_EMPRESA")->SetValue(v);
    ConfereEmpresa();
  } else if (campo == "CONTA") {
    const double empresa = q->FieldByName("CODIGO_EMPRESA")->AsFloat();
    VerificaContasDisponiveis(tipo_, empresa);
    // The lookup takes no bound values, so ComNumero writes the company into the text: for company
    // 12, "CC.CODIGO_EMPRESA = :EMPRESA" becomes "CC.CODIGO_EMPRESA = 12". The first column,
    // CONTA, is the value returned.
    const Variant v = F_PesquisaGlobal5->Open(
        ComNumero(std::string("SELECT CC.CONTA \"Código\", CC.CLASSIFICACAO \"Classificação\", "
                              "CC.DESCRICAO \"Descrição\" FROM KORVA_FIS.CONTA_CONTABIL CC WHERE ") +
                      ContasUsaveis(tipo_) + " AND CC.CODIGO_EMPRESA = :EMPRESA ORDER BY CC.CLASSIFICACAO",
                  ":EMPRESA", Variant(empresa)),
        1, 2, 1, pgWordSearch, "");
    if (v.IsNull() || VarToStr(v).empty()) return;
    q->FieldByName("CONTA")->SetValue(v);
    ConfereConta();
    // As in ColExit, choosing the account completes the row; the selection then goes back to the
    // company.
    q->Post();
    grid_->SetSelectedIndex(0);
  }
}

// ---- The automatic analytic account -----------------------------------------------------------

TContaAnaliticaAutomatica::TContaAnaliticaAutomatica(const TContasDoTipo& tipo, TDonoContas dono,
                                                     TWinControl* parent)
    : tipo_(tipo), dono_(std::move(dono)) {
  // The controls are owned by the master's form but placed on the panel made here, so hiding the
  // panel in Entra hides them together.
  TForm* form = dono_.form;
  Pnl_ContaAnaliticaAutomatica = Painel(form, parent, "Pnl_ContaAnaliticaAutomatica", alTop, 56);
  Edt_ContaSintetica = NovoControle<TEdit>(form, Pnl_ContaAnaliticaAutomatica, "Edt_ContaSintetica");
  Edt_ContaSintetica->SetCharCase(ecUpperCase);
  RotuloAcima(NovoControle<TLabel>(form, Pnl_ContaAnaliticaAutomatica, "L_Edt_ContaSintetica",
                                   "Criar Conta Analítica Automaticamente"),
              Edt_ContaSintetica, 8, 4, 100);
  SpB_ContaSintetica = NovoControle<TSpeedButton>(form, Pnl_ContaAnaliticaAutomatica, "SpB_ContaSintetica", "...");
  SpB_ContaSintetica->SetBounds(110, 20, 22, 21);
  Lbl_ContaAnalitica = NovoControle<TLabel>(form, Pnl_ContaAnaliticaAutomatica, "Lbl_ContaAnalitica");
  Lbl_ContaAnalitica->SetBounds(138, 23, 360, 15);
  SpB_ConfirmaContaAnalitica =
      NovoControle<TSpeedButton>(form, Pnl_ContaAnaliticaAutomatica, "SpB_ConfirmaContaAnalitica", "Confirma");
  SpB_ConfirmaContaAnalitica->SetBounds(510, 18, 90, 25);
  SpB_ConfirmaContaAnalitica->SetHint(std::string("Criar Conta Analítica de ") + tipo.nome + " automaticamente.");
  SpB_ContaSintetica->OnClick = [this](TComponent* s) { SpB_ContaSinteticaClick(s); };
  Edt_ContaSintetica->OnExit = [this](TComponent* s) { Edt_ContaSinteticaExit(s); };
  Edt_ContaSintetica->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
    // Click is called from code, so the button's state is tested here to keep F3 from opening the
    // lookup while the panel is disabled.
    if (key == VK_F3 && SpB_ContaSintetica->Enabled()) SpB_ContaSintetica->Click();
  };
  SpB_ConfirmaContaAnalitica->OnClick = [this](TComponent* s) { SpB_ConfirmaContaAnaliticaClick(s); };
}

// Calls a function of the kind's package and reads its answer: "S" is yes, anything else is no.
// The function's name is joined into the SQL, while company and party are bound as values.
bool TContaAnaliticaAutomatica::RespostaSim(const std::string& funcao, double CodigoEmpresa, const Variant& codigo) {
  auto q = ConsultaCadastro(std::string("SELECT ") + tipo_.tag + " " + tipo_.pacote + "." + funcao +
                            "(:p_codigo_empresa, :" + tipo_.parametro_codigo + ") RESULTADO FROM DUAL");
  q->ParamByName("p_codigo_empresa")->SetValue(Variant(CodigoEmpresa));
  q->ParamByName(tipo_.parametro_codigo)->SetValue(codigo);
  q->Open();
  return q->Fields(0)->AsString() == "S";
}

bool TContaAnaliticaAutomatica::ExisteContaContabil(double CodigoEmpresa, const Variant& codigo) {
  return RespostaSim(tipo_.existe_conta, CodigoEmpresa, codigo);
}

bool TContaAnaliticaAutomatica::ExisteContaVinculada(double CodigoEmpresa, const Variant& codigo) {
  return RespostaSim("EXISTE_CONTA_VINCULADA", CodigoEmpresa, codigo);
}

// True when at least one company of the group has the automatic accounts switched on for this
// kind.
bool TContaAnaliticaAutomatica::UtilizaContaAnaliticaAutomatica(double CodigoEmpresa) {
  auto q = ConsultaCadastro(std::string("SELECT ") + tipo_.tag + " COUNT(*) " + ParametrosAutomaticos(tipo_));
  q->ParamByName("EMPRESA")->SetValue(Variant(CodigoEmpresa));
  q->Open();
  return q->Fields(0)->AsInteger() > 0;
}

// The edit's colour changes with its state, so the user can see that it takes no input.
void TContaAnaliticaAutomatica::Habilita(bool habilita) {
  Edt_ContaSintetica->SetEnabled(habilita);
  Edt_ContaSintetica->SetColor(habilita ? clWindow : clBtnFace);
  SpB_ContaSintetica->SetEnabled(habilita);
  SpB_ConfirmaContaAnalitica->SetEnabled(habilita);
}

// Call it when the panel comes into view: it shows or hides the panel by the session company's
// parameters, then resets the fields.
void TContaAnaliticaAutomatica::Entra() {
  Pnl_ContaAnaliticaAutomatica->SetVisible(UtilizaContaAnaliticaAutomatica(Empresa()));
  PreparaContaAnaliticaAutomatica();
}

// Empties the fields and enables them only if the master can be changed and the party has no
// account yet according to the package. It runs again after an account is made, so the panel then
// closes to a second one if the package reports it.
void TContaAnaliticaAutomatica::PreparaContaAnaliticaAutomatica() {
  Edt_ContaSintetica->SetText("");
  Lbl_ContaAnalitica->SetCaption("");
  Habilita(!dono_.somente_leitura() && !ExisteContaContabil(Empresa(), dono_.codigo()));
}

// Tells whether the synthetic account's type is one that the group's parameters allow; with no
// parameters there is nothing to compare and it passes. With A and P set up, an account of type D
// is refused and the message names "Despesas" against "Ativo", the first in order.
bool TContaAnaliticaAutomatica::ValidaTipoContaSintetica(const std::string& TipoClassificacao,
                                                         double CodigoEmpresa) {
  auto q = ConsultaCadastro(std::string("SELECT ") + tipo_.tag + " P." + tipo_.tipo + " " +
                            ParametrosAutomaticos(tipo_) + " GROUP BY P." + tipo_.tipo + " ORDER BY P." + tipo_.tipo);
  q->ParamByName("EMPRESA")->SetValue(Variant(CodigoEmpresa));
  q->Open();
  if (q->IsEmpty()) return true;
  for (q->First(); !q->Eof(); q->Next())
    if (q->Fields(0)->AsString() == TipoClassificacao) return true;
  // The loop has run past the end, so the cursor goes back to the first type for the message.
  q->First();
  MessageDlg(std::string("Atenção! O Tipo da Conta Sintética Informada \"") + NomeTipo(TipoClassificacao) +
                 "\" não é o mesmo tipo de conta parametrizado em Parâmetros Contábil, "
                 "Aba Contas Contábeis/Conta Analítica Automática/" + tipo_.nome + " \"" +
                 NomeTipo(q->Fields(0)->AsString()) + "\".",
             mtWarning, {mbOK});
  return false;
}

// Looks up a synthetic account. In contrast to ContasUsaveis it asks for accounts that have
// children, since the new account is to be placed under one.
void TContaAnaliticaAutomatica::SpB_ContaSinteticaClick(TComponent*) {
  FocaControle(Edt_ContaSintetica);
  // The lookup form and its query are shared, so the text, the parameter and the options are set
  // anew before each Open.
  TQuery* q = F_PesquisaGlobal->Query;
  q->Close();
  q->SQL().SetText(std::string("SELECT DISTINCT CC.DESCRICAO \"Descrição\", CC.CONTA \"Conta\", "
                               "CC.CLASSIFICACAO \"Classificação\" FROM KORVA_FIS.CONTA_CONTABIL CC "
                               "WHERE CC.ATIVA = 1 AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS("
                               "CC.CODIGO_CONTA_CONTABIL) > 0 AND ") +
                   kContasDaEmpresa + " AND CC.TIPO_CLASSIFICACAO IN (SELECT P." + tipo_.tipo + " " +
                   ParametrosAutomaticos(tipo_) + ") AND UPPER(CC.DESCRICAO) LIKE :WordSearch ORDER BY CC.CLASSIFICACAO");
  q->ParamByName("EMPRESA")->SetValue(Variant(Empresa()));
  // Selects the second column, CONTA, as the value returned; the order of the columns in the
  // select must match it.
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = true;
  const Variant v = F_PesquisaGlobal->Open();
  if (v.IsNull() || Trim(VarToStr(v)).empty()) return;
  Edt_ContaSintetica->SetText(VarToStr(v));
  // Setting the text from code is not an exit from the edit, so the check is called here to show
  // the description or refuse the account.
  Edt_ContaSinteticaExit(Edt_ContaSintetica);
}

// The account is taken where the lookup finds it: among the accounts of the
// session company and its group, the company's own first. A text that is no
// account number is refused, not read as 0.
void TContaAnaliticaAutomatica::Edt_ContaSinteticaExit(TComponent*) {
  const std::string texto = Trim(Edt_ContaSintetica->Text());
  Lbl_ContaAnalitica->SetCaption("");
  if (texto.empty()) return;
  // Each use ends in the abort, so the lines after a call run only if the account passed. A null
  // message means that ValidaTipoContaSintetica has already shown its own.
  auto recusa = [this](const char* mensagem) {
    if (mensagem) MessageDlg(mensagem, mtWarning, {mbOK});
    FocaControle(Edt_ContaSintetica);
    Lbl_ContaAnalitica->SetCaption("");
    throw EAbort();
  };
  if (!SoDigitos(texto)) recusa("Atenção! Conta não cadastrada.");
  auto q = ConsultaCadastro(std::string("SELECT ") + tipo_.tag +
                            " CC.DESCRICAO, CC.ATIVA, CC.TIPO_CLASSIFICACAO, "
                            "KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) FILHOS "
                            "FROM KORVA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :CONTA AND " + kContasDaEmpresa +
                            " ORDER BY CASE WHEN CC.CODIGO_EMPRESA = :EMPRESA THEN 0 ELSE 1 END, "
                            "CC.CODIGO_CONTA_CONTABIL");
  q->ParamByName("CONTA")->SetAsString(texto);
  q->ParamByName("EMPRESA")->SetValue(Variant(Empresa()));
  q->Open();
  // Must come before the fields are read, as there is no row to read them from otherwise.
  if (q->IsEmpty()) recusa("Atenção! Conta não cadastrada.");
  if (q->FieldByName("ATIVA")->AsInteger() != 1) recusa("Atenção! Conta cadastrada e não ativa.");
  if (q->FieldByName("FILHOS")->AsInteger() == 0) recusa("Atenção! A conta não é Sintética.");
  if (!ValidaTipoContaSintetica(q->FieldByName("TIPO_CLASSIFICACAO")->AsString(), Empresa())) recusa(nullptr);
  // A description in the label means that the typed account passed all the checks; it is emptied
  // at the start and on a refusal.
  Lbl_ContaAnalitica->SetCaption(q->FieldByName("DESCRICAO")->AsString());
}

// Calls the kind's procedure, which makes the analytic account under the synthetic one. An
// exception skips the Commit and goes to the caller, which adds the text for the user.
void TContaAnaliticaAutomatica::Insere(double ContaSintetica, double CodigoEmpresa, const Variant& codigo) {
  // A statement of the master's transaction: the user's "No" at the close takes it back.
  TUnitOfWork conta(*dono_.registro->Database());
  // The query functions bind the party's code under the full parameter name, while this block
  // drops its first two characters: a name like "p_codigo" is bound here as "codigo". The name
  // must therefore have at least two characters, and the same cut is needed where the value is set
  // below.
  auto q = ConsultaCadastro(std::string("BEGIN ") + tipo_.tag + " " + tipo_.pacote + "." + tipo_.insere +
                            "(:codigo_empresa, :" + std::string(tipo_.parametro_codigo).substr(2) +
                            ", :codigo_conta_sintetica); END;");
  q->ParamByName("codigo_empresa")->SetValue(Variant(CodigoEmpresa));
  q->ParamByName(std::string(tipo_.parametro_codigo).substr(2))->SetValue(codigo);
  q->ParamByName("codigo_conta_sintetica")->SetValue(Variant(ContaSintetica));
  q->ExecSQL();
  conta.Commit();
}

// Brings the account now stored for the party into the master's open record, which was read before
// the procedure ran. If the party has no account there is no row, and the record is neither
// changed nor saved.
void TContaAnaliticaAutomatica::CarregaConta(const Variant& codigo) {
  auto q = ConsultaCadastro(std::string("SELECT ") + tipo_.tag + " R.CODIGO_CONTA_CONTABIL, CC.CONTA, CC.DESCRICAO "
                            "FROM " + tipo_.registro + " R, KORVA_FIS.CONTA_CONTABIL CC "
                            "WHERE CC.CODIGO_CONTA_CONTABIL = R.CODIGO_CONTA_CONTABIL AND R." + tipo_.codigo +
                            " = :CODIGO");
  q->ParamByName("CODIGO")->SetValue(codigo);
  q->Open();
  if (q->IsEmpty()) return;
  TQuery* registro = dono_.registro;
  if (!EmEdicao(registro)) registro->Edit();
  // The key too: the record's save writes it, and must write the new one.
  registro->FieldByName("CODIGO_CONTA_CONTABIL")->SetValue(q->Fields(0)->Value());
  registro->FieldByName("CONTA")->SetValue(q->Fields(1)->Value());
  registro->FieldByName("DESCRICAO_CONTA")->SetValue(q->Fields(2)->Value());
  dono_.grava();
}

// The user is asked first and the synthetic account checked: a "No" or a
// refusal leaves the record's pending changes unsaved.
void TContaAnaliticaAutomatica::SpB_ConfirmaContaAnaliticaClick(TComponent*) {
  if (!SpB_ConfirmaContaAnalitica->Enabled()) return;
  if (Trim(Edt_ContaSintetica->Text()).empty()) {
    MessageDlg("Conta Sintética não foi informada. Por Favor Verifique.", mtError, {mbOK});
    throw EAbort();
  }
  // Checked again, because the button can be pressed without the edit having been left; a refusal
  // aborts before the user is asked anything.
  Edt_ContaSinteticaExit(Edt_ContaSintetica);
  if (MessageDlg("Deseja incluir Conta Contábil Automaticamente?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
  // A second question, asked when an account is already linked to the party, since going on
  // replaces it.
  if (ExisteContaVinculada(Empresa(), dono_.codigo()) &&
      MessageDlg(std::string("Já existe Conta Contábil vinculada a este ") + tipo_.nome + "! Deseja substituir?",
                 mtConfirmation, {mbYes, mbNo}) != mrYes)
    throw EAbort();
  // The procedure works on the stored party, so the record is saved first; if the save is refused,
  // no account is made.
  if (!dono_.grava()) return;
  // Read after the save, because a new party has no code before it.
  const Variant codigo = dono_.codigo();
  try {
    // The text has passed SoDigitos, so the fallback of 0 does not come into play.
    Insere(StrToFloatDef(Trim(Edt_ContaSintetica->Text()), 0), Empresa(), codigo);
  } catch (const EAbort&) {
    throw;
  } catch (const Exception& e) {
    throw Exception("Ocorreu erro ao incluir Conta Contábil Automaticamente \r" + e.Message);
  }
  MessageDlg("Processo realizado com sucesso.", mtInformation, {mbOK});
  // Loads the new account before AposCriar and the reset, so both run with the record already up
  // to date.
  CarregaConta(codigo);
  if (AposCriar) AposCriar();
  PreparaContaAnaliticaAutomatica();
}

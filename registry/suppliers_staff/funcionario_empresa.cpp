// The company and subordinate dialogs of the employee (the company dialog
// also serves the third party), and the per-company list of a party's
// employments with the master's step for the employee kind.
#include "registry/suppliers_staff/funcionario_empresa.h"

#include <memory>
#include <vector>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/forms/refusal.h"
#include "core/lookup/f_pesquisa_global.h"
#include "platform/db/unit_of_work.h"
#include "platform/db/update_sql.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"
#include "registry/entities/kind_forms.h"
#include "registry/suppliers_staff/funcionario.h"
#include "registry/suppliers_staff/terceiro.h"

// Runs two small edit dialogs and one grid list around an employee record. Each dialog holds one
// cached-update query: PreparaDetalhe loads it and may start a new row, the data source's change
// handler turns the save button on and off, and GravaSatelite writes the row before its key is
// handed to the form that opened the matching grid. A refused save travels as an exception, not as
// a false result, and the row goes back into edit. Constructors publish the instance in these
// pointers and destructors clear them, so users test for null. MostraFormularioFuncionario, at the
// end, chooses between the list and the employee form.
TF_Entidade2_Funcionario_Empresa* F_Entidade2_Funcionario_Empresa = nullptr;
TF_Entidade2_Funcionario_Subordinado* F_Entidade2_Funcionario_Subordinado = nullptr;
TF_Entidade2_Detalhe_Funcionario_Empresa* F_Entidade2_Detalhe_Funcionario_Empresa = nullptr;

namespace {

// The generated write statements for the company table take the tag from here; the SELECTs and the
// subordinate's statements spell the same text inline, so a change to it must be made in both
// places.
const char kTag[] = "/*PRG #4375*/";

// The dialog's message box over a refused apply: `conhecido` for the
// constraint `restricao`, the database's text for anything else.
void MostraRecusaSatelite(const EDatabaseError& e, const char* restricao, const char* conhecido) {
  // The constraint is looked for anywhere in the message, because the database wraps its name in
  // other text. A message containing RH0586_0008, for example, becomes the fixed sentence about a
  // company already registered.
  const std::string texto = e.Message.find(restricao) != std::string::npos ? conhecido : e.Message;
  Application()->MessageBox(texto, "Mensagem", MB_ICONWARNING | MB_OK);
}

// Closing with a pending row asks; Yes closes only when the save succeeds.
void PerguntaSatelite(TDataSet* q, bool& CanClose, const std::function<bool()>& grava) {
  // With nothing pending CanClose keeps the value it came with. That is also the case after a
  // successful save, which leaves the row posted and out of edit, so the question isn't asked
  // again.
  if (!q->Active() || !EmEdicao(q)) return;
  switch (Application()->MessageBox("Deseja gravar os dados?", "Mensagem", MB_ICONQUESTION | MB_YESNOCANCEL)) {
    case IDYES:
      try {
        // The savers passed in return true or throw. The silent EAbort of a refused update is
        // turned into "stay open" here, and by then GravaSatelite has already put the row back
        // into edit for correction.
        CanClose = grava();
      } catch (const EAbort&) {
        CanClose = false;
      }
      break;
    // Cancel drops the pending row and leaves CanClose alone, so the close goes ahead. The default
    // branch covers Cancel and a dismissed box.
    case IDNO: q->Cancel(); break;
    default: CanClose = false; break;
  }
}

// Makes F3 in the field act as a click on its search button, but not while the button is disabled.
// The handler keeps the bare button pointer, so the button must live as long as the field; here
// both belong to the same form.
void F3(TDBEdit* edit, TSpeedButton* botao) {
  edit->OnKeyDown = [botao](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3 && botao->Enabled()) botao->Click();
  };
}

}  // namespace

// The key is drawn once, for a new row: saving a saved row again keeps its
// key.
void GravaSatelite(TQuery* q, const char* chave, const char* sequencia) {
  TField* campo = q->FieldByName(chave);
  // A row counts as new while it is being inserted, or when it has no key yet although it is no
  // longer in insert state. Only such a row draws a number from the sequence.
  const bool nova = q->State() == dsInsert || campo->IsNull();
  if (nova) {
    // A field can be assigned only in edit or insert state, so a browsed row with a null key is
    // put into edit first.
    if (!EmEdicao(q)) q->Edit();
    campo->SetValue(Variant(ProximoSequencial(sequencia)));
  }
  // The values are copied before Post because the recovery below throws the cached row away; after
  // CancelUpdates there would be nothing left to restore the user's input from.
  std::vector<Variant> valores;
  for (int i = 0; i < q->FieldCount(); ++i) valores.push_back(q->Fields(i)->Value());
  try {
    // Post moves the row into the local cache and ApplyUpdates sends the cache to the database, so
    // the order is fixed. A row that was posted earlier but not applied skips the Post and is
    // still sent.
    if (EmEdicao(q)) q->Post();
    q->ApplyUpdates();
  } catch (...) {
    // A refused new row is a new row again, with what the user typed.
    if (nova) {
      // The refused row has to leave the cache before Insert, or the next save would send it along
      // with the new one. The key is not copied back, so a retry draws another: if 41 was refused,
      // the next attempt uses 42 and 41 stays unused.
      q->CancelUpdates();
      q->Insert();
      for (int i = 0; i < q->FieldCount(); ++i)
        if (q->Fields(i) != q->FieldByName(chave)) q->Fields(i)->SetValue(valores[i]);
    } else if (q->State() == dsBrowse && !q->IsEmpty()) {
      // A saved row that was posted and then refused is back in browse state. Reopening it for
      // edit keeps the save button enabled and makes closing ask about it. If Post itself failed,
      // the row never left edit and this is skipped.
      q->Edit();
    }
    // Callers depend on the exception: it skips their grid refresh and keeps them from setting
    // mrOk.
    throw;
  }
  // Reached only when the database accepted the row; clearing the cache earlier would lose the
  // pending change on a refusal.
  q->CommitUpdates();
}

// ---- Company ----------------------------------------------------------------------------------

TF_Entidade2_Funcionario_Empresa::TF_Entidade2_Funcionario_Empresa(TComponent* owner) : TF_DetailGrid2(owner) {
  SetName("F_Entidade2_Funcionario_Empresa");
  SetCaption("Detalhes Empresa");
  SetWidth(460);
  SetHeight(160);
  SetBorderStyle(bsDialog);
  F_Entidade2_Funcionario_Empresa = this;
  // Filtered by employee and row key together, so the dialog holds at most the one row being
  // edited. A key that no row has gives an empty set, ready for Insert.
  qryEmpresa = NovaQuery(this, "qryEmpresa",
                         "SELECT /*PRG #4375*/ SEQUENCIAL_FUNCIONARIO_EMPRESA, CODIGO_EMPRESA, CODIGO_FUNCIONARIO "
                         "FROM KORVA_RH.FUNCIONARIO_EMPRESA WHERE CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO "
                         "AND SEQUENCIAL_FUNCIONARIO_EMPRESA = :SEQUENCIAL_FUNCIONARIO_EMPRESA");
  auto* usql = new TUpdateSQL(this);
  usql->SetName("usqlEmpresa");
  // This list feeds the insert, update and delete statements alike. A column added to the SELECT
  // is not written until it is added here as well.
  const char* const colunas[] = {"SEQUENCIAL_FUNCIONARIO_EMPRESA", "CODIGO_EMPRESA", "CODIGO_FUNCIONARIO"};
  const TWriteStatements escrita =
      TableWriteStatements("KORVA_RH.FUNCIONARIO_EMPRESA", colunas, "SEQUENCIAL_FUNCIONARIO_EMPRESA", kTag);
  usql->InsertSQL().SetText(escrita.insert);
  usql->ModifySQL().SetText(escrita.modify);
  usql->DeleteSQL().SetText(escrita.remove);
  qryEmpresa->SetCachedUpdates(true);
  qryEmpresa->SetUpdateObject(usql);
  // Runs inside Insert and reads cfunc_ at that moment, so cfunc_ must be set before a row is
  // started; PreparaDetalhe does that first.
  qryEmpresa->OnNewRecord = [this](TDataSet* d) {
    d->FieldByName("CODIGO_FUNCIONARIO")->SetValue(Variant(static_cast<double>(cfunc_)));
  };
  qryEmpresa->OnUpdateError = std::bind_front(&TF_Entidade2_Funcionario_Empresa::qryEmpresaUpdateError, this);
  dsEmpresa = new TDataSource(this);
  dsEmpresa->SetName("dsEmpresa");
  dsEmpresa->SetDataSet(qryEmpresa);
  // Typing alone does not put a browsed row into edit. An explicit Edit or Insert does, and the
  // save button follows that state.
  dsEmpresa->SetAutoEdit(false);
  dsEmpresa->OnDataChange = std::bind_front(&TF_Entidade2_Funcionario_Empresa::dsEmpresaDataChange, this);
  auto* linha = NewChild<TRowPanel>(this, this, "R_dbeEmpresa");
  NovoControle<TLabel>(this, linha, "lblEmpresa", "Empresa");
  dbeEmpresa = NovoControleDados<TDBEdit>(this, linha, "dbeEmpresa", dsEmpresa, "CODIGO_EMPRESA");
  sbPesquisaEmpresa = NovoControle<TSpeedButton>(this, linha, "sbPesquisaEmpresa", "...");
  lbEmpresa = NovoControle<TLabel>(this, linha, "lbEmpresa");
  lbEmpresa->Font().SetStyle(fsBold);
  FirstTabField = dbeEmpresa;
  dbeEmpresa->OnExit = std::bind_front(&TF_Entidade2_Funcionario_Empresa::dbeEmpresaExit, this);
  sbPesquisaEmpresa->OnClick = std::bind_front(&TF_Entidade2_Funcionario_Empresa::sbPesquisaEmpresaClick, this);
  F3(dbeEmpresa, sbPesquisaEmpresa);
  OnCloseQuery = std::bind_front(&TF_Entidade2_Funcionario_Empresa::FormCloseQuery, this);
}

TF_Entidade2_Funcionario_Empresa::~TF_Entidade2_Funcionario_Empresa() {
  // Cleared only when the pointer still names this instance. If a second dialog was created
  // meanwhile, destroying the first must not unregister it.
  if (F_Entidade2_Funcionario_Empresa == this) F_Entidade2_Funcionario_Empresa = nullptr;
}

// Must run before the dialog is shown. The query is closed before its parameters change and
// reopened so they take effect; Insert comes last because it needs an open dataset and the
// employee already stored in cfunc_.
void TF_Entidade2_Funcionario_Empresa::PreparaDetalhe(int64_t CFunc, int64_t CSeq, bool Insere) {
  cfunc_ = CFunc;
  qryEmpresa->Close();
  qryEmpresa->ParamByName("CODIGO_FUNCIONARIO")->SetValue(Variant(static_cast<double>(CFunc)));
  qryEmpresa->ParamByName("SEQUENCIAL_FUNCIONARIO_EMPRESA")->SetValue(Variant(static_cast<double>(CSeq)));
  qryEmpresa->Open();
  if (Insere) qryEmpresa->Insert();
}

void TF_Entidade2_Funcionario_Empresa::FormShow(TComponent*) {
  // The row was loaded before the form appeared, so the change handler is called by hand to bring
  // the button and the company name in line with it.
  dsEmpresaDataChange(dsEmpresa, nullptr);
  if (dbeEmpresa->CanFocus()) FocaControle(dbeEmpresa);
}

void TF_Entidade2_Funcionario_Empresa::FormClose(TComponent*, TCloseAction&) { qryEmpresa->Close(); }

void TF_Entidade2_Funcionario_Empresa::FormCloseQuery(TComponent*, bool& CanClose) {
  PerguntaSatelite(qryEmpresa, CanClose, [this]() { return GravaEmpresa(); });
}

bool TF_Entidade2_Funcionario_Empresa::GravaEmpresa() {
  // Throws on a refused row, so the lines below run only for a saved one, and the key read next is
  // final even for a row that was new.
  GravaSatelite(qryEmpresa, "SEQUENCIAL_FUNCIONARIO_EMPRESA", "KORVA_RH.SQ_FUNCIONARIO_EMPRESA");
  const int chave = static_cast<int>(qryEmpresa->FieldByName("SEQUENCIAL_FUNCIONARIO_EMPRESA")->AsInteger());
  // The dialog serves two owners, and Entidade says whose grid to refresh: "Funcionario" means the
  // employee form, any other text the third-party form. If that form does not exist the save still
  // stands and no grid is touched.
  if (Entidade != "Funcionario") {
    if (F_Entidade2_Terceiro) F_Entidade2_Terceiro->AtualizaGridEmpresa(chave);
  } else if (F_Entidade2_Funcionario) {
    F_Entidade2_Funcionario->AtualizaGridEmpresa(chave);
  }
  return true;
}

void TF_Entidade2_Funcionario_Empresa::B_GravaClick(TComponent*) {
  // The button is enabled only while the row is in edit, so this test also keeps a call from
  // elsewhere from saving a browsed row.
  if (!B_Grava->Enabled()) return;
  if (GravaEmpresa()) SetModalResult(mrOk);
}

void TF_Entidade2_Funcionario_Empresa::B_NovoClick(TComponent*) {
  // A pending row is saved before the next one starts. If it is refused, the exception leaves here
  // and the row stays on screen. Otherwise the query reopens for the same employee with key -1,
  // used for "no saved row", and starts an insert.
  if (EmEdicao(qryEmpresa) && !GravaEmpresa()) return;
  PreparaDetalhe(cfunc_, -1, true);
}

void TF_Entidade2_Funcionario_Empresa::B_SairClick(TComponent*) { SetModalResult(mrCancel); }

void TF_Entidade2_Funcionario_Empresa::dbeEmpresaExit(TComponent*) {
  // Emptied first, so that a blank field does not keep the previous company's name. Besides
  // leaving the field, the search button and each data change come through here, and each
  // non-blank call does a lookup.
  lbEmpresa->SetCaption("");
  const std::string texto = Trim(dbeEmpresa->Text());
  if (texto.empty()) return;
  lbEmpresa->SetCaption(VarToStr(PegaValorCampo("KORVA_FIS.EMPRESA", "Razao_Social", "Codigo_Empresa", "", texto)));
}

void TF_Entidade2_Funcionario_Empresa::sbPesquisaEmpresaClick(TComponent*) {
  if (dbeEmpresa->CanFocus()) FocaControle(dbeEmpresa);
  TQuery* q = F_PesquisaGlobal->Query;
  // The search form and its query are shared by several dialogs, so the query is closed before its
  // SQL is replaced, and the settings below are set on each use.
  q->Close();
  q->SQL().SetText("SELECT Razao_Social \"Razão Social\", Codigo_Empresa \"Código\" FROM KORVA_FIS.EMPRESA "
                   "WHERE Razao_Social LIKE :wordsearch ORDER BY Razao_Social");
  // Counted from one: column 2 is Codigo_Empresa, the value returned to the row. Reordering the
  // SELECT means changing this number too.
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = true;
  const Variant valor = F_PesquisaGlobal->Open();
  // A null result means nothing was chosen; leaving here keeps a browsed row out of edit.
  if (valor.IsNull()) return;
  if (!EmEdicao(qryEmpresa)) qryEmpresa->Edit();
  qryEmpresa->FieldByName("CODIGO_EMPRESA")->SetValue(Variant(static_cast<double>(valor.AsInteger())));
  dbeEmpresaExit(dbeEmpresa);
}

void TF_Entidade2_Funcionario_Empresa::qryEmpresaUpdateError(TDataSet*, EDatabaseError& e, TUpdateKind,
                                                             TUpdateAction& acao) {
  MostraRecusaSatelite(e, "RH0586_0008", "Esta empresa já está cadastrada.");
  // The user has already seen the message, so uaAbort ends ApplyUpdates with the silent exception
  // instead of a second error box. GravaSatelite catches it, restores the row and passes it on.
  acao = uaAbort;
}

void TF_Entidade2_Funcionario_Empresa::dsEmpresaDataChange(TDataSource*, TField*) {
  B_Grava->SetEnabled(qryEmpresa->Active() && EmEdicao(qryEmpresa));
  dbeEmpresaExit(dbeEmpresa);
}

// ---- Subordinate ------------------------------------------------------------------------------

TF_Entidade2_Funcionario_Subordinado::TF_Entidade2_Funcionario_Subordinado(TComponent* owner)
    : TF_DetailGrid2(owner) {
  SetName("F_Entidade2_Funcionario_Subordinado");
  SetCaption("Subordinado");
  SetWidth(460);
  SetHeight(190);
  SetBorderStyle(bsDialog);
  F_Entidade2_Funcionario_Subordinado = this;
  // The superior's subordinates of the superior's own company.
  qrySubordinado = NovaQuery(
      this, "qrySubordinado",
      "SELECT /*PRG #4375*/ S.CODIGO_FUNCIONARIO, S.CODIGO_SUBORDINADO, F.NOME NOME_SUBORDINADO, "
      "F.USERNAME USERNAME_SUBORDINADO, S.SEQUENCIAL_SUBORDINADO, S.APROVACAO_TITULO "
      "FROM KORVA_RH.FUNCIONARIO_SUBORDINADO S, KORVA_RH.FUNCIONARIO F, KORVA_RH.FUNCIONARIO SUP "
      "WHERE F.CODIGO_FUNCIONARIO = S.CODIGO_SUBORDINADO AND SUP.CODIGO_FUNCIONARIO = S.CODIGO_FUNCIONARIO "
      "AND F.CODIGO_EMPRESA = SUP.CODIGO_EMPRESA AND S.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO "
      "ORDER BY S.SEQUENCIAL_SUBORDINADO");
  // The SELECT joins the employee table twice, so the statements are written by hand for the
  // subordinate table alone; the name and user name are for reading and are never sent back.
  auto* usql = new TUpdateSQL(this);
  usql->SetName("usqlSubordinado");
  usql->InsertSQL().SetText(
      "INSERT /*PRG #4375*/ INTO KORVA_RH.FUNCIONARIO_SUBORDINADO (SEQUENCIAL_SUBORDINADO, CODIGO_FUNCIONARIO, "
      "CODIGO_SUBORDINADO, APROVACAO_TITULO) VALUES (:SEQUENCIAL_SUBORDINADO, :CODIGO_FUNCIONARIO, "
      ":CODIGO_SUBORDINADO, :APROVACAO_TITULO)");
  // The OLD_ parameters carry the values as they were loaded, so the row is still found when its
  // key field has been changed. The superior's code identifies the row but is not updated.
  usql->ModifySQL().SetText(
      "UPDATE /*PRG #4375*/ KORVA_RH.FUNCIONARIO_SUBORDINADO SET SEQUENCIAL_SUBORDINADO = :SEQUENCIAL_SUBORDINADO, "
      "CODIGO_SUBORDINADO = :CODIGO_SUBORDINADO, APROVACAO_TITULO = :APROVACAO_TITULO "
      "WHERE SEQUENCIAL_SUBORDINADO = :OLD_SEQUENCIAL_SUBORDINADO AND CODIGO_FUNCIONARIO = :OLD_CODIGO_FUNCIONARIO");
  usql->DeleteSQL().SetText(
      "DELETE /*PRG #4375*/ FROM KORVA_RH.FUNCIONARIO_SUBORDINADO WHERE SEQUENCIAL_SUBORDINADO = "
      ":OLD_SEQUENCIAL_SUBORDINADO AND CODIGO_FUNCIONARIO = :OLD_CODIGO_FUNCIONARIO");
  qrySubordinado->SetCachedUpdates(true);
  qrySubordinado->SetUpdateObject(usql);
  qrySubordinado->OnNewRecord = [this](TDataSet* d) {
    d->FieldByName("CODIGO_FUNCIONARIO")->SetValue(Variant(static_cast<double>(cfunc_)));
  };
  qrySubordinado->OnUpdateError =
      std::bind_front(&TF_Entidade2_Funcionario_Subordinado::qrySubordinadoUpdateError, this);
  dsSubordinado = new TDataSource(this);
  dsSubordinado->SetName("dsSubordinado");
  dsSubordinado->SetDataSet(qrySubordinado);
  dsSubordinado->OnDataChange = std::bind_front(&TF_Entidade2_Funcionario_Subordinado::dsSubordinadoDataChange, this);
  auto* linha = NewChild<TRowPanel>(this, this, "R_dbeSubordinado");
  NovoControle<TLabel>(this, linha, "lblSubordinado", "Subordinado");
  dbeSubordinado = NovoControleDados<TDBEdit>(this, linha, "dbeSubordinado", dsSubordinado, "CODIGO_SUBORDINADO");
  dbeSubordinado->SetMaxLength(10);
  sbPesquisaFuncionario = NovoControle<TSpeedButton>(this, linha, "sbPesquisaFuncionario", "...");
  lbSubordinado = NovoControle<TLabel>(this, linha, "lbSubordinado");
  lbSubordinado->Font().SetStyle(fsBold);
  chkAprovacaoTitulo =
      CaixaUmZero(this, this, "chkAprovacaoTitulo", "Aprovação Financeiro", dsSubordinado, "APROVACAO_TITULO");
  FirstTabField = dbeSubordinado;
  dbeSubordinado->OnExit = std::bind_front(&TF_Entidade2_Funcionario_Subordinado::dbeSubordinadoExit, this);
  sbPesquisaFuncionario->OnClick =
      std::bind_front(&TF_Entidade2_Funcionario_Subordinado::sbPesquisaFuncionarioClick, this);
  F3(dbeSubordinado, sbPesquisaFuncionario);
  OnCloseQuery = std::bind_front(&TF_Entidade2_Funcionario_Subordinado::FormCloseQuery, this);
}

TF_Entidade2_Funcionario_Subordinado::~TF_Entidade2_Funcionario_Subordinado() {
  if (F_Entidade2_Funcionario_Subordinado == this) F_Entidade2_Funcionario_Subordinado = nullptr;
}

// Unlike the company dialog, this opens all rows the query gives for the superior, not one chosen
// by key. Without Insere the dialog stands on the first, the one with the lowest
// SEQUENCIAL_SUBORDINADO.
void TF_Entidade2_Funcionario_Subordinado::PreparaDetalhe(int64_t CFunc, bool Insere) {
  cfunc_ = CFunc;
  qrySubordinado->Close();
  qrySubordinado->ParamByName("CODIGO_FUNCIONARIO")->SetValue(Variant(static_cast<double>(CFunc)));
  qrySubordinado->Open();
  if (Insere) qrySubordinado->Insert();
}

void TF_Entidade2_Funcionario_Subordinado::FormShow(TComponent*) {
  if (EmEdicao(qrySubordinado)) qrySubordinado->FieldByName("APROVACAO_TITULO")->SetValue(Variant(0.0));
  dsSubordinadoDataChange(dsSubordinado, nullptr);
  if (dbeSubordinado->CanFocus()) FocaControle(dbeSubordinado);
}

void TF_Entidade2_Funcionario_Subordinado::FormClose(TComponent*, TCloseAction&) { qrySubordinado->Close(); }

void TF_Entidade2_Funcionario_Subordinado::FormCloseQuery(TComponent*, bool& CanClose) {
  PerguntaSatelite(qrySubordinado, CanClose, [this]() { return GravaSubordinado(); });
}

bool TF_Entidade2_Funcionario_Subordinado::GravaSubordinado() {
  // Same contract as the company save: a refusal leaves by exception, so the grid is refreshed
  // only with the key of a stored row. There is no choice of owner here, since only the employee
  // form has this grid.
  GravaSatelite(qrySubordinado, "SEQUENCIAL_SUBORDINADO", "KORVA_RH.SQ_SUBORDINADO");
  const int chave = static_cast<int>(qrySubordinado->FieldByName("SEQUENCIAL_SUBORDINADO")->AsInteger());
  if (F_Entidade2_Funcionario) F_Entidade2_Funcionario->AtualizaGridSubordinados(chave);
  return true;
}

void TF_Entidade2_Funcionario_Subordinado::B_GravaClick(TComponent*) {
  if (!B_Grava->Enabled()) return;
  if (GravaSubordinado()) SetModalResult(mrOk);
}

void TF_Entidade2_Funcionario_Subordinado::B_NovoClick(TComponent*) {
  if (EmEdicao(qrySubordinado) && !GravaSubordinado()) return;
  // No reload is needed: the query is already open for this superior, and cfunc_ still supplies
  // the superior's code to the new row.
  qrySubordinado->Insert();
}

void TF_Entidade2_Funcionario_Subordinado::B_SairClick(TComponent*) { SetModalResult(mrCancel); }

// The name of a subordinate of the session's company (another company's, or
// an unknown code, leaves it empty).
void TF_Entidade2_Funcionario_Subordinado::dbeSubordinadoExit(TComponent*) {
  lbSubordinado->SetCaption("");
  const std::string texto = Trim(dbeSubordinado->Text());
  if (texto.empty()) return;
  // The session's company goes into the condition as a number turned to text, so company 3 gives
  // "CODIGO_EMPRESA = 3"; the code typed by the user is passed separately.
  lbSubordinado->SetCaption(VarToStr(PegaValorCampo("KORVA_RH.FUNCIONARIO", "Nome", "Codigo_Funcionario",
                                                    "CODIGO_EMPRESA = " + std::to_string(EmpresaAtual().AsInteger()),
                                                    texto)));
}

void TF_Entidade2_Funcionario_Subordinado::sbPesquisaFuncionarioClick(TComponent*) {
  if (dbeSubordinado->CanFocus()) FocaControle(dbeSubordinado);
  TQuery* q = F_PesquisaGlobal->Query;
  q->Close();
  q->SQL().SetText(
      "SELECT Nome \"Nome\", Codigo_Funcionario \"Código\", Codigo_Empresa \"Empresa\" FROM KORVA_RH.FUNCIONARIO "
      "WHERE CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVA_RH.FUNCIONARIO_EMPRESA) "
      "AND Nome LIKE :wordsearch ORDER BY Nome");
  // Column 2 is Codigo_Funcionario, which goes into the row; the company in column 3 is only
  // displayed to tell people apart.
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = true;
  const Variant valor = F_PesquisaGlobal->Open();
  if (valor.IsNull()) return;
  if (!EmEdicao(qrySubordinado)) qrySubordinado->Edit();
  qrySubordinado->FieldByName("CODIGO_SUBORDINADO")->SetValue(valor);
  dbeSubordinadoExit(dbeSubordinado);
}

void TF_Entidade2_Funcionario_Subordinado::qrySubordinadoUpdateError(TDataSet*, EDatabaseError& e, TUpdateKind,
                                                                     TUpdateAction& acao) {
  MostraRecusaSatelite(e, "RH0487_0001", "Este subordinado já está cadastrado.");
  acao = uaAbort;
}

void TF_Entidade2_Funcionario_Subordinado::dsSubordinadoDataChange(TDataSource*, TField*) {
  B_Grava->SetEnabled(qrySubordinado->Active() && EmEdicao(qrySubordinado));
  dbeSubordinadoExit(dbeSubordinado);
}

// ---- The per-company list ---------------------------------------------------------------------

TF_Entidade2_Detalhe_Funcionario_Empresa::TF_Entidade2_Detalhe_Funcionario_Empresa(TComponent* owner,
                                                                                   TMestreEntidade* master)
    : TF_EntryGrid5(owner), master_(master) {
  SetName("F_Entidade2_Detalhe_Funcionario_Empresa");
  SetWidth(560);
  SetHeight(400);
  F_Entidade2_Detalhe_Funcionario_Empresa = this;
  // Grouping gives one line per company and name. If a party has employments 120 and 345 in
  // company 2 under the same name, the list shows one line with code 345, the MAX. Deleting that
  // line removes 345, and the reload then shows 120.
  lista_ = NovaQuery(this, "qryFuncionarioEmpresa",
                     "SELECT /*PRG # 8650*/ F.CODIGO_EMPRESA, E.RAZAO_SOCIAL, MAX(F.CODIGO_FUNCIONARIO) "
                     "CODIGO_FUNCIONARIO, MAX(F.CODIGO_RE) CODIGO_RE, F.NOME FROM KORVA_RH.FUNCIONARIO F, "
                     "KORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = F.CODIGO_EMPRESA AND F.TIPO = 'PR' "
                     "AND F.ID_ENTIDADE = :id_entidade GROUP BY F.CODIGO_EMPRESA, E.RAZAO_SOCIAL, F.NOME "
                     "ORDER BY F.CODIGO_EMPRESA, F.NOME");
  auto* usql = new TUpdateSQL(this);
  usql->SetName("UPD_Funcionario_Empresa");
  // A grouped query can't be updated directly, so the delete is given explicitly and goes by
  // employee code. No insert or update is supplied: the grid is read-only, and those changes are
  // made in the employee form.
  usql->DeleteSQL().SetText(
      "DELETE /*PRG # 8650*/ FROM KORVA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :OLD_CODIGO_FUNCIONARIO");
  lista_->SetCachedUpdates(true);
  lista_->SetUpdateObject(usql);
  auto* fonte = new TDataSource(this);
  fonte->SetName("dsFuncionarioEmpresa");
  fonte->SetDataSet(lista_);
  cxGrid1 = NovoControle<TDBGrid>(this, this, "cxGrid1");
  cxGrid1->SetAlign(alClient);
  cxGrid1->SetDataSource(fonte);
  cxGrid1->SetReadOnly(true);
  NovaColuna(cxGrid1, "CODIGO_EMPRESA", "Código", 70);
  NovaColuna(cxGrid1, "RAZAO_SOCIAL", "Empresa", 400);
  cxGrid1->OnDblClick = std::bind_front(&TF_Entidade2_Detalhe_Funcionario_Empresa::cxGrid1DBTableView1CellDblClick,
                                        this);
  B_Novo->OnClick = std::bind_front(&TF_Entidade2_Detalhe_Funcionario_Empresa::B_NovoClick, this);
  for (TControl* c : {static_cast<TControl*>(B_Localiza), static_cast<TControl*>(B_Filtro),
                      static_cast<TControl*>(B_Print)})
    c->SetVisible(false);
  Filtro1->SetVisible(false);
  Imprime1->SetVisible(false);
  MainTable = lista_;
  // Only the parameter is set here; the query stays closed until MostraFormularioFuncionario opens
  // it.
  lista_->ParamByName("id_entidade")->SetValue(master_->CampoEntidade("ID_ENTIDADE")->Value());
}

TF_Entidade2_Detalhe_Funcionario_Empresa::~TF_Entidade2_Detalhe_Funcionario_Empresa() {
  BeforeDestruction();
  if (F_Entidade2_Detalhe_Funcionario_Empresa == this) F_Entidade2_Detalhe_Funcionario_Empresa = nullptr;
}

void TF_Entidade2_Detalhe_Funcionario_Empresa::FormCreate(TComponent* Sender) {
  TF_EntryGrid5::FormCreate(Sender);
  // Set again after the base's FormCreate, so the inherited grid code and the handlers here both
  // work on the grouped list.
  if (lista_) MainTable = lista_;
}

void TF_Entidade2_Detalhe_Funcionario_Empresa::FormShow(TComponent* Sender) {
  TF_EntryGrid5::FormShow(Sender);
  SetCaption("Funcionário: " + master_->CampoEntidade("CODIGO_ENTIDADE")->AsString() + " - " +
             master_->CampoEntidade("NOME")->AsString());
}

// A new employment: the employee form over no row of the party's (no
// company has the key -1), where the user starts the new row.
void TF_Entidade2_Detalhe_Funcionario_Empresa::B_NovoClick(TComponent*) {
  if (!B_Novo->Enabled()) return;
  MainTable->Close();
  FreedForm<TF_Entidade2_Funcionario> form(NewForm<TF_Entidade2_Funcionario>(this, master_));
  form->AbreQuery(master_->CampoEntidade("ID_ENTIDADE")->AsFloat(), 0, -1);
  form->ShowModal();
}

void TF_Entidade2_Detalhe_Funcionario_Empresa::B_AlteraClick(TComponent*) {
  if (!B_Altera->Enabled() || MainTable->IsEmpty()) return;
  FreedForm<TF_Entidade2_Funcionario> form(NewForm<TF_Entidade2_Funcionario>(this, master_));
  // The employment is found by party, CODIGO_RE and company, taken from the focused line, so this
  // must be read while the list is still open on it.
  form->AbreQuery(master_->CampoEntidade("ID_ENTIDADE")->AsFloat(), MainTable->FieldByName("CODIGO_RE")->AsFloat(),
                  MainTable->FieldByName("CODIGO_EMPRESA")->AsFloat());
  // Goes straight into edit only if the row was found and the form allows editing; otherwise the
  // form opens just for viewing.
  if (!form->qryFuncionario->IsEmpty() && form->Editavel()) form->qryFuncionario->Edit();
  form->ShowModal();
}

void TF_Entidade2_Detalhe_Funcionario_Empresa::cxGrid1DBTableView1CellDblClick(TComponent* Sender) {
  // Going through the button's handler gives a double click the same checks, so an empty grid or a
  // disabled button does nothing.
  B_AlteraClick(Sender);
}

void TF_Entidade2_Detalhe_Funcionario_Empresa::B_ExcluiClick(TComponent*) {
  if (!B_Exclui->Enabled() || MainTable->IsEmpty()) return;
  if (MessageDlg("Deseja excluir registro?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
  try {
    // The delete is sent and committed as one unit. An exception before Commit skips it, and the
    // handler below cancels the cached delete so that the line returns to the grid.
    TUnitOfWork exclusao(*MainTable->Database());
    MainTable->Delete();
    MainTable->ApplyUpdates();
    exclusao.Commit();
  } catch (...) {
    MainTable->CancelUpdates();
    throw;
  }
  // The cache is cleared only after the database commit, since CancelUpdates could not bring the
  // line back afterwards. Reopening then rebuilds the groups, which a delete may have changed
  // rather than removed.
  MainTable->CommitUpdates();
  MainTable->Close();
  MainTable->Open();
}

bool MostraFormularioFuncionario(TComponent* owner, TMestreEntidade* master, TTipo) {
  auto mostra_formulario = [&]() {
    FreedForm<TF_Entidade2_Funcionario> form(NewForm<TF_Entidade2_Funcionario>(owner, master));
    form->ShowModal();
    // Read before the form is released at the end of the lambda. The caller learns here whether a
    // save failed; the list path below returns true whatever happens in it.
    return !form->FalhaGravacao();
  };
  const Variant folha = PegaConfiguracao("UTILIZA_FOLHA_PAGAMENTO");
  // Only "1", with surrounding blanks ignored, leads to the per-company list; a missing setting or
  // any other value opens the employee form directly.
  if (folha.IsNull() || Trim(folha.AsString()) != "1") return mostra_formulario();
  FreedForm<TF_Entidade2_Detalhe_Funcionario_Empresa> lista(
      NewForm<TF_Entidade2_Detalhe_Funcionario_Empresa>(owner, master));
  lista->MainTable->Close();
  lista->MainTable->ParamByName("id_entidade")->SetValue(master->CampoEntidade("ID_ENTIDADE")->Value());
  lista->MainTable->Open();
  // A party with no employment yet has nothing to choose from, so the employee form is shown in
  // place of an empty list.
  if (lista->MainTable->IsEmpty()) return mostra_formulario();
  lista->ShowModal();
  return true;
}

namespace {
// Built during static initialisation, this registers the function above for the employee kind, so
// no direct call to it is needed. The kind argument goes unused because the function serves this
// one kind.
const TKindFormRegistration kFuncionarioForm(TTipo::Funcionario, {.show = MostraFormularioFuncionario});
}  // namespace

// The supplier's category ledger-account dialog: the rule's row, the four
// lookups with their exit steps, and the checks before the rule is saved.
#include "registry/suppliers_staff/fornecedor_conta_categoria.h"

#include <string>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/forms/refusal.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/rtl/exceptions.h"
#include "registry/entities/contas_entidade.h"
#include "registry/suppliers_staff/entidade2_fornecedor.h"
#include "registry/suppliers_staff/fornecedor_partes.h"

// Points to the dialog built last. The constructor sets it and the destructor clears it.
TF_Entidade2_Fornecedor_Conta_Categoria* F_Entidade2_Fornecedor_Conta_Categoria = nullptr;

namespace {

const char kTag[] = "/*PRG # 4372*/";

// The columns handed to TableWriteStatements. The user types NUMERO_CONTA and CODIGO_HISTORICO,
// which are not among them; qryContaCategoriaBeforePost turns those two into CODIGO_CONTA_CONTABIL
// and ID_HISTORICO, the values that are stored.
const char* const kColunas[] = {"SEQUENCIAL_CONTA_CATEGORIA", "SEQUENCIAL_CATEGORIA_ENTRADA", "CODIGO_FORNECEDOR",
                                "CODIGO_CONTA_CONTABIL", "ID_HISTORICO", "CODIGO_EMPRESA"};

// The accounts of the company :EMPRESA or of a company whose group head it is (alias CC).
const char kContasDaEmpresa[] =
    "(CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F "
    "WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))";

// The account :CONTA of the company, the company's own first.
std::string ContaDaEmpresa(const std::string& colunas, const std::string& condicao) {
  // condicao is appended to the WHERE as it stands, so it must be empty or start with " AND".
  // Callers set :CONTA and :EMPRESA and read only the first row. If account 1010 exists in company
  // 5 and in another company of its group, then with :EMPRESA = 5 the CASE gives company 5's row 0
  // and the other 1, so company 5's row is the one used.
  return std::string("SELECT ") + kTag + " " + colunas +
         ", KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) FILHOS "
         "FROM KORVA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :CONTA AND " + kContasDaEmpresa + condicao +
         " ORDER BY CASE WHEN CC.CODIGO_EMPRESA = :EMPRESA THEN 0 ELSE 1 END, CC.CODIGO_CONTA_CONTABIL";
}

}  // namespace

// Declares the row's data set, builds the controls, binds them to the fields and connects the
// events last. No row is loaded here; PreparaDetalhe does that. The supplier form is kept for
// GravaDetalhe, which refreshes its grid, so it must still exist when a rule is saved.
TF_Entidade2_Fornecedor_Conta_Categoria::TF_Entidade2_Fornecedor_Conta_Categoria(TComponent* owner,
                                                                                 TF_Entidade2_Fornecedor* fornecedor)
    : TF_DetailGrid2(owner), fornecedor_(fornecedor) {
  SetName("F_Entidade2_Fornecedor_Conta_Categoria");
  SetCaption("Conta Categoria");
  SetWidth(600);
  SetHeight(230);
  F_Entidade2_Fornecedor_Conta_Categoria = this;
  // History and company are outer joins, so a rule without them still opens with null names.
  // Category and account are inner joins and have to exist. Both parameters must match, so a
  // rule's number together with another supplier's code gives an empty result.
  const TDeclaredDataSet d = DeclareDataSet(
      this,
      {.query_name = "qryContaCategoria",
       .update_name = "usqlContaCategoria",
       .source_name = "dsContaCategoria",
       .select = std::string("SELECT ") + kTag +
                 " CG.SEQUENCIAL_CONTA_CATEGORIA, CG.SEQUENCIAL_CATEGORIA_ENTRADA, CG.CODIGO_FORNECEDOR, "
                 "CG.CODIGO_CONTA_CONTABIL, CG.ID_HISTORICO, CG.CODIGO_EMPRESA, "
                 "CN.DESCRICAO DESCRICAO_CATEGORIA_ENTRADA, CC.CONTA NUMERO_CONTA, CC.DESCRICAO DESCRICAO_CONTA, "
                 "H.CODIGO_HISTORICO, H.DESCRICAO DESCRICAO_HISTORICO, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA "
                 "FROM KORVA_MAT.CONTA_CATEGORIA CG, KORVA_MAT.CATEGORIA_NOTA_ENTRADA CN, "
                 "KORVA_FIS.CONTA_CONTABIL CC, KORVA_FIS.HISTORICO H, KORVA_FIS.EMPRESA E "
                 "WHERE CN.SEQUENCIAL_CATEGORIA_ENTRADA = CG.SEQUENCIAL_CATEGORIA_ENTRADA "
                 "AND CC.CODIGO_CONTA_CONTABIL = CG.CODIGO_CONTA_CONTABIL AND H.ID_HISTORICO(+) = CG.ID_HISTORICO "
                 "AND E.CODIGO_EMPRESA(+) = CG.CODIGO_EMPRESA AND CG.CODIGO_FORNECEDOR = :codigo_fornecedor "
                 "AND CG.SEQUENCIAL_CONTA_CATEGORIA = :sequencial_conta_categoria",
       .write = TableWriteStatements("KORVA_MAT.CONTA_CATEGORIA", kColunas, "SEQUENCIAL_CONTA_CATEGORIA", kTag),
       .key_sequence = "KORVA_MAT.SQ_CONTA_CATEGORIA",
       .key = "SEQUENCIAL_CONTA_CATEGORIA",
       .after_insert =
           [this](TDataSet* q) { q->FieldByName("CODIGO_FORNECEDOR")->SetValue(Variant(double(cfornec_))); },
       .before_post = [this](TDataSet* q) { qryContaCategoriaBeforePost(q); }});
  qryContaCategoria = d.query;
  dsContaCategoria = d.source;
  MainTable = qryContaCategoria;
  // Tells a duplicate rule from other write errors by looking for the constraint's name in the
  // database message. Renaming that constraint would turn the duplicate into the general message.
  // uaAbort ends the update without the data set showing an error of its own.
  qryContaCategoria->OnUpdateError = [](TDataSet*, EDatabaseError& e, TUpdateKind, TUpdateAction& acao) {
    const bool repetida = e.Message.find("KORVA_MAT.MAT0135_0001") != std::string::npos;
    Application()->MessageBox(repetida ? "Esta Categoria de Entrada e esta Conta Contábil já estão cadastradas."
                                       : "Erro durante a gravação dos dados.",
                              "Mensagem", MB_ICONWARNING | MB_OK);
    acao = uaAbort;
  };

  TDataSource* ds = dsContaCategoria;
  auto* corpo = Painel(this, this, "pnlDados", alClient);
  TLabel* empresa = nullptr;
  TLabel* historico = nullptr;
  DBEdit4 = CodigoComPesquisa<TDBEdit>(this, corpo, "DBEdit4", "Empresa", "b_pesquisaEmpresa", b_pesquisaEmpresa,
                                       "lbEmpresa", empresa);
  dbeCategEntrada = CodigoComPesquisa<TDBEdit>(this, corpo, "dbeCategEntrada", "Categoria Entrada",
                                               "sbPesquisaCategoriaEntrada", sbPesquisaCategoriaEntrada,
                                               "lbCtaEntrada", lbCtaEntrada);
  dbeCtaContabil = CodigoComPesquisa<TDBEdit>(this, corpo, "dbeCtaContabil", "Conta Contábil",
                                              "sbPesquisaContaContabil", sbPesquisaContaContabil, "lbCtaContabil",
                                              lbCtaContabil);
  DBEdit3 = CodigoComPesquisa<TDBEdit>(this, corpo, "DBEdit3", "Histórico", "b_historico", b_historico,
                                       "lbHistorico", historico);
  // The company's and the history's names are columns of the row.
  for (auto [rotulo, campo] : {std::pair{empresa, "RAZAO_SOCIAL_EMPRESA"}, {historico, "DESCRICAO_HISTORICO"}}) {
    // The hidden label is used only to reach its parent, where a text bound to the field takes its
    // place. That text follows the row by itself, so the exit steps only set or clear the field.
    // The category and account labels have no such binding and get their captions from code.
    rotulo->SetVisible(false);
    Destaque(NovoControleDados<TDBText>(this, rotulo->Parent(), std::string("txt") + campo, ds, campo));
  }
  const std::pair<TDBEdit*, const char*> campos[] = {{DBEdit4, "CODIGO_EMPRESA"},
                                                     {dbeCategEntrada, "SEQUENCIAL_CATEGORIA_ENTRADA"},
                                                     {dbeCtaContabil, "NUMERO_CONTA"},
                                                     {DBEdit3, "CODIGO_HISTORICO"}};
  // Account and history are bound to the number and code a user knows, not to the stored keys,
  // which are worked out before the post.
  for (const auto& [edit, campo] : campos) {
    edit->SetDataSource(ds);
    edit->SetDataField(campo);
  }
  FirstTabField = DBEdit4;

  using F = TF_Entidade2_Fornecedor_Conta_Categoria;
  b_pesquisaEmpresa->OnClick = std::bind_front(&F::b_pesquisaEmpresaClick, this);
  sbPesquisaCategoriaEntrada->OnClick = std::bind_front(&F::sbPesquisaCategoriaEntradaClick, this);
  sbPesquisaContaContabil->OnClick = std::bind_front(&F::sbPesquisaContaContabilClick, this);
  b_historico->OnClick = std::bind_front(&F::b_historicoClick, this);
  DBEdit4->OnExit = std::bind_front(&F::DBEdit4Exit, this);
  dbeCategEntrada->OnExit = std::bind_front(&F::dbeCategEntradaExit, this);
  dbeCategEntrada->OnChange = std::bind_front(&F::dbeCategEntradaChange, this);
  dbeCtaContabil->OnExit = std::bind_front(&F::dbeCtaContabilExit, this);
  DBEdit3->OnExit = std::bind_front(&F::DBEdit3Exit, this);
  OnCloseQuery = std::bind_front(&F::FormCloseQuery, this);
  // Every change shows the category's and the account's descriptions again.
  auto muda = [this] {
    // Saving is offered only while the row is being edited or inserted.
    B_Grava->SetEnabled(EmEdicao(qryContaCategoria));
    // Calling the exit step from a change event is harmless because it only rewrites a caption. If
    // it set a field, it would raise the data change event again.
    dbeCategEntradaExit(dbeCategEntrada);
    // The result is ignored here: an account number that is not found just leaves the caption
    // empty. The warning is left to dbeCtaContabilExit, when the user leaves the field.
    MostraConta();
  };
  dsContaCategoria->OnDataChange = [muda](TDataSource*, TField*) { muda(); };
  dsContaCategoria->OnStateChange = [muda](TDataSource*) { muda(); };
}

TF_Entidade2_Fornecedor_Conta_Categoria::~TF_Entidade2_Fornecedor_Conta_Categoria() {
  // A newer dialog may have replaced the pointer already, and then it must keep its value.
  if (F_Entidade2_Fornecedor_Conta_Categoria == this) F_Entidade2_Fornecedor_Conta_Categoria = nullptr;
}

// Loads one rule, or starts a new one when Insere is true; B_NovoClick passes 0 as the number for
// that. The query is closed first because the new parameters take effect only when it opens again.
void TF_Entidade2_Fornecedor_Conta_Categoria::PreparaDetalhe(int CFornec, int CSequencial, bool Insere) {
  // Must be set before Insert, whose after-insert handler copies it into CODIGO_FORNECEDOR.
  // B_NovoClick uses it again for the next rule.
  cfornec_ = CFornec;
  // While this is set, dbeCategEntradaChange ignores the category being loaded and does not clear
  // the rule's account.
  carregando_ = true;
  try {
    qryContaCategoria->Close();
    qryContaCategoria->ParamByName("sequencial_conta_categoria")->SetValue(Variant(double(CSequencial)));
    qryContaCategoria->ParamByName("codigo_fornecedor")->SetValue(Variant(double(CFornec)));
    qryContaCategoria->Open();
    if (Insere) qryContaCategoria->Insert();
  } catch (...) {
    // Without this reset, a failed load would leave the flag on, and a later change of category by
    // the user would keep the old account.
    carregando_ = false;
    throw;
  }
  carregando_ = false;
}

// The rule's company, or the current one when the rule has none. The account search, its
// description and the check before the post all use it, so they look in the same company. The
// default is not written back: CODIGO_EMPRESA stays null in the row.
Variant TF_Entidade2_Fornecedor_Conta_Categoria::Empresa() const {
  TField* empresa = qryContaCategoria->FieldByName("CODIGO_EMPRESA");
  return empresa->IsNull() ? EmpresaAtual() : empresa->Value();
}

void TF_Entidade2_Fornecedor_Conta_Categoria::EmEdicaoLinha() {
  // A field cannot be set while the data set is only browsing. A row already being edited or
  // inserted is left as it is.
  if (!EmEdicao(qryContaCategoria)) qryContaCategoria->Edit();
}

// ---- Company ----------------------------------------------------------------------------------

void TF_Entidade2_Fornecedor_Conta_Categoria::b_pesquisaEmpresaClick(TComponent*) {
  FocaControle(DBEdit4);
  // Offers the companies the user may use that have at least one account. The code can also be
  // typed without this search, so the before-post step tests the same two conditions again.
  const Variant v = F_PesquisaGlobal5->Open(
      std::string("SELECT ") + kTag +
          " E.CODIGO_EMPRESA \"Código\", E.RAZAO_SOCIAL \"Razão Social\" FROM KORVA_FIS.EMPRESA E "
          "WHERE KORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1 AND EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL CC "
          "WHERE CC.CODIGO_EMPRESA = E.CODIGO_EMPRESA) ORDER BY E.CODIGO_EMPRESA",
      1, 2, 3, pgWordSearch, "");
  // Null or blank means nothing was chosen, and the row is left without being put into edit.
  if (v.IsNull() || VarToStr(v).empty()) return;
  EmEdicaoLinha();
  qryContaCategoria->FieldByName("CODIGO_EMPRESA")->SetValue(v);
  // Setting the field does not raise the edit's OnExit, so the step that fetches the name is
  // called directly.
  DBEdit4Exit(DBEdit4);
}

// Keeps the company's name in step with its code. An empty code clears the name, but only in a row
// being edited, since Clear is not allowed otherwise. A filled code puts the row into edit, even
// if the user only passed through the field.
void TF_Entidade2_Fornecedor_Conta_Categoria::DBEdit4Exit(TComponent*) {
  TField* razao = qryContaCategoria->FieldByName("RAZAO_SOCIAL_EMPRESA");
  if (Trim(DBEdit4->Text()).empty()) {
    if (EmEdicao(qryContaCategoria) && !razao->IsNull()) razao->Clear();
    return;
  }
  EmEdicaoLinha();
  // RAZAO_SOCIAL_EMPRESA is not in kColunas, so this value is only for display.
  razao->SetValue(PegaValorCampo("KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "",
                                 qryContaCategoria->FieldByName("CODIGO_EMPRESA")->Value()));
}

// ---- Category ---------------------------------------------------------------------------------

void TF_Entidade2_Fornecedor_Conta_Categoria::sbPesquisaCategoriaEntradaClick(TComponent*) {
  FocaControle(dbeCategEntrada);
  // Lists active categories only. A typed number does not pass through this filter, so the
  // before-post step checks ATIVA again.
  const Variant v = PesquisaGlobal(std::string("SELECT ") + kTag +
                                       " DESCRICAO \"Descrição\", SEQUENCIAL_CATEGORIA_ENTRADA \"Categoria Entrada\" "
                                       "FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA WHERE ATIVA = 1 AND DESCRICAO LIKE "
                                       ":wordsearch ORDER BY DESCRICAO, SEQUENCIAL_CATEGORIA_ENTRADA",
                                   2, true);
  if (v.IsNull()) return;
  EmEdicaoLinha();
  // The edit bound to this field reports the change, and dbeCategEntradaChange then clears the
  // account, just as if the number had been typed.
  qryContaCategoria->FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA")->SetValue(v);
  dbeCategEntradaExit(dbeCategEntrada);
}

void TF_Entidade2_Fornecedor_Conta_Categoria::dbeCategEntradaExit(TComponent*) {
  // Emptied first, so that each early return leaves no name of the previous category on the
  // screen.
  lbCtaEntrada->SetCaption("");
  // Closing the query raises the state change event, which calls this step while there is no row
  // to read.
  if (!qryContaCategoria->Active()) return;
  TField* categoria = qryContaCategoria->FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA");
  if (CampoVazio(categoria)) return;
  lbCtaEntrada->SetCaption(Nome(std::string("SELECT ") + kTag +
                                    " DESCRICAO FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA "
                                    "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA",
                                {{"CATEGORIA", categoria->Value()}}));
}

// A new category asks for its account again. Only the user's own change
// counts: the category shown when a rule is opened keeps the rule's account.
void TF_Entidade2_Fornecedor_Conta_Categoria::dbeCategEntradaChange(TComponent*) {
  // Besides loading, it skips a closed query and a row that is only browsing, where Clear would
  // fail.
  if (carregando_ || !qryContaCategoria->Active() || !EmEdicao(qryContaCategoria)) return;
  TField* conta = qryContaCategoria->FieldByName("NUMERO_CONTA");
  // Only the typed number is cleared; CODIGO_CONTA_CONTABIL keeps its old key for now. That key
  // cannot be saved by mistake, because the before-post step refuses a null NUMERO_CONTA.
  if (!conta->IsNull()) conta->Clear();
}

// ---- Account ----------------------------------------------------------------------------------

void TF_Entidade2_Fornecedor_Conta_Categoria::VerificaParametrizacaoContas(double Empresa) {
  // Counts the usable supplier accounts. An Empresa of 0 counts them in all companies, while 5
  // counts those of company 5 alone, without the group's. A count of zero only informs the user,
  // and the caller goes on.
  auto q = ConsultaCadastro(std::string("SELECT ") + kTag + " COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL CC WHERE " +
                            ContasUsaveis(ContasFornecedor()) + " AND (:EMPRESA = 0 OR CC.CODIGO_EMPRESA = :EMPRESA)");
  q->ParamByName("EMPRESA")->SetValue(Variant(Empresa));
  q->Open();
  if (q->Fields(0)->AsInteger() <= 0)
    MessageDlg("Atenção: Por favor, parametrizar as contas na tela de \"Parâmetros Contábeis\"", mtInformation,
               {mbOK});
}

void TF_Entidade2_Fornecedor_Conta_Categoria::sbPesquisaContaContabilClick(TComponent*) {
  FocaControle(dbeCtaContabil);
  const Variant empresa = Empresa();
  // A blank company passes 0, so this test covers all companies, while the search below is limited
  // to the company from Empresa().
  VerificaParametrizacaoContas(Trim(DBEdit4->Text()).empty()
                                   ? 0
                                   : qryContaCategoria->FieldByName("CODIGO_EMPRESA")->AsFloat());
  // The search call receives finished SQL and no parameter values, so :EMPRESA is handled by
  // ComNumero beforehand. ContasUsaveis applies the same filter as in
  // VerificaParametrizacaoContas.
  const Variant v = F_PesquisaGlobal5->Open(
      ComNumero(std::string("SELECT ") + "/*PRG #4372*/" +
                    " CC.CONTA \"Conta Contábil\", CC.DESCRICAO \"Descrição\", CC.CLASSIFICACAO \"Classificação\" "
                    "FROM KORVA_FIS.CONTA_CONTABIL CC WHERE " + kContasDaEmpresa + " AND " +
                    ContasUsaveis(ContasFornecedor()) + " ORDER BY CC.CLASSIFICACAO, CC.CONTA",
                ":EMPRESA", empresa),
      1, 2, 3, pgWordSearch, "");
  if (v.IsNull() || VarToStr(v).empty()) return;
  EmEdicaoLinha();
  // This is the account's number, not its key. The key is found from the number and the company
  // before the post.
  qryContaCategoria->FieldByName("NUMERO_CONTA")->SetValue(v);
  dbeCtaContabilExit(dbeCtaContabil);
}

// Shows the account's description and returns false only when a filled number finds no account. A
// closed query or an empty number returns true, so leaving an empty field is no error. It does not
// refuse inactive accounts or accounts with children; that waits for the before-post step.
bool TF_Entidade2_Fornecedor_Conta_Categoria::MostraConta() {
  lbCtaContabil->SetCaption("");
  if (!qryContaCategoria->Active()) return true;
  TField* conta = qryContaCategoria->FieldByName("NUMERO_CONTA");
  if (conta->IsNull()) return true;
  auto q = ConsultaCadastro(ContaDaEmpresa("CC.CODIGO_CONTA_CONTABIL, CC.DESCRICAO, CC.ATIVA", ""));
  q->ParamByName("CONTA")->SetAsString(Trim(conta->AsString()));
  q->ParamByName("EMPRESA")->SetValue(Empresa());
  q->Open();
  if (q->IsEmpty()) return false;
  lbCtaContabil->SetCaption(q->FieldByName("DESCRICAO")->AsString());
  return true;
}

void TF_Entidade2_Fornecedor_Conta_Categoria::dbeCtaContabilExit(TComponent*) {
  // An unknown number brings the focus back to the field, and EAbort then ends the current action
  // without a further message.
  if (MostraConta()) return;
  MessageDlg("Não foi localizado conta contábil para empresa, ou não existe no Tevarion!", mtWarning, {mbOK});
  FocaControle(dbeCtaContabil);
  throw EAbort();
}

// ---- History ----------------------------------------------------------------------------------

void TF_Entidade2_Fornecedor_Conta_Categoria::b_historicoClick(TComponent*) {
  FocaControle(DBEdit3);
  // The value taken is the history's code, the second column. Its id is looked up only before the
  // post.
  const Variant v = PesquisaGlobal(std::string("SELECT ") + kTag +
                                       " DESCRICAO \"Descrição\", CODIGO_HISTORICO \"Código\" FROM KORVA_FIS.HISTORICO "
                                       "WHERE DESCRICAO LIKE :wordsearch ORDER BY DESCRICAO, CODIGO_HISTORICO",
                                   2, true);
  if (v.IsNull()) return;
  EmEdicaoLinha();
  qryContaCategoria->FieldByName("CODIGO_HISTORICO")->SetValue(v);
  DBEdit3Exit(DBEdit3);
}

// Works as DBEdit4Exit does for the company: an empty code clears the description in a row being
// edited, and a filled one puts the row into edit and fetches it. The description is not a stored
// column.
void TF_Entidade2_Fornecedor_Conta_Categoria::DBEdit3Exit(TComponent*) {
  TField* descricao = qryContaCategoria->FieldByName("DESCRICAO_HISTORICO");
  if (Trim(DBEdit3->Text()).empty()) {
    if (EmEdicao(qryContaCategoria) && !descricao->IsNull()) descricao->Clear();
    return;
  }
  EmEdicaoLinha();
  descricao->SetValue(PegaValorCampo("KORVA_FIS.HISTORICO", "DESCRICAO", "CODIGO_HISTORICO", "",
                                     qryContaCategoria->FieldByName("CODIGO_HISTORICO")->Value()));
}

// ---- The checks and the save ------------------------------------------------------------------

void TF_Entidade2_Fornecedor_Conta_Categoria::qryContaCategoriaBeforePost(TDataSet* q) {
  // Shows the message, moves the focus to the field at fault and throws, so it never returns. Each
  // step below can therefore rely on the earlier checks having passed.
  auto recusa = [](const char* mensagem, TWinControl* edit) {
    MessageDlg(mensagem, mtError, {mbOK});
    FocaControle(edit);
    throw EAbort();
  };
  // An empty code or one that is not a number becomes 0, while "12" becomes 12. The id is looked
  // up again on each post, so it follows the code now in the row and not the one loaded with it.
  const double historico = StrToFloatDef(Trim(q->FieldByName("CODIGO_HISTORICO")->AsString()), 0);
  q->FieldByName("ID_HISTORICO")
      ->SetValue(PegaValorCampo("KORVA_FIS.HISTORICO", "ID_HISTORICO", "CODIGO_HISTORICO", "", Variant(historico)));
  // Catches the account that a change of category has cleared, and does so before the query, which
  // would report it as not registered.
  if (q->FieldByName("NUMERO_CONTA")->IsNull()) recusa("A conta contábil deve ser informada!", dbeCtaContabil);
  // Adds to MostraConta's search the demand that the account be listed in
  // CONTA_CONTABIL_FORNECEDOR. An account can therefore show its description on the screen and
  // still be refused here.
  auto conta = ConsultaCadastro(ContaDaEmpresa(
      "CC.CODIGO_CONTA_CONTABIL, CC.ATIVA",
      " AND EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL_FORNECEDOR X WHERE X.CODIGO_CONTA_CONTABIL = "
      "CC.CODIGO_CONTA_CONTABIL)"));
  conta->ParamByName("CONTA")->SetAsString(Trim(q->FieldByName("NUMERO_CONTA")->AsString()));
  conta->ParamByName("EMPRESA")->SetValue(Empresa());
  conta->Open();
  if (conta->IsEmpty())
    recusa("Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!", dbeCtaContabil);
  if (conta->FieldByName("ATIVA")->AsInteger() == 0) recusa("Conta Contábil informada está desativada!!", dbeCtaContabil);
  // FILHOS above 0 means the account has accounts below it. Only an account at the last level,
  // with 0, may be used.
  if (conta->FieldByName("FILHOS")->AsInteger() > 0)
    recusa("Conta Contábil informada não é de último nível!!", dbeCtaContabil);
  // Here the typed number becomes the stored key. If a later check refuses the post, the value
  // stays in the row but is worked out again on the next attempt.
  q->FieldByName("CODIGO_CONTA_CONTABIL")->SetValue(conta->FieldByName("CODIGO_CONTA_CONTABIL")->Value());
  // A rule may have no company. In that case this check is skipped, although the account above was
  // looked up in the current company.
  if (!q->FieldByName("CODIGO_EMPRESA")->IsNull()) {
    auto empresa = ConsultaCadastro(std::string("SELECT ") + kTag +
                                    " COUNT(*) FROM KORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :EMPRESA "
                                    "AND KORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1 AND EXISTS (SELECT 1 "
                                    "FROM KORVA_FIS.CONTA_CONTABIL CC WHERE CC.CODIGO_EMPRESA = E.CODIGO_EMPRESA)");
    empresa->ParamByName("EMPRESA")->SetValue(q->FieldByName("CODIGO_EMPRESA")->Value());
    empresa->Open();
    if (empresa->Fields(0)->AsInteger() == 0)
      recusa("A Empresa informada não possui plano de contas cadastrado ou o usuário não tem permissão para usá-la!!",
             DBEdit4);
  }
  auto categoria = ConsultaCadastro(std::string("SELECT ") + kTag +
                                    " ATIVA FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = "
                                    ":CATEGORIA");
  // A row without a category is refused too: a comparison with null matches nothing, so the result
  // is empty and the message is the same as for an inactive one.
  categoria->ParamByName("CATEGORIA")->SetValue(q->FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA")->Value());
  categoria->Open();
  if (categoria->IsEmpty() || categoria->Fields(0)->AsInteger() == 0)
    recusa("A categoria informada não está ativa!", dbeCategEntrada);
}

// Saves the row, then refreshes the supplier form's accounting grid for the supplier in that row.
// It returns nothing but true, so a caller learns of a failed save only through an exception,
// which also skips the refresh.
bool TF_Entidade2_Fornecedor_Conta_Categoria::GravaDetalhe() {
  AplicaDetalhe(qryContaCategoria);
  fornecedor_->AtualizaGridContabilidade(static_cast<int>(qryContaCategoria->FieldByName("CODIGO_FORNECEDOR")->AsInteger()));
  return true;
}

void TF_Entidade2_Fornecedor_Conta_Categoria::B_NovoClick(TComponent*) {
  // A rule still being edited is saved first, because PreparaDetalhe closes the query. If the save
  // throws, the new row is not started and the current one stays on the screen.
  if (EmEdicao(qryContaCategoria)) GravaDetalhe();
  PreparaDetalhe(cfornec_, 0, true);
}

void TF_Entidade2_Fornecedor_Conta_Categoria::B_GravaClick(TComponent*) {
  // The exit steps come before the save, so that the account is checked and the names are filled
  // before the row is posted.
  ExecutaOnExit();
  if (GravaDetalhe()) SetModalResult(mrOk);
}

// Only ends the modal dialog. The question about unsaved changes belongs to FormCloseQuery, which
// runs as the dialog closes.
void TF_Entidade2_Fornecedor_Conta_Categoria::B_SairClick(TComponent*) { SetModalResult(mrCancel); }

void TF_Entidade2_Fornecedor_Conta_Categoria::FormCloseQuery(TComponent*, bool& CanClose) {
  // Hands over GravaDetalhe as the way to save, so a save made while closing passes the same
  // checks and grid refresh as the save button. CanClose goes by reference, and this method does
  // not set it itself.
  PerguntaAoFechar(qryContaCategoria, CanClose, [this] { return GravaDetalhe(); });
}

// Closing the query raises the state change event once more, which is why the caption steps test
// Active before they read a field.
void TF_Entidade2_Fornecedor_Conta_Categoria::FormClose(TComponent*, TCloseAction&) { qryContaCategoria->Close(); }

// The customer's accounts per order category: the list's query, the dialog's
// lookups and exit steps, and the checks of a rule at post.
#include "registry/customers/cliente_conta_categoria.h"

#include <memory>
#include <string>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/forms/refusal.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"

namespace {

// Keeps a customer's accounting accounts per order category: it declares the data set that lists
// the rules and builds the dialog that edits one of them. Each lookup writes the chosen code into
// the current row and then calls the matching exit step, which fills the description shown beside
// the code. The user works with account numbers and history codes, while the table stores keys, so
// the check before post turns the former into the latter. The dialog holds no values of its own:
// it works on the row of the data source it is given, which the list's owner shares. The query has
// to be opened for a customer before rows are added or changed.
const char* const kTag = "/*PRG #8208*/";

// Only these columns are written. NUMERO_CONTA, CODIGO_HISTORICO and the descriptions come from
// the joined tables, so a value typed there reaches the table only through the key that the check
// before post puts in the row.
const char* const kColunas[] = {"SEQUENCIAL_CONTA_CATEGORIA", "SEQUENCIAL_CATEGORIA_PEDIDO", "CODIGO_CLIENTE",
                                "CODIGO_CONTA_CONTABIL", "ID_HISTORICO", "CODIGO_EMPRESA"};

// Active accounts of the company :EMPRESA or of a branch whose group head it is.
const char* const kContasDaEmpresa =
    "CC.ATIVA = 1 AND (CC.CODIGO_EMPRESA = :EMPRESA OR CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA "
    "FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))";

// Analytic accounts set up to serve customers.
const char* const kContasDeCliente =
    "KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 AND EXISTS (SELECT 1 "
    "FROM KORVA_FIS.CONTA_CONTABIL_CLIENTE X WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL)";

// A field holding only blanks counts as empty, so a typed space does not pass for a code.
bool Vazio(const TField* f) { return f->IsNull() || Trim(f->AsString()).empty(); }

}  // namespace

// ---- The rules ------------------------------------------------------------------------------

TContasCategoriaCliente CriaContasCategoriaCliente(TComponent* owner, const TClienteAtual* cliente) {
  // The outer joins keep a rule in the list when it has no account, history or company; the
  // category is joined plainly, since a rule cannot be posted without one. The insert default
  // reads the customer through the pointer at the moment of the insert, so `cliente` must outlive
  // the query and hold the current code by then.
  const TDeclaredDataSet d = DeclareDataSet(
      owner,
      {.query_name = "Q_CategoriaSaida",
       .update_name = "Upd_CategoriaSaida",
       .source_name = "DS_CategoriaSaida",
       .select = "SELECT C.SEQUENCIAL_CONTA_CATEGORIA, C.SEQUENCIAL_CATEGORIA_PEDIDO, C.CODIGO_CLIENTE, "
                 "C.CODIGO_CONTA_CONTABIL, C.ID_HISTORICO, C.CODIGO_EMPRESA, CC.DESCRICAO DESC_CONTA_CONTABIL, "
                 "CC.CONTA NUMERO_CONTA, CP.DESCRICAO DESC_CATEGORIA, H.CODIGO_HISTORICO, H.DESCRICAO DESC_HISTORICO, "
                 "E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA FROM KORVA_VEN.CONTA_CATEGORIA C, KORVA_FIS.CONTA_CONTABIL CC, "
                 "KORVA_VEN.CATEGORIA_PEDIDO CP, KORVA_FIS.HISTORICO H, KORVA_FIS.EMPRESA E "
                 "WHERE CC.CODIGO_CONTA_CONTABIL(+) = C.CODIGO_CONTA_CONTABIL "
                 "AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO "
                 "AND H.ID_HISTORICO(+) = C.ID_HISTORICO AND E.CODIGO_EMPRESA(+) = C.CODIGO_EMPRESA "
                 "AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE "
                 "ORDER BY C.CODIGO_EMPRESA, C.SEQUENCIAL_CATEGORIA_PEDIDO, C.SEQUENCIAL_CONTA_CATEGORIA",
       .write = TableWriteStatements("KORVA_VEN.CONTA_CATEGORIA", kColunas, "SEQUENCIAL_CONTA_CATEGORIA"),
       .key_sequence = "KORVA_VEN.SQ_CONTA_CATEGORIA",
       .key = "SEQUENCIAL_CONTA_CATEGORIA",
       .after_insert =
           [cliente](TDataSet* l) { l->FieldByName("CODIGO_CLIENTE")->SetValue(cliente->codigo_cliente); }});
  // A repeated rule is recognised by the constraint's name inside the database message; other
  // errors get the general text. If that constraint is renamed in the database, this test has to
  // follow.
  d.query->OnUpdateError = [](TDataSet*, EDatabaseError& e, TUpdateKind, TUpdateAction& acao) {
    const bool repetida = e.Message.find("KORVA_VEN.VEN1755_0007") != std::string::npos;
    Application()->MessageBox(repetida ? "Esta Categoria de Entrada já está cadastrada."
                                       : "Erro durante a gravação dos dados.",
                              "Mensagem", MB_ICONWARNING | MB_OK);
    // The user has already been told by the box above, so the update is given up without a second
    // message.
    acao = uaAbort;
  };
  return {d.query, d.source};
}

// The query is closed first so that the new parameter takes effect on a fresh read. A null
// customer code gives an empty list, because an SQL comparison with null matches no row.
void AbreContasCategoriaCliente(TQuery* Q_CategoriaSaida, const Variant& codigo_cliente) {
  Q_CategoriaSaida->Close();
  Q_CategoriaSaida->ParamByName("CODIGO_CLIENTE")->SetValue(codigo_cliente);
  Q_CategoriaSaida->Open();
}

// ---- The dialog -----------------------------------------------------------------------------

TF_Entidade2ClienteContaCategoria::TF_Entidade2ClienteContaCategoria(TComponent* owner,
                                                                     TDataSource* DS_CategoriaSaida)
    : TF_DetailGrid5(owner), fonte_(DS_CategoriaSaida), vivo_(std::make_shared<TF_Entidade2ClienteContaCategoria*>(this)) {
  SetName("F_Entidade2ClienteContaCategoria");
  SetCaption("Conta Categoria");
  SetWidth(560);
  SetHeight(250);
  TPanel* dados = Painel(this, this, "pnlDados", alClient);
  // Top of the next row of controls, advanced by `campo` as it goes: the four rows start at 8, 52,
  // 96 and 140.
  int topo = 8;
  // Builds one row: label, edit, lookup button and description. The edit is the result, while the
  // button and the text go out through the reference parameters, so the members are set in the
  // same call. For the second row (top 52) the button lies at 68 and the description at 71.
  auto campo = [&](const char* edit, const char* botao, const char* texto, const char* rotulo, const char* coluna,
                   const char* descricao, TSpeedButton*& b, TDBText*& t) {
    auto* e = NovoControleDados<TDBEdit>(this, dados, edit, fonte_, coluna);
    RotuloAcima(NovoControle<TLabel>(this, dados, std::string("L_") + edit, rotulo), e, 8, topo, 100);
    b = NovoControle<TSpeedButton>(this, dados, botao, "...");
    b->SetBounds(110, topo + 16, 22, 21);
    t = NovoControleDados<TDBText>(this, dados, texto, fonte_, descricao);
    t->SetBounds(138, topo + 19, 400, 15);
    topo += 44;
    return e;
  };
  DBEdit4 = campo("DBEdit4", "b_pesquisaEmpresa", "DBText4", "Empresa", "CODIGO_EMPRESA", "RAZAO_SOCIAL_EMPRESA",
                  b_pesquisaEmpresa, DBText4);
  DBEdit1 = campo("DBEdit1", "SpeedButton1", "DBText1", "Categoria", "SEQUENCIAL_CATEGORIA_PEDIDO", "DESC_CATEGORIA",
                  SpeedButton1, DBText1);
  // Bound to the account's number, not to CODIGO_CONTA_CONTABIL: the key is looked up only at
  // post, once the company is settled too.
  DBEdit2 = campo("DBEdit2", "SpeedButton2", "DBText2", "Conta Contábil", "NUMERO_CONTA", "DESC_CONTA_CONTABIL",
                  SpeedButton2, DBText2);
  // Bound to the history's code in the same way; ID_HISTORICO is filled at post.
  DBEdit3 = campo("DBEdit3", "SpeedButton3", "DBText3", "Histórico", "CODIGO_HISTORICO", "DESC_HISTORICO",
                  SpeedButton3, DBText3);
  FirstTabField = DBEdit4;

  // Pairs each edit with its lookup button so that F3 in the edit does the same as a click.
  const std::pair<TDBEdit*, TSpeedButton*> pares[] = {
      {DBEdit4, b_pesquisaEmpresa}, {DBEdit1, SpeedButton1}, {DBEdit2, SpeedButton2}, {DBEdit3, SpeedButton3}};
  for (const auto& par : pares) {
    // The handler outlives this loop, so it captures the button's pointer by value and not the
    // loop variable.
    TSpeedButton* b = par.second;
    par.first->OnKeyDown = [b](TComponent*, WORD& key, TShiftState) {
      // Testing the button keeps the shortcut shut whenever the lookup itself is disabled.
      if (key == VK_F3 && b->Enabled()) b->Click();
    };
  }
  b_pesquisaEmpresa->OnClick = [this](TComponent* s) { b_pesquisaEmpresaClick(s); };
  SpeedButton1->OnClick = [this](TComponent* s) { SpeedButton1Click(s); };
  SpeedButton2->OnClick = [this](TComponent* s) { SpeedButton2Click(s); };
  SpeedButton3->OnClick = [this](TComponent* s) { SpeedButton3Click(s); };
  DBEdit4->OnExit = [this](TComponent* s) { DBEdit4Exit(s); };
  DBEdit1->OnExit = [this](TComponent* s) { DBEdit1Exit(s); };
  DBEdit2->OnExit = [this](TComponent* s) { DBEdit2Exit(s); };
  DBEdit3->OnExit = [this](TComponent* s) { DBEdit3Exit(s); };

  // The rule's checks run at every post, whichever path saves it.
  // The query may outlive the dialog: then only its own handler runs.
  TDataSet* regras = fonte_->DataSet();
  // The capture copies the handler already set before the assignment replaces it, so that one
  // still runs first, and an exception from it leaves the checks below unrun. The closure shares
  // ownership of `vivo_` and can therefore still read it after the dialog has been destroyed.
  regras->BeforePost = [vivo = vivo_, anterior = regras->BeforePost](TDataSet* d) {
    if (anterior) anterior(d);
    if (*vivo) (*vivo)->Q_CategoriaSaidaBeforePost(d);
  };
}

// Nulls the pointer shared with the BeforePost closure, which then skips the dialog's checks
// instead of calling a destroyed object.
TF_Entidade2ClienteContaCategoria::~TF_Entidade2ClienteContaCategoria() { *vivo_ = nullptr; }

// The account lookup, the account's exit and the check at post all ask here, so they search within
// the same company. With the field blank and session company 3, all three use 3, and the field
// itself stays blank.
Variant TF_Entidade2ClienteContaCategoria::Empresa() const {
  TField* empresa = Linha()->FieldByName("CODIGO_EMPRESA");
  return Vazio(empresa) ? EmpresaAtual() : empresa->Value();
}

// The lookups call this only after a choice was made, just before writing to the row, since a
// field cannot be assigned while the data set is merely browsing. A cancelled lookup therefore
// leaves the row untouched.
void TF_Entidade2ClienteContaCategoria::EmEdicaoLinha() {
  if (!EmEdicao(Linha())) Linha()->Edit();
}

// Offers only companies the user has permission for and that own at least one account, the same
// two conditions the check at post applies to a typed company.
void TF_Entidade2ClienteContaCategoria::b_pesquisaEmpresaClick(TComponent*) {
  FocaControle(DBEdit4);
  const Variant v = F_PesquisaGlobal5->Open(
      "SELECT E.CODIGO_EMPRESA \"Código\", E.RAZAO_SOCIAL \"Razão Social\" FROM KORVA_FIS.EMPRESA E "
      "WHERE KORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1 AND EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL CC "
      "WHERE CC.CODIGO_EMPRESA = E.CODIGO_EMPRESA)",
      1, 2, 3, pgWordSearch, "");
  // Null or empty means that nothing was chosen.
  if (v.IsNull() || VarToStr(v).empty()) return;
  EmEdicaoLinha();
  Linha()->FieldByName("CODIGO_EMPRESA")->SetValue(v);
  // Setting the field from code does not fire the edit's OnExit, so the step that fills the
  // description is called here.
  DBEdit4Exit(DBEdit4);
}

void TF_Entidade2ClienteContaCategoria::SpeedButton1Click(TComponent*) {
  FocaControle(DBEdit1);
  const Variant v = F_PesquisaGlobal5->Open(
      "SELECT SEQUENCIAL_CATEGORIA_PEDIDO \"Categoria Pedido\", DESCRICAO \"Descrição\" FROM KORVA_VEN.CATEGORIA_PEDIDO",
      1, 2, 3, pgWordSearch, "");
  if (v.IsNull() || VarToStr(v).empty()) return;
  EmEdicaoLinha();
  Linha()->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetValue(v);
  DBEdit1Exit(DBEdit1);
}

// Lists active, last-level accounts set up for customers, in the rule's company or in a branch it
// heads. The list returns the account's number, which goes through the same exit step as a typed
// one.
void TF_Entidade2ClienteContaCategoria::SpeedButton2Click(TComponent*) {
  FocaControle(DBEdit2);
  const Variant empresa = Empresa();
  // Without a company on the rule the warning looks at all companies, although the list below is
  // still limited to the session company. It only informs: the lookup opens in either case.
  VerificaContasParametrizadas(Vazio(Linha()->FieldByName("CODIGO_EMPRESA")) ? 0 : empresa.AsFloat());
  const Variant v = F_PesquisaGlobal5->Open(
      ComNumero(std::string("SELECT CC.CONTA \"Conta Contábil\", CC.DESCRICAO \"Descrição\", "
                            "CC.CLASSIFICACAO \"Classificação\" FROM KORVA_FIS.CONTA_CONTABIL CC WHERE ") +
                    kContasDaEmpresa + " AND " + kContasDeCliente + " ORDER BY CC.CLASSIFICACAO",
                ":EMPRESA", empresa),
      1, 2, 3, pgWordSearch, "");
  if (v.IsNull() || VarToStr(v).empty()) return;
  EmEdicaoLinha();
  Linha()->FieldByName("NUMERO_CONTA")->SetValue(v);
  DBEdit2Exit(DBEdit2);
}

void TF_Entidade2ClienteContaCategoria::SpeedButton3Click(TComponent*) {
  FocaControle(DBEdit3);
  const Variant v = F_PesquisaGlobal5->Open(
      "SELECT CODIGO_HISTORICO \"Código\", DESCRICAO \"Descrição\" FROM KORVA_FIS.HISTORICO ORDER BY CODIGO_HISTORICO",
      1, 2, 1, pgWordSearch, "");
  if (v.IsNull() || VarToStr(v).empty()) return;
  EmEdicaoLinha();
  Linha()->FieldByName("CODIGO_HISTORICO")->SetValue(v);
  DBEdit3Exit(DBEdit3);
}

// With 0 the first half of the OR holds for every account and the company filter drops out; with 5
// only accounts recorded under company 5 itself count, not those of its branches.
void TF_Entidade2ClienteContaCategoria::VerificaContasParametrizadas(double CodigoEmpresa) {
  auto q = ConsultaCadastro(std::string("SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL CC WHERE CC.ATIVA = 1 AND ") +
                            kContasDeCliente + " AND (:EMPRESA = 0 OR CC.CODIGO_EMPRESA = :EMPRESA)");
  q->ParamByName("EMPRESA")->SetValue(Variant(CodigoEmpresa));
  q->Open();
  if (q->Fields(0)->AsInteger() == 0)
    MessageDlg("Atenção: Por favor, parametrizar as contas na tela de \"Parâmetros Contábeis\"", mtInformation,
               {mbOK});
}

// Refreshes only the company's name. A code that is not registered shows no name and is refused
// later, at post. A change of company does not test the account again here either: the check at
// post does that with the new company.
void TF_Entidade2ClienteContaCategoria::DBEdit4Exit(TComponent*) {
  if (!EmEdicao(Linha())) return;
  TField* empresa = Linha()->FieldByName("CODIGO_EMPRESA");
  Linha()->FieldByName("RAZAO_SOCIAL_EMPRESA")
      ->SetValue(Vazio(empresa) ? Variant::Null()
                                : PegaValorCampo("korva_fis.empresa", "razao_social", "codigo_empresa", "",
                                                 empresa->Value()));
}

void TF_Entidade2ClienteContaCategoria::DBEdit1Exit(TComponent*) {
  TField* categoria = Linha()->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO");
  if (!EmEdicao(Linha()) || Vazio(categoria)) return;
  Linha()->FieldByName("DESC_CATEGORIA")
      ->SetValue(PegaValorCampo("korva_ven.categoria_pedido", "descricao", "sequencial_categoria_pedido", "",
                                categoria->Value()));
}

// Unlike the other exits, this one refuses an unknown code at once. It asks only for an active
// account within reach of the company; the last level and the customer set-up are tested at post.
// Only the description is written here.
void TF_Entidade2ClienteContaCategoria::DBEdit2Exit(TComponent*) {
  if (!EmEdicao(Linha())) return;
  TField* conta = Linha()->FieldByName("NUMERO_CONTA");
  TField* descricao = Linha()->FieldByName("DESC_CONTA_CONTABIL");
  if (Vazio(conta)) {
    descricao->Clear();
    return;
  }
  auto q = ConsultaCadastro(std::string("SELECT CC.DESCRICAO FROM KORVA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :CONTA AND ") +
                            kContasDaEmpresa + " ORDER BY CC.CODIGO_CONTA_CONTABIL");
  // Compared as text and without surrounding blanks, as the check at post also does.
  q->ParamByName("CONTA")->SetAsString(Trim(conta->AsString()));
  q->ParamByName("EMPRESA")->SetValue(Empresa());
  q->Open();
  if (q->IsEmpty()) {
    MessageDlg("Não foi localizado conta contábil para empresa, ou não existe no Tevarion!", mtWarning, {mbOK});
    descricao->Clear();
    FocaControle(DBEdit2);
    // EAbort ends the step silently, the message having been shown. When the lookup called this
    // step, its click ends here as well.
    throw EAbort();
  }
  descricao->SetValue(q->Fields(0)->Value());
}

void TF_Entidade2ClienteContaCategoria::DBEdit3Exit(TComponent*) {
  if (!EmEdicao(Linha())) return;
  TField* codigo = Linha()->FieldByName("CODIGO_HISTORICO");
  Linha()->FieldByName("DESC_HISTORICO")
      ->SetValue(Vazio(codigo) ? Variant::Null()
                               : PegaValorCampo("korva_fis.historico", "descricao", "codigo_historico", "",
                                                codigo->Value()));
}

// Runs on every post of the data set. The order matters: required fields come before the searches
// that use them, and each refusal throws, so a later step can rely on the earlier ones. Besides
// checking, it fills the two keys the table stores, CODIGO_CONTA_CONTABIL and ID_HISTORICO.
void TF_Entidade2ClienteContaCategoria::Q_CategoriaSaidaBeforePost(TDataSet* DataSet) {
  auto campo = [DataSet](const char* c) { return DataSet->FieldByName(c); };
  // Never returns: the control is found through the column it is bound to, receives the focus, and
  // EAbort then stops the post.
  auto recusa = [this](const char* mensagem, const char* coluna) {
    MessageDlg(mensagem, mtError, {mbOK});
    FocaControle(ControleDoCampo(*this, fonte_, coluna));
    throw EAbort();
  };
  if (Vazio(campo("SEQUENCIAL_CATEGORIA_PEDIDO")))
    recusa("É necessário informar a categoria do pedido!", "SEQUENCIAL_CATEGORIA_PEDIDO");
  // Searches the category by its own key and reads that key back: null means there is no such
  // category.
  if (PegaValorCampo("KORVA_VEN.CATEGORIA_PEDIDO", "SEQUENCIAL_CATEGORIA_PEDIDO", "SEQUENCIAL_CATEGORIA_PEDIDO", "",
                     campo("SEQUENCIAL_CATEGORIA_PEDIDO")->Value())
          .IsNull())
    recusa("Categoria do pedido não cadastrada!", "SEQUENCIAL_CATEGORIA_PEDIDO");
  if (Vazio(campo("NUMERO_CONTA"))) recusa("A conta contábil deve ser informada!", "NUMERO_CONTA");
  // The same number may exist in the company and in its branches, so the company's own account is
  // sorted first. With company 1 and number 1120 present in companies 1 and 4, the row of company
  // 1 ranks 0 and the other 1, and the first is taken. ATIVA and FILHOS are read as columns rather
  // than filtered, so that each case gets its own message.
  auto conta = ConsultaCadastro(std::string(
      "SELECT ") + kTag + " CC.CODIGO_CONTA_CONTABIL, CC.ATIVA, KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) "
      "FILHOS FROM KORVA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :CONTA AND (CC.CODIGO_EMPRESA = :EMPRESA OR "
      "CC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA)) "
      "AND EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL_CLIENTE X WHERE X.CODIGO_CONTA_CONTABIL = "
      "CC.CODIGO_CONTA_CONTABIL) ORDER BY CASE WHEN CC.CODIGO_EMPRESA = :EMPRESA THEN 0 ELSE 1 END, "
      "CC.CODIGO_CONTA_CONTABIL");
  conta->ParamByName("CONTA")->SetAsString(Trim(campo("NUMERO_CONTA")->AsString()));
  conta->ParamByName("EMPRESA")->SetValue(Empresa());
  conta->Open();
  // No row means that the number is unknown, belongs to a company out of reach, or is not set up
  // for customers; the three share one message.
  if (conta->IsEmpty())
    recusa("Conta Contábil não cadastrada para empresa informada, ou esta incorreta!!", "NUMERO_CONTA");
  if (conta->FieldByName("ATIVA")->AsInteger() != 1)
    recusa("Conta Contábil informada está desativada!!", "NUMERO_CONTA");
  // Only an account without child accounts can be used in a rule.
  if (conta->FieldByName("FILHOS")->AsInteger() != 0)
    recusa("Conta Contábil informada não é de último nível!!", "NUMERO_CONTA");
  // From here on the row carries the key that the write statements save.
  campo("CODIGO_CONTA_CONTABIL")->SetValue(conta->FieldByName("CODIGO_CONTA_CONTABIL")->Value());
  if (Vazio(campo("CODIGO_HISTORICO"))) {
    // The history is optional. Clearing the key as well keeps the rule from being saved with the
    // history it had before the code was emptied.
    campo("ID_HISTORICO")->Clear();
  } else {
    const Variant id = PegaValorCampo("KORVA_FIS.HISTORICO", "ID_HISTORICO", "CODIGO_HISTORICO", "",
                                      campo("CODIGO_HISTORICO")->Value());
    if (id.IsNull()) recusa("Histórico não cadastrado!!", "CODIGO_HISTORICO");
    campo("ID_HISTORICO")->SetValue(id);
  }
  // A blank company is accepted and saved blank, even though the account was searched with the
  // session company.
  if (!Vazio(campo("CODIGO_EMPRESA"))) {
    // One count answers both questions: it is 0 when the company has no accounts, and also 0 when
    // the user lacks permission, since the second condition then fails for every row.
    auto empresa = ConsultaCadastro(
        "SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL CC WHERE CC.CODIGO_EMPRESA = :EMPRESA "
        "AND KORVA.PERMISSAO_EMPRESA(:EMPRESA) = 1");
    empresa->ParamByName("EMPRESA")->SetValue(campo("CODIGO_EMPRESA")->Value());
    empresa->Open();
    if (empresa->Fields(0)->AsInteger() == 0)
      recusa("A Empresa informada não possui plano de contas cadastrado ou o usuário não tem permissão para usá-la!!",
             "CODIGO_EMPRESA");
  }
}

// Credit-limit requests: list, detail, the customer's credit situation and
// who may ask for credit.
#include "registry/customers/credito_solicitacao.h"

#include <cmath>
#include <vector>

#include "core/dbhelpers/db_helpers.h"
#include "core/library/library_globals.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/customers/cliente_abas.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"

namespace {

// An SQL comment spliced in right after SELECT, so it has no effect on the rows returned. The text
// that follows it must begin with a space, as the queries below do.
const char* const kTag = "/*PRG# 9086*/";
// Thousands are grouped and two decimals are forced, with at least one digit before them: zero
// shows as 0.00 and 1234.5 as 1,234.50.
const char* const kFormatoValor = "#,###,###,##0.00";
// Shared by the search buttons of the list and of the detail. Both take the value that comes back
// as a customer code.
const char* const kPesquisaCliente =
    "SELECT /*PRG# 9086*/ C.CODIGO_CLIENTE \"Código\", C.RAZAO_SOCIAL \"Razão Social\", C.CGC \"CNPJ\" "
    "FROM KORVA_FIN.CLIENTE C ORDER BY C.RAZAO_SOCIAL";

// The request's origins and their texts.
const std::pair<const char*, const char*> kOrigens[] = {
    {"MA", "Manual"},         {"TE", "Telemarketing"}, {"EN", "Entidade Novo"}, {"ES", "Entidade Solicitação"},
    {"PD", "Pedido Desktop"}, {"PW", "Pedido Web"},    {"FC", "Perfil Cliente"}};

// Builds the select-list column from kOrigens: DECODE(L.ORIGEM, 'MA', 'Manual', 'TE',
// 'Telemarketing', ...) ORIGEM_SOLICITACAO. The query must alias the request table as L. There is
// no default, so a code outside the table gives NULL. The texts go between quotes as they are, so
// an apostrophe in one of them would break the statement.
std::string DecodeOrigem() {
  std::string sql = "DECODE(L.ORIGEM";
  for (auto [codigo, texto] : kOrigens) sql += std::string(", '") + codigo + "', '" + texto + "'";
  return sql + ") ORIGEM_SOLICITACAO";
}

// The same translation as DecodeOrigem, done in memory for rows being inserted, whose DECODE
// column the server has not computed yet. An unknown code gives an empty text, the counterpart of
// the NULL there.
std::string TextoOrigem(const std::string& origem) {
  for (auto [codigo, texto] : kOrigens)
    if (origem == codigo) return texto;
  return {};
}

// Rounds to two decimals, halves away from zero: 10.126 becomes 1012.6, then 1013, then 10.13. It
// is applied again after sums and products so that floating-point residue does not build up in the
// figures.
double Centavos(double valor) { return std::round(valor * 100.0) / 100.0; }

// The credit figures of one customer.
struct TFiguras {
  // The tolerance is an amount here, not a percentage; FigurasCliente converts it.
  double limite = 0, tolerancia = 0, debito = 0, pedidos = 0;
  // What is still free to spend: limit 1000 plus tolerance 100, less debt 300 and pending orders
  // 250, leaves 550. It goes negative when the customer is over the limit.
  double Saldo() const { return Centavos(limite + tolerancia - debito - pedidos); }
};

// Reads the figures in two steps: limit, debt and pending orders come from the database package,
// then the tolerance is worked out from the limit just read. LeSituacaoCredito calls this for the
// customer and again for each member of its network, so a large network costs two queries per
// member.
TFiguras FigurasCliente(const Variant& codigo) {
  auto q = ConsultaCadastro(std::string("SELECT ") + kTag +
                            " NVL(KORVA_FIN.PKG_CLIENTE.LIMITE_CREDITO(:CODIGO), 0), "
                            "NVL(KORVA_FIN.PKG_CLIENTE.VALOR_DEBITO(:CODIGO), 0), "
                            "NVL(KORVA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(:CODIGO, 0, 0), 0) FROM DUAL");
  q->ParamByName("CODIGO")->SetValue(codigo);
  q->Open();
  TFiguras f;
  // The fields are read by position, so this order must follow the select list. A select from DUAL
  // gives one row, and each NVL turns a missing figure into 0, so no empty check is needed.
  f.limite = Centavos(q->Fields(0)->AsFloat());
  f.debito = Centavos(q->Fields(1)->AsFloat());
  f.pedidos = Centavos(q->Fields(2)->AsFloat());
  auto t = ConsultaCadastro(
      "SELECT NVL(CP.TOLERANCIA, 0) FROM KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE PC, "
      "KORVA_VEN.CATEGORIA_PEDIDO CP "
      "WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = PC.SEQUENCIAL_CATEGORIA_PEDIDO "
      "AND PC.CODIGO_CLIENTE = :CODIGO AND PC.\"DEFAULT\" = 1 "
      "ORDER BY PC.ID_CATEGORIA_PEDIDO_CLIENTE");
  t->ParamByName("CODIGO")->SetValue(codigo);
  t->Open();
  // The category holds a percentage of the limit: a limit of 10000 with 5 gives 500. Just the
  // first row counts, which is why the query is ordered; with no row the tolerance keeps its
  // initial 0.
  if (!t->IsEmpty()) f.tolerancia = Centavos(f.limite * t->Fields(0)->AsFloat() / 100.0);
  return f;
}

std::string Valor(double v) { return FormatFloat(kFormatoValor, v); }

}  // namespace

// The outer joins keep the company's parameter row even when the user has no permission row, so
// the first flag is still read and the second becomes 0. USER is the Oracle session user, not a
// name passed in by the program.
TPermissaoCredito LePermissaoCredito() {
  auto q = ConsultaCadastro(std::string("SELECT ") + kTag +
                            " NVL(P.ATIVAR_CONTROLE_ANALI_CREDITO, 0), NVL(A.SOLICITAR_CREDITO, 0) "
                            "FROM KORVA_VEN.PARAMETROS P, KORVA_VEN.PERMISSAO_ANALISE_CREDITO A "
                            "WHERE A.CODIGO_EMPRESA(+) = P.CODIGO_EMPRESA AND A.USUARIO(+) = USER "
                            "AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
  q->ParamByName("CODIGO_EMPRESA")->SetValue(EmpresaAtual());
  q->Open();
  TPermissaoCredito p;
  // Reached when the company has no parameter row; both flags then stay false and the request is
  // refused.
  if (q->IsEmpty()) return p;
  p.controle_ativo = q->Fields(0)->AsInteger() != 0;
  p.solicitar = q->Fields(1)->AsInteger() != 0;
  return p;
}

// The company's switch is tested before the user's right, so a user who fails both sees one
// message, the one about the switch. It shows the box itself; callers just stop on false.
bool VerificaPermissaoSolicitacao(const TPermissaoCredito& permissao) {
  if (!permissao.controle_ativo) {
    MessageDlg(
        "Atenção! Só é permitido utilizar esse programa se o Parâmetro de Vendas \"Ativar Controle de "
        "Análise de Crédito\" estiver marcado. Por favor, verifique!",
        mtError, {mbOK});
    return false;
  }
  if (!permissao.solicitar) {
    MessageDlg(
        "Atenção! Usuário concectado não possui permissão para Solicitar Crédito! Por favor, verifique em "
        "Parâmetros de Vendas, abas Crédito e Cobrança, Análise de Crédito.",
        mtError, {mbOK});
    return false;
  }
  return true;
}

// Fills the customer's own figures first and then, if it names a head office, the totals of the
// network. It returns early at two points, and whatever was not reached stays at zero or empty.
TSituacaoCredito LeSituacaoCredito(const Variant& codigo_cliente) {
  TSituacaoCredito s;
  auto c = ConsultaCadastro(std::string("SELECT ") + kTag +
                            " S.DESCRICAO, C.CGC_MATRIZ, NVL(C.LIMITE_PEDIDO, 0) FROM KORVA_FIN.CLIENTE C, "
                            "KORVA_FIN.SITUACAO_CLIENTE S "
                            "WHERE S.SEQUENCIAL_SITUACAO_CLIENTE(+) = C.SEQUENCIAL_SITUACAO_CLIENTE "
                            "AND C.CODIGO_CLIENTE = :CODIGO");
  c->ParamByName("CODIGO")->SetValue(codigo_cliente);
  c->Open();
  // Also the path of a new request with no customer yet: a null code matches no row in SQL, and
  // the screen shows zeros.
  if (c->IsEmpty()) return s;
  s.descricao_situacao = c->Fields(0)->AsString();
  s.cgc_matriz = Trim(c->Fields(1)->AsString());
  s.limite_pedido = Centavos(c->Fields(2)->AsFloat());
  // The stored figures are already rounded to cents, so the balance is computed from the same
  // amounts the user sees in the rows above it.
  const TFiguras proprio = FigurasCliente(codigo_cliente);
  s.limite = proprio.limite;
  s.tolerancia = proprio.tolerancia;
  s.debito = proprio.debito;
  s.pedidos = proprio.pedidos;
  s.saldo = proprio.Saldo();
  // Without a head-office CNPJ there is no network to add up. MostraSituacao tests the same field
  // to hide the network column, so these zeros are not shown.
  if (s.cgc_matriz.empty()) return s;
  // The network: the head office (its CNPJ is the customer's head-office
  // CNPJ) and every customer that names it; the order limit is the head office's.
  auto rede = ConsultaCadastro(
      "SELECT CODIGO_CLIENTE, CGC, NVL(LIMITE_PEDIDO, 0) FROM KORVA_FIN.CLIENTE "
      "WHERE CGC_MATRIZ = :MATRIZ OR CGC = :MATRIZ ORDER BY CODIGO_CLIENTE");
  rede->ParamByName("MATRIZ")->SetAsString(s.cgc_matriz);
  rede->Open();
  // Accumulates the members' figures. The customer itself is among them, since it names the head
  // office, and a head office that names itself matches both conditions but is one row, so it is
  // counted once.
  TFiguras total;
  for (; !rede->Eof(); rede->Next()) {
    const TFiguras f = FigurasCliente(rede->Fields(0)->Value());
    total.limite += f.limite;
    // Each member's tolerance comes from its own category, so amounts are added here; applying one
    // percentage to the summed limit would give another result.
    total.tolerancia += f.tolerancia;
    total.debito += f.debito;
    total.pedidos += f.pedidos;
    // Both sides are trimmed so that padding does not hide the head office. If no row carries that
    // CNPJ the network's order limit stays 0; if several do, the one with the highest customer
    // code wins, because of the ordering.
    if (Trim(rede->Fields(1)->AsString()) == s.cgc_matriz) s.rede_limite_pedido = Centavos(rede->Fields(2)->AsFloat());
  }
  s.rede_limite = Centavos(total.limite);
  s.rede_tolerancia = Centavos(total.tolerancia);
  s.rede_debito = Centavos(total.debito);
  s.rede_pedidos = Centavos(total.pedidos);
  // Taken from the totals: limits 1000 and 500, tolerances 100 and 0, debts 300 and 200, orders 0
  // and 50 give 1500 + 100 - 500 - 50 = 1050.
  s.rede_saldo = total.Saldo();
  return s;
}

// ---- detail ----

TF_Solicita_Alteracao_Limite_Credito_Detalhe::TF_Solicita_Alteracao_Limite_Credito_Detalhe(
    TComponent* owner, TF_Solicita_Alteracao_Limite_Credito* lista)
    : TF_DetailGrid5(owner), lista_(lista) {
  SetName("F_Solicita_Alteracao_Limite_Credito_Detalhe");
  SetCaption("Detalhes Solicitação de Limite de Crédito");
  SetWidth(620);
  SetHeight(560);
  // The detail edits the list's current row through the list's own data source, so the list must
  // have its DS_MainTable before this constructor runs.
  TDataSource* ds = lista->DS_MainTable;
  auto linha = [this](const std::string& nome, const std::string& rotulo) { return LinhaDialogo(this, nome, rotulo); };
  auto* cliente = linha("Cliente", "Cliente");
  DBE_Codigo = NovoControleDados<TDBEdit>(this, cliente, "DBE_Codigo", ds, "CODIGO_CLIENTE");
  DBE_Codigo->SetWidth(90);
  B_ProcuraCliente = NovoControle<TSpeedButton>(this, cliente, "B_ProcuraCliente", "...");
  B_ProcuraCliente->OnClick = [this](TComponent* s) { B_ProcuraClienteClick(s); };
  // Leaving the code box loads the customer's data into the row; the search button reaches the
  // same method by calling it directly.
  DBE_Codigo->OnExit = [this](TComponent*) { DBE_CodigoExit(); };
  // F3 stands in for the search button and respects its state, so the customer of a stored request
  // cannot be changed from the keyboard.
  DBE_Codigo->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3 && B_ProcuraCliente->Enabled()) B_ProcuraCliente->Click();
  };
  auto texto = [&](const char* nome, const char* rotulo, const char* campo, TLabel*& label) {
    auto* r = linha(std::string(nome), rotulo);
    // The label made along with the row is found again by its name, L_ plus the row's name.
    // Rotulos uses the CNPJ and name labels without a null check, so the two names must keep
    // matching.
    label = dynamic_cast<TLabel*>(FindComponent(std::string("L_") + nome));
    auto* t = NovoControleDados<TDBText>(this, r, nome, ds, campo);
    t->SetWidth(400);
    return t;
  };
  DBT_CNPJ = texto("DBT_CNPJ", "CNPJ ", "CGC", LBL_CNPJ);
  DBT_RazaoSocial = texto("DBT_RazaoSocial", "Razão Social ", "RAZAO_SOCIAL", LBL_RazaoSocial);
  DBT_NomeFantasia = texto("DBT_NomeFantasia", "Nome Fantasia", "NOME_FANTAZIA", LBL_NomeFantasia);
  DBE_LimiteSolicitado = NovoControleDados<TDBEdit>(this, linha("Limite", "Limite Solicitado"), "DBE_LimiteSolicitado",
                                                    ds, "VALOR_SOLICITADO");
  DBE_LimiteSolicitado->SetWidth(140);
  NovoControle<TLabel>(this, this, "L_Motivo", "Motivo");
  DBM_Motivo = NovoControleDados<TDBMemo>(this, this, "DBM_Motivo", ds, "MOTIVO");
  DBM_Motivo->SetMaxLength(128);
  DBM_Motivo->SetHeight(50);
  auto* esta = NewChild<TGroupBox>(this, this, "GBX_EstaSolicitacao");
  esta->SetCaption("Esta Solicitação");
  esta->SetHeight(90);
  // Places a caption and its bound text on one line. The text starts 104 to the right and is 150
  // wide, so a pair at 8 ends at 262 and leaves room for the second column at 270.
  auto par = [&](TWinControl* pai, const char* rotulo, const char* nome, const char* campo, int left, int top) {
    NovoControle<TLabel>(this, pai, std::string("L_") + nome, rotulo)->SetBounds(left, top, 100, 15);
    auto* t = NovoControleDados<TDBText>(this, pai, nome, ds, campo);
    t->SetBounds(left + 104, top, 150, 15);
    return t;
  };
  DBT_Situacao = par(esta, "Situação", "DBT_Situacao", "INFO_SITUACAO", 8, 20);
  DBT_User = par(esta, "Solicitado Por", "DBT_User", "USUARIO", 8, 40);
  DBT_DataUser = par(esta, "", "DBT_DataUser", "DATA_SITUACAO", 270, 40);
  DBT_AprovadoPor = par(esta, "Aprovado Por", "DBT_AprovadoPor", "USUARIO_APROVACAO", 8, 60);
  DBT_Origem = par(esta, "Origem", "DBT_Origem", "ORIGEM_SOLICITACAO", 270, 60);
  GBX_SituacaoCliente = NewChild<TGroupBox>(this, this, "GBX_SituacaoCliente");
  GBX_SituacaoCliente->SetCaption("Situação do Cliente");
  GBX_SituacaoCliente->SetHeight(190);
  DBT_Dias = NovoControle<TLabel>(this, GBX_SituacaoCliente, "DBT_Dias", "");
  DBT_Dias->SetBounds(8, 18, 400, 15);
  NovoControle<TLabel>(this, GBX_SituacaoCliente, "L_ColunaCliente", "Cliente")->SetBounds(150, 38, 120, 15);
  lblTituloRede = NovoControle<TLabel>(this, GBX_SituacaoCliente, "L_ColunaRede", "Rede");
  lblTituloRede->SetBounds(290, 38, 120, 15);
  const char* const linhas[] = {"Limite Crédito", "Tolerância Categ.", "Débito", "Pedidos Pendentes",
                                "Saldo",          "Limite p/ Pedido"};
  const char* const nomes[] = {"CREDITO_TOTAL", "TOLERANCIA_CTG", "DEBITO_FINANCEIRO",
                               "DEBITO_PED",    "DISPONIVEL",     "LIMITE_PEDIDO"};
  // The row order here is the order of the two value arrays in MostraSituacao; a change in one
  // place must be made in the other. Rows start at 58 and are 20 apart, so the last is at 158 and
  // still fits the box height of 190.
  for (int i = 0; i < 6; ++i) {
    const int top = 58 + 20 * i;
    NovoControle<TLabel>(this, GBX_SituacaoCliente, std::string("L_") + nomes[i], linhas[i])
        ->SetBounds(8, top, 140, 15);
    lblCliente[i] = NovoControle<TLabel>(this, GBX_SituacaoCliente, std::string("lblCliente_") + nomes[i], "");
    lblCliente[i]->SetBounds(150, top, 120, 15);
    lblRede[i] = NovoControle<TLabel>(this, GBX_SituacaoCliente, std::string("lblRede_") + nomes[i], "");
    lblRede[i]->SetBounds(290, top, 120, 15);
  }
}

// Switches captions and mask between a person (F) and a company (J). A different or empty type, as
// when the customer is not found, leaves the previous ones in place. In the masks the 0 after the
// first semicolon means the punctuation is not part of the field's value: 12345678901 shows as
// 123.456.789-01.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::Rotulos(const std::string& tipo_pessoa) {
  TField* cgc = MainTable->FieldByName("CGC");
  if (tipo_pessoa == "F") {
    LBL_CNPJ->SetCaption("CPF ");
    LBL_RazaoSocial->SetCaption("Nome ");
    cgc->SetEditMask("999.999.999-99;0;_");
  } else if (tipo_pessoa == "J") {
    LBL_CNPJ->SetCaption("CNPJ ");
    LBL_RazaoSocial->SetCaption("Razão Social ");
    cgc->SetEditMask("99.999.999/9999-99;0;_");
  }
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormShow(TComponent* Sender) {
  TF_DetailGrid5::FormShow(Sender);
  Rotulos(MainTable->FieldByName("TIPO_PESSOA")->AsString());
  // The dataset state tells a stored request from a new one. A new one, in insert state, skips
  // this block and keeps whatever DadosCliente has already disabled.
  if (MainTable->State() == dsEdit) {
    // A stored request keeps its customer; an approved one is only viewed.
    for (TControl* c :
         {static_cast<TControl*>(DBE_Codigo), static_cast<TControl*>(B_ProcuraCliente), static_cast<TControl*>(B_Novo)})
      c->SetEnabled(false);
    Novo1->SetEnabled(false);
    if (MainTable->FieldByName("SITUACAO")->AsString() == "A") {
      for (TControl* c : {static_cast<TControl*>(DBE_LimiteSolicitado), static_cast<TControl*>(DBM_Motivo),
                          static_cast<TControl*>(B_Grava)})
        c->SetEnabled(false);
    }
  }
  MostraSituacao();
  // The colour is chosen when the form opens, from the same text that AfterInsert and the list's
  // query produce, so the spelling must agree in the three places.
  DBT_Situacao->Font().SetColor(MainTable->FieldByName("INFO_SITUACAO")->AsString() == "Pendente" ? clRed : clNavy);
  // The focus goes to the code just when it can still be typed; for a stored request, or one
  // started by DadosCliente, the box is disabled.
  if (DBE_Codigo->Enabled() && DBE_Codigo->CanFocus()) DBE_Codigo->SetFocus();
  ConfiguraMascaraValorSolicitado();
}

// Keeps the result in situacao and spreads it over the labels. The figures are read from the
// database at each call, not from the request's row.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::MostraSituacao() {
  situacao = LeSituacaoCredito(MainTable->FieldByName("CODIGO_CLIENTE")->Value());
  DBT_Dias->SetCaption(situacao.descricao_situacao);
  const double cliente[] = {situacao.limite,  situacao.tolerancia, situacao.debito,
                            situacao.pedidos, situacao.saldo,      situacao.limite_pedido};
  const double rede[] = {situacao.rede_limite,  situacao.rede_tolerancia, situacao.rede_debito,
                         situacao.rede_pedidos, situacao.rede_saldo,      situacao.rede_limite_pedido};
  // The network labels are filled even when hidden, so a label shown again later does not carry
  // the previous customer's numbers.
  const bool tem_rede = !situacao.cgc_matriz.empty();
  for (int i = 0; i < 6; ++i) {
    lblCliente[i]->SetCaption(Valor(cliente[i]));
    lblRede[i]->SetCaption(Valor(rede[i]));
    lblRede[i]->SetVisible(tem_rede);
  }
  lblTituloRede->SetVisible(tem_rede);
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ConfiguraMascaraValorSolicitado() {
  MainTable->FieldByName("VALOR_SOLICITADO")->SetDisplayFormat("###,###,##0.00");
}

// Looks up the code held in the row and copies the customer's descriptive fields beside it. These
// fields come from the join in the list's query and are not in the insert or update statements, so
// they serve the screen alone.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DBE_CodigoExit() {
  // The list's constructor creates the detail without a table; until a request is opened there is
  // no row to fill.
  if (!MainTable) return;
  auto q = ConsultaCadastro(
      "SELECT CODIGO_CLIENTE, CGC, RAZAO_SOCIAL, NOME_FANTAZIA, TIPO_PESSOA "
      "FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO");
  q->ParamByName("CODIGO")->SetValue(MainTable->FieldByName("CODIGO_CLIENTE")->Value());
  q->Open();
  // Field values can be set only in edit or insert state, so a row that is merely being browsed is
  // put into edit first.
  if (!EmEdicao(MainTable)) MainTable->Edit();
  // An unknown code clears the four fields, so that the previous customer's name does not stay
  // beside the new code.
  for (const char* c : {"CGC", "RAZAO_SOCIAL", "NOME_FANTAZIA", "TIPO_PESSOA"})
    MainTable->FieldByName(c)->SetValue(q->IsEmpty() ? Variant() : q->FieldByName(c)->Value());
  Rotulos(q->IsEmpty() ? std::string() : q->FieldByName("TIPO_PESSOA")->AsString());
  // The situation follows the customer the request is for.
  MostraSituacao();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::B_ProcuraClienteClick(TComponent*) {
  if (DBE_Codigo->Enabled() && DBE_Codigo->CanFocus()) DBE_Codigo->SetFocus();
  const Variant v = F_PesquisaGlobal5->Open(kPesquisaCliente, 1, 2, 3, pgWordSearch, "");
  // A null means nothing was chosen; the row is left untouched, without even entering edit state.
  if (v.IsNull()) return;
  if (!EmEdicao(MainTable)) MainTable->Edit();
  MainTable->FieldByName("CODIGO_CLIENTE")->SetValue(v);
  // Writing the field from code does not fire the box's exit event, so the lookup is called by
  // hand.
  DBE_CodigoExit();
}

// The steps depend on their order: rights first, then the table, an open dataset, the new row, its
// customer and origin, and last the modal form. A refusal leaves before the table is touched.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DadosCliente(double ACodigoCliente, const std::string& AOrigem) {
  // Asking for credit takes the company's analysis, the user's right and the
  // right to insert.
  if (!VerificaPermissaoSolicitacao(LePermissaoCredito())) return;
  if (LeDireitos().NO_Insert) {
    MessageDlg("Usuário sem permissão para incluir.", mtError, {mbOK});
    return;
  }
  // Must be set before DBE_CodigoExit is called below, which does nothing while the table is null.
  MainTable = lista_->MainTable;
  // The list may not have been shown, so its query may not be open yet, and appending needs an
  // open dataset.
  lista_->Reabre();
  // Appending runs the list's AfterInsert, which sets the origin to MA; that is why the real
  // origin is written after it and not before.
  MainTable->Append();
  MainTable->FieldByName("CODIGO_CLIENTE")->SetValue(Variant(ACodigoCliente));
  MainTable->FieldByName("ORIGEM")->SetAsString(AOrigem);
  MainTable->FieldByName("ORIGEM_SOLICITACAO")->SetAsString(TextoOrigem(AOrigem));
  DBE_CodigoExit();
  // The request was started for a given customer, so it can be neither pointed at another one nor
  // followed by a new one from here. FormClose undoes this.
  for (TControl* c :
       {static_cast<TControl*>(B_Novo), static_cast<TControl*>(DBE_Codigo), static_cast<TControl*>(B_ProcuraCliente)})
    c->SetEnabled(false);
  Novo1->SetEnabled(false);
  MostraModal();
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormClose(TComponent* Sender, TCloseAction& Action) {
  TF_DetailGrid5::FormClose(Sender, Action);
  // caNone means the closing was refused and the form stays open; its controls must then keep
  // their locks.
  if (Action == caNone) return;
  // The list keeps one detail form and reuses it. FormShow and DadosCliente just disable controls,
  // so without this an approved request would leave the next one locked too.
  for (TControl* c : {static_cast<TControl*>(DBE_Codigo), static_cast<TControl*>(B_ProcuraCliente),
                      static_cast<TControl*>(B_Novo), static_cast<TControl*>(DBE_LimiteSolicitado),
                      static_cast<TControl*>(DBM_Motivo), static_cast<TControl*>(B_Grava)})
    c->SetEnabled(true);
  B_ProcuraCliente->SetVisible(true);
  Novo1->SetEnabled(true);
}

// ---- list ----

TF_Solicita_Alteracao_Limite_Credito::TF_Solicita_Alteracao_Limite_Credito(TComponent* owner) : TF_EntryGrid5(owner) {
  SetName("F_Solicita_Alteracao_Limite_Credito");
  SetCaption("Solicitação de Limite de Crédito");
  SetWidth(1000);
  SetHeight(520);
  MainTable->SQL().Clear();
  // A customer code of 0 makes the DECODE compare the column with itself, which lets every
  // customer through; 42 keeps that customer's requests. The period's end is exclusive, and Reabre
  // sets it accordingly. The text columns are computed by the server, so they are filled on
  // reading and not while a row is edited.
  MainTable->SQL().Add(
      std::string("SELECT ") + kTag +
      " L.ID_LIMITE_SOLICITACAO, L.CODIGO_CLIENTE, L.DATA, L.USUARIO, L.VALOR_SOLICITADO, L.SITUACAO, "
      "L.DATA_SITUACAO, L.VALOR_ANTERIOR, L.MOTIVO, L.VALOR_APROVADO, L.VALOR_RECOMENDADO, L.OBSERVACAO, "
      "L.SEQUENCIAL_SITUACAO_CLIENTE, L.SITUACAO_APROVADA, L.DATA_APROVACAO, L.USUARIO_APROVACAO, L.ORIGEM, "
      "DECODE(L.SITUACAO, 'P', 'Pendente', 'E', 'Em Avaliação', 'A', 'Aprovada', 'C', 'Recusada') INFO_SITUACAO, " +
      DecodeOrigem() +
      ", C.TIPO_PESSOA, C.CGC, C.RAZAO_SOCIAL, C.NOME_FANTAZIA "
      "FROM KORVA_FIN.LIMITE_SOLICITACAO L, KORVA_FIN.CLIENTE C "
      "WHERE C.CODIGO_CLIENTE = L.CODIGO_CLIENTE "
      "AND L.CODIGO_CLIENTE = DECODE(:codigo_cliente, 0, L.CODIGO_CLIENTE, :codigo_cliente) "
      "AND L.DATA >= :DATA_INICIO AND L.DATA < :DATA_FIM ORDER BY L.DATA, L.ID_LIMITE_SOLICITACAO");
  // Parameters take the values of the fields with the same names. The approval columns are left
  // out, so a new row is stored without them.
  UPD_MainTable->InsertSQL().Add(
      "INSERT INTO KORVA_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, DATA, USUARIO, MOTIVO, "
      "VALOR_SOLICITADO, SITUACAO, ORIGEM) VALUES (:ID_LIMITE_SOLICITACAO, :CODIGO_CLIENTE, :DATA, :USUARIO, "
      ":MOTIVO, :VALOR_SOLICITADO, :SITUACAO, :ORIGEM)");
  // Just the reason and the requested value are written; a change made to another field of a
  // stored row would not reach the table.
  UPD_MainTable->ModifySQL().Add(
      "UPDATE KORVA_FIN.LIMITE_SOLICITACAO SET MOTIVO = :MOTIVO, VALOR_SOLICITADO = :VALOR_SOLICITADO "
      "WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO");
  // An approved request stays whatever the list is asked.
  UPD_MainTable->DeleteSQL().Add(
      "DELETE FROM KORVA_FIN.LIMITE_SOLICITACAO WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO "
      "AND SITUACAO <> 'A'");
  // Completes a row as soon as it is inserted. The two text fields are set along with their codes
  // because the server's DECODE columns would otherwise be blank in the detail until the query
  // runs again.
  MainTable->AfterInsert = [this](TDataSet*) {
    auto f = [this](const char* c) { return MainTable->FieldByName(c); };
    f("ID_LIMITE_SOLICITACAO")->SetValue(Variant(ProximoSequencial("KORVA_FIN.SQ_LIMITE_SOLICITACAO")));
    f("DATA")->SetValue(Variant(DataHoraServidor()));
    f("USUARIO")->SetAsString(UsuarioAtual());
    f("SITUACAO")->SetAsString("P");
    f("INFO_SITUACAO")->SetAsString("Pendente");
    f("ORIGEM")->SetAsString("MA");
    f("ORIGEM_SOLICITACAO")->SetAsString(TextoOrigem("MA"));
  };

  auto* filtro = Painel(this, this, "pnlFiltro", alTop, 50);
  NovoControle<TLabel>(this, filtro, "L_Periodo", "Período")->SetBounds(8, 4, 100, 15);
  edtDataInicial = NovoControle<TcxDateEdit>(this, filtro, "edtDataInicial");
  edtDataInicial->SetBounds(8, 20, 100, 21);
  NovoControle<TLabel>(this, filtro, "L_A", "a")->SetBounds(114, 24, 10, 15);
  edtDataFinal = NovoControle<TcxDateEdit>(this, filtro, "edtDataFinal");
  edtDataFinal->SetBounds(128, 20, 100, 21);
  // Both ends start at today, so the first load shows the requests of the current day. They must
  // be set before Reabre reads them.
  edtDataInicial->SetDate(Date());
  edtDataFinal->SetDate(Date());
  NovoControle<TLabel>(this, filtro, "L_Cliente", "Cliente")->SetBounds(250, 4, 100, 15);
  edtCliente = NovoControle<TNumEdit>(this, filtro, "edtCliente");
  edtCliente->SetDisplayFormat("0");
  edtCliente->SetBounds(250, 20, 90, 21);
  edtCliente->OnExit = [this](TComponent*) { edtClienteExit(); };
  B_ClienteSolicitaLimite = NovoControle<TSpeedButton>(this, filtro, "B_ClienteSolicitaLimite", "...");
  B_ClienteSolicitaLimite->SetBounds(344, 20, 24, 21);
  B_ClienteSolicitaLimite->OnClick = [this](TComponent* s) { B_ClienteSolicitaLimiteClick(s); };
  edtCliente->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3) B_ClienteSolicitaLimite->Click();
  };
  lblCliente = NovoControle<TLabel>(this, filtro, "lblCliente", "< Todos >");
  lblCliente->SetBounds(374, 24, 400, 15);
  for (TControl* c : {static_cast<TControl*>(B_Pesquisa_Principal), static_cast<TControl*>(B_Filtro)})
    c->SetVisible(false);
  Filtro1->SetVisible(false);

  gridManutencaoCredito = NovoControle<TDBGrid>(this, this, "gridManutencaoCredito");
  gridManutencaoCredito->SetAlign(alClient);
  gridManutencaoCredito->SetDataSource(DS_MainTable);
  gridManutencaoCredito->SetReadOnly(true);
  NovaColuna(gridManutencaoCredito, "ID_LIMITE_SOLICITACAO", "ID", 50);
  NovaColuna(gridManutencaoCredito, "ORIGEM_SOLICITACAO", "Origem", 120);
  NovaColuna(gridManutencaoCredito, "CODIGO_CLIENTE", "Código Cliente", 80);
  NovaColuna(gridManutencaoCredito, "RAZAO_SOCIAL", "Razão Social", 200);
  NovaColuna(gridManutencaoCredito, "DATA", "Data", 120);
  NovaColuna(gridManutencaoCredito, "USUARIO", "Usuário", 80);
  NovaColuna(gridManutencaoCredito, "MOTIVO", "Motivo", 160);
  NovaColuna(gridManutencaoCredito, "VALOR_SOLICITADO", "Valor", 100);
  NovaColuna(gridManutencaoCredito, "VALOR_APROVADO", "Valor Aprovado", 100);
  NovaColuna(gridManutencaoCredito, "DATA_APROVACAO", "Data Aprovação", 120);
  NovaColuna(gridManutencaoCredito, "USUARIO_APROVACAO", "Usuário Aprovação", 80);
  NovaColuna(gridManutencaoCredito, "INFO_SITUACAO", "Situação", 90);
  // A pending request in red (the selected row keeps the highlight).
  gridManutencaoCredito->OnRowTextColor = [this] {
    return MainTable->FieldByName("INFO_SITUACAO")->AsString() == "Pendente" ? clRed : clWindowText;
  };
  // A double click follows the state of the change button, so it cannot open a request when that
  // button is disabled.
  gridManutencaoCredito->OnDblClick = [this](TComponent* s) {
    if (B_Altera->Enabled()) B_AlteraClick(s);
  };
  Grid = gridManutencaoCredito;
  // B_NovoClick is not an override, so the button and the menu item are pointed at it here.
  B_Novo->OnClick = [this](TComponent* s) { B_NovoClick(s); };
  Novo1->OnClick = [this](TComponent* s) { B_NovoClick(s); };
  // This handler calls MainTableAfterOpen itself so that the inherited work is still done. The
  // formats are applied after each opening, since Reabre closes and reopens the table.
  MainTable->AfterOpen = [this](TDataSet* d) {
    MainTableAfterOpen(d);
    for (const char* c : {"VALOR_SOLICITADO", "VALOR_APROVADO"})
      MainTable->FieldByName(c)->SetDisplayFormat("###,###,##0.00");
  };
  // Comes last because the detail's constructor takes this list's data source. The unique_ptr
  // destroys the detail together with the list.
  F_Solicita_Alteracao_Limite_Credito_Detalhe =
      std::make_unique<TF_Solicita_Alteracao_Limite_Credito_Detalhe>(LibraryApplication(), this);
}

// Called from this destructor while the members of this class, the detail among them, still exist;
// in a base destructor they would already be gone.
TF_Solicita_Alteracao_Limite_Credito::~TF_Solicita_Alteracao_Limite_Credito() { BeforeDestruction(); }

// The table is closed first so that the new parameter values take effect on the next opening. The
// current position is lost, and the row shown afterwards may be another.
void TF_Solicita_Alteracao_Limite_Credito::Reabre() {
  MainTable->Close();
  MainTable->ParamByName("codigo_cliente")->SetValue(Variant(edtCliente->Value()));
  MainTable->ParamByName("DATA_INICIO")->SetValue(Variant::FromDate(DateOf(edtDataInicial->Date())));
  // The whole last day.
  MainTable->ParamByName("DATA_FIM")->SetValue(Variant::FromDate(DateOf(edtDataFinal->Date()) + 1));
  MainTable->Open();
}

void TF_Solicita_Alteracao_Limite_Credito::FormShow(TComponent* Sender) {
  Reabre();
  TF_EntryGrid5::FormShow(Sender);
  // The check runs after the list is loaded and shown by the base; a refused user gets the message
  // and the form closes.
  if (!VerificaPermissaoSolicitacao(LePermissaoCredito())) Close();
}

void TF_Solicita_Alteracao_Limite_Credito::B_LocalizaClick(TComponent* Sender) {
  TF_EntryGrid5::B_LocalizaClick(Sender);
  Reabre();
  edtClienteExit();
}

// Resolves the typed code into the name beside it. Code 0 stands for no customer filter; an
// unknown code gives a warning, empties the box and returns the focus to it. The requests
// themselves are not read again here.
void TF_Solicita_Alteracao_Limite_Credito::edtClienteExit() {
  const double codigo = edtCliente->Value();
  if (codigo == 0) {
    lblCliente->SetCaption("< Todos >");
    return;
  }
  const Variant nome = PegaValorCampo("KORVA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", "", Variant(codigo));
  if (!nome.IsNull()) {
    lblCliente->SetCaption(nome.AsString());
    return;
  }
  MessageDlg("Cliente não Cadastrado no Sistema!", mtWarning, {mbOK});
  edtCliente->SetEditValue(Variant());
  lblCliente->SetCaption("< Todos >");
  if (edtCliente->CanFocus()) edtCliente->SetFocus();
}

// Fills the filter from the search and refreshes the name; a cancelled search leaves both as they
// were. The list changes at the next Reabre.
void TF_Solicita_Alteracao_Limite_Credito::B_ClienteSolicitaLimiteClick(TComponent*) {
  const Variant v = F_PesquisaGlobal5->Open(kPesquisaCliente, 1, 2, 3, pgWordSearch, "");
  if (v.IsNull()) return;
  edtCliente->SetEditValue(v);
  edtClienteExit();
}

void TF_Solicita_Alteracao_Limite_Credito::B_NovoClick(TComponent*) {
  if (ForbidsInsert()) return;
  F_Solicita_Alteracao_Limite_Credito_Detalhe->NovoRegistro(MainTable);
  // Reads the list again so the new row gets its server-computed columns. It appears there only if
  // it fits the chosen period and customer.
  Reabre();
}

void TF_Solicita_Alteracao_Limite_Credito::B_AlteraClick(TComponent* Sender) {
  TF_EntryGrid5::B_AlteraClick(Sender);
  // With no row there is nothing to open, and the detail is not called.
  if (MainTable->IsEmpty()) return;
  F_Solicita_Alteracao_Limite_Credito_Detalhe->AlteraRegistro(MainTable);
}

void TF_Solicita_Alteracao_Limite_Credito::B_ExcluiClick(TComponent* Sender) {
  TF_EntryGrid5::B_ExcluiClick(Sender);
  if (MainTable->IsEmpty()) return;
  // An approved request is the analysts' decision: never deleted here.
  if (MainTable->FieldByName("SITUACAO")->AsString() == "A") {
    MessageDlg("Solicitação aprovada não pode ser excluída!", mtWarning, {mbOK});
    return;
  }
  F_Solicita_Alteracao_Limite_Credito_Detalhe->ExcluiRegistro(MainTable, true, 0);
}

void TF_Solicita_Alteracao_Limite_Credito::B_PrintClick(TComponent* Sender) {
  Grid = gridManutencaoCredito;
  TF_EntryGrid5::B_PrintClick(Sender);
}

// The list's FormShow does not run, so DadosCliente checks the rights and opens the query itself.
// The local variable holds the list until the modal detail has closed, which it must, because the
// detail works on the list's table. ES is stored as the origin and reads Entidade Solicitação.
void SolicitaCreditoCliente(double codigo_cliente) {
  auto lista = FreedForm<TF_Solicita_Alteracao_Limite_Credito>(
      NewForm<TF_Solicita_Alteracao_Limite_Credito>(LibraryApplication()));
  lista->F_Solicita_Alteracao_Limite_Credito_Detalhe->DadosCliente(codigo_cliente, "ES");
}

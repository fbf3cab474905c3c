// The customer's ledger accounts on their tab: the record's account with its
// lookup and check, the accounts per order category through their dialog,
// and the automatic analytic account: asked for first, then the customer
// saved, then made by the database inside the master's transaction.
#include "registry/customers/cliente_contabilidade.h"

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/forms/refusal.h"
#include "core/lookup/f_pesquisa_global.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "core/printtext/print_text.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/customers/cliente_conta_categoria.h"
#include "registry/customers/entidade2_cliente.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"

namespace {

// Builds and runs the accounting tab of the customer form: the record's own account, the accounts
// per company, the accounts per order category and the automatic analytic account. The per-company
// and automatic parts are shared components, told through a table of names that they serve
// customers and through callbacks how to reach this form. The rules per category are edited in
// their dialog, and adding or changing one first saves the customer. `atual_` carries the
// customer's code to the category query, so it is refreshed before that query is opened or a row
// is added.
const char* const kTag = "/*PRG#4358*/";

// Table, sequence, package and column names that fit the shared account code to customers. The
// automatic account, the accounts per company, the availability warning and the filter of usable
// accounts all take this same set, so a change here reaches all of them.
const TContasDoTipo kContasCliente = {.tag = kTag,
                                      .codigo = "CODIGO_CLIENTE",
                                      .parametro = "KORVA_FIS.PARAMETRO_CLIENTE",
                                      .chave_parametro = "ID_PARAMETRO_CLIENTE",
                                      .sequencia = "KORVA_FIS.SQ_PARAMETRO_CLIENTE",
                                      .liberadas = "KORVA_FIS.CONTA_CONTABIL_CLIENTE",
                                      .pacote = "KORVA_FIS.PKG_PARAMETRO_CLIENTE",
                                      .existe_conta = "EXISTE_CONTA_CONTABIL_CLIENTE",
                                      .insere = "INSERE_CONTA_ANALITICA_CLIENTE",
                                      .parametro_codigo = "p_codigo_cliente",
                                      .criar = "CRIAR_CONTA_ANALIT_CLIENTE",
                                      .tipo = "TIPO_CLASSIFICACAO_CLIENTE",
                                      .registro = "KORVA_FIN.CLIENTE",
                                      .nome = "Cliente"};

// An account number as typed, as the accounts write it (a whole number).
std::string NumeroConta(double valor) { return std::to_string(static_cast<long long>(valor)); }

}  // namespace

// The parts are created from top to bottom, and some depend on earlier ones: the grids need their
// data sources, and the category dialog needs the category data source.
TClienteContabilidade::TClienteContabilidade(TF_Entidade2_Cliente* form) : TClienteAba(form) {
  TTabSheet* aba = Aba("TbsContabilidade");
  TDataSource* ds = form->dsCliente;
  auto* conta = Painel(form, aba, "pnlContaContabil", alTop, 50);
  // Shows the account's number; the key the record stores, CODIGO_CONTA_CONTABIL, is set by the
  // exit step.
  DBEdit2 = NovoControleDados<TDBEdit>(form, conta, "DBEdit2", ds, "CONTA");
  RotuloAcima(NovoControle<TLabel>(form, conta, "L_DBEdit2", "Conta Contábil"), DBEdit2, 8, 4, 100);
  b_conta_contabil = NovoControle<TSpeedButton>(form, conta, "b_conta_contabil", "...");
  b_conta_contabil->SetBounds(110, 20, 22, 21);
  DBText_DescricaoConta = NovoControleDados<TDBText>(form, conta, "DBText_DescricaoConta", ds, "DESCRICAO_CONTA");
  DBText_DescricaoConta->SetBounds(138, 23, 500, 15);

  // The callbacks read the code and the read-only state when called, not now: at this point no
  // customer is open, and the code may change once the customer is saved.
  const TDonoContas dono = {.form = form,
                            .registro = form->qryCliente,
                            .codigo = [this]() { return Atual()->codigo_cliente; },
                            .grava = [this]() { return GravaClienteAntes(); },
                            .somente_leitura = [this]() { return somente_leitura_; }};
  analitica = std::make_unique<TContaAnaliticaAutomatica>(kContasCliente, dono, aba);
  // After the automatic account is made, the list per company is read again. `porEmpresa` is
  // created just below, so this callback may run only once the constructor has finished.
  analitica->AposCriar = [this]() { porEmpresa->Abre(); };
  // These members are plain copies of the component's pointers, giving the form direct access to
  // the same controls.
  Pnl_ContaAnaliticaAutomatica = analitica->Pnl_ContaAnaliticaAutomatica;
  Edt_ContaSintetica = analitica->Edt_ContaSintetica;
  SpB_ContaSintetica = analitica->SpB_ContaSintetica;
  Lbl_ContaAnalitica = analitica->Lbl_ContaAnalitica;
  SpB_ConfirmaContaAnalitica = analitica->SpB_ConfirmaContaAnalitica;

  porEmpresa = std::make_unique<TContasPorEmpresa>(kContasCliente, dono);
  Q_ParametroConta = porEmpresa->Q_ParametroConta;
  DS_ParametroConta = porEmpresa->DS_ParametroConta;
  auto* empresas = Painel(form, aba, "pnlParametroConta", alTop, 33);
  // The two buttons get no click handler here; they are handed to `Liga` together with the grid,
  // once all three exist.
  SpeedButton21 = Botao(empresas, "SpeedButton21", "Adiciona", 8, nullptr);
  SpeedButton22 = Botao(empresas, "SpeedButton22", "Excluir", 122, nullptr);
  NovoControle<TLabel>(form, empresas, "L_ParametroConta", "Por Empresa")->SetBounds(246, 9, 200, 15);
  DBGrid15 = Grade(aba, "DBGrid15", DS_ParametroConta);
  DBGrid15->SetAlign(alTop);
  DBGrid15->SetHeight(120);
  DBGrid15->SetReadOnly(false);
  porEmpresa->Liga(DBGrid15, SpeedButton21, SpeedButton22);

  // The address of `atual_` stays with the query, whose insert default reads the customer's code
  // from it. Refreshing that member is therefore enough; the query need not be created again for
  // another customer.
  const TContasCategoriaCliente categorias = CriaContasCategoriaCliente(form, &atual_);
  Q_CategoriaSaida = categorias.Q_CategoriaSaida;
  DS_CategoriaSaida = categorias.DS_CategoriaSaida;
  // Typing in a bound control does not start an edit by itself; a row has to be put in edit
  // explicitly.
  DS_CategoriaSaida->SetAutoEdit(false);
  DS_CategoriaSaida->OnDataChange = [this](TDataSource*, TField*) { DS_CategoriaSaidaDataChange(); };
  auto* botoes = Painel(form, aba, "pnlCategoriaSaida", alTop, 33);
  SpeedButton23 = Botao(botoes, "SpeedButton23", "Adiciona", 8, [this](TComponent* s) { SpeedButton23Click(s); });
  SpeedButton19 = Botao(botoes, "SpeedButton19", "Modifica", 122, [this](TComponent* s) { SpeedButton19Click(s); });
  Sb_ExcluiContaCategoria = Botao(botoes, "Sb_ExcluiContaCategoria", "Excluir", 236,
                                  [this](TComponent* s) { Sb_ExcluiContaCategoriaClick(s); });
  NovoControle<TLabel>(form, botoes, "L_CategoriaSaida", "Por Categoria de Saída")->SetBounds(360, 9, 200, 15);
  DBGrid18 = Grade(aba, "DBGrid18", DS_CategoriaSaida);
  NovaColuna(DBGrid18, "CODIGO_EMPRESA", "Empresa", 70);
  NovaColuna(DBGrid18, "SEQUENCIAL_CATEGORIA_PEDIDO", "Categoria Pedido", 100);
  NovaColuna(DBGrid18, "DESC_CATEGORIA", "Descrição", 160);
  NovaColuna(DBGrid18, "NUMERO_CONTA", "Conta Contábil", 90);
  NovaColuna(DBGrid18, "DESC_CONTA_CONTABIL", "Descrição", 180);
  NovaColuna(DBGrid18, "DESC_HISTORICO", "Histórico", 180);
  // A double click counts as "Modifica" and obeys the same enabled state, so it does nothing in
  // read-only mode or on an empty list.
  DBGrid18->OnDblClick = [this](TComponent* s) {
    if (SpeedButton19->Enabled()) SpeedButton19Click(s);
  };
  // The dialog works on the same data source as the grid, so both stand on the same row.
  F_Entidade2ClienteContaCategoria = new TF_Entidade2ClienteContaCategoria(form, DS_CategoriaSaida);

  b_conta_contabil->OnClick = [this](TComponent* s) { b_conta_contabilClick(s); };
  DBEdit2->OnExit = [this](TComponent* s) { DBEdit2Exit(s); };
  DBEdit2->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3 && b_conta_contabil->Enabled()) b_conta_contabil->Click();
  };
}

// Brings the shared code up to date and returns the same address each time. It is also called just
// for that effect, before the dialog opens.
const TClienteAtual* TClienteContabilidade::Atual() {
  atual_.codigo_cliente = CodigoCliente();
  return &atual_;
}

// The read-only state is stored before the lists are opened, because opening the categories also
// sets their buttons from it.
void TClienteContabilidade::Abre(bool somente_leitura) {
  somente_leitura_ = somente_leitura;
  porEmpresa->Abre();
  AbreCategorias();
}

void TClienteContabilidade::AbreCategorias() {
  AbreContasCategoriaCliente(Q_CategoriaSaida, Atual()->codigo_cliente);
  // Called directly so that the buttons are right after every reopening, an empty result included.
  DS_CategoriaSaidaDataChange();
}

// Adding needs only a form open for editing; changing and deleting also need a row to act on.
void TClienteContabilidade::DS_CategoriaSaidaDataChange() {
  const bool linhas = Q_CategoriaSaida->Active() && !Q_CategoriaSaida->IsEmpty();
  SpeedButton23->SetEnabled(!somente_leitura_);
  SpeedButton19->SetEnabled(!somente_leitura_ && linhas);
  Sb_ExcluiContaCategoria->SetEnabled(!somente_leitura_ && linhas);
}

void TClienteContabilidade::Entra() { analitica->Entra(); }

// ---- The record's account -------------------------------------------------------------------

void TClienteContabilidade::VerificaPermissaoContasCliente(double CodigoEmpresa) {
  VerificaContasDisponiveis(kContasCliente, CodigoEmpresa);
}

void TClienteContabilidade::b_conta_contabilClick(TComponent*) {
  // Warns with 0 in place of a company, since the record's account, unlike the lists below it, is
  // not tied to one.
  VerificaPermissaoContasCliente(0);
  FocaControle(DBEdit2);
  TQuery* q = F_PesquisaGlobal->Query;
  // The lookup form and its query are shared across the program, so the query is closed before its
  // SQL is replaced, and the result column and search mode are set again for this use.
  q->Close();
  q->SQL().SetText(std::string("SELECT DISTINCT CC.DESCRICAO \"Descrição\", CC.CONTA \"Conta\", "
                               "CC.CLASSIFICACAO \"Classificação\" FROM KORVA_FIS.CONTA_CONTABIL CC WHERE ") +
                   ContasUsaveis(kContasCliente) + " AND UPPER(CC.DESCRICAO) LIKE :WordSearch ORDER BY CC.CLASSIFICACAO");
  // The second column, the account's number, is the one returned and not the description in front
  // of it.
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = true;
  const Variant v = F_PesquisaGlobal->Open();
  if (v.IsNull() || Trim(VarToStr(v)).empty()) return;
  TQuery* cliente = form_->qryCliente;
  if (!EmEdicao(cliente)) cliente->Edit();
  // The number is written without decimals: 1120 becomes "1120", where converting the
  // floating-point value directly would give "1120.000000" and match no such account.
  cliente->FieldByName("CONTA")->SetAsString(NumeroConta(TextoParaValor(VarToStr(v), 0)));
  DBEdit2Exit(DBEdit2);
}

// Finds the typed account among the usable ones and writes its key and description to the record.
// It does nothing outside edit, so leaving the field while browsing changes nothing.
void TClienteContabilidade::DBEdit2Exit(TComponent*) {
  TQuery* cliente = form_->qryCliente;
  if (!EmEdicao(cliente)) return;
  TField* conta = cliente->FieldByName("CONTA");
  // The record keeps the account's key: that is what it writes.
  TField* chave = cliente->FieldByName("CODIGO_CONTA_CONTABIL");
  TField* descricao = cliente->FieldByName("DESCRICAO_CONTA");
  if (conta->IsNull() || Trim(conta->AsString()).empty()) {
    descricao->Clear();
    // The key goes together with the number; otherwise the record would still be saved with the
    // account just removed.
    chave->Clear();
    return;
  }
  // Applies the same filter as the lookup, so a typed number is held to the same conditions as a
  // chosen one. If several accounts share the number, the one with the lowest key is used.
  auto q = ConsultaCadastro(std::string("SELECT ") + kTag +
                            " CC.CODIGO_CONTA_CONTABIL, CC.DESCRICAO FROM KORVA_FIS.CONTA_CONTABIL CC "
                            "WHERE CC.CONTA = :CONTA AND " + ContasUsaveis(kContasCliente) + " ORDER BY CC.CODIGO_CONTA_CONTABIL");
  q->ParamByName("CONTA")->SetAsString(Trim(conta->AsString()));
  q->Open();
  if (q->IsEmpty()) {
    MessageDlg("Conta não parametrizada, ou não existe no Tevarion", mtWarning, {mbOK});
    FocaControle(DBEdit2);
    // Ends the exit silently after the warning, with the focus back in the field.
    throw EAbort();
  }
  chave->SetValue(q->Fields(0)->Value());
  descricao->SetValue(q->Fields(1)->Value());
}

// ---- Per order category -----------------------------------------------------------------------

void TClienteContabilidade::SpeedButton23Click(TComponent*) {
  // A rule hangs on the customer's code, so the customer is saved first; if that does not succeed,
  // the dialog is not opened.
  if (!SpeedButton23->Enabled() || !GravaClienteAntes()) return;
  // Refreshed after the save and before the insert: the new row takes its CODIGO_CLIENTE from
  // `atual_`, and the save may have just given the customer its code.
  Atual();
  F_Entidade2ClienteContaCategoria->NovoRegistro(Q_CategoriaSaida);
  // Reads the list again whatever the dialog's outcome, which also sets the buttons for the rows
  // now present.
  AbreCategorias();
}

void TClienteContabilidade::SpeedButton19Click(TComponent*) {
  // The empty test guards calls that do not come from the button, since there must be a row to
  // change.
  if (!SpeedButton19->Enabled() || Q_CategoriaSaida->IsEmpty() || !GravaClienteAntes()) return;
  Atual();
  F_Entidade2ClienteContaCategoria->AlteraRegistro(Q_CategoriaSaida);
  AbreCategorias();
}

void TClienteContabilidade::Sb_ExcluiContaCategoriaClick(TComponent*) {
  // No save of the customer is asked for here, unlike adding and changing: the row to delete
  // already belongs to a customer with a code.
  if (!Sb_ExcluiContaCategoria->Enabled() || Q_CategoriaSaida->IsEmpty()) return;
  F_Entidade2ClienteContaCategoria->ExcluiRegistro(Q_CategoriaSaida, true, 0);
  AbreCategorias();
}

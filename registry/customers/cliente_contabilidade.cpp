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

const char* const kTag = "/*PRG#4358*/";

// Active analytic accounts set up to serve customers.
const char* const kContasDeCliente =
    "CC.ATIVA = 1 AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 AND EXISTS "
    "(SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL_CLIENTE X WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL)";

// The accounting parameters that make customers' analytic accounts, of the
// companies of :EMPRESA's group (the company itself, its branches and its head).
const char* const kParametrosAutomaticos =
    "FROM KORVA_FIS.PARAMETROS P WHERE P.CRIAR_CONTA_ANALIT_CLIENTE = 1 AND P.UTILIZA_CONTAS_ANALITICAS = 1 "
    "AND (P.CODIGO_EMPRESA = :EMPRESA "
    "OR P.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA) "
    "OR P.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA_FILIAL FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA = :EMPRESA))";

const char* NomeTipo(const std::string& tipo) {
  if (tipo == "D") return "Despesas";
  if (tipo == "R") return "Receitas";
  if (tipo == "C") return "Custo";
  if (tipo == "A") return "Ativo";
  if (tipo == "P") return "Passivo";
  return "";
}

// An account number as typed, as the accounts write it (a whole number).
std::string NumeroConta(double valor) { return std::to_string(static_cast<long long>(valor)); }

double Empresa() { return EmpresaAtual().AsFloat(); }

// The answer "S" of a function of the customer's accounting parameters.
bool RespostaSim(const std::string& funcao, double CodigoEmpresa, const Variant& CodigoCliente) {
  auto q = ConsultaCadastro(std::string("SELECT ") + kTag + " KORVA_FIS.PKG_PARAMETRO_CLIENTE." + funcao +
                            "(:p_codigo_empresa, :p_codigo_cliente) EXISTE FROM DUAL");
  q->ParamByName("p_codigo_empresa")->SetValue(Variant(CodigoEmpresa));
  q->ParamByName("p_codigo_cliente")->SetValue(CodigoCliente);
  q->Open();
  return q->Fields(0)->AsString() == "S";
}

}  // namespace

TClienteContabilidade::TClienteContabilidade(TF_Entidade2_Cliente* form) : TClienteAba(form) {
  TTabSheet* aba = Aba("TbsContabilidade");
  TDataSource* ds = form->dsCliente;
  auto* conta = Painel(form, aba, "pnlContaContabil", alTop, 50);
  DBEdit2 = NovoControleDados<TDBEdit>(form, conta, "DBEdit2", ds, "CONTA");
  RotuloAcima(NovoControle<TLabel>(form, conta, "L_DBEdit2", "Conta Contábil"), DBEdit2, 8, 4, 100);
  b_conta_contabil = NovoControle<TSpeedButton>(form, conta, "b_conta_contabil", "...");
  b_conta_contabil->SetBounds(110, 20, 22, 21);
  DBText_DescricaoConta = NovoControleDados<TDBText>(form, conta, "DBText_DescricaoConta", ds, "DESCRICAO_CONTA");
  DBText_DescricaoConta->SetBounds(138, 23, 500, 15);

  Pnl_ContaAnaliticaAutomatica = Painel(form, aba, "Pnl_ContaAnaliticaAutomatica", alTop, 56);
  Edt_ContaSintetica = NovoControle<TEdit>(form, Pnl_ContaAnaliticaAutomatica, "Edt_ContaSintetica");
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
  SpB_ConfirmaContaAnalitica->SetHint("Criar Conta Analítica de Cliente automaticamente.");

  const TDeclaredDataSet parametros = DeclareDataSet(
      form,
      {.query_name = "Q_ParametroConta",
       .update_name = "Upd_ParametroConta",
       .source_name = "DS_ParametroConta",
       .select = std::string("SELECT ") + kTag +
                 " P.*, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, C.CONTA, C.DESCRICAO DESCRICAO_CONTA "
                 "FROM KORVA_FIS.PARAMETRO_CLIENTE P, KORVA_FIS.EMPRESA E, KORVA_FIS.CONTA_CONTABIL C "
                 "WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND C.CODIGO_CONTA_CONTABIL = P.CODIGO_CONTA_CONTABIL "
                 "AND P.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY P.CODIGO_EMPRESA, P.ID_PARAMETRO_CLIENTE",
       .write = {.insert = std::string("INSERT ") + kTag +
                           " INTO KORVA_FIS.PARAMETRO_CLIENTE (ID_PARAMETRO_CLIENTE, CODIGO_CLIENTE, CODIGO_EMPRESA, "
                           "CODIGO_CONTA_CONTABIL) VALUES (:ID_PARAMETRO_CLIENTE, :CODIGO_CLIENTE, :CODIGO_EMPRESA, "
                           ":CODIGO_CONTA_CONTABIL)",
                 .modify = std::string("UPDATE ") + kTag +
                           " KORVA_FIS.PARAMETRO_CLIENTE SET CODIGO_EMPRESA = :CODIGO_EMPRESA, "
                           "CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL "
                           "WHERE ID_PARAMETRO_CLIENTE = :OLD_ID_PARAMETRO_CLIENTE",
                 .remove = std::string("DELETE ") + kTag +
                           " FROM KORVA_FIS.PARAMETRO_CLIENTE WHERE ID_PARAMETRO_CLIENTE = :OLD_ID_PARAMETRO_CLIENTE"},
       .key_sequence = "KORVA_FIS.SQ_PARAMETRO_CLIENTE",
       .key = "ID_PARAMETRO_CLIENTE",
       .after_insert =
           [this](TDataSet* l) {
             l->FieldByName("CODIGO_CLIENTE")->SetValue(Atual()->codigo_cliente);
             inserindo_ = false;
           },
       .before_post = [this](TDataSet*) { Q_ParametroContaBeforePost(); }});
  Q_ParametroConta = parametros.query;
  DS_ParametroConta = parametros.source;
  // Only "Adiciona" adds a row (not the grid's arrow or Insert keys).
  Q_ParametroConta->BeforeInsert = [this](TDataSet* q) {
    if (!inserindo_) throw EAbort();
    q->Last();
  };
  // Each row is written at once, inside the master's transaction.
  auto escreve = [](TDataSet* q) {
    TUnitOfWork escrita(*static_cast<TQuery*>(q)->Database());
    q->ApplyUpdates();
    escrita.Commit();
    q->CommitUpdates();
  };
  Q_ParametroConta->AfterPost = escreve;
  Q_ParametroConta->AfterDelete = escreve;
  DS_ParametroConta->OnDataChange = [this](TDataSource*, TField*) {
    SpeedButton22->SetEnabled(!somente_leitura_ && Q_ParametroConta->Active() && !Q_ParametroConta->IsEmpty());
  };
  auto* empresas = Painel(form, aba, "pnlParametroConta", alTop, 33);
  SpeedButton21 = Botao(empresas, "SpeedButton21", "Adiciona", 8, [this](TComponent* s) { SpeedButton21Click(s); });
  SpeedButton22 = Botao(empresas, "SpeedButton22", "Excluir", 122, [this](TComponent* s) { SpeedButton22Click(s); });
  NovoControle<TLabel>(form, empresas, "L_ParametroConta", "Por Empresa")->SetBounds(246, 9, 200, 15);
  DBGrid15 = Grade(aba, "DBGrid15", DS_ParametroConta);
  DBGrid15->SetAlign(alTop);
  DBGrid15->SetHeight(120);
  DBGrid15->SetReadOnly(false);
  NovaColuna(DBGrid15, "CODIGO_EMPRESA", "Empresa", 70);
  NovaColuna(DBGrid15, "RAZAO_SOCIAL_EMPRESA", "Razão Social", 220)->SetReadOnly(true);
  NovaColuna(DBGrid15, "CONTA", "Conta", 90);
  NovaColuna(DBGrid15, "DESCRICAO_CONTA", "Descrição", 220)->SetReadOnly(true);
  DBGrid15->OnKeyDown = [this](TComponent* s, WORD& k, TShiftState sh) { DBGrid15KeyDown(s, k, sh); };
  DBGrid15->OnColExit = [this](TComponent* s) { DBGrid15ColExit(s); };

  const TContasCategoriaCliente categorias = CriaContasCategoriaCliente(form, &atual_);
  Q_CategoriaSaida = categorias.Q_CategoriaSaida;
  DS_CategoriaSaida = categorias.DS_CategoriaSaida;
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
  DBGrid18->OnDblClick = [this](TComponent* s) {
    if (SpeedButton19->Enabled()) SpeedButton19Click(s);
  };
  F_Entidade2ClienteContaCategoria = new TF_Entidade2ClienteContaCategoria(form, DS_CategoriaSaida);

  b_conta_contabil->OnClick = [this](TComponent* s) { b_conta_contabilClick(s); };
  DBEdit2->OnExit = [this](TComponent* s) { DBEdit2Exit(s); };
  DBEdit2->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3 && b_conta_contabil->Enabled()) b_conta_contabil->Click();
  };
  SpB_ContaSintetica->OnClick = [this](TComponent* s) { SpB_ContaSinteticaClick(s); };
  Edt_ContaSintetica->OnExit = [this](TComponent* s) { Edt_ContaSinteticaExit(s); };
  Edt_ContaSintetica->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3 && SpB_ContaSintetica->Enabled()) SpB_ContaSintetica->Click();
  };
  SpB_ConfirmaContaAnalitica->OnClick = [this](TComponent* s) { SpB_ConfirmaContaAnaliticaClick(s); };
}

const TClienteAtual* TClienteContabilidade::Atual() {
  atual_.codigo_cliente = CodigoCliente();
  return &atual_;
}

void TClienteContabilidade::Abre(bool somente_leitura) {
  somente_leitura_ = somente_leitura;
  SpeedButton21->SetEnabled(!somente_leitura);
  DBGrid15->SetReadOnly(somente_leitura);
  AbreParametros();
  AbreCategorias();
}

void TClienteContabilidade::AbreParametros() {
  Q_ParametroConta->Close();
  Q_ParametroConta->ParamByName("CODIGO_CLIENTE")->SetValue(Atual()->codigo_cliente);
  Q_ParametroConta->Open();
}

void TClienteContabilidade::AbreCategorias() {
  AbreContasCategoriaCliente(Q_CategoriaSaida, Atual()->codigo_cliente);
  DS_CategoriaSaidaDataChange();
}

void TClienteContabilidade::DS_CategoriaSaidaDataChange() {
  const bool linhas = Q_CategoriaSaida->Active() && !Q_CategoriaSaida->IsEmpty();
  SpeedButton23->SetEnabled(!somente_leitura_);
  SpeedButton19->SetEnabled(!somente_leitura_ && linhas);
  Sb_ExcluiContaCategoria->SetEnabled(!somente_leitura_ && linhas);
}

void TClienteContabilidade::Entra() {
  Pnl_ContaAnaliticaAutomatica->SetVisible(UtilizaContaAnaliticaAutomatica(Empresa()));
  PreparaContaAnaliticaAutomatica();
}

// ---- The record's account -------------------------------------------------------------------

void TClienteContabilidade::VerificaPermissaoContasCliente(double CodigoEmpresa) {
  auto q = ConsultaCadastro(std::string("SELECT ") + kTag + " COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL CC WHERE " +
                            kContasDeCliente + " AND (:EMPRESA = 0 OR CC.CODIGO_EMPRESA = :EMPRESA)");
  q->ParamByName("EMPRESA")->SetValue(Variant(CodigoEmpresa));
  q->Open();
  if (q->Fields(0)->AsInteger() == 0)
    MessageDlg("Atenção: Usuário sem permissão, Por Favor verifique nos parâmetros contábeis Aba \"Contas de "
               "Entidades\".",
               mtInformation, {mbOK});
}

void TClienteContabilidade::b_conta_contabilClick(TComponent*) {
  VerificaPermissaoContasCliente(0);
  FocaControle(DBEdit2);
  TQuery* q = F_PesquisaGlobal->Query;
  q->Close();
  q->SQL().SetText(std::string("SELECT DISTINCT CC.DESCRICAO \"Descrição\", CC.CONTA \"Conta\", "
                               "CC.CLASSIFICACAO \"Classificação\" FROM KORVA_FIS.CONTA_CONTABIL CC WHERE ") +
                   kContasDeCliente + " AND UPPER(CC.DESCRICAO) LIKE :WordSearch ORDER BY CC.CLASSIFICACAO");
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = true;
  const Variant v = F_PesquisaGlobal->Open();
  if (v.IsNull() || Trim(VarToStr(v)).empty()) return;
  TQuery* cliente = form_->qryCliente;
  if (!EmEdicao(cliente)) cliente->Edit();
  cliente->FieldByName("CONTA")->SetAsString(NumeroConta(TextoParaValor(VarToStr(v), 0)));
  DBEdit2Exit(DBEdit2);
}

void TClienteContabilidade::DBEdit2Exit(TComponent*) {
  TQuery* cliente = form_->qryCliente;
  if (!EmEdicao(cliente)) return;
  TField* conta = cliente->FieldByName("CONTA");
  // The record keeps the account's key: that is what it writes.
  TField* chave = cliente->FieldByName("CODIGO_CONTA_CONTABIL");
  TField* descricao = cliente->FieldByName("DESCRICAO_CONTA");
  if (conta->IsNull() || Trim(conta->AsString()).empty()) {
    descricao->Clear();
    chave->Clear();
    return;
  }
  auto q = ConsultaCadastro(std::string("SELECT ") + kTag +
                            " CC.CODIGO_CONTA_CONTABIL, CC.DESCRICAO FROM KORVA_FIS.CONTA_CONTABIL CC "
                            "WHERE CC.CONTA = :CONTA AND " + kContasDeCliente + " ORDER BY CC.CODIGO_CONTA_CONTABIL");
  q->ParamByName("CONTA")->SetAsString(Trim(conta->AsString()));
  q->Open();
  if (q->IsEmpty()) {
    MessageDlg("Conta não parametrizada, ou não existe no Tevarion", mtWarning, {mbOK});
    FocaControle(DBEdit2);
    throw EAbort();
  }
  chave->SetValue(q->Fields(0)->Value());
  descricao->SetValue(q->Fields(1)->Value());
}

// ---- Per company -----------------------------------------------------------------------------

void TClienteContabilidade::SpeedButton21Click(TComponent*) {
  // A customer booked under its own account has no accounts per company.
  TField* conta = form_->qryCliente->FieldByName("CONTA");
  if (!conta->IsNull() && !Trim(conta->AsString()).empty()) {
    MessageDlg("Para adicionar as contas por Empresa o campo \"Conta Contábil\" não pode conter informação.",
               mtWarning, {mbOK});
    return;
  }
  if (!SpeedButton21->Enabled() || !GravaClienteAntes()) return;
  inserindo_ = true;
  try {
    Q_ParametroConta->Append();
  } catch (...) {
    inserindo_ = false;
    throw;
  }
  DBGrid15->SetSelectedIndex(0);
  FocaControle(DBGrid15);
}

void TClienteContabilidade::SpeedButton22Click(TComponent*) {
  if (!SpeedButton22->Enabled() || Q_ParametroConta->IsEmpty()) return;
  if (Application()->MessageBox("Deseja excluir o registro?", "Mensagem", MB_ICONQUESTION | MB_YESNO) != IDYES) return;
  Q_ParametroConta->Delete();
}

void TClienteContabilidade::ConfereEmpresa() {
  TDataSet* q = Q_ParametroConta;
  auto e = ConsultaCadastro(std::string("SELECT ") + kTag +
                            " E.RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :EMPRESA AND EXISTS "
                            "(SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL CC WHERE CC.CODIGO_EMPRESA = E.CODIGO_EMPRESA)");
  e->ParamByName("EMPRESA")->SetValue(q->FieldByName("CODIGO_EMPRESA")->Value());
  e->Open();
  const Variant nome = e->IsEmpty() ? Variant::Null() : e->Fields(0)->Value();
  if (nome.IsNull()) {
    MessageDlg("Empresa inexistente ou não possui Plano de Contas cadastrado!", mtError, {mbOK});
    throw EAbort();
  }
  q->FieldByName("RAZAO_SOCIAL_EMPRESA")->SetValue(nome);
}

void TClienteContabilidade::ConfereConta() {
  TDataSet* q = Q_ParametroConta;
  auto c = ConsultaCadastro(std::string("SELECT ") + kTag +
                            " CC.CODIGO_CONTA_CONTABIL, CC.DESCRICAO, CC.ATIVA, "
                            "KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) FILHOS "
                            "FROM KORVA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :CONTA AND CC.CODIGO_EMPRESA = :EMPRESA "
                            "AND EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL_CLIENTE X "
                            "WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) ORDER BY CC.CODIGO_CONTA_CONTABIL");
  c->ParamByName("CONTA")->SetAsString(Trim(q->FieldByName("CONTA")->AsString()));
  c->ParamByName("EMPRESA")->SetValue(q->FieldByName("CODIGO_EMPRESA")->Value());
  c->Open();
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

void TClienteContabilidade::Q_ParametroContaBeforePost() {
  TDataSet* q = Q_ParametroConta;
  auto vazio = [q](const char* campo) {
    TField* f = q->FieldByName(campo);
    return f->IsNull() || Trim(f->AsString()).empty();
  };
  // A row without its company or account is dropped, not written.
  if (vazio("CODIGO_EMPRESA") || vazio("CONTA")) {
    q->Cancel();
    throw EAbort();
  }
  ConfereEmpresa();
  ConfereConta();
}

void TClienteContabilidade::DBGrid15ColExit(TComponent*) {
  TDataSet* q = Q_ParametroConta;
  if (!EmEdicao(q) || !DBGrid15->SelectedField()) return;
  const std::string campo = DBGrid15->SelectedField()->FieldName();
  TField* f = q->FieldByName(campo);
  const bool vazio = f->IsNull() || Trim(f->AsString()).empty();
  if (campo == "CODIGO_EMPRESA") {
    if (vazio) {
      q->Cancel();
      return;
    }
    ConfereEmpresa();
  } else if (campo == "CONTA" && !vazio) {
    ConfereConta();
    q->Post();
  }
}

void TClienteContabilidade::DBGrid15KeyDown(TComponent*, WORD& Key, TShiftState) {
  TDataSet* q = Q_ParametroConta;
  if (Key != VK_F3 || !EmEdicao(q) || !DBGrid15->SelectedField()) return;
  const std::string campo = DBGrid15->SelectedField()->FieldName();
  if (campo == "CODIGO_EMPRESA") {
    const Variant v = F_PesquisaGlobal5->Open(
        std::string("SELECT E.CODIGO_EMPRESA \"Código\", E.RAZAO_SOCIAL \"Razão Social\" FROM KORVA_FIS.EMPRESA E "
                    "WHERE EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL CC WHERE CC.CODIGO_EMPRESA = "
                    "E.CODIGO_EMPRESA) ORDER BY E.RAZAO_SOCIAL"),
        1, 2, 1, pgWordSearch, "");
    if (v.IsNull() || VarToStr(v).empty()) return;
    q->FieldByName("CODIGO_EMPRESA")->SetValue(v);
    ConfereEmpresa();
  } else if (campo == "CONTA") {
    const double empresa = q->FieldByName("CODIGO_EMPRESA")->AsFloat();
    VerificaPermissaoContasCliente(empresa);
    const Variant v = F_PesquisaGlobal5->Open(
        ComNumero(std::string("SELECT CC.CONTA \"Código\", CC.CLASSIFICACAO \"Classificação\", "
                              "CC.DESCRICAO \"Descrição\" FROM KORVA_FIS.CONTA_CONTABIL CC WHERE ") +
                      kContasDeCliente + " AND CC.CODIGO_EMPRESA = :EMPRESA ORDER BY CC.CLASSIFICACAO",
                  ":EMPRESA", Variant(empresa)),
        1, 2, 1, pgWordSearch, "");
    if (v.IsNull() || VarToStr(v).empty()) return;
    q->FieldByName("CONTA")->SetValue(v);
    ConfereConta();
    q->Post();
    DBGrid15->SetSelectedIndex(0);
  }
}

// ---- Per order category -----------------------------------------------------------------------

void TClienteContabilidade::SpeedButton23Click(TComponent*) {
  if (!SpeedButton23->Enabled() || !GravaClienteAntes()) return;
  Atual();
  F_Entidade2ClienteContaCategoria->NovoRegistro(Q_CategoriaSaida);
  AbreCategorias();
}

void TClienteContabilidade::SpeedButton19Click(TComponent*) {
  if (!SpeedButton19->Enabled() || Q_CategoriaSaida->IsEmpty() || !GravaClienteAntes()) return;
  Atual();
  F_Entidade2ClienteContaCategoria->AlteraRegistro(Q_CategoriaSaida);
  AbreCategorias();
}

void TClienteContabilidade::Sb_ExcluiContaCategoriaClick(TComponent*) {
  if (!Sb_ExcluiContaCategoria->Enabled() || Q_CategoriaSaida->IsEmpty()) return;
  F_Entidade2ClienteContaCategoria->ExcluiRegistro(Q_CategoriaSaida, true, 0);
  AbreCategorias();
}

// ---- The automatic analytic account -----------------------------------------------------------

bool TClienteContabilidade::UtilizaContaAnaliticaAutomatica(double CodigoEmpresa) {
  auto q = ConsultaCadastro(std::string("SELECT ") + kTag + " COUNT(*) " + kParametrosAutomaticos);
  q->ParamByName("EMPRESA")->SetValue(Variant(CodigoEmpresa));
  q->Open();
  return q->Fields(0)->AsInteger() > 0;
}

bool TClienteContabilidade::ExisteContaContabilCliente(double CodigoEmpresa, const Variant& CodigoCliente) {
  return RespostaSim("EXISTE_CONTA_CONTABIL_CLIENTE", CodigoEmpresa, CodigoCliente);
}

bool TClienteContabilidade::ExisteContaVinculada(double CodigoEmpresa, const Variant& CodigoCliente) {
  return RespostaSim("EXISTE_CONTA_VINCULADA", CodigoEmpresa, CodigoCliente);
}

void TClienteContabilidade::HabilitaPainel(bool habilita) {
  Edt_ContaSintetica->SetEnabled(habilita);
  Edt_ContaSintetica->SetColor(habilita ? clWindow : clBtnFace);
  SpB_ContaSintetica->SetEnabled(habilita);
  SpB_ConfirmaContaAnalitica->SetEnabled(habilita);
}

void TClienteContabilidade::PreparaContaAnaliticaAutomatica() {
  Edt_ContaSintetica->SetText("");
  Lbl_ContaAnalitica->SetCaption("");
  HabilitaPainel(!somente_leitura_ && !ExisteContaContabilCliente(Empresa(), CodigoCliente()));
}

bool TClienteContabilidade::ValidaTipoContaSintetica(const std::string& TipoClassificacao, double CodigoEmpresa) {
  auto q = ConsultaCadastro(std::string("SELECT ") + kTag + " P.TIPO_CLASSIFICACAO_CLIENTE " +
                            kParametrosAutomaticos +
                            " GROUP BY P.TIPO_CLASSIFICACAO_CLIENTE ORDER BY P.TIPO_CLASSIFICACAO_CLIENTE");
  q->ParamByName("EMPRESA")->SetValue(Variant(CodigoEmpresa));
  q->Open();
  if (q->IsEmpty()) return true;
  for (q->First(); !q->Eof(); q->Next())
    if (q->Fields(0)->AsString() == TipoClassificacao) return true;
  q->First();
  MessageDlg(std::string("Atenção! O Tipo da Conta Sintética Informada \"") + NomeTipo(TipoClassificacao) +
                 "\" não é o mesmo tipo de conta parametrizado em Parâmetros Contábil, "
                 "Aba Contas Contábeis/Conta Analítica Automática/Cliente \"" +
                 NomeTipo(q->Fields(0)->AsString()) + "\".",
             mtWarning, {mbOK});
  return false;
}

void TClienteContabilidade::SpB_ContaSinteticaClick(TComponent*) {
  FocaControle(Edt_ContaSintetica);
  TQuery* q = F_PesquisaGlobal->Query;
  q->Close();
  q->SQL().SetText(std::string("SELECT DISTINCT CC.DESCRICAO \"Descrição\", CC.CONTA \"Conta\", "
                               "CC.CLASSIFICACAO \"Classificação\" FROM KORVA_FIS.CONTA_CONTABIL CC "
                               "WHERE CC.ATIVA = 1 AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS("
                               "CC.CODIGO_CONTA_CONTABIL) > 0 AND CC.TIPO_CLASSIFICACAO IN (SELECT "
                               "P.TIPO_CLASSIFICACAO_CLIENTE ") +
                   kParametrosAutomaticos +
                   ") AND UPPER(CC.DESCRICAO) LIKE :WordSearch ORDER BY CC.CLASSIFICACAO");
  q->ParamByName("EMPRESA")->SetValue(Variant(Empresa()));
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = true;
  const Variant v = F_PesquisaGlobal->Open();
  if (v.IsNull() || Trim(VarToStr(v)).empty()) return;
  Edt_ContaSintetica->SetText(VarToStr(v));
  Edt_ContaSinteticaExit(Edt_ContaSintetica);
}

void TClienteContabilidade::Edt_ContaSinteticaExit(TComponent*) {
  const std::string texto = Trim(Edt_ContaSintetica->Text());
  Lbl_ContaAnalitica->SetCaption("");
  if (texto.empty()) return;
  auto q = ConsultaCadastro(std::string("SELECT ") + kTag +
                            " CC.DESCRICAO, CC.ATIVA, CC.TIPO_CLASSIFICACAO, "
                            "KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) FILHOS "
                            "FROM KORVA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = :CONTA "
                            "ORDER BY CASE WHEN CC.CODIGO_EMPRESA = :EMPRESA THEN 0 ELSE 1 END, "
                            "CC.CODIGO_CONTA_CONTABIL");
  q->ParamByName("CONTA")->SetAsString(NumeroConta(TextoParaValor(texto, 0)));
  q->ParamByName("EMPRESA")->SetValue(Variant(Empresa()));
  q->Open();
  auto recusa = [this](const char* mensagem) {
    if (mensagem) MessageDlg(mensagem, mtWarning, {mbOK});
    FocaControle(Edt_ContaSintetica);
    Lbl_ContaAnalitica->SetCaption("");
    throw EAbort();
  };
  if (q->IsEmpty()) recusa("Atenção! Conta não cadastrada.");
  if (q->FieldByName("ATIVA")->AsInteger() != 1) recusa("Atenção! Conta cadastrada e não ativa.");
  if (q->FieldByName("FILHOS")->AsInteger() == 0) recusa("Atenção! A conta não é Sintética.");
  if (!ValidaTipoContaSintetica(q->FieldByName("TIPO_CLASSIFICACAO")->AsString(), Empresa())) recusa(nullptr);
  Lbl_ContaAnalitica->SetCaption(q->FieldByName("DESCRICAO")->AsString());
}

void TClienteContabilidade::InsereContaAnaliticaCliente(double ContaSintetica, double CodigoEmpresa,
                                                        const Variant& CodigoCliente) {
  // A statement of the master's transaction: the user's "No" at the close takes it back.
  TUnitOfWork conta(*form_->qryCliente->Database());
  auto q = ConsultaCadastro(std::string("BEGIN ") + kTag +
                            " KORVA_FIS.PKG_PARAMETRO_CLIENTE.INSERE_CONTA_ANALITICA_CLIENTE(:codigo_empresa, "
                            ":codigo_cliente, :codigo_conta_sintetica); END;");
  q->ParamByName("codigo_empresa")->SetValue(Variant(CodigoEmpresa));
  q->ParamByName("codigo_cliente")->SetValue(CodigoCliente);
  q->ParamByName("codigo_conta_sintetica")->SetValue(Variant(ContaSintetica));
  q->ExecSQL();
  conta.Commit();
}

void TClienteContabilidade::CarregaContaContabilCliente(const Variant& CodigoCliente) {
  auto q = ConsultaCadastro(std::string("SELECT ") + kTag +
                            " CL.CODIGO_CONTA_CONTABIL, CC.CONTA, CC.DESCRICAO FROM KORVA_FIN.CLIENTE CL, "
                            "KORVA_FIS.CONTA_CONTABIL CC WHERE CC.CODIGO_CONTA_CONTABIL = CL.CODIGO_CONTA_CONTABIL "
                            "AND CL.CODIGO_CLIENTE = :CODIGO");
  q->ParamByName("CODIGO")->SetValue(CodigoCliente);
  q->Open();
  if (q->IsEmpty()) return;
  TQuery* cliente = form_->qryCliente;
  if (!EmEdicao(cliente)) cliente->Edit();
  // The key too: the record's save writes it, and must write the new one.
  cliente->FieldByName("CODIGO_CONTA_CONTABIL")->SetValue(q->Fields(0)->Value());
  cliente->FieldByName("CONTA")->SetValue(q->Fields(1)->Value());
  cliente->FieldByName("DESCRICAO_CONTA")->SetValue(q->Fields(2)->Value());
  GravaClienteAntes();
}

void TClienteContabilidade::SpB_ConfirmaContaAnaliticaClick(TComponent*) {
  if (!SpB_ConfirmaContaAnalitica->Enabled()) return;
  // The user is asked first: a "No" leaves the customer's pending changes unsaved.
  if (Trim(Edt_ContaSintetica->Text()).empty()) {
    MessageDlg("Conta Sintética não foi informada. Por Favor Verifique.", mtError, {mbOK});
    throw EAbort();
  }
  if (MessageDlg("Deseja incluir Conta Contábil Automaticamente?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
  if (ExisteContaVinculada(Empresa(), CodigoCliente()) &&
      MessageDlg("Já existe Conta Contábil vinculada a este Cliente! Deseja substituir?", mtConfirmation,
                 {mbYes, mbNo}) != mrYes)
    throw EAbort();
  if (!GravaClienteAntes()) return;
  try {
    InsereContaAnaliticaCliente(TextoParaValor(Edt_ContaSintetica->Text(), 0), Empresa(), CodigoCliente());
  } catch (const EAbort&) {
    throw;
  } catch (const Exception& e) {
    throw Exception("Ocorreu erro ao incluir Conta Contábil Automaticamente \r" + e.Message);
  }
  MessageDlg("Processo realizado com sucesso.", mtInformation, {mbOK});
  CarregaContaContabilCliente(CodigoCliente());
  AbreParametros();
  PreparaContaAnaliticaAutomatica();
}

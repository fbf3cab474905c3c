// The detail forms of the customer's collection instructions and species,
// order categories and debt-clearance certificates.
#include "registry/customers/cliente_satelites.h"

#include <functional>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/refusal.h"
#include "core/lookup/f_pesquisa_global.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "platform/db/query.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/application.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/customers/cliente_abas.h"
#include "registry/customers/entidade2_cliente.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"

// Runs the dialogs that edit one row of a data source handed in by the caller. The instruction and
// species dialogs share a base class: its code field, button and F3 lead to Escolhe, which writes
// the chosen code and calls DBEdit3Exit, where each dialog fills in the description. Saving,
// starting a new row and closing all go through GravaDetalheCliente. The category dialog follows
// the same lookup path with its own methods, and the certificate dialog only lays out its fields.
// TipoCobranca gives the species dialog its text, with "À Vista" for a code it does not list.
std::string TipoCobranca(const std::string& tipo) {
  if (tipo == "CO") return "Cobrança";
  if (tipo == "CA") return "Carteira";
  if (tipo == "CH") return "Cheque-Pré";
  return "À Vista";
}

// ---- Collection instruction and species: the own save ---------------------------------------

TF_Cliente_Detalhe_Cobranca::TF_Cliente_Detalhe_Cobranca(TComponent* owner, TDataSource* fonte,
                                                         const std::string& nome, const std::string& legenda)
    : TF_DetailGrid2(owner), fonte_(fonte) {
  SetName(nome);
  SetCaption(legenda);
  SetWidth(560);
  OnCloseQuery = std::bind_front(&TF_Cliente_Detalhe_Cobranca::FormCloseQuery, this);
}

void TF_Cliente_Detalhe_Cobranca::CriaCodigo(TWinControl* corpo, const std::string& rotulo, const std::string& campo,
                                             const std::string& botao, const std::string& campo_descricao,
                                             const std::string& sql) {
  // The dialogs call this from their constructors; it must have run before FormShow or a lookup,
  // which use the controls stored here.
  const TCampoCodigo c =
      LinhaCodigo(this, corpo, fonte_, rotulo, "DBEdit3", campo, botao, "DBText1", campo_descricao, 300);
  DBEdit3 = c.edit;
  Pesquisa = c.botao;
  DBText1 = c.descricao;
  // The SQL and the column name are captured by value, because the references passed in end with
  // the constructor call while the click comes much later.
  Pesquisa->OnClick = [this, sql, campo](TComponent*) { Escolhe(sql, campo); };
  DBEdit3->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3) Pesquisa->Click();
  };
  DBEdit3->OnExit = [this](TComponent* s) { DBEdit3Exit(s); };
  FirstTabField = DBEdit3;
}

void TF_Cliente_Detalhe_Cobranca::FormShow(TComponent*) { FirstTabField = DBEdit3; }

bool TF_Cliente_Detalhe_Cobranca::GravaDetalheCliente() {
  // The cast is unchecked, so the data source must be bound to a TQuery.
  auto* q = static_cast<TQuery*>(Linha());
  try {
    TUnitOfWork gravacao(*q->Database());
    // The post moves the typed values into the cached changes, ApplyUpdates sends those to the
    // database, and the commit makes them last; the order cannot be changed.
    if (EmEdicao(q)) q->Post();
    q->ApplyUpdates();
    gravacao.Commit();
  } catch (...) {
    // The post may have ended the edit before the failure, so the row is opened again for the user
    // to correct and save, and the error goes on to the caller.
    if (!EmEdicao(q)) q->Edit();
    throw;
  }
  // The cached changes are dropped only after the database commit has succeeded; done earlier, a
  // failed commit would leave nothing to apply again.
  q->CommitUpdates();
  return true;
}

void TF_Cliente_Detalhe_Cobranca::B_GravaClick(TComponent*) {
  ExecutaOnExit();
  if (GravaDetalheCliente()) SetModalResult(mrOk);
}

void TF_Cliente_Detalhe_Cobranca::B_SairClick(TComponent*) { SetModalResult(mrCancel); }

void TF_Cliente_Detalhe_Cobranca::B_NovoClick(TComponent*) {
  ExecutaOnExit();
  // The current row is saved before the next one begins. A failed save leaves by its exception, so
  // the Append is not reached.
  if (EmEdicao(Linha()) && !GravaDetalheCliente()) return;
  Linha()->Append();
}

void TF_Cliente_Detalhe_Cobranca::FormCloseQuery(TComponent*, bool& CanClose) {
  // The close question needs a yes or no, so an exception of the save is turned into false here.
  // EAbort, the silent stop, gets no message; other errors are shown first.
  PerguntaAoFechar(Linha(), CanClose, [this]() {
    try {
      return GravaDetalheCliente();
    } catch (Exception& e) {
      // The user reads why and stays on the row.
      if (!dynamic_cast<EAbort*>(&e)) Application()->HandleException(this, e);
      return false;
    }
  });
}

void TF_Cliente_Detalhe_Cobranca::Escolhe(const std::string& sql, const std::string& campo) {
  // The lookup form is shared, so its query and options are set anew before each use.
  F_PesquisaGlobal->Query->Close();
  F_PesquisaGlobal->Query->SQL().SetText(sql);
  // The code is the second column of the SQL texts given to CriaCodigo, after the description; a
  // new text has to keep that order.
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = false;
  const Variant valor = F_PesquisaGlobal->Open();
  // Null means nothing was chosen, and the row is not even put into edit.
  if (valor.IsNull()) return;
  if (!EmEdicao(Linha())) Linha()->Edit();
  Linha()->FieldByName(campo)->SetValue(valor);
  // A value set from code fires no exit event, so the description step is called by hand.
  DBEdit3Exit(DBEdit3);
}

TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::TF_Entidade2_Cliente_Itens_Instrucao_Cobranca(
    TComponent* owner, TDataSource* DS_Instrucao_Cliente)
    : TF_Cliente_Detalhe_Cobranca(owner, DS_Instrucao_Cliente, "F_Entidade2_Cliente_Itens_Instrucao_Cobranca",
                                  "Itens das Instruções de Cobrança") {
  auto* corpo = Painel(this, this, "Panel1", alClient);
  CriaCodigo(corpo, "Instrução", "CODIGO_INSTRUCAO_COBRANCA", "b_familia", "DESCRICAO",
             "SELECT descricao \"Descrição\", codigo_instrucao_cobranca \"Código\" FROM KORVA_FIN.INSTRUCAO_COBRANCA");
  DBEdit5 = CampoEmLinha<TDBEdit>(this, corpo, "DBEdit5", "Complemento", fonte_, "COMPLEMENTO");
  DBEdit5->SetWidth(380);
}

void TF_Entidade2_Cliente_Itens_Instrucao_Cobranca::DBEdit3Exit(TComponent*) {
  const Variant codigo(DBEdit3->Text());
  // The description is written only during an edit, but the complement field below is locked or
  // freed in either case, so it also fits a row that is only viewed.
  if (EmEdicao(Linha()))
    Linha()->FieldByName("DESCRICAO")
        ->SetValue(PegaValorCampo("KORVA_FIN.INSTRUCAO_COBRANCA", "DESCRICAO", "CODIGO_INSTRUCAO_COBRANCA", "", codigo));
  // A fixed complement ("V") is not typed.
  const bool fixo =
      VarToStr(PegaValorCampo("KORVA_FIN.INSTRUCAO_COBRANCA", "TIPO_COMPLEMENTO", "CODIGO_INSTRUCAO_COBRANCA", "",
                              codigo)) == "V";
  DBEdit5->SetEnabled(!fixo);
  DBEdit5->SetColor(fixo ? clBtnFace : clWindow);
}

TF_Entidade2_Cliente_Detalhe_Especie_Cobranca::TF_Entidade2_Cliente_Detalhe_Especie_Cobranca(
    TComponent* owner, TDataSource* DS_Especie_Cobranca)
    : TF_Cliente_Detalhe_Cobranca(owner, DS_Especie_Cobranca, "F_Entidade2_Cliente_Detalhe_Especie_Cobranca",
                                  "Detalhes Espécie Cobrança ") {
  auto* corpo = Painel(this, this, "Panel1", alClient);
  CriaCodigo(corpo, "Espécie", "ID_ESPECIE_COBRANCA", "b_especie", "DESCRICAO_ESPECIE_COBRANCA",
             "SELECT descricao \"Descrição\", id_especie_cobranca \"Código\" FROM KORVA_FIN.ESPECIE_COBRANCA");
  DBCheckBox1 = CaixaUmZero(this, corpo, "DBCheckBox1", "Padrão", fonte_, "PADRAO");
}

void TF_Entidade2_Cliente_Detalhe_Especie_Cobranca::DBEdit3Exit(TComponent*) {
  if (!EmEdicao(Linha())) return;
  auto q = ConsultaCadastro("SELECT DESCRICAO, TIPO FROM KORVA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :ID");
  q->ParamByName("ID")->SetValue(Linha()->FieldByName("ID_ESPECIE_COBRANCA")->Value());
  q->Open();
  // An unknown code empties the description, and the empty type passed on the next line falls
  // through TipoCobranca's tests to "À Vista".
  Linha()->FieldByName("DESCRICAO_ESPECIE_COBRANCA")->SetValue(q->IsEmpty() ? Variant() : q->Fields(0)->Value());
  Linha()->FieldByName("TIPO_COBRANCA")->SetAsString(TipoCobranca(q->IsEmpty() ? std::string() : q->Fields(1)->AsString()));
}

// ---- Order category -------------------------------------------------------------------------

TF_Entidade2_ClienteCateg::TF_Entidade2_ClienteCateg(TComponent* owner, TF_Entidade2_Cliente* cliente,
                                                     TDataSource* DS_Categoria_Pedido_Cliente)
    : TF_DetailGrid5(owner), cliente_(cliente), fonte_(DS_Categoria_Pedido_Cliente) {
  SetName("F_Entidade2_ClienteCateg");
  SetCaption("Categorias do Cliente");
  SetWidth(560);
  auto* corpo = Painel(this, this, "Panel1", alClient);
  const TCampoCodigo c = LinhaCodigo(this, corpo, fonte_, "Código", "dbSequencialCateg", "SEQUENCIAL_CATEGORIA_PEDIDO",
                                     "psqCategoria", "dbLbDescricao", "DESCRICAO", 300);
  dbSequencialCateg = c.edit;
  psqCategoria = c.botao;
  dbLbDescricao = c.descricao;
  ckDefault = CaixaUmZero(this, corpo, "ckDefault", "Categoria Padrão", fonte_, "DEFAULT");
  psqCategoria->OnClick = std::bind_front(&TF_Entidade2_ClienteCateg::psqCategoriaClick, this);
  dbSequencialCateg->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3 && psqCategoria->Enabled()) psqCategoria->Click();
  };
  dbSequencialCateg->OnExit = std::bind_front(&TF_Entidade2_ClienteCateg::dbSequencialCategExit, this);
  FirstTabField = dbSequencialCateg;
}

void TF_Entidade2_ClienteCateg::FormShow(TComponent* Sender) {
  FirstTabField = dbSequencialCateg;
  TF_DetailGrid5::FormShow(Sender);
}

std::string TF_Entidade2_ClienteCateg::SqlCategorias() const {
  // The customer's code as a whole number, written by us: 0 when it is none.
  const std::string codigo = cliente_->qryCliente->FieldByName("CODIGO_CLIENTE")->AsString();
  const long long numero = StrToIntDef(Trim(codigo), 0);
  // Offers active categories that the customer does not have yet. The test reads the table, so a
  // category added in the form but not yet written there is still offered.
  return "SELECT /*PRG #7832*/ CP.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", CP.DESCRICAO \"Descrição\" "
         "FROM KORVA_VEN.CATEGORIA_PEDIDO CP WHERE CP.ATIVA = 1 AND NOT EXISTS (SELECT 1 "
         "FROM KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE CPC WHERE CPC.SEQUENCIAL_CATEGORIA_PEDIDO = "
         "CP.SEQUENCIAL_CATEGORIA_PEDIDO AND CPC.CODIGO_CLIENTE = " +
         std::to_string(numero) + ")";
}

void TF_Entidade2_ClienteCateg::psqCategoriaClick(TComponent*) {
  const Variant valor = F_PesquisaGlobal5->Open(SqlCategorias(), 1, 2, 3, pgWordSearch, "");
  if (valor.IsNull()) return;
  if (!EmEdicao(Linha())) Linha()->Edit();
  Linha()->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetValue(valor);
  // Called by hand, as the value set from code fires no exit event; it fetches the description of
  // the chosen category.
  dbSequencialCategExit(dbSequencialCateg);
}

void TF_Entidade2_ClienteCateg::dbSequencialCategExit(TComponent*) {
  if (!EmEdicao(Linha())) return;
  TField* codigo = Linha()->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO");
  TField* descricao = Linha()->FieldByName("DESCRICAO");
  // A blank code also clears the description, so the name of the former category does not stay
  // behind.
  if (codigo->IsNull() || Trim(codigo->AsString()).empty()) {
    descricao->Clear();
    return;
  }
  // The extra condition is the same active-only rule as in SqlCategorias, applied here to a code
  // typed without the lookup.
  descricao->SetAsString(VarToStr(
      PegaValorCampo("KORVA_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO", "ativa = 1", codigo->Value())));
}

// ---- Debt-clearance certificate -------------------------------------------------------------

TF_Entidade2_Cliente_CND::TF_Entidade2_Cliente_CND(TComponent* owner, TDataSource* dsCND) : TF_DetailGrid5(owner) {
  SetName("F_Entidade2_Cliente_CND");
  SetCaption("Certidão de Negatividade de Débitos");
  SetWidth(480);
  auto* corpo = Painel(this, this, "Panel1", alClient);
  // The certificate's ID is bound to a text control and can only be read; typing starts at the
  // number, the first tab field.
  txtCodigo = CampoEmLinha<TDBText>(this, corpo, "txtCodigo", "Código", dsCND, "ID_CLIENTE_CND");
  edtNome = CampoEmLinha<TDBEdit>(this, corpo, "edtNome", "Número", dsCND, "NUMERO");
  edtProtocolo = CampoEmLinha<TDBEdit>(this, corpo, "edtProtocolo", "Protocolo", dsCND, "PROTOCOLO");
  edtDataValidade = CampoEmLinha<TcxDBDateEdit>(this, corpo, "edtDataValidade", "Data Validade", dsCND, "DATA_VALIDADE");
  for (TDBEdit* e : {edtNome, edtProtocolo}) e->SetWidth(240);
  edtDataValidade->SetWidth(120);
  FirstTabField = edtNome;
}

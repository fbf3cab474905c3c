// The supplier's occurrence, warehouse and bank-account dialogs.
#include "registry/suppliers_staff/fornecedor_satelites.h"

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/refusal.h"
#include "core/lookup/f_pesquisa_global2.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "registry/entities/consulta.h"
#include "registry/entities/f_cep.h"
#include "registry/entities/form_parts.h"
#include "registry/suppliers_staff/fornecedor_partes.h"
#include "registry/suppliers_staff/unidade_medida.h"

namespace {

// Builds a display-only text bound to one field, one row per label, and styles it through Destaque
// so values the user cannot type stand apart from the edits.
TDBText* Exibe(TForm* form, TWinControl* pai, const std::string& nome, const std::string& rotulo, TDataSource* fonte,
               const std::string& campo) {
  return Destaque(CampoEmLinha<TDBText>(form, pai, nome, rotulo, fonte, campo));
}

}  // namespace

// ---- Occurrence -------------------------------------------------------------------------------

TF_Entidade2_Fornecedor_Ocorrencia::TF_Entidade2_Fornecedor_Ocorrencia(TComponent* owner, TDataSource* dsOcorrencia)
    : TF_DetailGrid2(owner), fonte_(dsOcorrencia) {
  // The dialog owns no dataset: every control is bound to the source handed in by the caller, so
  // what is shown follows that source's current row.
  SetName("F_Entidade2_Fornecedor_Ocorrencia");
  SetCaption("Fornecedor Ocorrência");
  SetWidth(560);
  SetHeight(380);
  auto* cabecalho = Painel(this, this, "pnlCabecalho", alTop, 30);
  Exibe(this, cabecalho, "txtNumero", "Número", fonte_, "ID_OCORRENCIA_FORNECEDOR");
  Exibe(this, cabecalho, "txtUsuario", "Criação", fonte_, "USUARIO");
  Exibe(this, cabecalho, "txtDataCriacao", "Data", fonte_, "DATA_CRIACAO");
  auto* rodape = Painel(this, this, "pnlRodape", alBottom, 30);
  Exibe(this, rodape, "txtUsuarioLeitura", "Baixado", fonte_, "USUARIO_LEITURA");
  Exibe(this, rodape, "txtDataLeitura", "Data", fonte_, "DATA_LEITURA");
  // The memo fills the space left between the header and the footer, each 30 high. It is kept in a
  // member because FormShow switches it on and off for each row.
  DBMemo1 = NovoControleDados<TDBMemo>(this, this, "DBMemo1", fonte_, "HISTORICO");
  DBMemo1->SetAlign(alClient);
  FirstTabField = DBMemo1;
}

// A note marked read keeps its text.
void TF_Entidade2_Fornecedor_Ocorrencia::FormShow(TComponent* Sender) {
  // Showing a read note leaves the memo disabled, and a disabled control cannot take the focus. It
  // is therefore enabled again before the base FormShow runs with it as FirstTabField, and only
  // afterwards set to suit the row.
  FirstTabField = DBMemo1;
  DBMemo1->SetEnabled(true);
  TF_DetailGrid2::FormShow(Sender);
  TField* leitura = fonte_->DataSet()->FieldByName("USUARIO_LEITURA");
  // Null and blanks both count as not yet read, so a USUARIO_LEITURA of "  " still leaves the text
  // open for editing, while a user name there locks it.
  DBMemo1->SetEnabled(leitura->IsNull() || Trim(leitura->AsString()).empty());
}

// ---- Bank account -----------------------------------------------------------------------------

TF_Entidade2_Fornecedor_ContasBancarias::TF_Entidade2_Fornecedor_ContasBancarias(TComponent* owner,
                                                                                 TDataSource* DsContaCorrenteEntidade)
    : TF_DetailGrid5(owner), fonte_(DsContaCorrenteEntidade) {
  // All controls share the caller's data source, so the handlers work on fields of the current row
  // and the bound controls pick up the change. Handlers are wired at the end, once every control
  // they touch has been created.
  SetName("F_Entidade2_Fornecedor_ContasBancarias");
  SetCaption("Contas Bancárias");
  SetWidth(600);
  SetHeight(460);
  TDataSource* ds = fonte_;
  auto* corpo = Painel(this, this, "Panel1", alClient);
  chkTerceiro = CaixaUmZero(this, corpo, "chkTerceiro", "Terceiro(Favorecido)", ds, "BENEFICIARIO_TERCEIRO");
  auto* favorecido = NewChild<TRowPanel>(this, corpo, "R_edtFavorecido");
  NovoControle<TLabel>(this, favorecido, "L_edtFavorecido", "Favorecido");
  edtFavorecido = NovoControleDados<TDBEdit>(this, favorecido, "edtFavorecido", ds, "CODIGO_FORNECEDOR");
  btnFavorecido = NovoControle<TSpeedButton>(this, favorecido, "btnFavorecido", "...");
  NovoControleDados<TDBText>(this, favorecido, "txtRazaoFavorecido", ds, "RAZAO_FAVORECIDO");
  auto* documento = NewChild<TRowPanel>(this, corpo, "R_edtCnpjCpf");
  // Kept in a member because setarMascara rewrites this caption to CNPJ or CPF according to the
  // person type.
  Label9 = NovoControle<TLabel>(this, documento, "Label9", "CNPJ");
  edtCnpjCpf = NovoControleDados<TDBEdit>(this, documento, "edtCnpjCpf", ds, "CNPJ_CPF_FAVORECIDO");
  DBEdit6 = CampoEmLinha<TDBEdit>(this, corpo, "DBEdit6", "Razão", ds, "NOME");
  DBEdit6->SetWidth(360);
  // The values J and F are the ones setarMascara tests for, and edtFavorecidoExit copies the
  // supplier's TIPO_PESSOA into the same field, so the three have to agree.
  rdgTipo = Opcoes(this, corpo, "rdgTipo", ds, "TIPO_PESSOA_FAVORECIDO", "Tipo Favorecido",
                   {{"J", "Pessoa Jurídica"}, {"F", "Pessoa Física"}}, 2);
  auto* banco = NewChild<TRowPanel>(this, corpo, "R_DBEdit1");
  NovoControle<TLabel>(this, banco, "L_DBEdit1", "Banco");
  DBEdit1 = NovoControleDados<TDBEdit>(this, banco, "DBEdit1", ds, "CODIGO_BANCO");
  b_pesquisaBanco = NovoControle<TSpeedButton>(this, banco, "b_pesquisaBanco", "...");
  txtNomeBanco = NovoControleDados<TDBText>(this, banco, "txtNomeBanco", ds, "NOME_BANCO");
  CampoEmLinha<TDBEdit>(this, corpo, "DBEdit2", "Agência", ds, "AGENCIA");
  CampoEmLinha<TDBEdit>(this, corpo, "DBEdit3", "Dígito", ds, "DIGITO_AGENCIA");
  CampoEmLinha<TDBEdit>(this, corpo, "DBEdit4", "Conta", ds, "CONTA");
  CampoEmLinha<TDBEdit>(this, corpo, "DBEdit5", "Dígito", ds, "DIGITO_CONTA");
  Opcoes(this, corpo, "rdgTipoFavorecido", ds, "TIPO_CONTA", "Tipo", {{"1", "Conta Corrente"}, {"2", "Conta Poupança"}},
         2);
  Opcoes(this, corpo, "rdgAtiva", ds, "ATIVA", "Ativa", {{"1", "Sim"}, {"0", "Não"}}, 2);
  chkTerceiro->OnClick = std::bind_front(&TF_Entidade2_Fornecedor_ContasBancarias::chkTerceiroClick, this);
  rdgTipo->OnClick = [this](TComponent*) { setarMascara(); };
  btnFavorecido->OnClick = std::bind_front(&TF_Entidade2_Fornecedor_ContasBancarias::btnFavorecidoClick, this);
  edtFavorecido->OnExit = std::bind_front(&TF_Entidade2_Fornecedor_ContasBancarias::edtFavorecidoExit, this);
  b_pesquisaBanco->OnClick = std::bind_front(&TF_Entidade2_Fornecedor_ContasBancarias::b_pesquisaBancoClick, this);
  DBEdit1->OnExit = std::bind_front(&TF_Entidade2_Fornecedor_ContasBancarias::DBEdit1Exit, this);
  // TeclaF3 looks at the button's enabled state at the time of the key press, so F3 does nothing
  // here while chkTerceiroClick has the payee lookup switched off.
  TeclaF3(edtFavorecido, btnFavorecido);
  TeclaF3(DBEdit1, b_pesquisaBanco);
  FirstTabField = chkTerceiro;
}

// The two handlers are called by hand after the base FormShow so that the mask, the caption and
// the enabled state match the row from the start, without waiting for the user to click anything.
void TF_Entidade2_Fornecedor_ContasBancarias::FormShow(TComponent* Sender) {
  FirstTabField = chkTerceiro;
  TF_DetailGrid5::FormShow(Sender);
  setarMascara();
  chkTerceiroClick(chkTerceiro);
}

// Called before a lookup result is written, because fields can only be assigned while the row is
// being edited or inserted. A row already in that state is left alone, so a new row stays a new
// row.
void TF_Entidade2_Fornecedor_ContasBancarias::EmEdicaoLinha() {
  if (!EmEdicao(Linha())) Linha()->Edit();
}

// The person type as chosen on the group (its click comes before the field
// takes the choice).
void TF_Entidade2_Fornecedor_ContasBancarias::setarMascara() {
  const std::string tipo = rdgTipo->Value();
  // With no person type chosen yet, the caption and mask already in place are kept.
  if (tipo != "J" && tipo != "F") return;
  auto q = ConsultaCadastro(tipo == "J" ? "SELECT MASCARA_CNPJ MASCARA FROM KORVA.CONFIG_KORVA"
                                        : "SELECT MASCARA_CPF MASCARA FROM KORVA.CONFIG_KORVA");
  q->Open();
  Label9->SetCaption(tipo == "J" ? "CNPJ" : "CPF");
  // The mask is set on the dataset's field, not on the edit, and the edit follows its field.
  // Without a configuration row the mask becomes empty, which means free typing.
  Linha()->FieldByName("CNPJ_CPF_FAVORECIDO")->SetEditMask(q->IsEmpty() ? std::string() : q->Fields(0)->AsString());
}

// Switches between a payee taken from the supplier table and one typed by hand. With the box
// ticked, the code and its lookup are open while name, document and person type are locked, as
// edtFavorecidoExit fills them; unticked, it is the reverse.
void TF_Entidade2_Fornecedor_ContasBancarias::chkTerceiroClick(TComponent*) {
  const bool terceiro = chkTerceiro->Checked();
  // Dropping the third party also drops the link to that supplier, but only on a row being edited:
  // FormShow calls this method too, and merely showing a row must not change it. NOME and the
  // document are kept as a starting point for typing.
  if (!terceiro && EmEdicao(Linha()))
    for (const char* campo : {"ID_ENTIDADE_FAVORECIDO", "RAZAO_FAVORECIDO", "CODIGO_FORNECEDOR"})
      if (!Linha()->FieldByName(campo)->IsNull()) Linha()->FieldByName(campo)->Clear();
  for (TDBEdit* e : {DBEdit6, edtCnpjCpf}) {
    // Read-only rather than disabled, with the button-face colour as the visible sign, so the text
    // can still be selected and copied.
    e->SetReadOnly(terceiro);
    e->SetColor(terceiro ? clBtnFace : clWindow);
  }
  rdgTipo->SetEnabled(!terceiro);
  edtFavorecido->SetEnabled(terceiro);
  btnFavorecido->SetEnabled(terceiro);
}

void TF_Entidade2_Fornecedor_ContasBancarias::btnFavorecidoClick(TComponent*) {
  const Variant v = F_PesquisaGlobal5->Open(
      "SELECT F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\" FROM KORVA_MAT.FORNECEDOR F "
      "WHERE F.SITUACAO = 'A' ORDER BY F.CODIGO_FORNECEDOR",
      1, 2, 1, pgWordSearch, "");
  // A cancelled search returns before EmEdicaoLinha, so it does not put the row into edit.
  if (v.IsNull() || VarToStr(v).empty()) return;
  EmEdicaoLinha();
  Linha()->FieldByName("CODIGO_FORNECEDOR")->SetValue(v);
  // Assigning the field from code does not fire the edit's OnExit, so the handler is called
  // directly to load the chosen supplier's data.
  edtFavorecidoExit(edtFavorecido);
}

// Loads the payee's data from the supplier code in the row. It serves both the edit's OnExit and
// btnFavorecidoClick, and does nothing when the row is only being browsed, so tabbing through
// leaves the data as it is.
void TF_Entidade2_Fornecedor_ContasBancarias::edtFavorecidoExit(TComponent*) {
  TDataSet* q = Linha();
  if (!EmEdicao(q)) return;
  TField* codigo = q->FieldByName("CODIGO_FORNECEDOR");
  // Clears the named fields, skipping those already null so that they are not written needlessly.
  auto limpa = [q](std::initializer_list<const char*> campos) {
    for (const char* c : campos)
      if (!q->FieldByName(c)->IsNull()) q->FieldByName(c)->Clear();
  };
  // An empty code, 0 and text that is not a number all end up as 0 here and mean "no supplier":
  // only the link and its display name are cleared, and the bank data stays.
  if (codigo->IsNull() || StrToFloatDef(Trim(codigo->AsString()), 0) == 0) {
    limpa({"CODIGO_FORNECEDOR", "ID_ENTIDADE_FAVORECIDO", "RAZAO_FAVORECIDO"});
    return;
  }
  // Limited to active suppliers, the same condition as the search in btnFavorecidoClick, so a
  // typed code is held to the same rule as a picked one.
  auto f = ConsultaCadastro("SELECT ID_ENTIDADE, RAZAO_SOCIAL, CGC, TIPO_PESSOA, CODIGO_BANCO, CODIGO_AGENCIA, "
                            "DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_CORRENTE FROM KORVA_MAT.FORNECEDOR "
                            "WHERE CODIGO_FORNECEDOR = :CODIGO AND SITUACAO = 'A'");
  f->ParamByName("CODIGO")->SetValue(Variant(StrToFloatDef(Trim(codigo->AsString()), 0)));
  f->Open();
  if (f->IsEmpty()) {
    limpa({"CODIGO_FORNECEDOR", "ID_ENTIDADE_FAVORECIDO", "RAZAO_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO", "CODIGO_BANCO",
           "AGENCIA", "CONTA", "DIGITO_AGENCIA", "DIGITO_CONTA"});
    MessageDlg("Favorecido inválido, ou não ativo no Sistema!", mtWarning, {mbOK});
    // The user has already been told by the message; the exception stops whatever called this
    // handler from carrying on with the rejected code.
    throw EAbort();
  }
  // Pairs of target field in the account row and source column in the supplier. RAZAO_SOCIAL goes
  // to two targets: the name beside the code and the payee name NOME. A null in the supplier
  // overwrites what the row held.
  const std::pair<const char*, const char*> copias[] = {
      {"ID_ENTIDADE_FAVORECIDO", "ID_ENTIDADE"}, {"RAZAO_FAVORECIDO", "RAZAO_SOCIAL"},
      {"NOME", "RAZAO_SOCIAL"},                   {"CNPJ_CPF_FAVORECIDO", "CGC"},
      {"TIPO_PESSOA_FAVORECIDO", "TIPO_PESSOA"},  {"CODIGO_BANCO", "CODIGO_BANCO"},
      {"AGENCIA", "CODIGO_AGENCIA"},              {"DIGITO_AGENCIA", "DIGITO_AGENCIA"},
      {"CONTA", "CONTA_CORRENTE_FORNECEDOR"},     {"DIGITO_CONTA", "DIGITO_CONTA_CORRENTE"}};
  for (const auto& [destino, origem] : copias) q->FieldByName(destino)->SetValue(f->FieldByName(origem)->Value());
  // The supplier query yields only the bank's code, so the bank name has to be looked up once
  // CODIGO_BANCO is in the row; calling this before the copies would resolve the previous bank.
  DBEdit1Exit(DBEdit1);
}

void TF_Entidade2_Fornecedor_ContasBancarias::b_pesquisaBancoClick(TComponent*) {
  const Variant v = F_PesquisaGlobal5->Open(
      "SELECT B.CODIGO_BANCO \"Código\", B.NOME \"Descrição\" FROM KORVA_FIN.BANCO B ORDER BY B.CODIGO_BANCO", 1, 2, 1,
      pgWordSearch, "");
  if (v.IsNull() || VarToStr(v).empty()) return;
  EmEdicaoLinha();
  Linha()->FieldByName("CODIGO_BANCO")->SetValue(v);
  // Resolves the name for the bank just assigned, since setting the field does not trigger the
  // edit's OnExit.
  DBEdit1Exit(DBEdit1);
}

// An unknown bank clears the name shown: a name left from the bank before
// would stand beside a code it does not belong to.
void TF_Entidade2_Fornecedor_ContasBancarias::DBEdit1Exit(TComponent*) {
  TDataSet* q = Linha();
  if (!EmEdicao(q)) return;
  const std::string codigo = Trim(q->FieldByName("CODIGO_BANCO")->AsString());
  Variant nome;
  // Only a code made entirely of digits reaches the query, where it is bound as a number: "033"
  // looks for 33, while "3A" or an empty code skips the query and leaves nome without a value.
  if (!codigo.empty() && codigo.find_first_not_of("0123456789") == std::string::npos) {
    auto b = ConsultaCadastro("SELECT NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO");
    b->ParamByName("CODIGO")->SetValue(Variant(StrToFloatDef(codigo, 0)));
    b->Open();
    if (!b->IsEmpty()) nome = b->Fields(0)->Value();
  }
  q->FieldByName("NOME_BANCO")->SetValue(nome);
}

// ---- Warehouse --------------------------------------------------------------------------------

TF_Entidade2_FornecedorArmazemDetalhe::TF_Entidade2_FornecedorArmazemDetalhe(TComponent* owner, TDataSource* dsArmazem)
    : TF_DetailGrid2(owner), fonte_(dsArmazem) {
  SetName("F_Entidade2_FornecedorArmazemDetalhe");
  SetCaption("Armazém Detalhe");
  SetWidth(640);
  SetHeight(520);
  TDataSource* ds = fonte_;
  auto* corpo = Painel(this, this, "pnlDados", alClient);
  // Returns the row panel along with the edit, so that callers can place lookup buttons or a
  // display text beside it; those needing neither take just .second.
  auto linha = [&](const char* nome, const char* rotulo, const char* campo) {
    auto* r = NewChild<TRowPanel>(this, corpo, std::string("R_") + nome);
    NovoControle<TLabel>(this, r, std::string("L_") + nome, rotulo);
    return std::pair{r, NovoControleDados<TDBEdit>(this, r, nome, ds, campo)};
  };
  auto [fornecedor, codigo] = linha("dbdtCODIGO_FORNECEDOR", "Código Fornecedor", "CODIGO_FORNECEDOR");
  dbdtCODIGO_FORNECEDOR = codigo;
  bFornecedor = NovoControle<TSpeedButton>(this, fornecedor, "bFornecedor", "...");
  Destaque(NovoControleDados<TDBText>(this, fornecedor, "txtRazaoSocial", ds, "RAZAO_SOCIAL"));
  dbdtNOME = linha("dbdtNOME", "Nome Armazém", "NOME").second;
  auto [cep, edit_cep] = linha("dbdtCEP", "CEP", "CEP");
  dbdtCEP = edit_cep;
  bCEP = NovoControle<TSpeedButton>(this, cep, "bCEP", "...");
  bCadRegiao = NovoControle<TSpeedButton>(this, cep, "bCadRegiao", "Pesquisa CEP");
  dbdtENDERECO = linha("dbdtENDERECO", "Endereço", "ENDERECO").second;
  dbdtENDERECO->SetWidth(400);
  dbdtBairro = linha("dbdtBairro", "Bairro", "BAIRRO").second;
  auto* cidade = NewChild<TRowPanel>(this, corpo, "R_Cidade");
  NovoControle<TLabel>(this, cidade, "L_Cidade", "Cidade");
  Destaque(NovoControleDados<TDBText>(this, cidade, "txtCidade", ds, "CIDADE"));
  NovoControle<TLabel>(this, cidade, "L_Estado", "UF");
  Destaque(NovoControleDados<TDBText>(this, cidade, "txtEstado", ds, "ESTADO"));
  dbdtFone = linha("dbdtFone", "Fone", "FONE").second;
  auto [unidade, edit_unidade] = linha("dbdtUnidade", "Unidade Medida", "UNIDADE_MEDIDA");
  dbdtUnidade = edit_unidade;
  bUnidade = NovoControle<TSpeedButton>(this, unidade, "bUnidade", "...");
  bCadUnidade = NovoControle<TSpeedButton>(this, unidade, "bCadUnidade", "Unidades de Medida");
  // Built with CampoEmLinha because the linha helper creates plain TDBEdit controls, whereas this
  // one needs a numeric edit for its three decimals.
  dbdtCapacidade = CampoEmLinha<TDBNumEdit>(this, corpo, "dbdtCapacidade", "Capacidade de Armazenamento", ds,
                                            "CAPACIDADE_ARMAZENAMENTO");
  dbdtCapacidade->SetDecimals(3);
  dbmmOBSERVACAO = CampoEmLinha<TDBMemo>(this, corpo, "dbmmOBSERVACAO", "Observação", ds, "OBSERVACAO");
  dbmmOBSERVACAO->SetMaxLength(1000);
  dbmmOBSERVACAO->SetWidth(400);
  dbmmOBSERVACAO->SetHeight(80);
  // These edits take capitals only. The unit is among them, so a typed "kg" reaches the check in
  // dbdtUnidadeExit as "KG".
  for (TDBEdit* e : {dbdtNOME, dbdtENDERECO, dbdtBairro, dbdtUnidade}) e->SetCharCase(ecUpperCase);
  // The supplier of a warehouse is always the form's.
  dbdtCODIGO_FORNECEDOR->SetEnabled(false);
  bFornecedor->SetEnabled(false);
  FirstTabField = dbdtNOME;

  using F = TF_Entidade2_FornecedorArmazemDetalhe;
  dbdtCODIGO_FORNECEDOR->OnExit = std::bind_front(&F::dbdtCODIGO_FORNECEDORExit, this);
  bCEP->OnClick = std::bind_front(&F::bCEPClick, this);
  dbdtCEP->OnExit = std::bind_front(&F::dbdtCEPExit, this);
  bCadRegiao->OnClick = std::bind_front(&F::bCadRegiaoClick, this);
  bUnidade->OnClick = std::bind_front(&F::bUnidadeClick, this);
  dbdtUnidade->OnExit = std::bind_front(&F::dbdtUnidadeExit, this);
  bCadUnidade->OnClick = std::bind_front(&F::bCadUnidadeClick, this);
  TeclaF3(dbdtCEP, bCEP);
  TeclaF3(dbdtUnidade, bUnidade);
}

// Puts the row into edit if it is not there yet; the lookup handlers call it after a choice is
// made and before they assign the field.
void TF_Entidade2_FornecedorArmazemDetalhe::EmEdicaoLinha() {
  if (!EmEdicao(Linha())) Linha()->Edit();
}

void TF_Entidade2_FornecedorArmazemDetalhe::FormShow(TComponent* Sender) {
  FirstTabField = dbdtNOME;
  TF_DetailGrid2::FormShow(Sender);
  // The supplier edit is disabled, so the user cannot leave it and trigger its OnExit; this call
  // is what fills in the supplier's name when the dialog opens.
  dbdtCODIGO_FORNECEDORExit(dbdtCODIGO_FORNECEDOR);
}

// Reads the company name for the row's supplier code. A row that is only being browsed is skipped,
// since writing the field would need it in edit.
void TF_Entidade2_FornecedorArmazemDetalhe::dbdtCODIGO_FORNECEDORExit(TComponent*) {
  if (!EmEdicao(Linha())) return;
  Linha()->FieldByName("RAZAO_SOCIAL")
      ->SetValue(PegaValorCampo("KORVA_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR", "",
                                Linha()->FieldByName("CODIGO_FORNECEDOR")->Value()));
}

void TF_Entidade2_FornecedorArmazemDetalhe::bCEPClick(TComponent*) {
  FocaControle(dbdtCEP);
  const Variant v = F_PesquisaGlobal2->Open(
      "SELECT C.CEP \"CEP\", C.LOGRADOURO \"Logradouro\", CI.DESCRICAO \"Cidade\", CI.UF \"Estado\" "
      "FROM KORVA_FIN.CEP C, KORVA_FIN.CIDADE CI WHERE CI.ID_CIDADE = C.CODIGO_CIDADE",
      1, 3, 1, pgWordSearch);
  // Cancelling leaves the row untouched, including its state, because EmEdicaoLinha comes after
  // this test.
  if (v.IsNull()) return;
  EmEdicaoLinha();
  Linha()->FieldByName("CEP")->SetAsString(VarToStr(v));
  // Called directly because assigning CEP from code does not count as leaving the edit; it brings
  // the address for the chosen code.
  dbdtCEPExit(dbdtCEP);
}

// The street, city and state of a known postal code; an unknown (or empty)
// one clears them.
void TF_Entidade2_FornecedorArmazemDetalhe::dbdtCEPExit(TComponent*) {
  if (!EmEdicao(Linha())) return;
  // The join requires the city as well, so a postal code whose CODIGO_CIDADE has no match in
  // CIDADE is treated as unknown. The district is not part of the result, and BAIRRO stays as
  // typed.
  auto q = ConsultaCadastro(
      "SELECT C.LOGRADOURO, C.CODIGO_CIDADE, CI.DESCRICAO, CI.UF FROM KORVA_FIN.CEP C, KORVA_FIN.CIDADE CI "
      "WHERE CI.ID_CIDADE = C.CODIGO_CIDADE AND C.CEP = :CEP");
  q->ParamByName("CEP")->SetAsString(Linha()->FieldByName("CEP")->AsString());
  q->Open();
  const bool achado = !q->IsEmpty();
  Linha()->FieldByName("CIDADE")->SetValue(achado ? q->FieldByName("DESCRICAO")->Value() : Variant::Null());
  Linha()->FieldByName("ENDERECO")->SetValue(achado ? q->FieldByName("LOGRADOURO")->Value() : Variant::Null());
  Linha()->FieldByName("ESTADO")->SetValue(achado ? q->FieldByName("UF")->Value() : Variant::Null());
}

// A dialog of its own: the master's postal-code dialog stays as it is.
void TF_Entidade2_FornecedorArmazemDetalhe::bCadRegiaoClick(TComponent*) {
  FreedForm<TF_CEP> cep(new TF_CEP(this));
  // Nothing is carried back from this dialog: the CEP field changes only by typing or through
  // bCEPClick.
  cep->ShowModal();
}

void TF_Entidade2_FornecedorArmazemDetalhe::bUnidadeClick(TComponent*) {
  FocaControle(dbdtUnidade);
  // The result column is 2, so the user browses by description in column 1 but the code is what
  // comes back for UNIDADE_MEDIDA.
  const Variant v = PesquisaGlobal(
      "SELECT DESCRICAO \"Descrição\", CODIGO_UNIDADE_MEDIDA \"Código\" FROM KORVA_MAT.UNIDADE_MEDIDA "
      "ORDER BY DESCRICAO, CODIGO_UNIDADE_MEDIDA",
      2, false);
  if (v.IsNull()) return;
  EmEdicaoLinha();
  Linha()->FieldByName("UNIDADE_MEDIDA")->SetValue(v);
  dbdtUnidadeExit(dbdtUnidade);
}

// A unit that does not exist is emptied.
void TF_Entidade2_FornecedorArmazemDetalhe::dbdtUnidadeExit(TComponent*) {
  TField* unidade = Linha()->FieldByName("UNIDADE_MEDIDA");
  if (!EmEdicao(Linha()) || CampoVazio(unidade)) return;
  // Searches for the code and returns that same column, so the lookup serves as an existence
  // check: a known code is written back as the table holds it. Blanks around the typed text are
  // trimmed first, so " KG " is searched as "KG".
  unidade->SetValue(PegaValorCampo("KORVA_MAT.UNIDADE_MEDIDA", "CODIGO_UNIDADE_MEDIDA", "CODIGO_UNIDADE_MEDIDA", "",
                                   Variant(Trim(unidade->AsString()))));
}

void TF_Entidade2_FornecedorArmazemDetalhe::bCadUnidadeClick(TComponent*) {
  // With the focus on the unit edit, leaving it later runs dbdtUnidadeExit, which checks the code
  // against the table as it stands after any units were added.
  FocaControle(dbdtUnidade);
  AbreCadastroUnidadeMedida();
}

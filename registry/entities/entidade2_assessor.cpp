// The livestock adviser and cooperative member kind forms: a coded row each,
// with look-ups and descriptions, and the kind-form save (row, relation; the
// master commits). Codes that name no row are refused rather than stored.
#include "registry/entities/entidade2_assessor.h"

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/forms/detail_grid_common.h"
#include "core/forms/global_form5.h"
#include "core/lookup/f_pesquisa_global2.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "registry/entities/consulta.h"
#include "registry/entities/mestre_entidade.h"
#include "registry/entities/form_parts.h"
#include "registry/entities/relacao_tipo.h"

namespace {

// The description of `codigo` in `tabela` (empty without row); `existe` tells
// whether a row has that code.
std::string Descricao(const std::string& sql, const Variant& codigo, bool* existe = nullptr) {
  // The flag is cleared before the first return, so a caller gets a defined answer on the early
  // exits too.
  if (existe) *existe = false;
  // A null or empty code never reaches the database: it returns an empty description with `existe`
  // false, the same as an unknown code. A caller that allows "no code" must test the value itself,
  // as the before-post check does.
  if (codigo.IsNull() || codigo.AsString().empty()) return {};
  auto q = ConsultaCadastro(sql);
  q->ParamByName("SEQUENCIAL")->SetValue(codigo);
  q->Open();
  if (q->IsEmpty()) return {};
  if (existe) *existe = true;
  return q->Fields(0)->AsString();
}

// Both look-up statements must name their parameter SEQUENCIAL and put the description in the
// first column, because `Descricao` binds by that name and reads `Fields(0)`.
const char kDescricaoComissao[] =
    "SELECT DESCRICAO FROM KORVA_PEC.TIPO_COMISSAO WHERE ID_TIPO_COMISSAO = :SEQUENCIAL";
const char kDescricaoFechamento[] =
    "SELECT DESCRICAO FROM KORVA_FIN.TIPO_FECHAMENTO_COMISSAO WHERE ID_TIPO_FECHAMENTO_COMISSAO = :SEQUENCIAL";

}  // namespace

// ---- Livestock adviser --------------------------------------------------------------------------

TF_Entidade2_AssessorPecuario::TF_Entidade2_AssessorPecuario(TComponent* owner, TMestreEntidade* master)
    : TF_Entidade2_TipoBase(owner), master_(master) {
  SetName("F_Entidade2_AssessorPecuario");
  SetCaption("Entidade Assessor Pecuário");
  // The (+) outer joins keep the adviser row in the result when either code is null or has no
  // match. The two joined descriptions are for display only: they are absent from the write
  // statements, so the exit handlers can set them without anything of them being stored. The WHERE
  // of the update and delete uses the key as it was read (OLD_).
  const TDeclaredDataSet assessor = DeclareDataSet(
      this,
      {.query_name = "Q_AssessorPecuario",
       .update_name = "UPD_Q_AssessorPecurario",
       .source_name = "DS_Q_AssessorPecurario",
       .select = "SELECT A.*, T.DESCRICAO DESCRICAO_TIPO_COMISSAO, F.DESCRICAO DESCRICAO_TIPO_FECHAMENTO "
                 "FROM KORVA_PEC.ASSESSOR_PECUARIO A, KORVA_PEC.TIPO_COMISSAO T, "
                 "KORVA_FIN.TIPO_FECHAMENTO_COMISSAO F WHERE T.ID_TIPO_COMISSAO(+) = A.ID_TIPO_COMISSAO "
                 "AND F.ID_TIPO_FECHAMENTO_COMISSAO(+) = A.ID_TIPO_FECHAMENTO_COMISSAO AND A.ID_ENTIDADE = :ENTIDADE",
       .write = {.insert = "INSERT INTO KORVA_PEC.ASSESSOR_PECUARIO (ID_ASSESSOR_PECUARIO, ID_ENTIDADE, "
                           "ID_TIPO_COMISSAO, ID_TIPO_FECHAMENTO_COMISSAO) VALUES (:ID_ASSESSOR_PECUARIO, "
                           ":ID_ENTIDADE, :ID_TIPO_COMISSAO, :ID_TIPO_FECHAMENTO_COMISSAO)",
                 .modify = "UPDATE KORVA_PEC.ASSESSOR_PECUARIO SET ID_ENTIDADE = :ID_ENTIDADE, "
                           "ID_TIPO_COMISSAO = :ID_TIPO_COMISSAO, "
                           "ID_TIPO_FECHAMENTO_COMISSAO = :ID_TIPO_FECHAMENTO_COMISSAO "
                           "WHERE ID_ASSESSOR_PECUARIO = :OLD_ID_ASSESSOR_PECUARIO",
                 .remove = "DELETE FROM KORVA_PEC.ASSESSOR_PECUARIO "
                           "WHERE ID_ASSESSOR_PECUARIO = :OLD_ID_ASSESSOR_PECUARIO"},
       .key_sequence = "KORVA_PEC.SQ_ASSESSOR_PECUARIO",
       .key = "ID_ASSESSOR_PECUARIO",
       .parent = master_->FonteEntidade()->DataSet(),
       .parent_key = "ID_ENTIDADE",
       .before_post = DataSetHandler(this, &TF_Entidade2_AssessorPecuario::Q_AssessorPecuarioBeforePost)});
  Q_AssessorPecuario = assessor.query;
  DS_Q_AssessorPecurario = assessor.source;

  const KindFormToolBar bar = CreateKindFormToolBar(this);
  B_Grava = bar.B_Grava;
  B_Sair = bar.B_Sair;
  // The form closes with mrOk only after a successful save; on false it stays open with the user's
  // input.
  B_Grava->OnClick = [this](TComponent*) {
    if (GravaDados()) SetModalResult(mrOk);
  };
  B_Sair->OnClick = [this](TComponent*) { SetModalResult(mrCancel); };
  // Each label before its control: the window sets them side by side.
  NovoControle<TLabel>(this, this, "Label1", "Assessor Pecuário");
  // Bound to the master's source, since the party's name is not a column of this form's query.
  DBText1 = NovoControleDados<TDBText>(this, this, "DBText1", master_->FonteEntidade(), "DESCRICAO_ENTIDADE");
  NovoControle<TLabel>(this, this, "Label2", "Tipo Comissão");
  DBEdit1 = NovoControleDados<TDBEdit>(this, this, "DBEdit1", DS_Q_AssessorPecurario, "ID_TIPO_COMISSAO");
  sbPesquisaComissao = NovoControle<TSpeedButton>(this, this, "sbPesquisaComissao", "...");
  DBText2 = NovoControleDados<TDBText>(this, this, "DBText2", DS_Q_AssessorPecurario, "DESCRICAO_TIPO_COMISSAO");
  NovoControle<TLabel>(this, this, "Label3", "Tipo Fechamento");
  DBEdit2 = NovoControleDados<TDBEdit>(this, this, "DBEdit2", DS_Q_AssessorPecurario, "ID_TIPO_FECHAMENTO_COMISSAO");
  SpeedButton1 = NovoControle<TSpeedButton>(this, this, "SpeedButton1", "...");
  DBText3 = NovoControleDados<TDBText>(this, this, "DBText3", DS_Q_AssessorPecurario, "DESCRICAO_TIPO_FECHAMENTO");
  // The SQL texts are constructor locals, so the click handlers below capture them by value; a
  // reference would dangle by the time a button is pressed.
  const std::string comissao =
      "SELECT ID_TIPO_COMISSAO \"Código\", DESCRICAO \"Descrição\" FROM KORVA_PEC.TIPO_COMISSAO";
  const std::string fechamento =
      "SELECT ID_TIPO_FECHAMENTO_COMISSAO \"Código\", DESCRICAO \"Descrição\" FROM KORVA_FIN.TIPO_FECHAMENTO_COMISSAO";
  // The edit is passed along because `Pesquisa` uses it both for the focus and to decide which
  // description to refresh.
  sbPesquisaComissao->OnClick = [this, comissao](TComponent*) { Pesquisa(DBEdit1, comissao, "ID_TIPO_COMISSAO"); };
  SpeedButton1->OnClick = [this, fechamento](TComponent*) {
    Pesquisa(DBEdit2, fechamento, "ID_TIPO_FECHAMENTO_COMISSAO");
  };
  // F3 goes through the button's `Click`, so keyboard and mouse share one look-up path.
  DBEdit1->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3) sbPesquisaComissao->Click();
  };
  DBEdit2->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3) SpeedButton1->Click();
  };
  DBEdit1->OnExit = [this](TComponent* s) { DBEdit1Exit(s); };
  DBEdit2->OnExit = [this](TComponent* s) { DBEdit2Exit(s); };
  // The save button follows the edit state of the row at each data change. For an inactive party
  // the handler does nothing, so a change cannot switch saving on.
  DS_Q_AssessorPecurario->OnDataChange = [this](TDataSource*, TField*) {
    if (ativa_) B_Grava->SetEnabled(Editando());
  };
  OnShow = [this](TComponent* s) { FormShow(s); };
  OnCloseQuery = [this](TComponent* s, bool& c) { FormCloseQuery(s, c); };
  // Set before the query opens, because the data change handler above reads it and opening can
  // already fire that handler.
  ativa_ = master_->CampoEntidade("ATIVA")->AsInteger() != 0;
  // The parameter must be bound before `Open`; it limits the query to the row of the master's
  // current party.
  Q_AssessorPecuario->ParamByName("ENTIDADE")->SetValue(master_->CampoEntidade("ID_ENTIDADE")->Value());
  Q_AssessorPecuario->Open();
}

bool TF_Entidade2_AssessorPecuario::Editando() const { return EmEdicao(Q_AssessorPecuario); }

// Starts the edit on show: a party without an adviser row gets a new one, an existing row is
// opened for change. The exit handlers rely on this, as they do nothing outside an edit.
void TF_Entidade2_AssessorPecuario::FormShow(TComponent*) {
  if (Q_AssessorPecuario->IsEmpty())
    Q_AssessorPecuario->Insert();
  else
    Q_AssessorPecuario->Edit();
  HabilitaControles(this, ativa_);
  // Comes after the edit is started and the controls are set, as both can affect the button.
  // Saving thus starts off, though the row is already in edit, and the first data change turns it
  // on.
  if (ativa_)
    B_Grava->SetEnabled(false);
  else
    B_Sair->SetEnabled(true);
}

// Runs the search window for one of the two codes and stores the choice in `campo`. `edit` and
// `campo` must belong together, since the edit alone decides which description is renewed at the
// end.
void TF_Entidade2_AssessorPecuario::Pesquisa(TDBEdit* edit, const std::string& sql, const std::string& campo) {
  if (edit->CanFocus()) edit->SetFocus();
  const Variant codigo = F_PesquisaGlobal2->Open(sql, 1, 2, 1, pgWordSearch);
  // No choice was made: the field keeps its present code and no edit is started.
  if (codigo.IsNull() || codigo.AsString().empty()) return;
  if (!Editando()) Q_AssessorPecuario->Edit();
  Q_AssessorPecuario->FieldByName(campo)->SetValue(codigo);
  // Setting the field from code does not fire the edit's OnExit, so the handler is called
  // directly; otherwise the old description would stay beside the new code until the user left the
  // field.
  if (edit == DBEdit1)
    DBEdit1Exit(edit);
  else
    DBEdit2Exit(edit);
}

// Renews the commission description from the typed code. An unknown code only blanks the
// description here, so the user can move on; the refusal waits for the post.
void TF_Entidade2_AssessorPecuario::DBEdit1Exit(TComponent*) {
  if (!Editando()) return;
  Q_AssessorPecuario->FieldByName("DESCRICAO_TIPO_COMISSAO")
      ->SetAsString(Descricao(kDescricaoComissao, Q_AssessorPecuario->FieldByName("ID_TIPO_COMISSAO")->Value()));
}

// The same for the closing type: blank on an unknown code, no message, and no write outside an
// edit.
void TF_Entidade2_AssessorPecuario::DBEdit2Exit(TComponent*) {
  if (!Editando()) return;
  Q_AssessorPecuario->FieldByName("DESCRICAO_TIPO_FECHAMENTO")
      ->SetAsString(Descricao(kDescricaoFechamento,
                              Q_AssessorPecuario->FieldByName("ID_TIPO_FECHAMENTO_COMISSAO")->Value()));
}

// A code that names no row is refused, not stored.
void TF_Entidade2_AssessorPecuario::Q_AssessorPecuarioBeforePost() {
  // One entry ties a code field to its look-up, its message and the edit to return to. A further
  // checked code needs only another entry.
  struct Codigo { const char* campo; const char* sql; const char* mensagem; TDBEdit* edit; };
  const Codigo codigos[] = {
      {"ID_TIPO_COMISSAO", kDescricaoComissao, "Tipo de comissão não cadastrado!", DBEdit1},
      {"ID_TIPO_FECHAMENTO_COMISSAO", kDescricaoFechamento, "Tipo de fechamento de comissão não cadastrado!", DBEdit2},
  };
  // Checked in order, stopping at the first failure: with both codes unknown the user sees the
  // commission message alone, and the closing one at the next attempt.
  for (const Codigo& c : codigos) {
    const Variant v = Q_AssessorPecuario->FieldByName(c.campo)->Value();
    bool existe = false;
    // The description is discarded; only `existe` matters here.
    Descricao(c.sql, v, &existe);
    // Null passes, so both codes are optional. If no row has code 99, a typed 99 leaves `existe`
    // false with a value that is not null, and the post is refused.
    if (!v.IsNull() && !existe) {
      MessageDlg(c.mensagem, mtInformation, {mbOK});
      if (c.edit->CanFocus()) c.edit->SetFocus();
      // Throwing out of the before-post handler is what stops the row from being posted. EAbort is
      // the silent exception, fitting here because the message has already been shown.
      throw EAbort();
    }
  }
}

// The single save path, used by the save button and by the question on closing, so both apply the
// same checks. The relation is written for the master's party under the adviser kind.
bool TF_Entidade2_AssessorPecuario::GravaDados() {
  return GravaTipo(Q_AssessorPecuario, master_->CampoEntidade("ID_ENTIDADE")->Value(),
                   master_->IdTipo(TTipo::Assessor), "", falha_gravacao_);
}

void TF_Entidade2_AssessorPecuario::FormCloseQuery(TComponent*, bool& CanClose) {
  // An inactive party is shown for reading, so the form closes without a question and `CanClose`
  // stays as it came.
  if (!ativa_) return;
  PerguntaAoFechar(Q_AssessorPecuario, CanClose, [this]() { return GravaDados(); });
}

// ---- Cooperative member -------------------------------------------------------------------------

namespace {

// The columns written for a member; the select reads C.*, so a new table column shows up in the
// query at once but is saved only when it is added here. The joined names (RAZAO_SOCIAL,
// NOME_BANCO, NUMERO_CONTA, DESCRICAO_CONTA_CONTABIL) belong to other tables and must stay out.
const char* const kColunasCooperado[] = {
    "ID_COOPERADO", "CODIGO_COOPERADO", "ID_ENTIDADE", "DATA_ADMISSAO", "DATA_DESLIGAMENTO", "CODIGO_ANTIGO",
    "FORNECEDOR_NAO_COOPERADO", "FORMA_PAGAMENTO", "CODIGO_BANCO", "AGENCIA", "CODIGO_AGENCIA",
    "CONTA_CORRENTE", "CODIGO_CONTA_CONTABIL", "FAVORECIDO", "NUMERO_MATRICULA", "NUMERO_LIVRO",
    "NUMERO_FOLHA", "VALOR_COTA_CAPITAL_SOCIAL", "OBSERVACAO", "TIPO_PESSOA", "SEQUENCIAL_TRANSPORTADORA",
    "TIPO_CARRETO"};

}  // namespace

TF_Entidade2_Cooperado::TF_Entidade2_Cooperado(TComponent* owner, TMestreEntidade* master)
    : TF_Entidade2_TipoBase(owner), master_(master) {
  SetName("F_Entidade2_Cooperado");
  SetCaption("Detalhes Cooperado");
  // Within a 1024x768 screen: the fields go on in a second column.
  SetWidth(820);
  SetHeight(600);
  // The transporter, bank and account are outer joined, so a member lacking any of them is still
  // found. NUMERO_CONTA comes from the account table: the user edits that number, and the
  // before-post handler turns it into the stored CODIGO_CONTA_CONTABIL.
  const TDeclaredDataSet cooperado = DeclareDataSet(
      this,
      {.query_name = "QryCooperado",
       .update_name = "UpdQryCooperado",
       .source_name = "DsqryCooperado",
       .select = "SELECT /*PRG # 4369*/ C.*, T.RAZAO_SOCIAL, B.NOME NOME_BANCO, CC.CONTA NUMERO_CONTA, "
                 "CC.DESCRICAO DESCRICAO_CONTA_CONTABIL FROM KORVA_COOP.COOPERADO C, KORVA_VEN.TRANSPORTADORA T, "
                 "KORVA_FIN.BANCO B, KORVA_FIS.CONTA_CONTABIL CC WHERE T.SEQUENCIAL_TRANSPORTADORA(+) = "
                 "C.SEQUENCIAL_TRANSPORTADORA AND B.CODIGO_BANCO(+) = C.CODIGO_BANCO AND "
                 "CC.CODIGO_CONTA_CONTABIL(+) = C.CODIGO_CONTA_CONTABIL AND C.ID_ENTIDADE = :ID_ENTIDADE",
       .write = TableWriteStatements("KORVA_COOP.COOPERADO", kColunasCooperado, "ID_COOPERADO", "/*PRG # 4369*/"),
       .key_sequence = "Korva_coop.Sq_cooperado",
       .key = "ID_COOPERADO",
       .parent = master_->FonteEntidade()->DataSet(),
       .parent_key = "ID_ENTIDADE",
       .after_insert = DataSetHandler(this, &TF_Entidade2_Cooperado::QryCooperadoAfterInsert),
       .before_post = DataSetHandler(this, &TF_Entidade2_Cooperado::QryCooperadoBeforePost)});
  QryCooperado = cooperado.query;
  DsqryCooperado = cooperado.source;

  const KindFormToolBar bar = CreateKindFormToolBar(this);
  B_Grava = bar.B_Grava;
  B_Sair = bar.B_Sair;
  B_Grava->OnClick = [this](TComponent*) {
    if (GravaDados()) SetModalResult(mrOk);
  };
  B_Sair->OnClick = [this](TComponent*) { SetModalResult(mrCancel); };
  // Each label before its control: the window sets them side by side.
  auto rotulo = [this](TWinControl* parent, const char* nome, const char* legenda) {
    return NovoControle<TLabel>(this, parent, nome, legenda);
  };
  auto* painel = NewChild<TPanel>(this, this, "Panel1");
  rotulo(painel, "Label1", "Cooperado");
  NovoControleDados<TDBText>(this, painel, "DBText1", master_->FonteEntidade(), "NOME");
  NovoControleDados<TDBText>(this, painel, "DBText2", master_->FonteEntidade(), "CODIGO_ENTIDADE");
  rotulo(painel, "Label2", "CPF");
  // This and the registration below are bound to the master's source: typing here would change the
  // party's row, not the member's, so both are created disabled.
  NovoControleDados<TDBEdit>(this, painel, "DBEdit5", master_->FonteEntidade(), "CPF_CNPJ")->SetEnabled(false);
  rotulo(painel, "Label3", "Insc. Estadual");
  NovoControleDados<TDBEdit>(this, painel, "DBEdit6", master_->FonteEntidade(), "RG_INSCRICAO")->SetEnabled(false);
  auto* ds = DsqryCooperado;
  rotulo(this, "Label4", "Data Admissão");
  NovoControleDados<TcxDBDateEdit>(this, this, "AdrockDBDateTimeEdit1", ds, "DATA_ADMISSAO");
  rotulo(this, "Label8", "Data Desligamento");
  NovoControleDados<TcxDBDateEdit>(this, this, "AdrockDBDateTimeEdit2", ds, "DATA_DESLIGAMENTO");
  rotulo(this, "Label9", "Código Antigo");
  DBEdit1 = NovoControleDados<TDBEdit>(this, this, "DBEdit1", ds, "CODIGO_ANTIGO");
  DBEdit1->SetCharCase(ecUpperCase);
  DBCheckBox1 = NovoControleDados<TDBCheckBox>(this, this, "DBCheckBox1", ds, "FORNECEDOR_NAO_COOPERADO");
  DBCheckBox1->SetCaption("Fornecedor não Cooperado");
  // The field holds 1 or 0, and a new row starts at 0, the unchecked state.
  DBCheckBox1->SetValueChecked("1");
  DBCheckBox1->SetValueUnchecked("0");
  AdrockDBRadioGroup1 = NovoControleDados<TDBRadioGroup>(this, this, "AdrockDBRadioGroup1", ds, "FORMA_PAGAMENTO");
  AdrockDBRadioGroup1->SetCaption("Forma Pagamento");
  AdrockDBRadioGroup1->SetColumns(4);
  // Captions and stored values pair by position: Depósito Bancário is B, Cheque C, Dinheiro D, NPR
  // N. The click handler tests positions 0 and 3, so a changed order must be carried through both
  // lists and that test.
  for (const char* item : {"Depósito Bancário", "Cheque", "Dinheiro", "NPR"}) AdrockDBRadioGroup1->Items().Add(item);
  for (const char* v : {"B", "C", "D", "N"}) AdrockDBRadioGroup1->Values().Add(v);
  AdrockDBRadioGroup1->OnClick = [this](TComponent* s) { AdrockDBRadioGroup1Click(s); };
  AdrockDBRadioGroup1->OnExit = [this](TComponent* s) { AdrockDBRadioGroup1Click(s); };
  TLabel* banco = rotulo(this, "Label5", "Banco");
  DBEdit2 = NovoControleDados<TDBEdit>(this, this, "DBEdit2", ds, "CODIGO_BANCO");
  b_banco = NovoControle<TSpeedButton>(this, this, "b_banco", "...");
  DBText3 = NovoControleDados<TDBText>(this, this, "DBText3", ds, "NOME_BANCO");
  TLabel* agencia = rotulo(this, "Label6", "Agência");
  DBEdit3 = NovoControleDados<TDBEdit>(this, this, "DBEdit3", ds, "AGENCIA");
  TLabel* codigo_agencia = rotulo(this, "lblCODIGO_AGENCIA", "Código");
  dbdtCODIGO_AGENCIA = NovoControleDados<TDBEdit>(this, this, "dbdtCODIGO_AGENCIA", ds, "CODIGO_AGENCIA");
  TLabel* conta = rotulo(this, "Label7", "Conta Corrente");
  DBEdit4 = NovoControleDados<TDBEdit>(this, this, "DBEdit4", ds, "CONTA_CORRENTE");
  // The controls that make sense only for a payment through a bank, labels and search button
  // included. The payment handler shows or hides them as one group, so a new bank control has to
  // be added here.
  bancarios_ = {banco, DBEdit2, b_banco, DBText3, agencia, DBEdit3, codigo_agencia, dbdtCODIGO_AGENCIA,
                conta, DBEdit4};
  rotulo(this, "Label10", "Conta Contábil");
  // The edit shows the account number, while the row stores the account's key; the two are brought
  // together only when the row is posted.
  DBEdit19 = NovoControleDados<TDBEdit>(this, this, "DBEdit19", ds, "NUMERO_CONTA");
  b_conta = NovoControle<TSpeedButton>(this, this, "b_conta", "...");
  DBText4 = NovoControleDados<TDBText>(this, this, "DBText4", ds, "DESCRICAO_CONTA_CONTABIL");
  rotulo(this, "Label11", "Favorecido");
  DBEdit7 = NovoControleDados<TDBEdit>(this, this, "DBEdit7", ds, "FAVORECIDO");
  rotulo(this, "Label12", "Matrícula");
  NovoControleDados<TDBEdit>(this, this, "DBEdit8", ds, "NUMERO_MATRICULA");
  rotulo(this, "Label13", "Livro");
  NovoControleDados<TDBEdit>(this, this, "DBEdit9", ds, "NUMERO_LIVRO");
  rotulo(this, "Label14", "Número Folha");
  NovoControleDados<TDBEdit>(this, this, "DBEdit10", ds, "NUMERO_FOLHA");
  rotulo(this, "Label15", "Cota Capital Social");
  auto* cota = NovoControleDados<TDBNumEdit>(this, this, "DBNumEdit1", ds, "VALOR_COTA_CAPITAL_SOCIAL");
  cota->SetDecimals(2);
  rotulo(this, "Label16", "Observação");
  NovoControleDados<TDBMemo>(this, this, "DBMemo1", ds, "OBSERVACAO");
  DBRadioGroup1 = NovoControleDados<TDBRadioGroup>(this, this, "DBRadioGroup1", ds, "TIPO_PESSOA");
  DBRadioGroup1->SetCaption("Tipo Pessoa");
  for (const char* item : {"Pessoa Jurídica Agropecuária", "Pessoa Jurídica Cooperativa", "Pessoa Física",
                           "Pessoa Jurídica em Geral"})
    DBRadioGroup1->Items().Add(item);
  // Paired by position with the captions above: A, C, F, J. F and J are also the values a new row
  // can start with.
  for (const char* v : {"A", "C", "F", "J"}) DBRadioGroup1->Values().Add(v);

  b_banco->OnClick = [this](TComponent*) {
    if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
    const Variant codigo = F_PesquisaGlobal2->Open(
        "SELECT codigo_banco \"Código\", nome \"Nome\" FROM KORVA_FIN.Banco", 1, 2, 1, pgWordSearch);
    if (codigo.IsNull() || codigo.AsString().empty()) return;
    // Needed before the field is set: showing this form starts no edit, and the party may not have
    // a member row yet.
    GaranteEdicao();
    QryCooperado->FieldByName("CODIGO_BANCO")->SetValue(codigo);
    // Called directly because a field set from code fires no OnExit; it brings the bank's name up
    // to date with the chosen code.
    DBEdit2Exit(DBEdit2);
  };
  b_conta->OnClick = [this](TComponent*) {
    if (DBEdit19->CanFocus()) DBEdit19->SetFocus();
    // Offers only accounts without children, the rule the before-post handler applies to typed
    // numbers as well. The search yields the account number, not its key, hence the write to
    // NUMERO_CONTA.
    const Variant conta = F_PesquisaGlobal2->Open(
        "SELECT conta \"Código\", Descricao \"Descrição\", classificacao \"Classificação\" "
        "FROM KORVA_FIS.Conta_Contabil WHERE korva_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) = 0",
        1, 2, 1, pgWordSearch);
    if (conta.IsNull() || conta.AsString().empty()) return;
    GaranteEdicao();
    QryCooperado->FieldByName("NUMERO_CONTA")->SetValue(conta);
    DBEdit19Exit(DBEdit19);
  };
  DBEdit2->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
    // The key respects the button's state: with the bank search disabled, F3 does nothing.
    if (key == VK_F3 && b_banco->Enabled()) b_banco->Click();
  };
  DBEdit19->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3) b_conta->Click();
  };
  DBEdit2->OnExit = [this](TComponent* s) { DBEdit2Exit(s); };
  DBEdit19->OnExit = [this](TComponent* s) { DBEdit19Exit(s); };
  DsqryCooperado->OnDataChange = [this](TDataSource*, TField*) {
    if (ativa_) B_Grava->SetEnabled(Editando());
  };
  OnShow = [this](TComponent* s) { FormShow(s); };
  OnCloseQuery = [this](TComponent* s, bool& c) { FormCloseQuery(s, c); };
  OnClose = [this](TComponent*, TCloseAction&) { QryCooperado->Close(); };
  // As in the adviser form, set before the query opens because the data change handler reads it.
  ativa_ = master_->CampoEntidade("ATIVA")->AsInteger() != 0;
  QryCooperado->ParamByName("ID_ENTIDADE")->SetValue(master_->CampoEntidade("ID_ENTIDADE")->Value());
  QryCooperado->Open();
}

bool TF_Entidade2_Cooperado::Editando() const { return EmEdicao(QryCooperado); }

// Brings the query into an edit whichever state it is in: no member row gives an insert, which
// also runs the defaults of a new row; an existing row is edited. A running edit is left alone,
// since a second `Insert` would begin another row.
void TF_Entidade2_Cooperado::GaranteEdicao() {
  if (Editando()) return;
  if (QryCooperado->IsEmpty())
    QryCooperado->Insert();
  else
    QryCooperado->Edit();
}

void TF_Entidade2_Cooperado::FormShow(TComponent*) {
  // Matches the bank fields to the payment form of the row just read. No edit has been started by
  // this handler, so browsing a member paid by cheque hides the fields without clearing anything.
  AdrockDBRadioGroup1Click(this);
  HabilitaControles(this, ativa_);
  if (ativa_)
    B_Grava->SetEnabled(false);
  else
    B_Sair->SetEnabled(true);
}

// Shows the bank fields for positions 0 (deposit) and 3 (NPR) and hides them for 1, 2 and -1, no
// choice. Runs on click, on leaving the group and on show.
void TF_Entidade2_Cooperado::AdrockDBRadioGroup1Click(TComponent*) {
  const int item = AdrockDBRadioGroup1->ItemIndex();
  const bool banco = item == 0 || item == 3;
  for (TControl* c : bancarios_) c->SetVisible(banco);
  // Hidden values must not be saved unseen, so they are cleared with the fields. Switching from
  // deposit to cheque and back therefore leaves the bank, branch and account to be typed again.
  if (!banco && Editando())
    for (const char* c : {"CODIGO_BANCO", "AGENCIA", "CONTA_CORRENTE", "CODIGO_AGENCIA"})
      QryCooperado->FieldByName(c)->Clear();
}

// Renews the bank's name from its code; outside an edit the field cannot be written, so nothing is
// done.
void TF_Entidade2_Cooperado::DBEdit2Exit(TComponent*) {
  if (!Editando()) return;
  QryCooperado->FieldByName("NOME_BANCO")
      ->SetValue(PegaValorCampo("korva_fin.banco", "nome", "codigo_banco", "",
                                QryCooperado->FieldByName("CODIGO_BANCO")->Value()));
}

// Looks the description up by account number, not by key, because the key is not settled until the
// post.
void TF_Entidade2_Cooperado::DBEdit19Exit(TComponent*) {
  if (!Editando()) return;
  QryCooperado->FieldByName("DESCRICAO_CONTA_CONTABIL")
      ->SetValue(PegaValorCampo("korva_fis.conta_contabil", "descricao", "conta", "",
                                QryCooperado->FieldByName("NUMERO_CONTA")->Value()));
}

// The rest of a new member row: the party's code, the form's defaults and
// the party's legal form (a natural person unless a legal one).
void TF_Entidade2_Cooperado::QryCooperadoAfterInsert() {
  auto f = [this](const char* c) { return QryCooperado->FieldByName(c); };
  // The member's code is copied from the party at insert time; nothing here renews it on a later
  // edit.
  f("CODIGO_COOPERADO")->SetValue(master_->CampoEntidade("CODIGO_ENTIDADE")->Value());
  f("FORNECEDOR_NAO_COOPERADO")->SetValue(Variant(0.0));
  // C is Cheque, position 1, so a new member starts with the bank fields not needed.
  f("FORMA_PAGAMENTO")->SetAsString("C");
  // Only J gives a legal person; any other value, an empty one included, becomes F. The kinds A
  // and C are left for the user to choose.
  f("TIPO_PESSOA")->SetAsString(master_->CampoEntidade("TIPO_ENTIDADE")->AsString() == "J" ? "J" : "F");
  // The constructor creates no control for this column, yet it is among the written ones, so a new
  // row is stored with this value.
  f("TIPO_CARRETO")->SetAsString("C");
}

// The account is resolved by its number: a leaf account is stored, one with
// children refused, and a number that names no account refused too (it is
// not stored as "no account").
void TF_Entidade2_Cooperado::QryCooperadoBeforePost() {
  // Read as text so that a null number becomes an empty string. That finds no account and passes
  // both refusals below, which makes the account optional.
  const std::string numero = QryCooperado->FieldByName("NUMERO_CONTA")->AsString();
  auto q = ConsultaCadastro(
      "SELECT codigo_conta_contabil, korva_fis.pkg_conta_contabil.possui_filhos(codigo_conta_contabil) filhos "
      "FROM KORVA_FIS.Conta_Contabil WHERE conta = :numero_conta");
  q->ParamByName("numero_conta")->SetAsString(numero);
  q->Open();
  // A typed number bypasses the filter of the search window, so the last-level rule is enforced
  // again here, for each post.
  if (!q->IsEmpty() && q->FieldByName("FILHOS")->AsInteger() > 0) {
    MessageDlg("A conta contábil não é do último nível !", mtError, {mbOK});
    throw EAbort();
  }
  if (q->IsEmpty() && !numero.empty()) {
    MessageDlg("Conta contábil não cadastrada!", mtError, {mbOK});
    if (DBEdit19->CanFocus()) DBEdit19->SetFocus();
    throw EAbort();
  }
  // The key is derived afresh at each post, so it cannot lag behind the number: a new number
  // stores its account's key, and an emptied number stores null.
  QryCooperado->FieldByName("CODIGO_CONTA_CONTABIL")
      ->SetValue(q->IsEmpty() ? Variant::Null() : q->FieldByName("CODIGO_CONTA_CONTABIL")->Value());
}

// Used by the save button and by the closing question alike. A refusal by the before-post handler
// keeps the member row from being posted.
bool TF_Entidade2_Cooperado::GravaDados() {
  return GravaTipo(QryCooperado, master_->CampoEntidade("ID_ENTIDADE")->Value(),
                   master_->IdTipo(TTipo::Cooperado), "/*PRG # 4369*/", falha_gravacao_);
}

void TF_Entidade2_Cooperado::FormCloseQuery(TComponent*, bool& CanClose) {
  if (!ativa_) return;
  // The question gets the same save as the button, passed as a callback, so closing cannot take a
  // shorter path past the checks.
  PerguntaAoFechar(QryCooperado, CanClose, [this]() { return GravaDados(); });
}

namespace {

// These objects are never used by name; constructing them at program start is their whole effect.
// Each ties a kind to the function that shows its form modally, so a new kind form in this style
// needs its own registration.
const TKindFormRegistration kAssessor(TTipo::Assessor, {.show = ShowKindFormModal<TF_Entidade2_AssessorPecuario>});
const TKindFormRegistration kCooperado(TTipo::Cooperado, {.show = ShowKindFormModal<TF_Entidade2_Cooperado>});

}  // namespace

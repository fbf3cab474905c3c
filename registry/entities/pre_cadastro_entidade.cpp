// The consult of client pre-registrations: the pending rows, the search by a
// grid column with its value bound, the cancel with its reason and the
// effectuation through the registry's package, then the master on the party.
#include "registry/entities/pre_cadastro_entidade.h"

#include <memory>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/utf8.h"
#include "registry/entities/entidade2_detalhe.h"
#include "registry/entities/form_parts.h"

namespace {

// Pending rows; a user without the right sees only the ones he made. The
// right is read by EXISTS so that a user with several staff rows does not
// see a row twice.
const char* const kSqlPreCadastro =
    "SELECT /*PRG# 8420*/ X.*, CASE WHEN X.DADOS_REPRESENTANTE = '-' THEN NULL "
    "ELSE X.DADOS_REPRESENTANTE END DESCRICAO_REPRESENTANTE FROM ("
    "SELECT EPC.ID_ENTIDADE_PRE_CADASTRO, EPC.ID_ENTIDADE, EPC.RAZAO_SOCIAL, EPC.FANTASIA, EPC.ENDERECO, "
    "EPC.ENDERECO_NUMERO, EPC.ENDERECO_COMPLEMENTO, EPC.ENDERECO_BAIRRO, EPC.CIDADE, EPC.CEP, EPC.UF, "
    "EPC.ID_PAIS, EPC.E_MAIL, EPC.CAIXA_POSTAL, EPC.FONE, EPC.FAX, EPC.CELULAR, EPC.CONTATO, "
    "EPC.TIPO_ENTIDADE, EPC.CPF_CNPJ, EPC.RG_INSCRICAO, EPC.INSCRICAO_MUNICIPAL, EPC.DATA_EFETIVACAO, "
    "EPC.DATA_CADASTRO, EPC.DATA_NASCIMENTO, EPC.DATA_CANCELAMENTO, EPC.SITUACAO, EPC.MOTIVO_CANCELAMENTO, "
    "EPC.SUGESTAO_LIMITE_CREDITO, EPC.SEQUENCIAL_REGIAO_VENDA, EPC.SEQUENCIAL_TABELA_PRECO, "
    "EPC.USUARIO_CRIACAO, EPC.OBSERVACAO, EPC.CODIGO_REPRESENTANTE, EPC.USUARIO_CRIACAO_EFETIVA, "
    "SUBSTR(CASE EPC.TIPO_ENTIDADE WHEN 'J' THEN KORVA.FORMATA_CNPJ(EPC.CPF_CNPJ) "
    "WHEN 'F' THEN KORVA.FORMATA_CPF(EPC.CPF_CNPJ) ELSE EPC.CPF_CNPJ END, 1, 20) CPF_CNPJ_FORMATADO, "
    "PA.CODIGO_PAIS, PA.DESCRICAO DESCRICAO_PAIS, RP.NOME RAZAO_SOCIAL_AGENTE, "
    "RP.FANTASIA NOME_FANTASIA_AGENTE, TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA_PRECO, "
    "RV.NOME DESCRICAO_REGIAO_VENDA, EPC.CODIGO_REPRESENTANTE || '-' || RP.FANTASIA DADOS_REPRESENTANTE "
    "FROM KORVA_VEN.ENTIDADE_PRE_CADASTRO EPC, KORVA_FIS.PAIS PA, KORVA_FIN.REPRESENTANTE RP, "
    "KORVA_FIN.REGIAO_VENDA RV, KORVA_VEN.TABELA_PRECO TP "
    "WHERE PA.ID_PAIS(+) = EPC.ID_PAIS AND RP.CODIGO_REPRESENTANTE(+) = EPC.CODIGO_REPRESENTANTE "
    "AND RV.SEQUENCIAL_REGIAO_VENDA(+) = EPC.SEQUENCIAL_REGIAO_VENDA "
    "AND TP.SEQUENCIAL_TABELA_PRECO(+) = EPC.SEQUENCIAL_TABELA_PRECO "
    "AND EPC.SITUACAO = 'P' "
    "AND (EPC.USUARIO_CRIACAO = USER OR EXISTS (SELECT 1 FROM KORVA_RH.FUNCIONARIO FU "
    "WHERE FU.USERNAME = USER AND FU.PERMITE_EFETIVAR_PRE_CAD_ENTID = 1))) X";

// Lists the pending client pre-registrations and lets the user search them, cancel one with a
// reason or turn one into a party. FormShow keeps the base select in sqlAntiga, and
// B_LocalizaClick wraps that text anew for each search, so FormShow has to run first. Cancelling
// takes its reason from the modal dialog and writes through the cached updates of MainTable;
// effectuating runs a database block and then opens the party's master. Both end by running the
// search again, so the list shows what the database now holds.
struct TColunaGrade {
  const char* titulo;
  const char* campo;
  int largura;
};

// Feeds both the grid and the list of search fields. A campo must be a column of kSqlPreCadastro,
// because B_LocalizaClick puts it into the SQL text, and the titles must differ, because the
// search finds the column by its title.
const TColunaGrade kColunas[] = {
    {"Pré Cadastro", "ID_ENTIDADE_PRE_CADASTRO", 80},
    {"Entidade", "ID_ENTIDADE", 65},
    {"Razão Social", "RAZAO_SOCIAL", 260},
    {"Nome Fantasia", "FANTASIA", 160},
    {"CPF/CNPJ", "CPF_CNPJ_FORMATADO", 130},
    {"Inscrição Estadual", "RG_INSCRICAO", 120},
    {"Agente", "DESCRICAO_REPRESENTANTE", 160},
    {"Usuário Pré Cad.", "USUARIO_CRIACAO", 110},
    {"Usuário Criação", "USUARIO_CRIACAO_EFETIVA", 110},
    {"Data Efetivação", "DATA_EFETIVACAO", 110},
    {"Data Cancelamento", "DATA_CANCELAMENTO", 120},
};

// The tool bar's exit button goes back to its end after the form's buttons.
void SairNoFim(TToolBar* barra, TSpeedButton* sair) {
  // Detaching first makes the second call add the button anew, behind those already on the bar;
  // call this after the form's own buttons exist.
  sair->SetParent(nullptr);
  sair->SetParent(barra);
}

TPanel* NovoDivisor(TComponent* owner, TToolBar* barra, const std::string& nome) {
  TPanel* p = NewChild<TPanel>(owner, barra, nome);
  p->SetBevelOuter(bvNone);
  return p;
}

}  // namespace

// ---- reason dialog ----

TF_PreCadastroEntidadeMotivoCancelamento::TF_PreCadastroEntidadeMotivoCancelamento(TComponent* owner)
    : TF_Single_Form5(owner) {
  SetName("F_PreCadastroEntidadeMotivoCancelamento");
  SetCaption("Motivo Cancelamento Pré Cadastro de Cliente");
  B_Confirmar = NewToolButton(this, ToolBar1, "B_Confirmar", "&Confirmar");
  SairNoFim(ToolBar1, B_Sair);
  Confirmar1 = NewMenuItem(this, PopupMenu3->Items(), "Confirmar1", "&Confirmar");
  SetWidth(460);
  SetHeight(220);
  TPanel* motivo = Painel(this, this, "pnlMotivo", alClient);
  Label1 = NovoControle<TLabel>(this, motivo, "Label1", "Motivo Cancelamento");
  Label1->SetBounds(8, 8, 200, 15);
  mmMotivoCancelamento = NovoControle<TMemo>(this, motivo, "mmMotivoCancelamento");
  mmMotivoCancelamento->SetBounds(8, 26, 440, 140);
  Label1->SetFocusControl(mmMotivoCancelamento);
  B_Confirmar->OnClick = [this](TComponent* s) { B_ConfirmarClick(s); };
  // The menu goes through the button's Click, so both ways of confirming run the same checks.
  Confirmar1->OnClick = [this](TComponent*) { B_Confirmar->Click(); };
  mmMotivoCancelamento->OnKeyPress = [this](TComponent* s, char32_t& k) { mmMotivoCancelamentoKeyPress(s, k); };
}

void TF_PreCadastroEntidadeMotivoCancelamento::FormShow(TComponent* Sender) {
  TF_Single_Form5::FormShow(Sender);
  // A reason left from an earlier showing must not be offered for another row.
  mmMotivoCancelamento->Clear();
}

void TF_PreCadastroEntidadeMotivoCancelamento::mmMotivoCancelamentoKeyPress(TComponent*, char32_t& Key) {
  // Changes the typed character itself, before the memo takes it: 'd' becomes 'D'. The range
  // covers the unaccented letters a to z, and other characters pass as typed.
  if (Key >= U'a' && Key <= U'z') Key = Key - U'a' + U'A';
}

void TF_PreCadastroEntidadeMotivoCancelamento::B_ConfirmarClick(TComponent*) {
  // Trimmed before the checks, so a reason made of spaces counts as empty and padding does not
  // help to reach the minimum length.
  const std::string motivo = Trim(mmMotivoCancelamento->Text());
  if (motivo.empty()) {
    MessageDlg("ATENÇÃO! O Motivo de Cancelamento deve ser preenchido. Por favor verifique.", mtError, {mbOK});
    return;
  }
  // Counts characters, not UTF-8 bytes: "Não existe" has 10 characters in 11 bytes and passes,
  // while "Duplicado" has 9 and is refused. Both refusals leave the dialog open with its text, so
  // the user can go on typing.
  if (StringToCodePoints(motivo).size() < 10) {
    MessageDlg("ATENÇÃO! O Motivo de Cancelamento deve conter no mínimo 10 (dez) caracteres. Por favor verifique.",
               mtError, {mbOK});
    return;
  }
  // mrOk is what B_CancelarClick waits for before it writes; any other result makes it drop the
  // edit.
  if (MessageDlg("Deseja Confirmar o cancelamento do Pré Cadastro de Cliente?", mtConfirmation, mbOKCancel) == mrOk) {
    SetModalResult(mrOk);
    return;
  }
  // Declining the question closes the dialog as cancelled, unlike the refusals above, which keep
  // it open.
  mmMotivoCancelamento->Clear();
  SetModalResult(mrCancel);
}

// ---- consult ----

TF_ConsultaPreCadastroEntidade::TF_ConsultaPreCadastroEntidade(TComponent* owner) : TF_Single_Form5(owner) {
  SetName("F_ConsultaPreCadastroEntidade");
  SetCaption("Consulta Pré Cadastro de Clientes");
  // The cancel writes only the three columns it changes, and only while the
  // row is still as it was read (pending): a concurrent change refuses it.
  const TDeclaredDataSet pre_cadastro = DeclareDataSet(
      this, {.query_name = "MainTable",
             .update_name = "UPD_MainTable",
             .source_name = "DS_MainTable",
             .select = kSqlPreCadastro,
             .write = {.insert = "/* the consult never inserts */",
                       .modify = "UPDATE KORVA_VEN.ENTIDADE_PRE_CADASTRO SET SITUACAO = :SITUACAO, "
                                 "MOTIVO_CANCELAMENTO = :MOTIVO_CANCELAMENTO, DATA_CANCELAMENTO = :DATA_CANCELAMENTO "
                                 "WHERE ID_ENTIDADE_PRE_CADASTRO = :OLD_ID_ENTIDADE_PRE_CADASTRO "
                                 "AND SITUACAO = :OLD_SITUACAO",
                       .remove = "/* the consult never deletes */"},
             .key = "ID_ENTIDADE_PRE_CADASTRO"});
  MainTable = pre_cadastro.query;
  DS_MainTable = pre_cadastro.source;

  B_Localiza = NewToolButton(this, ToolBar1, "B_Localiza", "&Localiza", "Localizar Registros");
  NovoDivisor(this, ToolBar1, "Divisor1");
  B_Efetivar = NewToolButton(this, ToolBar1, "B_Efetivar", "&Efetivar", "Efetivar Pré Cadastro de Cliente");
  B_Cancelar = NewToolButton(this, ToolBar1, "B_Cancelar", "&Cancelar");
  NovoDivisor(this, ToolBar1, "Divisor2");
  // Runs after the last button is created, so that the exit button ends up behind all of them.
  SairNoFim(ToolBar1, B_Sair);

  // The search above the list, which takes the rest of the form.
  SetWidth(900);
  SetHeight(480);
  TPanel* pesquisa = Painel(this, this, "pnlPesquisa", alTop, 46);
  cmbCampo = NovoControle<TComboBox>(this, pesquisa, "cmbCampo");
  cmbCampo->SetStyle(csDropDownList);
  RotuloAcima(NovoControle<TLabel>(this, pesquisa, "lblCampo", "&Campo"), cmbCampo, 4, 4, 180);
  cmbOperador = NovoControle<TComboBox>(this, pesquisa, "cmbOperador");
  cmbOperador->SetStyle(csDropDownList);
  for (const char* op : kOperadoresPesquisa) cmbOperador->Items().Add(op);
  RotuloAcima(NovoControle<TLabel>(this, pesquisa, "lblOperador", "&Operador"), cmbOperador, 190, 4, 110);
  edtConteudo = NovoControle<TEdit>(this, pesquisa, "edtConteudo");
  // The typed text is upper case because the search compares it with UPPER of the column.
  edtConteudo->SetCharCase(ecUpperCase);
  RotuloAcima(NovoControle<TLabel>(this, pesquisa, "lblConteudo", "Co&nteúdo"), edtConteudo, 306, 4, 320);

  cxGrid1 = NovoControle<TDBGrid>(this, this, "cxGrid1");
  cxGrid1->SetAlign(alClient);
  cxGrid1->SetDataSource(DS_MainTable);
  cxGrid1->SetReadOnly(true);
  for (const TColunaGrade& c : kColunas) NovaColuna(cxGrid1, c.campo, c.titulo, c.largura);
  // Not in kColunas, so the status is neither shown in the grid nor offered as a search field.
  NovaColuna(cxGrid1, "SITUACAO", "")->SetVisible(false);

  B_Localiza->OnClick = [this](TComponent* s) { B_LocalizaClick(s); };
  B_Efetivar->OnClick = [this](TComponent* s) { B_EfetivarClick(s); };
  B_Cancelar->OnClick = [this](TComponent* s) { B_CancelarClick(s); };
}

// Called here, while the object is still of this class: from a base destructor a virtual call
// would no longer reach this class's overrides.
TF_ConsultaPreCadastroEntidade::~TF_ConsultaPreCadastroEntidade() { BeforeDestruction(); }

void TF_ConsultaPreCadastroEntidade::FormCreate(TComponent* Sender) { TF_Single_Form5::FormCreate(Sender); }

void TF_ConsultaPreCadastroEntidade::FormShow(TComponent* Sender) {
  TF_Single_Form5::FormShow(Sender);
  cmbCampo->Items().Clear();
  for (const TColunaGrade& c : kColunas) cmbCampo->Items().Add(c.titulo);
  // Index 1 is the second entry of kColunas, "Entidade"; reordering that table changes the field
  // first offered.
  cmbCampo->SetItemIndex(1);
  cmbOperador->SetItemIndex(0);
  // The unwrapped select is kept because B_LocalizaClick overwrites the query's text; building on
  // the current text instead would nest one search inside the next.
  sqlAntiga = MainTable->SQL().Text();
}

void TF_ConsultaPreCadastroEntidade::B_LocalizaClick(TComponent*) {
  // The field comes from the grid's columns only; the content is bound.
  std::string campo;
  // Turns the chosen title into its column name. A text that matches no title leaves campo empty
  // and is refused below, before it can reach the SQL.
  for (const TColunaGrade& c : kColunas)
    if (cmbCampo->Text() == c.titulo) campo = c.campo;
  if (campo.empty()) throw Exception("Campo de pesquisa inválido: " + cmbCampo->Text());
  // Made upper case here as well, so the comparison does not depend on how the edit was filled.
  const std::string conteudo = AnsiUpperCase(Trim(edtConteudo->Text()));
  MainTable->Close();
  MainTable->SQL().Clear();
  std::string valor;
  if (conteudo.empty()) {
    // No content means no filter: all the rows of the base select come back, whatever field and
    // operator are chosen.
    MainTable->SQL().Add("SELECT * FROM (" + sqlAntiga + ") ORDER BY ID_ENTIDADE_PRE_CADASTRO");
  } else {
    // With "Razão Social" chosen, the text becomes SELECT * FROM (base select) WHERE
    // UPPER(RAZAO_SOCIAL), then the operator's condition, then the order by key. CondicaoPesquisa
    // is handed valor, so it has to run before valor is bound to CONTEUDO below.
    MainTable->SQL().Add("SELECT * FROM (" + sqlAntiga + ") WHERE UPPER(" + campo + ") " +
                         CondicaoPesquisa(cmbOperador->Text(), conteudo, "CONTEUDO", valor) +
                         " ORDER BY ID_ENTIDADE_PRE_CADASTRO");
    MainTable->ParamByName("CONTEUDO")->SetValue(Variant(valor));
  }
  MainTable->Open();
}

void TF_ConsultaPreCadastroEntidade::B_CancelarClick(TComponent*) {
  auto* dialogo = NewForm<TF_PreCadastroEntidadeMotivoCancelamento>(this);
  // Its destructor frees the dialog and reloads the list on every way out: the refusal, the user's
  // cancel, success and an exception. The reload's own failure is caught because an exception
  // leaving a destructor would end the program.
  struct Final {
    TF_ConsultaPreCadastroEntidade* f;
    TF_PreCadastroEntidadeMotivoCancelamento* d;
    ~Final() {
      d->Free();
      try {
        f->B_LocalizaClick(f);
      } catch (...) {
        // the failure being reported, if any, is the cancel's
      }
    }
  } final{this, dialogo};
  // The order matters: the field is read only once the query is known to be open and to have a
  // row.
  const bool pendente = MainTable->Active() && !MainTable->IsEmpty() &&
                        MainTable->FieldByName("SITUACAO")->AsString() == "P";
  if (!pendente) {
    MessageDlg("ATENÇÃO! Somente poderá ser cancelado um Pré Cadastro que esteja com a situação Pendente. "
               "Por favor verifique.",
               mtError, {mbOK});
    return;
  }
  if (!EmEdicao(MainTable)) MainTable->Edit();
  if (dialogo->ShowModal() != mrOk) {
    // Nothing has been written to the row yet, so this merely takes it out of edit.
    MainTable->Cancel();
    return;
  }
  try {
    MainTable->FieldByName("MOTIVO_CANCELAMENTO")->SetAsString(dialogo->mmMotivoCancelamento->Text());
    // The time comes from the server, so the clock of the user's machine does not matter.
    MainTable->FieldByName("DATA_CANCELAMENTO")->SetAsDateTime(DataHoraServidor());
    MainTable->FieldByName("SITUACAO")->SetAsString("C");
    MainTable->Post();
    // Sends the modify statement: SITUACAO goes from the old 'P' to 'C', and the WHERE still asks
    // for 'P'. The reload afterwards leaves the row out, since the base select takes only 'P'.
    MainTable->ApplyUpdates();
    MainTable->CommitUpdates();
  } catch (...) {
    // A failure before or in Post can leave the row in edit, and one in ApplyUpdates leaves the
    // change in the cache; the two calls clear both, so a later apply does not send the cancel
    // again.
    if (EmEdicao(MainTable)) MainTable->Cancel();
    MainTable->CancelUpdates();
    throw;
  }
}

void TF_ConsultaPreCadastroEntidade::B_EfetivarClick(TComponent*) {
  const Variant chave = MainTable->Active() && !MainTable->IsEmpty()
                            ? MainTable->FieldByName("ID_ENTIDADE_PRE_CADASTRO")->Value()
                            : Variant::Null();
  std::unique_ptr<TQuery> bloco(NovaQuery(nullptr, "qryEfetiva", ""));
  bool efetivado = false;
  // EAbort is caught ahead of Exception because handlers are tried in order; the other way round,
  // a silent stop could be reported as an error.
  try {
    // Its COMMIT ends every open unit of work of the host's session.
    for (const char* linha : {"BEGIN", "  KORVA_VEN.PKG_ENTIDADE.efetivar_pre_cadastro_cliente(:ID_ENTIDADE_PRE_CADASTRO);",
                              "COMMIT;", "END;"})
      bloco->SQL().Add(linha);
    bloco->ParamByName("ID_ENTIDADE_PRE_CADASTRO")
        ->SetValue(chave.IsNull() ? chave : Variant(chave.AsFloat()));
    bloco->ExecSQL();
    // Set once the block has run, so the handler below can tell a failed effectuation from a party
    // that exists but could not be opened.
    efetivado = true;
    // The block returns nothing, so the party's id is read from the pre-registration row by the
    // same key.
    const int64_t id_entidade = PegaValorCampo("KORVA_VEN.ENTIDADE_PRE_CADASTRO", "ID_ENTIDADE",
                                               "ID_ENTIDADE_PRE_CADASTRO", "", chave)
                                    .AsInteger();
    AbreEntidade2Detalhe(this, id_entidade);
  } catch (const EAbort&) {
    // a step that already told the user
  } catch (const Exception& e) {
    // Once the party exists, a failure of the master is not a failed effectuation.
    MessageDlg(efetivado ? "Pré Cadastro de Cliente efetivado, mas a entidade não pôde ser aberta.\n" + e.Message
                         : "Falha ao efetivar Pré Cadastro de Cliente.\n" + e.Message,
               mtError, {mbOK});
  }
  // The block's query is released before the list is read again.
  bloco.reset();
  // Runs after success and after a reported failure alike. Here an error of the search passes on
  // to the caller, unlike in the cancel.
  B_LocalizaClick(this);
}

void AbreConsultaPreCadastroEntidade(TComponent* owner) {
  auto* form = NewForm<TF_ConsultaPreCadastroEntidade>(owner);
  // Stands before ShowModal so that the form is released even when showing it throws.
  const FreedForm<TF_ConsultaPreCadastroEntidade> guarda(form);
  form->ShowModal();
}

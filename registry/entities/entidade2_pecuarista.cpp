// The rancher kind form: the rancher row (masks and labels by legal form and
// country, Funrural rules, the foreign registration's check digit, the
// reserved slaughter batches), its process links and the kind-form save. The
// master commits; this form writes inside the master's transaction.
#include "registry/entities/entidade2_pecuarista.h"

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/forms/global_form5.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/rtl/exceptions.h"
#include "registry/entities/consulta.h"
#include "registry/entities/mestre_entidade.h"
#include "registry/entities/form_parts.h"
#include "registry/entities/relacao_tipo.h"

namespace {

// TableWriteStatements builds the rancher row's write statements from this list. The select reads
// P.*, so a new table column reaches the form by itself but is written only once it is named here.
const char* const kColunas[] = {
    "ID_PECUARISTA", "ID_ENTIDADE", "CPF_CNPJ", "CNPJ", "POSSUI_CNPJ", "UTILIZA_CNPJ_SEFAZ",
    "DESTACA_FUNRURAL", "INCIDENCIA_FUNRURAL", "ALIQUOTA_FUNRURAL", "TIPO_PESSOA",
    "PREVIDENCIA_CONTRIBUICAO", "NR_LOTE_INICIAL", "NR_LOTE_FINAL"};

// A failed check: its message was shown; the post stops without a further report.
[[noreturn]] void Recusa() { throw EAbort(); }

}  // namespace

// Leaves the form ready to save even if it is never shown. The data sets come first, because the
// document set takes Q_Pecuarista as its parent and the controls bind to the data sources. The
// controls must exist before Open, since Q_PecuaristaAfterOpen sets Label2's caption. On return
// the rancher row is in insert or edit state, which LevaDocumento relies on.
TF_Entidade2_Pecuarista::TF_Entidade2_Pecuarista(TComponent* owner, TMestreEntidade* master)
    : TF_Entidade2_TipoBase(owner), master_(master) {
  SetName("F_Entidade2_Pecuarista");
  SetCaption("Entidade Pecuarista");
  SetWidth(880);  // the legal forms, two a row, and the tabs' captions whole
  CriaDados();
  CriaDadosArquivos();
  CriaControles();
  OnShow = [this](TComponent* s) { FormShow(s); };
  OnCloseQuery = [this](TComponent* s, bool& c) { FormCloseQuery(s, c); };
  // Read here and not in FormShow, because Q_PecuaristaBeforePost needs it in an unshown save too.
  lotes_reservados_ = Config("LOTES_ABATE_MANUAL_RESERVADOS");
  ativa_ = master_->CampoEntidade("ATIVA")->AsInteger() != 0;
  // The row is found by the party's id, not by its own key, which a party new to this kind does
  // not have yet.
  Q_Pecuarista->ParamByName("ID_ENTIDADE")->SetValue(master_->CampoEntidade("ID_ENTIDADE")->Value());
  Q_Pecuarista->Open();
  // No row yet means the party is becoming a rancher. Insert then runs Q_PecuaristaAfterInsert,
  // which copies the document from the master and sets the defaults.
  if (Q_Pecuarista->IsEmpty())
    Q_Pecuarista->Insert();
  else
    Q_Pecuarista->Edit();
}

// A null setting reads as 0. The callers compare with 1, so an unset option counts as switched
// off.
int TF_Entidade2_Pecuarista::Config(const std::string& coluna) const {
  const Variant v = PegaConfiguracao(coluna);
  return v.IsNull() ? 0 : static_cast<int>(v.AsInteger());
}

// Declares the rancher row, the Previdência list and the process links. It opens nothing: the
// constructor opens the row, while FormShow opens the list and the links.
void TF_Entidade2_Pecuarista::CriaDados() {
  // The key comes from the sequence and ID_ENTIDADE from the master's entity row. The NVL writes a
  // cleared PREVIDENCIA_CONTRIBUICAO as '1', the same value Q_PecuaristaAfterInsert gives a new
  // row.
  const TDeclaredDataSet pecuarista = DeclareDataSet(
      this, {.query_name = "Q_Pecuarista",
             .update_name = "Upd_Pecuarista",
             .source_name = "DS_Pecuarista",
             .select = "SELECT /*PRG# 7348*/ P.* FROM KORVA_PEC.PECUARISTA P WHERE P.ID_ENTIDADE = :ID_ENTIDADE",
             .write = TableWriteStatements("KORVA_PEC.PECUARISTA", kColunas, "ID_PECUARISTA", "/*PRG# 7348*/",
                                           {{"PREVIDENCIA_CONTRIBUICAO", "NVL(:PREVIDENCIA_CONTRIBUICAO, '1')"}}),
             .key_sequence = "KORVA_PEC.SQ_PECUARISTA",
             .key = "ID_PECUARISTA",
             .parent = master_->FonteEntidade()->DataSet(),
             .parent_key = "ID_ENTIDADE",
             .after_insert = DataSetHandler(this, &TF_Entidade2_Pecuarista::Q_PecuaristaAfterInsert),
             .before_post = DataSetHandler(this, &TF_Entidade2_Pecuarista::Q_PecuaristaBeforePost)});
  Q_Pecuarista = pecuarista.query;
  DS_Pecuarista = pecuarista.source;
  // Has to be attached before the constructor calls Open, or the label and masks would stay unset.
  Q_Pecuarista->AfterOpen = DataSetHandler(this, &TF_Entidade2_Pecuarista::Q_PecuaristaAfterOpen);

  Q_Previdencia = NovaQuery(this, "Q_Previdencia", "SELECT * FROM KORVA_PEC.V_INDICADOR_AQUISICAO_PEC ORDER BY CODIGO");
  DS_Previdencia = new TDataSource(this);
  DS_Previdencia->SetDataSet(Q_Previdencia);

  // The process number, type and validity are joined in for the grid; the insert writes just the
  // link's key and its two references. The outer join on the type keeps a link in the list when
  // its type code has no description. A link is replaced by deleting it and adding another, so the
  // modify statement is an empty comment.
  const TDeclaredDataSet processos = DeclareDataSet(
      this,
      {.query_name = "Q_Processos",
       .update_name = "upd_Processos",
       .source_name = "DS_Processos",
       .select = "SELECT PP.ID_PECUARISTA_PROC_JUDICIAL, PP.ID_PECUARISTA, PP.ID_REINF_PROCESSO, "
                 "R.CODIGO_TIPO_PROCESSO, T.DESCRICAO TIPO, R.NUMERO_PROCESSO, R.INICIO_VALIDADE, R.FIM_VALIDADE "
                 "FROM KORVA_PEC.PECUARISTA_PROCESSO_JUDICIAL PP, KORVA_FIS.REINF_PROCESSO R, "
                 "KORVA_FIS.V_REINF_TIPO_PROCESSO T "
                 "WHERE R.ID_REINF_PROCESSO = PP.ID_REINF_PROCESSO AND T.CODIGO(+) = R.CODIGO_TIPO_PROCESSO "
                 "AND PP.ID_PECUARISTA = :ID_PECUARISTA ORDER BY PP.ID_PECUARISTA_PROC_JUDICIAL",
       .write = {.insert = "INSERT INTO KORVA_PEC.PECUARISTA_PROCESSO_JUDICIAL (ID_PECUARISTA_PROC_JUDICIAL, "
                           "ID_PECUARISTA, ID_REINF_PROCESSO) VALUES (:ID_PECUARISTA_PROC_JUDICIAL, :ID_PECUARISTA, "
                           ":ID_REINF_PROCESSO)",
                 .modify = "/* links are never changed */",
                 .remove = "DELETE FROM KORVA_PEC.PECUARISTA_PROCESSO_JUDICIAL "
                           "WHERE ID_PECUARISTA_PROC_JUDICIAL = :OLD_ID_PECUARISTA_PROC_JUDICIAL"},
       .key_sequence = "KORVA_PEC.SQ_PECUARISTA_PROC_JUDICIAL",
       .key = "ID_PECUARISTA_PROC_JUDICIAL",
       .parent = Q_Pecuarista,
       .parent_key = "ID_PECUARISTA",
       .before_post = DataSetHandler(this, &TF_Entidade2_Pecuarista::Q_ProcessosBeforePost)});
  Q_Processos = processos.query;
  DS_Processos = processos.source;
  // Both sources refresh the save button, so it follows the rancher row's state whether the change
  // came from the row or from the link list.
  DS_Pecuarista->OnDataChange = [this](TDataSource*, TField*) { AtualizaBotaoGrava(); };
  DS_Processos->OnDataChange = [this](TDataSource*, TField*) { AtualizaBotaoGrava(); };
}

void TF_Entidade2_Pecuarista::CriaControles() {
  const KindFormToolBar bar = CreateKindFormToolBar(this);
  B_Grava = bar.B_Grava;
  B_Sair = bar.B_Sair;
  B_Grava->OnClick = [this](TComponent* s) { B_GravaClick(s); };
  B_Sair->OnClick = [this](TComponent* s) { B_SairClick(s); };
  PageControl1 = NewChild<TPageControl>(this, this, "PageControl1");
  // Each sheet joins PageControl1 as it is made. tsDados is made first, and FormShow opens the
  // form on page index 0.
  auto aba = [this](const std::string& nome, const std::string& legenda) {
    auto* t = new TTabSheet(this);
    t->SetName(nome);
    t->SetCaption(legenda);
    t->SetPageControl(PageControl1);
    return t;
  };
  TTabSheet* dados = aba("tsDados", "Dados");
  TTabSheet* cartoes = aba("tsCartaoAssinatura", "Cartão Assinatura");
  TTabSheet* documentos = aba("tsDocumentos", "Documentos");
  TTabSheet* processos = aba("tsProcessos", "Processos de Suspensão Contribuição");

  auto* codigo = NewChild<TLabel>(this, dados, "Label1");
  codigo->SetCaption("Código");
  NovoControleDados<TDBText>(this, dados, "DBText1", DS_Pecuarista, "ID_PECUARISTA");
  Label2 = NewChild<TLabel>(this, dados, "Label2");
  DBEdit1 = NovoControleDados<TDBEdit>(this, dados, "DBEdit1", DS_Pecuarista, "CPF_CNPJ");
  auto* grupo_cnpj = NewChild<TGroupBox>(this, dados, "GroupBox1");
  grupo_cnpj->SetCaption(" CNPJ ");
  DBdtCNPJ = NovoControleDados<TDBEdit>(this, grupo_cnpj, "DBdtCNPJ", DS_Pecuarista, "CNPJ");
  // The boxes store "1" and "0", and the code reads these flags back with AsInteger() == 1. Other
  // stored values would break those tests.
  auto marca = [&](const std::string& nome, const std::string& campo, const std::string& legenda) {
    auto* c = NovoControleDados<TDBCheckBox>(this, dados, nome, DS_Pecuarista, campo);
    c->SetCaption(legenda);
    c->SetValueChecked("1");
    c->SetValueUnchecked("0");
    return c;
  };
  DBCheckBox2 = marca("DBCheckBox2", "POSSUI_CNPJ", "Utilizar na Emissão da Contra Nota ");
  DBCheckBox3 = marca("DBCheckBox3", "UTILIZA_CNPJ_SEFAZ",
                      "Utilizar na Validação de Chave de Acesso no Recebimento de Animais");
  DBCheckBox1 = marca("DBCheckBox1", "DESTACA_FUNRURAL", "Destaca Funrural");
  // The box and the incidence group below call the same method with the box's state, so the rate
  // field is worked out again whichever of the two changes.
  DBCheckBox1->OnClick = [this](TComponent*) { habilitaFunrural(DBCheckBox1->Checked()); };
  cxDBRGpFunrural = NovoControleDados<TcxDBRadioGroup>(this, dados, "cxDBRGpFunrural", DS_Pecuarista, "INCIDENCIA_FUNRURAL");
  cxDBRGpFunrural->Items().Add("Incidência sobre Receita de Comercialização");
  cxDBRGpFunrural->Items().Add("Incidência sobre Folha de Pagamento");
  // Values pair with Items by position: index 0 is "R" and index 1 is "F". habilitaFunrural tests
  // ItemIndex() against 0 to recognise "R", so changing the order here changes its meaning there.
  cxDBRGpFunrural->Values().Add("R");
  cxDBRGpFunrural->Values().Add("F");
  cxDBRGpFunrural->OnClick = [this](TComponent*) { habilitaFunrural(DBCheckBox1->Checked()); };
  NewChild<TLabel>(this, dados, "Label3")->SetCaption("Reter na Fonte");
  DBEFunrural = NovoControleDados<TDBEdit>(this, dados, "DBEFunrural", DS_Pecuarista, "ALIQUOTA_FUNRURAL");
  DBRadioGroup1 = NovoControleDados<TDBRadioGroup>(this, dados, "DBRadioGroup1", DS_Pecuarista, "TIPO_PESSOA");
  DBRadioGroup1->SetCaption("Tipo Pessoa");
  DBRadioGroup1->SetColumns(2);
  for (const char* item : {"Pessoa Jurídica Agropecuária", "Pessoa Jurídica Cooperativa", "Pessoa Física",
                           "Pessoa Jurídica em Geral"})
    DBRadioGroup1->Items().Add(item);
  // Paired by position with the captions above, so "A" is Agropecuária and "J" is em Geral. The
  // value "F" matters beyond display: it exempts the row from the RUC digit check in
  // Q_PecuaristaBeforePost.
  for (const char* v : {"A", "C", "F", "J"}) DBRadioGroup1->Values().Add(v);
  NewChild<TLabel>(this, dados, "Label4")->SetCaption("Previdência");
  cxDBLookupComboBox1 = NovoControleDados<TcxDBLookupComboBox>(this, dados, "cxDBLookupComboBox1", DS_Pecuarista,
                                                      "PREVIDENCIA_CONTRIBUICAO");
  cxDBLookupComboBox1->SetListSource(DS_Previdencia);
  cxDBLookupComboBox1->SetKeyField("CODIGO");
  cxDBLookupComboBox1->SetListField("DESCRICAO");
  pnlLoteAbate = NewChild<TPanel>(this, dados, "pnlLoteAbate");
  pnlLoteAbate->SetCaption("Lotes Abates Reservados");
  NewChild<TLabel>(this, pnlLoteAbate, "Label5")->SetCaption("Lotes do");
  dbeNr_lote_inicial = NovoControleDados<TDBEdit>(this, pnlLoteAbate, "dbeNr_lote_inicial", DS_Pecuarista, "NR_LOTE_INICIAL");
  NewChild<TLabel>(this, pnlLoteAbate, "Label6")->SetCaption("ao");
  dbeNr_lote_final = NovoControleDados<TDBEdit>(this, pnlLoteAbate, "dbeNr_lote_final", DS_Pecuarista, "NR_LOTE_FINAL");

  grdProcessos = NewChild<TDBGrid>(this, processos, "grdProcessos");
  grdProcessos->SetDataSource(DS_Processos);
  // Links are added and removed through the two buttons, whose handlers write to the database at
  // once; typing in the grid would bypass that.
  grdProcessos->SetReadOnly(true);
  SpeedButton1 = NewChild<TSpeedButton>(this, processos, "SpeedButton1");
  SpeedButton1->SetHint("Incluir arquivo");
  SpeedButton2 = NewChild<TSpeedButton>(this, processos, "SpeedButton2");
  SpeedButton2->SetHint("Excluir Arquivo");
  SpeedButton1->OnClick = [this](TComponent* s) { SpeedButton1Click(s); };
  SpeedButton2->OnClick = [this](TComponent* s) { SpeedButton2Click(s); };
  // Comes last and needs the two sheets made above; the card and document controls are built in
  // the form's other source.
  CriaControlesArquivos(cartoes, documentos);
}

bool TF_Entidade2_Pecuarista::Editando() const {
  return Q_Pecuarista->State() == dsEdit || Q_Pecuarista->State() == dsInsert;
}

int64_t TF_Entidade2_Pecuarista::IdPecuarista() const {
  return Q_Pecuarista->FieldByName("ID_PECUARISTA")->AsInteger();
}

// For an inactive party this does nothing, so the disabled state set by HabilitaControles in
// FormShow survives later data changes.
void TF_Entidade2_Pecuarista::AtualizaBotaoGrava() {
  if (ativa_) B_Grava->SetEnabled(Editando());
}

// Picks the document label and mask from the party's legal form and the company's country. The
// masks are just kept in the two string members; no field is changed here.
void TF_Entidade2_Pecuarista::Q_PecuaristaAfterOpen() {
  TDataSet* cfg = master_->ConfigKorva();
  // The settings may not have been opened by the master yet. Q_PecuaristaBeforePost reads the same
  // data set without opening it, so it depends on this step.
  if (!cfg->Active()) cfg->Open();
  auto texto = [cfg](const char* c) { return cfg->FieldByName(c)->AsString(); };
  auto mascaras = ConsultaCadastro("select /*PRG# 7348*/ mascara_cnpj, mascara_cpf from korva.config_korva");
  mascaras->Open();
  const std::string cnpj = mascaras->IsEmpty() ? "" : mascaras->FieldByName("MASCARA_CNPJ")->AsString();
  const std::string cpf = mascaras->IsEmpty() ? "" : mascaras->FieldByName("MASCARA_CPF")->AsString();
  // 55 is the country code treated as Brazil, here and in Q_PecuaristaBeforePost; both tests must
  // stay the same.
  const bool brasil = cfg->FieldByName("CODIGO_PAIS_EMPRESA")->AsInteger() == 55;
  std::string forma = master_->CampoEntidade("TIPO_ENTIDADE")->AsString();
  // Gives a label a fallback when the setting is blank. The foreign masks have no such fallback: a
  // blank setting means an empty mask.
  auto ou = [](const std::string& v, const char* padrao) { return v.empty() ? std::string(padrao) : v; };
  // For a legal entity in another country with NOMENCLATURA_REGISTRO_EXTERIOR blank, the label
  // falls back to "CNPJ" while the mask still comes from EXTERIOR_MASCARA_PESSOA_JURID.
  if (forma == "J") {
    Label2->SetCaption(brasil ? "CNPJ" : ou(texto("NOMENCLATURA_REGISTRO_EXTERIOR"), "CNPJ"));
    MascaraCPF_CNPJ = brasil ? cnpj : texto("EXTERIOR_MASCARA_PESSOA_JURID");
  } else if (forma == "F") {
    Label2->SetCaption(brasil ? "CPF" : ou(texto("EXTERIOR_NOMENCLATURA_FISICA"), "CPF"));
    MascaraCPF_CNPJ = brasil ? cpf : texto("EXTERIOR_MASCARA_PESSOA_FISICA");
  } else {
    // Any other legal form gets a neutral label, and clearing the mask drops one left from an
    // earlier open.
    Label2->SetCaption("NºDocumento");
    MascaraCPF_CNPJ.clear();
  }
  // The separate CNPJ field takes the configured CNPJ mask whatever the country or legal form.
  MascaraCNPJ = cnpj;
}

// Sets the starting values of a new rancher row. The document is copied from the master's entity
// row, so the user does not type it twice.
void TF_Entidade2_Pecuarista::Q_PecuaristaAfterInsert() {
  auto f = [this](const char* c) { return Q_Pecuarista->FieldByName(c); };
  f("CPF_CNPJ")->SetValue(master_->CampoEntidade("CPF_CNPJ")->Value());
  // The lot numbers start at 0, which Q_PecuaristaBeforePost refuses when reserved batches are on.
  // The user then has to fill both before the row can be saved.
  for (const char* c : {"POSSUI_CNPJ", "UTILIZA_CNPJ_SEFAZ", "DESTACA_FUNRURAL", "ALIQUOTA_FUNRURAL",
                        "NR_LOTE_INICIAL", "NR_LOTE_FINAL"})
    f(c)->SetValue(Variant(0.0));
  f("INCIDENCIA_FUNRURAL")->SetAsString("R");
  const std::string forma = master_->CampoEntidade("TIPO_ENTIDADE")->AsString();
  // "F" and "J" are carried over from the party; any other legal form starts as "F". "A" and "C"
  // are left for the user to choose.
  f("TIPO_PESSOA")->SetAsString(forma == "F" || forma == "J" ? forma : "F");
  f("PREVIDENCIA_CONTRIBUICAO")->SetAsString("1");
}

// Checks the row before each post, and so before every write made by GravaPecuaristaAntes as well.
// Each check shows its message and throws EAbort through Recusa, which keeps the row from being
// posted; the first failure ends the checks.
void TF_Entidade2_Pecuarista::Q_PecuaristaBeforePost() {
  TDataSet* cfg = master_->ConfigKorva();
  auto f = [this](const char* c) { return Q_Pecuarista->FieldByName(c); };
  const bool brasil = cfg->FieldByName("CODIGO_PAIS_EMPRESA")->AsInteger() == 55;
  const std::string documento = f("CPF_CNPJ")->AsString();
  // Applies outside Brazil, with the setting on, to everyone but natural persons.
  if (!brasil && cfg->FieldByName("VALIDA_RUC_REGISTRO_EXTERIOR")->AsInteger() == 1 &&
      f("TIPO_PESSOA")->AsString() != "F") {
    auto q = ConsultaCadastro(
        "SELECT /*PRG#4370*/ korva_ven.pkg_entidade.Pa_Calcular_Dv_11_A(korva.so_numero(:numero)) digito FROM dual");
    // The last character is the check digit and the rest goes to the database function. For
    // "1234567-8" the function gets "1234567-" through so_numero, and its answer is compared with
    // "8".
    q->ParamByName("numero")->SetAsString(documento.empty() ? "" : documento.substr(0, documento.size() - 1));
    q->Open();
    const std::string digito = q->FieldByName("DIGITO")->AsString();
    // The empty test must come first: with size 0, size() - 1 wraps round and substr would throw
    // out_of_range instead of the refusal being shown.
    if (documento.empty() || digito != documento.substr(documento.size() - 1)) {
      MessageDlg("Dígito Verificador do RUC inválido! ", mtInformation, {mbOK});
      Recusa();
    }
  }
  // The CNPJ is checked just when the rancher uses it on the contra nota and the setting asks for
  // validation.
  if (brasil && f("POSSUI_CNPJ")->AsInteger() == 1 && Config("VALIDAR_CNPJ_CPF") == 1) {
    auto q = ConsultaCadastro("SELECT korva_mat.cnpj(:cnpj) valido FROM dual");
    q->ParamByName("cnpj")->SetAsString(f("CNPJ")->AsString());
    q->Open();
    // The all-nines number is refused by its own test, whatever the database function answers.
    if (q->FieldByName("VALIDO")->AsString() == "N" || f("CNPJ")->AsString() == "99.999.999/9999-99") {
      Application()->MessageBox("CNPJ Inválido!", "Atenção", MB_ICONWARNING);
      // LevaDocumento saves through a form that was never shown, and a hidden form cannot take the
      // focus.
      if (Visible()) DBdtCNPJ->SetFocus();
      Recusa();
    }
  }
  // With reserved batches on, both ends must be above zero and in order. Lots 100 to 100 pass as a
  // range of one, while 100 to 99 is refused.
  if (lotes_reservados_ == 1) {
    // Null and 0 are treated alike, so the starting value counts as not filled in.
    auto maior_que_zero = [&](const char* c) { return !f(c)->IsNull() && f(c)->AsFloat() > 0; };
    if (!maior_que_zero("NR_LOTE_INICIAL")) {
      MessageDlg("Atenção! O campo Lote Inicial deve conter valor maior que Zero. ", mtInformation, {mbOK});
      Recusa();
    }
    if (!maior_que_zero("NR_LOTE_FINAL")) {
      MessageDlg("Atenção! O campo Lote Final deve conter valor maior que Zero. ", mtInformation, {mbOK});
      Recusa();
    }
    // The range refused is final < initial; the message says so.
    if (f("NR_LOTE_FINAL")->AsFloat() < f("NR_LOTE_INICIAL")->AsFloat()) {
      MessageDlg("O lote Final não pode ser menor que o Inicial!", mtInformation, {mbOK});
      Recusa();
    }
  }
}

// Makes the rate editable when the incidence is "F" and resets it otherwise. With Destaca Funrural
// checked, choosing "F" (index 1) enables the rate; going back to "R" (index 0) writes 0 to it and
// disables it. Unchecking the box makes the group read-only and resets both fields.
void TF_Entidade2_Pecuarista::habilitaFunrural(bool status) {
  auto f = [this](const char* c) { return Q_Pecuarista->FieldByName(c); };
  auto zera = [&]() {
    // FormShow and clicks may arrive while the row is not being edited; the fields are written in
    // edit or insert state alone.
    if (!Editando()) return;
    f("ALIQUOTA_FUNRURAL")->SetValue(Variant(0.0));
    f("INCIDENCIA_FUNRURAL")->SetAsString("R");
  };
  cxDBRGpFunrural->SetReadOnly(!status);
  DBEFunrural->SetEnabled(status);
  if (!status) zera();
  if (cxDBRGpFunrural->ItemIndex() != 0) {
    DBEFunrural->SetEnabled(true);
  } else {
    zera();
    DBEFunrural->SetEnabled(false);
  }
}

// Runs on each showing, but not when LevaDocumento saves through an unshown form. Whatever a save
// needs must therefore be set in the constructor and not here.
void TF_Entidade2_Pecuarista::FormShow(TComponent*) {
  PageControl1->SetActivePageIndex(0);
  // Closed and reopened so that the list is read afresh on each showing.
  Q_Previdencia->Close();
  Q_Previdencia->Open();
  pnlLoteAbate->SetVisible(lotes_reservados_ == 1);
  // The taller form makes room for the reserved batch panel, which is hidden otherwise.
  SetHeight(lotes_reservados_ == 1 ? 502 : 413);
  HabilitaControles(this, ativa_);
  // Must follow HabilitaControles, which has just switched the controls off; the user still needs
  // a way out of an inactive party's form.
  if (!ativa_) B_Sair->SetEnabled(true);
  // This can change the row and not just the controls: with DESTACA_FUNRURAL at 0, the rate goes
  // back to 0 and the incidence to "R" in the edited row.
  if (Q_Pecuarista->State() == dsEdit) habilitaFunrural(Q_Pecuarista->FieldByName("DESTACA_FUNRURAL")->AsInteger() == 1);
  AbreCartoesEDocumentos();
  AbreProcessos();
  AtualizaBotaoGrava();
}

// The one save path for the button, the question on closing and LevaDocumento. GravaTipo gets the
// rancher row, the party's id and this kind's id; its result tells the caller whether the form may
// close.
bool TF_Entidade2_Pecuarista::GravaDados() {
  return GravaTipo(Q_Pecuarista, master_->CampoEntidade("ID_ENTIDADE")->Value(), master_->IdTipo(TTipo::Pecuarista),
                   "/*PRG# 7348*/", falha_gravacao_);
}

// Posts the row, sends it to the database and clears the pending update, then goes back to edit so
// the user can carry on and the save button stays in use. A refusal in Q_PecuaristaBeforePost
// leaves by exception, so the calling handler stops before adding anything. When the row is not
// being edited there is nothing to write.
void TF_Entidade2_Pecuarista::GravaPecuaristaAntes() {
  if (!Editando()) return;
  Q_Pecuarista->Post();
  Q_Pecuarista->ApplyUpdates();
  Q_Pecuarista->CommitUpdates();
  Q_Pecuarista->Edit();
}

void TF_Entidade2_Pecuarista::B_GravaClick(TComponent*) {
  // A failed save leaves the form open, so that the user can correct the data and try again.
  if (GravaDados()) SetModalResult(mrOk);
}

void TF_Entidade2_Pecuarista::B_SairClick(TComponent*) { SetModalResult(mrCancel); }

void TF_Entidade2_Pecuarista::FormCloseQuery(TComponent*, bool& CanClose) {
  // An inactive party's data cannot be edited here, so the form closes without asking about
  // changes.
  if (!ativa_) return;
  PerguntaAoFechar(Q_Pecuarista, CanClose, [this]() { return GravaDados(); });
}

// Reads the links again for the present rancher key. A parameter change takes effect when the
// query is opened, hence the Close first.
void TF_Entidade2_Pecuarista::AbreProcessos() {
  Q_Processos->Close();
  Q_Processos->ParamByName("ID_PECUARISTA")->SetValue(Variant(static_cast<double>(IdPecuarista())));
  Q_Processos->Open();
}

// Links a tax process picked by the user. The rancher row is written before the search opens, so
// it has been sent even if the user then picks nothing.
void TF_Entidade2_Pecuarista::SpeedButton1Click(TComponent*) {
  GravaPecuaristaAntes();
  if (!Q_Processos->Active()) AbreProcessos();
  const std::string id = std::to_string(IdPecuarista());
  // Processes already linked to this rancher are left out of the search. The id is joined into the
  // text, which works because it comes from an integer and holds digits alone.
  const Variant escolhido = F_PesquisaGlobal5->Open(
      "select id_reinf_processo \"Chave Processo\", numero_processo \"Número Processo\", "
      "codigo_empresa \"Empresa\", inicio_validade \"Início Validade\", fim_validade \"Fim Validade\" "
      "from korva_fis.reinf_processo r where not exists (select 1 from korva_pec.pecuarista_processo_judicial pp "
      "where pp.id_reinf_processo = r.id_reinf_processo and pp.id_pecuarista = " + id + ")",
      1, 2, 3, pgWordSearch, "");
  // Null means the search was left without a choice.
  if (escolhido.IsNull()) return;
  // Anything still pending in the link set is posted and sent first, so the new link goes out on
  // its own.
  if (Q_Processos->State() == dsEdit || Q_Processos->State() == dsInsert) Q_Processos->Post();
  Q_Processos->ApplyUpdates();
  Q_Processos->CommitUpdates();
  Q_Processos->Insert();
  Q_Processos->FieldByName("ID_REINF_PROCESSO")->SetValue(escolhido);
  // EAbort comes from Q_ProcessosBeforePost, which has already shown its message. Cancel drops the
  // half-made link, so the list returns to browsing; other errors go on to the caller.
  try {
    Q_Processos->Post();
  } catch (const EAbort&) {
    Q_Processos->Cancel();
    return;
  }
  Q_Processos->ApplyUpdates();
  Q_Processos->CommitUpdates();
  // The new row holds no more than the link's ids; reopening brings in the process number, type
  // and validity for the grid.
  AbreProcessos();
}

// Refuses a link whose process has the same validity as one already linked, or is itself already
// linked. A null or non-positive process id skips both checks.
void TF_Entidade2_Pecuarista::Q_ProcessosBeforePost() {
  const Variant processo = Q_Processos->FieldByName("ID_REINF_PROCESSO")->Value();
  if (processo.IsNull() || processo.AsFloat() <= 0) return;
  // The clash needs both dates equal. A process valid from 1 January to 31 December clashes with
  // another of the same dates, but not with one from 1 January to 30 June. In SQL a null date
  // equals nothing, so a process without an end date does not count here.
  auto mesma_validade = ConsultaCadastro(
      "SELECT COUNT(*) N FROM KORVA_PEC.PECUARISTA_PROCESSO_JUDICIAL PP, KORVA_FIS.REINF_PROCESSO R, "
      "KORVA_FIS.REINF_PROCESSO C WHERE PP.ID_PECUARISTA = :ID_PECUARISTA AND R.ID_REINF_PROCESSO = "
      "PP.ID_REINF_PROCESSO AND C.ID_REINF_PROCESSO = :PROCESSO AND R.ID_REINF_PROCESSO <> C.ID_REINF_PROCESSO "
      "AND R.INICIO_VALIDADE = C.INICIO_VALIDADE AND R.FIM_VALIDADE = C.FIM_VALIDADE");
  mesma_validade->ParamByName("ID_PECUARISTA")->SetValue(Variant(static_cast<double>(IdPecuarista())));
  mesma_validade->ParamByName("PROCESSO")->SetValue(processo);
  mesma_validade->Open();
  if (mesma_validade->FieldByName("N")->AsInteger() > 0) {
    Application()->MessageBox("Operação Não Permitida. Já Existe Um Processo com a mesma Validade!", "Atenção",
                              MB_ICONWARNING);
    Recusa();
  }
  // The query above leaves out the process itself through <>, so a repeated link needs this count
  // of its own.
  auto repetido = ConsultaCadastro(
      "SELECT COUNT(*) N FROM KORVA_PEC.PECUARISTA_PROCESSO_JUDICIAL WHERE ID_PECUARISTA = :ID_PECUARISTA "
      "AND ID_REINF_PROCESSO = :PROCESSO");
  repetido->ParamByName("ID_PECUARISTA")->SetValue(Variant(static_cast<double>(IdPecuarista())));
  repetido->ParamByName("PROCESSO")->SetValue(processo);
  repetido->Open();
  if (repetido->FieldByName("N")->AsInteger() > 0) {
    Application()->MessageBox("Operação Não Permitida. Esse mesmo processo já foi adicionado!", "Atenção",
                              MB_ICONWARNING);
    Recusa();
  }
}

void TF_Entidade2_Pecuarista::SpeedButton2Click(TComponent*) {
  // The empty test comes first, so no question is asked when there is no link to delete.
  if (Q_Processos->IsEmpty() || MessageDlg("Deseja excluir registro?", mtConfirmation, {mbYes, mbNo}) != mrYes)
    return;
  Q_Processos->Delete();
  Q_Processos->ApplyUpdates();
  Q_Processos->CommitUpdates();
}

namespace {

// A changed document of a rancher party: the rancher form, unshown, writes it
// into the rancher row with its own checks.
bool LevaDocumento(TComponent* owner, TMestreEntidade* master, const std::string& documento) {
  // The constructor alone opens the row and puts it into edit or insert, so the field can be set
  // straight away. The unique_ptr destroys the form on every way out, including an exception.
  std::unique_ptr<TF_Entidade2_Pecuarista> pecuarista(NewForm<TF_Entidade2_Pecuarista>(owner, master));
  pecuarista->Q_Pecuarista->FieldByName("CPF_CNPJ")->SetAsString(documento);
  // Goes through the same handler as a user's click, so GravaDados and the checks before the post
  // apply to the carried document too.
  pecuarista->B_Grava->Click();
  // Click returns nothing, so the outcome is read from the form's failure flag.
  return !pecuarista->FalhaGravacao();
}

// Registers this form for the rancher kind during program start-up: one entry shows it modally,
// the other carries a changed document into the row.
const TKindFormRegistration kPecuarista(TTipo::Pecuarista,
                                        {.show = ShowKindFormModal<TF_Entidade2_Pecuarista>,
                                         .carry_document = LevaDocumento});

}  // namespace

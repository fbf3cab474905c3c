// The carrier form's CT-e, MDF-e and trip-monitoring tabs, and the dialog of
// a company's CT-e series. The generation check boxes have no field of their
// own: the form sets them from the row when shown, and their clicks write the
// row's flags (only while the row may be edited: AcionaEvento*).
#include "registry/agents_carriers/entidade2_transportadora_documentos.h"

#include <functional>
#include <string>
#include <vector>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/forms/detail_grid_common.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "registry/agents_carriers/entidade2_transportadora.h"
#include "registry/agents_carriers/entidade2_transportadora_seguro.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"

namespace {

// The columns written to the table, with the key first. RAZAO_SOCIAL is left out on purpose: the
// select below takes it from the joined company, and the table being written has no part in it.
const char* const kColunasSerie[] = {"SEQUENCIAL_TRANSPORTADORA_CTE", "SEQUENCIAL_TRANSPORTADORA", "CODIGO_EMPRESA",
                                     "SERIE_TRANSPORTE", "SERIE_TRANSPORTE_FORA_ESTADO", "SERIE_MDFE"};

// The series rows of the carrier with the company's name. A carrier not yet
// stored shows the rows written under its key too.
const char kSeries[] =
    "SELECT C.SEQUENCIAL_TRANSPORTADORA_CTE, C.SEQUENCIAL_TRANSPORTADORA, C.CODIGO_EMPRESA, C.SERIE_TRANSPORTE, "
    "C.SERIE_TRANSPORTE_FORA_ESTADO, C.SERIE_MDFE, E.RAZAO_SOCIAL FROM KORVA_VEN.TRANSPORTADORA_CTE C, "
    "KORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA(+) = C.CODIGO_EMPRESA AND "
    "C.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA ORDER BY C.SEQUENCIAL_TRANSPORTADORA_CTE";

// The list behind the dialog's company search; the quoted aliases serve as the column captions the
// user sees.
const char kEmpresas[] =
    "SELECT CODIGO_EMPRESA \"Código Empresa\", RAZAO_SOCIAL \"Razão Social\" FROM KORVA_FIS.EMPRESA "
    "ORDER BY CODIGO_EMPRESA";
const char kRazaoSocial[] = "SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO";
// The column order is part of the contract with Le: DESCRICAO comes back as the first value and
// OPERACAO as the second.
const char kSituacao[] =
    "SELECT DESCRICAO, OPERACAO FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS "
    "WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO";
// Carries the same MANIFESTO_ELETRONICO = 1 filter as the category search, so a typed code is held
// to the set the search offers.
const char kCategoria[] =
    "SELECT DESCRICAO FROM KORVA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CODIGO "
    "AND MANIFESTO_ELETRONICO = 1";
// Stands in the description when a row has no valid category; it is text for the screen and not a
// category's name.
const char kNenhuma[] = "<Nenhuma>";

// Blank text counts as empty just like null, so a field holding "  " is treated as not filled in.
bool Vazio(const Variant& v) { return v.IsNull() || Trim(v.AsString()).empty(); }

// The first value of `sql` for :CODIGO, or none.
bool Le(const char* sql, const Variant& codigo, std::string* valor, std::string* segundo = nullptr) {
  // An empty code answers false without a query. On either false return the output strings keep
  // what they held, so callers pass in fresh strings.
  if (Vazio(codigo)) return false;
  auto q = ConsultaCadastro(sql);
  q->ParamByName("CODIGO")->SetValue(codigo);
  q->Open();
  if (q->IsEmpty()) return false;
  if (valor) *valor = q->Fields(0)->AsString();
  // Asking for the second value requires a select with two columns, as kSituacao has; kRazaoSocial
  // and kCategoria have one.
  if (segundo) *segundo = q->Fields(1)->AsString();
  return true;
}

// Read-only instead of disabled: the edit can still take the focus and its text can be selected
// and copied. Habilitado is the stronger form, which shuts the control off.
void Editavel(TDBEdit* e, bool sim) {
  e->SetReadOnly(!sim);
  e->SetColor(sim ? clWindow : clMenu);
}

void Habilitado(TWinControl* c, bool sim) {
  c->SetEnabled(sim);
  c->SetColor(sim ? clWindow : clMenu);
}

TCheckBox* Marca(TComponent* owner, TWinControl* pai, const char* nome, const char* legenda) {
  auto* c = NovoControle<TCheckBox>(owner, pai, nome, legenda);
  return c;
}

TPageControl* Paginas(TComponent* owner, TWinControl* pai, const char* nome) {
  auto* p = NewChild<TPageControl>(owner, pai, nome);
  p->SetAlign(alClient);
  return p;
}

TTabSheet* Pagina(TComponent* owner, TPageControl* pc, const char* nome, const char* legenda) {
  auto* t = new TTabSheet(owner);
  t->SetName(nome);
  t->SetCaption(legenda);
  t->SetPageControl(pc);
  return t;
}

// A series row that cannot go (the other document still uses the company):
// said, and only its series `series` are emptied. Refused by the row's
// check, the row goes back as it was stored.
void EsvaziaSeries(TQuery* q, const std::string& aviso, std::initializer_list<const char*> series) {
  // This is a notice with one button, not a question. The callers have already asked for
  // confirmation, so the emptying goes ahead once it is closed.
  MessageDlg(aviso, mtInformation, {mbOK});
  q->Edit();
  for (const char* serie : series) q->FieldByName(serie)->Clear();
  try {
    q->Post();
  } catch (...) {
    // A before-post check can refuse the emptied row. Without the Cancel the data set would stay
    // in edit with the series blank, and a later Post would meet the same refusal; the exception
    // then goes on to the caller.
    q->Cancel();
    throw;
  }
}

}  // namespace

// Ties each menu item to an existing button, so a command has one handler and one enabled state.
// The buttons must be created before the menu and live as long as it, since the items keep their
// pointers. When `criados` is given, it must have room for one pointer per item.
TPopupMenu* MenuDaGrade(TComponent* owner, TDBGrid* grade, const char* nome, std::initializer_list<TItemGrade> itens,
                        TMenuItem** criados) {
  auto* menu = new TPopupMenu(owner);
  menu->SetName(nome);
  for (const TItemGrade& i : itens) {
    TSpeedButton* b = i.botao;
    TMenuItem* item = NewMenuItem(owner, menu->Items(), i.nome, i.legenda, i.atalho);
    item->OnClick = [b](TComponent*) {
      // The menu and its shortcuts stay reachable while the button is disabled, so the state is
      // tested at the moment of the click.
      if (b->Enabled()) b->Click();
    };
    if (criados) *criados++ = item;
  }
  grade->SetPopupMenu(menu);
  return menu;
}

// Builds a button strip above a grid that fills the rest. The buttons come back in the order of
// `botoes`, and the callers pick them by index, so reordering a caller's list without its indices
// would attach the handlers to the wrong buttons.
TListaComBotoes CriaListaComBotoes(TComponent* owner, TWinControl* pai, const char* painel,
                                   std::initializer_list<std::pair<const char*, const char*>> botoes,
                                   const char* grade, TDataSource* fonte) {
  TListaComBotoes lista{Painel(owner, pai, painel, alTop, 28), {}, nullptr};
  for (const auto& [nome, legenda] : botoes)
    lista.botoes.push_back(NovoControle<TSpeedButton>(owner, lista.painel, nome, legenda));
  lista.grade = NewChild<TDBGrid>(owner, pai, grade);
  lista.grade->SetAlign(alClient);
  lista.grade->SetDataSource(fonte);
  // Read-only is the starting point for both lists; the MDF-e grid lifts it afterwards for its
  // series column.
  lista.grade->SetReadOnly(true);
  return lista;
}

// Runs the search for a bound edit and puts the chosen code in its field. Leaving the search
// without a code changes nothing: the return comes before the row is put into edit.
void PesquisaNoCampo(TDBEdit* edit, const std::string& sql, int padrao, int operador) {
  if (edit->CanFocus()) edit->SetFocus();
  const Variant codigo = F_PesquisaGlobal5->Open(sql, 1, padrao, operador, pgWordSearch, "");
  if (Vazio(codigo)) return;
  TDataSet* linha = edit->DataSource()->DataSet();
  if (!EmEdicao(linha)) linha->Edit();  // an empty data set inserts
  linha->FieldByName(edit->DataField())->SetValue(codigo);
  // Setting the field from code does not fire the edit's exit, so its rule is called here to check
  // the code and fill in the description. That rule may show a message or raise EAbort, which then
  // passes through to the caller.
  if (edit->OnExit) edit->OnExit(edit);
}

// ---- The series dialog ------------------------------------------------------------------------

TF_Entidade2_Transportadora_Serie::TF_Entidade2_Transportadora_Serie(TComponent* owner,
                                                                     TF_Entidade2_Transportadora* transportadora,
                                                                     TDataSource* fonte)
    : TF_DetailGrid5(owner), transportadora_(transportadora), fonte_(fonte) {
  SetName("F_Entidade2_Transportadora_Serie");
  SetCaption("Detalhes Configuração por Empresa");
  SetWidth(520);
  NovoControle<TLabel>(this, this, "Label1", "Código");
  NovoControleDados<TDBText>(this, this, "DBText1", fonte, "SEQUENCIAL_TRANSPORTADORA_CTE");
  NovoControle<TLabel>(this, this, "Label2", "Empresa");
  edtNomeEmpresa = NovoControleDados<TDBEdit>(this, this, "edtNomeEmpresa", fonte, "CODIGO_EMPRESA");
  SpeedButton3 = NovoControle<TSpeedButton>(this, this, "SpeedButton3", "...");
  NovoControleDados<TDBText>(this, this, "DBText2", fonte, "RAZAO_SOCIAL");
  NovoControle<TLabel>(this, this, "Label3", "Série");
  edtSerie = NovoControleDados<TDBEdit>(this, this, "edtSerie", fonte, "SERIE_TRANSPORTE");
  NovoControle<TLabel>(this, this, "Label4", "Série Fora Estado");
  edtSerieForaEstado = NovoControleDados<TDBEdit>(this, this, "edtSerieForaEstado", fonte, "SERIE_TRANSPORTE_FORA_ESTADO");
  NovoControle<TLabel>(this, this, "Label5", "Série MDF-e");
  edtMDFE = NovoControleDados<TDBEdit>(this, this, "edtMDFE", fonte, "SERIE_MDFE");
  // All three series fields take at most three characters.
  for (TDBEdit* e : {edtSerie, edtSerieForaEstado, edtMDFE}) e->SetMaxLength(3);
  FirstTabField = edtNomeEmpresa;
  SpeedButton3->OnClick = std::bind_front(&TF_Entidade2_Transportadora_Serie::SpeedButton3Click, this);
  edtNomeEmpresa->OnExit = std::bind_front(&TF_Entidade2_Transportadora_Serie::edtNomeEmpresaExit, this);
  edtNomeEmpresa->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3) SpeedButton3->Click();
  };
  edtMDFE->OnExit = std::bind_front(&TF_Entidade2_Transportadora_Serie::edtMDFEExit, this);
}

// Adapts the dialog to the carrier each time it opens, since the out-of-state option may have been
// changed on the tab in between.
void TF_Entidade2_Transportadora_Serie::FormShow(TComponent* Sender) {
  TF_DetailGrid5::FormShow(Sender);
  TDataSet* linha = fonte_->DataSet();
  const bool fora =
      transportadora_->QryTransportadora->FieldByName("UTILIZA_SERIE_TRAN_FORA_ESTADO")->AsInteger() == 1;
  Habilitado(edtSerieForaEstado, fora);
  // With the option off, a row opened for change loses its out-of-state series as soon as the
  // dialog shows. A row being inserted is in another state and is left alone.
  if (!fora && linha->State() == dsEdit) linha->FieldByName("SERIE_TRANSPORTE_FORA_ESTADO")->Clear();
  edtMDFEExit(Sender);
}

void TF_Entidade2_Transportadora_Serie::SpeedButton3Click(TComponent*) { PesquisaNoCampo(edtNomeEmpresa, kEmpresas, 2, 1); }

// Refreshes the company name shown beside the code. An unknown code leaves the name empty, without
// a message; the name is display data and is not among the written columns.
void TF_Entidade2_Transportadora_Serie::edtNomeEmpresaExit(TComponent*) {
  TDataSet* linha = fonte_->DataSet();
  if (!EmEdicao(linha)) return;
  std::string nome;
  Le(kRazaoSocial, linha->FieldByName("CODIGO_EMPRESA")->Value(), &nome);
  linha->FieldByName("RAZAO_SOCIAL")->SetAsString(nome);
}

// Right-aligns the series once there is a value. FormShow calls it too, so a stored series is
// aligned before the user has visited the field.
void TF_Entidade2_Transportadora_Serie::edtMDFEExit(TComponent*) {
  TField* f = fonte_->DataSet()->FieldByName("SERIE_MDFE");
  if (!f->IsNull()) f->SetAlignment(taRightJustify);
}

// ---- The tabs ---------------------------------------------------------------------------------

TDocumentosTransportadora::TDocumentosTransportadora(TF_Entidade2_Transportadora* form, TTabSheet* cte,
                                                     TTabSheet* mdfe, TTabSheet* monitoramento)
    : TComponent(form), t_(form) {
  SetName("Documentos");
  // The data sets come first because the tabs bind their grids and lookup combo boxes to the data
  // sources created here.
  CriaDados();
  CriaConhecimento(cte);
  CriaManifesto(mdfe);
  auto* monitora =
      NovoControleDados<TDBCheckBox>(t_, monitoramento, "cbxMonitoramento", t_->DsqryTransportadora,
                                     "UTILIZA_SISTEMA_MONITORAMENTO");
  monitora->SetCaption("Realizar Integração Automática com Sistema de Monitoramento");
  monitora->SetValueChecked("1");
  monitora->SetValueUnchecked("0");
  // Needs the series data source, so it comes after CriaDados. The before-post check of that data
  // set refers to this dialog, so it must exist before a series row is posted.
  F_Entidade2_Transportadora_Serie = new TF_Entidade2_Transportadora_Serie(t_, t_, dsQryTransportadora_Serie);

  // The check boxes act while the carrier row may be edited: from its edit
  // to its post.
  TQuery* q = t_->QryTransportadora;
  // The handler already installed is kept in `antes` and runs first. Assigning over it without
  // that call would drop the form's own reaction to the edit; the post handler below follows the
  // same pattern.
  q->AfterEdit = [this, antes = q->AfterEdit](TDataSet* d) {
    if (antes) antes(d);
    AcionaEventoChkBox = AcionaEventoCbxManifesto = true;
  };
  q->AfterPost = [this, antes = q->AfterPost](TDataSet* d) {
    if (antes) antes(d);
    AcionaEventoChkBox = AcionaEventoCbxManifesto = false;
  };
}

TField* TDocumentosTransportadora::Campo(const char* nome) const { return t_->QryTransportadora->FieldByName(nome); }

// Null while the carrier row has no key yet; code that needs a number, such as the company search
// below, has to allow for that.
Variant TDocumentosTransportadora::Chave() const { return Campo("SEQUENCIAL_TRANSPORTADORA")->Value(); }

// Declares two data sets over the same table and select. One carries the CT-e series and writes
// whole rows, the other carries the MDF-e series with statements of its own. Since both can hold
// the same row, a change through one has to be followed by reopening the other.
void TDocumentosTransportadora::CriaDados() {
  const TDeclaredDataSet serie = DeclareDataSet(
      t_, {.query_name = "qryTransportadora_Serie",
           .update_name = "updQryTransportadora_Serie",
           .source_name = "dsQryTransportadora_Serie",
           .select = kSeries,
           .write = TableWriteStatements("KORVA_VEN.TRANSPORTADORA_CTE", kColunasSerie, "SEQUENCIAL_TRANSPORTADORA_CTE"),
           .key_sequence = "KORVA_VEN.SQ_TRANSPORTADORA_CTE",
           .key = "SEQUENCIAL_TRANSPORTADORA_CTE",
           .parent = t_->QryTransportadora,
           .parent_key = "SEQUENCIAL_TRANSPORTADORA",
           .before_post = DataSetHandler(this, &TDocumentosTransportadora::qryTransportadora_SerieBeforePost),
           .write_each_change = true});
  // Declared with write_each_change, so a posted row goes to the database at once. Q_SerieEmpresa
  // below is declared without it and is written through AplicaSerieEmpresa.
  qryTransportadora_Serie = serie.query;
  dsQryTransportadora_Serie = serie.source;

  // The MDF-e series: a new row has no CT-e series, a change writes only the
  // MDF-e series.
  const TDeclaredDataSet mdfe = DeclareDataSet(
      t_, {.query_name = "Q_SerieEmpresa",
           .update_name = "UPD_SerieEmpresa",
           .source_name = "DS_SerieEmpresa",
           .select = kSeries,
           .write = {.insert = "INSERT INTO KORVA_VEN.TRANSPORTADORA_CTE (SEQUENCIAL_TRANSPORTADORA_CTE, "
                               "SEQUENCIAL_TRANSPORTADORA, CODIGO_EMPRESA, SERIE_TRANSPORTE, "
                               "SERIE_TRANSPORTE_FORA_ESTADO, SERIE_MDFE) VALUES (:SEQUENCIAL_TRANSPORTADORA_CTE, "
                               ":SEQUENCIAL_TRANSPORTADORA, :CODIGO_EMPRESA, NULL, NULL, :SERIE_MDFE)",
                     .modify = "UPDATE KORVA_VEN.TRANSPORTADORA_CTE SET SEQUENCIAL_TRANSPORTADORA_CTE = "
                               ":SEQUENCIAL_TRANSPORTADORA_CTE, SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA, "
                               "CODIGO_EMPRESA = :CODIGO_EMPRESA, SERIE_MDFE = :SERIE_MDFE "
                               "WHERE SEQUENCIAL_TRANSPORTADORA_CTE = :OLD_SEQUENCIAL_TRANSPORTADORA_CTE",
                     .remove = "DELETE FROM KORVA_VEN.TRANSPORTADORA_CTE "
                               "WHERE SEQUENCIAL_TRANSPORTADORA_CTE = :OLD_SEQUENCIAL_TRANSPORTADORA_CTE"},
           .key_sequence = "KORVA_VEN.SQ_TRANSPORTADORA_CTE",
           .key = "SEQUENCIAL_TRANSPORTADORA_CTE",
           .parent = t_->QryTransportadora,
           .parent_key = "SEQUENCIAL_TRANSPORTADORA"});
  // Its update leaves the two CT-e series columns out of the SET list. A row loaded here before
  // the other tab changed them therefore cannot put old CT-e series back.
  Q_SerieEmpresa = mdfe.query;
  DS_SerieEmpresa = mdfe.source;
  // The carrier key is set on every open, so reopening this set takes just Close and Open, and it
  // follows the carrier row currently shown.
  Q_SerieEmpresa->BeforeOpen = [this](TDataSet*) {
    Q_SerieEmpresa->ParamByName("SEQUENCIAL_TRANSPORTADORA")->SetValue(Chave());
  };

  // The fixed lists of the emitter and transporter types.
  qryTipoEmitente = NovaQuery(t_, "qryTipoEmitente",
                              "SELECT 0 CODIGO, 'Nenhum' DESCRICAO FROM DUAL UNION ALL "
                              "SELECT 1, 'Prestação de Serviço de Transporte' FROM DUAL UNION ALL "
                              "SELECT 2, 'Não Prestação de Serviço de Transporte' FROM DUAL ORDER BY 1");
  // ORDEM exists for sorting: by description the list would run CTC, ETC, Não selecionado, TAC,
  // while ORDER BY 3 keeps "Não selecionado" on top. The code NS is also written by
  // cbxTipoEmitenteCloseUp, so the two must stay the same.
  Q_tipoTransportador = NovaQuery(t_, "Q_tipoTransportador",
                                  "SELECT 'NS' CODIGO, 'Não selecionado' DESCRICAO, 1 ORDEM FROM DUAL UNION ALL "
                                  "SELECT 'ETC', 'ETC', 2 FROM DUAL UNION ALL SELECT 'TAC', 'TAC', 3 FROM DUAL "
                                  "UNION ALL SELECT 'CTC', 'CTC', 4 FROM DUAL ORDER BY 3");
  dsTipoEmitente = new TDataSource(t_);
  dsTipoEmitente->SetName("dsTipoEmitente");
  dsTipoEmitente->SetDataSet(qryTipoEmitente);
  DS_tipoTransportador = new TDataSource(t_);
  DS_tipoTransportador->SetName("DS_tipoTransportador");
  DS_tipoTransportador->SetDataSet(Q_tipoTransportador);
}

// Builds the CT-e tab: general data on one inner page, the per-company series on the other. The
// two generation check boxes get no data source, so their handlers at the end of the method are
// what carries a click into the row.
void TDocumentosTransportadora::CriaConhecimento(TTabSheet* aba) {
  auto* ds = t_->DsqryTransportadora;
  pgConhecimento = Paginas(t_, aba, "pgConhecimento");
  TTabSheet* geral = Pagina(t_, pgConhecimento, "tsGeral", "Geral");
  auto* pgGeral = Paginas(t_, geral, "pgGeral");
  TTabSheet* dados = Pagina(t_, pgGeral, "tsGeralDados", "Geral");
  TTabSheet* empresas = Pagina(t_, pgGeral, "tsConfigEmpresa", "Configuração por Empresa");

  chkGerarConhecimentoTransporte =
      Marca(t_, dados, "chkGerarConhecimentoTransporte", "Gerar Conhecimento de Transporte");
  NovoControle<TLabel>(t_, dados, "lblSerie", "Série");
  edtSerie = NovoControleDados<TDBEdit>(t_, dados, "edtSerie", ds, "SERIE_TRANSPORTE");
  ckbUtilizaSerieForaDoEstado = Marca(t_, dados, "ckbUtilizaSerieForaDoEstado",
                                      "Série Específica para CTe's com  início de prestação fora do estado");
  NovoControle<TLabel>(t_, dados, "lblSerieForaEstado", "Série Fora do Estado");
  edtSerieForaEstado = NovoControleDados<TDBEdit>(t_, dados, "edtSerieForaEstado", ds, "SERIE_TRANSPORTE_FORA_ESTADO");
  auto* pis = NewChild<TGroupBox>(t_, dados, "gbPisCofins");
  pis->SetCaption("PIS / COFINS");
  NovoControle<TLabel>(t_, pis, "lblSituacaoTributaria", "Situação Tributária");
  edtSituacaoTributariaPisCofins =
      NovoControleDados<TDBEdit>(t_, pis, "edtSituacaoTributariaPisCofins", ds, "SITUACAO_TRIBUTARIA_PIS_COFINS");
  btnPesquisaSituacaoTributariaPisCofins =
      NovoControle<TSpeedButton>(t_, pis, "btnPesquisaSituacaoTributariaPisCofins", "...");
  NovoControleDados<TDBText>(t_, pis, "txtDescSituacaoPisCofins", ds, "DESC_SITUACAO_PIS_COFIS");
  NovoControle<TLabel>(t_, pis, "lblAliquotaPis", "Alíquota PIS");
  edtAliquotaPis = NovoControleDados<TDBEdit>(t_, pis, "edtAliquotaPis", ds, "ALIQUOTA_PIS");
  NovoControle<TLabel>(t_, pis, "lblAliquotaCofins", "Alíquota COFINS");
  edtAliquotaCofins = NovoControleDados<TDBEdit>(t_, pis, "edtAliquotaCofins", ds, "ALIQUOTA_COFINS");
  NovoControle<TLabel>(t_, dados, "lblRntrc", "RNTRC");
  edtRTNRC = NovoControleDados<TDBEdit>(t_, dados, "edtRTNRC", ds, "RNTRC");
  edtRTNRC->SetMaxLength(8);

  const TListaComBotoes config = CriaListaComBotoes(
      t_, empresas, "pnlBotoesConfEmpresa",
      {{"btnIncluirconfempresa", "Inclui"}, {"btnAlterarconfempresa", "Altera"}, {"btnExcluirconfempresa", "Exclui"}},
      "cxgConfigEmpresa", dsQryTransportadora_Serie);
  pnlBotoesConfEmpresa = config.painel;
  // The indices follow the order of the list passed above: include, change, delete.
  btnIncluirconfempresa = config.botoes[0];
  btnAlterarconfempresa = config.botoes[1];
  btnExcluirconfempresa = config.botoes[2];
  cxgConfigEmpresa = config.grade;
  // The grid shows the CT-e series and not the MDF-e one, although the same row may hold both;
  // that is why a delete here can turn into a mere emptying.
  NovaColuna(cxgConfigEmpresa, "CODIGO_EMPRESA", "Empresa");
  NovaColuna(cxgConfigEmpresa, "RAZAO_SOCIAL", "Razão Social", 300);
  NovaColuna(cxgConfigEmpresa, "SERIE_TRANSPORTE", "Série");
  NovaColuna(cxgConfigEmpresa, "SERIE_TRANSPORTE_FORA_ESTADO", "Série Fora Estado", 120);
  popConfEmpresa = MenuDaGrade(t_, cxgConfigEmpresa, "popConfEmpresa",
                               {{"miAdicionaConfEmpresa", "&Adiciona", btnIncluirconfempresa},
                                {"miModificaConfEmpresa", "&Modifica", btnAlterarconfempresa},
                                {"miExcluiConfEmpresa", "&Exclui", btnExcluirconfempresa}});

  // Each box runs its rule on the click and again when the focus leaves it. The rules set states
  // and values outright instead of toggling them, so running twice gives the same result.
  for (TCheckBox* c : {chkGerarConhecimentoTransporte, ckbUtilizaSerieForaDoEstado}) {
    auto regra = c == chkGerarConhecimentoTransporte
                     ? std::bind_front(&TDocumentosTransportadora::chkGerarConhecimentoTransporteClick, this)
                     : std::bind_front(&TDocumentosTransportadora::ckbUtilizaSerieForaDoEstadoClick, this);
    c->OnClick = regra;
    c->OnExit = regra;
  }
  btnPesquisaSituacaoTributariaPisCofins->OnClick =
      std::bind_front(&TDocumentosTransportadora::btnPesquisaSituacaoTributariaPisCofinsClick, this);
  edtSituacaoTributariaPisCofins->OnExit =
      std::bind_front(&TDocumentosTransportadora::edtSituacaoTributariaPisCofinsExit, this);
  edtSituacaoTributariaPisCofins->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3) btnPesquisaSituacaoTributariaPisCofins->Click();
  };
  btnIncluirconfempresa->OnClick = std::bind_front(&TDocumentosTransportadora::btnIncluirconfempresaClick, this);
  btnAlterarconfempresa->OnClick = std::bind_front(&TDocumentosTransportadora::btnAlterarconfempresaClick, this);
  btnExcluirconfempresa->OnClick = std::bind_front(&TDocumentosTransportadora::btnExcluirconfempresaClick, this);
  // A double click reaches the handler without passing through the button, so the handler itself
  // tests whether the button is enabled.
  cxgConfigEmpresa->OnDblClick = std::bind_front(&TDocumentosTransportadora::btnAlterarconfempresaClick, this);
  cxgConfigEmpresa->OnExit = std::bind_front(&TDocumentosTransportadora::cxgConfigEmpresaExit, this);
}

void TDocumentosTransportadora::CriaManifesto(TTabSheet* aba) {
  auto* ds = t_->DsqryTransportadora;
  auto* topo = Painel(t_, aba, "pnlManifesto", alTop, 170);
  cbxGerarManifesto = Marca(t_, topo, "cbxGerarManifesto", "Gerar Manifesto Eletrônico de Documentos Fiscais");
  NovoControle<TLabel>(t_, topo, "lblRntrcManifesto", "RNTRC");
  // Bound to the same RNTRC field as the edit on the CT-e tab. The value belongs to both
  // documents, so switching one of them off clears it only when the other is off too.
  edtRntrcManifesto = NovoControleDados<TDBEdit>(t_, topo, "edtRntrcManifesto", ds, "RNTRC");
  edtRntrcManifesto->SetMaxLength(8);
  NovoControle<TLabel>(t_, topo, "lblTipoEmitente", "Tipo Emitente");
  cbxTipoEmitente = NovoControleDados<TDBLookupComboBox>(t_, topo, "cbxTipoEmitente", ds, "TIPO_EMITENTE");
  cbxTipoEmitente->SetListSource(dsTipoEmitente);
  cbxTipoEmitente->SetKeyField("CODIGO");
  cbxTipoEmitente->SetListField("DESCRICAO");
  NovoControle<TLabel>(t_, topo, "lblTipoTransportador", "Tipo Transportador");
  dbTpTrnsp = NovoControleDados<TDBLookupComboBox>(t_, topo, "dbTpTrnsp", ds, "TIPO_TRANSPORTADOR");
  dbTpTrnsp->SetListSource(DS_tipoTransportador);
  dbTpTrnsp->SetKeyField("CODIGO");
  dbTpTrnsp->SetListField("DESCRICAO");
  NovoControle<TLabel>(t_, topo, "lblCategoriaPedido", "Categoria");
  edtCategoriaPedido = NovoControleDados<TDBEdit>(t_, topo, "edtCategoriaPedido", ds, "SEQUENCIAL_CATEGORIA_PEDIDO");
  btnCategoriaPedido = NovoControle<TSpeedButton>(t_, topo, "btnCategoriaPedido", "...");
  NovoControleDados<TDBText>(t_, topo, "txtDescricaoCategoriaPedido", ds, "DESCRICAO_CATEGORIA_PEDIDO");
  cbxMDFeAutomatico = NovoControleDados<TDBCheckBox>(t_, topo, "cbxMDFeAutomatico", ds, "GERA_MDFE_AUTOMATICO");
  cbxMDFeAutomatico->SetCaption("Gerar MDF-e automaticamente no faturamento");
  cbxMDFeAutomatico->SetValueChecked("1");
  cbxMDFeAutomatico->SetValueUnchecked("0");

  auto* grupo = NewChild<TGroupBox>(t_, aba, "gbSerieEmpresa");
  grupo->SetCaption("Série por Empresa");
  grupo->SetAlign(alClient);
  const TListaComBotoes series =
      CriaListaComBotoes(t_, grupo, "pnlSerieEmpresa",
                         {{"B_IncluiSerieEmpresa", "Inclui Empresa"}, {"B_ExcluiSerieEmpresa", "Excluir Empresa"}},
                         "cxGridSerieEmpresa", DS_SerieEmpresa);
  B_IncluiSerieEmpresa = series.botoes[0];
  B_ExcluiSerieEmpresa = series.botoes[1];
  cxGridSerieEmpresa = series.grade;
  cxGridSerieEmpresa->SetReadOnly(false);  // the MDF-e series is typed in the grid
  // Company and name are fixed in the grid. A company enters the list through the include button,
  // whose search leaves out those that already have a row.
  NovaColuna(cxGridSerieEmpresa, "CODIGO_EMPRESA", "Empresa")->SetReadOnly(true);
  NovaColuna(cxGridSerieEmpresa, "RAZAO_SOCIAL", "Razão Social", 300)->SetReadOnly(true);
  NovaColuna(cxGridSerieEmpresa, "SERIE_MDFE", "Série");
  popSerieEmpresa = MenuDaGrade(t_, cxGridSerieEmpresa, "popSerieEmpresa",
                                {{"miIncluiSerieEmpresa", "&Inclui Empresa", B_IncluiSerieEmpresa},
                                 {"miExcluiSerieEmpresa", "&Excluir Empresa", B_ExcluiSerieEmpresa}});

  // As on the CT-e tab, click and exit share one rule, and repeating it does no harm.
  cbxGerarManifesto->OnClick = std::bind_front(&TDocumentosTransportadora::cbxGerarManifestoClick, this);
  cbxGerarManifesto->OnExit = std::bind_front(&TDocumentosTransportadora::cbxGerarManifestoClick, this);
  // The transporter type depends on the emitter type, and the dependency is applied when the
  // drop-down closes; Mostra applies the enabled state for a row just loaded.
  cbxTipoEmitente->OnCloseUp = std::bind_front(&TDocumentosTransportadora::cbxTipoEmitenteCloseUp, this);
  btnCategoriaPedido->OnClick = std::bind_front(&TDocumentosTransportadora::btnCategoriaPedidoClick, this);
  edtCategoriaPedido->OnExit = std::bind_front(&TDocumentosTransportadora::edtCategoriaPedidoExit, this);
  edtCategoriaPedido->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3) btnCategoriaPedido->Click();
  };
  B_IncluiSerieEmpresa->OnClick = std::bind_front(&TDocumentosTransportadora::B_IncluiSerieEmpresaClick, this);
  B_ExcluiSerieEmpresa->OnClick = std::bind_front(&TDocumentosTransportadora::B_ExcluiSerieEmpresaClick, this);
  cxGridSerieEmpresa->OnExit = std::bind_front(&TDocumentosTransportadora::cxGridSerieEmpresaExit, this);
}

// The parameter takes effect on the next open, so the set is closed before the carrier's key is
// set.
void TDocumentosTransportadora::AbreSeries() {
  qryTransportadora_Serie->Close();
  qryTransportadora_Serie->ParamByName("SEQUENCIAL_TRANSPORTADORA")->SetValue(Chave());
  qryTransportadora_Serie->Open();
}

void TDocumentosTransportadora::AbreSerieEmpresa() {
  Q_SerieEmpresa->Close();
  Q_SerieEmpresa->Open();
}

// Loads the tabs from the current carrier row. The carrier query must already be open, because the
// check boxes, the lists and both series sets read from it.
void TDocumentosTransportadora::Mostra() {
  AbreSeries();
  pgConhecimento->SetActivePageIndex(0);
  // SetChecked can fire the box's click. With the flags down the rules return at once; otherwise
  // merely showing a carrier would put its row into edit and rewrite its fields.
  AcionaEventoChkBox = AcionaEventoCbxManifesto = false;
  chkGerarConhecimentoTransporte->SetChecked(Campo("GERAR_CONHECIMENTO_TRANSPORTE")->AsInteger() == 1);
  ckbUtilizaSerieForaDoEstado->SetChecked(Campo("UTILIZA_SERIE_TRAN_FORA_ESTADO")->AsInteger() == 1);
  cbxGerarManifesto->SetChecked(Campo("MDFE_GERAR")->AsInteger() == 1);
  // Raised again once the boxes agree with the row, so from here on a click is the user's and
  // takes effect.
  AcionaEventoChkBox = AcionaEventoCbxManifesto = true;
  qryTipoEmitente->Close();
  qryTipoEmitente->Open();
  Q_tipoTransportador->Close();
  Q_tipoTransportador->Open();
  // A row with no emitter type shows entry 0, "Nenhum", instead of an empty box.
  if (Campo("TIPO_EMITENTE")->IsNull()) cbxTipoEmitente->SetKeyValue(Variant(0));
  // Emitter type 2 leaves no transporter type to choose, the same rule as in
  // cbxTipoEmitenteCloseUp.
  dbTpTrnsp->SetEnabled(Campo("TIPO_EMITENTE")->AsString() != "2");
  AbreSerieEmpresa();
  // Must follow the open, since it tests whether the list holds a row.
  HabilitaExclusaoSerieEmpresa();
}

// Applies the page's rule on entry, so its controls are enabled or greyed to match the check box.
// Names other than the two document pages are ignored.
void TDocumentosTransportadora::EntraNaPagina(const std::string& pagina) {
  if (pagina != "tsConhecimento" && pagina != "tsManifesto") return;
  // Looking at a page is no edit: when its rule leaves every value as it
  // was, the row goes back to browse and nothing asks to be saved.
  TDataSet* q = t_->QryTransportadora;
  // The comparison is for a row that was being browsed. If it was already in edit, a Cancel at the
  // end would throw away what the user had typed.
  const bool consultando = !t_->Editando() && q->Active() && !q->IsEmpty();
  // Holds the text of every field before the rule runs. The mark "\x01" stands for null, so a
  // change from null to an empty text still counts as a difference.
  std::vector<std::string> antes;
  if (consultando)
    for (int i = 0; i < q->FieldCount(); ++i)
      antes.push_back(q->Fields(i)->IsNull() ? std::string("\x01") : q->Fields(i)->AsString());
  if (pagina == "tsConhecimento") chkGerarConhecimentoTransporteClick(chkGerarConhecimentoTransporte);
  if (pagina == "tsManifesto") cbxGerarManifestoClick(cbxGerarManifesto);
  if (!consultando || !t_->Editando()) return;
  // The first difference ends the method and leaves the row in edit to be saved. For example, a
  // CT-e carrier with a null ALIQUOTA_PIS receives 0 from the rule and stays in edit; if both
  // rates and the flags were already filled, nothing differs and the row is cancelled.
  for (int i = 0; i < q->FieldCount(); ++i)
    if (antes[i] != (q->Fields(i)->IsNull() ? std::string("\x01") : q->Fields(i)->AsString())) return;
  q->Cancel();
}

// Posts pending carrier changes before a series row is touched, then returns the row to edit so
// the user can go on. The post lowers the check box flags and the edit raises them again, so the
// boxes keep working. A refused post raises before the Edit.
void TDocumentosTransportadora::GravaEReedita() {
  if (!t_->Editando()) return;
  t_->QryTransportadora->Post();
  t_->QryTransportadora->Edit();
}

// ---- CT-e ---------------------------------------------------------------------------------------

void TDocumentosTransportadora::chkGerarConhecimentoTransporteClick(TComponent*) {
  if (!AcionaEventoChkBox) return;
  // The row must be in edit before the rule writes its fields.
  t_->GaranteEdicao();
  const bool gera = chkGerarConhecimentoTransporte->Checked();
  // The out-of-state series edit is missing from this list because it follows its own check box,
  // whose rule runs further down.
  for (TDBEdit* e : {edtSerie, edtSituacaoTributariaPisCofins, edtAliquotaPis, edtAliquotaCofins, edtRTNRC})
    Habilitado(e, gera);
  btnPesquisaSituacaoTributariaPisCofins->SetEnabled(gera);
  ckbUtilizaSerieForaDoEstado->SetEnabled(gera);
  pnlBotoesConfEmpresa->SetEnabled(gera);
  // Disabling the panel does not change the buttons' own Enabled, and that is what the menu items
  // and the click handlers test, so the buttons are set one by one as well.
  for (TSpeedButton* b : {btnIncluirconfempresa, btnAlterarconfempresa, btnExcluirconfempresa}) b->SetEnabled(gera);
  // The insurance part is created separately and may not exist yet when this rule runs.
  if (t_->Seguros) t_->Seguros->HabilitaSeguro(gera);
  if (gera) {
    Campo("GERAR_CONHECIMENTO_TRANSPORTE")->SetValue(Variant(1.0));
    // Rates get 0 only where none was stored. A stored rate of 1.65 stays 1.65, while a null one
    // becomes 0.
    for (const char* aliquota : {"ALIQUOTA_PIS", "ALIQUOTA_COFINS"})
      if (Campo(aliquota)->IsNull()) Campo(aliquota)->SetValue(Variant(0.0));
    // Called even though the box has not changed, so that the out-of-state edit and its flag
    // follow the box again after the tab was greyed.
    ckbUtilizaSerieForaDoEstadoClick(ckbUtilizaSerieForaDoEstado);
    return;
  }
  // Unticking the box applies its rule through its click.
  if (ckbUtilizaSerieForaDoEstado->Checked())
    ckbUtilizaSerieForaDoEstado->SetChecked(false);
  else
    ckbUtilizaSerieForaDoEstadoClick(ckbUtilizaSerieForaDoEstado);
  Campo("GERAR_CONHECIMENTO_TRANSPORTE")->SetValue(Variant(0.0));
  // Switching the CT-e off empties its data in the carrier row. The per-company rows are not
  // touched by this loop.
  for (const char* limpa : {"SERIE_TRANSPORTE", "SITUACAO_TRIBUTARIA_PIS_COFINS", "DESC_SITUACAO_PIS_COFIS",
                            "ALIQUOTA_PIS", "ALIQUOTA_COFINS"})
    Campo(limpa)->Clear();
  // RNTRC also serves the MDF-e: with MDFE_GERAR at 1 the number stays, and with 0 neither
  // document needs it.
  if (Campo("MDFE_GERAR")->AsInteger() == 0) Campo("RNTRC")->Clear();
}

// Writes the option as 1 or 0 and drops the carrier's out-of-state series when it is off. The
// per-company dialog and qryTransportadora_SerieBeforePost read the same flag, so it also decides
// whether each company must state that series.
void TDocumentosTransportadora::ckbUtilizaSerieForaDoEstadoClick(TComponent*) {
  if (!AcionaEventoChkBox) return;
  t_->GaranteEdicao();
  const bool usa = ckbUtilizaSerieForaDoEstado->Checked();
  Habilitado(edtSerieForaEstado, usa);
  Campo("UTILIZA_SERIE_TRAN_FORA_ESTADO")->SetValue(Variant(usa ? 1.0 : 0.0));
  if (!usa) Campo("SERIE_TRANSPORTE_FORA_ESTADO")->Clear();
}

void TDocumentosTransportadora::btnPesquisaSituacaoTributariaPisCofinsClick(TComponent*) {
  PesquisaNoCampo(edtSituacaoTributariaPisCofins,
                  "SELECT CODIGO_SITUACAO_PIS_COFINS \"Código\", DESCRICAO \"Descrição\" FROM "
                  "KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE OPERACAO = 'S' ORDER BY CODIGO_SITUACAO_PIS_COFINS",
                  2, 1);
}

// Has three outcomes: a blank code clears the description and is accepted, a valid one fills it
// in, and a refused one empties both fields and brings the focus back.
void TDocumentosTransportadora::edtSituacaoTributariaPisCofinsExit(TComponent*) {
  t_->GaranteEdicao();
  // This test has to precede the validation, which raises EAbort for a blank code.
  if (Vazio(Campo("SITUACAO_TRIBUTARIA_PIS_COFINS")->Value())) {
    Campo("SITUACAO_TRIBUTARIA_PIS_COFINS")->Clear();
    Campo("DESC_SITUACAO_PIS_COFIS")->Clear();
    return;
  }
  if (ValidaSituacaoTributariaPisCofins()) {
    std::string descricao;
    Le(kSituacao, Campo("SITUACAO_TRIBUTARIA_PIS_COFINS")->Value(), &descricao);
    Campo("DESC_SITUACAO_PIS_COFIS")->SetAsString(descricao);
    return;
  }
  Campo("SITUACAO_TRIBUTARIA_PIS_COFINS")->Clear();
  Campo("DESC_SITUACAO_PIS_COFIS")->Clear();
  if (edtSituacaoTributariaPisCofins->CanFocus()) edtSituacaoTributariaPisCofins->SetFocus();
}

// Tells a blank code from an unknown one, which a plain true or false could not. `operacao` is
// filled only when the code is found.
TBusca LeSituacaoPisCofins(const Variant& codigo, std::string* operacao) {
  if (Vazio(codigo)) return TBusca::Vazio;
  std::string descricao;
  return Le(kSituacao, codigo, &descricao, operacao) ? TBusca::Encontrado : TBusca::NaoEncontrado;
}

bool TDocumentosTransportadora::ValidaSituacaoTributariaPisCofins() {
  std::string operacao;
  const TBusca busca = LeSituacaoPisCofins(Campo("SITUACAO_TRIBUTARIA_PIS_COFINS")->Value(), &operacao);
  // EAbort ends the operation without a message of its own, so a caller for whom the code is
  // optional must check for blank first, as the exit rule does.
  if (busca == TBusca::Vazio) throw EAbort();
  const TRegra r = RegraSituacaoPisCofins(busca, operacao);
  // An empty rule result means there is no objection to the code.
  if (!r) return true;
  MessageDlg(r->mensagem, r->tipo, {mbOK});
  // A code that exists but is refused by the rule is removed here. An unknown code is left in the
  // row, and it is up to the caller to clear it.
  if (busca == TBusca::Encontrado) {
    Campo("SITUACAO_TRIBUTARIA_PIS_COFINS")->Clear();
    Campo("DESC_SITUACAO_PIS_COFIS")->Clear();
  }
  return false;
}

// ---- Per-company configuration ----------------------------------------------------------------

void TDocumentosTransportadora::btnIncluirconfempresaClick(TComponent*) {
  if (!btnIncluirconfempresa->Enabled()) return;
  // The carrier is posted before the dialog opens, so the new series row refers to a carrier row
  // that has passed its checks.
  GravaEReedita();
  F_Entidade2_Transportadora_Serie->NovoRegistro(qryTransportadora_Serie);
}

void TDocumentosTransportadora::btnAlterarconfempresaClick(TComponent*) {
  // With an empty list there is no row to change, and the double click can arrive in that state
  // too.
  if (!btnAlterarconfempresa->Enabled() || qryTransportadora_Serie->IsEmpty()) return;
  GravaEReedita();
  F_Entidade2_Transportadora_Serie->AlteraRegistro(qryTransportadora_Serie);
}

// A row with an MDF-e series keeps it: only its CT-e series are emptied.
void TDocumentosTransportadora::btnExcluirconfempresaClick(TComponent*) {
  if (!btnExcluirconfempresa->Enabled() || qryTransportadora_Serie->IsEmpty()) return;
  // Runs before the question, so pending carrier changes are posted even when the user then
  // answers no.
  GravaEReedita();
  if (Application()->MessageBox("Deseja excluir a Série?", "Mensagem", MB_ICONQUESTION | MB_YESNO) != IDYES) return;
  TQuery* q = qryTransportadora_Serie;
  // The row is shared with the MDF-e tab. If SERIE_MDFE is null the whole row can go; if it holds,
  // say, 5, the row stays with that 5 and loses its two CT-e series.
  if (q->FieldByName("SERIE_MDFE")->IsNull()) {
    q->Delete();
  } else {
    EsvaziaSeries(q,
                  "Atenção as Séries da empresa " + q->FieldByName("CODIGO_EMPRESA")->AsString() +
                      " serão apenas modificadas para vazia, e não poderão ser excluídas," +
                      "pois existe série MDFe configurada para esta mesma empresa na aba \"Manifesto de Documentos "
                      "Fiscais\"",
                  {"SERIE_TRANSPORTE", "SERIE_TRANSPORTE_FORA_ESTADO"});
  }
  // The MDF-e list may still show the row as it was, so it is read again, and its delete button is
  // then set by what was found.
  AbreSerieEmpresa();
  HabilitaExclusaoSerieEmpresa();
}

void TDocumentosTransportadora::qryTransportadora_SerieBeforePost() {
  TField* fora = qryTransportadora_Serie->FieldByName("SERIE_TRANSPORTE_FORA_ESTADO");
  // With the option on, zero counts as missing just like null: a series of "0" is refused and "2"
  // passes. With the option off the field is not checked.
  if (Campo("UTILIZA_SERIE_TRAN_FORA_ESTADO")->AsInteger() == 1 && (fora->IsNull() || fora->AsFloat() == 0))
    ExigeRegra(*F_Entidade2_Transportadora_Serie, dsQryTransportadora_Serie,
               Recusa("ATENÇÃO: É necessário informar o campo \"Série Fora do Estado\"!",
                      "SERIE_TRANSPORTE_FORA_ESTADO", mtInformation));
}

void TDocumentosTransportadora::cxgConfigEmpresaExit(TComponent*) {
  if (EmEdicao(qryTransportadora_Serie)) qryTransportadora_Serie->Post();  // written on its post
  // Brings changes made in this grid into the MDF-e list, which reads the same rows.
  AbreSerieEmpresa();
  HabilitaExclusaoSerieEmpresa();
}

// ---- MDF-e --------------------------------------------------------------------------------------

void TDocumentosTransportadora::cbxGerarManifestoClick(TComponent*) {
  if (!AcionaEventoCbxManifesto) return;
  t_->GaranteEdicao();
  const bool gera = cbxGerarManifesto->Checked();
  // The text fields become read-only instead of disabled, so their content can still be selected;
  // the combo box below is treated the same way.
  for (TDBEdit* e : {edtRntrcManifesto, edtCategoriaPedido}) Editavel(e, gera);
  cbxTipoEmitente->SetReadOnly(!gera);
  cbxTipoEmitente->SetColor(gera ? clWindow : clMenu);
  // The grid and its buttons are truly disabled. The grid's menu needs no line here, because its
  // items test these buttons.
  for (TControl* c : std::initializer_list<TControl*>{cxGridSerieEmpresa, B_IncluiSerieEmpresa, B_ExcluiSerieEmpresa,
                                                      btnCategoriaPedido, cbxMDFeAutomatico})
    c->SetEnabled(gera);
  if (gera) {
    Campo("MDFE_GERAR")->SetValue(Variant(1.0));
    const Variant tipo = Campo("TIPO_EMITENTE")->Value();
    if (Vazio(tipo) || tipo.AsString() == "0") cbxTipoEmitente->SetKeyValue(Variant(0));
    // Switching the MDF-e off closes this list, so it has to be opened again here.
    AbreSerieEmpresa();
    // The loop above enabled the delete button regardless of content. This call, after the open,
    // takes that back when the list is empty, so the order must stay.
    HabilitaExclusaoSerieEmpresa();
    return;
  }
  cbxTipoEmitente->SetKeyValue(Variant(0));
  Campo("MDFE_GERAR")->SetValue(Variant(0.0));
  Campo("MDFE_SERIE")->Clear();
  // Goes back to 0, the code for "Nenhum" in the fixed list, and not to null.
  Campo("TIPO_EMITENTE")->SetValue(Variant(0.0));
  Campo("SEQUENCIAL_CATEGORIA_PEDIDO")->Clear();
  Campo("DESCRICAO_CATEGORIA_PEDIDO")->Clear();
  // Mirror of the CT-e rule: the number goes only when the CT-e is off as well.
  if (Campo("GERAR_CONHECIMENTO_TRANSPORTE")->AsInteger() == 0) Campo("RNTRC")->Clear();
  Campo("GERA_MDFE_AUTOMATICO")->SetValue(Variant(0.0));
  // Empties the grid on the screen without deleting anything; the companies' stored series
  // reappear when the MDF-e is switched on again.
  Q_SerieEmpresa->Close();
}

// Emitter type 2 forces the transporter type to NS and locks it. Changing to another type unlocks
// the box but leaves NS in the row until the user picks something else.
void TDocumentosTransportadora::cbxTipoEmitenteCloseUp(TComponent*) {
  if (Campo("TIPO_EMITENTE")->AsString() == "2") {
    t_->GaranteEdicao();
    Campo("TIPO_TRANSPORTADOR")->SetAsString("NS");
    dbTpTrnsp->SetEnabled(false);
  } else {
    dbTpTrnsp->SetEnabled(true);
  }
}

void TDocumentosTransportadora::btnCategoriaPedidoClick(TComponent*) {
  PesquisaNoCampo(edtCategoriaPedido,
                  "SELECT SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", DESCRICAO \"Descrição\" FROM "
                  "KORVA_VEN.CATEGORIA_PEDIDO WHERE MANIFESTO_ELETRONICO = 1 ORDER BY SEQUENCIAL_CATEGORIA_PEDIDO",
                  2, 3);
}

void TDocumentosTransportadora::edtCategoriaPedidoExit(TComponent*) {
  // Leaving the field while merely browsing must not start an edit, so nothing is checked then.
  if (!t_->Editando()) return;
  std::string descricao;
  // The category is optional: blank is accepted and shown as "<Nenhuma>".
  if (Vazio(Campo("SEQUENCIAL_CATEGORIA_PEDIDO")->Value())) {
    Campo("DESCRICAO_CATEGORIA_PEDIDO")->SetAsString(kNenhuma);
    return;
  }
  if (Le(kCategoria, Campo("SEQUENCIAL_CATEGORIA_PEDIDO")->Value(), &descricao)) {
    Campo("DESCRICAO_CATEGORIA_PEDIDO")->SetAsString(descricao);
    return;
  }
  MessageDlg("Categoria inválida ou não cadastrada.", mtWarning, {mbOK});
  // The rejected code itself stays in the field for the user to correct; just the description is
  // reset.
  Campo("DESCRICAO_CATEGORIA_PEDIDO")->SetAsString(kNenhuma);
  if (edtCategoriaPedido->CanFocus()) edtCategoriaPedido->SetFocus();
  // Stops whatever led to this exit rule, such as the rest of PesquisaNoCampo, with no second
  // message.
  throw EAbort();
}

// Companies without a series row of the carrier.
void TDocumentosTransportadora::B_IncluiSerieEmpresaClick(TComponent*) {
  if (!B_IncluiSerieEmpresa->Enabled()) return;
  // The search takes finished SQL text with no parameters, so the key is joined in as an integer.
  // A null key becomes 0, and so does text that is no number.
  const std::string chave = Chave().IsNull() ? std::string("0") : Chave().AsString();
  // The NOT EXISTS also leaves out companies that have a row through the CT-e tab. Those already
  // stand in this grid with an empty MDF-e series to fill in, and including them again would give
  // the company two rows.
  const Variant codigo = F_PesquisaGlobal5->Open(
      "SELECT E.CODIGO_EMPRESA \"Código Empresa\", E.RAZAO_SOCIAL \"Razão Social\" FROM KORVA_FIS.EMPRESA E "
      "WHERE NOT EXISTS (SELECT 1 FROM KORVA_VEN.TRANSPORTADORA_CTE C WHERE C.CODIGO_EMPRESA = E.CODIGO_EMPRESA "
      "AND C.SEQUENCIAL_TRANSPORTADORA = " + std::to_string(StrToIntDef(chave, 0)) + ") ORDER BY E.CODIGO_EMPRESA",
      1, 1, 1, pgWordSearch, "");
  if (Vazio(codigo)) return;
  std::string nome;
  Le(kRazaoSocial, codigo, &nome);
  // Append needs an open set, and the list may have been closed by switching the MDF-e off.
  if (!Q_SerieEmpresa->Active()) AbreSerieEmpresa();
  Q_SerieEmpresa->Append();
  Q_SerieEmpresa->FieldByName("CODIGO_EMPRESA")->SetValue(codigo);
  // Filled by hand so the grid shows the name at once; the insert statement does not write it.
  Q_SerieEmpresa->FieldByName("RAZAO_SOCIAL")->SetAsString(nome);
  Q_SerieEmpresa->Post();
  HabilitaExclusaoSerieEmpresa();
}

void TDocumentosTransportadora::B_ExcluiSerieEmpresaClick(TComponent*) {
  // The set can be closed here, unlike the CT-e list, so that is tested before asking whether it
  // is empty.
  if (!B_ExcluiSerieEmpresa->Enabled() || !Q_SerieEmpresa->Active() || Q_SerieEmpresa->IsEmpty()) return;
  if (MessageDlg("Excluir o Registro?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
  TQuery* q = Q_SerieEmpresa;
  // The counterpart of the CT-e delete: the row goes only if both CT-e series are null. With
  // SERIE_TRANSPORTE at 1, for example, the row stays and just SERIE_MDFE is emptied.
  if (q->FieldByName("SERIE_TRANSPORTE")->IsNull() && q->FieldByName("SERIE_TRANSPORTE_FORA_ESTADO")->IsNull()) {
    q->Delete();
  } else {
    EsvaziaSeries(q,
                  "Atenção a Série MDFe da empresa " + q->FieldByName("CODIGO_EMPRESA")->AsString() +
                      " será apenas modificada para vazia, e não poderá ser excluída " +
                      "pois existe série configurada para esta mesma empresa na aba \"Conhecimento de Transporte\"",
                  {"SERIE_MDFE"});
  }
  // Both branches leave a pending change in this data set, and this sends it to the database.
  AplicaSerieEmpresa();
  HabilitaExclusaoSerieEmpresa();
}

// Writes the pending MDF-e rows: a row still being typed is posted first so that it is included,
// and the pending changes are dropped only after ApplyUpdates has succeeded. A closed set has
// nothing to write.
void TDocumentosTransportadora::AplicaSerieEmpresa() {
  if (!Q_SerieEmpresa->Active()) return;
  if (EmEdicao(Q_SerieEmpresa)) Q_SerieEmpresa->Post();
  Q_SerieEmpresa->ApplyUpdates();
  Q_SerieEmpresa->CommitUpdates();
}

void TDocumentosTransportadora::cxGridSerieEmpresaExit(TComponent*) {
  if (EmEdicao(Q_SerieEmpresa)) AplicaSerieEmpresa();
  // The CT-e list reads the same table, so it is reopened after the write to show the current
  // rows.
  AbreSeries();
}

// Has to be called after whatever opens, fills or empties the list, since nothing here updates the
// button by itself.
void TDocumentosTransportadora::HabilitaExclusaoSerieEmpresa() {
  B_ExcluiSerieEmpresa->SetEnabled(Q_SerieEmpresa->Active() && !Q_SerieEmpresa->IsEmpty());
}

// The carrier kind form: the carrier row with its header, the checks before
// its post, its save with the kind relation, and the close question. The
// freight tabs are in entidade2_transportadora_frete.cpp.
#include "registry/agents_carriers/entidade2_transportadora.h"

#include "registry/agents_carriers/entidade2_transportadora_documentos.h"
#include "registry/agents_carriers/entidade2_transportadora_seguro.h"

#include <functional>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/forms/detail_grid_common.h"
#include "core/forms/global_form5.h"
#include "core/lookup/f_pesquisa_global2.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"
#include "registry/entities/mestre_entidade.h"
#include "registry/entities/relacao_tipo.h"

namespace {

// Edits the carrier row of one party, together with its freight lists, and saves it with the
// party's carrier kind. Mostra checks the current company and opens the form; the constructor
// declares the data sets, builds the controls and opens the carrier row, and FormShow then opens
// the lists by that row's key. Lookups go through Busca, edits through GaranteEdicao, and the
// checks run in QryTransportadoraBeforePost when the row is posted. Both the save button and the
// close question write pending freight rows first and then call GravaTransportadora. A party whose
// ATIVA is zero is shown with its controls disabled.
const char* const kColunas[] = {
    "SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "CEP", "UF", "CGC",
    "INSCRICAO_ESTADUAL", "TELEFONE", "FAX", "PLACA_VEICULO", "UF_PLACA", "ID_ENTIDADE", "CAPACIDADE_CARGA",
    "CODIGO_CONTA_CONTABIL", "CAPACIDADE_M3", "ID_CALCULO_FRETE_COMPRA", "GERA_CTRC", "ESPECIE", "SERIE",
    "SEQUENCIAL_CATEGORIA_ENTRADA", "NATUREZA_OPERACAO_DE", "NATUREZA_OPERACAO_FE", "ACEITA_OBS_SUBCONTRATO",
    "DESCONTAR_TAXA_MONITORAMENTO", "TAXA_MONITORAMENTO", "FORMA_DESCONTO", "TIPO_COMESTIVEL",
    "TIPO_NAO_COMESTIVEL", "GERAR_CONHECIMENTO_TRANSPORTE", "SERIE_TRANSPORTE", "SITUACAO_TRIBUTARIA_PIS_COFINS",
    "ALIQUOTA_PIS", "ALIQUOTA_COFINS", "SUBCONTRATADO", "TIPO_SUBCONTRATACAO", "ESPECIE_TITULO_PAGAR",
    "CODIGO_EMPENHO_PAGAR", "EMPRESA_LOCAL_PAGAR", "RNTRC", "ID_ENTIDADE_GERENTE", "MDFE_GERAR",
    "ENVIAR_EMAIL_TRANSPORTADORA", "ID_AUTO_TEXTO", "MDFE_SERIE", "TIPO_EMITENTE", "SEQUENCIAL_CATEGORIA_PEDIDO",
    "GERA_MDFE_AUTOMATICO", "SERIE_TRANSPORTE_FORA_ESTADO", "UTILIZA_SERIE_TRAN_FORA_ESTADO",
    "UTILIZA_SISTEMA_MONITORAMENTO", "TIPO_TRANSPORTADOR", "CODIGO_BANCO", "NUMERO_CARTAO", "TIPO_CARTAO",
    "NUMERO_CONTROLE", "PORTADOR_NOME", "OPERADORA_CELULAR", "TIPO_PROPRIEDADE", "RESIDE_DESDE", "PORTADOR_CPF",
    "PORTADOR_RG", "PORTADOR_DATA_NASCIMENTO", "STATUS"};

// ESPECIE1 and ESPECIE2 hold the internal key of the title kind. The codes CODIGO_ESPECIE1 and
// CODIGO_ESPECIE2 come from the query's joins and are left out of this list because the table is
// not written with them.
const char* const kColunasRateio[] = {"ID_RATEIO_VALOR_FRETE_COMPRA", "SEQUENCIAL_TRANSPORTADORA",
                                      "CODIGO_EMPRESA", "PERCENTUAL1", "ESPECIE1", "PERCENTUAL2", "ESPECIE2"};
// Only the keys of the two freight calculations are written; their descriptions and the company's
// name are joined in for display.
const char* const kColunasFreteVenda[] = {"ID_TRANSPORTADORA_FRETE_VENDA", "SEQUENCIAL_TRANSPORTADORA",
                                          "CODIGO_EMPRESA", "ID_CALCULO_FRETE", "ID_CALCULO_TRANSBORDO"};

// The joined columns, such as NUMERO_CONTA, CODIGO_GERENTE and CODIGO_ESPECIE, are not in
// kColunas: they are what the user types or reads, and the before-post step turns them into the
// stored keys. Each join carries (+), so a carrier with no bank or no manager still returns its
// row; an inner join would make it look as if the party had no carrier row at all.
const char kSelect[] =
    "SELECT /*PRG # 6003*/ T.*, CF.DESCRICAO DESCRICAO_CALCULO_FRETE, CFC.DESCRICAO DESCRICAO_CALCULO_FRETE_COMPRA, "
    "CC.CONTA NUMERO_CONTA, CC.DESCRICAO DESCRICAO_CONTA_CONTABIL, CNE.DESCRICAO DESCRICAO_CATEGORIA, "
    "NDE.NOME NOME_NATUREZA_DE, NFE.NOME NOME_NATUREZA_FE, ST.DESCRICAO DESC_SITUACAO_PIS_COFIS, "
    "EM.RAZAO_SOCIAL DESCRICAO_LOCAL_PAGAR, ET.CODIGO_ESPECIE, ET.DESCRICAO DESCRICAO_ESPECIE_TITULO, "
    "EP.DESCRICAO DESCRICAO_EMPENHO, G.CODIGO_ENTIDADE CODIGO_GERENTE, G.NOME NOME_GERENTE, "
    "CP.DESCRICAO DESCRICAO_CATEGORIA_PEDIDO, AT.NOME DESCRICAO_AUTO_TEXTO, B.NOME DESCRICAO_BANCO "
    "FROM KORVA_VEN.TRANSPORTADORA T, KORVA_VEN.CALCULO_FRETE CF, KORVA_VEN.CALCULO_FRETE CFC, "
    "KORVA_FIS.CONTA_CONTABIL CC, KORVA_MAT.CATEGORIA_NOTA_ENTRADA CNE, KORVA_MAT.NATUREZA_OPERACAO NDE, "
    "KORVA_MAT.NATUREZA_OPERACAO NFE, KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS ST, KORVA_FIS.EMPRESA EM, "
    "KORVA_FIN.ESPECIE_TITULO ET, KORVA_GER.EMPENHO EP, KORVA_VEN.ENTIDADE G, KORVA_VEN.CATEGORIA_PEDIDO CP, "
    "KORVA.AUTO_TEXTO AT, KORVA_FIN.BANCO B "
    "WHERE CF.ID_CALCULO_FRETE(+) = T.ID_CALCULO_FRETE_COMPRA AND CFC.ID_CALCULO_FRETE(+) = T.ID_CALCULO_FRETE_COMPRA "
    "AND CC.CODIGO_CONTA_CONTABIL(+) = T.CODIGO_CONTA_CONTABIL "
    "AND CNE.SEQUENCIAL_CATEGORIA_ENTRADA(+) = T.SEQUENCIAL_CATEGORIA_ENTRADA "
    "AND NDE.CODIGO_NATUREZA_OPERACAO(+) = T.NATUREZA_OPERACAO_DE "
    "AND NFE.CODIGO_NATUREZA_OPERACAO(+) = T.NATUREZA_OPERACAO_FE "
    "AND ST.CODIGO_SITUACAO_PIS_COFINS(+) = T.SITUACAO_TRIBUTARIA_PIS_COFINS "
    "AND EM.CODIGO_EMPRESA(+) = T.EMPRESA_LOCAL_PAGAR "
    "AND ET.SEQUENCIAL_ESPECIE_TITULO(+) = T.ESPECIE_TITULO_PAGAR AND EP.CODIGO_EMPENHO(+) = T.CODIGO_EMPENHO_PAGAR "
    "AND G.ID_ENTIDADE(+) = T.ID_ENTIDADE_GERENTE "
    "AND CP.SEQUENCIAL_CATEGORIA_PEDIDO(+) = T.SEQUENCIAL_CATEGORIA_PEDIDO AND AT.ID_AUTO_TEXTO(+) = T.ID_AUTO_TEXTO "
    "AND B.CODIGO_BANCO(+) = T.CODIGO_BANCO AND T.ID_ENTIDADE = :ID_ENTIDADE";

// The company comes from the database session through PKG_KORVA, not from a parameter, so the
// answer depends on the connection's current company.
const char kEmpresaAtual[] =
    "SELECT CGC FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA";
// The manager must be a party of type F. The same condition stands in kIdGerente and in the
// btnGerente lookup, and the three must stay alike, or a code accepted in one place would be
// refused in another.
const char kGerente[] =
    "SELECT E.NOME FROM KORVA_VEN.ENTIDADE E WHERE E.CODIGO_ENTIDADE = :CODIGO AND E.TIPO_ENTIDADE = 'F'";
const char kIdGerente[] =
    "SELECT E.ID_ENTIDADE FROM KORVA_VEN.ENTIDADE E WHERE E.CODIGO_ENTIDADE = :CODIGO AND E.TIPO_ENTIDADE = 'F'";
const char kEmpresa[] = "SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO";
const char kEspecie[] = "SELECT DESCRICAO FROM KORVA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :CODIGO";
// The user works with CODIGO_ESPECIE but the carrier stores SEQUENCIAL_ESPECIE_TITULO. This is the
// step from one to the other, beside kEspecie, which gives the description.
const char kSequencialEspecie[] =
    "SELECT SEQUENCIAL_ESPECIE_TITULO FROM KORVA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :CODIGO";
// A commitment counts only when it is active and financial, its group is of type R or I, and its
// code, taken as text, equals the number of an account with no child accounts. A code that fails
// any of these is simply not found.
const char kEmpenho[] =
    "SELECT /*PRG # 6003*/ E.DESCRICAO FROM KORVA_GER.EMPENHO E, KORVA_GER.GRUPO_EMPENHO G, "
    "KORVA_FIS.CONTA_CONTABIL CC WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND "
    "TO_CHAR(E.CODIGO_EMPENHO) = CC.CONTA AND G.TIPO IN ('R', 'I') AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND "
    "KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0 AND E.CODIGO_EMPENHO = :CODIGO "
    "ORDER BY E.DESCRICAO";
// The MDF-e series of the carrier, by its key: a carrier not yet stored is
// found by the key of the row being edited.
const char kSerieMdfe[] =
    "SELECT COUNT(*) FROM KORVA_VEN.TRANSPORTADORA_CTE C, KORVA_FIS.EMPRESA E WHERE "
    "E.CODIGO_EMPRESA = C.CODIGO_EMPRESA AND C.SEQUENCIAL_TRANSPORTADORA = :CODIGO AND C.SERIE_MDFE IS NOT NULL";

// Null and empty text count alike, because a cleared edit can leave either one.
bool Vazio(const Variant& v) { return v.IsNull() || v.AsString().empty(); }

// Reads null or empty as 0, so the rules receive a plain number and can't tell a missing series
// from a series 0.
double Numero(TField* f) { return f->IsNull() || f->AsString().empty() ? 0 : f->AsFloat(); }

}  // namespace

// The order matters: the data sets come before the controls bound to them, and both B_Grava and
// ativa_ are set before the query opens, because a data change calls AtualizaBotaoGrava, which
// reads both. The party's ID_ENTIDADE is taken once from the master here, so one form serves one
// party.
TF_Entidade2_Transportadora::TF_Entidade2_Transportadora(TComponent* owner, TMestreEntidade* master)
    : TF_Entidade2_TipoBase(owner), master_(master) {
  SetName("F_Entidade2_Transportadora");
  SetCaption("Detalhes Transportadora");
  SetWidth(900);
  SetHeight(640);
  CriaDados();
  CriaControles();
  OnShow = std::bind_front(&TF_Entidade2_Transportadora::FormShow, this);
  OnCloseQuery = std::bind_front(&TF_Entidade2_Transportadora::FormCloseQuery, this);
  ativa_ = master_->CampoEntidade("ATIVA")->AsInteger() != 0;
  QryTransportadora->ParamByName("ID_ENTIDADE")->SetValue(master_->CampoEntidade("ID_ENTIDADE")->Value());
  QryTransportadora->Open();
}

// Refuses to open when the session's company has no row in EMPRESA: it shows the message and
// returns true without creating the form. Otherwise the result is that of ShowKindFormModal.
bool TF_Entidade2_Transportadora::Mostra(TComponent* owner, TMestreEntidade* master, TTipo tipo) {
  // The form's lookups, series and card calls are the current company's.
  auto empresa = ConsultaCadastro(kEmpresaAtual);
  empresa->Open();
  if (empresa->IsEmpty()) {
    MessageDlg("ATENÇÃO! A empresa atual não está cadastrada; os dados da transportadora não podem ser abertos.",
               mtError, {mbOK});
    return true;
  }
  return ShowKindFormModal<TF_Entidade2_Transportadora>(owner, master, tipo);
}

// Declares three data sets: the carrier row, the purchase freight split and the sales freight. The
// two lists hang on the carrier's key and are opened later by FormShow, while the carrier hangs on
// the party through the master's data set.
void TF_Entidade2_Transportadora::CriaDados() {
  // No key sequence is declared here, unlike for the two lists, because
  // QryTransportadoraAfterInsert chooses the carrier's key itself.
  const TDeclaredDataSet transportadora = DeclareDataSet(
      this, {.query_name = "QryTransportadora",
             .update_name = "UpdQryTransportadora",
             .source_name = "DsqryTransportadora",
             .select = kSelect,
             .write = TableWriteStatements("KORVA_VEN.TRANSPORTADORA", kColunas, "SEQUENCIAL_TRANSPORTADORA",
                                           "/*PRG # 6003*/"),
             .parent = master_->FonteEntidade()->DataSet(),
             .parent_key = "ID_ENTIDADE",
             .after_insert = DataSetHandler(this, &TF_Entidade2_Transportadora::QryTransportadoraAfterInsert),
             .before_post = DataSetHandler(this, &TF_Entidade2_Transportadora::QryTransportadoraBeforePost)});
  QryTransportadora = transportadora.query;
  DsqryTransportadora = transportadora.source;
  // A field change or a change of state can both alter whether there is something to save, so the
  // button is re-evaluated on each data change.
  DsqryTransportadora->OnDataChange = [this](TDataSource*, TField*) { AtualizaBotaoGrava(); };

  // ESPECIE_TITULO is joined twice, once for each share of the split, so a row can show two
  // different title kinds. Ordering by the row's key after the company keeps several rows of one
  // company in a steady order.
  const TDeclaredDataSet rateio = DeclareDataSet(
      this,
      {.query_name = "Q_Rateio_Frete_Compra",
       .update_name = "Upd_Rateio_Frete_Compra",
       .source_name = "DS_Rateio_Frete_Compra",
       .select = "SELECT R.*, E1.CODIGO_ESPECIE CODIGO_ESPECIE1, E2.CODIGO_ESPECIE CODIGO_ESPECIE2 "
                 "FROM KORVA_VEN.RATEIO_VALOR_FRETE_COMPRA R, KORVA_FIN.ESPECIE_TITULO E1, "
                 "KORVA_FIN.ESPECIE_TITULO E2 WHERE E1.SEQUENCIAL_ESPECIE_TITULO(+) = R.ESPECIE1 AND "
                 "E2.SEQUENCIAL_ESPECIE_TITULO(+) = R.ESPECIE2 AND "
                 "R.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA ORDER BY R.CODIGO_EMPRESA, "
                 "R.ID_RATEIO_VALOR_FRETE_COMPRA",
       .write = TableWriteStatements("KORVA_VEN.RATEIO_VALOR_FRETE_COMPRA", kColunasRateio,
                                     "ID_RATEIO_VALOR_FRETE_COMPRA"),
       .key_sequence = "KORVA_VEN.SQ_RATEIO_VALOR_FRETE_COMPRA",
       .key = "ID_RATEIO_VALOR_FRETE_COMPRA",
       .after_insert = DataSetHandler(this, &TF_Entidade2_Transportadora::Q_Rateio_Frete_CompraAfterInsert),
       .before_post = DataSetHandler(this, &TF_Entidade2_Transportadora::Q_Rateio_Frete_CompraBeforePost),
       .write_each_change = true});
  Q_Rateio_Frete_Compra = rateio.query;
  DS_Rateio_Frete_Compra = rateio.source;
  // A change in the split also re-evaluates the button, but the test made there looks at the
  // carrier row alone.
  DS_Rateio_Frete_Compra->OnDataChange = [this](TDataSource*, TField*) { AtualizaBotaoGrava(); };

  // CALCULO_FRETE is joined under two aliases, C for the freight and T for the transshipment,
  // since a row may name a different calculation for each.
  const TDeclaredDataSet venda = DeclareDataSet(
      this,
      {.query_name = "Q_Transportadora_Frete_Venda",
       .update_name = "Upd_Transportadora_Frete_Venda",
       .source_name = "DS_Transportadora_Frete_Venda",
       .select = "SELECT V.*, E.RAZAO_SOCIAL NOME_EMPRESA, C.DESCRICAO DESCRICAO_CALCULO_FRETE, "
                 "T.DESCRICAO DESCRICAO_CALCULO_TRANSBORDO FROM KORVA_VEN.TRANSPORTADORA_FRETE_VENDA V, "
                 "KORVA_FIS.EMPRESA E, KORVA_VEN.CALCULO_FRETE C, KORVA_VEN.CALCULO_FRETE T WHERE "
                 "E.CODIGO_EMPRESA(+) = V.CODIGO_EMPRESA AND C.ID_CALCULO_FRETE(+) = V.ID_CALCULO_FRETE AND "
                 "T.ID_CALCULO_FRETE(+) = V.ID_CALCULO_TRANSBORDO AND "
                 "V.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA ORDER BY V.CODIGO_EMPRESA, "
                 "V.ID_TRANSPORTADORA_FRETE_VENDA",
       .write = TableWriteStatements("KORVA_VEN.TRANSPORTADORA_FRETE_VENDA", kColunasFreteVenda,
                                     "ID_TRANSPORTADORA_FRETE_VENDA"),
       .key_sequence = "KORVA_VEN.SQ_TRANSPORTADORA_FRETE_VENDA",
       .key = "ID_TRANSPORTADORA_FRETE_VENDA",
       .after_insert = DataSetHandler(this, &TF_Entidade2_Transportadora::Q_Transportadora_Frete_VendaAfterInsert),
       .before_post = DataSetHandler(this, &TF_Entidade2_Transportadora::Q_Transportadora_Frete_VendaBeforePost),
       .write_each_change = true});
  Q_Transportadora_Frete_Venda = venda.query;
  DS_Transportadora_Frete_Venda = venda.source;
}

// Lays out the toolbar, the header and the tabs, then hands the tabs to the methods and objects
// that fill them. It relies on CriaDados having set the sources, which are passed to the controls
// as they are created.
void TF_Entidade2_Transportadora::CriaControles() {
  const KindFormToolBar bar = CreateKindFormToolBar(this);
  B_Grava = bar.B_Grava;
  B_Sair = bar.B_Sair;
  B_Grava->OnClick = std::bind_front(&TF_Entidade2_Transportadora::B_GravaClick, this);
  // Only the modal result is set: the question about unsaved changes is left to FormCloseQuery, so
  // it is not asked twice.
  B_Sair->OnClick = [this](TComponent*) { SetModalResult(mrCancel); };

  // The header: the party, plate, capacities and manager.
  auto* ds = DsqryTransportadora;
  auto* cabecalho = NewChild<TPanel>(this, this, "Panel1");
  cabecalho->SetAlign(alTop);
  cabecalho->SetHeight(96);
  NovoControle<TLabel>(this, cabecalho, "Label1", "Transportadora");
  NovoControleDados<TDBText>(this, cabecalho, "DBText1", master_->FonteEntidade(), "CODIGO_ENTIDADE");
  NovoControleDados<TDBText>(this, cabecalho, "DBText2", master_->FonteEntidade(), "NOME");
  NovoControle<TLabel>(this, cabecalho, "Label2", "Placa Veículo");
  DBEdit_Placa = NovoControleDados<TDBEdit>(this, cabecalho, "DBEdit1", ds, "PLACA_VEICULO");
  DBEdit_Placa->SetCharCase(ecUpperCase);
  NovoControle<TLabel>(this, cabecalho, "Label8", "UF");
  NovoControleDados<TDBEdit>(this, cabecalho, "DBEdit8", ds, "UF_PLACA")->SetCharCase(ecUpperCase);
  NovoControle<TLabel>(this, cabecalho, "Label3", "Capacidade Carga (Kg)");
  NovoControleDados<TDBEdit>(this, cabecalho, "DBEdit9", ds, "CAPACIDADE_CARGA");
  NovoControle<TLabel>(this, cabecalho, "Label5", "Capacidade (m³)");
  NovoControleDados<TDBEdit>(this, cabecalho, "DBEdit13", ds, "CAPACIDADE_M3");  // DBEdit10 is the card number
  NovoControle<TLabel>(this, cabecalho, "Label6", "Gerente");
  // CODIGO_GERENTE is a joined column, so the code typed here is not what gets stored; the
  // before-post step resolves it to ID_ENTIDADE_GERENTE.
  edtGerente = NovoControleDados<TDBEdit>(this, cabecalho, "edtGerente", ds, "CODIGO_GERENTE");
  btnGerente = NovoControle<TSpeedButton>(this, cabecalho, "btnGerente", "...");
  NovoControleDados<TDBText>(this, cabecalho, "DBText3", ds, "NOME_GERENTE");
  NovoControle<TLabel>(this, cabecalho, "Label7", "Conta Contábil");
  NovoControleDados<TDBEdit>(this, cabecalho, "DBEdit11", ds, "NUMERO_CONTA");
  NovoControleDados<TDBText>(this, cabecalho, "DBText4", ds, "DESCRICAO_CONTA_CONTABIL");
  // Three lines: the party with its whole name; plate and capacities; the
  // manager and the account, each with its description.
  struct Lugar {
    const char* nome;
    int x, y, w, h;
  };
  // The controls are found again by name, so each name in the table must match one created above;
  // a misspelt one would give a null pointer to SetBounds. Labels sit 4 pixels lower than the
  // edits of their line, 38 against 34, so that a 17-high text lines up with a 23-high edit. A
  // control added to the header needs its place here too.
  for (const Lugar& l : {Lugar{"Label1", 8, 10, 100, 17}, {"DBText1", 112, 10, 60, 17},
                         {"DBText2", 176, 10, 560, 17}, {"Label2", 8, 38, 100, 17}, {"DBEdit1", 112, 34, 100, 23},
                         {"Label8", 228, 38, 24, 17}, {"DBEdit8", 256, 34, 40, 23}, {"Label3", 316, 38, 150, 17},
                         {"DBEdit9", 470, 34, 90, 23}, {"Label5", 580, 38, 110, 17}, {"DBEdit13", 694, 34, 70, 23},
                         {"Label6", 8, 66, 100, 17}, {"edtGerente", 112, 62, 100, 23}, {"btnGerente", 214, 62, 23, 23},
                         {"DBText3", 242, 66, 220, 17}, {"Label7", 470, 66, 100, 17}, {"DBEdit11", 574, 62, 100, 23},
                         {"DBText4", 680, 66, 300, 17}})
    static_cast<TControl*>(FindComponent(l.nome))->SetBounds(l.x, l.y, l.w, l.h);
  edtGerente->OnExit = std::bind_front(&TF_Entidade2_Transportadora::edtGerenteExit, this);
  edtGerente->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3) btnGerente->Click();
  };
  // Writes the chosen code to CODIGO_GERENTE through Pesquisa, which then runs edtGerenteExit to
  // fill in the name.
  btnGerente->OnClick = [this](TComponent*) {
    Pesquisa(edtGerente,
             "SELECT CODIGO_ENTIDADE \"Código\", NOME \"Nome\", CPF_CNPJ \"CPF\" FROM KORVA_VEN.ENTIDADE "
             "WHERE TIPO_ENTIDADE = 'F' ORDER BY NOME",
             "CODIGO_GERENTE");
  };

  PageControl1 = NewChild<TPageControl>(this, this, "PageControl1");
  PageControl1->SetAlign(alClient);
  auto aba = [this](TPageControl* pc, const std::string& nome, const std::string& legenda) {
    auto* t = new TTabSheet(this);
    t->SetName(nome);
    t->SetCaption(legenda);
    t->SetPageControl(pc);
    return t;
  };
  // The names are more than labels: PageControl1Change compares with tsFreteVenda and passes the
  // active page's name to Documentos. The creation order also counts, since pages are selected by
  // index, 0 being Frete Compra and 1 Frete Venda.
  TTabSheet* compra = aba(PageControl1, "tsFreteCompra", "Frete Compra");
  TTabSheet* venda = aba(PageControl1, "tsFreteVenda", "Frete Venda");
  TTabSheet* cte = aba(PageControl1, "tsConhecimento", "Conhecimento de Transporte");
  TTabSheet* mdfe = aba(PageControl1, "tsManifesto", "Manifesto de Documentos Fiscais");
  TTabSheet* monitoramento = aba(PageControl1, "tsMonitoramento", "Monitoramento Viagem");
  PageControl1->OnChange = std::bind_front(&TF_Entidade2_Transportadora::PageControl1Change, this);
  CriaFreteCompra(compra);
  CriaFreteVenda(venda);

  // Documentos must be built before Seguros, which is placed on the pgConhecimento page control
  // that Documentos owns up to that point.
  Documentos = new TDocumentosTransportadora(this, cte, mdfe, monitoramento);
  Seguros = new TSeguroTransportadora(this, Documentos->pgConhecimento);
}

// The one test of whether the carrier row is being edited; it decides the state of B_Grava and
// guards the methods that write fields outside a post.
bool TF_Entidade2_Transportadora::Editando() const { return EmEdicao(QryTransportadora); }

// Call this before setting a field from code, because a field can't be written while its data set
// is only browsing. For a party with no carrier row yet, this is what starts the new row and so
// runs its defaults.
void TF_Entidade2_Transportadora::GaranteEdicao() {
  if (!Editando()) QryTransportadora->Edit();  // an empty data set inserts
}

// Leaves the button alone for an inactive party, whose controls FormShow has disabled; without the
// test a data change could touch it again.
void TF_Entidade2_Transportadora::AtualizaBotaoGrava() {
  if (ativa_) B_Grava->SetEnabled(Editando());
}

// Runs a query that takes :CODIGO and returns the wanted text in its first column. The description
// is cleared first, so the caller never keeps the text of an earlier code. An empty code gives
// Vazio without touching the database, which lets the rules tell "not filled in" from "filled in
// but unknown"; only the first row found is read.
TBusca TF_Entidade2_Transportadora::Busca(const std::string& sql, const Variant& codigo, std::string* descricao) {
  if (descricao) descricao->clear();
  if (Vazio(codigo)) return TBusca::Vazio;
  auto q = ConsultaCadastro(sql);
  q->ParamByName("CODIGO")->SetValue(codigo);
  q->Open();
  if (q->IsEmpty()) return TBusca::NaoEncontrado;
  if (descricao) *descricao = q->Fields(0)->AsString();
  return TBusca::Encontrado;
}

// Refreshes a joined description after its code changes. An unknown or empty code leaves the
// description blank, since Busca clears it and its result is not examined here; validity is judged
// at the post.
void TF_Entidade2_Transportadora::Descreve(const char* campo_codigo, const char* campo_descricao,
                                            const std::string& sql) {
  if (!Editando()) return;
  std::string descricao;
  Busca(sql, QryTransportadora->FieldByName(campo_codigo)->Value(), &descricao);
  QryTransportadora->FieldByName(campo_descricao)->SetAsString(descricao);
}

// Opens the search and writes the chosen code as if it had been typed. A search closed without a
// choice returns an empty code and leaves the row untouched, not even put in edit. The edit's exit
// handler is called by hand because the value was set by code, and that handler is what refreshes
// the description.
void TF_Entidade2_Transportadora::Pesquisa(TDBEdit* edit, const std::string& sql, const char* campo) {
  if (edit->CanFocus()) edit->SetFocus();
  const Variant codigo = F_PesquisaGlobal2->Open(sql, 1, 2, 1, pgWordSearch);
  if (Vazio(codigo)) return;
  GaranteEdicao();
  QryTransportadora->FieldByName(campo)->SetValue(codigo);
  if (edit->OnExit) edit->OnExit(edit);
}

void TF_Entidade2_Transportadora::FormShow(TComponent*) {
  // The mask follows the party's country. With CODIGO_PAIS 55 the fifth character after the
  // letters and space may be a letter or a digit, so both ABC 1234 and ABC 1D23 fit; other
  // countries get three letters and three digits.
  QryTransportadora->FieldByName("PLACA_VEICULO")
      ->SetEditMask(master_->CampoEntidade("CODIGO_PAIS")->AsInteger() == 55 ? "LLL 0A00" : "LLL 000");
  // The lists can be opened only now that the carrier row has been read. For a party without one
  // the key is null, and a comparison with null matches no row, so the lists start empty.
  const Variant chave = QryTransportadora->FieldByName("SEQUENCIAL_TRANSPORTADORA")->Value();
  for (TQuery* q : {Q_Rateio_Frete_Compra, Q_Transportadora_Frete_Venda}) {
    q->Close();
    q->ParamByName("SEQUENCIAL_TRANSPORTADORA")->SetValue(chave);
    q->Open();
  }
  Lbl_StatusGrid2->SetCaption("");
  PageControl1->SetActivePageIndex(0);
  Seguros->Mostra();
  Documentos->Mostra();
  // This runs over the whole form, so the finer states are set after it: the series deletion and
  // the subcontracting controls would otherwise be overwritten.
  HabilitaControles(this, ativa_);
  if (ativa_) Documentos->HabilitaExclusaoSerieEmpresa();
  MostraSubcontratacao();
  if (ativa_) {
    // The handlers are run once by hand so that the controls depending on these check boxes match
    // the loaded row before the user has clicked anything.
    DBCheckBox1Click(this);
    CbDescontarTaxaMonitoramentoClick(this);
    controlaCheckEnvEmail();
    // Nothing has been changed yet, so saving starts disabled; AtualizaBotaoGrava turns it on when
    // the row enters edit. It comes last, after the calls that could change the button.
    B_Grava->SetEnabled(false);
  } else {
    // The whole form was disabled above, exit button included, so it is turned on again or the
    // user could not leave by it.
    B_Sair->SetEnabled(true);
  }
}

void TF_Entidade2_Transportadora::PageControl1Change(TComponent*) {
  // For an inactive party the documents part is not told of the page change, so whatever it
  // prepares for editing is not run.
  if (ativa_ && PageControl1->ActivePage()) Documentos->EntraNaPagina(PageControl1->ActivePage()->Name());
  // CanFocus is tested because focusing a control that is hidden or disabled is an error, and the
  // grid is disabled for an inactive party.
  if (PageControl1->ActivePage() && PageControl1->ActivePage()->Name() == "tsFreteVenda" && DBGrid2->CanFocus()) {
    DBGrid2->SetFocus();
    DBGrid2->SetSelectedIndex(0);
  }
}

// Looks up the name only while the row is in edit, so merely tabbing through the field changes
// nothing. An unknown code blanks the name, warns and takes the focus back, but the code stays for
// correction; an empty code blanks the name without a warning.
void TF_Entidade2_Transportadora::edtGerenteExit(TComponent*) {
  if (!Editando()) return;
  std::string nome;
  const TBusca busca = Busca(kGerente, QryTransportadora->FieldByName("CODIGO_GERENTE")->Value(), &nome);
  QryTransportadora->FieldByName("NOME_GERENTE")->SetAsString(nome);
  if (busca == TBusca::NaoEncontrado) {
    MessageDlg("ATENÇÃO! Gerente não localizado, por favor verifique!", mtWarning, {mbOK});
    if (edtGerente->CanFocus()) edtGerente->SetFocus();
  }
}

// The rest of a new carrier row: its key, a copy of the
// party's name, address and documents, and the form's defaults.
void TF_Entidade2_Transportadora::QryTransportadoraAfterInsert() {
  auto f = [this](const char* c) { return QryTransportadora->FieldByName(c); };
  auto m = [this](const char* c) { return master_->CampoEntidade(c)->Value(); };
  f("ID_ENTIDADE")->SetValue(m("ID_ENTIDADE"));
  // The party's code is the carrier's key; a code another party's carrier
  // row already holds as its key gets the next key of the sequence instead
  // (the row could not be written).
  Variant chave = m("CODIGO_ENTIDADE");
  if (Busca("SELECT ID_ENTIDADE FROM KORVA_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = :CODIGO", chave) ==
      TBusca::Encontrado)
    chave = Variant(ProximoSequencial("KORVA_VEN.SQ_TRANSPORTADORA"));
  f("SEQUENCIAL_TRANSPORTADORA")->SetValue(chave);
  // The left name is the carrier's column and the right one the party's, and they differ for some,
  // such as CGC from CPF_CNPJ. The values are copied once, at insertion, so a later change to the
  // party does not reach the carrier through this method.
  const std::pair<const char*, const char*> copias[] = {
      {"RAZAO_SOCIAL", "NOME"}, {"ENDERECO", "ENDERECO"}, {"NUMERO", "NUMERO"}, {"BAIRRO", "BAIRRO"},
      {"CIDADE", "CIDADE"}, {"CEP", "CEP"}, {"UF", "UF"}, {"CGC", "CPF_CNPJ"},
      {"INSCRICAO_ESTADUAL", "RG_INSCRICAO"}, {"TELEFONE", "FONE"}, {"FAX", "FAX"}};
  for (const auto& [coluna, origem] : copias) f(coluna)->SetValue(m(origem));
  // These flags and amounts start at 0 rather than null, so a new row has a definite "no" in each
  // check box before the user touches it.
  for (const char* zero : {"CAPACIDADE_CARGA", "CAPACIDADE_M3", "GERA_CTRC", "DESCONTAR_TAXA_MONITORAMENTO",
                           "TAXA_MONITORAMENTO", "TIPO_COMESTIVEL", "TIPO_NAO_COMESTIVEL",
                           "GERAR_CONHECIMENTO_TRANSPORTE", "SUBCONTRATADO", "MDFE_GERAR", "GERA_MDFE_AUTOMATICO",
                           "ENVIAR_EMAIL_TRANSPORTADORA", "UTILIZA_SERIE_TRAN_FORA_ESTADO",
                           "UTILIZA_SISTEMA_MONITORAMENTO"})
    f(zero)->SetValue(Variant(0.0));
  f("ACEITA_OBS_SUBCONTRATO")->SetValue(Variant(1.0));
  f("FORMA_DESCONTO")->SetAsString("R");
  f("TIPO_TRANSPORTADOR")->SetAsString("NS");
}

// The seven groups of checks: the values are read here, the rules decide.
void TF_Entidade2_Transportadora::QryTransportadoraBeforePost() {
  // The card combos are written to the row first, so that their values are part of this same post.
  GravaCombosCartao();
  auto f = [this](const char* c) { return QryTransportadora->FieldByName(c); };
  TValoresTransportadora v;
  // The accounting account by its number.
  const std::string numero = f("NUMERO_CONTA")->AsString();
  // Stays null when no number is typed, and the null is written further down, so clearing the
  // number on screen also clears the stored account.
  Variant codigo_conta = Variant::Null();
  if (!numero.empty()) {
    auto q = ConsultaCadastro(
        "SELECT CODIGO_CONTA_CONTABIL, KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CODIGO_CONTA_CONTABIL) FILHOS "
        "FROM KORVA_FIS.CONTA_CONTABIL WHERE CONTA = :NUMERO_CONTA");
    q->ParamByName("NUMERO_CONTA")->SetAsString(numero);
    q->Open();
    // With no number typed this line is not reached and v.conta keeps its initial value, so an
    // absent account is kept apart from an unknown one.
    v.conta = q->IsEmpty() ? TBusca::NaoEncontrado : TBusca::Encontrado;
    if (!q->IsEmpty()) {
      // An account with child accounts is a grouping one; the flag is handed to the rules along
      // with the result of the search.
      v.conta_com_filhos = q->FieldByName("FILHOS")->AsInteger() > 0;
      codigo_conta = q->FieldByName("CODIGO_CONTA_CONTABIL")->Value();
    }
  }
  v.gerar_cte = f("GERAR_CONHECIMENTO_TRANSPORTE")->AsInteger() == 1;
  v.serie_transporte = Numero(f("SERIE_TRANSPORTE"));
  v.serie_fora_estado = f("UTILIZA_SERIE_TRAN_FORA_ESTADO")->AsInteger() == 1;
  v.serie_transporte_fora_estado = Numero(f("SERIE_TRANSPORTE_FORA_ESTADO"));
  v.situacao_pis_cofins = f("SITUACAO_TRIBUTARIA_PIS_COFINS")->AsString();
  // The tax situation is looked up only when the transport document is to be generated; otherwise
  // its search result and operation keep their initial values.
  if (v.gerar_cte)
    v.situacao_pis_cofins_busca = LeSituacaoPisCofins(f("SITUACAO_TRIBUTARIA_PIS_COFINS")->Value(), &v.operacao_pis_cofins);
  v.subcontratado = f("SUBCONTRATADO")->AsInteger() == 1;
  v.tipo_subcontratacao = f("TIPO_SUBCONTRATACAO")->AsString();
  std::string empresa, especie, empenho, sequencial_especie;
  // The payment data are searched only for the kinds of subcontracting that SubcontratacaoPaga
  // accepts. For the others, the company, title kind and commitment are neither looked up nor
  // rewritten.
  if (SubcontratacaoPaga(v.tipo_subcontratacao)) {
    v.empresa_local = Busca(kEmpresa, f("EMPRESA_LOCAL_PAGAR")->Value(), &empresa);
    v.especie_titulo = Busca(kEspecie, f("CODIGO_ESPECIE")->Value(), &especie);
    v.conta_financeira = Busca(kEmpenho, f("CODIGO_EMPENHO_PAGAR")->Value(), &empenho);
    Busca(kSequencialEspecie, f("CODIGO_ESPECIE")->Value(), &sequencial_especie);
  }
  std::string id_gerente;
  // Fetches the manager's ID_ENTIDADE, not the name, because the same result serves both the check
  // and the value stored at the end.
  v.gerente = Busca(kIdGerente, f("CODIGO_GERENTE")->Value(), &id_gerente);
  v.gerar_mdfe = f("MDFE_GERAR")->AsInteger() == 1;
  if (v.gerar_mdfe) {
    std::string series;
    Busca(kSerieMdfe, f("SEQUENCIAL_TRANSPORTADORA")->Value(), &series);
    // The query is a COUNT, which returns a row even when nothing matches, so finding a row proves
    // nothing and the number itself is tested: "0" means no series, "2" means there are some.
    v.possui_serie_mdfe = !series.empty() && series != "0";
  }
  v.rntrc = f("RNTRC")->AsString();
  v.tipo_emitente = f("TIPO_EMITENTE")->IsNull() ? 0 : f("TIPO_EMITENTE")->AsInteger();
  v.categoria_pedido = Numero(f("SEQUENCIAL_CATEGORIA_PEDIDO"));
  // The descriptions go to the row before the rules run, so the user sees what each typed code
  // stands for even if a rule then refuses the post.
  if (SubcontratacaoPaga(v.tipo_subcontratacao)) {
    f("DESCRICAO_LOCAL_PAGAR")->SetAsString(empresa);
    f("DESCRICAO_ESPECIE_TITULO")->SetAsString(especie);
    f("DESCRICAO_EMPENHO")->SetAsString(empenho);
  }
  // One broken rule is reported at a time, with the name of the field concerned. The page is
  // changed and a refused entry situation cleared before ExigeRegra is called, so those steps must
  // stay ahead of it.
  if (TRegra r = RegrasTransportadora(v)) {
    if (r->campo == "TIPO_SUBCONTRATACAO") PageControl1->SetActivePageIndex(1);
    // A situation of entry is not kept.
    if (r->campo == "SITUACAO_TRIBUTARIA_PIS_COFINS" && v.operacao_pis_cofins == "E") {
      f("SITUACAO_TRIBUTARIA_PIS_COFINS")->Clear();
      f("DESC_SITUACAO_PIS_COFIS")->Clear();
    }
    ExigeRegra(*this, DsqryTransportadora, r);
  }
  // From here on the typed codes become stored keys: the account number, for instance, becomes
  // CODIGO_CONTA_CONTABIL. This comes after the rules so that the keys are set from values already
  // checked.
  f("CODIGO_CONTA_CONTABIL")->SetValue(codigo_conta);
  if (SubcontratacaoPaga(v.tipo_subcontratacao))
    f("ESPECIE_TITULO_PAGAR")->SetAsString(sequencial_especie);
  else
    f("CODIGO_ESPECIE")->Clear();
  // Any result other than a manager found clears the link, so emptying the code on the form
  // removes the stored manager.
  if (v.gerente == TBusca::Encontrado)
    f("ID_ENTIDADE_GERENTE")->SetAsString(id_gerente);
  else
    f("ID_ENTIDADE_GERENTE")->Clear();
}

// Saves the row and the kind relation through GravaTipo, giving it the party's ID and the ID of
// the carrier kind from the master. The series must be applied first because kSerieMdfe counts
// them in the database, not on the screen.
bool TF_Entidade2_Transportadora::GravaTransportadora() {
  Documentos->AplicaSerieEmpresa();  // the MDF-e series check reads them
  return GravaTipo(QryTransportadora, master_->CampoEntidade("ID_ENTIDADE")->Value(),
                   master_->IdTipo(TTipo::Transportadora), "/*PRG # 6003*/", falha_gravacao_);
}

// Freight rows still in edit go first; if one is refused, or the carrier row is not saved, the
// modal result is not set and the form stays open with the data typed.
void TF_Entidade2_Transportadora::B_GravaClick(TComponent*) {
  if (!GravaFretesPendentes()) return;
  if (GravaTransportadora()) SetModalResult(mrOk);
}

// For an inactive party CanClose is left as received and nothing is asked. Otherwise the save is
// passed as a function, so the question can run the same GravaTransportadora as the button when it
// needs to save.
void TF_Entidade2_Transportadora::FormCloseQuery(TComponent*, bool& CanClose) {
  if (!ativa_) return;
  // Freight rows still being edited are written before the form closes;
  // one refused keeps the form open.
  if (!GravaFretesPendentes()) {
    CanClose = false;
    return;
  }
  PerguntaAoFechar(QryTransportadora, CanClose, [this]() { return GravaTransportadora(); });
}

namespace {

// Registers the form for the carrier kind as the program starts, when this constant is
// constructed. Nothing here reads it afterwards; its construction is what makes Mostra reachable
// by kind.
const TKindFormRegistration kTransportadora(TTipo::Transportadora, {.show = TF_Entidade2_Transportadora::Mostra});

}  // namespace

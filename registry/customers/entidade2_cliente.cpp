// The customer kind form: the customer record, its defaults and checks, its
// save inside the master's transaction (one unit: a save that fails keeps
// nothing) and its close question.
#include "registry/customers/entidade2_cliente.h"

#include <memory>
#include <set>
#include <utility>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/forms/global_form5.h"
#include "core/forms/refusal.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/customers/cliente_abas.h"
#include "registry/customers/cliente_comercial_abas.h"
#include "registry/customers/cliente_agentes.h"
#include "registry/customers/cliente_contabilidade.h"
#include "registry/customers/cliente_credito.h"
#include "registry/customers/cliente_locais_entrega.h"
#include "registry/customers/cliente_dados_pessoais.h"
#include "registry/customers/cliente_enderecos.h"
#include "registry/customers/cliente_menus.h"
#include "registry/customers/cliente_preferencias.h"
#include "registry/customers/cliente_secoes_contatos.h"
#include "registry/customers/regras_cliente.h"
#include "registry/entities/consulta.h"
#include "registry/entities/consultas_externas.h"
#include "registry/entities/form_parts.h"
#include "registry/entities/mestre_entidade.h"
#include "registry/entities/relacao_tipo.h"

namespace {

// Runs a modal form over one customer row that belongs to the entity held by the master form. The
// constructor declares the dataset, builds the controls bound to it, then opens the row or inserts
// one filled from the master. Typed codes become stored keys, and the rules judge them, just
// before the row is posted. Both the save button and the close question save through GravaCliente,
// which clears the update cache only after the commit. FormShow settles whether the form is
// read-only, and the save button, the focus and the close question follow that flag.
const char* const kTag = "/*PRG#4358*/";

// The columns the form writes into KORVA_FIN.CLIENTE, keyed by ID_ENTIDADE.
const char* const kColunas[] = {
    "ID_ENTIDADE", "CODIGO_CLIENTE", "SEQUENCIAL_REGIAO_VENDA", "SEQUENCIAL_SITUACAO_CLIENTE",
    "CODIGO_CONTA_CONTABIL", "RAZAO_SOCIAL", "NOME_FANTAZIA", "ENDERECO", "NUMERO", "BAIRRO", "CGC",
    "INSCRICAO_ESTADUAL", "E_MAIL", "FONE", "FAX", "CEP_COBRANCA", "CIDADE", "CIDADE_COBRANCA", "CAIXA_POSTAL",
    "ENDERECO_COBRANCA", "NUMERO_COBRANCA", "BAIRRO_COBRANCA", "UF_COBRANCA", "CEP", "E_MAIL_COBRANCA",
    "FONE_COBRANCA", "FAX_COBRANCA", "CAIXA_POSTAL_COBRANCA", "TIPO_PESSOA", "UF", "SUFRAMA", "CGC_MATRIZ",
    "SEQUENCIAL_TIPO_CLIENTE", "CONTATO", "TIPO_TROCA", "SEQUENCIAL_TABELA_PRECO", "OBSERVACAO", "PONTO_REFERENCIA",
    "PONTO_REFERENCIA_COBRANCA", "CODIGO_CIDADE", "CODIGO_CIDADE_COBRANCA", "QUEBRA_NOTA_ITENS",
    "QUEBRA_NOTA_LINHA", "ESPECIE_PAGAMENTO", "ID_SETOR_ENTREGA", "BLOQUEIO_AUTOMATICO", "TOTAL_ITENS_QUEBRA",
    "INCLUIR_TAXA_ADICIONAL", "PERCENTUAL_MORA_DIARIA", "ORIGEM", "ID_TIPO_CADASTRO", "INSCRICAO_MUNICIPAL",
    "CNPJ_COBRANCA", "PERMITIR_DESCONTO_ESPECIAL", "REGIME_RICMS_DECRETO_49113", "INCLUIR_TELEMARKETING",
    "DATA_VALIDADE_SUFRAMA", "BENEFICIO_PIS_COFINS", "UTILIZA_PARAMETRO_EXPORTACAO", "OBS_PIS_COFINS_BENEFICIO",
    "ISENTA_PEPS", "CONSUMIDOR_FINAL", "ISENTO_SUBSTITUICAO_TRIBUTARIA", "ORGAO_PUBLICO", "EXPORTAR_MODULO_PDV",
    "BANDEJADO", "EXIGE_INF_PEDIDO_COMPRA_XML", "PERMITE_EXPEDIR_PROD_VENCIDO", "COBRAR_FRETE_VENDA",
    "CODIGO_MODALIDADE_FRETE", "COMPRA_SEG_HORARIO", "COMPRA_TER_HORARIO", "COMPRA_QUA_HORARIO",
    "COMPRA_QUI_HORARIO", "COMPRA_SEX_HORARIO", "COMPRA_SAB_HORARIO", "STATUS_COMPRA", "HORARIO_RECEBIMENTO",
    "CALCULA_ICMSST_ANTECIPADO", "LIMINAR_EXCLUIR_ICMS_BASE_PIS", "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL",
    "ID_LAYOUT_ARQUIVO_EXP_REC", "DIAS_VENCIMENTO_PERMITIDOS", "UTILIZA_DIAS_FIXOS_VENCIMENTO",
    "TIPO_DIAS_PERMITIDOS", "DIAS_SEMANA_PERMITIDOS", "MOTIVO_ICMSST_ANTECIPADO", "IMPRIMIR_PESO_PADRAO_DANFE",
    "FORMA_ANALISE_CREDITO", "DATA_CADASTRO",
    "ID_TIPO_TABELA", "ID_TIPO_FATURAMENTO", "ID_ARQUIVO_FATURAMENTO", "LAYOUT_ETQ_CLIENTE_EXPEDICAO",
    "ALIQUOTA_PIS", "ALIQUOTA_COFINS", "DESCONTO_VENDA_ECF", "ID_CLIENTE_TAMANHO", "ID_TIPO_ATENDIMENTO",
    "ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS", "ID_PUBLICO_VENDAS", "ID_CANAL_VENDAS", "ID_CLIENTE_NIVEIS"};

// The 20 pages in their order, then the nine nested pages of
// "Preferências"; those this form does not fill yet say so and stay disabled.
const std::pair<const char*, const char*> kAbas[] = {
    {"tsDadosPessoais", "Dados pessoais"}, {"tsEnderecoCobranca", "Endereços"}, {"TbSCredito", "Crédito"},
    {"tsPreferencias", "Preferências"}, {"tabCND", "CND"}, {"tabSuframa", "Suframa"},
    {"TabInfoComerciais", "Informações Comerciais"}, {"tsRede", "Rede"}, {"tabECF", "ECF"},
    {"TbsContabilidade", "Contabilidade"}, {"tsFamiliaGrupo", "Família/Grupo"},
    {"TbsCliente_Repres", "Agentes de Vendas"}, {"TsHitorico_Bloqueio", "Bloqueios"}, {"TabSheet1", "Ocorrências"},
    {"TsDependentes", "Dependentes"}, {"TsInformacoes", "Informações"}, {"TabPropriedade", "Propriedades Rurais"},
    {"TabContatoCliente", "Contatos"}, {"TabSecoes", "Seções"}, {"tabObservacoes", "Observações"}};

const std::pair<const char*, const char*> kAbasPreferencias[] = {
    {"tsEspecieCobranca", "Espécie Cobrança"}, {"tsInstrucao", "Instrução Cobrança"},
    {"tsLinhas", "Preferências por Linha de Produto"}, {"tsModeloEtiqueta", "Modelo Etiqueta"},
    {"tsCategoriaPedido", "Categoria Pedido"}, {"tsTabelaPreco", "Tabela Preço"}, {"tsCNAE", "CNAE"},
    {"tbDiasFixos", "Dias Fixos de Vencimento"}, {"TabSheet5", "Frete"}};

// The pages this form fills.
const std::set<std::string> kAbasProntas = {"tsDadosPessoais", "tsEnderecoCobranca", "tabObservacoes", "tsFamiliaGrupo",
                                            "TabSheet1", "TsDependentes", "TsInformacoes",
                                            "tsPreferencias", "tbDiasFixos", "TabSheet5", "tsEspecieCobranca", "tsInstrucao", "tsLinhas",
                                            "tsModeloEtiqueta", "tsCategoriaPedido", "tsTabelaPreco", "tsCNAE",
                                            "TabInfoComerciais", "tabCND", "tabSuframa", "tsRede", "tabECF",
                                            "TsHitorico_Bloqueio",
                                            "TabSecoes", "TabContatoCliente", "TabPropriedade",
                                            "TbSCredito",
                                            "TbsCliente_Repres", "TbsContabilidade"};

// The key of a typed code, null when the code has no row.
Variant Chave(const std::string& sql, const Variant& codigo) {
  // The statement must call its one parameter CODIGO and select the key as its first column. An
  // empty Variant serves the callers twice: IsNull tells the rule whether the code exists, and the
  // same value can be stored in the key field.
  auto q = ConsultaCadastro(sql);
  q->ParamByName("CODIGO")->SetValue(codigo);
  q->Open();
  return q->IsEmpty() ? Variant() : q->Fields(0)->Value();
}

}  // namespace

// The order here matters. CriaDados comes first because the controls bind to dsCliente, and
// CriaControles must finish before the dataset opens, because an Insert fires
// qryClienteAfterInsert, which reaches into abas. The handlers on show and close are only assigned
// here; FormShow later settles what may be edited.
TF_Entidade2_Cliente::TF_Entidade2_Cliente(TComponent* owner, TMestreEntidade* master)
    : TF_Entidade2_TipoBase(owner), master_(master) {
  SetName("F_Entidade2_Cliente");
  SetCaption("Entidade Cliente");
  SetWidth(980);  // the 29 tabs in a few rows
  SetHeight(730);
  CriaDados();
  CriaControles();
  OnShow = [this](TComponent* s) { FormShow(s); };
  OnCloseQuery = [this](TComponent* s, bool& c) { FormCloseQuery(s, c); };
  MASK_CNPJ = Config("MASCARA_CNPJ");
  MASK_CPF = Config("MASCARA_CPF");
  // The master's entity key selects the row, so an empty result means that this entity has no
  // customer record yet, and that alone decides between inserting and editing.
  qryCliente->ParamByName("ID_ENTIDADE")->SetValue(master_->CampoEntidade("ID_ENTIDADE")->Value());
  qryCliente->Open();
  // A party that is not a customer yet gets its new row; an existing one is
  // edited only once the user changes it.
  if (qryCliente->IsEmpty()) qryCliente->Insert();
  // The pages' lists, over the record as it opened.
  locaisEntrega = CriaLocaisEntrega(this);
  CriaMenusEncaminhamento(this);
}

// Defined in this file because destroying the pages held by unique pointers needs their complete
// types, which the includes above bring in.
TF_Entidade2_Cliente::~TF_Entidade2_Cliente() = default;

// Reads the column through the master's configuration row and gives it as text; FormShow treats an
// empty result as "not configured" and falls back to its own default.
std::string TF_Entidade2_Cliente::Config(const std::string& coluna) const {
  return ValorConfig(master_->ConfigKorva(), coluna);
}

// The value 1 picks the postal-code service. The answer changes three things together: whether the
// billing street can be typed, whether B_GravaClick checks the code first, and which source
// CEPCobrancaConhecido asks.
bool TF_Entidade2_Cliente::UsaServicoCEP() const {
  return ValorConfigInt(master_->ConfigKorva(), "UTILIZA_WEBSERVICE_CEP") == 1;
}

// Reads the customer's own copy of the person type. GravaCliente refreshes that copy from the
// master before it calls CEPCobrancaConhecido, so the check made during a save sees the current
// type.
bool TF_Entidade2_Cliente::Estrangeiro() const { return qryCliente->FieldByName("TIPO_PESSOA")->AsString() == "E"; }

// One declaration yields the query, its write statements and its data source, tied to the master's
// dataset by ID_ENTIDADE. The select carries many joined columns, such as CODIGO_TIPO_CLIENTE and
// NUMERO_TABELA, that the user sees or types; they are not in kColunas, so they are never written.
// qryClienteBeforePost turns the typed codes into the key columns that are.
void TF_Entidade2_Cliente::CriaDados() {
  // The lookup tables are joined with Oracle's (+) outer join, so a customer with no region, price
  // table or situation still returns its row. With a plain join that row would vanish, and the
  // constructor would take an existing customer for a new one and insert it again. The two NVL
  // expressions replace a null with a default at write time: a blank INSCRICAO_ESTADUAL is stored
  // as '0'.
  const TDeclaredDataSet cliente = DeclareDataSet(
      this,
      {.query_name = "qryCliente",
       .update_name = "upd_Cliente",
       .source_name = "dsCliente",
       .select = std::string("SELECT ") + kTag +
                 " CL.*, " + ColunasInfoComerciais() +
                 ", TC.CODIGO_TIPO_CLIENTE, S.CODIGO_SITUACAO, T.CODIGO CODIGO_TIPO_CADASTRO, "
                 "T.DESCRICAO DESCRICAO_TIPO_CADASTRO, TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA_PRECO, "
                 "S.DESCRICAO DESCRICAO_SITUACAO, RV.NOME DESCRICAO_REGIAO, SE.CODIGO_SETOR_ENTREGA, "
                 "SE.DESCRICAO DESCRICAO_SETOR_ENTREGA, CASE WHEN CR.ID_CIDADE_REGIAO IS NOT NULL THEN "
                 "CD.DESCRICAO || ' - ' || CD.UF || ' - Km Rota ' || CR.KM_ROTA END DESCRICAO_CIDADE_REGIAO, "
                 "TT.DESCRICAO DESCRICAO_TIPO_TABELA, TF.DESCRICAO DESCRICAO_TIPO_FATURAMENTO, "
                 "AF.DESCRICAO DESCRICAO_ARQUIVO_FATURAMENTO, TAC.DESCRICAO DESC_FORMA_ANALISE_CREDITO, "
                 "LE.DESCRICAO LAYOUT_ETQ_CLIENTE_DESCRICAO, LA.DESCRICAO DESCRICAO_LAYOUT, "
                 "CT.CONTA, CT.DESCRICAO DESCRICAO_CONTA, " + ColunasLimiteCredito() +
                 " FROM KORVA_FIN.V_CLIENTE V, KORVA_FIN.CLIENTE CL, KORVA_FIN.TIPO_CLIENTE TC, "
                 "KORVA_VEN.TIPO_TABELA TT, KORVA_VEN.TIPO_FATURAMENTO TF, KORVA_VEN.ARQUIVO_FATURAMENTO AF, "
                 "KORVA_FIN.TIPO_ANALISE_CREDITO TAC, KORVA_VEN.LAYOUT_EXP LE, KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC LA, "
                 "KORVA_FIN.SITUACAO_CLIENTE S, KORVA_FIN.TIPO_CADASTRO T, KORVA_VEN.TABELA_PRECO TP, "
                 "KORVA_FIN.REGIAO_VENDA RV, KORVA_VEN.SETOR_ENTREGA SE, KORVA_FIN.CIDADE_REGIAO CR, "
                 "KORVA_FIN.CIDADE CD, KORVA_FIS.CONTA_CONTABIL CT, " + SolicitacaoLimiteCredito() +
                 " WHERE V.ID_ENTIDADE = :ID_ENTIDADE AND CL.ID_ENTIDADE = V.ID_ENTIDADE "
                 "AND L.ID_LIMITE_SOLICITACAO(+) = CL.ID_LIMITE_SOLICITACAO "
                 "AND CT.CODIGO_CONTA_CONTABIL(+) = CL.CODIGO_CONTA_CONTABIL "
                 "AND RV.SEQUENCIAL_REGIAO_VENDA(+) = CL.SEQUENCIAL_REGIAO_VENDA "
                 "AND SE.ID_SETOR_ENTREGA(+) = CL.ID_SETOR_ENTREGA "
                 "AND CR.ID_CIDADE_REGIAO(+) = CL.ID_CIDADE_REGIAO AND CD.ID_CIDADE(+) = CR.ID_CIDADE "
                 "AND TC.SEQUENCIAL_TIPO_CLIENTE(+) = CL.SEQUENCIAL_TIPO_CLIENTE "
                 "AND S.SEQUENCIAL_SITUACAO_CLIENTE(+) = CL.SEQUENCIAL_SITUACAO_CLIENTE "
                 "AND T.ID_TIPO_CADASTRO(+) = CL.ID_TIPO_CADASTRO "
                 "AND TT.ID_TIPO_TABELA(+) = CL.ID_TIPO_TABELA AND TF.ID_TIPO_FATURAMENTO(+) = CL.ID_TIPO_FATURAMENTO "
                 "AND AF.ID_ARQUIVO_FATURAMENTO(+) = CL.ID_ARQUIVO_FATURAMENTO "
                 "AND TAC.ID_TIPO_ANALISE_CREDITO(+) = CL.FORMA_ANALISE_CREDITO "
                 "AND LE.ID_LAYOUT_EXP(+) = CL.LAYOUT_ETQ_CLIENTE_EXPEDICAO "
                 "AND LA.ID_LAYOUT_ARQUIVO_EXP_REC(+) = CL.ID_LAYOUT_ARQUIVO_EXP_REC "
                 "AND TP.SEQUENCIAL_TABELA_PRECO(+) = CL.SEQUENCIAL_TABELA_PRECO ORDER BY V.RAZAO_SOCIAL",
       .write = TableWriteStatements("KORVA_FIN.CLIENTE", kColunas, "ID_ENTIDADE", kTag,
                                     {{"INSCRICAO_ESTADUAL", "NVL(:INSCRICAO_ESTADUAL, '0')"},
                                      {"IMPRIMIR_PESO_PADRAO_DANFE", "NVL(:IMPRIMIR_PESO_PADRAO_DANFE, 0)"}}),
       .parent = master_->FonteEntidade()->DataSet(),
       .parent_key = "ID_ENTIDADE",
       .after_insert = DataSetHandler(this, &TF_Entidade2_Cliente::qryClienteAfterInsert),
       .before_post = DataSetHandler(this, &TF_Entidade2_Cliente::qryClienteBeforePost)});
  qryCliente = cliente.query;
  dsCliente = cliente.source;
  // Any change in the row or its state refreshes the save button, so it becomes available as soon
  // as the user starts to edit.
  dsCliente->OnDataChange = [this](TDataSource*, TField*) { dsClienteDataChange(); };
}

// Builds the toolbar, then the empty pages, then the objects that fill them. The pages must exist
// first because the controls take them as parents, and dsCliente must already be set because the
// data controls bind to it.
void TF_Entidade2_Cliente::CriaControles() {
  const KindFormToolBar bar = CreateKindFormToolBar(this);
  B_Grava = bar.B_Grava;
  B_Sair = bar.B_Sair;
  B_Grava->OnClick = std::bind_front(&TF_Entidade2_Cliente::B_GravaClick, this);
  B_Sair->OnClick = std::bind_front(&TF_Entidade2_Cliente::B_SairClick, this);
  PageControl1 = NewChild<TPageControl>(this, this, "PageControl1");
  PageControl1->OnChange = std::bind_front(&TF_Entidade2_Cliente::PageControl1Change, this);
  // Adds one page per entry, in list order. A page whose name is not in kAbasProntas gets a notice
  // and is disabled; names are compared exactly, case included, so a new page must be spelled the
  // same in both lists.
  auto paginas = [this](TPageControl* controle, const auto& lista) {
    for (auto [nome, legenda] : lista) {
      auto* aba = new TTabSheet(this);
      aba->SetName(nome);
      aba->SetCaption(legenda);
      aba->SetPageControl(controle);
      if (!kAbasProntas.contains(nome)) {
        NovoControle<TLabel>(this, aba, std::string("L_") + nome, "Esta aba ainda não está disponível.");
        aba->SetEnabled(false);
      }
    }
  };
  paginas(PageControl1, kAbas);
  // These pointers are taken by position in kAbas: 0, 1, 3 and the last, which is 19 with the
  // present 20 entries. Inserting or moving an entry before one of them makes the pointer name
  // another page, and the controls built below would land there.
  tsDadosPessoais = PageControl1->Pages(0);
  tsEnderecoCobranca = PageControl1->Pages(1);
  tsPreferencias = PageControl1->Pages(3);
  tabObservacoes = PageControl1->Pages(PageControl1->PageCount() - 1);
  // "Preferências" keeps its lists and two groups of its fields in pages of
  // its own, below the fields of the record.
  PgCtrl_Preferencias = NewChild<TPageControl>(this, tsPreferencias, "PgCtrl_Preferencias");
  // Aligned to the bottom with a fixed height, so the record's own fields keep the space above it
  // on the same page.
  PgCtrl_Preferencias->SetAlign(alBottom);
  PgCtrl_Preferencias->SetHeight(250);
  paginas(PgCtrl_Preferencias, kAbasPreferencias);
  // The pages built by their own files.
  abaDadosPessoais = std::make_unique<TAbaDadosPessoais>(this);
  abaEnderecos = std::make_unique<TAbaEnderecos>(this);
  dbmObservacao = NovoControleDados<TDBMemo>(this, tabObservacoes, "dbmObservacao", dsCliente, "OBSERVACAO");
  abas = new TClienteAbas(this);
}

bool TF_Entidade2_Cliente::Editando() const { return EmEdicao(qryCliente); }

void TF_Entidade2_Cliente::dsClienteDataChange() {
  // The flag is tested first so that a change in the data cannot re-enable saving on a read-only
  // form.
  if (!somente_leitura_) B_Grava->SetEnabled(Editando());
}

// Fills the new row with the master's identity and address, then with fixed defaults, then with
// values from the company's configuration. It runs inside the constructor's Insert, before the
// user sees the form, so everything set here is only a starting value that the user may change
// before the save.
void TF_Entidade2_Cliente::qryClienteAfterInsert() {
  auto f = [this](const char* c) { return qryCliente->FieldByName(c); };
  auto e = [this](const char* c) { return master_->CampoEntidade(c)->Value(); };
  f("TIPO_PESSOA")->SetValue(e("TIPO_ENTIDADE"));
  f("INSCRICAO_ESTADUAL")->SetValue(e("RG_INSCRICAO"));
  f("NOME_FANTAZIA")->SetValue(e("FANTASIA"));
  f("RAZAO_SOCIAL")->SetValue(e("NOME"));
  // The server's date: every workstation registers on the same calendar.
  f("DATA_CADASTRO")->SetValue(Variant(DataHoraServidor()));
  // These columns have different names on the two sides, so each pair gives target and source. The
  // billing address starts as a copy of the main one, and CPF_CNPJ feeds both CNPJ_COBRANCA and
  // CGC.
  for (auto [coluna, origem] : {std::pair{"CNPJ_COBRANCA", "CPF_CNPJ"}, {"CEP_COBRANCA", "CEP"},
                                {"CIDADE_COBRANCA", "CIDADE"}, {"ENDERECO_COBRANCA", "ENDERECO"},
                                {"NUMERO_COBRANCA", "NUMERO"}, {"BAIRRO_COBRANCA", "BAIRRO"},
                                {"CAIXA_POSTAL_COBRANCA", "CAIXA_POSTAL"}, {"FONE_COBRANCA", "FONE"},
                                {"FAX_COBRANCA", "FAX"}, {"E_MAIL_COBRANCA", "E_MAIL"}, {"CGC", "CPF_CNPJ"}})
    f(coluna)->SetValue(e(origem));
  // These columns have the same name in the master and in the customer, so one name serves as both
  // source and target.
  for (const char* c : {"ENDERECO", "NUMERO", "CEP", "BAIRRO", "CIDADE", "UF", "FONE", "FAX", "E_MAIL",
                        "CAIXA_POSTAL", "CONTATO"})
    f(c)->SetValue(e(c));
  f("TIPO_TROCA")->SetAsString("CH");
  f("ESPECIE_PAGAMENTO")->SetAsString("CO");
  f("ORIGEM")->SetAsString("C");
  // Written explicitly rather than left null, since the insert names every column of kColunas and
  // would send a null for those not set.
  for (const char* c : {"BLOQUEIO_AUTOMATICO", "UTILIZA_PARAMETRO_EXPORTACAO", "STATUS_COMPRA",
                        "FORMA_ANALISE_CREDITO"})
    f(c)->SetValue(Variant(1.0));
  for (const char* c : {"QUEBRA_NOTA_LINHA", "INCLUIR_TAXA_ADICIONAL", "PERMITIR_DESCONTO_ESPECIAL",
                        "REGIME_RICMS_DECRETO_49113", "INCLUIR_TELEMARKETING", "BENEFICIO_PIS_COFINS",
                        "OBS_PIS_COFINS_BENEFICIO", "ISENTA_PEPS", "CONSUMIDOR_FINAL",
                        "ISENTO_SUBSTITUICAO_TRIBUTARIA", "ORGAO_PUBLICO", "EXPORTAR_MODULO_PDV", "BANDEJADO",
                        "EXIGE_INF_PEDIDO_COMPRA_XML", "PERMITE_EXPEDIR_PROD_VENCIDO", "COBRAR_FRETE_VENDA",
                        "UTILIZA_DIAS_FIXOS_VENCIMENTO", "CALCULA_ICMSST_ANTECIPADO", "LIMINAR_EXCLUIR_ICMS_BASE_PIS",
                        "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL", "MOTIVO_ICMSST_ANTECIPADO", "IMPRIMIR_PESO_PADRAO_DANFE"})
    f(c)->SetValue(Variant(0.0));
  // 08:00 as a fraction of a day.
  for (const char* c : {"COMPRA_SEG_HORARIO", "COMPRA_TER_HORARIO", "COMPRA_QUA_HORARIO", "COMPRA_QUI_HORARIO",
                        "COMPRA_SEX_HORARIO", "COMPRA_SAB_HORARIO"})
    f(c)->SetValue(Variant(8.0 / 24.0));
  if (abas) abas->ecf->habilitaDesabilitaECF(false);  // not exported to the point of sale
  // Only the METODO_C calculation starts with the note split by items turned on; any other
  // setting, an empty one included, starts at 0.
  f("QUEBRA_NOTA_ITENS")->SetValue(Variant(Config("CALCULO_FATURAMENTO") == "METODO_C" ? 1.0 : 0.0));
  // A missing or zero daily interest rate is taken from the current company's parameters. When the
  // company has no parameter row, the field stays as it was.
  if (f("PERCENTUAL_MORA_DIARIA")->IsNull() || f("PERCENTUAL_MORA_DIARIA")->AsFloat() == 0) {
    auto q = ConsultaCadastro("SELECT percentual_mora_diaria FROM korva_fin.parametros WHERE codigo_empresa = :CODIGO");
    q->ParamByName("CODIGO")->SetValue(EmpresaAtual());
    q->Open();
    if (!q->IsEmpty()) f("PERCENTUAL_MORA_DIARIA")->SetValue(q->Fields(0)->Value());
  }
}

// Runs at each Post and either lets the row through with its keys resolved or stops it with an
// exception. The values gather in v step by step, and a rule sees only what has been filled in so
// far, so a field must be read into v before the rule that uses it. The user meets the first
// refusal, not a list of them.
void TF_Entidade2_Cliente::qryClienteBeforePost() {
  auto f = [this](const char* c) { return qryCliente->FieldByName(c); };
  auto exige = [this](const TRegra& r) { ExigeRegra(*this, dsCliente, r); };
  TValoresCliente v;
  v.metodo_c = Config("CALCULO_FATURAMENTO") == "METODO_C";
  v.regiao_venda = f("SEQUENCIAL_REGIAO_VENDA")->AsString();
  exige(RegraRegiaoVenda(v));
  v.codigo_tipo_cliente = f("CODIGO_TIPO_CLIENTE")->AsFloat();
  // A code of 0, which is also how a blank field reads, skips both the lookup and the rule.
  // Otherwise the rule judges the code before its key is stored.
  if (v.codigo_tipo_cliente != 0) {
    const Variant chave = Chave("SELECT SEQUENCIAL_TIPO_CLIENTE FROM KORVA_FIN.TIPO_CLIENTE "
                                "WHERE CODIGO_TIPO_CLIENTE = :CODIGO",
                                f("CODIGO_TIPO_CLIENTE")->Value());
    v.tipo_cliente_existe = !chave.IsNull();
    exige(RegraTipoCliente(v));
    f("SEQUENCIAL_TIPO_CLIENTE")->SetValue(chave);
  }
  v.quebra_nota_itens = static_cast<int>(f("QUEBRA_NOTA_ITENS")->AsInteger());
  v.total_itens_quebra = f("TOTAL_ITENS_QUEBRA")->AsFloat();
  v.total_itens_nota = StrToFloatDef(Config("TOTAL_ITENS_NOTA"), 0);
  // The field is set to zero before the refusal is raised, so the rejected total is already gone
  // when the user returns to the form. The copy in v keeps the typed number, which is what the
  // rule has judged.
  if (TRegra r = RegraQuebraNota(v)) {
    f("TOTAL_ITENS_QUEBRA")->SetValue(Variant(0.0));
    exige(r);
  }
  // With splitting by items off, a total has no use: a flag of 0 with a total of 12 is stored as 0
  // and 0.
  if (v.quebra_nota_itens == 0 && v.total_itens_quebra > 0) f("TOTAL_ITENS_QUEBRA")->SetValue(Variant(0.0));
  // Two facts reach the rule separately: no code typed, and a code typed that has no row. In both
  // cases the key variable stays empty, so the rule has to settle them before the key is written.
  v.situacao_nula = f("CODIGO_SITUACAO")->IsNull();
  Variant situacao;
  if (!v.situacao_nula) {
    situacao = Chave("SELECT SEQUENCIAL_SITUACAO_CLIENTE FROM KORVA_FIN.SITUACAO_CLIENTE "
                     "WHERE CODIGO_SITUACAO = :CODIGO",
                     f("CODIGO_SITUACAO")->Value());
    v.situacao_existe = !situacao.IsNull();
  }
  exige(RegraSituacao(v));
  f("SEQUENCIAL_SITUACAO_CLIENTE")->SetValue(situacao);
  if (f("CODIGO_SETOR_ENTREGA")->AsFloat() != 0) {
    const Variant setor = Chave("SELECT ID_SETOR_ENTREGA FROM KORVA_VEN.SETOR_ENTREGA WHERE CODIGO_SETOR_ENTREGA = :CODIGO",
                                f("CODIGO_SETOR_ENTREGA")->Value());
    if (!setor.IsNull()) f("ID_SETOR_ENTREGA")->SetValue(setor);
  }
  const char* cidade = "SELECT C.ID_CIDADE FROM KORVA_FIN.CEP CEP, KORVA_FIN.CIDADE C "
                       "WHERE CEP.CODIGO_CIDADE = C.ID_CIDADE AND CEP.CEP = :CODIGO";
  // Both postal codes, main and billing, give their city key here. A code with no match, or a null
  // one, which equals nothing in SQL, stores 0 rather than refusing the save; the billing code is
  // judged later, in CEPCobrancaConhecido.
  for (auto [cep, chave] : {std::pair{"CEP", "CODIGO_CIDADE"}, {"CEP_COBRANCA", "CODIGO_CIDADE_COBRANCA"}}) {
    const Variant id = Chave(cidade, f(cep)->Value());
    f(chave)->SetValue(id.IsNull() ? Variant(0.0) : id);
  }
  v.tipo_cadastro = Trim(f("CODIGO_TIPO_CADASTRO")->AsString());
  // Read before RegraTipoCadastro is called, because that rule receives the whole of v, this
  // setting included.
  v.aprovacao_limite_credito = Config("APROVACAO_LIMITE_CREDITO") == "1";
  Variant tipo_cadastro;
  if (!v.tipo_cadastro.empty()) {
    tipo_cadastro = Chave("SELECT ID_TIPO_CADASTRO FROM KORVA_FIN.TIPO_CADASTRO WHERE CODIGO = :CODIGO",
                          Variant(v.tipo_cadastro));
    v.tipo_cadastro_existe = !tipo_cadastro.IsNull();
  }
  exige(RegraTipoCadastro(v));
  f("ID_TIPO_CADASTRO")->SetValue(tipo_cadastro);
  v.numero_tabela_nulo = f("NUMERO_TABELA")->IsNull();
  Variant tabela;
  if (!v.numero_tabela_nulo) {
    // A price table's number is looked up together with the current company, so the one-parameter
    // helper Chave cannot serve here.
    auto q = ConsultaCadastro("SELECT SEQUENCIAL_TABELA_PRECO FROM KORVA_VEN.TABELA_PRECO "
                              "WHERE NUMERO_TABELA = :NUMERO AND CODIGO_EMPRESA = :EMPRESA");
    q->ParamByName("NUMERO")->SetValue(f("NUMERO_TABELA")->Value());
    q->ParamByName("EMPRESA")->SetValue(EmpresaAtual());
    q->Open();
    v.tabela_preco_existe = !q->IsEmpty();
    if (!q->IsEmpty()) tabela = q->Fields(0)->Value();
  }
  exige(RegraTabelaPreco(v));
  f("SEQUENCIAL_TABELA_PRECO")->SetValue(tabela);
  if (!abas->ecf->PermiteGravar()) throw EAbort();  // its warning said why
  abas->infoComerciais->ConfereGravacao();
  v.cobrar_frete_venda = static_cast<int>(f("COBRAR_FRETE_VENDA")->AsInteger());
  v.modalidade_frete = f("CODIGO_MODALIDADE_FRETE")->AsFloat();
  exige(RegraFrete(v));
  v.horario_recebimento = f("HORARIO_RECEBIMENTO")->AsString();
  v.obriga_horario_recebimento = ObrigaHorarioRecebimento();
  // Handled by hand instead of through exige because the field sits on another page: the refusal
  // is shown, the page is brought forward, and only then can its control take the focus. EAbort
  // then stops the post.
  if (TRegra r = RegraHorarioRecebimento(v)) {
    MostraRecusa(*this, dsCliente, *r);
    PageControl1->SetActivePage(tsPreferencias);
    FocaControle(abas->preferencias->cxDBCB_HorarioRecebimento);
    throw EAbort();
  }
  v.enviar_arquivo_email = static_cast<int>(f("ENVIAR_ARQUIVO_EXPEDICAO_EMAIL")->AsInteger());
  v.id_layout_arquivo = f("ID_LAYOUT_ARQUIVO_EXP_REC")->AsFloat();
  exige(RegraArquivoExpedicao(v));
  v.dias_fixos_vencimento = static_cast<int>(f("UTILIZA_DIAS_FIXOS_VENCIMENTO")->AsInteger());
  v.tipo_dias = f("TIPO_DIAS_PERMITIDOS")->AsString();
  v.dias_semana = f("DIAS_SEMANA_PERMITIDOS")->AsString();
  v.dias_vencimento = f("DIAS_VENCIMENTO_PERMITIDOS")->AsString();
  exige(RegraDiasVencimento(v));
  // Keeps just the columns that match the chosen mode. With the flag not 1, all three are cleared.
  // With the flag at 1 and type "M", the weekdays are cleared and the fixed days stay; any other
  // type clears the fixed days and keeps the weekdays. This runs after the rule, which needs the
  // values as typed.
  if (v.dias_fixos_vencimento != 1) {
    for (const char* c : {"DIAS_VENCIMENTO_PERMITIDOS", "TIPO_DIAS_PERMITIDOS", "DIAS_SEMANA_PERMITIDOS"})
      f(c)->Clear();
  } else {
    f(v.tipo_dias == "M" ? "DIAS_SEMANA_PERMITIDOS" : "DIAS_VENCIMENTO_PERMITIDOS")->Clear();
  }
}

// Sets captions, access and focus each time the form is shown. The read-only flag must be set
// before the calls that depend on it, and the general enabling of controls must come before the
// steps that adjust single ones, or it would undo them.
void TF_Entidade2_Cliente::FormShow(TComponent*) {
  const std::string forma = master_->CampoEntidade("TIPO_ENTIDADE")->AsString();
  // Country code "55" or no code at all counts as Brazil and gives the Brazilian document names.
  // Elsewhere the configured name is used, with the Brazilian one as fallback when the setting is
  // empty.
  const bool brasil = Config("CODIGO_PAIS_EMPRESA") == "55" || Config("CODIGO_PAIS_EMPRESA").empty();
  auto ou = [](const std::string& v, const char* padrao) { return v.empty() ? std::string(padrao) : v; };
  if (forma == "J") Label5->SetCaption(brasil ? "CNPJ" : ou(Config("NOMENCLATURA_REGISTRO_EXTERIOR"), "CNPJ"));
  else if (forma == "F") Label5->SetCaption(brasil ? "CPF" : ou(Config("EXTERIOR_NOMENCLATURA_FISICA"), "CPF"));
  else Label5->SetCaption("NºDocumento");
  abaDadosPessoais->AbreProprietarios();
  PageControl1->SetActivePage(tsDadosPessoais);
  const bool ativa = master_->CampoEntidade("ATIVA")->AsInteger() != 0;
  const std::string origem = qryCliente->FieldByName("ORIGEM")->AsString();
  // The record can be edited only when the entity is active and ORIGEM is "C" or empty. An active
  // entity with any other origin opens read-only, and so does an inactive one whatever its origin.
  somente_leitura_ = !ativa || (!origem.empty() && origem != "C");
  HabilitaControles(this, !somente_leitura_);
  MostraDadosPessoais(forma);
  // Billing street and district come from the postal-code service when the
  // company uses it (a foreign customer types them).
  abaEnderecos->HabilitaEnderecoCobranca(forma == "E" || !UsaServicoCEP());
  abas->Abre(somente_leitura_);
  // HabilitaControles may have switched off the toolbar along with the rest, so leaving is turned
  // back on in every case, and saving only when there is something to save.
  B_Sair->SetEnabled(true);
  B_Grava->SetEnabled(!somente_leitura_ && Editando());
}

void TF_Entidade2_Cliente::MostraDadosPessoais(const std::string& forma) {
  TAbaDadosPessoais& p = *abaDadosPessoais;
  p.Label40->SetVisible(forma == "J");
  p.DBEdit21->SetVisible(forma == "J");
  // Everything below grants access or moves the focus, so a read-only form stops here and keeps
  // its controls as FormShow left them.
  if (somente_leitura_) return;
  // CanFocus and Visible are tested because setting the focus on a control that cannot take it
  // raises an exception in this kind of form library.
  if (p.PermiteAlterarRegiaoVenda() && dbeRegiaoVenda->CanFocus() && Visible()) dbeRegiaoVenda->SetFocus();
  // While the row is being inserted the situation is open to any user; for an existing customer,
  // ControlaEdicaoSituacao decides from the entity's key.
  if (qryCliente->State() == dsInsert) {
    for (TControl* c : {static_cast<TControl*>(p.LabelSituacao), static_cast<TControl*>(DBESITUACAO),
                        static_cast<TControl*>(p.sbPesquisaSituacao), static_cast<TControl*>(p.SpeedButton18)})
      c->SetEnabled(true);
    DBESITUACAO->SetColor(clWindow);
  } else {
    p.ControlaEdicaoSituacao(master_->CampoEntidade("ID_ENTIDADE")->AsFloat());
  }
  // The parent company's CNPJ is changed only with the right of the user.
  auto direito = ConsultaCadastro(std::string("SELECT ") + kTag +
                                  " I.ALTERA_CNPJ_MATRIZ FROM KORVA_VEN.ITEM_SETUP_ENTIDADE I, "
                                  "KORVA_VEN.SETUP_ENTIDADE S, KORVA_VEN.TIPO_ENTIDADE T "
                                  "WHERE I.ID_SETUP_ENTIDADE = S.ID_SETUP_ENTIDADE AND UPPER(S.USERNAME) = USER "
                                  "AND I.ID_TIPO_ENTIDADE = T.ID_TIPO_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE = 1");
  direito->Open();
  // The right must be given explicitly: no setup row for the database user, or any value other
  // than 1, leaves the field read-only and grey.
  const bool altera_matriz = !direito->IsEmpty() && direito->Fields(0)->AsInteger() == 1;
  p.dbeCNPJMatriz->SetReadOnly(!altera_matriz);
  p.dbeCNPJMatriz->SetColor(altera_matriz ? clWindow : clBtnFace);
  p.edtRotaExit();
}

// Tells whether a postal code is in the local table. A foreign customer passes without a lookup, a
// blank code fails without a message, and only a typed code that is missing is reported to the
// user.
bool TF_Entidade2_Cliente::CEPCadastrado(const std::string& CEP) {
  if (Estrangeiro()) return true;
  if (Trim(CEP).empty()) return false;
  auto q = ConsultaCadastro(std::string("SELECT ") + kTag + " CEP FROM KORVA_FIN.CEP WHERE CEP = :CEP");
  q->ParamByName("CEP")->SetAsString(CEP);
  q->Open();
  if (!q->IsEmpty()) return true;
  MessageDlg(Format("O CEP %s não está cadastrado.", {Variant(CEP)}), mtInformation, {mbOK});
  return false;
}

// Gives a page its chance to act when the user enters it. The last two pages are recognised by the
// names given in kAbas, so renaming one there would silently stop its call.
void TF_Entidade2_Cliente::PageControl1Change(TComponent*) {
  if (PageControl1->ActivePage() == tsEnderecoCobranca && qryCliente->State() == dsInsert) abaEnderecos->dbeCEPExit();
  if (PageControl1->ActivePage() == tsPreferencias) abas->preferencias->Ativa();
  if (PageControl1->ActivePage()->Name() == "TbsCliente_Repres") abas->agentes->Reabre();
  if (PageControl1->ActivePage()->Name() == "TbsContabilidade") abas->contabilidade->Entra();
}

// Checks the billing code within the save, through the service, where 0 means found, or through
// the local tables. The local query also joins the city, so a postal code whose city has no row
// counts as unknown, which is stricter than CEPCadastrado.
bool TF_Entidade2_Cliente::CEPCobrancaConhecido() {
  if (Estrangeiro()) return true;
  if (UsaServicoCEP()) {
    if (F_CEP->Consulta(qryCliente->FieldByName("CEP_COBRANCA")->AsString()) == 0) return true;
    MessageDlg("CEP não encontrado!", mtError, {mbOK});
    return false;
  }
  auto q = ConsultaCadastro(std::string("SELECT ") + kTag +
                            " CIDADE.DESCRICAO FROM KORVA_FIN.CEP CEP, KORVA_FIN.CIDADE CIDADE "
                            "WHERE CIDADE.ID_CIDADE = CEP.CODIGO_CIDADE AND CEP.CEP = :CEP");
  q->ParamByName("CEP")->SetValue(qryCliente->FieldByName("CEP_COBRANCA")->Value());
  q->Open();
  if (!q->IsEmpty()) return true;
  MessageDlg("CEP não encontrado!", mtWarning, {mbOK});
  return false;
}

// Saves the record and returns true only once it is committed. False means the postal code was
// refused; a failed rule or database error leaves as an exception. In each failure the row is put
// back into editing, so the user's input is still there for another try.
bool TF_Entidade2_Cliente::GravaCliente(bool insere_limite) {
  // Set before anything can fail, so each early exit, by return or by exception, leaves it true;
  // it turns false only after the commit.
  falha_gravacao_ = true;
  // A new customer whose earlier save was undone is still new: its row is
  // still an insert of the cache.
  inserindoNovo = qryCliente->State() == dsInsert || qryCliente->UpdateStatus() == usInserted;
  // The fields below can be written only in an editing state, and the Post that follows needs one
  // even when the user changed nothing.
  if (!Editando()) qryCliente->Edit();
  auto f = [this](const char* c) { return qryCliente->FieldByName(c); };
  // The code is taken from the master only for a new customer; an existing one keeps the code it
  // already has.
  if (inserindoNovo) f("CODIGO_CLIENTE")->SetValue(master_->CampoEntidade("CODIGO_ENTIDADE")->Value());
  auto e = [this](const char* c) { return master_->CampoEntidade(c)->Value(); };
  f("ID_ENTIDADE")->SetValue(e("ID_ENTIDADE"));
  f("TIPO_PESSOA")->SetValue(e("TIPO_ENTIDADE"));
  f("INSCRICAO_ESTADUAL")->SetValue(e("RG_INSCRICAO"));
  f("NOME_FANTAZIA")->SetValue(e("FANTASIA"));
  f("RAZAO_SOCIAL")->SetValue(e("NOME"));
  // The master owns these values, so each save copies them again and the customer row follows
  // changes made there since it was inserted.
  for (const char* c : {"UF", "CEP", "CIDADE", "FONE", "ENDERECO", "NUMERO"}) f(c)->SetValue(e(c));
  // The record, the kind and the postal code's check are one unit: a billing
  // postal code that is not known keeps nothing, and the record stays pending.
  TUnitOfWork gravacao(*qryCliente->Database());
  // Post runs the checks of qryClienteBeforePost and places the row in the cache; ApplyUpdates
  // then sends it to the database. The kind relation and the credit request come after, once the
  // customer row they belong to is written.
  try {
    qryCliente->Post();
    qryCliente->ApplyUpdates();
    GaranteRelacaoTipo(e("ID_ENTIDADE"), master_->IdTipo(TTipo::Cliente), kTag);
    if (insere_limite) InsereLimiteCredito(qryCliente);
  } catch (...) {
    // A Post stopped by a rule leaves the dataset still editing, but a failure in ApplyUpdates or
    // later finds it already posted, so Edit is called only when needed. The exception then goes
    // on to the caller.
    if (!Editando()) qryCliente->Edit();
    throw;
  }
  if (!CEPCobrancaConhecido()) {
    qryCliente->Edit();
    return false;
  }
  // Commit comes before CommitUpdates: the cache forgets the pending row only when the database
  // has kept it. In the opposite order, a failed commit would lose the row's status as a new
  // insert.
  gravacao.Commit();
  qryCliente->CommitUpdates();
  falha_gravacao_ = false;
  // A new legal-person customer is recorded against the state tax registry,
  // once it is saved.
  if (inserindoNovo && e("TIPO_ENTIDADE").AsString() == "J") {
    // The query uses the master's document number and state. It comes after the commit, so a
    // failure here cannot undo the customer already saved.
    TEntidade entidade;
    master_->PegaDadosEntidade(entidade);
    const double codigo = qryCliente->FieldByName("CODIGO_CLIENTE")->AsFloat();
    master_->ConsultarDadosSefaz(entidade.CGC, entidade.UF, codigo, codigo, TTipoConsulta::Consulta);
  }
  return true;
}

// Saves and closes the form, stopping at the first step that fails: pending contacts, then the
// postal code, then the record itself. The modal result is set only at the end, so any refusal
// keeps the form open.
void TF_Entidade2_Cliente::B_GravaClick(TComponent*) {
  if (!abas->contatos->GravaPendente()) return;
  if (UsaServicoCEP() &&
      !CEPCadastrado(qryCliente->FieldByName("CEP_COBRANCA")->AsString())) {
    PageControl1->SetActivePage(tsEnderecoCobranca);
    FocaControle(dbeCEP);
    return;
  }
  // A limit that differs from the remembered text counts as a request. With "5000" remembered and
  // "8000" typed, the save writes one request and the remembered text becomes "8000"; a second
  // save then finds them equal and writes none.
  SetSolicitouAlteracaoCredito(abas->credito->DBE_LimiteCliente->Text() != GuardaValorCredito());
  if (!GravaCliente(SolicitouAlteracaoCredito())) return;
  // The request is written once: a save again (the close refused) asks
  // for nothing more.
  if (SolicitouAlteracaoCredito()) SetGuardaValorCredito(abas->credito->DBE_LimiteCliente->Text());
  SetModalResult(mrOk);
}

// Records the limit on the form as a request for this customer. It reads the code and the value
// from the dataset, so it must run after GravaCliente has set CODIGO_CLIENTE; the key, date and
// user come from the database itself.
void TF_Entidade2_Cliente::InsereLimiteCredito(TQuery* AQuery) {
  auto q = ConsultaCadastro(std::string("INSERT ") + kTag +
                            " INTO KORVA_FIN.LIMITE_SOLICITACAO (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, DATA, USUARIO, "
                            "VALOR_SOLICITADO, SITUACAO, MOTIVO, ORIGEM) VALUES (KORVA_FIN.SQ_LIMITE_SOLICITACAO.NEXTVAL, "
                            ":CODIGO_CLIENTE, SYSDATE, USER, :VALOR_SOLICITADO, 'P', 'LIMITE DE CRÉDITO INICIAL', 'EN')");
  q->ParamByName("CODIGO_CLIENTE")->SetValue(AQuery->FieldByName("CODIGO_CLIENTE")->Value());
  q->ParamByName("VALOR_SOLICITADO")->SetValue(AQuery->FieldByName("LIMITE_CREDITO_AJUSTADO")->Value());
  q->ExecSQL();
}

// Leaving this way still passes through FormCloseQuery, so unsaved changes are asked about there
// and not here.
void TF_Entidade2_Cliente::B_SairClick(TComponent*) { SetModalResult(mrCancel); }

// Answers true when nothing is demanded or when the demanded rows exist. No registration date, a
// date for which ExigeProprietarioEAgente says no, or a registration type that is unknown or has
// neither flag at 1 all end the check early.
bool TF_Entidade2_Cliente::ProprietarioEAgentePresentes() {
  const TField* data = master_->CampoEntidade("DATA_CADASTRO");
  if (data->IsNull() || !ExigeProprietarioEAgente(data->AsFloat())) return true;
  auto tipo = ConsultaCadastro("SELECT proprietario, agente_venda FROM korva_fin.tipo_cadastro WHERE codigo = :CODIGO");
  tipo->ParamByName("CODIGO")->SetAsString(Trim(qryCliente->FieldByName("CODIGO_TIPO_CADASTRO")->AsString()));
  tipo->Open();
  if (tipo->IsEmpty() || (tipo->Fields(0)->AsInteger() != 1 && tipo->Fields(1)->AsInteger() != 1)) return true;
  // Counts the customer's rows whose key is neither null nor 0, so a row with a blank link does
  // not satisfy the demand. COUNT returns one row even for an empty table, so the field can be
  // read without testing IsEmpty. Table and column names cannot be bound as parameters, hence the
  // joined text; the calls here pass only literals.
  auto possui = [this](const std::string& tabela, const std::string& coluna) {
    auto q = ConsultaCadastro("SELECT COUNT(*) FROM korva_fin." + tabela + " WHERE codigo_cliente = :CODIGO AND " +
                              coluna + " IS NOT NULL AND " + coluna + " <> 0");
    q->ParamByName("CODIGO")->SetValue(qryCliente->FieldByName("CODIGO_CLIENTE")->Value());
    q->Open();
    return q->Fields(0)->AsInteger() > 0;
  };
  // Customer type 14 is excused from having an owner but not from having a sales agent, which is
  // checked below for every type that gets this far.
  if (qryCliente->FieldByName("CODIGO_TIPO_CLIENTE")->AsInteger() != 14 &&
      !possui("cliente_proprietario", "id_cliente_proprietario")) {
    MessageDlg("É necessário incluir o proprietário", mtWarning, {mbOK});
    return false;
  }
  if (!possui("cliente_representante", "id_cliente_representante")) {
    MessageDlg("É necessário incluir o Agente de Venda!", mtWarning, {mbOK});
    return false;
  }
  return true;
}

// Pending contacts are settled first, then the question about unsaved changes, which may save
// through GravaCliente. The owner and agent check comes last because it queries the tables by
// customer code, which a new customer receives only during the save.
void TF_Entidade2_Cliente::FormCloseQuery(TComponent*, bool& CanClose) {
  if (!somente_leitura_ && !abas->contatos->GravaPendente()) CanClose = false;
  if (!CanClose) return;
  if (!somente_leitura_) PerguntaAoFechar(qryCliente, CanClose, [this]() { return GravaCliente(); });
  if (CanClose && !ProprietarioEAgentePresentes()) CanClose = false;
}

namespace {

// The customer kind opens this form (its step before, the same-address
// dialog, is registered on its own).
const TKindFormRegistration kCliente(TTipo::Cliente, {.show = ShowKindFormModal<TF_Entidade2_Cliente>});

}  // namespace

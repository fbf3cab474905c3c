// The supplier form's controls: the header, the ten tabs and, on the record's
// tabs, each label before its control (the window sets them side by side),
// the lookups beside their edits; the lists' grids on theirs.
#include <string>
#include <utility>

#include "registry/entities/form_parts.h"
#include "registry/suppliers_staff/entidade2_fornecedor.h"

namespace {

// Builds the supplier form's controls and ties them to the record through dsFornecedor, so that
// edits, radio groups and check boxes work on dataset fields without copying code here. Campo
// makes a label and then its edit, and Descricao shows the text that goes with a code.
// CriaControles first makes the tabs and then fills those that show the record itself. The
// controls it keeps in members are needed later: CriaContabilidade links edits to their lookup
// buttons, and CriaControlesListas puts grids on the remaining tabs, so this method has to run
// before both.
TDBEdit* Campo(TComponent* owner, TWinControl* parent, const std::string& nome, TDataSource* ds,
               const std::string& campo, const std::string& legenda, int tamanho = 0, bool maiusculas = false) {
  NovoControle<TLabel>(owner, parent, "lbl" + nome, legenda);
  auto* e = NovoControleDados<TDBEdit>(owner, parent, nome, ds, campo);
  if (tamanho > 0) e->SetMaxLength(tamanho);
  if (maiusculas) e->SetCharCase(ecUpperCase);
  return e;
}

// A description shown beside a coded field, read only.
void Descricao(TComponent* owner, TWinControl* parent, const std::string& nome, TDataSource* ds,
               const std::string& campo) {
  // The text comes from a description column of the same data source as the code beside it, so the
  // dataset has to supply both columns.
  auto* t = NovoControleDados<TDBText>(owner, parent, nome, ds, campo);
  t->Font().SetStyle(fsBold);
  t->Font().SetColor(clNavy);
}

}  // namespace

// CriaMoldura comes first because ToolBar1 and PageControl1 are used right after it. The rest goes
// from tab to tab, each panel being made before the controls that it holds.
void TF_Entidade2_Fornecedor::CriaControles() {
  CriaMoldura();
  b_bloquear = NewToolButton(this, ToolBar1, "b_bloquear", "&Bloquear Compra");

  TDataSource* ds = dsFornecedor;
  // All the tabs are made before any is filled. "Fornecimento" and "Histórico de bloqueio" get
  // nothing in this method; CriaControlesListas uses their pointers as parents for its lists.
  tsInformacoes = Aba(this, PageControl1, "tsInformacoes", "Informações");
  tbsRecebimento = Aba(this, PageControl1, "tbsRecebimento", "Recebimento");
  TabFiscal = Aba(this, PageControl1, "TabFiscal", "Fiscal");
  tsDesenpenho = Aba(this, PageControl1, "tsDesenpenho", "Índices de desempenho");
  tsFornecimento = Aba(this, PageControl1, "tsFornecimento", "Fornecimento");
  tsContabilidade = Aba(this, PageControl1, "tsContabilidade", "Contabilidade");
  tsHistBloqueio = Aba(this, PageControl1, "tsHistBloqueio", "Histórico de bloqueio");
  tsOcorrencia = Aba(this, PageControl1, "tsOcorrencia", "Ocorrência");
  tsArmazem = Aba(this, PageControl1, "tsArmazem", "Armazém");
  TabSheet1 = Aba(this, PageControl1, "TabSheet1", "Contas Bancárias");

  // "Informações": contact and bank data on the left, payment and PIX on the
  // right, the supplier's kind and situation below.
  auto* dados = Painel(this, tsInformacoes, "pnlInformacoes", alLeft);
  // The fixed width applies to the left panel alone; the payment panel made later is alClient and
  // takes whatever width the tab has left.
  dados->SetWidth(480);
  // The last two arguments limit the text to 60 characters and force upper case. Calls that omit
  // them, such as the one for CBO, keep the control's own length and case.
  Campo(this, dados, "dbeVendedor", ds, "NOME_VENDEDOR", "Vendedor", 60, true);
  Campo(this, dados, "dbeCNPJMatriz", ds, "CGC_MATRIZ", "CNPJ da Matriz", 20, true);
  // The edit and its button are kept in members because CriaContabilidade makes F3 in dbeBanco
  // click sbPesquisaBanco. The layout and type pairs below are kept for the same reason.
  dbeBanco = Campo(this, dados, "dbeBanco", ds, "CODIGO_BANCO", "Banco", 3, true);
  sbPesquisaBanco = NovoControle<TSpeedButton>(this, dados, "sbPesquisaBanco", "...");
  Descricao(this, dados, "txtBanco", ds, "DESCRICAO_BANCO");
  dbeAgencia = Campo(this, dados, "dbeAgencia", ds, "CODIGO_AGENCIA", "Agência", 10);
  Campo(this, dados, "DBEdit1", ds, "DIGITO_AGENCIA", "Digito", 10);
  dbeContaCorrente = Campo(this, dados, "dbeContaCorrente", ds, "CONTA_CORRENTE_FORNECEDOR", "Conta", 20);
  Campo(this, dados, "DBEdit2", ds, "DIGITO_CONTA_CORRENTE", "Digito", 10);
  DBEdit26 = Campo(this, dados, "DBEdit26", ds, "ID_LAYOUT_ORDEM_COMPRA", "Layout da Ordem de Compra");
  b_layout = NovoControle<TSpeedButton>(this, dados, "b_layout", "...");
  Descricao(this, dados, "txtLayout", ds, "LAYOUT_ORDEM_COMPRA");
  DBEdit31 = Campo(this, dados, "DBEdit31", ds, "CODIGO_TIPO_FORNECEDOR", "Tipo");
  b_Tipo = NovoControle<TSpeedButton>(this, dados, "b_Tipo", "...");
  // The supplier type's text comes under the plain column name DESCRICAO, unlike the bank's and
  // the layout's, so a change to the supplier query has to keep that name for it.
  Descricao(this, dados, "txtTipo", ds, "DESCRICAO");
  // The two edits have this panel as parent, not dados, so hiding or disabling the panel affects
  // both at once.
  pnlPessoaFisica = NovoControle<TPanel>(this, dados, "pnlPessoaFisica");
  Campo(this, pnlPessoaFisica, "DBEdit4", ds, "ORGAO_EMISSOR_RG", "Orgão Emissor RG", 20, true);
  Campo(this, pnlPessoaFisica, "DBEdit5", ds, "NUMERO_INSCRICAO_INSS", "Número Inscrição INSS");
  gbSefip = NovoControle<TGroupBox>(this, dados, "gbSefip", "SEFIP");
  Campo(this, gbSefip, "DBE_CBO", ds, "CBO", "CBO");
  auto* pagamento = Painel(this, tsInformacoes, "pnlPagamento", alClient);
  // Each pair joins the code kept in the field to the caption shown: "Boleto Bancário" stands for
  // B in FORMA_LANCAMENTO. Captions may be reworded freely, but changing a code would no longer
  // match the records already saved.
  rdgFormaLancamento = Opcoes(this, pagamento, "rdgFormaLancamento", ds, "FORMA_LANCAMENTO", "Forma de Pagamento",
                              {{"D", "Depósito"}, {"B", "Boleto Bancário"}, {"P", "PIX"}}, 3);
  // These codes are text with a leading zero, so "01" and "1" are different values; TIPO_CONTA
  // below uses codes without the zero.
  rdgTipoChavePix = Opcoes(this, pagamento, "rdgTipoChavePix", ds, "TIPO_CHAVE", "Tipo Chave Pix",
                           {{"01", "Telefone"}, {"02", "E-mail"}, {"03", "CPF/CNPJ"}, {"04", "Chave Aleatória"}}, 2);
  // Campo can make only a single-line TDBEdit, so the label and the memo for the PIX key are
  // created separately, in the same label-first order.
  NovoControle<TLabel>(this, pagamento, "lblChavePix", "Chave Pix");
  memChavePix = NovoControleDados<TDBMemo>(this, pagamento, "memChavePix", ds, "CHAVE_PIX");
  Opcoes(this, pagamento, "AdrockDBRadioGroup1", ds, "FORMA_ENVIO_COTACAO", "Formato Envio Cotação",
         {{"F", "Impresso"}, {"M", "E-mail"}, {"W", "Web"}}, 3);
  cxDBRadioGroup7 = Opcoes(this, pagamento, "cxDBRadioGroup7", ds, "TIPO_FORNECEDOR", "Tipo Fornecedor",
                           {{"M", "Material"}, {"P", "Matéria-Prima"}}, 2);
  Opcoes(this, pagamento, "cxDBRadioGroup2", ds, "SITUACAO", "Situação", {{"A", "Ativo"}, {"I", "Inativo"}}, 2);
  Opcoes(this, pagamento, "cxDBRadioGroup3", ds, "TIPO_CONTA", "Tipo de Conta",
         {{"1", "Conta Corrente"}, {"2", "Conta Poupança"}}, 2);
  auto* prazo = Marca(this, pagamento, "DBCheckBox1", ds, "SUJEITO_PRAZO_FIXO_VECTO",
                      "Sujeito a Prazos Fixos para Vencimentos");
  prazo->SetHint("Os vencimentos dos títulos gerados através de Nota Entrada serão ajustados conforme prazo fixo "
                 "estabelecido");

  // "Recebimento".
  auto* recebimento = Painel(this, tbsRecebimento, "pnlRecebimento", alClient);
  NovoControle<TLabel>(this, recebimento, "lblOrgaoSanitario", "Órgão Sanitário");
  // The combo is bound to ORGAO_SANITARIO but receives no items here. As a csDropDownList it
  // accepts no typed text, so its list has to be filled before a user can choose.
  DBLkCB_Orgao_Sanitario = NovoControleDados<TDBComboBox>(this, recebimento, "DBLkCB_Orgao_Sanitario", ds,
                                                          "ORGAO_SANITARIO");
  DBLkCB_Orgao_Sanitario->SetStyle(csDropDownList);
  DBEditCodigoInspecao = Campo(this, recebimento, "DBEditCodigoInspecao", ds, "SIF", "SIF", 6, true);
  NovoControle<TLabel>(this, recebimento, "lblFormaRecepcao", "Forma Recepção Produtos/Materiais");
  // Unlike the combo above, this one is made without a data source or field. Choosing an item
  // therefore does not change the record by itself; the choice has to be carried to and from it in
  // code.
  DBLkpCb_FormaRecepProdMat = NovoControle<TComboBox>(this, recebimento, "DBLkpCb_FormaRecepProdMat");
  DBLkpCb_FormaRecepProdMat->SetStyle(csDropDownList);
  // The order fixes each item's index, from 0 for "Sem Regra Definida" to 5 for the automatic
  // labels. Code that works with ItemIndex depends on it, so inserting a text in the middle would
  // shift the later ones.
  for (const char* texto : {"Sem Regra Definida", "Recepcionar pela Etiqueta do Fornecedor usando dados do arquivo",
                            "Recepcionar pela Etiqueta do Fornecedor usando dados do codbar",
                            "Recepcionar com Etiqueta Própria e completar dados",
                            "Recepcionar com Etiqueta Própria manualmente",
                            "Gerar Etiquetas Automaticamente usando dados do arquivo"})
    DBLkpCb_FormaRecepProdMat->Items().Add(texto);
  DBE_RecModeloArquivoFornecedor = Campo(this, recebimento, "DBE_RecModeloArquivoFornecedor", ds,
                                         "ID_LAYOUT_ARQUIVO_EXP_REC", "Modelo Arquivo");
  Descricao(this, recebimento, "txtModeloArquivo", ds, "DESCRICAO_MODELO_ARQUIVO");
  DBE_RecModeloEtiquetaFornecedor = Campo(this, recebimento, "DBE_RecModeloEtiquetaFornecedor", ds,
                                          "ID_LAYOUT_ETIQUETA_TERCEIROS", "Modelo Etiqueta");
  Descricao(this, recebimento, "txtModeloEtiqueta", ds, "DESCRICAO_MODELO_ETIQUETA");

  // "Fiscal".
  auto* fiscal = Painel(this, TabFiscal, "pnlFiscal", alClient);
  Opcoes(this, fiscal, "rdgFormaCalculoDifal", ds, "FORMA_CALCULO_DIFAL", "Forma Cálculo DIFAL",
         {{"U", "Base Única (Por Fora)"}, {"D", "Base Dupla (Por Dentro)"}}, 2);
  Marca(this, fiscal, "cbSujeitoRetencaoIva", ds, "SUJEITO_RETENCAO_IVA", "Sujeito a Retenção IVA");
  Marca(this, fiscal, "cbLiminarIcms", ds, "LIMINAR_EXCLUIR_ICMS_BASE_PIS",
        "Possui Liminar para excluir ICMS/FECP da base do PIS/COFINS");
  Marca(this, fiscal, "cbPrevidenciaReceitaBruta", ds, "PREVIDENCIA_SOBRE_RECEITA_BRU",
        "Contribuição Previdenciária sobre a Receita Bruta");
  Opcoes(this, fiscal, "rdgNaturezaEstabelecimento", ds, "NATUREZA_ESTABELECIMENTO", "Natureza do Estabelecimento",
         {{"0", "Nenhuma"}, {"1", "Distribuidor"}, {"2", "Fabricante"}, {"3", "Operador Logístico"},
          {"4", "Importador"}},
         3);

  // "Índices de desempenho".
  auto* desempenho = Painel(this, tsDesenpenho, "pnlDesempenho", alClient);
  const std::pair<const char*, const char*> indices[] = {
      {"PRECO_JUSTO", "Preço Justo"}, {"QUALIDADE", "Qualidade"}, {"PONTUALIDADE", "Pontualidade"},
      {"ATENDIMENTO", "Atendimento"}};
  // Control names are built from the column: PRECO_JUSTO gives the edit dbePRECO_JUSTO and,
  // through Campo, the label lbldbePRECO_JUSTO. A new index needs just one more pair in the array.
  for (const auto& [campo, rotulo] : indices) Campo(this, desempenho, std::string("dbe") + campo, ds, campo, rotulo);
  auto* total = Campo(this, desempenho, "dbeIndiceDesempenho", ds, "INDICE_DESEMPENHO", "Índice de Desempenho");
  // The overall index is shown but cannot be typed over; its value changes only when the dataset
  // field does.
  total->SetEnabled(false);
  total->SetReadOnly(true);
  const std::pair<const char*, const char*> marcas[] = {
      {"CHEQUE_DEVOLVIDO", "Cheque Devolvido"}, {"CHEQUE_ROUBADO", "Cheque Roubado"}, {"PROTESTO", "Protesto"},
      {"ACAO_JUDICIAL", "Ação Judicial"}, {"PONTUALIDADE_PAGTOS", "Pontualidade Pagamento"}};
  for (const auto& [campo, rotulo] : marcas) Marca(this, desempenho, std::string("cb") + campo, ds, campo, rotulo);
  const std::pair<const char*, const char*> balancos[] = {
      {"BALANCO_ATUAL", "Balanço Atual"}, {"BALANCO_ULTIMO", "Último Balanço"},
      {"BALANCO_PENULTIMO", "Penúltimo Balanço"}};
  // The three balance sheets share one set of codes, B, R and O, each in its own column, so
  // BALANCO_ATUAL gives a group named rdgBALANCO_ATUAL.
  for (const auto& [campo, rotulo] : balancos)
    Opcoes(this, desempenho, std::string("rdg") + campo, ds, campo, rotulo, {{"B", "Bom"}, {"R", "Ruim"}, {"O", "Ótimo"}},
           3);

  // "Contabilidade": the main account and standard text above the lists.
  auto* contabil = Painel(this, tsContabilidade, "pnlContaContabil", alTop, 70);
  // This panel takes the top 70 pixels of the tab. CriaContabilidade and CriaControlesListas add
  // their groups to the same tab afterwards, and both use the edits or the space left here.
  dbeContaContabil = Campo(this, contabil, "dbeContaContabil", ds, "CONTA", "Conta Contábil");
  sbPesquisaContaContabil = NovoControle<TSpeedButton>(this, contabil, "sbPesquisaContaContabil", "...");
  Descricao(this, contabil, "txtContaContabil", ds, "DESCRICAO_CONTA");
  DBEdit3 = Campo(this, contabil, "DBEdit3", ds, "CODIGO_HISTORICO", "Histórico");
  PesquisaHistorico = NovoControle<TSpeedButton>(this, contabil, "PesquisaHistorico", "...");
  Descricao(this, contabil, "txtHistorico", ds, "DESCRICAO_HISTORICO");
}

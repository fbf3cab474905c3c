// Layout Brisolet: the continued-page road (brisolet_family.h) on the firm's
// 72 by 83 form at 6 lines and 10 characters per inch, eleven rows on the
// first form, the printer port of the invoice's billing type, the preview
// on by default. Its own steps: the product row (a weight sold in KG shows
// its pieces in the description), the fiscal seal, the tax note of line 59
// and the condensed observations after it, the sales agent's lines.
#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/common/brisolet_torvastel_forms.h"
#include "layouts/common/layout_query.h"
#include "layouts/outgoing/brisolet_family.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";
const char* const kAutorizada = "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32";
const char* const kEtiqueta = "/*PRG#6197*/";

// On a continued form, and again on the last of several.
const TCampoNota kCampoAutorizada = {"Authorized issue", 37, 8, F::Literal, kAutorizada, "", 0, Comp12};

// The stub of every form: customer, total and number.
const std::vector<TCampoNota> kCanhoto = {
    {"Stub customer", 69, 24, F::Corta, "NOME_CLIENTE", "", 60, Comp17},
    {"Stub total", 69, 57, F::Valor, "VALOR_TOTAL", "#0.00", 10},
    {"Stub number", 69, 71, F::NumeroNota, "", "000000", 0, Expandido},
};

// A product row: under KG the pieces go into the description and the weight
// into the quantity column. Its columns in the order they print (a later
// text wins where two meet).
struct TColunasProduto {
  int codigo, descricao, natureza, classificacao, situacao, unidade, quantidade, unitario, total, aliquota;
};
constexpr TColunasProduto kProduto = {.codigo = 2, .descricao = 8, .natureza = 31, .classificacao = 36,
                                      .situacao = 40, .unidade = 44, .quantidade = 45, .unitario = 55,
                                      .total = 65, .aliquota = 76};
const std::vector<TCampoNota> kCodigoProduto = {
    {"Product code", L, kProduto.codigo, F::Valor, "CODIGO_PRODUTO", "#####", 5, Comp12}};
const std::vector<TCampoNota> kDescricaoProduto = {
    {"Description", L, kProduto.descricao, F::Corta, "DESCRICAO", "", 27, Comp12}};
// The columns after the description: the quantity column shows `quantidade`.
std::vector<TCampoNota> CamposAposDescricao(const char* quantidade, bool aliquota) {
  std::vector<TCampoNota> campos = {
      {"Operation code", L, kProduto.natureza, F::Corta, "CODIGO_NATUREZA_OPERACAO", "", 25, Comp12},
      {"Classification", L, kProduto.classificacao, F::Corta, "CODIGO_CLASSIFICACAO", "", 4, Comp12},
      {"Tax situation", L, kProduto.situacao, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA", "", 0, Comp12},
      {"Unit", L, kProduto.unidade, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3, Comp12},
      {"Quantity", L, kProduto.quantidade, F::Valor, quantidade, "##,###.000", 12, Comp12},
      {"Unit price", L, kProduto.unitario, F::Valor, "VALOR_UNITARIO", kValor, 9, Comp12},
      {"Item total", L, kProduto.total, F::Valor, "TOTAL_ITEM", kValor, 10, Comp12},
  };
  if (aliquota) campos.push_back({"ICMS rate", L, kProduto.aliquota, F::Valor, "ALIQUOTA_ICMS", "#0", 2, Comp12});
  return campos;
}
const std::vector<TCampoNota> kAposDescricao[2][2] = {
    {CamposAposDescricao("QUANTIDADE", false), CamposAposDescricao("QUANTIDADE", true)},
    {CamposAposDescricao("PESO_LIQUIDO", false), CamposAposDescricao("PESO_LIQUIDO", true)},
};

void ImprimeProduto(TNotaEmImpressao& nota, int linha, bool suframa) {
  TQuery& itens = *nota.form.Q_Item_Nota;
  TRDprint& p = nota.impressora;
  const TFonteCampos fonte{&itens, nota.Numero(), ""};
  const bool kg = itens.FieldByName("CODIGO_UNIDADE_MEDIDA")->AsString() == "KG";
  ImprimeCampos(p, kCodigoProduto, fonte, linha);
  if (kg)
    ImprimeTexto(p, linha, kProduto.descricao,
                 Copy(itens.FieldByName("DESCRICAO")->AsString(), 1, 20) + " - " +
                     FormatFloat("00#.###", itens.FieldByName("QUANTIDADE")->AsFloat()),
                 Comp12);
  else
    ImprimeCampos(p, kDescricaoProduto, fonte, linha);
  ImprimeCampos(p, kAposDescricao[kg][!suframa], fonte, linha);
}

// The items' ICMS with the group's reduction, for the invoice's items with
// a rate (tax group rule of the customer's region and the order's category).
std::string TextoItensGrupo(const std::string& colunas, const std::string& condicao, const std::string& resto) {
  return " SELECT " + std::string(kEtiqueta) + " " + colunas +
         "   FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.NOTA_SAIDA N, KORVA_FIN.CLIENTE C, \n"
         "        KORVA_MAT.ESTADO ES, KORVA_VEN.PRODUTO PR, KORVA_VEN.ITEM_GRUPO_ICMS IG \n"
         "  WHERE N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA \n"
         "    AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE \n"
         "    AND ES.UF = C.UF \n"
         "    AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO \n"
         "    AND IG.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS \n"
         "    AND IG.DESTINO = ES.CODIGO_REGIAO_UF \n"
         "    AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO \n"
         "    AND I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida \n" +
         condicao + resto;
}

// The tax note from its line: the ICMS a public body does not pay, or the
// reduced bases, two rates a line (a third rate and further go on the next
// lines), each rate's label and base at a pair of columns.
struct TColunasTaxa {
  int rotulo, base;
};
struct TPosNotaTributaria {
  int linha;
  int coluna_icms;  // the ICMS not paid
  TColunasTaxa taxas[2];
};
const TPosNotaTributaria kNotaTributaria = {
    .linha = 59, .coluna_icms = 2, .taxas = {{.rotulo = 2, .base = 15}, {.rotulo = 27, .base = 40}}};
// Returns the last line used (the line before the note when nothing was printed).
int ImprimeNotaTributaria(TNotaEmImpressao& nota) {
  TRDprint& p = nota.impressora;
  if (nota.cabecalho.FieldByName("VENDA_ORGAO_PUBLICO")->AsFloat() != 0) {
    auto query = QueryDoLayout(TextoItensGrupo(
        "SUM(ROUND(ROUND(I.VALOR_TOTAL - I.VALOR_TOTAL * IG.PERCENTUAL_REDUCAO_BASE / 100, 2) * "
        "IG.ALIQUOTA / 100, 2)) VALOR \n",
        "    AND I.ALIQUOTA_ICMS > 0 \n", ""));
    query->ParamByName("sequencial_nota_saida")->SetAsFloat(nota.SequencialNota());
    query->Open();
    const double valor = query->IsEmpty() ? 0 : query->FieldByName("VALOR")->AsFloat();
    if (valor <= 0) return kNotaTributaria.linha - 1;
    ImprimeTexto(p, kNotaTributaria.linha, kNotaTributaria.coluna_icms,
                 "Valor do ICMS descontado R$ " + FormatFloat("#,###,##0.00", valor), Comp12);
    return kNotaTributaria.linha;
  }
  auto query = QueryDoLayout(TextoItensGrupo(
      "I.ALIQUOTA_ICMS ALIQUOTA, \n"
      "        SUM(ROUND(I.VALOR_TOTAL - I.VALOR_TOTAL * IG.PERCENTUAL_REDUCAO_BASE / 100, 2)) BASE_CALCULO \n",
      "    AND IG.PERCENTUAL_REDUCAO_BASE > 0 \n    AND IG.OBSERVACAO IS NOT NULL \n",
      "  GROUP BY I.ALIQUOTA_ICMS \n  ORDER BY I.ALIQUOTA_ICMS "));
  query->ParamByName("sequencial_nota_saida")->SetAsFloat(nota.SequencialNota());
  query->Open();
  int linha = kNotaTributaria.linha - 1;
  int k = 0;
  for (query->First(); !query->Eof(); query->Next(), k = (k + 1) % 2) {
    if (k == 0) ++linha;
    const TColunasTaxa& colunas = kNotaTributaria.taxas[k];
    ImprimeTexto(p, linha, colunas.rotulo,
                 "Base C.Reduz." + FormatFloat("#0", query->FieldByName("ALIQUOTA")->AsFloat()) + "%.R$", Comp17);
    ImprimeTexto(p, linha, colunas.base,
                 ValorAlinhado(kValor, query->FieldByName("BASE_CALCULO")->AsFloat(), 10), Comp17);
  }
  return linha;
}

// The observations after the tax note: pieces of an observation, a line each.
constexpr TPosPedacosObservacao kObservacoes = {.coluna = 2, .tamanho = 70, .pedacos = 3, .estilo = Comp17};

// After the items: the tax note, the condensed observations, the authorized
// issue on several forms; the classifications follow the line reached.
int DepoisItens(TNotaEmImpressao& nota, int folhas) {
  int linha = ImprimeNotaTributaria(nota) + 1;
  AbreObservacoesMetodoC(nota);
  if (BaseIcmsReduzida(nota.cabecalho)) {
    TPosPedacosObservacao pos = kObservacoes;
    pos.linha = linha;
    linha = ImprimePedacosObservacoes(nota.impressora, *nota.form.Q_Observacao, pos) + 1;
  }
  nota.form.Q_Observacao->Close();
  if (folhas > 1) ImprimeCampos(nota.impressora, {kCampoAutorizada}, nota.Fonte());
  return linha;
}

const TPaginaContinuada kPagina = {
    .cabecalho = CabecalhoNotaBrisolet(),
    .cabecalho_primeira = {{"Server time", 18, 74, F::Texto, "HORA_SAIDA"}},
    .vencimentos = VencimentosBrisolet(),
    .transporte = TransporteContinuado(25, 35),
    .textos = {.coluna_corpo = 2, .estilo_corpo = Comp17, .coluna_lacre = 8, .coluna_descricao = 8,
               .coluna_valor = 65, .estilo = Comp12},
    .produto = &ImprimeProduto,
    .rodape_continua = CamposJuntos(CamposJuntos({kCampoAutorizada}, CamposAsteriscos(AsteriscosBrisolet())),
                                    kCanhoto),
    .ultima_folha = CamposJuntos(
        CamposJuntos(
            CamposUltimaFolha({.base_icms = {47, 3}, .icms = {47, 20}, .produtos = {47, 70}, .despesas = {49, 36},
                               .ipi = {49, 50}, .total = {49, 70}, .transportadora = {52, 2}, .frete = {52, 50},
                               .placa = {52, 53}, .endereco_transp = {54, 2}, .cidade_transp = {54, 44},
                               .uf_transp = {54, 63}, .volumes = {56, 6}, .especie = {56, 19}, .marca = {56, 33},
                               .peso_liquido = {56, 70}, .estilo_placa = Comp12}),
            {
                {"Order", 58, 7, F::Texto, "NUMERO_PEDIDO", "", 0, Comp17},
                {"Sales agent", 58, 28, F::Texto, "CODIGO_REPRESENTANTE", "", 0, Comp17},
                {"Loading order", 58, 35, F::Valor, "ORDEM_CARREGAMENTO", "000", 0, 0, "Seq."},
            }),
        kCanhoto),
    .caixa_frete = {49, 3},
    .folha = {65, 13},
    .folha_texto = true,
    .classificacoes = {.linha = 0, .colunas = {2, 18, 34, 50}, .etiqueta = kEtiqueta, .estilo = Comp17},
};

const TPos kSelo = {19, 14};
const TPos kCgcTransportadora = {52, 65};
const TPos kInscricaoTransportadora = {54, 66};
const TPos kPesoBruto = {56, 56};
const TPos kVendedor = {57, 13};  // the sales agent's name and phone

void ImprimeNota(TNotaEmImpressao& nota) {
  TRDprint& p = nota.impressora;
  TQuery& cabecalho = nota.cabecalho;
  ImprimeSeloFiscal(nota, kSelo);
  ImprimeNotaContinuada(nota, kPagina, *nota.form.Q_Item_Nota_Brisolet,
                        [&nota](int, int folhas) { return DepoisItens(nota, folhas); });
  ImprimeTransportadoraContinuada(nota, kCgcTransportadora, kInscricaoTransportadora, kPesoBruto);
  ImprimeTexto(p, kVendedor,
               "Vendedor: " + Copy(cabecalho.FieldByName("NOME_FANTASIA_REPRESENTANTE")->AsString(), 1, 30) +
                   cabecalho.FieldByName("FONE_REPRESENTANTE")->AsString(),
               Comp17);
}

}  // namespace

void impressao_nota_saida_brisolet(TF_Nota_Faturada* form) {
  static const TVarianteNotaSaida variante = ComPortaTipoFaturamento(
      VarianteContinuada("impressao_nota_saida_brisolet", 72, 83, Seis, S10cpp), kEtiqueta);
  form->RDprint->OpcoesPreview.Preview = true;
  ImprimeNotasSaida(*form, variante, &ImprimeNota);
}

// Loose-invoice layouts Brisolet (72 by 83, 6 lines and 10 characters per
// inch) and Torvastel (96 by 175, 8 lines and 20 characters per inch, behind
// the host's print dialog): one routine, a form each. Products fill an area
// of ten lines, services passes of five lines further down, and what does
// not fit goes on over further pages (two_area_carry.h): "A TRANSPORTAR",
// the struck-out boxes and the stub's number, then the header again with the
// server's time and "DE TRANSPORTE". Both go through the spooler with the
// preview on; an invoice is written back only once its pages are printed
// (Brisolet's preview has no print button; from Torvastel's the user may
// print, and the invoices are then written back). Brisolet closes with its
// tax notes from line 59 and the service totals; Torvastel with the remarks
// under the last product and the stub's trade name and plate.
#include <memory>
#include <string>
#include <vector>

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/documents.h"
#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "layouts/common/brisolet_torvastel_forms.h"
#include "layouts/common/layout_query.h"
#include "layouts/common/two_area_carry.h"
#include "layouts/loose/loose_layouts.h"
#include "layouts/loose/loose_print_run.h"
#include "platform/db/query.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";

// The item query of one kind: `classificacao` the last columns, `tabelas`
// and `filtro` what it joins. An item's operation code prints as text: four
// places, or with its decimal when it has one.
std::string TextoItens(const std::string& classificacao, const std::string& tabelas, const std::string& filtro) {
  return "SELECT TO_CHAR(NS.SEQUENCIAL_ITEM_SERVICO) SEQUENCIAL_ITEM_NOTA_SERVICO, 'I' TIPO,\n"
         "       NS.CODIGO_PRODUTO, NS.DESCRICAO,\n"
         "       DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.QUANTIDADE) QUANTIDADE,\n"
         "       DECODE(TRUNC(NS.CODIGO_NATUREZA_OPERACAO - TRUNC(NS.CODIGO_NATUREZA_OPERACAO), 1), 0,\n"
         "              TO_CHAR(NS.CODIGO_NATUREZA_OPERACAO,'9999'),\n"
         "              TO_CHAR(NS.CODIGO_NATUREZA_OPERACAO,'9999.9')) CODIGO_NATUREZA_OPERACAO,\n"
         "       NS.PESO,\n"
         "       (CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,\n"
         "       NS.VALOR_TOTAL, NS.IRRF, NS.IPI, NS.IPI_VALOR, NS.ICMS,\n"
         "       NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA,\n" +
         classificacao + "  FROM KORVA_MAT.ITEM_NOTA_SERVICO NS" + tabelas + "\n" + filtro +
         " ORDER BY NS.SEQUENCIAL_ITEM_SERVICO";
}

const std::string kProdutos =
    TextoItens("       CF.Codigo_Classificacao Codigo_Classificacao, P.Classificacao_Fiscal Classificacao_Fiscal\n",
               ", KORVA_VEN.PRODUTO P, KORVA_FIS.CLASSIFICACAO_FISCAL CF",
               "WHERE SEQUENCIAL_NOTA_SAIDA         = :SEQ_NOTA\n"
               "  AND NS.TIPO = 'P' \n"
               "  AND P.Codigo_Produto (+)          = NS.Codigo_Produto\n"
               "  AND CF.Id_Classificacao_Fiscal(+) = P.Id_Classificacao_Fiscal\n");
const std::string kServicos = TextoItens("       0 Codigo_Classificacao, '' Classificacao_Fiscal\n", "",
                                         "WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
                                         "  AND NS.TIPO = 'S' \n");

// What the header query does not read: the trade name, the public-sector
// mark of the order's category (none: not a public-sector sale) and the
// products' total.
const char* const kComplemento =
    "SELECT CLIENTE.NOME_FANTAZIA, NVL(CATEGORIA_PEDIDO.VENDA_ORGAO_PUBLICO, 0) VENDA_ORGAO_PUBLICO,\n"
    "       (SELECT sum(valor_total) valor_total_produto FROM KORVA_MAT.ITEM_NOTA_SERVICO\n"
    "         WHERE sequencial_nota_saida = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA\n"
    "           AND tipo = 'P') VALOR_TOTAL_PRODUTO\n"
    "  FROM KORVA_MAT.NOTA_SAIDA, KORVA_FIN.CLIENTE, KORVA_VEN.CATEGORIA_PEDIDO\n"
    " WHERE CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
    "   AND CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO (+) = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = :Sequencial";

const char* const kTotalServicos =
    "SELECT SUM(I.valor_total) valor_total_servico   FROM KORVA_MAT.ITEM_NOTA_SERVICO I"
    "           WHERE I.sequencial_nota_saida = :Sequencial     AND tipo = 'S'";
const char* const kIss =
    "SELECT SUM(NVL(VALOR,0)) Valor_ISS\n"
    "  FROM KORVA_FIS.TRIBUTACAO_SAIDA\n"
    " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
    "AND ID_TIPO_TRIBUTO = 11";

// The ICMS a public body does not pay: every item's rate, the IPI when the
// site recovers it, the ISS, each on the item's base less its reduction and
// the invoice's discounts.
std::string TextoIcmsDescontado() {
  const std::string base =
      "(I.VALOR_TOTAL - (I.VALOR_TOTAL * (I.REDUCAO_BASE_ICMS/100)) - (I.VALOR_TOTAL * (D.DESCONTO/100)) )";
  const std::string desconto =
      "(SELECT NVL(SUM(A.PERCENTUAL),0) DESCONTO FROM KORVA_MAT.NOTA_SAIDA_DESCONTO A\n"
      "         WHERE A.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) D";
  return " SELECT SUM(X.VALOR_ICMS) VALOR_ICMS\n"
         "   FROM (SELECT (ROUND(V.BASE_CALCULO * V.ALIQUOTA) / 100 ) VALOR_ICMS\n"
         "           FROM (SELECT " + base + " BASE_CALCULO, I.ICMS ALIQUOTA\n"
         "                   FROM KORVA_MAT.ITEM_NOTA_SERVICO I, " + desconto + "\n"
         "                  WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
         "                 UNION ALL\n"
         "                 SELECT (ITEM.VALOR_TOTAL  - (ITEM.VALOR_TOTAL * (D.DESCONTO/100)) ), ITEM.IPI\n"
         "                   FROM KORVA_MAT.ITEM_NOTA_SERVICO ITEM, KORVA.CONFIG_KORVA, " + desconto + "\n"
         "                  WHERE ITEM.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
         "                    AND ITEM.VALOR_TOTAL                > 0\n"
         "                    AND CONFIG_KORVA.RECUPERA_IPI       = 1\n"
         "                 UNION ALL\n"
         "                 SELECT " + base + ", I.ISS\n"
         "                   FROM KORVA_MAT.ITEM_NOTA_SERVICO I, " + desconto + "\n"
         "                  WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
         "                    AND I.ISS                           > 0) V) X";
}

// The reduced bases by rate, over the items whose tax group reduces it.
const char* const kBaseReduzida =
    " SELECT V.ALIQUOTA,\n"
    "        'Base Calc.Reduzida' || V.aliquota || '%.R$' OBSERVACAO,\n"
    "        SUM(V.BASE_CALCULO) BASE_CALCULO\n"
    "   FROM (SELECT DISTINCT TRIBUTACAO_SAIDA.ALIQUOTA,TRIBUTACAO_SAIDA.BASE_CALCULO\n"
    "           FROM KORVA_VEN.ITEM_GRUPO_ICMS, KORVA_VEN.GRUPO_ICMS, KORVA_MAT.ESTADO, KORVA_MAT.NOTA_SAIDA,\n"
    "                KORVA_MAT.ITEM_NOTA_SERVICO, KORVA_FIN.CLIENTE, KORVA_VEN.PRODUTO, KORVA_FIS.TRIBUTACAO_SAIDA\n"
    "          WHERE ESTADO.UF = CLIENTE.UF\n"
    "            AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS\n"
    "            AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS\n"
    "            AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota\n"
    "            AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
    "            AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "            AND ITEM_NOTA_SERVICO.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA\n"
    "            AND PRODUTO.CODIGO_PRODUTO = ITEM_NOTA_SERVICO.CODIGO_PRODUTO\n"
    "            AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF\n"
    "            AND ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA = ITEM_NOTA_SERVICO.CODIGO_SITUACAO_TRIBUTARIA\n"
    "            AND TRIBUTACAO_SAIDA.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA\n"
    "            AND ITEM_NOTA_SERVICO.REDUCAO_BASE_ICMS > 0\n"
    "            AND TRIBUTACAO_SAIDA.ALIQUOTA > 0\n"
    "            AND ITEM_GRUPO_ICMS.PERCENTUAL_REDUCAO_BASE   > 0) V\n"
    "  GROUP BY ALIQUOTA\n"
    "  ORDER BY ALIQUOTA";

// A row when an item of the invoice is a registered product.
const char* const kProdutoCadastrado =
    " SELECT DISTINCT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA\n"
    "   FROM KORVA_MAT.NOTA_SAIDA, KORVA_MAT.ITEM_NOTA_SERVICO, KORVA_FIN.CLIENTE, KORVA_VEN.PRODUTO\n"
    "  WHERE CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
    "    AND ITEM_NOTA_SERVICO.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA\n"
    "    AND PRODUTO.CODIGO_PRODUTO = ITEM_NOTA_SERVICO.CODIGO_PRODUTO\n"
    "    AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida";

std::unique_ptr<TQuery> Abre(const std::string& texto, const char* parametro, double sequencial) {
  auto query = QueryDoLayout(texto);
  query->ParamByName(parametro)->SetAsFloat(sequencial);
  query->Open();
  return query;
}

struct TNotaBrisoletTorvastel;
using TPassoNota = void (*)(TNotaBrisoletTorvastel&);

// A form: its header, due dates, areas, product row, fillers and stub, and
// the blocks after the items.
struct TFormularioBrisoletTorvastel {
  const char* layout;
  TFolhaImpressao folha;
  bool confirma;     // the host's print dialog first
  bool botao_preview;  // the preview's print button off in preview (else always on)
  std::vector<TCampoNota> cabecalho;
  TPos hora;  // the server's time on a continued page
  TPosVencimentosEmLinhas vencimentos;
  TPosDuasAreas areas;
  std::vector<TCampoNota> produto;
  TPos retencao;  // the column of the withholding line (its line is the pass's)
  std::vector<TCampoNota> asteriscos_servicos;  // a full page of an invoice with services
  std::vector<TCampoNota> asteriscos;
  std::vector<TCampoNota> rodape;               // a full page's stub (header row)
  std::vector<TCampoNota> rodape_complemento;   // a full page's stub (trade name)
  std::vector<TCampoNota> totais;               // the last page (header row)
  std::vector<TCampoNota> totais_complemento;   // the last page (products total, trade name)
  TPos cgc_transportadora;
  TPassoNota depois_itens;  // the blocks after the items, the layout's own
};

// One invoice while its pages are placed.
struct TNotaBrisoletTorvastel {
  TNotaAvulsaEmImpressao& nota;
  const TFormularioBrisoletTorvastel& formulario;
  double sequencial;
  int linha_produto;  // after the last product row
  bool tem_servicos;
  TRDprint& Impressora() const { return nota.impressora; }
};

// The carrier's CNPJ: nothing when empty, "." as stored, any other text
// punctuated (one without a digit as stored: nothing to punctuate).
std::string CgcTransportadora(const TQuery& nota) {
  std::string cgc = nota.FieldByName("CGC_TRANSPORTADORA")->AsString();
  if (cgc.empty() || cgc == "." || cgc.find_first_of("0123456789") == std::string::npos) return cgc;
  return FormataCNPJ(cgc);
}

// Additional remarks from `linha`, `por_linha` characters a line, `linhas`
// lines at most; returns the line after them.
int ImprimeAdicionais(TRDprint& impressora, const TQuery& nota, int linha, int coluna, int por_linha, int linhas,
                      TFonteEstilo estilo) {
  for (const std::string& pedaco :
       PedacosDoTexto(JuntaLinhas(nota.FieldByName("OBSERVACOES_ADICIONAIS")->AsString()), por_linha, linhas))
    ImprimeTexto(impressora, linha++, coluna, pedaco, estilo);
  return linha;
}

// ---- Brisolet ----------------------------------------------------------

constexpr TPos kBrisoletNotas = {59, 2};        // the tax notes' first line, their column
constexpr int kBrisoletColunaBase = 29;         // a reduced base's amount
constexpr TPos kBrisoletCorpo = {36, 2};        // the body remark, two lines
constexpr TPos kBrisoletIss = {42, 70};
constexpr TPos kBrisoletTotalServicos = {44, 70};

// From line 59: the public body's ICMS, or the reduced bases; the
// additional remarks where the sale calls for them; the ICMS-group remarks.
void NotasBrisolet(TNotaBrisoletTorvastel& n, const TQuery& complemento) {
  TRDprint& p = n.Impressora();
  const TQuery& nota = n.nota.nota;
  const bool adicionais = !nota.FieldByName("OBSERVACOES_ADICIONAIS")->AsString().empty();
  const std::vector<std::string> icms = ObservacoesIcmsAvulsa(nota, "");
  int linha = kBrisoletNotas.linha;
  const int coluna = kBrisoletNotas.coluna;
  if (complemento.FieldByName("VENDA_ORGAO_PUBLICO")->AsFloat() != 0) {
    auto descontado = Abre(TextoIcmsDescontado(), "sequencial_nota_saida", n.sequencial);
    const double valor = descontado->FieldByName("VALOR_ICMS")->AsFloat();
    if (valor > 0)
      ImprimeTexto(p, linha++, coluna, "Valor do ICMS descontado R$ " + FormatFloat("#,###,##0.00", valor), Comp12);
    if (adicionais) linha = ImprimeAdicionais(p, nota, linha, coluna, 70, 4, Comp17);
  } else {
    auto reduzidas = Abre(kBaseReduzida, "sequencial_nota", n.sequencial);
    if (!reduzidas->IsEmpty()) {
      for (; !reduzidas->Eof(); reduzidas->Next(), ++linha) {
        ImprimeTexto(p, linha, coluna, reduzidas->FieldByName("OBSERVACAO")->AsString(), Comp17);
        ImprimeTexto(
            p, linha, kBrisoletColunaBase,
            CompletaEspacosEsquerda(FormatFloat(kValor, reduzidas->FieldByName("BASE_CALCULO")->AsFloat()), 10),
            Comp17);
      }
    } else if (Abre(kProdutoCadastrado, "sequencial_nota_saida", n.sequencial)->IsEmpty() && adicionais) {
      linha = ImprimeAdicionais(p, nota, linha, coluna, 70, 4, Comp17);
    }
  }
  for (const std::string& observacao : icms)
    for (const std::string& pedaco : PedacosDoTexto(JuntaLinhas(observacao), 70, 4))
      ImprimeTexto(p, linha++, coluna, pedaco, Comp17);
}

void DepoisItensBrisolet(TNotaBrisoletTorvastel& n) {
  TRDprint& p = n.Impressora();
  const TQuery& nota = n.nota.nota;
  auto complemento = Abre(kComplemento, "Sequencial", n.sequencial);
  NotasBrisolet(n, *complemento);
  int linha = kBrisoletCorpo.linha;
  for (const std::string& pedaco :
       PedacosDoTexto(JuntaLinhas(nota.FieldByName("OBSERVACOES_CORPO")->AsString()), 95, 2))
    ImprimeTexto(p, linha++, kBrisoletCorpo.coluna, pedaco, Comp12);
  if (n.tem_servicos) {
    auto total = Abre(kTotalServicos, "Sequencial", n.sequencial);
    p.Imp(kBrisoletTotalServicos.linha, kBrisoletTotalServicos.coluna,
          ValorAlinhado(kValor, total->FieldByName("valor_total_servico")->AsFloat(), 10));
    auto iss = Abre(kIss, "SEQUENCIAL_NOTA_SAIDA", n.sequencial);
    p.Imp(kBrisoletIss.linha, kBrisoletIss.coluna, ValorAlinhado(kValor, iss->FieldByName("Valor_ISS")->AsFloat(), 10));
  }
  TFonteCampos fonte = n.nota.Fonte();
  ImprimeCampos(p, n.formulario.totais, fonte);
  fonte.dados = complemento.get();
  ImprimeCampos(p, n.formulario.totais_complemento, fonte);
  ImprimeTexto(p, n.formulario.cgc_transportadora, CgcTransportadora(nota));
}

// The areas of both forms: ten product lines, descriptions of 27 and then
// 32 characters a line (six more lines at most); five service passes of 27
// characters at 12 cpi from column 8.
TPosDuasAreas Areas(int linha_produto, int linha_servico, int coluna_descricao, TFonteEstilo estilo_descricao) {
  return {.linha_produto = linha_produto, .produtos = 10, .coluna_descricao = coluna_descricao,
          .largura_primeira = 27, .largura_seguinte = 32, .pedacos_seguintes = 6,
          .estilo_descricao = estilo_descricao, .linha_servico = linha_servico, .passes = 5, .coluna_servico = 8,
          .largura_servico = 27, .estilo_servico = Comp12, .largura_contagem = 27};
}

TFormularioBrisoletTorvastel Brisolet() {
  auto valor = [](const char* nome, int linha, int coluna, const char* fonte) {
    return TCampoNota{nome, linha, coluna, F::Valor, fonte, kValor, 10};
  };
  const TCampoNota numero_rodape = {"Stub number", 69, 71, F::NumeroNota, "", "000000", 0, Expandido};
  return {
      .layout = "impressao_nota_avulsa_brisolet",
      .folha = {72, 83, Seis, S10cpp, true, /*usa_gerenciador=*/true, /*preview=*/true},
      .confirma = false,
      .botao_preview = true,
      .cabecalho = CabecalhoNotaBrisolet(),
      .hora = {18, 74},
      .vencimentos = VencimentosBrisolet(),
      .areas = Areas(25, 39, 8, Comp12),
      .produto =
          {
              {"Product code", L, 2, F::Valor, "CODIGO_PRODUTO", "#####", 5, Comp12, "", "", "CODIGO_PRODUTO"},
              {"Operation code", L, 31, F::Corta, "CODIGO_NATUREZA_OPERACAO", "", 25, Comp12},
              {"Classification", L, 36, F::Corta, "CODIGO_CLASSIFICACAO", "", 4, Comp12},
              {"Tax situation", L, 40, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA", "", 0, Comp12},
              {"Unit", L, 44, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3, Comp12},
              {"Quantity", L, 46, F::Valor, "QUANTIDADE", "00#.###", 7, Comp12},
              {"Unit price", L, 55, F::Valor, "VALOR_UNITARIO", kValor, 9, Comp12},
              {"Item total", L, 65, F::Valor, "VALOR_TOTAL", kValor, 10, Comp12},
              {"ICMS rate", L, 76, F::Valor, "ICMS", "#0", 0, Comp12},
          },
      .retencao = {0, 8},
      .asteriscos_servicos = CamposAsteriscos(std::vector<TLinhaAsteriscos>{{42, {{70, 6}}}, {44, {{70, 6}}}}),
      .asteriscos = CamposAsteriscos(AsteriscosBrisolet()),
      .rodape = {numero_rodape},
      .rodape_complemento = {},
      .totais = CamposJuntos(CamposUltimaFolha({.base_icms = {47, 3},
                                                .icms = {47, 20},
                                                .produtos = {},
                                                .despesas = {49, 36},
                                                .ipi = {49, 50},
                                                .total = {49, 70},
                                                .transportadora = {52, 2},
                                                .frete = {52, 50},
                                                .placa = {52, 53},
                                                .endereco_transp = {54, 2},
                                                .cidade_transp = {54, 44},
                                                .uf_transp = {54, 62},
                                                .volumes = {56, 6},
                                                .especie = {56, 19},
                                                .marca = {56, 33},
                                                .peso_liquido = {56, 70},
                                                .estilo_placa = Comp12}),
                             {
                                 valor("Freight", 49, 3, "FRETE"),
                                 {"Carrier registration", 54, 66, F::Texto, "INSCRICAO_ESTADUAL_TRANSP"},
                                 {"Gross weight", 56, 56, F::Valor, "PESO_BRUTO", "###.00", 10},
                                 {"Stub customer", 69, 24, F::Corta, "NOME_CLIENTE", "", 60, Comp17},
                                 {"Stub total", 69, 57, F::Valor, "VALOR_TOTAL", "#0.00", 10},
                                 numero_rodape,
                             }),
      .totais_complemento = {valor("Products total", 47, 70, "VALOR_TOTAL_PRODUTO")},
      .cgc_transportadora = {52, 65},
      .depois_itens = &DepoisItensBrisolet,
  };
}

// ---- Torvastel ---------------------------------------------------------

constexpr int kTorvastelColunaObservacoes = 1;
constexpr TPos kTorvastelAdicionais = {82, 26};

// Under the last product: the body remark in pieces of 150, each ICMS-group
// remark in pieces of 145, without limit; the additional remarks on 82 and 83.
void DepoisItensTorvastel(TNotaBrisoletTorvastel& n) {
  TRDprint& p = n.Impressora();
  const TQuery& nota = n.nota.nota;
  int linha = n.linha_produto;
  const auto pedacos = [&](const std::string& texto, int largura) {
    for (std::string resto = JuntaLinhas(texto); !Trim(resto).empty(); resto = Copy(resto, largura + 1))
      p.Imp(linha++, kTorvastelColunaObservacoes, Copy(resto, 1, largura));
  };
  pedacos(nota.FieldByName("OBSERVACOES_CORPO")->AsString(), 150);
  for (const std::string& observacao : ObservacoesIcmsAvulsa(nota, "/*PRG#7962*/")) pedacos(observacao, 145);
  auto complemento = Abre(kComplemento, "Sequencial", n.sequencial);
  TFonteCampos fonte = n.nota.Fonte();
  ImprimeCampos(p, n.formulario.totais, fonte);
  ImprimeTexto(p, n.formulario.cgc_transportadora, CgcTransportadora(nota));
  ImprimeAdicionais(p, nota, kTorvastelAdicionais.linha, kTorvastelAdicionais.coluna, 60, 2, 0);
  fonte.dados = complemento.get();
  ImprimeCampos(p, n.formulario.totais_complemento, fonte);
}

TFormularioBrisoletTorvastel Torvastel() {
  auto valor = [](const char* nome, int linha, int coluna, const char* fonte) {
    return TCampoNota{nome, linha, coluna, F::Valor, fonte, kValor, 10};
  };
  const std::vector<TCampoNota> rodape = {
      {"Stub plate", 90, 132, F::Texto, "PLACA_VEICULO"},
      {"Stub number", 90, 151, F::NumeroNota, "", "000000"},
  };
  const std::vector<TCampoNota> nome_fantasia = {{"Stub trade name", 90, 80, F::Texto, "NOME_FANTAZIA"}};
  return {
      .layout = "impressao_nota_avulsa_torvastel",
      .folha = {96, 175, Oito, S20cpp, true, /*usa_gerenciador=*/true, /*preview=*/true},
      .confirma = true,
      .botao_preview = false,
      .cabecalho = CabecalhoNotaTorvastel(),
      .hora = {20, 152},
      .vencimentos = VencimentosTorvastel(),
      .areas = Areas(31, 45, 11, 0),
      .produto =
          {
              {"Product code", L, 1, F::Valor, "CODIGO_PRODUTO", "#####", 5, 0, "", "", "CODIGO_PRODUTO"},
              {"Weight", L, 69, F::Valor, "PESO", "##,###.000", 12},
              {"Classification", L, 87, F::Corta, "CODIGO_CLASSIFICACAO", "", 4},
              {"Tax situation", L, 93, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
              {"Unit", L, 100, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
              {"Quantity", L, 103, F::Valor, "QUANTIDADE", "00#.###", 7},
              {"Unit price", L, 122, F::Valor, "VALOR_UNITARIO", kValor, 9},
              {"Item total", L, 145, F::Valor, "VALOR_TOTAL", kValor, 10},
              {"ICMS rate", L, 160, F::Valor, "ICMS", "#0"},
          },
      .retencao = {0, 8},
      .asteriscos_servicos = {},
      .asteriscos = CamposAsteriscos(AsteriscosTorvastel()),
      .rodape = rodape,
      .rodape_complemento = nome_fantasia,
      .totais = CamposJuntos(CamposJuntos(CamposUltimaFolha({.base_icms = {60, 3},
                                                             .icms = {60, 40},
                                                             .produtos = {},
                                                             .despesas = {63, 60},
                                                             .ipi = {63, 110},
                                                             .total = {63, 145},
                                                             .transportadora = {67, 2},
                                                             .frete = {67, 89},
                                                             .placa = {67, 105},
                                                             .endereco_transp = {69, 2},
                                                             .cidade_transp = {69, 75},
                                                             .uf_transp = {69, 124},
                                                             .volumes = {72, 6},
                                                             .especie = {72, 30},
                                                             .marca = {72, 50},
                                                             .peso_liquido = {72, 150}}),
                                          {
                                              valor("Freight", 63, 3, "FRETE"),
                                              {"Carrier registration", 69, 135, F::Texto, "INSCRICAO_ESTADUAL_TRANSP"},
                                              {"Gross weight", 72, 90, F::Valor, "PESO_BRUTO", "###.00", 10},
                                          }),
                             rodape),
      .totais_complemento = CamposJuntos({valor("Products total", 60, 145, "VALOR_TOTAL_PRODUTO")}, nome_fantasia),
      .cgc_transportadora = {67, 135},
      .depois_itens = &DepoisItensTorvastel,
  };
}

// ---- The invoice -------------------------------------------------------

// The due dates, both areas over their pages, then the form's own blocks.
void ImprimeNotaBrisoletTorvastel(TNotaAvulsaEmImpressao& nota, const TFormularioBrisoletTorvastel& f) {
  TRDprint& p = nota.impressora;
  const double sequencial = nota.nota.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat();
  const TFonteCampos fonte = nota.Fonte();
  ImprimeVencimentosEmLinhas(p, *Abre(TextoTitulosNotaAvulsa(""), "sequencial_nota_saida", sequencial),
                             f.vencimentos);

  auto produtos = Abre(kProdutos, "SEQ_NOTA", sequencial);
  auto servicos = Abre(kServicos, "SEQ_NOTA", sequencial);
  TFonteCampos fonte_produto = fonte;
  fonte_produto.dados = produtos.get();
  double retido = 0;  // the withholding of the services so far
  TPassosDuasAreas passos;
  passos.produto = [&](int linha) { ImprimeCampos(p, f.produto, fonte_produto, linha); };
  passos.retencao = [&](int linha) {
    retido += servicos->FieldByName("VALOR_TOTAL")->AsFloat() * (servicos->FieldByName("IRRF")->AsFloat() / 100);
    ImprimeTexto(p, linha, f.retencao.coluna, "Imposto de Renda Retido na Fonte " + FormatFloat(kValor, retido),
                 Comp12);
  };
  passos.fecha_folha = [&] {
    if (!servicos->IsEmpty()) ImprimeCampos(p, f.asteriscos_servicos, fonte);
    ImprimeCampos(p, f.asteriscos, fonte);
    ImprimeCampos(p, f.rodape, fonte);
    if (!f.rodape_complemento.empty()) {
      TFonteCampos complemento_fonte = fonte;
      auto complemento = Abre(kComplemento, "Sequencial", sequencial);
      complemento_fonte.dados = complemento.get();
      ImprimeCampos(p, f.rodape_complemento, complemento_fonte);
    }
  };
  passos.abre_folha = [&] {
    ImprimeCampos(p, f.cabecalho, fonte);
    p.Imp(f.hora.linha, f.hora.coluna, FormatDateTime("hh:nn:ss", DataHoraServidor()));
  };
  TTransporteDuasAreas areas(p, f.areas, *produtos, *servicos, std::move(passos));
  areas.Imprime();

  TNotaBrisoletTorvastel n{nota, f, sequencial, areas.LinhaProduto(), !servicos->IsEmpty()};
  f.depois_itens(n);
}

TVarianteNotaAvulsa Variante(const TFormularioBrisoletTorvastel& f, TBlocoNotaAvulsa area) {
  TVarianteNotaAvulsa variante{};
  variante.layout = f.layout;
  variante.folha = f.folha;
  variante.cabecalho = f.cabecalho;
  variante.area_propria = area;
  variante.confirma = f.confirma;
  variante.botao_preview = f.botao_preview;
  variante.grava_apos_preview = true;
  return variante;
}

const TFormularioBrisoletTorvastel kBrisolet = Brisolet();
const TFormularioBrisoletTorvastel kTorvastel = Torvastel();

}  // namespace

void impressao_nota_avulsa_brisolet(TF_Nota_Avulsa* form, TRDprint* impressora) {
  static const TVarianteNotaAvulsa variante =
      Variante(kBrisolet, [](TNotaAvulsaEmImpressao& nota) { ImprimeNotaBrisoletTorvastel(nota, kBrisolet); });
  ImprimeNotasAvulsas(form, impressora, variante);
}

void impressao_nota_avulsa_torvastel(TF_Nota_Avulsa* form, TRDprint* impressora) {
  static const TVarianteNotaAvulsa variante =
      Variante(kTorvastel, [](TNotaAvulsaEmImpressao& nota) { ImprimeNotaBrisoletTorvastel(nota, kTorvastel); });
  // The preview's print button always on: an invoice printed from there is written back.
  if (impressora != nullptr) impressora->OpcoesPreview.BotaoImprimir = Ativo;
  ImprimeNotasAvulsas(form, impressora, variante);
}

// Layout Varnhelm: the customer's pre-printed invoice of 66 lines by 160
// columns at 6 lines per inch and 20 characters per inch, one report per
// invoice and no setup dialog, behind PrintDialog1. It prints the number the
// invoice already has, runs over as many pages as its items need with carry
// lines, and writes back only the printed state, series and order date (the
// short block, every time). Numbering and write-back are the print sequence's.
#include <algorithm>
#include <vector>

#include "core/dbhelpers/documents.h"
#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/common/body_text.h"
#include "layouts/common/carry_lines.h"
#include "layouts/common/layout_query.h"
#include "layouts/outgoing/invoice_form_blocks.h"
#include "layouts/outgoing/outgoing_invoice_steps.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";
const char* const kEtiqueta = "/*PRG#7592*/";

// Pages of 17 counted rows (16 after a carried total) from line 19, counted
// in advance: "A TRANSPORTAR" on the line after a full page's last row with
// the sheet mark, "DE TRANSPORTE" on the first row of the next.
const TPosTransporte kTransporte = {
    .primeira_linha = 19, .coluna_texto = 28,
    .a_transportar = "A TRANSPORTAR....    ", .de_transporte = "DE TRANSPORTE .....  ",
    .mascara = "##,###,##0.00", .largura = 0, .folha_linha = 59, .folha_coluna = 2, .coluna_de_transporte = 10,
    .fileiras = 17, .fileiras_uma_folha = 17,
};

// The header of every page; the emission date moves on a continued page.
std::vector<TCampoNota> Cabecalho(TPos emissao) {
  return CamposCabecalho({
      .marca = {3, 103}, .numero = {3, 144}, .natureza = {8, 1}, .cfop = {8, 56}, .cliente = {11, 1},
      .cgc = {11, 104}, .emissao = emissao, .endereco = {13, 1}, .bairro = {13, 80}, .cep = {13, 124},
      .saida = {13, 146}, .cidade = {15, 1}, .fone = {15, 66}, .uf = {15, 97}, .inscricao = {15, 106},
      .estilo_natureza = Comp17, .estilo_marca = Comp12,
  });
}
const std::vector<TCampoNota> kCabecalho = Cabecalho({11, 146}), kCabecalhoContinuado = Cabecalho({11, 148});

// Columns of a product row; description, quantity and weight follow the unit.
const std::vector<TCampoNota> kItemProduto = {
    {"Product code", L, 2, F::Valor, "CODIGO_PRODUTO", "#######", 7},
    {"Classification", L, 70, F::Corta, "CODIGO_CLASSIFICACAO", "", 4},
    {"Tax situation", L, 77, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
    {"Unit", L, 85, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
    {"Unit price", L, 106, F::Valor, "VALOR_UNITARIO", "###,###,##0.0000", 10},
    {"Item total", L, 126, F::Valor, "TOTAL_ITEM", kValor, 10},
    {"ICMS rate", L, 140, F::Valor, "ALIQUOTA_ICMS", "#0.0"},
};
// A product's description (and, in KG, " - " and its quantity), a text row's
// description and value, and the body text.
constexpr int kColunaDescricao = 14, kColunaValorTexto = 126, kColunaTextoCorpo = 1;
const TCampoNota kPesoKg = {"Net weight", L, 91, F::Valor, "PESO_LIQUIDO", "#,###,###.000", 12};
const TCampoNota kQuantidade = {"Quantity", L, 94, F::ValorNaoZero, "QUANTIDADE", "00#.###", 7};

// Totals, carrier, volumes and order of the last page (the freight box and
// the carrier's tax id follow rules of their own).
const std::vector<TCampoNota> kTotais = CamposImpressos(CamposTotais({
    .base_icms = {42, 12}, .icms = {42, 44}, .base_st = {42, 80}, .icms_st = {42, 110}, .produtos = {42, 138},
    .seguro = {44, 44}, .despesas = {44, 80}, .ipi = {44, 110}, .total = {44, 138}, .transportadora = {47, 1},
    .frete = {47, 94}, .placa = {47, 102}, .cgc_transp = {}, .endereco_transp = {49, 1},
    .cidade_transp = {49, 82}, .uf_transp = {49, 120}, .inscricao_transp = {49, 128}, .volumes = {51, 5},
    .especie = {51, 20}, .marca = {51, 54}, .peso_bruto = {51, 116}, .peso_liquido = {51, 142},
    .pedido = {52, 30}, .st_zerada = true,
}));

// The footer of a continued page, struck out.
const std::vector<TCampoNota> kPreenchimento = CamposAsteriscos({
    .linhas = {42, 44, 47, 49, 51},
    .totais = {12, 44, 80, 110, 138},
    .totais2 = {12, 44, 80, 110, 138},
    .transportadora = {2, 94, 102, 128},
    .endereco = {2, 82, 120, 128},
    .volumes = {5, 20, 116, 142},
    .textos = &kAsteriscosPorCaixa,
});

// On every page of an invoice of several: the authorisation, and the sheet
// mark (on the last page at the line after the footer's last block).
const TCampoNota kAutorizacao = {"Authorisation", 39, 12, F::Literal,
                                 "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"};

// The places the steps fill on the first, continued and last pages.
const TPos kSelo = {16, 10};                  // the seal, on the first page
const TPos kCanhotoCliente = {63, 40};        // stub of every page
const TPosPedacosObservacao kObservacoesFiscais = {.linha = 37, .coluna = 1, .tamanho = 152};
const TPos kCaixaFrete = {44, 12}, kCgcTransportadora = {47, 128};
const TPos kTituloResumo = {54, 1};
// A foreign customer: the contract, the order's observation in pieces of 79,
// and the last page's mark after them.
const TPosExportacao kExportacao = {.contrato = {52, 60}, .observacao = {54, 1}, .tamanho = 79, .pedacos = 5,
                                    .limpa = true};
constexpr int kLinhaFolhaExterior = 58;
// On the line after the last page's mark.
const std::vector<int> kColunasClassificacoes = {1, 18, 34, 50};
const std::vector<TCampoNota> kCanhoto = {
    {"Stub total", 63, 105, F::Valor, "VALOR_TOTAL", kValor, 0, 0, "Valor Total: "},
    {"Stub number", 63, 144, F::NumeroNota, "", "000000", 0, Expandido},
};

const TPosResumo kResumo = {.linha_antes = 54, .cfop = 1, .base = 10, .observacao = 23,
                            .largura_observacao = 22, .imposto = 48, .aliquota = 65};

const TVarianteNotaSaida kVariante = {
    .layout = "impressao_nota_saida_varnhelm", .impressora = &TF_Nota_Faturada::RDprint,
    .numeracao = TNumeracaoNota::Armazenada, .gravacao = TGravacaoNota::Curta, .guarda = TGuardaGravacao::Sempre,
    .portao = true, .mostra_setup = false, .etiqueta_curta = kEtiqueta, .pagina = {66, 160, Seis, S20cpp, true, true},
};

// The carrier's tax id: masked by its kind; "." and texts without digits as stored.
std::string CnpjTransportadora(const TQuery& cabecalho) {
  std::string cgc = cabecalho.FieldByName("CGC_TRANSPORTADORA")->AsString();
  const std::string tipo = cabecalho.FieldByName("TIPO_PESSOA_TRANSP")->AsString();
  if (cgc == "." || SomenteNumeros(cgc).empty()) return cgc;
  if (tipo == "J") return FormataCNPJ(cgc);
  if (tipo == "F") return FormataCPF(cgc);
  return cgc;
}

// A body row: a product, a description, or a body text of one row a piece.
bool TextoCorpo(const TQuery& itens) {
  return itens.FieldByName("CODIGO_PRODUTO")->IsNull() && !itens.FieldByName("OBSERVACAO_CORPO")->IsNull();
}

void ImprimeCanhoto(TNotaEmImpressao& nota) {
  ImprimeCanhotoCliente(nota, kCanhotoCliente, 60);
  ImprimeCampos(nota.impressora, kCanhoto, nota.Fonte());
}

// The body rows on pages counted in advance; returns the carry lines' state
// at the end (the pages and the last page's mark).
struct TFolhasVarnhelm {
  int folhas = 1;
  std::string texto_folha;
};
TFolhasVarnhelm ImprimeItens(TNotaEmImpressao& nota) {
  TRDprint& p = nota.impressora;
  TQuery& itens = *nota.form.Q_Item_Nota;
  AbreItensFrig(nota);
  // Sheets counted in advance: every piece of a body text is a row.
  std::vector<double> totais;
  double total = 0;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    const size_t pedacos =
        TextoCorpo(itens) ? PedacosTextoCorpo(itens.FieldByName("OBSERVACAO_CORPO")->AsString()).size() : 1;
    totais.insert(totais.end(), pedacos, total);
    total += itens.FieldByName("TOTAL_ITEM")->AsFloat();
  }
  total = 0;
  const int fileiras = static_cast<int>(totais.size());
  TTransporteItens transporte(p, kTransporte, {fileiras, TContagemFolhas(TTransporteItens::FolhasContadas(kTransporte, totais))},
                              [&] { ImprimeCampos(p, kCabecalhoContinuado, nota.Fonte()); },
                              [&] {
                                ImprimeCampos(p, {kAutorizacao}, nota.Fonte());
                                ImprimeCampos(p, kPreenchimento, nota.Fonte());
                                ImprimeCanhoto(nota);
                              });
  // Each row, and each further piece of a body text: the page check before it.
  const auto proxima = [&] {
    transporte.VerificaFolha(total);
    transporte.AbreFileira(total);
    return transporte.Avanca();
  };
  TFonteCampos fonte{&itens, nota.Numero(), ""};
  for (itens.First(); !itens.Eof(); itens.Next()) {
    const int linha = proxima();
    const double total_item = itens.FieldByName("TOTAL_ITEM")->AsFloat();
    if (!itens.FieldByName("CODIGO_PRODUTO")->IsNull()) {
      ImprimeCampos(p, kItemProduto, fonte, linha);
      std::string descricao = Copy(itens.FieldByName("DESCRICAO")->AsString(), 1, 40);
      if (itens.FieldByName("CODIGO_UNIDADE_MEDIDA")->AsString() == "KG") {
        descricao += " - " + FormatFloat("00#.###", itens.FieldByName("QUANTIDADE")->AsFloat());
        ImprimeCampos(p, {kPesoKg}, fonte, linha);
      } else {
        ImprimeCampos(p, {kQuantidade}, fonte, linha);
      }
      p.Imp(linha, kColunaDescricao, descricao);
    } else if (itens.FieldByName("OBSERVACAO_CORPO")->IsNull()) {
      ImprimeLinhaDescricao(p, itens, linha, kColunaDescricao, kColunaValorTexto);
    } else {
      ImprimeTextoCorpo(p, itens.FieldByName("OBSERVACAO_CORPO")->AsString(), kColunaTextoCorpo, linha, [&] {
        transporte.Conta();
        return proxima();
      });
    }
    transporte.Conta();
    total += total_item;
  }
  return {transporte.Paginas(), transporte.TextoFolha()};
}

// Totals, carrier and the export or tax block of the last page; returns the
// line of the last page's mark (`linha` when neither block moves it).
int ImprimeRodape(TNotaEmImpressao& nota, int linha) {
  const TQuery& cabecalho = nota.cabecalho;
  AbreParametrosEFrete(nota);
  ImprimeCampos(nota.impressora, kTotais, nota.Fonte());
  ImprimeTexto(nota.impressora, kCaixaFrete, TextoCaixaFrete(nota));
  ImprimeTexto(nota.impressora, kCgcTransportadora, CnpjTransportadora(cabecalho));
  if (cabecalho.FieldByName("UF_CLIENTE")->AsString().empty()) {
    ImprimeExportacao(nota, kEtiqueta, kExportacao);
    return kLinhaFolhaExterior;
  }
  const TQuery& parametros = *nota.form.Q_Parametros;
  // The line after the last summary row: the last page's mark goes there.
  if (!parametros.IsEmpty() && parametros.FieldByName("PERCENTUAL_BASE")->AsFloat() == 0)
    return ImprimeResumoComTitulo(nota, kTituloResumo, kResumo) + 1;
  return linha;
}

void ImprimeNota(TNotaEmImpressao& nota) {
  ImprimeCampos(nota.impressora, kCabecalho, nota.Fonte());
  ImprimeSeloFiscal(nota, kSelo);
  const TFolhasVarnhelm folhas = ImprimeItens(nota);
  AbreObservacoesMetodoC(nota);
  // The fiscal observations; the last one's line stands for the mark where no block follows.
  int linha = kObservacoesFiscais.linha;
  if (BaseIcmsReduzida(nota.cabecalho))
    linha = std::max(linha, ImprimePedacosObservacoes(nota.impressora, *nota.form.Q_Observacao, kObservacoesFiscais));
  if (folhas.folhas > 1) ImprimeCampos(nota.impressora, {kAutorizacao}, nota.Fonte());
  linha = ImprimeRodape(nota, linha);
  if (folhas.folhas > 1) nota.impressora.Imp(linha, kTransporte.folha_coluna, folhas.texto_folha);
  ImprimeClassificacoes(nota, {.linha = linha + 1, .colunas = kColunasClassificacoes, .etiqueta = kEtiqueta});
  ImprimeCanhoto(nota);
}

}  // namespace

void impressao_nota_saida_varnhelm(TF_Nota_Faturada* form) {
  ImprimeNotasSaida(*form, kVariante, &ImprimeNota);
}

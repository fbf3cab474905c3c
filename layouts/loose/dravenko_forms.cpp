// Loose-invoice layouts of the Dravenko firm: its one-page form and its three
// continuous forms (Dravenko, Corvanel, Ostwen).
//
// Dravenko: 86 lines by 160 columns at 8 lines per inch and 20 characters
// per inch, one page per invoice, item area of 20 lines from line 33. The
// amount in words takes up to three lines from line 25 and the five title
// places start on the line of its last piece. The ICMS summary takes three
// rows from line 72 and the additional remarks the two lines below it, above
// the classifications of lines 77 and 78.
//
// The continuous forms: 88 lines by 165 columns at 8 lpi and 20 cpi through
// the print spooler. An invoice is never refused for its length: its item
// area goes on over as many forms as it takes ("A TRANSPORTAR...." and the
// items' total at the foot of a full form, its fixed boxes struck out, the
// header again on the next form and "DE TRANSPORTE...." there); the amount
// in words and the titles print on the first form, the totals, remarks,
// summary, classifications and stub on the last one.
// - Dravenko continuous: 25 item lines from line 28 (24 on later forms),
//   four titles, a summary of four rows from line 72, classifications four
//   to a line on lines 76 to 79.
// - Corvanel: 24 item lines (23 later), no amount in words, no freight line,
//   four titles at the left from line 22, the nature at 20 cpi, a summary of
//   two rows from line 71 and one classification a line on lines 73 to 80.
//   Its second line of additional remarks (line 71, column 3) lies under the
//   summary's first row: the summary, placed later, wins.
// - Ostwen: 25 item lines from line 27 (24 later), six titles, no IPI rate,
//   a summary of two rows from line 69, one classification a line on lines 71
//   to 82, the number again at line 69. Its carry-out line (line 52 from
//   column 10) and the struck-out totals of that line (from column 19) meet:
//   the asterisks, placed later, win.
// Titles, summary rows and classifications past their places are counted in
// a mark "(+n)" after the last one printed. Selections with invoices of
// companies 4 and 5 hand those to the Lemmadi and Parvik plant layouts.
#include <map>
#include <string>
#include <vector>

#include "core/dbhelpers/text_routines.h"
#include "layouts/common/amount_in_words.h"
#include "layouts/loose/continuous_forms.h"
#include "layouts/loose/loose_layouts.h"
#include "layouts/loose/loose_print_run.h"
#include "platform/db/query.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";
const char* const kEtiquetaContinuo = "/*PRG#7962*/";
constexpr int kSemLimite = 1000;  // pieces of a text that goes on until it ends

// The producer named by the firm instead of the company's name, by company.
const std::map<int64_t, std::string> kFirmas = {{2, "FRIGORIFICO CORDAMEL S/A"},
                                                {6, "IND. COM. ALIM. PRADOVEL LTDA"}};
const std::map<int64_t, std::string> kFirmasOstwen = {{2, "FRIGORIFICO CORDAMEL S/A"},
                                                      {6, "IND. COM. ALIM. PRADOVEL LTDA"},
                                                      {9, "TESSARO. IND. COM. ALIM. LTDA."}};

// "MERCADORIA PRODUZIDA POR " the producer " SIF " the SIF, at `pos`; none
// for company 15 or a company without SIF.
void ImprimeProdutor(TNotaAvulsaEmImpressao& nota, TPos pos, const std::map<int64_t, std::string>& firmas) {
  const TField* sif = nota.nota.FieldByName("SIF");
  const int64_t empresa = nota.nota.FieldByName("CODIGO_EMPRESA")->AsInteger();
  if (empresa == 15 || sif->IsNull()) return;
  const auto firma = firmas.find(empresa);
  const std::string produtor = firma != firmas.end()
                                   ? firma->second
                                   : ProdutorDaEmpresa(empresa, nota.nota.FieldByName("RAZAO_SOCIAL_EMPRESA")->AsString());
  ImprimeTexto(nota.impressora, pos, "MERCADORIA PRODUZIDA POR " + produtor + " SIF " + sif->AsString());
}

// An item row's columns (0: not printed) and its widths.
struct TColunasItem {
  int codigo, largura_codigo, quantidade, largura_quantidade, classificacao, largura_classificacao, situacao,
      unidade, peso, largura_peso, unitario, total, icms, ipi;
};
std::vector<TCampoNota> CamposItem(const TColunasItem& c) {
  std::vector<TCampoNota> campos = {
      {"Product code", L, c.codigo, F::TextoDireita, "CODIGO_PRODUTO", "", c.largura_codigo},
      {"Quantity", L, c.quantidade, F::Valor, "QUANTIDADE", "00#.###", c.largura_quantidade},
      {"Classification", L, c.classificacao, F::Corta, "CODIGO_CLASSIFICACAO", "", c.largura_classificacao},
      {"Tax situation", L, c.situacao, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
      {"Unit", L, c.unidade, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
      {"Weight", L, c.peso, F::Valor, "PESO", "#####.00", c.largura_peso},
      {"Unit price", L, c.unitario, F::Valor, "VALOR_UNITARIO", "###,###,##0.0000", 10},
      {"Item total", L, c.total, F::Valor, "VALOR_TOTAL", kValor, 10},
      {"ICMS rate", L, c.icms, F::Valor, "ICMS", "#0.0"},
  };
  if (c.ipi > 0) campos.push_back({"IPI rate", L, c.ipi, F::Valor, "IPI", "#0.0"});
  return campos;
}

// ---- Dravenko, one page ------------------------------------------------------

constexpr TPosExtenso kExtensoDravenko = {.primeira_linha = 25, .coluna = 14, .tamanho = 80, .maximo_linhas = 3};
const TPosResumoAvulsa kResumoDravenko = {
    .linha_antes = 71, .cfop = 81, .base = 90, .observacao = 103, .imposto = 128, .aliquota = 145, .limite = 3};

// The amount in words, then five titles from the line of its last piece.
void AberturaDravenko(TNotaAvulsaEmImpressao& nota) {
  const int linha = ImprimeExtensoAvulsa(nota, kExtensoDravenko);
  std::vector<TLugarTituloAvulso> lugares;
  for (int k = 0; k < 5; ++k) lugares.push_back({linha + k, 101, 123, 145});
  ImprimeTitulosAvulsos(nota, lugares);
}

// The producer line, the summary, the additional remarks below it and the stub.
void FechoDravenko(TNotaAvulsaEmImpressao& nota) {
  ImprimeProdutor(nota, {71, 2}, kFirmas);
  const int linha = ImprimeResumoAvulso(nota, kResumoDravenko);
  ImprimeAdicionaisAvulsa(nota, {linha + 1, 2});
  ImprimeCanhotoAvulsa(nota, {86, 36}, {86, 104});
}

const TVarianteNotaAvulsa kDravenko = {
    .layout = "impressao_nota_avulsa_dravenko",
    .folha = {86, 160, Oito, S20cpp},
    .etiqueta = "",
    .cabecalho = CamposCabecalhoAvulsa({
        .marca = {6, 98}, .numero = {4, 98}, .natureza = {12, 1}, .cfop = {12, 52},
        .cliente = {16, 1}, .cgc = {16, 96}, .emissao = {16, 140},
        .endereco = {19, 1}, .bairro = {19, 83}, .cep = {19, 112}, .saida = {19, 140},
        .cidade = {21, 1}, .fone = {21, 61}, .uf = {21, 89}, .inscricao = {21, 96}, .hora = {21, 140},
    }),
    .titulos = {},
    .itens = {.linha_antes = 32,
              .item = CamposItem({.codigo = 1, .largura_codigo = 7, .quantidade = 60, .largura_quantidade = 7,
                                  .classificacao = 70, .largura_classificacao = 4, .situacao = 76, .unidade = 84,
                                  .peso = 97, .largura_peso = 6, .unitario = 113, .total = 135, .icms = 149,
                                  .ipi = 155}),
              .coluna_descricao = 11, .largura_descricao = 50, .linhas_descricao = 4, .limpa_descricao = true,
              .coluna_observacao = 11, .largura_observacao = 150, .coluna_icms_seguinte = 11, .largura_icms = 143,
              .coluna_frete = 11, .contagem_branco = 19, .limite = 20},
    .totais = CamposTotaisAvulsa({
        .base_icms = {56, 19}, .icms = {56, 50}, .base_st = {56, 85}, .icms_st = {56, 115}, .produtos = {56, 145},
        .frete = {59, 19}, .seguro = {59, 50}, .despesas = {59, 85}, .ipi = {59, 115}, .total = {59, 145},
        .transportadora = {63, 2}, .tipo_frete = {63, 95}, .placa = {63, 100}, .cgc_transp = {63, 126},
        .endereco_transp = {65, 2}, .cidade_transp = {65, 90}, .uf_transp = {65, 120}, .inscricao_transp = {65, 126},
        .volumes = {68, 11}, .especie = {68, 20}, .peso_bruto = {68, 120}, .peso_liquido = {68, 146},
        .mascara_peso = "###.00",
    }),
    .classificacoes = {.linha = 77, .colunas = {84, 100, 116, 132}, .por_linha = 4, .linhas = 2},
    .fecho = &FechoDravenko,
    .abertura = &AberturaDravenko,
    .marca_excedentes = true,
};

// ---- The continuous forms ----------------------------------------------------

// Descriptions in unlimited pieces of 45, body remarks of 150 from column
// 7, ICMS-group remarks of 145 at `coluna_icms`.
TAreaItensAvulsa AreaContinua(int linha_antes, const TColunasItem& colunas, int coluna_descricao, bool frete) {
  return {.linha_antes = linha_antes, .item = CamposItem(colunas),
          .coluna_descricao = coluna_descricao, .largura_descricao = 45, .linhas_descricao = kSemLimite,
          .limpa_descricao = true, .coluna_observacao = 7, .largura_observacao = 150,
          .coluna_icms_seguinte = coluna_descricao, .largura_icms = 145, .coluna_frete = 11, .contagem_branco = 0,
          .limite = 0, .coluna_icms = coluna_descricao, .pedacos_observacao = kSemLimite, .pedacos_icms = kSemLimite,
          .frete = frete};
}

// Totals on two lines at five columns, the carrier on two lines and the
// volumes, as the continuous forms have them.
struct TLinhasTotais {
  int totais, totais2, transportadora, endereco, volumes;
};

constexpr TPosExtenso kExtensoContinuo = {.primeira_linha = 20, .coluna = 17, .tamanho = 80, .maximo_linhas = 0};
constexpr TPosExtenso kExtensoOstwen = {.primeira_linha = 19, .coluna = 17, .tamanho = 80, .maximo_linhas = 0};

void AberturaContinuo(TNotaAvulsaEmImpressao& nota) { ImprimeExtensoAvulsa(nota, kExtensoContinuo); }
void AberturaOstwen(TNotaAvulsaEmImpressao& nota) { ImprimeExtensoAvulsa(nota, kExtensoOstwen); }

void FechoContinuo(TNotaAvulsaEmImpressao& nota) {
  ImprimeProdutor(nota, {71, 3}, kFirmas);
  ImprimeAdicionaisAvulsa(nota, {72, 3});
  ImprimeResumoAvulso(nota, {.linha_antes = 71, .cfop = 87, .base = 93, .observacao = 110, .imposto = 125,
                             .aliquota = 143, .limite = 4});
  ImprimeCanhotoAvulsa(nota, {85, 40}, {85, 108});
}

void FechoCorvanel(TNotaAvulsaEmImpressao& nota) {
  ImprimeProdutor(nota, {68, 3}, kFirmas);
  ImprimeAdicionaisAvulsa(nota, {70, 3});
  ImprimeResumoAvulso(nota, {.linha_antes = 70, .cfop = 3, .base = 10, .observacao = 26, .imposto = 44,
                             .aliquota = 60, .limite = 2});
  ImprimeCanhotoAvulsa(nota, {84, 2}, {84, 68});
}

// Ostwen's number beside the stub.
constexpr TPos kNumeroOstwen = {69, 108};

void FechoOstwen(TNotaAvulsaEmImpressao& nota) {
  ImprimeProdutor(nota, {64, 3}, kFirmasOstwen);
  ImprimeAdicionaisAvulsa(nota, {66, 3});
  ImprimeResumoAvulso(nota, {.linha_antes = 68, .cfop = 3, .base = 12, .observacao = 26, .imposto = 46,
                             .aliquota = 65, .limite = 2});
  nota.impressora.Imp(kNumeroOstwen.linha, kNumeroOstwen.coluna, FormatFloat("000000", nota.numero));
  ImprimeCanhotoAvulsa(nota, {84, 40}, {84, 108});
}

const TColunasItem kItemContinuo = {.codigo = 2, .largura_codigo = 8, .quantidade = 61, .largura_quantidade = 8,
                                    .classificacao = 71, .largura_classificacao = 5, .situacao = 79, .unidade = 89,
                                    .peso = 100, .largura_peso = 10, .unitario = 120, .total = 140, .icms = 153,
                                    .ipi = 157};

TVarianteNotaAvulsa VarianteContinuo() {
  TVarianteNotaAvulsa v = {
      .layout = "impressao_nota_avulsa_dravenko_continuo",
      .folha = kFolhaContinua,
      .etiqueta = kEtiquetaContinuo,
      .cabecalho = CabecalhoContinuo(
          {.marca = {3, 103}, .numero = {4, 149}, .natureza = {10, 3}, .cfop = {10, 55},
           .cliente = {13, 3}, .cgc = {13, 104}, .emissao = {13, 150},
           .endereco = {15, 3}, .bairro = {15, 90}, .cep = {15, 119}, .saida = {15, 150},
           .cidade = {17, 3}, .fone = {17, 66}, .uf = {17, 95}, .inscricao = {17, 103}, .hora = {17, 150}},
          {85, 149}),
      .titulos = {{21, 107, 130, 149}, {22, 107, 130, 149}, {23, 107, 130, 149}, {24, 107, 130, 149}},
      .itens = AreaContinua(27, kItemContinuo, 14, true),
      .totais = CamposTotaisAvulsa({
          .base_icms = {57, 19}, .icms = {57, 50}, .base_st = {57, 85}, .icms_st = {57, 115}, .produtos = {57, 145},
          .frete = {59, 19}, .seguro = {59, 50}, .despesas = {59, 85}, .ipi = {59, 115}, .total = {59, 145},
          .transportadora = {63, 3}, .tipo_frete = {63, 99}, .placa = {63, 107}, .cgc_transp = {63, 133},
          .endereco_transp = {65, 3}, .cidade_transp = {65, 96}, .uf_transp = {65, 127}, .inscricao_transp = {65, 130},
          .volumes = {67, 11}, .especie = {67, 23}, .peso_bruto = {67, 125}, .peso_liquido = {67, 149},
          .mascara_peso = "###.00", .largura_peso = 10,
      }),
      .classificacoes = {.linha = 76, .colunas = {88, 104, 120, 136}, .por_linha = 4, .linhas = 4},
      .fecho = &FechoContinuo,
      .transporte = TransporteContinuo(28, 52),
      .asteriscos = CamposAsteriscos({
          {57, {{19, 8}, {50, 8}, {85, 8}, {115, 8}, {145, 8}}},
          {59, {{19, 8}, {50, 8}, {85, 8}, {115, 8}, {145, 8}}},
          {63, {{3, 8}, {99, 1}, {107, 8}, {133, 8}}},
          {65, {{3, 8}, {96, 8}, {126, 2}, {133, 8}}},
          {67, {{5, 8}, {23, 8}, {128, 8}, {151, 8}}},
      }),
      .abertura = &AberturaContinuo,
      .marca_excedentes = true,
  };
  return v;
}

TVarianteNotaAvulsa VarianteCorvanel() {
  TVarianteNotaAvulsa v = {
      .layout = "impressao_nota_avulsa_dravenko_corvanel",
      .folha = kFolhaContinua,
      .etiqueta = kEtiquetaContinuo,
      .cabecalho = CabecalhoContinuo(
          {.marca = {3, 104}, .numero = {1, 147}, .natureza = {9, 2}, .cfop = {9, 48},
           .cliente = {13, 3}, .cgc = {13, 104}, .emissao = {13, 150},
           .endereco = {16, 3}, .bairro = {16, 90}, .cep = {16, 119}, .saida = {16, 150},
           .cidade = {19, 3}, .fone = {19, 66}, .uf = {19, 95}, .inscricao = {19, 103}, .hora = {19, 150}},
          {81, 147}, Comp20),
      .titulos = {{22, 22, 34, 63}, {23, 22, 34, 63}, {24, 22, 34, 63}, {25, 22, 34, 63}},
      .itens = AreaContinua(27,
                            {.codigo = 1, .largura_codigo = 8, .quantidade = 53, .largura_quantidade = 8,
                             .classificacao = 64, .largura_classificacao = 5, .situacao = 70, .unidade = 75,
                             .peso = 79, .largura_peso = 10, .unitario = 88, .total = 110, .icms = 132, .ipi = 136},
                            10, false),
      .totais = CamposTotaisAvulsa({
          .base_icms = {53, 18}, .icms = {53, 45}, .base_st = {53, 80}, .icms_st = {53, 110}, .produtos = {53, 145},
          .frete = {56, 19}, .seguro = {56, 45}, .despesas = {56, 80}, .ipi = {56, 110}, .total = {56, 145},
          .transportadora = {60, 3}, .tipo_frete = {60, 92}, .placa = {60, 98}, .cgc_transp = {60, 133},
          .endereco_transp = {62, 3}, .cidade_transp = {62, 80}, .uf_transp = {62, 119}, .inscricao_transp = {62, 133},
          .volumes = {65, 11}, .especie = {65, 23}, .peso_bruto = {65, 117}, .peso_liquido = {65, 145},
          .mascara_peso = "###.00", .largura_peso = 10,
      }),
      .classificacoes = {.linha = 73, .colunas = {3}, .por_linha = 1, .linhas = 8},
      .fecho = &FechoCorvanel,
      .transporte = TransporteContinuo(28, 51),
      .asteriscos = CamposAsteriscos({
          {53, {{18, 8}, {45, 8}, {80, 8}, {110, 8}, {145, 8}}},
          {56, {{19, 8}, {45, 8}, {80, 8}, {110, 8}, {145, 8}}},
          {60, {{2, 8}, {92, 1}, {98, 8}, {133, 8}}},
          {62, {{3, 8}, {80, 8}, {119, 2}, {133, 8}}},
          {65, {{5, 8}, {23, 8}, {117, 8}, {145, 8}}},
      }),
      .marca_excedentes = true,
  };
  return v;
}

TVarianteNotaAvulsa VarianteOstwen() {
  TColunasItem item = kItemContinuo;
  item.ipi = 0;
  TVarianteNotaAvulsa v = {
      .layout = "impressao_nota_avulsa_dravenko_ostwen",
      .folha = kFolhaContinua,
      .etiqueta = kEtiquetaContinuo,
      .cabecalho = CabecalhoContinuo(
          {.marca = {2, 102}, .numero = {3, 147}, .natureza = {9, 3}, .cfop = {9, 55},
           .cliente = {12, 3}, .cgc = {12, 104}, .emissao = {12, 150},
           .endereco = {14, 3}, .bairro = {14, 90}, .cep = {14, 119}, .saida = {14, 150},
           .cidade = {16, 3}, .fone = {16, 66}, .uf = {16, 95}, .inscricao = {16, 103}, .hora = {16, 150}},
          {83, 147}),
      .titulos = {{19, 107, 130, 149}, {20, 107, 130, 149}, {21, 107, 130, 149},
                  {22, 107, 130, 149}, {23, 107, 130, 149}, {24, 107, 130, 149}},
      .itens = AreaContinua(26, item, 14, true),
      .totais = CamposTotaisAvulsa({
          .base_icms = {52, 19}, .icms = {52, 50}, .base_st = {52, 85}, .icms_st = {52, 115}, .produtos = {52, 145},
          .frete = {54, 19}, .seguro = {54, 50}, .despesas = {54, 85}, .ipi = {54, 115}, .total = {54, 145},
          .transportadora = {58, 3}, .tipo_frete = {58, 99}, .placa = {58, 107}, .cgc_transp = {58, 133},
          .endereco_transp = {60, 3}, .cidade_transp = {60, 96}, .uf_transp = {60, 127}, .inscricao_transp = {60, 130},
          .volumes = {62, 11}, .especie = {62, 23}, .peso_bruto = {62, 125}, .peso_liquido = {62, 149},
          .mascara_peso = "###.00", .largura_peso = 10,
      }),
      .classificacoes = {.linha = 71, .colunas = {3}, .por_linha = 1, .linhas = 12},
      .fecho = &FechoOstwen,
      .transporte = TransporteContinuo(27, 51),
      .asteriscos = CamposAsteriscos({
          {52, {{19, 8}, {50, 8}, {85, 8}, {115, 8}, {145, 8}}},
          {54, {{19, 8}, {50, 8}, {85, 8}, {115, 8}, {145, 8}}},
          {58, {{3, 8}, {99, 1}, {107, 8}, {133, 8}}},
          {60, {{3, 8}, {96, 8}, {126, 2}, {133, 8}}},
          {62, {{11, 8}, {23, 8}, {125, 8}, {149, 8}}},
      }),
      .abertura = &AberturaOstwen,
      .marca_excedentes = true,
  };
  return v;
}

const TVarianteNotaAvulsa kContinuo = VarianteContinuo();
const TVarianteNotaAvulsa kCorvanel = VarianteCorvanel();
const TVarianteNotaAvulsa kOstwen = VarianteOstwen();

// Hands the invoices of companies 4 and 5 to the plants' layouts, then
// prints the rest on `variante`; ends silently when the plants took them all.
void ImprimeDravenko(TF_Nota_Avulsa* form, TRDprint* impressora, const TVarianteNotaAvulsa& variante) {
  ImprimeNotasAvulsasComEntregas(form, impressora, variante,
                                 {{4, &impressao_nota_avulsa_dravenko_lemmadi_entrega},
                                  {5, &impressao_nota_avulsa_dravenko_parvik_entrega}});
}

}  // namespace

void impressao_nota_avulsa_dravenko(TF_Nota_Avulsa* form, TRDprint* impressora) {
  ImprimeDravenko(form, impressora, kDravenko);
}

void impressao_nota_avulsa_dravenko_continuo(TF_Nota_Avulsa* form, TRDprint* impressora) {
  ImprimeDravenko(form, impressora, kContinuo);
}

void impressao_nota_avulsa_dravenko_corvanel(TF_Nota_Avulsa* form, TRDprint* impressora) {
  ImprimeDravenko(form, impressora, kCorvanel);
}

void impressao_nota_avulsa_dravenko_ostwen(TF_Nota_Avulsa* form, TRDprint* impressora) {
  ImprimeDravenko(form, impressora, kOstwen);
}

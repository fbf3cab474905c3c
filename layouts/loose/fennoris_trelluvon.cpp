// Loose-invoice layout FennorisTrelluvon: the plant's continuous form of 88
// lines by 165 columns at 8 lines per inch and 20 cpi, through the print
// spooler, every statement tagged /*PRG#7962*/. The header (the number in
// bold at 12 cpi, again at 12 cpi on the stub) prints on every form; the
// amount in words (80 characters a line from line 19, as many lines as it
// takes) and seven titles (lines 18 to 24) on the first one. The item area
// takes lines 24 to 55 of the first form and 25 to 55 of the next ones: an
// invoice is never refused for its length; a full form ends with "A
// TRANSPORTAR...." and the items' total on line 56, its boxes struck out,
// and the next one starts with "DE TRANSPORTE...." on line 24. The totals,
// the carrier, the producer line (always, with the company's name) and the
// additional remarks go on the last form. The seventh title and the first
// item line share line 24, as on the form.
#include <string>
#include <vector>

#include "core/dbhelpers/text_routines.h"
#include "layouts/loose/continuous_forms.h"
#include "layouts/loose/loose_layouts.h"
#include "layouts/loose/loose_print_run.h"
#include "platform/db/query.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";
constexpr int kSemLimite = 1000;  // pieces of a text that goes on until it ends

constexpr TPosExtenso kExtenso = {.primeira_linha = 19, .coluna = 17, .tamanho = 80, .maximo_linhas = 0};
constexpr TPos kProdutor = {71, 3};
constexpr TPos kAdicionais = {72, 3};
constexpr TPos kCanhotoCliente = {83, 35};
constexpr TPos kCanhotoTotal = {83, 100};

const std::vector<TCampoNota> kItem = {
    {"Product code", L, 1, F::TextoDireita, "CODIGO_PRODUTO", "", 8},
    {"Classification", L, 66, F::Corta, "CODIGO_CLASSIFICACAO", "", 5},
    {"Tax situation", L, 73, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
    {"Unit", L, 79, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
    {"Quantity", L, 85, F::Valor, "QUANTIDADE", "000#.###", 8},
    {"Unit price", L, 104, F::Valor, "VALOR_UNITARIO", "###,###,##0.0000", 10},
    {"Item total", L, 136, F::Valor, "VALOR_TOTAL", kValor, 10},
    {"ICMS rate", L, 150, F::Valor, "ICMS", "#0.0"},
    {"IPI rate", L, 157, F::Valor, "IPI", "#0.0"},
};

// The amount in words (the run places the titles after it).
void Abertura(TNotaAvulsaEmImpressao& nota) { ImprimeExtensoAvulsa(nota, kExtenso); }

// "MERCADORIA PRODUZIDA POR " the company " SIF " its SIF (also without
// one), the additional remarks and the stub.
void Fecho(TNotaAvulsaEmImpressao& nota) {
  ImprimeTexto(nota.impressora, kProdutor,
               "MERCADORIA PRODUZIDA POR " + nota.nota.FieldByName("RAZAO_SOCIAL_EMPRESA")->AsString() + " SIF " +
                   nota.nota.FieldByName("SIF")->AsString());
  ImprimeAdicionaisAvulsa(nota, kAdicionais);
  ImprimeCanhotoAvulsa(nota, kCanhotoCliente, kCanhotoTotal);
}

std::vector<TLugarTituloAvulso> Titulos() {
  std::vector<TLugarTituloAvulso> lugares;
  for (int linha = 18; linha <= 24; ++linha) lugares.push_back({linha, 107, 130, 149});
  return lugares;
}

const TVarianteNotaAvulsa kFennorisTrelluvon = {
    .layout = "ImpressaoNotaAvulsaFennorisTrelluvon",
    .folha = kFolhaContinua,
    .etiqueta = "/*PRG#7962*/",
    .cabecalho = CabecalhoContinuo(
        {.marca = {3, 107}, .numero = {3, 147}, .natureza = {9, 1}, .cfop = {9, 62},
         .cliente = {12, 1}, .cgc = {12, 112}, .emissao = {12, 142},
         .endereco = {14, 1}, .bairro = {14, 83}, .cep = {14, 120}, .saida = {14, 142},
         .cidade = {16, 1}, .fone = {16, 72}, .uf = {16, 101}, .inscricao = {16, 107}, .hora = {16, 142}},
        {83, 147}, 0, Negrito | Comp12),
    .titulos = Titulos(),
    .itens = {.linha_antes = 23, .item = kItem,
              .coluna_descricao = 10, .largura_descricao = 45, .linhas_descricao = kSemLimite,
              .limpa_descricao = true, .coluna_observacao = 7, .largura_observacao = 150,
              .coluna_icms_seguinte = 11, .largura_icms = 145, .coluna_frete = 11, .contagem_branco = 0,
              .limite = 0, .coluna_icms = 11, .pedacos_observacao = kSemLimite, .pedacos_icms = kSemLimite},
    .totais = CamposTotaisAvulsa({
        .base_icms = {59, 17}, .icms = {59, 50}, .base_st = {59, 82}, .icms_st = {59, 115}, .produtos = {59, 150},
        .frete = {61, 17}, .seguro = {61, 50}, .despesas = {61, 82}, .ipi = {61, 115}, .total = {61, 150},
        .transportadora = {64, 3}, .tipo_frete = {64, 101}, .placa = {64, 107}, .cgc_transp = {64, 135},
        .endereco_transp = {66, 3}, .cidade_transp = {66, 76}, .uf_transp = {66, 129}, .inscricao_transp = {66, 135},
        .volumes = {68, 5}, .especie = {68, 27}, .peso_bruto = {68, 123}, .peso_liquido = {68, 150},
        .mascara_peso = "###.00", .largura_peso = 10,
    }),
    .fecho = &Fecho,
    .transporte = TransporteContinuo(24, 55),
    .asteriscos = CamposAsteriscos({
        {59, {{17, 8}, {50, 8}, {82, 8}, {115, 8}, {150, 8}}},
        {61, {{17, 8}, {50, 8}, {82, 8}, {115, 8}, {150, 8}}},
        {64, {{3, 8}, {101, 1}, {107, 8}, {135, 8}}},
        {66, {{3, 8}, {76, 8}, {129, 2}, {135, 8}}},
        {68, {{5, 8}, {27, 8}, {125, 8}, {150, 8}}},
    }),
    .abertura = &Abertura,
};

}  // namespace

void ImpressaoNotaAvulsaFennorisTrelluvon(TF_Nota_Avulsa* form, TRDprint* impressora) {
  ImprimeNotasAvulsas(form, impressora, kFennorisTrelluvon);
}

// Loose-invoice layout Heskamor: a short form of 66 lines by 160 columns at
// 6 lines per inch and 20 characters per inch, through the print spooler,
// one page per invoice, item area of 13 lines. Its titles run on along line
// 18 and wrap at column 146 without a limit: many titles reach the item area
// from line 22, where the items, placed later, win. No producer line, remark
// box, ICMS summary, classifications or receipt stub.
#include <vector>

#include "layouts/loose/loose_layouts.h"
#include "layouts/loose/loose_print_run.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;

// An item row: the description whole on its line, the quantity and the IPI
// rate not printed.
const std::vector<TCampoNota> kItem = {
    {"Product code", L, 1, F::TextoDireita, "CODIGO_PRODUTO", "", 5},
    {"Classification", L, 76, F::Corta, "CODIGO_CLASSIFICACAO", "", 4},
    {"Tax situation", L, 84, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
    {"Unit", L, 93, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
    {"Weight", L, 97, F::Valor, "PESO", "#####.00", 6},
    {"Unit price", L, 108, F::Valor, "VALOR_UNITARIO", "###,###,##0.0000", 10},
    {"Item total", L, 127, F::Valor, "VALOR_TOTAL", "###,###,##0.00", 10},
    {"ICMS rate", L, 145, F::Valor, "ICMS", "#0.0"},
};

const TVarianteNotaAvulsa kHeskamor = {
    .layout = "ImpressaoNotaAvulsaHeskamor",
    .folha = {66, 160, Seis, S20cpp, /*define_lpp_pitch=*/true, /*usa_gerenciador=*/true},
    .etiqueta = "",
    .unidade_do_produto = false,
    .cabecalho = CamposCabecalhoAvulsa({
        .marca = {4, 96}, .numero = {4, 128}, .natureza = {9, 1}, .cfop = {9, 52},
        .cliente = {12, 1}, .cgc = {12, 96}, .emissao = {12, 138},
        .endereco = {14, 1}, .bairro = {14, 83}, .cep = {14, 111}, .saida = {14, 138},
        .cidade = {16, 1}, .fone = {16, 68}, .uf = {16, 89}, .inscricao = {16, 96}, .hora = {},
    }),
    .titulos = {},
    .titulos_corridos = {.linha = 18, .coluna = 1, .ultima_coluna = 146, .espaco = 10},
    .itens = {.linha_antes = 21, .item = kItem,
              .coluna_descricao = 9, .largura_descricao = 0, .linhas_descricao = 1, .limpa_descricao = false,
              .coluna_observacao = 9, .largura_observacao = 150, .coluna_icms_seguinte = 9, .largura_icms = 143,
              .coluna_frete = 11, .contagem_branco = 12, .limite = 13},
    .totais = CamposTotaisAvulsa({
        .base_icms = {41, 19}, .icms = {41, 50}, .base_st = {41, 85}, .icms_st = {41, 115}, .produtos = {41, 140},
        .frete = {43, 19}, .seguro = {43, 50}, .despesas = {43, 85}, .ipi = {43, 115}, .total = {43, 140},
        .transportadora = {46, 2}, .tipo_frete = {46, 73}, .placa = {46, 79}, .cgc_transp = {46, 105},
        .endereco_transp = {48, 2}, .cidade_transp = {48, 70}, .uf_transp = {48, 97}, .inscricao_transp = {48, 105},
        .volumes = {50, 11}, .especie = {50, 20}, .peso_bruto = {50, 105}, .peso_liquido = {50, 138},
        .mascara_peso = "###.000", .st_zerada = true,
    }),
};

}  // namespace

void ImpressaoNotaAvulsaHeskamor(TF_Nota_Avulsa* form, TRDprint* impressora) {
  ImprimeNotasAvulsas(form, impressora, kHeskamor);
}

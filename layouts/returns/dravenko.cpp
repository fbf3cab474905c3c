// Return layout Dravenko: the firm's entry-invoice form, 86 lines by 160
// columns at 8 lines per inch and 20 characters per inch, the stored number,
// item limit 20. Returns under the host's cursor of companies 4 and 5 go to
// the plant layouts.
#include "layouts/returns/return_layouts.h"
#include "layouts/returns/return_print_run.h"
#include "layouts/returns/return_tables.h"

namespace {

// Holds the form as one table of settings and positions and passes it to the shared print run. The
// table is built on the first call, and the same object serves later ones. Positions are {line,
// column} pairs on the page's grid, so they have to stay within 86 and 160. The sister entries
// pair a company number with the entry point of another layout, which must have the same signature
// as the one below.
const TLayoutDevolucao& Layout() {
  static const TLayoutDevolucao layout = {
      .nome = "impressao_nota_devolucao_dravenko",
      .consulta_empresa = TConsultaEmpresa::SemGuarda,
      .irmas = {{4, &impressao_nota_devolucao_dravenko_lemmadi},
                {5, &impressao_nota_devolucao_dravenko_pavrik}},
      .limite_itens = 20,
      .pagina = {.linhas = 86, .colunas = 160, .lpp = Oito, .pitch = S20cpp},
      .cabecalho = CamposCabecalhoDevolucao({
          .marca = {6, 116}, .numero = {4, 117}, .natureza = {12, 1}, .cfop = {12, 51},
          .cliente = {16, 1}, .emissao = {16, 140}, .endereco = {19, 1}, .bairro = {19, 83},
          .cep = {19, 112}, .entrada = {19, 140}, .cidade = {21, 1}, .fone = {21, 61},
          .uf = {21, 89}, .inscricao = {21, 96}, .hora = {21, 140}, .estilo_natureza = Comp17,
      }),
      .cgc = {16, 96},
      .itens = {.primeira_linha = 33,
                .produto = CamposProdutoDevolucao({.codigo = 1, .descricao = 11, .quantidade = 60,
                                                   .classificacao = 69, .situacao = 76, .unidade = 84,
                                                   .peso = 97, .unitario = 113, .total = 135,
                                                   .aliquota = 148}),
                .coluna_desconto = 11, .coluna_valor_desconto = 135, .coluna_observacao = 8},
      .observacao = {.coluna = 11, .tamanho = 141},
      .totais = CamposTotaisDevolucao({
          .base_icms = {56, 19}, .icms = {56, 50}, .base_st = {56, 85}, .icms_st = {56, 115},
          .produtos = {56, 145}, .frete = {59, 19}, .zero = {59, 50}, .despesas = {59, 85},
          .ipi = {59, 115}, .total = {59, 145}, .transportadora = {63, 2}, .tipo_frete = {63, 95},
          .placa = {63, 100}, .cgc_transp = {63, 126}, .endereco_transp = {65, 2},
          .cidade_transp = {65, 90}, .uf_transp = {65, 120}, .inscricao_transp = {65, 126},
          .volumes = {68, 11}, .especie = {68, 20}, .peso_bruto = {68, 120}, .peso_liquido = {68, 146},
      }),
      .referenciadas = {.primeira_linha = 72, .ultima_linha = 78, .coluna = 2},
  };
  return layout;
}

}  // namespace

void impressao_nota_devolucao_dravenko(TF_Devolucao_Nota_Saida* form, TRDprint* impressora) {
  // Both pointers are dereferenced here without a test, so the caller has to pass live objects.
  ImprimeDevolucoes(*form, *impressora, Layout());
}

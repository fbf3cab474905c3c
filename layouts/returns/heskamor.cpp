// Return layout Heskamor: the plant's entry-invoice form, 66 lines by 160
// columns at 6 lines per inch and 20 characters per inch, sent through the
// print manager; the stored number, item limit 13, no referenced invoices.
#include "layouts/returns/return_layouts.h"
#include "layouts/returns/return_print_run.h"
#include "layouts/returns/return_tables.h"

namespace {

// Describes the form as one table and passes it to the shared print run. The table is a function
// static, built on first use and then reused. Statement options and positions belong together: the
// header statement leaves out the substitution columns while the totals ask for zeros there, and
// it leaves out the hour while the header gives no position for it. No sister layouts are named.
const TLayoutDevolucao& Layout() {
  static const TLayoutDevolucao layout = {
      .nome = "ImpressaoNotaDevolucaoHeskamor",
      .limite_itens = 13,
      .pagina = {.linhas = 66, .colunas = 160, .lpp = Seis, .pitch = S20cpp, .usa_gerenciador = true},
      .textos = {.sem_substituicao = true, .sem_hora_tipo = true},
      .cabecalho = CamposCabecalhoDevolucao({
          .marca = {4, 96}, .numero = {4, 128}, .natureza = {9, 1}, .cfop = {9, 52},
          .cliente = {12, 1}, .emissao = {12, 138}, .endereco = {14, 1}, .bairro = {14, 83},
          .cep = {14, 111}, .entrada = {14, 138}, .cidade = {16, 1}, .fone = {16, 68},
          .uf = {16, 89}, .inscricao = {16, 96}, .estilo_natureza = Comp17,
      }),
      .cgc = {12, 96},
      .itens = {.primeira_linha = 22,
                .produto = CamposProdutoDevolucao({.codigo = 1, .descricao = 9, .classificacao = 76,
                                                   .situacao = 84, .unidade = 93, .peso = 97,
                                                   .unitario = 108, .total = 127, .aliquota = 145,
                                                   .mascara_codigo = "#####", .largura_codigo = 5}),
                .coluna_desconto = 11, .coluna_valor_desconto = 135, .coluna_observacao = 8},
      .observacao = {.coluna = 11, .tamanho = 141},
      .totais = CamposTotaisDevolucao({
          .base_icms = {41, 19}, .icms = {41, 50}, .base_st = {41, 85}, .icms_st = {41, 115},
          .produtos = {41, 140}, .frete = {43, 19}, .zero = {43, 50}, .despesas = {43, 85},
          .ipi = {43, 115}, .total = {43, 140}, .transportadora = {46, 2}, .tipo_frete = {46, 73},
          .placa = {46, 79}, .cgc_transp = {46, 105}, .endereco_transp = {48, 2},
          .cidade_transp = {48, 70}, .uf_transp = {48, 97}, .inscricao_transp = {48, 105},
          .volumes = {50, 11}, .especie = {50, 20}, .peso_bruto = {50, 105}, .peso_liquido = {50, 138},
          .substituicao_zerada = true,
      }),
  };
  return layout;
}

}  // namespace

void ImpressaoNotaDevolucaoHeskamor(TF_Devolucao_Nota_Saida* form, TRDprint* impressora) {
  // The pointers are dereferenced untested, so null is not allowed for either.
  ImprimeDevolucoes(*form, *impressora, Layout());
}

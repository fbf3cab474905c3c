// Return layouts of the Dravenko plants Lemmadi and Parvik: one kind of
// entry-invoice form, 96 lines by 150 columns at 8 lines per inch and 20
// characters per inch, the stored number, item limit 20. Below the
// referenced invoices the form repeats the number (and, on Lemmadi's, the
// product rows).
#include "core/printtext/print_text.h"
#include "layouts/returns/return_layouts.h"
#include "layouts/returns/return_print_run.h"
#include "layouts/returns/return_tables.h"
#include "platform/db/query.h"
#include "platform/rtl/sysutils.h"

namespace {

// Describes two similar forms and prints each through the shared print run. Page size, observation
// and lower number are constants used by both layouts, so a change there moves both forms; the
// other positions are set per form. The layouts of the firm and of the plants Corvanel and Ostwen
// name these entry points as their targets for companies 4 and 5, and the continuous-form dispatch
// calls them directly. Neither layout here names sister layouts of its own.
const TPaginaDevolucao kPagina = {.linhas = 96, .colunas = 150, .lpp = Oito, .pitch = S20cpp};
const TObservacaoDevolucao kObservacao = {.coluna = 16, .tamanho = 122};
// Below the referenced invoices: the number again.
const std::vector<TCampoDevolucao> kNumeroInferior = {
    TCampoNota{"Lower number", 66, 118, TFormatoCampo::NumeroNota, "", "000000", 0, Expandido}};
// Lemmadi's lower block after the number: a line per item row from 72 on,
// the product rows printed again (discount and observation rows leave their
// line empty).
const TBlocoCorrente kProdutosInferiores = {
    .linha_antes = 71,
    .fileira = CamposProdutoDevolucao({.codigo = 9, .descricao = 17, .peso = 101, .unitario = 108, .total = 122}),
    .fileira_quando_preenchido = "CODIGO_PRODUTO",
};

// The parts must not meet on the way down the page: twenty one-line items from 22 end at 41, the
// totals run from 43 to 52, the referenced invoices take 55 to 60, the number is on 66, and twenty
// lower rows from 72 end at 91 of 96.
const TLayoutDevolucao& Lemmadi() {
  // The shared constants are copied in on the first call. They are set up at program start, so the
  // layout must not be requested from another file's static initializer, which could run earlier.
  static const TLayoutDevolucao layout = {
      .nome = "impressao_nota_devolucao_dravenko_lemmadi",
      .limite_itens = 20,
      .pagina = kPagina,
      .textos = {.ordem_plantas = true},
      .cabecalho = CamposCabecalhoDevolucao({
          .marca = {3, 100}, .numero = {3, 120}, .natureza = {8, 5}, .cfop = {8, 48},
          .cliente = {11, 5}, .emissao = {11, 123}, .endereco = {13, 5}, .bairro = {13, 81},
          .cep = {13, 104}, .entrada = {13, 123}, .cidade = {15, 5}, .fone = {15, 61},
          .uf = {15, 83}, .inscricao = {15, 92}, .hora = {15, 123},
      }),
      .cgc = {11, 92},
      .itens = {.primeira_linha = 22,
                .produto = CamposProdutoDevolucao({.codigo = 6, .descricao = 16, .quantidade = 68,
                                                   .situacao = 78, .unidade = 82, .peso = 91,
                                                   .unitario = 104, .total = 122, .aliquota = 134}),
                .coluna_desconto = 16, .coluna_valor_desconto = 122, .coluna_observacao = 16},
      .observacao = kObservacao,
      .totais = CamposTotaisDevolucao({
          .base_icms = {43, 21}, .icms = {43, 46}, .base_st = {43, 75}, .icms_st = {43, 101},
          .produtos = {43, 126}, .frete = {45, 21}, .zero = {45, 46}, .despesas = {45, 75},
          .ipi = {45, 101}, .total = {45, 126}, .transportadora = {48, 5}, .tipo_frete = {48, 89},
          .placa = {48, 92}, .cgc_transp = {48, 120}, .endereco_transp = {50, 5},
          .cidade_transp = {50, 74}, .uf_transp = {50, 102}, .inscricao_transp = {50, 120},
          .volumes = {52, 11}, .especie = {52, 32}, .peso_bruto = {52, 100}, .peso_liquido = {52, 120},
      }),
      .referenciadas = {.primeira_linha = 55, .ultima_linha = 60, .coluna = 5},
      .bloco = kProdutosInferiores,
      .rodape = kNumeroInferior,
  };
  return layout;
}

// Differs from Lemmadi in more than positions: the statement has its own tag and no substitution
// columns, and there is no lower block of product rows. The missing columns go with
// substituicao_zerada in the totals, so the two settings have to change together.
const TLayoutDevolucao& Parvik() {
  // Left and right boxes are often a line apart on this form: client on 10 but issue date on 11,
  // address on 12 but district on 13, carrier on 44 but freight type on 45. Adjust each line
  // number on its own.
  static const TLayoutDevolucao layout = {
      .nome = "impressao_nota_devolucao_dravenko_pavrik",
      .limite_itens = 20,
      .pagina = kPagina,
      .textos = {.etiqueta = "/*PRG#7920*/", .ordem_plantas = true, .sem_substituicao = true},
      .cabecalho = CamposCabecalhoDevolucao({
          .marca = {2, 85}, .numero = {2, 120}, .natureza = {7, 5}, .cfop = {7, 47},
          .cliente = {10, 5}, .emissao = {11, 123}, .endereco = {12, 5}, .bairro = {13, 81},
          .cep = {13, 103}, .entrada = {13, 123}, .cidade = {14, 5}, .fone = {15, 61},
          .uf = {15, 81}, .inscricao = {15, 92}, .hora = {15, 123},
      }),
      .cgc = {11, 88},
      .itens = {.primeira_linha = 21,
                .produto = CamposProdutoDevolucao({.codigo = 6, .descricao = 16, .quantidade = 72,
                                                   .situacao = 83, .unidade = 87, .peso = 91,
                                                   .unitario = 100, .total = 118, .aliquota = 133}),
                .coluna_desconto = 16, .coluna_valor_desconto = 122, .coluna_observacao = 16},
      .observacao = kObservacao,
      .totais = CamposTotaisDevolucao({
          .base_icms = {39, 21}, .icms = {39, 46}, .base_st = {39, 75}, .icms_st = {39, 101},
          .produtos = {39, 126}, .frete = {41, 21}, .zero = {41, 46}, .despesas = {41, 75},
          .ipi = {41, 101}, .total = {41, 126}, .transportadora = {44, 5}, .tipo_frete = {45, 89},
          .placa = {45, 91}, .cgc_transp = {45, 120}, .endereco_transp = {46, 5},
          .cidade_transp = {47, 74}, .uf_transp = {47, 102}, .inscricao_transp = {47, 120},
          .volumes = {48, 11}, .especie = {48, 32}, .peso_bruto = {49, 100}, .peso_liquido = {49, 120},
          .substituicao_zerada = true,
      }),
      // The heading on the block's first line, the invoices below it, as on
      // the sister forms.
      .referenciadas = {.primeira_linha = 51, .ultima_linha = 60, .coluna = 5},
      .rodape = kNumeroInferior,
  };
  return layout;
}

}  // namespace

void impressao_nota_devolucao_dravenko_lemmadi(TF_Devolucao_Nota_Saida* form, TRDprint* impressora) {
  ImprimeDevolucoes(*form, *impressora, Lemmadi());
}

// The entry point is spelled pavrik, and the sister tables and the dispatch refer to it by that
// spelling, so a rename has to reach them too.
void impressao_nota_devolucao_dravenko_pavrik(TF_Devolucao_Nota_Saida* form, TRDprint* impressora) {
  ImprimeDevolucoes(*form, *impressora, Parvik());
}

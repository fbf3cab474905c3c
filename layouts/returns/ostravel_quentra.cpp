// Return layouts Ostravel and Quentra: one design of entry-invoice form, 86
// lines by 160 columns at 8 lines per inch and 20 characters per inch, the
// stored number, item limit 20; each firm places the fields in its own
// columns and lines, and Quentra's block of referenced invoices is longer.
#include "layouts/returns/return_layouts.h"
#include "layouts/returns/return_print_run.h"
#include "layouts/returns/return_tables.h"

namespace {

// Both layouts take this constant and the two below, so a change to one of them moves both forms.
// The lowest line either layout uses is 85 of the 86, the end of Quentra's referenced invoices.
const TPaginaDevolucao kPagina = {.linhas = 86, .colunas = 160, .lpp = Oito, .pitch = S20cpp};
const TTextosDevolucao kTextos = {.sem_substituicao = true, .sem_hora_tipo = true};
// Pieces of up to 133 characters from column 22 end at column 154 at the latest, inside the page's
// 160. ImprimeItens leaves one empty line between the last item row and the first piece when the
// layout runs on one page.
const TObservacaoDevolucao kObservacao = {.coluna = 22, .tamanho = 133};

const TLayoutDevolucao& Ostravel() {
  static const TLayoutDevolucao layout = {
      .nome = "impressao_nota_devolucao_ostravel",
      .limite_itens = 20,
      .pagina = kPagina,
      .textos = kTextos,
      .cabecalho = CamposCabecalhoDevolucao({
          .numero = {6, 113}, .natureza = {14, 12}, .cfop = {14, 56}, .cliente = {18, 12},
          .emissao = {18, 140}, .endereco = {20, 12}, .bairro = {20, 83}, .cep = {20, 112},
          .entrada = {20, 140}, .cidade = {23, 12}, .fone = {23, 65}, .uf = {23, 91},
          .inscricao = {23, 98},
      }),
      .cgc = {18, 101},
      .itens = {.primeira_linha = 29,
                .produto = CamposProdutoDevolucao({.codigo = 12, .descricao = 22, .quantidade = 73,
                                                   .situacao = 85, .unidade = 91, .peso = 96,
                                                   .unitario = 109, .total = 133, .aliquota = 147}),
                .coluna_desconto = 22, .coluna_valor_desconto = 133, .coluna_observacao = 8},
      .observacao = kObservacao,
      .totais = CamposTotaisDevolucao({
          .base_icms = {57, 23}, .icms = {57, 52}, .base_st = {57, 83}, .icms_st = {57, 111},
          .produtos = {57, 141}, .frete = {59, 23}, .zero = {59, 52}, .despesas = {59, 83},
          .ipi = {59, 111}, .total = {59, 141}, .transportadora = {63, 12}, .tipo_frete = {63, 93},
          .placa = {63, 100}, .cgc_transp = {63, 126}, .endereco_transp = {65, 12},
          .cidade_transp = {65, 85}, .uf_transp = {65, 118}, .inscricao_transp = {65, 124},
          .volumes = {68, 15}, .especie = {68, 38}, .peso_bruto = {68, 120}, .peso_liquido = {68, 141},
          .substituicao_zerada = true,
      }),
      .referenciadas = {.primeira_linha = 72, .ultima_linha = 78, .coluna = 12},
  };
  return layout;
}

const TLayoutDevolucao& Quentra() {
  static const TLayoutDevolucao layout = {
      .nome = "ImpressaoNotaDevolucaoQuentra",
      .limite_itens = 20,
      .pagina = kPagina,
      .textos = kTextos,
      .cabecalho = CamposCabecalhoDevolucao({
          .numero = {1, 127}, .natureza = {11, 12}, .cfop = {11, 59}, .cliente = {15, 12},
          .emissao = {15, 149}, .endereco = {17, 12}, .bairro = {17, 89}, .cep = {17, 121},
          .entrada = {17, 149}, .cidade = {20, 12}, .fone = {20, 66}, .uf = {20, 98},
          .inscricao = {20, 106},
      }),
      .cgc = {15, 114},
      .itens = {.primeira_linha = 26,
                .produto = CamposProdutoDevolucao({.codigo = 11, .descricao = 21, .quantidade = 79,
                                                   .situacao = 91, .unidade = 99, .peso = 109,
                                                   .unitario = 124, .total = 145, .aliquota = 157}),
                .coluna_desconto = 20, .coluna_valor_desconto = 133, .coluna_observacao = 8},
      .observacao = kObservacao,
      .totais = CamposTotaisDevolucao({
          .base_icms = {58, 23}, .icms = {58, 52}, .base_st = {58, 83}, .icms_st = {58, 111},
          .produtos = {58, 141}, .frete = {61, 23}, .zero = {61, 52}, .despesas = {61, 83},
          .ipi = {61, 111}, .total = {61, 141}, .transportadora = {65, 12}, .tipo_frete = {65, 102},
          .placa = {65, 107}, .cgc_transp = {65, 133}, .endereco_transp = {67, 12},
          .cidade_transp = {67, 87}, .uf_transp = {67, 128}, .inscricao_transp = {67, 133},
          .volumes = {70, 15}, .especie = {70, 28}, .peso_bruto = {70, 120}, .peso_liquido = {70, 141},
          .substituicao_zerada = true,
      }),
      .referenciadas = {.primeira_linha = 74, .ultima_linha = 85, .coluna = 12},
  };
  return layout;
}

}  // namespace

// Both pointers are dereferenced before anything else happens, so neither may be null.
void impressao_nota_devolucao_ostravel(TF_Devolucao_Nota_Saida* form, TRDprint* impressora) {
  ImprimeDevolucoes(*form, *impressora, Ostravel());
}

// The layout's nome repeats the name of this routine, as Ostravel's does; rename them together.
void ImpressaoNotaDevolucaoQuentra(TF_Devolucao_Nota_Saida* form, TRDprint* impressora) {
  ImprimeDevolucoes(*form, *impressora, Quentra());
}

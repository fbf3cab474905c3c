// Layout Quentra: the Ostravel road (ostravel_family.h) on the firm's own
// 100 by 165 form, without the exit mark.
#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/ostravel_family.h"
#include "layouts/outgoing/outgoing_layouts.h"

namespace {

// Prints Quentra's invoices by giving the shared Ostravel printing a single table of positions.
// Pagina holds the table, ImprimeNota passes it on with each invoice, and the entry function
// starts the run with the family's variant unchanged. The tag below goes to the page, the price
// list and the classification grid alike.
const char* const kEtiqueta = "/*PRG#7869*/";

const TPaginaEstrada& Pagina() {
  // Built once and constant from then on. The members must stay in the order in which their types
  // declare them, and a member not named keeps its default. The price list's columns start at 12,
  // 36 and 60, which keeps it to the left of the tax summary at column 97.
  static const TPaginaEstrada pagina = {
      .layout = "ImpressaoNotaSaidaQuentra",
      .etiqueta = kEtiqueta,
      .cabecalho = CamposImpressos(CamposCabecalho({
          .marca = {}, .numero = {1, 127}, .natureza = {11, 12}, .cfop = {11, 58},
          .cliente = {15, 12}, .cgc = {15, 110}, .emissao = {15, 149},
          .endereco = {18, 12}, .bairro = {18, 86}, .cep = {18, 120}, .saida = {18, 149},
          .cidade = {20, 12}, .fone = {20, 66}, .uf = {20, 97}, .inscricao = {20, 104},
      })),
      .vencimentos = {.linha_numero = 23, .linha_vencimento = 24, .linha_valor = 26,
                      .colunas = {59, 85, 113, 139}},
      .itens = ItensEstrada(31,
                            {.codigo = 11, .descricao = 20, .quantidade = 79, .situacao = 91,
                             .unidade = 99, .peso = 109, .unitario = 124, .total = 145},
                            157),
      .totais = CamposTotais({
          .base_icms = {58, 23}, .icms = {58, 52}, .base_st = {58, 83}, .icms_st = {58, 111},
          .produtos = {58, 141}, .seguro = {61, 52}, .despesas = {61, 83}, .ipi = {61, 111},
          .total = {61, 141}, .transportadora = {65, 12}, .frete = {65, 102}, .placa = {65, 107},
          .cgc_transp = {65, 133}, .endereco_transp = {67, 12}, .cidade_transp = {67, 87},
          .uf_transp = {67, 127}, .inscricao_transp = {67, 133}, .volumes = {70, 15},
          .especie = {70, 28}, .marca = {70, 59}, .peso_bruto = {70, 120}, .peso_liquido = {70, 141},
          .pedido = {71, 43}, .st_zerada = true,
      }),
      .caixa_frete = {61, 23},
      .motorista = {},  // no driver line: the carrier
      .suframa = {76, 12},
      .titulo_resumo = {75, 97},
      .resumo = {.linha_antes = 75, .cfop = 98, .base = 104, .observacao = 117, .largura_observacao = 22,
                 .imposto = 135, .aliquota = 152},
      // Three columns of five products in the free area, lines 77 to 81.
      .pauta = {.linha_titulo = 75, .coluna_titulo = 12, .linha_cabecalho = 76, .ultima_linha = 81,
                .coluna = 12, .passo = 24, .colunas = 3, .etiqueta = kEtiqueta},
      .classificacoes = {.linha = 82, .colunas = {97, 113, 129, 145}, .etiqueta = kEtiqueta},
  };
  return pagina;
}

// Gives the family function the one-argument form that ImprimeNotasSaida calls.
void ImprimeNota(TNotaEmImpressao& nota) { ImprimeNotaEstrada(nota, Pagina()); }

}  // namespace

void ImpressaoNotaSaidaQuentra(TF_Nota_Faturada* form) {
  // Kept across calls; the name is the same as the one given in the page's `layout`.
  static const TVarianteNotaSaida variante = VarianteEstrada("ImpressaoNotaSaidaQuentra");
  ImprimeNotasSaida(*form, variante, &ImprimeNota);
}

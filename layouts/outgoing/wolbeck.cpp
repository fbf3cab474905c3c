// Layout Wolbeck: the Ostravel road (ostravel_family.h) on the firm's form
// with the substitution tax amounts, the load's driver in place of the
// carrier, the fiscal price list without the tax summary and no fiscal
// classifications. The SUFRAMA line goes on the line below the order number,
// which takes its place on the form.
#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/ostravel_family.h"
#include "layouts/outgoing/outgoing_layouts.h"

namespace {

const char* const kEtiqueta = "/*PRG#8163*/";

const TPaginaEstrada& Pagina() {
  static const TPaginaEstrada pagina = {
      .layout = "impressao_nota_saida_wolbeck",
      .etiqueta = kEtiqueta,
      .cabecalho = CamposImpressos(CamposCabecalho({
          .marca = {}, .numero = {7, 106}, .natureza = {13, 12}, .cfop = {13, 58},
          .cliente = {17, 12}, .cgc = {17, 110}, .emissao = {17, 149},
          .endereco = {19, 12}, .bairro = {19, 86}, .cep = {19, 120}, .saida = {19, 149},
          .cidade = {22, 12}, .fone = {22, 66}, .uf = {22, 97}, .inscricao = {22, 104},
      })),
      .vencimentos = {.linha_numero = 25, .linha_vencimento = 27, .linha_valor = 28,
                      .colunas = {59, 85, 113, 139}},
      .itens = ItensEstrada(33,
                            {.codigo = 10, .descricao = 20, .quantidade = 79, .situacao = 91,
                             .unidade = 98, .peso = 109, .unitario = 115, .total = 143},
                            156),
      // No carrier, no brand: the driver takes line 67.
      .totais = CamposImpressos(CamposTotais({
          .base_icms = {60, 23}, .icms = {60, 52}, .base_st = {60, 83}, .icms_st = {60, 111},
          .produtos = {60, 141}, .seguro = {63, 52}, .despesas = {63, 83}, .ipi = {63, 111},
          .total = {63, 141}, .transportadora = {}, .frete = {67, 99}, .placa = {67, 104},
          .cgc_transp = {}, .endereco_transp = {}, .cidade_transp = {}, .uf_transp = {},
          .inscricao_transp = {}, .volumes = {72, 15}, .especie = {72, 45}, .marca = {},
          .peso_bruto = {72, 125}, .peso_liquido = {72, 145}, .pedido = {76, 10},
      })),
      .caixa_frete = {63, 23},
      .motorista = {.linha = 67, .coluna_nome = 12, .coluna_documento = 133},
      .suframa = {77, 12},
      .titulo_resumo = {},
      .resumo = {},
      .pauta = {.linha_titulo = 78, .coluna_titulo = 12, .linha_cabecalho = 79, .ultima_linha = 84,
                .coluna = 12, .passo = 24, .colunas = 3, .etiqueta = kEtiqueta},
      .classificacoes = {.linha = 0, .colunas = {}, .etiqueta = kEtiqueta},
  };
  return pagina;
}

void ImprimeNota(TNotaEmImpressao& nota) { ImprimeNotaEstrada(nota, Pagina()); }

}  // namespace

void impressao_nota_saida_wolbeck(TF_Nota_Faturada* form) {
  static const TVarianteNotaSaida variante = VarianteEstrada("impressao_nota_saida_wolbeck");
  ImprimeNotasSaida(*form, variante, &ImprimeNota);
}

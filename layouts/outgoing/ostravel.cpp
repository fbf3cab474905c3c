// Layout Ostravel: the road of its family (ostravel_family.h) on the firm's
// 100 by 165 form; no company hand-over.
#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/ostravel_family.h"
#include "layouts/outgoing/outgoing_layouts.h"

namespace {

// An SQL comment, so it can stand inside a SELECT without changing its result. The classifications
// query puts it right after the word SELECT.
const char* const kEtiqueta = "/*PRG#7869*/";

const TPaginaEstrada& Pagina() {
  static const TPaginaEstrada pagina = {
      .layout = "impressao_nota_saida_ostravel",
      .etiqueta = kEtiqueta,
      .cabecalho = CamposCabecalho({
          .marca = {6, 108}, .numero = {4, 106}, .natureza = {14, 12}, .cfop = {14, 58},
          .cliente = {18, 12}, .cgc = {18, 110}, .emissao = {18, 149},
          .endereco = {21, 12}, .bairro = {21, 86}, .cep = {21, 120}, .saida = {20, 149},
          .cidade = {23, 12}, .fone = {23, 66}, .uf = {23, 97}, .inscricao = {23, 104},
      }),
      .vencimentos = {.linha_numero = 26, .linha_vencimento = 28, .linha_valor = 29,
                      .colunas = {59, 85, 113, 139}},
      .itens = ItensEstrada(34,
                            {.codigo = 11, .descricao = 20, .quantidade = 79, .situacao = 91,
                             .unidade = 99, .peso = 109, .unitario = 124, .total = 145},
                            157),
      .totais = CamposTotais({
          .base_icms = {61, 23}, .icms = {61, 52}, .base_st = {61, 83}, .icms_st = {61, 111},
          .produtos = {61, 141}, .seguro = {64, 52}, .despesas = {64, 83}, .ipi = {64, 111},
          .total = {64, 141}, .transportadora = {68, 12}, .frete = {68, 99}, .placa = {68, 104},
          .cgc_transp = {68, 133}, .endereco_transp = {71, 12}, .cidade_transp = {71, 87},
          .uf_transp = {71, 127}, .inscricao_transp = {71, 133}, .volumes = {73, 15},
          .especie = {73, 28}, .marca = {73, 59}, .peso_bruto = {73, 120}, .peso_liquido = {73, 141},
          .pedido = {75, 23}, .st_zerada = true,
      }),
      .caixa_frete = {64, 23},
      .motorista = {},  // no driver line: the carrier
      .suframa = {79, 12},
      .titulo_resumo = {78, 97},
      .resumo = {.linha_antes = 78, .cfop = 98, .base = 104, .observacao = 117, .largura_observacao = 22,
                 .imposto = 135, .aliquota = 152},
      // Three columns of five products in the free area, lines 80 to 84.
      .pauta = {.linha_titulo = 78, .coluna_titulo = 12, .linha_cabecalho = 79, .ultima_linha = 84,
                .coluna = 12, .passo = 24, .colunas = 3, .etiqueta = kEtiqueta},
      .classificacoes = {.linha = 85, .colunas = {97, 113, 129, 145}, .etiqueta = kEtiqueta},
  };
  return pagina;
}

// Binds the page to the family's road, since ImprimeNotasSaida takes a step that receives the
// invoice alone.
void ImprimeNota(TNotaEmImpressao& nota) { ImprimeNotaEstrada(nota, Pagina()); }

}  // namespace

void impressao_nota_saida_ostravel(TF_Nota_Faturada* form) {
  // Static, so the variant is built on the first print and reused by later ones.
  static const TVarianteNotaSaida variante = VarianteEstrada("impressao_nota_saida_ostravel");
  ImprimeNotasSaida(*form, variante, &ImprimeNota);
}

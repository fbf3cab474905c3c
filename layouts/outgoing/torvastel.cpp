// Layout Torvastel: the continued-page road (brisolet_family.h) on the
// firm's wide 96 by 175 form at 8 lines and 20 characters per inch, twenty
// rows on the first form, the header with the server's time on every form,
// the fiscal classifications one per line; no printer port of its own, no
// seal, tax note, observations or sales agent.
#include "core/printtext/print_text.h"
#include "layouts/common/brisolet_torvastel_forms.h"
#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/brisolet_family.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
// Describes the form once as a table of positions and lets the shared continued-page routine print
// each invoice from it. That routine receives the page description and the item query, and reaches
// back here through a function pointer for the product rows. The carrier fields that the
// description leaves out are printed in a second step, after the pages. The entry point turns the
// preview on and starts the run with ImprimeNota as the callback for an invoice.
const char* const kValor = "###,###,##0.00";

// The stub of every form: trade name, plate and number.
const std::vector<TCampoNota> kCanhoto = {
    {"Trade name", 90, 80, F::Texto, "NOME_FANTAZIA"},
    {"Plate", 90, 132, F::Texto, "PLACA_VEICULO"},
    {"Stub number", 90, 151, F::NumeroNota, "", "000000"},
};

// The cuts keep neighbours apart: the unit's 3 characters fill columns 100 to 102, and the
// quantity starts at 103.
const std::vector<TCampoNota> kProduto = {
    {"Product code", kLinhaCorrente, 1, F::Valor, "CODIGO_PRODUTO", "#####", 5},
    {"Description", kLinhaCorrente, 11, F::Corta, "DESCRICAO", "", 27},
    {"Net weight", kLinhaCorrente, 69, F::Valor, "PESO_LIQUIDO", "##,###.000", 12},
    {"Classification", kLinhaCorrente, 87, F::Corta, "CODIGO_CLASSIFICACAO", "", 4},
    {"Tax situation", kLinhaCorrente, 93, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
    {"Unit", kLinhaCorrente, 100, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
    {"Quantity", kLinhaCorrente, 103, F::Valor, "QUANTIDADE", "##,###.000", 12},
    {"Unit price", kLinhaCorrente, 122, F::Valor, "VALOR_UNITARIO", kValor, 9},
    {"Item total", kLinhaCorrente, 145, F::Valor, "TOTAL_ITEM", kValor, 10},
};
// Kept out of kProduto so that ImprimeProduto can leave the rate blank when `suframa` is set.
const std::vector<TCampoNota> kAliquota = {
    {"ICMS rate", kLinhaCorrente, 160, F::Valor, "ALIQUOTA_ICMS", "#0", 2},
};

void ImprimeProduto(TNotaEmImpressao& nota, int linha, bool suframa) {
  const TFonteCampos fonte{nota.form.Q_Item_Nota, nota.Numero(), ""};
  ImprimeCampos(nota.impressora, kProduto, fonte, linha);
  if (!suframa) ImprimeCampos(nota.impressora, kAliquota, fonte, linha);
}

const TPaginaContinuada& Pagina() {
  // Built on the first call and shared by all later invoices, so it must hold nothing that belongs
  // to one invoice.
  static const TPaginaContinuada pagina = [] {
    TPaginaContinuada pg;
    pg.cabecalho = CamposJuntos(CabecalhoNotaTorvastel(), {{"Server time", 20, 152, F::Texto, "HORA_SAIDA"}});
    pg.vencimentos = VencimentosTorvastel();
    pg.transporte = TransporteContinuado(32, 51);
    pg.textos = {.coluna_corpo = 2, .estilo_corpo = Comp20, .coluna_lacre = 11, .coluna_descricao = 2,
                 .coluna_valor = 65, .estilo = 0};
    pg.produto = &ImprimeProduto;
    // The stub is joined to this footer and to the last form's fields, so continued and final
    // forms both carry it.
    pg.rodape_continua = CamposJuntos(CamposAsteriscos(AsteriscosTorvastel()), kCanhoto);
    pg.ultima_folha = CamposJuntos(
        CamposUltimaFolha({.base_icms = {60, 3}, .icms = {60, 40}, .produtos = {60, 145}, .despesas = {63, 40},
                           .ipi = {63, 110}, .total = {63, 145}, .transportadora = {67, 2}, .frete = {67, 89},
                           .placa = {67, 105}, .endereco_transp = {69, 2}, .cidade_transp = {69, 75},
                           .uf_transp = {69, 124}, .volumes = {72, 6}, .especie = {72, 30}, .marca = {72, 50},
                           .peso_liquido = {72, 150}}),
        kCanhoto);
    pg.caixa_frete = {63, 3};
    pg.folha = {89, 153};
    pg.folha_texto = false;
    pg.classificacoes = {.linha = 77, .colunas = {2}, .etiqueta = "/*PRG#6197*/", .por_linha = 1, .maximo = 8};
    return pg;
  }();
  return pagina;
}

const TPos kCgcTransportadora = {67, 135};
const TPos kInscricaoTransportadora = {69, 135};
const TPos kPesoBruto = {72, 90};

void ImprimeNota(TNotaEmImpressao& nota) {
  // The pages come first: the carrier's positions belong to the last form, and printed earlier
  // they would land on the first form of a longer invoice.
  ImprimeNotaContinuada(nota, Pagina(), *nota.form.Q_Item_Nota_Geral);
  ImprimeTransportadoraContinuada(nota, kCgcTransportadora, kInscricaoTransportadora, kPesoBruto);
}

}  // namespace

void impressao_nota_saida_torvastel(TF_Nota_Faturada* form) {
  static const TVarianteNotaSaida variante =
      VarianteContinuada("impressao_nota_saida_torvastel", 96, 175, Oito, S20cpp);
  // Set on the form's own printer component before the run starts, and left on afterwards.
  form->RDprint->OpcoesPreview.Preview = true;
  ImprimeNotasSaida(*form, variante, &ImprimeNota);
}

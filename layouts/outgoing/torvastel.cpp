// Layout Torvastel: the continued-page road (brisolet_family.h) on the
// firm's wide 96 by 175 form at 8 lines and 20 characters per inch, twenty
// rows on the first form, the header with the server's time on every form,
// the fiscal classifications one per line; no printer port of its own, no
// seal, tax note, observations or sales agent.
#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/brisolet_family.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
const char* const kValor = "###,###,##0.00";

// The stub of every form: trade name, plate and number.
const std::vector<TCampoNota> kCanhoto = {
    {"Trade name", 90, 80, F::Texto, "NOME_FANTAZIA"},
    {"Plate", 90, 132, F::Texto, "PLACA_VEICULO"},
    {"Stub number", 90, 151, F::NumeroNota, "", "000000"},
};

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
const std::vector<TCampoNota> kAliquota = {
    {"ICMS rate", kLinhaCorrente, 160, F::Valor, "ALIQUOTA_ICMS", "#0", 2},
};

void ImprimeProduto(TNotaEmImpressao& nota, int linha, bool suframa) {
  const TFonteCampos fonte{nota.form.Q_Item_Nota, nota.Numero(), ""};
  ImprimeCampos(nota.impressora, kProduto, fonte, linha);
  if (!suframa) ImprimeCampos(nota.impressora, kAliquota, fonte, linha);
}

const TPaginaContinuada& Pagina() {
  static const TPaginaContinuada pagina = [] {
    TPaginaContinuada pg;
    pg.cabecalho = {
        {"Exit mark", 4, 110, F::Literal, "XX"},
        {"Invoice number", 4, 155, F::NumeroNota, "", "000000"},
        {"Nature of operation", 11, 2, F::Corta, "DESCRICAO_NATUREZA_OPERACAO", "", 40},
        {"Operation code", 11, 62, F::Cfop, "CODIGO_NATUREZA_OPERACAO"},
        {"Customer", 15, 2, F::Texto, "NOME_CLIENTE"},
        {"CNPJ or CPF", 15, 110, F::CgcCpf, "CGC_CLIENTE"},
        {"Issue date", 15, 151, F::Texto, "DATA_EMISSAO"},
        {"Address", 17, 2, F::Texto, "ENDERECO_CLIENTE"},
        {"District", 17, 90, F::Texto, "BAIRRO_CLIENTE"},
        {"Postal code", 17, 130, F::Texto, "CEP_CLIENTE"},
        {"Exit date", 17, 151, F::Texto, "DATA_SAIDA"},
        {"City", 20, 2, F::Texto, "CIDADE_CLIENTE"},
        {"Phone", 20, 75, F::Texto, "FONE_CLIENTE"},
        {"State", 20, 103, F::Texto, "UF_CLIENTE"},
        {"State registration", 20, 115, F::Inscricao, "INSCRICAO_ESTADUAL_CLIENTE"},
        {"Server time", 20, 152, F::Texto, "HORA_SAIDA"},
    };
    pg.vencimentos = {.primeira_linha = 25, .colunas = {{90, 52}, {149, 120}}};
    pg.transporte = TransporteContinuado(32, 51);
    pg.textos = {.coluna_corpo = 2, .estilo_corpo = Comp20, .coluna_lacre = 11, .coluna_descricao = 2,
                 .coluna_valor = 65, .estilo = 0};
    pg.produto = &ImprimeProduto;
    pg.rodape_continua = CamposJuntos(CamposAsteriscos({
                                          {60, {{3, 10}, {40, 10}, {77, 10}, {115, 10}, {145, 10}}},
                                          {63, {{3, 10}, {40, 10}, {77, 10}, {115, 10}, {145, 10}}},
                                          {67, {{3, 20}, {89, 2}, {105, 10}, {124, 2}, {135, 10}}},
                                          {69, {{3, 20}, {75, 20}, {124, 2}, {135, 10}}},
                                          {72, {{3, 2}, {30, 10}, {45, 10}, {75, 10}, {105, 10}, {150, 10}}},
                                      }),
                                      kCanhoto);
    pg.ultima_folha = CamposJuntos(
        {
            {"ICMS base", 60, 3, F::Valor, "BASE_ICMS", kValor, 10},
            {"ICMS", 60, 40, F::Valor, "IMPOSTO_ICMS", kValor, 10},
            {"Products total", 60, 145, F::Valor, "TOTAL_PRODUTOS", kValor, 10},
            {"Other expenses", 63, 40, F::Valor, "DESPESAS_ACESSORIAS", kValor, 10},
            {"IPI", 63, 110, F::Valor, "VALOR_TOTAL_IPI", kValor, 10},
            {"Invoice total", 63, 145, F::Valor, "VALOR_TOTAL", kValor, 10},
            {"Carrier", 67, 2, F::Texto, "RAZAO_SOCIAL_TRANSPORTADORA"},
            {"Freight payer", 67, 89, F::Texto, "TIPO_FRETE"},
            {"Plate", 67, 105, F::Texto, "PLACA_VEICULO"},
            {"Carrier address", 69, 2, F::Texto, "ENDERECO_TRANSPORTADORA"},
            {"Carrier city", 69, 75, F::Texto, "CIDADE_TRANSPORTADORA"},
            {"Carrier state", 69, 124, F::Texto, "UF_TRANSPORTADORA"},
            {"Volumes", 72, 6, F::Texto, "QUANTIDADE_VOLUMES"},
            {"Kind", 72, 30, F::Texto, "ESPECIE_VOLUMES"},
            {"Brand", 72, 50, F::Texto, "MARCA"},
            {"Net weight", 72, 150, F::Valor, "PESO_LIQUIDO", "###.00", 10},
        },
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
  ImprimeNotaContinuada(nota, Pagina(), *nota.form.Q_Item_Nota_Geral);
  ImprimeTransportadoraContinuada(nota, kCgcTransportadora, kInscricaoTransportadora, kPesoBruto);
}

}  // namespace

void impressao_nota_saida_torvastel(TF_Nota_Faturada* form) {
  static const TVarianteNotaSaida variante =
      VarianteContinuada("impressao_nota_saida_torvastel", 96, 175, Oito, S20cpp);
  form->RDprint->OpcoesPreview.Preview = true;
  ImprimeNotasSaida(*form, variante, &ImprimeNota);
}

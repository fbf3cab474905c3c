// Layout Ambrelios: the firm's 66 by 166 form at 12 cpi on RDprint, the
// print dialog first, one job for the selection, one page per invoice, the
// company's next number under the counter's lock and Q_Atualiza_Nota for
// every invoice numbered here (one printed before keeps its number and is
// not written again). Body text and observations wrap at 61 columns; the
// ICMS block follows the company's base percentage.
#include <limits>
#include <vector>

#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/invoice_form_blocks.h"
#include "layouts/outgoing/mervanti_ambrelios_family.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
const char* const kValor = "###,###,##0.00";
const char* const kValorIcms = "#,###,##0.00";

const std::vector<TCampoNota> kNatureza = {
    {"Exit mark", 2, 61, F::Literal, "XX"},
    {"Number", 2, 88, F::NumeroNota, "", "000000"},
    {"Nature", 7, 2, F::Corta, "DESCRICAO_NATUREZA_OPERACAO", "", 28},
    {"Nature code", 7, 31, F::Texto, "CODIGO_NATUREZA_OPERACAO"},
};
const std::vector<TCampoNota> kCabecalho = CamposJuntos(kNatureza, CamposCabecalho12({
    .cliente = {10, 2}, .emissao = {10, 86}, .endereco = {12, 2}, .bairro = {12, 53}, .cep = {12, 73},
    .saida = {12, 86}, .cidade = {14, 2}, .fone = {14, 37}, .uf = {14, 57},
}));
const TPosPessoa kPessoa = {.cgc = {10, 62}, .inscricao = {14, 62}, .selo = {15, 10}};

const TPosItensLinha kItens = {
    .primeira_linha = 23,
    .campos = CamposItem12({.codigo = 1, .descricao = 7, .situacao = 51, .unidade = 55, .quantidade = 57,
                            .peso = 65, .unitario = 72, .total = 83, .aliquota = 94}),
};
// Where the body text starts by the count of item rows; the observation box
// ends above the totals' first line.
const std::vector<TLinhasPorItens> kLinhasPorItens = {
    {.ate_itens = 9, .observacoes = 34},
    {.ate_itens = 10, .observacoes = kAposItens},
    {.ate_itens = 12, .observacoes = 35},
    {.ate_itens = std::numeric_limits<int>::max(), .observacoes = 36},
};
const TPosObservacoesCorpo kObservacoes = {
    .coluna = 11, .tamanho_corpo = 61, .tamanho_observacao = 61, .pedacos = 0, .ultima_linha = 37};

const std::vector<TCampoNota> kTotais = CamposJuntos(
    CamposJuntos({{"Observations", 38, 40, F::Texto, "OBSERVACOES", "", 0, 0, "", "", "OBSERVACOES"}},
                 CamposTotais12({
                     .base_icms = {40, 14}, .icms = {40, 30}, .base_st = {40, 55}, .icms_st = {40, 70},
                     .produtos = {40, 82}, .seguro = {42, 30}, .despesas = {42, 55}, .ipi = {42, 70},
                     .total = {42, 82}, .transportadora = {45, 2}, .frete = {45, 57}, .placa = {45, 59},
                     .cgc_transp = {45, 75}, .endereco_transp = {47, 2}, .cidade_transp = {47, 48},
                     .uf_transp = {47, 70}, .inscricao_transp = {47, 75}, .volumes = {49, 10},
                     .peso_bruto = {49, 67},
                 })),
    {
        {"Order", 51, 20, F::Texto, "NUMERO_PEDIDO", "", 0, 0, "Pedido No. - "},
        {"Stub number", 61, 86, F::NumeroNota, "", "000000"},
        {"Stub customer", 63, 20, F::Texto, "NOME_CLIENTE"},
        {"Stub total", 63, 75, F::Valor, "VALOR_TOTAL", kValor, 0, 0, "R$ "},
    });
// Totals whose text the steps choose: the kind "DIVERSOS" past one unit.
const TPos kCaixaFrete = {42, 14}, kEspecie = {49, 20}, kPesoLiquido = {49, 84};

// The tax summary as it stands, or with the freight taken off each row and
// its observation.
const TPosResumo kResumo = {.linha_antes = 52, .cfop = 2, .base = 10, .observacao = 0,
                            .largura_observacao = 0, .imposto = 25, .aliquota = 39};
const TPosResumo kResumoFrete = {.linha_antes = 52, .cfop = 2, .base = 11, .observacao = 24,
                                 .largura_observacao = 22, .imposto = 49, .aliquota = 66};
const TBlocoIcms kBlocoIcms = {
    .linha = 52, .coluna_titulo = 2, .coluna_valores = 5, .retencao_entre_estados = false, .responsavel = "",
    .titulo_resumo = "Nat Op Base Calc ICMS  Valor do ICMS Aliq",
    .frete = {{.coluna = 2, .peca = TPecaFrete::Rotulo, .texto = "Base de Cálculo do Frete: "},
              {.coluna = 31, .peca = TPecaFrete::Base, .mascara = kValorIcms, .largura = 12},
              {.coluna = 57, .peca = TPecaFrete::Rotulo, .texto = "ICMS Frete: "},
              {.coluna = 66, .peca = TPecaFrete::Icms, .mascara = kValorIcms, .largura = 12, .apos_rotulo = true}},
};

double Numero(const TQuery& query, const char* campo) {
  return query.IsEmpty() ? 0.0 : query.FieldByName(campo)->AsFloat();
}

// The totals; the species by the item query's last row (left there by the items).
void ImprimeTotais(TNotaEmImpressao& nota) {
  const double ultima_quantidade = Numero(*nota.form.Q_Item_Nota, "QUANTIDADE");
  AbreParametrosEFrete(nota);
  AbreDaNota(*nota.form.Q_PesoNota, "SEQUENCIAL_NOTA_SAIDA", nota.SequencialNota());
  ImprimeCampos(nota.impressora, kTotais, nota.Fonte());
  ImprimeTexto(nota.impressora, kCaixaFrete, TextoCaixaFrete(nota));
  ImprimeTexto(nota.impressora, kEspecie,
               ultima_quantidade <= 1 ? nota.cabecalho.FieldByName("ESPECIE_VOLUMES")->AsString() : "DIVERSOS");
  ImprimeTexto(nota.impressora, kPesoLiquido, FormatFloat("###.000", Numero(*nota.form.Q_PesoNota, "peso_liquido")));
}

void ImprimeNota(TNotaEmImpressao& nota, bool metodo_c) {
  ImprimeCampos(nota.impressora, kCabecalho, nota.Fonte());
  ImprimePessoa(nota, kPessoa, InscricaoEstadualCliente(nota.cabecalho));
  const int itens = ImprimeItensLinha(nota, kItens, metodo_c);
  const int corpo = LinhasPorItens(kLinhasPorItens, itens).observacoes;
  ImprimeObservacoesCorpo(nota, kObservacoes, corpo == kAposItens ? kItens.primeira_linha + itens : corpo);
  ImprimeTotais(nota);
  // With the freight printed, the summary takes it off each row and shows it on a line of its own.
  const bool frete = Numero(*nota.form.Q_Parametros, "imprime_frete_nota") == 1;
  ImprimeBlocoIcms(nota, kBlocoIcms,
                   {.desconta_frete = frete, .colunas = frete ? kResumoFrete : kResumo, .linha_frete = frete});
}

const TVarianteNotaSaida& Variante() {
  static const TVarianteNotaSaida variante = VarianteFormularioLargo(
      "impressao_nota_saida_ambrelios", TGravacaoNota::Nota, {.linhas = 66, .colunas = 166, .lpp = Seis, .pitch = S12cpp});
  return variante;
}

}  // namespace

void impressao_nota_saida_ambrelios(TF_Nota_Faturada* form) {
  const bool metodo_c = CalculoFaturamento() == "METODO_J";
  ImprimeNotasSaida(*form, Variante(), [&](TNotaEmImpressao& nota) { ImprimeNota(nota, metodo_c); });
}

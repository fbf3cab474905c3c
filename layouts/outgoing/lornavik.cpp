// Layouts Lornavik and LornavikNorte: the firm's narrow invoice form (printer
// RDprint4, 66 x 96 at 12 cpi, print dialog first, no setup dialog) and the
// northern plant's wide form (RDprint, 66 x 166 at 12 cpi, setup dialog).
// Both print all selected invoices in one job, one page each, and write every
// printed invoice back through Q_Atualiza_Nota. The pages are the tables
// below; the steps are lornavik_family.cpp's, the numbering the sequence's.
#include "layouts/outgoing/outgoing_layouts.h"

#include "core/dbhelpers/db_helpers.h"
#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/invoice_form_blocks.h"
#include "layouts/outgoing/lornavik_family.h"

namespace {

const TPaginaLornavik kPaginaLornavik = {
    .cabecalho = CamposCabecalho12({
        .cliente = {11, 2}, .emissao = {11, 85}, .endereco = {13, 2}, .bairro = {13, 53}, .cep = {13, 73},
        .saida = {13, 85}, .cidade = {15, 2}, .fone = {15, 38}, .uf = {15, 57}, .estilo = Normal,
    }),
    .item = CamposItem12({
        .codigo = 1, .descricao = 7, .situacao = 51, .unidade = 55, .quantidade = 57, .peso = 65, .unitario = 72,
        .total = 83, .aliquota = 94, .mascara_codigo = "####", .largura_unidade = 2, .estilo = Comp12,
    }),
    .totais = CamposTotais12({
        .base_icms = {41, 8}, .icms = {41, 24}, .base_st = {41, 50}, .icms_st = {41, 70}, .produtos = {41, 82},
        .seguro = {43, 24}, .despesas = {43, 50}, .ipi = {43, 70}, .total = {43, 82}, .transportadora = {46, 2},
        .frete = {46, 56}, .placa = {46, 59}, .cgc_transp = {}, .endereco_transp = {48, 2}, .cidade_transp = {48, 48},
        .uf_transp = {48, 71}, .inscricao_transp = {48, 75}, .volumes = {50, 10}, .peso_bruto = {50, 67},
        .largura_cidade_transp = 18, .estilo = Normal,
    }),
    .estilo_cabecalho = Normal, .estilo_item = Comp12,
    .marca = {3, 60}, .numero = {3, 86},
    .natureza = {8, 2}, .tamanho_natureza = 25, .natureza_com_codigo = true, .codigo_natureza = {8, 30},
    .cgc = {11, 62}, .inscricao = {15, 62}, .selo = {16, 10}, .hora = {14, 86},
    .primeira_linha_item = 19, .corpo_ate_9 = 35, .corpo_11_e_12 = 36, .corpo_acima_12 = 37,
    .coluna_corpo = 11, .largura_corpo = 61, .observacoes = {39, 40},
    .caixa_frete = {43, 8}, .cgc_transportadora = {46, 75}, .especie_volumes = {50, 20}, .peso_liquido = {50, 84},
    .mascara_cgc_transportadora = true,
    .primeira_obs_fiscal = 53, .ultima_obs_fiscal = 56, .coluna_obs_fiscal = 2, .largura_obs_fiscal = 61,
    .declaracao = {57, 1}, .vencimentos_com_declaracao = {55, 1}, .vencimentos_sem_declaracao = {57, 1},
    .canhoto_rg = {62, 54}, .canhoto_numero = {62, 86}, .canhoto_cliente = {64, 20}, .canhoto_total = {64, 75},
    .numero_seis_ultimos = true, .vencimentos = false,
};

const TPaginaLornavik kPaginaLornavikNorte = {
    .cabecalho = CamposCabecalho12({
        .cliente = {10, 2}, .emissao = {10, 86}, .endereco = {12, 2}, .bairro = {12, 52}, .cep = {12, 73},
        .saida = {12, 86}, .cidade = {14, 2}, .fone = {14, 37}, .uf = {14, 56},
    }),
    .item = CamposItem12({
        .codigo = 1, .descricao = 7, .situacao = 50, .unidade = 54, .quantidade = 56, .peso = 64, .unitario = 72,
        .total = 83, .aliquota = 94,
    }),
    .totais = CamposTotais12({
        .base_icms = {40, 8}, .icms = {40, 24}, .base_st = {40, 50}, .icms_st = {40, 70}, .produtos = {40, 82},
        .seguro = {42, 24}, .despesas = {42, 50}, .ipi = {42, 70}, .total = {42, 82}, .transportadora = {45, 2},
        .frete = {45, 55}, .placa = {45, 59}, .cgc_transp = {}, .endereco_transp = {47, 2}, .cidade_transp = {47, 48},
        .uf_transp = {47, 70}, .inscricao_transp = {47, 75}, .volumes = {49, 10}, .peso_bruto = {49, 67},
    }),
    .estilo_cabecalho = 0, .estilo_item = 0,
    .marca = {2, 60}, .numero = {2, 86},
    .natureza = {7, 2}, .tamanho_natureza = 28, .natureza_com_codigo = false, .codigo_natureza = {7, 30},
    .cgc = {10, 62}, .inscricao = {14, 62}, .selo = {15, 10}, .hora = {14, 86},
    .primeira_linha_item = 23, .corpo_ate_9 = 34, .corpo_11_e_12 = 35, .corpo_acima_12 = 36,
    .coluna_corpo = 11, .largura_corpo = 61, .observacoes = {38, 40},
    .caixa_frete = {42, 8}, .cgc_transportadora = {45, 75}, .especie_volumes = {49, 20}, .peso_liquido = {49, 84},
    .mascara_cgc_transportadora = false,
    .primeira_obs_fiscal = 52, .ultima_obs_fiscal = 55, .coluna_obs_fiscal = 2, .largura_obs_fiscal = 61,
    .declaracao = {56, 1}, .vencimentos_com_declaracao = {55, 1}, .vencimentos_sem_declaracao = {57, 1},
    .canhoto_rg = {61, 54}, .canhoto_numero = {61, 86}, .canhoto_cliente = {63, 20}, .canhoto_total = {63, 75},
    .numero_seis_ultimos = false, .vencimentos = true,
};

// What both share: one job for the selection, Q_Atualiza_Nota always, the
// page set by the routine itself (lines per inch stay as they are).
TVarianteNotaSaida VarianteComum(const char* layout) {
  // `impressora` is not set here, so each caller must set it before the variant reaches
  // ImprimeLornavik, which dereferences it.
  return {.layout = layout, .selecao = TSelecaoNotas::Tabela, .numeracao = TNumeracaoNota::Proxima,
          .gravacao = TGravacaoNota::Nota, .guarda = TGuardaGravacao::Sempre, .relatorio_por_nota = false,
          .pagina = {.linhas = 0}};
}

// Built on the first call and kept for the program's life, so the returned reference stays valid.
// Only the last six digits of the number are printed: 2000000 would come out as 000000, which is
// why the counter's number passes through PulaNumeroZerado.
const TVarianteNotaSaida& VarianteLornavik() {
  static const TVarianteNotaSaida variante = [] {
    TVarianteNotaSaida v = VarianteComum("impressao_nota_saida_lornavik");
    v.impressora = &TF_Nota_Faturada::RDprint4;
    v.mostra_setup = false;
    v.AjustaNumeroContador = &PulaNumeroZerado;
    v.maior_numero = kMaiorNumeroNota;  // the last six digits are printed
    return v;
  }();
  return variante;
}

// Sets neither a number adjustment nor a highest number, because this form does not cut the number
// to six digits (`numero_seis_ultimos` is false).
const TVarianteNotaSaida& VarianteLornavikNorte() {
  static const TVarianteNotaSaida variante = [] {
    TVarianteNotaSaida v = VarianteComum("impressao_nota_saida_lornaviknorte");
    v.impressora = &TF_Nota_Faturada::RDprint;
    return v;
  }();
  return variante;
}

// Shared by both layouts; whatever differs arrives in the variant, the page table and the column
// count.
void ImprimeLornavik(TF_Nota_Faturada& form, const TVarianteNotaSaida& variante,
                     const TPaginaLornavik& pagina, int colunas, const std::string& calculo) {
  // A pointer to member picks the printer component of this form instance, so one routine serves
  // both RDprint4 and RDprint.
  TRDprint& impressora = *(form.*variante.impressora);
  // The sheet size is set before the job starts, since the variant's `linhas` of 0 leaves it to
  // this routine.
  impressora.TamanhoQteLinhas = 66;
  impressora.TamanhoQteColunas = colunas;
  impressora.FonteTamanhoPadrao = S12cpp;
  // The lambda captures by reference, which holds because `pagina` and `calculo` outlive this
  // call.
  ImprimeNotasSaida(form, variante, [&](TNotaEmImpressao& nota) {
    // The items are prepared for each invoice before its page is printed from them.
    PreparaItensLornavik(nota.form, calculo);
    ImprimeNotaLornavik(nota, pagina);
  });
}

// A null setting becomes an empty string, so callers need no null check of their own.
std::string CalculoFaturamento() {
  const Variant calculo = PegaConfiguracao("calculo_faturamento");
  return calculo.IsNull() ? std::string() : calculo.AsString();
}

}  // namespace

void impressao_nota_saida_lornavik(TF_Nota_Faturada* form) {
  // Read once per run, so every invoice of the selection is calculated under the same setting even
  // if it changes meanwhile.
  const std::string calculo = CalculoFaturamento();
  // The gate comes before the page: a declined dialog leaves RDprint4 untouched.
  if (!form->PrintDialog1->Execute()) return;
  ImprimeLornavik(*form, VarianteLornavik(), kPaginaLornavik, 96, calculo);
}

// Has no print dialog of its own: the variant leaves `mostra_setup` at its default, and the 166
// columns are those of the wide form.
void impressao_nota_saida_lornaviknorte(TF_Nota_Faturada* form) {
  ImprimeLornavik(*form, VarianteLornavikNorte(), kPaginaLornavikNorte, 166, CalculoFaturamento());
}

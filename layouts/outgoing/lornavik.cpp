// Layouts Lornavik and LornavikNorte: the firm's narrow invoice form (printer
// RDprint4, 66 x 96 at 12 cpi, print dialog first, no setup dialog) and the
// northern plant's wide form (RDprint, 66 x 166 at 12 cpi, setup dialog).
// Both print all selected invoices in one job, one page each, and write every
// printed invoice back through Q_Atualiza_Nota. The pages are the tables
// below; the steps are lornavik_family.cpp's, the numbering the sequence's.
#include "layouts/outgoing/outgoing_layouts.h"

#include "core/dbhelpers/db_helpers.h"
#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/lornavik_family.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";

const TPaginaLornavik& PaginaLornavik() {
  static const TPaginaLornavik pagina = [] {
    TPaginaLornavik p;
    p.estilo_cabecalho = Normal;
    p.estilo_item = Comp12;
    p.cabecalho = {
        {"Customer", 11, 2, F::Texto, "NOME_ENTIDADE_CLIENTE", "", 0, Normal},
        {"Issue date", 11, 85, F::Texto, "DATA_EMISSAO", "", 0, Normal},
        {"Address", 13, 2, F::Texto, "ENDERECO_CLIENTE", "", 0, Normal},
        {"District", 13, 53, F::Texto, "BAIRRO_CLIENTE", "", 0, Normal},
        {"Postal code", 13, 73, F::Texto, "CEP_CLIENTE", "", 0, Normal},
        {"Exit date", 13, 85, F::Texto, "DATA_SAIDA", "", 0, Normal},
        {"City", 15, 2, F::Texto, "CIDADE_CLIENTE", "", 0, Normal},
        {"Phone", 15, 38, F::Texto, "FONE_CLIENTE", "", 0, Normal},
        {"State", 15, 57, F::Texto, "UF_CLIENTE", "", 0, Normal},
    };
    p.item = {
        {"Product code", L, 1, F::Valor, "CODIGO_PRODUTO", "####", 5, Comp12},
        {"Description", L, 7, F::Corta, "DESCRICAO", "", 40, Comp12},
        {"Tax situation", L, 51, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA", "", 0, Comp12},
        {"Unit", L, 55, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 2, Comp12},
        {"Quantity", L, 57, F::Valor, "QUANTIDADE", "00#.###", 7, Comp12},
        {"Net weight", L, 65, F::Valor, "PESO_LIQUIDO", "#####.00", 6, Comp12},
        {"Unit price", L, 72, F::Valor, "VALOR_UNITARIO", "###,##0.00", 8, Comp12},
        {"Item total", L, 83, F::Valor, "TOTAL_ITEM", kValor, 10, Comp12},
        {"ICMS rate", L, 94, F::Valor, "ALIQUOTA_ICMS", "#0", 0, Comp12},
    };
    p.totais = {
        {"ICMS base", 41, 8, F::Valor, "BASE_ICMS", kValor, 0, Normal},
        {"ICMS", 41, 24, F::Valor, "IMPOSTO_ICMS", kValor, 0, Normal},
        {"ST base", 41, 50, F::Literal, "0,00", "", 0, Normal},
        {"ST ICMS", 41, 70, F::Literal, "0,00", "", 0, Normal},
        {"Products total", 41, 82, F::Valor, "TOTAL_PRODUTOS", kValor, 0, Normal},
        {"Insurance", 43, 24, F::Literal, "0,00", "", 0, Normal},
        {"Other expenses", 43, 50, F::Valor, "DESPESAS_ACESSORIAS", kValor, 0, Normal},
        {"IPI total", 43, 70, F::Valor, "VALOR_TOTAL_IPI", kValor, 0, Normal},
        {"Invoice total", 43, 82, F::Valor, "VALOR_TOTAL", kValor, 0, Normal},
        {"Carrier", 46, 2, F::Texto, "RAZAO_SOCIAL_TRANSPORTADORA", "", 0, Normal},
        {"Freight type", 46, 56, F::Texto, "TIPO_FRETE", "", 0, Normal},
        {"Vehicle plate", 46, 59, F::Texto, "PLACA_VEICULO", "", 0, Normal},
        {"Carrier address", 48, 2, F::Texto, "ENDERECO_TRANSPORTADORA", "", 0, Normal},
        {"Carrier city", 48, 48, F::Corta, "CIDADE_TRANSPORTADORA", "", 18, Normal},
        {"Carrier state", 48, 71, F::Texto, "UF_TRANSPORTADORA", "", 0, Normal},
        {"Carrier registration", 48, 75, F::Texto, "INSCRICAO_ESTADUAL_TRANSP", "", 0, Normal},
        {"Volumes", 50, 10, F::Texto, "QUANTIDADE_VOLUMES", "", 0, Normal},
        {"Gross weight", 50, 67, F::Valor, "PESO_BRUTO", "###.000", 0, Normal},
    };
    p.marca = {3, 60}, p.numero = {3, 86};
    p.natureza = {8, 2}, p.tamanho_natureza = 25, p.natureza_com_codigo = true;
    p.codigo_natureza = {8, 30};
    p.cgc = {11, 62}, p.inscricao = {15, 62}, p.selo = {16, 10}, p.hora = {14, 86};
    p.primeira_linha_item = 19;
    p.corpo_ate_9 = 35, p.corpo_11_e_12 = 36, p.corpo_acima_12 = 37;
    p.coluna_corpo = 11, p.largura_corpo = 61;
    p.observacoes = {39, 40};
    p.caixa_frete = {43, 8}, p.cgc_transportadora = {46, 75};
    p.especie_volumes = {50, 20}, p.peso_liquido = {50, 84};
    p.mascara_cgc_transportadora = true;
    p.primeira_obs_fiscal = 53, p.ultima_obs_fiscal = 56;
    p.coluna_obs_fiscal = 2, p.largura_obs_fiscal = 61;
    p.declaracao = {57, 1};
    p.vencimentos_com_declaracao = {55, 1}, p.vencimentos_sem_declaracao = {57, 1};
    p.canhoto_rg = {62, 54}, p.canhoto_numero = {62, 86};
    p.canhoto_cliente = {64, 20}, p.canhoto_total = {64, 75};
    p.numero_seis_ultimos = true;
    p.vencimentos = false;
    return p;
  }();
  return pagina;
}

const TPaginaLornavik& PaginaLornavikNorte() {
  static const TPaginaLornavik pagina = [] {
    TPaginaLornavik p;
    p.estilo_cabecalho = 0;
    p.estilo_item = 0;
    p.cabecalho = {
        {"Customer", 10, 2, F::Texto, "NOME_ENTIDADE_CLIENTE"},
        {"Issue date", 10, 86, F::Texto, "DATA_EMISSAO"},
        {"Address", 12, 2, F::Texto, "ENDERECO_CLIENTE"},
        {"District", 12, 52, F::Texto, "BAIRRO_CLIENTE"},
        {"Postal code", 12, 73, F::Texto, "CEP_CLIENTE"},
        {"Exit date", 12, 86, F::Texto, "DATA_SAIDA"},
        {"City", 14, 2, F::Texto, "CIDADE_CLIENTE"},
        {"Phone", 14, 37, F::Texto, "FONE_CLIENTE"},
        {"State", 14, 56, F::Texto, "UF_CLIENTE"},
    };
    p.item = {
        {"Product code", L, 1, F::Valor, "CODIGO_PRODUTO", "#####", 5},
        {"Description", L, 7, F::Corta, "DESCRICAO", "", 40},
        {"Tax situation", L, 50, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
        {"Unit", L, 54, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
        {"Quantity", L, 56, F::Valor, "QUANTIDADE", "00#.###", 7},
        {"Net weight", L, 64, F::Valor, "PESO_LIQUIDO", "#####.00", 6},
        {"Unit price", L, 72, F::Valor, "VALOR_UNITARIO", "###,##0.00", 8},
        {"Item total", L, 83, F::Valor, "TOTAL_ITEM", kValor, 10},
        {"ICMS rate", L, 94, F::Valor, "ALIQUOTA_ICMS", "#0"},
    };
    p.totais = {
        {"ICMS base", 40, 8, F::Valor, "BASE_ICMS", kValor},
        {"ICMS", 40, 24, F::Valor, "IMPOSTO_ICMS", kValor},
        {"ST base", 40, 50, F::Literal, "0,00"},
        {"ST ICMS", 40, 70, F::Literal, "0,00"},
        {"Products total", 40, 82, F::Valor, "TOTAL_PRODUTOS", kValor},
        {"Insurance", 42, 24, F::Literal, "0,00"},
        {"Other expenses", 42, 50, F::Valor, "DESPESAS_ACESSORIAS", kValor},
        {"IPI total", 42, 70, F::Valor, "VALOR_TOTAL_IPI", kValor},
        {"Invoice total", 42, 82, F::Valor, "VALOR_TOTAL", kValor},
        {"Carrier", 45, 2, F::Texto, "RAZAO_SOCIAL_TRANSPORTADORA"},
        {"Freight type", 45, 55, F::Texto, "TIPO_FRETE"},
        {"Vehicle plate", 45, 59, F::Texto, "PLACA_VEICULO"},
        {"Carrier address", 47, 2, F::Texto, "ENDERECO_TRANSPORTADORA"},
        {"Carrier city", 47, 48, F::Texto, "CIDADE_TRANSPORTADORA"},
        {"Carrier state", 47, 70, F::Texto, "UF_TRANSPORTADORA"},
        {"Carrier registration", 47, 75, F::Texto, "INSCRICAO_ESTADUAL_TRANSP"},
        {"Volumes", 49, 10, F::Texto, "QUANTIDADE_VOLUMES"},
        {"Gross weight", 49, 67, F::Valor, "PESO_BRUTO", "###.000"},
    };
    p.marca = {2, 60}, p.numero = {2, 86};
    p.natureza = {7, 2}, p.tamanho_natureza = 28, p.natureza_com_codigo = false;
    p.codigo_natureza = {7, 30};
    p.cgc = {10, 62}, p.inscricao = {14, 62}, p.selo = {15, 10}, p.hora = {14, 86};
    p.primeira_linha_item = 23;
    p.corpo_ate_9 = 34, p.corpo_11_e_12 = 35, p.corpo_acima_12 = 36;
    p.coluna_corpo = 11, p.largura_corpo = 61;
    p.observacoes = {38, 40};
    p.caixa_frete = {42, 8}, p.cgc_transportadora = {45, 75};
    p.especie_volumes = {49, 20}, p.peso_liquido = {49, 84};
    p.mascara_cgc_transportadora = false;
    p.primeira_obs_fiscal = 52, p.ultima_obs_fiscal = 55;
    p.coluna_obs_fiscal = 2, p.largura_obs_fiscal = 61;
    p.declaracao = {56, 1};
    p.vencimentos_com_declaracao = {55, 1}, p.vencimentos_sem_declaracao = {57, 1};
    p.canhoto_rg = {61, 54}, p.canhoto_numero = {61, 86};
    p.canhoto_cliente = {63, 20}, p.canhoto_total = {63, 75};
    p.numero_seis_ultimos = false;
    p.vencimentos = true;
    return p;
  }();
  return pagina;
}

// What both share: one job for the selection, Q_Atualiza_Nota always, the
// page set by the routine itself (lines per inch stay as they are).
TVarianteNotaSaida VarianteComum(const char* layout) {
  TVarianteNotaSaida v;
  v.layout = layout;
  v.selecao = TSelecaoNotas::Tabela;
  v.numeracao = TNumeracaoNota::Proxima;
  v.gravacao = TGravacaoNota::Nota;
  v.guarda = TGuardaGravacao::Sempre;
  v.relatorio_por_nota = false;
  v.pagina.linhas = 0;
  return v;
}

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

const TVarianteNotaSaida& VarianteLornavikNorte() {
  static const TVarianteNotaSaida variante = [] {
    TVarianteNotaSaida v = VarianteComum("impressao_nota_saida_lornaviknorte");
    v.impressora = &TF_Nota_Faturada::RDprint;
    return v;
  }();
  return variante;
}

void ImprimeLornavik(TF_Nota_Faturada& form, const TVarianteNotaSaida& variante,
                     const TPaginaLornavik& pagina, int colunas, const std::string& calculo) {
  TRDprint& impressora = *(form.*variante.impressora);
  impressora.TamanhoQteLinhas = 66;
  impressora.TamanhoQteColunas = colunas;
  impressora.FonteTamanhoPadrao = S12cpp;
  ImprimeNotasSaida(form, variante, [&](TNotaEmImpressao& nota) {
    PreparaItensLornavik(nota.form, calculo);
    ImprimeNotaLornavik(nota, pagina);
  });
}

std::string CalculoFaturamento() {
  const Variant calculo = PegaConfiguracao("calculo_faturamento");
  return calculo.IsNull() ? std::string() : calculo.AsString();
}

}  // namespace

void impressao_nota_saida_lornavik(TF_Nota_Faturada* form) {
  const std::string calculo = CalculoFaturamento();
  // The gate comes before the page: a declined dialog leaves RDprint4 untouched.
  if (!form->PrintDialog1->Execute()) return;
  ImprimeLornavik(*form, VarianteLornavik(), PaginaLornavik(), 96, calculo);
}

void impressao_nota_saida_lornaviknorte(TF_Nota_Faturada* form) {
  ImprimeLornavik(*form, VarianteLornavikNorte(), PaginaLornavikNorte(), 166, CalculoFaturamento());
}

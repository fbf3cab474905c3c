// Layout Mervanti: the firm's wide form on RDprint, set to the host's design
// page (72 lines of 170 columns at 20 cpi) rather than whatever another
// layout left, the print dialog first, one job for the selection, the
// company's next number under the counter's lock (or the running start
// number), Q_Atualiza_NotaC with series and kind for every invoice numbered
// here (one printed before keeps its number). IPI columns by the sales
// parameters, the promotional-discount block, the ICMS block by the base
// percentage, and the firm's closing lines.
#include <limits>
#include <utility>
#include <vector>

#include "core/dbhelpers/db_helpers.h"
#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/mervanti_ambrelios_family.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";

// The invoice's number stands again at the foot, printed last.
const std::vector<TCampoNota> kCabecalho =
    CamposJuntos(CabecalhoMervanti(), {{"NCM heading", 26, 65, F::Literal, "NCM"}});
const std::vector<TCampoNota> kNumeroRodape = {
    {"Invoice number (foot)", 68, 107, F::NumeroNota, "", "000000", 0, Expandido}};
const TPos kMarcaTipoNota = {8, 105};  // "XX" for note kinds 1 and 3
const TPosPessoa kPessoa = {.cgc = {17, 115}, .inscricao = {21, 120}, .selo = {24, 9}};

// The columns that the IPI set moves: the item columns and the totals'
// substitution ICMS and IPI amounts.
struct TColunasIpi {
  int peso, cst, unidade, quantidade, unitario, total, icms, ipi, valor_ipi, icms_st_e_ipi;
};
struct TPaginaIpi {
  TPosItensLinha itens;
  std::vector<TCampoNota> totais;
};
TPaginaIpi PaginaIpi(const TColunasIpi& c) {
  TPaginaIpi pagina = {
      .itens = {.primeira_linha = 28,
                .campos = {{"Product code", L, 5, F::Valor, "CODIGO_PRODUTO", "#######", 7},
                           {"Description", L, 15, F::Corta, "DESCRICAO", "", 40},
                           {"Net weight", L, c.peso, F::Valor, "PESO_LIQUIDO", "#,###,###.000", 12},
                           {"Tax situation", L, c.cst, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
                           {"Unit", L, c.unidade, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
                           {"Quantity", L, c.quantidade, F::Valor, "QUANTIDADE", "00#.###", 7},
                           {"Unit price", L, c.unitario, F::Valor, "VALOR_UNITARIO", kValor, 10},
                           {"Item total", L, c.total, F::Valor, "TOTAL_ITEM", kValor, 10},
                           {"ICMS rate", L, c.icms, F::Valor, "ALIQUOTA_ICMS", "##0.00"}},
                .coluna_ncm = 60},
      .totais = {{"Substitution ICMS", 45, c.icms_st_e_ipi, F::Valor, "IMPOSTO_ICMS_SUBSTITUICAO", kValor},
                 {"IPI total", 47, c.icms_st_e_ipi, F::Valor, "VALOR_TOTAL_IPI", kValor}},
  };
  if (c.ipi != 0) {
    pagina.itens.campos.push_back({"IPI rate", L, c.ipi, F::Valor, "ALIQUOTA_IPI", "##0.00"});
    pagina.itens.campos.push_back({"IPI amount", L, c.valor_ipi, F::Valor, "VALOR_IPI", "##0.00", 8});
  }
  return pagina;
}
const TPaginaIpi kSemIpi = PaginaIpi({77, 92, 97, 105, 121, 147, 159, 0, 0, 120});
const TPaginaIpi kComIpi = PaginaIpi({70, 86, 92, 95, 103, 127, 142, 148, 154, 116});

// Where the discount block and the observations start, by the count of item rows.
const std::vector<TLinhasPorItens> kLinhasPorItens = {
    {.ate_itens = 9, .observacoes = 39, .desconto = 35},
    {.ate_itens = 10, .observacoes = kAposItens, .desconto = 38},
    {.ate_itens = 12, .observacoes = 39, .desconto = 36},
    {.ate_itens = std::numeric_limits<int>::max(), .observacoes = 41, .desconto = 37},
};
// The discount block, a line each: subtotal, discount, a dotted line, total.
struct TColunasDesconto {
  int rotulo, valor;
};
constexpr TColunasDesconto kDesconto = {.rotulo = 121, .valor = 147};
const TPosObservacoesCorpo kObservacoes = {.coluna = 9, .tamanho_corpo = 150, .tamanho_observacao = 139, .pedacos = 3};

const std::vector<TCampoNota> kTransporte = {
    {"Observations", 43, 45, F::Texto, "OBSERVACOES", "", 0, 0, "", "", "OBSERVACOES"},
    {"Substitution base", 45, 85, F::Valor, "BASE_ICMS_SUBSTITUICAO", kValor},
    {"Products total", 45, 148, F::Valor, "TOTAL_PRODUTOS", kValor},
    {"Insurance", 47, 60, F::Literal, "0,00"},
    {"Other expenses", 47, 85, F::Valor, "DESPESAS_ACESSORIAS", kValor},
    {"Invoice total", 47, 148, F::Valor, "VALOR_TOTAL", kValor},
    {"Carrier", 50, 9, F::Texto, "RAZAO_SOCIAL_TRANSPORTADORA"},
    {"Freight type", 50, 94, F::Texto, "TIPO_FRETE"},
    {"Carrier tax number", 50, 138, F::Texto, "CGC_TRANSPORTADORA"},
    {"Carrier address", 52, 9, F::Texto, "ENDERECO_TRANSPORTADORA"},
    {"Carrier city", 52, 79, F::Texto, "CIDADE_TRANSPORTADORA"},
    {"Carrier state", 52, 124, F::Texto, "UF_TRANSPORTADORA"},
    {"Carrier registration", 52, 138, F::Texto, "INSCRICAO_ESTADUAL_TRANSP"},
    {"Volumes", 54, 20, F::Texto, "QUANTIDADE_VOLUMES"},
    {"Gross weight", 54, 130, F::Valor, "PESO_BRUTO", "###.000"},
    {"Plate", 50, 103, F::Texto, "PLACA_VEICULO", "", 0, Comp12},
};
// Totals whose text the steps choose.
const TPos kBaseIcms = {45, 26}, kIcms = {45, 60}, kFrete = {47, 26};
const TPos kEspecie = {54, 34}, kPesoLiquido = {54, 152};  // kind "DIVERSOS" when blank

const TPosResumo kResumo = {.linha_antes = 57, .cfop = 10, .base = 19, .observacao = 32,
                            .largura_observacao = 22, .imposto = 57, .aliquota = 74};
const TBlocoIcms kBlocoIcms = {
    .linha = 57, .coluna_titulo = 10, .coluna_valores = 10, .retencao_entre_estados = true,
    .responsavel = "RESPONSAVEL PELO ICMS - MERVANTI EXPORTACAO E LOGISTICA LTDA",
    .titulo_resumo = "Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota",
    .frete = {{.coluna = 10, .peca = TPecaFrete::Rotulo, .texto = "Base Cálculo FRETE:"},
              {.coluna = 30, .peca = TPecaFrete::Base, .mascara = "##,##0.00", .largura = 9},
              {.coluna = 42, .peca = TPecaFrete::Rotulo, .texto = "Valor ICMS Frete:"},
              {.coluna = 58, .peca = TPecaFrete::Icms, .mascara = "##,##0.00", .largura = 9, .apos_rotulo = true},
              {.coluna = 67, .peca = TPecaFrete::Rotulo, .texto = " Aliq:"},
              {.coluna = 74, .peca = TPecaFrete::Aliquota, .mascara = "##0.00"}},
};
// The closing lines below the ICMS block, at one column, then the order line.
constexpr int kColunaFechamento = 10;
const char* const kFechamentoSoap[] = {
    "O DESTINATARIO DEVERA, COM RELACAO AS OPERACOES C/ MERCADORIAS RECEBIDAS",
    "COM IMPOSTO RETIDO, ESCRITURAR O DOCUMENTO FISCAL NOS TERMOS DO ARTIGO 278",
    "DO RICMS.",
};
const std::vector<TCampoNota> kPedido = {
    {"Order", L, 10, F::Texto, "NUMERO_PEDIDO", "", 0, 0, "Pedido No. - "},
    {"Sales region", L, 33, F::Texto, "SEQUENCIAL_REGIAO_VENDA", "", 0, 0, " - "},
    {"Order date", L, 38, F::Texto, "DATA_PEDIDO", "", 0, 0, " - "},
};
// Company 60 repeats the order's number.
const std::vector<TCampoNota> kPedidoEmpresa60 = {
    {"Order (company 60)", 69, 115, F::Texto, "NUMERO_PEDIDO", "", 0, 0, "Pedido No. - "}};

const char* const kBaseIcmsEmpresa6 =
    "SELECT SUM(T.BASE_CALCULO) BASE, SUM(T.VALOR) IMPOSTO\n"
    "  FROM KORVA_FIS.TRIBUTACAO_SAIDA T, KORVA_MAT.NOTA_SAIDA N\n"
    " WHERE T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
    "   AND T.ID_TIPO_TRIBUTO = 1\n"
    "   AND N.CODIGO_EMPRESA = 6\n"
    "   AND N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
    "HAVING SUM(T.VALOR) > 0";

std::string Texto(const TQuery& q, const char* campo) { return q.FieldByName(campo)->AsString(); }
double Numero(const TQuery& q, const char* campo) { return q.IsEmpty() ? 0.0 : q.FieldByName(campo)->AsFloat(); }
std::string Valor(double valor) { return FormatFloat(kValor, valor); }

// The promotional-discount block from `linha`; returns the line it ended on
// (the line after the items when there is none).
int ImprimeDesconto(TNotaEmImpressao& nota, int linha, int apos_itens) {
  const TQuery& q = nota.cabecalho;
  const double desconto = Numero(q, "DESCONTO_PROMOCIONAL");
  if (desconto <= 0) return apos_itens;
  const double produtos = Numero(q, "TOTAL_PRODUTOS");
  const std::pair<std::string, std::string> linhas[] = {
      {"SUBTOTAL.........: ", ValorAlinhado(kValor, produtos, 10)},
      {"DESCONTO (" + FormatFloat("##0.00", desconto) + "%) :", ValorAlinhado(kValor, desconto * produtos / 100, 10)},
      {"", "................. "},
      {"VALOR TOTAL......: ", ValorAlinhado(kValor, Numero(q, "VALOR_TOTAL"), 10)},
  };
  for (const auto& [rotulo, valor] : linhas) {
    if (!rotulo.empty()) nota.impressora.Imp(linha, kDesconto.rotulo, rotulo);
    nota.impressora.Imp(linha++, kDesconto.valor, valor);
  }
  return linha - 1;
}

void ImprimeTotais(TNotaEmImpressao& nota, const TPaginaIpi& pagina, bool ramo_soap) {
  const TQuery& q = nota.cabecalho;
  ImprimeCampos(nota.impressora, kTransporte, nota.Fonte());
  ImprimeCampos(nota.impressora, pagina.totais, nota.Fonte());
  const bool substituicao = Numero(q, "BASE_ICMS_SUBSTITUICAO") > 0 && !ramo_soap;
  ImprimeTexto(nota.impressora, kBaseIcms, substituicao ? std::string("0,00") : Valor(Numero(q, "BASE_ICMS")));
  ImprimeTexto(nota.impressora, kIcms,
               !substituicao && Numero(q, "DESTACA_ICMS") == 1 ? Valor(Numero(q, "IMPOSTO_ICMS")) : "0,00");
  ImprimeTexto(nota.impressora, kFrete, Numero(q, "CATEGORIA_SEROSA") == 1 ? Valor(Numero(q, "FRETE")) : "0,00");
  const std::string especie = Texto(q, "ESPECIE_VOLUMES");
  ImprimeTexto(nota.impressora, kEspecie, Trim(especie).empty() ? std::string("DIVERSOS") : especie);
  double peso_liquido = Numero(*nota.form.Q_PesoNota, "peso_liquido");
  if (peso_liquido <= 0) peso_liquido = Numero(q, "PESO_LIQUIDO");
  ImprimeTexto(nota.impressora, kPesoLiquido, FormatFloat("###.000", peso_liquido));
}

// The summary as the freight is billed: taken off each row unless the
// company neither prints nor bills it, or bills it without ICMS on it.
TResumoIcms ResumoIcms(const TQuery& q, const TQuery& parametros) {
  const bool imprime_frete = Numero(parametros, "imprime_frete_nota") == 1;
  const bool serosa = Numero(q, "CATEGORIA_SEROSA") == 1;
  const bool como_esta = (!imprime_frete && !serosa) || (Numero(q, "CALCULA_ICMS_SOBRE_FRETE") == 0 && serosa);
  return {.desconta_frete = !como_esta, .colunas = kResumo, .linha_frete = imprime_frete || serosa};
}

// The closing lines below the ICMS block, from the line after `linha`.
void ImprimeFechamento(TNotaEmImpressao& nota, int linha, bool ramo_soap) {
  if (Numero(nota.cabecalho, "CODIGO_EMPRESA") == 6) {
    auto soma = QueryDoLayout(kBaseIcmsEmpresa6);
    soma->ParamByName("sequencial_nota_saida")->SetAsFloat(nota.SequencialNota());
    soma->Open();
    if (!soma->IsEmpty())
      nota.impressora.Imp(++linha, kColunaFechamento,
                          "BASE ICMS(R$ " + FormatFloat("##,###,##0.00", soma->FieldByName("BASE")->AsFloat()) + ")");
  }
  if (ramo_soap)
    for (const char* texto : kFechamentoSoap) nota.impressora.Imp(++linha, kColunaFechamento, texto);
  nota.impressora.Imp(++linha, kColunaFechamento, "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.");
  ImprimeCampos(nota.impressora, kPedido, nota.Fonte(), ++linha);
}

void ImprimeNota(TNotaEmImpressao& nota, bool metodo_c) {
  const TQuery& q = nota.cabecalho;
  // Q_Parametros as it stands: the host's for the first invoice, then ours.
  const TQuery& parametros = *nota.form.Q_Parametros;
  const TPaginaIpi& pagina = Numero(parametros, "IMPRIME_IPI_NOTA") == 1 ? kComIpi : kSemIpi;
  const bool ramo_soap = RamoAtividadeEmpresa(Numero(q, "CODIGO_EMPRESA")) == "SOAP";
  ImprimeCampos(nota.impressora, kCabecalho, nota.Fonte());
  const double tipo_nota = Numero(parametros, "imprime_tipo_nota");
  if (tipo_nota == 1 || tipo_nota == 3) ImprimeTexto(nota.impressora, kMarcaTipoNota, "XX");
  ImprimePessoa(nota, kPessoa, Texto(q, "TIPO_PESSOA") != "J" ? std::string("ISENTO") : Texto(q, "INSCRICAO_ESTADUAL_CLIENTE"));
  const int itens = ImprimeItensLinha(nota, pagina.itens, metodo_c);
  const TLinhasPorItens& linhas = LinhasPorItens(kLinhasPorItens, itens);
  const int apos_desconto = ImprimeDesconto(nota, linhas.desconto, pagina.itens.primeira_linha + itens);
  ImprimeObservacoesCorpo(nota, kObservacoes, linhas.observacoes == kAposItens ? apos_desconto : linhas.observacoes);
  AbreParametrosEFrete(nota);
  AbreDaNota(*nota.form.Q_PesoNota, "SEQUENCIAL_NOTA_SAIDA", nota.SequencialNota());
  ImprimeTotais(nota, pagina, ramo_soap);
  ImprimeFechamento(nota, ImprimeBlocoIcms(nota, kBlocoIcms, ResumoIcms(q, parametros)), ramo_soap);
  if (Numero(q, "CODIGO_EMPRESA") == 60) ImprimeCampos(nota.impressora, kPedidoEmpresa60, nota.Fonte());
  ImprimeCampos(nota.impressora, kNumeroRodape, nota.Fonte());
}

const TVarianteNotaSaida& Variante() {
  // The host's design page: what this form needs, whatever layout ran before.
  static const TVarianteNotaSaida variante = VarianteFormularioLargo(
      "impressao_nota_saida_mervanti", TGravacaoNota::NotaC, {.linhas = 72, .colunas = 170, .lpp = Seis, .pitch = S20cpp});
  return variante;
}

}  // namespace

void impressao_nota_saida_mervanti(TF_Nota_Faturada* form) {
  const std::string calculo = CalculoFaturamento();
  const bool metodo_c = calculo == "METODO_C" || calculo == "METODO_F";
  ImprimeNotasSaida(*form, Variante(), [&](TNotaEmImpressao& nota) { ImprimeNota(nota, metodo_c); });
}

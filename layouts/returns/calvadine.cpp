// Return layout Calvadine: the firm's form of 66 lines by 140 columns at 6
// lines per inch and 12 characters per inch, the family's header and the
// by-item statement with the fiscal classification, the entry invoice's
// stored number (0 when the forms carry their own, controla_formulario not
// 0), sheets counted in advance from their item lines with carry lines, and
// every return whose entry invoice is not cancelled marked printed,
// committed with the return.
#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "layouts/returns/calvadine_senquiro.h"
#include "layouts/returns/return_layouts.h"
#include "layouts/returns/return_print_run.h"
#include "layouts/returns/return_queries.h"
#include "layouts/returns/return_tables.h"
#include "platform/db/query.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
const char* const kValor = "###,###,##0.00";

// The state update, committed with the return: nothing of the run is left
// pending in the host's session.
const char* const kEstado =
    "BEGIN\n"
    "UPDATE korva_ven.devolucao_cliente \n"
    "   SET situacao = 'I' \n"
    " WHERE id_devolucao_cliente = :id_devolucao_cliente ;\n"
    "COMMIT;\n"
    "END;\n";

constexpr int L = kLinhaCorrente;

// The first sheet's time from the database's clock, as every other time the
// run prints; a continued sheet's from the entry date.
std::string Hora(const TDevolucaoEmImpressao& d) {
  if (!d.continuada) return FormatDateTime("hh:nn:ss", DataHoraServidor());
  return Copy(d.cabecalho.FieldByName("DATA_ENTRADA")->AsString(), 12, 8);
}

const std::vector<TCampoDevolucao> kCamposCabecalho = {
    TCampoNota{"Entry mark", 2, 109, F::Literal, "X"},
    {"Number", 3, 124, &NumeroDaDevolucao},
    TCampoNota{"Nature of operation", 7, 2, F::Corta, "DESCRICAO_NATUREZA_OPERACAO", "", 25},
    TCampoNota{"Operation code", 7, 47, F::Texto, "CODIGO_NATUREZA_OPERACAO"},
    TCampoNota{"Customer", 10, 2, F::Texto, "RAZAO_SOCIAL_CLIENTE"},
    {"Customer tax id", 10, 90, &CgcDoCliente},
    TCampoNota{"Issue date", 10, 125, F::Texto, "DATA_EMISSAO"},
    TCampoNota{"Address", 12, 2, F::Texto, "ENDERECO_CLIENTE"},
    TCampoNota{"District", 12, 65, F::Texto, "BAIRRO_CLIENTE"},
    {"Postal code", 12, 104, &CepDaPagina},
    TCampoNota{"Entry date", 12, 125, F::Corta, "DATA_ENTRADA", "", 10},
    TCampoNota{"City", 14, 2, F::Texto, "CIDADE_CLIENTE"},
    TCampoNota{"State", 14, 84, F::Texto, "UF_CLIENTE"},
    TCampoNota{"State registration", 14, 90, F::Texto, "INSCRICAO_ESTADUAL_CLIENTE"},
    {"Time", 14, 126, &Hora},
};

const std::vector<TCampoDevolucao> kProduto = {
    {"Code", L, 1, [](const TDevolucaoEmImpressao& d) {
       return AlinhaDireita(d.itens.FieldByName("CODIGO_PRODUTO")->AsString(), 8);
     }},
    TCampoNota{"Description", L, 10, F::Corta, "DESCRICAO_PRODUTO", "", 50},
    TCampoNota{"Fiscal classification", L, 62, F::Texto, "CODIGO_CLASSIFICACAO"},
    TCampoNota{"Tax situation", L, 67, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
    TCampoNota{"Unit", L, 74, F::Texto, "CODIGO_UNIDADE_MEDIDA"},
    TCampoNota{"Quantity", L, 84, F::Valor, "QUANTIDADE", "##0.000#", 10},
    TCampoNota{"Unit value", L, 95, F::Valor, "VALOR_UNITARIO", kValor, 10},
    TCampoNota{"Total value", L, 115, F::Valor, "VALOR_TOTAL_PRODUTO", kValor, 11},
    {"ICMS rate", L, 132, TaxaDoItem("ALIQUOTA_ICMS", 5)},
};

const TPosTransporte kTransporte = {
    .primeira_linha = 21, .coluna_texto = 28,
    .a_transportar = "A TRANSPORTAR....    ", .de_transporte = "DE TRANSPORTE .....  ",
    .mascara = "##,###,##0.00", .largura = 0, .coluna_de_transporte = 10, .mascara_de_transporte = kValor,
    .fileiras = 18, .transporte_sempre = true,
};

// The boxes of a sheet that continues, and its number at the foot.
const std::vector<TCampoDevolucao> kContinuacao = {
    Asterisco(42, 14, "******"), Asterisco(42, 40, "******"), Asterisco(42, 63, "******"),
    Asterisco(42, 93, "******"), Asterisco(42, 123, "******"),
    Asterisco(44, 14, "******"), Asterisco(44, 40, "******"), Asterisco(44, 63, "******"),
    Asterisco(44, 93, "******"), Asterisco(44, 123, "******"),
    Asterisco(47, 6, "****************"), Asterisco(47, 82, "***"), Asterisco(47, 87, "********"),
    Asterisco(47, 102, "***"), Asterisco(47, 114, "********"),
    Asterisco(49, 6, "****************"), Asterisco(49, 65, "****************"), Asterisco(49, 102, "***"),
    Asterisco(49, 114, "*********"),
    Asterisco(51, 6, "***"), Asterisco(51, 28, "*****"), Asterisco(51, 103, "*******"),
    Asterisco(51, 127, "*******"),
    {"Number at the foot", 63, 124, &NumeroDaDevolucao},
};

const TPosTotaisDevolucao kTotais = {
    .base_icms = {42, 10}, .icms = {42, 35}, .base_st = {42, 72}, .icms_st = {42, 99}, .produtos = {42, 114},
    .frete = {44, 10}, .zero = {44, 72}, .ipi = {44, 91}, .total = {44, 114}, .transportadora = {47, 2},
    .tipo_frete = {47, 81}, .placa = {47, 85}, .cgc_transp = {47, 107}, .endereco_transp = {49, 2},
    .cidade_transp = {49, 64}, .uf_transp = {49, 101}, .inscricao_transp = {49, 107}, .especie = {51, 21},
    .peso_bruto = {51, 103}, .peso_liquido = {51, 126}, .substituicao_zerada = true, .largura_valor = 15,
    .largura_total = 21, .estilo_placa = 0,
};

// The last sheet's own block: the observation, the volumes of the
// referenced invoices and the number at the foot.
const std::vector<TCampoDevolucao> kRodape = {
    {"Observation, first line", 36, 30, PedacoDoCabecalho("OBSERVACAO", 0, 80)},
    {"Observation, second line", 37, 30, PedacoDoCabecalho("OBSERVACAO", 1, 80)},
    {"Observation, third line", 38, 30, PedacoDoCabecalho("OBSERVACAO", 2, 80)},
    {"Volumes", 51, 4, [](const TDevolucaoEmImpressao& d) { return VolumesCalvadineSenquiro(d.cabecalho, ""); }},
    {"Number at the foot", 62, 124, &NumeroDaDevolucao},
};

const TLayoutDevolucao& Layout() {
  static const TLayoutDevolucao layout = {
      .nome = "impressao_nota_devolucao_calvadine",
      .portao = TPortaoDevolucao::Nenhum,
      .numeracao = TNumeracaoDevolucao::ArmazenadaOuZero,
      .teste = TTesteGravacao::NotaEntradaNaoCancelada,
      .pagina = {.linhas = 66, .colunas = 140, .lpp = Seis, .pitch = S12cpp},
      .itens = {.produto_calculado = kProduto},
      .paginas = {.transporte = kTransporte, .bloco_continuacao = kContinuacao, .nota_do_produto = NotaDoItem(15)},
      .texto_cabecalho = TextoCabecalhoCalvadineSenquiro("", false),
      .texto_itens = TextoItensPorItem({.classificacao_fiscal = true}),
      .texto_gravacao = kEstado,
      .cabecalho_calculado = kCamposCabecalho,
      .totais = CamposTotaisDevolucao(kTotais),
      .referenciadas = {.primeira_linha = 53, .ultima_linha = 57, .coluna = 23},
      .rodape = kRodape,
  };
  return layout;
}

}  // namespace

void impressao_nota_devolucao_calvadine(TF_Devolucao_Nota_Saida* form, TRDprint* impressora) {
  ImprimeDevolucoes(*form, *impressora, Layout());
}

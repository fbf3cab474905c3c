// Return layout Calvadine: the firm's form of 66 lines by 140 columns at 6
// lines per inch and 12 characters per inch, its own header and item
// statements, the entry invoice's stored number (0 when the forms carry
// their own, controla_formulario not 0), sheets counted in advance from
// their item lines with carry lines, and every return whose entry invoice is
// not cancelled marked printed, committed with the return.
#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "layouts/returns/calvadine_senquiro.h"
#include "layouts/returns/return_layouts.h"
#include "layouts/returns/return_print_run.h"
#include "layouts/returns/return_tables.h"
#include "platform/db/query.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
const char* const kValor = "###,###,##0.00";

std::string Junta(std::initializer_list<const char*> linhas) {
  std::string texto;
  for (const char* linha : linhas) texto += std::string(linha) + "\n";
  return texto;
}

const std::string kItens = Junta({
    "SELECT DEVOLUCAO_CLIENTE_ITEM.*, ",
    "       DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO VALOR_TOTAL_PRODUTO, ",
    "       PRODUTO.CODIGO_PRODUTO, ",
    "       PRODUTO.DESCRICAO_FATURAMENTO DESCRICAO_PRODUTO, ",
    "       PRODUTO.CODIGO_UNIDADE_MEDIDA, ",
    "       PRODUTO.ALIQUOTA_IPI, ",
    "       CLASSIFICACAO_FISCAL.CODIGO_CLASSIFICACAO, ",
    "       ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA, ",
    "       ITEM_GRUPO_ICMS.OBSERVACAO, ",
    "       PRODUTO.EMBALAGEM, ",
    "       ITEM_SAIDA_PRODUTO.DESCONTO DESCONTO, ",
    "       ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS, ",
    "       NOTA_SAIDA.NOTA_SAIDA ",
    "  FROM KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM, ",
    "       KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA, ",
    "       KORVA_VEN.ITEM_SAIDA_PRODUTO, ",
    "       KORVA_VEN.PRODUTO, ",
    "       KORVA_FIS.CLASSIFICACAO_FISCAL, ",
    "       KORVA_FIN.CLIENTE, ",
    "       KORVA_VEN.ITEM_GRUPO_ICMS, ",
    "       KORVA_VEN.GRUPO_ICMS, ",
    "       KORVA_MAT.ESTADO, ",
    "       KORVA_MAT.NOTA_SAIDA ",
    " WHERE DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA = DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE_NOTA ",
    "   AND DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE ",
    "   AND DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO = PRODUTO.SEQUENCIAL_PRODUTO ",
    "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA ",
    "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO ",
    "   AND CLASSIFICACAO_FISCAL.ID_CLASSIFICACAO_FISCAL (+) = PRODUTO.ID_CLASSIFICACAO_FISCAL ",
    "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA ",
    "   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE ",
    "   AND ESTADO.UF = CLIENTE.UF ",
    "   AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS ",
    "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS ",
    "   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF ",
    "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO ",
    " ORDER BY PRODUTO.CODIGO_PRODUTO",
});

// The state update, committed with the return: nothing of the run is left
// pending in the host's session.
const std::string kEstado = Junta({
    "BEGIN",
    "UPDATE korva_ven.devolucao_cliente ",
    "   SET situacao = 'I' ",
    " WHERE id_devolucao_cliente = :id_devolucao_cliente ;",
    "COMMIT;",
    "END;",
});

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

std::vector<TCampoNota> Totais() {
  auto valor = [](const char* nome, int linha, int coluna, const char* fonte, int largura) {
    return TCampoNota{nome, linha, coluna, F::Valor, fonte, kValor, largura};
  };
  auto texto = [](const char* nome, int linha, int coluna, const char* fonte) {
    return TCampoNota{nome, linha, coluna, F::Texto, fonte};
  };
  auto literal = [](int linha, int coluna) { return TCampoNota{"Box", linha, coluna, F::Literal, "0,00"}; };
  return {
      valor("ICMS base", 42, 10, "BASE_ICMS", 15), valor("ICMS", 42, 35, "IMPOSTO_ICMS", 15), literal(42, 72),
      literal(42, 99), valor("Products", 42, 114, "TOTAL_PRODUTOS", 21), valor("Freight", 44, 10, "FRETE", 15),
      literal(44, 72), valor("IPI", 44, 91, "VALOR_TOTAL_IPI", 15), valor("Total", 44, 114, "VALOR_TOTAL", 21),
      texto("Carrier", 47, 2, "RAZAO_SOCIAL_TRANSPORTADORA"), texto("Freight type", 47, 81, "TIPO_FRETE"),
      texto("Plate", 47, 85, "PLACA_VEICULO"), texto("Carrier tax id", 47, 107, "CGC_TRANSPORTADORA"),
      texto("Carrier address", 49, 2, "ENDERECO_TRANSPORTADORA"),
      texto("Carrier city", 49, 64, "CIDADE_TRANSPORTADORA"), texto("Carrier state", 49, 101, "UF_TRANSPORTADORA"),
      texto("Carrier registration", 49, 107, "INSCRICAO_ESTADUAL_TRANSP"),
      texto("Kind of volumes", 51, 21, "ESPECIE_VOLUMES"),
      {"Gross weight", 51, 103, F::Valor, "PESO_BRUTO", "#,##0.000", 9},
      {"Net weight", 51, 126, F::Valor, "PESO_LIQUIDO", "#,##0.000", 9},
  };
}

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
      .texto_itens = kItens,
      .texto_gravacao = kEstado,
      .cabecalho_calculado = kCamposCabecalho,
      .totais = Totais(),
      .referenciadas = {.primeira_linha = 53, .ultima_linha = 57, .coluna = 23},
      .rodape = kRodape,
  };
  return layout;
}

}  // namespace

void impressao_nota_devolucao_calvadine(TF_Devolucao_Nota_Saida* form, TRDprint* impressora) {
  ImprimeDevolucoes(*form, *impressora, Layout());
}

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

std::string Campo(const TQuery& q, const char* nome) { return q.FieldByName(nome)->AsString(); }

// Header block of a first or a continued sheet.
void Cabecalho(TDevolucaoEmImpressao& d, bool continuada) {
  TRDprint& p = d.impressora;
  const TQuery& c = d.cabecalho;
  p.Imp(2, 109, "X");
  p.Imp(3, 124, NumeroSeisDigitos(d.numero));
  p.Imp(7, 2, Copy(Campo(c, "DESCRICAO_NATUREZA_OPERACAO"), 1, 25));
  p.Imp(7, 47, Campo(c, "CODIGO_NATUREZA_OPERACAO"));
  p.Imp(10, 2, Campo(c, "RAZAO_SOCIAL_CLIENTE"));
  p.Imp(10, 90, CgcDevolucao(Campo(c, "TIPO_PESSOA"), Campo(c, "CGC_CLIENTE")));
  p.Imp(10, 125, Campo(c, "DATA_EMISSAO"));
  p.Imp(12, 2, Campo(c, "ENDERECO_CLIENTE"));
  p.Imp(12, 65, Campo(c, "BAIRRO_CLIENTE"));
  const std::string cep = Campo(c, "CEP_CLIENTE");
  p.Imp(12, 104, continuada ? Copy(cep, 1, 5) + "-" + Copy(cep, 6, 3) : cep);
  const std::string entrada = Campo(c, "DATA_ENTRADA");
  p.Imp(12, 125, Copy(entrada, 1, 10));
  p.Imp(14, 2, Campo(c, "CIDADE_CLIENTE"));
  p.Imp(14, 84, Campo(c, "UF_CLIENTE"));
  p.Imp(14, 90, Campo(c, "INSCRICAO_ESTADUAL_CLIENTE"));
  // The time of the first sheet from the database's clock, as every other
  // time the run prints.
  p.Imp(14, 126, continuada ? Copy(entrada, 12, 8) : FormatDateTime("hh:nn:ss", DataHoraServidor()));
}

void Item(TRDprint& p, const TQuery& i, int linha) {
  auto valor = [&](const char* nome) { return i.FieldByName(nome)->AsFloat(); };
  p.Imp(linha, 1, AlinhaDireita(Campo(i, "CODIGO_PRODUTO"), 8));
  p.Imp(linha, 10, Copy(Campo(i, "DESCRICAO_PRODUTO"), 1, 50));
  p.Imp(linha, 62, Campo(i, "CODIGO_CLASSIFICACAO"));
  p.Imp(linha, 67, Campo(i, "CODIGO_SITUACAO_TRIBUTARIA"));
  p.Imp(linha, 74, Campo(i, "CODIGO_UNIDADE_MEDIDA"));
  p.Imp(linha, 84, ValorAlinhado("##0.000#", valor("QUANTIDADE"), 10));
  p.Imp(linha, 95, ValorAlinhado(kValor, valor("VALOR_UNITARIO"), 10));
  p.Imp(linha, 115, ValorAlinhado(kValor, valor("VALOR_TOTAL_PRODUTO"), 11));
  p.Imp(linha, 132, TaxaPercentual(*i.FieldByName("ALIQUOTA_ICMS"), 5));
}

// The last sheet's own block: the observation, the volumes of the
// referenced invoices and the number at the foot.
void BlocoFinal(TDevolucaoEmImpressao& d) {
  const std::string texto = JuntaLinhas(Campo(d.cabecalho, "OBSERVACAO"));
  for (int i = 0; i < 3; ++i) d.impressora.Imp(36 + i, 30, Copy(texto, 1 + 80 * i, 80));
  d.impressora.Imp(51, 4, VolumesCalvadineSenquiro(d.cabecalho, ""));
  d.impressora.Imp(62, 124, NumeroSeisDigitos(d.numero));
}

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

const TLayoutDevolucao& Layout() {
  static const TLayoutDevolucao layout = [] {
    TLayoutDevolucao l{
        .nome = "impressao_nota_devolucao_calvadine",
        .portao = TPortaoDevolucao::Nenhum,
        .numeracao = TNumeracaoDevolucao::ArmazenadaOuZero,
        .teste = TTesteGravacao::NotaEntradaNaoCancelada,
        .pagina = {.linhas = 66, .colunas = 140, .lpp = Seis, .pitch = S12cpp},
        .itens = {.produto_por_layout = &Item},
        .paginas = {.primeira_linha = 21, .linhas = 18, .coluna_nota = 15, .coluna_transporte = 28,
                    .coluna_de_transporte = 10, .a_transportar = "A TRANSPORTAR....    ",
                    .mascara_a_transportar = "##,###,##0.00", .de_transporte = "DE TRANSPORTE .....  ",
                    .mascara_de_transporte = kValor,
                    .bloco_continuacao = CamposAsteriscos({
                        {42, 14, "******"}, {42, 40, "******"}, {42, 63, "******"}, {42, 93, "******"},
                        {42, 123, "******"}, {44, 14, "******"}, {44, 40, "******"}, {44, 63, "******"},
                        {44, 93, "******"}, {44, 123, "******"},
                        {47, 6, "****************"}, {47, 82, "***"}, {47, 87, "********"}, {47, 102, "***"},
                        {47, 114, "********"},
                        {49, 6, "****************"}, {49, 65, "****************"}, {49, 102, "***"},
                        {49, 114, "*********"},
                        {51, 6, "***"}, {51, 28, "*****"}, {51, 103, "*******"}, {51, 127, "*******"},
                    }),
                    .fecha_pagina = [](TDevolucaoEmImpressao& d) {
                      d.impressora.Imp(63, 124, NumeroSeisDigitos(d.numero));
                    }},
        .texto_cabecalho = TextoCabecalhoCalvadineSenquiro("", false),
        .texto_itens = kItens,
        .texto_gravacao = kEstado,
        .cabecalho_por_layout = &Cabecalho,
    };
    l.totais = Totais();
    l.referenciadas = {.primeira_linha = 53, .ultima_linha = 57, .coluna = 23};
    l.bloco_final = &BlocoFinal;
    return l;
  }();
  return layout;
}

}  // namespace

void impressao_nota_devolucao_calvadine(TF_Devolucao_Nota_Saida* form, TRDprint* impressora) {
  ImprimeDevolucoes(*form, *impressora, Layout());
}

// Return layouts Zulmaret and ZulmaretNovo: the firm's form of 68 lines at 8
// lines per inch and 17 characters per inch, their own header query (the
// rural property of the entry invoice in place of the customer's address
// wherever it has a value) and item query (no discount lines), the company's
// next number drawn under the numbering lock and written back for a return
// neither printed nor of a printed or cancelled entry invoice, and pages
// counted in advance with carry lines. ZulmaretNovo adds the item's IPI rate
// and value to the row.
#include <cmath>

#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "layouts/returns/return_layouts.h"
#include "layouts/returns/return_print_run.h"
#include "layouts/returns/return_queries.h"
#include "layouts/returns/return_tables.h"
#include "platform/db/query.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
// The zeros in the mask keep a units digit and two decimals, so 0.5 still shows a leading zero and
// 50 after the separator. Besides the item values it serves the carried-in total, through
// kTransporte.
const char* const kValor = "###,###,##0.00";
// The code of the fiscal post of the firm's plant.
const char* const kPostoFiscal = "CODIGO DO POSTO FISCAL: 0123";

// The field tables below find their values by these column aliases, so an alias and its field
// change together. The (+) joins keep a return that has no carrier, customer type, operation
// nature or rural property; without a carrier the name becomes 'O PROPRIO'. NVL decides column by
// column, so one address may mix property and customer values. A customer whose UF is 'EX' gets
// blank state, postal code and state registration even when a property has them, but keeps the tax
// id. TIPO_FRETE is '1' for 'C' and '2' for anything else, null included. The returns to print
// come from the clausula_in rows with chave 0.
const char* const kCabecalho[] = {
    " SELECT DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE,        ",
    "          DEVOLUCAO_CLIENTE.SITUACAO SITUACAO_DEVOLUCAO, ",
    "          DEVOLUCAO_CLIENTE.OBSERVACAO,                ",
    "          NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA,        ",
    "          NOTA_ENTRADA.USO_INTERNO,                    ",
    "          NOTA_ENTRADA.NOTA_ENTRADA,                   ",
    "          NOTA_ENTRADA.CODIGO_EMPRESA,                 ",
    "          NOTA_ENTRADA.CODIGO_FORNECEDOR,              ",
    "          NOTA_ENTRADA.ESPECIE,                        ",
    "          NOTA_ENTRADA.SERIE,                          ",
    "          NOTA_ENTRADA.DATA_ENTRADA,                   ",
    "          NOTA_ENTRADA.DATA_EMISSAO,                   ",
    "          NOTA_ENTRADA.TOTAL_PRODUTOS,                 ",
    "          NOTA_ENTRADA.VALOR_TOTAL,                    ",
    "          NOTA_ENTRADA.DESCONTOS DESCONTO,             ",
    "          NOTA_ENTRADA.FRETE,                          ",
    "          NOTA_ENTRADA.DESPESAS_ACESSORIAS,            ",
    "          0 QUANTIDADE_VOLUMES,                        ",
    "          NOTA_ENTRADA.ESPECIE_VOLUMES,                ",
    "          NOTA_ENTRADA.SITUACAO,                       ",
    "          DECODE(NOTA_ENTRADA.TIPO_FRETE, 'C','1','2') TIPO_FRETE, ",
    "          NOTA_ENTRADA.SEQUENCIAL_LANCAMENTO,                            ",
    "          NOTA_ENTRADA.PESO_BRUTO,                                       ",
    "          NOTA_ENTRADA.PESO_LIQUIDO,                                     ",
    "          CLIENTE.CODIGO_CLIENTE,                                        ",
    "          CLIENTE.SEQUENCIAL_MODELO_ROTULO,                              ",
    "          CLIENTE.SEQUENCIAL_REGIAO_VENDA,                               ",
    "          CLIENTE.RAZAO_SOCIAL  RAZAO_SOCIAL_CLIENTE,                    ",
    "          CLIENTE.NOME_FANTAZIA,                                         ",
    "          NVL(PROPRIEDADE_RURAL.ENDERECO,CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO) ENDERECO_CLIENTE,  ",
    "          NVL(PROPRIEDADE_RURAL.BAIRRO, CLIENTE.BAIRRO) BAIRRO_CLIENTE,       ",
    "          DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.INSCRICAO_ESTADUAL,CLIENTE.INSCRICAO_ESTADUAL)) INSCRICAO_ESTADUAL_CLIENTE, ",
    "          NVL(PROPRIEDADE_RURAL.CIDADE,CLIENTE.CIDADE) CIDADE_CLIENTE,                                ",
    "          DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.CEP,CLIENTE.CEP)) CEP_CLIENTE,          ",
    "          DECODE(CLIENTE.UF,'EX','',NVL(PROPRIEDADE_RURAL.UF,CLIENTE.UF)) UF_CLIENTE,             ",
    "          NVL(PROPRIEDADE_RURAL.CNPJ,CLIENTE.CGC)   CGC_CLIENTE,                                      ",
    "          CLIENTE.E_MAIL,                                                                             ",
    "          NVL(PROPRIEDADE_RURAL.TELEFONE,CLIENTE.FONE) FONE_CLIENTE,                                  ",
    "          CLIENTE.FAX FAX_CLIENTE,                                                                    ",
    "          CLIENTE.CEP_COBRANCA,                                                                       ",
    "          CLIENTE.CIDADE_COBRANCA,                                                                    ",
    "          CLIENTE.CAIXA_POSTAL,                                                                       ",
    "          CLIENTE.ENDERECO_COBRANCA ||' '|| CLIENTE.NUMERO_COBRANCA ENDERECO_COBRANCA,                                                ",
    "          CLIENTE.BAIRRO_COBRANCA,                                                                    ",
    "          CLIENTE.UF_COBRANCA,                                                                        ",
    "          CLIENTE.E_MAIL_COBRANCA,                                                                    ",
    "          CLIENTE.FONE_COBRANCA,                                                                      ",
    "          CLIENTE.FAX_COBRANCA,                                                                       ",
    "          CLIENTE.CAIXA_POSTAL_COBRANCA,                                                              ",
    "          CLIENTE.TIPO_PESSOA,                                                                        ",
    "          CLIENTE.CGC_MATRIZ,                                                                         ",
    "          CLIENTE.CODIGO_CONTA_CONTABIL,                                                              ",
    "          CLIENTE.SUFRAMA,                                                                            ",
    "          CLIENTE.LIMITE_CREDITO,                                                                     ",
    "          CLIENTE.ID_ENTIDADE,                                                                        ",
    "          CLIENTE.PONTO_REFERENCIA,                                                                   ",
    "          TIPO_CLIENTE.DESCRICAO RAMO_ATIVIDADE,                                                      ",
    "          TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA,                                                   ",
    "          (CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' ELSE TRANSPORTADORA.RAZAO_SOCIAL END) RAZAO_SOCIAL_TRANSPORTADORA, ",
    "          TRANSPORTADORA.ENDERECO ||' '|| TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA, ",
    "          TRANSPORTADORA.BAIRRO  BAIRRO_TRANSPORTADORA,    ",
    "          TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,     ",
    "          TRANSPORTADORA.CEP CEP_TRANSPORTADORA,           ",
    "          TRANSPORTADORA.UF UF_TRANSPORTADORA,             ",
    "          TRANSPORTADORA.CGC CGC_TRANSPORTADORA,           ",
    "          TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP, ",
    "          TRANSPORTADORA.TELEFONE  FONE_TRANSPORTADORA,                ",
    "          TRANSPORTADORA.FAX  FAX_TRANSPORTADORA,                      ",
    "          TRANSPORTADORA.PLACA_VEICULO,                                ",
    "          KORVA_MAT.F_NATUREZA_OPERACAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) CODIGO_NATUREZA_OPERACAO, ",
    "          NATUREZA_OPERACAO.NOME DESCRICAO_NATUREZA_OPERACAO,                                           ",
    "          KORVA_MAT.F_ALIQUOTA_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) ALIQUOTA_ICMS,                ",
    "          KORVA_MAT.F_BASE_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) BASE_ICMS,                        ",
    "          KORVA_MAT.F_VALOR_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) IMPOSTO_ICMS,                    ",
    "          KORVA_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_TOTAL_IPI                   ",
    "     FROM KORVA_MAT.NOTA_ENTRADA,                                                                       ",
    "          KORVA_FIN.CLIENTE,                                                                            ",
    "          KORVA_VEN.TRANSPORTADORA,                                                                     ",
    "          KORVA_FIN.TIPO_CLIENTE,                                                                       ",
    "          KORVA_VEN.DEVOLUCAO_CLIENTE,                                                                  ",
    "          KORVA_MAT.NATUREZA_OPERACAO,                                                                  ",
    "          KORVA_COOP.PROPRIEDADE_RURAL                                                                  ",
    "    WHERE CLIENTE.CODIGO_CLIENTE =  NOTA_ENTRADA.CODIGO_CLIENTE                                         ",
    "      AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA         ",
    "      AND CLIENTE.SEQUENCIAL_TIPO_CLIENTE = TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+)                    ",
    "      AND NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = DEVOLUCAO_CLIENTE.SEQUENCIAL_NOTA_ENTRADA              ",
    "      AND NOTA_ENTRADA.ID_PROPRIEDADE_RURAL = PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL(+)                 ",
    "      AND NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO(+) = KORVA_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) ",
    "      AND DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE IN (select numero from korva.clausula_in where chave = 0)                   ",
    "   ORDER BY NOTA_ENTRADA.NOTA_ENTRADA, DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE                                                 ",
};


// Joins the rows of kCabecalho into one SQL text. The two forms differ only in a blank between a
// column and its alias, so both read the same columns and rows. The replacement looks for the
// exact words with a single blank between them, so an edit to that row of kCabecalho must be
// matched here.
std::string TextoCabecalho(bool novo) {
  std::string texto;
  for (const char* linha : kCabecalho) texto += std::string(linha) + "\n";
  // ZulmaretNovo: two blanks before ENDERECO_COBRANCA's name.
  if (novo) texto = SubstituiTexto(texto, "NUMERO_COBRANCA ENDERECO_COBRANCA", "NUMERO_COBRANCA  ENDERECO_COBRANCA");
  return texto;
}

// Takes the place of a fixed line number in the product row, whose fields move down the page with
// each item; the header and totals use real line numbers instead.
constexpr int L = kLinhaCorrente;

// Reads a header field as text for the computed fields below. The entry time is cut from
// DATA_ENTRADA this way: the date field keeps the first 10 characters and the time starts at the
// 11th, so a text of the shape dd/mm/yyyy hh:mm:ss splits into the date and a blank followed by
// the time.
std::string Campo(const TQuery& q, const char* nome) { return q.FieldByName(nome)->AsString(); }

// The header block of a first or a continued page, and the number at the foot.
const std::vector<TCampoDevolucao> kCamposCabecalho = {
    {"Number", 3, 130, &NumeroDaDevolucao},
    TCampoNota{"Entry mark", 3, 112, F::Literal, "X"},
    TCampoNota{"Nature of operation", 8, 24, F::Corta, "DESCRICAO_NATUREZA_OPERACAO", "", 25},
    TCampoNota{"Operation code", 8, 50, F::Texto, "CODIGO_NATUREZA_OPERACAO"},
    {"Customer", 11, 24, [](const TDevolucaoEmImpressao& d) {
       // Code 57 prints as "57- " and then the name. From column 24 there are 77 columns before
       // the tax id at column 101, which leaves 73 for the name in this case.
       return Campo(d.cabecalho, "CODIGO_CLIENTE") + "- " + Campo(d.cabecalho, "RAZAO_SOCIAL_CLIENTE");
     }},
    TCampoNota{"Customer tax id", 11, 101, F::Texto, "CGC_CLIENTE"},
    TCampoNota{"Issue date", 11, 126, F::Texto, "DATA_EMISSAO"},
    TCampoNota{"Address", 13, 24, F::Texto, "ENDERECO_CLIENTE"},
    TCampoNota{"District", 13, 81, F::Texto, "BAIRRO_CLIENTE"},
    {"Postal code", 13, 109, &CepDaPagina},
    TCampoNota{"Entry date", 13, 126, F::Corta, "DATA_ENTRADA", "", 10},
    TCampoNota{"City", 15, 24, F::Texto, "CIDADE_CLIENTE"},
    TCampoNota{"Phone", 15, 75, F::Texto, "FONE_CLIENTE"},
    TCampoNota{"State", 15, 92, F::Texto, "UF_CLIENTE"},
    TCampoNota{"State registration", 15, 102, F::Texto, "INSCRICAO_ESTADUAL_CLIENTE"},
    {"Entry time", 15, 126,
     [](const TDevolucaoEmImpressao& d) { return Copy(Campo(d.cabecalho, "DATA_ENTRADA"), 11, 20); }},
    {"Number at the foot", 64, 124, &NumeroDaDevolucao},
};

// The columns of a product row where the two forms differ.
struct TColunasItem {
  // Filled by position, so the order of the members matters. Six are columns of the page, while
  // largura_icms is the width of the ICMS rate. An ipi of 0 means that the form has no IPI
  // columns; Produto tests that member alone, so ipi and valor_ipi are set together.
  int situacao, quantidade, unitario, total, icms, largura_icms, ipi = 0, valor_ipi = 0;
};
// Leaves both IPI columns at 0. The total value, 11 wide from column 122, ends at 132, right
// before the ICMS rate at 133, which ends at 137 on a page of 140 columns.
const TColunasItem kColunas = {89, 95, 107, 122, 133, 5};
// Every shared column stands 7 to 11 places further left than in kColunas and the ICMS rate is 3
// wide instead of 5. That frees the right edge for the IPI value, which starts at 129 and ends at
// 137 with its width of 9.
const TColunasItem kColunasNovo = {80, 88, 96, 111, 123, 3, 127, 129};

// Builds the product row for either form: code and description have the same place in both, the
// rest comes from k. Layout picks k and the item query's .ipi option from the same flag; they must
// stay in step, since the IPI fields read ALIQUOTA_IPI and VALOR_IPI from the item query.
std::vector<TCampoDevolucao> Produto(const TColunasItem& k) {
  // The quantity mask shows three decimals at least and a fourth only when it is not zero: 2.5
  // gives 2.500 and 1.2345 stays whole.
  std::vector<TCampoDevolucao> c = {
      TCampoNota{"Code", L, 24, F::Valor, "CODIGO_PRODUTO", "######", 7},
      TCampoNota{"Description", L, 33, F::Corta, "DESCRICAO_PRODUTO", "", 25},
      TCampoNota{"Tax situation", L, k.situacao, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
      TCampoNota{"Quantity", L, k.quantidade, F::Valor, "QUANTIDADE", "##0.000#", 10},
      TCampoNota{"Unit value", L, k.unitario, F::Valor, "VALOR_UNITARIO", kValor, 10},
      TCampoNota{"Total value", L, k.total, F::Valor, "VALOR_TOTAL_PRODUTO", kValor, 11},
      {"ICMS rate", L, k.icms, TaxaDoItem("ALIQUOTA_ICMS", k.largura_icms)},
  };
  // With kColunas the row ends at the ICMS rate; only kColunasNovo, with ipi at 127, goes on to
  // the two fields below.
  if (k.ipi == 0) return c;
  c.push_back({"IPI rate", L, k.ipi, TaxaDoItem("ALIQUOTA_IPI", 3)});
  // Nine characters hold a value up to 99,999.99.
  c.push_back(TCampoNota{"IPI", L, k.valor_ipi, F::Valor, "VALOR_IPI", "###,##0.00", 9});
  return c;
}

// The item area is given by its first line and a count of 19 rows, not by a last line. Both carry
// texts are padded to 21 characters; keep them equally long if the amounts that follow are to line
// up. The carried-in total has its own mask, with room for one more digit than the carried-out
// one.
const TPosTransporte kTransporte = {
    .primeira_linha = 19, .coluna_texto = 32,
    .a_transportar = "A TRANSPORTAR....    ", .de_transporte = "DE TRANSPORTE .....  ",
    .mascara = "##,###,##0.00", .largura = 0, .mascara_de_transporte = kValor,
    .fileiras = 19, .transporte_sempre = true,
};

// The return's observation on three lines of 80 characters.
const std::vector<TCampoDevolucao> kRodape = {
    {"Observation, first line", 36, 33, PedacoDoCabecalho("OBSERVACAO", 0, 80)},
    {"Observation, second line", 37, 33, PedacoDoCabecalho("OBSERVACAO", 1, 80)},
    {"Observation, third line", 38, 33, PedacoDoCabecalho("OBSERVACAO", 2, 80)},
};

const std::vector<TCampoNota> kTotais = {
    CampoValor("ICMS base", 41, 24, "BASE_ICMS", 15), CampoValor("ICMS", 41, 41, "IMPOSTO_ICMS", 15),
    CampoCaixa(41, 72, "0,00"), CampoCaixa(41, 94, "0,00"),
    CampoValor("Products", 41, 105, "TOTAL_PRODUTOS", 21), CampoValor("Freight", 43, 24, "FRETE", 15),
    CampoCaixa(43, 52, "0,00"), CampoCaixa(43, 94, "0,00"), CampoValor("Total", 43, 105, "VALOR_TOTAL", 21),
    CampoTexto("Carrier", 46, 24, "RAZAO_SOCIAL_TRANSPORTADORA"), CampoTexto("Freight type", 46, 91, "TIPO_FRETE"),
    CampoTexto("Carrier state", 46, 109, "UF_TRANSPORTADORA"),
    CampoTexto("Carrier tax id", 46, 114, "CGC_TRANSPORTADORA"),
    CampoTexto("Carrier address", 48, 24, "ENDERECO_TRANSPORTADORA"),
    CampoTexto("Carrier city", 48, 81, "CIDADE_TRANSPORTADORA"), CampoTexto("Volumes", 50, 30, "QUANTIDADE_VOLUMES"),
    CampoTexto("Kind of volumes", 50, 46, "ESPECIE_VOLUMES"),
    {"Gross weight", 50, 102, F::Valor, "PESO_BRUTO", "#,##0.000", 9},
    {"Net weight", 50, 119, F::Valor, "PESO_LIQUIDO", "#,##0.000", 9},
    CampoCaixa(53, 78, kPostoFiscal),
};

// The boxes of a page that continues.
const std::vector<TCampoDevolucao> kContinuacao = {
    Asterisco(41, 24, "******"), Asterisco(41, 52, "******"), Asterisco(41, 72, "******"),
    Asterisco(41, 94, "******"), Asterisco(41, 114, "******"),
    Asterisco(43, 24, "******"), Asterisco(43, 52, "******"), Asterisco(43, 94, "******"),
    Asterisco(43, 114, "******"),
    Asterisco(46, 24, "****************"), Asterisco(46, 109, "***"), Asterisco(46, 114, "********"),
    Asterisco(48, 24, "****************"), Asterisco(48, 81, "*******"), Asterisco(48, 114, "*********"),
    Asterisco(50, 30, "***"), Asterisco(50, 46, "*****"), Asterisco(50, 64, "DIVERSAS"),
    Asterisco(50, 102, "*******"), Asterisco(50, 119, "*******"),
    TCampoNota{"Fiscal post", 53, 78, F::Literal, kPostoFiscal},
};

// Builds the whole description of one form. The flag changes the name, the item columns, the
// header text and the item query; all else is shared, so an edit to the common tables reaches both
// forms. It reads the tables above, which must already be constructed when it runs.
TLayoutDevolucao Layout(bool novo) {
  return {
      .nome = novo ? "ImpressaoNotaDevolucaoZulmaretNovo" : "impressao_nota_devolucao_zulmaret",
      .portao = TPortaoDevolucao::Nenhum,
      .numeracao = TNumeracaoDevolucao::Sempre,
      .teste = TTesteGravacao::Ambos,
      .pula_numero_zerado = true,
      .pagina = {.linhas = 68, .colunas = 140, .lpp = Oito, .pitch = S17cpp},
      .itens = {.produto_calculado = Produto(novo ? kColunasNovo : kColunas)},
      .paginas = {.transporte = kTransporte, .bloco_continuacao = kContinuacao, .nota_do_produto = NotaDoItem(33)},
      .texto_cabecalho = TextoCabecalho(novo),
      .texto_itens = TextoItensPorItem({.ipi = novo}),
      .cabecalho_calculado = kCamposCabecalho,
      .totais = kTotais,
      .rodape = kRodape,
  };
}

}  // namespace

// The layout is built on the first call and kept for later ones, which also puts its construction
// after that of the tables it copies from. Both pointers are dereferenced at once, so neither may
// be null.
void impressao_nota_devolucao_zulmaret(TF_Devolucao_Nota_Saida* form, TRDprint* impressora) {
  static const TLayoutDevolucao layout = Layout(false);
  ImprimeDevolucoes(*form, *impressora, layout);
}

// Holds a static layout of its own, so both forms can be printed in one run without one changing
// the other.
void ImpressaoNotaDevolucaoZulmaretNovo(TF_Devolucao_Nota_Saida* form, TRDprint* impressora) {
  static const TLayoutDevolucao layout = Layout(true);
  ImprimeDevolucoes(*form, *impressora, layout);
}

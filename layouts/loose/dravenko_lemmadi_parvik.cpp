// Loose-invoice layouts Dravenko_Lemmadi and Dravenko_Parvik: the two
// plants' forms of 96 lines by 150 columns at 8 lines per inch and 20
// characters per inch, one page per invoice, item area of 20 lines. The
// firm's other loose-invoice layouts hand company 4 to Lemmadi and company 5
// to Parvik. Parvik prints four titles, no foot section, and its item area
// (from line 21, 20 lines) reaches its totals on lines 39 and 41: where they
// meet, the totals, placed later, win.
#include <vector>

#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "layouts/loose/loose_layouts.h"
#include "layouts/loose/loose_print_run.h"
#include "platform/db/query.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
// Stands in for a line number in the row tables; the real line is handed to ImprimeCampos for each
// row, as FechoLemmadi does with linha.
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";

// Shared by both variants, so a change of size or pitch here moves Lemmadi and Parvik together.
const TFolhaImpressao kFolha = {96, 150, Oito, S20cpp};

// An item row's columns: code, quantity, tax situation, unit, weight, unit
// price, total and ICMS rate; the description is the area's.
struct TColunasItem {
  // AreaItens callers fill these by name, and C++ wants the names in this order; a column left out
  // would silently become 0.
  int codigo, quantidade, situacao, unidade, peso, unitario, total, icms;
};
// Both plants print the same fields with the same masks and widths; just the columns differ, so a
// change to a mask here reaches both forms.
std::vector<TCampoNota> CamposItem(const TColunasItem& c) {
  return {
      {"Product code", L, c.codigo, F::TextoDireita, "CODIGO_PRODUTO", "", 7},
      {"Quantity", L, c.quantidade, F::Valor, "QUANTIDADE", "00#.###", 7},
      {"Tax situation", L, c.situacao, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
      {"Unit", L, c.unidade, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
      {"Weight", L, c.peso, F::Valor, "PESO", "#####.00", 6},
      {"Unit price", L, c.unitario, F::Valor, "VALOR_UNITARIO", "###,###,##0.0000", 12},
      {"Item total", L, c.total, F::Valor, "VALOR_TOTAL", kValor, 10},
      {"ICMS rate", L, c.icms, F::Valor, "ICMS", "#0.0"},
  };
}
// Descriptions in four lines of 50, remarks in pieces of 122 from column 16
// (an ICMS-group remark's later pieces from 11), a blank line under 19.
TAreaItensAvulsa AreaItens(int primeira_linha, const TColunasItem& colunas) {
  return {.linha_antes = primeira_linha - 1, .item = CamposItem(colunas),
          .coluna_descricao = 16, .largura_descricao = 50, .linhas_descricao = 4, .limpa_descricao = true,
          .coluna_observacao = 16, .largura_observacao = 122, .coluna_icms_seguinte = 11, .largura_icms = 122,
          .coluna_frete = 16, .contagem_branco = 19, .limite = 20};
}

// The left and right places share a line, so two titles stand side by side.
constexpr TLugarTituloAvulso TituloEsquerda(int linha) { return {linha, 12, 38, 57}; }
// Not the left place moved by a fixed step: the first column is 67 further right (12 to 79), the
// other two 66 (38 to 104, 57 to 123).
constexpr TLugarTituloAvulso TituloDireita(int linha) { return {linha, 79, 104, 123}; }

// The receipt stub: issue date, "Cliente: " and the name (52 characters in
// all), the total and the number at 12 cpi.
void ImprimeCanhoto(TNotaAvulsaEmImpressao& nota, int linha) {
  // Built on each call because the line differs: 66 for Lemmadi, 64 for Parvik. The two zeros
  // before "Valor Total: " fill the width and style places so that the text lands in the prefix;
  // its 13 characters take columns 90 to 102, and the amount follows from 103.
  const std::vector<TCampoNota> canhoto = {
      {"Stub: issue date", linha, 20, F::Texto, "DATA_EMISSAO"},
      {"Stub: total", linha, 90, F::Valor, "VALOR_TOTAL", kValor, 0, 0, "Valor Total: "},
      {"Stub: invoice number", linha, 118, F::NumeroNota, "", "000000", 0, Comp12},
  };
  ImprimeCampos(nota.impressora, canhoto, nota.Fonte());
  // The cut comes after the joining, so the 9 characters of "Cliente: " leave 43 for the name. The
  // text then ends at column 87 at the latest, before the total at 90.
  nota.impressora.Imp(linha, 36, Copy("Cliente: " + nota.nota.FieldByName("NOME_CLIENTE")->AsString(), 1, 52));
}

// Lemmadi's foot section: the customer, the number and the date on line 70,
// the items again from line 72, one line each.
const std::vector<TCampoNota> kRodape = {
    {"Foot: customer", 70, 11, F::Corta, "NOME_CLIENTE", "", 52},
    {"Foot: invoice number", 70, 75, F::NumeroNota, "", "000000"},
    {"Foot: issue date", 70, 114, F::Texto, "DATA_EMISSAO"},
};
constexpr int kPrimeiraLinhaRodape = 72;
// Fields of one foot row, read from the items and not from the invoice as kRodape is. The
// description is missing here because it must be cleaned and cut first.
const std::vector<TCampoNota> kItemRodape = {
    {"Foot: product code", L, 9, F::TextoDireita, "CODIGO_PRODUTO", "", 7},
    {"Foot: weight", L, 101, F::Valor, "PESO", "#####.00", 6},
    {"Foot: unit price", L, 108, F::Valor, "VALOR_UNITARIO", "###,###,##0.0000", 12},
    {"Foot: item total", L, 122, F::Valor, "VALOR_TOTAL", kValor, 10},
};
constexpr int kColunaDescricaoRodape = 17;

// Prints the stub, then the foot's heading line, then one row per item. An invoice without items
// gets the heading line alone.
void FechoLemmadi(TNotaAvulsaEmImpressao& nota) {
  ImprimeCanhoto(nota, 66);
  ImprimeCampos(nota.impressora, kRodape, nota.Fonte());
  int linha = kPrimeiraLinhaRodape;
  // Taken once before the loop; it follows the item query, so each pass prints the row the cursor
  // is on.
  const TFonteCampos itens = nota.FonteItens();
  // First() rewinds the shared item query, so the rows don't depend on where earlier printing left
  // the cursor; the loop leaves it at the end.
  for (nota.itens.First(); !nota.itens.Eof(); nota.itens.Next(), ++linha) {
    ImprimeCampos(nota.impressora, kItemRodape, itens, linha);
    // Cleaned and joined into one line before the cut, so that each item keeps to its single row.
    // Of a 120-character description the item area can show all in three lines, while this row
    // shows characters 1 to 50.
    nota.impressora.Imp(linha, kColunaDescricaoRodape,
                        Copy(JuntaLinhas(LimpaTextoImpressao(nota.itens.FieldByName("DESCRICAO")->AsString())), 1, 50));
  }
}

// Same stub as Lemmadi's, two lines higher; the items are not read again.
void FechoParvik(TNotaAvulsaEmImpressao& nota) { ImprimeCanhoto(nota, 64); }

const TVarianteNotaAvulsa kLemmadi = {
    .layout = "impressao_nota_avulsa_dravenko_lemmadi",
    .folha = kFolha,
    .etiqueta = "",
    .cabecalho = CamposCabecalhoAvulsa({
        .marca = {3, 87}, .numero = {3, 120}, .natureza = {8, 5}, .cfop = {8, 48},
        .cliente = {11, 5}, .cgc = {11, 92}, .emissao = {11, 123},
        .endereco = {13, 5}, .bairro = {13, 81}, .cep = {13, 104}, .saida = {13, 123},
        .cidade = {15, 5}, .fone = {15, 61}, .uf = {15, 83}, .inscricao = {15, 92}, .hora = {15, 123},
    }),
    .titulos = {TituloEsquerda(17), TituloDireita(17), TituloEsquerda(18), TituloDireita(18), TituloDireita(19)},
    .itens = AreaItens(22, {.codigo = 6, .quantidade = 68, .situacao = 78, .unidade = 82, .peso = 91,
                            .unitario = 104, .total = 122, .icms = 134}),
    .totais = CamposTotaisAvulsa({
        .base_icms = {43, 21}, .icms = {43, 46}, .base_st = {43, 75}, .icms_st = {43, 101}, .produtos = {43, 126},
        .frete = {45, 21}, .seguro = {45, 46}, .despesas = {45, 75}, .ipi = {45, 101}, .total = {45, 126},
        .transportadora = {48, 5}, .tipo_frete = {48, 89}, .placa = {48, 92}, .cgc_transp = {48, 120},
        .endereco_transp = {50, 5}, .cidade_transp = {50, 74}, .uf_transp = {50, 102}, .inscricao_transp = {50, 120},
        .volumes = {52, 11}, .especie = {52, 32}, .peso_bruto = {52, 100}, .peso_liquido = {52, 120},
        .mascara_peso = "###.00",
    }),
    .caixa = {.linha = 55, .coluna = 5, .largura = 48},
    .resumo = {.linha_antes = 54, .cfop = 54, .base = 63, .observacao = 76, .imposto = 95, .aliquota = 111},
    .classificacoes = {.linha = 62, .colunas = {54, 70, 86, 102}},
    .fecho = &FechoLemmadi,
};

// Many left-hand fields sit one line above their right-hand neighbours, such as the address on 12
// and the district on 13, or the carrier on 44 and the plate on 45. Lining them up as in kLemmadi
// would shift them off their places.
const TVarianteNotaAvulsa kParvik = {
    .layout = "impressao_nota_avulsa_dravenko_parvik",
    .folha = kFolha,
    .etiqueta = "/*PRG#7919*/",
    .cabecalho = CamposCabecalhoAvulsa({
        .marca = {2, 85}, .numero = {2, 120}, .natureza = {7, 5}, .cfop = {7, 47},
        .cliente = {10, 5}, .cgc = {11, 88}, .emissao = {11, 123},
        .endereco = {12, 5}, .bairro = {13, 81}, .cep = {13, 103}, .saida = {13, 123},
        .cidade = {14, 5}, .fone = {15, 61}, .uf = {15, 81}, .inscricao = {15, 92}, .hora = {15, 123},
    }),
    .titulos = {TituloEsquerda(17), TituloDireita(17), TituloEsquerda(18), TituloDireita(18)},
    .itens = AreaItens(21, {.codigo = 6, .quantidade = 72, .situacao = 83, .unidade = 87, .peso = 91,
                            .unitario = 100, .total = 118, .icms = 133}),
    .totais = CamposTotaisAvulsa({
        .base_icms = {39, 21}, .icms = {39, 46}, .base_st = {39, 75}, .icms_st = {39, 101}, .produtos = {39, 126},
        .frete = {41, 21}, .seguro = {41, 46}, .despesas = {41, 75}, .ipi = {41, 101}, .total = {41, 126},
        .transportadora = {44, 5}, .tipo_frete = {45, 89}, .placa = {45, 91}, .cgc_transp = {45, 120},
        .endereco_transp = {46, 5}, .cidade_transp = {47, 74}, .uf_transp = {47, 102}, .inscricao_transp = {47, 120},
        .volumes = {48, 11}, .especie = {48, 32}, .peso_bruto = {49, 100}, .peso_liquido = {49, 120},
        .mascara_peso = "###.00",
    }),
    .caixa = {.linha = 51, .coluna = 5, .largura = 48},
    .resumo = {.linha_antes = 51, .cfop = 54, .base = 63, .observacao = 76, .imposto = 95, .aliquota = 111},
    .classificacoes = {.linha = 59, .colunas = {54, 70, 86, 102}},
    .fecho = &FechoParvik,
};

}  // namespace

void impressao_nota_avulsa_dravenko_lemmadi(TF_Nota_Avulsa* form, TRDprint* impressora) {
  ImprimeNotasAvulsas(form, impressora, kLemmadi);
}

// Same variant as the plain entry point, with the caller's companies passed on to the run; the
// layout name in kLemmadi therefore serves both.
void impressao_nota_avulsa_dravenko_lemmadi_entrega(TF_Nota_Avulsa* form, TRDprint* impressora,
                                                    const TEmpresasNotaAvulsa& empresas) {
  ImprimeNotasAvulsas(form, impressora, kLemmadi, empresas);
}

void impressao_nota_avulsa_dravenko_parvik(TF_Nota_Avulsa* form, TRDprint* impressora) {
  ImprimeNotasAvulsas(form, impressora, kParvik);
}

// Differs from the plain Parvik entry point just in the companies it passes on, so any change to
// kParvik shows in both.
void impressao_nota_avulsa_dravenko_parvik_entrega(TF_Nota_Avulsa* form, TRDprint* impressora,
                                                   const TEmpresasNotaAvulsa& empresas) {
  ImprimeNotasAvulsas(form, impressora, kParvik, empresas);
}

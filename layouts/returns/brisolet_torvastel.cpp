// Return layouts Brisolet (72 lines by 83 columns, 6 lines and 10 characters
// per inch, the print dialog and then the setup dialog) and Torvastel (96 by
// 175, 8 lines and 20 characters per inch, the setup dialog, the preview
// switched on): the stored number, written back by the entry invoice's state,
// their own item query (the order line's billing description and unit, the
// reverse nature code, discount and Suframa lines), sheets of 11 (15) rows
// with carry lines. Brisolet prints the ICMS notes of the return's outgoing
// invoice under the referenced invoices.
#include "core/dbhelpers/documents.h"
#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "layouts/common/brisolet_torvastel_forms.h"
#include "layouts/common/layout_query.h"
#include "layouts/returns/return_layouts.h"
#include "layouts/returns/return_print_run.h"
#include "layouts/returns/return_tables.h"
#include "platform/db/query.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
// Used for the unit value, for the total value of product and discount rows alike, and for the
// amount brought forward in Transporte, so a change here alters all of them together.
const char* const kValor = "###,###,##0.00";
// Three decimals, because the figure may be a weight as well as a count of pieces.
const char* const kQuantidade = "##,###.000";

// The columns of a discount or Suframa row before its total and after its
// description.
const std::string kNulasAntes =
    "SELECT NULL ID_DEVOLUCAO_CLIENTE_ITEM, \n"
    "       NULL ID_DEVOLUCAO_CLIENTE_NOTA, \n"
    "       NULL SEQUENCIAL_PRODUTO, \n"
    "       NULL QUANTIDADE, \n"
    "       NULL VALOR_UNITARIO, \n"
    "       NULL CODIGO_ALMOXARIFADO, \n"
    "       NULL SEQUENCIAL_CONTA_CORRENTE, \n"
    "       NULL PESO, \n"
    "       NULL SEQUENCIAL_CONTA_CORRENTE_CANC, \n";
// With kNulasAntes this pads the second and third SELECT of kItens to the 23 columns of the first:
// 9 before, then total, code and description, then 11 here. UNION ALL matches columns by position,
// so a column added to the product SELECT needs its counterpart at the same place in one of these
// two texts. Both must stay defined above kItens, which joins them while the file's constants are
// being initialised.
const std::string kNulasDepois =
    "       NULL CODIGO_UNIDADE_MEDIDA, \n"
    "       NULL CODIGO_NATUREZA_OPERACAO, \n"
    "       NULL CLASSIFICACAO_FISCAL, \n"
    "       NULL SEQUENCIAL_NOTA_SAIDA, \n"
    "       NULL CODIGO_SITUACAO_TRIBUTARIA, \n"
    "       NULL OBSERVACAO, \n"
    "       NULL EMBALAGEM, \n"
    "       0 DESCONTO, \n"
    "       0 ALIQUOTA_ICMS, \n"
    "       0 NOTA_SAIDA, \n"
    "       0 VALOR_DESCONTO \n";

const std::string kItens =
    "SELECT DISTINCT DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM ID_DEVOLUCAO_CLIENTE_ITEM, \n"
    "       DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA ID_DEVOLUCAO_CLIENTE_NOTA, \n"
    "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO SEQUENCIAL_PRODUTO, \n"
    "       DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE QUANTIDADE, \n"
    "       DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO VALOR_UNITARIO, \n"
    "       DEVOLUCAO_CLIENTE_ITEM.CODIGO_ALMOXARIFADO CODIGO_ALMOXARIFADO, \n"
    "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_CONTA_CORRENTE SEQUENCIAL_CONTA_CORRENTE, \n"
    "       DEVOLUCAO_CLIENTE_ITEM.PESO PESO, \n"
    "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_CONTA_CORRENTE_CANC SEQUENCIAL_CONTA_CORRENTE_CANC, \n"
    "       DECODE(ITEM_PEDIDO.UNIDADE_MEDIDA_FATURAMENTO, NULL, DECODE(PRODUTO.CODIGO_UNIDADE_MEDIDA, 'KG', DEVOLUCAO_CLIENTE_ITEM.PESO * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO, DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO), \n"
    "       DECODE(ITEM_PEDIDO.UNIDADE_MEDIDA_FATURAMENTO, 'KG', DEVOLUCAO_CLIENTE_ITEM.PESO * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO, DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO)) VALOR_TOTAL_PRODUTO, \n"
    "       PRODUTO.CODIGO_PRODUTO CODIGO_PRODUTO, \n"
    "       DECODE(ITEM_PEDIDO.DESCRICAO_FATURAMENTO,NULL,PRODUTO.DESCRICAO_FATURAMENTO,ITEM_PEDIDO.DESCRICAO_FATURAMENTO) DESCRICAO_PRODUTO, \n"
    "              DECODE( ITEM_SAIDA_PRODUTO.CODIGO_UNIDADE_MEDIDA, NULL, PRODUTO.CODIGO_UNIDADE_MEDIDA, ITEM_SAIDA_PRODUTO.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA, \n"
    "       DECODE(TRUNC(NA.CODIGO_NATUREZA_REVERSA - TRUNC(NA.CODIGO_NATUREZA_REVERSA),1),0,TO_CHAR(NA.CODIGO_NATUREZA_REVERSA,'9999')\n"
    "                                                                                       ,TO_CHAR(NA.CODIGO_NATUREZA_REVERSA,'9999.9')) CODIGO_NATUREZA_OPERACAO,\n"
    "       CF.CODIGO_CLASSIFICACAO CLASSIFICACAO_FISCAL, \n"
    "       DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA, \n"
    "       ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA CODIGO_SITUACAO_TRIBUTARIA, \n"
    "       ITEM_GRUPO_ICMS.OBSERVACAO OBSERVACAO, \n"
    "       PRODUTO.EMBALAGEM EMBALAGEM, \n"
    "       ITEM_SAIDA_PRODUTO.DESCONTO DESCONTO, \n"
    "       ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS, \n"
    "       NOTA_SAIDA.NOTA_SAIDA NOTA_SAIDA, \n"
    "       0 VALOR_DESCONTO \n"
    "  FROM KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM, \n"
    "       KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA, \n"
    "       KORVA_VEN.ITEM_SAIDA_PRODUTO, \n"
    "       KORVA_VEN.PRODUTO, \n"
    "       KORVA_FIN.CLIENTE, \n"
    "       KORVA_VEN.ITEM_GRUPO_ICMS, \n"
    "       KORVA_VEN.GRUPO_ICMS, \n"
    "       KORVA_MAT.ESTADO, \n"
    "       KORVA_MAT.NOTA_SAIDA, \n"
    "       KORVA_VEN.ITEM_PEDIDO, \n"
    "       KORVA_MAT.NATUREZA_OPERACAO NA, \n"
    "       KORVA_FIS.CLASSIFICACAO_FISCAL CF \n"
    " WHERE DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA = DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE_NOTA \n"
    "   AND DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE      = :ID_DEVOLUCAO_CLIENTE \n"
    "   AND DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO        = PRODUTO.SEQUENCIAL_PRODUTO \n"
    "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA         = DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA \n"
    "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO            = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO \n"
    "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA         = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA \n"
    "   AND CLIENTE.CODIGO_CLIENTE                           = NOTA_SAIDA.CODIGO_CLIENTE \n"
    "   AND ESTADO.UF                                        = CLIENTE.UF \n"
    "   AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS                 = PRODUTO.SEQUENCIAL_GRUPO_ICMS \n"
    "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS            = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS \n"
    "   AND ITEM_GRUPO_ICMS.DESTINO                          = ESTADO.CODIGO_REGIAO_UF \n"
    "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO      = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO \n"
    "   AND ITEM_PEDIDO.SEQUENCIAL_PEDIDO                    = NOTA_SAIDA.SEQUENCIAL_PEDIDO \n"
    "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO            = NVL(ITEM_PEDIDO.SEQUENCIAL_PRODUTO_FATURAMENTO,ITEM_PEDIDO.SEQUENCIAL_PRODUTO) \n"
    "   AND NA.CODIGO_NATUREZA_OPERACAO                      = ITEM_GRUPO_ICMS.CODIGO_NATUREZA_OPERACAO \n"
    "   AND PRODUTO.ID_CLASSIFICACAO_FISCAL                  = CF.ID_CLASSIFICACAO_FISCAL(+) \n"
    "UNION ALL \n" +
    kNulasAntes +
    "       NSD.VALOR VALOR_TOTAL_PRODUTO, \n"
    "       NULL CODIGO_PRODUTO, \n"
    "       DECODE(NSD.TIPO,'PR', 'DESCONTO PROMOCIONAL.....:  ', \n"
    "                       'CO', 'DESCONTO CONCEDIDO.......:  ', \n"
    "                       'SF', 'DESCONTO DE ')||TRIM(TO_CHAR(NSD.PERCENTUAL,'990.00')||'% ' || DECODE(NSD.TIPO, 'SF', '(Art. 84 do anexo I do RICMS)')) DESCRICAO_PRODUTO, \n" +
    kNulasDepois +
    "  FROM KORVA_MAT.NOTA_SAIDA_DESCONTO NSD, \n"
    "       KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN \n"
    " WHERE NSD.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA \n"
    "   AND NSD.TIPO                  <> 'ES' \n"
    "   AND DCN.ID_DEVOLUCAO_CLIENTE  = :ID_DEVOLUCAO_CLIENTE \n"
    "UNION ALL \n" +
    kNulasAntes +
    "       NULL VALOR_TOTAL_PRODUTO, \n"
    "       NULL CODIGO_PRODUTO, \n"
    "       'Cod. Suframa: ' || CLIENTE.SUFRAMA DESCRICAO_PRODUTO, \n" +
    kNulasDepois +
    "  FROM KORVA_MAT.NOTA_SAIDA, \n"
    "       KORVA_VEN.PEDIDO, \n"
    "       KORVA_FIN.CLIENTE, \n"
    "       KORVA_VEN.CATEGORIA_PEDIDO, \n"
    "       KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN \n"
    " WHERE DCN.ID_DEVOLUCAO_CLIENTE               = :ID_DEVOLUCAO_CLIENTE \n"
    "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA       = DCN.SEQUENCIAL_NOTA_SAIDA \n"
    "   AND CLIENTE.CODIGO_CLIENTE                 = NOTA_SAIDA.CODIGO_CLIENTE \n"
    "   AND NOTA_SAIDA.SEQUENCIAL_PEDIDO           = PEDIDO.SEQUENCIAL_PEDIDO \n"
    "   AND NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO = CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO \n"
    "   AND CATEGORIA_PEDIDO.VALIDA_SUFRAMA        = 1 \n"
    "   AND CLIENTE.SUFRAMA                        IS NOT NULL \n"
    "   AND CLIENTE.DATA_VALIDADE_SUFRAMA          >= NOTA_SAIDA.DATA_EMISSAO ";

// Column 11 is the product code and column 1 the item id. Oracle sorts nulls last in ascending
// order, so the discount and Suframa rows, whose code is null, follow the products. The numbers
// are positions in the select list and shift if a column is inserted before them. kNotasIcms also
// relies on a product row coming first.
const std::string kItensBrisolet = kItens + "\nORDER BY 11, 1 ";

// Covers every item of the outgoing invoice, not just the returned ones. DISTINCT works on the
// shortened text, so a note shared by several items comes once. SUBSTR runs before REPLACE, so the
// 450 characters are counted with their carriage returns still in. Blank notes are filtered out by
// the RTRIM test, since Oracle treats an empty string as null.
const char* const kTextoNotasIcms =
    " SELECT DISTINCT \n"
    "        (REPLACE(SUBSTR(ITEM_GRUPO_ICMS.OBSERVACAO,1,450),CHR(13),'')) OBSERVACAO \n"
    "   FROM KORVA_VEN.ITEM_GRUPO_ICMS, \n"
    "        KORVA_MAT.ESTADO, \n"
    "        KORVA_VEN.ITEM_SAIDA_PRODUTO, \n"
    "        KORVA_MAT.NOTA_SAIDA, \n"
    "        KORVA_VEN.PEDIDO, \n"
    "        KORVA_FIN.CLIENTE, \n"
    "        KORVA_VEN.PRODUTO \n"
    "  WHERE ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA    = :SEQUENCIAL_NOTA_SAIDA \n"
    "    AND PRODUTO.SEQUENCIAL_PRODUTO                  = ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO \n"
    "    AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA            = ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA \n"
    "    AND ESTADO.UF                                   = CLIENTE.UF \n"
    "    AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO \n"
    "    AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS       = PRODUTO.SEQUENCIAL_GRUPO_ICMS \n"
    "    AND CLIENTE.CODIGO_CLIENTE                      = NOTA_SAIDA.CODIGO_CLIENTE \n"
    "    AND ITEM_GRUPO_ICMS.DESTINO                     = ESTADO.CODIGO_REGIAO_UF \n"
    "    AND NOTA_SAIDA.SEQUENCIAL_PEDIDO                = PEDIDO.SEQUENCIAL_PEDIDO \n"
    "    AND RTRIM(ITEM_GRUPO_ICMS.OBSERVACAO)           IS NOT NULL \n"
    "  ORDER BY 1 ";

const TTextosDevolucao kTextos = {.sem_substituicao = true, .sem_hora_tipo = true,
                                  .observacao_da_devolucao = true, .validade_suframa = true};

// Where the two forms' item rows and sheets differ.
struct TColunasFileira {
  TFonteEstilo estilo;  // of every text of an item row
  // Print columns, where 0 means that the form lacks the field. The two constants below fill this
  // struct by position, so a member inserted or moved here must be inserted or moved in both of
  // them, or the integers silently slide into the wrong fields.
  int codigo, descricao, natureza, classificacao, situacao, unidade, peso, quantidade, unitario, total,
      aliquota;
  // Chooses in Produto between one combined quantity field and separate weight and quantity
  // fields.
  bool kg_na_descricao;  // a "KG" product: its pieces in the description, its weight as quantity
  // First print line and number of rows. The last row line and the carry line are worked out from
  // them in Transporte.
  int primeira_linha, fileiras;  // the item rows of a sheet
  // Used twice by Completa: for the sheets that carry over and for the final one.
  TPos folha;                    // the "Folha" line
  bool folha_so_numeros;
  // Kept here because Completa adds the net weight itself, after the other totals.
  TPos peso_liquido;
};

const TColunasFileira kFileiraBrisolet = {Comp12, 2, 8, 31, 36, 40, 44, 45, 45, 55, 65, 76, true,
                                          25, 11, {65, 13}, false, {56, 70}};
const TColunasFileira kFileiraTorvastel = {0, 1, 11, 0, 87, 93, 100, 69, 103, 122, 145, 160, false,
                                           32, 15, {89, 153}, true, {72, 150}};

// Given as the line of every item field, since a row's line changes from item to item while its
// columns stay fixed.
constexpr int L = kLinhaCorrente;

// Reads the row on which the item query stands at the moment of the call. It therefore belongs
// inside the functions run at print time, not in the code that builds the field lists.
std::string TextoDoItem(const TDevolucaoEmImpressao& d, const char* coluna) {
  return d.itens.FieldByName(coluna)->AsString();
}
double ValorDoItem(const TDevolucaoEmImpressao& d, const char* coluna) {
  return d.itens.FieldByName(coluna)->AsFloat();
}

// The row's columns a form has (column 0: not on the form), in its style.
class TFileira {
 public:
  // Keeps a reference, not a copy. The two kFileira constants outlive every builder; a temporary
  // passed here would not.
  explicit TFileira(const TColunasFileira& c) : c_(c) {}
  // Adds a field read straight from an item column. Skipping column 0 here lets Produto and
  // OutraFileira list their fields once for both forms.
  void Campo(const char* nome, int coluna, TFormatoCampo formato, const char* fonte, const char* mascara,
             int largura) {
    if (coluna > 0) campos_.push_back(TCampoNota{nome, L, coluna, formato, fonte, mascara, largura, c_.estilo});
  }
  // The same column rule for a field whose text is worked out by a function when the row is
  // printed.
  void Calculado(const char* nome, int coluna, TValorDevolucao valor) {
    if (coluna > 0) campos_.push_back({nome, L, coluna, std::move(valor), c_.estilo});
  }
  // The columns every kind of row has.
  void Comuns() {
    Campo("Nature of operation", c_.natureza, F::Corta, "CODIGO_NATUREZA_OPERACAO", "", 25);
    Campo("Fiscal classification", c_.classificacao, F::Corta, "CLASSIFICACAO_FISCAL", "", 4);
    Campo("Tax situation", c_.situacao, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA", "", 0);
    Campo("Unit", c_.unidade, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 2);
  }
  // Moves the list out, so it is called once, as the last step of a builder.
  std::vector<TCampoDevolucao> Campos() { return std::move(campos_); }

 private:
  const TColunasFileira& c_;
  std::vector<TCampoDevolucao> campos_;
};

// Tests the unit the row shows, which is the outgoing item's or else the product's. The total in
// kItens goes by the order line's billing unit instead. The comparison is exact, so "kg" or a
// padded "KG " does not count.
bool Kg(const TDevolucaoEmImpressao& d) { return TextoDoItem(d, "CODIGO_UNIDADE_MEDIDA") == "KG"; }

// A product row; a "KG" product, where the form says so, with its pieces in
// the description and its weight as quantity. The ICMS rate only for a
// customer without Suframa.
std::vector<TCampoDevolucao> Produto(const TColunasFileira& c) {
  // The list is built once per form, and the functions in it capture nothing: whatever depends on
  // the item is read from the devolucao argument for each row.
  TFileira f(c);
  f.Campo("Code", c.codigo, F::Valor, "CODIGO_PRODUTO", "#####", 5);
  if (c.kg_na_descricao)
    f.Calculado("Description", c.descricao, [](const TDevolucaoEmImpressao& d) {
      const std::string descricao = TextoDoItem(d, "DESCRICAO_PRODUTO");
      if (!Kg(d)) return Copy(descricao, 1, 27);
      // The name gives up 7 of its 27 characters to make room for the pieces. A quantity of 12
      // adds " - 012", as the mask's two zeros and digit place give at least three digits: 20 + 3
      // + 3 = 26 characters. Four digits or decimals make the text longer, as nothing cuts it
      // afterwards.
      return Copy(descricao, 1, 20) + " - " + FormatFloat("00#.###", ValorDoItem(d, "QUANTIDADE"));
    });
  else
    f.Campo("Description", c.descricao, F::Corta, "DESCRICAO_PRODUTO", "", 27);
  f.Comuns();
  if (c.kg_na_descricao) {
    f.Calculado("Quantity", c.quantidade, [](const TDevolucaoEmImpressao& d) {
      // Weight takes the place of the pieces only for "KG", in step with the description above.
      // Both functions use Kg, so the pieces are not lost when the weight is printed here.
      return ValorAlinhado(kQuantidade, ValorDoItem(d, Kg(d) ? "PESO" : "QUANTIDADE"), 12);
    });
  } else {
    f.Campo("Weight", c.peso, F::Valor, "PESO", kQuantidade, 12);
    f.Campo("Quantity", c.quantidade, F::Valor, "QUANTIDADE", kQuantidade, 12);
  }
  f.Campo("Unit value", c.unitario, F::Valor, "VALOR_UNITARIO", kValor, 9);
  f.Campo("Total value", c.total, F::Valor, "VALOR_TOTAL_PRODUTO", kValor, 10);
  // A filled SUFRAMA in the header leaves the box empty on every product row. Otherwise the rate
  // is printed without decimals, 18 as "18", and a rate of zero still shows as "0".
  f.Calculado("ICMS rate", c.aliquota, [](const TDevolucaoEmImpressao& d) {
    if (!d.cabecalho.FieldByName("SUFRAMA")->AsString().empty()) return std::string();
    return FormatFloat("#0", ValorDoItem(d, "ALIQUOTA_ICMS"));
  });
  return f.Campos();
}

// A discount or Suframa line: its text, and its value when it has one.
std::vector<TCampoDevolucao> OutraFileira(const TColunasFileira& c) {
  TFileira f(c);
  // The text may take 50 characters instead of a product's 27, because the columns to its right
  // are null in these rows. The longest fixed wording, the 'SF' discount, takes 48 with a rate
  // such as 10.00%.
  f.Campo("Description", c.descricao, F::Corta, "DESCRICAO_PRODUTO", "", 50);
  f.Comuns();
  // Null is tested before formatting so that the Suframa line leaves the box empty, while a
  // discount whose value is 0 is still printed as an amount.
  f.Calculado("Total value", c.total, [](const TDevolucaoEmImpressao& d) {
    if (d.itens.FieldByName("VALOR_TOTAL_PRODUTO")->IsNull()) return std::string();
    return ValorAlinhado(kValor, ValorDoItem(d, "VALOR_TOTAL_PRODUTO"), 10);
  });
  return f.Campos();
}

// The carry lines of both forms: 43 points after the literal from column 8,
// the totals right-aligned to column 74, in the default pitch; the sheet
// line at `folha`.
TPosTransporte Transporte(int primeira_linha, int fileiras, TPos folha, bool folha_so_numeros) {
  // The blanks after the points and the two widths balance each other. Going out, 13 letters, 43
  // points and 2 blanks from column 8 put the amount at column 66, 9 wide; coming in, 1 blank puts
  // it at 65, 10 wide. Both end at column 74, so changing a literal, the points or a width means
  // adjusting the others.
  const std::string pontos = ReplicaCaractere(U'.', 43);
  return {.primeira_linha = primeira_linha, .ultima_linha = primeira_linha + fileiras - 1,
          .linha_a_transportar = primeira_linha + fileiras, .coluna_texto = 8,
          .a_transportar = "A TRANSPORTAR" + pontos + "  ", .de_transporte = "DE TRANSPORTE" + pontos + " ",
          .mascara = "##,###,##0.00", .largura = 9, .folha_linha = folha.linha, .folha_coluna = folha.coluna,
          .mascara_de_transporte = kValor, .primeira_linha_continuada = primeira_linha,
          .fileiras_continuadas = fileiras, .largura_de_transporte = 10, .folha_so_numeros = folha_so_numeros};
}

// Looks for the digits 0 to 9 only; an empty text has none.
bool TemDigito(const std::string& texto) {
  for (char c : texto)
    if (c >= '0' && c <= '9') return true;
  return false;
}

// The carrier's tax id: "." or a text without digits as it is, otherwise as a CNPJ.
std::string CgcTransportadora(const TDevolucaoEmImpressao& devolucao) {
  // A wording in place of a number, or an empty field, is returned unchanged, so FormataCNPJ is
  // called only with a text that holds at least one digit.
  std::string cgc = devolucao.cabecalho.FieldByName("CGC_TRANSPORTADORA")->AsString();
  return cgc == "." || !TemDigito(cgc) ? cgc : FormataCNPJ(cgc);
}

// The gross weight, for a customer of person type "E" only.
std::string PesoBruto(const TDevolucaoEmImpressao& devolucao) {
  // An empty text leaves the box blank for every other person type.
  if (devolucao.cabecalho.FieldByName("TIPO_PESSOA")->AsString() != "E") return {};
  return ValorAlinhado("###.00", devolucao.cabecalho.FieldByName("PESO_BRUTO")->AsFloat(), 10);
}

// Takes the first list by value, so the caller's list stays as it was, and puts the second one's
// fields after it.
std::vector<TCampoNota> Com(std::vector<TCampoNota> a, const std::vector<TCampoNota>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The fillers of a continued form's boxes.
const char* const k2 = "**";
// Asterisco receives these as ready texts, so the length of the literal is the width of the filler
// on paper.
const char* const k10 = "**********";
const char* const k20 = "********************";

// A form's own settings with what both forms share: written back by the
// entry invoice's state, the header and item texts, the item rows and sheets
// of `c`, the totals with amounts in 10 and the net weight.
TLayoutDevolucao Completa(TLayoutDevolucao l, const TColunasFileira& c, std::vector<TCampoNota> continuacao,
                          TPosTotaisDevolucao totais) {
  // Both l and totais are copies, so the changes below do not reach the caller's values. What is
  // assigned here replaces anything a form set in the same members; only texto_itens is respected
  // when given.
  l.teste = TTesteGravacao::NotaEntrada;
  l.textos = kTextos;
  l.itens = {.produto_calculado = Produto(c), .outra_fileira = OutraFileira(c)};
  l.folhas = {.transporte = Transporte(c.primeira_linha, c.fileiras, c.folha, c.folha_so_numeros),
              .bloco_continuacao = std::move(continuacao), .folha_final = c.folha};
  // Brisolet passes its own ordered statement. Torvastel leaves the text empty and gets kItens,
  // which has no order clause.
  if (l.texto_itens.empty()) l.texto_itens = kItens;
  totais.largura_valor = 10;
  l.totais = CamposTotaisDevolucao(totais);
  // Must follow the assignment of l.totais, which replaces the whole list and would drop this
  // field.
  l.totais.push_back({"Net weight", c.peso_liquido.linha, c.peso_liquido.coluna, F::Valor, "PESO_LIQUIDO", "###.00", 10});
  return l;
}

// ---- Brisolet

const std::vector<TCampoNota> kRodapeBrisolet = {
    {"Foot customer", 69, 24, F::Corta, "RAZAO_SOCIAL_CLIENTE", "", 60, Comp17},
    {"Foot total", 69, 57, F::Valor, "VALOR_TOTAL", "#0.00", 10},
    {"Foot number", 69, 71, F::NumeroNota, "", "000000", 0, Expandido},
};

// Positions are {line, column} pairs, as in the other tables of both forms; data sits under
// emissao in the same column 73.
std::vector<TCampoNota> CabecalhoBrisolet() {
  return CamposCabecalhoBrisoletTorvastel(
      {.marca = {6, 61}, .numero = {6, 70}, .natureza = {11, 2}, .cfop = {11, 28}, .cliente = {14, 2}, .cgc = {14, 53},
       .emissao = {14, 73}, .endereco = {16, 2}, .bairro = {16, 49}, .cep = {16, 62}, .data = {16, 73},
       .cidade = {18, 2}, .fone = {18, 38}, .uf = {18, 49}, .inscricao = {18, 53}, .condensado = true},
      TDocumentoFormulario::Devolucao);
}

const std::vector<TCampoNota> kContinuacaoBrisolet = Com(
    {
        {"Authorisation", 37, 8, F::Literal, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"},
        Asterisco(47, 2, k10), Asterisco(47, 20, k10), Asterisco(47, 36, k10), Asterisco(47, 50, k10),
        Asterisco(47, 67, k10), Asterisco(49, 2, k10), Asterisco(49, 20, k10), Asterisco(49, 36, k10),
        Asterisco(49, 50, k10), Asterisco(49, 67, k10),
        Asterisco(52, 2, k20), Asterisco(52, 53, k10), Asterisco(52, 63, k2), Asterisco(52, 67, k10),
        Asterisco(54, 2, k20), Asterisco(54, 44, k20), Asterisco(54, 63, k2), Asterisco(54, 67, k10),
        Asterisco(56, 2, k2), Asterisco(56, 15, k10), Asterisco(56, 33, k10), Asterisco(56, 44, k10),
        Asterisco(56, 57, k10), Asterisco(56, 71, k10),
    },
    kRodapeBrisolet);

// The ICMS notes of the return's outgoing invoice (that of its first item
// row), each in up to three pieces of 70 characters, from two lines below
// the referenced invoices (at line 60 without them); none when the
// products' total is the ICMS base.
const TBlocoCorrente kNotasIcms = {
    .linha_antes = 59,
    .abaixo_das_referenciadas = true,
    .texto = kTextoNotasIcms,
    .parametro = "SEQUENCIAL_NOTA_SAIDA",
    .chave = [](const TDevolucaoEmImpressao& d) {
      // Moves the item query to its first row and does not put it back, so code that is walking
      // the items cannot call this halfway. Thanks to the order of kItensBrisolet the first row is
      // the product with the lowest code, and its outgoing invoice is the one used even when the
      // return refers to several. Without rows the key is 0.
      d.itens.First();
      return d.itens.Eof() ? 0.0 : d.itens.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat();
    },
    .quando = [](const TQuery& c) {
      // An exact comparison: products of 100.00 on a base of 100.00 print no notes, while a base
      // of 80.00 prints them.
      return c.FieldByName("TOTAL_PRODUTOS")->AsFloat() != c.FieldByName("BASE_ICMS")->AsFloat();
    },
    .pedacos = {.fonte = "OBSERVACAO", .coluna = 2, .tamanho = 70, .maximo = 3, .estilo = Comp17},
};

// The last block of the form: the carrier's tax id, the gross weight and the foot.
std::vector<TCampoDevolucao> FinalBrisolet() {
  // These two need a function rather than a plain column, so the totals table in Brisolet() has no
  // position for them. The foot follows, the same fields that close a continued sheet.
  std::vector<TCampoDevolucao> c = {{"Carrier tax id", 52, 65, &CgcTransportadora},
                                    {"Gross weight", 56, 56, &PesoBruto}};
  c.insert(c.end(), kRodapeBrisolet.begin(), kRodapeBrisolet.end());
  return c;
}

// Built on the first call and kept for the rest of the program, by which time the constants it
// copies from are initialised. Later calls return the same object, so nothing that belongs to a
// single return may be stored in it.
const TLayoutDevolucao& Brisolet() {
  static const TLayoutDevolucao layout = Completa(
      {
          .nome = "impressao_nota_devolucao_brisolet",
          .portao = TPortaoDevolucao::DialogoImpressao,
          .setup_apos_dialogo = true,
          .pagina = {.linhas = 72, .colunas = 83, .lpp = Seis, .pitch = S10cpp},
          .cabecalho = CabecalhoBrisolet(),
          .texto_itens = kItensBrisolet,
          .referenciadas = {.primeira_linha = 59, .ultima_linha = 62, .coluna = 2},
          .bloco = kNotasIcms,
          .rodape = FinalBrisolet(),
      },
      kFileiraBrisolet, kContinuacaoBrisolet,
      {
          .base_icms = {47, 3}, .icms = {47, 20}, .produtos = {47, 70}, .frete = {49, 3},
          .despesas = {49, 36}, .ipi = {49, 50}, .total = {49, 70}, .transportadora = {52, 2},
          .tipo_frete = {52, 50}, .placa = {52, 53}, .endereco_transp = {54, 2},
          .cidade_transp = {54, 44}, .uf_transp = {54, 63}, .inscricao_transp = {54, 66},
          .volumes = {56, 6}, .especie = {56, 19},
      });
  return layout;
}

// ---- Torvastel

std::vector<TCampoNota> CabecalhoTorvastel() {
  // Unlike Brisolet's, this header leaves condensado unset.
  return CamposCabecalhoBrisoletTorvastel(
      {.marca = {4, 125}, .numero = {4, 155}, .natureza = {11, 2}, .cfop = {11, 62}, .cliente = {15, 2},
       .cgc = {15, 110}, .emissao = {15, 151}, .endereco = {17, 2}, .bairro = {17, 90}, .cep = {17, 130},
       .data = {17, 151}, .cidade = {20, 2}, .fone = {20, 75}, .uf = {20, 103}, .inscricao = {20, 115}},
      TDocumentoFormulario::Devolucao);
}

// Defined before the two lists that copy it. Being in both the continuation and the final block,
// the number appears at the foot of continued and last sheets at the same place.
const TCampoNota kNumeroTorvastel = {"Foot number", 90, 151, F::NumeroNota, "", "000000"};

const std::vector<TCampoNota> kContinuacaoTorvastel = {
    Asterisco(60, 3, k10), Asterisco(60, 40, k10), Asterisco(60, 77, k10), Asterisco(60, 115, k10),
    Asterisco(60, 145, k10), Asterisco(63, 3, k10), Asterisco(63, 40, k10), Asterisco(63, 77, k10),
    Asterisco(63, 115, k10), Asterisco(63, 145, k10),
    Asterisco(67, 3, k20), Asterisco(67, 89, k2), Asterisco(67, 105, k10), Asterisco(67, 124, k2),
    Asterisco(67, 135, k10),
    Asterisco(69, 3, k20), Asterisco(69, 75, k20), Asterisco(69, 124, k2), Asterisco(69, 135, k10),
    Asterisco(72, 3, k2), Asterisco(72, 30, k10), Asterisco(72, 45, k10), Asterisco(72, 75, k10),
    Asterisco(72, 105, k10), Asterisco(72, 150, k10),
    kNumeroTorvastel,
};

// The last sheet's counterpart of kContinuacaoTorvastel: tax id and weight worked out by function,
// then the shared number.
const std::vector<TCampoDevolucao> kFinalTorvastel = {
    {"Carrier tax id", 67, 135, &CgcTransportadora},
    {"Gross weight", 72, 90, &PesoBruto},
    kNumeroTorvastel,
};

// Also built once, on first use. It gives no texto_itens and no bloco, so the items come from
// kItens and the form prints no ICMS notes block.
const TLayoutDevolucao& Torvastel() {
  static const TLayoutDevolucao layout = Completa(
      {
          .nome = "impressao_nota_devolucao_torvastel",
          .portao = TPortaoDevolucao::Setup,
          .pagina = {.linhas = 96, .colunas = 175, .lpp = Oito, .pitch = S20cpp, .preview = true},
          .cabecalho = CabecalhoTorvastel(),
          .referenciadas = {.primeira_linha = 50, .ultima_linha = 56, .coluna = 2},
          .rodape = kFinalTorvastel,
      },
      kFileiraTorvastel, kContinuacaoTorvastel,
      {
          .base_icms = {60, 3}, .icms = {60, 40}, .produtos = {60, 145}, .frete = {63, 3},
          .despesas = {63, 40}, .ipi = {63, 110}, .total = {63, 145}, .transportadora = {67, 2},
          .tipo_frete = {67, 89}, .placa = {67, 105}, .endereco_transp = {69, 2},
          .cidade_transp = {69, 75}, .uf_transp = {69, 124}, .inscricao_transp = {69, 135},
          .volumes = {72, 6}, .especie = {72, 30}, .estilo_placa = 0,
      });
  return layout;
}

}  // namespace

// Both pointers are dereferenced before ImprimeDevolucoes starts, so neither may be null. The
// layout is the only thing that differs from the Torvastel entry point; the run itself is shared.
void impressao_nota_devolucao_brisolet(TF_Devolucao_Nota_Saida* form, TRDprint* impressora) {
  ImprimeDevolucoes(*form, *impressora, Brisolet());
}

void impressao_nota_devolucao_torvastel(TF_Devolucao_Nota_Saida* form, TRDprint* impressora) {
  ImprimeDevolucoes(*form, *impressora, Torvastel());
}

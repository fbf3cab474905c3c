// The item texts of the host's invoiced-notes form: product rows sorted by
// code, then the text rows by kind (discounts, seal, body text in pieces of
// 130, delivery place, SUFRAMA reliefs), each row with the invoice's freight
// kind. The variants copied into Q_Item_Nota by the layouts differ in names
// and in the rows they carry. Parameters are bound; nothing comes from input.
#include "host/forms/nota_faturada_sql.h"

namespace hostforms_sql {

namespace {

// Address line: street and, when there is one, ", " and the number.
#define ADDRESS(a) a ".ENDERECO || DECODE(" a ".NUMERO, NULL, NULL, ', ' || " a ".NUMERO)"

// Columns every item text row repeats (no product, the invoice's freight kind).
const std::string kTextRowTail =
    "       NULL QUANTIDADE, NULL CODIGO_CLASSIFICACAO, NULL CODIGO_SITUACAO_TRIBUTARIA,\n"
    "       NULL CODIGO_UNIDADE_MEDIDA, NULL CODIGO_UNIDADE_MEDIDA_FATURAM, NULL PESO_LIQUIDO,\n"
    "       NULL VALOR_UNITARIO, NULL CODIGO_NCM,\n";

std::string TextRow(int kind, const std::string& descricao, const std::string& total,
                     const std::string& corpo, const std::string& suframa,
                     const std::string& from_where) {
  return " SELECT " + std::to_string(kind) + " TIPO_LINHA, NULL CODIGO_PRODUTO, " + descricao +
         " DESCRICAO,\n" + kTextRowTail + "       " + total +
         " TOTAL_ITEM, NULL ALIQUOTA_ICMS, NULL ALIQUOTA_IPI, NULL VALOR_IPI,\n       " + corpo +
         " OBSERVACAO_CORPO, " + suframa +
         " DESCONTO_SUFRAMA,\n       DECODE(N.TIPO_FRETE, 'C', 1, 2) TIPO_FRETE, NULL "
         "SEQUENCIAL_PRODUTO, NULL ID_ITEM_SAIDA_PRODUTO\n" +
         from_where;
}

const std::string kInvoice =
    "   FROM KORVA_MAT.NOTA_SAIDA N\n  WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n";

// Product rows; `descricao` is the product's printed name.
std::string ProductRows(const std::string& descricao) {
  return " SELECT 1 TIPO_LINHA, P.CODIGO_PRODUTO, " + descricao +
         " DESCRICAO,\n"
         "       I.QUANTIDADE, CF.CODIGO_CLASSIFICACAO, I.CODIGO_SITUACAO_TRIBUTARIA,\n"
         "       P.CODIGO_UNIDADE_MEDIDA, P.CODIGO_UNIDADE_MEDIDA_FATURAM, I.PESO PESO_LIQUIDO,\n"
         "       I.VALOR_UNITARIO, CF.CODIGO_NCM,\n"
         "       I.VALOR_TOTAL TOTAL_ITEM, I.ALIQUOTA_ICMS, I.ALIQUOTA_IPI, I.VALOR_IPI,\n"
         "       NULL OBSERVACAO_CORPO, 0 DESCONTO_SUFRAMA,\n"
         "       DECODE(N.TIPO_FRETE, 'C', 1, 2) TIPO_FRETE, I.SEQUENCIAL_PRODUTO,\n"
         "       I.SEQUENCIAL_ITEM_SAIDA ID_ITEM_SAIDA_PRODUTO\n"
         "   FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_VEN.PRODUTO P,\n"
         "        KORVA_FIS.CLASSIFICACAO_FISCAL CF, KORVA_MAT.NOTA_SAIDA N\n"
         "  WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
         "    AND CF.ID_CLASSIFICACAO_FISCAL (+) = P.ID_CLASSIFICACAO_FISCAL\n"
         "    AND N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
         "    AND I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n";
}

// Discount rows (promotional, granted) with the percentage.
const std::string kDiscountRows = TextRow(
    2,
    "DECODE(D.TIPO, 'PR', 'DESCONTO PROMOCIONAL.....:  ', 'DESCONTO CONCEDIDO.......:  ') || "
    "TO_CHAR(D.PERCENTUAL, 'FM990D00') || '%'",
    "D.VALOR", "NULL", "0",
    "   FROM KORVA_MAT.NOTA_SAIDA_DESCONTO D, KORVA_MAT.NOTA_SAIDA N\n"
    "  WHERE N.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA\n"
    "    AND D.TIPO IN ('PR', 'CO')\n"
    "    AND D.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n");

const std::string kSealRow = TextRow(3, "'NUMERO DO LACRE..........:  ' || N.LACRE", "0", "NULL", "0",
                                     kInvoice + "    AND N.LACRE IS NOT NULL\n");

// The body observation in pieces of 130 characters.
std::string BodyRow(int kind, int start) {
  const std::string piece = "SUBSTR(N.OBSERVACAO_CORPO, " + std::to_string(start) + ", 130)";
  return TextRow(kind, "NULL", "0", piece, "0",
                 kInvoice + "    AND LENGTH(N.OBSERVACAO_CORPO) >= " + std::to_string(start) + "\n");
}

// Delivery place rows: the sales parameters' delivery note, the place's name
// and address, its district, city, postal code and state.
std::string DeliveryRow(int kind, const std::string& text, const std::string& condition) {
  return TextRow(kind, "NULL", "0", text, "0",
                 "   FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.PEDIDO P, KORVA_FIN.LOCAL_ENTREGA LE,\n"
                 "        KORVA_VEN.PARAMETROS PR\n"
                 "  WHERE P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
                 "    AND LE.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA\n"
                 "    AND PR.CODIGO_EMPRESA (+) = N.CODIGO_EMPRESA\n"
                 "    AND N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n" + condition);
}

// SUFRAMA reliefs with their values.
std::string ReliefRow(int kind, const std::string& text, const std::string& column) {
  return TextRow(kind, "NULL", "0", "'" + text + "'", "N." + column,
                 kInvoice + "    AND NVL(N." + column + ", 0) <> 0\n");
}

std::string TextRows() {
  const char* u = " UNION ALL\n";
  return kDiscountRows + u + kSealRow + u + BodyRow(4, 1) + u + BodyRow(5, 131) + u +
         BodyRow(6, 261) + u +
         DeliveryRow(7, "PR.OBSERVACAO_ENTREGA", "    AND PR.OBSERVACAO_ENTREGA IS NOT NULL\n") + u +
         DeliveryRow(8, "'LOCAL DE ENTREGA: ' || LE.NOME || ' - ' || " ADDRESS("LE"), "") + u +
         DeliveryRow(9, "LE.BAIRRO || ' - ' || LE.CIDADE || ' - CEP ' || LE.CEP || ' - ' || LE.UF", "") +
         u + ReliefRow(10, "ABATIMENTO ICMS SUFRAMA (ZONA FRANCA)...:", "DESCONTO_SUFRAMA") + u +
         ReliefRow(11, "ICMS DISPENSADO.........................:", "VALOR_ICMS_DISPENSADO") + u +
         ReliefRow(12, "ABATIMENTO PIS SUFRAMA (1,65%)..........:", "DESCONTO_PIS_SUFRAMA") + u +
         ReliefRow(13, "ABATIMENTO COFINS SUFRAMA (7,60%).......:", "DESCONTO_COFINS_SUFRAMA");
}

}  // namespace

// Products sorted by code, then the text rows by kind.
const std::string kItemNotaFrig =
    "SELECT * FROM (\n" + ProductRows("NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO)") + " UNION ALL\n" +
    TextRows() + ")\n ORDER BY TIPO_LINHA, CODIGO_PRODUTO, ID_ITEM_SAIDA_PRODUTO";

// Products, discounts and body text only: no seal, delivery or relief rows.
const std::string kItemNotaMetodoC =
    "SELECT * FROM (\n" + ProductRows("NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO)") + " UNION ALL\n" +
    kDiscountRows + " UNION ALL\n" + BodyRow(4, 1) + " UNION ALL\n" + BodyRow(5, 131) +
    " UNION ALL\n" + BodyRow(6, 261) +
    ")\n ORDER BY TIPO_LINHA, CODIGO_PRODUTO, ID_ITEM_SAIDA_PRODUTO";

// The register's descriptions, in the order the items were entered; the
// row's kind as TIPO and a product's operation code (the invoice's).
const std::string kItemNotaBrisolet =
    "SELECT B.*, B.TIPO_LINHA TIPO,\n"
    "       DECODE(B.TIPO_LINHA, 1, NB.CODIGO_NATUREZA_OPERACAO, NULL) CODIGO_NATUREZA_OPERACAO\n"
    "  FROM (\n" + ProductRows("P.DESCRICAO") + " UNION ALL\n" + TextRows() +
    ") B, KORVA_MAT.NOTA_SAIDA NB\n WHERE NB.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
    " ORDER BY B.TIPO_LINHA, B.ID_ITEM_SAIDA_PRODUTO";

// Product rows only, their kind as TIPO.
const std::string kItemNotaGeral =
    "SELECT G.*, G.TIPO_LINHA TIPO FROM (\n" + ProductRows("NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO)") +
    ") G\n ORDER BY G.CODIGO_PRODUTO, G.ID_ITEM_SAIDA_PRODUTO";

// Product rows, then the invoice's discounts (ID_ITEM_SAIDA_PRODUTO 0, no
// OBSERVACAO) and the observation lines of its ICMS groups (OBSERVACAO set).
const std::string kItemNotaZulmaret =
    "SELECT * FROM (\n"
    " SELECT 1 TIPO_LINHA, M.CODIGO_GRUPO, P.CODIGO_PRODUTO,\n"
    "       NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO) NOME_PRODUTO,\n"
    "       I.QUANTIDADE, I.CODIGO_SITUACAO_TRIBUTARIA, P.CODIGO_UNIDADE_MEDIDA,\n"
    "       I.PESO PESO_LIQUIDO, I.VALOR_UNITARIO, I.VALOR_TOTAL VALOR_TOTAL_PRODUTO,\n"
    "       I.ALIQUOTA_ICMS, I.ALIQUOTA_IPI, I.VALOR_IPI, I.SEQUENCIAL_PRODUTO,\n"
    "       I.SEQUENCIAL_ITEM_SAIDA ID_ITEM_SAIDA_PRODUTO, NULL OBSERVACAO, 0 ORDEM\n"
    "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_VEN.PRODUTO P, KORVA_MAT.MATERIAL M\n"
    " WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "   AND M.CODIGO_MATERIAL (+) = P.CODIGO_MATERIAL\n"
    "   AND I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
    " UNION ALL\n"
    " SELECT 2 TIPO_LINHA, NULL CODIGO_GRUPO, NULL CODIGO_PRODUTO,\n"
    "       DECODE(D.TIPO, 'PR', 'DESCONTO PROMOCIONAL', 'DESCONTO CONCEDIDO') NOME_PRODUTO,\n"
    "       NULL QUANTIDADE, NULL CODIGO_SITUACAO_TRIBUTARIA, NULL CODIGO_UNIDADE_MEDIDA,\n"
    "       NULL PESO_LIQUIDO, NULL VALOR_UNITARIO, D.VALOR VALOR_TOTAL_PRODUTO,\n"
    "       NULL ALIQUOTA_ICMS, NULL ALIQUOTA_IPI, NULL VALOR_IPI, NULL SEQUENCIAL_PRODUTO,\n"
    "       0 ID_ITEM_SAIDA_PRODUTO, NULL OBSERVACAO, 0 ORDEM\n"
    "  FROM KORVA_MAT.NOTA_SAIDA_DESCONTO D\n"
    " WHERE D.TIPO IN ('PR', 'CO')\n"
    "   AND D.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
    " UNION ALL\n"
    " SELECT 3 TIPO_LINHA, NULL CODIGO_GRUPO, NULL CODIGO_PRODUTO, NULL NOME_PRODUTO,\n"
    "       NULL QUANTIDADE, NULL CODIGO_SITUACAO_TRIBUTARIA, NULL CODIGO_UNIDADE_MEDIDA,\n"
    "       NULL PESO_LIQUIDO, NULL VALOR_UNITARIO, 0 VALOR_TOTAL_PRODUTO,\n"
    "       NULL ALIQUOTA_ICMS, NULL ALIQUOTA_IPI, NULL VALOR_IPI, NULL SEQUENCIAL_PRODUTO,\n"
    "       0 ID_ITEM_SAIDA_PRODUTO, O.OBSERVACAO, O.SEQUENCIA ORDEM\n"
    "  FROM KORVA_MAT.OBSERVACAO_NOTA_SAIDA O\n"
    " WHERE O.SEQUENCIAL_GRUPO_ICMS IS NOT NULL\n"
    "   AND O.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
    ")\n ORDER BY TIPO_LINHA, CODIGO_GRUPO, CODIGO_PRODUTO, ORDEM";

// Product rows (with the product's line and the item's own observation),
// then the invoice's observation lines (ID_ITEM_SAIDA_PRODUTO 0, OBSERVACAO set).
const std::string kItemPedido =
    "SELECT * FROM (\n"
    " SELECT 1 TIPO_LINHA, I.SEQUENCIAL_ITEM_SAIDA ID_ITEM_SAIDA_PRODUTO, P.CODIGO_PRODUTO,\n"
    "       NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO) NOME_PRODUTO,\n"
    "       NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO) DESCRICAO, L.DESCRICAO NOME_LINHA,\n"
    "       P.CODIGO_UNIDADE_MEDIDA, P.CLASSIFICACAO_FISCAL, I.CODIGO_SITUACAO_TRIBUTARIA,\n"
    "       I.QUANTIDADE, I.PESO PESO_LIQUIDO, I.VALOR_UNITARIO, I.VALOR_TOTAL,\n"
    "       I.VALOR_TOTAL VALOR_TOTAL_PRODUTO, I.ALIQUOTA_ICMS, I.ALIQUOTA_IPI, I.VALOR_IPI,\n"
    "       I.SEQUENCIAL_PRODUTO, I.OBSERVACAO_PRODUTO, NULL OBSERVACAO, 0 ORDEM\n"
    "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_VEN.PRODUTO P, KORVA_VEN.LINHA L\n"
    " WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "   AND L.SEQUENCIAL_LINHA (+) = P.SEQUENCIAL_LINHA\n"
    "   AND I.SEQUENCIAL_NOTA_SAIDA = :seq_nota\n"
    " UNION ALL\n"
    " SELECT 2 TIPO_LINHA, 0 ID_ITEM_SAIDA_PRODUTO, NULL CODIGO_PRODUTO, NULL NOME_PRODUTO,\n"
    "       NULL DESCRICAO, NULL NOME_LINHA, NULL CODIGO_UNIDADE_MEDIDA, NULL CLASSIFICACAO_FISCAL,\n"
    "       NULL CODIGO_SITUACAO_TRIBUTARIA, NULL QUANTIDADE, NULL PESO_LIQUIDO,\n"
    "       NULL VALOR_UNITARIO, 0 VALOR_TOTAL, 0 VALOR_TOTAL_PRODUTO, NULL ALIQUOTA_ICMS,\n"
    "       NULL ALIQUOTA_IPI, NULL VALOR_IPI, NULL SEQUENCIAL_PRODUTO, NULL OBSERVACAO_PRODUTO,\n"
    "       O.OBSERVACAO, O.SEQUENCIA ORDEM\n"
    "  FROM KORVA_MAT.OBSERVACAO_NOTA_SAIDA O\n"
    " WHERE O.ORIGEM = 'F'\n"
    "   AND O.SEQUENCIAL_NOTA_SAIDA = :seq_nota\n"
    ")\n ORDER BY TIPO_LINHA, CODIGO_PRODUTO, ORDEM";

}  // namespace hostforms_sql

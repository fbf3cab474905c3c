// The SQL texts of the host's invoiced-notes and loose-invoice forms. Column
// names follow what the print layouts read; the header base ends in its WHERE
// conditions so that a layout can append " AND ..." and its ORDER BY.
// Write-back blocks: each statement tagged /*PRG#4492*/, one COMMIT at the end.
#include "host/forms/nota_faturada_sql.h"

namespace hostforms_sql {

namespace {

// Address line: street and, when there is one, ", " and the number.
#define ADDRESS(a) a ".ENDERECO || DECODE(" a ".NUMERO, NULL, NULL, ', ' || " a ".NUMERO)"

// Columns every item text row repeats (no product, the invoice's freight kind).
const std::string kTextRowTail =
    "       NULL QUANTIDADE, NULL CODIGO_CLASSIFICACAO, NULL CODIGO_SITUACAO_TRIBUTARIA,\n"
    "       NULL CODIGO_UNIDADE_MEDIDA, NULL CODIGO_UNIDADE_MEDIDA_FATURAM, NULL PESO_LIQUIDO,\n"
    "       NULL VALOR_UNITARIO,\n";

// Builds one branch of the item query for a line that is text, not a product. The string arguments
// are SQL expressions pasted in as they stand: a literal brings its own quotes, and an empty
// column is passed as NULL. Columns must match ProductRows in number, order and type, as UNION ALL
// pairs them by position. kind becomes TIPO_LINHA and so the sort place after the products, which
// are 1. from_where must define alias N for the freight column.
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

// Callers append further conditions, so the text ends inside the WHERE clause. Strings in one file
// are initialised from top to bottom, so this must stay above kSealRow, which is built from it.
const std::string kInvoice =
    "   FROM KORVA_MAT.NOTA_SAIDA N\n  WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n";

// Product rows; `descricao` is the product's printed name.
std::string ProductRows(const std::string& descricao) {
  // Gives a row per item of the invoice. The classification is outer joined, so a product without
  // one still prints, with a null code. OBSERVACAO_CORPO and DESCONTO_SUFRAMA only hold the place
  // of columns that text rows fill. There is no ORDER BY, because the callers sort the outer
  // SELECT.
  return " SELECT 1 TIPO_LINHA, P.CODIGO_PRODUTO, " + descricao +
         " DESCRICAO,\n"
         "       I.QUANTIDADE, CF.CODIGO_CLASSIFICACAO, I.CODIGO_SITUACAO_TRIBUTARIA,\n"
         "       P.CODIGO_UNIDADE_MEDIDA, P.CODIGO_UNIDADE_MEDIDA_FATURAM, I.PESO PESO_LIQUIDO,\n"
         "       I.VALOR_UNITARIO,\n"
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

// An invoice without a seal gives no row instead of a bare label; Oracle treats an empty string as
// null, so that case is covered too.
const std::string kSealRow = TextRow(3, "'NUMERO DO LACRE..........:  ' || N.LACRE", "0", "NULL", "0",
                                     kInvoice + "    AND N.LACRE IS NOT NULL\n");

// The body observation in pieces of 130 characters.
std::string BodyRow(int kind, int start) {
  // SUBSTR counts from 1, so the starts 1, 131 and 261 used below cut characters 1-130, 131-260
  // and 261-390 without gap or overlap; text after 390 is not selected.
  const std::string piece = "SUBSTR(N.OBSERVACAO_CORPO, " + std::to_string(start) + ", 130)";
  // A piece appears only when the text reaches its start: 200 characters give the rows for 1 and
  // 131 but not 261. A null observation has a null LENGTH, fails the comparison and gives no row.
  return TextRow(kind, "NULL", "0", piece, "0",
                 kInvoice + "    AND LENGTH(N.OBSERVACAO_CORPO) >= " + std::to_string(start) + "\n");
}

// Delivery place rows: the sales parameters' delivery note, the place's name
// and address, its district, city, postal code and state.
std::string DeliveryRow(int kind, const std::string& text, const std::string& condition) {
  // The order and its delivery place are inner joined, so an invoice whose order names no place
  // gets none of the rows 7 to 9. The parameters are outer joined: without them rows 8 and 9 still
  // appear, and row 7 drops out by its own IS NOT NULL test. condition follows the key test, so it
  // starts with AND or is empty.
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
  // Quotes are added to text here, so it must not bring its own. The value goes out as
  // DESCONTO_SUFRAMA whichever column it is read from, and a null or zero value leaves the row
  // out.
  return TextRow(kind, "NULL", "0", "'" + text + "'", "N." + column,
                 kInvoice + "    AND NVL(N." + column + ", 0) <> 0\n");
}

// Joins the text branches with no separator at either end, so the caller adds the one after
// ProductRows. The kinds 2 to 13 carry the printed order, since UNION ALL promises none. An
// invoice with a seal and a 200-character observation, but no discount, delivery place or relief,
// gives kinds 3, 4 and 5.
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

// NVL turns a null ORIGEM into 'P' before the test: in SQL a null compared with <> is not true, so
// those invoices would otherwise be lost. The customer may be missing, the company may not.
const std::string kNotaFiscal =
    "SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.CODIGO_EMPRESA,\n"
    "       NOTA_SAIDA.SEQUENCIAL_ROMANEIO, NOTA_SAIDA.SEQUENCIAL_PEDIDO, NOTA_SAIDA.SITUACAO,\n"
    "       NOTA_SAIDA.SERIE, NOTA_SAIDA.ESPECIE, NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.VALOR_TOTAL,\n"
    "       C.RAZAO_SOCIAL NOME_CLIENTE, E.SIF, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA\n"
    "  FROM KORVA_MAT.NOTA_SAIDA, KORVA_FIN.CLIENTE C, KORVA_FIS.EMPRESA E\n"
    " WHERE C.CODIGO_CLIENTE (+) = NOTA_SAIDA.CODIGO_CLIENTE\n"
    "   AND E.CODIGO_EMPRESA = NOTA_SAIDA.CODIGO_EMPRESA\n"
    "   AND NOTA_SAIDA.SEQUENCIAL_ROMANEIO = :romaneio\n"
    "   AND NVL(NOTA_SAIDA.ORIGEM, 'P') <> 'M'\n"
    " ORDER BY NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA";

// The text stops right after its last condition, so an added filter must begin with a space or a
// line break. Order, customer, entity, category and company are inner joined and must exist;
// carrier, delivery, agent, payment terms, operation nature and collection species may be null.
// CFG has no join condition and relies on its table holding one row, as a second would double the
// invoices. SITUACAO 'I', which the write-back blocks set, is accepted beside 'G', so a printed
// invoice can be selected again.
const std::string kBaseImprimeNota =
    "SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.CODIGO_EMPRESA,\n"
    "       NOTA_SAIDA.SEQUENCIAL_PEDIDO, NOTA_SAIDA.SEQUENCIAL_ROMANEIO, NOTA_SAIDA.SITUACAO,\n"
    "       NOTA_SAIDA.SERIE, NOTA_SAIDA.ESPECIE, NOTA_SAIDA.CODIGO_CLIENTE,\n"
    "       NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO, NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA,\n"
    "       K.SERIE SERIE_CATEGORIA, K.ESPECIE ESPECIE_CATEGORIA, K.DESCRICAO CATEGORIA_PEDIDO_NOTA,\n"
    "       NOTA_SAIDA.CODIGO_NATUREZA_OPERACAO, NAT.NOME DESCRICAO_NATUREZA_OPERACAO,\n"
    "       ENT.CODIGO_ENTIDADE || ' - ' || ENT.NOME NOME_CLIENTE, ENT.NOME NOME_ENTIDADE_CLIENTE,\n"
    "       ENT.ID_ENTIDADE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.TIPO_PESSOA, C.CGC CGC_CLIENTE,\n"
    "       DECODE(C.UF, 'EX', NULL, C.CGC) CNPJ_CLIENTE,\n"
    "       C.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_CLIENTE,\n"
    "       " ADDRESS("C") " ENDERECO_CLIENTE,\n"
    "       C.BAIRRO BAIRRO_CLIENTE, C.CEP CEP_CLIENTE, C.CIDADE CIDADE_CLIENTE,\n"
    "       C.FONE FONE_CLIENTE, C.UF UF_CLIENTE,\n"
    "       NVL(C.VALIDA_SUFRAMA, 0) VALIDA_SUFRAMA, C.SUFRAMA, C.DATA_VALIDADE_SUFRAMA,\n"
    "       NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.DATA_SAIDA, TO_CHAR(SYSDATE, 'HH24:MI:SS') HORA_SAIDA,\n"
    "       NOTA_SAIDA.VALOR_TOTAL, NOTA_SAIDA.TOTAL_PRODUTOS, NOTA_SAIDA.DESCONTOS,\n"
    "       NOTA_SAIDA.BASE_ICMS, NOTA_SAIDA.VALOR_ICMS IMPOSTO_ICMS,\n"
    "       NOTA_SAIDA.BASE_ICMS_SUBSTITUICAO,\n"
    "       NOTA_SAIDA.VALOR_ICMS_SUBSTITUICAO IMPOSTO_ICMS_SUBSTITUICAO,\n"
    "       NOTA_SAIDA.FRETE, NOTA_SAIDA.SEGURO, NOTA_SAIDA.DESPESAS_ACESSORIAS,\n"
    "       NOTA_SAIDA.VALOR_IPI VALOR_TOTAL_IPI, NOTA_SAIDA.VALOR_ICMS_FRETE,\n"
    "       T.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, T.TIPO_PESSOA TIPO_PESSOA_TRANSP,\n"
    "       DECODE(NOTA_SAIDA.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE,\n"
    "       NVL(NOTA_SAIDA.PLACA_VEICULO, T.PLACA_VEICULO) PLACA_VEICULO,\n"
    "       T.CGC CGC_TRANSPORTADORA, " ADDRESS("T") " ENDERECO_TRANSPORTADORA,\n"
    "       T.CIDADE CIDADE_TRANSPORTADORA, T.UF UF_TRANSPORTADORA,\n"
    "       T.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,\n"
    "       NOTA_SAIDA.QUANTIDADE_VOLUMES, NOTA_SAIDA.ESPECIE_VOLUMES, NOTA_SAIDA.MARCA,\n"
    "       NOTA_SAIDA.PESO_BRUTO, NOTA_SAIDA.PESO_LIQUIDO, NOTA_SAIDA.SELO_FISCAL, NOTA_SAIDA.LACRE,\n"
    "       NOTA_SAIDA.OBSERVACAO_CORPO OBSERVACOES_CORPO, NOTA_SAIDA.OBSERVACOES,\n"
    "       NOTA_SAIDA.OBSERVACAO_CORPO OBSERVACAO_NOTA,\n"
    "       P.NUMERO_PEDIDO, P.PEDIDO_CLIENTE, P.NUMERO_CONTRATO, P.TIPO_TRANSPORTE, P.DATA_PEDIDO,\n"
    "       P.SEQUENCIAL_CONDICAO_PAGAMENTO, P.SEQUENCIAL_LOCAL_ENTREGA, P.SEQUENCIAL_TABELA_PRECO,\n"
    "       RP.CODIGO_REPRESENTANTE, RP.NOME NOME_REPRESENTANTE,\n"
    "       RP.FANTASIA REPRESENTANTE_FANTASIA, RP.TIPO_COMISSAO,\n"
    "       CP.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,\n"
    "       EC.ID_ESPECIE_COBRANCA, EC.SIGLA ESPECIE_COBRANCA, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,\n"
    "       RO.DATA_ROMANEIO, RO.CODIGO_MOTORISTA,\n"
    "       CFG.IMPRESSAO_VENCIMENTO_FAT, CFG.CALCULO_FATURAMENTO,\n"
    "       EMP.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, EMP.UF UF_EMPRESA, EMP.SIF\n"
    "  FROM KORVA_MAT.NOTA_SAIDA, KORVA_VEN.PEDIDO P, KORVA_FIN.CLIENTE C,\n"
    "       KORVA_VEN.ENTIDADE ENT, KORVA_VEN.TRANSPORTADORA T, KORVA_VEN.ROMANEIO RO,\n"
    "       KORVA_FIN.REPRESENTANTE RP, KORVA_VEN.CONDICAO_PAGAMENTO CP,\n"
    "       KORVA_VEN.CATEGORIA_PEDIDO K, KORVA_MAT.NATUREZA_OPERACAO NAT,\n"
    "       KORVA_FIN.ESPECIE_COBRANCA EC, KORVA.CONFIG_KORVA CFG, KORVA_FIS.EMPRESA EMP\n"
    " WHERE P.SEQUENCIAL_PEDIDO = NOTA_SAIDA.SEQUENCIAL_PEDIDO\n"
    "   AND C.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
    "   AND ENT.ID_ENTIDADE = C.ID_ENTIDADE\n"
    "   AND T.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA\n"
    "   AND RO.SEQUENCIAL_ROMANEIO (+) = NOTA_SAIDA.SEQUENCIAL_ROMANEIO\n"
    "   AND RP.CODIGO_REPRESENTANTE (+) = P.CODIGO_REPRESENTANTE\n"
    "   AND CP.SEQUENCIAL_CONDICAO_PAGAMENTO (+) = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
    "   AND K.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "   AND NAT.CODIGO_NATUREZA_OPERACAO (+) = NOTA_SAIDA.CODIGO_NATUREZA_OPERACAO\n"
    "   AND EC.ID_ESPECIE_COBRANCA (+) = P.ID_ESPECIE_COBRANCA\n"
    "   AND EMP.CODIGO_EMPRESA = NOTA_SAIDA.CODIGO_EMPRESA\n"
    "   AND NVL(NOTA_SAIDA.ORIGEM, 'P') <> 'M'\n"
    "   AND NOTA_SAIDA.SITUACAO IN ('G', 'I')";

// Products sorted by code, then the text rows by kind.
const std::string kItemNotaFrig =
    "SELECT * FROM (\n" + ProductRows("NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO)") + " UNION ALL\n" +
    TextRows() + ")\n ORDER BY TIPO_LINHA, CODIGO_PRODUTO, ID_ITEM_SAIDA_PRODUTO";

// Billing by weight: the weight stands in the quantity column.
const std::string kItemNotaMetodoC =
    "SELECT * FROM (\n" + ProductRows("NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO)") + " UNION ALL\n" +
    kDiscountRows + " UNION ALL\n" + BodyRow(4, 1) + " UNION ALL\n" + BodyRow(5, 131) +
    " UNION ALL\n" + BodyRow(6, 261) +
    ")\n ORDER BY TIPO_LINHA, CODIGO_PRODUTO, ID_ITEM_SAIDA_PRODUTO";

// The register's descriptions, in the order the items were entered.
const std::string kItemNotaBrisolet =
    "SELECT * FROM (\n" + ProductRows("P.DESCRICAO") + " UNION ALL\n" + TextRows() +
    ")\n ORDER BY TIPO_LINHA, ID_ITEM_SAIDA_PRODUTO";

// Product rows only.
const std::string kItemNotaGeral =
    "SELECT * FROM (\n" + ProductRows("NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO)") +
    ")\n ORDER BY CODIGO_PRODUTO, ID_ITEM_SAIDA_PRODUTO";

// Has no TIPO_LINHA or text rows and uses its own names, such as NOME_PRODUTO and
// VALOR_TOTAL_PRODUTO, so it cannot stand in for the other item texts. Sorting by group first
// keeps a group's products together; products without a material have a null group, which Oracle
// sorts last.
const std::string kItemNotaZulmaret =
    "SELECT M.CODIGO_GRUPO, P.CODIGO_PRODUTO, NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO) NOME_PRODUTO,\n"
    "       I.QUANTIDADE, I.CODIGO_SITUACAO_TRIBUTARIA, P.CODIGO_UNIDADE_MEDIDA,\n"
    "       I.PESO PESO_LIQUIDO, I.VALOR_UNITARIO, I.VALOR_TOTAL VALOR_TOTAL_PRODUTO,\n"
    "       I.ALIQUOTA_ICMS, I.ALIQUOTA_IPI, I.VALOR_IPI, I.SEQUENCIAL_PRODUTO,\n"
    "       I.SEQUENCIAL_ITEM_SAIDA ID_ITEM_SAIDA_PRODUTO\n"
    "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_VEN.PRODUTO P, KORVA_MAT.MATERIAL M\n"
    " WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "   AND M.CODIGO_MATERIAL (+) = P.CODIGO_MATERIAL\n"
    "   AND I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
    " ORDER BY M.CODIGO_GRUPO, P.CODIGO_PRODUTO";

// Reads the items of the invoice, not lines kept for the order: the value bound to :seq_nota is
// the invoice's SEQUENCIAL_NOTA_SAIDA.
const std::string kItemPedido =
    "SELECT P.CODIGO_PRODUTO, NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO) DESCRICAO,\n"
    "       P.CODIGO_UNIDADE_MEDIDA, P.CLASSIFICACAO_FISCAL, I.CODIGO_SITUACAO_TRIBUTARIA,\n"
    "       I.QUANTIDADE, I.PESO PESO_LIQUIDO, I.VALOR_UNITARIO, I.VALOR_TOTAL, I.ALIQUOTA_ICMS,\n"
    "       I.ALIQUOTA_IPI, I.VALOR_IPI, I.SEQUENCIAL_PRODUTO\n"
    "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_VEN.PRODUTO P\n"
    " WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "   AND I.SEQUENCIAL_NOTA_SAIDA = :seq_nota\n"
    " ORDER BY P.CODIGO_PRODUTO";

// Titles of the invoice: linked to it, or to its order without an invoice;
// advances are settled already and not billed.
#define INVOICE_TITLES                                                              \
  "  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R,\n" \
  "       KORVA_MAT.NOTA_SAIDA N\n"                                                  \
  " WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"              \
  "   AND R.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"                               \
  "   AND NVL(R.SEQUENCIAL_NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA) = N.SEQUENCIAL_NOTA_SAIDA\n" \
  "   AND R.TITULO_ADIANTAMENTO = 0\n"                                               \
  "   AND N.SEQUENCIAL_NOTA_SAIDA = :Sequencial_Nota_Saida\n"                        \
  " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO"

// INVOICE_TITLES supplies everything from FROM to ORDER BY, so this query and kTituloNota pick the
// same titles in the same order. Its NVL lets a link without an invoice match any invoice of the
// order: with invoices 10 and 11, such a title shows under both, one linked to 10 only under 10.
const std::string kFatura =
    "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR,\n"
    "       T.DATA_EMISSAO, T.TIPO_COBRANCA\n" INVOICE_TITLES;

const std::string kTituloNota =
    "SELECT T.NUMERO_TITULO, T.VALOR VALOR_PARCELA, T.DATA_VENCIMENTO VENCIMENTO\n" INVOICE_TITLES;

// Takes only lines with ORIGEM 'F', while kObservacaoZivuduru has no such filter. Both return
// OBSERVACAO and SEQUENCIA, so either text can serve in Q_Observacao without a change to the code
// that reads it.
const std::string kObservacaoMetodoC =
    "SELECT O.OBSERVACAO, O.SEQUENCIA\n"
    "  FROM KORVA_MAT.OBSERVACAO_NOTA_SAIDA O\n"
    " WHERE O.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
    "   AND O.ORIGEM = 'F'\n"
    " ORDER BY O.SEQUENCIA";

// Distribution deliveries: the fiscal lines, the distribution lines and the
// delivery's own note.
const std::string kObservacaoZivuduru =
    "SELECT OBSERVACAO, SEQUENCIA FROM (\n"
    " SELECT O.OBSERVACAO, O.SEQUENCIA\n"
    "   FROM KORVA_MAT.OBSERVACAO_NOTA_SAIDA O\n"
    "  WHERE O.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
    " UNION ALL\n"
    " SELECT RO.OBSERVACAO, 99999 SEQUENCIA\n"
    "   FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.ROMANEIO RO\n"
    "  WHERE RO.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO\n"
    "    AND RO.OBSERVACAO IS NOT NULL\n"
    "    AND N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida)\n"
    " ORDER BY SEQUENCIA";

// A line of group 12 starts with "12 - ", and one without a group has the text alone: DECODE
// treats two nulls as equal, and Oracle adds nothing when it joins a null.
const std::string kObsSenquiro =
    "SELECT DECODE(O.SEQUENCIAL_GRUPO_ICMS, NULL, NULL, O.SEQUENCIAL_GRUPO_ICMS || ' - ') ||\n"
    "       O.OBSERVACAO OBSERVACAO, O.SEQUENCIAL_GRUPO_ICMS CODIGO_GRUPO_ICMS\n"
    "  FROM KORVA_MAT.OBSERVACAO_NOTA_SAIDA O\n"
    " WHERE O.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
    "   AND O.ORIGEM = 'F'\n"
    " ORDER BY O.SEQUENCIA";

const std::string kResumo =
    "SELECT R.CODIGO_NATUREZA_OPERACAO, R.BASE_CALCULO, R.ALIQUOTA, R.IMPOSTO_DEBITADO,\n"
    "       R.OBSERVACAO\n"
    "  FROM KORVA_FIS.RESUMO_NOTA_SAIDA R\n"
    " WHERE R.SEQUENCIAL_NOTA_SAIDA = :Sequencial_nota_saida\n"
    " ORDER BY R.CODIGO_NATUREZA_OPERACAO, R.ALIQUOTA";

// COUNT without GROUP BY returns one row even when nothing matches, so test QUANTIDADE against 0,
// not the result for being empty. Orders without an agent drop out in the join.
const std::string kVerificaZivuduru =
    "SELECT COUNT(*) QUANTIDADE\n"
    "  FROM KORVA_VEN.PEDIDO P, KORVA_FIN.REPRESENTANTE R\n"
    " WHERE R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
    "   AND R.TIPO_COMISSAO = 3\n"
    "   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO";

// Relies on the order's own flag and not on its agent, so it can differ from kVerificaZivuduru for
// the same delivery.
const std::string kVerificaDistribuicao =
    "SELECT COUNT(*) QUANTIDADE\n"
    "  FROM KORVA_VEN.PEDIDO P\n"
    " WHERE P.DISTRIBUICAO = 1\n"
    "   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO";

// Used by both kBaseDuplicata and kDuplicataSemTitulo, so bills with and without a title have the
// same customer columns. It closes the SELECT list, so FROM must follow it. The billing address
// comes beside the main one, and the choice is left to the reader.
#define BILL_CUSTOMER_COLUMNS                                                             \
  "       C.CODIGO_CLIENTE, C.RAZAO_SOCIAL NOME_CLIENTE, " ADDRESS("C") " ENDERECO_CLIENTE,\n" \
  "       C.BAIRRO BAIRRO_CLIENTE, C.CEP CEP_CLIENTE, C.TIPO_PESSOA, C.CGC CGC_CLIENTE,\n"  \
  "       C.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_CLIENTE, C.CIDADE CIDADE_CLIENTE,\n"      \
  "       C.UF UF_CLIENTE, C.ENDERECO_COBRANCA, C.BAIRRO_COBRANCA, C.CIDADE_COBRANCA,\n"    \
  "       C.UF_COBRANCA, C.CEP_COBRANCA\n"

// Has no ORDER BY, so that each user can add a selection and an order. Rows are per title, not per
// invoice: three instalments give three rows with the same VALOR_NOTA and their own VALOR. The
// 'CA' test is the one that kDuplicataSemTitulo reverses with NOT EXISTS.
const std::string kBaseDuplicata =
    "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.DATA_EMISSAO, T.NUMERO_TITULO, T.DATA_VENCIMENTO,\n"
    "       T.DESCONTO, T.VALOR, T.DATA_DESCONTO, T.OBSERVACAO OBSERVACAO_TITULO,\n"
    "       N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.CODIGO_EMPRESA, N.VALOR_TOTAL VALOR_NOTA,\n"
    "       N.SEQUENCIAL_ROMANEIO,\n" BILL_CUSTOMER_COLUMNS
    "  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R,\n"
    "       KORVA_MAT.NOTA_SAIDA N, KORVA_FIN.CLIENTE C\n"
    " WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
    "   AND R.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
    "   AND NVL(R.SEQUENCIAL_NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA) = N.SEQUENCIAL_NOTA_SAIDA\n"
    "   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
    "   AND T.TIPO_COBRANCA = 'CA'";

// The CHAVE 0 rows must be in place before this is opened; without them it returns nothing. The
// leading line break is needed because the base ends without one.
const std::string kImpressaoDuplicata =
    kBaseDuplicata +
    "\n   AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)"
    "\n ORDER BY N.NOTA_SAIDA, T.NUMERO_TITULO";

const std::string kImpressaoDuplicataSenquiro =
    kBaseDuplicata +
    "\n   AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)"
    "\n ORDER BY C.RAZAO_SOCIAL, T.DATA_VENCIMENTO, T.NUMERO_TITULO";

// One bill per selected invoice that has no collection title: the invoice's
// number and value, due on its issue date.
const std::string kDuplicataSemTitulo =
    "SELECT NULL SEQUENCIAL_TITULO_RECEBER, N.DATA_EMISSAO, TO_CHAR(N.NOTA_SAIDA) NUMERO_TITULO,\n"
    "       N.DATA_EMISSAO DATA_VENCIMENTO, 0 DESCONTO, N.VALOR_TOTAL VALOR, NULL DATA_DESCONTO,\n"
    "       NULL OBSERVACAO_TITULO, N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.CODIGO_EMPRESA,\n"
    "       N.VALOR_TOTAL VALOR_NOTA, N.SEQUENCIAL_ROMANEIO,\n" BILL_CUSTOMER_COLUMNS
    "  FROM KORVA_MAT.NOTA_SAIDA N, KORVA_FIN.CLIENTE C\n"
    " WHERE C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
    "   AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)\n"
    "   AND NOT EXISTS (SELECT 1\n"
    "                     FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R,\n"
    "                          KORVA_FIN.TITULO_RECEBER T\n"
    "                    WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
    "                      AND R.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
    "                      AND T.TIPO_COBRANCA = 'CA')\n"
    " ORDER BY N.NOTA_SAIDA";

// Reads one title by its key. The rows of kDuplicataSemTitulo have a null key, which equals
// nothing in SQL, so for them this returns no row.
const std::string kTituloObservacao =
    "SELECT T.OBSERVACAO\n"
    "  FROM KORVA_FIN.TITULO_RECEBER T\n"
    " WHERE T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER";

// The freight kind arrives as the item query's text ("1" / "2"): "+ 0" makes
// the comparison numeric whichever way it was bound.
const std::string kFrete =
    "SELECT DECODE(N.TIPO_FRETE, 'C', 1, 2) TIPO_FRETE, N.FRETE, N.VALOR_ICMS_FRETE,\n"
    "       DECODE(NVL(N.FRETE, 0), 0, 0, ROUND(N.VALOR_ICMS_FRETE * 100 / N.FRETE, 2)) ALIQUOTA_ICMS,\n"
    "       N.SEQUENCIAL_TRANSPORTADORA\n"
    "  FROM KORVA_MAT.NOTA_SAIDA N\n"
    " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
    "   AND DECODE(N.TIPO_FRETE, 'C', 1, 2) = :TIPO_FRETE + 0";

const std::string kParametros =
    "SELECT P.CODIGO_EMPRESA, P.CONTROLA_NUMERACAO_NOTA, P.SERIE, P.IMPRIME_FRETE_NOTA,\n"
    "       P.UTILIZA_SELO_FISCAL, P.PERCENTUAL_BASE, P.IMPRIME_TIPO_NOTA, P.IMPRIME_IPI_NOTA,\n"
    "       P.OBSERVACAO_ENTREGA\n"
    "  FROM KORVA_VEN.PARAMETROS P\n"
    " WHERE P.CODIGO_EMPRESA = :codigo_empresa";

// These are the weights stored on the invoice, not a sum over its items as in kNotaFarinha, so the
// two can differ.
const std::string kPesoNota =
    "SELECT N.PESO_LIQUIDO, N.PESO_BRUTO\n"
    "  FROM KORVA_MAT.NOTA_SAIDA N\n"
    " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA";

// Sets the company's state beside the customer's so that the two can be compared; UF_NOTA is null
// when the customer is missing.
const std::string kPesquisaEmpresa =
    "SELECT E.CODIGO_EMPRESA, E.UF UF_EMPRESA, C.UF UF_NOTA\n"
    "  FROM KORVA_MAT.NOTA_SAIDA N, KORVA_FIS.EMPRESA E, KORVA_FIN.CLIENTE C\n"
    " WHERE E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
    "   AND C.CODIGO_CLIENTE (+) = N.CODIGO_CLIENTE\n"
    "   AND N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA";

// Grouping splits nothing, as one invoice has one freight kind; SQL requires it because that
// column stands beside the sums. An invoice without items gives no row, not a row of zeros.
const std::string kNotaFarinha =
    "SELECT DECODE(N.TIPO_FRETE, 'C', 1, 2) TIPO_FRETE, SUM(I.QUANTIDADE) QUANTIDADE,\n"
    "       SUM(I.PESO) PESO_LIQUIDO, SUM(I.VALOR_TOTAL) VALOR_TOTAL\n"
    "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.NOTA_SAIDA N\n"
    " WHERE N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
    "   AND N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
    " GROUP BY DECODE(N.TIPO_FRETE, 'C', 1, 2)";

const std::string kVerificaPauta =
    "SELECT I.PRECO\n"
    "  FROM KORVA_VEN.ITEM_TABELA_PRECO I\n"
    " WHERE I.SEQUENCIAL_PRODUTO = :Sequencial_Produto\n"
    "   AND I.SEQUENCIAL_TABELA_PRECO = :Sequencial_Tabela_Preco";

// The ICMS rule of the product's tax group for the order's category and the
// customer's destination region.
const std::string kVerificaReducao =
    "SELECT IG.ALIQUOTA, IG.ALIQUOTA ALIQUOTA_ICMS, IG.PERCENTUAL_REDUCAO_BASE,\n"
    "       IG.CODIGO_SITUACAO_TRIBUTARIA\n"
    "  FROM KORVA_VEN.PEDIDO P, KORVA_FIN.CLIENTE C, KORVA_MAT.ESTADO ES,\n"
    "       KORVA_VEN.PRODUTO PR, KORVA_VEN.ITEM_GRUPO_ICMS IG\n"
    " WHERE C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
    "   AND ES.UF = C.UF\n"
    "   AND IG.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS\n"
    "   AND IG.DESTINO = ES.CODIGO_REGIAO_UF\n"
    "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "   AND PR.SEQUENCIAL_PRODUTO = :sequencial_produto\n"
    "   AND P.SEQUENCIAL_PEDIDO = :sequencial_pedido";

// Replaces the part of a title number before the dash and keeps the rest: with KORVA.POS giving
// the dash's position, '1490-2' and nota 1501 become '1501-2'. The length passed to SUBSTR may run
// past the end, so it just means the whole remainder. Titles of the order that are linked to no
// invoice are renumbered too. extra lands before the subquery's closing bracket, so it can only
// narrow the choice of titles.
#define TITLE_RENUMBERING(extra)                                                             \
  "  UPDATE /*PRG#4492*/ KORVA_FIN.TITULO_RECEBER T\n"                                        \
  "     SET T.NUMERO_TITULO = TO_CHAR(:nota) ||\n"                                            \
  "         SUBSTR(T.NUMERO_TITULO, KORVA.POS(T.NUMERO_TITULO, '-'), LENGTH(T.NUMERO_TITULO))\n" \
  "   WHERE T.SEQUENCIAL_TITULO_RECEBER IN\n"                                                 \
  "         (SELECT R.SEQUENCIAL_TITULO_RECEBER\n"                                            \
  "            FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"                              \
  "           WHERE R.SEQUENCIAL_PEDIDO = :sequencial_pedido\n"                               \
  "             AND NVL(R.SEQUENCIAL_NOTA_SAIDA, :sequencial_nota_saida) = :sequencial_nota_saida" \
  extra ");\n"

// The counter never goes backwards: a start number below it leaves it.
#define COUNTER_STEP                                                 \
  "  UPDATE /*PRG#4492*/ KORVA_MAT.NOTA_SAIDA_SEQUENCIA\n"           \
  "     SET SEQUENCIA_NOTA = GREATEST(NVL(SEQUENCIA_NOTA, 0), :nota)\n" \
  "   WHERE CODIGO_EMPRESA = :empresa;\n"

// Stamps the order and not the invoice, so an order with several invoices keeps the time of the
// last one written back. SYSDATE is the database server's clock.
#define ORDER_PRINTED                                     \
  "  UPDATE /*PRG#4492*/ KORVA_VEN.PEDIDO\n"              \
  "     SET DATA_IMPRESSAO_NOTA = SYSDATE\n"              \
  "   WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido;\n"

// The updates travel as one block and are committed together; if one raises an error, the COMMIT
// is not reached. That COMMIT ends the session's transaction, so other pending work of the session
// is committed with it. Empty extra text means that advance titles are renumbered too, unlike in
// kAtualizaNota. The current-account update skips rows that already hold the number, and a null
// DOCUMENTO fails the <> test and stays null.
const std::string kAtualizaNotaC =
    "BEGIN\n"
    "  UPDATE /*PRG#4492*/ KORVA_MAT.NOTA_SAIDA\n"
    "     SET SITUACAO = 'I', SERIE = :serie, ESPECIE = :especie, NOTA_SAIDA = :nota\n"
    "   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;\n"
    ORDER_PRINTED TITLE_RENUMBERING("") COUNTER_STEP
    "  UPDATE /*PRG#4492*/ KORVA_VEN.CONTA_CORRENTE_ENTIDADE\n"
    "     SET DOCUMENTO = TO_CHAR(:nota)\n"
    "   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
    "     AND DOCUMENTO <> TO_CHAR(:nota);\n"
    "  COMMIT;\n"
    "END;";

// Differs from kAtualizaNotaC in three ways: SERIE is fixed and ESPECIE is kept, only titles with
// TITULO_ADIANTAMENTO 0 are renumbered, and the current account is not touched. The extra
// condition opens with a line break because the macro text before it ends without one.
const std::string kAtualizaNota =
    "BEGIN\n"
    "  UPDATE /*PRG#4492*/ KORVA_MAT.NOTA_SAIDA\n"
    "     SET SITUACAO = 'I', SERIE = '1', NOTA_SAIDA = :nota\n"
    "   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;\n"
    ORDER_PRINTED TITLE_RENUMBERING("\n             AND R.TITULO_ADIANTAMENTO = 0") COUNTER_STEP
    "  COMMIT;\n"
    "END;";

// Leaves the invoice, the order and the counter alone. For a title with a dash, a second run with
// the same number changes nothing, as the remainder is kept.
const std::string kAtualizaTitulo =
    "BEGIN\n" TITLE_RENUMBERING("")
    "  COMMIT;\n"
    "END;";

// ---- The loose-invoice form ----

const std::string kAvulsaNotaSaida =
    "SELECT N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.CODIGO_EMPRESA, N.SITUACAO, N.SERIE,\n"
    "       N.ESPECIE, N.CODIGO_CLIENTE, C.RAZAO_SOCIAL NOME_CLIENTE, N.DATA_EMISSAO,\n"
    "       N.VALOR_TOTAL, N.ID_PROPRIEDADE_RURAL\n"
    "  FROM KORVA_MAT.NOTA_SAIDA N, KORVA_FIN.CLIENTE C\n"
    " WHERE C.CODIGO_CLIENTE (+) = N.CODIGO_CLIENTE\n"
    "   AND N.ORIGEM = 'M'\n"
    "   AND N.CODIGO_EMPRESA = :codigo_empresa\n"
    " ORDER BY N.NOTA_SAIDA";

// ADDRESS adds the number only when there is one: RUA A with 10 gives "RUA A, 10", with null just
// "RUA A".
const std::string kAvulsaEmpresa =
    "SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL NOME_EMPRESA, E.NOME_FANTASIA, E.CGC,\n"
    "       E.INSCRICAO_ESTADUAL, E.INSCRICAO_MUNICIPAL, " ADDRESS("E") " ENDERECO,\n"
    "       E.BAIRRO, E.CIDADE, E.UF, E.CEP, E.FONE\n"
    "  FROM KORVA_FIS.EMPRESA E\n"
    " WHERE E.CODIGO_EMPRESA = :codigo_empresa";

// Reads the CHAVE 3 rows that LooseSelection inserts, so it must be opened after them. ORIGEM 'M'
// is tested here as well, so the key of another kind of invoice gives no row. An invoice without a
// customer is kept. Rows come by invoice number, not in the order the keys were asked for.
const std::string kAvulsaNotaSaidaServico =
    "SELECT N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.CODIGO_EMPRESA, N.SITUACAO, N.SERIE,\n"
    "       N.ESPECIE, N.DATA_EMISSAO, N.VALOR_TOTAL, N.OBSERVACOES, N.CODIGO_NATUREZA_OPERACAO,\n"
    "       C.CODIGO_CLIENTE, C.RAZAO_SOCIAL NOME_CLIENTE, C.TIPO_PESSOA, C.CGC CGC_CLIENTE,\n"
    "       C.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_CLIENTE, " ADDRESS("C") " ENDERECO_CLIENTE,\n"
    "       C.BAIRRO BAIRRO_CLIENTE, C.CIDADE CIDADE_CLIENTE, C.UF UF_CLIENTE, C.CEP CEP_CLIENTE,\n"
    "       C.FONE FONE_CLIENTE\n"
    "  FROM KORVA_MAT.NOTA_SAIDA N, KORVA_FIN.CLIENTE C\n"
    " WHERE C.CODIGO_CLIENTE (+) = N.CODIGO_CLIENTE\n"
    "   AND N.ORIGEM = 'M'\n"
    "   AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 3)\n"
    " ORDER BY N.NOTA_SAIDA";

// Covers one invoice, so the key has to be bound again for each header row; sorting by the item
// key keeps the lines in a fixed order.
const std::string kAvulsaItens =
    "SELECT S.SEQUENCIAL_ITEM_SERVICO, S.CODIGO_SERVICO, S.DESCRICAO, S.QUANTIDADE,\n"
    "       S.VALOR_UNITARIO, S.VALOR_TOTAL\n"
    "  FROM KORVA_MAT.ITEM_NOTA_SERVICO S\n"
    " WHERE S.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
    " ORDER BY S.SEQUENCIAL_ITEM_SERVICO";

// Withheld taxes come together with the others, and RETIDO is returned but not filtered on, so
// code that adds up VALOR must look at it.
const std::string kAvulsaTributacao =
    "SELECT T.TIPO_TRIBUTO, T.BASE_CALCULO, T.ALIQUOTA, T.VALOR, T.RETIDO\n"
    "  FROM KORVA_FIS.TRIBUTACAO_SAIDA T\n"
    " WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
    " ORDER BY T.TIPO_TRIBUTO";

}  // namespace hostforms_sql

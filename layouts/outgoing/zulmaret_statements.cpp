// The statements of the Zulmaret layouts: their header SELECT (the host's list
// of keys is appended by the print sequence, after its validation), the
// customer's kind and the first title. Fixed text only; every value from
// outside is bound, and the key list reaches SQL only as validated numbers.
#include "layouts/outgoing/zulmaret_statements.h"

namespace {

// Customer data: the invoice's rural property when it has one. Customers
// abroad ("EX") print no postal code, state, phone, tax id or registration.
std::string DoCliente(const std::string& coluna_cliente, const std::string& coluna_propriedade,
                      bool vazio_no_exterior, const std::string& alias) {
  // For the city this gives DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL, NULL, C.CIDADE, PR.CIDADE).
  // Oracle's DECODE treats two nulls as equal, which is why the comparison works. An invoice with
  // a property takes the property's column even when that is null; there is no fallback to the
  // customer's.
  const std::string valor = "DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL, NULL, " + coluna_cliente +
                            ", " + coluna_propriedade + ")";
  // Each piece ends in a comma, so another column must always follow it in the SELECT.
  if (!vazio_no_exterior) return "       " + valor + " " + alias + ",\n";
  // The country test looks at the customer's own state, not the property's, so a customer abroad
  // gets a null here even when the invoice names a rural property.
  return "       DECODE(C.UF, 'EX', NULL, " + valor + ") " + alias + ",\n";
}

// The rural property's tax id: that of the party that owns it.
const char* const kCnpjPropriedade =
    "(SELECT E.CPF_CNPJ FROM KORVA_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = PR.ID_ENTIDADE)";

// The aliases are the contract with the field tables and functions of the layouts, which look the
// columns up by name. Renaming one here means renaming it there as well.
std::string TextoCabecalho(bool com_cnpj_propriedade) {
  std::string sql =
      "SELECT /*PRG#4492*/ NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA,\n"
      "       NOTA_SAIDA.SEQUENCIAL_PEDIDO, NOTA_SAIDA.SITUACAO, NOTA_SAIDA.CODIGO_EMPRESA,\n"
      "       NOTA_SAIDA.CODIGO_CLIENTE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n";
  sql += DoCliente("C.CGC", kCnpjPropriedade, true, "CGC_CLIENTE");
  sql += DoCliente("C.INSCRICAO_ESTADUAL", "PR.INSCRICAO_PRODUTOR", true, "INSCRICAO_ESTADUAL_CLIENTE");
  // The house number is added only when there is one: 10 appends ", 10", and a null appends
  // nothing. The property's address is taken as it stands.
  sql += DoCliente("C.ENDERECO || DECODE(C.NUMERO, NULL, NULL, ', ' || C.NUMERO)", "PR.ENDERECO",
                   false, "ENDERECO_CLIENTE");
  sql += DoCliente("C.BAIRRO", "PR.BAIRRO", false, "BAIRRO_CLIENTE");
  sql += DoCliente("C.CEP", "PR.CEP", true, "CEP_CLIENTE");
  sql += DoCliente("C.CIDADE", "PR.CIDADE", false, "CIDADE_CLIENTE");
  // Both sources are the customer's phone, so a property changes nothing here; the call serves
  // only to blank the phone of customers abroad.
  sql += DoCliente("C.FONE", "C.FONE", true, "FONE_CLIENTE");
  sql += DoCliente("C.UF", "PR.UF", true, "UF_CLIENTE");
  // The carrier is outer-joined, so an invoice without one still prints, with O PROPRIO as the
  // carrier's name. Freight type 'C' becomes '1' and everything else, null included, becomes '2'.
  sql +=
      "       NO.NOME DESCRICAO_NATUREZA_OPERACAO, NOTA_SAIDA.CODIGO_NATUREZA_OPERACAO,\n"
      "       NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.DATA_SAIDA, NOTA_SAIDA.HORA_SAIDA,\n"
      "       NOTA_SAIDA.OBSERVACAO_CORPO OBSERVACAO_NOTA, NOTA_SAIDA.OBSERVACOES,\n"
      "       NOTA_SAIDA.BASE_ICMS, NOTA_SAIDA.VALOR_ICMS IMPOSTO_ICMS,\n"
      "       NOTA_SAIDA.BASE_ICMS_SUBSTITUICAO,\n"
      "       NOTA_SAIDA.VALOR_ICMS_SUBSTITUICAO IMPOSTO_ICMS_SUBSTITUICAO,\n"
      "       NOTA_SAIDA.TOTAL_PRODUTOS, NOTA_SAIDA.FRETE, NOTA_SAIDA.VALOR_TOTAL,\n"
      "       P.TIPO_TRANSPORTE, NVL(T.RAZAO_SOCIAL, 'O PROPRIO') RAZAO_SOCIAL_TRANSPORTADORA,\n"
      "       DECODE(NOTA_SAIDA.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE, NOTA_SAIDA.PLACA_VEICULO,\n"
      "       T.UF UF_TRANSPORTADORA, T.CGC CGC_TRANSPORTADORA,\n"
      "       T.ENDERECO ENDERECO_TRANSPORTADORA, T.CIDADE CIDADE_TRANSPORTADORA,\n"
      "       T.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP, NOTA_SAIDA.QUANTIDADE_VOLUMES,\n"
      "       NOTA_SAIDA.ESPECIE_VOLUMES, P.NUMERO_PEDIDO, P.PEDIDO_CLIENTE PEDIDO_cliente,\n"
      "       NOTA_SAIDA.PESO_BRUTO, NOTA_SAIDA.PESO_LIQUIDO, NOTA_SAIDA.VALOR_ICMS_FRETE,\n"
      "       R.CODIGO_REPRESENTANTE || '-' || R.FANTASIA REPRESENTANTE_FANTASIA";
  // The list above ends without a comma, so this optional column brings its own in front.
  if (com_cnpj_propriedade)
    sql += std::string(",\n       ") + kCnpjPropriedade + " CNPJ_PR";
  // Only the carrier, the property and the nature of operation are outer joins. An invoice lacking
  // a match in any other table drops out of the result and is not printed, even where that table,
  // such as ROMANEIO, supplies no column. The text ends inside the WHERE clause, with no ORDER BY,
  // so that the key condition can be appended.
  sql +=
      "\n  FROM KORVA_MAT.NOTA_SAIDA NOTA_SAIDA, KORVA_VEN.PEDIDO P, KORVA_VEN.TRANSPORTADORA T,\n"
      "       KORVA_VEN.ROMANEIO RO, KORVA_FIN.CLIENTE C, KORVA_VEN.ENTIDADE EC,\n"
      "       KORVA_FIN.REPRESENTANTE R, KORVA_VEN.CATEGORIA_PEDIDO K,\n"
      "       KORVA_FIN.ESPECIE_COBRANCA EB, KORVA_COOP.PROPRIEDADE_RURAL PR,\n"
      "       KORVA_MAT.NATUREZA_OPERACAO NO\n"
      " WHERE P.SEQUENCIAL_PEDIDO = NOTA_SAIDA.SEQUENCIAL_PEDIDO\n"
      "   AND T.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA\n"
      "   AND RO.SEQUENCIAL_ROMANEIO = NOTA_SAIDA.SEQUENCIAL_ROMANEIO\n"
      "   AND C.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
      "   AND EC.ID_ENTIDADE = C.ID_ENTIDADE\n"
      "   AND R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
      "   AND K.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO\n"
      "   AND EB.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA\n"
      "   AND PR.ID_PROPRIEDADE_RURAL (+) = NOTA_SAIDA.ID_PROPRIEDADE_RURAL\n"
      "   AND NO.CODIGO_NATUREZA_OPERACAO (+) = NOTA_SAIDA.CODIGO_NATUREZA_OPERACAO";
  return sql;
}

}  // namespace

// The text is built once, and the returned reference stays valid for the rest of the program.
const std::string& TextoCabecalhoZulmaret() {
  static const std::string texto = TextoCabecalho(false);
  return texto;
}

const std::string& TextoCabecalhoZulmaretNovo() {
  static const std::string texto = TextoCabecalho(true);
  return texto;
}

std::string TextoTipoPessoaZulmaret() {
  return "select tipo_pessoa from korva_fin.cliente where codigo_cliente = :codigo_cliente";
}

// The order of the rows matters to PrimeiroTitulo, which reads only the first: sorted by due date,
// that is the earliest title.
std::string TextoTituloZulmaret() {
  return "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO,\n"
         "       T.DATA_VENCIMENTO DATA_VENCIMENTO, T.VALOR, R.SEQUENCIAL_NOTA_SAIDA\n"
         "  FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, KORVA_FIN.TITULO_RECEBER T,\n"
         "       KORVA.CONFIG_KORVA C\n"
         " WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
         "   AND R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
         " ORDER BY T.DATA_VENCIMENTO";
}

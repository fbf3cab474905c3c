// The statements of the return layouts, line by line as the layouts run them:
// the company lookup, the referenced invoices, the rural property, the header
// query (and the rural property's override of its address lines), the item
// query, the write-back block, in the standard texts and in the variants the
// layouts state against them (program tag, line order and blanks, columns
// left out).
#include "layouts/returns/return_queries.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

namespace {

// Gives a row for each outgoing invoice linked to the return, and EmpresaDaDevolucao reads the
// first. The guarded lookup replaces the whole first line, so a column added here must be added in
// TextoEmpresaDevolucao too.
const char* const kEmpresa[] = {
    " SELECT codigo_empresa",
    "  FROM KORVA_MAT.NOTA_SAIDA NS,",
    "       KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN",
    " WHERE NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA",
    "   AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE ",
};

// The same join as the company lookup, here for number and date. There is no ORDER BY, so the
// order of the invoices on the page is left to the database.
const char* const kNotasReferenciadas[] = {
    " SELECT NS.NOTA_SAIDA, NS.DATA_EMISSAO",
    "  FROM KORVA_MAT.NOTA_SAIDA NS,",
    "       KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN",
    " WHERE NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA",
    "   AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE ",
};

// The nvl calls turn an empty part into '0', so the reader gets a text for each column. That '0'
// is then also what LinhaPropriedade writes over the customer's own address part. The first line
// starts in small letters, which the tag search has to match.
const char* const kPropriedade[] = {
    "select nvl(endereco,'0') endereco, nvl(bairro,'0') bairro, nvl(cidade,'0') cidade, nvl(cep,'0') cep, nvl(uf,'0') uf, nvl(inscricao_produtor,'0') inscricao_produtor  from korva_coop.propriedade_rural",
    " where id_propriedade_rural  = :propriedade",
};

// TextoCabecalhoDevolucao names these lines by their place, counted from 1: 30 is TIPO_NOTA, 35 to
// 40 the address, 82 to 84 the last columns, 85 to 99 the tables and joins. A line added or
// removed shifts all the numbers after it. The carrier is outer joined, so a return without one
// still prints, with 'O PROPRIO' as its name. CONFIG_KORVA has no join condition, so a return
// gives one header row only while that table holds one row.
const char* const kCabecalho[] = {
    "SELECT DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE,",
    "       DEVOLUCAO_CLIENTE.SITUACAO SITUACAO_DEVOLUCAO,",
    "       NOTA_ENTRADA.OBSERVACOES,",
    "       NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA,",
    "       NOTA_ENTRADA.NOTA_ENTRADA,",
    "       NOTA_ENTRADA.CODIGO_EMPRESA,",
    "       NOTA_ENTRADA.CODIGO_FORNECEDOR,",
    "       NOTA_ENTRADA.ESPECIE,",
    "       NOTA_ENTRADA.SERIE,",
    "       NOTA_ENTRADA.DATA_ENTRADA,",
    "       NOTA_ENTRADA.DATA_EMISSAO,",
    "       TO_CHAR(SYSDATE,'HH24:MI:SS') HORA_ENTRADA,",
    "       NOTA_ENTRADA.TOTAL_PRODUTOS,",
    "       NOTA_ENTRADA.VALOR_TOTAL,",
    "       NOTA_ENTRADA.DESCONTOS DESCONTO,",
    "       NOTA_ENTRADA.FRETE,",
    "       NOTA_ENTRADA.DESPESAS_ACESSORIAS,",
    "       (SELECT SUM(DCI.QUANTIDADE) QTDE ",
    "          FROM KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM DCI, KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN ",
    "         WHERE DCI.ID_DEVOLUCAO_CLIENTE_NOTA = DCN.ID_DEVOLUCAO_CLIENTE_NOTA ",
    "           AND DCN.ID_DEVOLUCAO_CLIENTE      = DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE ",
    "       ) QUANTIDADE_VOLUMES,",
    "       NOTA_ENTRADA.ESPECIE_VOLUMES,",
    "       NOTA_ENTRADA.SITUACAO,",
    "       DECODE(NOTA_ENTRADA.TIPO_FRETE, 'C','1','2') TIPO_FRETE,",
    "       NOTA_ENTRADA.SEQUENCIAL_LANCAMENTO,",
    "       NOTA_ENTRADA.PESO_BRUTO,",
    "       NOTA_ENTRADA.PESO_LIQUIDO,",
    "       CLIENTE.CODIGO_CLIENTE,",
    "       DEVOLUCAO_CLIENTE.TIPO_NOTA,",
    "       CLIENTE.SEQUENCIAL_MODELO_ROTULO,",
    "       CLIENTE.SEQUENCIAL_REGIAO_VENDA,",
    "       ENTIDADE.CODIGO_ENTIDADE ||' - '|| ENTIDADE.NOME RAZAO_SOCIAL_CLIENTE, ",
    "       CLIENTE.NOME_FANTAZIA, ",
    "       CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO ENDERECO_CLIENTE, ",
    "       CLIENTE.BAIRRO BAIRRO_CLIENTE, ",
    "       DECODE(CLIENTE.UF,'EX','',CLIENTE.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE, ",
    "       CLIENTE.CIDADE CIDADE_CLIENTE, ",
    "       DECODE(CLIENTE.UF,'EX','',CLIENTE.CEP) CEP_CLIENTE, ",
    "       DECODE(CLIENTE.UF,'EX','',CLIENTE.UF) UF_CLIENTE, ",
    "       (CASE WHEN CONFIG_KORVA.CALCULO_FATURAMENTO IN ('METODO_C')                                                ",
    "             THEN  DECODE(ENTIDADE.UF,'EX','',TRANSLATE(ENTIDADE.CPF_CNPJ,'0123456789.-/','0123456789'))   ",
    "             ELSE  DECODE(CLIENTE.UF,'EX','',CLIENTE.CGC) END) CGC_CLIENTE,                                    ",
    "       CLIENTE.E_MAIL,",
    "       CLIENTE.FONE FONE_CLIENTE,",
    "       CLIENTE.FAX FAX_CLIENTE,",
    "       CLIENTE.CEP_COBRANCA,",
    "       CLIENTE.CIDADE_COBRANCA,",
    "       CLIENTE.CAIXA_POSTAL,",
    "       CLIENTE.ENDERECO_COBRANCA ||' '|| CLIENTE.NUMERO_COBRANCA  ENDERECO_COBRANCA,",
    "       CLIENTE.BAIRRO_COBRANCA,",
    "       CLIENTE.UF_COBRANCA,",
    "       CLIENTE.E_MAIL_COBRANCA,",
    "       CLIENTE.FONE_COBRANCA,",
    "       CLIENTE.FAX_COBRANCA,",
    "       CLIENTE.CAIXA_POSTAL_COBRANCA,",
    "       CLIENTE.TIPO_PESSOA,",
    "       CLIENTE.CGC_MATRIZ,",
    "       CLIENTE.CODIGO_CONTA_CONTABIL,",
    "       CLIENTE.SUFRAMA,",
    "       CLIENTE.LIMITE_CREDITO,",
    "       CLIENTE.ID_ENTIDADE,",
    "       CLIENTE.PONTO_REFERENCIA,",
    "       TIPO_CLIENTE.DESCRICAO RAMO_ATIVIDADE,",
    "       TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA,",
    "       (CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' ELSE TRANSPORTADORA.RAZAO_SOCIAL END) RAZAO_SOCIAL_TRANSPORTADORA,",
    "       TRANSPORTADORA.ENDERECO ||' '|| TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,",
    "       TRANSPORTADORA.BAIRRO  BAIRRO_TRANSPORTADORA,",
    "       TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,",
    "       TRANSPORTADORA.CEP CEP_TRANSPORTADORA,",
    "       TRANSPORTADORA.UF UF_TRANSPORTADORA,",
    "       TRANSPORTADORA.CGC CGC_TRANSPORTADORA,",
    "       TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,",
    "       TRANSPORTADORA.TELEFONE  FONE_TRANSPORTADORA,",
    "       TRANSPORTADORA.FAX  FAX_TRANSPORTADORA,",
    "       TRANSPORTADORA.PLACA_VEICULO,",
    "       KORVA_MAT.F_NATUREZA_OPERACAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) CODIGO_NATUREZA_OPERACAO,",
    "       NATUREZA_OPERACAO.NOME DESCRICAO_NATUREZA_OPERACAO,",
    "       KORVA_MAT.F_ALIQUOTA_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) ALIQUOTA_ICMS,",
    "       KORVA_MAT.F_BASE_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) BASE_ICMS,",
    "       KORVA_MAT.F_VALOR_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) IMPOSTO_ICMS,",
    "       KORVA_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_TOTAL_IPI, ",
    "       KORVA_FIS.BASE_ICMS_SUBSTITUICAO_ENTR(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) BASE_ICMS_SUBSTITUICAO, ",
    "       KORVA_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) IMPOSTO_ICMS_SUBSTITUICAO ",
    "  FROM KORVA.CONFIG_KORVA,",
    "       KORVA_VEN.TRANSPORTADORA,",
    "       KORVA_MAT.NATUREZA_OPERACAO,",
    "       KORVA_FIN.TIPO_CLIENTE,",
    "       KORVA_VEN.ENTIDADE,",
    "       KORVA_FIN.CLIENTE,",
    "       KORVA_MAT.NOTA_ENTRADA ,",
    "       KORVA_VEN.DEVOLUCAO_CLIENTE ",
    " WHERE TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA",
    "   AND NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO(+) = KORVA_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA)",
    "   AND TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+) = CLIENTE.SEQUENCIAL_TIPO_CLIENTE ",
    "   AND ENTIDADE.ID_ENTIDADE   = CLIENTE.ID_ENTIDADE ",
    "   AND CLIENTE.CODIGO_CLIENTE =  NOTA_ENTRADA.CODIGO_CLIENTE",
    "   AND NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = DEVOLUCAO_CLIENTE.SEQUENCIAL_NOTA_ENTRADA",
    "   AND DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE IN (select numero from korva.clausula_in where chave = 0)",
};

// The volumes of the return's referenced invoices.
const char* const kVolumes[] = {
    " SELECT SUM(ns.quantidade_volumes) volumes ",
    " FROM korva_mat.nota_saida ns, ",
    "      korva_ven.devolucao_cliente_nota dcn ",
    " WHERE dcn.id_devolucao_cliente = :id_devolucao_cliente ",
    " AND ns.sequencial_nota_saida =  dcn.sequencial_nota_saida ",
};

// The tables and joins of the header of the forms that read the entry
// invoice first (in place of the standard's from its FROM on).
const char* const kTabelasDaNotaEntrada[] = {
    "  FROM KORVA_MAT.NOTA_ENTRADA,",
    "       KORVA_FIN.CLIENTE,",
    "       KORVA_VEN.TRANSPORTADORA,",
    "       KORVA_FIN.TIPO_CLIENTE,",
    "       KORVA_VEN.DEVOLUCAO_CLIENTE,",
    "       KORVA.CONFIG_KORVA,                                                                         ",
    "       KORVA_VEN.ENTIDADE,                                                                         ",
    "       KORVA_MAT.NATUREZA_OPERACAO",
    " WHERE CLIENTE.CODIGO_CLIENTE =  NOTA_ENTRADA.CODIGO_CLIENTE",
    "   AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA",
    "   AND CLIENTE.SEQUENCIAL_TIPO_CLIENTE = TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+)",
    "   AND NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = DEVOLUCAO_CLIENTE.SEQUENCIAL_NOTA_ENTRADA",
    "   AND NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO(+) = KORVA_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA)",
    "   AND CLIENTE.ID_ENTIDADE(+) = ENTIDADE.ID_ENTIDADE                                           ",
    "   AND DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE IN (select numero from korva.clausula_in where chave = 0)",
};
// Its lines that name the configuration and the entity.
constexpr size_t kConfiguracao = 5, kEntidade = 6, kJuncaoEntidade = 13;

// Product rows, then the invoices' discounts as rows with a null product code. Ordering by column
// 11, the code, puts the discounts last, since Oracle sorts nulls last when ascending. Goods in
// 'KG' are valued by weight: 12.5 of PESO at 4.00 gives 50.00, whatever the quantity. The joins to
// the tax tables are inner, so an item needs a row for the customer's region and the order
// category to appear. LinhasItens and RamoObservacaoCorpo use these lines by number, from 1 to 70,
// so an added line shifts them.
const char* const kItens[] = {
    "SELECT DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM ID_DEVOLUCAO_CLIENTE_ITEM,",
    "       DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA ID_DEVOLUCAO_CLIENTE_NOTA,",
    "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO SEQUENCIAL_PRODUTO,",
    "       DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE QUANTIDADE,",
    "       DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO VALOR_UNITARIO,",
    "       DEVOLUCAO_CLIENTE_ITEM.CODIGO_ALMOXARIFADO CODIGO_ALMOXARIFADO,",
    "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_CONTA_CORRENTE SEQUENCIAL_CONTA_CORRENTE,",
    "       DEVOLUCAO_CLIENTE_ITEM.PESO PESO,",
    "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_CONTA_CORRENTE_CANC SEQUENCIAL_CONTA_CORRENTE_CANC,",
    "       DECODE(PRODUTO.CODIGO_UNIDADE_MEDIDA, 'KG', DEVOLUCAO_CLIENTE_ITEM.PESO * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO, DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO) VALOR_TOTAL_PRODUTO,",
    "       PRODUTO.CODIGO_PRODUTO CODIGO_PRODUTO,",
    "       PRODUTO.DESCRICAO_FATURAMENTO DESCRICAO_PRODUTO,",
    "       PRODUTO.CODIGO_UNIDADE_MEDIDA CODIGO_UNIDADE_MEDIDA,",
    "       PRODUTO.CLASSIFICACAO_FISCAL CLASSIFICACAO_FISCAL,",
    "       ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA CODIGO_SITUACAO_TRIBUTARIA,",
    "       ITEM_GRUPO_ICMS.OBSERVACAO OBSERVACAO,",
    "       PRODUTO.EMBALAGEM EMBALAGEM,",
    "       ITEM_SAIDA_PRODUTO.DESCONTO DESCONTO,",
    "       ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS,",
    "       NOTA_SAIDA.NOTA_SAIDA NOTA_SAIDA,",
    "       0 VALOR_DESCONTO",
    "  FROM KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM,",
    "       KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA,",
    "       KORVA_VEN.ITEM_SAIDA_PRODUTO,",
    "       KORVA_VEN.PRODUTO,",
    "       KORVA_FIN.CLIENTE,",
    "       KORVA_VEN.ITEM_GRUPO_ICMS,",
    "       KORVA_VEN.GRUPO_ICMS,",
    "       KORVA_MAT.ESTADO,",
    "       KORVA_MAT.NOTA_SAIDA",
    " WHERE DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA = DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE_NOTA",
    "   AND DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE      = :ID_DEVOLUCAO_CLIENTE",
    "   AND DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO        = PRODUTO.SEQUENCIAL_PRODUTO",
    "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA         = DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA",
    "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO            = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO",
    "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA         = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA",
    "   AND CLIENTE.CODIGO_CLIENTE                           = NOTA_SAIDA.CODIGO_CLIENTE",
    "   AND ESTADO.UF                                        = CLIENTE.UF",
    "   AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS                 = PRODUTO.SEQUENCIAL_GRUPO_ICMS",
    "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS            = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS",
    "   AND ITEM_GRUPO_ICMS.DESTINO                          = ESTADO.CODIGO_REGIAO_UF",
    "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO      = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO",
    "UNION ALL",
    "SELECT 0 ID_DEVOLUCAO_CLIENTE_ITEM,",
    "       0 ID_DEVOLUCAO_CLIENTE_NOTA,",
    "       0 SEQUENCIAL_PRODUTO,",
    "       0 QUANTIDADE,",
    "       0 VALOR_UNITARIO,",
    "       0 CODIGO_ALMOXARIFADO,",
    "       0 SEQUENCIAL_CONTA_CORRENTE,",
    "       0 PESO,",
    "       0 SEQUENCIAL_CONTA_CORRENTE_CANC,",
    "       0 VALOR_TOTAL_PRODUTO,",
    "       NULL CODIGO_PRODUTO,",
    "       DECODE(NSD.TIPO,'PR', 'DESCONTO PROMOCIONAL.....:  ','CO', 'DESCONTO CONCEDIDO.......:  ')||TRIM(TO_CHAR(NSD.PERCENTUAL,'990.00'))||'%' DESCRICAO_PRODUTO,",
    "       NULL CODIGO_UNIDADE_MEDIDA,",
    "       NULL CLASSIFICACAO_FISCAL,",
    "       NULL CODIGO_SITUACAO_TRIBUTARIA,",
    "       NULL OBSERVACAO,",
    "       NULL EMBALAGEM,",
    "       0 DESCONTO,",
    "       0 ALIQUOTA_ICMS,",
    "       0 NOTA_SAIDA,",
    "       NSD.VALOR VALOR_DESCONTO",
    "  FROM KORVA_MAT.NOTA_SAIDA_DESCONTO NSD,",
    "       KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN",
    " WHERE NSD.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA",
    "   AND NSD.TIPO                  <> 'ES'",
    "   AND DCN.ID_DEVOLUCAO_CLIENTE  = :ID_DEVOLUCAO_CLIENTE",
    "ORDER BY 11, 1",
};

// The item query of the layouts with their own entry-invoice header: the
// product rows alone, in item order.
const char* const kItensPorItem[] = {
    "SELECT DEVOLUCAO_CLIENTE_ITEM.*, ",
    "       DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO VALOR_TOTAL_PRODUTO, ",
    "       PRODUTO.CODIGO_PRODUTO, ",
    "       PRODUTO.DESCRICAO_FATURAMENTO DESCRICAO_PRODUTO, ",
    "       PRODUTO.CODIGO_UNIDADE_MEDIDA, ",
    "       PRODUTO.CLASSIFICACAO_FISCAL, ",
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
    "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA ",
    "   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE ",
    "   AND ESTADO.UF = CLIENTE.UF ",
    "   AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS ",
    "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS ",
    "   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF ",
    "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO ",
    " ORDER BY DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM, PRODUTO.DESCRICAO_FATURAMENTO ",
};

// One PL/SQL block marks the return as printed with its number and moves the company's counter, so
// both changes are committed together. TextoGravacaoDevolucao changes the first, seventh and ninth
// lines by index; the counter's SET line is replaced on each call, so a change to it belongs
// there.
const char* const kGravacao[] = {
    " BEGIN  ",
    "  UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE  ",
    "         SET SITUACAO = 'I', ",
    "             NUMERO_NOTA_ENTRADA = :nota ",
    "   WHERE ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE; ",
    " UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA ",
    "    SET SEQUENCIA_NOTA = :nota     ",
    "  WHERE CODIGO_EMPRESA = :empresa; ",
    " COMMIT;       ",
    " END;          ",
};

// N is taken from the array itself, so a table can grow without a count to keep in step.
template <size_t N>
std::vector<std::string> Linhas(const char* const (&texto)[N]) {
  // The copy lets each variant edit its lines while the shared table stays as it is for the next
  // call.
  return std::vector<std::string>(texto, texto + N);
}

// Puts a line break between lines and none at the end. An empty line in the middle keeps its place
// as a blank line, which is what a left-out COMMIT becomes.
std::string Junta(const std::vector<std::string>& linhas) {
  std::string texto;
  for (const std::string& linha : linhas) {
    if (!texto.empty()) texto += "\n";
    texto += linha;
  }
  return texto;
}

// The tag goes after the first word of the first line ("SELECT ", "select ",
// "BEGIN  ").
std::string ComEtiqueta(std::string linha, const std::string& palavra, const std::string& etiqueta) {
  // Without a tag the line stays exactly as it is, with no extra blank.
  if (etiqueta.empty()) return linha;
  const size_t em = linha.find(palavra);
  // The search minds capitals and blanks, so a first word that does not match leaves the statement
  // untagged but still valid.
  if (em == std::string::npos) return linha;
  return linha.insert(em + palavra.size(), etiqueta + (palavra.back() == ' ' ? " " : ""));
}

// An SQL string literal: enclosed in single quotes, inner quotes doubled.
std::string Literal(const std::string& valor) {
  std::string texto = "'";
  for (char c : valor) {
    texto += c;
    // The second quote follows the first at once: D'OESTE comes out as 'D''OESTE', so the quote
    // does not end the literal early.
    if (c == '\'') texto += '\'';
  }
  return texto + "'";
}

// The rural property's value for the header's `n`-th address line (0 to 5).
std::string LinhaPropriedade(const TPropriedadeRural& propriedade, int n) {
  const std::pair<const std::string*, const char*> campos[] = {
      {&propriedade.endereco, " ENDERECO_CLIENTE,"},
      {&propriedade.bairro, " BAIRRO_CLIENTE,"},
      {&propriedade.inscricao_produtor, " INSCRICAO_ESTADUAL_CLIENTE,"},
      {&propriedade.cidade, " CIDADE_CLIENTE,"},
      {&propriedade.cep, " CEP_CLIENTE,"},
      {&propriedade.uf, " UF_CLIENTE,"},
  };
  // `n` is not checked; the caller passes the line number less 35, which stays between 0 and 5.
  return Literal(*campos[n].first) + campos[n].second;
}

}  // namespace

// The two lookups differ in their first line alone. The guarded one carries a tag of its own, so
// `etiqueta` has no effect on it.
std::string TextoEmpresaDevolucao(bool guardada, const std::string& etiqueta) {
  std::vector<std::string> linhas = Linhas(kEmpresa);
  if (guardada) linhas[0] = " SELECT /*PRG #7956*/ codigo_empresa";
  else linhas[0] = ComEtiqueta(linhas[0], "SELECT ", etiqueta);
  return Junta(linhas);
}

std::string TextoNotasReferenciadas(const TTextosDevolucao& textos) {
  std::vector<std::string> linhas = Linhas(kNotasReferenciadas);
  linhas[0] = ComEtiqueta(linhas[0], "SELECT ", textos.etiqueta);
  // The indent starts at the second line, because the first was already given its tag and keeps
  // its own margin.
  if (textos.referenciadas_recuadas)
    for (size_t n = 1; n < linhas.size(); ++n) linhas[n] = " " + linhas[n];
  return Junta(linhas);
}

std::string TextoVolumesReferenciadas(const std::string& etiqueta) {
  std::vector<std::string> linhas = Linhas(kVolumes);
  linhas[0] = ComEtiqueta(linhas[0], "SELECT ", etiqueta);
  // Ends with a line break, unlike the texts that come straight from Junta. The SUM gives one row
  // in any case, with a null when the return has no linked invoice.
  return Junta(linhas) + "\n";
}

std::string TextoPropriedadeRural(const TTextosDevolucao& textos) {
  std::vector<std::string> linhas = Linhas(kPropriedade);
  // The word is in small letters here to match the table's first line; "SELECT " would not be
  // found and the tag would be lost.
  linhas[0] = ComEtiqueta(linhas[0], "select ", textos.etiqueta);
  return Junta(linhas);
}

std::string TextoCabecalhoDevolucao(const TTextosDevolucao& textos,
                                    const TPropriedadeRural* propriedade) {
  // Lines with their numbers in the standard text, so that each variant
  // names the lines it changes as the layouts state them.
  std::vector<std::pair<int, std::string>> linhas;
  int numero = 0;
  // The number stays with its pair when lines are moved later, so the final loop can still tell
  // which line it holds.
  for (const char* linha : kCabecalho) linhas.emplace_back(++numero, linha);
  // Reaches a line by its place, not by its stored number, so it is right only while the two
  // agree. The moves further down touch places 10 to 12 and 29 to 30; the edits after them use 60
  // and 82, which stay where they were. No line is added to the vector after the loop above, so
  // the references stay valid.
  auto linha = [&](int n) -> std::string& { return linhas[static_cast<size_t>(n - 1)].second; };

  linha(1) = ComEtiqueta(linha(1), "SELECT ", textos.etiqueta);
  if (textos.ordem_plantas) {
    // TIPO_NOTA after the label model and the sales region; address lines
    // indented by four blanks.
    const std::string tipo_nota = linha(30);
    // Only the texts move, not the numbers: 30 now holds the label model, 31 the sales region and
    // 32 TIPO_NOTA. That is why the last loop looks for TIPO_NOTA by its text.
    linha(30) = linha(31);
    linha(31) = linha(32);
    linha(32) = tipo_nota;
    for (int n = 35; n <= 40; ++n) linha(n) = "    " + linha(n).substr(7);
    linha(82) = "       KORVA_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_TOTAL_IPI,";
  }
  if (propriedade)
    for (int n = 35; n <= 40; ++n) linha(n) = LinhaPropriedade(*propriedade, n - 35);
  // The column changes its name as well, from OBSERVACOES to OBSERVACAO, so a layout with this
  // option must read the latter.
  if (textos.observacao_da_devolucao) linha(3) = "       DEVOLUCAO_CLIENTE.OBSERVACAO,";
  if (textos.tipo_nota_apos_observacao) linha(3) += "\n       DEVOLUCAO_CLIENTE.TIPO_NOTA,";
  std::set<int> fora;  // lines left out
  if (textos.tabelas_da_nota_entrada) {
    // Takes off the blanks after the comma or the last column: "VALOR_TOTAL_IPI, " ends at its
    // comma.
    for (int n = 82; n <= 84; ++n) linha(n).erase(linha(n).find_last_not_of(' ') + 1);
    const bool cadastro = textos.cliente_do_cadastro;
    // The customer's name and tax id come from CLIENTE itself, so the statement no longer needs
    // the entity or the configuration.
    if (cadastro) {
      linha(33) = "       CLIENTE.RAZAO_SOCIAL  RAZAO_SOCIAL_CLIENTE,";
      linha(34) = "       CLIENTE.NOME_FANTAZIA,";
      linha(41) = "       CLIENTE.CGC    CGC_CLIENTE,";
      fora.insert({18, 42, 43, 47, 48, 50, 51, 52, 53, 54, 55, 56});
    } else {
      // Keeps the column for code that reads it by name, with 0 in place of the summed quantity.
      linha(18) = "       0 QUANTIDADE_VOLUMES,";
    }
    fora.insert({19, 20, 21, 22});
    std::vector<std::string> tabelas;
    // With the customer's own data, the configuration, the entity and the join between entity and
    // customer are skipped together; leaving in a table without its join would multiply the rows.
    for (size_t i = 0; i < std::size(kTabelasDaNotaEntrada); ++i)
      if (!cadastro || (i != kConfiguracao && i != kEntidade && i != kJuncaoEntidade))
        tabelas.push_back(kTabelasDaNotaEntrada[i]);
    // The order is by invoice number, then by return. The text goes after the last condition, as
    // ORDER BY must close the statement.
    if (cadastro) tabelas.push_back("ORDER BY NOTA_ENTRADA.NOTA_ENTRADA, DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE  ");
    linha(85) = Junta(tabelas);
    for (int n = 86; n <= 99; ++n) fora.insert(n);
  }
  if (textos.enderecos_espacados) {
    // Differs from the standard line by one blank before the comma, and the next by one blank
    // before the alias; the columns read are the same.
    linha(50) = "       CLIENTE.ENDERECO_COBRANCA ||' '|| CLIENTE.NUMERO_COBRANCA  ENDERECO_COBRANCA ,";
    linha(67) = "       TRANSPORTADORA.ENDERECO ||' '|| TRANSPORTADORA.NUMERO  ENDERECO_TRANSPORTADORA,";
  }
  if (textos.tipo_pessoa_transportadora) {
    linha(50) = "       CLIENTE.ENDERECO_COBRANCA ||' '|| CLIENTE.NUMERO_COBRANCA ENDERECO_COBRANCA,";
    // ENTIDADE is already in the statement for the customer, so the carrier's entity is a second
    // use of the table under its own alias.
    linha(64) += "\n       ENTIDADE_TRANSPORTADORA.TIPO_ENTIDADE TIPO_PESSOA_TRANSP,";
    linha(91) = "       KORVA_MAT.NOTA_ENTRADA,";
    linha(92) = "       KORVA_VEN.DEVOLUCAO_CLIENTE,\n       KORVA_VEN.ENTIDADE ENTIDADE_TRANSPORTADORA ";
    // The outer join keeps returns whose carrier has no entity, or that have no carrier;
    // TIPO_PESSOA_TRANSP is then null.
    linha(98) += "\n   AND TRANSPORTADORA.ID_ENTIDADE                    = ENTIDADE_TRANSPORTADORA.ID_ENTIDADE (+) ";
  }
  if (textos.hora_apos_serie) {
    linha(3) += " ";
    std::rotate(linhas.begin() + 9, linhas.begin() + 11, linhas.begin() + 12);
  }
  if (textos.tipo_nota_antes_cliente) {
    const auto tipo = std::find_if(linhas.begin(), linhas.end(), [](const auto& l) { return l.first == 30; });
    const auto cliente = std::find_if(linhas.begin(), linhas.end(), [](const auto& l) { return l.first == 29; });
    // Brings number 30 in front of number 29 and moves the lines between them, if any, down by
    // one. It relies on 29 standing ahead of 30 in the list, which the earlier steps keep.
    std::rotate(cliente, tipo, tipo + 1);
  }
  if (textos.validade_suframa) linha(60) += "\n       CLIENTE.DATA_VALIDADE_SUFRAMA,";
  if (textos.sem_substituicao)
    linha(82) = "       KORVA_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_TOTAL_IPI";

  std::vector<std::string> texto;
  const std::string tipo_nota = kCabecalho[29];
  for (const auto& [n, conteudo] : linhas) {
    if (fora.count(n)) continue;
    if (textos.sem_substituicao && (n == 83 || n == 84)) continue;
    if (textos.sem_hora_tipo && (n == 12 || conteudo == tipo_nota)) continue;
    texto.push_back(conteudo);
  }
  return Junta(texto);
}

namespace {

// One branch of the body observation (`parte` 0 to 2): the characters from
// 130 * parte + 1, of an observation longer than 130 * parte.
std::vector<std::string> RamoObservacaoCorpo(int parte, bool ipi) {
  // An observation of 300 characters gives three rows, of 130, 130 and 40: `parte` 1 starts at 131
  // and asks for a length over 130, `parte` 2 starts at 261 and asks for over 260. Together the
  // three branches reach character 390.
  const bool primeira = parte == 0;
  std::vector<std::string> r = {"UNION ALL", "SELECT 0 ID_DEVOLUCAO_CLIENTE_ITEM,"};
  // Takes the zero and null columns of the discount branch as they stand, from
  // ID_DEVOLUCAO_CLIENTE_NOTA to CODIGO_PRODUTO. Each branch of a UNION ALL must have the same
  // columns in the same order, so a column added to the item query must also fall inside these
  // ranges or be added here.
  for (int n = 45; n <= 54; ++n) r.push_back(kItens[n - 1]);
  r.push_back("       NULL DESCRICAO_PRODUTO,");
  for (int n = 56; n <= 58; ++n) r.push_back(kItens[n - 1]);
  // The text goes in the OBSERVACAO column, with code and description null, so these rows sort
  // after the products.
  r.push_back("       SUBSTR(N.OBSERVACOES_CORPO," + std::to_string(1 + 130 * parte) + ",130) OBSERVACAO,");
  for (int n = 60; n <= 63; ++n) {
    r.push_back(kItens[n - 1]);
    // The two IPI columns come after number 62, the ICMS rate, the same place that LinhasItens
    // gives them in the other branches.
    if (ipi && n == 62) {
      r.push_back("       0 VALOR_IPI,");
      r.push_back("       0 ALIQUOTA_IPI,");
    }
  }
  // The blanks at the ends of this and the following lines vary with `parte`; they change the
  // statement's text, not what it returns.
  r.push_back(parte == 1 ? "       0 VALOR_DESCONTO " : "       0 VALOR_DESCONTO");
  r.push_back("  FROM KORVA_MAT.NOTA_SAIDA N,");
  r.push_back("       KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN ");
  r.push_back(primeira ? " WHERE N.SEQUENCIAL_NOTA_SAIDA   = DCN.SEQUENCIAL_NOTA_SAIDA "
                       : " WHERE N.SEQUENCIAL_NOTA_SAIDA   = DCN.SEQUENCIAL_NOTA_SAIDA");
  r.push_back(primeira ? "   AND DCN.ID_DEVOLUCAO_CLIENTE  = :ID_DEVOLUCAO_CLIENTE "
                       : "   AND DCN.ID_DEVOLUCAO_CLIENTE  = :ID_DEVOLUCAO_CLIENTE");
  r.push_back(parte == 2 ? "   AND N.OBSERVACOES_CORPO IS NOT NULL" : "   AND N.OBSERVACOES_CORPO IS NOT NULL ");
  // The first branch needs no length test, as the test for a non-null observation already covers
  // it; the others would add an empty row without theirs.
  if (!primeira) r.push_back("   AND LENGTH(N.OBSERVACOES_CORPO) > " + std::to_string(130 * parte));
  return r;
}

// The item query's lines with the regime's ICMS note and the IPI columns,
// and the body observation's branches before its order.
std::vector<std::string> LinhasItens(const TTextosDevolucao& textos) {
  // Walks the standard lines once by number and adds or swaps lines around the ones it knows: 16
  // the note, 19 and 62 the ICMS rate of each branch, 70 the order.
  std::vector<std::string> linhas;
  int numero = 0;
  for (const char* linha : kItens) {
    ++numero;
    if (numero == 70 && textos.observacoes_corpo)
      for (int parte = 0; parte < 3; ++parte)
        for (std::string& ramo : RamoObservacaoCorpo(parte, textos.ipi_por_regime)) linhas.push_back(std::move(ramo));
    // Under the regime the item's note is given only if the customer has the regime flag at 1 too,
    // else null; an item whose own flag is not 1 keeps its note. The three lines make one column,
    // still named OBSERVACAO, and `continue` keeps the standard one out.
    if (textos.ipi_por_regime && numero == 16) {
      linhas.push_back("       DECODE( ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113, 1,                ");
      linhas.push_back("                DECODE( CLIENTE.REGIME_RICMS_DECRETO_49113, 1,                ");
      linhas.push_back("                        ITEM_GRUPO_ICMS.OBSERVACAO, NULL ), ITEM_GRUPO_ICMS.OBSERVACAO) OBSERVACAO, ");
      continue;
    }
    linhas.push_back(linha);
    // Added after column 19, so CODIGO_PRODUTO is still column 11 and the ORDER BY by position
    // stays right.
    if (textos.ipi_por_regime && numero == 19) {
      linhas.push_back("       ITEM_SAIDA_PRODUTO.VALOR_IPI,");
      linhas.push_back("       PRODUTO.ALIQUOTA_IPI,");
    }
    // The discount branch gets zeros in the same two places, so that both sides of the UNION ALL
    // have 23 columns.
    if (textos.ipi_por_regime && numero == 62) {
      linhas.push_back("       0 VALOR_IPI,");
      linhas.push_back("       0 ALIQUOTA_IPI,");
    }
  }
  return linhas;
}

}  // namespace

std::string TextoItensDevolucao(const TTextosDevolucao& textos) {
  std::vector<std::string> linhas = LinhasItens(textos);
  // The tag goes on the first line before the text is wrapped, so with the count it stands inside
  // the view and not at the start of the statement.
  linhas[0] = ComEtiqueta(linhas[0], "SELECT ", textos.etiqueta);
  if (!textos.itens_com_contagem) return Junta(linhas);
  // One line: the statement without its order, as the inline view I.
  linhas.pop_back();
  // The window count puts the total of rows on each row, discount and observation rows included,
  // so the number is known without reading to the end.
  std::string texto = "SELECT I.*,        COUNT(1) Over() QTD_ITENS   FROM(         ";
  for (const std::string& linha : linhas) texto += linha + "        ";
  // The view has lost the standard order, so the outer statement sets its own, by description and
  // then by the return's invoice. The columns are named, as their places are those of the view.
  return texto + "       ) I  ORDER BY DESCRICAO_PRODUTO, ID_DEVOLUCAO_CLIENTE_NOTA";
}

std::string TextoGravacaoDevolucao(const TTextosDevolucao& textos, bool com_commit) {
  std::vector<std::string> linhas = Linhas(kGravacao);
  // Blanks the line instead of removing it, so that the index used for the counter below stays
  // right. The caller then has to commit.
  if (!com_commit) linhas[8] = "";
  linhas[0] = ComEtiqueta(linhas[0], "BEGIN  ", textos.etiqueta);
  // The company's counter only ever rises: a layout that prints the entry
  // invoice's stored (older) number leaves a higher counter as it is.
  linhas[6] = "    SET SEQUENCIA_NOTA = GREATEST(NVL(SEQUENCIA_NOTA, 0), :nota)     ";
  // For a counter at 1500, a :nota of 1480 leaves 1500 and one of 1501 sets 1501. NVL is needed
  // because Oracle's GREATEST gives null when one of its values is null, which would keep an empty
  // counter empty.
  return Junta(linhas);
}

// Adapts the product-only statement to the chosen options and gives the text with a line break
// after each line, the last included.
std::string TextoItensPorItem(const TItensPorItem& itens) {
  std::vector<std::string> linhas = Linhas(kItensPorItem);
  // Finds a line by its full text, trailing blank included. The texts below must match the table
  // character by character, since a miss gives the end position, which is then written to or
  // stepped past. It is called anew for each insertion because inserting can move the vector's
  // storage.
  auto em = [&](const char* conteudo) { return std::find(linhas.begin(), linhas.end(), conteudo); };
  if (itens.ipi)
    linhas.insert(em("       ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS, ") + 1,
                  {"       ITEM_SAIDA_PRODUTO.ALIQUOTA_IPI, ", "       ITEM_SAIDA_PRODUTO.VALOR_IPI, "});
  // Shows the code of the fiscal classification table in place of the product's own column. The
  // steps depend on each other: the line is replaced first, then found by its new text to put the
  // IPI rate ahead of it.
  if (itens.classificacao_fiscal) {
    *em("       PRODUTO.CLASSIFICACAO_FISCAL, ") = "       CLASSIFICACAO_FISCAL.CODIGO_CLASSIFICACAO, ";
    linhas.insert(em("       CLASSIFICACAO_FISCAL.CODIGO_CLASSIFICACAO, "), "       PRODUTO.ALIQUOTA_IPI, ");
    // The table and its join must be added as a pair. The join is outer, so a product without a
    // classification keeps its row, with a null code.
    linhas.insert(em("       KORVA_VEN.PRODUTO, ") + 1, "       KORVA_FIS.CLASSIFICACAO_FISCAL, ");
    linhas.insert(em("   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO ") + 1,
                  "   AND CLASSIFICACAO_FISCAL.ID_CLASSIFICACAO_FISCAL (+) = PRODUTO.ID_CLASSIFICACAO_FISCAL ");
    // Relies on ORDER BY being the last line, which holds because the insertions above fall before
    // it.
    linhas.back() = " ORDER BY PRODUTO.CODIGO_PRODUTO";
  }
  // Replaces the total by index, which is still 1 here since the other options insert further
  // down. As in the standard item query, goods in 'KG' are then valued by weight and the others by
  // quantity.
  if (itens.total_pelo_peso)
    linhas[1] =
        "       DECODE(PRODUTO.CODIGO_UNIDADE_MEDIDA, 'KG', DEVOLUCAO_CLIENTE_ITEM.PESO * "
        "DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO, DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * "
        "DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO) VALOR_TOTAL_PRODUTO, ";
  std::string texto;
  for (const std::string& linha : linhas) texto += linha + "\n";
  return texto;
}

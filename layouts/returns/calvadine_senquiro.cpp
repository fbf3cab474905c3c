// The statements of the Calvadine and Senquiro return layouts (see
// calvadine_senquiro.h). Fixed text only; the return's key is bound.
#include "layouts/returns/calvadine_senquiro.h"

#include <iterator>

#include "layouts/common/layout_query.h"
#include "platform/db/query.h"

namespace {

const char* const kCabecalho[] = {
    "SELECT DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE,",
    "       DEVOLUCAO_CLIENTE.SITUACAO SITUACAO_DEVOLUCAO,",
    "       DEVOLUCAO_CLIENTE.OBSERVACAO,",
    "       NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA,",
    "       NOTA_ENTRADA.NOTA_ENTRADA,",
    "       NOTA_ENTRADA.CODIGO_EMPRESA,",
    "       NOTA_ENTRADA.CODIGO_FORNECEDOR,",
    "       NOTA_ENTRADA.ESPECIE,",
    "       NOTA_ENTRADA.SERIE,",
    "       NOTA_ENTRADA.DATA_ENTRADA,",
    "       NOTA_ENTRADA.DATA_EMISSAO,",
    "       NOTA_ENTRADA.TOTAL_PRODUTOS,",
    "       NOTA_ENTRADA.VALOR_TOTAL,",
    "       NOTA_ENTRADA.DESCONTOS DESCONTO,",
    "       NOTA_ENTRADA.FRETE,",
    "       NOTA_ENTRADA.DESPESAS_ACESSORIAS,",
    "       NOTA_ENTRADA.ESPECIE_VOLUMES,",
    "       NOTA_ENTRADA.SITUACAO,",
    "       DECODE(NOTA_ENTRADA.TIPO_FRETE, 'C','1','2') TIPO_FRETE,",
    "       NOTA_ENTRADA.SEQUENCIAL_LANCAMENTO,",
    "       NOTA_ENTRADA.PESO_BRUTO,",
    "       NOTA_ENTRADA.PESO_LIQUIDO,",
    "       CLIENTE.CODIGO_CLIENTE,",
    "       CLIENTE.SEQUENCIAL_MODELO_ROTULO,",
    "       CLIENTE.SEQUENCIAL_REGIAO_VENDA,",
    "       CLIENTE.RAZAO_SOCIAL  RAZAO_SOCIAL_CLIENTE,",
    "       CLIENTE.NOME_FANTAZIA,",
    "       CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO ENDERECO_CLIENTE, ",
    "       CLIENTE.BAIRRO BAIRRO_CLIENTE, ",
    "       DECODE(CLIENTE.UF,'EX','',CLIENTE.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE, ",
    "       CLIENTE.CIDADE CIDADE_CLIENTE, ",
    "       DECODE(CLIENTE.UF,'EX','',CLIENTE.CEP) CEP_CLIENTE, ",
    "       DECODE(CLIENTE.UF,'EX','',CLIENTE.UF) UF_CLIENTE, ",
    "       CLIENTE.CGC    CGC_CLIENTE,",
    "       CLIENTE.E_MAIL,",
    "       CLIENTE.FONE FONE_CLIENTE,",
    "       CLIENTE.FAX FAX_CLIENTE,",
    "       CLIENTE.CAIXA_POSTAL,",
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
    "       KORVA_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_TOTAL_IPI",
    "  FROM KORVA_MAT.NOTA_ENTRADA,",
    "       KORVA_FIN.CLIENTE,",
    "       KORVA_VEN.TRANSPORTADORA,",
    "       KORVA_FIN.TIPO_CLIENTE,",
    "       KORVA_VEN.DEVOLUCAO_CLIENTE,",
    "       KORVA_MAT.NATUREZA_OPERACAO",
    " WHERE CLIENTE.CODIGO_CLIENTE =  NOTA_ENTRADA.CODIGO_CLIENTE",
    "   AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA",
    "   AND CLIENTE.SEQUENCIAL_TIPO_CLIENTE = TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+)",
    "   AND NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = DEVOLUCAO_CLIENTE.SEQUENCIAL_NOTA_ENTRADA",
    "   AND NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO(+) = KORVA_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA)",
    "   AND DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE IN (select numero from korva.clausula_in where chave = 0)",
    "ORDER BY NOTA_ENTRADA.NOTA_ENTRADA, DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE  ",
};

const char* const kVolumes[] = {
    " SELECT SUM(ns.quantidade_volumes) volumes ",
    " FROM korva_mat.nota_saida ns, ",
    "      korva_ven.devolucao_cliente_nota dcn ",
    " WHERE dcn.id_devolucao_cliente = :id_devolucao_cliente ",
    " AND ns.sequencial_nota_saida =  dcn.sequencial_nota_saida ",
};

// `linha` with `etiqueta` after its first occurrence of `palavra`.
std::string ComEtiqueta(std::string linha, const std::string& palavra, const std::string& etiqueta) {
  if (etiqueta.empty()) return linha;
  return linha.insert(linha.find(palavra) + palavra.size(), etiqueta + " ");
}

}  // namespace

std::string TextoCabecalhoCalvadineSenquiro(const std::string& etiqueta, bool tipo_nota) {
  std::string texto;
  for (size_t i = 0; i < std::size(kCabecalho); ++i) {
    texto += (i == 0 ? ComEtiqueta(kCabecalho[i], "SELECT ", etiqueta) : std::string(kCabecalho[i])) + "\n";
    if (tipo_nota && i == 2) texto += "       DEVOLUCAO_CLIENTE.TIPO_NOTA,\n";
  }
  return texto;
}

std::string VolumesCalvadineSenquiro(const TQuery& cabecalho, const std::string& etiqueta) {
  std::string texto;
  for (size_t i = 0; i < std::size(kVolumes); ++i)
    texto += (i == 0 ? ComEtiqueta(kVolumes[i], "SELECT ", etiqueta) : std::string(kVolumes[i])) + "\n";
  auto volumes = QueryDoLayout(texto);
  volumes->ParamByName("id_devolucao_cliente")->SetAsFloat(cabecalho.FieldByName("ID_DEVOLUCAO_CLIENTE")->AsFloat());
  volumes->Open();
  return volumes->IsEmpty() ? std::string() : volumes->FieldByName("volumes")->AsString();
}

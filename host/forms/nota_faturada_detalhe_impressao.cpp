// Construction of the host's print-detail form: the slip titles' query and
// the slip printer. Opening the query is the host's business.
#include "host/forms/nota_faturada_detalhe_impressao.h"

#include "host/forms/host_form_session.h"

namespace {

#define ADDRESS(a) "NVL(" a ".ENDERECO_COBRANCA, " a ".ENDERECO)"
// The payer's tax number in its mask: a company's as CNPJ, a person's as CPF.
#define DOCUMENT(a)                                                                              \
  "DECODE(" a ".TIPO_PESSOA, 'J', KORVA.FORMATA_CNPJ(" a ".CGC), 'F', KORVA.FORMATA_CPF(" a ".CGC), " \
  a ".CGC)"

// One row per selected title: the payer by its billing address and formatted
// tax number, the issuing company, the order's sales agent and collection
// species.
const char* const kImpressaoBoleto =
    "SELECT :numero_primeiro_boleto NUMERO_PRIMEIRO_BOLETO, T.SEQUENCIAL_TITULO_RECEBER,\n"
    "       T.DATA_VENCIMENTO, T.DATA_EMISSAO, T.NUMERO_TITULO, T.VALOR, T.MORA,\n"
    "       ROUND(T.VALOR * T.MORA, 2) MORA_DIARIA, T.DESCONTO VALOR_DESCONTO, T.DATA_DESCONTO,\n"
    "       NVL(EC.VALOR_MINIMO_BOLETO, 0) VALOR_MINIMO_BOLETO, NVL(EC.TAXA_ADICIONAL, 0) TAXA_ADICIONAL,\n"
    "       EC.OBSERVACAO_BOLETO OBSERVACAO_ESPECIE, E.CGC CNPJ,\n"
    "       C.RAZAO_SOCIAL, " DOCUMENT("C") " CNPJ_CLIENTE,\n"
    "       C.RAZAO_SOCIAL || ', ' || " DOCUMENT("C") " NOME_CGC_CLIENTE,\n"
    "       " ADDRESS("C") " ENDERECO, NVL(C.BAIRRO_COBRANCA, C.BAIRRO) BAIRRO,\n"
    "       NVL(C.CEP_COBRANCA, C.CEP) CEP, NVL(C.CIDADE_COBRANCA, C.CIDADE) CIDADE,\n"
    "       NVL(C.UF_COBRANCA, C.UF) UF, C.CODIGO_CLIENTE, P.CODIGO_REPRESENTANTE,\n"
    "       C.CODIGO_CLIENTE || '/' || P.CODIGO_REPRESENTANTE CODIGO_CLIENTE_REPRESENTANTE,\n"
    "       T.SITUACAO, T.NUMERO_TITULO_BANCO\n"
    "  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.CLIENTE C, KORVA_FIS.EMPRESA E,\n"
    "       KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, KORVA_VEN.PEDIDO P,\n"
    "       KORVA_FIN.ESPECIE_COBRANCA EC\n"
    " WHERE C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
    "   AND E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
    "   AND R.SEQUENCIAL_TITULO_RECEBER (+) = T.SEQUENCIAL_TITULO_RECEBER\n"
    "   AND P.SEQUENCIAL_PEDIDO (+) = R.SEQUENCIAL_PEDIDO\n"
    "   AND EC.ID_ESPECIE_COBRANCA (+) = P.ID_ESPECIE_COBRANCA\n"
    "   AND T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2)\n"
    " ORDER BY T.SEQUENCIAL_TITULO_RECEBER";

}  // namespace

TF_Nota_Faturada_Detalhe_Impressao::TF_Nota_Faturada_Detalhe_Impressao(TComponent* owner,
                                                                       THostFormSession& data)
    : TForm(owner) {
  SetName("F_Nota_Faturada_Detalhe_Impressao");
  SetCaption("Impressão de Boletos");
  TSessionScope scope(data.Session());
  Q_Impressao_Boleto = new TQuery(this);
  Q_Impressao_Boleto->SetName("Q_Impressao_Boleto");
  Q_Impressao_Boleto->SetDatabaseName("Data_Base");
  Q_Impressao_Boleto->SQL().SetText(kImpressaoBoleto);
  Q_Impressao_Boleto->ParamByName("numero_primeiro_boleto")->SetDataType(ftFloat);
  RDprint = new TRDprint(this);
  RDprint->SetName("RDprint");
  RDprint->TamanhoQteLinhas = 24;
  RDprint->TamanhoQteColunas = 82;
  RDprint->TamanhoQteLPP = Seis;
  RDprint->FonteTamanhoPadrao = S12cpp;
  RDprint->UsaGerenciadorImpr = true;
}

TF_Nota_Faturada_Detalhe_Impressao::~TF_Nota_Faturada_Detalhe_Impressao() = default;

// Trade bill Ambrelios: the text-file bill of the firm's form (see
// text_file_bills.h) for the titles of the selected invoices and, for an
// invoice whose order has no titles, one bill per installment of its payment
// condition (the invoice's number and total, due its issue date plus the
// installment's days). No title is marked.
#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "layouts/outgoing/text_file_bills.h"

namespace {

using P = TPecaDuplicata;

// The customer's columns of both parts of the union.
#define CLIENTE_DUPLICATA                                                                   \
  "       cli.razao_social, cli.endereco || DECODE(cli.numero, NULL, NULL, ', ' || cli.numero) " \
  "endereco,\n"                                                                             \
  "       cli.cep, cli.cgc, cli.inscricao_estadual, cli.bairro, cli.cidade descricao, cli.uf,\n"

// The outer select wraps the union so that the invoice filter (the numbers stored under CHAVE 0)
// and the sort apply to both parts alike. The parts must keep the same columns in the same order,
// which is why the second turns nota_saida into text to match numero_titulo. NVL lets a title tied
// only to the order match that order's invoices. The second part needs an order with no related
// title of whatever kind, not just none of kind 'CA'. An invoice of 10 March with an installment
// of 30 days falls due on 9 April. config_korva has no join condition, so a second row in it would
// double the titles.
const char* const kSql =
    "select * "
    "  from(  "
    "select tit.sequencial_titulo_receber, tit.data_emissao, tit.numero_titulo,\n"
    "       DECODE(cfg.impressao_vencimento_fat, 'O', tit.data_vencimento_original,\n"
    "              tit.data_vencimento) data_vencimento,\n"
    "       tit.desconto, tit.valor, to_char(tit.data_desconto) data_desconto,\n"
    "       nf.sequencial_nota_saida, nf.nota_saida,\n" CLIENTE_DUPLICATA
    "       'titulo' tipo\n"
    "  from korva_fin.titulo_receber tit, korva_fin.relacionamento_titulo_receber rel,\n"
    "       korva_mat.nota_saida nf, korva_fin.cliente cli, korva.config_korva cfg\n"
    " where rel.sequencial_titulo_receber = tit.sequencial_titulo_receber\n"
    "   and rel.sequencial_pedido = nf.sequencial_pedido\n"
    "   and NVL(rel.sequencial_nota_saida, nf.sequencial_nota_saida) = nf.sequencial_nota_saida\n"
    "   and cli.codigo_cliente = nf.codigo_cliente\n"
    "   and tit.tipo_cobranca = 'CA'\n"
    " union all\n"
    "select 0 sequencial_titulo_receber, nf.data_emissao, to_char(nf.nota_saida) numero_titulo,\n"
    "       nf.data_emissao + pc.dias data_vencimento, nf.descontos desconto, nf.valor_total valor,\n"
    "       NULL data_desconto, nf.sequencial_nota_saida, nf.nota_saida,\n" CLIENTE_DUPLICATA
    "       'nota_fiscal' tipo\n"
    "  from korva_mat.nota_saida nf, korva_ven.pedido ped, korva_ven.parcela_condicao pc,\n"
    "       korva_fin.cliente cli\n"
    " where ped.sequencial_pedido = nf.sequencial_pedido\n"
    "   and pc.sequencial_condicao_pagamento = ped.sequencial_condicao_pagamento\n"
    "   and cli.codigo_cliente = nf.codigo_cliente\n"
    "   and not exists (select 1 from korva_fin.relacionamento_titulo_receber r\n"
    "                    where r.sequencial_pedido = ped.sequencial_pedido)\n"
    ")\n"
    "where sequencial_nota_saida in ( SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0) "
    "order by nota_saida, numero_titulo, data_vencimento";

// The layout is a constant table, built on the first call and then shared. Each column it names
// has to be one that kSql returns, under the alias used there: descricao is the customer's city,
// so it appears on rows 18 and 19 both times as the city. The Extenso pieces name no column and
// carry 1 to 3 instead, one for each line of the amount in words.
const std::vector<TLinhaDuplicata>& Plano() {
  static const std::vector<TLinhaDuplicata> plano = {
      {7, {{98, P::Data, "data_emissao"}}},
      {11,
       {{35, P::Numero, "nota_saida"}, {17, P::Valor, "valor"}, {17, P::Texto, "numero_titulo"},
        {13, P::Data, "data_vencimento"}}},
      {16, {{39, P::Texto, "razao_social"}}},
      {17, {{39, P::Ajustado, "endereco", 0, 66}, {10, P::Texto, "bairro"}}},
      {18, {{39, P::Ajustado, "descricao", 0, 62}, {3, P::Texto, "uf"}, {8, P::Texto, "cep"}}},
      {19, {{39, P::Texto, "descricao"}, {0, P::Literal, " - "}, {0, P::Texto, "uf"}}},
      {20, {{39, P::Texto, "cgc"}, {44, P::Texto, "inscricao_estadual"}}},
      {22, {{39, P::Extenso, "", 1}}},
      {23, {{39, P::Extenso, "", 2}}},
      {24, {{39, P::Extenso, "", 3}}},
  };
  // The table is static, so the reference stays valid after the return.
  return plano;
}

}  // namespace

// The form is dereferenced without a test, so the caller must pass a real one.
void impressao_duplicata_ambrelios(TF_Nota_Faturada* form) {
  ImprimeDuplicatasArquivoSemMarca(*form, Plano(), "impressao_duplicata_ambrelios", kSql);
}

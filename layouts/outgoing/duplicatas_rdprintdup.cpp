// The shared part of the trade bills on RDPrintDup: the values both print,
// the run of a bill kind and the fixed statements.
#include "layouts/outgoing/duplicatas_rdprintdup.h"

#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/common/print_fields.h"

// The field is used without a null test, so the column has to be in the query; a column that may
// be absent needs FindField instead, as the Senquiro bill does for mora_diaria.
std::string TextoTitulo(const TQuery& titulo, const char* campo) { return titulo.FieldByName(campo)->AsString(); }
double ValorTitulo(const TQuery& titulo, const char* campo) { return titulo.FieldByName(campo)->AsFloat(); }

// The format "m" gives the month without a leading zero, so a date in March becomes "3", then the
// number 3, then the month's name.
std::string MesEmMaiusculas(TDateTime data) {
  // The whole name in capitals, "Ç" too.
  return AnsiUpperCase(MesPorExtenso(StrToInt(FormatDateTime("m", data))));
}

// 5 March 2024 gives "05 DE MARÇO DE 2024": the day keeps its leading zero.
std::string DataPorExtenso(TDateTime data) {
  return FormatDateTime("dd", data) + " DE " + MesEmMaiusculas(data) + " DE " + FormatDateTime("yyyy", data);
}

// A title due on its issue date prints "C/Apresen." in place of a date.
std::string VencimentoDuplicata(const TQuery& titulo) {
  const TField* vencimento = titulo.FieldByName("data_vencimento");
  // Null is ruled out first, so that an absent due date is never compared as if it were a date.
  // The comparison covers the whole TDateTime value, time of day included.
  if (!vencimento->IsNull() && vencimento->AsDateTime() == titulo.FieldByName("data_emissao")->AsDateTime())
    return "C/Apresen.";
  return vencimento->AsString();
}

// Only "J" is formatted as such; every other tipo_pessoa, a blank one included, is treated as "F".
std::string CgcCpfDuplicata(const TQuery& titulo) {
  return FormataCgcCpf(TextoTitulo(titulo, "tipo_pessoa") == "J" ? "J" : "F", TextoTitulo(titulo, "cgc"));
}

// Any n other than 1 or 2 gives the third line.
std::string LinhaExtensoDuplicata(const TF_Nota_Faturada& form, int n) {
  return n == 1 ? form.ExtensoLinha1 : n == 2 ? form.ExtensoLinha2 : form.ExtensoLinha3;
}

// Both bills share these settings and differ only in `gravacao`: Senquiro passes Pagina, Zulmaret
// AposRelatorio.
TExecucaoImpressao ExecucaoDuplicata(TF_Nota_Faturada& form, TMomentoGravacao gravacao) {
  TExecucaoImpressao execucao;
  // The printer is the form's own RDPrintDup, not one created for the run.
  execucao.impressora = form.RDPrintDup;
  execucao.setup_cancelado = TSetupCancelado::Salta;
  execucao.relatorio = TRelatorioImpressao::PorDocumento;
  execucao.gravacao = gravacao;
  execucao.recusa_saida = "A duplicata não foi impressa nem marcada.";
  return execucao;
}

// Only titles with no data_baixa among the numbers stored under CHAVE 2 are read. The outer joins
// (+) keep a title that has no agent, bank or invoice, with those columns null, but one whose
// tipo_cobranca is not in especie_cobranca drops out. The payment place is joined from the parts
// that exist, as in "Rua A, 10 - CEP.01000000 - Santos-SP"; a missing part takes its separator
// with it. The collection district falls back to the customer's own, then to a dash. config_korva
// is joined without a condition and so has to hold a single row.
const char* const kTitulosZulmaret =
    "SELECT titulo.sequencial_titulo_receber, titulo.numero_titulo, titulo.data_emissao,\n"
    "       DECODE(c.impressao_vencimento_fat, 'O', titulo.data_vencimento_original,\n"
    "              titulo.data_vencimento) data_vencimento,\n"
    "       titulo.valor, titulo.desconto, titulo.data_desconto,\n"
    "       ec.descricao descricao_especie_cobranca, cli.razao_social,\n"
    "       cli.endereco || DECODE(cli.numero, NULL, NULL, ', ' || cli.numero) endereco,\n"
    "       cli.cep, cli.cgc, cli.tipo_pessoa, cli.inscricao_estadual,\n"
    "       cli.endereco_cobranca || DECODE(cli.numero_cobranca, NULL, NULL, ', ' || cli.numero_cobranca) ||\n"
    "       DECODE(cli.cep_cobranca, NULL, NULL, ' - CEP.' || cli.cep_cobranca) ||\n"
    "       DECODE(cli.cidade_cobranca, NULL, NULL, ' - ' || cli.cidade_cobranca) ||\n"
    "       DECODE(cli.uf_cobranca, NULL, NULL, '-' || cli.uf_cobranca) praca_pagamento,\n"
    "       NVL(cli.bairro_cobranca, NVL(cli.bairro, ' - ')) bairro_cobranca,\n"
    "       cli.cidade descricao, cli.uf,\n"
    "       DECODE(rep.codigo_representante, NULL, NULL,\n"
    "              rep.codigo_representante || ' - ' || rep.nome) representante,\n"
    "       titulo.abatimento, TO_CHAR(ns.data_saida, 'DD') nota_dia_saida\n"
    "  FROM korva_fin.titulo_receber titulo, korva_fin.cliente cli, korva_fin.representante rep,\n"
    "       korva_fin.banco, korva_fin.especie_cobranca ec, korva.config_korva c,\n"
    "       korva_mat.nota_saida ns, korva_fin.relacionamento_titulo_receber rt\n"
    " WHERE cli.codigo_cliente = titulo.codigo_cliente\n"
    "   AND rep.codigo_representante (+) = titulo.codigo_representante\n"
    "   AND banco.codigo_banco (+) = titulo.codigo_banco\n"
    "   AND ec.sigla = titulo.tipo_cobranca\n"
    "   AND rt.sequencial_titulo_receber (+) = titulo.sequencial_titulo_receber\n"
    "   AND ns.sequencial_nota_saida (+) = rt.sequencial_nota_saida\n"
    "   AND titulo.data_baixa is null\n"
    "   AND titulo.sequencial_titulo_receber IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2)\n"
    " ORDER BY titulo.sequencial_titulo_receber";

// Takes its key as sequencial_titulo_receber, without the p_ used by the other statements here;
// the name passed to Reabre must match.
const char* const kObservacaoTitulo =
    "select t.id_titulo_receber_observacao, t.sequencial_titulo_receber, t.observacao1,"
    "t.observacao2, t.observacao3, t.observacao4"
    " From Korva_fin.titulo_receber_observacao t"
    " Where t.sequencial_titulo_receber =:sequencial_titulo_receber";

// The joins are all inner, so a title whose sale has no rural property, or that comes from no such
// sale, returns no row, and the bill then uses the customer's columns.
const char* const kProdutorTitulo =
    "SELECT pr.inscricao_produtor, pr.endereco, pr.cidade, pr.cep, pr.uf\n"
    "  FROM korva_coop.propriedade_rural pr, korva_fin.venda_pdv v,\n"
    "       korva_fin.relacionamento_titulo_receber r\n"
    " WHERE pr.id_propriedade_rural = v.id_propriedade_rural\n"
    "   AND v.id_venda_pdv = r.id_venda_pdv\n"
    "   AND r.sequencial_titulo_receber = :p_sequencial_titulo_receber";

// Counts the title's instructions of kind 'A', and only if an order of the title has an item with
// a contractual discount above zero. EXISTS keeps several such items from multiplying the count.
// The caller only asks whether the result is above zero.
const char* const kAcordoTitulo =
    "SELECT COUNT(*) quantidade\n"
    "  FROM korva_fin.instrucao_titulo it, korva_fin.instrucao_cobranca ic\n"
    " WHERE ic.id_instrucao_cobranca = it.id_instrucao_cobranca\n"
    "   AND ic.campo_modificacao = 'A'\n"
    "   AND it.sequencial_titulo_receber = :p_sequencial_titulo_receber\n"
    "   AND EXISTS (SELECT 1 FROM korva_fin.relacionamento_titulo_receber r, korva_ven.item_pedido ip\n"
    "                WHERE r.sequencial_titulo_receber = it.sequencial_titulo_receber\n"
    "                  AND ip.sequencial_pedido = r.sequencial_pedido\n"
    "                  AND ip.desconto_contratual > 0)";

// The index is valued at the invoice's issue date, not the title's. The outer join keeps a title
// without an index, whose codigo_indice is then null and which FatorTitulo takes as factor 1, as
// it does when no row comes back. A relation that names no invoice matches those of its order.
const char* const kIndiceTitulo =
    "SELECT korva_fin.valor_indice( t.codigo_indice, n.data_emissao) valor_indice,"
    " t.codigo_indice, i.descricao, n.data_emissao\n"
    "  FROM korva_fin.titulo_receber t, korva_fin.relacionamento_titulo_receber r,\n"
    "       korva_ven.pedido p, korva_mat.nota_saida n, korva_fin.indice i\n"
    " WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber\n"
    "   AND p.sequencial_pedido = r.sequencial_pedido\n"
    "   AND n.sequencial_pedido = p.sequencial_pedido\n"
    "   AND NVL(r.sequencial_nota_saida, n.sequencial_nota_saida) = n.sequencial_nota_saida\n"
    "   AND i.codigo_indice (+) = t.codigo_indice\n"
    "   AND t.sequencial_titulo_receber = :p_sequencial_titulo_receber";

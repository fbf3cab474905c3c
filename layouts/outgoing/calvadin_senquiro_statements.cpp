/*
 * Builds the SQL text of the two header queries and runs the statements around an invoice's
 * printing: the carrier's tax number, the title factors and the write-back. Both SELECTs are put
 * together from the same invoice columns and load conditions, and they end inside the WHERE clause
 * so that a condition on the invoice keys can follow. The lookups then read the carrier, the
 * invoice key and the issue date from the header row by alias. The factors have to be read before
 * an invoice is numbered, while the write-back belongs after its pages, since its block commits.
 */
#include "layouts/outgoing/calvadin_senquiro.h"

#include "core/printtext/print_text.h"
#include "layouts/common/layout_query.h"
#include "layouts/common/print_fields.h"
#include "platform/print/rdprint.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

// The columns both header queries read from the invoice `n`, its order `p`
// and its carrier `t`, and the invoice's tax values from the database
// functions.
std::string ColunasNota(const std::string& n) {
  // The text ends without a comma, so each caller starts its own columns with one, and its FROM
  // must name the aliases P, T and RO. TIPO_FRETE becomes '1' for 'C' and '2' for anything else,
  // null included. An invoice without a carrier gets the name 'O PROPRIO', while its other carrier
  // columns stay null. The constant NULL and 0 columns keep their aliases in the result.
  return "       " + n + ".SEQUENCIAL_NOTA_SAIDA, " + n + ".NOTA_SAIDA, " + n + ".SITUACAO, " + n +
         ".DATA_SAIDA,\n"
         "       " + n + ".DATA_EMISSAO, " + n + ".TOTAL_PRODUTOS, " + n + ".VALOR_TOTAL, " + n +
         ".OBSERVACOES,\n"
         "       " + n + ".DESCONTOS DESCONTO, " + n + ".FRETE, " + n + ".DESPESAS_ACESSORIAS,\n"
         "       " + n + ".OBSERVACAO_CORPO OBSERVACOES_CORPO, NULL OBSERVACOES_ADICIONAIS,\n"
         "       " + n + ".QUANTIDADE_VOLUMES, " + n + ".ESPECIE_VOLUMES, " + n + ".MARCA,\n"
         "       DECODE(" + n + ".TIPO_FRETE, 'C', '1', '2') TIPO_FRETE, " + n + ".PESO_BRUTO, " + n +
         ".PESO_LIQUIDO,\n"
         "       P.CODIGO_EMPRESA, P.SEQUENCIAL_PEDIDO, P.PEDIDO_CLIENTE, P.OBSERVACAO_NOTA,\n"
         "       0 DESCONTO_ESPECIAL, P.NUMERO_PEDIDO,\n"
         "       T.SEQUENCIAL_TRANSPORTADORA, NVL(T.RAZAO_SOCIAL, 'O PROPRIO') RAZAO_SOCIAL_TRANSPORTADORA,\n"
         "       T.ENDERECO ENDERECO_TRANSPORTADORA, T.BAIRRO BAIRRO_TRANSPORTADORA,\n"
         "       T.CIDADE CIDADE_TRANSPORTADORA, T.UF UF_TRANSPORTADORA, T.CGC CGC_TRANSPORTADORA,\n"
         "       T.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP, RO.PLACA_VEICULO,\n"
         "       TO_CHAR(SYSDATE, 'HH24:MI:SS') HORA_IMPRESSAO,\n"
         "       KORVA_VEN.CODIGO_NATUREZA(" + n + ".SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,\n"
         "       KORVA_VEN.DESCRICAO_NATUREZA(" + n + ".SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,\n"
         "       KORVA_FIS.ALIQUOTA_ICMS(" + n + ".SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS,\n"
         "       KORVA_FIS.BASE_ICMS(" + n + ".SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,\n"
         "       KORVA_FIS.VALOR_ICMS(" + n + ".SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,\n"
         "       KORVA_FIS.VALOR_IPI(" + n + ".SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI";
}

// The order's load items of the invoice, general or export.
std::string ItensDoRomaneio(const std::string& n) {
  // Starts with AND, so it must follow at least one condition. It ties the load items to both the
  // order and the invoice, and takes the load itself from the order.
  return "   AND IR.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
         "   AND IR.SEQUENCIAL_NOTA_SAIDA = " + n + ".SEQUENCIAL_NOTA_SAIDA\n"
         "   AND IR.TIPO_ITEM IN ('GE', 'EX')\n"
         "   AND RO.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO";
}

}  // namespace

// The carrier is the one on the order, where Senquiro's query takes the one on the invoice. Its
// outer join keeps an invoice that has no carrier; the joins to customer, order, load and load
// items are inner, so an invoice missing one of these gives no row.
std::string TextoCabecalhoCalvadin() {
  return "SELECT\n" + ColunasNota("NOTA_SAIDA") +
         ",\n"
         "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.ENDERECO || ' ' || C.NUMERO ENDERECO_CLIENTE,\n"
         "       C.BAIRRO BAIRRO_CLIENTE, C.CGC CGC_CLIENTE,\n"
         "       C.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_CLIENTE, C.FONE FONE_CLIENTE,\n"
         "       C.CIDADE CIDADE_CLIENTE, C.CEP CEP_CLIENTE, C.TIPO_PESSOA, C.UF UF_CLIENTE, C.SUFRAMA\n"
         "  FROM KORVA_MAT.NOTA_SAIDA NOTA_SAIDA, KORVA_FIN.CLIENTE C, KORVA_VEN.TRANSPORTADORA T,\n"
         "       KORVA_VEN.PEDIDO P, KORVA_VEN.ROMANEIO RO, KORVA_VEN.ITEM_ROMANEIO IR\n"
         " WHERE C.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
         "   AND P.SEQUENCIAL_PEDIDO = NOTA_SAIDA.SEQUENCIAL_PEDIDO\n"
         "   AND T.SEQUENCIAL_TRANSPORTADORA (+) = P.SEQUENCIAL_TRANSPORTADORA\n" +
         ItensDoRomaneio("NOTA_SAIDA");
}

// Customer data from the invoice's rural property when it has one.
std::string TextoCabecalhoSenquiro() {
  const auto da_propriedade = [](const std::string& propriedade, const std::string& cliente,
                                 const std::string& alias) {
    // DECODE matches null with null, so the customer's value is taken when the invoice has no
    // rural property. With a property its own column is taken even when that is null; there is no
    // fallback to the customer. The lambda takes the property's expression first, the reverse of
    // the order in the DECODE.
    return "       DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL, NULL, " + cliente + ", " + propriedade + ") " +
           alias;
  };
  // The district is a single blank for a rural property, and the telephone is the customer's in
  // both cases. The driver is the name on the invoice or, failing that, the employee set as driver
  // of the load; the outer joins on F keep an invoice whose load has none. Without either name the
  // joined carrier and driver text ends in ' - '.
  return "SELECT /*PRG #6467*/\n" + ColunasNota("NOTA_SAIDA") +
         ",\n"
         "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.CGC CGC_CLIENTE, C.TIPO_PESSOA, C.SUFRAMA,\n" +
         da_propriedade("PR.NOME || '-' || PR.ENDERECO", "C.ENDERECO || ' ' || C.NUMERO", "ENDERECO_CLIENTE") +
         ",\n" + da_propriedade("' '", "C.BAIRRO", "BAIRRO_CLIENTE") + ",\n" +
         da_propriedade("PR.INSCRICAO_ESTADUAL", "C.INSCRICAO_ESTADUAL", "INSCRICAO_ESTADUAL_CLIENTE") +
         ",\n" + da_propriedade("C.FONE", "C.FONE", "FONE_CLIENTE") + ",\n" +
         da_propriedade("PR.CIDADE", "C.CIDADE", "CIDADE_CLIENTE") + ",\n" +
         da_propriedade("PR.CEP", "C.CEP", "CEP_CLIENTE") + ",\n" +
         da_propriedade("PR.UF", "C.UF", "UF_CLIENTE") +
         ",\n"
         "       NVL(NOTA_SAIDA.NOME_MOTORISTA, F.NOME) NOME_MOTORISTA,\n"
         "       NVL(T.RAZAO_SOCIAL, 'O PROPRIO') || ' - ' || NVL(NOTA_SAIDA.NOME_MOTORISTA, F.NOME)\n"
         "         TRANSPORTATORA_E_MOTORISTA\n"
         "  FROM KORVA_MAT.NOTA_SAIDA NOTA_SAIDA, KORVA_FIN.CLIENTE C, KORVA_VEN.TRANSPORTADORA T,\n"
         "       KORVA_VEN.PEDIDO P, KORVA_VEN.ROMANEIO RO, KORVA_VEN.ITEM_ROMANEIO IR,\n"
         "       KORVA_AGR.PROPRIEDADE_RURAL PR, KORVA_RH.FUNCIONARIO F\n"
         " WHERE C.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
         "   AND P.SEQUENCIAL_PEDIDO = NOTA_SAIDA.SEQUENCIAL_PEDIDO\n"
         "   AND T.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA\n"
         "   AND PR.ID_PROPRIEDADE_RURAL (+) = NOTA_SAIDA.ID_PROPRIEDADE_RURAL\n"
         "   AND F.CODIGO_EMPRESA (+) = RO.CODIGO_EMPRESA\n"
         "   AND F.CODIGO_FUNCIONARIO (+) = RO.CODIGO_MOTORISTA\n" +
         ItensDoRomaneio("NOTA_SAIDA");
}

std::string CgcTransportadora(const TQuery& cabecalho) {
  const TField* transportadora = cabecalho.FieldByName("SEQUENCIAL_TRANSPORTADORA");
  // The key is null when the outer join of the header found no carrier, and the party is then not
  // looked up.
  if (!transportadora->IsNull()) {
    auto entidade = QueryDoLayout(
        "SELECT E.TIPO_ENTIDADE, E.CPF_CNPJ\n"
        "  FROM KORVA_VEN.ENTIDADE E, KORVA_VEN.TRANSPORTADORA T\n"
        " WHERE E.ID_ENTIDADE = T.ID_ENTIDADE\n"
        "   AND T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSP");
    entidade->ParamByName("SEQUENCIAL_TRANSP")->SetAsFloat(transportadora->AsFloat());
    entidade->Open();
    // A carrier without a party, or whose party has a blank number, falls through to the number in
    // the header.
    if (!entidade->IsEmpty() && !Trim(entidade->FieldByName("CPF_CNPJ")->AsString()).empty()) {
      const std::string tipo = entidade->FieldByName("TIPO_ENTIDADE")->AsString() == "J" ? "J" : "F";
      // Punctuation already stored with the number is stripped first, so the formatting starts
      // from bare digits.
      return FormataCgcCpf(tipo, SomenteNumeros(entidade->FieldByName("CPF_CNPJ")->AsString()));
    }
  }
  return FormataCgcCpf("J", SomenteNumeros(cabecalho.FieldByName("CGC_TRANSPORTADORA")->AsString()));
}

void GravaImpressaCalvadin(double sequencial_nota, bool com_numero, double numero) {
  // The COMMIT is part of the block, so each invoice is settled by itself and a failure on a later
  // one does not undo it. It also commits whatever else is pending in the same session.
  auto bloco = QueryDoLayout(
      com_numero ? " BEGIN \n UPDATE KORVA_MAT.NOTA_SAIDA \n    SET SITUACAO = 'I', SERIE = 'U', NOTA_SAIDA = :nota \n"
                   "  WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida; \n COMMIT; \n END; "
                 : " BEGIN \n UPDATE KORVA_MAT.NOTA_SAIDA \n    SET SITUACAO = 'I' \n"
                   "  WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida; \n COMMIT; \n END; ");
  // Only the first text has :nota, so the parameter is bound under the same condition that chose
  // the text.
  if (com_numero) bloco->ParamByName("nota")->SetAsFloat(numero);
  bloco->ParamByName("sequencial_nota_saida")->SetAsFloat(sequencial_nota);
  bloco->ExecSQL();
}

void GravaImpressaSenquiro(double sequencial_nota, double numero, bool serie_u) {
  // One COMMIT follows both updates, so the invoice is not committed as printed without its stock
  // movements. The movements are reached from the invoice through its order, the order's items and
  // their lots. Unlike Calvadin's block, this one leaves NOTA_SAIDA unchanged and writes the
  // number only to the movements.
  auto bloco = QueryDoLayout(
      std::string(" BEGIN \n UPDATE /*PRG #6467*/ KORVA_MAT.NOTA_SAIDA \n    SET SITUACAO = 'I'") +
      (serie_u ? ", SERIE = 'U'" : "") +
      " \n  WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida; \n"
      " UPDATE KORVA_VEN.CONTA_CORRENTE_PRODUTO \n    SET DOCUMENTO = :nota_saida \n"
      "  WHERE SEQUENCIAL_CONTA_CORRENTE IN \n"
      "        (SELECT L.SEQUENCIAL_CONTA_CORRENTE \n"
      "           FROM KORVA_VEN.ITEM_PEDIDO_LOTE L, KORVA_VEN.ITEM_PEDIDO I, KORVA_MAT.NOTA_SAIDA N \n"
      "          WHERE I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO \n"
      "            AND N.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO \n"
      "            AND N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida); \n COMMIT; \n END; ");
  bloco->ParamByName("sequencial_nota_saida")->SetAsFloat(sequencial_nota);
  // DOCUMENTO gets the number as text; a whole number such as 1234 becomes "1234", without
  // decimals.
  bloco->ParamByName("nota_saida")->SetAsString(FloatToStr(numero));
  bloco->ExecSQL();
}

std::map<double, double> FatoresDosTitulos(const TQuery& cabecalho) {
  auto indice = QueryDoLayout(
      "SELECT /*PRG #6467*/ t.sequencial_titulo_receber, t.numero_titulo, t.codigo_indice, i.descricao,\n"
      "       korva_fin.valor_indice(t.codigo_indice, :p_data_base) valor_indice\n"
      "  FROM korva_fin.titulo_receber t, korva_mat.nota_saida n, korva_ven.pedido p,\n"
      "       korva_fin.indice i, korva_fin.relacionamento_titulo_receber r\n"
      " WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber\n"
      "   AND p.sequencial_pedido = r.sequencial_pedido\n"
      "   AND n.sequencial_pedido = p.sequencial_pedido\n"
      "   AND i.codigo_indice (+) = t.codigo_indice\n"
      "   AND n.sequencial_nota_saida = :p_sequencial_nota_saida");
  // The index is valued at the issue date and not at the day of printing, so a reprint asks for
  // the value of the same date.
  indice->ParamByName("p_data_base")->SetAsDateTime(cabecalho.FieldByName("DATA_EMISSAO")->AsDateTime());
  indice->ParamByName("p_sequencial_nota_saida")->SetAsFloat(cabecalho.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat());
  indice->Open();
  std::map<double, double> fatores;
  for (indice->First(); !indice->Eof(); indice->Next()) {
    const double chave = indice->FieldByName("sequencial_titulo_receber")->AsFloat();
    const std::string titulo = indice->FieldByName("numero_titulo")->AsString();
    // The index is outer-joined, so a title without one still comes back and counts as reais. The
    // description is compared without regard to case or outer blanks.
    if (indice->FieldByName("codigo_indice")->IsNull() ||
        UpperCase(Trim(indice->FieldByName("descricao")->AsString())) == "REAL") {
      fatores[chave] = 1;
      continue;
    }
    // Checked before the value is read as a number, where a null would pass for 0 and wipe out the
    // title's amount. The exception gives up the whole map, so one title without a value stops the
    // invoice. Its text says nothing was numbered or printed, which holds only if the caller runs
    // this first.
    if (indice->FieldByName("valor_indice")->IsNull())
      throw Exception("O índice " + indice->FieldByName("codigo_indice")->AsString() + " do título " + titulo +
                      " não tem valor em " + cabecalho.FieldByName("DATA_EMISSAO")->AsString() +
                      ". A nota " + cabecalho.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsString() +
                      " não foi numerada nem impressa.");
    // A title met in several rows is simply set again to the same factor, since its index and the
    // date are the same.
    fatores[chave] = indice->FieldByName("valor_indice")->AsFloat();
  }
  return fatores;
}

// The caller chooses the row and the set of columns, which lets two bills share a row. In
// Calvadin's left set the amount fills columns 44 to 64, so it ends before the right set starts at
// 66; 1234.5 takes 8 characters with 13 blanks before it.
void ImprimeParcela(TRDprint& impressora, int linha, const TColunasParcela& colunas, const std::string& numero,
                    const std::string& vencimento, double valor) {
  impressora.Imp(linha, colunas.numero, numero);
  impressora.Imp(linha, colunas.vencimento, vencimento);
  impressora.Imp(linha, colunas.valor, ValorAlinhado("###,###,##0.00", valor, colunas.largura_valor));
}

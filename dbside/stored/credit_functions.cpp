// Stand-ins of the credit code: KORVA_FIN.PKG_CLIENTE.LIMITE_CREDITO (the
// customer's limit), VALOR_DEBITO (its open receivables) and
// PEDIDOS_PENDENTES (its open orders), and KORVA_AGR.PKG_CPR.CONVERTE_VALOR_UNIDADE
// (how many units of a crop a value buys at a date).
#include <cmath>
#include <string>
#include <vector>

#include "dbside/stored/stored_code.h"

namespace dbside {
namespace {

Variant Primeiro(const db::ResultSet& rs) {
  if (rs.rows.empty() || rs.rows[0].empty()) return Variant::Null();
  return rs.rows[0][0];
}

// Money to the cent, as the database keeps it.
Variant Centavos(const Variant& valor) {
  if (valor.IsNull()) return valor;
  return Variant(std::round(valor.AsFloat() * 100.0) / 100.0);
}

}  // namespace

void RegisterCreditFunctions(db::Connection& connection) {
  connection.RegisterRoutine({"KORVA_FIN.PKG_CLIENTE.LIMITE_CREDITO", 1, false, db::ColumnKind::Number,
                              [](db::Connection& c, const std::vector<Variant>& args) {
                                const Variant cliente = NumberArgument(args[0]);
                                if (cliente.IsNull()) return Variant::Null();
                                return Primeiro(
                                    c.Query("SELECT \"LIMITE_CREDITO\" FROM \"KORVA_FIN.CLIENTE\" "
                                            "WHERE \"CODIGO_CLIENTE\" = ?1",
                                            {cliente}));
                              }});
  // Open receivables: the titles still open ('A'), less their discounts.
  connection.RegisterRoutine(
      {"KORVA_FIN.PKG_CLIENTE.VALOR_DEBITO", 1, false, db::ColumnKind::Number,
       [](db::Connection& c, const std::vector<Variant>& args) {
         const Variant cliente = NumberArgument(args[0]);
         if (cliente.IsNull()) return Variant::Null();
         return Centavos(
             Primeiro(c.Query("SELECT COALESCE(SUM(COALESCE(\"VALOR\", 0) - COALESCE(\"DESCONTO\", 0)), 0) "
                              "FROM \"KORVA_FIN.TITULO_RECEBER\" WHERE \"CODIGO_CLIENTE\" = ?1 AND \"SITUACAO\" = 'A'",
                              {cliente})));
       }});
  // Open orders ('A'): their items, each to the cent; an order to leave out
  // (0: none) and a company (0: any).
  connection.RegisterRoutine(
      {"KORVA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES", 3, false, db::ColumnKind::Number,
       [](db::Connection& c, const std::vector<Variant>& args) {
         const Variant cliente = NumberArgument(args[0]);
         if (cliente.IsNull()) return Variant::Null();
         const Variant pedido = NumberArgument(args[1]).IsNull() ? Variant(0.0) : NumberArgument(args[1]);
         const Variant empresa = NumberArgument(args[2]).IsNull() ? Variant(0.0) : NumberArgument(args[2]);
         return Centavos(Primeiro(c.Query(
             "SELECT COALESCE(SUM(ROUND(COALESCE(I.\"QUANTIDADE\", 0) * COALESCE(I.\"VALOR_UNITARIO\", 0), 2)), 0) "
             "FROM \"KORVA_VEN.PEDIDO\" P JOIN \"KORVA_VEN.ITEM_PEDIDO\" I "
             "ON I.\"SEQUENCIAL_PEDIDO\" = P.\"SEQUENCIAL_PEDIDO\" "
             "WHERE P.\"CODIGO_CLIENTE\" = ?1 AND P.\"SITUACAO\" = 'A' "
             "AND (?2 = 0 OR P.\"SEQUENCIAL_PEDIDO\" <> ?2) AND (?3 = 0 OR P.\"CODIGO_EMPRESA\" = ?3)",
             {cliente, pedido, empresa})));
       }});
  // The value over the crop's last quote on or before the date, to four places.
  connection.RegisterRoutine(
      {"KORVA_AGR.PKG_CPR.CONVERTE_VALOR_UNIDADE", 3, false, db::ColumnKind::Number,
       [](db::Connection& c, const std::vector<Variant>& args) {
         const Variant cultura = NumberArgument(args[0]);
         const Variant valor = NumberArgument(args[1]);
         if (cultura.IsNull() || valor.IsNull() || args[2].IsNull()) return Variant::Null();
         const Variant cotacao =
             Primeiro(c.Query("SELECT \"VALOR_UNIDADE\" FROM \"KORVA_AGR.CULTURA_COTACAO\" WHERE \"ID_CULTURA\" = ?1 "
                              "AND \"DATA\" <= ?2 ORDER BY \"DATA\" DESC LIMIT 1",
                              {cultura, args[2]}));
         if (cotacao.IsNull() || cotacao.AsFloat() == 0) return Variant::Null();
         return Variant(std::round(valor.AsFloat() / cotacao.AsFloat() * 10000.0) / 10000.0);
       }});
}

}  // namespace dbside

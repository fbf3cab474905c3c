// Stand-in of the customer package's function that the customer form lists
// with each product line: KORVA_FIN.PKG_CLIENTE.SIF_BLOQUEADO, the inspection
// establishments (SIF codes) the customer refuses for one of its lines.
#include <cmath>
#include <string>
#include <vector>

#include "dbside/stored/stored_code.h"

namespace dbside {

namespace {

// A SIF code as the lists show it: a whole number without decimals.
std::string TextoSif(const Variant& codigo) {
  const double valor = codigo.AsFloat();
  if (std::floor(valor) == valor) return std::to_string(static_cast<long long>(valor));
  return codigo.AsString();
}

}  // namespace

std::string ListaSif(const std::vector<Variant>& codigos) {
  std::string lista;
  for (const Variant& c : codigos) {
    if (c.IsNull()) continue;
    if (!lista.empty()) lista += ", ";
    lista += TextoSif(c);
  }
  return lista;
}

void RegisterCustomerFunctions(db::Connection& connection) {
  connection.RegisterRoutine(
      {"KORVA_FIN.PKG_CLIENTE.SIF_BLOQUEADO", 1, false, db::ColumnKind::Text,
       [](db::Connection& c, const std::vector<Variant>& args) {
         const Variant linha = NumberArgument(args[0]);
         if (linha.IsNull()) return Variant::Null();
         const db::ResultSet rs = c.Query(
             "SELECT \"CODIGO_SIF\" FROM \"KORVA_VEN.RESTRICAO_SIF_CLIENTE\" WHERE \"ID_LINHA_CLIENTE\" = ?1 "
             "AND \"CODIGO_SIF\" IS NOT NULL ORDER BY \"CODIGO_SIF\", \"ID_RESTRICAO_SIF_CLIENTE\"",
             {linha});
         std::vector<Variant> codigos;
         for (const auto& row : rs.rows) codigos.push_back(row[0]);
         const std::string lista = ListaSif(codigos);
         return lista.empty() ? Variant::Null() : Variant(lista);
       }});
}

}  // namespace dbside

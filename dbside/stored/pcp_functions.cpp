// Stand-ins of the functions of schema KORVA_PCP that the invoice layouts
// call: NUMERO_CONTRATO, the contract number of an outgoing invoice, read
// from the invoice's order. Each reads, never writes; other production-
// planning routines of the installation are not provided here.
#include <string>

#include "dbside/stored/stored_code.h"

namespace dbside {

void RegisterPcpFunctions(db::Connection& connection) {
  connection.RegisterRoutine(
      {"KORVA_PCP.NUMERO_CONTRATO", 1, false, db::ColumnKind::Text,
       [](db::Connection& c, const std::vector<Variant>& args) {
         const Variant key = NumberArgument(args[0]);
         if (key.IsNull()) return Variant::Null();
         const db::ResultSet rs = c.Query(
             "SELECT P.\"NUMERO_CONTRATO\" FROM \"KORVA_MAT.NOTA_SAIDA\" N "
             "JOIN \"KORVA_VEN.PEDIDO\" P ON P.\"SEQUENCIAL_PEDIDO\" = N.\"SEQUENCIAL_PEDIDO\" "
             "WHERE N.\"SEQUENCIAL_NOTA_SAIDA\" = ?1",
             {key});
         if (rs.rows.empty() || rs.rows[0].empty()) return Variant::Null();
         return rs.rows[0][0];
       }});
}

}  // namespace dbside

// Stand-ins of the functions that the invoice layouts with their own header
// queries call on an outgoing invoice: its nature of operation (code and
// name), its ICMS rate, base and value, its IPI value (read from the columns
// of KORVA_MAT.NOTA_SAIDA and its items that hold them here; the ERP computes
// them), and the value of a price index at a date. Each reads, never writes.
#include <string>

#include "dbside/stored/stored_code.h"

namespace dbside {
namespace {

struct InvoiceFunction {
  const char* routine;
  const char* sql;  // ?1: SEQUENCIAL_NOTA_SAIDA
  db::ColumnKind kind;
};

const InvoiceFunction kInvoiceFunctions[] = {
    {"KORVA_VEN.CODIGO_NATUREZA",
     "SELECT REPLACE(\"CODIGO_NATUREZA_OPERACAO\", '.', '') FROM \"KORVA_MAT.NOTA_SAIDA\""
     " WHERE \"SEQUENCIAL_NOTA_SAIDA\" = ?1",
     db::ColumnKind::Text},
    {"KORVA_VEN.DESCRICAO_NATUREZA",
     "SELECT NO.\"NOME\" FROM \"KORVA_MAT.NOTA_SAIDA\" N"
     " JOIN \"KORVA_MAT.NATUREZA_OPERACAO\" NO"
     " ON NO.\"CODIGO_NATUREZA_OPERACAO\" = N.\"CODIGO_NATUREZA_OPERACAO\""
     " WHERE N.\"SEQUENCIAL_NOTA_SAIDA\" = ?1",
     db::ColumnKind::Text},
    // The rate of the invoice's products (the highest when they differ).
    {"KORVA_FIS.ALIQUOTA_ICMS",
     "SELECT MAX(\"ALIQUOTA_ICMS\") FROM \"KORVA_VEN.ITEM_SAIDA_PRODUTO\""
     " WHERE \"SEQUENCIAL_NOTA_SAIDA\" = ?1",
     db::ColumnKind::Number},
    {"KORVA_FIS.BASE_ICMS",
     "SELECT COALESCE(\"BASE_ICMS\", 0) FROM \"KORVA_MAT.NOTA_SAIDA\" WHERE \"SEQUENCIAL_NOTA_SAIDA\" = ?1",
     db::ColumnKind::Number},
    {"KORVA_FIS.VALOR_ICMS",
     "SELECT COALESCE(\"VALOR_ICMS\", 0) FROM \"KORVA_MAT.NOTA_SAIDA\" WHERE \"SEQUENCIAL_NOTA_SAIDA\" = ?1",
     db::ColumnKind::Number},
    {"KORVA_FIS.VALOR_IPI",
     "SELECT COALESCE(\"VALOR_IPI\", 0) FROM \"KORVA_MAT.NOTA_SAIDA\" WHERE \"SEQUENCIAL_NOTA_SAIDA\" = ?1",
     db::ColumnKind::Number},
};

Variant FirstValue(const db::ResultSet& rs) {
  if (rs.rows.empty() || rs.rows[0].empty()) return Variant::Null();
  return rs.rows[0][0];
}

}  // namespace

void RegisterInvoiceFunctions(db::Connection& connection) {
  for (const InvoiceFunction& f : kInvoiceFunctions) {
    const std::string sql = f.sql;
    connection.RegisterRoutine({f.routine, 1, false, f.kind,
                                [sql](db::Connection& c, const std::vector<Variant>& args) {
                                  const Variant key = NumberArgument(args[0]);
                                  if (key.IsNull()) return Variant::Null();
                                  return FirstValue(c.Query(sql, {key}));
                                }});
  }
  // The index's value in force at the date: that of its latest date on or
  // before it; NULL when the index has none by then.
  connection.RegisterRoutine(
      {"KORVA_FIN.VALOR_INDICE", 2, false, db::ColumnKind::Number,
       [](db::Connection& c, const std::vector<Variant>& args) {
         const Variant indice = NumberArgument(args[0]);
         if (indice.IsNull() || args[1].IsNull()) return Variant::Null();
         return FirstValue(c.Query(
             "SELECT \"VALOR\" FROM \"KORVA_FIN.INDICE_VALOR\" WHERE \"CODIGO_INDICE\" = ?1"
             " AND \"DATA\" <= ?2 ORDER BY \"DATA\" DESC LIMIT 1",
             {indice, args[1]}));
       }});
}

}  // namespace dbside

// Stand-ins of the stored functions that the return layouts call: the nature of
// operation and the tax values of an entry invoice (read from the columns of
// KORVA_MAT.NOTA_ENTRADA that hold them here; the ERP computes them from the
// items), and the batch numbers of a returned item. Each reads, never writes.
#include <string>

#include "dbside/stored/stored_code.h"

namespace dbside {
namespace {

// One function of the entry invoice: its name and the value it gives, an
// expression over the invoice's row. No invoice gives NULL.
struct EntryInvoiceFunction {
  const char* routine;
  const char* expression;
  db::ColumnKind kind;
};

const EntryInvoiceFunction kEntryInvoiceFunctions[] = {
    // The code's digits ("5.202" gives "5202"), as the layouts print and mask it.
    {"KORVA_MAT.F_NATUREZA_OPERACAO", "NULLIF(REPLACE(\"CODIGO_NATUREZA_OPERACAO\", '.', ''), '')",
     db::ColumnKind::Text},
    // The code under which the nature's name is looked up: the return's own
    // nature when the invoice names one, else the invoice's.
    {"KORVA_MAT.NATUREZA_DEVOLUCAO",
     "COALESCE(\"CODIGO_NATUREZA_DEVOLUCAO\", \"CODIGO_NATUREZA_OPERACAO\")",
     db::ColumnKind::Text},
    {"KORVA_MAT.F_ALIQUOTA_ICMS", "COALESCE(\"ALIQUOTA_ICMS\", 0)", db::ColumnKind::Number},
    {"KORVA_MAT.F_BASE_ICMS", "COALESCE(\"BASE_ICMS\", 0)", db::ColumnKind::Number},
    {"KORVA_MAT.F_VALOR_ICMS", "COALESCE(\"VALOR_ICMS\", 0)", db::ColumnKind::Number},
    {"KORVA_MAT.F_VALOR_IPI", "COALESCE(\"VALOR_IPI\", 0)", db::ColumnKind::Number},
    {"KORVA_FIS.BASE_ICMS_SUBSTITUICAO_ENTR", "COALESCE(\"BASE_ICMS_SUBSTITUICAO\", 0)",
     db::ColumnKind::Number},
    {"KORVA_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR", "COALESCE(\"VALOR_ICMS_SUBSTITUICAO\", 0)",
     db::ColumnKind::Number},
};

Variant FirstValue(const db::ResultSet& rs) {
  if (rs.rows.empty() || rs.rows[0].empty()) return Variant::Null();
  return rs.rows[0][0];
}

// Batch numbers of a returned item, in the order they were recorded, each
// once, joined by ", "; NULL when the item has none.
Variant NumeroLote(db::Connection& connection, const Variant& id_item) {
  const Variant id = NumberArgument(id_item);
  if (id.IsNull()) return Variant::Null();
  const db::ResultSet rs = connection.Query(
      "SELECT \"NUMERO_LOTE\" FROM \"KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE\""
      " WHERE \"ID_DEVOLUCAO_CLIENTE_ITEM\" = ?1 AND \"NUMERO_LOTE\" IS NOT NULL"
      " GROUP BY \"NUMERO_LOTE\" ORDER BY MIN(\"ID_DEVOLUCAO_CLIENTE_ITEM_LOTE\")",
      {id});
  std::string joined;
  for (const auto& row : rs.rows) {
    const std::string lote = row[0].AsString();
    if (lote.empty()) continue;
    if (!joined.empty()) joined += ", ";
    joined += lote;
  }
  return joined.empty() ? Variant::Null() : Variant(joined);
}

}  // namespace

void RegisterReturnFunctions(db::Connection& connection) {
  for (const EntryInvoiceFunction& f : kEntryInvoiceFunctions) {
    const std::string sql = std::string("SELECT ") + f.expression +
                            " FROM \"KORVA_MAT.NOTA_ENTRADA\" WHERE \"SEQUENCIAL_NOTA_ENTRADA\" = ?1";
    connection.RegisterRoutine({f.routine, 1, false, f.kind,
                                [sql](db::Connection& c, const std::vector<Variant>& args) {
                                  const Variant key = NumberArgument(args[0]);
                                  if (key.IsNull()) return Variant::Null();
                                  return FirstValue(c.Query(sql, {key}));
                                }});
  }
  connection.RegisterRoutine({"KORVA_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE", 1, false,
                              db::ColumnKind::Text,
                              [](db::Connection& c, const std::vector<Variant>& args) {
                                return NumeroLote(c, args[0]);
                              }});
}

}  // namespace dbside

// Stand-in of KORVA_MAT.PKG_GRUPO_FORNECEDOR.INCLUIR(familia, fornecedor,
// grupo): links the supplier to the family and group given; with group 0 to
// every active group of the family, with both 0 to every active group of
// every family. Links the supplier has already are left as they are.
#include "dbside/stored/stored_code.h"
#include "platform/rtl/exceptions.h"

namespace dbside {

void RegisterSupplierGroups(db::Connection& connection) {
  connection.RegisterRoutine(
      {"KORVA_MAT.PKG_GRUPO_FORNECEDOR.INCLUIR", 3, true, db::ColumnKind::Unknown,
       [](db::Connection& c, const std::vector<Variant>& args) {
         const Variant familia = NumberArgument(args[0]);
         const Variant fornecedor = NumberArgument(args[1]);
         const Variant grupo = NumberArgument(args[2]);
         if (familia.IsNull() || fornecedor.IsNull() || grupo.IsNull())
           throw EDatabaseError("ORA-20001: Família, fornecedor e grupo devem ser informados.");
         const double f = familia.AsFloat();
         const double g = grupo.AsFloat();
         if (f > 0 && g > 0 &&
             c.Query("SELECT 1 FROM \"KORVA_MAT.GRUPO\" WHERE \"CODIGO_FAMILIA\" = ?1 AND \"CODIGO_GRUPO\" = ?2",
                     {familia, grupo})
                 .rows.empty())
           throw EDatabaseError("ORA-20002: Grupo não cadastrado para a família.");
         c.Execute(
             "INSERT INTO \"KORVA_MAT.GRUPO_FORNECEDOR\" (\"CODIGO_FORNECEDOR\", \"CODIGO_FAMILIA\", \"CODIGO_GRUPO\") "
             "SELECT ?2, G.\"CODIGO_FAMILIA\", G.\"CODIGO_GRUPO\" FROM \"KORVA_MAT.GRUPO\" G "
             "WHERE ((?1 > 0 AND ?3 > 0 AND G.\"CODIGO_FAMILIA\" = ?1 AND G.\"CODIGO_GRUPO\" = ?3) "
             "OR (?1 > 0 AND ?3 = 0 AND G.\"CODIGO_FAMILIA\" = ?1 AND G.\"ATIVO\" = 1) "
             "OR (?1 = 0 AND ?3 = 0 AND G.\"ATIVO\" = 1)) "
             "AND NOT EXISTS (SELECT 1 FROM \"KORVA_MAT.GRUPO_FORNECEDOR\" X WHERE X.\"CODIGO_FORNECEDOR\" = ?2 "
             "AND X.\"CODIGO_FAMILIA\" = G.\"CODIGO_FAMILIA\" AND X.\"CODIGO_GRUPO\" = G.\"CODIGO_GRUPO\") "
             "ORDER BY G.\"CODIGO_FAMILIA\", G.\"CODIGO_GRUPO\"",
             {familia, fornecedor, grupo});
         return Variant::Null();
       }});
}

}  // namespace dbside

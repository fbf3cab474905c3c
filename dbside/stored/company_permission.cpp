// Stand-in of KORVA.PERMISSAO_EMPRESA(company): 1 when the session's user may
// work with the company. A user listed in KORVA.USUARIO_EMPRESA may use the
// companies listed for it; a user not listed there is not restricted.
#include "dbside/stored/stored_code.h"

namespace dbside {

void RegisterCompanyPermission(db::Connection& connection) {
  connection.RegisterRoutine(
      {"KORVA.PERMISSAO_EMPRESA", 1, false, db::ColumnKind::Number,
       [](db::Connection& c, const std::vector<Variant>& args) {
         if (args[0].IsNull()) return Variant(0.0);
         auto rows = c.Query(
             "SELECT CASE WHEN EXISTS (SELECT 1 FROM \"KORVA.USUARIO_EMPRESA\" WHERE \"USUARIO\" = ora_user() "
             "AND \"CODIGO_EMPRESA\" = ?1) OR NOT EXISTS (SELECT 1 FROM \"KORVA.USUARIO_EMPRESA\" "
             "WHERE \"USUARIO\" = ora_user()) THEN 1 ELSE 0 END",
             {NumberArgument(args[0])});
         return Variant(rows.rows.empty() ? 0.0 : rows.rows[0][0].AsFloat());
       }});
}

}  // namespace dbside

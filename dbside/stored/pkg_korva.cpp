// Stand-in of the package KORVA.PKG_KORVA: the session company (GET_EMPRESA /
// SET_EMPRESA) and the session user's rights on the current form (GET_NO_INSERT,
// GET_NO_UPDATE, GET_NO_DELETE, with SET_FORMULARIO naming the form).
// Rights come from KORVA.DIREITO_FORMULARIO; how the ERP grants them is not ours.
#include <algorithm>
#include <cctype>
#include <string>

#include "dbside/stored/stored_code.h"
#include "platform/rtl/exceptions.h"

namespace dbside {
namespace {

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

Variant SessionVar(db::Connection& connection, const char* name, const Variant& fallback) {
  auto& vars = connection.Session().vars;
  auto it = vars.find(name);
  return it == vars.end() ? fallback : it->second;
}

// One right of the session user on the current form: the form's own row, else
// the user's row for every form ('*'), else allowed (0). With no current form
// only the '*' row counts.
Variant Right(db::Connection& connection, const char* column) {
  const Variant form = SessionVar(connection, kVarFormulario, Variant(""));
  const std::string sql = std::string("SELECT \"") + column +
                          "\" FROM \"KORVA.DIREITO_FORMULARIO\""
                          " WHERE UPPER(\"USERNAME\") = ?1 AND \"FORM\" IN (?2, '*')"
                          " ORDER BY CASE WHEN \"FORM\" = '*' THEN 1 ELSE 0 END LIMIT 1";
  const db::ResultSet rs =
      connection.Query(sql, {Variant(Upper(connection.Session().user)), form});
  if (rs.rows.empty() || rs.rows[0][0].IsNull()) return Variant(0);
  return rs.rows[0][0];
}

}  // namespace

Variant NumberArgument(const Variant& value) {
  if (value.IsNull() || value.IsNumeric()) return value.IsEmpty() ? Variant::Null() : value;
  try {
    const double d = value.AsFloat();
    if (d == static_cast<double>(static_cast<int64_t>(d))) return Variant(static_cast<long long>(d));
    return Variant(d);
  } catch (const EConvertError&) {
    throw EDatabaseError("ORA-01722: invalid number");
  }
}

void RegisterPkgKorva(db::Connection& connection) {
  connection.RegisterRoutine(
      {"KORVA.PKG_KORVA.GET_EMPRESA", 0, false, db::ColumnKind::Number,
       [](db::Connection& c, const std::vector<Variant>&) {
         // A session that never set its company works for company 1.
         return SessionVar(c, kVarEmpresa, Variant(1));
       }});
  connection.RegisterRoutine(
      {"KORVA.PKG_KORVA.SET_EMPRESA", 1, true, db::ColumnKind::Unknown,
       [](db::Connection& c, const std::vector<Variant>& args) {
         c.Session().vars[kVarEmpresa] = NumberArgument(args[0]);
         return Variant::Null();
       }});
  connection.RegisterRoutine(
      {"KORVA.PKG_KORVA.SET_FORMULARIO", 1, true, db::ColumnKind::Unknown,
       [](db::Connection& c, const std::vector<Variant>& args) {
         c.Session().vars[kVarFormulario] =
             args[0].IsNull() ? Variant("") : Variant(args[0].AsString());
         return Variant::Null();
       }});
  struct RightGetter {
    const char* routine;
    const char* column;
  };
  static const RightGetter kGetters[] = {
      {"KORVA.PKG_KORVA.GET_NO_INSERT", "NO_INSERT"},
      {"KORVA.PKG_KORVA.GET_NO_UPDATE", "NO_UPDATE"},
      {"KORVA.PKG_KORVA.GET_NO_DELETE", "NO_DELETE"},
  };
  for (const RightGetter& g : kGetters) {
    const char* column = g.column;
    connection.RegisterRoutine({g.routine, 0, false, db::ColumnKind::Number,
                                [column](db::Connection& c, const std::vector<Variant>&) {
                                  return Right(c, column);
                                }});
  }
}

}  // namespace dbside

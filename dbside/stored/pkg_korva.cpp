// Stand-in of the package KORVA.PKG_KORVA: the session company (GET_EMPRESA /
// SET_EMPRESA) and the session user's rights on the current form (GET_NO_INSERT,
// GET_NO_UPDATE, GET_NO_DELETE, with SET_FORMULARIO naming the form).
// Rights come from KORVA.DIREITO_FORMULARIO; how the ERP grants them is not ours.
#include <algorithm>
#include <cctype>
#include <memory>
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

// The session user's rights on the current form (NO_INSERT, NO_UPDATE,
// NO_DELETE): the form's own row, else the user's row for every form ('*'),
// else allowed (0). With no current form only the '*' row counts. The three
// are read in one query; the getters called together in one statement (as
// the forms ask for them) share that read while nothing else has run on the
// session since, for the same user and form.
struct Rights {
  bool read = false;
  uint64_t statements = 0;  // the session's statement count after the read
  std::string user;
  Variant form;
  Variant values[3];
};

const Variant& Right(db::Connection& connection, Rights& rights, int which) {
  db::SessionState& session = connection.Session();
  std::string user = Upper(session.user);
  Variant form = SessionVar(connection, kVarFormulario, Variant(""));
  const bool same = rights.read && rights.statements == session.statements &&
                    rights.user == user && rights.form.IsNull() == form.IsNull() &&
                    (form.IsNull() || rights.form.AsString() == form.AsString());
  if (!same) {
    static const std::string kSql =
        "SELECT \"NO_INSERT\", \"NO_UPDATE\", \"NO_DELETE\" FROM \"KORVA.DIREITO_FORMULARIO\""
        " WHERE UPPER(\"USERNAME\") = ?1 AND \"FORM\" IN (?2, '*')"
        " ORDER BY CASE WHEN \"FORM\" = '*' THEN 1 ELSE 0 END LIMIT 1";
    rights.read = false;
    const db::ResultSet rs = connection.Query(kSql, {Variant(user), form});
    for (int i = 0; i < 3; ++i) {
      const bool allowed = rs.rows.empty() || rs.rows[0][i].IsNull();
      rights.values[i] = allowed ? Variant(0) : rs.rows[0][i];
    }
    rights.read = true;
    rights.statements = session.statements;
    rights.user = std::move(user);
    rights.form = std::move(form);
  }
  return rights.values[which];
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
  static const char* const kGetters[] = {
      "KORVA.PKG_KORVA.GET_NO_INSERT",
      "KORVA.PKG_KORVA.GET_NO_UPDATE",
      "KORVA.PKG_KORVA.GET_NO_DELETE",
  };
  auto rights = std::make_shared<Rights>();
  for (int which = 0; which < 3; ++which) {
    connection.RegisterRoutine({kGetters[which], 0, false, db::ColumnKind::Number,
                                [rights, which](db::Connection& c, const std::vector<Variant>&) {
                                  return Right(c, *rights, which);
                                }});
  }
}

}  // namespace dbside

// Database users and roles. On SQLite: Oracle's dictionary tables "SYS.USER$"
// (TYPE# 1 user, 0 role) and "SYS.SYSAUTH$" (role grants), as the SQLite driver
// checks logins and the system's role check reads them; a password is kept
// only as a salted hash. On PostgreSQL: the server's roles (LOGIN for a user),
// which the server checks at login and the dictionary views show; a password
// goes to the server only as its SCRAM verifier. A password is never stored as
// given, returned or put into a message.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "dbside/database_side.h"
#include "platform/db/postgres/pg_connection.h"
#include "platform/rtl/exceptions.h"

namespace dbside {
namespace {

constexpr int kTypeRole = 0;
constexpr int kTypeUser = 1;
constexpr int kFirstUserNumber = 100;  // below: Oracle's own accounts

// Oracle's rule for an unquoted name: a letter, then letters, digits, _ $ #.
std::string CheckedName(const std::string& name) {
  if (name.empty()) throw EDatabaseError("ORA-01935: missing user or role name");
  if (name.size() > 128) throw EDatabaseError("ORA-00972: identifier is too long");
  std::string upper;
  for (size_t k = 0; k < name.size(); ++k) {
    const unsigned char c = static_cast<unsigned char>(name[k]);
    const bool ok = std::isalpha(c) || (k > 0 && (std::isdigit(c) || c == '_' || c == '$' || c == '#'));
    if (!ok || c >= 0x80) throw EDatabaseError("ORA-00911: invalid character");
    upper.push_back(static_cast<char>(std::toupper(c)));
  }
  return upper;
}

void CheckPassword(const std::string& password) {
  if (password.empty()) throw EDatabaseError("ORA-00988: missing or invalid password(s)");
}

struct Account {
  Variant number;
  int64_t type = -1;
};

std::optional<Account> FindAccount(db::Connection& connection, const std::string& name) {
  const db::ResultSet rs = connection.Query(
      "SELECT \"USER#\", \"TYPE#\" FROM \"SYS.USER$\" WHERE \"NAME\" = ?1", {Variant(name)});
  if (rs.rows.empty()) return std::nullopt;
  return Account{rs.rows[0][0], rs.rows[0][1].AsInteger()};
}

void InsertAccount(db::Connection& connection, const std::string& name, int type,
                   const std::string& password) {
  if (FindAccount(connection, name))
    throw EDatabaseError("ORA-01920: user name '" + name + "' conflicts with another user or role name");
  Variant hash = Variant::Null();
  Variant salt = Variant::Null();
  if (!password.empty()) {
    const std::string s = db::NewSalt();
    salt = Variant(s);
    hash = Variant(db::HashPassword(password, s));
  }
  connection.Execute(
      "INSERT INTO \"SYS.USER$\" (\"USER#\", \"NAME\", \"TYPE#\", \"PASSWORD\", \"SALT\", \"CTIME\")"
      " SELECT MAX(COALESCE(MAX(\"USER#\"), 0), ?5) + 1, ?1, ?2, ?3, ?4,"
      "        julianday('now', 'localtime') - 2415018.5"
      "   FROM \"SYS.USER$\"",
      {Variant(name), Variant(type), hash, salt, Variant(kFirstUserNumber - 1)});
}

// --- PostgreSQL: the server's roles -------------------------------------

db::postgres::PgConnection* Server(db::Connection& connection) {
  return dynamic_cast<db::postgres::PgConnection*>(&connection);
}

// The role's TYPE# as "SYS.USER$" shows it (1 can log in, 0 cannot).
std::optional<int64_t> ServerAccountType(db::Connection& connection, const std::string& name) {
  const db::ResultSet rs = connection.Query(
      "SELECT CASE WHEN rolcanlogin THEN 1 ELSE 0 END FROM pg_catalog.pg_roles WHERE rolname = $1",
      {Variant(name)});
  if (rs.rows.empty()) return std::nullopt;
  return rs.rows[0][0].AsInteger();
}

// " PASSWORD '<verifier>'": the verifier holds no quote, so it cannot change
// the statement; the password itself never enters it.
std::string ServerPasswordClause(db::postgres::PgConnection& server, const std::string& name,
                                 const std::string& password) {
  return " PASSWORD '" + server.PasswordVerifier(name, password) + "'";
}

std::string Conflict(const std::string& name) {
  return "ORA-01920: user name '" + name + "' conflicts with another user or role name";
}

void CreateServerAccount(db::postgres::PgConnection& server, const std::string& name, int type,
                         const std::string& password) {
  if (ServerAccountType(server, name)) throw EDatabaseError(Conflict(name));
  std::string sql = "CREATE ROLE " + db::postgres::QuoteIdent(name) + (type == kTypeUser ? " LOGIN" : " NOLOGIN");
  if (!password.empty()) sql += ServerPasswordClause(server, name, password);
  try {
    server.Execute(sql, {});
  } catch (const EDatabaseError& e) {
    // made by another session meanwhile
    if (e.EngineMessage.rfind("42710", 0) == 0) throw EDatabaseError(Conflict(name), e.EngineMessage);
    throw;
  }
}

}  // namespace

void CreateUser(db::Connection& connection, const std::string& name, const std::string& password) {
  const std::string upper = CheckedName(name);
  CheckPassword(password);
  if (auto* server = Server(connection)) return CreateServerAccount(*server, upper, kTypeUser, password);
  InsertAccount(connection, upper, kTypeUser, password);
}

void CreateRole(db::Connection& connection, const std::string& name, const std::string& password) {
  const std::string upper = CheckedName(name);
  if (auto* server = Server(connection)) return CreateServerAccount(*server, upper, kTypeRole, password);
  InsertAccount(connection, upper, kTypeRole, password);
}

void GrantRole(db::Connection& connection, const std::string& user, const std::string& role) {
  const std::string user_name = CheckedName(user);
  const std::string role_name = CheckedName(role);
  if (Server(connection)) {
    if (!ServerAccountType(connection, user_name))
      throw EDatabaseError("ORA-01917: user or role '" + user_name + "' does not exist");
    if (ServerAccountType(connection, role_name) != kTypeRole)
      throw EDatabaseError("ORA-01919: role '" + role_name + "' does not exist");
    // Granting again changes nothing, as in Oracle.
    connection.Execute("GRANT " + db::postgres::QuoteIdent(role_name) + " TO " +
                           db::postgres::QuoteIdent(user_name), {});
    return;
  }
  const auto grantee = FindAccount(connection, user_name);
  if (!grantee) throw EDatabaseError("ORA-01917: user or role '" + user_name + "' does not exist");
  const auto granted = FindAccount(connection, role_name);
  if (!granted || granted->type != kTypeRole)
    throw EDatabaseError("ORA-01919: role '" + role_name + "' does not exist");
  // Granting again changes nothing, as in Oracle.
  const db::ResultSet held = connection.Query(
      "SELECT 1 FROM \"SYS.SYSAUTH$\" WHERE \"GRANTEE#\" = ?1 AND \"PRIVILEGE#\" = ?2",
      {grantee->number, granted->number});
  if (!held.rows.empty()) return;
  connection.Execute(
      "INSERT INTO \"SYS.SYSAUTH$\" (\"GRANTEE#\", \"PRIVILEGE#\", \"SEQUENCE#\")"
      " SELECT ?1, ?2, COALESCE(MAX(\"SEQUENCE#\"), 0) + 1 FROM \"SYS.SYSAUTH$\"",
      {grantee->number, granted->number});
}

void ChangePassword(db::Connection& connection, const std::string& name,
                    const std::string& new_password) {
  const std::string upper = CheckedName(name);
  CheckPassword(new_password);
  if (auto* server = Server(connection)) {
    if (ServerAccountType(connection, upper) != kTypeUser)
      throw EDatabaseError("ORA-01918: user '" + upper + "' does not exist");
    server->Execute("ALTER ROLE " + db::postgres::QuoteIdent(upper) +
                        ServerPasswordClause(*server, upper, new_password), {});
    return;
  }
  const auto account = FindAccount(connection, upper);
  if (!account || account->type != kTypeUser)
    throw EDatabaseError("ORA-01918: user '" + upper + "' does not exist");
  const std::string salt = db::NewSalt();
  connection.Execute("UPDATE \"SYS.USER$\" SET \"PASSWORD\" = ?1, \"SALT\" = ?2 WHERE \"USER#\" = ?3",
                     {Variant(db::HashPassword(new_password, salt)), Variant(salt), account->number});
}

}  // namespace dbside

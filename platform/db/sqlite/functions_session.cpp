// Session functions: USER, SYS_CONTEXT('USERENV', ...), sequences (NEXTVAL /
// CURRVAL kept in the "SYS.SEQUENCES" table; the database side creates a
// sequence by inserting its row) and EMPTY_CLOB. A USERENV key may be set by
// the program in SessionState::vars as "USERENV.<KEY>" (the host's module or
// terminal); unknown keys and namespaces give NULL.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/db/sqlite/functions.h"
#include "platform/db/sqlite/ora_support.h"
#include "platform/db/sqlite/sqlite_values.h"

namespace db::sqlite {

namespace {

using namespace ora;

// Returns an owned copy, because the view may point into buf, which dies on return. A NULL, empty
// or all-blank argument gives an empty string, and the callers below take that as no name at all.
std::string UpperArg(sqlite3_value* value) {
  char buf[64];
  std::string_view text;
  if (!ArgText(value, text, buf)) return {};
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  return UpperAscii(text.substr(b, e - b));
}

void User(sqlite3_context* ctx, int, sqlite3_value**) { ResultText(ctx, ConnectionOf(ctx).Session().user); }

std::string HostName() {
  // Zero-filled and passed one byte short, so a name cut off by gethostname still ends in a null.
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

void SysContext(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const std::string ns = UpperArg(argv[0]);
  const std::string key = UpperArg(argv[1]);
  // Both arguments are already trimmed and in capitals, so ' userenv ' matches too.
  if (ns != "USERENV" || key.empty()) return sqlite3_result_null(ctx);
  SqliteConnection& conn = ConnectionOf(ctx);
  const SessionState& session = conn.Session();
  // The program's own settings are looked up before the built-in keys, so they override any of
  // them, even SESSION_USER. The key is built in capitals: 'module' is searched as USERENV.MODULE.
  if (auto set = session.vars.find("USERENV." + key); set != session.vars.end())
    return ResultVariant(ctx, set->second);
  if (key == "SESSION_USER" || key == "CURRENT_USER" || key == "CURRENT_SCHEMA" ||
      key == "SESSION_SCHEMA")
    return ResultText(ctx, session.user);
  if (key == "OS_USER") {
    // Either variable may be unset, for instance under a service manager, so a null pointer is
    // turned into empty text before it reaches ResultText.
    const char* user = std::getenv("USER");
    if (!user) user = std::getenv("LOGNAME");
    return ResultText(ctx, user ? user : "");
  }
  if (key == "HOST" || key == "TERMINAL" || key == "SERVER_HOST") return ResultText(ctx, HostName());
  if (key == "MODULE") return ResultText(ctx, program_invocation_short_name);
  if (key == "LANGUAGE") return ResultText(ctx, "BRAZILIAN PORTUGUESE_BRAZIL.AL32UTF8");
  if (key == "LANG") return ResultText(ctx, "PTB");
  if (key == "NLS_TERRITORY") return ResultText(ctx, "BRAZIL");
  if (key == "NLS_DATE_LANGUAGE") return ResultText(ctx, "BRAZILIAN PORTUGUESE");
  if (key == "NLS_DATE_FORMAT") return ResultText(ctx, "DD/MM/YYYY");
  // The name is the database file's without directory and last extension: /data/erp.db gives ERP.
  if (key == "DB_NAME" || key == "INSTANCE_NAME")
    return ResultText(ctx, UpperAscii(std::filesystem::path(conn.Path()).stem().string()));
  if (key == "ISDBA") return ResultText(ctx, session.user == "SYS" ? "TRUE" : "FALSE");
  // The session number is the process id, so connections opened by one process report the same
  // value.
  if (key == "SESSIONID" || key == "SID") return sqlite3_result_int64(ctx, static_cast<int64_t>(getpid()));
  if (key == "INSTANCE") return sqlite3_result_int(ctx, 1);
  sqlite3_result_null(ctx);
}

// The sequence's name as given, upper-cased; an unqualified name is also
// looked up in the session user's schema.
std::string SequenceName(sqlite3_value* arg) {
  // No schema is added here: NextVal and CurrVal each make the second attempt with the user's name
  // in front.
  std::string name = UpperArg(arg);
  if (name.empty()) ora::Fail("ORA-02289: sequence does not exist");
  return name;
}

void NextVal(sqlite3_context* ctx, int, sqlite3_value** argv) {
  SqliteConnection& conn = ConnectionOf(ctx);
  std::string name = SequenceName(argv[0]);
  // Advancing and reading in one statement means the value returned is the one this call wrote.
  // With LAST_VALUE 10 and INCREMENT_BY 5 it stores and returns 15.
  static const std::string kSql =
      "UPDATE \"SYS.SEQUENCES\" SET LAST_VALUE = LAST_VALUE + INCREMENT_BY WHERE NAME = ?1 "
      "RETURNING LAST_VALUE";
  // Checked first so that a database without the table reports a missing sequence, not an SQL
  // error about a table.
  if (!conn.GetCatalog().HasTable("SYS.SEQUENCES")) ora::Fail("ORA-02289: sequence does not exist");
  ResultSet rows = conn.Query(kSql, {Variant(name)});
  // The name as given wins; only a name without a dot is tried again as USER.NAME.
  if (rows.rows.empty() && name.find('.') == std::string::npos) {
    name = conn.Session().user + "." + name;
    rows = conn.Query(kSql, {Variant(name)});
  }
  if (rows.rows.empty()) ora::Fail("ORA-02289: sequence does not exist");
  const int64_t value = rows.rows[0][0].AsInteger();
  // Stored under the name that matched, with the schema if the second attempt found it, which is
  // why CurrVal has to try both forms.
  conn.Session().currval[name] = value;
  sqlite3_result_int64(ctx, value);
}

// Answers from the session's map alone and never reads the table, so numbers drawn by other
// sessions don't show, and a sequence not yet advanced here fails.
void CurrVal(sqlite3_context* ctx, int, sqlite3_value** argv) {
  SqliteConnection& conn = ConnectionOf(ctx);
  const std::string name = SequenceName(argv[0]);
  const auto& currval = conn.Session().currval;
  auto found = currval.find(name);
  if (found == currval.end() && name.find('.') == std::string::npos)
    found = currval.find(conn.Session().user + "." + name);
  if (found == currval.end())
    ora::Fail("ORA-08002: sequence " + name + ".CURRVAL is not yet defined in this session");
  sqlite3_result_int64(ctx, found->second);
}

// A zero-length blob is not NULL to SQLite, which is what lets LENGTH tell an empty LOB from a
// missing text.
void EmptyClob(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_zeroblob(ctx, 0); }

// The flag is false for the four functions that depend on the session and true for the one whose
// result is constant.
constexpr FunctionDef kSessionFunctions[] = {
    {"ora_user", 0, 0, false, Guarded<User>},
    {"ora_sys_context", 2, 2, false, Guarded<SysContext>},
    {"ora_nextval", 1, 1, false, Guarded<NextVal>},
    {"ora_currval", 1, 1, false, Guarded<CurrVal>},
    {"ora_empty_clob", 0, 0, true, Guarded<EmptyClob>},
};

}  // namespace

void RegisterSessionFunctions(SqliteConnection& conn) {
  RegisterFunctionTable(conn, kSessionFunctions, std::size(kSessionFunctions));
}

}  // namespace db::sqlite

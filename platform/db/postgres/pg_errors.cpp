// SQLSTATE -> Oracle message. The server names the constraint, its schema,
// table and column in the error's fields; "public" is left out, as a table
// of no schema on the SQLite side has none.
#include "platform/db/postgres/pg_errors.h"

#include <libpq-fe.h>

#include <cctype>
#include <cstring>
#include <string_view>

namespace db::postgres {

namespace {

// Turns a failed libpq result into message text in two forms: OracleMessage picks an ORA- wording
// by SQLSTATE, and EngineMessage keeps the server's own words behind the code. Both read the
// result's diagnostic fields through Field, which makes an absent field an empty string, so later
// code tests for emptiness and not for null. Where the server gives a name only inside its
// sentence, Quoted and MissingColumn cut it out of the message. Nothing is kept between calls, and
// the strings returned are copies that outlive the result.
std::string Field(const pg_result* result, int code) {
  const char* value = PQresultErrorField(result, code);
  return value ? value : "";
}

// A text shorter than the prefix compares unequal: substr clamps the length, and position 0 is
// valid even for an empty text.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Temporary schemas carry a number per session (pg_temp_3), hence the prefix test. Schema "sales"
// and name "uk_order" give "sales.uk_order"; with "public" the result is just "uk_order".
std::string Qualified(const std::string& schema, const std::string& name) {
  if (schema.empty() || schema == "public" || StartsWith(schema, "pg_temp")) return name;
  return schema + "." + name;
}

// Gives the statement's leading keyword in capitals, or an empty string when no letter follows the
// skipped blanks and parentheses. If nothing but those is found, i is npos and the loop never
// starts.
std::string FirstWord(const std::string& sql) {
  std::string word;
  size_t i = sql.find_first_not_of(" \t\r\n(");
  // Only ASCII letters pass, which is what makes clearing bit 0x20 a valid upper-casing: 'u'
  // (0x75) becomes 'U' (0x55).
  for (; i < sql.size() && ((sql[i] >= 'A' && sql[i] <= 'Z') || (sql[i] >= 'a' && sql[i] <= 'z')); ++i)
    word += static_cast<char>(sql[i] & ~0x20);
  return word;
}

// The name quoted in a message: 'relation "X" does not exist' -> X.
std::string Quoted(const std::string& message) {
  const size_t open = message.find('"');
  if (open == std::string::npos) return {};
  const size_t close = message.find('"', open + 1);
  if (close == std::string::npos) return {};
  return message.substr(open + 1, close - open - 1);
}

// The column of "column "C" does not exist" or, qualified, of "column t.c
// does not exist" (PostgreSQL quotes only the bare name), in capitals as
// Oracle names it.
std::string MissingColumn(const std::string& message) {
  const std::string quoted = Quoted(message);
  if (!quoted.empty()) return quoted;
  const std::string prefix = "column ", suffix = " does not exist";
  if (!StartsWith(message, prefix)) return {};
  // In "column t.c does not exist" the prefix takes 7 characters and the suffix is found at 10, so
  // 3 characters are cut out: "t.c", returned as "T.C".
  const size_t end = message.find(suffix, prefix.size());
  if (end == std::string::npos) return {};
  std::string name = message.substr(prefix.size(), end - prefix.size());
  // toupper is undefined for negative values, so bytes above 0x7F must go through unsigned char
  // first.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

std::string EngineMessage(const pg_result* result) {
  std::string state = Field(result, PG_DIAG_SQLSTATE);
  std::string message = Field(result, PG_DIAG_MESSAGE_PRIMARY);
  // Errors that libpq raises by itself, such as a lost connection, may carry no separate fields;
  // the whole error text then stands in.
  if (message.empty()) message = PQresultErrorMessage(result);
  return state.empty() ? message : state + ": " + message;
}

std::string OracleMessage(const pg_result* result, const std::string& sql) {
  const std::string state = Field(result, PG_DIAG_SQLSTATE);
  std::string message = Field(result, PG_DIAG_MESSAGE_PRIMARY);
  if (message.empty()) message = PQresultErrorMessage(result);
  const std::string schema = Field(result, PG_DIAG_SCHEMA_NAME);
  const std::string table = Field(result, PG_DIAG_TABLE_NAME);
  const std::string column = Field(result, PG_DIAG_COLUMN_NAME);
  const std::string constraint = Field(result, PG_DIAG_CONSTRAINT_NAME);
  const std::string engine = state + ": " + message;

  // Must stay ahead of the SQLSTATE tests, or a message already in Oracle's form would be wrapped
  // or replaced according to the state it was raised with. The tests below look at distinct
  // states, so their order among themselves is free.
  if (StartsWith(message, "ORA-")) return message;  // raised so by the database side's code
  if (state == "23505") return "ORA-00001: unique constraint (" + Qualified(schema, constraint) + ") violated";
  // Builds ("TABLE"."COLUMN"), with the schema in front under the same rule as Qualified, but with
  // each part in its own quotes.
  if (state == "23502") {
    std::string target = "(";
    if (!schema.empty() && schema != "public" && !StartsWith(schema, "pg_temp"))
      target += "\"" + schema + "\".";
    target += "\"" + table + "\".\"" + column + "\")";
    // The server reports one state for both cases, so the statement's first word decides; anything
    // other than UPDATE is worded as an insert.
    if (FirstWord(sql) == "UPDATE") return "ORA-01407: cannot update " + target + " to NULL";
    return "ORA-01400: cannot insert NULL into " + target;
  }
  // Both directions of a foreign key failure share this state. The server's message opens with
  // "update or delete" when the referenced row is the one being changed.
  if (state == "23503")
    return StartsWith(message, "update or delete")
               ? "ORA-02292: integrity constraint violated - child record found"
               : "ORA-02291: integrity constraint violated - parent key not found";
  if (state == "23514") return "ORA-02290: check constraint (" + Qualified(schema, constraint) + ") violated";
  if (state == "55P03" || state == "55006")
    return "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired";
  if (state == "40P01") return "ORA-00060: deadlock detected while waiting for resource";
  if (state == "40001") return "ORA-08177: can't serialize access for this transaction";
  if (state == "57014") return "ORA-01013: user requested cancel of current operation";
  if (state == "25006") return "ORA-16000: database open for read-only access";
  if (state == "22012") return "ORA-01476: divisor is equal to zero";
  if (state == "22003") return "ORA-01438: value larger than specified precision allowed for this column";
  if (state == "22001") return "ORA-12899: value too large for column (" + engine + ")";
  // This state covers bad text for other types as well. Those that name none of these number types
  // run down to the generic message at the end.
  if (state == "22P02" && (message.find("numeric") != std::string::npos ||
                           message.find("integer") != std::string::npos ||
                           message.find("double precision") != std::string::npos))
    return "ORA-01722: invalid number";
  if (state == "22007" || state == "22008") return "ORA-01858: a non-numeric character was found where a numeric was expected (" + engine + ")";
  if (state == "42P01") return "ORA-00942: table or view does not exist (" + Quoted(message) + ")";
  if (state == "42703") return "ORA-00904: \"" + MissingColumn(message) + "\": invalid identifier";
  // The state is shared by unknown functions and by operators with no match for their operand
  // types; only the former open with "function ".
  if (state == "42883") {
    if (StartsWith(message, "function ")) {
      const size_t open = message.find('(');
      // Skips the 9 characters of "function " and stops before the argument list: in "function
      // calc_x(integer) does not exist" the parenthesis is at 15, so 6 characters remain,
      // "calc_x".
      std::string name = message.substr(9, open == std::string::npos ? std::string::npos : open - 9);
      return "ORA-00904: " + name + ": invalid identifier";
    }
    return "ORA-00932: inconsistent datatypes (" + engine + ")";
  }
  if (state == "42702") return "ORA-00918: column ambiguously defined (" + Quoted(message) + ")";
  if (state == "42P07" || state == "42710" || state == "42723" || state == "42P06")
    return "ORA-00955: name is already used by an existing object (" + engine + ")";
  if (state == "3B001")
    return "ORA-01086: savepoint '" + Quoted(message) + "' never established in this session or is invalid";
  if (state == "42601") return "ORA-00900: invalid SQL statement (" + engine + ")";
  if (state == "42501") return "ORA-01031: insufficient privileges (" + engine + ")";
  if (state == "28P01" || state == "28000") return "ORA-01017: invalid username/password; logon denied";
  // A general protocol state: only a wrong count of bound values becomes ORA-01036, and the rest
  // falls through.
  if (state == "08P01" && message.find("bind message supplies") != std::string::npos)
    return "ORA-01036: illegal variable name/number (" + engine + ")";
  if (state == "53100") return "ORA-01653: unable to extend table (disco cheio)";
  // Unmapped states keep the SQLSTATE and the server's text, so the cause can still be identified.
  return "Erro do banco de dados: " + engine;
}

}  // namespace db::postgres

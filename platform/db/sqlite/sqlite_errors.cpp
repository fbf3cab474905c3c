// Engine failures in Oracle's words. The user-facing message names what
// failed (the unique constraint by its schema name, the missing table, the
// column that refused NULL); the engine's text and code travel beside it.
// An exception thrown by a registered function is handed back unchanged.
#include <cstring>
#include <set>
#include <string_view>
#include <utility>

#include "platform/db/oracle/translator.h"
#include "platform/db/sqlite/sqlite_connection.h"
#include "platform/rtl/exceptions.h"

namespace db::sqlite {

namespace {

// A text shorter than the prefix compares unequal, since substr stops at its end; no length check
// is needed first.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// First column of every row of `sql`, with ?1 bound to `arg`.
std::vector<std::string> ColumnStrings(sqlite3* db, const char* sql, const std::string& arg) {
  // Any failure to prepare or bind yields an empty list, not an error: this runs while another
  // failure is being worded, and the callers then fall back to a less exact name.
  std::vector<std::string> out;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_bind_text(stmt, 1, arg.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      out.emplace_back(text ? text : "");
    }
  }
  // Reached on the failure paths too; finalizing a null statement does nothing.
  sqlite3_finalize(stmt);
  return out;
}

// Capitals and a set make the comparisons of column lists blind to case and order, so (b, A)
// equals (A, B).
std::set<std::string> UpperSet(const std::vector<std::string>& names) {
  std::set<std::string> out;
  for (const std::string& n : names) out.insert(UpperAscii(n));
  return out;
}

// The column being defined at `pos` of an upper-cased CREATE TABLE: the first
// name after the ',' or '(' that opens its definition.
std::string ColumnOfDefinitionAt(const std::string& upper, size_t pos) {
  // Walks backwards, counting closed parentheses so that a comma inside a type does not end the
  // search. In "T(ID NUMBER(10,2) CONSTRAINT ..." the ')' raises depth to 1, the comma is passed
  // over, the inner '(' brings depth back to 0, and the '(' after T stops the walk; the name read
  // is ID.
  int depth = 0;
  size_t i = pos;
  while (i > 0) {
    const char c = upper[--i];
    if (c == ')') ++depth;
    else if (c == '(' && depth-- == 0) break;
    else if (c == ',' && depth == 0) break;
  }
  size_t b = upper.find_first_not_of(" \t\r\n", i + 1);
  if (b == std::string::npos) return {};
  if (upper[b] == '"') {
    const size_t e = upper.find('"', b + 1);
    return e == std::string::npos ? std::string() : upper.substr(b + 1, e - b - 1);
  }
  const size_t e = upper.find_first_of(" \t\r\n,()", b);
  return upper.substr(b, e == std::string::npos ? std::string::npos : e - b);
}

// Reads "CONSTRAINT name PRIMARY KEY|UNIQUE (cols)" clauses of a CREATE TABLE
// and returns the name whose columns are `columns`.
std::string NamedTableConstraint(const std::string& create_sql, const std::set<std::string>& columns) {
  // The capitals serve for searching and comparing; the name is cut from create_sql at the same
  // offsets to keep its spelling, which needs both strings to be of equal length.
  const std::string upper = UpperAscii(create_sql);
  size_t pos = 0;
  while ((pos = upper.find("CONSTRAINT", pos)) != std::string::npos) {
    // Steps over the 10 letters of the keyword, so every continue below resumes after this clause
    // and the loop ends. The call to ColumnOfDefinitionAt subtracts the same 10 to get back to the
    // keyword.
    pos += 10;
    size_t p = upper.find_first_not_of(" \t\r\n", pos);
    if (p == std::string::npos) break;
    std::string name;
    if (upper[p] == '"') {
      size_t end = upper.find('"', p + 1);
      if (end == std::string::npos) break;
      name = create_sql.substr(p + 1, end - p - 1);
      p = end + 1;
    } else {
      size_t end = upper.find_first_of(" \t\r\n(", p);
      if (end == std::string::npos) break;
      name = create_sql.substr(p, end - p);
      p = end;
    }
    p = upper.find_first_not_of(" \t\r\n", p);
    if (p == std::string::npos) break;
    // Other kinds of constraint, such as CHECK or FOREIGN KEY, cannot be the source of a
    // uniqueness failure.
    if (upper.compare(p, 7, "PRIMARY") != 0 && upper.compare(p, 6, "UNIQUE") != 0) continue;
    // The text after "PRIMARY KEY" or "UNIQUE": a column list, or not.
    size_t after = std::string::npos;
    if (upper.compare(p, 6, "UNIQUE") == 0) {
      after = upper.find_first_not_of(" \t\r\n", p + 6);
    } else if (size_t key = upper.find("KEY", p); key != std::string::npos) {
      after = upper.find_first_not_of(" \t\r\n", key + 3);
    }
    // No parenthesis follows in "ID NUMBER CONSTRAINT PK_T PRIMARY KEY, ...", so there is no list
    // to read. Such a clause covers one column and can match only when a single column failed.
    if (after != std::string::npos && upper[after] != '(') {
      // A column constraint: it covers the column whose definition holds it.
      if (columns.size() == 1 && *columns.begin() == ColumnOfDefinitionAt(upper, pos - 10)) return name;
      continue;
    }
    size_t open = upper.find('(', p), close = upper.find(')', p);
    if (open == std::string::npos || close == std::string::npos || close < open) continue;
    std::set<std::string> listed;
    std::string item;
    // The closing parenthesis is included in the loop because it, like a comma, stores the item
    // collected so far; without it the last column would be lost. UNIQUE ("A", B) gives the set A,
    // B.
    for (size_t i = open + 1; i <= close; ++i) {
      const char c = upper[i];
      if (c == ',' || c == ')') {
        if (!item.empty()) listed.insert(item);
        item.clear();
      } else if (c != ' ' && c != '"' && c != '\t' && c != '\n' && c != '\r') {
        item += c;
      }
    }
    if (listed == columns) return name;
  }
  return {};
}

// "UNIQUE constraint failed: S.T.A, S.T.B" -> the Oracle name of the unique
// constraint: the unique index over exactly those columns, else the named
// table constraint, else "S.T.A,B".
std::string UniqueConstraintName(sqlite3* db, std::string_view detail) {
  // SQLite names the index instead of the columns when the index is on an expression: from "index
  // 'HR.IX_NAME'" the name between the quotes is the answer.
  if (StartsWith(detail, "index '")) {
    detail.remove_prefix(7);
    return std::string(detail.substr(0, detail.find('\'')));
  }
  std::string table;
  std::vector<std::string> columns;
  while (!detail.empty()) {
    size_t comma = detail.find(", ");
    std::string_view item = detail.substr(0, comma);
    // The last dot separates the column, because table names themselves contain one: "HR.EMP.ID"
    // gives table HR.EMP and column ID.
    size_t dot = item.rfind('.');
    if (dot != std::string_view::npos) {
      table = std::string(item.substr(0, dot));
      columns.emplace_back(item.substr(dot + 1));
    }
    if (comma == std::string_view::npos) break;
    detail.remove_prefix(comma + 2);
  }
  if (table.empty()) return std::string(detail);
  const std::set<std::string> wanted = UpperSet(columns);
  for (const std::string& index : ColumnStrings(
           db, "SELECT name FROM pragma_index_list(?1) WHERE \"unique\" = 1", table)) {
    // These are the names SQLite makes up for the indexes behind PRIMARY KEY and UNIQUE clauses.
    // Skipping them lets the search go on to the CREATE TABLE text, where the declared name may
    // stand.
    if (StartsWith(index, "sqlite_autoindex_")) continue;
    if (UpperSet(ColumnStrings(db, "SELECT name FROM pragma_index_info(?1)", index)) == wanted)
      return index;
  }
  std::vector<std::string> create =
      ColumnStrings(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = ?1", table);
  if (!create.empty()) {
    std::string name = NamedTableConstraint(create[0], wanted);
    if (!name.empty()) {
      // A constraint name written without a schema takes the table's: PK_EMP on table HR.EMP is
      // reported as HR.PK_EMP. A name that already has a dot stays as it is.
      size_t dot = table.find('.');
      if (name.find('.') == std::string::npos && dot != std::string::npos)
        name = table.substr(0, dot) + "." + name;
      return name;
    }
  }
  std::string fallback = table + ".";
  for (size_t i = 0; i < columns.size(); ++i) fallback += (i ? "," : "") + columns[i];
  return fallback;
}

// The statement's verb in capitals, used to choose between two Oracle messages for one engine
// code. Null text, or text that does not begin with a letter after the blanks, gives an empty
// word.
std::string FirstWord(const char* sql) {
  std::string word;
  if (!sql) return word;
  while (*sql == ' ' || *sql == '\n' || *sql == '\t' || *sql == '\r') ++sql;
  while ((*sql >= 'A' && *sql <= 'Z') || (*sql >= 'a' && *sql <= 'z'))
    word += static_cast<char>(*sql++ & ~0x20);
  return word;
}

// "NOT NULL constraint failed: S.T.C" -> ("S"."T"."C").
std::string NotNullTarget(std::string_view detail) {
  // Each part between dots is quoted on its own, so HR.EMP.NAME becomes ("HR"."EMP"."NAME"); the
  // last part, with no dot after it, ends the loop.
  std::string out = "(";
  bool first = true;
  while (true) {
    size_t dot = detail.find('.');
    out += first ? "\"" : ".\"";
    out += std::string(detail.substr(0, dot));
    out += "\"";
    first = false;
    if (dot == std::string_view::npos) break;
    detail.remove_prefix(dot + 1);
  }
  return out + ")";
}

// The caller must have checked the prefix with StartsWith: substr throws when the text is shorter
// than the prefix.
std::string After(std::string_view text, std::string_view prefix) {
  return std::string(text.substr(prefix.size()));
}

// The declared length's constraint ("ORA-12899 S.T.C:100") as the server tells it.
std::string TextoLongo(const std::string& nome) {
  // What remains is the column and its limit, split at the last colon: "HR.EMP.NAME:100" gives
  // "HR"."EMP"."NAME" (maximum: 100), with the parentheses of NotNullTarget cut off.
  const std::string alvo = nome.substr(std::strlen(oracle::kPrefixoTamanhoTexto));
  const size_t dois_pontos = alvo.rfind(':');
  const std::string coluna = NotNullTarget(alvo.substr(0, dois_pontos));  // ("S"."T"."C")
  return "ORA-12899: value too large for column " + coluna.substr(1, coluna.size() - 2) +
         " (maximum: " + alvo.substr(dois_pontos + 1) + ")";
}

// The result code decides first; the engine's text is examined only for codes that the switch
// leaves open. The statement is used just for its verb and may be null.
std::string OracleMessage(sqlite3* db, int rc, const std::string& engine, sqlite3_stmt* stmt) {
  std::string_view text = engine;
  // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT, 517, becomes 5, SQLITE_BUSY. The
  // constraint branch compares the whole rc, so it depends on the extended codes that Open turns
  // on.
  switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
      if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY) {
        size_t colon = text.find(": ");
        std::string_view detail = colon == std::string_view::npos ? text : text.substr(colon + 2);
        return "ORA-00001: unique constraint (" + UniqueConstraintName(db, detail) + ") violated";
      }
      if (rc == SQLITE_CONSTRAINT_NOTNULL && StartsWith(text, "NOT NULL constraint failed: ")) {
        const std::string target = NotNullTarget(text.substr(std::strlen("NOT NULL constraint failed: ")));
        if (FirstWord(stmt ? sqlite3_sql(stmt) : nullptr) == "UPDATE")
          return "ORA-01407: cannot update " + target + " to NULL";
        return "ORA-01400: cannot insert NULL into " + target;
      }
      // SQLite has one code for both directions of a broken foreign key, so the verb decides:
      // DELETE reports a remaining child, anything else, or no statement, a missing parent.
      if (rc == SQLITE_CONSTRAINT_FOREIGNKEY)
        return FirstWord(stmt ? sqlite3_sql(stmt) : nullptr) == "DELETE"
                   ? "ORA-02292: integrity constraint violated - child record found"
                   : "ORA-02291: integrity constraint violated - parent key not found";
      // Must precede the general CHECK branch below: a declared length is also enforced by a
      // CHECK, and its failure text starts the same way.
      if (rc == SQLITE_CONSTRAINT_CHECK && StartsWith(text, "CHECK constraint failed: ")) {
        const std::string nome = After(text, "CHECK constraint failed: ");
        if (StartsWith(nome, oracle::kPrefixoTamanhoTexto)) return TextoLongo(nome);
      }
      if (rc == SQLITE_CONSTRAINT_CHECK && StartsWith(text, "CHECK constraint failed: "))
        return "ORA-02290: check constraint (" + After(text, "CHECK constraint failed: ") + ") violated";
      if (rc == SQLITE_CONSTRAINT_TRIGGER) return engine;  // RAISE() of the database side's triggers
      return "ORA-02290: check constraint violated (" + engine + ")";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired";
    case SQLITE_READONLY:
      return "ORA-16000: database open for read-only access";
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return "ORA-01115: IO error reading block from file (arquivo de banco de dados inválido ou "
             "corrompido)";
    case SQLITE_INTERRUPT:
      return "ORA-01013: user requested cancel of current operation";
    case SQLITE_RANGE:
      return "ORA-01036: illegal variable name/number";
    case SQLITE_FULL:
      return "ORA-01653: unable to extend table (disco cheio)";
    default:
      break;
  }
  // A text already in Oracle's form goes out as it is, ahead of the tests that would wrap it in a
  // second message.
  if (StartsWith(text, "ORA-")) return engine;
  if (StartsWith(text, "no such table: "))
    return "ORA-00942: table or view does not exist (" + After(text, "no such table: ") + ")";
  if (StartsWith(text, "no such column: "))
    return "ORA-00904: \"" + After(text, "no such column: ") + "\": invalid identifier";
  if (StartsWith(text, "no such function: "))
    return "ORA-00904: " + After(text, "no such function: ") + ": invalid identifier";
  // The 21 is the length of " has no column named ", so "table HR.EMP has no column named X"
  // leaves X.
  if (size_t pos = text.find(" has no column named "); StartsWith(text, "table ") && pos != std::string_view::npos)
    return "ORA-00904: \"" + std::string(text.substr(pos + 21)) + "\": invalid identifier";
  if (StartsWith(text, "ambiguous column name: "))
    return "ORA-00918: column ambiguously defined (" + After(text, "ambiguous column name: ") + ")";
  if (StartsWith(text, "wrong number of arguments to function "))
    return "ORA-00909: invalid number of arguments (" +
           After(text, "wrong number of arguments to function ") + ")";
  if (text.find(" already exists") != std::string_view::npos)
    return "ORA-00955: name is already used by an existing object (" + engine + ")";
  if (StartsWith(text, "no such savepoint: "))
    return "ORA-01086: savepoint '" + After(text, "no such savepoint: ") +
           "' never established in this session or is invalid";
  if (text.find("syntax error") != std::string_view::npos || StartsWith(text, "incomplete input"))
    return "ORA-00900: invalid SQL statement (" + engine + ")";
  return "Erro do banco de dados: " + engine;
}

}  // namespace

void SqliteConnection::Fail(int rc, sqlite3_stmt* stmt) {
  // Copied before anything else, because the schema lookups behind OracleMessage run statements on
  // this same connection and replace its error text.
  const std::string engine = sqlite3_errmsg(db_);
  if (function_error_) {
    // Taken out and cleared at once, so that a later failure cannot be blamed on this exception.
    // With a primary code other than SQLITE_ERROR it is dropped and the engine's failure is
    // reported instead.
    std::exception_ptr error = std::exchange(function_error_, nullptr);
    if ((rc & 0xff) == SQLITE_ERROR) {
      try {
        std::rethrow_exception(error);
      } catch (EDatabaseError& e) {
        if (e.EngineMessage.empty()) {  // raised by our own function: add the engine's side
          e.EngineMessage = engine;
          e.NativeCode = rc;
        }
        // Rethrows the same object, with the fields filled in above; an exception that already had
        // an engine message keeps its own text and code.
        throw;
      } catch (const EAbort&) {
        // This handler stands before the one for Exception so that an EAbort leaves with its own
        // type, not as an EDatabaseError.
        throw;
      } catch (const Exception& e) {
        // Other exceptions become an EDatabaseError with their own message, so callers of the
        // driver still get the engine's text and code.
        throw EDatabaseError(e.Message, engine, rc);
      } catch (const std::exception& e) {
        throw EDatabaseError(e.what(), engine, rc);
      }
    }
  }
  throw EDatabaseError(OracleMessage(db_, rc, engine, stmt), engine, rc);
}

}  // namespace db::sqlite

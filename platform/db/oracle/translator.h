// Public face of the Oracle dialect layer: statements and anonymous blocks are
// written in Oracle SQL / PL/SQL, translated once (cached by text) into a
// `Program` for the connection's engine, and run on a db::Connection.
// Anything outside the supported subset is refused with ESqlTranslateError
// naming the construct, its line and column; never silently different SQL.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/driver.h"

namespace oracle {

enum class ProgramKind {
  Select,       // returns rows
  Dml,          // INSERT / UPDATE / DELETE
  Block,        // BEGIN ... END; (statements, calls, IF, FOR loops, COMMIT)
  Lock,         // LOCK TABLE ... IN EXCLUSIVE MODE
  Commit,
  Rollback,
  SetRole,      // SET ROLE ... [IDENTIFIED BY ...]
  Ddl,          // CREATE / DROP / ALTER passed to the engine (database side only)
};

// A result column of a SELECT as Oracle names it (unquoted aliases and column
// names in capitals, quoted aliases as written) and the kind the translator
// inferred (Date for SYSDATE, TO_DATE, date columns, date arithmetic ...).
struct OutColumn {
  std::string name;
  db::ColumnKind kind = db::ColumnKind::Unknown;
};

class Program {
 public:
  virtual ~Program() = default;
  virtual ProgramKind Kind() const = 0;
  // Parameter names in order of first appearance, as written without the
  // colon ("empresa", "1"); compared case-insensitively.
  virtual const std::vector<std::string>& ParamNames() const = 0;
  virtual const std::vector<OutColumn>& Columns() const = 0;  // Select only
  // The generated engine SQL, for diagnostics and benchmarks (a block lists
  // its statements one per line).
  virtual std::string EngineSql() const = 0;
};

// Translates (or takes from the cache) one statement or block.
std::shared_ptr<const Program> Translate(const std::string& text, const db::Catalog& catalog,
                                         const std::string& dialect);
// The same against the schema of `generation`, the catalog's Generation()
// the caller has just read (a server's catalog checks for changes on each call).
std::shared_ptr<const Program> Translate(const std::string& text, const db::Catalog& catalog,
                                         const std::string& dialect, uint64_t generation);

// On SQLite a text column's declared length is a CHECK constraint named
// this prefix + "SCHEMA.TABLE.COLUMN:length"; its failure reads as ORA-12899.
inline constexpr const char* kPrefixoTamanhoTexto = "ORA-12899 ";

// One Oracle DDL statement of the schema sources (CREATE TABLE / INDEX /
// SEQUENCE / VIEW, ALTER TABLE ... ADD, ALTER SEQUENCE ... RESTART START WITH)
// as the engine's statements, in order.
// View queries are translated against `catalog`.
std::vector<std::string> TranslateDdl(const std::string& text, const db::Catalog& catalog,
                                      const std::string& dialect);

// The parameter names of a text without translating it (for TQuery.Params as
// soon as SQL is set): `:name` and `:1` outside strings, quoted names and
// comments, in order of first appearance, each once.
std::vector<std::string> ScanParams(const std::string& text);

struct RunResult {
  db::ResultSet rows;        // Select: columns named and typed as in Program::Columns()
  int64_t rows_affected = 0; // Dml: rows changed; Block: of the last DML
};

// Runs a program with its parameter values (keys: parameter names in upper
// case). A missing value raises "ORA-01008: not all variables bound".
// Outside an explicit transaction a DML statement commits on its own and a
// block runs as one unit (all or nothing, its own COMMITs included);
// inside one, a failing statement or block is undone to where it began.
// COMMIT / ROLLBACK (as statements or in a block) end the explicit transaction.
RunResult Run(const Program& program, db::Connection& connection,
              const std::map<std::string, Variant>& params);

// Opens a SELECT program's rows as a cursor: read as they are asked for,
// columns named and typed as Run names them. Parameters as for Run.
std::unique_ptr<db::RowCursor> OpenSelect(const Program& program, db::Connection& connection,
                                          const std::map<std::string, Variant>& params);

}  // namespace oracle

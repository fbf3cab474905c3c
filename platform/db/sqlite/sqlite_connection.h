// The SQLite driver: one engine session behind db::Connection. Owns opening
// and login, statements (cached, bound from Variants), transactions and locks,
// the catalog and stored routines. The Oracle run-time functions it registers
// live in functions_*.cpp; SQL translation is the translator's business, this
// driver only runs SQLite SQL.
#pragma once

#include <sqlite3.h>

#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/driver.h"
#include "platform/db/sqlite/sqlite_catalog.h"
#include "platform/db/sqlite/statement_cache.h"

namespace db::sqlite {

using Params = std::map<std::string, std::string>;

class SqliteConnection : public Connection {
 public:
  // Opens (and logs in) as `params` say; raises EDatabaseError on failure.
  explicit SqliteConnection(const Params& params);
  ~SqliteConnection() override;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  std::string Dialect() const override { return "sqlite"; }
  ResultSet Query(const std::string& sql, const std::vector<Variant>& params) override;
  int64_t Execute(const std::string& sql, const std::vector<Variant>& params) override;
  std::unique_ptr<RowCursor> OpenCursor(const std::string& sql,
                                        const std::vector<Variant>& params) override;

  void Begin() override;
  void Commit() override;
  void Rollback() override;
  bool InTransaction() const override;
  void Savepoint(const std::string& name) override;
  void ReleaseSavepoint(const std::string& name) override;
  void RollbackToSavepoint(const std::string& name) override;
  void LockTableExclusive(const std::string& table) override;

  const Catalog& GetCatalog() const override { return *catalog_; }
  SessionState& Session() override { return session_; }
  void RegisterRoutine(RoutineDef def) override;

  sqlite3* Handle() const { return db_; }
  int BusyTimeoutMs() const { return busy_timeout_ms_; }
  const std::string& Path() const { return path_; }

  // A registered function failed with an exception: kept so that the
  // statement that called it fails with that very exception.
  void SetFunctionError(std::exception_ptr error) { function_error_ = std::move(error); }

  // Counts a statement in the session as it starts and as it ends.
  class Counted {
   public:
    explicit Counted(SessionState& session) : session_(session) { ++session_.statements; }
    ~Counted() { ++session_.statements; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

   private:
    SessionState& session_;
  };

  // Raises the EDatabaseError for an engine failure `rc` (statement `stmt`
  // may be null). Used by every path that talks to the engine.
  [[noreturn]] void Fail(int rc, sqlite3_stmt* stmt);

 private:
  void Open(const Params& params);
  void ApplyPragmas(bool is_file, bool must_be_ours);
  void CreateInternalTables();
  void Login(const std::string& user, const std::string& password);
  void ExecSimple(const char* sql);
  void ExecCached(const std::string& sql);
  // Runs a statement text that holds more than one statement (no caching).
  int64_t ExecuteScript(const std::string& sql, const std::vector<Variant>& params);
  // Before a write: reads to their end the open cursors it would show in.
  void DrainBeforeWrite(const StatementCache::Lease& lease);
  void StepWrite(sqlite3_stmt* stmt, const std::vector<ColumnInfo>* columns, Rows* rows);

  sqlite3* db_ = nullptr;
  std::string path_;
  int busy_timeout_ms_ = 30000;
  SessionState session_;
  std::unique_ptr<StatementCache> cache_;
  std::unique_ptr<SqliteCatalog> catalog_;
  std::exception_ptr function_error_;
  // Open read statements. They are read to the end before a statement that
  // would disturb them runs: a row change of this session on a table they
  // read would show in them, a BEGIN would start from their older snapshot,
  // and DDL is refused on a table they read. A cursor closed early is not read on.
  CursorList cursors_;
};

std::unique_ptr<Connection> OpenSqliteConnection(const Params& params);

// Registers the Oracle run-time functions (ora_*) on `conn`.
void RegisterOracleFunctions(SqliteConnection& conn);

// Declared type -> column kind ("VARCHAR2(40)" -> Text, "NUMBER(10,2)" -> Number).
ColumnKind KindFromDeclType(const char* decltype_text);

// Binds a Variant to parameter `index` (1-based) the Oracle way ('' is NULL,
// dates are REAL day numbers).
int BindVariant(sqlite3_stmt* stmt, int index, const Variant& value);

}  // namespace db::sqlite

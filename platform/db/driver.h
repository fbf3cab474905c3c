// The driver interface below the database components: one `Connection` per
// engine session. Everything above it (TDatabase, TQuery, the Oracle dialect
// translator and block runner) talks to the engine only through this header,
// so that another engine can be added as another driver.
//
// SQL handed to a Connection is already in the engine's dialect; parameters are
// positional (`?1`..`?N` for SQLite) and bound from a vector of Variants.
// Dates travel as Variant dates and are stored by the driver as the engine
// sees fit (the SQLite driver: REAL, days since 1899-12-30).
#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/variant.h"

namespace db {

// What the translator needs to know of a column's type.
enum class ColumnKind { Unknown, Number, Text, Date, Blob };

struct ColumnInfo {
  std::string name;       // as the engine names the result column
  ColumnKind kind = ColumnKind::Unknown;  // from the declared type, when the engine knows it
};

// A result read whole.
struct ResultSet {
  std::vector<ColumnInfo> columns;
  std::vector<std::vector<Variant>> rows;
};

using Rows = std::vector<std::vector<Variant>>;

// The rows of a query handed out a batch at a time, read from the engine as
// they are asked for. Columns are known once it is open.
class RowCursor {
 public:
  virtual ~RowCursor() = default;
  const std::vector<ColumnInfo>& Columns() const { return columns_; }
  std::vector<ColumnInfo>& Columns() { return columns_; }
  // Appends up to `max_rows` rows to `rows`; false once no row is left. An
  // engine error met while reading is raised by the call that would hand out
  // the row it failed on (the rows before it come first); the cursor then
  // has no more rows.
  virtual bool Fetch(size_t max_rows, Rows& rows) = 0;

 protected:
  std::vector<ColumnInfo> columns_;
};

// A cursor handing out the rows of a result already read whole.
std::unique_ptr<RowCursor> WholeResultCursor(ResultSet result);

class CursorList;

// A cursor over a statement the engine is still running. Its connection may
// read it to the end ahead of time (Drain: before a statement or a
// transaction verb the open statement would disturb or be disturbed by); the
// rows read ahead and an error met wait in the cursor until they are asked
// for. It reads one row ahead, so that a result that fits in the batch asked
// for ends the statement at once.
class EngineCursor : public RowCursor {
 public:
  explicit EngineCursor(CursorList* list);
  ~EngineCursor() override;
  bool Fetch(size_t max_rows, Rows& rows) final;
  // Reads the rest into the cursor and lets the statement go (not while it
  // is the cursor running the statement that asks).
  void Drain();
  bool Live() const { return list_ != nullptr; }

 protected:
  // Appends up to `max_rows` rows read from the engine; false at the end.
  virtual bool ReadEngine(size_t max_rows, Rows& rows) = 0;
  // The statement is done with (end, error, drained): frees it on the engine.
  virtual void Release() = 0;
  // Called by a derived destructor: lets the statement go if still live.
  void Finish();

 private:
  friend class CursorList;
  bool Read(size_t max_rows);
  Rows buffer_;
  size_t taken_ = 0;  // rows of buffer_ already handed out
  std::exception_ptr error_;
  CursorList* list_;
  bool busy_ = false;  // running its statement (a function of it may run SQL)
};

// The live cursors of one connection.
class CursorList {
 public:
  ~CursorList() { DrainAll(); }
  void DrainAll();
  // Only the cursors `which` picks (a write shows in those alone).
  void DrainIf(const std::function<bool(const EngineCursor&)>& which);
  bool Empty() const { return live_.empty(); }

 private:
  friend class EngineCursor;
  std::vector<EngineCursor*> live_;
};

// What the engine knows of the schema: used by the translator to tell a
// package function from a column and to type expressions. Names are
// case-insensitive; a table name may be schema-qualified ("SALES.PARTY").
struct CatalogColumn {
  std::string name;  // as stored
  ColumnKind kind = ColumnKind::Unknown;
};

class Catalog {
 public:
  virtual ~Catalog() = default;
  virtual bool HasTable(const std::string& table) const = 0;
  virtual std::optional<ColumnKind> ColumnType(const std::string& table,
                                               const std::string& column) const = 0;
  virtual std::vector<std::string> Columns(const std::string& table) const = 0;
  // A table's columns in order with their kinds, in one look-up (null when
  // there is no such table), as the schema was at the last Generation() call:
  // a translation keyed by that generation reads the schema it was keyed by,
  // without checking it again for each table. Held by the catalog, valid
  // until the next Generation() call.
  virtual const std::vector<CatalogColumn>* TableColumns(std::string_view table) const = 0;
  // A stored function or procedure registered with the engine, by its full
  // Oracle name ("APP.PKG_SESSION.GET_COMPANY").
  virtual bool HasRoutine(const std::string& name) const = 0;
  // Bumped whenever the schema changes, so translations cached against an
  // older schema are dropped.
  virtual uint64_t Generation() const = 0;
};

// State of one database session that stored code and the dialect's
// session functions read and write: the user, the clock, sequence values
// (CURRVAL) and named session variables of the stored packages.
struct SessionState {
  std::string user;                       // USER, in capitals
  std::optional<TDateTime> fixed_clock;   // SYSDATE for tests; the local clock when empty
  std::map<std::string, Variant> vars;    // package variables, by upper-case name
  std::map<std::string, int64_t> currval; // last NEXTVAL per sequence, by upper-case name
  std::string role;                       // the role set by SET ROLE
  // Counts statements and transaction verbs as each starts and ends (drivers
  // that run stored code in-process): stored code that finds it unchanged
  // since its last call knows nothing ran in between.
  uint64_t statements = 0;
};

// A stored routine (function or procedure) of the database side, callable
// from SQL. Receives the connection so that it can run statements itself.
class Connection;
using RoutineFn = std::function<Variant(Connection&, const std::vector<Variant>& args)>;

struct RoutineDef {
  std::string name;        // full Oracle name, e.g. "APP.PKG_SESSION.GET_COMPANY"
  int arg_count = -1;      // -1: any number
  bool is_procedure = false;
  ColumnKind result = ColumnKind::Unknown;
  RoutineFn fn;
};

class Connection {
 public:
  virtual ~Connection() = default;

  // Engine dialect of the SQL this connection takes ("sqlite", "postgres").
  virtual std::string Dialect() const = 0;

  // Runs one statement of the engine's dialect. `Query` returns the rows;
  // `Execute` returns the number of rows changed.
  virtual ResultSet Query(const std::string& sql, const std::vector<Variant>& params) = 0;
  virtual int64_t Execute(const std::string& sql, const std::vector<Variant>& params) = 0;
  // Runs a query whose rows are read as they are asked for. The base reads
  // the whole result at once; a driver with cursors reads on demand and
  // keeps what the caller sees as if the whole result had been read here:
  // changes made after it, a COMMIT or a ROLLBACK do not alter its rows.
  virtual std::unique_ptr<RowCursor> OpenCursor(const std::string& sql,
                                                const std::vector<Variant>& params);
  // Runs data statements (no DDL) in order, each as `Execute` runs it alone:
  // the number of rows each changed. The first that fails raises its own
  // error; those before it stay done, those after it do not run. The base
  // runs them one by one; a driver that talks to a server may send them in
  // one exchange.
  struct BatchStatement {
    std::string sql;
    std::vector<Variant> params;
  };
  virtual std::vector<int64_t> ExecuteBatch(const std::vector<BatchStatement>& statements);
  // As ExecuteBatch, for a caller that undoes the whole batch when one of
  // its statements fails (a block, all or nothing): a driver may undo those
  // before it itself, sparing each statement a savepoint of its own.
  virtual std::vector<int64_t> ExecuteBatchAllOrNothing(const std::vector<BatchStatement>& statements) {
    return ExecuteBatch(statements);
  }

  // Transactions. Outside an explicit transaction every statement commits
  // on its own. `Commit`/`Rollback` end the explicit transaction.
  virtual void Begin() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  virtual bool InTransaction() const = 0;

  // True when a statement that fails inside a transaction undoes only
  // itself and the transaction goes on, as ExecuteBatchAllOrNothing undoes
  // its whole batch: the caller needs no savepoint of its own around them.
  virtual bool UndoesFailedStatement() const { return false; }

  // Savepoints, used to make one statement or block all-or-nothing.
  virtual void Savepoint(const std::string& name) = 0;
  virtual void ReleaseSavepoint(const std::string& name) = 0;
  virtual void RollbackToSavepoint(const std::string& name) = 0;

  // Exclusive lock of a table until the transaction ends (other writers wait).
  virtual void LockTableExclusive(const std::string& table) = 0;
  // While on, a driver that talks to a server may send the lock of
  // LockTableExclusive with the statement after it, in one exchange: that
  // statement runs once the lock is held, and fails with the lock's error
  // when the wait times out. For a caller whose next step is a statement.
  virtual void SetLockWithNextStatement(bool on) { (void)on; }
  // While on, a driver that talks to a server may keep a data statement
  // that `Execute` runs inside the caller's transaction (answering 0 rows)
  // and send it ahead of the next statement, or of the reads sent ahead,
  // in the same exchange; a COMMIT sends it first, a ROLLBACK drops it. When
  // it fails it is undone alone, the statement it went with does not run
  // and raises its error. For a caller that needs no row count.
  virtual void SetWriteWithNextStatement(bool on) { (void)on; }
  // While on, the cursors opened are read to their end by their caller: a
  // driver whose engine plans a cursor for its first rows may plan it for
  // all of them instead (a long join plans several times faster).
  virtual void SetReadWholeWithNextStatement(bool on) { (void)on; }

  virtual const Catalog& GetCatalog() const = 0;
  virtual SessionState& Session() = 0;

  // Stored code of the database side.
  virtual void RegisterRoutine(RoutineDef def) = 0;

  // A step run on this connection right after its current transaction ends,
  // committed or rolled back, or as the connection closes (at once when no
  // transaction is open): what must be written whatever becomes of the
  // transaction, where a second writer cannot be had. Steps run outside any
  // transaction, in the order given; one that fails is dropped, the others
  // still run. `owner` names the steps for an owner that goes first.
  void AfterTransaction(const void* owner, std::function<void(Connection&)> step);
  void DropAfterTransaction(const void* owner);

 protected:
  // The drivers call it where a transaction may have ended; it runs the
  // steps when none is open any more.
  void TransactionEnded();
  bool AfterTransactionPending() const { return !after_transaction_.empty(); }

 private:
  std::vector<std::pair<const void*, std::function<void(Connection&)>>> after_transaction_;
};

// One of a connection's "with the next statement" switches
// (&Connection::SetLockWithNextStatement, &Connection::SetWriteWithNextStatement,
// &Connection::SetReadWholeWithNextStatement)
// set for a scope and turned off when it ends, by an exception too.
class WithNextStatement {
 public:
  using Switch = void (Connection::*)(bool);
  WithNextStatement(Connection& conn, Switch set, bool on) : conn_(conn), set_(set) { (conn_.*set_)(on); }
  ~WithNextStatement() { (conn_.*set_)(false); }
  WithNextStatement(const WithNextStatement&) = delete;
  WithNextStatement& operator=(const WithNextStatement&) = delete;

 private:
  Connection& conn_;
  Switch set_;
};

// Opens a connection. `params` are the connection parameters ("DATABASE NAME"
// / "PATH", "USER NAME", "PASSWORD", ...); the driver is chosen by
// "DRIVER" (default "SQLITE").
// Opening with "USER NAME" checks it and "PASSWORD" against the database's
// users ("ORA-01017: invalid username/password; logon denied" otherwise);
// without a user name the session is the file owner's, "SYSTEM".
std::unique_ptr<Connection> OpenConnection(const std::map<std::string, std::string>& params);

// Connection parameters for a database named on a command line:
// "postgresql://..." and "postgres://..." URIs and "pg:CONNINFO" ("pg:" alone:
// the PG* environment) name a PostgreSQL server, anything else a SQLite
// file ("PATH"). A password written into the name is refused (other users of
// the machine could read it): PGPASSWORD or the password file give it.
std::map<std::string, std::string> ParamsForDatabase(const std::string& name);
bool IsServerDatabase(const std::string& name);

// Process-wide step run on every connection right after it opens (the
// database side registers its stored code here). Set once by the program.
void SetConnectionSetup(std::function<void(Connection&)> setup);

// Salted password hashes of database users (PBKDF2-HMAC-SHA256, hex).
std::string NewSalt();
std::string HashPassword(const std::string& password, const std::string& salt);
bool VerifyPassword(const std::string& password, const std::string& salt,
                    const std::string& hash);

}  // namespace db

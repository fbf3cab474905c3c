// The PostgreSQL driver: one server session (libpq) behind db::Connection.
//
// Opening: "DRIVER"="POSTGRES" (or "POSTGRESQL"); the server is named by
// "CONNINFO" or "DATABASE NAME" (a conninfo "host=... dbname=..." or a URI
// "postgresql://..."), else by the PG* environment. "USER NAME"/"PASSWORD"
// log in as that role; without a password libpq reads PGPASSWORD or the
// password file. "LOCK TIMEOUT" (or SQLite's "BUSY TIMEOUT"; ms, default
// 30000; 0: no wait) bounds every lock wait.
//
// Names: Oracle folds unquoted names to capitals, so the database side's
// schemas, tables, columns and routines are created quoted in capitals, and
// the catalog looks names up case-insensitively. "KORVA_VEN.ENTIDADE" is the
// table "ENTIDADE" of the schema "KORVA_VEN"; a bare name follows the search
// path (the session's temporary tables first). A package routine
// "KORVA.PKG_KORVA.GET_EMPRESA" is the function "PKG_KORVA.GET_EMPRESA" of
// the schema "KORVA".
//
// Parameters are $1..$N. Numbers travel as NUMERIC and dates as timestamp
// (whole seconds, Oracle's DATE); text is sent untyped, so that the server
// gives it the type its place asks for; '' is sent as NULL, as Oracle has no
// empty text. NUMERIC results read back as an integer when whole, else as
// the nearest double; timestamps and dates as TDateTime.
//
// Stored code runs on the server (PL/pgSQL): HasRoutine answers from the
// server's catalog. A C++ routine registered here cannot run inside the
// server: it is kept for callers on this side only (Routine()).
//
// Session state goes to the server before each statement when it changed,
// as settings the server-side code reads: quillet.user, quillet.clock
// ('' or 'YYYY-MM-DD HH:MI:SS', SYSDATE for tests) and quillet.var.<name>
// for each package variable (names in lower case, dots kept).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/driver.h"
#include "platform/db/read_ahead.h"

struct pg_conn;
struct pg_result;

namespace db::postgres {

using Params = std::map<std::string, std::string>;

class PgCatalog;

class PgConnection : public Connection, public ReadsAhead {
 public:
  explicit PgConnection(const Params& params);
  ~PgConnection() override;
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  std::string Dialect() const override { return "postgres"; }
  ResultSet Query(const std::string& sql, const std::vector<Variant>& params) override;
  int64_t Execute(const std::string& sql, const std::vector<Variant>& params) override;
  std::unique_ptr<RowCursor> OpenCursor(const std::string& sql,
                                        const std::vector<Variant>& params) override;
  std::vector<int64_t> ExecuteBatch(const std::vector<BatchStatement>& statements) override;
  std::vector<int64_t> ExecuteBatchAllOrNothing(const std::vector<BatchStatement>& statements) override;
  // The reads in one pipeline (each prepared, under its statement savepoint
  // inside a transaction), their results kept for OpenCursor.
  void ReadAhead(const std::vector<BatchStatement>& reads) override;

  void Begin() override;
  void Commit() override;
  void Rollback() override;
  bool InTransaction() const override;
  // Each statement in a transaction runs under a savepoint of its own.
  bool UndoesFailedStatement() const override { return true; }
  void Savepoint(const std::string& name) override;
  void ReleaseSavepoint(const std::string& name) override;
  void RollbackToSavepoint(const std::string& name) override;
  void LockTableExclusive(const std::string& table) override;
  void SetLockWithNextStatement(bool on) override { lock_with_next_ = on; }
  void SetWriteWithNextStatement(bool on) override { write_with_next_ = on; }
  void SetReadWholeWithNextStatement(bool on) override { read_whole_ = on; }

  const Catalog& GetCatalog() const override;
  SessionState& Session() override { return session_; }
  void RegisterRoutine(RoutineDef def) override;

  // A C++ routine registered on this connection (null when none).
  const RoutineDef* Routine(const std::string& name) const;
  // Runs `sql` (one statement or a script, no parameters) on the server as it is.
  void ExecRaw(const std::string& sql);
  // The server's SCRAM-SHA-256 verifier of `password` (what CREATE ROLE ...
  // PASSWORD takes), computed here: the password itself never reaches the
  // server, its statement logs or an error message. Holds only [A-Za-z0-9+/=$:-].
  std::string PasswordVerifier(const std::string& role, const std::string& password);
  pg_conn* Handle() const { return conn_; }
  // What the session has cost on the wire: round trips to the server (a
  // pipeline of several messages is one) and statements prepared.
  struct Traffic {
    int64_t round_trips = 0;
    int64_t prepares = 0;
  };
  const Traffic& TrafficCounts() const { return traffic_; }

 private:
  struct Outcome;
  class Cursor;
  // `cache`: the statement is prepared once per session (not for cursor verbs).
  // `then`: a statement without parameters sent in the same round trip, right
  // after `sql` and under the same statement savepoint (its result in `then`).
  Outcome Run(const std::string& sql, const std::vector<Variant>& params, bool cache = true,
              const std::string* then = nullptr);
  // Statements sent in one round trip, in order, after the pending verbs
  // (and the pending lock); inside a transaction each under a statement
  // savepoint of its own. The first that fails raises its error, undone
  // alone; those before it stay done. Several only inside a transaction:
  // outside one a pipeline would run them as one. `commit`: the caller's
  // transaction commits in the same round trip once they all ran.
  // `all_or_nothing`: one savepoint for them all, the first that fails
  // undoing every one of them.
  struct Statement {
    const std::string& sql;
    const std::vector<Variant>& params;
  };
  // A schema change alone, without parameters: it runs as a script.
  static bool IsScript(const std::vector<Statement>& statements);
  Outcome RunPipeline(const std::vector<Statement>& statements, bool cache, const std::string* then,
                      bool commit = false, bool all_or_nothing = false);
  // A write of SetWriteWithNextStatement, kept for the next exchange: the
  // verbs set before it, and the session's state it runs under.
  struct KeptWrite {
    std::vector<std::string> verbs;
    std::string sql;
    std::vector<Variant> params;
    SessionState session;
  };
  // RunPipeline with `write` (when given) as the first of `statements`,
  // under a savepoint of its own; its failure leaves the rest waiting.
  Outcome RunPipelineWith(const std::vector<Statement>& statements, bool cache, const std::string* then,
                          bool commit, bool all_or_nothing, const KeptWrite* write);
  // Sends the kept write on its own (nothing when none waits).
  void SendWrite();
  std::vector<int64_t> RunBatch(const std::vector<BatchStatement>& statements, bool all_or_nothing);
  // What ends the transaction on this side after its COMMIT or ROLLBACK went.
  void EndTransaction();
  // The COMMIT's result: a transaction that had failed is rolled back by it.
  void CheckCommit(const pg_result* result);
  bool ServerInTransaction() const;
  // Before a statement of the caller: an open cursor outside a transaction
  // is read to the end and its transaction committed; DDL reads them all.
  void BeforeStatement(const std::string& sql);
  void EndCursorTransaction();
  Outcome RunScript(const std::string& sql);
  void PushSession();
  void SimpleCommand(const std::string& sql);
  void DeferBegin();
  // BEGIN waits among the pending verbs: the server has no transaction yet.
  bool BeginPending() const;
  std::string TakePending();
  [[noreturn]] void FailConnection(const std::string& context);

  pg_conn* conn_ = nullptr;
  Traffic traffic_;
  SessionState session_;
  SessionState pushed_;  // as the server last saw it
  bool pushed_once_ = false;
  std::unique_ptr<PgCatalog> catalog_;
  std::unordered_map<std::string, std::string> prepared_;  // statement text -> name
  int next_prepared_ = 0;
  bool statement_verbs_prepared_ = false;  // the statement savepoint's set and release
  bool implicit_ = false;  // the transaction was opened by a savepoint
  std::vector<std::string> implicit_savepoints_;  // set since, oldest first
  // BEGIN, savepoint verbs and a cursor's planning setting, which go with the next statement
  std::vector<std::string> pending_;
  bool lock_with_next_ = false;
  bool write_with_next_ = false;
  bool read_whole_ = false;
  std::optional<KeptWrite> write_;
  bool write_failed_ = false;  // the last exchange failed on the kept write
  // A table lock that goes with the next statement, under its savepoint.
  std::string pending_lock_;
  // Sends a table lock still waiting for a statement on its own.
  void SendPendingLock();
  std::map<std::string, RoutineDef> routines_;
  // Cursors (DECLARE ... FETCH) of the caller's queries. A cursor lives in a
  // transaction: inside the caller's it is read to the end before COMMIT,
  // ROLLBACK, ROLLBACK TO or DDL; outside one it opens a transaction of its
  // own, invisible to the caller, committed as soon as the last cursor ends
  // or anything else is to run (the cursor is read to the end first).
  CursorList cursors_;
  bool cursor_transaction_ = false;
  int next_cursor_ = 0;
  // Cursor queries by text: true while each of their results fitted in the
  // first batch (read whole next time, through the statement prepared for
  // them, whose plan the server keeps), false once one did not.
  std::unordered_map<std::string, bool> fits_first_batch_;
  // Results read ahead, by statement text and parameter values, waiting for
  // their OpenCursor; the session's state they were read under.
  struct ReadAheadResult {
    std::string key;
    ResultSet result;
  };
  std::vector<ReadAheadResult> read_ahead_;
  SessionState read_ahead_session_;
  void DropReadsAhead() { read_ahead_.clear(); }
  // The result read ahead for this text and these values (null when none).
  std::unique_ptr<RowCursor> TakeReadAhead(const std::string& sql, const std::vector<Variant>& params);
};

std::unique_ptr<Connection> OpenPostgresConnection(const Params& params);

// Quotes an identifier for the server ("a""b").
std::string QuoteIdent(const std::string& name);
// "S.T" -> "S"."T" in capitals; "T" -> "T".
std::string QuoteQualified(const std::string& name);

}  // namespace db::postgres

// Opening a SQLite session: file checks, pragmas, internal tables, login;
// and the transaction verbs (begin/commit/rollback, savepoints, the table
// lock). Statements live in sqlite_statements.cpp, error wording in
// sqlite_errors.cpp. The password is checked and forgotten, never kept.
#include "platform/db/sqlite/sqlite_connection.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/private_files.h"

namespace db::sqlite {

namespace {

std::string Param(const Params& params, const char* key) {
  const std::string wanted = UpperAscii(key);
  for (const auto& [name, value] : params)
    if (UpperAscii(name) == wanted) return value;
  return {};
}

const char kInternalTable[] = "SYS.SEQUENCES";  // every database of the system has it

[[noreturn]] void NotOurs(const std::string& path) {
  throw EDatabaseError(
      "ORA-12154: TNS:could not resolve the connect identifier specified (o arquivo " + path +
      " não é um banco de dados deste sistema; crie-o com quillet-mkdb)");
}

// An empty file or one that is not SQLite is refused before the engine sees
// it: opened, an empty file would become a database.
void CheckIsDatabaseFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  char header[16] = {};
  if (!file.read(header, sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0)
    NotOurs(path);
}

// A new database file, created for its owner only before the engine opens
// it; the engine's -wal and -shm files take the same mode.
void CreateDatabaseFile(const std::string& path) {
  int fd = CreatePrivateFile(path);
  if (fd >= 0) {
    ::close(fd);
  } else if (errno != EEXIST) {
    throw EDatabaseError(
        "ORA-12154: TNS:could not resolve the connect identifier specified (não foi possível "
        "criar o arquivo " + path + ")");
  }
}

std::string QuoteIdent(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

}  // namespace

SqliteConnection::SqliteConnection(const Params& params) {
  try {
    Open(params);
  } catch (...) {
    cache_.reset();
    catalog_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    throw;
  }
}

SqliteConnection::~SqliteConnection() {
  // Closing ends the transaction: what waits for its end runs now.
  if (AfterTransactionPending() && db_) {
    try {
      if (InTransaction()) Rollback();
      TransactionEnded();
    } catch (const std::exception&) {
    }
  }
  cursors_.DrainAll();  // open cursors keep their rows; the statements go
  cache_.reset();
  catalog_.reset();
  if (db_) sqlite3_close_v2(db_);
}

void SqliteConnection::Open(const Params& params) {
  path_ = Param(params, "PATH");
  if (path_.empty()) path_ = Param(params, "DATABASE NAME");
  if (path_.empty()) path_ = Param(params, "SERVER NAME");
  if (path_.empty())
    throw EDatabaseError(
        "ORA-12162: TNS:net service name is incorrectly specified (caminho do banco de dados não "
        "informado)");
  const bool memory = path_ == ":memory:";
  const bool create = Param(params, "CREATE") == "1";
  std::error_code ec;
  if (!memory && !create && !std::filesystem::exists(path_, ec))
    throw EDatabaseError(
        "ORA-12154: TNS:could not resolve the connect identifier specified (arquivo " + path_ +
        " não encontrado)");
  const std::string timeout = Param(params, "BUSY TIMEOUT");
  if (!timeout.empty()) {
    try {
      busy_timeout_ms_ = std::max(0, std::stoi(timeout));
    } catch (const std::exception&) {
      throw EDatabaseError("Valor inválido para BUSY TIMEOUT: " + timeout);
    }
  }

  if (!memory && create) CreateDatabaseFile(path_);
  if (!memory && !create) CheckIsDatabaseFile(path_);

  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create || memory ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    std::string engine = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    throw EDatabaseError("ORA-12154: TNS:could not resolve the connect identifier specified "
                         "(não foi possível abrir o arquivo " + path_ + ")",
                         engine, rc);
  }
  sqlite3_extended_result_codes(db_, 1);
  cache_ = std::make_unique<StatementCache>(db_);
  catalog_ = std::make_unique<SqliteCatalog>(db_);
  cache_->RecordInto(catalog_->AccessSlot());
  ApplyPragmas(!memory, !memory && !create);
  if (!sqlite3_db_readonly(db_, "main")) CreateInternalTables();
  RegisterOracleFunctions(*this);
  catalog_->Generation();  // read the schema now, outside any transaction

  const std::string user = Param(params, "USER NAME");
  if (user.empty()) {
    session_.user = "SYSTEM";
  } else {
    Login(user, Param(params, "PASSWORD"));
  }
}

void SqliteConnection::ApplyPragmas(bool is_file, bool must_be_ours) {
  sqlite3_busy_timeout(db_, busy_timeout_ms_);
  // A double-quoted name that matches no column must be an error, never a
  // text literal: every identifier the translator writes is double-quoted.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  // Reading the schema first tells a file that is not a database apart.
  ExecSimple("SELECT count(*) FROM sqlite_schema");
  // Nothing is written to a database of another system.
  if (must_be_ours && !catalog_->HasTable(kInternalTable)) NotOurs(path_);
  if (is_file && !sqlite3_db_readonly(db_, "main")) ExecSimple("PRAGMA journal_mode=WAL");
  ExecSimple("PRAGMA foreign_keys=ON");
  ExecSimple("PRAGMA case_sensitive_like=ON");  // Oracle's LIKE tells case apart
  ExecSimple("PRAGMA recursive_triggers=OFF");
}

// Sequences and table locks of the session functions; created once per file.
void SqliteConnection::CreateInternalTables() {
  ExecSimple(
      "CREATE TABLE IF NOT EXISTS \"SYS.SEQUENCES\"(NAME TEXT PRIMARY KEY, "
      "LAST_VALUE NUMBER NOT NULL DEFAULT 0, INCREMENT_BY NUMBER NOT NULL DEFAULT 1)");
  ExecSimple("CREATE TABLE IF NOT EXISTS \"SYS.LOCKS\"(NAME TEXT PRIMARY KEY, N INTEGER NOT NULL DEFAULT 0)");
}

void SqliteConnection::Login(const std::string& user, const std::string& password) {
  const std::string name = UpperAscii(user);
  static const char* kDenied = "ORA-01017: invalid username/password; logon denied";
  if (!catalog_->HasTable("SYS.USER$")) throw EDatabaseError(kDenied);
  ResultSet rows = Query(
      "SELECT PASSWORD, SALT FROM \"SYS.USER$\" WHERE NAME = ?1 AND \"TYPE#\" = 1",
      {Variant(name)});
  if (rows.rows.size() != 1) throw EDatabaseError(kDenied);
  const Variant& hash = rows.rows[0][0];
  const Variant& salt = rows.rows[0][1];
  if (hash.Type() != VarType::String ||
      !VerifyPassword(password, salt.Type() == VarType::String ? salt.GetString() : std::string(),
                      hash.GetString()))
    throw EDatabaseError(kDenied);
  session_.user = name;
}

void SqliteConnection::ExecSimple(const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(stmt, sqlite3_finalize);
  if (rc != SQLITE_OK) Fail(rc, nullptr);
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) Fail(rc, stmt);
}

// Transaction verbs run as cached statements: they come back with every
// statement run inside a transaction.
void SqliteConnection::ExecCached(const std::string& sql) {
  const Counted counted(session_);
  cursors_.DrainAll();
  StatementCache::Lease lease;
  bool has_tail = false;
  int rc = cache_->Acquire(sql, lease, has_tail);
  if (rc != SQLITE_OK) Fail(rc, nullptr);
  while ((rc = sqlite3_step(lease.get())) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) Fail(rc, lease.get());
}

void SqliteConnection::Begin() {
  if (InTransaction()) throw EDatabaseError("Já existe uma transação ativa nesta sessão");
  catalog_->Generation();  // fresh now: inside the transaction it may not read the schema
  static const std::string kSql = "BEGIN DEFERRED";
  ExecCached(kSql);
}

// Oracle's COMMIT and ROLLBACK with nothing open do nothing; so do these.
void SqliteConnection::Commit() {
  static const std::string kSql = "COMMIT";
  if (InTransaction()) ExecCached(kSql);
  TransactionEnded();
}

void SqliteConnection::Rollback() {
  static const std::string kSql = "ROLLBACK";
  if (InTransaction()) ExecCached(kSql);
  TransactionEnded();
}

bool SqliteConnection::InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

// A savepoint outside a transaction opens one (SQLite's rule); releasing
// that outermost savepoint commits it.
void SqliteConnection::Savepoint(const std::string& name) {
  ExecCached("SAVEPOINT " + QuoteIdent(name));
}

void SqliteConnection::ReleaseSavepoint(const std::string& name) {
  ExecCached("RELEASE SAVEPOINT " + QuoteIdent(name));
  TransactionEnded();
}

void SqliteConnection::RollbackToSavepoint(const std::string& name) {
  ExecCached("ROLLBACK TO SAVEPOINT " + QuoteIdent(name));
}

// LOCK TABLE ... IN EXCLUSIVE MODE. SQLite locks the whole database, not a
// table: an UPDATE of "SYS.LOCKS" takes the database's write lock as it
// starts, even when it changes no row, and the lock is held until this
// transaction commits or rolls back, so every other session's writer (and its
// LockTableExclusive) waits for us. The UPDATE changes nothing, so a lock
// adds no page to the commit (and a transaction that wrote nothing else
// commits without a sync). Outside a transaction the lock would end with the
// statement, so nothing is done.
// When another session holds the write lock we wait up to the busy timeout.
// SQLITE_BUSY_SNAPSHOT means this transaction already read data that another
// session has since changed: the lock cannot be had without losing that
// read, so ORA-00054 is raised (lock first, read afterwards).
void SqliteConnection::LockTableExclusive(const std::string& table) {
  const Counted counted(session_);
  if (!InTransaction()) return;
  cursors_.DrainAll();
  static const std::string kSql = "UPDATE \"SYS.LOCKS\" SET N = N WHERE 0";
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(busy_timeout_ms_);
  for (;;) {
    StatementCache::Lease lease;
    bool has_tail = false;
    int rc = cache_->Acquire(kSql, lease, has_tail);
    if (rc != SQLITE_OK) Fail(rc, nullptr);
    rc = sqlite3_step(lease.get());
    if (rc == SQLITE_DONE) return;
    if (rc == SQLITE_BUSY_SNAPSHOT)
      throw EDatabaseError(
          "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired "
          "(a tabela " + UpperAscii(table) +
              " não pode ser bloqueada: outra sessão gravou depois da primeira leitura desta "
              "transação)",
          sqlite3_errmsg(db_), rc);
    if ((rc & 0xff) == SQLITE_BUSY && std::chrono::steady_clock::now() < deadline) {
      sqlite3_reset(lease.get());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    Fail(rc, lease.get());
  }
}

std::unique_ptr<Connection> OpenSqliteConnection(const Params& params) {
  return std::make_unique<SqliteConnection>(params);
}

}  // namespace db::sqlite

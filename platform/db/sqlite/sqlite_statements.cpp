// Running statements: binding Variants the Oracle way, stepping, reading
// columns into Variants typed by the declared column types. Scripts (several
// statements in one text) run uncached through ExecuteScript.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/db/sqlite/sqlite_connection.h"
#include "platform/rtl/exceptions.h"

namespace db::sqlite {

namespace {

struct KindName {
  const char* name;
  ColumnKind kind;
};

constexpr KindName kKinds[] = {
    {"DATE", ColumnKind::Date},       {"TIMESTAMP", ColumnKind::Date},
    {"NUMBER", ColumnKind::Number},   {"NUMERIC", ColumnKind::Number},
    {"INTEGER", ColumnKind::Number},  {"INT", ColumnKind::Number},
    {"REAL", ColumnKind::Number},     {"FLOAT", ColumnKind::Number},
    {"DOUBLE", ColumnKind::Number},   {"DECIMAL", ColumnKind::Number},
    {"VARCHAR2", ColumnKind::Text},   {"VARCHAR", ColumnKind::Text},
    {"CHAR", ColumnKind::Text},       {"TEXT", ColumnKind::Text},
    {"CLOB", ColumnKind::Text},       {"NVARCHAR2", ColumnKind::Text},
    {"LONG", ColumnKind::Text},       {"BLOB", ColumnKind::Blob},
    {"LONG RAW", ColumnKind::Blob},   {"RAW", ColumnKind::Blob},
    {"DOUBLE PRECISION", ColumnKind::Number},
};

// First keyword of a statement, upper-cased into `out` (comments skipped).
void FirstKeyword(const char* sql, char (&out)[12]) {
  size_t n = 0;
  while (*sql) {
    if (*sql == ' ' || *sql == '\t' || *sql == '\n' || *sql == '\r' || *sql == '(') {
      ++sql;
    } else if (sql[0] == '-' && sql[1] == '-') {
      while (*sql && *sql != '\n') ++sql;
    } else if (sql[0] == '/' && sql[1] == '*') {
      const char* end = std::strstr(sql + 2, "*/");
      sql = end ? end + 2 : sql + std::strlen(sql);
    } else {
      break;
    }
  }
  while (*sql && n + 1 < sizeof out &&
         ((*sql >= 'A' && *sql <= 'Z') || (*sql >= 'a' && *sql <= 'z'))) {
    out[n++] = static_cast<char>(*sql >= 'a' ? *sql - 'a' + 'A' : *sql);
    ++sql;
  }
  out[n] = 0;
}

bool ChangesRows(sqlite3_stmt* stmt) {
  if (sqlite3_stmt_readonly(stmt)) return false;
  char word[12];
  FirstKeyword(sqlite3_sql(stmt), word);
  return !std::strcmp(word, "INSERT") || !std::strcmp(word, "UPDATE") ||
         !std::strcmp(word, "DELETE") || !std::strcmp(word, "REPLACE") ||
         !std::strcmp(word, "WITH");
}

// The rows a finished write changed. A write on a view changes none itself
// (the engine counts none): the view's INSTEAD OF triggers write its rows
// into the tables beneath, and what they changed since `total_before` counts.
int64_t ChangedRows(sqlite3* db, sqlite3_stmt* stmt, int64_t total_before) {
  if (!ChangesRows(stmt)) return 0;
  const int64_t direct = sqlite3_changes64(db);
  return direct != 0 ? direct : sqlite3_total_changes64(db) - total_before;
}

Variant ReadColumn(sqlite3_stmt* stmt, int i, ColumnKind kind) {
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
      if (kind == ColumnKind::Date)
        return Variant::FromDate(static_cast<double>(sqlite3_column_int64(stmt, i)));
      return Variant(static_cast<long long>(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
      if (kind == ColumnKind::Date) return Variant::FromDate(sqlite3_column_double(stmt, i));
      return Variant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT: {
      const int bytes = sqlite3_column_bytes(stmt, i);
      if (bytes == 0) return Variant::Null();  // Oracle has no empty text
      return Variant(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                 static_cast<size_t>(bytes)));
    }
    case SQLITE_BLOB: {
      const void* data = sqlite3_column_blob(stmt, i);
      const int bytes = sqlite3_column_bytes(stmt, i);
      BlobData blob;
      if (data && bytes > 0) blob.bytes.assign(static_cast<const char*>(data), bytes);
      return Variant(std::move(blob));
    }
    default:
      return Variant::Null();
  }
}

}  // namespace

ColumnKind KindFromDeclType(const char* decltype_text) {
  if (!decltype_text) return ColumnKind::Unknown;
  char base[24];
  size_t n = 0;
  const char* p = decltype_text;
  while (*p == ' ') ++p;
  for (; *p && *p != '(' && n + 1 < sizeof base; ++p)
    base[n++] = static_cast<char>(*p >= 'a' && *p <= 'z' ? *p - 'a' + 'A' : *p);
  while (n > 0 && base[n - 1] == ' ') --n;
  base[n] = 0;
  for (const KindName& k : kKinds)
    if (!std::strcmp(base, k.name)) return k.kind;
  return ColumnKind::Unknown;
}

int BindVariant(sqlite3_stmt* stmt, int index, const Variant& value) {
  switch (value.Type()) {
    case VarType::Empty:
    case VarType::Null:
      return sqlite3_bind_null(stmt, index);
    case VarType::Boolean:
      return sqlite3_bind_int(stmt, index, value.GetBool() ? 1 : 0);
    case VarType::Integer:
      return sqlite3_bind_int64(stmt, index, value.GetInt());
    case VarType::Double: {
      // A whole number goes in as an integer, so that a text column receives
      // "4711" as Oracle would convert it, never "4711.0".
      double v = value.GetDouble();
      if (v == std::trunc(v) && std::fabs(v) < 9007199254740992.0)
        return sqlite3_bind_int64(stmt, index, static_cast<sqlite3_int64>(v));
      return sqlite3_bind_double(stmt, index, v);
    }
    case VarType::Date:
      return sqlite3_bind_double(stmt, index, value.GetDate());
    case VarType::String: {
      const std::string& text = value.GetString();
      if (text.empty()) return sqlite3_bind_null(stmt, index);  // '' is NULL in Oracle
      return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    case VarType::Blob: {
      const std::string& bytes = value.AsBlob().bytes;
      return sqlite3_bind_blob64(stmt, index, bytes.data(), bytes.size(), SQLITE_STATIC);
    }
  }
  return sqlite3_bind_null(stmt, index);
}

namespace {

// Binds `params` to ?1..?N. A statement of a script takes the first ones it names.
void BindAll(SqliteConnection& conn, sqlite3_stmt* stmt, const std::vector<Variant>& params,
             bool strict) {
  const int count = sqlite3_bind_parameter_count(stmt);
  if (strict && static_cast<int>(params.size()) > count)
    throw EDatabaseError("ORA-01036: illegal variable name/number (o comando usa " +
                         std::to_string(count) + " parâmetros, recebeu " +
                         std::to_string(params.size()) + ")");
  const int n = std::min<int>(count, static_cast<int>(params.size()));
  for (int i = 0; i < n; ++i) {
    const int rc = BindVariant(stmt, i + 1, params[i]);
    if (rc != SQLITE_OK) conn.Fail(rc, stmt);
  }
}

}  // namespace

namespace {

void ReadColumnInfo(sqlite3_stmt* stmt, std::vector<ColumnInfo>& columns) {
  const int n = sqlite3_column_count(stmt);
  columns.resize(n);
  for (int i = 0; i < n; ++i) {
    const char* name = sqlite3_column_name(stmt, i);
    columns[i].name = name ? name : "";
    columns[i].kind = KindFromDeclType(sqlite3_column_decltype(stmt, i));
  }
}

// Steps `stmt` for up to `max_rows` rows (all when 0) into `rows`; false at the end.
bool StepRows(SqliteConnection& conn, sqlite3_stmt* stmt, const std::vector<ColumnInfo>& columns,
              size_t max_rows, Rows& rows) {
  const int n = static_cast<int>(columns.size());
  int rc = SQLITE_OK;
  for (size_t read = 0; max_rows == 0 || read < max_rows; ++read) {
    rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW) break;
    std::vector<Variant>& row = rows.emplace_back();
    row.reserve(n);
    for (int i = 0; i < n; ++i) row.push_back(ReadColumn(stmt, i, columns[i].kind));
  }
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) conn.Fail(rc, stmt);
  return false;
}

// A read statement stepped as its rows are asked for. The statement stays
// on loan from the cache until the end, an error or a drain; the values it
// is bound to (text and blobs bound in place) are the cursor's own copy.
class SqliteCursor : public EngineCursor {
 public:
  SqliteCursor(CursorList* list, SqliteConnection& conn, StatementCache::Lease lease,
               std::vector<Variant> params)
      : EngineCursor(list), conn_(conn), lease_(std::move(lease)), params_(std::move(params)) {
    BindAll(conn_, lease_.get(), params_, true);
    ReadColumnInfo(lease_.get(), columns_);
  }
  ~SqliteCursor() override { Finish(); }
  // The tables its statement reads (null: not known, taken as every table).
  std::shared_ptr<const TableAccess> Access() const { return lease_.Access(); }

 protected:
  bool ReadEngine(size_t max_rows, Rows& rows) override {
    return StepRows(conn_, lease_.get(), columns_, max_rows, rows);
  }
  void Release() override { lease_ = StatementCache::Lease(); }

 private:
  SqliteConnection& conn_;
  StatementCache::Lease lease_;
  std::vector<Variant> params_;
};

}  // namespace

ResultSet SqliteConnection::Query(const std::string& sql, const std::vector<Variant>& params) {
  const Counted counted(session_);
  StatementCache::Lease lease;
  bool has_tail = false;
  int rc = cache_->Acquire(sql, lease, has_tail);
  if (rc != SQLITE_OK) Fail(rc, nullptr);
  ResultSet result;
  sqlite3_stmt* stmt = lease.get();
  if (!stmt) return result;
  if (has_tail)
    throw EDatabaseError("ORA-00933: SQL command not properly ended (consulta com mais de um comando)");
  BindAll(*this, stmt, params, true);
  ReadColumnInfo(stmt, result.columns);
  if (sqlite3_stmt_readonly(stmt)) {
    StepRows(*this, stmt, result.columns, 0, result.rows);
  } else {
    DrainBeforeWrite(lease);
    StepWrite(stmt, &result.columns, &result.rows);
  }
  return result;
}

std::unique_ptr<RowCursor> SqliteConnection::OpenCursor(const std::string& sql,
                                                        const std::vector<Variant>& params) {
  const Counted counted(session_);
  StatementCache::Lease lease;
  bool has_tail = false;
  int rc = cache_->Acquire(sql, lease, has_tail);
  if (rc != SQLITE_OK) Fail(rc, nullptr);
  sqlite3_stmt* stmt = lease.get();
  if (!stmt || !sqlite3_stmt_readonly(stmt) || has_tail) {
    lease = StatementCache::Lease();
    return Connection::OpenCursor(sql, params);  // read whole, with the same checks
  }
  return std::make_unique<SqliteCursor>(&cursors_, *this, std::move(lease), params);
}

int64_t SqliteConnection::Execute(const std::string& sql, const std::vector<Variant>& params) {
  const Counted counted(session_);
  StatementCache::Lease lease;
  bool has_tail = false;
  int rc = cache_->Acquire(sql, lease, has_tail);
  if (rc != SQLITE_OK) Fail(rc, nullptr);
  sqlite3_stmt* stmt = lease.get();
  if (!stmt) return 0;
  if (has_tail) {
    lease = StatementCache::Lease();
    cursors_.DrainAll();
    return ExecuteScript(sql, params);
  }
  BindAll(*this, stmt, params, true);
  if (sqlite3_stmt_readonly(stmt)) {
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) Fail(rc, stmt);
    return 0;
  }
  DrainBeforeWrite(lease);
  const int64_t total_before = sqlite3_total_changes64(db_);
  StepWrite(stmt, nullptr, nullptr);
  return ChangedRows(db_, stmt, total_before);
}

// A row change shows only in the cursors that read a table it writes (its
// triggers and foreign-key actions included); anything else (DDL, a pragma,
// a statement whose tables are not known) ends every cursor first.
void SqliteConnection::DrainBeforeWrite(const StatementCache::Lease& lease) {
  if (cursors_.Empty()) return;
  const std::shared_ptr<const TableAccess> write = lease.Access();
  if (!write || !ChangesRows(lease.get())) {
    cursors_.DrainAll();
    return;
  }
  cursors_.DrainIf([&](const EngineCursor& cursor) {
    const std::shared_ptr<const TableAccess> read = static_cast<const SqliteCursor&>(cursor).Access();
    return !read || write->Touches(*read);
  });
}

// Steps a write to its end (the rows it returns into `rows`, when given).
// While a cursor keeps a read snapshot open, the engine neither waits for
// another session's write lock nor writes over a snapshot that another
// session's commit made old: then the cursors are read to their end and the
// write runs once more, as it would have with no cursor open.
void SqliteConnection::StepWrite(sqlite3_stmt* stmt, const std::vector<ColumnInfo>* columns, Rows* rows) {
  for (bool retry = !cursors_.Empty() && sqlite3_get_autocommit(db_);; retry = false) {
    int rc;
    if (rows) {
      const size_t before = rows->size();
      while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<Variant>& row = rows->emplace_back();
        for (int i = 0; i < static_cast<int>(columns->size()); ++i)
          row.push_back(ReadColumn(stmt, i, (*columns)[i].kind));
      }
      if (rc != SQLITE_DONE && retry && (rc & 0xff) == SQLITE_BUSY) rows->resize(before);
    } else {
      while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      }
    }
    if (rc == SQLITE_DONE) return;
    if (!retry || (rc & 0xff) != SQLITE_BUSY) Fail(rc, stmt);
    sqlite3_reset(stmt);
    cursors_.DrainAll();
  }
}

int64_t SqliteConnection::ExecuteScript(const std::string& sql, const std::vector<Variant>& params) {
  const char* rest = sql.c_str();
  int64_t changed = 0;
  while (rest && *rest) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db_, rest, -1, &raw, &tail);
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(raw, sqlite3_finalize);
    if (rc != SQLITE_OK) Fail(rc, nullptr);
    rest = tail;
    if (!raw) continue;  // only blanks or comments
    BindAll(*this, raw, params, false);
    const int64_t total_before = sqlite3_total_changes64(db_);
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) Fail(rc, raw);
    if (ChangesRows(raw)) changed = ChangedRows(db_, raw, total_before);
  }
  return changed;
}

}  // namespace db::sqlite

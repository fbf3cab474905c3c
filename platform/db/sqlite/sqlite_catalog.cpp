// Catalog of a SQLite connection: the table list is read whole when the
// schema cookie changes; a table's columns are read the first time asked.
// Routines are only those registered on this connection.
#include "platform/db/sqlite/sqlite_catalog.h"

#include <algorithm>
#include <cstring>

#include "platform/db/sqlite/sqlite_connection.h"
#include "platform/rtl/text_hash.h"

namespace db::sqlite {

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

size_t SqliteCatalog::NameHash::operator()(std::string_view name) const { return HashText(name); }

SqliteCatalog::SqliteCatalog(sqlite3* db) : db_(db) { sqlite3_set_authorizer(db_, WatchTempDdl, this); }

int SqliteCatalog::WatchTempDdl(void* catalog, int action, const char* first, const char*,
                                const char* database, const char*) {
  auto* self = static_cast<SqliteCatalog*>(catalog);
  if (self->recording_) StatementCache::Note(*self->recording_, action, first);
  auto is_temp = [](const char* name) { return name && std::strcmp(name, "temp") == 0; };
  bool ddl = false;
  switch (action) {
    case SQLITE_CREATE_TEMP_INDEX: case SQLITE_CREATE_TEMP_TABLE: case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW: case SQLITE_DROP_TEMP_INDEX: case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TRIGGER: case SQLITE_DROP_TEMP_VIEW:
      ddl = true;
      break;
    case SQLITE_ALTER_TABLE:  // its first argument is the database
      ddl = is_temp(first) || is_temp(database);
      break;
    case SQLITE_READ: case SQLITE_SELECT: case SQLITE_FUNCTION: case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT: case SQLITE_RECURSIVE: case SQLITE_PRAGMA:
      break;
    case SQLITE_INSERT: case SQLITE_UPDATE: case SQLITE_DELETE:  // rows; the schema table itself counts
      ddl = is_temp(database) && first && std::strncmp(first, "sqlite_", 7) == 0;
      break;
    default:  // any other schema change named in TEMP
      ddl = is_temp(database);
  }
  if (ddl) self->temp_ddl_seen_ = true;
  return SQLITE_OK;
}

SqliteCatalog::~SqliteCatalog() {
  sqlite3_set_authorizer(db_, nullptr, nullptr);
  sqlite3_finalize(main_.version_stmt);
  sqlite3_finalize(temp_.version_stmt);
}

// Reading the main schema starts a read transaction. Inside an explicit
// transaction that has read nothing yet, that snapshot would make a later
// LockTableExclusive fail once another session commits, so the cache is used
// as it is (it was refreshed when the transaction began). The TEMP schema is
// the session's own: read once, then only after TEMP DDL was prepared here.
// Outside any transaction, reading the cookie takes a read transaction of its
// own (file locks on a database file); it is read only when the pager's data
// version moved since the last read: a commit of this connection, or one of
// another connection that this connection's last statement noticed. A name
// not found is looked up again after reading the cookie (Find).
void SqliteCatalog::Refresh(bool force) const {
  const bool no_transaction = sqlite3_txn_state(db_, "main") == SQLITE_TXN_NONE;
  if (sqlite3_get_autocommit(db_) && no_transaction && main_.version >= 0 && !force) {
    if (DataVersion() != main_.data_version) RefreshMain();
  } else if (sqlite3_get_autocommit(db_) && no_transaction) {
    RefreshMain();
  } else if (!no_transaction || main_.version < 0) {
    RefreshSchema(main_);
  }
  if (temp_ddl_seen_ || temp_.version < 0) RefreshSchema(temp_);
}

void SqliteCatalog::RefreshMain() const {
  RefreshSchema(main_);
  main_.data_version = DataVersion();  // as of the read just made
}

unsigned SqliteCatalog::DataVersion() const {
  unsigned version = 0;
  if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK) return 0;
  return version;
}

void SqliteCatalog::RefreshSchema(Schema& schema) const {
  if (!schema.version_stmt) {
    const std::string sql = std::string("PRAGMA ") + schema.name + ".schema_version";
    if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &schema.version_stmt,
                           nullptr) != SQLITE_OK)
      return;
  }
  int64_t version = -1;
  if (sqlite3_step(schema.version_stmt) == SQLITE_ROW)
    version = sqlite3_column_int64(schema.version_stmt, 0);
  sqlite3_reset(schema.version_stmt);
  if (version == schema.version) return;
  schema.version = version;
  ++generation_;
  schema.tables.clear();
  const std::string sql = std::string("SELECT name FROM ") + schema.name +
                          ".sqlite_schema WHERE type IN ('table','view')";
  sqlite3_stmt* list = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &list, nullptr) == SQLITE_OK) {
    while (sqlite3_step(list) == SQLITE_ROW) {
      const char* name = reinterpret_cast<const char*>(sqlite3_column_text(list, 0));
      if (!name) continue;
      Table table;
      table.stored_name = name;
      schema.tables.emplace(UpperAscii(name), std::move(table));
    }
  }
  sqlite3_finalize(list);
}

// Columns come from preparing SELECT * on the table: the engine names them and
// their declared types without reading a page (no read transaction).
void SqliteCatalog::LoadColumns(const Schema& schema, Table& table) const {
  table.loaded = true;
  std::string sql = std::string("SELECT * FROM ") + schema.name + ".\"";
  for (char c : table.stored_name) {
    sql += c;
    if (c == '"') sql += '"';
  }
  sql += '"';
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && stmt) {
    const int n = sqlite3_column_count(stmt);
    for (int i = 0; i < n; ++i) {
      const char* name = sqlite3_column_name(stmt, i);
      if (!name) continue;
      table.columns.push_back({name, KindFromDeclType(sqlite3_column_decltype(stmt, i))});
      table.upper.push_back(UpperAscii(name));
    }
  }
  sqlite3_finalize(stmt);
}

const SqliteCatalog::Table* SqliteCatalog::Find(std::string_view table, bool refresh) const {
  if (refresh || main_.version < 0) Refresh();
  if (const Table* found = Lookup(table)) return found;
  // Another connection may have made the table since this one last ran a
  // statement: the cookie is read before the name is called unknown.
  if (!refresh || !sqlite3_get_autocommit(db_)) return nullptr;
  const uint64_t before = generation_;
  Refresh(/*force=*/true);
  return generation_ == before ? nullptr : Lookup(table);
}

const SqliteCatalog::Table* SqliteCatalog::Lookup(std::string_view table) const {
  // Names mostly come in capitals: looked up as they are first, without a
  // copy (the keys hold no small letter, so a name with one finds nothing).
  std::string folded;
  for (Schema* schema : {&temp_, &main_}) {
    if (schema->tables.empty()) continue;  // mostly the TEMP schema
    auto found = schema->tables.find(table);
    if (found == schema->tables.end()) {
      if (folded.empty()) {
        if (std::none_of(table.begin(), table.end(), [](char c) { return c >= 'a' && c <= 'z'; })) continue;
        folded = UpperAscii(table);
      }
      found = schema->tables.find(std::string_view(folded));
      if (found == schema->tables.end()) continue;
    }
    if (!found->second.loaded) LoadColumns(*schema, found->second);
    return &found->second;
  }
  return nullptr;
}

bool SqliteCatalog::HasTable(const std::string& table) const { return Find(table) != nullptr; }

std::string SqliteCatalog::StoredName(const std::string& table) const {
  const Table* entry = Find(table);
  return entry ? entry->stored_name : std::string();
}

std::optional<ColumnKind> SqliteCatalog::ColumnType(const std::string& table,
                                                    const std::string& column) const {
  const Table* entry = Find(table);
  if (!entry) return std::nullopt;
  const std::string upper = UpperAscii(column);
  for (size_t i = 0; i < entry->upper.size(); ++i)
    if (entry->upper[i] == upper) return entry->columns[i].kind;
  return std::nullopt;
}

std::vector<std::string> SqliteCatalog::Columns(const std::string& table) const {
  std::vector<std::string> names;
  if (const Table* entry = Find(table))
    for (const CatalogColumn& c : entry->columns) names.push_back(c.name);
  return names;
}

const std::vector<CatalogColumn>* SqliteCatalog::TableColumns(std::string_view table) const {
  const Table* entry = Find(table, false);
  return entry ? &entry->columns : nullptr;
}

bool SqliteCatalog::HasRoutine(const std::string& name) const {
  return routines_.count(UpperAscii(name)) != 0;
}

uint64_t SqliteCatalog::Generation() const {
  Refresh();
  return generation_;
}

void SqliteCatalog::AddRoutine(const std::string& upper_name) {
  routines_.insert(upper_name);
  ++generation_;
}

}  // namespace db::sqlite

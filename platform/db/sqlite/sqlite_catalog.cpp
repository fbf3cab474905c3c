// Catalog of a SQLite connection: the table list is read whole when the
// schema cookie changes; a table's columns are read the first time asked.
// Routines are only those registered on this connection.
#include "platform/db/sqlite/sqlite_catalog.h"

#include "platform/db/sqlite/sqlite_connection.h"

namespace db::sqlite {

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

SqliteCatalog::~SqliteCatalog() { sqlite3_finalize(version_stmt_); }

void SqliteCatalog::Refresh() const {
  if (!version_stmt_ &&
      sqlite3_prepare_v3(db_, "PRAGMA schema_version", -1, SQLITE_PREPARE_PERSISTENT,
                         &version_stmt_, nullptr) != SQLITE_OK) {
    return;
  }
  int64_t version = -1;
  if (sqlite3_step(version_stmt_) == SQLITE_ROW) version = sqlite3_column_int64(version_stmt_, 0);
  sqlite3_reset(version_stmt_);
  if (version == schema_version_) return;
  schema_version_ = version;
  ++generation_;
  tables_.clear();
  sqlite3_stmt* list = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_schema WHERE type IN ('table','view')", -1,
                         &list, nullptr) != SQLITE_OK) {
    sqlite3_finalize(list);
    return;
  }
  while (sqlite3_step(list) == SQLITE_ROW) {
    const char* name = reinterpret_cast<const char*>(sqlite3_column_text(list, 0));
    if (!name) continue;
    Table table;
    table.stored_name = name;
    tables_.emplace(UpperAscii(name), std::move(table));
  }
  sqlite3_finalize(list);
}

const SqliteCatalog::Table* SqliteCatalog::Find(const std::string& table) const {
  Refresh();
  auto found = tables_.find(UpperAscii(table));
  if (found == tables_.end()) return nullptr;
  Table& entry = found->second;
  if (!entry.loaded) {
    entry.loaded = true;
    std::string sql = "PRAGMA table_xinfo(\"";
    for (char c : entry.stored_name) {
      sql += c;
      if (c == '"') sql += '"';
    }
    sql += "\")";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        const char* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
        const char* type = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        if (!name) continue;
        entry.columns.push_back({name, UpperAscii(name), KindFromDeclType(type)});
      }
    }
    sqlite3_finalize(stmt);
  }
  return &entry;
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
  for (const Column& c : entry->columns)
    if (c.upper == upper) return c.kind;
  return std::nullopt;
}

std::vector<std::string> SqliteCatalog::Columns(const std::string& table) const {
  std::vector<std::string> names;
  if (const Table* entry = Find(table))
    for (const Column& c : entry->columns) names.push_back(c.name);
  return names;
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

// What the SQLite engine knows of the schema, for the translator: tables,
// their columns and kinds, and the stored routines registered on the
// connection. Read from sqlite_schema / PRAGMA table_xinfo, cached, and
// dropped when the schema cookie changes. Never writes to the database.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/db/driver.h"

namespace db::sqlite {

class SqliteCatalog : public Catalog {
 public:
  explicit SqliteCatalog(sqlite3* db) : db_(db) {}
  ~SqliteCatalog() override;

  bool HasTable(const std::string& table) const override;
  std::optional<ColumnKind> ColumnType(const std::string& table,
                                       const std::string& column) const override;
  std::vector<std::string> Columns(const std::string& table) const override;
  bool HasRoutine(const std::string& name) const override;
  uint64_t Generation() const override;

  void AddRoutine(const std::string& upper_name);
  // The table's name as stored in the schema ("" when unknown).
  std::string StoredName(const std::string& table) const;

 private:
  struct Column {
    std::string name;
    std::string upper;
    ColumnKind kind;
  };
  struct Table {
    std::string stored_name;
    bool loaded = false;
    std::vector<Column> columns;
  };
  void Refresh() const;
  const Table* Find(const std::string& table) const;

  sqlite3* db_;
  mutable sqlite3_stmt* version_stmt_ = nullptr;
  mutable int64_t schema_version_ = -1;
  mutable uint64_t generation_ = 1;
  mutable std::map<std::string, Table> tables_;  // by upper-case name
  std::set<std::string> routines_;
};

std::string UpperAscii(std::string_view text);

}  // namespace db::sqlite

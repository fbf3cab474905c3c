// What the SQLite engine knows of the schema, for the translator: tables
// (the main and the session's TEMP schema), their columns and kinds, and the
// stored routines registered on the connection. Cached, and dropped when a
// schema cookie changes. Never writes, and never starts a read snapshot in a
// transaction that has not read yet (that would spoil a later table lock).
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/driver.h"
#include "platform/db/sqlite/statement_cache.h"

namespace db::sqlite {

class SqliteCatalog : public Catalog {
 public:
  explicit SqliteCatalog(sqlite3* db);
  ~SqliteCatalog() override;
  // Where the statement cache has the authorizer note the tables of the
  // statement it is preparing (StatementCache::RecordInto).
  TableAccess** AccessSlot() { return &recording_; }

  bool HasTable(const std::string& table) const override;
  std::optional<ColumnKind> ColumnType(const std::string& table,
                                       const std::string& column) const override;
  std::vector<std::string> Columns(const std::string& table) const override;
  const std::vector<CatalogColumn>* TableColumns(std::string_view table) const override;
  bool HasRoutine(const std::string& name) const override;
  uint64_t Generation() const override;

  void AddRoutine(const std::string& upper_name);
  // The table's name as stored in the schema ("" when unknown).
  std::string StoredName(const std::string& table) const;

 private:
  struct Table {
    std::string stored_name;
    bool loaded = false;
    std::vector<CatalogColumn> columns;  // names as stored
    std::vector<std::string> upper;      // the columns' names in capitals, in the same order
  };
  // Table names are looked up by a view, without a string made for each,
  // and hashed a word at a time.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const;
  };
  struct Schema {
    explicit Schema(const char* schema_name) : name(schema_name) {}
    const char* name;
    sqlite3_stmt* version_stmt = nullptr;
    int64_t version = -1;
    unsigned data_version = 0;  // the pager's data version when `version` was read
    std::unordered_map<std::string, Table, NameHash, std::equal_to<>> tables;  // by upper-case name
  };
  // Authorizer that notes DDL prepared on the TEMP schema (only this
  // connection changes it) and the tables of a statement being recorded;
  // allows everything.
  static int WatchTempDdl(void* catalog, int action, const char* first, const char* second,
                          const char* database, const char* trigger);
  // force: read the main cookie even when the data version has not moved.
  void Refresh(bool force = false) const;
  void RefreshMain() const;
  void RefreshSchema(Schema& schema) const;
  unsigned DataVersion() const;
  // refresh: check the schema cookies first (otherwise only when never read).
  const Table* Find(std::string_view table, bool refresh = true) const;
  const Table* Lookup(std::string_view table) const;
  void LoadColumns(const Schema& schema, Table& table) const;

  sqlite3* db_;
  mutable Schema main_{"main"};
  mutable Schema temp_{"temp"};
  mutable uint64_t generation_ = 1;
  // TEMP DDL was prepared here once: its schema cookie is read at each
  // Refresh from then on (the statement may run later, or be rolled back).
  bool temp_ddl_seen_ = false;
  TableAccess* recording_ = nullptr;
  std::set<std::string> routines_;
};

std::string UpperAscii(std::string_view text);

}  // namespace db::sqlite

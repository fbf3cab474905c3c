// A small in-memory catalog for the translation tests: tables with typed
// columns and routine names, so that translations can be checked without an
// engine. Names are compared in capitals, as the real catalog does.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/driver.h"
#include "platform/db/oracle/tokenizer.h"

// Answers catalog lookups from tables and routines a test declares in memory. Table and Routine
// return the catalog itself, so declarations can be chained; the const methods then look them up.
// Table and routine names are put in capitals both when stored and when asked for. Column names
// are kept as given, so they must be declared in capitals for ColumnType to find them.
class FakeCatalog : public db::Catalog {
 public:
  FakeCatalog& Table(const std::string& name,
                     std::vector<std::pair<std::string, db::ColumnKind>> columns) {
    // Declaring a table again replaces its columns, in this list and in tables_.
    std::vector<db::CatalogColumn>& listed = listed_[oracle::UpperAscii(name)];
    listed.clear();
    for (const auto& [column, kind] : columns) listed.push_back({column, kind});
    // Moves columns away, so it must follow the loop that reads them.
    tables_[oracle::UpperAscii(name)] = std::move(columns);
    return *this;
  }
  FakeCatalog& Routine(const std::string& name) {
    routines_.insert(oracle::UpperAscii(name));
    return *this;
  }

  bool HasTable(const std::string& table) const override {
    return tables_.count(oracle::UpperAscii(table)) > 0;
  }
  std::optional<db::ColumnKind> ColumnType(const std::string& table,
                                           const std::string& column) const override {
    auto it = tables_.find(oracle::UpperAscii(table));
    if (it == tables_.end()) return std::nullopt;
    for (const auto& [name, kind] : it->second) {
      // Only the asked name is folded: a column declared as "id" is not found, since "id" differs
      // from "ID".
      if (name == oracle::UpperAscii(column)) return kind;
    }
    return std::nullopt;
  }
  std::vector<std::string> Columns(const std::string& table) const override {
    std::vector<std::string> out;
    auto it = tables_.find(oracle::UpperAscii(table));
    if (it != tables_.end()) {
      for (const auto& [name, kind] : it->second) out.push_back(name);
    }
    return out;
  }
  const std::vector<db::CatalogColumn>* TableColumns(std::string_view table) const override {
    auto it = listed_.find(oracle::UpperAscii(table));
    // Points into listed_: adding other tables leaves it valid, declaring this one again changes
    // what it shows.
    return it == listed_.end() ? nullptr : &it->second;
  }
  bool HasRoutine(const std::string& name) const override {
    return routines_.count(oracle::UpperAscii(name)) > 0;
  }
  uint64_t Generation() const override { return generation_; }
  // Public, so a test can change it; Table and Routine do not.
  uint64_t generation_ = 1;

 private:
  std::map<std::string, std::vector<std::pair<std::string, db::ColumnKind>>> tables_;
  std::map<std::string, std::vector<db::CatalogColumn>> listed_;  // the same, as TableColumns gives them
  std::set<std::string> routines_;
};

// Fixture of the running tests: a fresh in-memory SQLite connection with a
// fixed clock and user, helpers to translate-and-run Oracle text and to show
// result rows as "a|b|c" text (NULL, whole numbers without decimals, dates
// as D<days>).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/driver.h"
#include "platform/db/oracle/translator.h"

using Params = std::map<std::string, Variant>;

inline std::string ShowValue(const Variant& v) {
  char buf[64];
  switch (v.Type()) {
    case VarType::Empty:
    case VarType::Null: return "NULL";
    case VarType::Integer: return std::to_string(v.GetInt());
    case VarType::Double:
      if (v.GetDouble() == std::floor(v.GetDouble())) return std::to_string(static_cast<long long>(v.GetDouble()));
      std::snprintf(buf, sizeof buf, "%g", v.GetDouble());
      return buf;
    case VarType::Date:
      std::snprintf(buf, sizeof buf, "D%g", v.GetDate());
      return buf;
    case VarType::String: return v.GetString();
    case VarType::Boolean: return v.GetBool() ? "TRUE" : "FALSE";
    case VarType::Blob: return "BLOB";
  }
  return "?";
}

class OracleRun : public ::testing::Test {
 protected:
  void SetUp() override {
    conn_ = db::OpenConnection({{"PATH", ":memory:"}});
    conn_->Session().user = "ANA";
    conn_->Session().fixed_clock = 45000.25;  // 15/03/2023 06:00
  }

  void Sql(const std::string& sqlite_sql) { conn_->Execute(sqlite_sql, {}); }

  oracle::RunResult Run(const std::string& text, const Params& params = {}) {
    auto program = oracle::Translate(text, conn_->GetCatalog(), conn_->Dialect());
    return oracle::Run(*program, *conn_, params);
  }

  std::vector<std::string> Rows(const std::string& text, const Params& params = {}) {
    std::vector<std::string> out;
    for (const auto& row : Run(text, params).rows.rows) {
      std::string line;
      for (size_t i = 0; i < row.size(); ++i) line += (i ? "|" : "") + ShowValue(row[i]);
      out.push_back(line);
    }
    return out;
  }

  std::unique_ptr<db::Connection> conn_;
};

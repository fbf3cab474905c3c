// Fixture of the running tests, on each engine: a fresh database with the
// translator's runtime, a session with a fixed clock and user, helpers to
// make tables from Oracle DDL, to translate-and-run Oracle text and to show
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
#include "platform/db/oracle/generate_postgres.h"
#include "platform/db/oracle/translator.h"
#include "tests/support/engines.h"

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

class OracleRun : public engines::EngineTest {
 protected:
  void SetUp() override {
    engines::EngineTest::SetUp();
    if (IsSkipped()) return;
    if (IsPostgres()) {
      for (const std::string& sql : oracle::PostgresRuntimeStatements()) conn_->Execute(sql, {});
    }
    conn_->Session().user = "ANA";
    conn_->Session().fixed_clock = 45000.25;  // 15/03/2023 06:00
  }

  // Oracle DDL, as the schema sources are written.
  void Ddl(const std::string& oracle_ddl) {
    for (const std::string& sql : oracle::TranslateDdl(oracle_ddl, conn_->GetCatalog(), conn_->Dialect())) {
      conn_->Execute(sql, {});
    }
  }

  // A stored function of the database side: C++ on SQLite; on PostgreSQL
  // the rest of its CREATE FUNCTION, from the parameter list on.
  void Function(const std::string& name, int args, db::RoutineFn fn, const std::string& postgres) {
    if (!IsPostgres()) {
      db::RoutineDef def;
      def.name = name;
      def.arg_count = args;
      def.fn = std::move(fn);
      conn_->RegisterRoutine(def);
      return;
    }
    const size_t dot = name.find('.');
    conn_->Execute("CREATE OR REPLACE FUNCTION \"" + name.substr(0, dot) + "\".\"" + name.substr(dot + 1) + "\"" +
                       postgres, {});
  }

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
};

// Shared fixture of the database-side tests: a scratch folder per test, a
// database file built from the embedded schema (with or without the demo
// rows), connections on it, and Oracle-text statements run through the
// dialect layer the way the system runs them.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "dbside/database_side.h"
#include "platform/db/driver.h"
#include "platform/db/oracle/translator.h"
#include "platform/rtl/exceptions.h"

namespace dbside_test {

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dbside::InstallDatabaseSide();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("quillet_dbside_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
            std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  // Builds "name" once per test and returns its path.
  std::string Database(bool demo_rows = true, const std::string& name = "korva.db") {
    const std::string path = PathOf(name);
    if (!std::filesystem::exists(path)) dbside::CreateDatabase(path, demo_rows);
    return path;
  }

  std::unique_ptr<db::Connection> Open(const std::string& path) {
    return db::OpenConnection({{"PATH", path}});
  }

  // Runs Oracle text (statement or block) as the system does.
  static oracle::RunResult Ora(db::Connection& c, const std::string& text,
                               const std::map<std::string, Variant>& params = {}) {
    auto program = oracle::Translate(text, c.GetCatalog(), c.Dialect());
    return oracle::Run(*program, c, params);
  }

  // The single value of a one-row, one-column engine query.
  static Variant Scalar(db::Connection& c, const std::string& sql,
                        const std::vector<Variant>& params = {}) {
    const db::ResultSet rs = c.Query(sql, params);
    if (rs.rows.empty() || rs.rows[0].empty()) return Variant::Null();
    return rs.rows[0][0];
  }

  std::filesystem::path dir_;
};

}  // namespace dbside_test

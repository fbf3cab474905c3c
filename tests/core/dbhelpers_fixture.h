// Shared fixture of the database helper tests: a scratch folder per test, a
// database file built by the database side (demo rows included), a session
// of the test's own made current with "Data_Base" bound to a connection on
// that file, a scripted user interface, and TMPDIR pointed at the scratch
// folder so files the helpers write stay inside it.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "dbside/database_side.h"
#include "platform/db/database.h"
#include "platform/db/driver.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/forms/scripted_ui.h"
#include "platform/rtl/exceptions.h"
#include "tests/support/demo_database.h"

namespace helpers_test {

class HelpersTest : public ::testing::Test {
 protected:
  HelpersTest() : session_scope_(session_), ui_scope_(&ui_) {}

  void SetUp() override {
    dbside::InstallDatabaseSide();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("quillet_helpers_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
            std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    if (const char* old = std::getenv("TMPDIR")) old_tmpdir_ = old;
    ::setenv("TMPDIR", dir_.c_str(), 1);
    db_path_ = (dir_ / "korva.db").string();
    engines::CopySqliteDemo(db_path_);
    Connect({});
  }

  void TearDown() override {
    database_.reset();
    conn_.reset();
    if (old_tmpdir_) ::setenv("TMPDIR", old_tmpdir_->c_str(), 1); else ::unsetenv("TMPDIR");
    std::filesystem::remove_all(dir_);
  }

  // (Re)binds "Data_Base" to a new connection on the test's database.
  void Connect(const std::map<std::string, std::string>& extra) {
    database_.reset();
    std::map<std::string, std::string> params{{"PATH", db_path_}};
    params.insert(extra.begin(), extra.end());
    conn_ = db::OpenConnection(params);
    database_ = std::make_unique<TDatabase>();
    database_->SetName("Database1");
    database_->SetDatabaseName("Data_Base");
    database_->SetHandle(conn_.get());
  }

  // Runs Oracle text on "Data_Base" with string-or-number parameters.
  void Exec(const std::string& sql, const std::map<std::string, Variant>& params = {}) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText(sql);
    for (const auto& [name, value] : params) q.ParamByName(name)->SetValue(value);
    q.ExecSQL();
  }

  // The first column of the first row of an Oracle select (Null when no row).
  Variant Scalar(const std::string& sql, const std::map<std::string, Variant>& params = {}) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText(sql);
    for (const auto& [name, value] : params) q.ParamByName(name)->SetValue(value);
    q.Open();
    return q.IsEmpty() ? Variant::Null() : q.Fields(0)->Value();
  }

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

  TSession session_;
  TSessionScope session_scope_;
  ScriptedUserInterface ui_;
  TUserInterfaceScope ui_scope_;
  std::filesystem::path dir_;
  std::optional<std::string> old_tmpdir_;
  std::string db_path_;
  std::unique_ptr<db::Connection> conn_;
  std::unique_ptr<TDatabase> database_;
};

// The message of the Exception `fn` raises ("" when none).
template <typename F>
std::string MessageOf(F&& fn) {
  try {
    fn();
  } catch (const Exception& e) {
    return e.Message;
  }
  return {};
}

}  // namespace helpers_test

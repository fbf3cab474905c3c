// Fixture of the host-forms tests: the demo database built once per program
// and copied per test, a connection on the copy, the host forms' session on
// it, and a TF_Nota_Faturada built the way the host builds it.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "dbside/database_side.h"
#include "host/forms/host_form_session.h"
#include "host/forms/nota_faturada.h"
#include "platform/db/driver.h"
#include "tests/support/demo_database.h"

namespace hostforms_test {

class HostFormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("quillet_hostforms_" + std::string(info->name()) + "_" + std::to_string(::getpid()) + ".db");
    dbside::InstallDatabaseSide();
    engines::CopySqliteDemo(path_.string());
    connection_ = db::OpenConnection({{"PATH", path_.string()}});
    data_ = std::make_unique<THostFormSession>(connection_.get());
    form_ = new TF_Nota_Faturada(nullptr, *data_);
  }

  void TearDown() override {
    delete form_;
    data_.reset();
    connection_.reset();
    std::filesystem::remove(path_);
  }

  // The single value of an engine query on the test's database.
  Variant Scalar(const std::string& sql) {
    const db::ResultSet rs = connection_->Query(sql, {});
    if (rs.rows.empty() || rs.rows[0].empty()) return Variant::Null();
    return rs.rows[0][0];
  }

  std::filesystem::path path_;
  std::unique_ptr<db::Connection> connection_;
  std::unique_ptr<THostFormSession> data_;
  TF_Nota_Faturada* form_ = nullptr;
};

}  // namespace hostforms_test

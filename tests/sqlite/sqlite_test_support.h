// Helpers of the SQLite driver tests: opening connections on memory or on a
// scratch file, reading one value, and a printable form of a Variant so that
// a failed comparison shows both sides.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/driver.h"
#include "platform/rtl/exceptions.h"

namespace sqlite_test {

inline std::unique_ptr<db::Connection> OpenMemory() {
  return db::OpenConnection({{"PATH", ":memory:"}});
}

// A fresh directory removed at the end of the test.
class ScratchDir {
 public:
  ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("quillet_sqlite_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
             std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() { std::filesystem::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// "NULL", "7", "1.5", "'text'", "date:45366.5", "blob[3]", "true".
inline std::string Render(const Variant& v) {
  char buf[64];
  switch (v.Type()) {
    case VarType::Empty: return "EMPTY";
    case VarType::Null: return "NULL";
    case VarType::Boolean: return v.GetBool() ? "true" : "false";
    case VarType::Integer: return std::to_string(v.GetInt());
    case VarType::Double: std::snprintf(buf, sizeof buf, "%.10g", v.GetDouble()); return buf;
    case VarType::Date: std::snprintf(buf, sizeof buf, "date:%.10g", v.GetDate()); return buf;
    case VarType::String: return "'" + v.GetString() + "'";
    case VarType::Blob: return "blob[" + std::to_string(v.AsBlob().bytes.size()) + "]";
  }
  return "?";
}

inline Variant Scalar(db::Connection& conn, const std::string& sql,
                      const std::vector<Variant>& params = {}) {
  db::ResultSet rs = conn.Query(sql, params);
  if (rs.rows.empty() || rs.rows[0].empty()) return Variant();
  return rs.rows[0][0];
}

// The message of the EDatabaseError that `sql` raises ("" when none).
inline std::string ErrorOf(db::Connection& conn, const std::string& sql,
                           const std::vector<Variant>& params = {}) {
  try {
    conn.Execute(sql, params);
  } catch (const EDatabaseError& e) {
    return e.Message;
  }
  return "";
}

}  // namespace sqlite_test

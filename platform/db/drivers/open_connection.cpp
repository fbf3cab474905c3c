// The connection factory: picks the engine driver by the "DRIVER" parameter
// (SQLite by default, or PostgreSQL) and runs the program's connection set-up hook on every
// new connection. Knows no engine beyond naming its driver's entry point.
#include <mutex>

#include "platform/db/driver.h"
#include "platform/db/postgres/pg_connection.h"
#include "platform/db/sqlite/sqlite_connection.h"
#include "platform/rtl/exceptions.h"

namespace db {

namespace {

std::mutex& SetupMutex() {
  static std::mutex mutex;
  return mutex;
}

std::function<void(Connection&)>& SetupHook() {
  static std::function<void(Connection&)> hook;
  return hook;
}

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

std::unique_ptr<Connection> OpenConnection(const std::map<std::string, std::string>& params) {
  std::string driver;
  for (const auto& [key, value] : params)
    if (Upper(key) == "DRIVER") driver = Upper(value);
  std::unique_ptr<Connection> conn;
  if (driver.empty() || driver == "SQLITE" || driver == "SQLITE3") {
    conn = sqlite::OpenSqliteConnection(params);
  } else if (driver == "POSTGRES" || driver == "POSTGRESQL" || driver == "PG") {
    conn = postgres::OpenPostgresConnection(params);
  } else {
    throw EDatabaseError("Driver de banco de dados desconhecido: " + driver);
  }
  std::function<void(Connection&)> setup;
  {
    std::lock_guard<std::mutex> lock(SetupMutex());
    setup = SetupHook();
  }
  if (setup) setup(*conn);
  return conn;
}

void SetConnectionSetup(std::function<void(Connection&)> setup) {
  std::lock_guard<std::mutex> lock(SetupMutex());
  SetupHook() = std::move(setup);
}

}  // namespace db

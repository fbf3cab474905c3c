// The demo database on either engine for tests that run `quillet-host`
// processes on it: a scratch file, or a database of its own on the private
// PostgreSQL cluster (dropped after the test, a copy of the demo template of
// tests/support/demo_database.h). The hosts get it by --db (the
// file's path, or "pg:CONNINFO" with the password left to the cluster's
// environment); the test reads and changes it in Oracle SQL through the
// translator, so that one text runs on both engines.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dbside/database_side.h"
#include "platform/db/driver.h"
#include "tests/support/demo_database.h"
#include "tests/support/engines.h"
#include "tests/support/oracle_sql.h"

extern char** environ;

namespace host_databases {

using engines::Engine;

class DemoDatabase {
 public:
  // A fresh demo database (tests/support/demo_database.h); on PostgreSQL
  // without a cluster there is none and Available() is false.
  explicit DemoDatabase(Engine engine) : db_(engines::FreshDemoDatabase(engine)) {
    if (!db_->Available()) return;
    const auto params = db_->ParamsWith();
    name_ = engine == Engine::Sqlite ? params.at("PATH") : "pg:" + params.at("CONNINFO");
  }
  ~DemoDatabase() { session_.reset(); }
  DemoDatabase(const DemoDatabase&) = delete;
  DemoDatabase& operator=(const DemoDatabase&) = delete;

  bool Available() const { return db_->Available(); }
  Engine engine() const { return db_->engine(); }
  // What quillet-host takes after --db.
  const std::string& DbArgument() const { return name_; }
  std::unique_ptr<db::Connection> Open() const { return db_->Open(); }

  // Runs Oracle SQL (`:name` parameters, names in capitals) on the test's
  // own session (each statement commits on its own); the rows of a query.
  db::ResultSet Sql(const std::string& oracle_sql, const std::map<std::string, Variant>& params = {}) const {
    if (!session_) session_ = Open();
    return Sql(*session_, oracle_sql, params);
  }
  static db::ResultSet Sql(db::Connection& connection, const std::string& oracle_sql,
                           const std::map<std::string, Variant>& params = {}) {
    return RunOracle(connection, oracle_sql, params).rows;
  }

  // Copies the row of `table` whose `key` column is `from` as rows keyed
  // `to` (the other columns as they are), in one transaction.
  void CopyRow(const std::string& table, const std::string& key, const Variant& from,
               const std::vector<Variant>& to) const {
    auto connection = Open();
    std::string columns, values;
    for (const std::string& column : connection->GetCatalog().Columns(table)) {
      columns += (columns.empty() ? "" : ", ") + column;
      values += (values.empty() ? "" : ", ") + (::strcasecmp(column.c_str(), key.c_str()) == 0 ? ":NOVA" : column);
    }
    const std::string insert = "insert into " + table + " (" + columns + ") select " + values + " from " +
                               table + " where " + key + " = :ORIGEM";
    connection->Begin();
    for (const Variant& nova : to) Sql(*connection, insert, {{"ORIGEM", from}, {"NOVA", nova}});
    connection->Commit();
  }

 private:
  std::unique_ptr<engines::FreshDatabase> db_;
  std::string name_;
  mutable std::unique_ptr<db::Connection> session_;
};

// Starts `args` (args[0] the program; no shell) with standard output and
// error into `output`, standard input from `input`, and `env` added to the
// environment. The pid, or -1 when it could not be started.
inline pid_t StartProcess(const std::vector<std::string>& args, const std::string& output,
                          const std::map<std::string, std::string>& env = {},
                          const std::string& input = "/dev/null") {
  std::vector<std::string> env_text;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (!env.count(entry.substr(0, entry.find('=')))) env_text.push_back(entry);
  }
  for (const auto& [name, value] : env) env_text.push_back(name + "=" + value);
  std::vector<std::string> arg_text = args;
  std::vector<char*> argv, envp;
  for (std::string& a : arg_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The wait status of `pid`; a process still running after two minutes is
// killed and the test fails (the hosts wait at most 30 s for a lock).
inline int WaitProcess(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ADD_FAILURE() << "process " << pid << " did not end in time";
      return status;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return status;
}

}  // namespace host_databases

// The demo database on either engine for tests that run `quillet-host`
// processes on it: a scratch file, or a database of its own on the private
// PostgreSQL cluster (dropped after the test), each a copy of a demo built
// once per test program. The hosts get it by --db (the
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
#include "platform/db/oracle/translator.h"
#include "tests/support/engines.h"

extern char** environ;

namespace host_databases {

using engines::Engine;

// The demo database built once per test program and engine; each
// DemoDatabase starts as a copy of it (a file copy, or a server database made
// from it as a template), which takes a fraction of a build.
class DemoTemplate {
 public:
  static const DemoTemplate& Of(Engine engine) {
    if (engine == Engine::Sqlite) {
      static const DemoTemplate on_file(Engine::Sqlite);
      return on_file;
    }
    static const DemoTemplate on_server(Engine::Postgres);
    return on_server;
  }

  // A copy of the demo as the file `path` (SQLite) or the server database `name`.
  void CopyTo(const std::string& target) const {
    if (db_.engine() == Engine::Sqlite) {
      std::filesystem::copy_file(path_, target, std::filesystem::copy_options::overwrite_existing);
      return;
    }
    auto admin = db::OpenConnection({{"DRIVER", "POSTGRES"}, {"CONNINFO", engines::PgConnInfo()}});
    // The build's own sessions may still be ending on the server for a moment.
    for (int attempt = 0;; ++attempt) {
      try {
        admin->Execute("CREATE DATABASE " + target + " TEMPLATE " + server_name_, {});
        return;
      } catch (const std::exception& e) {
        if (attempt >= 100 || std::string(e.what()).find("other users") == std::string::npos) throw;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }
  }

 private:
  explicit DemoTemplate(Engine engine) : db_(engine) {
    dbside::InstallDatabaseSide();
    if (engine == Engine::Sqlite) {
      path_ = db_.ParamsWith().at("PATH");
      std::filesystem::remove(path_);  // the demo is built where the scratch file was
      dbside::CreateDatabase(path_, /*demo_rows=*/true);
      return;
    }
    const std::string conninfo = db_.ParamsWith().at("CONNINFO");
    server_name_ = conninfo.substr(conninfo.rfind("dbname=") + 7);
    dbside::CreateDatabase("pg:" + conninfo, /*demo_rows=*/true);
  }

  engines::FreshDatabase db_;
  std::string path_, server_name_;
};

class DemoDatabase {
 public:
  // A fresh demo database; on PostgreSQL without a cluster there is none
  // and Available() is false.
  explicit DemoDatabase(Engine engine) : engine_(engine) {
    if (engine == Engine::Postgres && engines::PgConnInfo().empty()) return;
    dbside::InstallDatabaseSide();
    const DemoTemplate& demo = DemoTemplate::Of(engine);
    static std::atomic<int> counter{0};
    const std::string tag = "quillet_demo_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
    if (engine == Engine::Sqlite) {
      path_ = (std::filesystem::temp_directory_path() / (tag + ".db")).string();
      RemoveFiles();
      demo.CopyTo(path_);
      name_ = path_;
      params_ = {{"PATH", path_}};
    } else {
      demo.CopyTo(tag);
      server_name_ = tag;
      const std::string conninfo = engines::PgConnInfo() + " dbname=" + tag;
      name_ = "pg:" + conninfo;
      params_ = {{"DRIVER", "POSTGRES"}, {"CONNINFO", conninfo}};
    }
  }
  ~DemoDatabase() {
    session_.reset();
    if (!path_.empty()) RemoveFiles();
    if (server_name_.empty()) return;
    try {
      db::OpenConnection({{"DRIVER", "POSTGRES"}, {"CONNINFO", engines::PgConnInfo()}})
          ->Execute("DROP DATABASE IF EXISTS " + server_name_ + " WITH (FORCE)", {});
    } catch (const std::exception&) {
    }
  }
  DemoDatabase(const DemoDatabase&) = delete;
  DemoDatabase& operator=(const DemoDatabase&) = delete;

  bool Available() const { return !params_.empty(); }
  Engine engine() const { return engine_; }
  // What quillet-host takes after --db.
  const std::string& DbArgument() const { return name_; }
  std::unique_ptr<db::Connection> Open() const { return db::OpenConnection(params_); }

  // Runs Oracle SQL (`:name` parameters, names in capitals) on the test's
  // own session (each statement commits on its own); the rows of a query.
  db::ResultSet Sql(const std::string& oracle_sql, const std::map<std::string, Variant>& params = {}) const {
    if (!session_) session_ = Open();
    return Sql(*session_, oracle_sql, params);
  }
  static db::ResultSet Sql(db::Connection& connection, const std::string& oracle_sql,
                           const std::map<std::string, Variant>& params = {}) {
    auto program = oracle::Translate(oracle_sql, connection.GetCatalog(), connection.Dialect());
    return oracle::Run(*program, connection, params).rows;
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
  void RemoveFiles() {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path_ + suffix);
  }

  Engine engine_;
  std::string path_, server_name_, name_;
  std::map<std::string, std::string> params_;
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

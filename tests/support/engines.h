// One list of cases, two engines: a fresh database on SQLite (a scratch
// file) or on PostgreSQL (a database of its own on the private cluster named
// by QUILLET_PG_CONNINFO, dropped after the test), and the parameters to
// open sessions on it. A suite parametrized over kEngines skips the
// PostgreSQL cases, saying why, when no cluster is configured.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/db/driver.h"
#include "platform/db/postgres/pg_connection.h"

namespace engines {

enum class Engine { Sqlite, Postgres };

inline std::string Name(Engine engine) { return engine == Engine::Sqlite ? "SQLite" : "PostgreSQL"; }

// The private cluster's conninfo ("" when none is configured).
inline std::string PgConnInfo() {
  const char* conninfo = std::getenv("QUILLET_PG_CONNINFO");
  return conninfo ? conninfo : "";
}

inline const char* PgSkipReason() {
  return "sem servidor PostgreSQL configurado: defina QUILLET_PG_CONNINFO (scripts/pg-cluster.sh "
         "start; . build/pg/env) para rodar os casos no PostgreSQL";
}

using Params = std::map<std::string, std::string>;

class FreshDatabase {
 public:
  explicit FreshDatabase(Engine engine) : engine_(engine) {
    static std::atomic<int> counter{0};
    const std::string tag = std::to_string(::getpid()) + "_" + std::to_string(++counter);
    if (engine == Engine::Sqlite) {
      path_ = (std::filesystem::temp_directory_path() / ("quillet_engines_" + tag + ".db")).string();
      RemoveFiles();
      db::OpenConnection({{"PATH", path_}, {"CREATE", "1"}});
      params_ = {{"PATH", path_}};
      return;
    }
    conninfo_ = PgConnInfo();
    if (conninfo_.empty()) return;
    name_ = "quillet_t" + tag;
    Admin()->ExecRaw("CREATE DATABASE " + name_);
    params_ = {{"DRIVER", "POSTGRES"}, {"CONNINFO", conninfo_ + " dbname=" + name_}};
  }
  ~FreshDatabase() {
    if (engine_ == Engine::Sqlite) {
      RemoveFiles();
    } else if (!name_.empty()) {
      try {
        Admin()->ExecRaw("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
      } catch (const std::exception&) {
      }
    }
  }
  FreshDatabase(const FreshDatabase&) = delete;
  FreshDatabase& operator=(const FreshDatabase&) = delete;

  bool Available() const { return !params_.empty(); }
  Engine engine() const { return engine_; }
  // Parameters of a session on this database; `extra` adds or overrides.
  Params ParamsWith(const Params& extra = {}) const {
    Params out = params_;
    for (const auto& [k, v] : extra) out[k] = v;
    return out;
  }
  std::unique_ptr<db::Connection> Open(const Params& extra = {}) const {
    return db::OpenConnection(ParamsWith(extra));
  }

 private:
  std::unique_ptr<db::postgres::PgConnection> Admin() const {
    return std::make_unique<db::postgres::PgConnection>(Params{{"CONNINFO", conninfo_}});
  }
  void RemoveFiles() {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
      std::filesystem::remove(path_ + suffix);
  }

  Engine engine_;
  std::string path_, conninfo_, name_;
  Params params_;
};

// Base of a suite run on both engines: `db_` is a fresh database, `conn_` a
// session on it.
class EngineTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    db_ = std::make_unique<FreshDatabase>(GetParam());
    if (!db_->Available()) GTEST_SKIP() << PgSkipReason();
    conn_ = db_->Open();
  }
  void TearDown() override {
    conn_.reset();
    db_.reset();
  }
  bool IsPostgres() const { return GetParam() == Engine::Postgres; }

  std::unique_ptr<FreshDatabase> db_;
  std::unique_ptr<db::Connection> conn_;
};

inline const auto kEngines = ::testing::Values(Engine::Sqlite, Engine::Postgres);

inline std::string EngineCaseName(const ::testing::TestParamInfo<Engine>& info) {
  return info.param == Engine::Sqlite ? "SQLite" : "PostgreSQL";
}

}  // namespace engines

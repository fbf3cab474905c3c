// One list of cases, two engines: a fresh database on SQLite (a scratch
// file) or on PostgreSQL (a database of its own on the private cluster named
// by QUILLET_PG_CONNINFO, dropped after the test), empty or built by the
// caller (tests/support/demo_database.h: the demo), and the parameters to
// open sessions on it. A suite parametrized over kEngines skips the
// PostgreSQL cases, saying why, when no cluster is configured.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/db/driver.h"
#include "platform/db/postgres/pg_connection.h"

namespace engines {

enum class Engine { Sqlite, Postgres };

inline std::string Name(Engine engine) { return engine == Engine::Sqlite ? "SQLite" : "PostgreSQL"; }
inline void PrintTo(Engine engine, std::ostream* os) { *os << Name(engine); }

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

// A session on the cluster's own database (QUILLET_PG_CONNINFO), where
// databases are made and dropped.
inline std::unique_ptr<db::postgres::PgConnection> PgAdmin() {
  return std::make_unique<db::postgres::PgConnection>(Params{{"CONNINFO", PgConnInfo()}});
}

// What a fresh database starts with beyond nothing: a SQLite file built by
// `build_file` (given its path), a server database copied from the database
// `pg_template` of the cluster (CREATE DATABASE ... TEMPLATE copies its files).
struct Contents {
  std::function<void(const std::string& path)> build_file;
  std::string pg_template;
};

class FreshDatabase {
 public:
  explicit FreshDatabase(Engine engine, const Contents& contents = {}) : engine_(engine) {
    static std::atomic<int> counter{0};
    const std::string tag = std::to_string(::getpid()) + "_" + std::to_string(++counter);
    if (engine == Engine::Sqlite) {
      path_ = (std::filesystem::temp_directory_path() / ("quillet_engines_" + tag + ".db")).string();
      RemoveFiles();
      if (contents.build_file) contents.build_file(path_);
      else db::OpenConnection({{"PATH", path_}, {"CREATE", "1"}});
      params_ = {{"PATH", path_}};
      return;
    }
    conninfo_ = PgConnInfo();
    if (conninfo_.empty()) return;
    name_ = "quillet_t" + tag;
    Admin()->ExecRaw("CREATE DATABASE " + name_ +
                     (contents.pg_template.empty() ? "" : " TEMPLATE " + contents.pg_template));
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
  std::unique_ptr<db::postgres::PgConnection> Admin() const { return PgAdmin(); }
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

// Names the cases of a table run on both engines (Combine(ValuesIn(table),
// kEngines)): the case's own `name` on SQLite, NAME_PostgreSQL on the server.
struct TableCaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<std::tuple<Case, Engine>>& info) const {
    const std::string name = std::get<0>(info.param).name;
    return std::get<1>(info.param) == Engine::Sqlite ? name : name + "_PostgreSQL";
  }
};

}  // namespace engines

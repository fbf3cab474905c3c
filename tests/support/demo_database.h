// The demo database (schemas and demo rows, dbside::CreateDatabase) fresh for
// a test on either engine. It is built once per build of the test program, as
// a template that each test copies: a file in the build folder (SQLite), a
// database on the cluster (PostgreSQL).
#pragma once

#include <fcntl.h>
#include <link.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "dbside/database_side.h"
#include "tests/support/engines.h"

namespace engines {

// The build of this program: its file and the system's shared libraries it
// loaded (name, size, modification time), hashed. A new build of the program
// or of the platform library it runs gives another value.
inline uint64_t ProgramBuildHash() {
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  auto mix = [&hash](const std::string& text) {
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  };
  auto mix_file = [&mix](const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return;
    mix(path + "|" + std::to_string(st.st_size) + "|" + std::to_string(st.st_mtim.tv_sec) + "." +
        std::to_string(st.st_mtim.tv_nsec) + ";");
  };
  std::error_code ignored;
  mix_file(std::filesystem::read_symlink("/proc/self/exe", ignored).string());
  std::vector<std::string> objects;
  ::dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && *info->dlpi_name)
          static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        return 0;
      },
      &objects);
  for (const std::string& object : objects)
    if (std::filesystem::path(object).filename().string().rfind("libquillet", 0) == 0) mix_file(object);
  return hash;
}

// The name of this program's demo in this build folder and in this build:
// quillet_demo_<program>_<folder>_ (the family: another build folder's own,
// a sanitizer build's say, are left alone) followed by the build's hash.
struct DemoName {
  std::string family;
  std::string wanted;
};

inline DemoName ProgramDemoName() {
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
  std::string program = exe.filename().string();
  for (char& c : program)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  char folder[9];
  std::snprintf(folder, sizeof folder, "%08x",
                static_cast<unsigned>(std::hash<std::string>{}(exe.parent_path().string()) & 0xffffffffu));
  DemoName name;
  name.family = "quillet_demo_" + program.substr(0, 20) + "_" + folder + "_";
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(ProgramBuildHash()));
  name.wanted = name.family + hash;
  return name;
}

// The demo database of this program's build on the cluster, built once (by
// the first test process of the build to ask; the others wait for it) and
// then only copied: CREATE DATABASE ... TEMPLATE copies its files. Templates
// of the program's earlier builds are dropped when a new one is made.
// Names: quillet_demo_<program>_<folder>_<build>(_b while built), within the
// server's 63 bytes.
inline const std::string& PgDemoTemplate() {
  static std::mutex mutex;
  static std::string name;
  std::lock_guard<std::mutex> lock(mutex);
  if (!name.empty()) return name;
  const DemoName demo = ProgramDemoName();
  const std::string& family = demo.family;
  const std::string& wanted = demo.wanted;
  auto admin = PgAdmin();
  // One builder per template at a time, across processes.
  admin->ExecRaw("SELECT pg_advisory_lock(hashtext('" + wanted + "'))");
  try {
    const bool exists =
        !admin->Query("SELECT 1 FROM pg_database WHERE datname = $1", {Variant(wanted)}).rows.empty();
    if (!exists) {
      // Built under another name and renamed when whole: a build cut short
      // leaves no template behind that looks finished.
      const std::string building = wanted + "_b";
      admin->ExecRaw("DROP DATABASE IF EXISTS " + building + " WITH (FORCE)");
      admin->ExecRaw("CREATE DATABASE " + building);
      dbside::CreateDatabase("pg:" + PgConnInfo() + " dbname=" + building, /*demo_rows=*/true);
      // The planner's statistics taken now, so that every copy plans alike
      // (not only those made after the server's own analyze came by).
      db::postgres::PgConnection(Params{{"CONNINFO", PgConnInfo() + " dbname=" + building}})
          .ExecRaw("VACUUM ANALYZE");
      admin->ExecRaw("ALTER DATABASE " + building + " RENAME TO " + wanted);
      // Earlier builds' templates: dropped when nobody copies them now.
      admin->ExecRaw("SET lock_timeout = '1s'");
      const db::ResultSet old = admin->Query(
          "SELECT datname FROM pg_database WHERE starts_with(datname, $1) AND datname <> $2",
          {Variant(family), Variant(wanted)});
      for (const auto& row : old.rows) {
        try {
          admin->ExecRaw("DROP DATABASE IF EXISTS " + row[0].AsString());
        } catch (const std::exception&) {
        }
      }
    }
  } catch (...) {
    admin->ExecRaw("SELECT pg_advisory_unlock_all()");
    throw;
  }
  admin->ExecRaw("SELECT pg_advisory_unlock_all()");
  name = wanted;
  return name;
}

// The demo database of this program's build as a file in the build folder,
// built once (by the first test process of the build to ask, under a file
// lock; the others wait for it) and then only copied: building it takes far
// longer than a copy. Files of the program's earlier builds are removed when
// a new one is made.
inline const std::string& SqliteDemoTemplate() {
  static std::mutex mutex;
  static std::string path;
  std::lock_guard<std::mutex> lock(mutex);
  if (!path.empty()) return path;
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(QUILLET_BIN_DIR) / "test-demo";
  fs::create_directories(dir);
  const DemoName demo = ProgramDemoName();
  const fs::path wanted = dir / (demo.wanted + ".db");
  const int lock_fd = ::open((dir / (demo.family + "lock")).c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
  if (lock_fd < 0) throw std::runtime_error("cannot open the demo template's lock in " + dir.string());
  ::flock(lock_fd, LOCK_EX);
  try {
    if (!fs::exists(wanted)) {
      // Built under another name and renamed when whole: a build cut short
      // leaves no file behind that looks finished.
      const fs::path building = dir / (demo.wanted + "_b" + std::to_string(::getpid()) + ".db");
      fs::remove(building);
      dbside::CreateDatabase(building.string(), /*demo_rows=*/true);
      fs::rename(building, wanted);
      std::error_code ignored;
      for (const auto& entry : fs::directory_iterator(dir, ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(demo.family, 0) == 0 && entry.path().extension() == ".db" && entry.path() != wanted)
          fs::remove(entry.path(), ignored);
      }
    }
  } catch (...) {
    ::close(lock_fd);
    throw;
  }
  ::close(lock_fd);
  path = wanted.string();
  return path;
}

// Writes a fresh copy of the demo database file at `path`.
inline void CopySqliteDemo(const std::string& path) {
  std::filesystem::copy_file(SqliteDemoTemplate(), path, std::filesystem::copy_options::overwrite_existing);
}

// A fresh demo database on `engine` (not Available() when the cluster is not configured).
inline std::unique_ptr<FreshDatabase> FreshDemoDatabase(Engine engine) {
  Contents contents;
  if (engine == Engine::Sqlite)
    contents.build_file = CopySqliteDemo;
  else if (!PgConnInfo().empty())
    contents.pg_template = PgDemoTemplate();
  return std::make_unique<FreshDatabase>(engine, contents);
}

}  // namespace engines

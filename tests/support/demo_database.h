// The demo database (schemas and demo rows, dbside::CreateDatabase) fresh for
// a test on either engine. On PostgreSQL it is built once per build of the
// test program, as a template on the cluster that each test copies.
#pragma once

#include <link.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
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
  // The family: this program in this build folder (another build's own
  // templates, a sanitizer build's say, are left alone).
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
  std::string program = exe.filename().string();
  for (char& c : program)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  char folder[9];
  std::snprintf(folder, sizeof folder, "%08x",
                static_cast<unsigned>(std::hash<std::string>{}(exe.parent_path().string()) & 0xffffffffu));
  const std::string family = "quillet_demo_" + program.substr(0, 20) + "_" + folder + "_";
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(ProgramBuildHash()));
  const std::string wanted = family + hash;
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

// A fresh demo database on `engine` (not Available() when the cluster is not configured).
inline std::unique_ptr<FreshDatabase> FreshDemoDatabase(Engine engine) {
  Contents contents;
  if (engine == Engine::Sqlite)
    contents.build_file = [](const std::string& path) { dbside::CreateDatabase(path, /*demo_rows=*/true); };
  else if (!PgConnInfo().empty())
    contents.pg_template = PgDemoTemplate();
  return std::make_unique<FreshDatabase>(engine, contents);
}

}  // namespace engines

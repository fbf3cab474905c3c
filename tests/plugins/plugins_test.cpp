// The plug-in libraries as the host sees them: loaded with dlopen into one
// process, each showing only the exports of its table (what is still missing
// is printed, never failed), and each attached to its own host session by
// DBSync without sharing "Data_Base" with the other or with the host.
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dbside/database_side.h"
#include "platform/db/driver.h"
#include "platform/db/oracle/translator.h"
#include "platform/db/session.h"
#include "platform/forms/scripted_ui.h"
#include "platform/rtl/exceptions.h"

namespace {

const std::string kPluginDir = std::string(QUILLET_BIN_DIR) + "/plugins/";
// The tables live with the core tests' data (tests/core/data).
const std::string kTableDir =
    std::filesystem::path(QUILLET_TEST_DATA).parent_path().parent_path().string() + "/core/data/";

using DBSyncFn = void (*)(void*, db::Connection*, void*);
using LibExitFn = void (*)();

// Export name -> number of arguments, from a table file ("# ..." comments).
std::map<std::string, int> ReadTable(const std::string& file) {
  std::ifstream in(file);
  EXPECT_TRUE(in.good()) << "cannot read " << file;
  std::map<std::string, int> table;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name;
    int args = -1;
    if (!(fields >> name) || name[0] == '#') continue;
    fields >> args;
    table[name] = args;
  }
  return table;
}

// The functions a shared object exports under C names (its .dynsym: defined,
// global, default visibility, not starting with '_').
std::set<std::string> ExportedFunctions(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::set<std::string> names;
  if (bytes.size() < sizeof(Elf64_Ehdr)) return names;
  const auto* header = reinterpret_cast<const Elf64_Ehdr*>(bytes.data());
  const auto* sections = reinterpret_cast<const Elf64_Shdr*>(bytes.data() + header->e_shoff);
  for (int s = 0; s < header->e_shnum; ++s) {
    if (sections[s].sh_type != SHT_DYNSYM) continue;
    const Elf64_Shdr& strings = sections[sections[s].sh_link];
    const auto* symbols = reinterpret_cast<const Elf64_Sym*>(bytes.data() + sections[s].sh_offset);
    const size_t count = sections[s].sh_size / sizeof(Elf64_Sym);
    for (size_t k = 0; k < count; ++k) {
      const Elf64_Sym& sym = symbols[k];
      if (sym.st_shndx == SHN_UNDEF || ELF64_ST_TYPE(sym.st_info) != STT_FUNC) continue;
      if (ELF64_ST_BIND(sym.st_info) != STB_GLOBAL) continue;
      if (ELF64_ST_VISIBILITY(sym.st_other) != STV_DEFAULT) continue;
      std::string name = bytes.data() + strings.sh_offset + sym.st_name;
      if (!name.empty() && name[0] != '_') names.insert(name);
    }
  }
  return names;
}

TEST(PluginExports, OnlyTheExportTableIsVisible) {
  struct Library {
    const char* file;
    const char* table;
  };
  for (const Library lib : {Library{"libQuillet_2.so", "exports_quillet_2.txt"},
                            Library{"libQuillet.so", "exports_quillet.txt"}}) {
    SCOPED_TRACE(lib.file);
    const auto table = ReadTable(kTableDir + lib.table);
    const auto exported = ExportedFunctions(kPluginDir + lib.file);
    ASSERT_FALSE(table.empty());
    EXPECT_TRUE(exported.count("DBSync"));
    EXPECT_TRUE(exported.count("LibExit"));
    std::vector<std::string> missing;
    for (const auto& [name, args] : table)
      if (!exported.count(name)) missing.push_back(name);
    for (const std::string& name : exported)
      EXPECT_TRUE(table.count(name)) << name << " is exported but not in " << lib.table;
    std::cout << lib.file << ": " << exported.size() << " of " << table.size()
              << " exports present; missing (" << missing.size() << "):";
    for (const std::string& name : missing) std::cout << ' ' << name;
    std::cout << '\n';
  }
}

class PluginsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dbside::InstallDatabaseSide();
    path_ = (std::filesystem::temp_directory_path() /
             ("quillet_plugins_" + std::to_string(::getpid()) + ".db")).string();
    RemoveFiles();
    dbside::CreateDatabase(path_, false);
  }
  void TearDown() override { RemoveFiles(); }

  std::unique_ptr<db::Connection> Connect() { return db::OpenConnection({{"PATH", path_}}); }

  static void Run(db::Connection& c, const std::string& text,
                  const std::map<std::string, Variant>& params = {}) {
    oracle::Run(*oracle::Translate(text, c.GetCatalog(), c.Dialect()), c, params);
  }
  static void HandOver(db::Connection& c, const std::string& name, const std::string& value) {
    Run(c, "insert into korva.korva_session (name, c_value, n_value) values (:n, :c, 1)",
        {{"N", Variant(name)}, {"C", Variant(value)}});
  }
  static int64_t HandOverRows(db::Connection& c) {
    auto program = oracle::Translate("select count(*) from korva.korva_session", c.GetCatalog(),
                                     c.Dialect());
    return oracle::Run(*program, c, {}).rows.rows.at(0).at(0).AsInteger();
  }

  ScriptedUserInterface ui;
  TUserInterfaceScope ui_scope{&ui};

 private:
  void RemoveFiles() {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
      std::filesystem::remove(path_ + suffix);
  }
  std::string path_;
};

struct Loaded {
  void* handle = nullptr;
  DBSyncFn dbsync = nullptr;
  LibExitFn lib_exit = nullptr;
};

Loaded Load(const std::string& file) {
  Loaded lib;
  lib.handle = dlopen((kPluginDir + file).c_str(), RTLD_NOW | RTLD_LOCAL);
  EXPECT_NE(nullptr, lib.handle) << dlerror();
  if (!lib.handle) return lib;
  lib.dbsync = reinterpret_cast<DBSyncFn>(dlsym(lib.handle, "DBSync"));
  lib.lib_exit = reinterpret_cast<LibExitFn>(dlsym(lib.handle, "LibExit"));
  return lib;
}

TEST_F(PluginsTest, BothLibrariesInOneProcessEachWithItsOwnDataBase) {
  Loaded q2 = Load("libQuillet_2.so");
  Loaded q1 = Load("libQuillet.so");
  ASSERT_TRUE(q2.dbsync && q2.lib_exit && q1.dbsync && q1.lib_exit);
  EXPECT_NE(q2.dbsync, q1.dbsync);
  EXPECT_EQ(nullptr, dlsym(q2.handle, "F_Erro")) << "a global of the library is visible";
  EXPECT_EQ(nullptr, dlsym(q2.handle, "DataModule_Library"));

  auto a = Connect();
  auto b = Connect();
  HandOver(*a, "*BDE*LANGUAGE", "3");
  HandOver(*b, "*BDE*LANGUAGE", "2");
  q2.dbsync(nullptr, a.get(), nullptr);
  q1.dbsync(nullptr, b.get(), nullptr);
  EXPECT_EQ(0, HandOverRows(*a));
  EXPECT_EQ(0, HandOverRows(*b));
  EXPECT_EQ(nullptr, Session().FindDatabase("Data_Base")) << "a library registered in the host's session";

  // Quillet stays bound to b: a's new rows are left for Quillet_2.
  HandOver(*a, "*BDE*USER NAME", "joao");
  q1.dbsync(nullptr, b.get(), nullptr);
  EXPECT_EQ(1, HandOverRows(*a));
  q2.dbsync(nullptr, a.get(), nullptr);
  EXPECT_EQ(0, HandOverRows(*a));

  // A failure leaves the export as the platform's own exception type.
  EXPECT_THROW(q1.dbsync(nullptr, nullptr, nullptr), EDatabaseError);

  q2.lib_exit();
  q1.lib_exit();
  q2.lib_exit();  // a second LibExit does nothing harmful
  EXPECT_THROW(q2.dbsync(nullptr, a.get(), nullptr), Exception);
  EXPECT_EQ(0, dlclose(q2.handle));
  EXPECT_EQ(0, dlclose(q1.handle));
}

TEST_F(PluginsTest, UnloadWithoutLibExit) {
  Loaded q2 = Load("libQuillet_2.so");
  ASSERT_TRUE(q2.dbsync);
  auto a = Connect();
  q2.dbsync(nullptr, a.get(), nullptr);
  EXPECT_EQ(0, dlclose(q2.handle));
  // Loading again starts a fresh library.
  Loaded again = Load("libQuillet_2.so");
  ASSERT_TRUE(again.dbsync);
  again.dbsync(nullptr, a.get(), nullptr);
  again.lib_exit();
  EXPECT_EQ(0, dlclose(again.handle));
}

}  // namespace

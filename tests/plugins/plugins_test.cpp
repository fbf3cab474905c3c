// The plug-in libraries as the host sees them: each library's dynamic symbol
// table holds exactly DBSync, LibExit and the built exports of its export
// list (plugins/*/export_list.inc; what is still to be built is printed,
// never failed), the lists agree with the export tables' families and
// counts, and both libraries load into one process, each attached to its own
// host session by DBSync without sharing "Data_Base" with the other or with
// the host; unloading one whose LibExit was not called reports the grid run
// time's error.
#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dbside/database_side.h"
#include "platform/db/driver.h"
#include "platform/db/oracle/translator.h"
#include "platform/db/session.h"
#include "platform/forms/scripted_ui.h"
#include "platform/rtl/exceptions.h"
#include "plugins/export_rows.h"

namespace {

const std::string kPluginDir = std::string(QUILLET_BIN_DIR) + "/plugins/";

using DBSyncFn = void (*)(void*, db::Connection*, void*);
using LibExitFn = void (*)();

// One row of an export list, as the list says it.
struct ExportRow {
  std::string state;  // PROTOCOL, BUILT or PLANNED
  std::string name;
  std::string routine;
  int args;           // the number of argument kinds
  std::string kinds;  // as written
};

#define EXPORT_ROW(state, name, routine, ...) \
  ExportRow{#state, #name, #routine, EXPORT_ARG_COUNT(__VA_ARGS__), EXPORT_KIND_NAMES(__VA_ARGS__)},
const std::vector<ExportRow> kQuillet2 = {
#include "plugins/quillet_2/export_list.inc"
};
const std::vector<ExportRow> kQuillet = {
#include "plugins/quillet/export_list.inc"
};
#undef EXPORT_ROW

struct Library {
  const char* file;
  const std::vector<ExportRow>* rows;
};
const Library kLibraries[] = {{"libQuillet_2.so", &kQuillet2}, {"libQuillet.so", &kQuillet}};

std::string Demangled(const std::string& name) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> text(
      abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status), std::free);
  return status == 0 && text ? text.get() : name;
}

// Every symbol a shared object defines in its dynamic symbol table and shows
// to others (any kind: functions, objects, TLS; any binding but local: global,
// weak, GNU unique), with its kind and binding.
struct DynamicSymbol {
  int type;
  int binding;
};
std::map<std::string, DynamicSymbol> VisibleSymbols(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::map<std::string, DynamicSymbol> symbols;
  EXPECT_GE(bytes.size(), sizeof(Elf64_Ehdr)) << "cannot read " << file;
  if (bytes.size() < sizeof(Elf64_Ehdr)) return symbols;
  const auto* header = reinterpret_cast<const Elf64_Ehdr*>(bytes.data());
  EXPECT_EQ(0, std::memcmp(header->e_ident, ELFMAG, SELFMAG)) << file;
  EXPECT_EQ(ELFCLASS64, header->e_ident[EI_CLASS]) << file;
  const auto* sections = reinterpret_cast<const Elf64_Shdr*>(bytes.data() + header->e_shoff);
  int tables = 0;
  for (int s = 0; s < header->e_shnum; ++s) {
    if (sections[s].sh_type != SHT_DYNSYM) continue;
    ++tables;
    const Elf64_Shdr& strings = sections[sections[s].sh_link];
    const auto* entries = reinterpret_cast<const Elf64_Sym*>(bytes.data() + sections[s].sh_offset);
    const size_t count = sections[s].sh_size / sizeof(Elf64_Sym);
    for (size_t k = 0; k < count; ++k) {
      const Elf64_Sym& sym = entries[k];
      const int binding = ELF64_ST_BIND(sym.st_info);
      if (sym.st_shndx == SHN_UNDEF || binding == STB_LOCAL) continue;
      if (ELF64_ST_VISIBILITY(sym.st_other) == STV_HIDDEN ||
          ELF64_ST_VISIBILITY(sym.st_other) == STV_INTERNAL)
        continue;
      symbols[bytes.data() + strings.sh_offset + sym.st_name] =
          DynamicSymbol{ELF64_ST_TYPE(sym.st_info), binding};
    }
  }
  EXPECT_EQ(1, tables) << file << " has no dynamic symbol table";
  return symbols;
}

TEST(PluginExports, OnlyTheBuiltExportsOfTheListAreVisible) {
  for (const Library& lib : kLibraries) {
    SCOPED_TRACE(lib.file);
    const auto visible = VisibleSymbols(kPluginDir + lib.file);
    std::set<std::string> listed;
    std::vector<std::string> missing;
    int built = 0;
    for (const ExportRow& row : *lib.rows) {
      SCOPED_TRACE(row.name);
      EXPECT_TRUE(listed.insert(row.name).second) << "listed twice";
      const auto found = visible.find(row.name);
      if (row.state == "PLANNED") {
        EXPECT_EQ(visible.end(), found) << "exported but listed as PLANNED: mark it BUILT";
        missing.push_back(row.name);
        continue;
      }
      EXPECT_TRUE(row.state == "BUILT" || row.state == "PROTOCOL") << row.state;
      built += row.state == "BUILT";
      if (found == visible.end()) {
        ADD_FAILURE() << "listed as " << row.state << " but missing from " << lib.file;
      } else {
        EXPECT_EQ(STT_FUNC, found->second.type);
        EXPECT_EQ(STB_GLOBAL, found->second.binding);
      }
    }
    for (const auto& [name, symbol] : visible)
      EXPECT_TRUE((listed.count(name) && name.rfind("ex_", 0) == 0) || name == "DBSync" ||
                  name == "LibExit")
          << "visible but not an export of the list: " << Demangled(name) << " (type "
          << symbol.type << ", binding " << symbol.binding << ")";
    std::cout << lib.file << ": " << built << " of " << built + missing.size()
              << " ex_ exports built; still to build (" << missing.size() << "):";
    for (const std::string& name : missing) std::cout << ' ' << name;
    std::cout << '\n';
  }
}

// The export tables: the protocol exports as the host calls them, each family
// of print exports with the arguments the host passes it, and the counts of
// the tables (111 print exports in Quillet_2: 58 of one argument and 53 of
// two; Quillet: the customer-type registry and two waybills).
TEST(PluginExports, ListsFollowTheExportTables) {
  struct Family {
    const char* name_part;  // lower-cased part of the export name
    const char* kinds;
  };
  // First match wins: the service loose invoice before the other outgoing ones.
  const std::vector<Family> families = {
      {"nota_saida_avulsa_servico", "NotaAvulsa, Impressora"},
      {"boleto", "Titulos, Impressora"},
      {"duplicata", "NotaFaturada"},
      {"certificado", "CertificadoInspecao"},
      {"guia", "CertificadoInspecao"},
      {"notaavulsa", "NotaAvulsa, Impressora"},
      {"nota_avulsa", "NotaAvulsa, Impressora"},
      {"devolucao", "DevolucaoNotaSaida, Impressora"},
      {"notasaida", "NotaFaturada"},
      {"nota_saida", "NotaFaturada"},
      {"frete_ctrc", "FretesCTRC"},
  };
  const std::map<std::string, std::string> others = {
      {"DBSync", "Unused, DatabaseHandle, Unused"}, {"LibExit", ""},
      {"ex_entidade2", "Unused, Modal"}, {"ex_tipo_cliente", "Unused, Modal"}};
  for (const Library& lib : kLibraries) {
    SCOPED_TRACE(lib.file);
    std::map<int, int> print_by_args;
    for (const ExportRow& row : *lib.rows) {
      SCOPED_TRACE(row.name);
      EXPECT_EQ(row.state == "PROTOCOL", row.name == "DBSync" || row.name == "LibExit");
      if (auto other = others.find(row.name); other != others.end()) {
        EXPECT_EQ(other->second, row.kinds);
        continue;
      }
      std::string lower = row.name;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      const Family* family = nullptr;
      for (const Family& f : families)
        if (!family && lower.find(f.name_part) != std::string::npos) family = &f;
      ASSERT_NE(nullptr, family) << "no family of print exports";
      EXPECT_EQ(family->kinds, row.kinds);
      EXPECT_EQ("ex_" + row.routine, row.name) << "a print export forwards to its namesake";
      ++print_by_args[row.args];
    }
    const bool second = lib.rows == &kQuillet;
    EXPECT_EQ(second ? 2 : 58, print_by_args[1]);
    EXPECT_EQ(second ? 0 : 53, print_by_args[2]);
    EXPECT_EQ(second ? 5u : 114u, lib.rows->size());
  }
  static_assert(EXPORT_ARG_COUNT() == 0 && EXPORT_ARG_COUNT(A) == 1 &&
                EXPORT_ARG_COUNT(A, B) == 2 && EXPORT_ARG_COUNT(A, B, C) == 3);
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

// What `fn` writes on the standard error.
template <class F>
std::string StderrOf(F&& fn) {
  std::fflush(stderr);
  char name[] = "/tmp/quillet_stderr_XXXXXX";
  int file = mkstemp(name);
  int saved = dup(2);
  dup2(file, 2);
  fn();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::ifstream in(name);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  close(file);
  std::remove(name);
  return text;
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
  std::string unload = StderrOf([&] {
    EXPECT_EQ(0, dlclose(q2.handle));
    EXPECT_EQ(0, dlclose(q1.handle));
  });
  EXPECT_EQ("", unload) << "LibExit finalized the grid run time";
}

TEST_F(PluginsTest, UnloadWithoutLibExit) {
  Loaded q2 = Load("libQuillet_2.so");
  ASSERT_TRUE(q2.dbsync);
  auto a = Connect();
  q2.dbsync(nullptr, a.get(), nullptr);
  std::string unload = StderrOf([&] { EXPECT_EQ(0, dlclose(q2.handle)); });
  EXPECT_EQ("Quillet_2: Need call dxFinalize before free library!\n", unload);
  // Loading again starts a fresh library.
  Loaded again = Load("libQuillet_2.so");
  ASSERT_TRUE(again.dbsync);
  again.dbsync(nullptr, a.get(), nullptr);
  again.lib_exit();
  EXPECT_EQ(0, dlclose(again.handle));
}

}  // namespace

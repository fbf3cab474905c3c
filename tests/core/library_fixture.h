// Shared fixture of the library tests: a fresh database file with the host's
// connection open on it, the library loaded (InicializaBiblioteca) and a
// scripted user interface; helpers to write hand-over rows and run Oracle
// text on the host's connection, as the host does.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/data_module/data_module_library.h"
#include "core/error_form/f_erro.h"
#include "core/library/exports.h"
#include "core/library/library_globals.h"
#include "core/library/startup.h"
#include "dbside/database_side.h"
#include "platform/db/driver.h"
#include "platform/db/oracle/translator.h"
#include "platform/forms/scripted_ui.h"

class PluginLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dbside::InstallDatabaseSide();
    static int serial = 0;
    path_ = (std::filesystem::temp_directory_path() /
             ("quillet_library_" + std::to_string(::getpid()) + "_" + std::to_string(++serial) +
              ".db"))
                .string();
    RemoveFiles();
    dbside::CreateDatabase(path_, false);
    host = db::OpenConnection({{"PATH", path_}});
    InicializaBiblioteca("Quillet_test");
  }

  void TearDown() override {
    FinalizaBiblioteca();
    RelogioLocal = nullptr;
    PastaExecutavelHost = nullptr;
    host.reset();
    RemoveFiles();
    EXPECT_EQ(0, ui.PendingAnswers()) << "dialog answers left unused";
    EXPECT_EQ(0, ui.PendingScripts()) << "modal scripts left unused";
  }

  oracle::RunResult Run(const std::string& text, const std::map<std::string, Variant>& params = {}) {
    auto program = oracle::Translate(text, host->GetCatalog(), host->Dialect());
    return oracle::Run(*program, *host, params);
  }

  // A hand-over row as the host writes it; a null Variant leaves c_value null.
  void HandOver(const std::string& name, const Variant& value, double order) {
    Run("insert into korva.korva_session (name, c_value, n_value) values (:n, :c, :v)",
        {{"N", Variant(name)}, {"C", value}, {"V", Variant(order)}});
  }

  int64_t Count(const std::string& text) {
    return Run(text).rows.rows.at(0).at(0).AsInteger();
  }

  const std::string& DatabasePath() const { return path_; }

  ScriptedUserInterface ui;
  TUserInterfaceScope ui_scope{&ui};
  std::unique_ptr<db::Connection> host;

 private:
  void RemoveFiles() {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
      std::filesystem::remove(path_ + suffix);
  }
  std::string path_;
};

// Shared fixture of the lookup dialog tests: a fresh database file (schema
// only) with a few customer types, a session of the test's own with
// "Data_Base" on it, an application object owning the dialogs (failing
// handlers end in its error message), and a scripted user interface.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dbside/database_side.h"
#include "platform/db/database.h"
#include "platform/db/driver.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/forms/application.h"
#include "platform/forms/scripted_controls.h"
#include "platform/forms/scripted_ui.h"

namespace lookup_test {

// KORVA_FIN.TIPO_CLIENTE: key, description, active flag. Some descriptions
// hold LIKE wildcards and quotes, to show what a typed text matches.
struct Tipo {
  int key;
  const char* descricao;
  int ativo;
};
inline const std::vector<Tipo> kTipos = {
    {1, "BOI GORDO", 1},     {2, "VACA MAGRA", 1}, {3, "NOVILHO", 0},
    {4, "100% CARNE", 1},    {5, "X_Y", 1},        {6, "XAY", 1},
    {7, "x' OR '1'='1", 1},  {8, "Bezerro", 1},    {9, "GADO DE CORTE", 0},
};

inline const char* kSqlTipos =
    "SELECT SEQUENCIAL_TIPO_CLIENTE, DESCRICAO, ATIVO FROM KORVA_FIN.TIPO_CLIENTE";

class LookupTest : public ::testing::Test {
 protected:
  LookupTest() : session_scope_(session_), ui_scope_(&ui), app_scope_(&app) {}

  void SetUp() override {
    dbside::InstallDatabaseSide();
    static int serial = 0;
    path_ = (std::filesystem::temp_directory_path() /
             ("quillet_lookup_" + std::to_string(::getpid()) + "_" + std::to_string(++serial) +
              ".db"))
                .string();
    RemoveFiles();
    dbside::CreateDatabase(path_, false);
    conn_ = db::OpenConnection({{"PATH", path_}});
    database_ = std::make_unique<TDatabase>();
    database_->SetName("Database1");
    database_->SetDatabaseName("Data_Base");
    database_->SetHandle(conn_.get());
    for (const Tipo& t : kTipos)
      Exec("INSERT INTO KORVA_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, DESCRICAO, ATIVO) "
           "VALUES (:k, :d, :a)",
           t.key, t.descricao, t.ativo);
  }

  void TearDown() override {
    EXPECT_EQ(0, ui.PendingAnswers()) << "dialog answers left unused";
    EXPECT_EQ(0, ui.PendingScripts()) << "modal scripts left unused";
    EXPECT_TRUE(ui.Failures().empty()) << (ui.Failures().empty() ? "" : ui.Failures().front());
    // Dialogs go before the database they read.
    while (app.ComponentCount() > 0) delete app.Components(0);
    database_.reset();
    conn_.reset();
    RemoveFiles();
  }

  void Exec(const std::string& sql, int k, const std::string& d, int a) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText(sql);
    q.ParamByName("k")->SetAsInteger(k);
    q.ParamByName("d")->SetAsString(d);
    q.ParamByName("a")->SetAsInteger(a);
    q.ExecSQL();
  }

  template <class T>
  T* Make() {
    T* form = new T(&app);
    form->AfterConstruction();
    return form;
  }

  // The texts of the error dialogs shown so far.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& d : ui.Dialogs())
      if (d.request.type == mtError) out.push_back(d.request.text);
    return out;
  }

  TSession session_;
  TSessionScope session_scope_;
  ScriptedUserInterface ui;
  TUserInterfaceScope ui_scope_;
  TApplication app;
  TApplicationScope app_scope_;

 private:
  void RemoveFiles() {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
      std::filesystem::remove(path_ + suffix);
  }
  std::string path_;
  std::unique_ptr<db::Connection> conn_;
  std::unique_ptr<TDatabase> database_;
};

// The values of `field` over all rows of `ds`, as texts; the current row stays.
inline std::vector<std::string> Column(TDataSet& ds, const std::string& field) {
  std::vector<std::string> out;
  if (!ds.Active()) return out;
  const int at = ds.RecNo();
  for (ds.First(); !ds.Eof(); ds.Next()) out.push_back(ds.FieldByName(field)->AsString());
  if (at > 0) ds.SetRecNo(at);
  return out;
}

using Keys = std::vector<std::string>;

}  // namespace lookup_test

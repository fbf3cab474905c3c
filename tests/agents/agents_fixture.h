// Fixture of the sales-agent tests, on both engines: a fresh demo database
// (its agents, lists and registries are the fixture), the library attached
// to the host's connection, a scripted user, the entity master on a party and
// the agent form made for it as the master makes it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "core/library/exports.h"
#include "core/library/library_globals.h"
#include "core/library/startup.h"
#include "dbside/database_side.h"
#include "platform/forms/scripted_controls.h"
#include "platform/forms/scripted_ui.h"
#include "registry/agents_carriers/entidade2_representante.h"
#include "registry/entities/entidade2_detalhe.h"
#include "tests/support/demo_database.h"
#include "tests/support/oracle_sql.h"

class AgentTest : public ::testing::Test {
 protected:
  // The engine of the case (a suite's parameter).
  virtual engines::Engine Engine() const = 0;

  void SetUp() override {
    dbside::InstallDatabaseSide();
    database_ = engines::FreshDemoDatabase(Engine());
    if (!database_->Available()) GTEST_SKIP() << engines::PgSkipReason();
    host = database_->Open();
    InicializaBiblioteca("Quillet_2");
    started_ = true;
    DBSync(nullptr, host.get(), nullptr);
    scope_.emplace();
  }

  void TearDown() override {
    agent_.reset();
    if (master) master->Free();
    master = nullptr;
    scope_.reset();
    if (started_) FinalizaBiblioteca();
    host.reset();
    database_.reset();
    EXPECT_EQ(0, ui.PendingAnswers()) << "dialog answers left unused";
    EXPECT_EQ(0, ui.PendingScripts()) << "modal scripts left unused";
  }

  oracle::RunResult Run(const std::string& text, const std::map<std::string, Variant>& params = {}) {
    return RunOracle(*host, text, params);
  }
  int64_t Count(const std::string& text) { return Run(text).rows.rows.at(0).at(0).AsInteger(); }
  std::string Text(const std::string& text) {
    auto rows = Run(text).rows.rows;
    return rows.empty() || rows[0][0].IsNull() ? std::string("<null>") : rows[0][0].AsString();
  }
  bool InTransaction() { return host->InTransaction(); }
  // A second session on the same database (another workstation).
  std::unique_ptr<db::Connection> OpenOther(const engines::Params& extra = {}) { return database_->Open(extra); }

  // The master on party `id`, holding its transaction as its openers leave it.
  TF_Entidade2_Detalhe* Master(int64_t id) {
    master = NewForm<TF_Entidade2_Detalhe>(LibraryApplication());
    F_Entidade2_Detalhe = master;
    master->PreparaDetalhe(id, false);
    master->situacao = "A";
    return master;
  }
  // The agent form of party `id` from its master.
  TF_Entidade2_Representante* Agent(int64_t id) {
    Master(id);
    agent_.reset(NewForm<TF_Entidade2_Representante>(LibraryApplication(), master));
    return agent_.get();
  }
  // Shows the agent form, runs `steps`, and closes it with `close` (an
  // answer to "Deseja gravar os dados?", or 0 when no question comes).
  void Session(const std::function<void(TForm&)>& steps, int close = 0) {
    ui.ExpectModal("F_Entidade2_Representante", [&](TForm& f) {
      steps(f);
      if (close) ui.ExpectDialog("Deseja gravar os dados?", close);
      ClickOn(f, "B_Sair");
    });
    agent_->ShowModal();
  }
  // Leaves the edit `name` by a key on `other`: its text goes to the field
  // and its exit step runs.
  static void Leave(TForm& f, const std::string& other) { PressKeyOn(f, other, VK_SHIFT); }

  ScriptedUserInterface ui;
  TUserInterfaceScope ui_scope{&ui};
  std::unique_ptr<db::Connection> host;
  TF_Entidade2_Detalhe* master = nullptr;
  std::unique_ptr<TF_Entidade2_Representante> agent_;

 private:
  std::unique_ptr<engines::FreshDatabase> database_;
  std::optional<TLibraryScope> scope_;
  bool started_ = false;
};

// A suite of the agent tests run on both engines.
class AgentEngineTest : public AgentTest, public ::testing::WithParamInterface<engines::Engine> {
 protected:
  engines::Engine Engine() const override { return GetParam(); }
};

// A table of cases run on both engines: `Case` has a `name`.
template <class Case>
class AgentTableTest : public AgentTest, public ::testing::WithParamInterface<std::tuple<Case, engines::Engine>> {
 protected:
  engines::Engine Engine() const override { return std::get<1>(this->GetParam()); }
  const Case& Param() const { return std::get<0>(this->GetParam()); }
};

#define AGENT_SUITE(suite) \
  INSTANTIATE_TEST_SUITE_P(Engines, suite, engines::kEngines, engines::EngineCaseName)
#define AGENT_TABLE_SUITE(suite, table)                                                                  \
  INSTANTIATE_TEST_SUITE_P(Engines, suite, ::testing::Combine(::testing::ValuesIn(table), engines::kEngines), \
                           engines::TableCaseName())

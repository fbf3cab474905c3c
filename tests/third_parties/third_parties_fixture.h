// Fixture of the third-party tests, on both engines: the sales-agent tests'
// fixture (a fresh demo database, the library on the host's connection, a
// scripted user, the entity master on a party) with the third-party form
// made for the master's party as the master makes it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "registry/suppliers_staff/terceiro.h"
#include "tests/agents/agents_fixture.h"

class ThirdPartyFixture : public AgentTest, public ::testing::WithParamInterface<engines::Engine> {
 protected:
  engines::Engine Engine() const override { return GetParam(); }
  void TearDown() override {
    form_.reset();
    AgentTest::TearDown();
  }
  // The third-party form of party `id` from its master.
  TF_Entidade2_Terceiro* Terceiro(int64_t id) {
    Master(id);
    return Reopen();
  }
  TF_Entidade2_Terceiro* Reopen() {
    form_.reset(NewForm<TF_Entidade2_Terceiro>(LibraryApplication(), master));
    return form_.get();
  }
  // Shows the form, runs `steps`, and closes it with `close` (an answer to
  // "Deseja gravar os dados?", or 0 when no question comes).
  void Session(const std::function<void(TForm&)>& steps, int close = 0) {
    ui.ExpectModal("F_Entidade2_Terceiro", [&](TForm& f) {
      steps(f);
      if (close) ui.ExpectDialog("Deseja gravar os dados?", close);
      ClickOn(f, "B_Sair");
    });
    form_->ShowModal();
  }
  TQuery* Record() { return form_->qryFuncionario; }

  std::unique_ptr<TF_Entidade2_Terceiro> form_;
};

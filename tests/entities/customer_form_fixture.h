// The registry fixture on both engines (the sales agents' one), with the
// customer form of a party in place of the agent form, shown on a page.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "registry/customers/cliente_abas.h"
#include "registry/customers/cliente_credito.h"
#include "registry/customers/entidade2_cliente.h"
#include "tests/agents/agents_fixture.h"
#include "tests/support/master_close.h"

class CustomerFormFixture : public AgentTest, public ::testing::WithParamInterface<engines::Engine> {
 protected:
  engines::Engine Engine() const override { return GetParam(); }
  void TearDown() override {
    cliente_.reset();
    AgentTest::TearDown();
  }
  TF_Entidade2_Cliente* Customer(int64_t party = 1) {
    Master(party);
    cliente_.reset(NewForm<TF_Entidade2_Cliente>(LibraryApplication(), master));
    return cliente_.get();
  }
  // Shows the customer form on the page `aba` (the first when empty), runs
  // `passos`, and closes it.
  void Session(const std::string& aba, const std::function<void(TForm&)>& passos) {
    if (!cliente_) Customer();
    ui.ExpectModal("F_Entidade2_Cliente", [&](TForm& f) {
      if (!aba.empty()) SelectPage(f, "PageControl1", aba);
      passos(f);
      ClickOn(f, "B_Sair");
    });
    cliente_->ShowModal();
  }
  TClienteAbas& Abas() { return *cliente_->abas; }

  // The user changes the party and answers "No" at the master's close: the
  // master's transaction, and all that waited in it, goes.
  void DeclineMaster() {
    DeclineAtMasterClose(ui, *master);
  }

  std::unique_ptr<TF_Entidade2_Cliente> cliente_;
};

// The customer form where the session's user (SYSTEM on SQLite, the server's
// login on PostgreSQL) may ask for credit.
class CustomerCreditFixture : public CustomerFormFixture {
 protected:
  void SetUp() override {
    CustomerFormFixture::SetUp();
    if (IsSkipped()) return;
    Run("delete from korva_ven.permissao_analise_credito where usuario = user");
    Run("insert into korva_ven.permissao_analise_credito (codigo_empresa, usuario, solicitar_credito) "
        "values (1, user, 1)");
  }
  TClienteCredito& Credito() { return *cliente_->abas->credito; }
};

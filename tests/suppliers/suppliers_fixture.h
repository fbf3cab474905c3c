// Fixture of the supplier tests, on both engines: the sales-agent tests'
// fixture (a fresh demo database, the library on the host's connection, a
// scripted user, the entity master on a party) with the supplier form made
// for the master's party as the master makes it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "registry/suppliers_staff/entidade2_fornecedor.h"
#include "tests/agents/agents_fixture.h"

class SupplierTest : public AgentTest {
 protected:
  void TearDown() override {
    form_.reset();
    AgentTest::TearDown();
  }

  // The supplier form of party `id` from its master.
  TF_Entidade2_Fornecedor* Supplier(int64_t id) {
    Master(id);
    return Reopen();
  }
  // A new supplier form on the same master.
  TF_Entidade2_Fornecedor* Reopen() {
    form_.reset(NewForm<TF_Entidade2_Fornecedor>(LibraryApplication(), master));
    return form_.get();
  }
  // Shows the supplier form, runs `steps`, and closes it with `close` (an
  // answer to "Deseja gravar os dados?", or 0 when no question comes).
  void Session(const std::function<void(TForm&)>& steps, int close = 0) {
    ui.ExpectModal("F_Entidade2_Fornecedor", [&](TForm& f) {
      steps(f);
      if (close) ui.ExpectDialog("Deseja gravar os dados?", close);
      ClickOn(f, "B_Sair");
    });
    form_->ShowModal();
  }
  TQuery* Record() { return form_->qryFornecedor; }
  // Shows the master again, renames the party `nome` and closes it with
  // `answer` to "Deseja gravar os dados?": its transaction, with what the
  // supplier form left in it, is committed or rolled back.
  void CloseMaster(const std::string& nome, int answer) {
    ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& f) {
      TypeInto(f, "dbeRazaoSocial", nome);
      ui.ExpectDialog("Deseja gravar os dados?", answer);
      ClickOn(f, "B_Sair");
    });
    master->ShowModal();
  }

  std::unique_ptr<TF_Entidade2_Fornecedor> form_;
};

class SupplierEngineTest : public SupplierTest, public ::testing::WithParamInterface<engines::Engine> {
 protected:
  engines::Engine Engine() const override { return GetParam(); }
};

// The supplier form of the farm 9803, in the agricultural company 7 (where
// the warehouses' tab shows).
class FarmSupplierTest : public SupplierEngineTest {
 protected:
  void SetUp() override {
    SupplierEngineTest::SetUp();
    if (IsSkipped()) return;
    Run("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(7); END;");
    Supplier(9803);
  }
};

template <class Case>
class SupplierTableTest : public SupplierTest,
                          public ::testing::WithParamInterface<std::tuple<Case, engines::Engine>> {
 protected:
  engines::Engine Engine() const override { return std::get<1>(this->GetParam()); }
  const Case& Param() const { return std::get<0>(this->GetParam()); }
};

#define SUPPLIER_SUITE(suite) AGENT_SUITE(suite)
#define SUPPLIER_TABLE_SUITE(suite, table) AGENT_TABLE_SUITE(suite, table)

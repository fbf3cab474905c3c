// Fixture of the customer's commercial dialogs, on both engines over the
// demo database: customers 7701 (region 1) and 7704 (region 3), agent 1
// (regions 1 and 3, blocked by its newest history row), agent 2 (regions 2
// and 3, blocked and unblocked since), agent 5101 (no region, no history);
// companies 1, 2 and 4 (4 a branch of 1) with their accounts; lines 10, 20
// and 30. A form of the tests' own owns the lists' queries, as the customer
// form will; the master's held transaction is started and declined by hand.
// The library and the database are the sales-agent tests' (AgentTest).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "../agents/agents_fixture.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "registry/customers/cliente_atual.h"

class CustomerCommercialTest : public AgentTest {
 protected:
  void SetUp() override {
    AgentTest::SetUp();
    if (IsSkipped()) return;
    owner = NewForm<TForm>(LibraryApplication());
    owner->SetName("F_Teste_Cliente");
  }

  void TearDown() override {
    if (owner) owner->Free();
    owner = nullptr;
    AgentTest::TearDown();
  }

  TDatabase& Base() { return *LibrarySession()->DatabaseByName("Data_Base"); }

  // `work` inside the master's held transaction, with a pending change of the
  // party of its own; then the user answers "No" at the master's close.
  void UnderMasterDeclined(const std::function<void()>& work) {
    TDatabase& base = Base();
    base.StartTransaction();
    {
      TTransactionHold mestre(base);
      Run("update korva_ven.entidade set nome = 'Nome Pendente' where id_entidade = 7701");
      work();
      EXPECT_TRUE(base.InTransaction());
      EXPECT_EQ("Nome Pendente", Text("select nome from korva_ven.entidade where id_entidade = 7701"));
    }
    base.Rollback();
    EXPECT_NE("Nome Pendente", Text("select nome from korva_ven.entidade where id_entidade = 7701"));
  }

  // The user answers "No" at the close of the entity master (on a party
  // with a pending change): its transaction goes, with all that waited in it.
  void DeclineAtTheMastersClose() {
    master->qryEntidade->Edit();
    master->qryEntidade->FieldByName("OBSERVACAO")->SetAsString("pendente");
    ui.ExpectDialog("Deseja gravar os dados?", IDNO);
    master->Close();
  }

  TForm* owner = nullptr;
  TClienteAtual cliente{Variant(7701.0), Variant(1.0), true};
};

class CustomerCommercialEngineTest : public CustomerCommercialTest,
                                     public ::testing::WithParamInterface<engines::Engine> {
 protected:
  engines::Engine Engine() const override { return GetParam(); }
};

template <class Case>
class CustomerCommercialTableTest : public CustomerCommercialTest,
                                    public ::testing::WithParamInterface<std::tuple<Case, engines::Engine>> {
 protected:
  engines::Engine Engine() const override { return std::get<1>(this->GetParam()); }
  const Case& Param() const { return std::get<0>(this->GetParam()); }
};

#define CUSTOMER_SUITE(suite) AGENT_SUITE(suite)
#define CUSTOMER_TABLE_SUITE(suite, table) AGENT_TABLE_SUITE(suite, table)

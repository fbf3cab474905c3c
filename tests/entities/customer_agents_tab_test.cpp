// The customer form's "Agentes de Vendas" tab on both engines, over the demo
// customer 7704 (region 3, agent 1 linked; agent 2 serves region 3): a link
// added, changed and removed through the tab (the removal stamped, never
// deleted) and revived when the same agent is linked again; the agent's own
// form read only with the master back on the customer afterwards, also when
// that form fails; nothing to show for an empty list; and a removal that
// goes with the customer's work when the user declines it at the close.
#include <memory>
#include <string>

#include "customer_commercial_fixture.h"
#include "platform/forms/scripted_controls.h"
#include "platform/rtl/exceptions.h"
#include "registry/customers/cliente_abas.h"
#include "registry/customers/cliente_agentes.h"
#include "registry/customers/entidade2_cliente.h"

namespace {

class CustomerAgentsTabTest : public CustomerCommercialEngineTest {
 protected:
  void SetUp() override {
    CustomerCommercialEngineTest::SetUp();
    if (IsSkipped()) return;
    // The user may maintain sales agents.
    Run("update korva_rh.funcionario set username = user where codigo_funcionario = 810");
  }
  void TearDown() override {
    cliente_.reset();
    CustomerCommercialEngineTest::TearDown();
  }
  TF_Entidade2_Cliente* Customer(int64_t id) {
    cliente_.reset(NewForm<TF_Entidade2_Cliente>(LibraryApplication(), Master(id)));
    return cliente_.get();
  }
  // Shows the customer form on the agents' page, runs `steps` there and leaves.
  void OnAgentsPage(const std::function<void(TForm&, TClienteAgentes&)>& steps) {
    ui.ExpectModal("F_Entidade2_Cliente", [&](TForm& f) {
      SelectPage(f, "PageControl1", "Agentes de Vendas");
      steps(f, *cliente_->abas->agentes);
      ClickOn(f, "B_Sair");
    });
    cliente_->ShowModal();
  }
  std::string Link(const std::string& id) {
    return Text("select codigo_representante || '|' || nvl(to_char(rota_visita), '-') || '|' || "
                "nvl(usuario_exclusao, '-') || '|' || decode(data_exclusao, null, 'ativo', 'removido') "
                "from korva_fin.cliente_representante where id_cliente_representante = " + id);
  }
  std::unique_ptr<TF_Entidade2_Cliente> cliente_;
};
CUSTOMER_SUITE(CustomerAgentsTabTest);

// Adds agent 2, changes its route, removes it (stamped with the database's
// user), then links it again: the removed row comes back, no second row.
TEST_P(CustomerAgentsTabTest, AddChangeRemoveAndReviveALink) {
  Customer(7704);
  std::string id;
  OnAgentsPage([&](TForm& f, TClienteAgentes& a) {
    EXPECT_EQ(1, a.Q_ClienteRepresentante->RecordCount());
    ui.ExpectModal("F_Entidade2_Cliente_Agente", [&](TForm& d) {
      TypeInto(d, "DBEdit1", "2");
      TypeInto(d, "DBEdit2", "40");
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "SpeedButton1");
    ASSERT_EQ(2, a.Q_ClienteRepresentante->RecordCount());
    ChooseRow(f, "DBGrid1", "CODIGO_REPRESENTANTE", Variant(2.0));
    id = a.Q_ClienteRepresentante->FieldByName("ID_CLIENTE_REPRESENTANTE")->AsString();
    EXPECT_EQ("2|40|-|ativo", Link(id));
    ui.ExpectModal("F_Entidade2_Cliente_Agente", [&](TForm& d) {
      TypeInto(d, "DBEdit2", "45");
      ClickOn(d, "B_Grava");
    });
    DoubleClickOn(f, "DBGrid1");
    EXPECT_EQ("2|45|-|ativo", Link(id));
    ChooseRow(f, "DBGrid1", "CODIGO_REPRESENTANTE", Variant(2.0));
    ui.ExpectDialog("Deseja excluir registro?", mrYes);
    ClickOn(f, "SpeedButton3");
    EXPECT_EQ(1, a.Q_ClienteRepresentante->RecordCount());
    EXPECT_EQ("2|45|" + Text("select user from dual") + "|removido", Link(id));
    ui.ExpectModal("F_Entidade2_Cliente_Agente", [&](TForm& d) {
      TypeInto(d, "DBEdit1", "2");
      TypeInto(d, "DBEdit2", "99");
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "SpeedButton1");
    EXPECT_EQ(2, a.Q_ClienteRepresentante->RecordCount());
  });
  EXPECT_EQ("2|45|-|ativo", Link(id));
  EXPECT_EQ(1, Count("select count(*) from korva_fin.cliente_representante where codigo_cliente = 7704 "
                     "and codigo_representante = 2"));
}

// "Detalhes" shows the agent's form read only with the master on the
// agent's party; afterwards (also when that form failed) the master stands
// on the customer again. An empty list shows nothing.
TEST_P(CustomerAgentsTabTest, AgentDetailsReadOnlyAndTheMasterBackOnTheCustomer) {
  Customer(7704);
  const int64_t agente = Count("select id_entidade from korva_fin.representante where codigo_representante = 1");
  OnAgentsPage([&](TForm& f, TClienteAgentes& a) {
    ui.ExpectModal("F_Entidade2_Representante", [&](TForm& r) {
      auto& form = static_cast<TF_Entidade2_Representante&>(r);
      EXPECT_TRUE(form.SomenteConsulta());
      EXPECT_FALSE(form.B_Grava->Enabled());
      EXPECT_TRUE(form.B_Sair->Enabled());
      EXPECT_TRUE(form.DBEdit1->ReadOnly());
      EXPECT_EQ(agente, master->qryEntidade->FieldByName("ID_ENTIDADE")->AsInteger());
      ClickOn(r, "B_Sair");
    });
    ClickOn(f, "SpeedButton17");
    EXPECT_EQ(7704, master->qryEntidade->FieldByName("ID_ENTIDADE")->AsInteger());
    ui.ExpectModal("F_Entidade2_Representante", [](TForm&) { throw Exception("falha do formulário do agente"); });
    EXPECT_THROW(a.SpeedButton17Click(nullptr), Exception);
    EXPECT_EQ(7704, master->qryEntidade->FieldByName("ID_ENTIDADE")->AsInteger());
  });
  cliente_.reset();
  master->Free();
  master = nullptr;
  Customer(7706);
  OnAgentsPage([&](TForm&, TClienteAgentes& a) {
    EXPECT_TRUE(a.Q_ClienteRepresentante->IsEmpty());
    EXPECT_FALSE(a.SpeedButton17->Enabled());
    a.SpeedButton17Click(nullptr);  // no form, no key 0
    EXPECT_EQ(7706, master->qryEntidade->FieldByName("ID_ENTIDADE")->AsInteger());
  });
}

// A link removed through the tab waits in the master's transaction: "No" at
// the master's close takes it back.
TEST_P(CustomerAgentsTabTest, RemovalGoesWhenTheMasterIsDeclined) {
  Customer(7704);
  OnAgentsPage([&](TForm& f, TClienteAgentes&) {
    ui.ExpectDialog("Deseja excluir registro?", mrYes);
    ClickOn(f, "SpeedButton3");
    EXPECT_EQ("1|20|" + Text("select user from dual") + "|removido", Link("3"));
  });
  DeclineAtTheMastersClose();
  EXPECT_EQ("1|20|-|ativo", Link("3"));
  EXPECT_FALSE(InTransaction());
}

}  // namespace

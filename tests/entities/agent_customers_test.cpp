// The sales agent's customers tab hosted in a small form, and its add dialog,
// on both engines over the demo database and a few customers of its own:
// agent 2 works in regions 2 (sector 2) and 3 (sector 1) and serves 7705.
// Removing stamps the selected links, bringing back clears the stamps of
// every selected one (a snapshot of keys), the selection writes nothing, and
// the bulk add links by region, sector, all regions, another agent or one
// customer, passing blocked and already linked customers by, all or nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/library/exports.h"
#include "core/library/library_globals.h"
#include "core/library/startup.h"
#include "dbside/database_side.h"
#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/page_controls.h"
#include "platform/forms/scripted_ui.h"
#include "platform/rtl/exceptions.h"
#include "registry/agents_carriers/representante_adiciona_cliente.h"
#include "registry/agents_carriers/representante_clientes.h"
#include "tests/support/demo_database.h"
#include "tests/support/oracle_sql.h"
#include "agent_customers_form.h"

namespace {

using engines::Engine;

// Customers of this suite (all with an entity of their own number):
// 8801 region 2; 8802 region 3; 8803 region 3, blocked and unblocked since;
// 8804 region 3, unblocked and blocked since; 8805 region 1 (not agent 2's);
// 8806 region 3 with a removed link to agent 2; 8807 region 2 with a removed
// link to agent 1.
const char* const kClientes[] = {
    "INSERT INTO korva_fin.cliente (codigo_cliente, id_entidade, razao_social, codigo_cidade, sequencial_regiao_venda) "
    "SELECT 8800 + n, 8800 + n, 'Cliente ' || n, 10, r FROM (SELECT 1 n, 2 r FROM dual UNION ALL SELECT 2, 3 FROM dual "
    "UNION ALL SELECT 3, 3 FROM dual UNION ALL SELECT 4, 3 FROM dual UNION ALL SELECT 5, 1 FROM dual "
    "UNION ALL SELECT 6, 3 FROM dual UNION ALL SELECT 7, 2 FROM dual)",
    "INSERT INTO korva_fin.historico_bloqueio_cliente (id_historico_bloqueio, codigo_cliente, tipo) "
    "SELECT 8800 + k, c, t FROM (SELECT 1 k, 8803 c, 'B' t FROM dual UNION ALL SELECT 2, 8803, 'D' FROM dual "
    "UNION ALL SELECT 3, 8804, 'D' FROM dual UNION ALL SELECT 4, 8804, 'B' FROM dual)",
    "INSERT INTO korva_fin.cliente_representante (id_cliente_representante, codigo_cliente, codigo_representante, "
    "data_exclusao, usuario_exclusao) VALUES (881, 8806, 2, SYSDATE, 'SUPERVISOR')",
    "INSERT INTO korva_fin.cliente_representante (id_cliente_representante, codigo_cliente, codigo_representante, "
    "data_exclusao, usuario_exclusao) VALUES (882, 8807, 1, SYSDATE, 'SUPERVISOR')",
};

class AgentCustomersTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    dbside::InstallDatabaseSide();
    database_ = engines::FreshDemoDatabase(GetParam());
    if (!database_->Available()) GTEST_SKIP() << engines::PgSkipReason();
    host = database_->Open();
    for (const char* sql : kClientes) RunOracle(*host, sql);
    InicializaBiblioteca("Quillet_test");
    iniciada_ = true;
    DBSync(nullptr, host.get(), nullptr);
    scope_.emplace();
  }

  void TearDown() override {
    if (form_) form_->Free();
    form_ = nullptr;
    scope_.reset();
    if (iniciada_) FinalizaBiblioteca();
    host.reset();
    database_.reset();
    EXPECT_EQ(0, ui.PendingAnswers()) << "dialog answers left unused";
    EXPECT_EQ(0, ui.PendingScripts()) << "modal scripts left unused";
  }

  // The tab of agent `codigo` in a form of its own, opened; `permite` answers
  // the right to maintain agents.
  TRepresentanteClientes& Tab(int64_t codigo, bool somente_leitura = false, bool permite = true) {
    if (form_) form_->Free();
    const TFormularioClientes f = FormularioClientes("F_Teste_Clientes");
    form_ = f.form;
    tab_ = new TRepresentanteClientes(form_, f.clientes, f.bloqueio,
                                      {.codigo_representante = codigo,
                                       .somente_leitura = somente_leitura,
                                       .permite_manutencao = [this, permite] {
                                         ++permissoes_;
                                         return permite;
                                       }});
    tab_->Abre();
    form_->Show();
    return *tab_;
  }

  // The customer codes of the list as it shows them.
  std::vector<int> Listados() {
    std::vector<int> codigos;
    TQuery* q = tab_->Q_Cliente_Representante;
    for (q->First(); !q->Eof(); q->Next()) codigos.push_back(static_cast<int>(q->FieldByName("CODIGO_CLIENTE")->AsInteger()));
    return codigos;
  }

  void Seleciona(int cliente) {
    TQuery* q = tab_->Q_Cliente_Representante;
    ASSERT_TRUE(q->Locate("CODIGO_CLIENTE", Variant(static_cast<double>(cliente))));
    q->Edit();
    q->FieldByName("SELECAO")->SetAsString("1");
    q->Post();
  }

  // The agent's linked customers: active (removidos false) or removed.
  std::vector<int> Links(int agente, bool removidos = false) {
    auto rows = RunOracle(*host,
                          std::string("select codigo_cliente from korva_fin.cliente_representante where "
                                      "codigo_representante = :a and data_exclusao is ") +
                              (removidos ? "not null" : "null") + " order by codigo_cliente",
                          {{"A", Variant(agente)}})
                    .rows.rows;
    std::vector<int> codigos;
    for (const auto& r : rows) codigos.push_back(static_cast<int>(r[0].AsInteger()));
    return codigos;
  }

  int64_t Count(const std::string& sql) { return RunOracle(*host, sql).rows.rows.at(0).at(0).AsInteger(); }

  ScriptedUserInterface ui;
  TUserInterfaceScope ui_scope{&ui};
  std::unique_ptr<db::Connection> host;
  TForm* form_ = nullptr;
  TRepresentanteClientes* tab_ = nullptr;
  int permissoes_ = 0;

 private:
  std::unique_ptr<engines::FreshDatabase> database_;
  std::optional<TLibraryScope> scope_;
  bool iniciada_ = false;
};

// The active view lists the agent's active links by city and name, its block
// history reads "Bloqueado"/"Desbloqueado" in date order, and a link not yet
// on the handhelds is drawn in red.
TEST_P(AgentCustomersTest, TheTabListsTheActiveLinksAndTheBlockHistory) {
  TRepresentanteClientes& tab = Tab(1);
  EXPECT_EQ((std::vector<int>{7701, 7702, 7704}), Listados());
  EXPECT_TRUE(tab.B_Adiciona_Cliente->Enabled());
  EXPECT_TRUE(tab.B_Exclui_Cliente->Enabled());
  EXPECT_FALSE(tab.B_Ativa_Cliente->Enabled());
  auto cor = [&](int cliente) {
    EXPECT_TRUE(tab.Q_Cliente_Representante->Locate("CODIGO_CLIENTE", Variant(static_cast<double>(cliente))));
    return tab.DBGrid3DBTableView1->CellStyle(tab.colCGC, tab.Q_Cliente_Representante->RecNo() - 1).TextColor;
  };
  EXPECT_EQ(clRed, cor(7704));
  EXPECT_NE(clRed, cor(7701));

  ClickOn(*form_, "rbExcluido");
  EXPECT_EQ((std::vector<int>{7703, 8807}), Listados());  // Anápolis before Goiânia
  EXPECT_FALSE(tab.B_Adiciona_Cliente->Enabled());
  EXPECT_FALSE(tab.B_Exclui_Cliente->Enabled());
  EXPECT_TRUE(tab.B_Ativa_Cliente->Enabled());

  Tab(2);
  TQuery* h = tab_->Q_Bloqueio;
  std::vector<std::string> tipos;
  for (h->First(); !h->Eof(); h->Next()) tipos.push_back(h->FieldByName("TIPO")->AsString());
  EXPECT_EQ((std::vector<std::string>{"Bloqueado", "Desbloqueado"}), tipos);
}

// Select all, none and invert set the list's selection only.
TEST_P(AgentCustomersTest, SelectionMarksTheListAndWritesNothing) {
  TRepresentanteClientes& tab = Tab(1);
  auto selecao = [&] {
    std::vector<int> marcados;
    TQuery* q = tab.Q_Cliente_Representante;
    for (q->First(); !q->Eof(); q->Next())
      if (q->FieldByName("SELECAO")->AsInteger() == 1) marcados.push_back(static_cast<int>(q->FieldByName("CODIGO_CLIENTE")->AsInteger()));
    return marcados;
  };
  Seleciona(7702);
  ClickOn(*form_, "B_Inverte_Selecao");
  EXPECT_EQ((std::vector<int>{7701, 7704}), selecao());
  ClickOn(*form_, "B_Seleciona_Todos");
  EXPECT_EQ((std::vector<int>{7701, 7702, 7704}), selecao());
  ClickOn(*form_, "B_Desmarca_Todos");
  EXPECT_TRUE(selecao().empty());
  ClickOn(*form_, "B_Inverte_Selecao");
  EXPECT_EQ((std::vector<int>{7701, 7702, 7704}), selecao());
  EXPECT_EQ(2, Count("select count(*) from korva_fin.cliente_representante where codigo_representante = 1 "
                     "and data_exclusao is not null"));
}

// Removing stamps every selected link with the database's date and user and
// leaves the others; bringing back clears the stamps of every selected
// removed link, however many follow one another in the list.
TEST_P(AgentCustomersTest, RemoveStampsAndBringBackClearsEverySelectedLink) {
  TRepresentanteClientes& tab = Tab(1);
  Seleciona(7701);
  Seleciona(7702);
  ui.ExpectDialog("Todos os clientes selecionados serão excluídos. Confirma?", mrYes);
  ClickOn(*form_, "B_Exclui_Cliente");
  EXPECT_EQ((std::vector<int>{7704}), Links(1));
  EXPECT_EQ((std::vector<int>{7701, 7702, 7703, 8807}), Links(1, true));
  EXPECT_EQ(2, Count("select count(*) from korva_fin.cliente_representante where codigo_cliente in (7701, 7702) "
                     "and usuario_exclusao is not null and data_exclusao is not null"));
  EXPECT_EQ((std::vector<int>{7704}), Listados());
  EXPECT_TRUE(tab.rbAtivo->Checked());

  // The four removed links side by side, all selected: none is skipped.
  ClickOn(*form_, "rbExcluido");
  ClickOn(*form_, "B_Seleciona_Todos");
  ui.ExpectDialog("Todos os clientes selecionados serão ativados novamente. Confirma?", mrYes);
  ClickOn(*form_, "B_Ativa_Cliente");
  EXPECT_EQ((std::vector<int>{7701, 7702, 7703, 7704, 8807}), Links(1));
  EXPECT_EQ(0, Count("select count(*) from korva_fin.cliente_representante where codigo_representante = 1 "
                     "and usuario_exclusao is not null"));
  EXPECT_TRUE(Listados().empty());
  EXPECT_FALSE(tab.B_Ativa_Cliente->Enabled());
}

// "No" at the question, a user without the right, or a view-only opening
// change nothing.
TEST_P(AgentCustomersTest, DeclinedOrRefusedRemovalChangesNothing) {
  Tab(1);
  Seleciona(7701);
  ui.ExpectDialog("Todos os clientes selecionados serão excluídos. Confirma?", mrNo);
  ClickOn(*form_, "B_Exclui_Cliente");
  EXPECT_EQ(1, permissoes_);

  Tab(1, false, /*permite=*/false);
  Seleciona(7701);
  ClickOn(*form_, "B_Exclui_Cliente");
  ClickOn(*form_, "B_Adiciona_Cliente");
  EXPECT_EQ((std::vector<int>{7701, 7702, 7704}), Links(1));

  TRepresentanteClientes& leitura = Tab(1, /*somente_leitura=*/true);
  for (TControl* c : std::initializer_list<TControl*>{leitura.B_Adiciona_Cliente, leitura.B_Exclui_Cliente,
                                                      leitura.B_Ativa_Cliente, leitura.DBGrid3})
    EXPECT_FALSE(c->Enabled()) << c->Name();
  ClickOn(*form_, "rbExcluido");
  EXPECT_FALSE(leitura.B_Ativa_Cliente->Enabled());
}

// A failure half-way through a removal keeps none of it.
TEST_P(AgentCustomersTest, AFailedRemovalKeepsNothing) {
  RunOracleDdl(*host,
               "CREATE TRIGGER korva_fin.t_recusa_exclusao BEFORE UPDATE ON korva_fin.cliente_representante "
               "FOR EACH ROW WHEN (NEW.codigo_cliente = 7704) BEGIN "
               "RAISE_APPLICATION_ERROR(-20001, 'recusado no teste'); END;");
  Tab(1);
  ClickOn(*form_, "B_Seleciona_Todos");
  ui.ExpectDialog("Todos os clientes selecionados serão excluídos. Confirma?", mrYes);
  EXPECT_ANY_THROW(tab_->B_Exclui_ClienteClick(nullptr));
  EXPECT_EQ((std::vector<int>{7701, 7702, 7704}), Links(1));
  EXPECT_EQ((std::vector<int>{7701, 7702, 7704}), Listados());
}

struct AddCase {
  const char* name;
  const char* opcao;   // the radio button
  const char* campo;   // its edit (none for "Todos")
  int codigo;
  std::vector<int> novos;  // the links added to agent 2
};

// Agent 2: region 2 holds 8801, 8807 (and 7705, linked); region 3 holds 7704,
// 8802, 8803, 8806 (removed link), 8804 and 7706 (blocked).
const AddCase kAddCases[] = {
    {"Todos", "rbTodos", nullptr, 0, {7704, 8801, 8802, 8803, 8807}},
    {"RegiaoVenda", "rbRegiaoVenda", "edtRegiaoVenda", 2, {8801, 8807}},
    {"SetorEntrega", "rbSetorEntrega", "edtSetorEntrega", 1, {7704, 8802, 8803}},
    {"Agente", "rbAgente", "edtAgente", 1, {7704, 8807}},
    {"Cliente", "rbCliente", "edtCliente", 8802, {8802}},
    {"ClienteBloqueado", "rbCliente", "edtCliente", 8804, {}},
};

// Each option links what it selects, passing blocked customers and customers
// with any link to the agent by; the tab lists them at once.
TEST_P(AgentCustomersTest, BulkAddLinksWhatEachOptionSelects) {
  for (const AddCase& c : kAddCases) {
    SCOPED_TRACE(c.name);
    RunOracle(*host, "delete from korva_fin.cliente_representante where codigo_representante = 2 "
                     "and codigo_cliente not in (7705, 8806)");
    Tab(2);
    ui.ExpectModal("F_Entidade2_Representante_Adiciona_Cliente", [&](TForm& f) {
      auto& d = dynamic_cast<TF_Entidade2_Representante_Adiciona_Cliente&>(f);
      ClickOn(f, c.opcao);
      // Typed and OK pressed at once: the tool button takes no focus.
      if (c.campo) TypeInto(f, c.campo, std::to_string(c.codigo));
      ClickOn(f, "B_OK");
      EXPECT_EQ(static_cast<int>(c.novos.size()), d.LinksIncluidos());
    });
    ClickOn(*form_, "B_Adiciona_Cliente");
    std::vector<int> esperados = c.novos;
    esperados.push_back(7705);
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(esperados, Links(2));
    std::vector<int> listados = Listados();
    std::sort(listados.begin(), listados.end());
    EXPECT_EQ(esperados, listados);
  }
}

// OK without the option's value says which is missing and adds nothing; a
// code outside the option's choices is refused on leaving its edit.
TEST_P(AgentCustomersTest, BulkAddRefusesMissingAndInvalidValues) {
  Tab(2);
  ui.ExpectModal("F_Entidade2_Representante_Adiciona_Cliente", [&](TForm& f) {
    auto& d = dynamic_cast<TF_Entidade2_Representante_Adiciona_Cliente&>(f);
    const std::pair<const char*, const char*> faltas[] = {{"rbCliente", "Cliente não Informado!"},
                                                          {"rbRegiaoVenda", "Região de Venda não Informada!"},
                                                          {"rbSetorEntrega", "Setor de Entrega não Informado!"},
                                                          {"rbAgente", "Agente não Informado!"}};
    for (const auto& [opcao, mensagem] : faltas) {
      ClickOn(f, opcao);
      ui.ExpectDialog(mensagem, mrOk);
      EXPECT_THROW(d.B_OKClick(&d), EAbort);
    }
    const struct {
      const char* opcao;
      TEditInteiro* edit;
      int codigo;
      const char* mensagem;
    } invalidos[] = {{"rbRegiaoVenda", d.edtRegiaoVenda, 1, "Região de Venda Inválida!"},
                     {"rbSetorEntrega", d.edtSetorEntrega, 9, "Setor de Entrega Inválido!"},
                     {"rbAgente", d.edtAgente, 2, "Representante Inválido!"},
                     {"rbCliente", d.edtCliente, 7705, "Cliente Inválido!"}};
    for (const auto& c : invalidos) {
      ClickOn(f, c.opcao);
      c.edit->SetValue(c.codigo);
      ui.ExpectDialog(c.mensagem, mrOk);
      EXPECT_THROW(c.edit->OnExit(c.edit), EAbort);
      c.edit->SetValue(0);  // the focus went back to it
    }
    ClickOn(f, "rbRegiaoVenda");
    d.edtRegiaoVenda->SetValue(3);
    d.edtRegiaoVenda->OnExit(d.edtRegiaoVenda);
    EXPECT_EQ("Sudoeste Goiano", d.lblRegiaoVenda->Caption());
    ClickOn(f, "B_Sair");
  });
  ClickOn(*form_, "B_Adiciona_Cliente");
  EXPECT_EQ((std::vector<int>{7705}), Links(2));
}

// A link the database refuses half-way leaves none of the bulk add, and the
// master's pending work in its held transaction stays pending.
TEST_P(AgentCustomersTest, BulkAddFailingHalfWayLeavesNothing) {
  RunOracleDdl(*host,
               "CREATE TRIGGER korva_fin.t_recusa_link BEFORE INSERT ON korva_fin.cliente_representante "
               "FOR EACH ROW WHEN (NEW.codigo_cliente = 8803) BEGIN "
               "RAISE_APPLICATION_ERROR(-20001, 'recusado no teste'); END;");
  TDatabase& base = *LibrarySession()->DatabaseByName("Data_Base");
  base.StartTransaction();
  {
    TTransactionHold mestre(base);
    RunOracle(*host, "update korva_ven.entidade set nome = 'Nome Pendente' where id_entidade = 7701");
    Tab(2);
    ui.ExpectModal("F_Entidade2_Representante_Adiciona_Cliente", [&](TForm& f) {
      auto& d = dynamic_cast<TF_Entidade2_Representante_Adiciona_Cliente&>(f);
      EXPECT_THROW(d.B_OKClick(&d), EDatabaseError);  // "Todos": 7704, 8801 and 8802 go before 8803
      ClickOn(f, "B_Sair");
    });
    ClickOn(*form_, "B_Adiciona_Cliente");
    EXPECT_EQ((std::vector<int>{7705}), Links(2));
    EXPECT_TRUE(base.InTransaction());
    EXPECT_EQ("Nome Pendente",
              RunOracle(*host, "select nome from korva_ven.entidade where id_entidade = 7701").rows.rows.at(0).at(0).AsString());
  }
  base.Rollback();
}

// The agent's regions view takes an insert and a delete, each one row of the
// table beneath it, as an update object's statements need.
TEST_P(AgentCustomersTest, TheRegionsViewTakesInsertsAndDeletes) {
  const auto inserida = RunOracle(*host,
                                  "insert into korva_ven.v_regiao_representante (sequencial_regiao_representant, "
                                  "sequencial_regiao_venda, codigo_representante) values (90, 1, 2)");
  EXPECT_EQ(1, inserida.rows_affected);
  EXPECT_EQ(1, Count("select count(*) from korva_fin.regiao_representante where sequencial_regiao_representant = 90 "
                     "and sequencial_regiao_venda = 1 and codigo_representante = 2"));
  const auto excluida =
      RunOracle(*host, "delete from korva_ven.v_regiao_representante where sequencial_regiao_representant = 90");
  EXPECT_EQ(1, excluida.rows_affected);
  EXPECT_EQ(0, Count("select count(*) from korva_fin.regiao_representante where sequencial_regiao_representant = 90"));
  EXPECT_EQ(4, Count("select count(*) from korva_ven.v_regiao_representante"));
}

INSTANTIATE_TEST_SUITE_P(Engines, AgentCustomersTest, engines::kEngines, engines::EngineCaseName);

}  // namespace

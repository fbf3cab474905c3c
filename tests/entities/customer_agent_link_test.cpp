// The customer's sales-agent link dialog on both engines: the visit plan by
// periodicity (the day controls shown and the day columns kept), the agents
// refused at save with their messages, the revival of a removed link (and
// none from a dialog closed without saving), the read-only view of an
// inactive party's link, the newest block row telling a blocked agent, and
// the master's "No" taking the dialog's work with it.
#include <memory>
#include <string>

#include "core/lookup/f_pesquisa_global2.h"
#include "customer_commercial_fixture.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "registry/customers/cliente_representante.h"

namespace {

// Customer 7704 (region 3): agent 1 linked; agents 1 and 2 serve region 3.
struct LinkSession {
  CustomerCommercialTest& t;
  // Declared before dialogo, so the dialog is destroyed first, while the query and data source it
  // was given are still held here.
  TAgentesCliente lista;
  std::unique_ptr<TF_Entidade2_Cliente_Agente> dialogo;

  // The list is opened for the customer's code before the dialog is made, so the tests fill the
  // fixture's `cliente` before they build a session.
  explicit LinkSession(CustomerCommercialTest& test, TForm* owner, const TClienteAtual* cliente) : t(test) {
    lista = CriaAgentesCliente(owner, cliente);
    AbreAgentesCliente(lista.Q_ClienteRepresentante, cliente->codigo_cliente);
    // The dialog works through the list's own data source, which is why the tests can look at the
    // list's records after a save.
    dialogo.reset(NewForm<TF_Entidade2_Cliente_Agente>(owner, lista.DS_ClienteRepresentante, cliente));
  }
  // The dialog's steps run inside this call, so a test queues its ExpectModal first and checks the
  // database afterwards. The same goes for Altera.
  void Novo() { dialogo->NovoRegistro(lista.Q_ClienteRepresentante); }
  // Edits the row the list stands on; with more than one link, the test has to locate the right
  // one first.
  void Altera() { dialogo->AlteraRegistro(lista.Q_ClienteRepresentante); }
};

// The dia fields are the labels picked in the boxes, the mostra flags say which boxes stay visible
// under the final periodicity, and gravado is what the save must leave in the three columns.
struct VisitCase {
  const char* name;
  const char* periodicidade;
  const char* dia1;
  const char* dia2;
  const char* dia_mes;
  bool mostra_dia1, mostra_dia2, mostra_dia_mes;
  const char* gravado;  // DIA_VISITA|DIA_VISITA2|DIA_MES_VISITA as stored
};

// Weekdays are stored as numbers counted from Sunday as 1: Segunda is 2, Terça 3, Sexta 6. So
// Bi-Semanal with Terça, Sexta and 10 stores 3 and 6 and drops the 10, while Mensal with the same
// choices stores only the 10. Quinzenal uses one weekday, as Semanal does.
const VisitCase kVisits[] = {
    {"Weekly", "Semanal", "Terça", "Sexta", "10", true, false, false, "3|<null>|<null>"},
    {"TwiceAWeek", "Bi-Semanal", "Terça", "Sexta", "10", true, true, false, "3|6|<null>"},
    {"Fortnightly", "Quinzenal", "Segunda", "Sexta", "10", true, false, false, "2|<null>|<null>"},
    {"Monthly", "Mensal", "Terça", "Sexta", "10", false, false, true, "<null>|<null>|10"},
    {"Daily", "Diário", "Terça", "Sexta", "10", false, false, false, "<null>|<null>|<null>"},
};

class CustomerVisitPlanTest : public CustomerCommercialTableTest<VisitCase> {};
CUSTOMER_TABLE_SUITE(CustomerVisitPlanTest, kVisits);

// Every day box is filled before the periodicity is chosen: the save keeps
// only the days the periodicity uses.
TEST_P(CustomerVisitPlanTest, KeepsTheDaysOfThePeriodicity) {
  const VisitCase& c = Param();
  // The values are the customer's code, its sales region and whether the party is active. Other
  // tests leave the region empty or pass false to reach the refusal and the read-only view.
  cliente = {Variant(7704.0), Variant(3.0), true};
  LinkSession s(*this, owner, &cliente);
  ui.ExpectModal("F_Entidade2_Cliente_Agente", [&](TForm& f) {
    auto& d = static_cast<TF_Entidade2_Cliente_Agente&>(f);
    // A new link starts as weekly before anything is chosen.
    EXPECT_EQ("Semanal", DisplayedText(f, "AdrockDBRadioGroup1"));
    TypeInto(f, "DBEdit1", "2");
    TypeInto(f, "DBEdit2", "40");
    EXPECT_EQ("Rota Norte", DisplayedText(f, "DBText2"));
    // Bi-Semanal comes first because it shows both weekday boxes, then Mensal because it alone
    // shows the day of the month. Each box is thus visible when it is filled, and all three hold a
    // value before the case's own periodicity is picked.
    ChooseItem(f, "AdrockDBRadioGroup1", "Bi-Semanal");
    ChooseItem(f, "DBComboBox1", c.dia1);
    ChooseItem(f, "DBComboBoxDias2", c.dia2);
    ChooseItem(f, "AdrockDBRadioGroup1", "Mensal");
    ChooseItem(f, "DBComboBoxDiaMes", c.dia_mes);
    EXPECT_EQ(210, d.DBComboBoxDiaMes->Top());
    ChooseItem(f, "AdrockDBRadioGroup1", c.periodicidade);
    EXPECT_EQ(c.mostra_dia1, d.DBComboBox1->Visible());
    EXPECT_EQ(c.mostra_dia2, d.DBComboBoxDias2->Visible());
    EXPECT_EQ(c.mostra_dia_mes, d.DBComboBoxDiaMes->Visible());
    EXPECT_EQ(c.mostra_dia_mes, d.LBL_DiaMes->Visible());
    ClickOn(f, "B_Grava");
  });
  s.Novo();
  // Null days are turned into the text <null>, so a dropped day can be told from a kept one in the
  // joined string.
  EXPECT_EQ(c.gravado, Text("select nvl(to_char(dia_visita), '<null>') || '|' || nvl(to_char(dia_visita2), '<null>') || "
                            "'|' || nvl(to_char(dia_mes_visita), '<null>') from korva_fin.cliente_representante "
                            "where codigo_cliente = 7704 and codigo_representante = 2"));
  // Agent 1's link and the new one: the list shows the saved row without the test reopening it.
  EXPECT_EQ(2, s.lista.Q_ClienteRepresentante->RecordCount());
}

struct RefusedCase {
  const char* name;
  const char* agente;
  const char* mensagem;
};

// An agent that does not exist gets the same message as one from another region.
const RefusedCase kRefused[] = {
    {"Blocked", "1", "Não é possível realizar esta operação com um agente bloqueado !"},
    {"OutOfRegion", "5101", "O agente não pertence a região desse cliente!"},
    {"Unknown", "999", "O agente não pertence a região desse cliente!"},
};

class CustomerAgentRefusedTest : public CustomerCommercialTableTest<RefusedCase> {};
CUSTOMER_TABLE_SUITE(CustomerAgentRefusedTest, kRefused);

// The exit warns; the save refuses with the same words and writes nothing.
TEST_P(CustomerAgentRefusedTest, WarnsOnExitAndRefusesAtSave) {
  const RefusedCase& c = Param();
  cliente = {Variant(7701.0), Variant(1.0), true};
  LinkSession s(*this, owner, &cliente);
  ui.ExpectModal("F_Entidade2_Cliente_Agente", [&](TForm& f) {
    ui.ExpectDialog(c.mensagem, mrOk);
    TypeInto(f, "DBEdit1", c.agente);
    // Shift types nothing; it moves the focus to DBEdit2 so that the exit check of DBEdit1 runs.
    PressKeyOn(f, "DBEdit2", VK_SHIFT);
    ui.ExpectDialog(c.mensagem, mrOk);
    ClickOn(f, "B_Grava");
    // The refused save leaves the dialog open with its row pending, so closing asks; "No" discards
    // it.
    ui.ExpectDialog("Dados alterados. Deseja gravar o registro?", mrNo);
    ClickOn(f, "B_Sair");
  });
  s.Novo();
  // The one row is the link the customer already had.
  EXPECT_EQ(1, Count("select count(*) from korva_fin.cliente_representante where codigo_cliente = 7701"));
}

class CustomerAgentLinkTest : public CustomerCommercialEngineTest {};
CUSTOMER_SUITE(CustomerAgentLinkTest);

TEST_P(CustomerAgentLinkTest, LookupNeedsTheCustomersRegion) {
  cliente = {Variant(7701.0), Variant(), true};
  LinkSession s(*this, owner, &cliente);
  ui.ExpectModal("F_Entidade2_Cliente_Agente", [&](TForm& f) {
    // Without a region the button only warns; no lookup window is expected.
    ui.ExpectDialog("Informe a Região de Venda para o Cliente!", mrOk);
    ClickOn(f, "b_agente");
    // Nothing was typed: the new row by itself is enough for the closing question.
    ui.ExpectDialog("Dados alterados. Deseja gravar o registro?", mrNo);
    ClickOn(f, "B_Sair");
  });
  s.Novo();
}

TEST_P(CustomerAgentLinkTest, TheLookupOffersTheAgentsOfTheRegion) {
  cliente = {Variant(7704.0), Variant(3.0), true};
  LinkSession s(*this, owner, &cliente);
  ui.ExpectModal("F_Entidade2_Cliente_Agente", [&](TForm& f) {
    // Queued inside the outer dialog's steps because the lookup opens on top of it, at the click
    // on b_agente.
    ui.ExpectModal("F_PesquisaGlobal2", [&](TForm& l) {
      ClickOn(l, "B_Pesquisa");
      EXPECT_EQ(2, static_cast<TF_PesquisaGlobal2&>(l).Query->RecordCount());  // agents 1 and 2
      ChooseRow(l, "DBGrid1", "Código", Variant(2.0));
      ClickOn(l, "B_OK");
    });
    ClickOn(f, "b_agente");
    EXPECT_EQ("Rota Norte", DisplayedText(f, "DBText2"));
    ClickOn(f, "B_Grava");
  });
  s.Novo();
  // The 'S' comes from the weekly default, as the steps never touch the periodicity.
  EXPECT_EQ(1, Count("select count(*) from korva_fin.cliente_representante where codigo_cliente = 7704 "
                     "and codigo_representante = 2 and periodicidade_visita = 'S' and data_exclusao is null"));
}

// Agent 2's removed link of 7704 comes back (its own key and visit plan); a
// dialog closed with "No" brings nothing back.
TEST_P(CustomerAgentLinkTest, LinkingARemovedAgentAgainRevivesItsLink) {
  // The removed row has route 77 and periodicity 'Q', unlike anything entered below, so a revived
  // row can be told from a rewritten one.
  Run("insert into korva_fin.cliente_representante (id_cliente_representante, codigo_cliente, codigo_representante, "
      "periodicidade_visita, rota_visita, data_exclusao, usuario_exclusao) values (90, 7704, 2, 'Q', 77, sysdate, "
      "'SUPERVISOR')");
  cliente = {Variant(7704.0), Variant(3.0), true};
  LinkSession s(*this, owner, &cliente);
  ui.ExpectModal("F_Entidade2_Cliente_Agente", [&](TForm& f) {
    TypeInto(f, "DBEdit1", "2");
    PressKeyOn(f, "DBEdit2", VK_SHIFT);
    ui.ExpectDialog("Dados alterados. Deseja gravar o registro?", mrNo);
    ClickOn(f, "B_Sair");
  });
  s.Novo();
  EXPECT_EQ(0, Count("select count(*) from korva_fin.cliente_representante "
                     "where id_cliente_representante = 90 and data_exclusao is null"));

  // The same dialog object is opened a second time, after its first row was discarded.
  ui.ExpectModal("F_Entidade2_Cliente_Agente", [&](TForm& f) {
    TypeInto(f, "DBEdit1", "2");
    TypeInto(f, "DBEdit2", "55");
    ClickOn(f, "B_Grava");
  });
  s.Novo();
  // Removed rows are counted too, so a total of one shows that no second row was inserted.
  EXPECT_EQ(1, Count("select count(*) from korva_fin.cliente_representante where codigo_cliente = 7704 "
                     "and codigo_representante = 2"));
  // The old route 77 wins over the 55 just typed, and both removal stamps are cleared.
  EXPECT_EQ("77", Text("select to_char(rota_visita) from korva_fin.cliente_representante "
                       "where id_cliente_representante = 90 and data_exclusao is null and usuario_exclusao is null"));
  EXPECT_EQ(2, s.lista.Q_ClienteRepresentante->RecordCount());
}

TEST_P(CustomerAgentLinkTest, AnInactivePartysLinkIsOnlyViewed) {
  cliente = {Variant(7701.0), Variant(1.0), false};
  LinkSession s(*this, owner, &cliente);
  ui.ExpectModal("F_Entidade2_Cliente_Agente", [&](TForm& f) {
    auto& d = static_cast<TF_Entidade2_Cliente_Agente&>(f);
    EXPECT_FALSE(d.DBEdit1->Enabled());
    for (TDBEdit* e : {d.DBEdit2, d.DBEdit3, d.DBEdit4, d.DBEdit5}) EXPECT_TRUE(e->ReadOnly()) << e->Name();
    // The list type is spelled out because controls of different classes have no common type to
    // deduce.
    for (TControl* c : std::initializer_list<TControl*>{d.b_agente, d.B_Grava, d.B_Novo, d.AdrockDBRadioGroup1})
      EXPECT_FALSE(c->Enabled()) << c->Name();
    EXPECT_EQ("Semanal", DisplayedText(f, "AdrockDBRadioGroup1"));
    EXPECT_EQ("Segunda", DisplayedText(f, "DBComboBox1"));
    // No closing question is queued, since a view changes nothing.
    ClickOn(f, "B_Sair");
  });
  s.Altera();
}

TEST_P(CustomerAgentLinkTest, TheNewestBlockRowTellsABlockedAgent) {
  // Agents 1 and 2 both have a block in their history, so looking for just any block row would
  // give the wrong answer for agent 2.
  EXPECT_TRUE(AgenteBloqueado(Variant(1.0)));     // blocked last
  EXPECT_FALSE(AgenteBloqueado(Variant(2.0)));    // blocked, then unblocked
  // No history counts as not blocked, so in the refused cases 5101 is turned away for its region.
  EXPECT_FALSE(AgenteBloqueado(Variant(5101.0)));  // no history
}

// Inside the master's transaction the link and the revival wait for it: the
// master's "No" leaves the links as they were.
TEST_P(CustomerAgentLinkTest, TheMastersNoTakesTheLinksWithIt) {
  Run("insert into korva_fin.cliente_representante (id_cliente_representante, codigo_cliente, codigo_representante, "
      "data_exclusao, usuario_exclusao) values (90, 7704, 2, sysdate, 'SUPERVISOR')");
  cliente = {Variant(7704.0), Variant(3.0), true};
  UnderMasterDeclined([&] {
    // The session lives inside these steps, so its dialog and list are gone when they end.
    LinkSession s(*this, owner, &cliente);
    ui.ExpectModal("F_Entidade2_Cliente_Agente", [&](TForm& f) {
      TypeInto(f, "DBEdit1", "2");
      ClickOn(f, "B_Grava");
    });
    s.Novo();
    // Queued now but used by Altera below, once the list stands on the revived row.
    ui.ExpectModal("F_Entidade2_Cliente_Agente", [&](TForm& f) {
      TypeInto(f, "DBEdit2", "99");
      ChooseItem(f, "AdrockDBRadioGroup1", "Diário");
      ClickOn(f, "B_Grava");
    });
    // Finding key 90 shows that the old row was revived; it also keeps Altera from opening agent
    // 1's link.
    ASSERT_TRUE(s.lista.Q_ClienteRepresentante->Locate("ID_CLIENTE_REPRESENTANTE", Variant(90.0)));
    s.Altera();
    // Agent 1's link and the revived one, both seen from within the master's transaction.
    EXPECT_EQ(2, Count("select count(*) from korva_fin.cliente_representante where codigo_cliente = 7704 "
                       "and data_exclusao is null"));
  });
  EXPECT_EQ(1, Count("select count(*) from korva_fin.cliente_representante where codigo_cliente = 7704 "
                     "and data_exclusao is null"));
  // The row was seeded without a route, so a 99 left over from the second dialog would show here.
  EXPECT_EQ("<null>", Text("select to_char(rota_visita) from korva_fin.cliente_representante "
                           "where id_cliente_representante = 90 and data_exclusao is not null"));
}

}  // namespace

// The sales-agent form on both engines: a new agent (nothing kept until a
// change, the defaults, the party's code and data, the kind once), the checks
// before post, the refused type change, the commission-type stamp, an agent
// code another agent holds, the close checks, the read-only opening, and the
// transaction rule (what a dialog or the wholesale/retail choice wrote goes
// when the master's work is declined).
#include <set>
#include <string>

#include "agents_fixture.h"
#include "registry/agents_carriers/representante_clientes.h"

namespace {

class AgentFormTest : public AgentEngineTest {};
AGENT_SUITE(AgentFormTest);

TEST_P(AgentFormTest, NewAgentTakesThePartysCodeDataAndDefaults) {
  Agent(5001);
  Session([&](TForm& f) {
    EXPECT_EQ("Representante", DisplayedText(f, "dbrgTipoAgente"));  // shown only
    EXPECT_FALSE(agent_->B_Grava->Enabled());
  });
  EXPECT_EQ(0, Count("select count(*) from korva_fin.representante where id_entidade = 5001"));
  EXPECT_EQ(0, Count("select count(*) from korva_ven.relacionamento_entidade where id_entidade = 5001 "
                     "and id_tipo_entidade = 102"));

  Session([&](TForm& f) {
    ChooseItem(f, "dbrgTipoAgente", "Vendedor");
    EXPECT_TRUE(agent_->B_Grava->Enabled());
    ClickOn(f, "B_Grava");
  });
  auto row = Run("select codigo_representante, tipo_agente, razao_social, cgc_cpf, bloqueio_automatico, "
                 "verifica_limite_credito, percentual_limite_pedido, venda_padrao, base_comissao_supervisor, "
                 "acessar_cobranca, tipo_pessoa from korva_fin.representante where id_entidade = 5001")
                 .rows.rows;
  ASSERT_EQ(1u, row.size());
  EXPECT_EQ(5001, row[0][0].AsInteger());
  EXPECT_EQ("V", row[0][1].AsString());
  EXPECT_EQ("Sebastião Ribeiro Pires", row[0][2].AsString());
  EXPECT_EQ("123.456.789-09", row[0][3].AsString());
  EXPECT_EQ(1, row[0][4].AsInteger());
  EXPECT_EQ(1, row[0][5].AsInteger());
  EXPECT_EQ(20, row[0][6].AsInteger());
  EXPECT_EQ("BA", row[0][7].AsString());
  EXPECT_EQ("C", row[0][8].AsString());
  EXPECT_EQ("0", row[0][9].AsString());
  EXPECT_EQ("F", row[0][10].AsString());

  // A second save keeps the one kind row.
  agent_.reset(NewForm<TF_Entidade2_Representante>(LibraryApplication(), master));
  Session([&](TForm& f) {
    ChooseItem(f, "dbrgTipoAgente", "Promotor");
    ClickOn(f, "B_Grava");
  });
  EXPECT_EQ("T", Text("select tipo_agente from korva_fin.representante where id_entidade = 5001"));
  EXPECT_EQ(1, Count("select count(*) from korva_ven.relacionamento_entidade where id_entidade = 5001 "
                     "and id_tipo_entidade = 102"));
}

// The checks before post, on the manager agent 1 (team commission of type 1).
struct CheckCase {
  const char* name;
  const char* campo;
  const char* valor;
  const char* mensagem;  // empty: saved
  const char* coluna;    // the stored column afterwards, and its value
  const char* esperado;
};

class AgentChecksTest : public AgentTableTest<CheckCase> {};

const CheckCase kChecks[] = {
    {"TeamTypeMissing", "ID_TIPO_COMISSAO_EQUIPE", "",
     "É necessário informar o Tipo de Comissão referente a Comissão por Equipe!", "ID_TIPO_COMISSAO_EQUIPE", "1"},
    {"TeamTypeNotStandard", "ID_TIPO_COMISSAO_EQUIPE", "3", "não é do Tipo Método Apuração Padrão",
     "ID_TIPO_COMISSAO_EQUIPE", "1"},
    {"ManagerIsSeller", "CODIGO_GERENTE", "2", "ATENÇÃO: O Gerente deve ser um Agente do Tipo \"Supervisor\"",
     "CODIGO_GERENTE", "<null>"},
    {"ManagerIsSupervisor", "CODIGO_GERENTE", "5101", "", "CODIGO_GERENTE", "5101"},
    {"AccountWithChildren", "NUMERO_CONTA", "2.1.05", "A conta contábil não é do último nível !",
     "CODIGO_CONTA_CONTABIL", "902"},
    {"AccountInactive", "NUMERO_CONTA", "2.1.05.02", "Conta Contábil informada está desativada!",
     "CODIGO_CONTA_CONTABIL", "902"},
    {"AccountUnknown", "NUMERO_CONTA", "9.9", "Conta Contábil não cadastrada!", "CODIGO_CONTA_CONTABIL", "902"},
    {"AccountEmpty", "NUMERO_CONTA", "", "", "CODIGO_CONTA_CONTABIL", "<null>"},
};


TEST_P(AgentChecksTest, RefusedOrSaved) {
  const CheckCase& c = Param();
  Agent(11);
  Session(
      [&](TForm& f) {
        TQuery* q = agent_->qryRepresentante;
        q->Edit();
        if (*c.valor)
          q->FieldByName(c.campo)->SetAsString(c.valor);
        else
          q->FieldByName(c.campo)->Clear();
        if (*c.mensagem) ui.ExpectDialog(c.mensagem, mrOk);
        ClickOn(f, "B_Grava");
        EXPECT_EQ(*c.mensagem != 0, agent_->FalhaGravacao());
      },
      *c.mensagem ? IDNO : 0);
  EXPECT_EQ(c.esperado, Text(std::string("select ") + c.coluna +
                             " from korva_fin.representante where codigo_representante = 1"));
}

AGENT_TABLE_SUITE(AgentChecksTest, kChecks);

}  // namespace

namespace {

// A manager with team commission stays a manager.
TEST_P(AgentFormTest, TypeChangeRefusedWhileTeamCommission) {
  Agent(11);
  Session([&](TForm& f) {
    EXPECT_TRUE(agent_->gbComissaoEquipe->Visible());
    ui.ExpectDialog("\"Recebe Comissão por Equipe\" estiver marcado", mrOk);
    ChooseItem(f, "dbrgTipoAgente", "Vendedor");
    EXPECT_EQ("Gerente", DisplayedText(f, "dbrgTipoAgente"));
    ChooseItem(f, "dbrgTipoAgente", "Supervisor");
    EXPECT_TRUE(agent_->gbComissaoEquipe->Visible());
    ClickOn(f, "B_Grava");
  });
  EXPECT_EQ("S", Text("select tipo_agente from korva_fin.representante where codigo_representante = 1"));
}

// A new commission type stamps the database time and user; a type changed
// and changed back to the one shown on opening stamps nothing.
TEST_P(AgentFormTest, CommissionTypeChangeIsStamped) {
  Agent(12);
  Session([&](TForm& f) {
    TypeInto(f, "DBEdit1", "1");
    Leave(f, "DBEdit5");
    EXPECT_EQ("Comissão padrão", agent_->qryRepresentante->FieldByName("DESCRICAO_TIPO_COMISSAO")->AsString());
    ClickOn(f, "B_Grava");
  });
  EXPECT_NE("<null>", Text("select data_alteracao_tipo_comissao from korva_fin.representante where codigo_representante = 2"));
  EXPECT_NE("<null>", Text("select usuario_altera_tipo_comissao from korva_fin.representante where codigo_representante = 2"));
  Run("update korva_fin.representante set data_alteracao_tipo_comissao = null where codigo_representante = 2");
  agent_.reset(NewForm<TF_Entidade2_Representante>(LibraryApplication(), master));
  Session([&](TForm& f) {
    TypeInto(f, "DBEdit1", "2");
    Leave(f, "DBEdit5");
    TypeInto(f, "DBEdit1", "1");
    Leave(f, "DBEdit5");
    ClickOn(f, "B_Grava");
  });
  EXPECT_EQ("<null>", Text("select data_alteracao_tipo_comissao from korva_fin.representante where codigo_representante = 2"));
  // A code that names no type is refused on leaving the field.
  agent_.reset(NewForm<TF_Entidade2_Representante>(LibraryApplication(), master));
  Session([&](TForm& f) {
    TypeInto(f, "DBEdit1", "77");
    ui.ExpectDialog("Tipo de Comissão não Cadastrado !", mrOk);
    Leave(f, "DBEdit5");
  }, IDNO);
}

// A party whose code another agent already holds gets no agent under it.
TEST_P(AgentFormTest, CodeOfAnotherAgentIsRefused) {
  Run("update korva_ven.entidade set codigo_entidade = 2 where id_entidade = 5001");
  Agent(5001);
  Session([&](TForm& f) {
    ChooseItem(f, "dbrgTipoAgente", "Vendedor");
    ui.ExpectDialog("O código 2 já é o código de outro agente!", mrOk);
    ClickOn(f, "B_Grava");
    EXPECT_TRUE(agent_->FalhaGravacao());
  }, IDNO);
  EXPECT_EQ(0, Count("select count(*) from korva_fin.representante where id_entidade = 5001"));
  EXPECT_EQ("Rota Norte Distribuição e Representação Ltda",
            Text("select razao_social from korva_fin.representante where codigo_representante = 2"));
}

// The close checks run on every close: the criteria of each company total
// 100 %, and the company's demands of a region and of the wholesale/retail choice.
TEST_P(AgentFormTest, CloseChecksKeepTheFormOpen) {
  Run("update korva_fin.criterio_pagamento_comissao set percentual_pagamento = 30 where id_criterio_pagamento_comissao = 2");
  Agent(11);
  ui.ExpectModal("F_Entidade2_Representante", [&](TForm& f) {
    ui.ExpectDialog("O Percentual Pagamento não pode ser menor que 100%", mrOk);
    ClickOn(f, "B_Sair");
    Run("update korva_fin.criterio_pagamento_comissao set percentual_pagamento = 50 where id_criterio_pagamento_comissao = 2");
    ui.ExpectDialog("O Percentual Pagamento não pode ser maior que 100%", mrOk);
    ClickOn(f, "B_Sair");
    Run("update korva_fin.criterio_pagamento_comissao set percentual_pagamento = 40 where id_criterio_pagamento_comissao = 2");
    ClickOn(f, "B_Sair");
  });
  agent_->ShowModal();

  Run("update korva_ven.parametros set regiao_venda_agente = 1, agrupamento_agente = 1 where codigo_empresa = 1");
  agent_.reset();
  Agent(5101);
  ui.ExpectModal("F_Entidade2_Representante", [&](TForm& f) {
    ui.ExpectDialog("É necessário o Agente possuir um Setor/Região de Venda!!!", mrOk);
    ClickOn(f, "B_Sair");
    Run("insert into korva_fin.regiao_representante (sequencial_regiao_representant, sequencial_regiao_venda, "
        "codigo_representante) values (900, 3, 5101)");
    ui.ExpectDialog("É necessário definir o Tipo do Agente (Atacado ou Varejo)!!!", mrOk);
    ClickOn(f, "B_Sair");
    SelectPage(f, "PageControl1", "Preferências");
    ChooseItem(f, "rgTipoAgente", "Varejo");
    ui.ExpectDialog("Deseja gravar os dados?", IDYES);
    ClickOn(f, "B_Sair");
  });
  agent_->ShowModal();
  EXPECT_EQ("1", Text("select tipo_agrupamento from korva_ven.agrupamento_agente where codigo_representante = 5101"));
}

// Read only for an agent's code, without the master: nothing edits, the
// handheld password is masked, the lists show.
TEST_P(AgentFormTest, ViewOnlyOpening) {
  ui.ExpectModal("F_Entidade2_Representante", [&](TForm& f) {
    auto& a = static_cast<TF_Entidade2_Representante&>(f);
    EXPECT_TRUE(a.SomenteConsulta());
    EXPECT_FALSE(a.B_Grava->Enabled());
    EXPECT_TRUE(a.B_Sair->Enabled());
    EXPECT_TRUE(a.DBEdit1->ReadOnly());
    EXPECT_TRUE(a.dbeSenhaPocket->ReadOnly());
    EXPECT_EQ("Comissão padrão", DisplayedText(f, "txtTipoComissao"));
    EXPECT_EQ("****", DisplayedText(f, "dbeSenhaPocket"));
    EXPECT_EQ(2, a.Lista("Q_Categoria_Pedido").query->RecordCount());
    EXPECT_FALSE(a.Lista("Q_Categoria_Pedido").adiciona->Enabled());
    EXPECT_FALSE(a.Lista("Q_Linha").todas->Enabled());
    SelectPage(f, "PageControl1", "Preferências");
    EXPECT_FALSE(a.B_Grava->Enabled());
    ClickOn(f, "B_Sair");
  });
  EXPECT_EQ(nullptr, F_Entidade2_Detalhe);
  MostraRepresentanteConsulta(LibraryApplication(), 1);
  EXPECT_FALSE(InTransaction());
}

// What a dialog saved and the wholesale/retail choice wait in the master's
// transaction: declined at the master's close, none of it stays.
TEST_P(AgentFormTest, DeclinedAtTheMastersCloseNothingStays) {
  Agent(11);
  Session([&](TForm& f) {
    SelectPage(f, "PageControl1", "Preferências");
    ChooseItem(f, "rgTipoAgente", "Varejo");
    ui.ExpectModal("F_Entidade2_RepresentanteCateg", [&](TForm& d) {
      TypeInto(d, "dbeSEQUENCIAL_CATEGORIA_PEDIDO", "3");
      Leave(d, "dbcbDefault");
      EXPECT_EQ("Bonificação", DisplayedText(d, "txtDESCRICAO"));
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "b_adiciona_Q_Categoria_Pedido");
    EXPECT_EQ(3, agent_->Lista("Q_Categoria_Pedido").query->RecordCount());
    EXPECT_TRUE(InTransaction());
  }, IDYES);
  EXPECT_EQ(1, Count("select count(*) from korva_ven.categoria_pedido_representante where codigo_representante = 1 "
                     "and sequencial_categoria_pedido = 3"));
  ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& f) {
    TypeInto(f, "dbeRazaoSocial", "Paulo Henrique Siqueira Repr. Ltda");
    ui.ExpectDialog("Deseja gravar os dados?", IDNO);
    ClickOn(f, "B_Sair");
  });
  master->ShowModal();
  EXPECT_FALSE(InTransaction());
  EXPECT_EQ(0, Count("select count(*) from korva_ven.categoria_pedido_representante where codigo_representante = 1 "
                     "and sequencial_categoria_pedido = 3"));
  EXPECT_EQ("0", Text("select tipo_agrupamento from korva_ven.agrupamento_agente where codigo_representante = 1"));
}

}  // namespace

namespace {

// The "Clientes" tab holds the agent's customers: the active links, the
// removed ones in the other view, and the caption of the tax-id column.
class AgentCustomersTabTest : public AgentEngineTest {};
AGENT_SUITE(AgentCustomersTabTest);

TEST_P(AgentCustomersTabTest, TabShowsTheAgentsCustomers) {
  Agent(11);
  Session([&](TForm& f) {
    TRepresentanteClientes* c = agent_->Clientes;
    ASSERT_NE(nullptr, c);
    TWinControl* pai = c->pnlClientes->Parent();
    while (pai && pai != agent_->tsClientes) pai = pai->Parent();
    EXPECT_EQ(agent_->tsClientes, pai);
    auto codigos = [&]() {
      std::set<int64_t> vistos;
      for (c->Q_Cliente_Representante->First(); !c->Q_Cliente_Representante->Eof(); c->Q_Cliente_Representante->Next())
        vistos.insert(c->Q_Cliente_Representante->FieldByName("CODIGO_CLIENTE")->AsInteger());
      return vistos;
    };
    EXPECT_EQ((std::set<int64_t>{7701, 7702, 7704}), codigos());
    EXPECT_EQ("CNPJ", c->colCGC->Caption());
    agent_->PageControl1->SetActivePage(agent_->tsClientes);
    ClickOn(f, "rbExcluido");
    EXPECT_EQ((std::set<int64_t>{7703}), codigos());
  });
}

}  // namespace

namespace {

// A new agent of each type: the team commission group shows for a manager
// or supervisor only, and such an agent with team commission needs its type.
struct TypeCase {
  const char* name;
  const char* legenda;
  const char* valor;
};

const TypeCase kTypes[] = {
    {"Manager", "Gerente", "G"},          {"Supervisor", "Supervisor", "S"},  {"Seller", "Vendedor", "V"},
    {"Agent", "Representante", "R"},      {"Branch", "Filial", "D"},          {"Substitute", "Suplente", "P"},
    {"Promoter", "Promotor", "T"},        {"Demonstrator", "Demonstrador", "M"},
    {"Telemarketing", "Operador de Telemarketing", "O"}, {"Attendant", "Atendente", "A"},
};

class AgentTypesTest : public AgentTableTest<TypeCase> {};
AGENT_TABLE_SUITE(AgentTypesTest, kTypes);

TEST_P(AgentTypesTest, NewAgentOfEachType) {
  const TypeCase& c = Param();
  const bool equipe = std::string(c.valor) == "G" || std::string(c.valor) == "S";
  Agent(5001);
  Session([&](TForm& f) {
    // A new party shows "Representante" and the counter as its channel.
    EXPECT_FALSE(agent_->gbComissaoEquipe->Visible());
    EXPECT_EQ("Balcão", DisplayedText(f, "dbrgVendaPadrao"));
    if (std::string(c.valor) == "R") ChooseItem(f, "dbrgTipoAgente", "Vendedor");
    ChooseItem(f, "dbrgTipoAgente", c.legenda);
    EXPECT_EQ(equipe, agent_->gbComissaoEquipe->Visible());
    if (equipe) {
      ClickOn(f, "dbcbRecebeComissaoEquipe");
      ui.ExpectDialog("É necessário informar o Tipo de Comissão referente a Comissão por Equipe!", mrOk);
      ClickOn(f, "B_Grava");
      EXPECT_EQ(0, Count("select count(*) from korva_fin.representante where id_entidade = 5001"));
      ClickOn(f, "dbcbRecebeComissaoEquipe");
    }
    ClickOn(f, "B_Grava");
  });
  EXPECT_EQ(c.valor, Text("select tipo_agente from korva_fin.representante where id_entidade = 5001"));
  EXPECT_EQ("0", Text("select recebe_comissao_equipe from korva_fin.representante where id_entidade = 5001"));
}

}  // namespace

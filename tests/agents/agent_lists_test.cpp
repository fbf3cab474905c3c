// The sales agent's twelve lists on both engines, on agent 1 of the demo: a
// table of their "Adicionar Todas" (what is linked, twice in a row nothing
// more), deletes and lookup adds; the dialog adds and modifications with their
// refusals; the order-number lot; a new agent saved by its first list
// operation; an "Adicionar Todas" failing half-way leaves nothing.
#include <string>

#include "agents_fixture.h"
#include "core/lookup/f_pesquisa_global.h"
#include "core/lookup/f_pesquisa_global2.h"
#include "core/lookup/f_pesquisa_global5.h"

namespace {

TListaAgente& ListaDe(TF_Entidade2_Representante& a, const char* nome) { return a.Lista(nome); }

struct AddAllCase {
  const char* name;
  const char* lista;
  const char* pergunta;
  const char* contagem;  // the agent's links
  int antes, depois;
  const char* nao_ligado;  // a registry row that must stay out (empty: none)
};

const AddAllCase kAddAll[] = {
    // with the public-body sale category 9251 of the loose invoices' demo
    {"Categories", "Q_Categoria_Pedido", "Confirma a inclusão de todas as categorias?",
     "select count(*) from korva_ven.categoria_pedido_representante where codigo_representante = 1", 2, 5,
     "select count(*) from korva_ven.categoria_pedido_representante where codigo_representante = 1 "
     "and sequencial_categoria_pedido = 4"},
    {"Lines", "Q_Linha", "Confirma a inclusão de todas as linhas?",
     "select count(*) from korva_ven.linha_representante where codigo_representante = 1", 2, 3,
     "select count(*) from korva_ven.linha_representante where codigo_representante = 1 and sequencial_linha = 3 "
     "and (desconto <> 0 or acrescimo <> 0)"},
    {"PriceTables", "Q_Tabela_Preco", "Confirma a inclusão de todas as tabelas de preço?",
     // table 1 and the four tables 8501 to 8504 of the customer types' demo
     "select count(*) from korva_ven.tabela_preco_representante where codigo_representante = 1", 1, 6,
     "select count(*) from korva_ven.tabela_preco_representante where codigo_representante = 1 "
     "and sequencial_tabela_preco = 3"},
    {"PaymentTerms", "Q_Condicao_Pagamento", "Confirma a inclusão de todas as condições de pagamento?",
     "select count(*) from korva_ven.condicao_pagamento_repres where codigo_representante = 1", 2, 3, ""},
    {"Regions", "Q_Regiao_Venda", "Confirma a inclusão de todas as regiões de venda?",
     "select count(*) from korva_fin.regiao_representante where codigo_representante = 1", 2, 4, ""},
    {"PaymentSpecies", "Q_Especie_Pagamento", "Confirma a inclusão de todas as espécies de pagamento?",
     "select count(*) from korva_fin.especie_cobranca_repres where codigo_representante = 1 and "
     "(pedido_minimo = 1 or id_especie_cobranca = 1)",
     1, 6, ""},
    {"Quotas", "Q_Cota", "Confirma a inclusão de todas as cotas?",
     "select count(*) from korva_ven.cota_venda_representante where codigo_representante = 1", 1, 2, ""},
};

class AgentAddAllTest : public AgentTableTest<AddAllCase> {};
AGENT_TABLE_SUITE(AgentAddAllTest, kAddAll);

TEST_P(AgentAddAllTest, LinksWhatIsMissingOnce) {
  const AddAllCase& c = Param();
  Agent(11);
  Session([&](TForm&) {
    TListaAgente& lista = ListaDe(*agent_, c.lista);
    EXPECT_EQ(c.antes, Count(c.contagem));
    ui.ExpectDialog(c.pergunta, mrYes);
    agent_->AdicionarTodasClick(lista);
    EXPECT_EQ(c.depois, Count(c.contagem));
    EXPECT_EQ(0, *c.nao_ligado ? Count(c.nao_ligado) : 0);
    ui.ExpectDialog(c.pergunta, mrYes);
    agent_->AdicionarTodasClick(lista);
    EXPECT_EQ(c.depois, Count(c.contagem));
  }, IDYES);
}

struct DeleteCase {
  const char* name;
  const char* lista;
  const char* pergunta;
  const char* contagem;
  int depois;
  bool preambulo = true;  // an edited agent record is saved first
};

const DeleteCase kDeletes[] = {
    {"OrderNumberLot", "Q_Numeracao_Pedidos", "Deseja excluir registro?",
     "select count(*) from korva_ven.pedido_controle_numero where codigo_representante = 1", 0},
    {"Categories", "Q_Categoria_Pedido", "Deseja excluir registro?",
     "select count(*) from korva_ven.categoria_pedido_representante where codigo_representante = 1", 1, false},
    {"Lines", "Q_Linha", "Deseja excluir registro?",
     "select count(*) from korva_ven.linha_representante where codigo_representante = 1", 1},
    {"PriceTables", "Q_Tabela_Preco", "Deseja excluir registro?",
     "select count(*) from korva_ven.tabela_preco_representante where codigo_representante = 1", 0},
    {"PaymentTerms", "Q_Condicao_Pagamento", "Deseja excluir registro?",
     "select count(*) from korva_ven.condicao_pagamento_repres where codigo_representante = 1", 1},
    {"Regions", "Q_Regiao_Venda", "Deseja excluir registro?",
     "select count(*) from korva_fin.regiao_representante where codigo_representante = 1", 1},
    {"PaymentSpecies", "Q_Especie_Pagamento", "Deseja excluir registro?",
     "select count(*) from korva_fin.especie_cobranca_repres where codigo_representante = 1", 0},
    {"Quotas", "Q_Cota", "Deseja excluir registro?",
     "select count(*) from korva_ven.cota_venda_representante where codigo_representante = 1", 0},
    {"SalesTeam", "Q_AgenteVendedor", "Deseja excluir este registro?",
     "select count(*) from korva_fin.agente_vendedor where codigo_representante = 1", 0},
    {"Substitutes", "Q_Suplente", "Deseja excluir registro?",
     "select count(*) from korva_fin.suplente where codigo_representante = 1", 0, false},
    {"CommissionCriteria", "Q_PagamentoComissao", "Deseja excluir registro?",
     "select count(*) from korva_fin.criterio_pagamento_comissao where codigo_representante = 1", 1},
};

class AgentDeleteTest : public AgentTableTest<DeleteCase> {};
AGENT_TABLE_SUITE(AgentDeleteTest, kDeletes);

// The agent record, edited before the delete, is saved first where the
// delete has a preamble, and left in edit for the close question otherwise.
TEST_P(AgentDeleteTest, DeletesTheCurrentLink) {
  const DeleteCase& c = Param();
  Agent(11);
  ui.ExpectModal("F_Entidade2_Representante", [&](TForm& f) {
    agent_->qryRepresentante->Edit();
    agent_->qryRepresentante->FieldByName("PERCENTUAL_LIMITE_PEDIDO")->SetAsString("33");
    ui.ExpectDialog(c.pergunta, mrYes);
    agent_->ExcluiClick(ListaDe(*agent_, c.lista));
    EXPECT_EQ(c.depois, Count(c.contagem));
    EXPECT_EQ(c.depois, ListaDe(*agent_, c.lista).query->RecordCount());
    EXPECT_EQ(c.preambulo ? "33" : "15",
              Text("select percentual_limite_pedido from korva_fin.representante where codigo_representante = 1"));
    ui.ExpectDialog("Deseja gravar os dados?", c.preambulo ? IDYES : IDNO);
    // One criterion left of company 1: the close asks for 100 % first.
    if (std::string(c.name) == "CommissionCriteria") {
      ui.ExpectDialog("O Percentual Pagamento não pode ser menor que 100%", mrOk);
      ClickOn(f, "B_Sair");
      Run("update korva_fin.criterio_pagamento_comissao set percentual_pagamento = 100 where codigo_representante = 1");
    }
    ClickOn(f, "B_Sair");
  });
  agent_->ShowModal();
  EXPECT_EQ(std::string(c.name) == "Regions", agent_->Excluiu_Regiao_Representante);
}

struct LookupCase {
  const char* name;
  const char* lista;
  const char* contagem;
  int depois;
  int oferecidas;        // rows the lookup offers
  const char* preparo = nullptr;  // run first (null: nothing)
};

const LookupCase kLookups[] = {
    {"PriceTables", "Q_Tabela_Preco",
     "select count(*) from korva_ven.tabela_preco_representante where codigo_representante = 1 "
     "and sequencial_tabela_preco = 1",
     // only table 1 on offer: the customer types' demo adds tables 8501 to 8504
     1, 1, "delete from korva_ven.tabela_preco where sequencial_tabela_preco > 8500"},
    {"PaymentTerms", "Q_Condicao_Pagamento",
     "select count(*) from korva_ven.condicao_pagamento_repres where codigo_representante = 1 "
     "and sequencial_condicao_pagamento = 3",
     1, 1},
    {"Quotas", "Q_Cota",
     "select count(*) from korva_ven.cota_venda_representante where codigo_representante = 1 and id_cota_venda = 2", 1, 1},
    {"SalesTeam", "Q_AgenteVendedor",
     "select count(*) from korva_fin.agente_vendedor where codigo_representante = 1 and codigo_vendedor <> 2", 1, 3},
};

class AgentLookupAddTest : public AgentTableTest<LookupCase> {};
AGENT_TABLE_SUITE(AgentLookupAddTest, kLookups);

// The lookup offers only what is not linked yet (and no cancelled table);
// the row chosen is linked.
TEST_P(AgentLookupAddTest, LinksTheRowChosen) {
  const LookupCase& c = Param();
  if (c.preparo) Run(c.preparo);
  Agent(11);
  Session([&](TForm&) {
    ui.ExpectModal("F_PesquisaGlobal2", [&](TForm& l) {
      ClickOn(l, "B_Pesquisa");
      EXPECT_EQ(c.oferecidas, static_cast<TF_PesquisaGlobal2&>(l).Query->RecordCount());
      ClickOn(l, "B_OK");
    });
    agent_->AdicionaClick(ListaDe(*agent_, c.lista));
  }, IDYES);
  EXPECT_EQ(c.depois, Count(c.contagem));
}

class AgentListsTest : public AgentEngineTest {};
AGENT_SUITE(AgentListsTest);

// The dialogs: a line added by code (an already linked code refused on
// leaving the field), a linked line's discount changed without that
// refusal, a species left empty refused, a region by sector, a substitute of
// another type refused, a criterion whose party is no supplier refused.
TEST_P(AgentListsTest, DialogsAddAndModify) {
  Agent(11);
  Session([&](TForm&) {
    TF_Entidade2_Representante& a = *agent_;
    ui.ExpectModal("F_Entidade2_Representante_Detalhe_Linha", [&](TForm& d) {
      TypeInto(d, "dbeCODIGO_LINHA", "10");
      ui.ExpectDialog("Linha não cadastrada ou já vinculada ao agente!", mrOk);
      Leave(d, "dbeDESCONTO");
      TypeInto(d, "dbeCODIGO_LINHA", "30");
      Leave(d, "dbeDESCONTO");
      EXPECT_EQ("Miúdos", DisplayedText(d, "txtDESCRICAO_LINHA"));
      TypeInto(d, "dbeDESCONTO", "3");
      ClickOn(d, "B_Grava");
    });
    a.AdicionaClick(a.Lista("Q_Linha"));
    EXPECT_EQ(1, Count("select count(*) from korva_ven.linha_representante where codigo_representante = 1 "
                       "and sequencial_linha = 3 and desconto = 3 and principal is null"));
    ASSERT_TRUE(a.Lista("Q_Linha").query->Locate("CODIGO_LINHA", Variant("10")));
    ui.ExpectModal("F_Entidade2_Representante_Detalhe_Linha", [&](TForm& d) {
      TypeInto(d, "dbeDESCONTO", "5");
      Leave(d, "dbeCODIGO_LINHA");
      ClickOn(d, "B_Grava");
    });
    a.ModificaClick(a.Lista("Q_Linha"));
    EXPECT_EQ("5", Text("select desconto from korva_ven.linha_representante where sequencial_linha_representante = 1"));

    ui.ExpectModal("F_Entidade2_Representante_Detalhe_Especie_Cobranca", [&](TForm& d) {
      ui.ExpectDialog("Espécie Cobrança não Cadastrada !", mrOk);
      Leave(d, "dbePEDIDO_MINIMO");
      ui.ExpectDialog("Deseja gravar os dados?", IDNO);
      ClickOn(d, "B_Sair");
    });
    a.AdicionaClick(a.Lista("Q_Especie_Pagamento"));
    EXPECT_EQ(1, Count("select count(*) from korva_fin.especie_cobranca_repres where codigo_representante = 1"));

    ui.ExpectModal("F_Entidade2_Representante_Detalhe_Regiao", [&](TForm& d) {
      TypeInto(d, "dbeSEQUENCIAL_SETOR_VENDA", "1");
      Leave(d, "dbeSEQUENCIAL_REGIAO_VENDA");
      TypeInto(d, "dbeSEQUENCIAL_REGIAO_VENDA", "4");
      Leave(d, "dbeSEQUENCIAL_SETOR_VENDA");
      EXPECT_EQ("Entorno do DF", DisplayedText(d, "txtNOME_REGIAO"));
      ClickOn(d, "B_Grava");
    });
    a.AdicionaClick(a.Lista("Q_Regiao_Venda"));
    EXPECT_EQ(1, Count("select count(*) from korva_fin.regiao_representante where codigo_representante = 1 "
                       "and sequencial_regiao_venda = 4"));

    ui.ExpectModal("F_Entidade2_Representante_Detalhe_Suplente", [&](TForm& d) {
      TypeInto(d, "dbeCODIGO_SUPLENTE", "2");
      ui.ExpectDialog("Suplente Inválido !", mrOk);
      EXPECT_THROW(Leave(d, "dbeDATA_INICIAL"), std::exception);  // the focus stays in the code
      ui.ExpectDialog("Dados alterados", mrNo);
      ClickOn(d, "B_Sair");
    });
    a.AdicionaClick(a.Lista("Q_Suplente"));
    EXPECT_EQ(1, Count("select count(*) from korva_fin.suplente where codigo_representante = 1"));

    ui.ExpectModal("F_CriterioPagamentoComissao", [&](TForm& d) {
      for (const auto& [campo, valor] : {std::pair{"dbeCODIGO_EMPRESA", "1"}, std::pair{"dbeCODIGO_ESPECIE", "DP"},
                                         std::pair{"dbeCODIGO_ENTIDADE", "3001"}}) {
        TypeInto(d, campo, valor);
        Leave(d, "dbePERCENTUAL_PAGAMENTO");
      }
      TypeInto(d, "dbePERCENTUAL_PAGAMENTO", "10");
      ui.ExpectDialog("Entidade não cadastrada como Fornecedor!", mrOk);
      ClickOn(d, "B_Grava");
      ui.ExpectDialog("Dados alterados", mrNo);
      ClickOn(d, "B_Sair");
    });
    a.AdicionaClick(a.Lista("Q_PagamentoComissao"));
    EXPECT_EQ(2, Count("select count(*) from korva_fin.criterio_pagamento_comissao where codigo_representante = 1"));
  }, IDYES);
}

// Deleting from an empty category list says so; the lot is added while the
// agent has none, and its add is enabled again when it goes.
TEST_P(AgentListsTest, EmptyCategoriesAndTheOrderNumberLot) {
  Run("delete from korva_ven.categoria_pedido_representante where codigo_representante = 1");
  Agent(11);
  Session([&](TForm&) {
    TF_Entidade2_Representante& a = *agent_;
    ui.ExpectDialog("Não existe nenhum registro para ser excluído!", IDOK);
    a.ExcluiClick(a.Lista("Q_Categoria_Pedido"));
    TListaAgente& lote = a.Lista("Q_Numeracao_Pedidos");
    EXPECT_FALSE(a.b_adiciona_pedidos->Enabled());
    ui.ExpectDialog("Deseja excluir registro?", mrYes);
    a.ExcluiClick(lote);
    EXPECT_TRUE(a.b_adiciona_pedidos->Enabled());
    a.AdicionaClick(lote);
    lote.query->FieldByName("SEQUENCIAL_GRUPO")->SetAsString("200");
    lote.query->FieldByName("VALOR_LIMITE")->SetAsString("1000");
    lote.query->Post();
    EXPECT_FALSE(a.b_adiciona_pedidos->Enabled());
  }, IDYES);
  EXPECT_EQ("200", Text("select sequencial_grupo from korva_ven.pedido_controle_numero where codigo_representante = 1"));
}

// On a party without an agent row the first list operation saves the agent
// under the party's code, and the links carry that code.
TEST_P(AgentListsTest, FirstListOperationSavesANewAgent) {
  Agent(5003);
  Session([&](TForm&) {
    ui.ExpectDialog("Confirma a inclusão de todas as linhas?", mrYes);
    agent_->AdicionarTodasClick(agent_->Lista("Q_Linha"));
  }, IDYES);
  EXPECT_EQ(1, Count("select count(*) from korva_fin.representante where codigo_representante = 5003 "
                     "and id_entidade = 5003"));
  EXPECT_EQ(3, Count("select count(*) from korva_ven.linha_representante where codigo_representante = 5003"));
}

// A link that fails half-way through "Adicionar Todas" takes the others back.
TEST_P(AgentListsTest, AddAllFailingHalfWayLeavesNothing) {
  Run("insert into korva_ven.linha_representante (sequencial_linha_representante, codigo_representante, "
      "sequencial_linha) values (102, 99, 1)");  // the second key the sequence gives is taken
  Agent(5003);
  Session([&](TForm& f) {
    SelectPage(f, "PageControl1", "Preferências");
    SelectPage(f, "PageControl2", "Linhas");
    ui.ExpectDialog("Confirma a inclusão de todas as linhas?", mrYes);
    ui.ExpectModal("F_Erro", [](TForm& erro) { ClickOn(erro, "SpeedButton1"); });
    ClickOn(f, "b_todas_Q_Linha");
    EXPECT_EQ(0, agent_->Lista("Q_Linha").query->RecordCount());
  }, IDNO);
  EXPECT_EQ(0, Count("select count(*) from korva_ven.linha_representante where codigo_representante = 5003"));
}

}  // namespace

namespace {

// A click on a column title orders the list by that column, both ways.
TEST_P(AgentListsTest, TitleClickOrdersTheList) {
  Agent(11);
  Session([&](TForm& f) {
    SelectPage(f, "PageControl1", "Preferências");
    SelectPage(f, "PageControl2", "Linhas");
    TQuery* q = agent_->Lista("Q_Linha").query;
    auto primeira = [q] {
      q->First();
      return q->FieldByName("DESCRICAO_LINHA")->AsString();
    };
    ClickTitle(f, "grdLinha", "DESCRICAO_LINHA");
    const std::string uma = primeira();
    ClickTitle(f, "grdLinha", "DESCRICAO_LINHA");
    const std::string outra = primeira();
    EXPECT_NE(uma, outra);
    EXPECT_EQ(2, q->RecordCount());
  });
}

}  // namespace

namespace {

// Amounts, percentages and dates as the lists show them, and an amount typed
// with a decimal comma in a dialog is stored as typed.
TEST_P(AgentListsTest, FieldsShowTheirFormats) {
  Agent(11);
  Session([&](TForm&) {
    TF_Entidade2_Representante& a = *agent_;
    struct Formato {
      const char* lista;
      const char* campo;
      const char* texto;  // of the first row
    };
    for (const Formato& c : {Formato{"Q_Numeracao_Pedidos", "VALOR_LIMITE", "50.000,00"},
                             Formato{"Q_Especie_Pagamento", "PEDIDO_MINIMO", "500,00"},
                             Formato{"Q_Suplente", "DATA_INICIAL", "01/07/2024"},
                             Formato{"Q_PagamentoComissao", "PERCENTUAL_TOTAL", "100,00"}}) {
      TQuery* q = a.Lista(c.lista).query;
      q->First();
      EXPECT_EQ(c.texto, q->FieldByName(c.campo)->DisplayText()) << c.lista << "." << c.campo;
    }
    EXPECT_EQ("15,00", a.qryRepresentante->FieldByName("PERCENTUAL_LIMITE_PEDIDO")->DisplayText());

    ASSERT_TRUE(a.Lista("Q_Linha").query->Locate("CODIGO_LINHA", Variant("10")));
    ui.ExpectModal("F_Entidade2_Representante_Detalhe_Linha", [&](TForm& d) {
      EXPECT_EQ("2,00", DisplayedText(d, "dbeDESCONTO"));
      TypeInto(d, "dbeDESCONTO", "1234,5");
      ClickOn(d, "B_Grava");
    });
    a.ModificaClick(a.Lista("Q_Linha"));
    ASSERT_TRUE(a.Lista("Q_Linha").query->Locate("CODIGO_LINHA", Variant("10")));
    EXPECT_EQ("1.234,50", a.Lista("Q_Linha").query->FieldByName("DESCONTO")->DisplayText());
  }, IDYES);
  EXPECT_EQ(1, Count("select count(*) from korva_ven.linha_representante where sequencial_linha_representante = 1 "
                     "and desconto = 1234.5"));
}

// The quota grid's pop-up menu: Insert adds through the lookup, Ctrl+Del
// deletes with the question.
TEST_P(AgentListsTest, QuotaGridMenu) {
  Run("update korva_fis.empresa set ramo_atividade = 'OUTR' where codigo_empresa = 1");
  Agent(11);
  Session([&](TForm& f) {
    SelectPage(f, "PageControl1", "Preferências");
    SelectPage(f, "PageControl2", "Cotas");
    ui.ExpectModal("F_PesquisaGlobal2", [&](TForm& l) {
      ClickOn(l, "B_Pesquisa");
      ClickOn(l, "B_OK");
    });
    PressKeyOn(f, "grdCota", VK_INSERT);
    EXPECT_EQ(2, agent_->Lista("Q_Cota").query->RecordCount());
    ui.ExpectDialog("Deseja excluir registro?", mrYes);
    PressKeyOn(f, "grdCota", VK_DELETE, ssCtrl);
    EXPECT_EQ(1, agent_->Lista("Q_Cota").query->RecordCount());
  }, IDYES);
  EXPECT_EQ(1, Count("select count(*) from korva_ven.cota_venda_representante where codigo_representante = 1"));
}

// A substitute is added and changed without saving the agent record being
// edited (its close question still comes); on a party without an agent row
// the add saves the new agent first.
TEST_P(AgentListsTest, SubstituteSavesOnlyANewAgent) {
  Agent(11);
  Session([&](TForm&) {
    TF_Entidade2_Representante& a = *agent_;
    a.qryRepresentante->Edit();
    a.qryRepresentante->FieldByName("PERCENTUAL_LIMITE_PEDIDO")->SetAsString("33");
    auto sai_sem_gravar = [&](TForm& d) {
      ui.ExpectDialog("Dados alterados", mrNo);
      ClickOn(d, "B_Sair");
    };
    ui.ExpectModal("F_Entidade2_Representante_Detalhe_Suplente", sai_sem_gravar);
    a.AdicionaClick(a.Lista("Q_Suplente"));
    ui.ExpectModal("F_Entidade2_Representante_Detalhe_Suplente", [&](TForm& d) { ClickOn(d, "B_Sair"); });
    a.ModificaClick(a.Lista("Q_Suplente"));
    EXPECT_EQ("15", Text("select percentual_limite_pedido from korva_fin.representante where codigo_representante = 1"));
  }, IDNO);

  Agent(5003);
  Session([&](TForm&) {
    ui.ExpectModal("F_Entidade2_Representante_Detalhe_Suplente", [&](TForm& d) {
      ui.ExpectDialog("Dados alterados", mrNo);
      ClickOn(d, "B_Sair");
    });
    agent_->AdicionaClick(agent_->Lista("Q_Suplente"));
    EXPECT_EQ(1, Count("select count(*) from korva_fin.representante where codigo_representante = 5003"));
  }, IDYES);
}

}  // namespace

namespace {

// The dialogs' lookups, each in its own lookup dialog, offer what is not
// linked yet: the region's sectors (a sector whose regions are all linked is
// left out, one without regions is offered) and the sector's regions, the
// substitutes of type "P", the active order categories.
TEST_P(AgentListsTest, DialogLookupsOfferWhatIsNotLinkedYet) {
  Run("insert into korva_fin.regiao_representante (sequencial_regiao_representant, sequencial_regiao_venda, "
      "codigo_representante) values (90, 4, 1)");
  const int64_t suplentes = Count(
      "select count(*) from korva_fin.representante r where r.tipo_agente = 'P' and not exists (select 1 "
      "from korva_fin.suplente s where s.codigo_suplente = r.codigo_representante and s.codigo_representante = 1)");
  const int64_t categorias = Count(
      "select count(*) from korva_ven.categoria_pedido c where c.ativa = 1 and not exists (select 1 "
      "from korva_ven.categoria_pedido_representante x where x.sequencial_categoria_pedido = "
      "c.sequencial_categoria_pedido and x.codigo_representante = 1)");
  Agent(11);
  Session([&](TForm&) {
    TF_Entidade2_Representante& a = *agent_;
    ui.ExpectModal("F_Entidade2_Representante_Detalhe_Regiao", [&](TForm& d) {
      ui.ExpectModal("F_PesquisaGlobal", [&](TForm& l) {
        TQuery* q = static_cast<TF_PesquisaGlobal&>(l).Query;
        EXPECT_EQ(2, q->RecordCount());  // Minas Gerais, Setor Norte
        q->First();
        EXPECT_EQ("Minas Gerais", q->Fields(0)->AsString());
        ClickOn(l, "B_OK");
      });
      ClickOn(d, "btnSEQUENCIAL_SETOR_VENDA");
      EXPECT_EQ("Minas Gerais", DisplayedText(d, "txtNOME_SETOR"));
      ui.ExpectModal("F_PesquisaGlobal", [&](TForm& l) {
        EXPECT_EQ(1, static_cast<TF_PesquisaGlobal&>(l).Query->RecordCount());
        ClickOn(l, "B_OK");
      });
      ClickOn(d, "btnSEQUENCIAL_REGIAO_VENDA");
      EXPECT_EQ("Triângulo Mineiro", DisplayedText(d, "txtNOME_REGIAO"));
      ClickOn(d, "B_Grava");
    });
    a.AdicionaClick(a.Lista("Q_Regiao_Venda"));
    EXPECT_EQ(1, Count("select count(*) from korva_fin.regiao_representante where codigo_representante = 1 "
                       "and sequencial_regiao_venda = 2"));

    struct Pesquisa {
      const char* lista;
      const char* dialogo;
      const char* botao;
      const char* pesquisa;
      int64_t oferecidas;
    };
    for (const Pesquisa& p :
         {Pesquisa{"Q_Suplente", "F_Entidade2_Representante_Detalhe_Suplente", "btnCODIGO_SUPLENTE", "F_PesquisaGlobal",
                   suplentes},
          Pesquisa{"Q_Categoria_Pedido", "F_Entidade2_RepresentanteCateg", "btnSEQUENCIAL_CATEGORIA_PEDIDO",
                   "F_PesquisaGlobal5", categorias}}) {
      ui.ExpectModal(p.dialogo, [&](TForm& d) {
        ui.ExpectModal(p.pesquisa, [&](TForm& l) {
          TQuery* q = std::string(p.pesquisa) == "F_PesquisaGlobal" ? static_cast<TF_PesquisaGlobal&>(l).Query
                                                                    : static_cast<TF_PesquisaGlobal5&>(l).Query;
          EXPECT_EQ(p.oferecidas, q->RecordCount()) << p.lista;
          ClickOn(l, "B_Cancela");
        });
        ClickOn(d, p.botao);
        ui.ExpectDialog("Dados alterados", mrNo);
        ClickOn(d, "B_Sair");
      });
      a.AdicionaClick(a.Lista(p.lista));
    }
  }, IDYES);
}

}  // namespace

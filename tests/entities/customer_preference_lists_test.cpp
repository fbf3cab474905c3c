// The customer form's seven preference lists over the demo database, on both
// engines: customer 1001 (party 1) has two species (bank collection its
// default), one instruction, the line 10 refusing SIF 3301 and 1290, the label
// 31 (and 33, of an inactive layout), categories 1 (default) and 4 (inactive
// since), the price table 20 (its default) and the supermarket CNAE, which
// resells; customer 1002 (party 2) has none of them; 1004 (party 4) is of a type that
// imposes a standard price table. The lists as a table of add, change and
// delete; the species, price-table and final-consumer rules; the handlers'
// own button checks; the master's "No" taking every write back.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../agents/agents_fixture.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "platform/forms/grids.h"
#include "platform/forms/scripted_controls.h"
#include "registry/customers/cliente_abas.h"
#include "registry/customers/cliente_preferencias_listas.h"
#include "registry/customers/entidade2_cliente.h"
#include "tests/support/master_close.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

template <class Base>
class ListsFixture : public Base {
 protected:
  void TearDown() override {
    cliente_.reset();
    Base::TearDown();
  }
  TF_Entidade2_Cliente& Customer(int64_t id) {
    this->Master(id);
    cliente_.reset(NewForm<TF_Entidade2_Cliente>(LibraryApplication(), this->master));
    return *cliente_;
  }
  TClientePreferenciasListas& Lists() { return *cliente_->abas->preferenciasListas; }
  // Shows the customer form on "Preferências", runs `steps` and leaves,
  // declining a pending save of the record.
  void Session(const std::function<void(TForm&)>& steps) {
    this->ui.ExpectModal("F_Entidade2_Cliente", [&](TForm& f) {
      SelectPage(f, "PageControl1", "Preferências");
      steps(f);
      if (cliente_->Editando()) this->ui.ExpectDialog("Deseja gravar os dados?", IDNO);
      ClickOn(f, "B_Sair");
    });
    cliente_->ShowModal();
  }
  // The grid as stored: its lists read again first.
  Rows Stored(const char* grade) {
    Lists().Abre(false);
    return FindControl<TDBGrid>(*cliente_, grade).Rows();
  }
  std::string Consumidor(int codigo) {
    return this->Text("select consumidor_final from korva_fin.cliente where codigo_cliente = " +
                      std::to_string(codigo));
  }

  std::unique_ptr<TF_Entidade2_Cliente> cliente_;
};

// ---- The seven lists: as shown, and one change each --------------------------------------------

struct ListCase {
  const char* name;
  const char* page;   // the nested page
  const char* grade;  // its grid
  std::function<void(TForm&, ScriptedUserInterface&)> acao;
  Rows linhas;  // the grid once the list is read again
};

// Picks row `valor` of column `coluna` in the lookup and answers OK.
void Escolhe(ScriptedUserInterface& ui, const char* dialogo, const char* coluna, const Variant& valor) {
  ui.ExpectModal(dialogo, [coluna, valor](TForm& l) {
    ChooseRow(l, "DBGrid1", coluna, valor);
    ClickOn(l, "B_OK");
  });
}

const ListCase kLists[] = {
    {"especies_como_estao", "Espécie Cobrança", "DBGrid7", {},
     {{"2", "Cheque", "Cheque-Pré", "Não"}, {"1", "Cobrança bancária", "Cobrança", "Sim"}}},
    {"especie_adiciona", "Espécie Cobrança", "DBGrid7",
     [](TForm& f, ScriptedUserInterface& ui) {
       ui.ExpectModal("F_Entidade2_Cliente_Detalhe_Especie_Cobranca", [](TForm& d) {
         TypeInto(d, "DBEdit3", "3");
         ClickOn(d, "B_Grava");
       });
       ClickOn(f, "SpeedButton11");
     },
     {{"2", "Cheque", "Cheque-Pré", "Não"}, {"1", "Cobrança bancária", "Cobrança", "Sim"},
      {"3", "Dinheiro", "À Vista", "Não"}}},
    {"especie_modifica_pela_grade", "Espécie Cobrança", "DBGrid7",
     [](TForm& f, ScriptedUserInterface& ui) {
       ChooseRow(f, "DBGrid7", 1);
       ui.ExpectModal("F_Entidade2_Cliente_Detalhe_Especie_Cobranca", [](TForm& d) {
         TypeInto(d, "DBEdit3", "3");
         ClickOn(d, "B_Grava");
       });
       DoubleClickOn(f, "DBGrid7");
     },
     {{"1", "Cobrança bancária", "Cobrança", "Sim"}, {"3", "Dinheiro", "À Vista", "Não"}}},
    {"especie_exclui", "Espécie Cobrança", "DBGrid7",
     [](TForm& f, ScriptedUserInterface& ui) {
       ChooseRow(f, "DBGrid7", 2);
       ui.ExpectDialog("Deseja excluir registro?", IDYES);
       ClickOn(f, "MenuItem3");
     },
     {{"2", "Cheque", "Cheque-Pré", "Não"}}},
    {"instrucao_adiciona", "Instrução Cobrança", "DBGrid6",
     [](TForm& f, ScriptedUserInterface& ui) {
       ui.ExpectModal("F_Entidade2_Cliente_Itens_Instrucao_Cobranca", [](TForm& d) {
         TypeInto(d, "DBEdit3", "2");
         ClickOn(d, "B_Grava");
       });
       ClickOn(f, "SpeedButton7");
     },
     {{"1", "Protestar após o prazo", "5 dias úteis"}, {"2", "Cobrar juros de mora", ""}}},
    {"instrucao_modifica", "Instrução Cobrança", "DBGrid6",
     [](TForm& f, ScriptedUserInterface& ui) {
       ui.ExpectModal("F_Entidade2_Cliente_Itens_Instrucao_Cobranca", [](TForm& d) {
         TypeInto(d, "DBEdit5", "10 dias corridos");
         ClickOn(d, "B_Grava");
       });
       ClickOn(f, "SpeedButton9");
     },
     {{"1", "Protestar após o prazo", "10 dias corridos"}}},
    {"instrucao_exclui_nao", "Instrução Cobrança", "DBGrid6",
     [](TForm& f, ScriptedUserInterface& ui) {
       ui.ExpectDialog("Deseja excluir registro?", IDNO);
       ClickOn(f, "SpeedButton10");
     },
     {{"1", "Protestar após o prazo", "5 dias úteis"}}},
    {"linha_adiciona", "Preferências por Linha de Produto", "DBGrid_Linha",
     [](TForm& f, ScriptedUserInterface& ui) {
       ui.ExpectModal("F_Entidade2_ClienteLinha", [](TForm& d) {
         TypeInto(d, "dbCodigoLinha", "20");
         TypeInto(d, "dbLimiteProducao", "15");
         ClickOn(d, "b_addRestricao");
         TDataSet* r = GridDataSet(d, "cxGrid");
         r->FieldByName("CODIGO_SIF")->SetAsString("77");
         ClickOn(d, "B_Grava");
       });
       ClickOn(f, "B_Adiciona_linha");
     },
     {{"10", "Resfriados a vácuo", "20", "1290, 3301"}, {"20", "Congelados", "15", "77"}}},
    {"linha_modifica", "Preferências por Linha de Produto", "DBGrid_Linha",
     [](TForm& f, ScriptedUserInterface& ui) {
       ui.ExpectModal("F_Entidade2_ClienteLinha", [](TForm& d) {
         TypeInto(d, "dbLimiteProducao", "45");
         ClickOn(d, "B_Grava");
       });
       DoubleClickOn(f, "DBGrid_Linha");
     },
     {{"10", "Resfriados a vácuo", "45", "1290, 3301"}}},
    {"linha_exclui", "Preferências por Linha de Produto", "DBGrid_Linha",
     [](TForm& f, ScriptedUserInterface& ui) {
       ui.ExpectDialog("Deseja excluir registro?", IDYES);
       ClickOn(f, "B_Exclui_Linha");
     },
     {}},
    {"etiqueta_adiciona", "Modelo Etiqueta", "DBGrid_Etiqueta",
     [](TForm& f, ScriptedUserInterface& ui) {
       ui.ExpectModal("F_PesquisaGlobal", [](TForm& l) {
         // Neither the model the customer has (31) nor an inactive one (33).
         TDataSet* d = GridDataSet(l, "DBGrid1");
         ASSERT_EQ(1, d->RecordCount());
         EXPECT_EQ("32", d->Fields(0)->AsString());
         ClickOn(l, "B_OK");
       });
       ClickOn(f, "B_AdicionaEtiqueta");
     },
     {{"31", "Etiqueta caixa 100x150"}, {"32", "Etiqueta com código EAN"}}},
    {"etiqueta_exclui", "Modelo Etiqueta", "DBGrid_Etiqueta",
     [](TForm& f, ScriptedUserInterface& ui) {
       ui.ExpectDialog("Deseja excluir registro?", IDYES);
       ClickOn(f, "Exclui8");
     },
     {}},
    {"categoria_adiciona", "Categoria Pedido", "DBGrid14",
     [](TForm& f, ScriptedUserInterface& ui) {
       ui.ExpectModal("F_Entidade2_ClienteCateg", [](TForm& d) {
         TypeInto(d, "dbSequencialCateg", "2");
         ClickOn(d, "B_Grava");
       });
       ClickOn(f, "B_AdicionaCategoria");
     },
     {{"1", "Venda mercado interno", "Sim"}, {"2", "Venda interestadual", ""}, {"4", "Venda a prazo (antiga)", ""}}},
    // A deactivated category kept as it is is not checked again.
    {"categoria_inativa_modificada_sem_mudar", "Categoria Pedido", "DBGrid14",
     [](TForm& f, ScriptedUserInterface& ui) {
       ChooseRow(f, "DBGrid14", 2);
       ui.ExpectModal("F_Entidade2_ClienteCateg", [](TForm& d) {
         ClickOn(d, "ckDefault");
         ClickOn(d, "B_Grava");
       });
       ClickOn(f, "B_ModificaCategoria");
     },
     {{"1", "Venda mercado interno", "Sim"}, {"4", "Venda a prazo (antiga)", "Sim"}}},
    {"categoria_exclui", "Categoria Pedido", "DBGrid14",
     [](TForm& f, ScriptedUserInterface& ui) {
       ui.ExpectDialog("Deseja excluir registro?", IDYES);
       ClickOn(f, "MenuItem14");
     },
     {{"4", "Venda a prazo (antiga)", ""}}},
    {"tabela_adiciona", "Tabela Preço", "cxGridTabelaPreco",
     [](TForm& f, ScriptedUserInterface& ui) {
       Escolhe(ui, "F_PesquisaGlobal5", "Código", Variant(10.0));
       ClickOn(f, "btnAdicionaTabelaPreco");
     },
     {{"10", "Pauta fiscal 2024", "Não"}, {"20", "Tabela atacado março/2024", "Sim"}}},
    {"tabela_exclui", "Tabela Preço", "cxGridTabelaPreco",
     [](TForm& f, ScriptedUserInterface& ui) {
       ui.ExpectDialog("Deseja excluir registro?", IDYES);
       ClickOn(f, "btnExcluiTabelaPreco");
     },
     {}},
    {"cnae_adiciona", "CNAE", "CXG_CNAE",
     [](TForm& f, ScriptedUserInterface& ui) {
       Escolhe(ui, "F_PesquisaGlobal5", "Código", Variant(std::string("5611-2/01")));
       ClickOn(f, "B_AddCNAE");
     },
     {{"4711-3/02",
       "Comércio varejista de mercadorias em geral, com predominância de produtos alimentícios - supermercados",
       "Sim"},
      {"5611-2/01", "Restaurantes e similares", "Não"}}},
    {"cnae_exclui", "CNAE", "CXG_CNAE",
     [](TForm& f, ScriptedUserInterface& ui) {
       ui.ExpectDialog("Deseja excluir o registro?", IDYES);
       ClickOn(f, "B_ExcluiCNAE");
     },
     {}},
};

using CustomerPreferenceListCase = ListsFixture<AgentTableTest<ListCase>>;

TEST_P(CustomerPreferenceListCase, OneChangeWrittenAtOnce) {
  const ListCase& c = Param();
  Customer(1);
  Session([&](TForm& f) {
    SelectPage(f, "PgCtrl_Preferencias", c.page);
    if (c.acao) c.acao(f, ui);
    EXPECT_EQ(c.linhas, Stored(c.grade));
  });
}

AGENT_TABLE_SUITE(CustomerPreferenceListCase, kLists);

using CustomerPreferenceListsTest = ListsFixture<AgentEngineTest>;

// ---- Collection species: one default, and only one that may be ---------------------------------

TEST_P(CustomerPreferenceListsTest, SpeciesDefaultRules) {
  Customer(1);
  Session([&](TForm& f) {
    SelectPage(f, "PgCtrl_Preferencias", "Espécie Cobrança");
    // A species that may not be a default is refused; the form stays open on the row.
    ui.ExpectModal("F_Entidade2_Cliente_Detalhe_Especie_Cobranca", [&](TForm& d) {
      TypeInto(d, "DBEdit3", "3");
      ClickOn(d, "DBCheckBox1");
      ui.ExpectDialog("A Espécie de cobrança 3 - Dinheiro, não possui permissão para ser utilizada como padrão! "
                      "Por favor, verifique!",
                      IDOK);
      ClickOn(d, "B_Grava");
      EXPECT_TRUE(d.Visible());
      EXPECT_EQ(dsInsert, Lists().Q_Especie_Cobranca->State());
      ui.ExpectDialog("Deseja gravar os dados?", IDNO);
      ClickOn(d, "B_Sair");
    });
    ClickOn(f, "SpeedButton11");
    // A second default: the warning, the row back in edit, the form open; left unsaved, nothing changes.
    ChooseRow(f, "DBGrid7", "ID_ESPECIE_COBRANCA", Variant(2.0));
    ui.ExpectModal("F_Entidade2_Cliente_Detalhe_Especie_Cobranca", [&](TForm& d) {
      ClickOn(d, "DBCheckBox1");
      ui.ExpectDialog("ATENÇÃO: É permitido informar apenas 1 (uma) Espécie de Cobrança como padrão!", IDOK);
      ClickOn(d, "B_Grava");
      EXPECT_TRUE(d.Visible());
      EXPECT_EQ(dsEdit, Lists().Q_Especie_Cobranca->State());
      EXPECT_EQ(2, Lists().Q_Especie_Cobranca->FieldByName("ID_ESPECIE_COBRANCA")->AsInteger());
      ui.ExpectDialog("Deseja gravar os dados?", IDNO);
      ui.ExpectDialog("Dados alterados. Deseja gravar o registro?", IDNO);
      ClickOn(d, "B_Sair");
    });
    ClickOn(f, "SpeedButton12");
    EXPECT_FALSE(Lists().Q_Especie_Cobranca->UpdatesPending());
    EXPECT_EQ((Rows{{"2", "Cheque", "Cheque-Pré", "Não"}, {"1", "Cobrança bancária", "Cobrança", "Sim"}}),
              Stored("DBGrid7"));
    // Once the old default is unticked, the other may be the default.
    ChooseRow(f, "DBGrid7", "ID_ESPECIE_COBRANCA", Variant(1.0));
    ui.ExpectModal("F_Entidade2_Cliente_Detalhe_Especie_Cobranca", [&](TForm& d) {
      ClickOn(d, "DBCheckBox1");
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "SpeedButton12");
    ChooseRow(f, "DBGrid7", "ID_ESPECIE_COBRANCA", Variant(2.0));
    ui.ExpectModal("F_Entidade2_Cliente_Detalhe_Especie_Cobranca", [&](TForm& d) {
      ClickOn(d, "DBCheckBox1");
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "SpeedButton12");
    EXPECT_EQ((Rows{{"2", "Cheque", "Cheque-Pré", "Sim"}, {"1", "Cobrança bancária", "Cobrança", "Não"}}),
              Stored("DBGrid7"));
  });
}

// The species form opens only over a saved customer: a save refused by the
// record's checks opens nothing.
TEST_P(CustomerPreferenceListsTest, SpeciesFormOnlyAfterTheCustomerIsSaved) {
  Customer(1);
  Session([&](TForm& f) {
    SelectPage(f, "PgCtrl_Preferencias", "Espécie Cobrança");
    cliente_->qryCliente->Edit();
    cliente_->qryCliente->FieldByName("CODIGO_TIPO_CLIENTE")->SetAsString("99");
    ui.ExpectDialog("Tipo de Cliente não cadastrado!", IDOK);
    ClickOn(f, "SpeedButton11");
    EXPECT_TRUE(ui.ModalForms().size() == 1u) << ui.ModalForms().back();  // the customer form alone
    EXPECT_EQ(2, Count("select count(*) from korva_fin.especie_cobranca_cliente where codigo_cliente = 1001"));
  });
}

// ---- Price tables ----------------------------------------------------------------------------

TEST_P(CustomerPreferenceListsTest, PriceTableDefaultRules) {
  Customer(2);  // 1002: no price table yet
  Session([&](TForm& f) {
    SelectPage(f, "PgCtrl_Preferencias", "Tabela Preço");
    Escolhe(ui, "F_PesquisaGlobal5", "Código", Variant(20.0));
    ClickOn(f, "btnAdicionaTabelaPreco");
    Escolhe(ui, "F_PesquisaGlobal5", "Código", Variant(10.0));
    ClickOn(f, "btnAdicionaTabelaPreco");
    const Rows duas{{"10", "Pauta fiscal 2024", "Não"}, {"20", "Tabela atacado março/2024", "Sim"}};
    EXPECT_EQ(duas, Stored("cxGridTabelaPreco"));
    // A second default is refused and the click undone.
    auto& grade = FindControl<TDBGrid>(f, "cxGridTabelaPreco");
    ui.ExpectDialog("Atenção! Marque somente uma tabela de preço como padrão!", IDOK);
    grade.UserCellClick(1, 2);
    EXPECT_EQ("Não", grade.Rows()[0][2]);
    EXPECT_EQ(duas, Stored("cxGridTabelaPreco"));
    // Unticking the default, then ticking the other, is written at once.
    grade.UserCellClick(2, 2);
    grade.UserCellClick(1, 2);
    EXPECT_EQ((Rows{{"10", "Pauta fiscal 2024", "Sim"}, {"20", "Tabela atacado março/2024", "Não"}}),
              Stored("cxGridTabelaPreco"));
  });
}

// With decentralised tables only the company's own are offered, and the
// table of that number of the company is the one linked.
TEST_P(CustomerPreferenceListsTest, DecentralisedPriceTablesOfTheCompany) {
  Run("update korva_ven.parametros set tabela_preco_descentralizada = 1 where codigo_empresa = 1");
  Run("update korva_ven.tabela_preco set codigo_empresa = 1 where sequencial_tabela_preco = 1");
  Run("update korva_ven.tabela_preco set codigo_empresa = 4 where sequencial_tabela_preco = 2");
  Run("insert into korva_ven.tabela_preco (sequencial_tabela_preco, descricao, numero_tabela, cancelado, "
      "codigo_empresa) values (44, 'Pauta da filial', 10, 0, 4)");
  // The customer types' tables of company 1 are not this case's.
  Run("delete from korva_ven.tabela_preco where sequencial_tabela_preco > 8500");
  Customer(2);
  Session([&](TForm& f) {
    SelectPage(f, "PgCtrl_Preferencias", "Tabela Preço");
    ui.ExpectModal("F_PesquisaGlobal5", [](TForm& l) {
      TDataSet* d = GridDataSet(l, "DBGrid1");
      std::vector<std::string> oferecidas;
      for (d->First(); !d->Eof(); d->Next()) oferecidas.push_back(d->Fields(2)->AsString());
      EXPECT_EQ((std::vector<std::string>{"1"}), oferecidas);
      ChooseRow(l, "DBGrid1", 1);
      ClickOn(l, "B_OK");
    });
    ClickOn(f, "btnAdicionaTabelaPreco");
  });
  EXPECT_EQ("1", Text("select sequencial_tabela_preco from korva_fin.cliente_tabela_preco where codigo_cliente = 1002"));
}

// A customer whose type imposes the standard table can neither add, delete
// nor tick "Padrão".
TEST_P(CustomerPreferenceListsTest, TheTypesStandardTableLocksTheList) {
  Run("insert into korva_fin.cliente_tabela_preco (id_cliente_tabela_preco, codigo_cliente, "
      "sequencial_tabela_preco, padrao) values (9, 1004, 2, 0)");
  Customer(4);
  Session([&](TForm& f) {
    EXPECT_TRUE(Lists().V_UtilizaTabelaPrecoPadrao);
    SelectPage(f, "PgCtrl_Preferencias", "Tabela Preço");
    auto& grade = FindControl<TDBGrid>(f, "cxGridTabelaPreco");
    EXPECT_TRUE(grade.ReadOnly());
    const char* aviso = "Atenção! O Tipo deste cliente utiliza Tabela de Preço Padrão, favor realizar a manutenção "
                        "no Tipo de Cliente  4 - Consumidor final";
    ui.ExpectDialog(aviso, IDOK);
    ClickOn(f, "btnAdicionaTabelaPreco");
    ui.ExpectDialog(aviso, IDOK);
    ClickOn(f, "btnExcluiTabelaPreco");
    grade.UserCellClick(1, 2);
  });
  EXPECT_EQ("0", Text("select padrao from korva_fin.cliente_tabela_preco where codigo_cliente = 1004"));
  EXPECT_EQ(1, Count("select count(*) from korva_fin.cliente_tabela_preco where codigo_cliente = 1004"));
}

// ---- CNAE and the final consumer ------------------------------------------------------------

// Activities that do not resell make a final consumer, one that resells
// does not, none leaves it off; the record shows the stored flag and keeps
// what the user typed and did not save.
TEST_P(CustomerPreferenceListsTest, CnaeSetsTheFinalConsumer) {
  Customer(2);
  Session([&](TForm& f) {
    SelectPage(f, "PgCtrl_Preferencias", "CNAE");
    cliente_->qryCliente->Edit();
    cliente_->qryCliente->FieldByName("PONTO_REFERENCIA_COBRANCA")->SetAsString("Portão lateral");
    auto passo = [&](const std::string& codigo, const char* esperado) {
      SCOPED_TRACE(codigo);
      if (codigo.empty()) {
        ui.ExpectDialog("Deseja excluir o registro?", IDYES);
        ClickOn(f, "B_ExcluiCNAE");
      } else {
        Escolhe(ui, "F_PesquisaGlobal5", "Código", Variant(codigo));
        ClickOn(f, "B_AddCNAE");
      }
      EXPECT_EQ(esperado, Consumidor(1002));
      EXPECT_EQ(esperado, cliente_->qryCliente->FieldByName("CONSUMIDOR_FINAL")->AsString());
      EXPECT_EQ("Portão lateral", cliente_->qryCliente->FieldByName("PONTO_REFERENCIA_COBRANCA")->AsString());
    };
    passo("5611-2/01", "1");
    passo("4634-6/01", "0");
    ChooseRow(f, "CXG_CNAE", "CODIGO_CNAE", Variant(std::string("4634-6/01")));
    passo("", "1");
    passo("", "0");
    // Without the configuration the flag is left alone.
    Run("update korva.config_korva set atualiza_consumidor_final = 0");
    passo("5620-1/01", "0");
  });
}

// ---- The handlers look at their buttons ------------------------------------------------------

TEST_P(CustomerPreferenceListsTest, DisabledButtonsDoNothing) {
  Customer(1);
  Session([&](TForm&) {
    TClientePreferenciasListas& l = Lists();
    for (TSpeedButton* b : {l.btnAdicionaTabelaPreco, l.btnExcluiTabelaPreco, l.B_AddCNAE, l.B_ExcluiCNAE,
                            l.SpeedButton11, l.SpeedButton13, l.SpeedButton7, l.B_AdicionaEtiqueta,
                            l.B_ExcluiCategoria}) {
      SCOPED_TRACE(b->Name());
      b->SetEnabled(false);
      b->OnClick(b);
    }
    EXPECT_EQ(1u, ui.ModalForms().size());
    EXPECT_TRUE(ui.Dialogs().empty());
  });
  EXPECT_EQ(1, Count("select count(*) from korva_fin.cliente_tabela_preco where codigo_cliente = 1001"));
  EXPECT_EQ(1, Count("select count(*) from korva_ven.cnae_cliente where codigo_cliente = 1001"));
}

// ---- The master's "No" -----------------------------------------------------------------------

// Every list's writes wait in the master's transaction: a species, a price
// table and the CNAE with its final-consumer update; "No" at the master's
// close leaves none of them.
TEST_P(CustomerPreferenceListsTest, TheMastersNoTakesTheListsBack) {
  Customer(2);
  Session([&](TForm& f) {
    SelectPage(f, "PgCtrl_Preferencias", "Espécie Cobrança");
    ui.ExpectModal("F_Entidade2_Cliente_Detalhe_Especie_Cobranca", [](TForm& d) {
      TypeInto(d, "DBEdit3", "1");
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "SpeedButton11");
    SelectPage(f, "PgCtrl_Preferencias", "Tabela Preço");
    Escolhe(ui, "F_PesquisaGlobal5", "Código", Variant(20.0));
    ClickOn(f, "btnAdicionaTabelaPreco");
    SelectPage(f, "PgCtrl_Preferencias", "CNAE");
    // By position: after the price tables' lookup the dialog types "Código"
    // as a number, and a search by the code's text finds nothing.
    ui.ExpectModal("F_PesquisaGlobal5", [](TForm& l) {
      ChooseRow(l, "DBGrid1", 3);
      EXPECT_EQ("5611-2/01", GridDataSet(l, "DBGrid1")->Fields(0)->AsString());
      ClickOn(l, "B_OK");
    });
    ClickOn(f, "B_AddCNAE");
  });
  EXPECT_EQ("1", Consumidor(1002));
  EXPECT_EQ(1, Count("select count(*) from korva_fin.especie_cobranca_cliente where codigo_cliente = 1002"));
  ASSERT_TRUE(InTransaction());
  DeclineAtMasterClose(ui, *master);
  EXPECT_FALSE(InTransaction());
  EXPECT_EQ("0", Consumidor(1002));
  for (const char* tabela : {"korva_ven.cnae_cliente", "korva_fin.cliente_tabela_preco",
                             "korva_fin.especie_cobranca_cliente"})
    EXPECT_EQ(0, Count(std::string("select count(*) from ") + tabela + " where codigo_cliente = 1002")) << tabela;
}

// ---- Receiving hours -------------------------------------------------------------------------

TEST_P(CustomerPreferenceListsTest, ReceivingHoursInOrder) {
  Run("update korva_fin.cliente set horario_recebimento = null");
  EXPECT_EQ((std::vector<std::string>{""}), HorariosRecebimento());
  Run("update korva_fin.cliente set horario_recebimento = '14:00' where codigo_cliente = 1001");
  Run("update korva_fin.cliente set horario_recebimento = '07:30' where codigo_cliente in (1002, 1004)");
  EXPECT_EQ((std::vector<std::string>{"07:30", "14:00"}), HorariosRecebimento());
}

AGENT_SUITE(CustomerPreferenceListsTest);

}  // namespace

// Sessions of a scripted user on the entity list opened by ex_entidade2: the
// kind boxes placed by the kinds in use, "Todas" and the active state, the
// search operators and case modes (the value bound, never written into the
// SQL), the title order, the user's rights, the delete refused by a record
// that refers to the party, and the master opened on the current row.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "entities_fixture.h"
#include "platform/forms/scripted_controls.h"
#include "platform/db/session.h"
#include "platform/forms/keys.h"
#include "registry/entities/entidade2.h"

namespace {

class EntityListTest : public EntityMasterTest {
 protected:
  void SetUp() override {
    EntityMasterTest::SetUp();
    // A party without kind (upper-case name) and one whose name has a quote.
    Sql(R"sql(
INSERT INTO "KORVA_VEN.ENTIDADE" ("ID_ENTIDADE", "CODIGO_ENTIDADE", "NOME", "TIPO_ENTIDADE", "CPF_CNPJ", "ATIVA") VALUES
  (4, 40, 'DELTA COMERCIO', 'J', '77.120.398/0001-24', 1),
  (5, 50, 'Casa D''Ávila', 'J', '11.444.777/0001-61', 1);
INSERT INTO "KORVA_VEN.RELACIONAMENTO_ENTIDADE" VALUES (5, 5, 104);
)sql");
  }

  // Opens the list through the export, modal, and runs `script` on it.
  void OnList(const std::function<void(TF_Entidade2&)>& script) {
    ui.ExpectModal("F_Entidade2", [&](TForm& f) { script(dynamic_cast<TF_Entidade2&>(f)); });
    AbreCadastroEntidade2(nullptr, true);
    EXPECT_EQ(nullptr, F_Entidade2);
  }

  static std::vector<int> Codes(TF_Entidade2& f) {
    std::vector<int> out;
    TQuery* q = f.qryEntidades;
    for (q->First(); !q->Eof(); q->Next()) out.push_back(q->FieldByName("CODIGO_ENTIDADE")->AsInteger());
    std::sort(out.begin(), out.end());
    return out;
  }

  static std::vector<int> Ordered(TF_Entidade2& f) {
    std::vector<int> out;
    TQuery* q = f.qryEntidades;
    for (q->First(); !q->Eof(); q->Next()) out.push_back(q->FieldByName("CODIGO_ENTIDADE")->AsInteger());
    return out;
  }

  static void Search(TF_Entidade2& f, const std::string& campo, const std::string& operador,
                     const std::string& modo, const std::string& conteudo) {
    ChooseItem(f, "ComboBox1", campo);
    ChooseItem(f, "ComboBox2", operador);
    ClickOn(f, modo);
    if (conteudo.empty()) f.Word_Search->SetText("");
    else TypeInto(f, "Word_Search", conteudo);
    ClickOn(f, "B_Pesquisa");
  }
};

using Codigos = std::vector<int>;

// Only Cliente and Transportadora in use: two boxes at 11 and 132. "Todas"
// lists every kind and the parties without kind; a kind box narrows to it
// (and the kindless) and clears "Todas"; clearing it brings "Todas" back.
TEST_F(EntityListTest, KindBoxesTodasAndState) {
  Sql(R"(UPDATE "KORVA_VEN.TIPO_ENTIDADE" SET "ATIVADO" = 0 WHERE "CODIGO_TIPO_ENTIDADE" NOT IN (1, 4))");
  OnList([&](TF_Entidade2& f) {
    std::vector<std::string> visible;
    for (TCheckBox* box : f.CheckBoxes)
      if (box->Visible()) visible.push_back(box->Name() + "@" + std::to_string(box->Left()));
    EXPECT_EQ((std::vector<std::string>{"CheckBox2@11", "CheckBox7@132"}), visible);
    EXPECT_TRUE(f.ckTodas->Checked());
    EXPECT_EQ((Codigos{1, 3, 40, 50}), Codes(f));
    ClickOn(f, "CheckBox2");
    EXPECT_FALSE(f.ckTodas->Checked());
    EXPECT_EQ((Codigos{1, 40}), Codes(f));
    ClickOn(f, "CheckBox7");
    EXPECT_EQ((Codigos{1, 3, 40, 50}), Codes(f));
    ClickOn(f, "CheckBox2");
    ClickOn(f, "CheckBox7");
    EXPECT_TRUE(f.ckTodas->Checked());
    EXPECT_EQ((Codigos{1, 3, 40, 50}), Codes(f));
    ChooseItem(f, "cxRGAtivas", "Inativas");
    EXPECT_EQ((Codigos{2}), Codes(f));
    ClickOn(f, "B_Sair");
  });
}

// Laid out for a window: the kinds in use side by side inside their group,
// each box reaching the next (none overlaps), every search control labelled
// and above the list, which takes the rest of the form.
TEST_F(EntityListTest, LayoutOfTheKindsTheSearchAndTheList) {
  OnList([&](TF_Entidade2& f) {
    const TCheckBox* previous = nullptr;
    for (const TCheckBox* box : f.CheckBoxes) {
      if (!box->Visible()) continue;
      EXPECT_EQ(f.GroupBox1, box->Parent()) << box->Name();
      EXPECT_LE(box->Left() + box->Width(), f.GroupBox1->Width()) << box->Name();
      if (previous) { EXPECT_LE(previous->Left() + previous->Width(), box->Left()) << box->Name(); }
      previous = box;
    }
    ASSERT_NE(nullptr, previous);
    EXPECT_LT(f.ckTodas->Top() + f.ckTodas->Height(), f.CheckBoxes[0]->Top());  // "Todas" above them
    for (const auto& [label, control] : {std::pair{f.Label1, static_cast<TWinControl*>(f.ComboBox1)},
                                         std::pair{f.Label2, static_cast<TWinControl*>(f.ComboBox2)},
                                         std::pair{f.Label3, static_cast<TWinControl*>(f.Word_Search)}})
      EXPECT_EQ(control, label->FocusControl()) << label->Caption();
    for (const TControl* c : {static_cast<TControl*>(f.GroupBox1), static_cast<TControl*>(f.cxRGAtivas),
                              static_cast<TControl*>(f.Word_Search), static_cast<TControl*>(f.B_Pesquisa)}) {
      EXPECT_EQ(f.PnlPesquisa, c->Parent()) << c->Name();
      EXPECT_LE(c->Top() + c->Height(), f.PnlPesquisa->Height()) << c->Name();
      EXPECT_LE(c->Left() + c->Width(), f.Width()) << c->Name();
    }
    EXPECT_EQ(alTop, f.PnlPesquisa->Align());
    EXPECT_EQ(alClient, f.ListaEntidades->Align());
    ClickOn(f, "B_Sair");
  });
}

// "Imprime" is offered and previews the listing of the grid.
TEST_F(EntityListTest, PrintPreviewsTheListing) {
  OnList([&](TF_Entidade2& f) {
    ASSERT_TRUE(f.B_Print->Enabled());
    ClickOn(f, "B_Print");
    ASSERT_EQ(1u, ui.ReportPreviews().size());
    EXPECT_GT(std::filesystem::file_size(ui.ReportPreviews()[0].pdf_path), 0u);
    ClickOn(f, "B_Sair");
  });
}

TEST_F(EntityListTest, SearchOperatorsAndCaseModes) {
  struct Case {
    int line;
    const char *campo, *operador, *modo, *conteudo;
    Codigos esperado;
  };
  const Case cases[] = {
      {__LINE__, "nome", "Contendo", "RadioMaiuscula", "delta", {40}},
      {__LINE__, "nome", "Contendo", "RadioIdentico", "delta", {}},
      {__LINE__, "nome", "Contendo", "RadioIdentico", "Alfa", {1}},
      {__LINE__, "nome", "Iniciado", "RadioIdentico", "Gama", {3}},
      // "Maiúsculas" and "Minúsculas" compare the name in the content's case:
      // names kept in mixed case are found too; "Idêntico" compares as typed.
      {__LINE__, "nome", "Contendo", "RadioMaiuscula", "alfa", {1}},
      {__LINE__, "nome", "Finalizado", "RadioMinuscula", "LTDA", {1, 3}},
      {__LINE__, "nome", "Finalizado", "RadioIdentico", " Ltda ", {1, 3}},
      {__LINE__, "codigo_entidade", "=", "RadioMaiuscula", "3", {3}},
      {__LINE__, "codigo_entidade", ">=", "RadioMaiuscula", "40", {40, 50}},
      {__LINE__, "codigo_entidade", "<>", "RadioMaiuscula", "1", {3, 40, 50}},
      // A quote is plain text of the value; accented letters change case too.
      {__LINE__, "nome", "Contendo", "RadioIdentico", "D'Á", {50}},
      {__LINE__, "nome", "Contendo", "RadioIdentico", "x' OR '1'='1", {}},
      // Empty content: no condition.
      {__LINE__, "nome", "Contendo", "RadioMaiuscula", "", {1, 3, 40, 50}},
  };
  OnList([&](TF_Entidade2& f) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.line);
      Search(f, c.campo, c.operador, c.modo, c.conteudo);
      EXPECT_EQ(c.esperado, Codes(f));
      EXPECT_EQ(std::string::npos, f.qryEntidades->SQL().Text().find(std::string("'") + c.conteudo));
    }
    ClickOn(f, "B_Sair");
  });
}

// Enter in "Conteúdo" searches as "&Pesquisar" does.
TEST_F(EntityListTest, EnterInTheContentSearches) {
  OnList([&](TF_Entidade2& f) {
    TypeInto(f, "Word_Search", "gama");
    f.PressKey(VK_RETURN, {});
    EXPECT_EQ((Codigos{3}), Codes(f));
    EXPECT_EQ(f.Word_Search, f.ActiveControl()) << "the focus stays in the content";
    ClickOn(f, "B_Sair");
  });
}

// The tool bar from the left: "&Novo", "&Altera", "&Exclui", "&Pré Cadastros",
// "&Imprime", "&Sair", with their separators.
TEST_F(EntityListTest, ToolBarOrder) {
  Sql(R"(INSERT INTO "KORVA_RH.FUNCIONARIO" ("CODIGO_EMPRESA", "CODIGO_FUNCIONARIO", "NOME", "USERNAME", "PERMITE_EFETIVAR_PRE_CAD_ENTID") VALUES (1, 900, 'Operador', 'SYSTEM', 1))");
  OnList([&](TF_Entidade2& f) {
    std::vector<std::string> bar;
    for (int i = 0; i < f.ToolBar1->ControlCount(); ++i)
      if (TControl* c = f.ToolBar1->Controls(i); c->Visible()) bar.push_back(c->Caption().empty() ? "|" : c->Caption());
    EXPECT_EQ((std::vector<std::string>{"&Novo", "&Altera", "&Exclui", "|", "&Pré Cadastros", "|", "&Imprime", "|",
                                        "&Sair"}),
              bar);
    ClickOn(f, "B_Sair");
  });
}

// The list shown modelessly outlives the export's call: a double click opens
// the master on "Data_Base" of the library although the call has returned.
TEST_F(EntityListTest, ModelessListOpensTheMasterAfterTheCallReturned) {
  AbreCadastroEntidade2(nullptr, false);
  ASSERT_NE(nullptr, F_Entidade2);
  TF_Entidade2& f = *F_Entidade2;
  ASSERT_TRUE(f.Visible());
  // What the host has once the call returned: its own session, its message loop.
  TSession host_session;
  TSessionScope outside(host_session);
  TMessageLoopScope loop;
  ChooseRow(f, "ListaEntidades", 2);
  const int64_t id = f.qryEntidades->FieldByName("ID_ENTIDADE")->AsInteger();
  int64_t shown = -1;
  ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& m) {
    shown = dynamic_cast<TF_Entidade2_Detalhe&>(m).qryEntidade->FieldByName("ID_ENTIDADE")->AsInteger();
    ClickOn(m, "B_Sair");
  });
  InvokeEvent(f.ListaEntidades, [&] { f.ListaEntidades->OnDblClick(f.ListaEntidades); });
  EXPECT_EQ(id, shown);
  ClickOn(f, "B_Sair");
  EXPECT_FALSE(f.Visible());
}

// A title order lasts through a kind click and is dropped by a search.
TEST_F(EntityListTest, TitleOrderUntilTheNextSearch) {
  OnList([&](TF_Entidade2& f) {
    ClickTitle(f, "ListaEntidades", "NOME");
    EXPECT_EQ((Codigos{50, 40, 1, 3}), Ordered(f));
    ClickOn(f, "CheckBox7");  // Transportadora
    EXPECT_EQ((Codigos{50, 40, 3}), Ordered(f));
    Search(f, "nome", "Contendo", "RadioMaiuscula", "");
    EXPECT_EQ(std::string::npos, f.qryEntidades->SQL().Text().find("ORDER BY \""));
    ClickOn(f, "B_Sair");
  });
}

TEST_F(EntityListTest, RightsOfTheUser) {
  struct Case {
    int no_insert, no_update, no_delete;
    bool novo;
    const char* altera;
    bool exclui;
  };
  for (const Case& c : {Case{0, 0, 0, true, "&Altera", true}, Case{1, 1, 1, false, "&Visualiza", false},
                        Case{0, 1, 1, true, "&Visualiza", false}, Case{1, 0, 0, false, "&Altera", true}}) {
    SCOPED_TRACE(c.no_insert * 100 + c.no_update * 10 + c.no_delete);
    Sql("DELETE FROM \"KORVA.DIREITO_FORMULARIO\"; INSERT INTO \"KORVA.DIREITO_FORMULARIO\" VALUES ('SYSTEM', '*', " +
        std::to_string(c.no_insert) + ", " + std::to_string(c.no_update) + ", " +
        std::to_string(c.no_delete) + ")");
    OnList([&](TF_Entidade2& f) {
      EXPECT_EQ(c.novo, f.B_Novo->Enabled());
      EXPECT_EQ(c.altera, f.B_Altera->Caption());
      EXPECT_EQ(c.exclui, f.B_Exclui->Enabled());
      EXPECT_EQ(c.exclui, f.Exclui1->Enabled());
      ClickOn(f, "B_Sair");
    });
  }
}

// The confirmation names the party's code; a party without references goes
// (committed), one that a customer refers to stays, with the message.
TEST_F(EntityListTest, DeleteAndTheRefusalOfAReferredParty) {
  OnList([&](TF_Entidade2& f) {
    ChooseRow(f, "ListaEntidades", "CODIGO_ENTIDADE", Variant(40));
    ui.ExpectDialog("Deseja excluir a entidade \"DELTA COMERCIO\" (código 40)?", IDNO);
    ClickOn(f, "B_Exclui");
    EXPECT_EQ((Codigos{1, 3, 40, 50}), Codes(f));
    ChooseRow(f, "ListaEntidades", "CODIGO_ENTIDADE", Variant(40));
    ui.ExpectDialog("(código 40)?", IDYES);
    ClickOn(f, "B_Exclui");
    EXPECT_EQ((Codigos{1, 3, 50}), Codes(f));
    EXPECT_FALSE(InTransaction());
    EXPECT_EQ(0, Count("select count(*) from korva_ven.entidade where id_entidade = 4"));

    ChooseRow(f, "ListaEntidades", "CODIGO_ENTIDADE", Variant(1));
    ui.ExpectDialog("(código 1)?", IDYES);
    ui.ExpectDialog("A entidade \"Frigorífico Alfa Ltda\" não pode ser excluída porque está relacionada a "
                    "outras informações no sistema.", mrOk);
    ClickOn(f, "B_Exclui");
    EXPECT_EQ((Codigos{1, 3, 50}), Codes(f));
    EXPECT_FALSE(InTransaction());
    ClickOn(f, "B_Sair");
  });
}

// Inside the host's pending work the delete neither commits nor drops it.
TEST_F(EntityListTest, DeleteInsideTheHostsPendingWork) {
  host->Begin();
  Run("update korva_ven.entidade set fantasia = 'PENDENTE' where id_entidade = 3");
  OnList([&](TF_Entidade2& f) {
    ChooseRow(f, "ListaEntidades", "CODIGO_ENTIDADE", Variant(1));
    ui.ExpectDialog("(código 1)?", IDYES);
    ui.ExpectDialog("não pode ser excluída", mrOk);
    ClickOn(f, "B_Exclui");
    ChooseRow(f, "ListaEntidades", "CODIGO_ENTIDADE", Variant(40));
    ui.ExpectDialog("(código 40)?", IDYES);
    ClickOn(f, "B_Exclui");
    ClickOn(f, "B_Sair");
  });
  EXPECT_TRUE(InTransaction());
  host->Rollback();
  EXPECT_EQ("<null>", Text("select fantasia from korva_ven.entidade where id_entidade = 3"));
  EXPECT_EQ(1, Count("select count(*) from korva_ven.entidade where id_entidade = 4"));
}

TEST_F(EntityListTest, PreRegistrationOfferedByRight) {
  OnList([&](TF_Entidade2& f) {
    EXPECT_FALSE(f.B_PreCadastro->Visible());  // no employee row
    EXPECT_FALSE(f.PreCadastro1->Enabled());
    ClickOn(f, "B_Sair");
  });
  Sql(R"(INSERT INTO "KORVA_RH.FUNCIONARIO" ("CODIGO_EMPRESA", "CODIGO_FUNCIONARIO", "NOME", "USERNAME", "PERMITE_EFETIVAR_PRE_CAD_ENTID") VALUES (1, 900, 'Operador', 'SYSTEM', 1))");
  OnList([&](TF_Entidade2& f) {
    EXPECT_TRUE(f.B_PreCadastro->Visible());
    EXPECT_TRUE(f.PreCadastro1->Enabled());
    ClickOn(f, "B_Sair");
  });
}

// "&Altera" opens the master on the current party and comes back to its row.
TEST_F(EntityListTest, AlterOpensTheMasterOnTheCurrentRow) {
  OnList([&](TF_Entidade2& f) {
    ChooseRow(f, "ListaEntidades", 3);
    const int64_t id = f.qryEntidades->FieldByName("ID_ENTIDADE")->AsInteger();
    ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& m) {
      EXPECT_EQ(id, dynamic_cast<TF_Entidade2_Detalhe&>(m).qryEntidade->FieldByName("ID_ENTIDADE")->AsInteger());
      ClickOn(m, "B_Sair");
    });
    ClickOn(f, "B_Altera");
    EXPECT_EQ(3, f.qryEntidades->RecNo());
    ClickOn(f, "B_Sair");
  });
}

// The kind boxes are kept per user and come back at the next opening.
TEST_F(EntityListTest, KindBoxesComeBackFromThePreferences) {
  OnList([&](TF_Entidade2& f) {
    ClickOn(f, "CheckBox3");
    ClickOn(f, "B_Sair");
  });
  OnList([&](TF_Entidade2& f) {
    EXPECT_TRUE(f.CheckBoxes[2]->Checked());
    EXPECT_FALSE(f.ckTodas->Checked());
    EXPECT_EQ((Codigos{40}), Codes(f));
    ClickOn(f, "B_Sair");
  });
}

}  // namespace

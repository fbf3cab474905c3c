// The base edit forms of both generations as scripted sessions over
// KORVA.TESTE_GRADE: the rights, the read-only pass and its restore across
// AlteraRegistro / NovoRegistro, saving inside the session's transaction
// (a failing apply rolled back, shown by the error form, the row kept in the
// cache), the question on closing, shortcuts and Enter navigation.
#include <string>
#include <vector>

#include "core/forms/detail_grid2.h"
#include "core/forms/detail_grid5.h"
#include "grid_forms_fixture.h"
#include "platform/db/data_source.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/grids.h"

namespace {

// A speed button of a class of its own: the read-only pass leaves it alone.
class TBotaoProprio : public TSpeedButton {
 public:
  using TSpeedButton::TSpeedButton;
};

// A registry edit form as descendants build them: two edits and a grid on the
// caller's query, an extra button disabled by design, a show-handler counter.
template <class Base>
class TF_TesteEdicao : public Base {
 public:
  explicit TF_TesteEdicao(TComponent* owner) : Base(owner) {
    this->SetName("F_TesteEdicao");
    DS = new TDataSource(this);
    DS->SetName("DS_Teste");
    E_Codigo = NewChild<TDBEdit>(this, this, "E_Codigo");
    E_Codigo->SetDataSource(DS);
    E_Codigo->SetDataField("CODIGO");
    E_Descricao = NewChild<TDBEdit>(this, this, "E_Descricao");
    E_Descricao->SetDataSource(DS);
    E_Descricao->SetDataField("DESCRICAO");
    Grid1 = NewChild<TDBGrid>(this, this, "Grid1");
    Grid1->SetDataSource(DS);
    B_Extra = NewToolButton(this, this->ToolBar1, "B_Extra", "E&xtra");
    B_Extra->SetEnabled(false);
    B_Proprio = NewChild<TBotaoProprio>(this, this->ToolBar1, "B_Proprio");
  }
  void FormCreate(TComponent* s) override {
    Base::FormCreate(s);
    this->FirstTabField = E_Codigo;
  }
  void FormShow(TComponent* s) override {
    ++shows;
    Base::FormShow(s);
  }

  TDataSource* DS;
  TDBEdit* E_Codigo;
  TDBEdit* E_Descricao;
  TDBGrid* Grid1;
  TSpeedButton* B_Extra;
  TBotaoProprio* B_Proprio;
  int shows = 0;
};

// What OnCommit saw: the argument and whether a transaction was open.
std::vector<std::string> commits;
bool commit_fails = false;
void RegistraCommit(int kind) {
  commits.push_back(std::to_string(kind) + (Session().DatabaseByName("Data_Base")->InTransaction()
                                                ? ":tx"
                                                : ":notx"));
  if (commit_fails) throw Exception("falha no OnCommit");
}

template <class Base>
class DetailGridTest : public GridFormsTest {
 protected:
  using Form = TF_TesteEdicao<Base>;

  void SetUp() override {
    GridFormsTest::SetUp();
    commits.clear();
    commit_fails = false;
    query = NewTableQuery();
    query->Open();
    form = NewForm<Form>(LibraryApplication());
    form->DS->SetDataSet(query.get());
  }
  void TearDown() override {
    if (form) form->Free();
    query.reset();
    GridFormsTest::TearDown();
  }

  TDatabase* Database() { return Session().DatabaseByName("Data_Base"); }

  std::unique_ptr<TQuery> query;
  Form* form = nullptr;
};

using Generations = ::testing::Types<TF_DetailGrid2, TF_DetailGrid5>;
TYPED_TEST_SUITE(DetailGridTest, Generations);

// 1 forbids; any other value allows; without a row everything is allowed.
TYPED_TEST(DetailGridTest, RightsOfTheConnection) {
  struct Case {
    int line;
    int insert, update, remove;
    bool no_insert, no_update, no_delete;
  };
  const Case cases[] = {
      {__LINE__, 0, 0, 0, false, false, false},
      {__LINE__, 1, 0, 0, true, false, false},
      {__LINE__, 0, 1, 0, false, true, false},
      {__LINE__, 0, 0, 1, false, false, true},
      {__LINE__, 2, -1, 10, false, false, false},
      {__LINE__, 1, 1, 1, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    this->SetRights(c.insert, c.update, c.remove);
    this->ui.ExpectModal("F_TesteEdicao", [](TForm& f) { ClickOn(f, "B_Sair"); });
    TQuery* q = this->query.get();
    this->form->AlteraRegistro(q);
    EXPECT_EQ(c.no_insert, this->form->NO_Insert);
    EXPECT_EQ(c.no_update, this->form->NO_Update);
    EXPECT_EQ(c.no_delete, this->form->NO_Delete);
  }
}

TYPED_TEST(DetailGridTest, FailingRightsQueryKeepsTheFormHidden) {
  this->host->Execute("DROP TABLE \"KORVA.DIREITO_FORMULARIO\"", {});
  TQuery* q = this->query.get();
  EXPECT_THROW(this->form->AlteraRegistro(q), EDatabaseError);
  EXPECT_THROW(this->form->NovoRegistro(q), EDatabaseError);
  EXPECT_TRUE(this->ui.ModalForms().empty());
  EXPECT_EQ(dsBrowse, q->State());
}

// Without update right every speed button but B_Sair and every menu item but
// Sair1 are disabled and grids read-only; closing asks nothing even after
// typing. A later AlteraRegistro with the right gives back only the show
// handler; NovoRegistro restores everything as it was before the pass.
TYPED_TEST(DetailGridTest, ReadOnlyPassAndItsRestore) {
  auto* form = this->form;
  TQuery* q = this->query.get();
  this->SetRights(0, 1, 0);
  this->ui.ExpectModal("F_TesteEdicao", [&](TForm& f) {
    for (const char* name : {"B_Novo", "B_Grava", "B_Extra"})
      EXPECT_FALSE(FindControl<TSpeedButton>(f, name).Enabled()) << name;
    for (const char* name : {"Novo1", "Grava1", "N1", "Adiciona1", "Modifica1", "Exclui1"})
      EXPECT_FALSE(FindControl<TMenuItem>(f, name).Enabled()) << name;
    EXPECT_TRUE(form->B_Sair->Enabled());
    EXPECT_TRUE(form->Sair1->Enabled());
    EXPECT_TRUE(form->B_Proprio->Enabled());
    EXPECT_TRUE(form->Grid1->ReadOnly());
    TypeInto(f, "E_Descricao", "Mudou");
    f.PressKey(VK_ESCAPE);  // no question: updates are forbidden
  });
  form->AlteraRegistro(q);
  EXPECT_EQ(1, form->shows);
  EXPECT_FALSE(form->OnShow) << "the pass removed the show handler";
  EXPECT_EQ(dsBrowse, q->State());
  EXPECT_FALSE(q->UpdatesPending());
  EXPECT_EQ("1:Alcatra 2:Picanha 3:Maminha", this->TableRows());

  this->SetRights(0, 0, 0);
  this->ui.ExpectModal("F_TesteEdicao", [&](TForm& f) {
    EXPECT_FALSE(form->B_Novo->Enabled()) << "AlteraRegistro restores no control";
    EXPECT_TRUE(form->Grid1->ReadOnly());
    ClickOn(f, "B_Sair");
  });
  form->AlteraRegistro(q);
  EXPECT_EQ(2, form->shows) << "the show handler came back";

  this->ui.ExpectModal("F_TesteEdicao", [&](TForm& f) {
    EXPECT_TRUE(form->B_Novo->Enabled());
    EXPECT_TRUE(form->B_Grava->Enabled());
    EXPECT_FALSE(form->B_Extra->Enabled()) << "back to its own state, not enabled";
    EXPECT_TRUE(form->Novo1->Enabled());
    EXPECT_TRUE(form->Exclui1->Enabled());
    EXPECT_FALSE(form->Grid1->ReadOnly());
    EXPECT_EQ(dsInsert, q->State());
    ClickOn(f, "B_Sair");
  });
  form->NovoRegistro(q);
  EXPECT_EQ(3, form->shows);
  EXPECT_EQ(0, form->SavedCount());
}

// A save commits whatever the session has open: the caller's own pending work
// goes with the row, and OnCommit(0) runs inside the transaction.
TYPED_TEST(DetailGridTest, SaveCommitsTheSessionTransaction) {
  TQuery* q = this->query.get();
  this->form->OnCommit = RegistraCommit;
  this->Database()->StartTransaction();
  this->Database()->Execute("INSERT INTO korva.teste_grade (codigo, descricao) VALUES (9, 'Cupim')");
  this->ui.ExpectModal("F_TesteEdicao", [&](TForm& f) {
    TypeInto(f, "E_Codigo", "4");
    TypeInto(f, "E_Descricao", "Fraldinha");
    f.PressKey('S', ssCtrl);
  });
  this->form->NovoRegistro(q);
  EXPECT_FALSE(this->Database()->InTransaction());
  EXPECT_EQ(std::vector<std::string>{"0:tx"}, commits);
  EXPECT_FALSE(q->UpdatesPending());
  EXPECT_EQ("1:Alcatra 2:Picanha 3:Maminha 4:Fraldinha 9:Cupim", this->TableRows());
}

// A failing apply (duplicate key) or OnCommit: rollback (the caller's work
// too), the error form shows the database's wording, the form stays open in
// edit state with the row still in the cache; fixing the row saves it.
TYPED_TEST(DetailGridTest, FailedSaveRollsBackAndKeepsTheRow) {
  struct Case {
    int line;
    std::string code;     // typed first
    bool commit_fails;
    std::string error_part;
  };
  const Case cases[] = {
      {__LINE__, "2", false, "Registro duplicado"},
      {__LINE__, "5", true, "falha no OnCommit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    this->Run("delete from korva.teste_grade where codigo > 3");
    this->query->Close();
    this->query->Open();
    TQuery* q = this->query.get();
    this->form->OnCommit = RegistraCommit;
    commit_fails = c.commit_fails;
    this->Database()->StartTransaction();
    this->Database()->Execute("INSERT INTO korva.teste_grade (codigo, descricao) VALUES (9, 'Cupim')");
    std::string shown;
    this->ui.ExpectModal("F_TesteEdicao", [&](TForm& f) {
      TypeInto(f, "E_Codigo", c.code);
      TypeInto(f, "E_Descricao", "Fraldinha");
      this->ui.ExpectModal("F_Erro", [&](TForm& e) {
        shown = FindControl<TMemo>(e, "Memo1").Text();
        ClickOn(e, "SpeedButton1");
      });
      ClickOn(f, "B_Grava");
      EXPECT_TRUE(f.Visible());
      EXPECT_EQ(mrNone, f.ModalResult()) << "the form stays open";
      EXPECT_FALSE(this->Database()->InTransaction());
      EXPECT_EQ(dsEdit, q->State());
      EXPECT_TRUE(q->UpdatesPending()) << "the posted row stays in the cache";
      EXPECT_EQ("Fraldinha", q->FieldByName("DESCRICAO")->AsString());
      EXPECT_EQ("1:Alcatra 2:Picanha 3:Maminha", this->TableRows());
      commit_fails = false;
      TypeInto(f, "E_Codigo", "7");
      ClickOn(f, "B_Grava");
    });
    this->form->NovoRegistro(q);
    EXPECT_NE(std::string::npos, shown.find(c.error_part)) << shown;
    EXPECT_EQ("1:Alcatra 2:Picanha 3:Maminha 7:Fraldinha", this->TableRows());
    EXPECT_FALSE(q->UpdatesPending());
  }
}

// Closing with a changed row asks; Yes saves, No discards every cached change
// of the query, Cancel keeps the form open.
TYPED_TEST(DetailGridTest, ClosingWithChangesAsks) {
  struct Case {
    int line;
    int answer;
    std::string rows;
    std::string cached;  // DESCRICAO of row 1 in the query afterwards
  };
  const Case cases[] = {
      {__LINE__, mrYes, "1:Contra 2:Picanha 3:Maminha", "Contra"},
      {__LINE__, mrNo, "1:Alcatra 2:Picanha 3:Maminha", "Alcatra"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    this->Run("update korva.teste_grade set descricao = 'Alcatra' where codigo = 1");
    this->query->Close();
    this->query->Open();
    TQuery* q = this->query.get();
    this->ui.ExpectModal("F_TesteEdicao", [&](TForm& f) {
      TypeInto(f, "E_Descricao", "Contra");
      f.PressChar(U'\r');  // leaving the edit writes the field
      this->ui.ExpectDialog("Dados alterados. Deseja gravar o registro?", mrCancel);
      f.PressKey(VK_ESCAPE);
      EXPECT_FALSE(f.CheckModalEnd()) << "Cancel keeps the form open";
      this->ui.ExpectDialog("Dados alterados. Deseja gravar o registro?", c.answer);
      f.PressKey(VK_ESCAPE);
    });
    this->form->AlteraRegistro(q);
    const auto& asked = this->ui.Dialogs().back().request;
    EXPECT_EQ(mtConfirmation, asked.type);
    EXPECT_EQ(mbYesNoCancel, asked.buttons);
    EXPECT_EQ(c.rows, this->TableRows());
    EXPECT_EQ(dsBrowse, q->State());
    EXPECT_FALSE(q->UpdatesPending());
    q->First();
    EXPECT_EQ(c.cached, q->FieldByName("DESCRICAO")->AsString());
  }
}

// The shortcuts of the pop-up menu and Enter navigation, on a new row.
TYPED_TEST(DetailGridTest, ShortcutsAndEnterNavigation) {
  auto* form = this->form;
  TQuery* q = this->query.get();
  this->ui.ExpectModal("F_TesteEdicao", [&](TForm& f) {
    EXPECT_EQ(form->E_Codigo, f.ActiveControl()) << "FirstTabField";
    f.TypeText("4");
    f.PressChar(U'\r');
    EXPECT_EQ(form->E_Descricao, f.ActiveControl());
    f.TypeText("Cupim");
    f.PressKey(VK_INSERT);  // saves and starts the next row
    EXPECT_EQ(dsInsert, q->State());
    EXPECT_EQ(2, form->shows) << "the show handler prepares the new row";
    // In the grid Enter moves the column, from the last back to the first.
    form->Grid1->SetFocus();
    const int columns = form->Grid1->Columns().Count();
    ASSERT_GT(columns, 1);
    form->Grid1->SetSelectedIndex(columns - 1);
    f.PressChar(U'\r');
    EXPECT_EQ(0, form->Grid1->SelectedIndex());
    EXPECT_EQ(form->Grid1, f.ActiveControl());
    f.PressKey(VK_ESCAPE);  // the empty new row asks nothing
  });
  form->NovoRegistro(q);
  EXPECT_EQ("1:Alcatra 2:Picanha 3:Maminha 4:Cupim", this->TableRows());
  EXPECT_EQ(TShortCut(VK_INSERT), form->Novo1->ShortCut());
  EXPECT_EQ(ShortCut('S', ssCtrl), form->Grava1->ShortCut());
  EXPECT_EQ(TShortCut(VK_ESCAPE), form->Sair1->ShortCut());
  EXPECT_EQ(ShortCut(VK_DELETE, ssCtrl), form->Exclui1->ShortCut());
}

// Viewing disables saving and new; afterwards each control is as before.
TYPED_TEST(DetailGridTest, ConsultaRegistroDisablesSaveAndNew) {
  auto* form = this->form;
  TQuery* q = this->query.get();
  this->ui.ExpectModal("F_TesteEdicao", [&](TForm& f) {
    for (const char* name : {"B_Novo", "B_Grava"})
      EXPECT_FALSE(FindControl<TSpeedButton>(f, name).Enabled()) << name;
    for (const char* name : {"Novo1", "Grava1"})
      EXPECT_FALSE(FindControl<TMenuItem>(f, name).Enabled()) << name;
    ClickOn(f, "B_Sair");
  });
  form->ConsultaRegistro(q);
  EXPECT_TRUE(form->B_Novo->Enabled());
  EXPECT_TRUE(form->Grava1->Enabled());
}

class DetailGrid5Test : public DetailGridTest<TF_DetailGrid5> {};

// Deleting: asked (IDS_0) or answered by the caller; OnCommit(1) inside the
// transaction; a failing delete rolls back and discards the query's cache.
TEST_F(DetailGrid5Test, ExcluiRegistroAsksOrTakesTheCallersAnswer) {
  struct Case {
    int line;
    bool pergunta;
    int retorno;   // the caller's answer, or the user's when asked
    bool deleted;
  };
  const Case cases[] = {
      {__LINE__, false, mrYes, true},
      {__LINE__, false, mrNo, false},
      {__LINE__, false, mrOk, false},
      {__LINE__, true, mrYes, true},
      {__LINE__, true, mrNo, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    Run("delete from korva.teste_grade");
    Run("insert into korva.teste_grade (codigo, descricao) select 1, 'Alcatra' from dual");
    Run("insert into korva.teste_grade (codigo, descricao) select 2, 'Picanha' from dual");
    Run("insert into korva.teste_grade (codigo, descricao) select 3, 'Maminha' from dual");
    query->Close();
    query->Open();
    commits.clear();
    form->OnCommit = RegistraCommit;
    if (c.pergunta) ui.ExpectDialog("Deseja excluir registro?", c.retorno);
    TQuery* q = query.get();
    form->ExcluiRegistro(q, c.pergunta, c.pergunta ? mrNone : c.retorno);
    EXPECT_EQ(c.deleted ? "2:Picanha 3:Maminha" : "1:Alcatra 2:Picanha 3:Maminha", TableRows());
    EXPECT_EQ(c.deleted ? std::vector<std::string>{"1:tx"} : std::vector<std::string>{}, commits);
    EXPECT_FALSE(query->UpdatesPending());
  }
}

TEST_F(DetailGrid5Test, FailingDeleteRollsBackAndDiscardsTheCache) {
  Updates().DeleteSQL().Clear();
  Updates().DeleteSQL().Add("DELETE FROM korva.tabela_que_nao_existe WHERE codigo = :OLD_CODIGO");
  query->Last();
  query->Edit();
  query->FieldByName("DESCRICAO")->SetAsString("Pendente");
  query->Post();
  query->First();
  TQuery* q = query.get();
  EXPECT_THROW(form->ExcluiRegistro(q, false, mrYes), EDatabaseError);
  EXPECT_FALSE(Database()->InTransaction());
  EXPECT_FALSE(query->UpdatesPending()) << "every cached change discarded";
  EXPECT_EQ(3, query->RecordCount());
  query->Last();
  EXPECT_EQ("Maminha", query->FieldByName("DESCRICAO")->AsString());
  EXPECT_EQ("1:Alcatra 2:Picanha 3:Maminha", TableRows());
}

// The question on closing follows the library's language; the text still in
// the focused edit counts as a change.
TEST_F(DetailGrid5Test, QuestionsFollowTheActiveLanguage) {
  DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(3);
  TQuery* q = query.get();
  ui.ExpectModal("F_TesteEdicao", [&](TForm& f) {
    TypeInto(f, "E_Descricao", "Contra");
    ui.ExpectDialog("Do you save record?", mrNo);
    f.PressKey(VK_ESCAPE);
  });
  form->AlteraRegistro(q);
  ui.ExpectDialog("Do you delete record?", mrNo);
  form->ExcluiRegistro(q, true, mrNone);
  EXPECT_EQ("1:Alcatra 2:Picanha 3:Maminha", TableRows());
}

// A title click orders the grid's query by that column, always ascending,
// replacing the previous order clause.
TEST_F(DetailGrid5Test, TitleClickOrdersTheQuery) {
  form->Grid1->OnTitleClick = [this](TColumn* column) { form->CliqueTitulo(column); };
  query->SQL().Clear();
  query->SQL().Add("SELECT codigo, descricao, valor FROM korva.teste_grade");
  query->Open();
  form->Show();
  ClickTitle(*form, "Grid1", "DESCRICAO");
  EXPECT_EQ(std::vector<std::string>({"SELECT codigo, descricao, valor FROM korva.teste_grade",
                                      "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                      "ORDER BY \"DESCRICAO\""}),
            query->SQL().Lines());
  ClickTitle(*form, "Grid1", "CODIGO");
  EXPECT_EQ(std::vector<std::string>({"SELECT codigo, descricao, valor FROM korva.teste_grade",
                                      "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                      "ORDER BY \"CODIGO\""}),
            query->SQL().Lines());
  ClickTitle(*form, "Grid1", "DESCRICAO");
  ASSERT_TRUE(query->Active());
  std::vector<std::string> order;
  for (query->First(); !query->Eof(); query->Next())
    order.push_back(query->FieldByName("DESCRICAO")->AsString());
  EXPECT_EQ(std::vector<std::string>({"Alcatra", "Maminha", "Picanha"}), order);
}

}  // namespace

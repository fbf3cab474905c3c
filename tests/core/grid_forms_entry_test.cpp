// The base list forms over KORVA.TESTE_GRADE: the rights on the buttons and
// menu items, the second generation's buttons following the rows, the title
// click orders of both generations, the re-read of one row into the cache
// and the criteria rows copied in and out of the filter dialog.
#include <string>
#include <vector>

#include "core/forms/entry_grid2.h"
#include "core/forms/entry_grid5.h"
#include "grid_forms_fixture.h"
#include "platform/db/data_source.h"
#include "platform/forms/grids.h"

namespace {

// A first-generation list as descendants build it: its own query and grid.
class TF_TesteLista2 : public TF_EntryGrid2 {
 public:
  // Nothing here opens the query: it stays closed until the form is shown, which the rights tests
  // rely on when they check Q_Lista->Active().
  explicit TF_TesteLista2(TComponent* owner) : TF_EntryGrid2(owner) {
    SetName("F_TesteLista2");
    Q_Lista = new TQuery(this);
    Q_Lista->SetName("Q_Lista");
    Q_Lista->SetDatabaseName("Data_Base");
    Q_Lista->SQL().Add("SELECT codigo, descricao FROM korva.teste_grade");
    DS_Lista = new TDataSource(this);
    DS_Lista->SetDataSet(Q_Lista);
    Grid1 = NewChild<TDBGrid>(this, this, "Grid1");
    Grid1->SetDataSource(DS_Lista);
    Grid1->OnTitleClick = [this](TColumn* c) { OnCliqueTitulo(c); };
    // MainTable and Grid are inherited pointers, so they are set last, once the query and the grid
    // they refer to exist.
    MainTable = Q_Lista;
    Grid = Grid1;
  }
  TQuery* Q_Lista;
  TDataSource* DS_Lista;
  TDBGrid* Grid1;
};

// A second-generation list. MainTable, DS_MainTable and UPD_MainTable come with the base, so the
// class adds only the SQL text and a grid.
class TF_TesteLista5 : public TF_EntryGrid5 {
 public:
  explicit TF_TesteLista5(TComponent* owner) : TF_EntryGrid5(owner) {
    SetName("F_TesteLista5");
    MainTable->SQL().Add("SELECT codigo, descricao FROM korva.teste_grade");
    // A title click keeps this marker and writes its own ORDER BY marker and clause after it, so
    // it has to stay the last line of the initial text.
    MainTable->SQL().Add("/* Clausula WHERE */");
    UPD_MainTable->InsertSQL().Add(
        "INSERT INTO korva.teste_grade (codigo, descricao) VALUES (:CODIGO, :DESCRICAO)");
    Grid1 = NewChild<TDBGrid>(this, this, "Grid1");
    Grid1->SetDataSource(DS_MainTable);
    Grid1->OnTitleClick = [this](TColumn* c) { CliqueTitulo(c); };
    Grid = Grid1;
  }
  TDBGrid* Grid1;
};

// Keeps every list a test opens, so that several can be on screen at once and all are freed
// together.
class EntryGridTest : public GridFormsTest {
 protected:
  template <class T>
  T* Show() {
    T* form = NewForm<T>(LibraryApplication());
    // Remembered before Show(), so a form whose show handler throws is still freed by TearDown.
    forms_.push_back(form);
    form->Show();
    return form;
  }
  void TearDown() override {
    // The forms go first, while the library scope is still in place; the base TearDown ends that
    // scope.
    for (TForm* f : forms_) f->Free();
    GridFormsTest::TearDown();
  }
  std::vector<TForm*> forms_;
};

// Checks how the three flags reach the controls. Withholding the update right never disables
// B_Altera: with 0, 1, 0 the first generation only recaptions it "&Visualiza", while the second
// keeps "&Altera".
TEST_F(EntryGridTest, RightsOnTheButtonsOfBothGenerations) {
  struct Case {
    int line;
    int insert, update, remove;
    bool novo, exclui;
    std::string altera_caption;
  };
  // Only the value 1 forbids, so the row 2, 3, 0 expects the same as 0, 0, 0.
  const Case cases[] = {
      {__LINE__, 0, 0, 0, true, true, "&Altera"},
      {__LINE__, 1, 0, 0, false, true, "&Altera"},
      {__LINE__, 0, 1, 0, true, true, "&Visualiza"},
      {__LINE__, 0, 0, 1, true, false, "&Altera"},
      {__LINE__, 2, 3, 0, true, true, "&Altera"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    // Must precede both Show calls, because the rights are read while a form is being shown. Each
    // case opens new forms, so no button state carries over from the case before.
    SetRights(c.insert, c.update, c.remove);
    auto* first = Show<TF_TesteLista2>();
    EXPECT_EQ(c.novo, first->B_Novo->Enabled());
    EXPECT_EQ(c.novo, first->Novo1->Enabled());
    EXPECT_EQ(c.exclui, first->B_Exclui->Enabled());
    EXPECT_EQ(c.exclui, first->Exclui1->Enabled());
    EXPECT_EQ(c.altera_caption, first->B_Altera->Caption());
    EXPECT_TRUE(first->B_Altera->Enabled());
    EXPECT_TRUE(first->Q_Lista->Active());
    auto* second = Show<TF_TesteLista5>();
    EXPECT_EQ(c.novo, second->B_Novo->Enabled());
    EXPECT_EQ(c.exclui, second->B_Exclui->Enabled());
    EXPECT_EQ(c.exclui, second->Exclui1->Enabled());
    EXPECT_TRUE(second->B_Altera->Enabled());
    EXPECT_EQ("&Altera", second->B_Altera->Caption());
  }
}

TEST_F(EntryGridTest, FailingRightsQueryLeavesTheListClosed) {
  host->Execute("DROP TABLE \"KORVA.DIREITO_FORMULARIO\"", {});
  // Built by hand instead of through Show<T>(), which would throw before returning the pointer
  // needed for the last check.
  TF_TesteLista2* form = NewForm<TF_TesteLista2>(LibraryApplication());
  forms_.push_back(form);
  EXPECT_THROW(form->Show(), EDatabaseError);
  EXPECT_FALSE(form->Q_Lista->Active());
}

// An empty list disables alter, delete and print with their menu items; a
// posted insert enables them; a hidden button is left as it is.
TEST_F(EntryGridTest, SecondGenerationButtonsFollowTheRows) {
  Run("delete from korva.teste_grade");
  auto* form = Show<TF_TesteLista5>();
  for (TSpeedButton* b : {form->B_Altera, form->B_Exclui, form->B_Print})
    EXPECT_FALSE(b->Enabled()) << b->Name();
  for (TMenuItem* m : {form->Altera1, form->Exclui1, form->Imprime1})
    EXPECT_FALSE(m->Enabled()) << m->Name();
  EXPECT_TRUE(form->B_Novo->Enabled());
  // The button is already disabled by the empty list. Hiding it before the insert shows that the
  // update skips it: a row arrives, yet it stays disabled.
  form->B_Print->SetVisible(false);
  form->MainTable->AppendRecord({Variant(5), Variant("Cupim")});
  EXPECT_TRUE(form->B_Altera->Enabled());
  EXPECT_TRUE(form->Exclui1->Enabled());
  EXPECT_FALSE(form->B_Print->Enabled()) << "hidden: not touched";
  // Removes the row just appended, which is still the current one, so the list is empty again and
  // the menu items must follow.
  form->MainTable->Delete();
  EXPECT_FALSE(form->Altera1->Enabled());
}

// First generation: the same column alternates ascending and descending, and
// the order is remembered for the next filter; another column starts ascending.
TEST_F(EntryGridTest, FirstGenerationTitleClickAlternates) {
  auto* form = Show<TF_TesteLista2>();
  // Walks the query from its first row on each call, so the result reflects whatever order the
  // latest click left.
  auto descriptions = [&] {
    std::vector<std::string> out;
    for (form->Q_Lista->First(); !form->Q_Lista->Eof(); form->Q_Lista->Next())
      out.push_back(form->Q_Lista->FieldByName("DESCRICAO")->AsString());
    return out;
  };
  ClickTitle(*form, "Grid1", "DESCRICAO");
  EXPECT_EQ(std::vector<std::string>({"Alcatra", "Maminha", "Picanha"}), descriptions());
  // The remembered order is the quoted column name alone, without a direction.
  EXPECT_EQ("\"DESCRICAO\"", form->ULTIMO_ORDER_BY_Filtro);
  ClickTitle(*form, "Grid1", "DESCRICAO");
  EXPECT_EQ(std::vector<std::string>({"Picanha", "Maminha", "Alcatra"}), descriptions());
  const std::vector<std::string>& lines = form->Q_Lista->SQL().Lines();
  ASSERT_GE(lines.size(), 2u);
  // The original SELECT is wrapped as a subquery, and after two clicks the wrapper still appears
  // only once.
  EXPECT_EQ("SELECT * FROM (SELECT codigo, descricao FROM korva.teste_grade", lines.front());
  EXPECT_EQ("ORDER BY \"DESCRICAO\" DESC /* ORDER DESC */", lines.back());
  // The previous click left a descending order; a different column must not inherit it. By code 1,
  // 2, 3 the texts read Alcatra, Picanha, Maminha.
  ClickTitle(*form, "Grid1", "CODIGO");
  EXPECT_EQ("ORDER BY \"CODIGO\" ASC /* ORDER ASC */", form->Q_Lista->SQL().Lines().back());
  EXPECT_EQ(std::vector<std::string>({"Alcatra", "Picanha", "Maminha"}), descriptions());
}

// Second generation: always ascending, a WHERE marker kept, the previous order cut.
TEST_F(EntryGridTest, SecondGenerationTitleClickReplacesTheOrder) {
  auto* form = Show<TF_TesteLista5>();
  ClickTitle(*form, "Grid1", "DESCRICAO");
  // The second click on the same column would turn the first generation to descending. Here the
  // text must come out identical, with a single ORDER BY.
  ClickTitle(*form, "Grid1", "DESCRICAO");
  EXPECT_EQ(std::vector<std::string>({"SELECT codigo, descricao FROM korva.teste_grade",
                                      "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                      "ORDER BY \"DESCRICAO\""}),
            form->MainTable->SQL().Lines());
  EXPECT_EQ("Alcatra", form->MainTable->FieldByName("DESCRICAO")->AsString());
}

// The current row takes the database's values with no pending change.
TEST_F(EntryGridTest, AtualizaValueFieldsRereadsTheCurrentRow) {
  auto* form = Show<TF_TesteLista2>();
  form->Q_Lista->SetCachedUpdates(true);
  auto update = std::make_unique<TUpdateSQL>();
  update->ModifySQL().Add("UPDATE korva.teste_grade SET descricao = :DESCRICAO WHERE codigo = :OLD_CODIGO");
  form->Q_Lista->SetUpdateObject(update.get());
  ASSERT_TRUE(form->Q_Lista->Locate("CODIGO", Variant(2)));
  // Changes the row behind the query's back: its cache still holds "Picanha" until the re-read.
  Run("update korva.teste_grade set descricao = 'Picanha nobre' where codigo = 2");
  form->AtualizaValueFields("CODIGO");
  EXPECT_EQ("Picanha nobre", form->Q_Lista->FieldByName("DESCRICAO")->AsString());
  EXPECT_FALSE(form->Q_Lista->UpdatesPending());
  // The re-read must leave the caller's own update statement as it found it.
  EXPECT_EQ("UPDATE korva.teste_grade SET descricao = :DESCRICAO WHERE codigo = :OLD_CODIGO",
            update->ModifySQL()[0]);
  // The form outlives this test body and is freed in TearDown, whereas update is destroyed on
  // return. Detaching it keeps the query from holding a dangling pointer.
  form->Q_Lista->SetUpdateObject(nullptr);
}

// Criteria rows are copied whole, field by field, into an emptied target.
TEST_F(EntryGridTest, CriteriaRowsAreCopiedIntoAnEmptiedTarget) {
  auto* form = Show<TF_TesteLista5>();
  TQuery* kept = form->Q_Criterio_Filtro2;
  ASSERT_TRUE(kept->Active());
  // The quotes in the value show that criteria travel as field data; spliced into SQL text, they
  // would break or alter the statement.
  kept->AppendRecord({Variant(""), Variant("DESCRICAO"), Variant("IGUAL"), Variant("x' OR '1'='1"),
                      Variant("")});
  kept->AppendRecord({Variant("OU"), Variant("CODIGO"), Variant("ENTRE"), Variant("1"),
                      Variant("2")});
  TF_TesteLista5* other = Show<TF_TesteLista5>();
  TQuery* target = other->Q_Criterio_Filtro2;
  // A leftover row in the target: a count of 2 afterwards, not 3, proves it was emptied first.
  target->AppendRecord({Variant("E"), Variant("X"), Variant("IGUAL"), Variant("1"), Variant("")});
  CopiaCriterios(kept, target);
  ASSERT_EQ(2, target->RecordCount());
  target->Last();
  EXPECT_EQ("ENTRE", target->FieldByName("OPERADOR")->AsString());
  EXPECT_EQ("2", target->FieldByName("VALOR2")->AsString());
  target->First();
  EXPECT_EQ("x' OR '1'='1", target->FieldByName("VALOR1")->AsString());
  // Close() does not free the form, so kept can still be read here and TearDown frees the form
  // later.
  form->Close();
  EXPECT_FALSE(kept->Active()) << "closing the form forgets the criteria";
}

}  // namespace

namespace {

// Print (Ctrl+P) previews the listing of the grid.
TEST_F(EntryGridTest, PrintPreviewsTheListingOfTheGrid) {
  auto* form = Show<TF_TesteLista5>();
  form->SetCaption("Cortes");
  // The three rows of the fixture matter here, since an empty list disables printing.
  form->PressKey('P', ssCtrl);
  ASSERT_EQ(1u, ui.ReportPreviews().size());
  EXPECT_FALSE(ui.ReportPreviews()[0].pdf_path.empty());
}

}  // namespace

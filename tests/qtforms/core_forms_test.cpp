// The core's base list form, base edit form, lookup dialog and filter dialog
// in windows on the demo database: the grids show the rows, what the person
// types and clicks reaches the model and, through a save, the database; the
// rights' disabled and read-only states reach the widgets.
#include <unistd.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>

#include <filesystem>
#include <optional>

#include "core/filters/filtro_global.h"
#include "core/forms/detail_grid5.h"
#include "core/forms/entry_grid5.h"
#include "core/library/exports.h"
#include "core/library/library_globals.h"
#include "core/library/startup.h"
#include "core/lookup/f_pesquisa_global.h"
#include "dbside/database_side.h"
#include "platform/db/data_source.h"
#include "platform/db/driver.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/grids.h"
#include "qt_fixture.h"
#include "tests/support/demo_database.h"

namespace {

using namespace qttest;

// The text ends at the table name so that a test can append its own ORDER BY. The column order
// matters: the tests read DESCRICAO as model column 1, and the lookup test asks for it as result
// field 2.
const char kTipos[] = "SELECT SEQUENCIAL_TIPO_CLIENTE, DESCRICAO FROM KORVA_FIN.TIPO_CLIENTE";

// A minimal list form. The query and the one grid are its own; MainTable, DS_MainTable and the
// title click handler come from the base.
class TF_ListaTipos : public TF_EntryGrid5 {
 public:
  explicit TF_ListaTipos(TComponent* owner) : TF_EntryGrid5(owner) {
    SetName("F_ListaTipos");
    SetCaption("Tipos de cliente");
    MainTable->SQL().Add(kTipos);
    // To the database this line is a plain comment, so the statement runs the same with it. It
    // stands after the FROM clause, where a WHERE clause would go.
    MainTable->SQL().Add("/* Clausula WHERE */");
    Grid1 = NewChild<TDBGrid>(this, this, "Grid1");
    Grid1->SetAlign(alClient);
    Grid1->SetDataSource(DS_MainTable);
    Grid1->OnTitleClick = [this](TColumn* c) { CliqueTitulo(c); };
    // Grid is inherited: the base form reaches the grid through it, while the tests use Grid1.
    Grid = Grid1;
  }
  TDBGrid* Grid1;
};

// Two data-bound edits on a data source that starts with no data set. A test must attach its query
// to DS before it opens the form.
class TF_EdicaoTipo : public TF_DetailGrid5 {
 public:
  explicit TF_EdicaoTipo(TComponent* owner) : TF_DetailGrid5(owner) {
    SetName("F_EdicaoTipo");
    SetCaption("Tipo de cliente");
    DS = new TDataSource(this);
    L_Codigo = NewChild<TLabel>(this, this, "L_Codigo");
    L_Codigo->SetCaption("Código");
    E_Codigo = NewChild<TDBEdit>(this, this, "E_Codigo");
    E_Codigo->SetDataSource(DS);
    E_Codigo->SetDataField("SEQUENCIAL_TIPO_CLIENTE");
    L_Descricao = NewChild<TLabel>(this, this, "L_Descricao");
    L_Descricao->SetCaption("Descrição");
    E_Descricao = NewChild<TDBEdit>(this, this, "E_Descricao");
    E_Descricao->SetDataSource(DS);
    E_Descricao->SetDataField("DESCRICAO");
  }
  // The field is set after the base's FormCreate, so nothing done there can replace it.
  void FormCreate(TComponent* s) override {
    TF_DetailGrid5::FormCreate(s);
    FirstTabField = E_Codigo;
  }
  TDataSource* DS;
  TLabel* L_Codigo;
  TDBEdit* E_Codigo;
  TLabel* L_Descricao;
  TDBEdit* E_Descricao;
};

// Gives each test its own copy of the demo database, opened as a host connection that is then
// handed to the library.
class CoreFormsTest : public QtFormsTest {
 protected:
  void SetUp() override {
    dbside::InstallDatabaseSide();
    // Together with the process id, the counter keeps names apart both between test programs
    // running at once and between tests of one run: the first file ends in "_1.db", the second in
    // "_2.db".
    static int serial = 0;
    path_ = (std::filesystem::temp_directory_path() /
             ("quillet_qtforms_" + std::to_string(::getpid()) + "_" + std::to_string(++serial) + ".db"))
                .string();
    // Process ids come round again, so an aborted run may have left files under this very name. An
    // old journal beside a new database must not be picked up.
    RemoveFiles();
    engines::CopySqliteDemo(path_);
    host_ = db::OpenConnection({{"PATH", path_}});
    InicializaBiblioteca("Quillet_test");
    // The library gets a bare pointer and the fixture keeps ownership, so host_ has to stay open
    // until FinalizaBiblioteca has run.
    DBSync(nullptr, host_.get(), nullptr);
    // Being optional, the scope can start here, after DBSync, and end at the top of TearDown.
    library_.emplace();
  }
  // Undoes SetUp in reverse: scope, library, connection, and the files last, once nothing holds
  // them open.
  void TearDown() override {
    library_.reset();
    FinalizaBiblioteca();
    host_.reset();
    RemoveFiles();
  }

  // Asks through a query of its own, so it sees what reached the database and not what a form's
  // query still holds in its cache. The condition is pasted in as text and must be valid SQL.
  int64_t Count(const std::string& where) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText("SELECT COUNT(*) FROM KORVA_FIN.TIPO_CLIENTE WHERE " + where);
    q.Open();
    return q.Fields(0)->AsInteger();
  }
  // The flags are negative: 1 takes a right away, so (0, 1, 0) forbids updates alone. Old rows are
  // deleted first to leave a single row in force. The quotes make the dotted table name one
  // identifier.
  void SetRights(int no_insert, int no_update, int no_delete) {
    host_->Execute("DELETE FROM \"KORVA.DIREITO_FORMULARIO\"", {});
    host_->Execute("INSERT INTO \"KORVA.DIREITO_FORMULARIO\" VALUES ('SYSTEM', '*', ?1, ?2, ?3)",
                   {Variant(no_insert), Variant(no_update), Variant(no_delete)});
  }

 private:
  void RemoveFiles() {
    // SQLite may leave write-ahead and journal files beside the database. Removing a file that
    // does not exist is no error.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path_ + suffix);
  }
  std::string path_;
  std::unique_ptr<db::Connection> host_;
  // Declared after host_, so plain destruction too would end the scope before the connection
  // closes.
  std::optional<TLibraryScope> library_;
};

TEST_F(CoreFormsTest, ListFormShowsTheRowsAndFollowsKeysAndTitleClicks) {
  auto* form = NewForm<TF_ListaTipos>(LibraryApplication());
  form->Show();
  TQuery* q = form->MainTable;
  ASSERT_TRUE(q->Active());
  // At least three rows are needed, because the test later clicks the third.
  ASSERT_GT(q->RecordCount(), 2);
  auto* table = WidgetOf<QTableView>(*form->Grid1);
  ASSERT_NE(nullptr, table);
  EXPECT_EQ(q->RecordCount(), table->model()->rowCount());
  EXPECT_EQ(2, table->model()->columnCount());
  EXPECT_EQ(q->FieldByName("DESCRICAO")->AsString(),
            table->model()->index(0, 1).data().toString().toStdString());
  EXPECT_TRUE(DrawsSomething(*form));
  std::string shown = ShownTexts(*form);
  for (const char* text : {"Tipos de cliente", "Novo", "Filtro", "SEQUENCIAL_TIPO_CLIENTE", "DESCRICAO"})
    EXPECT_NE(std::string::npos, shown.find(text)) << text << " in " << shown;

  // Arrow keys move the data set; a click on a row makes it current.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                    table->visualRect(table->model()->index(0, 0)).center());
  EXPECT_EQ(form->Grid1, form->ActiveControl());
  QTest::keyClick(table, Qt::Key_Down);
  // RecNo counts from 1 and the view's rows from 0, so record 2 is row 1.
  EXPECT_EQ(2, q->RecNo());
  EXPECT_EQ(1, table->currentIndex().row());
  QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                    table->visualRect(table->model()->index(2, 1)).center());
  EXPECT_EQ(3, q->RecNo());

  // The title click orders the query by that column: the grid shows the new order.
  TQuery ordered;
  // The database sorts the reference copy itself, so the expected order follows its collation and
  // not a C++ string comparison.
  ordered.SetDatabaseName("Data_Base");
  ordered.SQL().SetText(std::string(kTipos) + " ORDER BY DESCRICAO");
  ordered.Open();
  QHeaderView* header = table->horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
  EXPECT_EQ(ordered.FieldByName("DESCRICAO")->AsString(),
            table->model()->index(0, 1).data().toString().toStdString());
  // The last row is compared as well, since the first alone could match by chance in an unsorted
  // grid.
  ordered.Last();
  EXPECT_EQ(ordered.FieldByName("DESCRICAO")->AsString(),
            table->model()->index(table->model()->rowCount() - 1, 1).data().toString().toStdString());
  form->Free();
}

TEST_F(CoreFormsTest, EditFormSavesWhatIsTypedAndShowsTheRights) {
  TQuery q;
  q.SetDatabaseName("Data_Base");
  q.SQL().SetText(std::string(kTipos) + " ORDER BY SEQUENCIAL_TIPO_CLIENTE");
  // With cached updates a posted row stays in memory until it is applied, so the later Count
  // proves that the form's save went all the way through.
  q.SetCachedUpdates(true);
  TUpdateSQL update;
  // Parameters take the values of the fields with the same names. ATIVO is not in the query, hence
  // the fixed 1.
  update.InsertSQL().Add(
      "INSERT INTO KORVA_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, DESCRICAO, ATIVO) "
      "VALUES (:SEQUENCIAL_TIPO_CLIENTE, :DESCRICAO, 1)");
  q.SetUpdateObject(&update);
  q.Open();
  auto* form = NewForm<TF_EdicaoTipo>(LibraryApplication());
  form->DS->SetDataSet(&q);

  // The steps are registered before NovoRegistro, which shows the form; they run while it is up,
  // and Count runs after the call returns.
  WhenShown([&] {
    EXPECT_TRUE(DrawsSomething(*form));
    std::string shown = ShownTexts(*form);
    for (const char* text : {"Tipo de cliente", "Código", "Descrição", "Grava"})
      EXPECT_NE(std::string::npos, shown.find(text)) << text << " in " << shown;
    Click(*form->E_Codigo);
    Type(*form->E_Codigo, "901");
    Key(*form->E_Codigo, Qt::Key_Return);  // Enter moves to the next field, as the form does
    EXPECT_EQ(form->E_Descricao, form->ActiveControl());
    // The model's active control and Qt's focus are kept separately, so both are checked.
    EXPECT_EQ(WidgetOf(*form->E_Descricao), WindowOf(*form)->focusWidget()) << "the focus follows";
    Type(*form->E_Descricao, "Garrote");
    EXPECT_EQ("Garrote", WidgetOf<QLineEdit>(*form->E_Descricao)->text().toStdString());
    // No step follows, so Ctrl+S has to store the record and also end the form.
    Key(*form->E_Descricao, Qt::Key_S, Qt::ControlModifier);
  });
  TQuery* table = &q;
  form->NovoRegistro(table);
  EXPECT_EQ(1, Count("SEQUENCIAL_TIPO_CLIENTE = 901 AND DESCRICAO = 'Garrote'"));

  // Without the update right the save button is disabled and the edits take nothing.
  SetRights(0, 1, 0);
  WhenShown([&] {
    auto* grava = WidgetOf(*form->B_Grava);
    ASSERT_NE(nullptr, grava);
    EXPECT_FALSE(grava->isEnabled());
    EXPECT_TRUE(WidgetOf(*form->B_Sair)->isEnabled());
    // Leaving must stay possible without the right; this click is what lets AlteraRegistro return.
    Click(*form->B_Sair);
  });
  form->AlteraRegistro(table);
  form->Free();
}

TEST_F(CoreFormsTest, LookupDialogAnswersTheRowDoubleClicked) {
  auto* dialog = NewForm<TF_PesquisaGlobal>(LibraryApplication());
  dialog->Query->SQL().SetText(std::string(kTipos) + " ORDER BY SEQUENCIAL_TIPO_CLIENTE");
  // Counted from 1: field 2 is DESCRICAO, which is column 1 in the view's model.
  dialog->ResultField = 2;
  std::string expected;
  WhenShown([&] {
    auto* table = WidgetOf<QTableView>(*dialog->DBGrid1);
    ASSERT_NE(nullptr, table);
    ASSERT_GT(table->model()->rowCount(), 1);
    EXPECT_TRUE(DrawsSomething(*dialog));
    // Read before the double click, which closes the dialog. The second row is used because an
    // answer that ignored the click would likely come from the first.
    expected = table->model()->index(1, 1).data().toString().toStdString();
    QRect cell = table->visualRect(table->model()->index(1, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  });
  Variant answer = dialog->Open();
  // Without this check, two empty strings would pass as a match.
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(expected, answer.AsString());
  dialog->Free();
}

TEST_F(CoreFormsTest, FilterDialogBuildsTheCriterionFromClicksAndTheInputBox) {
  TQuery lista;
  lista.SetDatabaseName("Data_Base");
  lista.SQL().SetText(kTipos);
  lista.Open();
  // Built on the stack without an owner, so the test calls AfterConstruction itself and the dialog
  // ends with the test.
  TF_FiltroGlobal dialog(nullptr);
  dialog.AfterConstruction();
  dialog.SQL_MAINTABLE = kTipos;
  std::string memo;
  WhenShown([&] {
    EXPECT_TRUE(DrawsSomething(dialog));
    auto* fields = WidgetOf<QListWidget>(*dialog.ListFieldWhere);
    ASSERT_NE(nullptr, fields);
    auto found = fields->findItems("DESCRICAO", Qt::MatchExactly);
    // Fatal on purpose, since found[0] is used next.
    ASSERT_EQ(1, found.size());
    QTest::mouseClick(fields->viewport(), Qt::LeftButton, Qt::NoModifier,
                      fields->visualItemRect(found[0]).center());
    EXPECT_EQ("DESCRICAO", dialog.ListFieldWhere->SelectedText());
    // The operator asks for the value in an input box: a window of its own.
    WhenShown([] {
      QWidget* box = TopWindow("InputBoxForm");
      ASSERT_NE(nullptr, box);
      auto* edit = box->findChild<QLineEdit*>();
      QTest::keyClicks(edit, "BOI");
      QTest::keyClick(edit, Qt::Key_Return);
    });
    // The click opens the input box, so the steps that answer it had to be registered above.
    Click(*dialog.B_Contendo);
    // Brings the model's new criterion into the memo widget before its text is read.
    Windows().Sync();
    memo = WidgetOf<QPlainTextEdit>(*dialog.MemoWhere)->toPlainText().toStdString();
    Click(*dialog.B_OK);
  });
  std::string sql = dialog.Filtro(lista, false);
  // The memo shows a leading blank and a lower-case "like"; the finished SQL has "LIKE" in
  // capitals. In both, the typed BOI stands between two % signs.
  EXPECT_EQ(" \"DESCRICAO\" like '%BOI%'", memo);
  EXPECT_NE(std::string::npos, sql.find("\"DESCRICAO\" LIKE '%BOI%'")) << sql;
}

}  // namespace

// Grids, data-aware edits, lookups and menus in windows: the rows handed to the view a chunk at a time
// and the current record followed; typing into a DB grid cell edits its field;
// a DB grid's row colour read from each row's own fields;
// a grid view's check-box column, custom-drawn colours, footer and header
// click; a field's read-only state and a lookup's choice; menu shortcuts and
// pop-up menus clicking the model's items; a navigator's buttons acting on
// its data set.
#include <QContextMenuEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTableView>
#include <QToolButton>

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/forms/cx_grid.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/db_navigator.h"
#include "platform/forms/grids.h"
#include "platform/forms/lookup_combo.h"
#include "platform/forms/menus.h"
#include "platform/forms/std_controls.h"
#include "qt_fixture.h"

namespace {

using namespace qttest;

// Works on a data set filled in memory, with no database. The form owns the data set, the source
// and the controls the tests add, so deleting it frees them all.
class GridWindowsTest : public QtFormsTest {
 protected:
  void SetUp() override {
    form = new TForm(&app);
    form->SetName("F_Grade");
    form->SetCaption("Grade");
    form->SetBounds(0, 0, 640, 400);
    form->AfterConstruction();
    data = new TDataSet(form);
    data->AddField("NOME", ftString, 30);
    data->AddField("ATIVO", ftString, 1);
    data->AddField("VALOR", ftFloat);
    data->Open();
    source = new TDataSource(form);
    source->SetDataSet(data);
  }
  // Also right for the test that deletes the form itself: it leaves a null pointer here, and
  // deleting null does nothing.
  void TearDown() override { delete form; }

  // Odd rows get "S" and even rows "N", and VALOR is ten times the row number: Rows(4) gives 10,
  // 20, 30 and 40. Appending moves the current record, so First() puts it back on record 1, where
  // the tests start counting.
  void Rows(int count) {
    for (int i = 1; i <= count; ++i)
      data->AppendRecord({Variant("Item " + std::to_string(i)), Variant(i % 2 ? "S" : "N"),
                          Variant(i * 10.0)});
    data->First();
  }

  // The form is made with this application as its owner. TearDown deletes the form before the
  // fixture's members are destroyed.
  TApplication app;
  TForm* form = nullptr;
  TDataSet* data = nullptr;
  TDataSource* source = nullptr;
};

TEST_F(GridWindowsTest, DBGridFetchesRowsAsShownFollowsTheRecordAndEditsCells) {
  Rows(1000);
  auto* grid = new TDBGrid(form);
  grid->SetName("DBGrid1");
  grid->SetParent(form);
  grid->SetAlign(alClient);
  // No columns are defined, so the grid shows the data set's fields in order and column 0 is NOME.
  grid->SetDataSource(source);
  form->Show();
  auto* table = WidgetOf<QTableView>(*grid);
  ASSERT_NE(nullptr, table);
  // The view's model grows as rows are needed; a count of 1000 here would mean that the whole data
  // set was read just to show the first screen.
  EXPECT_LT(table->model()->rowCount(), 1000) << "not every row at once";
  EXPECT_EQ("Item 1", table->model()->index(0, 0).data().toString().toStdString());

  // End moves to the last record: the view fetches and follows it there.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                    table->visualRect(table->model()->index(0, 0)).center());
  QTest::keyClick(table, Qt::Key_End);
  EXPECT_EQ(1000, data->RecNo());
  // Row 999 can be selected only once the model holds it, so jumping to the end has to load the
  // remaining rows as well.
  EXPECT_EQ(1000, table->model()->rowCount());
  EXPECT_EQ(999, table->currentIndex().row());
  QTest::keyClick(table, Qt::Key_Home);
  EXPECT_EQ(1, data->RecNo());

  // Typing into the selected cell edits it; moving on writes it to the field.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                    table->visualRect(table->model()->index(1, 0)).center());
  EXPECT_EQ(2, data->RecNo());
  QTest::keyClicks(table, "Maminha");
  // The first key puts the data set into edit state. The cell already shows the typed text, though
  // it is written to the field only on leaving the row.
  EXPECT_EQ(dsEdit, data->State());
  EXPECT_EQ("Maminha", table->model()->index(1, 0).data().toString().toStdString());
  QTest::keyClick(table, Qt::Key_Down);
  EXPECT_EQ(3, data->RecNo());
  // Fields read the current record, and the Down key has left it on 3, so the test goes back to
  // record 2 to see what was stored.
  data->SetRecNo(2);
  EXPECT_EQ("Maminha", data->FieldByName("NOME")->AsString());

  // A read-only grid takes no typing.
  grid->SetReadOnly(true);
  // The current record is still 2, the one checked next, so a key that got through would show in
  // its NOME.
  QTest::keyClicks(table, "X");
  EXPECT_EQ("Maminha", data->FieldByName("NOME")->AsString());
  EXPECT_TRUE(DrawsSomething(*form));
}

// A window's widgets are deleted when the event loop next runs; the view's
// delayed reads before then must find no rows rather than the freed grid.
TEST_F(GridWindowsTest, FreedWindowsGridViewHoldsNoRowsUntilItIsDeleted) {
  Rows(1000);
  auto* grid = new TDBGrid(form);
  grid->SetParent(form);
  grid->SetAlign(alClient);
  grid->SetDataSource(source);
  form->Show();
  // A QPointer becomes null when its widget is destroyed, which lets the test tell a widget
  // awaiting deletion from one already gone.
  QPointer<QTableView> table = WidgetOf<QTableView>(*grid);
  ASSERT_TRUE(table);
  ASSERT_GT(table->model()->rowCount(), 0);
  delete form;
  // Keeps TearDown from deleting the form a second time.
  form = nullptr;
  ASSERT_TRUE(table) << "deleted later, not at once";
  EXPECT_EQ(0, table->model()->rowCount());
  EXPECT_EQ(0, table->model()->columnCount());
  // Were this true, the view could ask the model to fetch rows for a grid that no longer exists.
  EXPECT_FALSE(table->model()->canFetchMore(QModelIndex()));
  // Running the event loop gives both the view's own timers and the deferred deletion their turn;
  // a read of the freed grid would happen here.
  QTest::qWait(20);  // the view's timers and the deferred deletes run
  EXPECT_FALSE(table);
}

TEST_F(GridWindowsTest, DBGridRowColourHookReadsEachRowsOwnFields) {
  Rows(4);  // rows 2 and 4 are "N"
  auto* grid = new TDBGrid(form);
  grid->SetName("DBGrid1");
  grid->SetParent(form);
  grid->SetAlign(alClient);
  grid->SetDataSource(source);
  // The hook gets no row number and looks at the data set's current fields. The grid must
  // therefore make each row's values readable there while it asks for that row's colour.
  grid->OnRowTextColor = [this] {
    return data->FieldByName("ATIVO")->AsString() == "N" ? clRed : clWindowText;
  };
  // Starting on record 2 and not on 1 lets the later RecNo check tell a restored position from a
  // plain return to the first record.
  data->SetRecNo(2);
  form->Show();
  auto* table = WidgetOf<QTableView>(*grid);
  ASSERT_NE(nullptr, table);
  // Takes the view's row, counted from 0: colour(1) is record 2 and colour(3) is record 4, the two
  // with "N".
  auto colour = [&](int row) { return table->model()->index(row, 0).data(Qt::ForegroundRole).value<QBrush>().color(); };
  EXPECT_EQ(QColor(Qt::red), colour(1)) << "the current row";
  EXPECT_EQ(QColor(Qt::red), colour(3)) << "another row, read as itself";
  EXPECT_NE(QColor(Qt::red), colour(0));
  EXPECT_NE(QColor(Qt::red), colour(2));
  EXPECT_EQ(2, data->RecNo()) << "reading the rows leaves the record where it was";
  // RowTextColor counts from 1, unlike the view, so 4 is the last row. For row 9 of 4 the answer
  // is the normal text colour.
  EXPECT_EQ(clRed, grid->RowTextColor(4));
  EXPECT_EQ(clWindowText, grid->RowTextColor(9)) << "no such row";
}

TEST_F(GridWindowsTest, GridViewCheckColumnColoursFooterAndHeaderClick) {
  Rows(4);
  auto* cx = new TcxGrid(form);
  cx->SetName("cxGrid1");
  cx->SetParent(form);
  cx->SetAlign(alClient);
  auto* view = new TcxGridDBTableView(form);
  view->SetName("cxGrid1DBTableView1");
  view->DataController().SetDataSource(source);
  cx->AddLevel(view);
  TcxGridDBColumn* nome = view->CreateColumn();
  nome->DataBinding().FieldName = "NOME";
  nome->SetCaption("Nome");
  TcxGridDBColumn* ativo = view->CreateColumn();
  ativo->DataBinding().FieldName = "ATIVO";
  // Names the field values for the two states: "S" is checked and "N" unchecked. By Rows, the
  // first record therefore starts checked and the second unchecked.
  ativo->Properties() = {ceCheckBox, "S", "N"};
  TcxGridDBColumn* valor = view->CreateColumn();
  valor->DataBinding().FieldName = "VALOR";
  view->OptionsView().Footer = true;
  // Sums VALOR with a thousands separator and two decimals. The shown text uses a comma for
  // decimals and a point for thousands.
  view->AddFooterSummary(valor, skSum, ",0.00");
  view->OnCustomDrawCell = [](TcxGridTableView*, TcxCustomGridColumn*, int, bool, TcxCellStyle& style,
                              bool&) {
    // A cell drawn in the highlight's text colour keeps it. That is why the colour is checked on
    // the third row and not on the current first one.
    if (style.TextColor != clHighlightText) style.TextColor = clRed;
  };
  std::vector<std::string> headers;
  view->OnColumnHeaderClick = [&](TcxGridTableView*, TcxCustomGridColumn* c) { headers.push_back(c->Caption()); };
  form->Show();
  auto* table = WidgetOf<QTableView>(*cx);
  ASSERT_NE(nullptr, table);
  ASSERT_EQ(4, table->model()->rowCount());
  EXPECT_EQ("Nome", table->model()->headerData(0, Qt::Horizontal).toString().toStdString());
  EXPECT_EQ(Qt::Checked, table->model()->index(0, 1).data(Qt::CheckStateRole).toInt());
  EXPECT_EQ(Qt::Unchecked, table->model()->index(1, 1).data(Qt::CheckStateRole).toInt());
  EXPECT_EQ(QColor(Qt::red),
            table->model()->index(2, 0).data(Qt::ForegroundRole).value<QBrush>().color());
  // 10 + 20 + 30 + 40 = 100.
  EXPECT_NE(std::string::npos, ShownTexts(*form).find("100,00")) << ShownTexts(*form);

  QHeaderView* header = table->horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
  EXPECT_EQ(std::vector<std::string>{"Nome"}, headers);
  // The names "Item 1" to "Item 4" already stand in ascending order, so this sort moves no row and
  // the row numbers used below still hold.
  EXPECT_EQ(soAscending, nome->SortOrder());

  // A click on the check box cell of the second row toggles its field.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                    table->visualRect(table->model()->index(1, 1)).center());
  EXPECT_EQ(2, data->RecNo());
  // The second record started as "N", so one click must give "S". The field is read from the
  // current record, which the check above has confirmed to be 2.
  EXPECT_EQ("S", data->FieldByName("ATIVO")->AsString());
  EXPECT_EQ(Qt::Checked, table->model()->index(1, 1).data(Qt::CheckStateRole).toInt());
  QTest::keyClick(table, Qt::Key_Down);
  EXPECT_EQ(3, data->RecNo());
  EXPECT_EQ(2, table->currentIndex().row());

  // The footer follows a changed value.
  data->Edit();
  data->FieldByName("VALOR")->SetAsFloat(1000);
  data->Post();
  // Carries the model's change to the widgets; the footer text is read from them right after.
  Windows().Sync();
  EXPECT_NE(std::string::npos, ShownTexts(*form).find("1.070,00")) << ShownTexts(*form);
}

TEST_F(GridWindowsTest, BandedViewShowsItsBandsAboveTheTitles) {
  Rows(2);
  auto* cx = new TcxGrid(form);
  cx->SetName("cxGrid1");
  cx->SetParent(form);
  cx->SetAlign(alClient);
  auto* view = new TcxGridDBBandedTableView(form);
  view->DataController().SetDataSource(source);
  cx->AddLevel(view);
  view->AddBand("Produto");
  view->AddBand("Valores");
  // Columns made out of band order: the view shows them band by band.
  auto column = [&](const char* field, int band, int width) {
    TcxGridDBBandedColumn* c = view->CreateColumn();
    c->DataBinding().FieldName = field;
    c->Position().BandIndex = band;
    c->SetWidth(width);
    return c;
  };
  column("VALOR", 1, 90);
  column("NOME", 0, 120);
  column("ATIVO", 0, 50);
  form->Show();
  auto* table = WidgetOf<QTableView>(*cx);
  ASSERT_NE(nullptr, table);
  // The band row is a header widget of its own beside the table, so it is looked up by object name
  // from the table's parent.
  auto* bands = table->parentWidget()->findChild<QHeaderView*>("bandas");
  ASSERT_NE(nullptr, bands);
  EXPECT_TRUE(bands->isVisible());
  ASSERT_EQ(2, bands->count());
  EXPECT_EQ("Produto", bands->model()->headerData(0, Qt::Horizontal).toString().toStdString());
  EXPECT_EQ("Valores", bands->model()->headerData(1, Qt::Horizontal).toString().toStdString());
  // A band is as wide as its columns together: NOME 120 + ATIVO 50 = 170, while "Valores" has only
  // VALOR's 90.
  EXPECT_EQ(170, bands->sectionSize(0));
  EXPECT_EQ(90, bands->sectionSize(1));
  // A band follows the width of its columns and the band's caption.
  table->horizontalHeader()->resizeSection(0, 200);
  // The caption is changed in the model and the width just before it in the widget, so one Sync
  // has to account for both directions.
  view->Bands(1)->Caption = "Totais";
  Windows().Sync();
  // Section 0 is NOME, shown first although it was made second. Its width went from 120 to 200,
  // and 200 + 50 = 250.
  EXPECT_EQ(250, bands->sectionSize(0));
  EXPECT_EQ("Totais", bands->model()->headerData(1, Qt::Horizontal).toString().toStdString());
  // Without column titles there is no band row either.
  view->OptionsView().Header = false;
  Windows().Sync();
  EXPECT_FALSE(bands->isVisible());
}

// Both data sets have a GRUPO field. The combo takes the value from itens, finds the row of grupos
// with the same key and shows its DESCRICAO, so 1 appears as "Bovinos".
TEST_F(GridWindowsTest, DataAwareEditAndLookupFollowTheirFields) {
  auto* grupos = new TDataSet(form);
  grupos->AddField("GRUPO", ftInteger);
  grupos->AddField("DESCRICAO", ftString, 20);
  grupos->Open();
  grupos->AppendRecord({Variant(1), Variant("Bovinos")});
  grupos->AppendRecord({Variant(2), Variant("Suínos")});
  auto* grupos_source = new TDataSource(form);
  grupos_source->SetDataSet(grupos);
  auto* itens = new TDataSet(form);
  itens->AddField("NOME", ftString, 30);
  itens->AddField("GRUPO", ftInteger);
  itens->Open();
  itens->AppendRecord({Variant("Picanha"), Variant(1)});
  auto* itens_source = new TDataSource(form);
  itens_source->SetDataSet(itens);

  auto* nome = new TDBEdit(form);
  nome->SetName("E_Nome");
  nome->SetParent(form);
  nome->SetDataSource(itens_source);
  nome->SetDataField("NOME");
  auto* grupo = new TDBLookupComboBox(form);
  grupo->SetName("LC_Grupo");
  grupo->SetParent(form);
  grupo->SetDataSource(itens_source);
  grupo->SetDataField("GRUPO");
  grupo->SetListSource(grupos_source);
  grupo->SetKeyField("GRUPO");
  grupo->SetListField("DESCRICAO");
  // Set before the form is shown, to test the state the widget starts with; clearing it later
  // tests that a change is followed.
  itens->FieldByName("NOME")->SetReadOnly(true);
  form->Show();

  auto* edit = WidgetOf<QLineEdit>(*nome);
  ASSERT_NE(nullptr, edit);
  EXPECT_EQ("Picanha", edit->text().toStdString());
  EXPECT_TRUE(edit->isReadOnly()) << "the field is read-only";
  itens->FieldByName("NOME")->SetReadOnly(false);
  Windows().Sync();
  EXPECT_FALSE(edit->isReadOnly());

  auto* combo = WidgetOf<QComboBox>(*grupo);
  ASSERT_NE(nullptr, combo);
  EXPECT_EQ("Bovinos", combo->currentText().toStdString());
  // Opening the list is what fills it, so the count is checked only after this call.
  combo->showPopup();
  ASSERT_EQ(2, combo->count()) << "the list is read when it drops down";
  combo->hidePopup();
  // Qt sends activated for a choice made by the person, not for an index set in code, so the test
  // emits it itself. Index 1 is the second group, whose key is 2.
  emit combo->activated(1);
  EXPECT_EQ(2, itens->FieldByName("GRUPO")->AsInteger());
  // The choice only begins an edit: the new key is in the field, but the record is not yet posted.
  EXPECT_EQ(dsEdit, itens->State());
  EXPECT_EQ("Suínos", combo->currentText().toStdString());
}

// The navigator's buttons, clicked in the window, move through and edit the
// data set; a button the model hides is not shown.
TEST_F(GridWindowsTest, NavigatorButtonsActOnTheDataSet) {
  Rows(3);
  auto* nav = new TDBNavigator(form);
  nav->SetName("DBNavigator1");
  nav->SetParent(form);
  nav->SetDataSource(source);
  form->Show();
  QWidget* bar = WidgetOf(*nav);
  ASSERT_NE(nullptr, bar);
  // Finds a button by its tool tip, which is compared as UTF-8 because the texts have accents. If
  // none matches, the failure is recorded without ending the test, and the caller gets null.
  auto button = [bar](const char* hint) -> QToolButton* {
    for (QToolButton* b : bar->findChildren<QToolButton*>())
      if (b->toolTip() == QString::fromUtf8(hint)) return b;
    ADD_FAILURE() << "no button " << hint;
    return nullptr;
  };
  auto click = [&](const char* hint) {
    QToolButton* b = button(hint);
    // Skips a button that was not found, as that failure has already been recorded.
    if (b) QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
  };
  click("Próximo");
  EXPECT_EQ(2, data->RecNo());
  click("Último");
  EXPECT_EQ(3, data->RecNo());
  click("Anterior");
  EXPECT_EQ(2, data->RecNo());
  click("Primeiro");
  EXPECT_EQ(1, data->RecNo());

  click("Inserir");
  ASSERT_EQ(dsInsert, data->State());
  // The value is set on the data set directly, since the form has no edit; only the buttons are
  // under test.
  data->FieldByName("NOME")->SetAsString("Acém");
  click("Gravar");
  EXPECT_EQ(dsBrowse, data->State());
  // The three rows plus the one just posted.
  EXPECT_EQ(4, data->RecordCount());
  EXPECT_EQ("Acém", data->FieldByName("NOME")->AsString());

  click("Inserir");
  data->FieldByName("NOME")->SetAsString("desistido");
  click("Cancelar");
  EXPECT_EQ(dsBrowse, data->State());
  // Still 4, so cancelling dropped the half-made record instead of posting it.
  EXPECT_EQ(4, data->RecordCount());

  nav->SetVisibleButtons({nbFirst, nbPrior, nbNext, nbLast});
  Windows().Sync();
  EXPECT_TRUE(button("Próximo")->isVisible());
  // The button is still found, as hiding keeps the widget; had it been removed, the lookup would
  // record a failure.
  EXPECT_FALSE(button("Inserir")->isVisible());
}

TEST_F(GridWindowsTest, MenuShortcutsAndPopupMenusClickTheModelsItems) {
  auto* menu = new TMainMenu(form);
  TMenuItem* arquivo = NewMenuItem(form, menu->Items(), "Arquivo1", "&Arquivo");
  int saved = 0, copied = 0, popups = 0;
  TMenuItem* grava = NewMenuItem(form, arquivo, "Grava1", "&Grava", TextToShortCut("Ctrl+G"));
  grava->OnClick = [&](TComponent*) { ++saved; };
  auto* edit = new TEdit(form);
  edit->SetName("Edit1");
  edit->SetParent(form);
  auto* popup = new TPopupMenu(form);
  popup->OnPopup = [&](TComponent*) { ++popups; };
  TMenuItem* copia = NewMenuItem(form, popup->Items(), "Copia1", "&Copiar");
  copia->OnClick = [&](TComponent*) { ++copied; };
  edit->SetPopupMenu(popup);
  form->Show();
  ASSERT_NE(nullptr, WindowOf(*form)->findChild<QMenuBar*>());
  // The ampersand that marks the access key stays in the text handed to Qt.
  EXPECT_EQ("&Arquivo", WindowOf(*form)->findChild<QMenuBar*>()->actions().value(0)->text().toStdString());

  // The key goes to the edit, not to the menu: the item must fire although another control has the
  // focus.
  Key(*edit, Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(1, saved);
  EXPECT_EQ("", edit->Text()) << "the shortcut types nothing";
  grava->SetEnabled(false);
  Key(*edit, Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(1, saved) << "a disabled item does not fire";

  // Registered ahead of the event, because the checks after sendEvent expect the menu to have
  // opened, been used and closed by then.
  WhenShown([] {
    auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(nullptr, shown);
    ASSERT_EQ(1, shown->actions().size());
    EXPECT_EQ("&Copiar", shown->actions()[0]->text().toStdString());
    shown->actions()[0]->trigger();
    // Triggering the action from code does not close the menu, so the test does.
    shown->close();
  });
  QWidget* w = WidgetOf(*edit);
  // The event is made by hand and needs the same point twice, in the widget's own coordinates and
  // in the screen's.
  QContextMenuEvent event(QContextMenuEvent::Mouse, w->rect().center(), w->mapToGlobal(w->rect().center()));
  QApplication::sendEvent(w, &event);
  EXPECT_EQ(1, popups);
  EXPECT_EQ(1, copied);
}

}  // namespace

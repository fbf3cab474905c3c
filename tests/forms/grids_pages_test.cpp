// Grids over a real query (default columns, rows as shown, title clicks,
// column moves, cell editing, scripted row choice), DevExpress-style views
// (band order, footer count, header sort order, check column), page
// controls (OnChanging refusal, focus on hidden pages), and the form's
// component list in creation order.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "data_forms_fixture.h"
#include "platform/forms/cx_grid.h"
#include "platform/forms/grids.h"
#include "platform/forms/page_controls.h"
#include "platform/forms/scripted_controls.h"
#include "platform/forms/terminal_ui.h"

namespace {

using Strings = std::vector<std::string>;

// Puts grids and grid views over the data fixture's query and compares what they display with
// where the query's cursor stands; page controls are tested on forms of their own. A scripted
// action finds its grid by name, moves the query or the cell editor, and the test then reads both
// sides. Row choices and record numbers count from 1, while column and record indexes count from
// 0. Tests that act through the form show it first.
class GridsTest : public DataFormsTest {
 protected:
  // The name is fixed because the scripted actions look the grid up by it, so a test calls this
  // once.
  TDBGrid* Grid() {
    auto* grid = Add<TDBGrid>(form, "DBGrid1");
    grid->SetDataSource(source);
    return grid;
  }
};

TEST_F(GridsTest, DefaultColumnsFollowTheFieldsAndRowsShowDisplayTexts) {
  TDBGrid* grid = Grid();
  query->Open();
  EXPECT_EQ((Strings{"ID", "NOME", "PRECO", "DATA", "ATIVO", "GRUPO"}), grid->TitleCaptions());
  // The settings go on the fields, not on the columns, because default columns are derived from
  // the fields.
  query->FieldByName("PRECO")->SetDisplayFormat(",0.00");
  query->FieldByName("ATIVO")->SetVisible(false);
  query->Close();
  query->Open();  // display settings survive; the hidden field leaves the columns
  EXPECT_EQ(5, grid->Columns().Count());
  // Rows gives display texts: the price uses the format set above, with a dot for thousands and a
  // comma for decimals. ATIVO is hidden, so the last value is GRUPO.
  auto rows = grid->Rows();
  ASSERT_EQ(3u, rows.size());
  EXPECT_EQ((Strings{"2", "Alcatra", "1.234,50", "06/03/2024", "1"}), rows[1]);
  EXPECT_EQ(1, query->RecNo()) << "reading the rows keeps the cursor";

  // Own columns replace the default ones.
  grid->Columns().Add()->SetFieldName("NOME");
  TColumn* preco = grid->Columns().Add();
  preco->SetFieldName("PRECO");
  preco->Title().SetCaption("Preço");
  // A hidden column stays in the list but gives no title, so Preço is missing from the captions.
  preco->SetVisible(false);
  EXPECT_EQ((Strings{"NOME"}), grid->TitleCaptions());
  EXPECT_EQ(csCustomized, grid->Columns().State());
}

TEST_F(GridsTest, TitleClickDblClickAndScriptedRowChoice) {
  TDBGrid* grid = Grid();
  std::vector<std::string> clicked;
  grid->OnTitleClick = [&](TColumn* c) { clicked.push_back(c->FieldName()); };
  int dbl = 0;
  grid->OnDblClick = [&](TComponent*) { ++dbl; };
  query->Open();
  form->Show();
  ClickTitle(*form, "DBGrid1", "NOME");
  ClickTitle(*form, "DBGrid1", "PRECO");
  EXPECT_EQ((Strings{"NOME", "PRECO"}), clicked);
  // Rows are chosen by number from 1, or by a field and the value to look for, as in the next
  // choice.
  ChooseRow(*form, "DBGrid1", 3);
  EXPECT_EQ("Pernil", query->FieldByName("NOME")->AsString());
  ChooseRow(*form, "DBGrid1", "NOME", Variant("Alcatra"));
  EXPECT_EQ(2, query->RecNo());
  DoubleClickOn(*form, "DBGrid1");
  EXPECT_EQ(1, dbl);
  // The table has three rows, and a row that does not exist raises a script error instead of
  // stopping at the last one. The cursor stays on row 2, so Down reaches 3.
  EXPECT_THROW(ChooseRow(*form, "DBGrid1", 9), EUserInterfaceScriptError);
  PressKeyOn(*form, "DBGrid1", VK_DOWN);
  EXPECT_EQ(3, query->RecNo());
}

TEST_F(GridsTest, NextColumnWrapsAndTypingEditsTheCell) {
  TDBGrid* grid = Grid();
  query->Open();
  form->Show();
  // Six default columns have indexes 0 to 5, so the first step reaches the last column and the
  // second wraps.
  grid->SetSelectedIndex(4);
  grid->SelectNextColumn();
  EXPECT_EQ(5, grid->SelectedIndex());
  grid->SelectNextColumn();
  EXPECT_EQ(0, grid->SelectedIndex()) << "from the last column back to the first";

  // Column 1 is NOME, the field whose value is compared below.
  grid->SetSelectedIndex(1);
  TypeInto(*form, "DBGrid1", "Cupim");
  EXPECT_EQ("Cupim", DisplayedText(*grid));
  EXPECT_EQ("Picanha", query->FieldByName("NOME")->AsString()) << "not written yet";
  // Leaving the cell writes the typed text to the field; the record is still being edited until
  // Post.
  grid->SelectNextColumn();
  EXPECT_EQ("Cupim", query->FieldByName("NOME")->AsString());
  query->Post();
  EXPECT_EQ("Cupim", ItemText(1, "NOME"));

  // On a read-only grid, typing does not even put the query into edit state.
  grid->SetReadOnly(true);
  TypeInto(*form, "DBGrid1", "X");
  EXPECT_EQ(dsBrowse, query->State());
}

TEST_F(GridsTest, BandedViewOffersVisibleColumnsInBandOrder) {
  auto* view = new TcxGridDBBandedTableView(form);
  view->SetName("cxGrid1DBBandedTableView1");
  view->DataController().SetDataSource(source);
  // Bands are numbered in the order they are added, so the columns below refer to them as 0, 1 and
  // 2.
  view->AddBand("Produto");
  view->AddBand("Valores");
  view->AddBand("Oculta")->Visible = false;
  struct Col {
    const char* field;
    int band, col, row;
    bool visible;
  };
  // The columns are created out of order to show that position decides. Band 0 gives ID and both
  // NOME columns, the second of them on its lower row; band 1 gives DATA and then PRECO. ATIVO is
  // left out as a hidden column, GRUPO because its band is hidden.
  for (const Col& c : std::vector<Col>{{"PRECO", 1, 1, 0, true},
                                       {"NOME", 0, 1, 0, true},
                                       {"DATA", 1, 0, 0, true},
                                       {"ID", 0, 0, 0, true},
                                       {"ATIVO", 0, 2, 0, false},
                                       {"GRUPO", 2, 0, 0, true},
                                       {"NOME", 0, 0, 1, true}}) {
    TcxGridDBBandedColumn* column = view->CreateColumn();
    column->DataBinding().FieldName = c.field;
    column->Position() = {c.band, c.col, c.row};
    column->SetVisible(c.visible);
  }
  EXPECT_EQ(form, view->Columns(0)->Owner()) << "columns belong to the form";
  query->Open();
  EXPECT_EQ((Strings{"ID", "NOME", "NOME", "DATA", "PRECO"}), view->Captions());
  // Columns(0) follows creation order, not display order, so both footers hang on PRECO: three
  // records, and a sum formatted like the prices.
  auto* count = view->AddFooterSummary(view->Columns(0), skCount, "Total:,0");
  auto* sum = view->AddFooterSummary(view->Columns(0), skSum, ",0.00");
  EXPECT_EQ("Total:3", count->Text());
  EXPECT_EQ("1.312,40", sum->Text());
}

TEST_F(GridsTest, TableViewHeaderClickAndCheckColumn) {
  // With cached updates a post stays in the query's cache, which the check column relies on below.
  query->SetCachedUpdates(true);
  auto* grid = Add<TcxGrid>(form, "cxGrid1");
  auto* view = new TcxGridDBTableView(form);
  view->SetName("cxGrid1DBTableView1");
  view->DataController().SetDataSource(source);
  grid->AddLevel(view);
  TcxGridDBColumn* ativo = view->CreateColumn();
  ativo->DataBinding().FieldName = "ATIVO";
  // The two strings are the values stored for a checked and an unchecked box.
  ativo->Properties() = {ceCheckBox, "S", "N"};
  TcxGridDBColumn* nome = view->CreateColumn();
  nome->DataBinding().FieldName = "NOME";
  std::vector<TcxDataSortOrder> seen;
  // The handler runs before the view changes the sort order, so it records the order left by the
  // previous click. Three clicks record none, ascending, descending, and the column ends ascending
  // again.
  view->OnColumnHeaderClick = [&](TcxGridTableView*, TcxCustomGridColumn* c) {
    seen.push_back(c->SortOrder());
  };
  query->Open();
  form->Show();
  ClickTitle(*form, "cxGrid1", "NOME");
  ClickTitle(*form, "cxGrid1", "NOME");
  // The view's own name works as well as that of the grid holding it.
  ClickTitle(*form, "cxGrid1DBTableView1", "NOME");
  EXPECT_EQ((std::vector<TcxDataSortOrder>{soNone, soAscending, soDescending}), seen);
  EXPECT_EQ(soAscending, nome->SortOrder());

  // Record index 1 is the second row. The click moves the cursor there, flips the box and posts,
  // without a separate Post call.
  view->UserCellClick(1, ativo);
  EXPECT_EQ(2, query->RecNo());
  EXPECT_EQ("S", query->FieldByName("ATIVO")->AsString());
  EXPECT_EQ(dsBrowse, query->State()) << "posted to the cache";
  // Row 3 in the script is index 2 in the view.
  ChooseRow(*form, "cxGrid1", 3);
  EXPECT_EQ(2, view->DataController().FocusedRecordIndex());
}

// On the terminal a grid prints the screen of rows that holds its current
// record, and the person moves through it by row number or by screen.
TEST_F(GridsTest, TerminalShowsAGridsRowsAndMovesThroughThem) {
  // Added to the three rows already there, these make 40, enough for three screens of 15.
  for (int id = 4; id <= 40; ++id)
    Exec("INSERT INTO KORVA.ITEM VALUES (" + std::to_string(id) + ", 'Item " + std::to_string(id) +
         "', 1, NULL, 'S', 1)");
  TDBGrid* grid = Grid();
  grid->Columns().Add()->SetFieldName("ID");
  grid->Columns().Add()->SetFieldName("NOME");
  query->Open();
  // The cursor goes to row 20, then a screen down to 35. The next step would be 50 and stops at
  // the last row, 40; a screen up gives 25. The x is not a number, so it brings a message and
  // leaves the row unchanged.
  std::istringstream in("linha DBGrid1 20\ndesce DBGrid1\ndesce DBGrid1\nsobe DBGrid1\nlinha DBGrid1 x\nfechar\n");
  std::ostringstream out;
  TerminalUserInterface terminal(in, out);
  // Takes the place of the fixture's scripted interface for this test. Declared after the
  // terminal, it is destroyed first and cannot outlive the interface it points to.
  TUserInterfaceScope scope(&terminal);
  form->Show();
  terminal.RunModelessForms();
  const std::string shown = out.str();
  // The first screen: titles, rows 1 to 15, the first one current.
  EXPECT_NE(std::string::npos, shown.find("| ID | NOME\n")) << shown;
  EXPECT_NE(std::string::npos, shown.find(">    1 | 1  | Picanha")) << shown;
  EXPECT_NE(std::string::npos, shown.find("    15 | 15 | Item 15\n    linhas 1-15 (há mais)"))
      << "one screen only: " << shown;
  // Row 20 is on the second screen; a screen down is row 35, then the last row.
  EXPECT_NE(std::string::npos, shown.find(">   20 | 20 | Item 20")) << shown;
  EXPECT_NE(std::string::npos, shown.find(">   35 | 35 | Item 35")) << shown;
  // The last screen is not refilled to 15 rows: screens start at 1, 16 and 31, and this one holds
  // ten.
  EXPECT_NE(std::string::npos, shown.find("linhas 31-40 de 40")) << shown;
  EXPECT_NE(std::string::npos, shown.find(">   25 | 25 | Item 25")) << "a screen up from 40";
  EXPECT_NE(std::string::npos, shown.find("Informe o número da linha.")) << shown;
  EXPECT_EQ(25, query->RecNo());
}

TEST_F(FormsTest, PageControlChangeAndRefusal) {
  TForm* f = MakeForm("F_Paginas");
  auto* pages = Add<TPageControl>(f, "PageControl1");
  auto* first = new TTabSheet(f);
  first->SetName("TabSheet1");
  first->SetCaption("Critério de Seleção");
  // Pages take their order from the calls to SetPageControl, and the first one attached is the
  // active page when the form shows.
  first->SetPageControl(pages);
  auto* second = new TTabSheet(f);
  second->SetName("TabSheet2");
  second->SetCaption("Classificação");
  second->SetPageControl(pages);
  // Add makes the sheet's form the owner and the sheet the parent, so the edits are listed among
  // the form's components.
  auto* edit1 = Add<TEdit>(first, "Edit1");
  auto* edit2 = Add<TEdit>(second, "Edit2");
  bool allow = false;
  int changes = 0;
  // The handler answers through its reference argument: false refuses the turn, and then OnChange
  // does not fire.
  pages->OnChanging = [&](TComponent*, bool& a) { a = allow; };
  pages->OnChange = [&](TComponent*) { ++changes; };
  f->Show();
  EXPECT_EQ("Critério de Seleção", DisplayedText(*pages));
  EXPECT_TRUE(edit1->CanFocus());
  EXPECT_FALSE(edit2->CanFocus()) << "controls of a hidden page take no focus";
  SelectPage(*f, "PageControl1", "Classificação");
  EXPECT_EQ(first, pages->ActivePage());
  EXPECT_EQ(0, changes);
  allow = true;
  // The focus is placed on the page about to be hidden, so that turning the page has to move it.
  edit1->SetFocus();
  SelectPage(*f, "PageControl1", "Classificação");
  EXPECT_EQ(second, pages->ActivePage());
  EXPECT_EQ(1, changes);
  EXPECT_TRUE(edit2->CanFocus());
  EXPECT_NE(edit1, f->ActiveControl()) << "the focus leaves the hidden page";
  // Components sit in the form's list in creation order, panels and pages included.
  std::vector<std::string> names;
  for (int i = 0; i < f->ComponentCount(); ++i) names.push_back(f->Components(i)->Name());
  EXPECT_EQ((Strings{"PageControl1", "TabSheet1", "TabSheet2", "Edit1", "Edit2"}), names);
  delete f;
}

// Ctrl+Tab turns the pages from a control on one of them as from the page
// control itself, Ctrl+Shift+Tab back; outside a page control it does
// nothing.
TEST_F(FormsTest, CtrlTabFromAControlOnAPageTurnsThePage) {
  TForm* f = MakeForm("F_Paginas");
  auto* fora = Add<TEdit>(f, "EditFora");
  auto* pages = Add<TPageControl>(f, "PageControl1");
  auto* first = new TTabSheet(f);
  first->SetName("TabSheet1");
  first->SetPageControl(pages);
  auto* second = new TTabSheet(f);
  second->SetName("TabSheet2");
  second->SetPageControl(pages);
  Add<TEdit>(first, "Edit1");
  Add<TEdit>(second, "Edit2");
  f->Show();
  // Edit1 is on the first page, so the key has to reach the page control from one of its children.
  PressKeyOn(*f, "Edit1", VK_TAB, TShiftState{ssCtrl});
  EXPECT_EQ(second, pages->ActivePage());
  // Edit2 can take the key because the step before has brought its page to the front.
  PressKeyOn(*f, "Edit2", VK_TAB, TShiftState{ssCtrl, ssShift});
  EXPECT_EQ(first, pages->ActivePage());
  // Here the key neither turns a page nor moves the focus, although plain Tab would.
  PressKeyOn(*f, "EditFora", VK_TAB, TShiftState{ssCtrl});
  EXPECT_EQ(first, pages->ActivePage());
  EXPECT_EQ(fora, f->ActiveControl());
  delete f;
}

}  // namespace

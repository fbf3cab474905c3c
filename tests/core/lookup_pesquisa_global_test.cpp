// The first-generation lookup dialog: the answer and Results, the search word
// bound into :WordSearch in its three modes, typed "%" and "_" acting as
// wildcards while hostile words stay bound, and the title-click sort of
// OrdenaColunaGrid.
#include <gtest/gtest.h>

#include "core/lookup/f_pesquisa_global.h"
#include "core/lookup/ordena_coluna_grid.h"
#include "lookup_fixture.h"

namespace lookup_test {
namespace {

// Checks the dialog whose caller writes the whole statement into Query and sets ResultField and
// WordSearch before Open. The dialog binds the typed word to :WordSearch, and a title click passes
// the statement through OrdenaColunaGrid, which rewrites its order. Open returns one column of the
// chosen row and keeps the whole row in Results. Statement and settings stay on the dialog between
// calls, so a test prepares them once and may open it repeatedly.
class PesquisaGlobalTest : public LookupTest {
 protected:
  void SetUp() override {
    LookupTest::SetUp();
    dialog = Make<TF_PesquisaGlobal>();
  }

  // The caller's statement with the search word on the description.
  void PrepareWordSearch() {
    // The statement compares UPPER(DESCRICAO), so it relies on the dialog to bind the word in
    // upper case. The fixed order lets the tests compare key lists directly.
    dialog->Query->SQL().SetText(
        "SELECT SEQUENCIAL_TIPO_CLIENTE, DESCRICAO FROM KORVA_FIN.TIPO_CLIENTE\n"
        "WHERE UPPER(DESCRICAO) LIKE :WordSearch\nORDER BY SEQUENCIAL_TIPO_CLIENTE");
    dialog->ResultField = 1;
    dialog->WordSearch = true;
  }

  TF_PesquisaGlobal* dialog = nullptr;
};

TEST_F(PesquisaGlobalTest, OpenReturnsTheChosenColumnAndKeepsTheRow) {
  dialog->Query->SQL().SetText(std::string(kSqlTipos) + " ORDER BY SEQUENCIAL_TIPO_CLIENTE");
  // Fields are counted from 1, so 2 is the description.
  dialog->ResultField = 2;
  ui.ExpectModal("F_PesquisaGlobal", [](TForm& f) {
    auto& d = static_cast<TF_PesquisaGlobal&>(f);
    EXPECT_FALSE(d.Panel1->Visible());
    EXPECT_FALSE(d.Pesquisar1->Enabled());
    EXPECT_EQ(9, d.Query->RecordCount());
    ChooseRow(f, "DBGrid1", 3);
    DoubleClickOn(f, "DBGrid1");
  });
  EXPECT_EQ("NOVILHO", dialog->Open().AsString());
  // The query is closed by now, so the row must have been copied into Results before that.
  // GetResults counts from 1 as well: 1 is the key and 3 is ATIVO, which is 0 for NOVILHO.
  EXPECT_FALSE(dialog->Query->Active());
  ASSERT_EQ(3u, dialog->Results.size());
  EXPECT_EQ(3, dialog->GetResults(1).AsInteger());
  EXPECT_EQ(0, dialog->GetResults(3).AsInteger());

  // Esc answers Null and leaves the earlier row in Results.
  ui.ExpectModal([](TForm& f) { PressKeyOn(f, "DBGrid1", VK_ESCAPE); });
  EXPECT_TRUE(dialog->Open().IsNull());
  EXPECT_EQ("NOVILHO", dialog->GetResults(2).AsString());
  // The statement has three columns, so 4 is out of range and must throw, not answer Null.
  EXPECT_THROW(dialog->GetResults(4), Exception);
}

TEST_F(PesquisaGlobalTest, SearchWordIsBoundByMode) {
  struct Case {
    int line;
    const char* radio;
    const char* typed;
    const char* pattern;
    Keys keys;
  };
  // RadioButton1 searches anywhere, RadioButton2 at the start and RadioButton3 at the end. "  no
  // " is trimmed and becomes "NO%", which finds NOVILHO. An empty word leaves just the percent
  // signs, so every row matches. "%DO" finds "BOI GORDO" but not "GADO DE CORTE", where GADO is
  // not at the end.
  const std::vector<Case> cases = {
      {__LINE__, "RadioButton1", "gado", "%GADO%", {"9"}},
      {__LINE__, "RadioButton1", "", "%%", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
      {__LINE__, "RadioButton2", "  no  ", "NO%", {"3"}},
      {__LINE__, "RadioButton2", "", "%", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
      {__LINE__, "RadioButton3", "gra", "%GRA", {"2"}},
      {__LINE__, "RadioButton3", "do", "%DO", {"1"}},
  };
  PrepareWordSearch();
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    ui.ExpectModal([&](TForm& f) {
      auto& d = static_cast<TF_PesquisaGlobal&>(f);
      EXPECT_TRUE(d.Panel1->Visible());
      EXPECT_EQ(d.Word_Search, d.ActiveControl());
      // The mode is chosen anew in each case, because all cases share one dialog and an earlier
      // choice could remain.
      ClickOn(f, c.radio);
      TypeInto(f, "Word_Search", c.typed);
      PressKeyOn(f, "DBGrid1", VK_F3);  // Pesquisar1
      EXPECT_EQ(c.pattern, d.Query->ParamByName("WordSearch")->AsString());
      EXPECT_EQ(c.keys, Column(*d.Query, "SEQUENCIAL_TIPO_CLIENTE"));
      ClickOn(f, "B_Cancela");
    });
    EXPECT_TRUE(dialog->Open().IsNull());
  }
}

TEST_F(PesquisaGlobalTest, TypedWildcardsWorkAndTheStatementStaysTheCallers) {
  struct Case {
    int line;
    const char* typed;
    Keys keys;
  };
  // "0%c" finds "100% CARNE" and "x_y" finds two rows, as the underscore stands for any one
  // character. The backslash finds nothing: no row contains it. The quoted texts are plain values
  // to the database, so just the row that holds the first of them appears.
  const std::vector<Case> cases = {
      {__LINE__, "x' OR '1'='1", {"7"}},
      {__LINE__, "%", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
      {__LINE__, "0%c", {"4"}},
      {__LINE__, "x_y", {"5", "6"}},
      {__LINE__, "\\", {}},
      {__LINE__, "') OR 1=1 --", {}},
  };
  // Prepared once for all cases. If a search changed the statement, the change would still be
  // there for the next case and the text comparison would fail.
  PrepareWordSearch();
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    ui.ExpectModal([&](TForm& f) {
      auto& d = static_cast<TF_PesquisaGlobal&>(f);
      TypeInto(f, "Word_Search", c.typed);
      ClickOn(f, "B_Pesquisa");
      EXPECT_EQ(c.keys, Column(*d.Query, "SEQUENCIAL_TIPO_CLIENTE"));
      ClickOn(f, "B_Cancela");
    });
    dialog->Open();
    // The statement is the caller's text as written, nothing typed.
    EXPECT_EQ(
        "SELECT SEQUENCIAL_TIPO_CLIENTE, DESCRICAO FROM KORVA_FIN.TIPO_CLIENTE\r\n"
        "WHERE UPPER(DESCRICAO) LIKE :WordSearch\r\n"
        "ORDER BY SEQUENCIAL_TIPO_CLIENTE\r\n",
        dialog->Query->SQL().Text());
  }
}

TEST_F(PesquisaGlobalTest, WordSearchOffHidesThePanelAndF3DoesNothing) {
  dialog->Query->SQL().SetText(kSqlTipos);
  dialog->WordSearch = false;
  ui.ExpectModal([](TForm& f) {
    auto& d = static_cast<TF_PesquisaGlobal&>(f);
    EXPECT_FALSE(d.Panel1->Visible());
    PressKeyOn(f, "DBGrid1", VK_F3);
    EXPECT_EQ(9, d.Query->RecordCount());
    PressKeyOn(f, "DBGrid1", VK_RETURN);  // OK1
  });
  // ResultField is not set in this test, so the answer comes from its default, the first column.
  // Enter took the first row, key 1.
  EXPECT_EQ(1, dialog->Open().AsInteger());
  EXPECT_TRUE(Errors().empty());
}

// Title clicks on the dialog's own grid, through OrdenaColunaGrid.
TEST_F(PesquisaGlobalTest, TitleClicksAlternateTheOrderAndKeepTheCondition) {
  dialog->Query->SQL().SetText(
      "SELECT SEQUENCIAL_TIPO_CLIENTE, DESCRICAO FROM KORVA_FIN.TIPO_CLIENTE\n"
      "WHERE ATIVO = 1\n  AND SEQUENCIAL_TIPO_CLIENTE < 5");
  // The rewrite splits the caller's statement at its WHERE, puts it back in small letters and adds
  // the order at the end. The condition must come through unchanged, line break included. The
  // comment behind the order states the current direction.
  ui.ExpectModal([](TForm& f) {
    auto& d = static_cast<TF_PesquisaGlobal&>(f);
    ClickTitle(f, "DBGrid1", "DESCRICAO");
    EXPECT_EQ(
        "SELECT SEQUENCIAL_TIPO_CLIENTE, DESCRICAO FROM KORVA_FIN.TIPO_CLIENTE\r\n where "
        "ATIVO = 1\r\n  AND SEQUENCIAL_TIPO_CLIENTE < 5 order by \"DESCRICAO\" ASC /* ORDER ASC */"
        "\r\n",
        d.Query->SQL().Text());
    // Active keys below 5 are 1, 2 and 4. By description "100% CARNE" comes first, then "BOI
    // GORDO" and "VACA MAGRA", hence 4, 1, 2. The next click on the same title turns this round.
    EXPECT_EQ((Keys{"4", "1", "2"}), Column(*d.Query, "SEQUENCIAL_TIPO_CLIENTE"));
    ClickTitle(f, "DBGrid1", "DESCRICAO");
    EXPECT_EQ((Keys{"2", "1", "4"}), Column(*d.Query, "SEQUENCIAL_TIPO_CLIENTE"));
    ClickTitle(f, "DBGrid1", "DESCRICAO");
    EXPECT_EQ((Keys{"4", "1", "2"}), Column(*d.Query, "SEQUENCIAL_TIPO_CLIENTE"));
    // Another column starts ascending again.
    ClickTitle(f, "DBGrid1", "SEQUENCIAL_TIPO_CLIENTE");
    EXPECT_EQ((Keys{"1", "2", "4"}), Column(*d.Query, "SEQUENCIAL_TIPO_CLIENTE"));
    ClickOn(f, "B_Cancela");
  });
  dialog->Open();
}

TEST_F(PesquisaGlobalTest, TitleClickKeepsParametersAndUndoesAFailingRewrite) {
  // The parameter survives the rewrite.
  PrepareWordSearch();
  ui.ExpectModal([](TForm& f) {
    auto& d = static_cast<TF_PesquisaGlobal&>(f);
    ClickOn(f, "RadioButton2");
    TypeInto(f, "Word_Search", "b");
    ClickOn(f, "B_Pesquisa");
    // The rewrite replaces the caller's ORDER BY, and the bound "B%" has to be there when the
    // query reopens. With a null value LIKE would match nothing and the grid would be empty.
    ClickTitle(f, "DBGrid1", "DESCRICAO");
    EXPECT_EQ((Keys{"1", "8"}), Column(*d.Query, "SEQUENCIAL_TIPO_CLIENTE"));
    ClickTitle(f, "DBGrid1", "DESCRICAO");
    EXPECT_EQ((Keys{"8", "1"}), Column(*d.Query, "SEQUENCIAL_TIPO_CLIENTE"));
    ClickOn(f, "B_Cancela");
  });
  dialog->Open();

  // "where" inside a text literal splits the statement in the wrong place:
  // the database refuses, the message shows and the rows come back.
  const std::string sql =
      "SELECT DESCRICAO, 'where' AS W FROM KORVA_FIN.TIPO_CLIENTE ORDER BY DESCRICAO";
  dialog->WordSearch = false;
  dialog->Query->SQL().SetText(sql);
  // Queued before Open because the message appears while the modal script is still running.
  ui.ExpectDialog("Erro no filtro!", mrOk);
  ui.ExpectModal([&](TForm& f) {
    auto& d = static_cast<TF_PesquisaGlobal&>(f);
    ClickTitle(f, "DBGrid1", "W");
    // The old text is back, with the line end that the string list adds to its last line. The
    // query is open again too, and its first row is the first by description.
    EXPECT_EQ(sql + "\r\n", d.Query->SQL().Text());
    EXPECT_TRUE(d.Query->Active());
    EXPECT_EQ("100% CARNE", d.Query->FieldByName("DESCRICAO")->AsString());
    ClickOn(f, "B_Cancela");
  });
  dialog->Open();
  ASSERT_EQ(1u, ui.Dialogs().size());
  EXPECT_EQ(mtError, ui.Dialogs()[0].request.type);
}

TEST_F(PesquisaGlobalTest, OrdenaColunaGridLeavesGridsOverOtherDataSetsAlone) {
  // Dataset, source and grid are declared in this order so that they are destroyed in reverse,
  // each before the object it points to.
  TDataSet memory;
  memory.AddField("A", ftInteger);
  memory.Open();
  TDataSource source;
  source.SetDataSet(&memory);
  TDBGrid grid(nullptr);
  grid.SetDataSource(&source);
  ASSERT_EQ(1, grid.Columns().Count());
  // A plain TDataSet has no statement to rewrite, so the call must return without closing the
  // dataset or throwing.
  EXPECT_NO_THROW(OrdenaColunaGrid(&grid, grid.Columns()[0]));
  EXPECT_TRUE(memory.Active());
}

}  // namespace
}  // namespace lookup_test

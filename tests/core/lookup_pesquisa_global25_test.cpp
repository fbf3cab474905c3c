// The second- and fifth-generation lookup dialogs: each operator of each
// dialog in its own order, the case options, the wrapped statement and its
// marker lines, ROWID kept out of the fifth generation's list and grid, the
// one-hit answer, title clicks, typed wildcards and hostile search texts.
#include <gtest/gtest.h>

#include "core/lookup/f_pesquisa_global2.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "lookup_fixture.h"

namespace lookup_test {
namespace {

// Runs the second- and fifth-generation dialogs through scripted modal sessions. A test queues its
// steps with ui.ExpectModal, then calls Open, which runs them and returns the chosen value, or
// Null after a cancel. The script therefore has to come before the call, and grid rows are read
// inside it, while the dialog is still open. SetUp makes a fresh pair of dialogs for each test,
// but the cases of one table reuse the same dialog, so they also show that one Open leaves nothing
// behind for the next.
class PesquisaGlobal25Test : public LookupTest {
 protected:
  void SetUp() override {
    LookupTest::SetUp();
    dialog2 = Make<TF_PesquisaGlobal2>();
    dialog5 = Make<TF_PesquisaGlobal5>();
  }
  TF_PesquisaGlobal2* dialog2 = nullptr;
  TF_PesquisaGlobal5* dialog5 = nullptr;
};

// The keys of all nine rows of the test table. Keys are compared element by element, so the order
// counts as well as the content.
const Keys kAll = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};

TEST_F(PesquisaGlobal25Test, EachOperatorInEachDialogsOwnOrder) {
  struct Case {
    // Filled by __LINE__ in each table row, so that a failure inside the shared lambda names the
    // case it came from.
    int line;
    int generation;
    int position;  // DefaultOperator
    const char* operador;
    const char* typed;
    Keys keys;
  };
  // The generations differ in positions 1 to 3: position 1 is Contendo in the second but Iniciado
  // in the fifth. Positions 4 to 9 agree. Typed words are lower case and still match, because both
  // sides are compared in upper case by default. For ">=" with "x_y" just key 5 is left, as the
  // underscore sorts after the capital letters.
  const std::vector<Case> cases = {
      {__LINE__, 2, 1, "Contendo", "or", {"1", "7", "9"}},
      {__LINE__, 2, 2, "Iniciado", "b", {"1", "8"}},
      {__LINE__, 2, 3, "Finalizado", "o", {"1", "3", "8"}},
      {__LINE__, 2, 4, "=", "novilho", {"3"}},
      {__LINE__, 2, 5, "<", "b", {"4"}},
      {__LINE__, 2, 6, "<=", "boi gordo", {"1", "4", "8"}},
      {__LINE__, 2, 7, ">", "vaca magra", {"5", "6", "7"}},
      {__LINE__, 2, 8, ">=", "x_y", {"5"}},
      {__LINE__, 2, 9, "<>", "novilho", {"1", "2", "4", "5", "6", "7", "8", "9"}},
      {__LINE__, 5, 1, "Iniciado", "b", {"1", "8"}},
      {__LINE__, 5, 2, "Finalizado", "o", {"1", "3", "8"}},
      {__LINE__, 5, 3, "Contendo", "or", {"1", "7", "9"}},
      {__LINE__, 5, 4, "=", "novilho", {"3"}},
      {__LINE__, 5, 5, "<", "b", {"4"}},
      {__LINE__, 5, 6, "<=", "boi gordo", {"1", "4", "8"}},
      {__LINE__, 5, 7, ">", "vaca magra", {"5", "6", "7"}},
      {__LINE__, 5, 8, ">=", "x_y", {"5"}},
      {__LINE__, 5, 9, "<>", "novilho", {"1", "2", "4", "5", "6", "7", "8", "9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    // In the fifth generation a search with one hit answers at once, as "=" with "novilho" does
    // for key 3. The second generation stays open on the same hit.
    const bool closes_by_itself = c.generation == 5 && c.keys.size() == 1;
    Keys shown;
    ui.ExpectModal([&](TForm& f) {
      // Both dialogs derive from this class, so one script can read the combo boxes and the query
      // of either.
      auto& d = static_cast<TPesquisaSubSelect&>(f);
      EXPECT_EQ("DESCRICAO", d.ComboBox1->Text());
      EXPECT_EQ(c.operador, d.ComboBox2->Text());
      TypeInto(f, "Word_Search", c.typed);
      PressKeyOn(f, "DBGrid1", VK_F3);  // Pesquisar1 presses the search button
      // The dialog has already answered here. Going on to B_Cancela would press a button on a
      // finished dialog, so the script stops.
      if (closes_by_itself) {
        EXPECT_EQ(mrOk, f.ModalResult());
        return;
      }
      shown = Column(*d.Query, "SEQUENCIAL_TIPO_CLIENTE");
      ClickOn(f, "B_Cancela");
    });
    const Variant result =
        c.generation == 2 ? dialog2->Open(kSqlTipos, 1, 2, c.position, pgWordSearch)
                          : dialog5->Open(kSqlTipos, 1, 2, c.position, pgWordSearch, "");
    if (closes_by_itself) {
      // Open was asked for column 1, the key, so the returned value can be compared with the
      // expected key itself.
      EXPECT_EQ(c.keys[0], result.AsString());
    } else {
      EXPECT_TRUE(result.IsNull());
      EXPECT_EQ(c.keys, shown);
    }
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(PesquisaGlobal25Test, CaseOptionsAndColumnChoice) {
  struct Case {
    int line;
    const char* radio;
    const char* column;
    const char* operador;
    const char* typed;
    Keys keys;
  };
  // RadioIdentico compares the text as stored: "Bez" finds key 8 and "BEZ" finds nothing, while
  // the other two options find it from either spelling. The blanks around " 3 " are dropped before
  // the comparison, and a column other than the description can be searched too.
  const std::vector<Case> cases = {
      {__LINE__, "RadioMaiuscula", "DESCRICAO", "Iniciado", "bez", {"8"}},
      {__LINE__, "RadioMinuscula", "DESCRICAO", "Iniciado", "BEZ", {"8"}},
      {__LINE__, "RadioIdentico", "DESCRICAO", "Iniciado", "Bez", {"8"}},
      {__LINE__, "RadioIdentico", "DESCRICAO", "Iniciado", "BEZ", {}},
      {__LINE__, "RadioIdentico", "SEQUENCIAL_TIPO_CLIENTE", "=", " 3 ", {"3"}},
      {__LINE__, "RadioIdentico", "SEQUENCIAL_TIPO_CLIENTE", ">", "7", {"8", "9"}},
      {__LINE__, "RadioMaiuscula", "ATIVO", "=", "0", {"3", "9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    ui.ExpectModal([&](TForm& f) {
      auto& d = static_cast<TPesquisaSubSelect&>(f);
      ClickOn(f, c.radio);
      ChooseItem(f, "ComboBox1", c.column);
      ChooseItem(f, "ComboBox2", c.operador);
      TypeInto(f, "Word_Search", c.typed);
      ClickOn(f, "B_Pesquisa");
      EXPECT_EQ(c.keys, Column(*d.Query, "SEQUENCIAL_TIPO_CLIENTE"));
      ClickOn(f, "B_Cancela");
    });
    dialog2->Open(kSqlTipos, 1, 2, 1, pgWordSearch);
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(PesquisaGlobal25Test, SearchesRewriteOnlyTheirOwnLinesAndTitleClicksKeepThem) {
  ui.ExpectModal([](TForm& f) {
    auto& d = static_cast<TF_PesquisaGlobal2&>(f);
    // The caller's statement becomes a subquery between fixed lines. The two marker lines show
    // where a condition and an order may go, so later rewrites need not parse the caller's text.
    EXPECT_EQ((std::vector<std::string>{"SELECT * FROM (", kSqlTipos, ")",
                                        "/* Clausula WHERE */", "/* Clausula ORDER BY */"}),
              d.Query->SQL().Lines());
    TypeInto(f, "Word_Search", "x");
    ClickOn(f, "B_Pesquisa");
    // Emptied so that the second search is for "o" alone. Its condition must replace the one for
    // "x", not join it.
    d.Word_Search->SetText("");
    TypeInto(f, "Word_Search", "o");
    PressKeyOn(f, "Word_Search", VK_RETURN);  // Localizar1, then the grid has the focus
    EXPECT_EQ(d.DBGrid1, d.ActiveControl());
    EXPECT_EQ((std::vector<std::string>{"SELECT * FROM (", kSqlTipos, ")",
                                        "/* Clausula WHERE */",
                                        "WHERE Upper(\"DESCRICAO\") LIKE :valor",
                                        "/* Clausula ORDER BY */"}),
              d.Query->SQL().Lines());
    EXPECT_EQ("%O%", d.Query->ParamByName("valor")->AsString());
    ClickTitle(f, "DBGrid1", "DESCRICAO");
    // The title click sorts by the stored text, not by its upper-case form. Key 8 begins with
    // "Bez" and so follows "BOI GORDO", because a small "e" sorts after a capital "O".
    EXPECT_EQ((Keys{"1", "8", "9", "3", "7"}), Column(*d.Query, "SEQUENCIAL_TIPO_CLIENTE"));
    ClickTitle(f, "DBGrid1", "SEQUENCIAL_TIPO_CLIENTE");  // always ascending
    EXPECT_EQ((Keys{"1", "3", "7", "8", "9"}), Column(*d.Query, "SEQUENCIAL_TIPO_CLIENTE"));
    ClickTitle(f, "DBGrid1", "SEQUENCIAL_TIPO_CLIENTE");
    EXPECT_EQ("ORDER BY \"SEQUENCIAL_TIPO_CLIENTE\"", d.Query->SQL().Lines().back());
    // Three wrapper lines, the WHERE marker with its condition and the ORDER BY marker with its
    // column make seven. Three title clicks have left one order line, so each click replaces the
    // last.
    EXPECT_EQ(7, d.Query->SQL().Count());
    // A later search keeps the order lines.
    ChooseItem(f, "ComboBox2", "Iniciado");
    d.Word_Search->SetText("");
    TypeInto(f, "Word_Search", "g");
    ClickOn(f, "B_Pesquisa");
    EXPECT_EQ(7, d.Query->SQL().Count());
    EXPECT_EQ((Keys{"9"}), Column(*d.Query, "SEQUENCIAL_TIPO_CLIENTE"));
    ChooseRow(f, "DBGrid1", 1);
    PressKeyOn(f, "DBGrid1", VK_RETURN);
  });
  // The trailing " ;" must be cut off before wrapping, since a semicolon inside the parentheses
  // would break the statement. The wrapped text checked above has none. Result column 2 gives the
  // description instead of the key.
  EXPECT_EQ("GADO DE CORTE", dialog2->Open(kSqlTipos + std::string(" ;"), 2, 2, 1, pgWordSearch)
                                 .AsString());
  EXPECT_FALSE(dialog2->Query->Active());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(PesquisaGlobal25Test, TypedWildcardsWorkAndTypedTextsStayBound) {
  struct Case {
    int line;
    const char* operador;
    const char* typed;
    Keys keys;
  };
  // Contendo turns "0%c" into "%0%C%", which matches "100% CARNE" because the typed percent sign
  // keeps its meaning in LIKE. Quotes have no such effect: the text with OR finds just the row
  // that really holds it, key 7.
  const std::vector<Case> cases = {
      {__LINE__, "Contendo", "x' OR '1'='1", {"7"}},
      {__LINE__, "Contendo", "%", kAll},
      {__LINE__, "Contendo", "0%c", {"4"}},
      {__LINE__, "Contendo", "_", kAll},
      {__LINE__, "Iniciado", "%", kAll},
      {__LINE__, "Iniciado", "1%", {"4"}},
      {__LINE__, "Finalizado", "_Y", {"5", "6"}},
      {__LINE__, "=", "x' OR '1'='1", {"7"}},
      {__LINE__, "=", "' OR 1=1 --", {}},
      {__LINE__, "<>", "\") OR (\"1\"=\"1", kAll},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    ui.ExpectModal([&](TForm& f) {
      auto& d = static_cast<TF_PesquisaGlobal2&>(f);
      ChooseItem(f, "ComboBox2", c.operador);
      TypeInto(f, "Word_Search", c.typed);
      ClickOn(f, "B_Pesquisa");
      EXPECT_EQ(c.keys, Column(*d.Query, "SEQUENCIAL_TIPO_CLIENTE"));
      // Index 4 is the line after the WHERE marker: the three wrapper lines take 0 to 2 and the
      // marker takes 3.
      const std::string condition = d.Query->SQL()[4];
      EXPECT_EQ(0u, condition.find("WHERE Upper(\"DESCRICAO\") "));
      EXPECT_NE(std::string::npos, condition.find(":valor"));
      // This works for the cases "%" and "_" because neither sign occurs in the condition on
      // DESCRICAO. A column such as SEQUENCIAL_TIPO_CLIENTE has underscores in its name and would
      // fail the check for "_".
      EXPECT_EQ(std::string::npos, condition.find(c.typed));
      ClickOn(f, "B_Cancela");
    });
    dialog2->Open(kSqlTipos, 1, 2, 1, pgWordSearch);
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(PesquisaGlobal25Test, FifthGenerationHidesRowidAndCountsItForTheResult) {
  const std::string sql =
      "SELECT ROWID, SEQUENCIAL_TIPO_CLIENTE, DESCRICAO FROM KORVA_FIN.TIPO_CLIENTE";
  ui.ExpectModal("F_PesquisaGlobal5", [&](TForm& f) {
    auto& d = static_cast<TF_PesquisaGlobal5&>(f);
    // The order field was passed as " DESCRICAO " with blanks around it. They have to go before
    // the name is quoted, or the database would look for a column with blanks in its name.
    EXPECT_EQ("ORDER BY \"DESCRICAO\"", d.Query->SQL().Lines().back());
    EXPECT_EQ((std::vector<std::string>{"SEQUENCIAL_TIPO_CLIENTE", "DESCRICAO"}),
              d.ComboBox1->Items().Lines());
    EXPECT_EQ("SEQUENCIAL_TIPO_CLIENTE", d.ComboBox1->Text());  // the second of the full list
    EXPECT_EQ(1, d.Tag());
    EXPECT_EQ(d.Word_Search, d.ActiveControl());
    EXPECT_EQ((std::vector<std::string>{"SEQUENCIAL_TIPO_CLIENTE", "DESCRICAO"}),
              d.DBGrid1->TitleCaptions());
    EXPECT_FALSE(d.B_Localiza->Enabled());
    TypeInto(f, "Word_Search", "1");
    EXPECT_TRUE(d.B_Localiza->Enabled());
    // Enter on the grid takes the current row and does not search for the typed "1". The first row
    // by description is "100% CARNE", key 4, whereas a search for keys beginning with 1 would have
    // answered 1.
    PressKeyOn(f, "DBGrid1", VK_RETURN);
  });
  // Result column 2 is the key because ROWID still counts as column 1, although the user never
  // sees it.
  EXPECT_EQ(4, dialog5->Open(sql, 2, 2, 1, pgWordSearch, " DESCRICAO ").AsInteger());

  // Once more: the search hides the column again after reopening.
  ui.ExpectModal([&](TForm& f) {
    auto& d = static_cast<TF_PesquisaGlobal5&>(f);
    ChooseItem(f, "ComboBox1", "DESCRICAO");
    TypeInto(f, "Word_Search", "x");
    ClickOn(f, "B_Localiza");
    // Keys 5, 6 and 7 begin with "x". With more than one hit the dialog stays open, on the first
    // row.
    EXPECT_EQ(3, d.Query->RecordCount());
    EXPECT_EQ(1, d.Query->RecNo());
    EXPECT_EQ((std::vector<std::string>{"SEQUENCIAL_TIPO_CLIENTE", "DESCRICAO"}),
              d.DBGrid1->TitleCaptions());
    ClickOn(f, "B_Cancela");
  });
  EXPECT_TRUE(dialog5->Open(sql, 2, 2, 1, pgWordSearch, "").IsNull());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(PesquisaGlobal25Test, OneHitClosesOnlyTheFifthGeneration) {
  ui.ExpectModal([](TForm& f) {
    TypeInto(f, "Word_Search", "novi");
    ClickOn(f, "B_Localiza");
    EXPECT_EQ(mrOk, f.ModalResult());
  });
  EXPECT_EQ(3, dialog5->Open(kSqlTipos, 1, 2, 1, pgWordSearch, "").AsInteger());

  ui.ExpectModal([](TForm& f) {
    auto& d = static_cast<TF_PesquisaGlobal2&>(f);
    TypeInto(f, "Word_Search", "novi");
    ClickOn(f, "B_Pesquisa");
    EXPECT_EQ(mrNone, f.ModalResult());
    EXPECT_EQ(1, d.Query->RecordCount());
    ClickOn(f, "B_Cancela");
  });
  // Position 2 is Iniciado here, as position 1 is in the fifth generation, so both dialogs run the
  // same search.
  EXPECT_TRUE(dialog2->Open(kSqlTipos, 1, 2, 2, pgWordSearch).IsNull());
}

TEST_F(PesquisaGlobal25Test, EmptySearchTextStillSearchesByKeyInTheFifthGeneration) {
  ui.ExpectModal([](TForm& f) {
    auto& d = static_cast<TF_PesquisaGlobal5&>(f);
    EXPECT_FALSE(d.B_Localiza->Enabled());
    // The search button is disabled while the box is empty, but Enter reaches Localizar1 without
    // it. The query must then return every row and hand the focus to the grid.
    PressKeyOn(f, "Word_Search", VK_RETURN);  // Localizar1
    EXPECT_EQ("/* Clausula WHERE */", d.Query->SQL()[3]);
    EXPECT_EQ(9, d.Query->RecordCount());
    EXPECT_EQ(d.DBGrid1, d.ActiveControl());
    ClickOn(f, "B_Cancela");
  });
  EXPECT_TRUE(dialog5->Open(kSqlTipos, 1, 2, 1, pgWordSearch, "").IsNull());
}

TEST_F(PesquisaGlobal25Test, SingleStyleHidesTheSearch) {
  for (int generation : {2, 5}) {
    SCOPED_TRACE("generation " + std::to_string(generation));
    ui.ExpectModal([&](TForm& f) {
      auto& d = static_cast<TPesquisaSubSelect&>(f);
      EXPECT_FALSE(d.Panel1->Visible());
      EXPECT_FALSE(d.Pesquisar1->Enabled());
      EXPECT_FALSE(FindControl<TSpeedButton>(f, generation == 2 ? "B_Pesquisa" : "B_Localiza")
                       .Visible());
      // Pesquisar1 is disabled in this style, so its shortcut must leave the nine rows as they
      // are.
      PressKeyOn(f, "DBGrid1", VK_F3);
      EXPECT_EQ(9, d.Query->RecordCount());
      ChooseRow(f, "DBGrid1", 2);
      DoubleClickOn(f, "DBGrid1");
    });
    const Variant result = generation == 2 ? dialog2->Open(kSqlTipos, 2, 1, 1, pgSingle)
                                           : dialog5->Open(kSqlTipos, 2, 1, 1, pgSingle, "");
    EXPECT_EQ("VACA MAGRA", result.AsString());
  }
  // The fifth generation sets Tag to 1 for a word search and to 0 for the single style, the last
  // one opened here.
  EXPECT_EQ(0, dialog5->Tag());
}

TEST_F(PesquisaGlobal25Test, BadStatementsFailOpen) {
  // An order field of blanks still writes an (empty) quoted name.
  EXPECT_THROW(dialog5->Open(kSqlTipos, 1, 2, 1, pgWordSearch, "   "), Exception);
  // The database error must leave Open as an exception, and the query must be closed afterwards so
  // that the dialog can be opened again.
  EXPECT_THROW(dialog2->Open("SELECT * FROM KORVA_FIN.NAO_EXISTE", 1, 2, 1, pgWordSearch),
               Exception);
  EXPECT_FALSE(dialog2->Query->Active());
}

TEST_F(PesquisaGlobal25Test, MenuCaptionsOfEachGeneration) {
  EXPECT_EQ("&Pesquisar", dialog2->Pesquisar1->Caption());
  EXPECT_EQ("&Localizar", dialog2->Localizar1->Caption());
  // The ampersand marks the access key of a menu item. Both items of the fifth generation read
  // Localizar, and just the first has the key.
  EXPECT_EQ("&Localizar", dialog5->Pesquisar1->Caption());
  EXPECT_EQ("Localizar", dialog5->Localizar1->Caption());
}

TEST_F(PesquisaGlobal25Test, PredicadoNamesTheBoundValueOnly) {
  EXPECT_EQ("LIKE :valor", dialog2->Predicado("Contendo", "a'b"));
  EXPECT_EQ(">= :valor", dialog5->Predicado(">=", "1 OR 1=1"));
  // Operator names come from a fixed set. Any other text throws instead of being copied into the
  // statement.
  EXPECT_THROW(dialog2->Predicado("OR 1=1 --", "x"), Exception);
}

}  // namespace
}  // namespace lookup_test

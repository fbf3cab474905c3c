// The multi-select lookup: the keys it returns in single and multi-select
// mode, marking rows (check column, all, none, invert, double click), the
// active-status filter, the one-hit answer, the reset of its parameter
// record, cell colours, typed wildcards and hostile search texts.
#include <gtest/gtest.h>

#include <memory>

#include "core/lookup/f_pesquisa_global5_report.h"
#include "lookup_fixture.h"

namespace lookup_test {
namespace {

// Drives the multi-select dialog, which takes its settings from parametrosPesquisa and returns a
// list of keys, or no list after a cancel or a failure. The tests fill the record with Prepare,
// script the modal steps and call Open. Open puts the record back to its defaults however it ends,
// so it must be filled again before each call, while the search text stays in the box. In this
// statement SEL carries the mark of each row, 0 or 1, and ATIVO brings in the status filter.
const char* kSqlMulti =
    "SELECT 0 SEL, SEQUENCIAL_TIPO_CLIENTE, DESCRICAO, ATIVO FROM KORVA_FIN.TIPO_CLIENTE "
    "ORDER BY SEQUENCIAL_TIPO_CLIENTE";

class PesquisaReportTest : public LookupTest {
 protected:
  void SetUp() override {
    LookupTest::SetUp();
    dialog = Make<TF_PesquisaGlobal5Report>();
  }

  void Prepare(const std::string& sql, bool multi) {
    dialog->parametrosPesquisa.Sql = sql;
    dialog->parametrosPesquisa.utilizaMultiplasSelecao = multi;
  }

  // A missing list becomes a text of its own, so a comparison fails with a readable message
  // instead of reading through a null pointer, and an empty list still looks different.
  static Keys ListOf(const std::unique_ptr<TStringList>& list) {
    return list ? list->Lines() : Keys{"<no list>"};
  }

  static TF_PesquisaGlobal5Report& D(TForm& f) { return static_cast<TF_PesquisaGlobal5Report&>(f); }
  // The record index starts at 0, whereas ChooseRow counts from 1. Both count the rows shown, not
  // the keys.
  static void Mark(TForm& f, int record) {
    D(f).cxGrid1DBTableView1->UserCellClick(record, D(f).grdColunSelecionado);
  }

  TF_PesquisaGlobal5Report* dialog = nullptr;
};

TEST_F(PesquisaReportTest, MultiSelectReturnsTheMarkedKeysInQueryOrder) {
  Prepare(kSqlMulti, true);
  ui.ExpectModal("F_PesquisaGlobal5Report", [](TForm& f) {
    auto& d = D(f);
    EXPECT_TRUE(d.pnlMultiplasSelecao->Visible());
    EXPECT_TRUE(d.pnlAtivo->Visible());
    // The caller did not set this name. The dialog fills it in because the statement has an ATIVO
    // column, and it then leaves that column out of the grid and the search list.
    EXPECT_EQ("ATIVO", d.parametrosPesquisa.nomeCampoAtivo);
    EXPECT_EQ((std::vector<std::string>{"SEQUENCIAL_TIPO_CLIENTE", "DESCRICAO"}),
              d.ComboBox1->Items().Lines());
    EXPECT_EQ("DESCRICAO", d.ComboBox1->Text());
    EXPECT_EQ("Contendo", d.ComboBox2->Text());
    EXPECT_EQ(d.Word_Search, d.ActiveControl());
    EXPECT_EQ((std::vector<std::string>{"", "SEQUENCIAL_TIPO_CLIENTE", "DESCRICAO"}),
              d.cxGrid1DBTableView1->Captions());
    // At first just active rows are shown, so the inactive keys 3 and 9 are missing. Record 4
    // below is therefore key 6, and record 2 is key 4.
    EXPECT_EQ((Keys{"1", "2", "4", "5", "6", "7", "8"}), Column(*d.Query, "SEQUENCIAL_TIPO_CLIENTE"));
    Mark(f, 4);
    Mark(f, 0);
    Mark(f, 2);
    Mark(f, 3);
    Mark(f, 3);  // a second click unmarks
    ClickOn(f, "B_OK");
  });
  // The clicks came in the order 6, 1, 4, yet the list follows the query. ResultField has its
  // default of 1 and still gives the key, so SEL is not counted in this mode.
  EXPECT_EQ((Keys{"1", "4", "6"}), ListOf(dialog->Open()));
  EXPECT_EQ("", dialog->parametrosPesquisa.Sql);  // reset after OK
}

TEST_F(PesquisaReportTest, SelectAllNoneAndInvertWalkEveryRow) {
  Prepare(kSqlMulti, true);
  ui.ExpectModal([](TForm& f) {
    auto& d = D(f);
    ChooseRow(f, "cxGrid1", 3);
    ClickOn(f, "b_SelecionarTodos");
    // Marking all rows walks through the query, and the cursor must return to the row where the
    // user was.
    EXPECT_EQ(3, d.Query->RecNo());
    EXPECT_EQ((Keys{"1", "1", "1", "1", "1", "1", "1"}), Column(*d.Query, "SEL"));
    // Unmarks key 2, the second row. Inverting then leaves it as the one marked row, so the answer
    // is that key alone.
    Mark(f, 1);
    ClickOn(f, "b_InverterSelecao");
    EXPECT_EQ((Keys{"0", "1", "0", "0", "0", "0", "0"}), Column(*d.Query, "SEL"));
    ClickOn(f, "B_OK");
  });
  EXPECT_EQ((Keys{"2"}), ListOf(dialog->Open()));

  Prepare(kSqlMulti, true);
  ui.ExpectModal([](TForm& f) {
    ClickOn(f, "b_SelecionarTodos");
    ClickOn(f, "b_DesmarcarTodos");
    // The fourth active row is key 5, since key 3 is filtered out. All marks were cleared first,
    // so the double click alone puts it in the list.
    ChooseRow(f, "cxGrid1", 4);
    DoubleClickOn(f, "cxGrid1");  // marks the row and answers OK
  });
  EXPECT_EQ((Keys{"5"}), ListOf(dialog->Open()));
}

TEST_F(PesquisaReportTest, OneRowIsReturnedAtOnceEvenUnmarked) {
  Prepare(kSqlMulti, true);
  ui.ExpectModal([](TForm& f) {
    TypeInto(f, "Word_Search", "gordo");
    ClickOn(f, "B_Localiza");
    EXPECT_EQ(mrOk, f.ModalResult());
  });
  // No row was marked. A single hit counts as the choice, even in multi-select mode.
  EXPECT_EQ((Keys{"1"}), ListOf(dialog->Open()));

  // The first search on show, with the text left from before, may already
  // find one row.
  dialog->Word_Search->SetText("");
  // No modal script is queued: the first search finds one row, and Open must answer without any
  // step from the user. The box was emptied above so that "gordo" would not filter this row out.
  Prepare("SELECT SEQUENCIAL_TIPO_CLIENTE, DESCRICAO FROM KORVA_FIN.TIPO_CLIENTE "
          "WHERE SEQUENCIAL_TIPO_CLIENTE = 2", false);
  EXPECT_EQ((Keys{"2"}), ListOf(dialog->Open()));
}

TEST_F(PesquisaReportTest, StatusBoxesFilterAndRefuseToUncheckBoth) {
  Prepare(kSqlMulti, false);
  ui.ExpectDialog("Informe uma das situações, \"Ativo\" ou \"Inativo\" !", mrOk);
  ui.ExpectModal([](TForm& f) {
    auto& d = D(f);
    EXPECT_FALSE(d.pnlMultiplasSelecao->Visible());
    // In single mode SEL is an ordinary column and stays visible. In multi-select mode the check
    // column takes its place.
    EXPECT_EQ((std::vector<std::string>{"SEL", "SEQUENCIAL_TIPO_CLIENTE", "DESCRICAO"}),
              d.cxGrid1DBTableView1->Captions());
    ClickOn(f, "chkAtivos");  // both unchecked: the message, rows kept
    EXPECT_EQ(7, d.Query->RecordCount());
    // The refused click left Ativos unchecked, so checking Inativos shows the inactive rows alone.
    // Checking Ativos again brings all nine.
    ClickOn(f, "chkInativos");
    EXPECT_EQ((Keys{"3", "9"}), Column(*d.Query, "SEQUENCIAL_TIPO_CLIENTE"));
    ClickOn(f, "chkAtivos");
    EXPECT_EQ(9, d.Query->RecordCount());
    ChooseRow(f, "cxGrid1", 3);
    ClickOn(f, "B_OK");
  });
  // Single mode: the result column is counted over every column.
  dialog->parametrosPesquisa.ResultField = 3;
  // SEL is column 1, the key 2 and the description 3. The third of the nine rows is NOVILHO.
  EXPECT_EQ((Keys{"NOVILHO"}), ListOf(dialog->Open()));
  ASSERT_EQ(1u, ui.Dialogs().size());
  EXPECT_EQ(mtInformation, ui.Dialogs()[0].request.type);
}

TEST_F(PesquisaReportTest, CancelAndFailuresGiveNoListAndResetTheRecord) {
  Prepare(kSqlMulti, true);
  // Set to something other than the default of 3, so that the reset after Esc can be seen.
  dialog->parametrosPesquisa.DefaultOperator = 1;
  ui.ExpectModal([](TForm& f) { PressKeyOn(f, "cxGrid1", VK_ESCAPE); });
  EXPECT_EQ(nullptr, dialog->Open());
  EXPECT_EQ("", dialog->parametrosPesquisa.Sql);
  EXPECT_FALSE(dialog->parametrosPesquisa.utilizaMultiplasSelecao);
  EXPECT_EQ(3, dialog->parametrosPesquisa.DefaultOperator.AsInteger());

  struct Case {
    int line;
    std::string sql;
  };
  const std::vector<Case> failures = {
      {__LINE__, "SELECT * FROM KORVA_FIN.NAO_EXISTE"},
      // Ten data columns: more than the grid holds.
      {__LINE__, "SELECT 1 A, 2 B, 3 C, 4 D, 5 E, 6 F, 7 G, 8 H, 9 I, 10 J FROM DUAL"},
  };
  for (const Case& c : failures) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    Prepare(c.sql, false);
    dialog->parametrosPesquisa.ResultField = 2;
    // Unlike the second and fifth generations, this dialog does not let the error out of Open. The
    // caller gets no list, and the record is reset just as after a cancel.
    EXPECT_EQ(nullptr, dialog->Open());
    EXPECT_EQ("", dialog->parametrosPesquisa.Sql);
    EXPECT_EQ(1, dialog->parametrosPesquisa.ResultField.AsInteger());
  }
}

TEST_F(PesquisaReportTest, CellColoursFollowSelectionAndStatus) {
  Prepare(kSqlMulti, false);
  ui.ExpectModal([](TForm& f) {
    auto& d = D(f);
    // With the inactive rows included, record 2 is key 3, the inactive row whose red text is
    // checked below.
    ClickOn(f, "chkInativos");  // every row
    auto* view = d.cxGrid1DBTableView1;
    TcxCustomGridColumn* column = d.DataColumns[1];
    EXPECT_EQ(0, view->DataController().FocusedRecordIndex());
    const TcxCellStyle focused = view->CellStyle(column, 0);
    EXPECT_EQ(clWhite, focused.TextColor);
    // The focused row has its own text and background colours, so its status colour does not show
    // while it is selected.
    EXPECT_EQ(kCorLinhaSelecionada, focused.Color);
    EXPECT_EQ(clBlack, view->CellStyle(column, 1).TextColor);  // active
    EXPECT_EQ(clRed, view->CellStyle(column, 2).TextColor);    // NOVILHO, inactive
    ClickOn(f, "B_Cancela");
  });
  dialog->Open();

  // Without a status column every row is black.
  Prepare("SELECT SEQUENCIAL_TIPO_CLIENTE, DESCRICAO FROM KORVA_FIN.TIPO_CLIENTE", false);
  ui.ExpectModal([](TForm& f) {
    auto& d = D(f);
    EXPECT_FALSE(d.pnlAtivo->Visible());
    EXPECT_EQ(9, d.Query->RecordCount());
    // Record 2 is NOVILHO again, but this statement has no ATIVO column, so the dialog cannot tell
    // that it is inactive.
    EXPECT_EQ(clBlack, d.cxGrid1DBTableView1->CellStyle(d.DataColumns[0], 2).TextColor);
    ClickOn(f, "B_Cancela");
  });
  dialog->Open();
}

TEST_F(PesquisaReportTest, TypedWildcardsWorkAndTypedTextsStayBound) {
  struct Case {
    int line;
    const char* typed;
    Keys found;  // active rows found; one row: the dialog answers by itself
  };
  // "%" finds the seven active rows and not all nine, so the status filter holds beside the typed
  // text. The last case tries to bring in the inactive rows through the text and finds nothing,
  // because the whole of it is one bound value.
  const std::vector<Case> cases = {
      {__LINE__, "x' OR '1'='1", {"7"}},
      {__LINE__, "0%c", {"4"}},
      {__LINE__, "x_y", {"5", "6"}},
      {__LINE__, "%", {"1", "2", "4", "5", "6", "7", "8"}},
      {__LINE__, "' OR 1=1 --", {}},
      {__LINE__, "%' OR ATIVO = 0 OR '%' = '", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    dialog->Word_Search->SetText("");  // the text stays from the previous Open
    Prepare(kSqlMulti, true);
    ui.ExpectModal([&](TForm& f) {
      auto& d = D(f);
      TypeInto(f, "Word_Search", c.typed);
      ClickOn(f, "B_Localiza");
      // One hit has already closed the dialog with an answer, so the rows are not read and Cancel
      // is not pressed. The returned list is checked after Open instead.
      if (c.found.size() == 1) return;
      EXPECT_EQ(c.found, Column(*d.Query, "SEQUENCIAL_TIPO_CLIENTE"));
      for (const std::string& line : d.Query->SQL().Lines())
        EXPECT_EQ(std::string::npos, line.find(c.typed)) << line;
      ClickOn(f, "B_Cancela");
    });
    const auto list = dialog->Open();
    if (c.found.size() == 1) {
      EXPECT_EQ(c.found, ListOf(list));
    } else {
      EXPECT_EQ(nullptr, list);
    }
  }
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace lookup_test

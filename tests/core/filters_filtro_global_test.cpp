// The filter and sort builder: operator fragments as the user builds them,
// the statement it returns (sub-select, criterion, order after its marker),
// typed input that must stay a literal, refused criteria and orders.
#include <gtest/gtest.h>

#include "core/filters/filtro_global.h"
#include "platform/rtl/exceptions.h"
#include "tests/core/filters_fixture.h"

namespace filters_test {
namespace {

// Drives the filter dialog end to end through the scripted user interface. Each test prepares a
// dialog with a base statement, a criterion and an order, calls Filtro on the open list query, and
// checks the returned SQL, often by running it against the fixture's four rows. Passing true takes
// the OK path without showing the form; passing false shows it, so a modal script has to be queued
// before the call. Input answers and message replies are queued the same way, and the fixture's
// teardown fails a test that leaves one unused.
class FiltroGlobalTest : public FilterTest {
 protected:
  // A dialog prepared as the first-generation list form prepares it.
  std::unique_ptr<TF_FiltroGlobal> Dialog(const std::string& criterio = {},
                                          const std::string& ordem = {}) {
    // The dialog gets no owner, so the unique_ptr alone destroys it. make_unique runs only the
    // constructor, which is why AfterConstruction is called by hand.
    auto dlg = std::make_unique<TF_FiltroGlobal>(nullptr);
    dlg->AfterConstruction();
    dlg->SQL_MAINTABLE = kBase;
    dlg->MemoWhere->SetText(criterio);
    // Comma text splits on commas and blanks, so an order item with a direction needs its own
    // double quotes: "NOME desc",CODIGO gives the two items NOME desc and CODIGO.
    dlg->ListFieldOrderSelect->Items().SetCommaText(ordem);
    return dlg;
  }

  static void SelectField(TForm& f, const std::string& list, const std::string& field) {
    auto& box = FindControl<TListBox>(f, list);
    box.UserSelect(box.Items().IndexOf(field));
  }

  // Runs the hidden OK and returns the refusal message ("" when accepted).
  std::string RefusalOf(const std::string& criterio, const std::string& ordem = {}) {
    auto dlg = Dialog(criterio, ordem);
    // Queued before the call because the refusal message appears inside Filtro. If the criterion
    // were accepted, this reply would stay unused and teardown would report it too.
    ui.ExpectDialog("Erro no filtro!", mrOk);
    try {
      dlg->Filtro(lista, true);
    } catch (const EAbort&) {
      // With no form to keep open, a refusal leaves Filtro as EAbort after the message was shown,
      // so the text is taken from the last logged dialog.
      return ui.Dialogs().back().request.text;
    }
    ui.ClearLog();
    return {};
  }
};

TEST_F(FiltroGlobalTest, OperatorButtonsAppendWellFormedFragments) {
  struct Case {
    // Holds the __LINE__ of the table row, so a failure trace points at the case and not at the
    // loop.
    int line;
    std::string field, button;
    // One entry per input box, in the order they open: B_Periodo asks twice, the connectors and
    // parentheses do not ask.
    std::vector<std::string> typed;
    std::string fragment;
  };
  // Numbers are typed with a dot for thousands and a comma for decimals: "1.234,50" loses the dot,
  // then the comma becomes a point, giving 1234.50. Leading zeros go, so 007 becomes 7. Text is
  // trimmed and its apostrophes doubled, so "  o'k " with B_IniciadoPor becomes 'o''k%'. An empty
  // answer appends nothing at all.
  const std::vector<Case> cases = {
      {__LINE__, "NOME", "B_Igual", {"D'AVILA"}, " \"NOME\" = 'D''AVILA'"},
      {__LINE__, "CODIGO", "B_Diferente", {"2"}, " \"CODIGO\" <> 2"},
      {__LINE__, "CODIGO", "B_Menor", {"1.234,50"}, " \"CODIGO\" < 1234.50"},
      {__LINE__, "CODIGO", "B_Maior", {"-0,5"}, " \"CODIGO\" > -0.5"},
      {__LINE__, "CODIGO", "B_MenorIgual", {"007"}, " \"CODIGO\" <= 7"},
      {__LINE__, "NASCIMENTO", "B_MaiorIgual", {"05/06/1975"},
       " \"NASCIMENTO\" >= TO_DATE('05/06/1975', 'DD-MM-YYYY')"},
      {__LINE__, "NOME", "B_IniciadoPor", {"  o'k "}, " \"NOME\" like 'o''k%'"},
      {__LINE__, "NOME", "B_Contendo", {"AV"}, " \"NOME\" like '%AV%'"},
      {__LINE__, "NOME", "B_FinalizadoPor", {"A"}, " \"NOME\" like '%A'"},
      {__LINE__, "CODIGO", "B_Periodo", {"1", "3"}, " \"CODIGO\" BETWEEN 1 AND 3"},
      {__LINE__, "NASCIMENTO", "B_Periodo", {"01/01/1980", "31/12/1990"},
       " \"NASCIMENTO\" BETWEEN TO_DATE('01/01/1980', 'DD-MM-YYYY') AND "
       "TO_DATE('31/12/1990', 'DD-MM-YYYY')"},
      {__LINE__, "NOME", "B_Igual", {""}, ""},
      {__LINE__, "NOME", "B_E", {}, " AND "},
      {__LINE__, "NOME", "B_OU", {}, " OR "},
      {__LINE__, "NOME", "B_AbreParenteses", {}, " ( "},
      {__LINE__, "NOME", "B_FechaParenteses", {}, " ) "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    // Starting from "X" shows that a button appends to the criterion and does not replace it. The
    // script cancels, so this text need not be a valid criterion.
    auto dlg = Dialog("X");
    std::string memo;
    ui.ExpectModal("F_FiltroGlobal", [&](TForm& f) {
      SelectField(f, "ListFieldWhere", c.field);
      ClickOn(f, c.button);
      // Read before the cancel click, so it is exactly what the button left in the memo.
      memo = DisplayedText(f, "MemoWhere");
      ClickOn(f, "B_Cancela");
    });
    // Queued after the dialog's own script because the input boxes open second, from within the
    // button click.
    for (const auto& t : c.typed) AnswerInput(t);
    dlg->Filtro(lista, false);
    EXPECT_EQ("X" + c.fragment, memo);
  }
}

TEST_F(FiltroGlobalTest, BadValuesAreRefusedWithAMessageAndAppendNothing) {
  struct Case {
    int line;
    std::string field, button, typed, message;
  };
  // 31/02/2020 has the right shape but is no calendar date, and 2020-01-01 has the wrong shape.
  // "1.23,4" fails because a thousands dot must be followed by three digits, unlike "1.234,50" in
  // the previous test. The message breaks its lines with \n\r, in that order.
  const std::vector<Case> cases = {
      {__LINE__, "NASCIMENTO", "B_Igual", "31/02/2020", "Data Inválida!\n\rEstilo válido : DD/MM/AAAA"},
      {__LINE__, "NASCIMENTO", "B_Igual", "2020-01-01", "Data Inválida!\n\rEstilo válido : DD/MM/AAAA"},
      {__LINE__, "CODIGO", "B_Igual", "1 OR 1=1", "Número Inválido!"},
      {__LINE__, "CODIGO", "B_Maior", "12a", "Número Inválido!"},
      {__LINE__, "CODIGO", "B_Menor", "1.23,4", "Número Inválido!"},
      {__LINE__, "", "B_Igual", "5", "Selecione um campo disponível!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    auto dlg = Dialog("\"CODIGO\" = 1");
    std::string memo;
    ui.ExpectModal("F_FiltroGlobal", [&](TForm& f) {
      // The case with an empty field leaves the list unselected. Its answer is still consumed, so
      // B_Igual asks for the value before it complains about the field.
      if (!c.field.empty()) SelectField(f, "ListFieldWhere", c.field);
      ClickOn(f, c.button);
      memo = DisplayedText(f, "MemoWhere");
      ClickOn(f, "B_Cancela");
    });
    AnswerInput(c.typed);
    ui.ExpectDialog(c.message, mrOk);
    dlg->Filtro(lista, false);
    EXPECT_EQ("\"CODIGO\" = 1", memo);
  }
}

// No input answer is queued here: B_Contendo fails on the missing field before asking for a value,
// whereas B_Igual asks first. The click's failure ends in a message and the dialog stays usable,
// so the script can still cancel.
TEST_F(FiltroGlobalTest, LikeWithoutAFieldGoesToTheErrorHandler) {
  auto dlg = Dialog();
  ui.ExpectModal("F_FiltroGlobal", [&](TForm& f) {
    ClickOn(f, "B_Contendo");
    ClickOn(f, "B_Cancela");
  });
  ui.ExpectDialog("Nenhum campo foi selecionado !", mrOk);
  dlg->Filtro(lista, false);
}

// The criterion comes back rebuilt and not copied: the leading blank and the double blank after OR
// are gone. The order item NOME desc becomes "NOME" desc, with only the field name quoted, while a
// plain CODIGO stays unquoted.
TEST_F(FiltroGlobalTest, OkWrapsTheBaseWithCriterionAndOrderAfterItsMarker) {
  auto dlg = Dialog(" \"CIDADE\" = 'LONDRINA' OR  \"CODIGO\" <= 2", "\"NOME desc\",CODIGO");
  std::string sql = dlg->Filtro(lista, true);
  EXPECT_EQ(std::string("SELECT * FROM ( ") + kBase +
                ") X where (\"CIDADE\" = 'LONDRINA' OR \"CODIGO\" <= 2)"
                "/* Clausula ORDER BY */ order by \"NOME\" desc,CODIGO",
            sql);
  lista.Close();
  lista.SQL().SetText(sql);
  lista.Open();
  // LONDRINA matches rows 1 and 4, and CODIGO <= 2 matches 1 and 2. Sorted by NOME descending,
  // D'AVILA, CARLA and ANA give 2, 4, 1.
  EXPECT_EQ((std::vector<int>{2, 4, 1}), Codes(lista));
}

TEST_F(FiltroGlobalTest, RefilteringStartsFromTheBaseAndReplacesTheCriterion) {
  std::string first = Dialog("\"CODIGO\" > 1", "\"CODIGO desc\"")->Filtro(lista, true);
  lista.Close();
  lista.SQL().SetText(first);
  lista.Open();
  EXPECT_EQ((std::vector<int>{4, 3, 2}), Codes(lista));

  // lista still holds the first filtered statement at this point. The result wraps kBase again,
  // because Filtro builds on SQL_MAINTABLE and not on the list's current SQL; otherwise filters
  // would nest and the old criterion would keep applying. The lower-case like also comes back as
  // LIKE.
  std::string second = Dialog("\"NOME\" like 'A%'")->Filtro(lista, true);
  EXPECT_EQ(std::string("SELECT * FROM ( ") + kBase + ") X where (\"NOME\" LIKE 'A%')", second);
  lista.Close();
  lista.SQL().SetText(second);
  lista.Open();
  EXPECT_EQ((std::vector<int>{1}), Codes(lista));
}

// The second mask differs from the first in letter case and separator, and both are accepted.
// Births on 10/01/1980 and 20/12/1990 fall inside the range while 1975 and 2000 fall outside,
// leaving rows 1 and 3. The condition on -1.50 excludes no row; it is there to show that a signed
// decimal passes the check and runs.
TEST_F(FiltroGlobalTest, DateAndNumberLiteralsRunAsTheyRead) {
  std::string sql = Dialog("\"NASCIMENTO\" BETWEEN TO_DATE('01/01/1980', 'DD-MM-YYYY') AND "
                           "TO_DATE('31/12/1990', 'dd/mm/yyyy') AND \"CODIGO\" <> -1.50",
                           "CODIGO")
                        ->Filtro(lista, true);
  lista.Close();
  lista.SQL().SetText(sql);
  lista.Open();
  EXPECT_EQ((std::vector<int>{1, 3}), Codes(lista)) << sql;
}

TEST_F(FiltroGlobalTest, ExtraConditionAndEmptyCriterion) {
  auto dlg = Dialog();
  // With neither criterion nor order the base is still wrapped, but no where clause and no order
  // marker are added.
  EXPECT_EQ(std::string("SELECT * FROM ( ") + kBase + ") X", dlg->Filtro(lista, true));
  dlg = Dialog("\"CODIGO\" < 3");
  // The extra condition is not held to the criterion's rules: IS NOT NULL is accepted here but
  // refused in the user's text. Each side gets its own parentheses, so an OR inside the criterion
  // cannot loosen the extra condition.
  dlg->CONDICAO_EXTRA = "CIDADE IS NOT NULL";
  EXPECT_EQ(std::string("SELECT * FROM ( ") + kBase +
                ") X where (\"CODIGO\" < 3) AND (CIDADE IS NOT NULL)",
            dlg->Filtro(lista, true));
}

TEST_F(FiltroGlobalTest, TextThatLooksLikeSqlStaysALiteral) {
  // Each text holds an apostrophe that would end the literal if it were copied as typed. Doubled,
  // x' OR '1'='1 becomes 'x'' OR ''1''=''1', a single value that no NOME equals.
  for (std::string typed : {std::string("x' OR '1'='1"),
                            std::string("'); DELETE FROM \"LISTA.CLIENTE\"; --"),
                            std::string("A%' UNION SELECT 1,2,3,4 FROM DUAL --")}) {
    SCOPED_TRACE(typed);
    auto dlg = Dialog();
    ui.ExpectModal("F_FiltroGlobal", [&](TForm& f) {
      SelectField(f, "ListFieldWhere", "NOME");
      ClickOn(f, "B_Igual");
      ClickOn(f, "B_OK");
    });
    AnswerInput(typed);
    std::string sql = dlg->Filtro(lista, false);
    // The statement is run and not only compared, so the database itself confirms that the text is
    // read as one value: no row matches and no error is raised.
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText(sql);
    q.Open();
    EXPECT_EQ(0, q.RecordCount()) << sql;
  }
  EXPECT_EQ(4, TableRows());
}

TEST_F(FiltroGlobalTest, CriteriaOutsideTheDialogsOwnAreRefusedBeforeAnythingRuns) {
  struct Case {
    int line;
    std::string criterio, ordem, detail;
  };
  // The criterion is read by a small grammar: an available field, an operator the dialog offers,
  // then a text, number or TO_DATE value. A minus sign passes only as part of a number, so -1.50
  // is fine while the first "-" of a comment is refused. SENHA fails because it is not a column of
  // the base statement. The last two rows test the order list, whose items must be an available
  // field, optionally followed by desc.
  const std::vector<Case> cases = {
      {__LINE__, "\"NOME\" = 'x' OR 1=1", "", "esperado um campo disponível"},
      {__LINE__, "\"NOME\" = 'x'; DELETE FROM LISTA.CLIENTE", "", "caractere não permitido \";\""},
      {__LINE__, "\"NOME\" = 'x' -- resto", "", "caractere não permitido \"-\""},
      {__LINE__, "\"NOME\" = 'x' /* c */", "", "caractere não permitido \"/\""},
      {__LINE__, "\"SENHA\" = 'x'", "", "o campo \"SENHA\" não é um dos campos disponíveis"},
      {__LINE__, "\"NOME\" = (SELECT MAX(NOME) FROM CLIENTE)", "", "esperado um valor"},
      {__LINE__, "\"NOME\" = UPPER('x')", "", "esperado um valor"},
      {__LINE__, "\"NOME\" IS NULL", "", "esperado um operador do filtro"},
      {__LINE__, "\"CODIGO\" = 1.2.3", "", "número inválido \"1.2.3\""},
      {__LINE__, "\"NASCIMENTO\" = TO_DATE('31/02/2020', 'DD-MM-YYYY')", "", "data inválida"},
      {__LINE__, "\"NASCIMENTO\" = TO_DATE('01/02/2020', 'YYYY')", "", "data inválida"},
      {__LINE__, "\"NOME\" = 'x", "", "texto sem apóstrofo de fechamento"},
      {__LINE__, "( \"NOME\" = 'x'", "", "esperado \")\""},
      {__LINE__, "", "NOME; DROP TABLE X", "Classificação inválida"},
      {__LINE__, "", "\"SENHA desc\"", "Classificação inválida"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    std::string message = RefusalOf(c.criterio, c.ordem);
    // The fixed heading must start the message. An accepted criterion makes RefusalOf return "",
    // where find gives npos, so the case fails here.
    EXPECT_EQ(0u, message.find("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui "
                               "erros.\r"))
        << message;
    EXPECT_NE(std::string::npos, message.find(c.detail)) << message;
  }
  EXPECT_EQ(4, TableRows());
}

TEST_F(FiltroGlobalTest, DatabaseRejectionKeepsTheDialogOpenWithItsText) {
  // This criterion passes the dialog's own check; the unknown column in the extra condition makes
  // the database itself reject the statement.
  auto dlg = Dialog("\"CODIGO\" = 1");
  dlg->CONDICAO_EXTRA = "COLUNA_QUE_NAO_EXISTE = 1";
  std::string memo;
  ui.ExpectModal("F_FiltroGlobal", [&](TForm& f) {
    ClickOn(f, "B_OK");
    // Shows that the failed OK did not end the dialog. The script then has to cancel, since
    // nothing else would end the modal loop.
    EXPECT_FALSE(f.ModalEnded());
    memo = DisplayedText(f, "MemoWhere");
    ClickOn(f, "B_Cancela");
  });
  ui.ExpectDialog("Erro no filtro!", mrOk);
  EXPECT_EQ(lista.SQL().Text(), dlg->Filtro(lista, false));
  EXPECT_EQ("\"CODIGO\" = 1", memo);
}

TEST_F(FiltroGlobalTest, OrderListsAndRestore) {
  // NOME is already chosen, so the available list opens without it: CIDADE, CODIGO, NASCIMENTO.
  auto dlg = Dialog("\"CODIGO\" = 1", "\"NOME desc\"");
  std::string order_fields, memo;
  ui.ExpectModal("F_FiltroGlobal", [&](TForm& f) {
    order_fields = FindControl<TListBox>(f, "ListFieldOrder").Items().CommaText();
    SelectPage(f, "PageControl1", "Classificação");
    // The direction is fixed when a field is added: CIDADE moves with the box ticked and becomes
    // "CIDADE desc", while CODIGO moves after it is cleared and stays plain. When NOME desc goes
    // back, it loses its direction and returns to its sorted place after NASCIMENTO.
    ClickOn(f, "ckDesc");
    SelectField(f, "ListFieldOrder", "CIDADE");
    ClickOn(f, "B_adiciona");
    ClickOn(f, "ckDesc");
    FindControl<TListBox>(f, "ListFieldOrder").UserDblClick(0);  // CODIGO
    auto& chosen = FindControl<TListBox>(f, "ListFieldOrderSelect");
    chosen.UserDblClick(0);  // NOME desc goes back
    SelectPage(f, "PageControl1", "Critério de Seleção");
    ClickOn(f, "B_Limpar");
    // Restoring after clearing brings back the criterion the dialog was opened with.
    ClickOn(f, "B_Restaurar");
    memo = DisplayedText(f, "MemoWhere");
    ClickOn(f, "B_OK");
  });
  std::string sql = dlg->Filtro(lista, false);
  EXPECT_EQ("CIDADE,CODIGO,NASCIMENTO", order_fields);
  EXPECT_EQ("\"CODIGO\" = 1", memo);
  EXPECT_EQ("\"CIDADE desc\",CODIGO", dlg->ListFieldOrderSelect->Items().CommaText());
  EXPECT_EQ("NASCIMENTO,NOME", dlg->ListFieldOrder->Items().CommaText());
  EXPECT_NE(std::string::npos, sql.find("/* Clausula ORDER BY */ order by \"CIDADE\" desc,CODIGO"))
      << sql;
}

TEST_F(FiltroGlobalTest, CancelReturnsTheCurrentSqlAndSavesParameters) {
  lista.Close();
  lista.SQL().SetText(std::string(kBase) + " WHERE CODIGO >= :MINIMO");
  lista.ParamByName("MINIMO")->SetAsInteger(2);
  lista.Open();
  auto dlg = Dialog();
  // The base has to carry the parameter as well, since the filtered statement is built from it.
  dlg->SQL_MAINTABLE = lista.SQL().Text();
  ui.ExpectModal("F_FiltroGlobal", [](TForm& f) { ClickOn(f, "B_Cancela"); });
  EXPECT_EQ(lista.SQL().Text(), dlg->Filtro(lista, false));
  // An ASSERT, because the next lines index the first saved row. In each row, column 0 holds the
  // value and column 1 the parameter name.
  ASSERT_EQ(1, dlg->ParametersCount);
  EXPECT_EQ("MINIMO", dlg->ParametersValues[0][1].AsString());
  EXPECT_EQ(2, dlg->ParametersValues[0][0].AsInteger());

  dlg->MemoWhere->SetText("\"CODIGO\" < 4");
  std::string sql = dlg->Filtro(lista, true);
  TQuery q;
  q.SetDatabaseName("Data_Base");
  q.SQL().SetText(sql);
  // The returned text keeps :MINIMO as a parameter, so whoever runs it has to supply the value
  // again. At least 2 from the base and below 4 from the criterion leave rows 2 and 3.
  q.ParamByName("MINIMO")->SetAsInteger(2);
  q.Open();
  EXPECT_EQ((std::vector<int>{2, 3}), Codes(q));
}

}  // namespace
}  // namespace filters_test

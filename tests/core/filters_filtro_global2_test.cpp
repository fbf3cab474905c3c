// The criteria filter: the criterion lines each operator makes (values bound,
// never written), the rewrite between the WHERE and ORDER BY markers, the
// refusals, and the dialog run on a list query with its row editing rules.
#include <gtest/gtest.h>

#include "core/filters/criterion_check.h"
#include "core/filters/filtro_global2.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "tests/core/filters_fixture.h"

namespace filters_test {
namespace {

using filtros::CriterioLinha;
using filtros::MontaCriterios;

// The type decides how a criterion's text is read: CODIGO values must be numbers and NASCIMENTO
// values dates, while the other two are bound as text.
const std::vector<std::pair<std::string, TFieldType>> kFields = {
    {"CODIGO", ftFloat}, {"NOME", ftString}, {"NASCIMENTO", ftDateTime}, {"CIDADE", ftString}};

// Makes the type of a bound value visible: a real date gets the "date " prefix, so a date bound as
// plain text would not match, and null differs from an empty text.
std::string Show(const Variant& v) {
  if (v.IsNull()) return "null";
  if (v.Type() == VarType::Date) return "date " + FormatDateTime("dd/mm/yyyy", v.AsDateTime());
  return v.AsString();
}

TEST(CriteriaLines, EachOperatorBuildsItsLineWithBoundValues) {
  struct Case {
    int line;
    CriterioLinha row;
    std::string sql;
    std::vector<std::string> values;
  };
  // Values are trimmed and converted before binding: "1.234,5" loses its thousands dot and becomes
  // 1234,5, and an empty number becomes null. For LIKE the percent signs go into the value, not
  // the SQL. "1, 3 ,4" is split at the commas into three parameters, and NULO ignores both values.
  // In the last row the connector is dropped because nothing stands before it, the lowercase field
  // name is matched to NOME, and the SQL inside the value stays a bound text.
  const std::vector<Case> cases = {
      {__LINE__, {"", "NOME", "IGUAL", " D'AVILA ", ""}, "  \"NOME\" = :FILTRO2_1_1", {"D'AVILA"}},
      {__LINE__, {"", "CODIGO", "DIFERENTE", "1.234,5", ""}, "  \"CODIGO\" <> :FILTRO2_1_1", {"1234,5"}},
      {__LINE__, {"", "CODIGO", "MAIOR", "2", ""}, "  \"CODIGO\" > :FILTRO2_1_1", {"2"}},
      {__LINE__, {"", "CODIGO", "MAIOR IGUAL", "2", ""}, "  \"CODIGO\" >= :FILTRO2_1_1", {"2"}},
      {__LINE__, {"", "CODIGO", "MENOR", "2", ""}, "  \"CODIGO\" < :FILTRO2_1_1", {"2"}},
      {__LINE__, {"", "CODIGO", "MENOR IGUAL", "", ""}, "  \"CODIGO\" <= :FILTRO2_1_1", {"null"}},
      {__LINE__, {"", "NOME", "INICIADO", "AN", ""}, "  \"NOME\" LIKE :FILTRO2_1_1", {"AN%"}},
      {__LINE__, {"", "NOME", "FINALIZADO", "A", ""}, "  \"NOME\" LIKE :FILTRO2_1_1", {"%A"}},
      {__LINE__, {"", "NOME", "CONTENDO", "'", ""}, "  \"NOME\" LIKE :FILTRO2_1_1", {"%'%"}},
      {__LINE__, {"", "NASCIMENTO", "ENTRE", "01/01/1980", "31/12/1990"},
       "  \"NASCIMENTO\" BETWEEN :FILTRO2_1_1 AND :FILTRO2_1_2",
       {"date 01/01/1980", "date 31/12/1990"}},
      {__LINE__, {"", "CODIGO", "DENTRO", "1, 3 ,4", ""},
       "  \"CODIGO\" IN (:FILTRO2_1_1, :FILTRO2_1_2, :FILTRO2_1_3)", {"1", "3", "4"}},
      {__LINE__, {"", "CIDADE", "NULO", "ignorado", "ignorado"}, "  \"CIDADE\" IS NULL ", {}},
      {__LINE__, {"OU", "nome", "IGUAL", "x'); DELETE FROM T; --", ""},
       "  \"NOME\" = :FILTRO2_1_1", {"x'); DELETE FROM T; --"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    // The query has no markers, so the block is added after its single line: marker, WHERE, then
    // the criterion, four lines in all.
    auto sql = MontaCriterios({"SELECT * FROM T"}, {c.row}, kFields, {});
    // Stops here on a wrong count, because the checks below index up to the fourth line.
    ASSERT_EQ(4u, sql.head.size());
    EXPECT_EQ("/* Clausula WHERE */", sql.head[1]);
    EXPECT_EQ("WHERE ", sql.head[2]);
    EXPECT_EQ(c.sql, sql.head[3]);
    std::vector<std::string> values;
    for (const auto& [name, value] : sql.params) values.push_back(Show(value));
    EXPECT_EQ(c.values, values);
  }
}

TEST(CriteriaLines, RewriteReplacesTheLinesBetweenTheMarkersAndKeepsTheOrder) {
  // The first line holds a whole subselect, which the rewrite must leave alone. The old NOME
  // criterion on the fourth line has to disappear.
  const std::vector<std::string> sql = {"SELECT * FROM (SELECT * FROM T) X", "/* Clausula WHERE */",
                                        "WHERE ", "  \"NOME\" = :FILTRO2_1_1",
                                        "/* Clausula ORDER BY */", "ORDER BY \"NOME\""};
  // The first row's E is not written, while the second row's OU becomes OR. The name FILTRO2_1_1
  // can be used again because the old criterion that held it is removed.
  auto out = MontaCriterios(sql, {{"E", "CODIGO", "MAIOR", "1", ""}, {"OU", "CIDADE", "NULO", "", ""}},
                            kFields, {});
  EXPECT_EQ((std::vector<std::string>{"SELECT * FROM (SELECT * FROM T) X", "/* Clausula WHERE */",
                                      "WHERE ", "  \"CODIGO\" > :FILTRO2_1_1",
                                      "OR  \"CIDADE\" IS NULL "}),
            out.head);
  EXPECT_EQ((std::vector<std::string>{"/* Clausula ORDER BY */", "ORDER BY \"NOME\""}), out.tail);

  // Without rows the marker and the WHERE go too, since a bare WHERE would not be valid SQL. The
  // order part stays the same.
  auto none = MontaCriterios(sql, {}, kFields, {});
  EXPECT_EQ((std::vector<std::string>{"SELECT * FROM (SELECT * FROM T) X"}), none.head);
  EXPECT_EQ(out.tail, none.tail);

  // A marker on the first line counts as absent.
  auto first = MontaCriterios({"/* Clausula WHERE */ SELECT * FROM T"}, {}, kFields, {});
  EXPECT_EQ((std::vector<std::string>{"/* Clausula WHERE */ SELECT * FROM T"}), first.head);
}

TEST(CriteriaLines, ParameterNamesAvoidTheQuerysOwn) {
  // The query's own parameter is given in lowercase and still counts as a clash. The X then goes
  // on the names of both rows, although only the first would collide. The last number counts
  // values across all rows, so the second row's single value is XFILTRO2_2_2 and not XFILTRO2_2_1.
  auto out = MontaCriterios({"SELECT * FROM T WHERE A = :FILTRO2_1_1"},
                            {{"", "NOME", "IGUAL", "x", ""}, {"E", "NOME", "IGUAL", "y", ""}},
                            kFields, {"filtro2_1_1"});
  EXPECT_EQ("AND  \"NOME\" = :XFILTRO2_2_2", out.head.back());
  EXPECT_EQ("XFILTRO2_1_1", out.params[0].first);
}

TEST(CriteriaLines, RefusesWhatTheDialogDoesNotOffer) {
  struct Case {
    int line;
    CriterioLinha row;
    std::string message;
  };
  // Field names and operators end up in the SQL text, so they must match the known ones; even
  // "igual" in lowercase is refused. Values are checked by type: 31/02/2001 is not a date, ENTRE
  // also checks its second value, DENTRO checks each item of the list, and 0x10 does not pass as a
  // number.
  const std::vector<Case> cases = {
      {__LINE__, {"E", "SENHA", "IGUAL", "x", ""}, "O campo \"SENHA\" não é um dos campos da lista!"},
      {__LINE__, {"E", "NOME\" OR 1=1 --", "IGUAL", "x", ""}, "não é um dos campos da lista!"},
      {__LINE__, {"E", "NOME", "= 1 OR NOME", "x", ""}, "Operador inválido"},
      {__LINE__, {"E", "NOME", "igual", "x", ""}, "Operador inválido"},
      {__LINE__, {"E", "NASCIMENTO", "IGUAL", "31/02/2001", ""}, "Data Inválida!\n\rFormato válido : DD/MM/AAAA"},
      {__LINE__, {"E", "NASCIMENTO", "ENTRE", "01/01/2001", "ontem"}, "Data Inválida!"},
      {__LINE__, {"E", "CODIGO", "DENTRO", "1,2,x", ""}, "Número Inválido!"},
      {__LINE__, {"E", "CODIGO", "IGUAL", "0x10", ""}, "Número Inválido!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    std::string message;
    try {
      MontaCriterios({"SELECT * FROM T"}, {c.row}, kFields, {});
    } catch (const Exception& e) {
      message = e.Message;
    }
    // If nothing was thrown the message is still empty and the search fails, so a missing refusal
    // is caught as well as a wrong text.
    EXPECT_NE(std::string::npos, message.find(c.message)) << message;
  }
  std::string message;
  try {
    // The bad connector sits in the second row, because the first row's connector is not written
    // into the SQL.
    MontaCriterios({"SELECT * FROM T"},
                   {{"", "NOME", "IGUAL", "x", ""}, {"AND 1=1 OR", "NOME", "IGUAL", "y", ""}},
                   kFields, {});
  } catch (const Exception& e) {
    message = e.Message;
  }
  EXPECT_NE(std::string::npos, message.find("Conector inválido")) << message;
}

class FiltroGlobal2Test : public FilterTest {
 protected:
  void SetUp() override {
    FilterTest::SetUp();
    // Rebuilds the list query with both markers and an order line, the layout in which the dialog
    // can replace its criteria in place.
    lista.Close();
    lista.SQL().Clear();
    lista.SQL().Add(std::string("SELECT * FROM (") + kBase + ") X");
    lista.SQL().Add("/* Clausula WHERE */");
    lista.SQL().Add("/* Clausula ORDER BY */");
    lista.SQL().Add("ORDER BY \"NOME\"");
    lista.Open();
    // The dialog has no owner and belongs to the unique_ptr. Its criteria query is opened here so
    // that tests can add rows before Filtro shows the form.
    dlg.reset(new TF_FiltroGlobal2(nullptr));
    dlg->AfterConstruction();
    dlg->Q_Criterio->Open();
  }

  // A criteria row as the list form copies it in.
  void Row(const CriterioLinha& r) {
    // Writes straight to the dataset, past the form's controls, so even a malformed date or an
    // unlisted field gets as far as the OK button.
    TQuery* q = dlg->Q_Criterio;
    q->Append();
    q->FieldByName("CONECTOR")->SetAsString(r.conector);
    q->FieldByName("CAMPO")->SetAsString(r.campo);
    q->FieldByName("OPERADOR")->SetAsString(r.operador);
    q->FieldByName("VALOR1")->SetAsString(r.valor1);
    q->FieldByName("VALOR2")->SetAsString(r.valor2);
    q->Post();
  }

  void RunOk() {
    // Registered first, because Filtro shows the dialog and returns only after it closes.
    ui.ExpectModal("F_FiltroGlobal2", [](TForm& f) { ClickOn(f, "B_OK"); });
    dlg->Filtro(lista);
  }

  std::unique_ptr<TF_FiltroGlobal2> dlg;
};

TEST_F(FiltroGlobal2Test, AppliesTheCriteriaAndKeepsTheOrderPart) {
  // The two rows join with OR: a birth date in the range or the name D'AVILA. Code 4 matches
  // neither and drops out, and the quote in the name needs no escaping because the value is bound.
  Row({"E", "NASCIMENTO", "ENTRE", "01/01/1975", "31/12/1990"});
  Row({"OU", "NOME", "IGUAL", "D'AVILA", ""});
  RunOk();
  EXPECT_TRUE(dlg->OK);
  EXPECT_EQ((std::vector<int>{1, 3, 2}), Codes(lista));  // by NOME: ANA, BRUNO, D'AVILA
  EXPECT_EQ("ORDER BY \"NOME\"", lista.SQL()[lista.SQL().Count() - 1]);

  // Filtering again replaces the criterion in place.
  dlg->Q_Criterio->First();
  while (!dlg->Q_Criterio->IsEmpty()) dlg->Q_Criterio->Delete();
  Row({"E", "CIDADE", "NULO", "", ""});
  RunOk();
  EXPECT_EQ((std::vector<int>{3}), Codes(lista));
  // The whole text is compared to show that the second run left one WHERE block with one
  // criterion, and nothing of the first run's two.
  EXPECT_EQ((std::vector<std::string>{std::string("SELECT * FROM (") + kBase + ") X",
                                      "/* Clausula WHERE */", "WHERE ", "  \"CIDADE\" IS NULL ",
                                      "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}),
            lista.SQL().Lines());

  // No rows: the filter goes away.
  dlg->Q_Criterio->Delete();
  RunOk();
  // All four codes return, still sorted by name.
  EXPECT_EQ((std::vector<int>{1, 3, 4, 2}), Codes(lista));
  EXPECT_EQ(4, TableRows());
}

TEST_F(FiltroGlobal2Test, RefusedCriteriaLeaveTheListAsItWas) {
  // Taken once before the loop, so each case also proves that the refusals before it left no trace
  // in the SQL.
  const std::vector<std::string> before = lista.SQL().Lines();
  struct Case {
    int line;
    CriterioLinha row;
    std::string message;
  };
  const std::vector<Case> cases = {
      {__LINE__, {"E", "NASCIMENTO", "IGUAL", "32/01/2000", ""}, "Data Inválida!"},
      {__LINE__, {"E", "CODIGO", "MAIOR", "dois", ""}, "Número Inválido!"},
      {__LINE__, {"E", "SENHA", "IGUAL", "x", ""}, "não é um dos campos da lista!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    // Reopening starts the case without the previous row; left in place, that row would be refused
    // first and the wrong message would appear.
    dlg->Q_Criterio->Close();
    dlg->Q_Criterio->Open();
    Row(c.row);
    ui.ExpectDialog(c.message, mrOk);
    RunOk();
    EXPECT_FALSE(dlg->OK);
    EXPECT_EQ(before, lista.SQL().Lines());
    // The list must still be open with its four rows, not merely have its old SQL back.
    EXPECT_EQ(4, lista.RecordCount());
  }
}

TEST_F(FiltroGlobal2Test, DatabaseRejectionShowsItsMessage) {
  lista.Close();
  lista.SQL().SetText(std::string(kBase) + " WHERE CODIGO > 0");  // no markers: two WHEREs
  lista.Open();
  Row({"E", "NOME", "IGUAL", "ANA", ""});
  // The field, operator and value are all valid here, so the criterion passes the checks and the
  // error arises only when the database gets the statement.
  ui.ExpectDialog("Erro no Critério de Seleção!", mrOk);
  RunOk();
  EXPECT_FALSE(dlg->OK);
  // Trimmed because the text of a string list ends with a line break. The added criterion must be
  // gone after the failure.
  EXPECT_EQ(std::string(kBase) + " WHERE CODIGO > 0", Trim(lista.SQL().Text()));
}

TEST_F(FiltroGlobal2Test, CancelChangesNothing) {
  // This row would be accepted by OK, so an unchanged query is due to the Cancel button alone.
  Row({"E", "NOME", "IGUAL", "ANA", ""});
  const std::vector<std::string> before = lista.SQL().Lines();
  ui.ExpectModal("F_FiltroGlobal2", [](TForm& f) { ClickOn(f, "B_Cancela"); });
  dlg->Filtro(lista);
  EXPECT_FALSE(dlg->OK);
  EXPECT_EQ(before, lista.SQL().Lines());
}

TEST_F(FiltroGlobal2Test, RowEditingRules) {
  std::string conector, campo, operador;
  // Each flag starts at the opposite of the value expected below, and the text at "x", so the test
  // fails if the handler never runs.
  bool value2_read_only_entre = true, value2_read_only_igual = false, value1_read_only_nulo = false;
  std::string valor1_after_nulo = "x";
  ui.ExpectModal("F_FiltroGlobal2", [&](TForm& f) {
    auto& nav = FindControl<TDBNavigator>(f, "DBNavigator1");
    EXPECT_FALSE(nav.UserBtnClick(nbPost));  // only insert and delete are offered
    // Inserting fills in the defaults read next: connector E, the first field and the operator
    // IGUAL.
    EXPECT_TRUE(nav.UserBtnClick(nbInsert));
    conector = DisplayedText(f, "DBComboBox3");
    campo = DisplayedText(f, "DBComboBox1");
    operador = DisplayedText(f, "DBComboBox2");
    TypeInto(f, "DBEdit1", "ANA");
    // Each check enters the field first and then reads its state. The second value is open for
    // typing under ENTRE, which needs two, and locked under IGUAL, which uses one.
    ClickOn(f, "DBEdit2");
    value2_read_only_igual = FindControl<TDBEdit>(f, "DBEdit2").ReadOnly();
    ChooseItem(f, "DBComboBox2", "ENTRE");
    ClickOn(f, "DBEdit2");
    value2_read_only_entre = FindControl<TDBEdit>(f, "DBEdit2").ReadOnly();
    ChooseItem(f, "DBComboBox2", "NULO");
    ClickOn(f, "DBEdit1");
    value1_read_only_nulo = FindControl<TDBEdit>(f, "DBEdit1").ReadOnly();
    // Choosing NULO not only locks the first value but also empties it, so the ANA typed earlier
    // does not stay in the row.
    valor1_after_nulo = dlg->Q_Criterio->FieldByName("VALOR1")->AsString();
    ClickOn(f, "B_Cancela");
  });
  dlg->Filtro(lista);
  EXPECT_EQ("E", conector);
  EXPECT_EQ("CODIGO", campo);  // the list's first field
  EXPECT_EQ("IGUAL", operador);
  EXPECT_TRUE(value2_read_only_igual);
  EXPECT_FALSE(value2_read_only_entre);
  EXPECT_TRUE(value1_read_only_nulo);
  EXPECT_EQ("", valor1_after_nulo);
}

}  // namespace
}  // namespace filters_test

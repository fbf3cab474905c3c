// Data-aware edits and choices on a real query: what they show while
// browsing and editing, when typed text reaches the field, refusals
// (AutoEdit off, bad numbers), check box values, lookup texts, value edits.
#include <gtest/gtest.h>

#include <vector>

#include "data_forms_fixture.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/lookup_combo.h"
#include "platform/forms/scripted_controls.h"
#include "platform/rtl/sysutils.h"

namespace {

// These tests put data-aware controls on the fixture's form, act on them as a user would and
// compare three places: the text displayed, the field of the open query and the row in the table.
// Typed text goes from control to field when focus leaves or the query posts, while choices and
// clicks reach the field at once. `Bound` ties a control to the shared data source, and is called
// before the query opens. The last two tests need no database: one covers text conversion alone,
// the other an unbound date edit.
class DBControlsTest : public DataFormsTest {
 protected:
  template <class T>
  T* Bound(const std::string& name, const std::string& field) {
    T* c = Add<T>(form, name);
    c->SetDataSource(source);
    c->SetDataField(field);
    return c;
  }
  std::vector<std::string> errors;
  // Collects messages that would otherwise be shown in a dialog, for which these tests queue no
  // answer.
  void CatchErrors() {
    app.OnException = [this](TComponent*, Exception& e) { errors.push_back(e.Message); };
  }
};

TEST_F(DBControlsTest, EditWritesOnExitAndPostReachesTheTable) {
  auto* nome = Bound<TDBEdit>("DBEdit1", "NOME");
  auto* preco = Bound<TDBEdit>("DBEdit2", "PRECO");
  auto* data = Bound<TDBEdit>("DBEdit3", "DATA");
  query->Open();
  // Formats are set after Open, when the query has its fields. In the pattern the comma groups and
  // the point marks decimals, but the display uses the local signs: 1234.5 appears as 1.234,50.
  query->FieldByName("PRECO")->SetDisplayFormat("###,##0.00");
  query->FieldByName("DATA")->SetDisplayFormat("dd/mm/yy");
  query->SetRecNo(2);
  form->Show();
  EXPECT_EQ("Alcatra", DisplayedText(*nome));
  EXPECT_EQ("1.234,50", DisplayedText(*preco));  // browsing: DisplayFormat
  EXPECT_EQ("06/03/24", DisplayedText(*data));

  TypeInto(*form, "DBEdit1", "Costela");
  EXPECT_EQ(dsEdit, query->State());
  EXPECT_EQ("Alcatra", query->FieldByName("NOME")->AsString()) << "written only on exit";
  // End changes no text; the key is only a way to move the focus to the date edit and so leave the
  // name edit.
  PressKeyOn(*form, "DBEdit3", VK_END);  // moving on writes the name
  EXPECT_EQ("Costela", query->FieldByName("NOME")->AsString());
  EXPECT_EQ("06/03/2024", DisplayedText(*data)) << "focused while editing: the field's Text";

  TypeInto(*form, "DBEdit2", "99,9");
  // The focus is still in the price edit, so its text has not been written by an exit. Post has to
  // collect it, which gives 99.9 in the field.
  query->Post();  // the pending text goes in before the post
  EXPECT_EQ(dsBrowse, query->State());
  EXPECT_EQ("Costela", ItemText(2, "NOME"));
  EXPECT_DOUBLE_EQ(99.9, query->FieldByName("PRECO")->AsFloat());
}

TEST_F(DBControlsTest, AutoEditOffRefusesTyping) {
  auto* nome = Bound<TDBEdit>("DBEdit1", "NOME");
  source->SetAutoEdit(false);
  query->Open();
  form->Show();
  // With the data set browsing and AutoEdit off, typing may not start an edit: the state stays
  // dsBrowse and the first row's name stays on display.
  TypeInto(*form, "DBEdit1", "X");
  EXPECT_EQ(dsBrowse, query->State());
  EXPECT_EQ("Picanha", DisplayedText(*nome));
  // Once the data set edits, typing goes through.
  query->Edit();
  TypeInto(*form, "DBEdit1", "Fraldinha");
  EXPECT_EQ("Fraldinha", DisplayedText(*nome));
  // ReadOnly refuses typing even though the data set is already in edit state, so the earlier text
  // remains.
  nome->SetReadOnly(true);
  TypeInto(*form, "DBEdit1", "Z");
  EXPECT_EQ("Fraldinha", DisplayedText(*nome));
}

TEST_F(DBControlsTest, ConversionErrorKeepsTheFocusAndReportsIt) {
  CatchErrors();
  // A second control gives Tab somewhere to go; without it, the focus staying on the price would
  // prove nothing.
  Bound<TDBEdit>("DBEdit1", "NOME");
  auto* preco = Bound<TDBEdit>("DBEdit2", "PRECO");
  query->Open();
  form->Show();
  TypeInto(*form, "DBEdit2", "abc");
  // Leaving the edit tries to convert "abc" to a number. The failure is reported once, through
  // `OnException`, and the focus does not move. Once the text is "7", the same key gets out.
  form->PressKey(VK_TAB);
  EXPECT_EQ(preco, form->ActiveControl());
  ASSERT_EQ(1u, errors.size());
  EXPECT_NE(std::string::npos, errors[0].find("abc")) << errors[0];
  TypeInto(*form, "DBEdit2", "7");
  form->PressKey(VK_TAB);
  EXPECT_NE(preco, form->ActiveControl());
  EXPECT_DOUBLE_EQ(7, query->FieldByName("PRECO")->AsFloat());
}

TEST_F(DBControlsTest, EscTakesBackTypedText) {
  auto* nome = Bound<TDBEdit>("DBEdit1", "NOME");
  query->Open();
  form->Show();
  TypeInto(*form, "DBEdit1", "Xyz");
  form->PressKey(VK_ESCAPE);
  EXPECT_EQ("Picanha", DisplayedText(*nome));
  // Posting writes pending text, so this shows that Esc really discarded "Xyz" and did not just
  // hide it.
  query->Post();
  EXPECT_EQ("Picanha", ItemText(1, "NOME"));
}

TEST_F(DBControlsTest, CheckBoxShowsAndWritesItsValues) {
  auto* check = Bound<TDBCheckBox>("DBCheckBox1", "ATIVO");
  check->SetCaption("Ativo");
  check->SetValueChecked("S");
  check->SetValueUnchecked("N");
  query->Open();
  form->Show();
  struct Case {
    int line, rec_no;
    const char* shown;
  };
  // Rows 1 to 3 hold S, N and S, so the mark has to follow the cursor both ways.
  for (const Case& c : std::vector<Case>{{__LINE__, 1, "[X] Ativo"}, {__LINE__, 2, "[ ] Ativo"},
                                         {__LINE__, 3, "[X] Ativo"}}) {
    query->SetRecNo(c.rec_no);
    EXPECT_EQ(c.shown, DisplayedText(*check)) << "line " << c.line;
  }
  query->SetRecNo(1);
  // The row holds S, so the click unchecks the box and the field reads N before any exit or post.
  ClickOn(*form, "DBCheckBox1");
  EXPECT_EQ("N", query->FieldByName("ATIVO")->AsString());
  query->Post();
  EXPECT_EQ("N", ItemText(1, "ATIVO"));
  query->Edit();
  // A null is neither the checked nor the unchecked value, so the box shows its third state.
  query->FieldByName("ATIVO")->Clear();
  EXPECT_EQ("[?] Ativo", DisplayedText(*check));
}

TEST_F(DBControlsTest, LookupComboShowsTheListTextAndWritesTheKey) {
  auto* grupos = new TQuery(form);
  grupos->SetDatabaseName("Data_Base");
  grupos->SQL().SetText("SELECT GRUPO, DESCRICAO FROM KORVA.GRUPO ORDER BY GRUPO");
  auto* ds_grupos = new TDataSource(form);
  ds_grupos->SetDataSet(grupos);
  auto* lookup = Bound<TDBLookupComboBox>("DBLookupComboBox1", "GRUPO");
  lookup->SetListSource(ds_grupos);
  // The key field is matched against the bound GRUPO and the list field is what is shown: key 1
  // displays "Bovinos", key 2 "Suínos".
  lookup->SetKeyField("GRUPO");
  lookup->SetListField("DESCRICAO");
  grupos->Open();
  query->Open();
  form->Show();
  EXPECT_EQ("Bovinos", DisplayedText(*lookup));
  query->SetRecNo(3);
  EXPECT_EQ("Suínos", DisplayedText(*lookup));

  query->SetRecNo(1);
  ChooseItem(*form, "DBLookupComboBox1", "Suínos");
  EXPECT_EQ(2, query->FieldByName("GRUPO")->AsInteger());
  EXPECT_EQ(1, grupos->RecNo()) << "the list's cursor stays";
  // The list is ordered by key, so Up goes from 2 back to 1, and the field follows without the
  // list being opened.
  PressKeyOn(*form, "DBLookupComboBox1", VK_UP);
  EXPECT_EQ(1, query->FieldByName("GRUPO")->AsInteger());
  // Ends the edit begun by the choice; otherwise the refusal below would be tested on a data set
  // already editing.
  query->Cancel();

  source->SetAutoEdit(false);
  // With AutoEdit off the choice is turned down by returning false, and the data set is not put
  // into edit state.
  EXPECT_FALSE(lookup->UserSelectKey(Variant(2)));
  EXPECT_EQ(dsBrowse, query->State());
}

TEST_F(DBControlsTest, RadioGroupAndComboFollowTheField) {
  auto* radio = Bound<TDBRadioGroup>("DBRadioGroup1", "ATIVO");
  radio->Items().SetText("Ativo\nInativo");
  // Items and values pair up by position: "Inativo" is the second item, so choosing it writes the
  // second value, "N".
  radio->Values().SetText("S\nN");
  auto* combo = Bound<TDBComboBox>("DBComboBox1", "NOME");
  combo->Items().SetText("Picanha\nFraldinha");
  query->Open();
  form->Show();
  EXPECT_EQ("Ativo", DisplayedText(*radio));
  ChooseItem(*form, "DBRadioGroup1", "Inativo");
  EXPECT_EQ("N", query->FieldByName("ATIVO")->AsString());
  ChooseItem(*form, "DBComboBox1", "Fraldinha");
  EXPECT_EQ("Fraldinha", query->FieldByName("NOME")->AsString());
  query->Post();
  EXPECT_EQ("N", ItemText(1, "ATIVO"));
  EXPECT_EQ("Fraldinha", ItemText(1, "NOME"));
}

TEST_F(DBControlsTest, TypedEditorsShowTheirFormats) {
  auto* data = Bound<TcxDBDateEdit>("cxDBDateEdit1", "DATA");
  auto* preco = Bound<TcxDBCurrencyEdit>("cxDBCurrencyEdit1", "PRECO");
  query->Open();
  query->SetRecNo(2);
  form->Show();
  EXPECT_EQ("06/03/2024", DisplayedText(*data));
  EXPECT_EQ("1.234,50", DisplayedText(*preco));
  TypeInto(*form, "cxDBDateEdit1", "31/12/2024");
  // Typing here takes the focus from the date edit, which writes the date; the Tab that follows
  // does the same for the price.
  TypeInto(*form, "cxDBCurrencyEdit1", "2.500,75");
  form->PressKey(VK_TAB);
  EXPECT_EQ(EncodeDate(2024, 12, 31), data->Date());
  EXPECT_DOUBLE_EQ(2500.75, preco->Value());
  EXPECT_EQ("2.500,75", DisplayedText(*preco));
}

TEST(ValueText, FormatsAndParsesEachKind) {
  struct Case {
    int line;
    ValueKind kind;
    const char* text;
    const char* shown;  // through ",0.00" for numbers, plain otherwise
    bool valid;
  };
  // Points group and the comma marks decimals, so "1234,5" and "1.234,5" both give 1.234,50. Blank
  // text is valid and shows as empty, while "12a" and 31 February are refused.
  const std::vector<Case> cases = {
      {__LINE__, ValueKind::kNumber, "1234,5", "1.234,50", true},
      {__LINE__, ValueKind::kNumber, "1.234,5", "1.234,50", true},
      {__LINE__, ValueKind::kNumber, "  ", "", true},
      {__LINE__, ValueKind::kNumber, "12a", "", false},
      {__LINE__, ValueKind::kDate, "05/03/2024", "05/03/2024", true},
      {__LINE__, ValueKind::kDate, "31/02/2024", "", false},
      {__LINE__, ValueKind::kTime, "14:30", "14:30", true},
  };
  for (const Case& c : cases) {
    if (!c.valid) {
      EXPECT_THROW(valuetext::Parse(c.kind, c.text), EConvertError) << "line " << c.line;
      // A refused text yields no value, so there is nothing to format.
      continue;
    }
    Variant v = valuetext::Parse(c.kind, c.text);
    std::string format = c.kind == ValueKind::kNumber ? ",0.00" : "";
    EXPECT_EQ(c.shown, valuetext::Format(c.kind, format, v, false)) << "line " << c.line;
  }
}

TEST_F(FormsTest, UnboundDateEditRejectsBadTextOnExit) {
  TForm* f = MakeForm("F_Datas");
  auto* date = Add<TcxDateEdit>(f, "cxDateEdit1");
  // Somewhere for Tab to go, so that a focus that stays put means the date was refused.
  Add<TEdit>(f, "Edit1");
  std::vector<std::string> errors;
  app.OnException = [&](TComponent*, Exception& e) { errors.push_back(e.Message); };
  f->Show();
  // There is no day 32, so leaving the edit reports one error and keeps the focus, as with a bound
  // edit. The valid text then becomes 1 February, day before month.
  TypeInto(*f, "cxDateEdit1", "32/01/2024");
  f->PressKey(VK_TAB);
  EXPECT_EQ(date, f->ActiveControl());
  EXPECT_EQ(1u, errors.size());
  TypeInto(*f, "cxDateEdit1", "01/02/2024");
  f->PressKey(VK_TAB);
  EXPECT_EQ(EncodeDate(2024, 2, 1), date->Date());
  delete f;
}

}  // namespace

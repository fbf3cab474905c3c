// Edits, memos, check boxes, radio groups and combo boxes as the user and the code change them.
#include <vector>

#include "tests/forms/forms_fixture.h"

// Changes standard controls by setter and by simulated user action, then compares the resulting
// state and the events fired. The two routes differ on purpose: a length limit binds typing but
// not assignment, and a combo box reports a user's choice but not one made by code. Event counters
// and logs run on through a whole test, so an added step shifts the later expectations.
TEST_F(FormsTest, CharCaseAppliesToTypedAndAssignedText) {
  struct Case {
    int line;
    TEditCharCase char_case;
    const char* input;
    const char* expected;
  };
  // The accented letters check that case conversion reaches beyond ASCII.
  const std::vector<Case> cases = {
      {__LINE__, ecNormal, "Ação Nº1", "Ação Nº1"},
      {__LINE__, ecUpperCase, "ação é útil", "AÇÃO É ÚTIL"},
      {__LINE__, ecLowerCase, "SENHA ÇÃ", "senha çã"},
  };
  TForm* form = MakeForm("F");
  auto* edit = Add<TEdit>(form, "E");
  form->Show();
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    edit->SetCharCase(c.char_case);
    edit->SetText(c.input);
    EXPECT_EQ(c.expected, edit->Text());
    // Emptying the edit keeps the assigned result from passing for the typed one.
    edit->SetText("");
    TypeInto(*form, "E", c.input);
    EXPECT_EQ(c.expected, edit->Text());
  }
  // The case goes back to normal first, otherwise abc would be converted on assignment and the
  // switch below would have nothing to change.
  edit->SetCharCase(ecNormal);
  edit->SetText("abc");
  edit->SetCharCase(ecUpperCase);
  EXPECT_EQ("ABC", edit->Text()) << "switching the case converts the present text";
  delete form;
}

TEST_F(FormsTest, TypingHonoursSelectionMaxLengthReadOnlyAndBackspace) {
  TForm* form = MakeForm("F");
  auto* edit = Add<TEdit>(form, "E");
  auto* other = Add<TEdit>(form, "O");
  int changes = 0;
  // Counts changes from both code and typing; assigning a different text counts, even before the
  // form is shown.
  edit->OnChange = [&](TComponent*) { ++changes; };
  edit->SetText("antigo");
  EXPECT_EQ(1, changes);
  edit->SetText("antigo");
  EXPECT_EQ(1, changes) << "the same text is no change";
  form->Show();
  TypeInto(*form, "E", "novo");
  EXPECT_EQ("novo", edit->Text()) << "entering selects all, typing replaces";
  EXPECT_TRUE(edit->Modified());
  // Backspace takes the o from novo, and the é then lands at the end.
  form->PressKey(VK_BACK);
  form->TypeText("é");
  EXPECT_EQ("nové", edit->Text());

  // The limit counts characters: nové has four, though it takes five bytes in UTF-8, so just the x
  // still fits.
  edit->SetMaxLength(5);
  form->TypeText("xyz");
  EXPECT_EQ("novéx", edit->Text()) << "typing stops at MaxLength characters";
  edit->SetText("muito mais longo");
  EXPECT_EQ("muito mais longo", edit->Text()) << "code is not limited";

  edit->SetReadOnly(true);
  // Typing has raised the counter by an amount the test does not fix, so the read-only check
  // compares against a snapshot.
  int before = changes;
  TypeInto(*form, "E", "zzz");
  EXPECT_EQ("muito mais longo", edit->Text());
  EXPECT_EQ(before, changes);

  TEdit* password = other;
  // Masking affects the display alone: Text keeps the real characters, and DisplayText gives one
  // star for each of the three, the accented one included.
  password->SetPasswordChar(U'*');
  TypeInto(*form, "O", "sé1");
  EXPECT_EQ("sé1", password->Text());
  EXPECT_EQ("***", password->DisplayText());
  delete form;
}

TEST_F(FormsTest, MemoLinesAndTextAreOneContent) {
  TForm* form = MakeForm("F");
  auto* memo = Add<TMemo>(form, "Memo1");
  int changes = 0;
  memo->OnChange = [&](TComponent*) { ++changes; };
  // Assigned text comes back exactly as given, without a line break added at the end.
  memo->SetText("primeira\r\nsegunda");
  ASSERT_EQ(2, memo->Lines().Count());
  EXPECT_EQ("segunda", memo->Lines()[1]);
  EXPECT_EQ("primeira\r\nsegunda", memo->Text());
  // Changing the lines rebuilds the text with a break after every line, the last included, and
  // fires OnChange just as assigning the text does.
  memo->Lines().Add("terceira");
  EXPECT_EQ("primeira\r\nsegunda\r\nterceira\r\n", memo->Text());
  EXPECT_EQ(2, changes);
  memo->Lines().Clear();
  EXPECT_EQ("", memo->Text());

  memo->SetWantReturns(false);  // then Enter is the form's: the default button
  auto* ok = Add<TButton>(form, "B_OK");
  ok->SetDefault(true);
  int clicks = 0;
  ok->OnClick = [&](TComponent*) { ++clicks; };
  form->Show();
  // The memo must hold the focus, so that Enter passes it by and reaches the default button.
  memo->SetFocus();
  form->PressKey(VK_RETURN);
  EXPECT_EQ(1, clicks);
  EXPECT_EQ("", memo->Text());
  delete form;
}

TEST_F(FormsTest, CheckBoxRadioAndComboChangesFireTheirEvents) {
  TForm* form = MakeForm("F");
  auto* check = Add<TCheckBox>(form, "cbAtivo");
  auto* group = Add<TRadioGroup>(form, "rgTipo");
  auto* combo = Add<TComboBox>(form, "cbUF");
  auto* r1 = Add<TRadioButton>(form, "r1");
  auto* r2 = Add<TRadioButton>(form, "r2");
  // One log for all five controls, so the comparison further down checks the order across controls
  // as well as the number of events.
  std::vector<std::string> events;
  for (TControl* c : std::vector<TControl*>{check, group, r1, r2})
    c->OnClick = [&events](TComponent* s) { events.push_back(s->Name()); };
  combo->OnChange = [&](TComponent*) { events.push_back("cbUF:" + combo->Text()); };
  form->Show();

  check->SetChecked(true);   // code: OnClick as on the original
  check->SetChecked(true);   // no change, no click
  ClickOn(*form, "cbAtivo");  // user: toggles
  EXPECT_FALSE(check->Checked());
  // With the grayed state allowed, toggling goes from checked to grayed instead of unchecked. The
  // two changes below add the third and fourth cbAtivo entries to the log.
  check->SetAllowGrayed(true);
  check->SetState(cbChecked);
  check->Toggle();
  EXPECT_EQ(cbGrayed, check->State());

  // Two items make 0 and 1 the valid indexes, so 2 throws and leaves index 1 chosen. The Up key
  // then moves to 0 and fires the second rgTipo click.
  group->Items().SetText("Física\r\nJurídica\r\n");
  group->SetItemIndex(1);
  EXPECT_THROW(group->SetItemIndex(2), Exception);
  group->SetFocus();
  form->PressKey(VK_UP);
  EXPECT_EQ(0, group->ItemIndex());

  // Choosing r2 clears r1 without a click event for r1, which is why each name is logged once.
  ClickOn(*form, "r1");
  ClickOn(*form, "r2");
  EXPECT_FALSE(r1->Checked());
  EXPECT_TRUE(r2->Checked());

  combo->Items().SetText("MG\r\nSP\r\n");
  combo->SetItemIndex(1);    // code: no OnChange
  EXPECT_EQ("SP", combo->Text());
  // The user's choice does fire OnChange, and the handler already sees the new text, MG.
  combo->UserSelect(0);
  combo->SetStyle(csDropDownList);
  combo->SetText("XX");      // not an item: nothing chosen
  EXPECT_EQ(-1, combo->ItemIndex());
  EXPECT_EQ("", combo->Text());

  EXPECT_EQ((std::vector<std::string>{"cbAtivo", "cbAtivo", "cbAtivo", "cbAtivo", "rgTipo",
                                      "rgTipo", "r1", "r2", "cbUF:MG"}),
            events);

  // A state is chosen by its letters typed in a row; the same letter again
  // goes on to the next item that starts with it.
  combo->Items().SetText("GO\r\nMG\r\nPA\r\nSC\r\nSE\r\nSP\r\nTO\r\n");
  // Hands the letters straight to the combo box, past the form's own key handling.
  auto digita = [combo](const std::u32string& letras) {
    for (char32_t letra : letras) combo->KeyPressDefault(letra);
  };
  // The s alone chooses SC, the first item with that letter; the p extends the search to sp and
  // moves on to SP.
  digita(U"sp");
  EXPECT_EQ("SP", combo->Text());
  digita(U"m");
  EXPECT_EQ("MG", combo->Text()) << "a letter that extends no item starts again";
  // Clearing the choice lets the first s find SC from the top, and the second s then moves on to
  // SE.
  combo->SetItemIndex(-1);
  digita(U"ss");
  EXPECT_EQ("SE", combo->Text());
  delete form;
}

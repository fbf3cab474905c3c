// Editing at the caret (typing, backspace, Del, paste into a selection) and
// edit masks as the user types and as the code and the field set the text.
#include <vector>

#include "data_forms_fixture.h"
#include "platform/forms/clipboard.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/scripted_controls.h"

// Drives edit boxes through the form's keyboard entry points and compares text, caret and saved
// text after the steps. Plain editing comes first, then masks on an ordinary edit, then a mask
// that a dataset field passes to its data-aware edit. Steps build on one another: each key acts on
// the text and caret left by the line before, so inserting or reordering a step changes the later
// expectations.
TEST_F(FormsTest, TypingBackspaceDelAndPasteActAtTheCaret) {
  TForm* form = MakeForm("F");
  auto* edit = Add<TEdit>(form, "E");
  form->Show();
  TypeInto(*form, "E", "abcdef");
  EXPECT_EQ(6, edit->SelStart()) << "typing leaves the caret after the text";
  // The caret position is the number of characters before it, so 2 lies between b and c, and two
  // typed characters move it to 4.
  edit->SetSelStart(2);
  form->TypeText("XY");
  EXPECT_EQ("abXYcdef", edit->Text());
  EXPECT_EQ(4, edit->SelStart());
  form->PressKey(VK_BACK);
  EXPECT_EQ("abXcdef", edit->Text());
  form->PressKey(VK_DELETE);
  EXPECT_EQ("abXdef", edit->Text()) << "Del takes the character after the caret";
  EXPECT_EQ(3, edit->SelStart());
  form->PressKey(VK_HOME);
  form->PressKey(VK_BACK);
  EXPECT_EQ("abXdef", edit->Text()) << "nothing before the caret";
  // Home left the caret at 0, so Right puts it at 1 and a length of 3 covers b, X and d.
  form->PressKey(VK_RIGHT);
  edit->SetSelLength(3);
  EXPECT_EQ("bXd", edit->SelText());
  // Both letters take more than one byte in UTF-8. The caret expected below is 1 + 2 = 3, so
  // positions count characters, not bytes.
  Clipboard().SetAsText("çã");
  form->PressKey('V', ssCtrl);
  EXPECT_EQ("açãef", edit->Text()) << "paste replaces the selection";
  EXPECT_EQ(3, edit->SelStart());
  // With a selection, Del removes just the selected characters and does not also take the one
  // after them.
  edit->SetSelStart(1);
  edit->SetSelLength(2);
  form->PressKey(VK_DELETE);
  EXPECT_EQ("aef", edit->Text());

  // The text has three characters, so a limit of 4 leaves room for the 1, while 2 and 3 are
  // dropped.
  edit->SetMaxLength(4);
  edit->SetSelStart(1);
  form->TypeText("123");
  EXPECT_EQ("a1ef", edit->Text()) << "MaxLength holds wherever the caret is";
  edit->SetReadOnly(true);
  form->PressKey(VK_DELETE);
  form->PressKey('V', ssCtrl);
  EXPECT_EQ("a1ef", edit->Text());
  delete form;
}

TEST_F(FormsTest, EditMaskShapesTypedTextAndGivesTheSaveText) {
  struct Case {
    // The row's own source line, shown in the trace so that a failure names its table row.
    int line;
    const char* mask;
    const char* typed;
    const char* shown;  // the edit text
    const char* text;   // what the control gives
  };
  // A mask has three parts: the pattern, whether literals are saved (0 or 1), and the character
  // shown for a blank. In the third row the a is refused, 4 goes past the dot, and the saved text
  // is 1234 plus seven spaces, one place for each of the 11 digits. Blanks are saved as spaces
  // even when shown as * or _.
  const std::vector<Case> cases = {
      {__LINE__, "999.999.999-99;0;_", "12345678909", "123.456.789-09", "12345678909"},
      {__LINE__, "999.999.999-99;1;_", "123.456.789-09", "123.456.789-09", "123.456.789-09"},
      {__LINE__, "999.999.999-99;0;_", "123a4", "123.4__.___-__", "1234       "},
      {__LINE__, "AA.AAA.AAA/AAAA-00;0;_", "ab1CD", "ab.1CD.___/____-__", "ab1CD         "},
      {__LINE__, ">ll;1;_", "sp", "SP", "SP"},
      {__LINE__, "00000\\-000;1;*", "86010", "86010-***", "86010-   "},
      {__LINE__, "!>L<l;0; ", "aB", "Ab", "Ab"},
      // The alphanumeric CNPJ, typed with or without its punctuation.
      {__LINE__, ">AA.AAA.AAA/AAAA-00;1;_", "12.ABC.345/01DE-35", "12.ABC.345/01DE-35", "12.ABC.345/01DE-35"},
      {__LINE__, ">AA.AAA.AAA/AAAA-00;1;_", "12abc34501de35", "12.ABC.345/01DE-35", "12.ABC.345/01DE-35"},
      {__LINE__, ">AA.AAA.AAA/AAAA-00;1;_", "18342596000173", "18.342.596/0001-73", "18.342.596/0001-73"},
  };
  TForm* form = MakeForm("F");
  auto* edit = Add<TEdit>(form, "E");
  form->Show();
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    // The mask comes off before the text is emptied, so no row starts from characters shaped by
    // the previous mask.
    edit->SetEditMask("");
    edit->SetText("");
    edit->SetEditMask(c.mask);
    TypeInto(*form, "E", c.typed);
    EXPECT_EQ(c.shown, edit->EditText());
    EXPECT_EQ(c.text, edit->Text());
  }

  edit->SetEditMask("999.999.999-99;0;_");
  edit->SetText("98765432100");
  EXPECT_EQ("987.654.321-00", edit->EditText()) << "code's text is fitted to the mask";
  // Position 4 is just after the first dot, so backspace skips the dot and blanks the digit at
  // index 2.
  edit->SetSelStart(4);
  form->PressKey(VK_BACK);
  EXPECT_EQ("98_.654.321-00", edit->EditText()) << "backspace blanks the position before the literal";
  EXPECT_EQ(2, edit->SelStart());
  form->TypeText("1");
  EXPECT_EQ("981.654.321-00", edit->EditText());
  EXPECT_EQ(4, edit->SelStart()) << "the caret steps over the literal";
  form->TypeText("x");
  EXPECT_EQ("981.654.321-00", edit->EditText()) << "a character the position refuses";
  // Under a mask, deleting blanks positions instead of shortening the text, so the saved text is
  // 11 spaces and not an empty string.
  edit->SelectAll();
  form->PressKey(VK_DELETE);
  EXPECT_EQ("___.___.___-__", edit->EditText()) << "the literals stay";
  EXPECT_EQ("           ", edit->Text());

  // A click into the middle of the empty field: typing starts at its first
  // blank position; a caret inside typed text stays where it is.
  edit->SetSelStart(7);
  form->TypeText("123");
  EXPECT_EQ("123.___.___-__", edit->EditText());
  // The caret is after the 1, and the 9 overwrites the 2 instead of pushing it right.
  edit->SetSelStart(1);
  form->TypeText("9");
  EXPECT_EQ("193.___.___-__", edit->EditText());
  delete form;
}

TEST_F(DataFormsTest, DataAwareEditTakesItsFieldsMaskAndStoresTheSaveText) {
  auto* edit = Add<TDBEdit>(form, "DBEdit1");
  edit->SetDataSource(source);
  edit->SetDataField("NOME");
  // A second control gives the focus somewhere to go, since the masked edit stores its text in the
  // field when it is left.
  Add<TEdit>(form, "Outro");
  query->Open();
  form->Show();
  query->FieldByName("NOME")->SetEditMask("999.999.999-99;0;_");
  EXPECT_EQ("___.___.___-__", edit->EditText()) << "the field's new mask reaches the edit at once";
  TypeInto(*form, "DBEdit1", "12345678909");
  EXPECT_EQ("123.456.789-09", edit->EditText());
  // The key itself does not matter here; sending it to the other edit moves the focus and so
  // triggers the store.
  PressKeyOn(*form, "Outro", VK_END);
  EXPECT_EQ("12345678909", query->FieldByName("NOME")->AsString()) << "save-literals 0";
  query->FieldByName("NOME")->SetEditMask("999.999.999-99;1;_");
  TypeInto(*form, "DBEdit1", "98765432100");
  PressKeyOn(*form, "Outro", VK_END);
  EXPECT_EQ("987.654.321-00", query->FieldByName("NOME")->AsString()) << "save-literals 1";
}

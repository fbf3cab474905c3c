// Keyboard delivery: shortcuts, dialog keys, key preview and typed characters.
#include <vector>

#include "platform/forms/menus.h"
#include "tests/forms/forms_fixture.h"

// Checks how keys are turned into actions, from shortcut text up to a whole form with menu, key
// preview and dialog buttons. A pressed key is offered to the menu shortcuts first, then to the
// form's handlers, and last to the focused control; whoever handles it can stop it there. Most
// tests share a helper that builds and shows a form, and they depend on which control has the
// focus at each step.
TEST(ShortCutText, ParsesAndWritesTheUsualNames) {
  struct Case {
    int line;
    const char* text;
    TShortCut expected;
    const char* written;
  };
  // Reading ignores case and accepts a long name such as Insert, while writing uses one spelling
  // and puts Shift before Ctrl. Text without a known key, including F13, reads as scNone, and that
  // writes as an empty string.
  const std::vector<Case> cases = {
      {__LINE__, "Ctrl+S", ShortCut('S', ssCtrl), "Ctrl+S"},
      {__LINE__, "ctrl+s", ShortCut('S', ssCtrl), "Ctrl+S"},
      {__LINE__, "Ins", ShortCut(VK_INSERT, {}), "Ins"},
      {__LINE__, "Insert", ShortCut(VK_INSERT, {}), "Ins"},
      {__LINE__, "Esc", ShortCut(VK_ESCAPE, {}), "Esc"},
      {__LINE__, "Alt+Enter", ShortCut(VK_RETURN, ssAlt), "Alt+Enter"},
      {__LINE__, "Ctrl+Del", ShortCut(VK_DELETE, ssCtrl), "Ctrl+Del"},
      {__LINE__, "Ctrl+Shift+Del", ShortCut(VK_DELETE, {ssCtrl, ssShift}), "Shift+Ctrl+Del"},
      {__LINE__, "F3", ShortCut(VK_F3, {}), "F3"},
      {__LINE__, "F12", ShortCut(VK_F12, {}), "F12"},
      {__LINE__, "Ctrl+F", ShortCut('F', ssCtrl), "Ctrl+F"},
      {__LINE__, "Ctrl+", scNone, ""},
      {__LINE__, "Ctrl+Banana", scNone, ""},
      {__LINE__, "F13", scNone, ""},
      {__LINE__, "", scNone, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    EXPECT_EQ(c.expected, TextToShortCut(c.text));
    // Writes from the expected value, not from the parsed one, so an error in reading cannot hide
    // or cause one in writing.
    EXPECT_EQ(c.written, ShortCutToText(c.expected));
  }
  WORD key = 0;
  TShiftState shift;
  // Splits a shortcut back into key and modifiers through its two reference arguments.
  ShortCutToKey(ShortCut('P', {ssCtrl, ssAlt}), key, shift);
  EXPECT_EQ(WORD('P'), key);
  EXPECT_EQ(TShiftState({ssCtrl, ssAlt}), shift);
}

namespace {

// A form laid out like the system's edit forms: two edits, a memo, a pop-up
// menu with Insert / Ctrl+S / Esc, key preview with Enter navigation.
class KeyForm {
 public:
  // The handlers capture this object's address, so it must stay in place for as long as the form
  // can fire them. Tests therefore delete the form before the object goes out of scope.
  explicit KeyForm(TForm* f) : form(f) {
    e1 = Add<TEdit>("E1");
    e2 = Add<TEdit>("E2");
    memo = Add<TMemo>("Memo1");
    // The form owns the menu, but its shortcuts work only once it is also set as the pop-up menu
    // of the form or of the focused control.
    popup = new TPopupMenu(form);
    form->SetPopupMenu(popup);
    novo = NewMenuItem(form, popup->Items(), "Novo1", "&Novo", TextToShortCut("Ins"));
    grava = NewMenuItem(form, popup->Items(), "Grava1", "&Grava", TextToShortCut("Ctrl+S"));
    sair = NewMenuItem(form, popup->Items(), "Sair1", "&Sair", TextToShortCut("Esc"));
    novo->OnClick = [this](TComponent*) { log.push_back("Novo1"); };
    grava->OnClick = [this](TComponent*) { log.push_back("Grava1"); };
    sair->OnClick = [this](TComponent*) { log.push_back("Sair1"); };
    form->SetKeyPreview(true);
    // Enter outside a memo is swallowed by setting the key to 0, and the focus then moves to the
    // next control. In a memo the key is left alone, so it can break the line.
    form->OnKeyPress = [this](TComponent*, char32_t& key) {
      if (key != U'\r' || dynamic_cast<TMemo*>(form->ActiveControl())) return;
      key = 0;
      form->SelectNext(form->ActiveControl(), true, true);
    };
    // Shown last, when the handlers are in place; the focus starts on E1, the first control
    // created.
    form->Show();
  }

  // Controls are both owned by and placed on the form, and Tab order follows the order of
  // creation.
  template <class T>
  T* Add(const std::string& name) {
    T* c = new T(form);
    c->SetName(name);
    c->SetParent(form);
    return c;
  }

  TForm* form;
  TEdit* e1;
  TEdit* e2;
  TMemo* memo;
  TPopupMenu* popup;
  TMenuItem* novo;
  TMenuItem* grava;
  TMenuItem* sair;
  std::vector<std::string> log;
};

}  // namespace

TEST_F(FormsTest, EnterMovesToTheNextControlButStaysInAMemo) {
  KeyForm k(MakeForm("F"));
  std::vector<char32_t> seen_by_edit;
  // Stays empty as long as the form's preview handler clears the key before the edit gets it.
  k.e1->OnKeyPress = [&](TComponent*, char32_t& key) { seen_by_edit.push_back(key); };
  k.form->PressKey(VK_RETURN);
  EXPECT_EQ(k.e2, k.form->ActiveControl());
  EXPECT_TRUE(seen_by_edit.empty()) << "the form swallowed Enter before the edit saw it";
  k.form->PressKey(VK_RETURN);
  EXPECT_EQ(k.memo, k.form->ActiveControl());
  // Two lines typed around an Enter show that the key broke the line instead of moving the focus.
  k.form->TypeText("linha 1");
  k.form->PressKey(VK_RETURN);
  k.form->TypeText("linha 2");
  EXPECT_EQ(k.memo, k.form->ActiveControl());
  EXPECT_EQ(2, k.memo->Lines().Count());
  EXPECT_EQ("linha 2", k.memo->Lines()[1]);

  k.form->SetKeyPreview(false);  // without preview the form never sees the key
  k.e1->SetFocus();
  k.form->PressKey(VK_RETURN);
  EXPECT_EQ(k.e1, k.form->ActiveControl());
  delete k.form;
}

TEST_F(FormsTest, MenuShortcutsFireBeforeKeyHandlers) {
  KeyForm k(MakeForm("F"));
  int key_downs = 0;
  k.form->OnKeyDown = [&](TComponent*, WORD&, TShiftState) { ++key_downs; };
  // The three keys belong to menu items, so the log fills while the form's key handler is not
  // called.
  k.form->PressKey(VK_INSERT);
  k.form->PressKey('S', ssCtrl);
  k.form->PressKey(VK_ESCAPE);
  EXPECT_EQ((std::vector<std::string>{"Novo1", "Grava1", "Sair1"}), k.log);
  EXPECT_EQ(0, key_downs);

  k.grava->SetEnabled(false);  // a disabled item lets its key through
  k.form->PressKey('S', ssCtrl);
  EXPECT_EQ(3u, k.log.size());
  EXPECT_EQ(1, key_downs);

  k.form->SetPopupMenu(nullptr);  // a menu that serves nobody fires nothing
  k.form->PressKey(VK_INSERT);
  EXPECT_EQ(3u, k.log.size());

  k.memo->SetPopupMenu(k.popup);  // a control's own menu serves while it has focus
  // The form itself still has no menu, so the shortcut works only through the memo's menu and
  // needs the focus there.
  k.memo->SetFocus();
  k.form->PressKey(VK_INSERT);
  EXPECT_EQ("Novo1", k.log.back());
  delete k.form;
}

TEST_F(FormsTest, KeyDownHandlersCanSwallowTheKey) {
  KeyForm k(MakeForm("F"));
  // Without the Enter navigation, just the key-down handler below decides what gets through.
  k.form->OnKeyPress = nullptr;
  // Clearing the key at key-down also stops the character it would have typed, so no x reaches the
  // edit.
  k.form->OnKeyDown = [](TComponent*, WORD& key, TShiftState) {
    if (key == 'X') key = 0;
  };
  // PressKey takes key codes, not characters: A without Shift types a small a, and B with Shift a
  // capital, giving aB1.
  k.form->PressKey('A');
  k.form->PressKey('X');
  k.form->PressKey('B', ssShift);
  k.form->PressKey('1');
  EXPECT_EQ("aB1", k.e1->Text());
  delete k.form;
}

TEST_F(FormsTest, DialogKeysClickFocusedDefaultAndCancelButtons) {
  TForm* form = MakeForm("F");
  auto* edit = Add<TEdit>(form, "E");
  auto* ok = Add<TButton>(form, "B_OK");
  auto* cancel = Add<TButton>(form, "B_Cancela");
  auto* other = Add<TButton>(form, "B_Outro");
  std::vector<std::string> clicks;
  for (TButton* b : {ok, cancel, other})
    b->OnClick = [&clicks](TComponent* s) { clicks.push_back(s->Name()); };
  form->Show();
  form->PressKey(VK_RETURN);  // no default button: nothing is clicked
  EXPECT_TRUE(clicks.empty());

  // The focus is still on the edit, so Enter goes to the default button and Esc to the cancel
  // button.
  ok->SetDefault(true);
  cancel->SetCancel(true);
  form->PressKey(VK_RETURN);
  form->PressKey(VK_ESCAPE);
  other->SetFocus();
  form->PressKey(VK_RETURN);  // the focused button wins over the default one
  // Shift+Tab goes back from B_Outro to B_Cancela, the button created before it.
  form->PressKey(VK_TAB, ssShift);
  EXPECT_EQ((std::vector<std::string>{"B_OK", "B_Cancela", "B_Outro"}), clicks);
  EXPECT_EQ(cancel, form->ActiveControl());
  // The first Tab returns to B_Outro, and the second wraps from the last control to the edit.
  form->PressKey(VK_TAB);
  form->PressKey(VK_TAB);
  EXPECT_EQ(edit, form->ActiveControl());
  delete form;
}

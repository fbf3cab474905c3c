// The base forms: exit by button and Esc, handlers replaced by descendants,
// Enter navigation of both kinds, and the answers of the OK/Cancel dialogs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/forms/detail_form.h"
#include "core/forms/filter.h"
#include "core/forms/filter5.h"
#include "core/forms/single_form5.h"
#include "platform/forms/application.h"
#include "platform/forms/scripted_ui.h"

namespace {

// Checks what the base forms give their descendants: how a form closes, where Enter moves the
// focus and which modal result a dialog answers. Each test builds a form owned by the test's
// application, adds named fields where it needs them, and drives it with scripted clicks and keys.
// Scripts are queued before ShowModal, which returns only once the form has ended its modal loop.
// The forms outlive their closing, so the tests free them explicitly.
class BaseFormsTest : public ::testing::Test {
 protected:
  BaseFormsTest() : ui_scope_(&ui) {}
  void TearDown() override {
    // A leftover answer or script means that an expected dialog never opened; without these checks
    // such a test could still pass.
    EXPECT_EQ(0, ui.PendingAnswers()) << "dialog answers left unused";
    EXPECT_EQ(0, ui.PendingScripts()) << "modal scripts left unused";
  }

  template <class T>
  T* Make() {
    // The application owns the form, and the raw pointer is only lent to the test. new runs just
    // the constructors, so AfterConstruction is called separately.
    T* form = new T(&app);
    form->AfterConstruction();
    return form;
  }

  // Declared before ui_scope_, which takes its address, so it is built first and destroyed last.
  // app comes after both, so forms it still owns go away while the interface exists.
  ScriptedUserInterface ui;
  TUserInterfaceScope ui_scope_;
  TApplication app;
};

// Edit1, Memo1 and Edit2 on the form, in that tab order.
void AddFields(TForm* form) {
  NewChild<TEdit>(form, form, "Edit1");
  NewChild<TMemo>(form, form, "Memo1");
  NewChild<TEdit>(form, form, "Edit2");
}

// A descendant that replaces the exit handler and calls the base one.
class CountingSingleForm : public TF_Single_Form5 {
 public:
  using TF_Single_Form5::TF_Single_Form5;
  void B_SairClick(TComponent* sender) override {
    // Counting before the base call tells the test how often the override ran. The base handler
    // still has to be called, since it is what closes the form.
    ++exits;
    TF_Single_Form5::B_SairClick(sender);
  }
  int exits = 0;
};

TEST_F(BaseFormsTest, SingleFormBuildsItsToolBarAndExitButton) {
  auto* form = Make<TF_Single_Form5>();
  EXPECT_EQ("<Inserir um Título>", form->Caption());
  // Key preview lets the form see a key before the focused control does.
  EXPECT_TRUE(form->KeyPreview());
  EXPECT_EQ(bsSizeable, form->BorderStyle());
  EXPECT_EQ(form->ToolBar1, form->B_Sair->Parent());
  EXPECT_EQ(form->Panel_ToolBar, form->ToolBar1->Parent());
  EXPECT_EQ(form->ToolBar1, form->Panel_Separator_1->Parent());
  EXPECT_EQ("&Sair", form->B_Sair->Caption());
  EXPECT_EQ("Fechar a tela", form->B_Sair->Hint());
  // Esc is the shortcut of the menu item and not a property of the button, so the menu and the key
  // share one path.
  EXPECT_EQ(TShortCut(VK_ESCAPE), form->Sair1->ShortCut());
  EXPECT_EQ(form->PopupMenu3, form->PopupMenu());
  form->Free();
}

// Each way out runs the descendant's handler once and ends the modal loop.
TEST_F(BaseFormsTest, SingleFormClosesByButtonMenuOrEscThroughTheDescendantHandler) {
  struct Case {
    int line;
    std::function<void(TForm&)> action;
  };
  const std::vector<Case> cases = {
      {__LINE__, [](TForm& f) { ClickOn(f, "B_Sair"); }},
      {__LINE__, [](TForm& f) { ClickOn(f, "Sair1"); }},
      {__LINE__, [](TForm& f) { f.PressKey(VK_ESCAPE); }},
      {__LINE__, [](TForm& f) {  // Esc with the focus deep inside the form
         TypeInto(f, "Edit1", "x");
         f.PressKey(VK_ESCAPE);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    auto* form = Make<CountingSingleForm>();
    AddFields(form);
    ui.ExpectModal([&](TForm& f) { c.action(f); });
    // Exiting is answered as Cancel whichever way is used, and a count of 1 rules out both a
    // bypassed override and a double call.
    EXPECT_EQ(mrCancel, form->ShowModal());
    EXPECT_EQ(1, form->exits);
    form->Free();
  }
}

TEST_F(BaseFormsTest, SingleFormShownModelessHidesOnExit) {
  auto* form = Make<TF_Single_Form5>();
  form->Show();
  form->PressKey(VK_ESCAPE);
  // Outside a modal loop, closing only hides the form; the object stays valid until Free.
  EXPECT_FALSE(form->Visible());
  form->Free();
}

// Enter from each field: where the focus goes, and whether the memo got a
// line break, for the two kinds of navigation.
TEST_F(BaseFormsTest, EnterMovesTheFocusAsEachFormKindDoes) {
  struct Case {
    int line;
    std::string kind;
    std::string start;
    std::string focus_after;
    bool memo_breaks_line;
  };
  // The kinds differ on the memo: Single and Filter let Enter break the line and keep the focus
  // there, while Filter5 moves on to Edit2. From the last field, Single and Filter5 wrap round to
  // Edit1.
  const std::vector<Case> cases = {
      {__LINE__, "Single", "Edit1", "Memo1", false},
      {__LINE__, "Single", "Memo1", "Memo1", true},
      {__LINE__, "Single", "Edit2", "Edit1", false},
      {__LINE__, "Filter", "Edit1", "Memo1", false},
      {__LINE__, "Filter", "Memo1", "Memo1", true},
      {__LINE__, "Filter5", "Edit1", "Memo1", false},
      {__LINE__, "Filter5", "Memo1", "Edit2", false},
      {__LINE__, "Filter5", "Edit2", "Edit1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    // Any kind other than "Single" or "Filter" builds a TFilter5, so a new kind needs its own
    // branch here.
    TForm* form = c.kind == "Single"   ? static_cast<TForm*>(Make<TF_Single_Form5>())
                  : c.kind == "Filter" ? static_cast<TForm*>(Make<TFilter>())
                                       : static_cast<TForm*>(Make<TFilter5>());
    AddFields(form);
    form->Show();
    TypeInto(*form, c.start, "ab");
    form->PressKey(VK_RETURN);
    ASSERT_NE(nullptr, form->ActiveControl());
    EXPECT_EQ(c.focus_after, form->ActiveControl()->Name());
    auto& memo = FindControl<TMemo>(*form, "Memo1");
    // The memo is empty unless typing started there. With a line break it holds "ab\r\n", and when
    // Enter only moves the focus it keeps plain "ab".
    const std::string memo_text = c.start != "Memo1" ? "" : c.memo_breaks_line ? "ab\r\n" : "ab";
    EXPECT_EQ(memo_text, memo.Text());
    auto& start = FindControl<TCustomEdit>(*form, c.start);
    // An Enter used for navigation must not also reach the field as a character.
    if (!c.memo_breaks_line) {
      EXPECT_EQ(std::string::npos, start.Text().find('\r')) << "Enter typed into " << c.start;
    }
    form->Free();
  }
}

TEST_F(BaseFormsTest, FilterButtonsCloseTheDialog) {
  // Both buttons give the same ShowModal result on this base form, so a caller cannot tell OK from
  // Cancel by it.
  for (const char* button : {"B_OK", "B_Cancela"}) {
    SCOPED_TRACE(button);
    auto* form = Make<TFilter>();
    EXPECT_EQ("Filter", form->Caption());
    ui.ExpectModal([&](TForm& f) { ClickOn(f, button); });
    // The base sets no modal result: a plain close answers Cancel.
    EXPECT_EQ(mrCancel, form->ShowModal());
    form->Free();
  }
}

TEST_F(BaseFormsTest, Filter5ButtonsAnswerWithModalResults) {
  struct Case {
    int line;
    std::string button;
    TModalResult result;
  };
  // The numbering runs against habit: SpeedButton2 is the OK button and SpeedButton1 is Cancel.
  const std::vector<Case> cases = {
      {__LINE__, "SpeedButton2", mrOk},
      {__LINE__, "SpeedButton1", mrCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    auto* form = Make<TFilter5>();
    AddFields(form);
    int exits = 0;
    // Speed buttons do not take the focus, so clicking one would not by itself make Edit1 lose it.
    // The count shows that the form runs the pending exit handler once, for Cancel as well as for
    // OK.
    FindControl<TEdit>(*form, "Edit1").OnExit = [&](TComponent*) { ++exits; };
    ui.ExpectModal([&](TForm& f) {
      TypeInto(f, "Edit1", "10");
      ClickOn(f, c.button);
    });
    EXPECT_EQ(c.result, form->ShowModal());
    EXPECT_EQ(1, exits) << "the focused control's exit handler runs before the answer";
    form->Free();
  }
}

// An exit handler that refuses keeps the dialog open with no answer.
TEST_F(BaseFormsTest, Filter5OkWaitsForTheFocusedControlToLetGo) {
  auto* form = Make<TFilter5>();
  AddFields(form);
  bool refuse = true;
  FindControl<TEdit>(*form, "Edit1").OnExit = [&](TComponent*) {
    if (refuse) throw Exception("Valor inválido");
  };
  // Only one message is expected: the first click is refused, and the second must pass silently
  // once refuse is false.
  ui.ExpectDialog("Valor inválido", mrOk);
  ui.ExpectModal([&](TForm& f) {
    TypeInto(f, "Edit1", "x");
    ClickOn(f, "SpeedButton2");
    // The exception stops the click before a result is set, so the loop keeps running and the
    // focus stays on the field to correct.
    EXPECT_EQ(mrNone, f.ModalResult());
    EXPECT_EQ("Edit1", f.ActiveControl()->Name());
    refuse = false;
    ClickOn(f, "SpeedButton2");
  });
  EXPECT_EQ(mrOk, form->ShowModal());
  form->Free();
}

TEST_F(BaseFormsTest, DetailFormCancelClosesAndOkIsLeftToDescendants) {
  auto* form = Make<TDetail_Form>();
  EXPECT_EQ("Grava e insere um novo registro", form->B_OK->Hint());
  EXPECT_EQ("&Cancela", form->B_Sair->Caption());
  // The base attaches no handler to B_OK, so the click below leaves the modal result at mrNone.
  // Only B_Sair, captioned as Cancel here, ends the dialog.
  EXPECT_FALSE(form->B_OK->OnClick);
  ui.ExpectModal([](TForm& f) {
    ClickOn(f, "B_OK");
    EXPECT_EQ(mrNone, f.ModalResult());
    ClickOn(f, "B_Sair");
  });
  EXPECT_EQ(mrCancel, form->ShowModal());
  form->Free();
}

}  // namespace

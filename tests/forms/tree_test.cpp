// The component and control tree: who frees what, and tab order / focus.
#include <vector>

#include "platform/forms/menus.h"
#include "tests/forms/forms_fixture.h"

namespace {

// Adds one to the test's counter when destroyed, which makes both a missed free and a double one
// visible in the total. The counter is borrowed and has to outlive the control.
class CountedEdit : public TEdit {
 public:
  CountedEdit(TComponent* owner, int* destroyed) : TEdit(owner), destroyed_(destroyed) {}
  ~CountedEdit() override { ++*destroyed_; }

 private:
  int* destroyed_;
};

}  // namespace

// Covers the ways a component can hang on a form: owned only, owned and parented, parented only,
// and a form owned by another form. One delete of the outer form has to reach them all.
TEST_F(FormsTest, OwnerFreesOwnedControlsMenusAndChildForms) {
  int destroyed = 0;
  auto* form = MakeForm<CountedForm>("F_Main", &destroyed);
  auto* panel = Add<TPanel>(form, "Panel1");
  new CountedEdit(form, &destroyed);                          // owned, not parented
  (new CountedEdit(form, &destroyed))->SetParent(panel);      // owned and parented
  (new CountedEdit(nullptr, &destroyed))->SetParent(panel);   // parented only
  auto* popup = new TPopupMenu(form);
  NewMenuItem(form, popup->Items(), "Sair1", "&Sair", TextToShortCut("Esc"));
  new CountedForm(form, &destroyed);                          // a child form owned by the form
  delete form;
  // Three edits and two forms make 5. The edit that is both owned and parented must count once,
  // although two lists lead to it.
  EXPECT_EQ(5, destroyed);
  EXPECT_EQ(0, app.ComponentCount());
}

TEST_F(FormsTest, FreeingAControlFirstLeavesParentOwnerAndFocus) {
  TForm* form = MakeForm("F");
  auto* a = Add<TEdit>(form, "A");
  auto* b = Add<TEdit>(form, "B");
  form->Show();
  b->SetFocus();
  // B holds the focus at this moment, so its destructor path has to clear the form's active
  // control as well as the parent's and the owner's entries; a pointer left in any of them would
  // dangle.
  delete b;
  EXPECT_EQ(nullptr, form->ActiveControl());
  EXPECT_EQ(1, form->ControlCount());
  EXPECT_EQ(nullptr, form->FindComponent("B"));
  // A null start means the search begins at the first control, and A is the only one left.
  EXPECT_EQ(a, form->FindNextControl(nullptr, true, true, false));
  delete form;
}

TEST_F(FormsTest, OwnedComponentsAreFoundByNameForTheWalkByParent) {
  // Check boxes inside a group box and inside a panel within it, visited by parent.
  TForm* form = MakeForm("F");
  auto* group = Add<TGroupBox>(form, "GroupBox1");
  Add<TCheckBox>(group, "cbA");
  auto* inner = Add<TPanel>(group, "Panel1");
  Add<TCheckBox>(inner, "cbB");
  Add<TEdit>(inner, "Edit1");
  Add<TCheckBox>(group, "cbC");
  std::vector<std::string> seen;
  // Held in a std::function captured by reference because the lambda calls itself for nested
  // containers.
  std::function<void(TWinControl*)> walk = [&](TWinControl* parent) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
      TControl* c = parent->Controls(i);
      // Only a TWinControl can have children. A container is walked before it is tested itself, so
      // what it holds is recorded at the container's place among its siblings.
      if (auto* w = dynamic_cast<TWinControl*>(c); w && w->ControlCount() > 0) walk(w);
      if (dynamic_cast<TCheckBox*>(c)) seen.push_back(c->Name());
    }
  };
  walk(group);
  // cbB comes second because Panel1 was added between cbA and cbC; Edit1 is visited but is no
  // check box.
  EXPECT_EQ((std::vector<std::string>{"cbA", "cbB", "cbC"}), seen);
  // The lookup goes by owner, not by parent: the form finds Edit1 although it sits two containers
  // down.
  EXPECT_NE(nullptr, dynamic_cast<TCustomEdit*>(form->FindComponent("Edit1")));
  delete form;
}

TEST_F(FormsTest, TabOrderWalksNestedContainersAndSkipsWhatCannotFocus) {
  TForm* form = MakeForm("F");
  auto* e1 = Add<TEdit>(form, "E1");
  auto* panel = Add<TPanel>(form, "P");
  auto* p1 = Add<TEdit>(panel, "P1");
  auto* p2 = Add<TEdit>(panel, "P2");
  auto* e2 = Add<TEdit>(form, "E2");
  auto* off = Add<TEdit>(form, "Off");
  auto* hidden = Add<TEdit>(form, "Hidden");
  auto* no_stop = Add<TEdit>(form, "NoStop");
  auto* button = Add<TButton>(form, "B");
  // Three different reasons to be passed over. Disabled and hidden controls are skipped in every
  // search, but a cleared tab stop counts only when the search checks tab stops.
  off->SetEnabled(false);
  hidden->SetVisible(false);
  no_stop->SetTabStop(false);
  form->Show();
  EXPECT_EQ(e1, form->ActiveControl()) << "the first control takes focus on show";

  struct Case {
    int line;
    TWinControl* from;
    bool forward;
    bool check_tab_stop;
    TWinControl* expected;
  };
  // P2 to E2 leaves the panel, B to E1 wraps at the end, and E1 backwards wraps to B. From E2
  // without the tab stop check the answer is NoStop, with Off and Hidden still skipped.
  const std::vector<Case> cases = {
      {__LINE__, e1, true, true, p1},        {__LINE__, p1, true, true, p2},
      {__LINE__, p2, true, true, e2},        {__LINE__, e2, true, true, button},
      {__LINE__, button, true, true, e1},    {__LINE__, e1, false, true, button},
      {__LINE__, e2, true, false, no_stop},  {__LINE__, nullptr, true, true, e1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    EXPECT_EQ(c.expected, form->FindNextControl(c.from, c.forward, c.check_tab_stop, false));
  }

  panel->SetEnabled(false);  // a disabled container takes its controls out of the walk
  EXPECT_EQ(e2, form->FindNextControl(e1, true, true, false));
  panel->SetEnabled(true);

  // Taking place 0 pushes E1 from 0 to 1, so the walk now starts at E2.
  e2->SetTabOrder(0);  // moved before everything on the form
  EXPECT_EQ(0, e2->TabOrder());
  EXPECT_EQ(1, e1->TabOrder());
  EXPECT_EQ(e2, form->FindNextControl(nullptr, true, true, false));
  // FindNextControl only returns a control; SelectNext also moves the focus to it, here from E2 to
  // E1.
  EXPECT_TRUE(form->SelectNext(e2, true, true));
  EXPECT_EQ(e1, form->ActiveControl());
  delete form;
}

// Handlers append to one list, so the order of exit and enter can be compared as a whole. The
// second half makes the exit handler throw.
TEST_F(FormsTest, FocusRunsExitAndEnterAndAnExitFailureKeepsFocus) {
  TForm* form = MakeForm("F");
  auto* a = Add<TEdit>(form, "A");
  auto* b = Add<TEdit>(form, "B");
  std::vector<std::string> events;
  a->OnEnter = [&](TComponent*) { events.push_back("enter A"); };
  a->OnExit = [&](TComponent*) { events.push_back("exit A"); };
  b->OnEnter = [&](TComponent*) { events.push_back("enter B"); };
  EXPECT_THROW(b->SetFocus(), EInvalidOperation) << "a hidden form cannot focus";
  form->SetActiveControl(b);  // allowed before showing, no events yet
  form->Show();
  EXPECT_EQ(b, form->ActiveControl());
  a->SetFocus();
  b->SetFocus();
  // Showing the form enters B, the move to A enters A, and the move back exits A before it enters
  // B. B has no exit handler, so leaving it adds nothing.
  EXPECT_EQ((std::vector<std::string>{"enter B", "enter A", "exit A", "enter B"}), events);

  a->SetFocus();
  // Installed only once A has the focus. The exception has to come out of b->SetFocus() with A
  // still active, which is how a field refuses to be left.
  a->OnExit = [](TComponent*) { throw Exception("Valor obrigatório"); };
  EXPECT_THROW(b->SetFocus(), Exception);
  EXPECT_EQ(a, form->ActiveControl());
  EXPECT_TRUE(a->Focused());
  // Cleared so that the next refusal can only come from B being disabled.
  a->OnExit = nullptr;
  b->SetEnabled(false);
  EXPECT_FALSE(b->CanFocus());
  EXPECT_THROW(form->SetActiveControl(b), EInvalidOperation);
  EXPECT_EQ(a, form->ActiveControl());
  delete form;
}

// The control tree: parents, tab order, focus requests and user clicks.
// Focus bookkeeping itself belongs to the form (forms.cpp).
#include "platform/forms/controls.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/forms.h"

// ---- Observers ------------------------------------------------------------------

namespace {
// Keeps parent and child links in step: a parent lists its children in the order they were
// inserted, and the windowed ones also in tab order, while each child points back to it. SetParent
// and the destructors change these links through InsertControl and RemoveControl, after the old
// form has been told. Focus searches flatten the tab lists and skip what is not Showing. Clicks
// run through InvokeEvent, which leaves a failing handler to the application. Observers sit in one
// list shared by the whole process.
std::vector<TControlObserver*>& Observers() {
  static std::vector<TControlObserver*> list;
  return list;
}
}  // namespace

void AddControlObserver(TControlObserver* observer) { Observers().push_back(observer); }

void RemoveControlObserver(TControlObserver* observer) {
  auto& list = Observers();
  list.erase(std::remove(list.begin(), list.end(), observer), list.end());
}

void NotifyFormVisible(TForm& form, bool visible) {
  // Loops over a copy, so an observer that adds or removes observers during the call does not
  // invalidate the iteration.
  for (TControlObserver* o : std::vector<TControlObserver*>(Observers()))
    o->FormVisibleChanged(form, visible);
}

// ---- TControl -------------------------------------------------------------------

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
  for (TControlObserver* o : std::vector<TControlObserver*>(Observers())) o->ControlDestroyed(*this);
  // A form being destroyed is no longer a TForm here, so only live forms hear it.
  if (TForm* form = ParentForm(); form && form != this) form->ControlGone(this);
  // Comes last because ParentForm above walks parent_. The parent's destructor also relies on it:
  // it deletes its last child until the list is empty, so a child that stayed listed would be
  // deleted twice.
  if (parent_) parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent == this) throw EInvalidOperation("Um controle não pode ser pai de si mesmo");
  // Refuses a parent that lies inside this control; such a cycle would make every walk up the
  // parents endless.
  for (TWinControl* p = parent; p; p = p->Parent())
    if (p == this) throw EInvalidOperation("Um controle não pode ser pai de si mesmo");
  // The old form is told while the control is still linked to it, also when the new parent is on
  // the same form.
  if (TForm* form = ParentForm(); form && form != this) form->ControlGone(this);
  if (parent_) parent_->RemoveControl(this);
  if (parent) parent->InsertControl(this);
}

void TControl::SetVisible(bool v) { visible_ = v; }

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->Parent()) {
    // The walk ends at the form before its own flags are read, so controls on a hidden form can
    // still be Showing.
    if (dynamic_cast<const TForm*>(c)) return true;
    if (!c->visible_ || !c->enabled_) return false;
  }
  return true;
}

void TControl::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
}

void TControl::Click() {
  if (OnClick) InvokeEvent(this, [this] { OnClick(this); });
}

bool TControl::UserClick() {
  if (!Showing()) return false;
  return InvokeEvent(this, [this] {
    if (auto* win = dynamic_cast<TWinControl*>(this); win && win->CanFocus()) {
      TForm* form = ParentForm();
      // On a form that is not visible SetFocus would raise, so the click goes on without focus.
      // Focusing runs inside the same event as the click: if it raises, DoUserClick is skipped and
      // the result is false.
      if (form && form != this && form->Visible()) win->SetFocus();
    }
    DoUserClick();
  });
}

TForm* TControl::ParentForm() const {
  for (const TControl* c = this; c; c = c->Parent())
    if (auto* form = dynamic_cast<const TForm*>(c)) return const_cast<TForm*>(form);
  return nullptr;
}

bool TControl::SetTranslatedProperty(const std::string& property, const std::string& value) {
  if (property == "Caption" || property == "Text") {
    SetText(value);
    return true;
  }
  if (property == "Hint") {
    SetHint(value);
    return true;
  }
  return false;
}

// ---- TWinControl ------------------------------------------------------------------

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  while (!controls_.empty()) delete controls_.back();  // each leaves the list itself
}

void TWinControl::InsertControl(TControl* control) {
  controls_.push_back(control);
  // Only windowed children get a tab position, so the two lists differ: after a label and two
  // edits, the second edit is Controls(2) but has TabOrder 1.
  if (auto* win = dynamic_cast<TWinControl*>(control)) tab_list_.push_back(win);
  control->parent_ = this;
}

void TWinControl::RemoveControl(TControl* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  tab_list_.erase(std::remove(tab_list_.begin(), tab_list_.end(), control), tab_list_.end());
  control->parent_ = nullptr;
}

int TWinControl::TabOrder() const {
  if (!Parent()) return 0;
  const auto& list = Parent()->tab_list_;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (!Parent()) return;
  auto& list = Parent()->tab_list_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // The control is already out of the list here, so among three siblings the valid places are 0 to
  // 2: an order of 9 becomes 2 and a negative one 0.
  order = std::clamp(order, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + order, this);
}

bool TWinControl::CanFocus() const {
  TForm* form = ParentForm();
  // ParentForm of a form is the form itself, which this test rules out.
  return form && form != this && Showing();
}

void TWinControl::SetFocus() {
  TForm* form = ParentForm();
  if (!form) throw EInvalidOperation("O controle '" + Name() + "' não tem formulário pai");
  form->FocusControl(this);
}

bool TWinControl::Focused() const {
  TForm* form = ParentForm();
  return form && form != this && form->Visible() && form->ActiveControl() == this;
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  // Each control comes just before its own contents: a panel holding two edits, followed by a
  // button, gives panel, edit, edit, button.
  for (TWinControl* c : tab_list_) {
    list.push_back(c);
    c->GetTabOrderList(list);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool forward,
                                          bool check_tab_stop, bool check_parent) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  const int count = static_cast<int>(list.size());
  int start = static_cast<int>(std::find(list.begin(), list.end(), current) - list.begin());
  // A null or unlisted `current` starts one step outside the range, so the first candidate is the
  // first control going forward and the last going backward.
  if (start == count) start = forward ? count - 1 : 0;
  int i = start;
  do {
    // Wraps at both ends; adding count keeps the backward index from going negative: with three
    // controls, 0 steps back to 2.
    i = forward ? (i + 1) % count : (i + count - 1) % count;
    TWinControl* c = list[i];
    // The start is tested last, so `current` itself is returned when no other control qualifies.
    if (c->CanFocus() && (!check_tab_stop || c->TabStop()) &&
        (!check_parent || c->Parent() == this))
      return c;
  } while (i != start);
  return nullptr;
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

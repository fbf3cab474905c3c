// TForm: creation and destruction steps, show and the modal loop, the close
// protocol, release, and focus. Keyboard delivery is in form_keys.cpp.
#include "platform/forms/forms.h"

#include <algorithm>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/menus.h"

namespace {
// Forms in a modal loop on this thread, innermost last.
thread_local std::vector<TForm*> modal_forms;

const char* const kCannotFocus = "Não é possível focar uma janela desabilitada ou invisível";
}  // namespace

void NotifyFormVisible(TForm& form, bool visible);  // controls.cpp

// The qualified call bypasses TForm::SetVisible, so the form starts hidden without running show or
// hide events.
TForm::TForm(TComponent* owner) : TWinControl(owner) { TControl::SetVisible(false); }

// OnDestroy comes first, while the form's members are still intact. Taking the form out of
// modal_forms keeps CurrentModalForm from returning a dangling pointer.
TForm::~TForm() {
  BeforeDestruction();
  active_control_ = nullptr;
  if (released_by_) released_by_->ForgetRelease(this);
  modal_forms.erase(std::remove(modal_forms.begin(), modal_forms.end(), this), modal_forms.end());
}

void TForm::AfterConstruction() {
  if (created_) return;
  // Set before the handler runs, so an OnCreate that calls Show, which comes back here, does not
  // start OnCreate again.
  created_ = true;
  if (OnCreate) {
    try {
      OnCreate(this);
    } catch (const EUserInterfaceScriptError&) {
      throw;
    } catch (Exception& e) {
      ApplicationOf(this)->HandleException(this, e);
    } catch (const std::exception& e) {
      Exception wrapped(e.what());
      ApplicationOf(this)->HandleException(this, wrapped);
    }
  }
}

void TForm::BeforeDestruction() {
  if (destroy_done_) return;
  destroy_done_ = true;
  if (!OnDestroy) return;
  // Runs from destructors: nothing may leave it.
  try {
    OnDestroy(this);
  } catch (Exception& e) {
    try {
      ApplicationOf(this)->HandleException(this, e);
    } catch (...) {
    }
  } catch (...) {
  }
}

void TForm::Free() {
  // Called before delete so that OnDestroy still sees the whole derived object; the later call
  // from ~TForm finds destroy_done_ set and does nothing.
  BeforeDestruction();
  delete this;
}

TMainMenu* TForm::Menu() const {
  if (menu_) return menu_;
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* m = dynamic_cast<TMainMenu*>(Components(i))) return m;
  return nullptr;
}

// ---- Focus -------------------------------------------------------------------------

void TForm::SetActiveControl(TWinControl* control) {
  if (control == active_control_) return;
  // Null is accepted and clears the focus. Until created_ is set, CanFocus is not asked, so set-up
  // code may name a control that is not ready yet; SetVisible checks it again on showing.
  if (control && (control == this || control->ParentForm() != this ||
                  (created_ && !control->CanFocus())))
    throw EInvalidOperation(kCannotFocus);
  TWinControl* old = active_control_;
  if (Visible() && old) old->DoExit();  // an exception here keeps the focus where it was
  // Assigned before DoEnter, so the enter handler already sees the new control as the active one.
  active_control_ = control;
  if (Visible() && control) control->DoEnter();
}

void TForm::FocusControl(TWinControl* control) {
  if (!Visible() || !Enabled()) throw EInvalidOperation(kCannotFocus);
  SetActiveControl(control);
}

void TForm::ControlGone(TControl* control) {
  if (!active_control_) return;
  // The control going away may be a container: removing a panel must also drop the focus held by
  // an edit box inside it.
  for (TWinControl* c = active_control_; c; c = c->Parent())
    if (c == control) {
      active_control_ = nullptr;  // no exit event: the control is going away
      return;
    }
}

bool TForm::SelectNext(TWinControl* current, bool forward, bool check_tab_stop) {
  TWinControl* next = FindNextControl(current, forward, check_tab_stop, false);
  if (!next) return false;
  next->SetFocus();
  return true;
}

void TForm::SelectFirst() {
  if (TWinControl* first = FindNextControl(nullptr, true, true, false))
    SetActiveControl(first);
}

// ---- Show, modal loop, close ---------------------------------------------------------

void TForm::SetVisible(bool v) {
  if (v == Visible()) return;
  if (v) {
    AfterConstruction();
    // Visible() is already true when OnShow runs, so a nested Show returns at once, while a nested
    // hide takes the full hiding path.
    TControl::SetVisible(true);
    if (OnShow) OnShow(this);
    if (!Visible()) return;  // OnShow may hide it again
    if (OnActivate) OnActivate(this);
    // A control chosen while the form was hidden got no DoEnter from SetActiveControl, so it gets
    // it now. One that can no longer take focus is dropped, and SelectFirst looks for another.
    if (active_control_) {
      if (active_control_->CanFocus())
        active_control_->DoEnter();
      else
        active_control_ = nullptr;
    }
    if (!active_control_) SelectFirst();
    NotifyFormVisible(*this, true);
  } else {
    TControl::SetVisible(false);
    NotifyFormVisible(*this, false);
    if (OnHide) OnHide(this);
    if (OnDeactivate) OnDeactivate(this);
  }
}

void TForm::Show() { SetVisible(true); }

int TForm::ShowModal() {
  if (Visible() || modal_)
    throw EInvalidOperation("Não é possível tornar modal uma janela visível");
  AfterConstruction();
  // Reset before Show, so a result left from an earlier run cannot end this one, while a result
  // set in OnShow counts: the CheckModalEnd call below may then end the loop before RunModal
  // starts.
  modal_result_ = mrNone;
  modal_ = true;
  modal_ended_ = false;
  modal_forms.push_back(this);
  // Removes the form from the list on return and on exception alike. It runs after the final
  // SetVisible(false), so the form is still listed during OnHide.
  struct LoopExit {
    TForm* form;
    ~LoopExit() {
      auto& list = modal_forms;
      list.erase(std::remove(list.begin(), list.end(), form), list.end());
      form->modal_ = false;
    }
  } loop_exit{this};
  try {
    Show();
    TMessageLoopScope loop;
    if (!CheckModalEnd()) GetUserInterface()->RunModal(*this);
    if (!modal_ended_) {
      // The interface gave up on the form: close it as the title-bar button would.
      if (modal_result_ == mrNone) modal_result_ = mrCancel;
      modal_ended_ = true;
    }
  } catch (...) {
    // The loop failed: the form goes away all the same, and the failure goes on.
    modal_ = false;
    // Hiding runs handlers that may throw too. The fallback hides the form without them, so the
    // first failure is the one passed on.
    try {
      SetVisible(false);
    } catch (...) {
      TControl::SetVisible(false);
      NotifyFormVisible(*this, false);
    }
    throw;
  }
  modal_ = false;
  SetVisible(false);
  return modal_result_;
}

bool TForm::CheckModalEnd() {
  if (!modal_ || modal_ended_) return modal_ended_;
  // The flag stops a close handler that leads back here from asking CloseQuery a second time
  // within the same check.
  if (modal_result_ == mrNone || checking_modal_end_) return false;
  checking_modal_end_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{checking_modal_end_};
  bool ok = ApplicationOf(this)->Invoke(this, [this] {
    // caNone stands for a refusal, whether CloseQuery said no or OnClose chose it. With mrOk set,
    // a refusal puts the result back to mrNone and the loop goes on; any other action ends it.
    TCloseAction action = caNone;
    if (CloseQuery()) {
      action = caHide;
      if (OnClose) OnClose(this, action);
    }
    if (action == caNone) {
      modal_result_ = mrNone;
      return;
    }
    if (action == caFree) Release();
    modal_ended_ = true;
  });
  // If the event did not complete, the result is cleared, so the form stays open and the next
  // check does not repeat the question.
  if (!ok) modal_result_ = mrNone;
  return modal_ended_;
}

TForm* TForm::CurrentModalForm() { return modal_forms.empty() ? nullptr : modal_forms.back(); }

void TForm::Close() {
  if (modal_) {
    if (modal_result_ == mrNone) modal_result_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  // caHide is what happens without an OnClose handler; a handler may replace it. caMinimize only
  // records the window state and leaves the form visible.
  TCloseAction action = caHide;
  if (OnClose) OnClose(this, action);
  switch (action) {
    case caNone: break;
    case caHide: SetVisible(false); break;
    case caMinimize: window_state_ = wsMinimized; break;
    case caFree: Release(); break;
  }
}

bool TForm::CloseQuery() {
  bool can_close = true;
  if (OnCloseQuery) OnCloseQuery(this, can_close);
  return can_close;
}

void TForm::Release() { ApplicationOf(this)->QueueRelease(this); }

void TForm::UserClose() {
  ApplicationOf(this)->Invoke(this, [this] { Close(); });
}

// Page controls: the list of sheets, which one shows, and the user's change
// of page with its OnChanging / OnChange protocol.
#include "platform/forms/page_controls.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "platform/rtl/sysutils.h"

// Keeps a page control's sheet list, its active page and each sheet's visibility in step. The link
// runs both ways, page_control_ in the sheet and pages_ in the control, so attaching, detaching
// and both destructors update the two sides. Code changes the page through SetActivePage, which
// raises no events; UserSelectPage wraps that same call between OnChanging and OnChange. ShowOnly
// then makes the active sheet the one visible sheet.
TTabSheet::~TTabSheet() { SetPageControl(nullptr); }

void TTabSheet::SetPageControl(TPageControl* control) {
  if (control == page_control_) return;
  if (page_control_) {
    auto& list = page_control_->pages_;
    // The sheet leaves the list before a replacement is picked, so list.front() below cannot be
    // the sheet that is going away.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (page_control_->active_ == this)
      page_control_->active_ = list.empty() ? nullptr : list.front();
    page_control_->ShowOnly(page_control_->active_);
  }
  page_control_ = control;
  if (control) {
    control->pages_.push_back(this);
    SetParent(control);
    // The first sheet added with a visible tab becomes active; later ones join hidden, because
    // ShowOnly is run again for the current active page.
    if (!control->active_ && tab_visible_) control->active_ = this;
    control->ShowOnly(control->active_);
  }
}

int TTabSheet::PageIndex() const {
  if (!page_control_) return -1;
  const auto& list = page_control_->pages_;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TTabSheet::SetPageIndex(int index) {
  if (!page_control_) return;
  auto& list = page_control_->pages_;
  // Taking the sheet out first makes size() the count of the others, which is the last valid
  // position. With three pages, index 9 is clamped to 2 and the sheet goes to the end.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  list.insert(list.begin() + std::clamp(index, 0, static_cast<int>(list.size())), this);
}

void TTabSheet::SetTabVisible(bool v) {
  tab_visible_ = v;
  if (!page_control_) return;
  if (!v && page_control_->active_ == this) {
    // The first other sheet with a visible tab takes over; with none left, next stays null and no
    // page is active.
    TTabSheet* next = nullptr;
    for (TTabSheet* p : page_control_->pages_)
      if (p != this && p->tab_visible_ && !next) next = p;
    page_control_->SetActivePage(next);
  }
}

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }

TPageControl::~TPageControl() {
  // Sheets can outlive the control. With the link cleared, their own destructor returns early and
  // doesn't touch the freed list.
  for (TTabSheet* p : pages_) p->page_control_ = nullptr;
}

void TPageControl::ShowOnly(TTabSheet* page) {
  for (TTabSheet* p : pages_) p->TControl::SetVisible(p == page);
}

void TPageControl::SetActivePage(TTabSheet* page) {
  if (page && page->page_control_ != this) return;
  if (page == active_) return;
  // A focused control on the page going away hands the focus to the page control.
  TForm* form = ParentForm();
  if (form && form->Visible() && active_) {
    for (TControl* c = form->ActiveControl(); c; c = c->Parent())
      if (c == active_) {
        if (CanFocus()) form->SetActiveControl(this);
        break;
      }
  }
  active_ = page;
  ShowOnly(page);
}

void TPageControl::SetActivePageIndex(int index) {
  // An index out of range gives nullptr, which leaves the control with no active page.
  SetActivePage(index >= 0 && index < PageCount() ? pages_[index] : nullptr);
}

TTabSheet* TPageControl::FindPage(const std::string& caption) const {
  for (TTabSheet* p : pages_)
    if (p->Caption() == caption) return p;
  return nullptr;
}

bool TPageControl::UserSelectPage(TTabSheet* page) {
  if (!page || page->page_control_ != this || !page->tab_visible_ || !Showing()) return false;
  if (page == active_) return true;
  bool changed = false;
  InvokeEvent(this, [&] {
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    if (!allow) return;
    SetActivePage(page);
    // An OnChanging handler can move the sheet to another control, which makes SetActivePage
    // return without effect, so the result is read back before OnChange fires.
    changed = active_ == page;
    if (changed && OnChange) OnChange(this);
  });
  return changed;
}

void TPageControl::KeyDownDefault(WORD& key, TShiftState shift) {
  if (key != VK_TAB || !shift.Contains(ssCtrl) || pages_.empty()) return;
  // The key is consumed even when no other tab can be reached.
  key = 0;
  int count = PageCount();
  int at = std::max(ActivePageIndex(), 0);
  for (int step = 1; step < count; ++step) {
    // Adding count keeps the backward index from going negative: from page 0 of 4, step 1 gives (0
    // - 1 + 4) % 4 = 3. Hidden tabs are passed over, and the first visible one is the only one
    // tried, even if OnChanging refuses it.
    int i = shift.Contains(ssShift) ? (at - step + count) % count : (at + step) % count;
    if (pages_[i]->tab_visible_) {
      UserSelectPage(pages_[i]);
      return;
    }
  }
}

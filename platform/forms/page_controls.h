// `TPageControl` and its `TTabSheet`s (and the DevExpress-style twins): one
// page shows at a time, so only the active page's controls can take the focus.
// A user's change of page asks OnChanging first (which may refuse it) and
// then fires OnChange; setting ActivePage by code fires neither.
#pragma once

#include <functional>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/forms/value_edits.h"

class TPageControl;

class TTabSheet : public TWinControl {
 public:
  explicit TTabSheet(TComponent* owner) : TWinControl(owner) {}
  ~TTabSheet() override;
  TPageControl* PageControl() const { return page_control_; }
  void SetPageControl(TPageControl* control);  // also makes it the sheet's parent
  int PageIndex() const;
  void SetPageIndex(int index);
  bool TabVisible() const { return tab_visible_; }
  void SetTabVisible(bool v);

 private:
  friend class TPageControl;
  TPageControl* page_control_ = nullptr;
  bool tab_visible_ = true;
};

using TTabChangingEvent = std::function<void(TComponent* sender, bool& allow_change)>;

class TPageControl : public TWinControl {
 public:
  explicit TPageControl(TComponent* owner);
  ~TPageControl() override;
  int PageCount() const { return static_cast<int>(pages_.size()); }
  TTabSheet* Pages(int index) const { return pages_.at(index); }
  TTabSheet* ActivePage() const { return active_; }
  void SetActivePage(TTabSheet* page);  // by code: no events
  int ActivePageIndex() const { return active_ ? active_->PageIndex() : -1; }
  void SetActivePageIndex(int index);
  // The tab's caption of the sheet, or nullptr.
  TTabSheet* FindPage(const std::string& caption) const;

  // The user clicks a tab (one outermost event): false when refused.
  bool UserSelectPage(TTabSheet* page);
  // Ctrl+Tab / Ctrl+Shift+Tab move to the next / previous visible tab.
  void KeyDownDefault(WORD& key, TShiftState shift) override;

  TNotifyEvent OnChange;
  TTabChangingEvent OnChanging;

 private:
  friend class TTabSheet;
  void ShowOnly(TTabSheet* page);
  std::vector<TTabSheet*> pages_;
  TTabSheet* active_ = nullptr;
};

class TcxTabSheet : public TTabSheet, public CxEditor {
 public:
  explicit TcxTabSheet(TComponent* owner) : TTabSheet(owner) {}
};

class TcxPageControl : public TPageControl, public CxEditor {
 public:
  explicit TcxPageControl(TComponent* owner) : TPageControl(owner) {}
};

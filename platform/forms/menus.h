// Menus: `TMenuItem` (caption, shortcut, click, sub-items), `TMenu` with
// its root item, `TMainMenu` and `TPopupMenu`, and the shortcut lookup the
// form uses for key presses. Nothing is drawn: a pop-up "shows" by firing
// OnPopup, and a driver then clicks an item. Shortcut text conversion too.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/forms/keys.h"

class TMenuItem : public TComponent, public ITranslatable {
 public:
  explicit TMenuItem(TComponent* owner);
  // Frees its sub-items, whoever owns them.
  ~TMenuItem() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& v) { caption_ = v; }
  bool IsLine() const { return caption_ == "-"; }  // a separator
  TShortCut ShortCut() const { return shortcut_; }
  void SetShortCut(TShortCut v) { shortcut_ = v; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v) { enabled_ = v; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  bool Checked() const { return checked_; }
  void SetChecked(bool v) { checked_ = v; }
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& v) { hint_ = v; }
  long Tag() const { return tag_; }
  void SetTag(long v) { tag_ = v; }

  // Sub-items, in order.
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const { return items_.at(index); }
  TMenuItem* operator[](int index) const { return Items(index); }
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  void Remove(TMenuItem* item);
  int IndexOf(const TMenuItem* item) const;
  TMenuItem* Parent() const { return parent_; }

  // Runs OnClick through the application when the item is enabled.
  void Click();
  // The first visible item, here or below, bound to `shortcut`.
  TMenuItem* FindShortCut(TShortCut shortcut);

  bool SetTranslatedProperty(const std::string& property, const std::string& value) override;

  TNotifyEvent OnClick;

 private:
  std::string caption_;
  TShortCut shortcut_ = scNone;
  bool enabled_ = true;
  bool visible_ = true;
  bool checked_ = false;
  std::string hint_;
  long tag_ = 0;
  std::vector<TMenuItem*> items_;
  TMenuItem* parent_ = nullptr;
};

class TMenu : public TComponent {
 public:
  explicit TMenu(TComponent* owner);
  ~TMenu() override;
  TMenuItem* Items() const { return items_; }
  // Clicks the item bound to `shortcut` when it and its parents are enabled.
  bool IsShortCut(TShortCut shortcut);

 private:
  TMenuItem* items_;
};

class TMainMenu : public TMenu {
 public:
  using TMenu::TMenu;
};

class TPopupMenu : public TMenu {
 public:
  using TMenu::TMenu;
  bool AutoPopup() const { return auto_popup_; }
  void SetAutoPopup(bool v) { auto_popup_ = v; }
  TComponent* PopupComponent() const { return popup_component_; }
  void SetPopupComponent(TComponent* c) { popup_component_ = c; }
  // "Opens" the menu: fires OnPopup (a driver then clicks an item).
  void Popup(int x, int y);

  TNotifyEvent OnPopup;

 private:
  bool auto_popup_ = true;
  TComponent* popup_component_ = nullptr;
};

// Builds an item owned by `owner` and adds it to `parent` (a menu's Items()
// or another item): the way form code lays out its menus.
TMenuItem* NewMenuItem(TComponent* owner, TMenuItem* parent, const std::string& name,
                       const std::string& caption, TShortCut shortcut = scNone);

// Menu items and menus, shortcut lookup, and shortcut text.
#include "platform/forms/menus.h"

#include <algorithm>
#include <utility>

#include "platform/forms/application.h"
#include "platform/rtl/sysutils.h"

// ---- TMenuItem ------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

// Each sub-item's destructor calls Remove on this item, which shrinks items_ and lets the loop
// end. The last line does the same towards this item's own parent, so no list keeps a pointer to a
// freed item.
TMenuItem::~TMenuItem() {
  while (!items_.empty()) delete items_.back();  // each leaves the list itself
  if (parent_) parent_->Remove(this);
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
  if (!item) return;
  // An item sits in one menu at a time; to move it, Remove it from the old parent first.
  if (item->parent_) throw EInvalidOperation("O item de menu '" + item->Name() + "' já está em um menu");
  // Climbs from this item to the root, which catches both adding an item to itself and adding one
  // of its ancestors. A cycle would make FindShortCut recurse without end.
  for (TMenuItem* p = this; p; p = p->parent_)
    if (p == item) throw EInvalidOperation("Um item de menu não pode conter a si mesmo");
  // Out-of-range positions are pulled in: with three items, -5 inserts at the front and 99
  // appends.
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
}

// Only unlinks the item, without freeing it; an item that is not in the list is ignored.
void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return;
  items_.erase(it);
  item->parent_ = nullptr;
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TMenuItem::Click() {
  // Looks at this item's own flag only; IsShortCut checks the parents before it calls here.
  if (!enabled_) return;
  if (OnClick) InvokeEvent(this, [this] { OnClick(this); });
}

TMenuItem* TMenuItem::FindShortCut(TShortCut shortcut) {
  // Depth first, in menu order, each item before its sub-items. A hidden item hides its whole
  // branch, while a disabled one is still found and is left to IsShortCut to reject.
  for (TMenuItem* item : items_) {
    if (!item->visible_) continue;
    if (item->shortcut_ == shortcut) return item;
    if (TMenuItem* found = item->FindShortCut(shortcut)) return found;
  }
  return nullptr;
}

bool TMenuItem::SetTranslatedProperty(const std::string& property, const std::string& value) {
  if (property == "Caption") {
    caption_ = value;
    return true;
  }
  if (property == "Hint") {
    hint_ = value;
    return true;
  }
  return false;
}

// ---- Menus --------------------------------------------------------------------------

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(nullptr)) {}

// Deleting the root frees the whole item tree with it.
TMenu::~TMenu() { delete items_; }

bool TMenu::IsShortCut(TShortCut shortcut) {
  // Items without a shortcut hold scNone, so searching for it would match the first of them.
  if (shortcut == scNone) return false;
  TMenuItem* item = items_->FindShortCut(shortcut);
  if (!item) return false;
  // The climb stops short of the root, whose enabled flag is not consulted.
  for (TMenuItem* p = item; p && p != items_; p = p->Parent())
    if (!p->Enabled()) return false;  // a disabled item lets the key through
  item->Click();
  return true;
}

void TPopupMenu::Popup(int x, int y) {
  if (OnPopup) InvokeEvent(this, [this] { OnPopup(this); });
}

TMenuItem* NewMenuItem(TComponent* owner, TMenuItem* parent, const std::string& name,
                       const std::string& caption, TShortCut shortcut) {
  auto* item = new TMenuItem(owner);
  item->SetName(name);
  item->SetCaption(caption);
  item->SetShortCut(shortcut);
  if (parent) parent->Add(item);
  return item;
}

// ---- Shortcut text -------------------------------------------------------------------

namespace {

struct KeyName {
  WORD key;
  const char* name;
};

// The first name of a key is the one ShortCutToText writes.
const KeyName kKeyNames[] = {
    {VK_BACK, "BkSp"},   {VK_TAB, "Tab"},       {VK_ESCAPE, "Esc"},    {VK_ESCAPE, "Escape"},
    {VK_RETURN, "Enter"}, {VK_RETURN, "Return"}, {VK_SPACE, "Space"},  {VK_PRIOR, "PgUp"},
    {VK_NEXT, "PgDn"},   {VK_END, "End"},       {VK_HOME, "Home"},     {VK_LEFT, "Left"},
    {VK_UP, "Up"},       {VK_RIGHT, "Right"},   {VK_DOWN, "Down"},     {VK_INSERT, "Ins"},
    {VK_INSERT, "Insert"}, {VK_DELETE, "Del"},  {VK_DELETE, "Delete"},
};

std::string KeyToName(WORD key) {
  for (const KeyName& k : kKeyNames)
    if (k.key == key) return k.name;
  // VK_F5 is 0x74, so 0x74 - 0x70 + 1 gives "F5".
  if (key >= VK_F1 && key <= VK_F12) return "F" + std::to_string(key - VK_F1 + 1);
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, char(key));
  return {};
}

WORD NameToKey(const std::string& name) {
  for (const KeyName& k : kKeyNames)
    if (SameText(name, k.name)) return k.key;
  // A lone "F" is too short for this branch and falls through to the letter key below.
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
    int64_t n = 0;
    if (TryStrToInt(name.substr(1), n) && n >= 1 && n <= 12) return VK_F1 + WORD(n - 1);
  }
  if (name.size() == 1) {
    char c = name[0];
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return WORD(c);
  }
  return 0;
}

}  // namespace

TShortCut TextToShortCut(const std::string& text) {
  static const std::pair<const char*, TShortCut> kModifiers[] = {
      {"Shift+", scShift}, {"Ctrl+", scCtrl}, {"Alt+", scAlt}};
  TShortCut modifiers = 0;
  std::string rest = Trim(text);
  // Passes repeat until one strips nothing, which allows the modifiers in any order.
  // "Ctrl+Shift+S" loses "Ctrl+" in the first pass and "Shift+" in the second, leaving "S" (0x53)
  // and the result 0x6053.
  for (bool found = true; found;) {
    found = false;
    for (const auto& [prefix, bit] : kModifiers) {
      size_t n = std::char_traits<char>::length(prefix);
      // The strict comparison leaves at least one character for the key, so "Ctrl+" alone is not
      // stripped, names no key and ends as scNone.
      if (rest.size() > n && SameText(rest.substr(0, n), prefix)) {
        modifiers |= bit;
        rest = rest.substr(n);
        found = true;
      }
    }
  }
  WORD key = NameToKey(rest);
  return key == 0 ? scNone : TShortCut(key | modifiers);
}

std::string ShortCutToText(TShortCut sc) {
  std::string name = KeyToName(sc & 0xFF);
  if (name.empty()) return {};
  std::string text;
  // Modifiers come out in this fixed order whatever order was read: 0x6053 gives "Shift+Ctrl+S".
  if (sc & scShift) text += "Shift+";
  if (sc & scCtrl) text += "Ctrl+";
  if (sc & scAlt) text += "Alt+";
  return text + name;
}

// Edits, check boxes, radio buttons, radio groups and combo boxes.
#include "platform/forms/edit_controls.h"

#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/utf8.h"

namespace {
bool Typeable(char32_t ch) { return ch >= 0x20 && ch != 0x7F; }

// Text without its last character (by code points).
std::string DropLast(const std::string& text) {
  size_t n = utf8::Count(text);
  return n == 0 ? text : text.substr(0, utf8::ByteOffset(text, n - 1));
}
}  // namespace

// ---- TCustomEdit ------------------------------------------------------------------

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }

std::string TCustomEdit::ApplyCharCase(const std::string& v) const {
  switch (char_case_) {
    case ecUpperCase: return AnsiUpperCase(v);
    case ecLowerCase: return AnsiLowerCase(v);
    case ecNormal: break;
  }
  return v;
}

void TCustomEdit::SetText(const std::string& v) {
  std::string text = ApplyCharCase(v);
  if (text == Text()) return;
  StoreText(text);
  Change();
}

void TCustomEdit::SetCharCase(TEditCharCase v) {
  char_case_ = v;
  SetText(Text());
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::DoEnter() {
  if (auto_select_) all_selected_ = true;
  TWinControl::DoEnter();
}

void TCustomEdit::KeyPressDefault(char32_t& key) {
  if (read_only_) return;
  std::string text = Text();
  if (key == 0x08) {
    text = all_selected_ ? std::string() : DropLast(text);
  } else if (Typeable(key)) {
    std::string base = all_selected_ ? std::string() : text;
    if (max_length_ > 0 && static_cast<int>(utf8::Count(base)) >= max_length_) return;
    utf8::Append(base, key);
    text = base;
  } else {
    return;
  }
  all_selected_ = false;
  modified_ = true;
  SetText(text);
}

std::string TEdit::DisplayText() const {
  if (password_char_ == 0) return Text();
  std::string shown;
  for (size_t i = 0, n = utf8::Count(Text()); i < n; ++i) utf8::Append(shown, password_char_);
  return shown;
}

// ---- TMemo --------------------------------------------------------------------------

TMemo::TMemo(TComponent* owner) : TCustomEdit(owner) {
  SetAutoSelect(false);
  lines_.OnChange = [this] {
    if (syncing_) return;
    std::string text = ApplyCharCase(lines_.Text());
    if (text == Text()) return;
    TControl::SetText(text);
    Change();
  };
}

void TMemo::StoreText(const std::string& v) {
  TControl::SetText(v);
  syncing_ = true;
  try {
    lines_.SetText(v);
  } catch (...) {
    syncing_ = false;
    throw;
  }
  syncing_ = false;
}

bool TMemo::WantsKey(WORD key) const {
  return (key == VK_RETURN && want_returns_) || (key == VK_TAB && want_tabs_);
}

void TMemo::KeyPressDefault(char32_t& key) {
  if (ReadOnly()) return;
  if (key == U'\r') {
    if (!want_returns_) return;
    SetModified(true);
    SetText(Text() + "\r\n");
    return;
  }
  if (key == U'\t' && !want_tabs_) return;
  TCustomEdit::KeyPressDefault(key);
}

// ---- Check boxes and radio buttons ------------------------------------------------------

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }

void TCheckBox::SetState(TCheckBoxState v) {
  if (v == state_) return;
  state_ = v;
  Click();
}

void TCheckBox::Toggle() {
  switch (state_) {
    case cbUnchecked: SetState(cbChecked); break;
    case cbChecked: SetState(allow_grayed_ ? cbGrayed : cbUnchecked); break;
    case cbGrayed: SetState(cbUnchecked); break;
  }
}

void TCheckBox::KeyPressDefault(char32_t& key) {
  if (key == U' ') UserToggle();
}

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }

void TRadioButton::SetChecked(bool v) {
  if (v == checked_) return;
  checked_ = v;
  if (!v) return;
  if (TWinControl* parent = Parent())
    for (int i = 0; i < parent->ControlCount(); ++i)
      if (auto* other = dynamic_cast<TRadioButton*>(parent->Controls(i)); other && other != this)
        other->checked_ = false;
  Click();
}

void TRadioButton::KeyPressDefault(char32_t& key) {
  if (key == U' ') SetChecked(true);
}

// ---- Radio groups ----------------------------------------------------------------------

TCustomRadioGroup::TCustomRadioGroup(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
}

void TCustomRadioGroup::SetItemIndex(int v) {
  if (v < -1 || v >= items_.Count())
    throw Exception("Índice da lista fora dos limites (" + std::to_string(v) + ")");
  if (v == item_index_) return;
  item_index_ = v;
  Click();
}

void TCustomRadioGroup::KeyDownDefault(WORD& key, TShiftState shift) {
  if (items_.Count() == 0) return;
  if (key == VK_DOWN || key == VK_RIGHT) {
    UserChoose(item_index_ + 1 < items_.Count() ? item_index_ + 1 : item_index_);
    key = 0;
  } else if (key == VK_UP || key == VK_LEFT) {
    UserChoose(item_index_ > 0 ? item_index_ - 1 : 0);
    key = 0;
  }
}

void TCustomRadioGroup::UserSelect(int index) {
  InvokeEvent(this, [this, index] { UserChoose(index); });
}

// ---- Combo boxes ------------------------------------------------------------------------

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }

void TComboBox::SetItemIndex(int v) {
  if (v < -1 || v >= items_.Count())
    throw Exception("Índice da lista fora dos limites (" + std::to_string(v) + ")");
  item_index_ = v;
  TControl::SetText(v < 0 ? std::string() : items_[v]);
}

void TComboBox::SetText(const std::string& v) {
  int index = items_.IndexOf(v);
  if (style_ == csDropDownList) {
    // Only an item's text can stand in a drop-down list.
    SetItemIndex(index);
    return;
  }
  item_index_ = index;
  TControl::SetText(v);
}

void TComboBox::Choose(int index) {
  if (index == item_index_ && index >= 0) return;
  SetItemIndex(index);
  if (OnSelect) OnSelect(this);
  if (OnChange) OnChange(this);
}

void TComboBox::UserSelect(int index) {
  InvokeEvent(this, [this, index] { Choose(index); });
}

void TComboBox::KeyDownDefault(WORD& key, TShiftState shift) {
  if (items_.Count() == 0) return;
  if (key == VK_DOWN) {
    Choose(item_index_ + 1 < items_.Count() ? item_index_ + 1 : item_index_);
    key = 0;
  } else if (key == VK_UP) {
    Choose(item_index_ > 0 ? item_index_ - 1 : 0);
    key = 0;
  }
}

void TComboBox::KeyPressDefault(char32_t& key) {
  if (style_ == csDropDownList) {
    // Typing a letter picks the next item that starts with it.
    if (!Typeable(key)) return;
    std::string letter;
    utf8::Append(letter, key);
    for (int step = 1; step <= items_.Count(); ++step) {
      int i = (item_index_ + step) % items_.Count();
      if (AnsiSameText(Copy(items_[i], 1, 1), letter)) {
        Choose(i);
        return;
      }
    }
    return;
  }
  std::string text = Text();
  if (key == 0x08)
    text = DropLast(text);
  else if (Typeable(key))
    utf8::Append(text, key);
  else
    return;
  item_index_ = items_.IndexOf(text);
  TControl::SetText(text);
  if (OnChange) OnChange(this);
}

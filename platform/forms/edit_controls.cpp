// Edits, check boxes, radio buttons, radio groups and combo boxes.
#include "platform/forms/edit_controls.h"

#include <algorithm>
#include <chrono>

#include "platform/forms/application.h"
#include "platform/forms/clipboard.h"
#include "platform/forms/forms.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/utf8.h"

namespace {
// Control characters and DEL are refused; backspace (0x08) therefore needs its own handling in the
// key methods.
bool Typeable(char32_t ch) { return ch >= 0x20 && ch != 0x7F; }

// Text without its last character (by code points).
std::string DropLast(const std::string& text) {
  // Cutting at a code point boundary keeps the UTF-8 valid: "ação" has 4 code points in 6 bytes,
  // and dropping the last one cuts at byte 5, not in the middle of a letter.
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

// With a mask the control stores the whole fitted string, literals and blanks included, and the
// mask decides what callers get from it. Caret and selection count positions in the stored string,
// not in this result.
std::string TCustomEdit::Text() const {
  if (mask_.Empty()) return TControl::Text();
  return mask_.TextOf(StringToCodePoints(TControl::Text()));
}

void TCustomEdit::SetText(const std::string& v) {
  std::string text = ApplyCharCase(v);
  if (!mask_.Empty()) text = CodePointsToString(mask_.Fit(text));
  // Setting the same text again keeps the caret and selection and raises no OnChange.
  if (text == EditText()) return;
  // This must be read before the new text is stored, since AllSelected compares the selection with
  // the current text. A full selection stays full: "abc" replaced by "hello" ends with start 0 and
  // length 5, so typing still replaces it all.
  const bool all = AllSelected();
  StoreText(text);
  int n = static_cast<int>(utf8::Count(text));
  sel_start_ = n;
  if (!mask_.Empty()) {  // a masked edit's caret waits at the first blank position
    // The loop indexes cps by mask position, relying on Fit to return one code point for each
    // position.
    std::vector<char32_t> cps = StringToCodePoints(text);
    for (int pos = 0; pos < mask_.Length(); ++pos)
      if (!mask_.IsLiteral(pos) && cps[pos] == mask_.Blank()) {
        sel_start_ = pos;
        break;
      }
  }
  if (all) sel_start_ = 0;
  sel_length_ = all ? n : 0;
  Change();
}

void TCustomEdit::SetEditMask(const std::string& v) {
  if (v == edit_mask_) return;
  // The text is taken out under the old mask, before mask_ changes, and then fitted to the new
  // one.
  const std::string text = Text();
  edit_mask_ = v;
  mask_ = TEditMask(v);
  SetText(text);
}

void TCustomEdit::SetCharCase(TEditCharCase v) {
  char_case_ = v;
  // Storing the text again applies the new case to what is already there. Going back to ecNormal
  // does not restore the earlier letters.
  SetText(Text());
}

void TCustomEdit::SetSelStart(int v) {
  // Moving the caret drops the selection, so callers set the start first and the length after it.
  sel_start_ = std::clamp(v, 0, static_cast<int>(utf8::Count(EditText())));
  sel_length_ = 0;
}

void TCustomEdit::SetSelLength(int v) {
  // The selection cannot pass the end of the text: with 10 characters and start 7, the length is
  // at most 3.
  sel_length_ = std::clamp(v, 0, static_cast<int>(utf8::Count(EditText())) - sel_start_);
}

std::string TCustomEdit::SelText() const {
  std::vector<char32_t> cps = StringToCodePoints(EditText());
  // Both ends are limited again here, because the text may have become shorter since the selection
  // was set.
  const size_t from = std::min<size_t>(sel_start_, cps.size());
  const size_t to = std::min<size_t>(from + sel_length_, cps.size());
  return CodePointsToString({cps.begin() + from, cps.begin() + to});
}

// Replaces the selection by the same path as typing, so case, maximum length and mask apply.
// Neither ReadOnly nor BeforeEdit is consulted here.
void TCustomEdit::SetSelText(const std::string& v) { UserEdit(StringToCodePoints(v), 0); }

void TCustomEdit::SelectAll() {
  sel_start_ = 0;
  sel_length_ = static_cast<int>(utf8::Count(EditText()));
}

bool TCustomEdit::AllSelected() const {
  // An empty text does not count as selected, or SetText would treat every empty edit as a full
  // selection.
  return sel_length_ > 0 && sel_length_ == static_cast<int>(utf8::Count(EditText()));
}

void TCustomEdit::PasteFromClipboard() {
  // The clipboard is checked first, because BeforeEdit can put a bound data set into edit state,
  // which an empty paste should not do.
  if (!Clipboard().HasText() || !BeforeEdit()) return;
  std::vector<char32_t> typed;
  // Line breaks and tabs are dropped: "a\r\nb" is pasted as "ab".
  for (char32_t c : StringToCodePoints(Clipboard().AsText()))
    if (Typeable(c)) typed.push_back(c);
  UserEdit(typed, 0);
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::DoEnter() {
  if (auto_select_) SelectAll();
  TWinControl::DoEnter();
}

// Marks the edit modified even when the text comes out the same. The caret is set before Change so
// that handlers see it in place, and again afterwards because a handler may have moved it by
// setting the text.
void TCustomEdit::StoreEdit(const std::vector<char32_t>& text, int caret) {
  const std::string v = CodePointsToString(text);
  modified_ = true;
  if (v != EditText()) {
    StoreText(v);
    sel_start_ = std::clamp(caret, 0, static_cast<int>(text.size()));
    sel_length_ = 0;
    Change();
  }
  sel_start_ = std::clamp(caret, 0, static_cast<int>(text.size()));
  sel_length_ = 0;
}

// Typed characters replace the selection, or go in at the caret. With neither selection nor typed
// characters, a negative erase removes the character before the caret and a positive one the
// character after it; otherwise erase has no effect.
void TCustomEdit::UserEdit(const std::vector<char32_t>& typed, int erase) {
  std::vector<char32_t> text = StringToCodePoints(EditText());
  // The masked steps below index text by mask position, so a stored text of another length is
  // fitted first.
  if (!mask_.Empty() && static_cast<int>(text.size()) != mask_.Length()) text = mask_.Fit(EditText());
  int from = std::min(sel_start_, static_cast<int>(text.size()));
  int to = std::min(from + sel_length_, static_cast<int>(text.size()));
  // The empty range grows by one character to the side being erased. At the start or end of the
  // text there is nothing to take and the call returns unmodified.
  if (from == to && typed.empty()) {
    if (erase < 0 && from > 0) --from;
    else if (erase > 0 && to < static_cast<int>(text.size())) ++to;
    else return;
    // A masked edit's backspace steps over literals to the position it blanks.
    if (!mask_.Empty() && erase < 0) {
      while (from > 0 && mask_.IsLiteral(from)) --from;
      // With a literal at position 2 and the caret at 3, backspace steps from 2 back to 1, so the
      // range becomes 1 to 2 and the character before the literal is blanked.
      to = from + 1;
    }
  }
  if (mask_.Empty()) {
    std::vector<char32_t> insert = typed;
    // Case is applied to one code point at a time and one is kept, so the number of characters
    // does not change before the length check.
    for (char32_t& c : insert) c = StringToCodePoints(ApplyCharCase(CodePointToString(c)))[0];
    if (max_length_ > 0) {
      // The selected characters count as free room. With a maximum of 5, a full text and 2
      // selected, room is 5 - (5 - 2) = 2, so three typed characters are cut to two.
      const int room = max_length_ - (static_cast<int>(text.size()) - (to - from));
      if (room <= 0 && !insert.empty()) return;
      // room is negative when code has stored a text longer than the maximum. Erasing from it
      // still gets here, and the lower limit of 0 keeps a negative number from becoming a huge
      // size.
      if (static_cast<int>(insert.size()) > room) insert.resize(std::max(room, 0));
    }
    text.erase(text.begin() + from, text.begin() + to);
    text.insert(text.begin() + from, insert.begin(), insert.end());
    StoreEdit(text, from + static_cast<int>(insert.size()));
    return;
  }
  // Masked: typing with the caret in the untouched end of the field (a click
  // into the middle of an empty field) starts at its first blank position.
  if (!typed.empty() && from == to) {
    // Finds the first blank position and whether everything after it is blank too. In "12/__/__" a
    // caret at 6 goes back to 3; in "1_/3_/__" the 3 comes after a blank, so the caret stays where
    // the user put it.
    int first_blank = -1;
    bool blank_after = true;
    for (int pos = 0; pos < mask_.Length(); ++pos) {
      if (mask_.IsLiteral(pos)) continue;
      const bool blank = text[pos] == mask_.Blank();
      if (first_blank < 0 && blank) first_blank = pos;
      else if (first_blank >= 0 && !blank) blank_after = false;
    }
    if (first_blank >= 0 && first_blank < from && blank_after) from = to = first_blank;
  }
  // Masked: the selected positions go blank, then each typed character fills
  // the next position from the caret that takes it.
  for (int pos = from; pos < to; ++pos)
    if (!mask_.IsLiteral(pos)) text[pos] = mask_.Blank();
  int caret = from;
  bool placed = false;
  for (char32_t c : typed) {
    int pos = caret;
    while (pos < mask_.Length() && mask_.IsLiteral(pos)) ++pos;
    // Characters that no longer fit in the mask are dropped.
    if (pos >= mask_.Length()) break;
    // Accept gives the character to store, which may differ from the one typed, or zero when the
    // position refuses it.
    if (char32_t accepted = mask_.Accept(pos, c)) {
      text[pos] = accepted;
      caret = pos + 1;
      placed = true;
    } else if (pos != caret && c == mask_.Blank()) {
      // A blank typed just before a literal skips the literal and the position after it, leaving
      // that position unchanged.
      caret = pos + 1;
    }
  }
  if (!typed.empty() && !placed && from == to) return;  // a refused character changes nothing
  while (placed && caret < mask_.Length() && mask_.IsLiteral(caret)) ++caret;
  // After a placed character the caret has also passed any literals: typing the second digit in
  // "__/__" leaves it at 3, not 2. When a selection was blanked, the result is stored even if
  // every typed character was refused.
  StoreEdit(text, caret);
}

void TCustomEdit::KeyDownDefault(WORD& key, TShiftState shift) {
  const int n = static_cast<int>(utf8::Count(EditText()));
  switch (key) {
    case VK_DELETE:
      // BeforeEdit goes first, so that a bound field is in edit state before the text changes, or
      // the key has no effect.
      if (BeforeEdit()) UserEdit({}, 1);
      break;
    // With a selection, Left goes to its start and Right to its end instead of moving by one.
    case VK_LEFT: SetSelStart(sel_length_ > 0 ? sel_start_ : sel_start_ - 1); break;
    case VK_RIGHT: SetSelStart(sel_length_ > 0 ? sel_start_ + sel_length_ : sel_start_ + 1); break;
    case VK_HOME: SetSelStart(0); break;
    case VK_END: SetSelStart(n); break;
    case 'V':
      // A plain V returns with the key intact, so it can still be typed as a letter.
      if (!shift.Contains(ssCtrl)) return;
      PasteFromClipboard();
      break;
    case VK_INSERT:
      if (!shift.Contains(ssShift)) return;
      PasteFromClipboard();
      break;
    default: return;
  }
  // Reached by the keys handled above; zero tells the caller that the key is used up.
  key = 0;
}

void TCustomEdit::KeyPressDefault(char32_t& key) {
  if (read_only_) return;
  if (key == 0x08) UserEdit({}, -1);
  else if (Typeable(key)) UserEdit({key}, 0);
}

std::string TEdit::DisplayText() const {
  if (password_char_ == 0) return Text();
  std::string shown;
  // One mark is shown for each code point, not each byte, so "ação" shows four.
  for (size_t i = 0, n = utf8::Count(Text()); i < n; ++i) utf8::Append(shown, password_char_);
  return shown;
}

// ---- TMemo --------------------------------------------------------------------------

TMemo::TMemo(TComponent* owner) : TCustomEdit(owner) {
  // Otherwise entering the memo would select everything, and the first key would replace the whole
  // text.
  SetAutoSelect(false);
  // The lines and the control's text mirror each other. A change made through lines_ is copied to
  // the text here, while one made to the text reaches lines_ through StoreText, with syncing_ set
  // so that it does not come back.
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
    // If the flag stayed set after an exception, later changes to the lines would no longer reach
    // the text.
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
    // Enter is not a typeable character, so it goes in through SetSelText, as two characters that
    // both count towards the maximum length.
    SetSelText("\r\n");
    return;
  }
  if (key == U'\t' && !want_tabs_) return;
  TCustomEdit::KeyPressDefault(key);
}

// ---- Check boxes and radio buttons ------------------------------------------------------

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }

void TCheckBox::SetState(TCheckBoxState v) {
  // Click is raised for changes made by code as well as by the user, but not when the state stays
  // the same.
  if (v == state_) return;
  state_ = v;
  Click();
}

void TCheckBox::Toggle() {
  switch (state_) {
    case cbUnchecked: SetState(cbChecked); break;
    // The cycle is unchecked, checked, grayed, unchecked; without allow_grayed_ the grayed step is
    // left out.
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
  // The group is made of the radio buttons directly under the same parent. They are cleared
  // through checked_, so they raise no Click, and before this button's own Click, so its handler
  // finds one button checked.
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
  // -1 stands for no choice and is accepted.
  if (v < -1 || v >= items_.Count())
    throw Exception("Índice da lista fora dos limites (" + std::to_string(v) + ")");
  if (v == item_index_) return;
  item_index_ = v;
  Click();
}

void TCustomRadioGroup::KeyDownDefault(WORD& key, TShiftState shift) {
  if (items_.Count() == 0) return;
  if (key == VK_DOWN || key == VK_RIGHT) {
    // The choice stops at either end instead of wrapping. From -1, Down and Up both choose item 0.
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

// Sets index and text together without raising events; Choose adds them for user actions.
void TComboBox::SetItemIndex(int v) {
  if (v < -1 || v >= items_.Count())
    throw Exception("Índice da lista fora dos limites (" + std::to_string(v) + ")");
  item_index_ = v;
  TControl::SetText(v < 0 ? std::string() : items_[v]);
}

void TComboBox::SetText(const std::string& v) {
  // Text that matches no item gives -1. A drop-down list is then cleared, while the other styles
  // keep the text with no item selected.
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
  // Choosing the current item again raises no events.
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
    // Letters typed in a row (less than a second apart) pick the item that
    // starts with them all ("SP"); a letter that extends no item starts again
    // and picks the next item that starts with it.
    if (!Typeable(key) || items_.Count() == 0) return;
    // The steady clock is not affected by changes to the system time.
    const auto agora = std::chrono::steady_clock::now();
    if (agora - ultima_tecla_ > std::chrono::seconds(1)) procura_.clear();
    ultima_tecla_ = agora;
    std::string letter;
    utf8::Append(letter, key);
    auto starts = [this](int i, const std::string& prefix) {
      // Compares the beginning of the item, as long as the prefix, without regard to case.
      return AnsiSameText(Copy(items_[i], 1, static_cast<int>(utf8::Count(prefix))), prefix);
    };
    const std::string longer = procura_ + letter;
    // The current item still fits the longer prefix, so the choice stays: after S has picked "SP",
    // typing P keeps it.
    if (!procura_.empty() && item_index_ >= 0 && starts(item_index_, longer)) {
      procura_ = longer;
      return;
    }
    // The first pass looks for the longer prefix, the second for the new letter alone. With
    // nothing typed before, both are the same and the first is skipped.
    for (int tentativa = procura_.empty() ? 1 : 0; tentativa < 2; ++tentativa) {
      const std::string& prefix = tentativa == 0 ? longer : letter;
      for (int step = 1; step <= items_.Count(); ++step) {
        // The search starts after the current item and wraps round to end on it: with 3 items and
        // index 2 it tries 0, 1, 2. From -1 it starts at 0.
        int i = (std::max(item_index_, -1) + step) % items_.Count();
        if (starts(i, prefix)) {
          procura_ = prefix;
          Choose(i);
          return;
        }
      }
    }
    procura_.clear();
    return;
  }
  std::string text = Text();
  if (key == 0x08)
    text = DropLast(text);
  else if (Typeable(key))
    utf8::Append(text, key);
  else
    return;
  // The index follows the typed text: it points to the matching item, or is -1 while there is
  // none. Typing raises OnChange but not OnSelect.
  item_index_ = items_.IndexOf(text);
  TControl::SetText(text);
  if (OnChange) OnChange(this);
}

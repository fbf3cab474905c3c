// Controls that hold a value the user changes: edits (`TCustomEdit`, with
// `TEdit` and `TMemo`), check boxes, radio buttons, radio groups and combo
// boxes. Programmatic changes fire their events directly, as on the original
// platform; typed keys and user clicks arrive through the form's user actions.
// Data-aware variants are built on these elsewhere.
#pragma once

#include <chrono>
#include <string>

#include "platform/forms/controls.h"
#include "platform/forms/edit_mask.h"
#include "platform/rtl/classes.h"

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// Text with case conversion, length limit for typing, read-only state, an
// edit mask and OnChange (fired whenever the text really changes). Typing,
// backspace, Del and paste act at the caret (SelStart) on the selection
// (SelLength, in characters); entering the control with AutoSelect selects
// the whole text, so typing then replaces it. Text set by code leaves the
// caret at its end.
class TCustomEdit : public TWinControl {
 public:
  explicit TCustomEdit(TComponent* owner);

  // With an edit mask, the text as the mask gives it (see edit_mask.h).
  std::string Text() const override;
  void SetText(const std::string& v) override;  // CharCase applies; MaxLength does not
  // The text as shown and edited (with a mask: literals and blank characters).
  std::string EditText() const { return TControl::Text(); }
  const std::string& EditMask() const { return edit_mask_; }
  void SetEditMask(const std::string& v);  // refits the present text
  const TEditMask& Mask() const { return mask_; }

  int SelStart() const { return sel_start_; }
  void SetSelStart(int v);  // clears the selection
  int SelLength() const { return sel_length_; }
  void SetSelLength(int v);
  std::string SelText() const;
  // Replaces the selection (or inserts at the caret) as typing would.
  void SetSelText(const std::string& v);
  void PasteFromClipboard();
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool v) { read_only_ = v; }
  int MaxLength() const { return max_length_; }  // characters; 0 = no limit
  void SetMaxLength(int v) { max_length_ = v; }
  TEditCharCase CharCase() const { return char_case_; }
  void SetCharCase(TEditCharCase v);  // converts the present text too
  bool AutoSelect() const { return auto_select_; }
  void SetAutoSelect(bool v) { auto_select_ = v; }
  bool Modified() const { return modified_; }  // set by typing
  void SetModified(bool v) { modified_ = v; }
  void SelectAll();
  bool AllSelected() const;
  void Clear() { SetText(""); }

  void KeyDownDefault(WORD& key, TShiftState shift) override;  // Del, arrows, Ctrl+V
  void KeyPressDefault(char32_t& key) override;
  void DoEnter() override;

  TNotifyEvent OnChange;

 protected:
  std::string ApplyCharCase(const std::string& v) const;
  // Where the text lives (a memo keeps it beside its lines).
  virtual void StoreText(const std::string& v) { TControl::SetText(v); }
  void Change();
  // Whether the user may change the text now (a data-aware edit asks its field).
  virtual bool BeforeEdit() { return !read_only_; }

 private:
  // The user's change: the selection replaced by `typed` (a mask puts each
  // character in the next position that takes it); with nothing selected and
  // nothing typed, `erase` -1 deletes the character before the caret, 1 the one after.
  void UserEdit(const std::vector<char32_t>& typed, int erase);
  void StoreEdit(const std::vector<char32_t>& text, int caret);

  bool read_only_ = false;
  int max_length_ = 0;
  TEditCharCase char_case_ = ecNormal;
  bool auto_select_ = true;
  bool modified_ = false;
  int sel_start_ = 0;
  int sel_length_ = 0;
  std::string edit_mask_;
  TEditMask mask_;
};

class TEdit : public TCustomEdit {
 public:
  explicit TEdit(TComponent* owner) : TCustomEdit(owner) {}
  // 0: the text shows as typed; otherwise one such character per character.
  char32_t PasswordChar() const { return password_char_; }
  void SetPasswordChar(char32_t v) { password_char_ = v; }
  std::string DisplayText() const;

 private:
  char32_t password_char_ = 0;
};

// Lines and Text are one content: changing the lines rewrites the text
// (each line ended by CR LF) and setting the text re-splits the lines.
class TMemo : public TCustomEdit {
 public:
  explicit TMemo(TComponent* owner);
  TStringList& Lines() { return lines_; }
  const TStringList& Lines() const { return lines_; }
  bool WantReturns() const { return want_returns_; }
  void SetWantReturns(bool v) { want_returns_ = v; }
  bool WantTabs() const { return want_tabs_; }
  void SetWantTabs(bool v) { want_tabs_ = v; }

  bool WantsKey(WORD key) const override;
  void KeyPressDefault(char32_t& key) override;

 protected:
  void StoreText(const std::string& v) override;

 private:
  TStringList lines_;
  bool want_returns_ = true;
  bool want_tabs_ = false;
  bool syncing_ = false;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// Changing the state, by code or by the user, fires OnClick.
class TCheckBox : public TWinControl {
 public:
  explicit TCheckBox(TComponent* owner);
  bool Checked() const { return state_ == cbChecked; }
  void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
  TCheckBoxState State() const { return state_; }
  void SetState(TCheckBoxState v);
  bool AllowGrayed() const { return allow_grayed_; }
  void SetAllowGrayed(bool v) { allow_grayed_ = v; }
  // Unchecked -> checked -> grayed (when allowed) -> unchecked.
  void Toggle();
  void KeyPressDefault(char32_t& key) override;

 protected:
  void DoUserClick() override { UserToggle(); }
  // A click or the space bar; data-aware boxes check their field first.
  virtual void UserToggle() { Toggle(); }

 private:
  TCheckBoxState state_ = cbUnchecked;
  bool allow_grayed_ = false;
};

// Checking one unchecks the radio buttons beside it (same parent); OnClick
// fires on the one checked.
class TRadioButton : public TWinControl {
 public:
  explicit TRadioButton(TComponent* owner);
  bool Checked() const { return checked_; }
  void SetChecked(bool v);
  void KeyPressDefault(char32_t& key) override;

 protected:
  void DoUserClick() override { SetChecked(true); }

 private:
  bool checked_ = false;
};

// A group of choices from Items; ItemIndex -1 chooses none. Setting
// ItemIndex to another value fires OnClick, by code or by the user.
class TCustomRadioGroup : public TWinControl {
 public:
  explicit TCustomRadioGroup(TComponent* owner);
  TStringList& Items() { return items_; }
  const TStringList& Items() const { return items_; }
  int ItemIndex() const { return item_index_; }
  void SetItemIndex(int v);  // out of range raises EListError-like Exception
  int Columns() const { return columns_; }
  void SetColumns(int v) { columns_ = v; }
  void KeyDownDefault(WORD& key, TShiftState shift) override;  // arrows move the choice
  // The user clicks item `index` (one outermost event).
  void UserSelect(int index);

 protected:
  // A choice made by the user; data-aware groups check their field first.
  virtual void UserChoose(int index) { SetItemIndex(index); }

 private:
  TStringList items_;
  int item_index_ = -1;
  int columns_ = 1;
};

class TRadioGroup : public TCustomRadioGroup {
 public:
  using TCustomRadioGroup::TCustomRadioGroup;
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList };

// ItemIndex and Text follow each other. Code that sets them fires nothing;
// the user choosing an item (UserSelect, arrow keys in a drop-down list) or
// typing in the edit part fires OnChange (and OnSelect for a choice).
class TComboBox : public TWinControl {
 public:
  explicit TComboBox(TComponent* owner);
  TStringList& Items() { return items_; }
  const TStringList& Items() const { return items_; }
  int ItemIndex() const { return item_index_; }
  void SetItemIndex(int v);
  void SetText(const std::string& v) override;
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle v) { style_ = v; }
  int DropDownCount() const { return drop_down_count_; }
  void SetDropDownCount(int v) { drop_down_count_ = v; }
  // The user picks item `index` from the list (one outermost event).
  void UserSelect(int index);

  void KeyDownDefault(WORD& key, TShiftState shift) override;
  void KeyPressDefault(char32_t& key) override;

  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;

 protected:
  // The user picks an item; data-aware combos check their field first.
  virtual void Choose(int index);

 private:

  TStringList items_;
  int item_index_ = -1;
  std::string procura_;  // letters typed in a row into a drop-down list
  std::chrono::steady_clock::time_point ultima_tecla_{};
  TComboBoxStyle style_ = csDropDown;
  int drop_down_count_ = 8;
};

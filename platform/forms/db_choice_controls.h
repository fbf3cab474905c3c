// Data-aware choices: `TDBCheckBox` (ValueChecked / ValueUnchecked),
// `TDBComboBox` (the field's text among Items), `TDBRadioGroup` (Values, or
// the items' texts), and their DevExpress-style twins. A user's change first
// puts the data set in edit state (refused when AutoEdit or read-only forbid
// it) and is written to the field at once; a change made by code is only
// shown. Lookup combo boxes are in lookup_combo.h.
#pragma once

#include <string>

#include "platform/forms/field_link.h"
#include "platform/forms/value_edits.h"

// A control `Base` bound to one field of a data source through `link_`, with
// the field accessors every data-aware choice shares.
template <class Base>
class TFieldLinked : public Base {
 public:
  using Base::Base;

  TDataSource* DataSource() const { return link_.DataSource(); }
  const std::string& DataField() const { return link_.FieldName(); }
  void SetDataField(const std::string& name) { link_.SetFieldName(name); }
  TField* Field() const { return link_.Field(); }
  bool ReadOnly() const { return link_.ReadOnly(); }
  void SetReadOnly(bool v) { link_.SetReadOnly(v); }

 protected:
  TFieldDataLink link_;
};

class TDBCheckBox : public TFieldLinked<TCheckBox> {
 public:
  explicit TDBCheckBox(TComponent* owner);

  void SetDataSource(TDataSource* source);
  // Texts that mean checked / unchecked, several separated by ';' (the first
  // one is written). Boolean fields use their own value. Null shows grayed.
  const std::string& ValueChecked() const { return value_checked_; }
  void SetValueChecked(const std::string& v);
  const std::string& ValueUnchecked() const { return value_unchecked_; }
  void SetValueUnchecked(const std::string& v);

 protected:
  void UserToggle() override;

 private:
  void ShowField();
  std::string value_checked_ = "True";
  std::string value_unchecked_ = "False";
};

class TcxCheckBox : public TCheckBox, public CxEditor {
 public:
  explicit TcxCheckBox(TComponent* owner) : TCheckBox(owner) {}
};

class TcxDBCheckBox : public TDBCheckBox, public CxEditor {
 public:
  explicit TcxDBCheckBox(TComponent* owner) : TDBCheckBox(owner) {}
};

class TDBComboBox : public TFieldLinked<TComboBox> {
 public:
  explicit TDBComboBox(TComponent* owner);

  void SetDataSource(TDataSource* source);

  void KeyPressDefault(char32_t& key) override;
  void DoExit() override;

 protected:
  void Choose(int index) override;

 private:
  void ShowField();
};

class TcxComboBox : public TComboBox, public CxEditor {
 public:
  explicit TcxComboBox(TComponent* owner) : TComboBox(owner) {}
};

class TcxDBComboBox : public TDBComboBox, public CxEditor {
 public:
  explicit TcxDBComboBox(TComponent* owner) : TDBComboBox(owner) {}
};

class TDBRadioGroup : public TFieldLinked<TCustomRadioGroup> {
 public:
  explicit TDBRadioGroup(TComponent* owner);

  void SetDataSource(TDataSource* source);
  // Values stored for each item, in item order; an item without one stores
  // its own text.
  TStringList& Values() { return values_; }
  // The value of the chosen item ("" when none).
  std::string Value() const;

 protected:
  void UserChoose(int index) override;

 private:
  std::string ValueOf(int index) const;
  void ShowField();
  TStringList values_;
};

class TcxRadioGroup : public TRadioGroup, public CxEditor {
 public:
  explicit TcxRadioGroup(TComponent* owner) : TRadioGroup(owner) {}
};

class TcxDBRadioGroup : public TDBRadioGroup, public CxEditor {
 public:
  explicit TcxDBRadioGroup(TComponent* owner) : TDBRadioGroup(owner) {}
};

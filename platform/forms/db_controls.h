// Data-aware edits: `TDBEdit`, `TDBMemo`, `TDBText` and the typed editors
// bound to a field (`TcxDBTextEdit`, `TcxDBDateEdit`, `TcxDBTimeEdit`,
// `TcxDBCurrencyEdit`, `TDBNumEdit`, `TcxDBMemo`). They show the field's
// DisplayText while the user is elsewhere and its Text while the user edits;
// the first typed key puts the data set in edit state (when the data source's
// AutoEdit allows, else the key is refused), and the text goes to the field on
// exit or before a post. A conversion error keeps the focus. Check boxes,
// combos and radio groups bound to a field are in db_choice_controls.h.
#pragma once

#include <string>

#include "platform/forms/field_link.h"
#include "platform/forms/std_controls.h"
#include "platform/forms/value_edits.h"

// What a data-aware edit does with its field's text; typed editors override.
class FieldTextHost {
 public:
  virtual ~FieldTextHost() = default;
  virtual std::string FieldDisplayText(TField* field) const { return field->DisplayText(); }
  virtual std::string FieldEditText(TField* field) const { return field->Text(); }
  virtual void StoreFieldText(TField* field, const std::string& text) { field->SetText(text); }
};

// The behaviour every data-aware edit shares, whatever edit class it extends.
class DBEditCore {
 public:
  DBEditCore(TCustomEdit* edit, FieldTextHost* host);
  TFieldDataLink& Link() { return link_; }
  const TFieldDataLink& Link() const { return link_; }
  void SetDataSource(TDataSource* source);
  void SetDataField(const std::string& name);

  // Before the edit handles a key: false when the key must be dropped.
  bool BeforeKey(char32_t& key, bool edits_text);
  void Enter();
  void Exit();  // writes pending text; EConvertError / EDatabaseError leave the focus
  void ShowField();

 private:
  TCustomEdit* edit_;
  FieldTextHost* host_;
  TFieldDataLink link_;
  bool focused_ = false;
};

template <class Base>
class TDBEditControl : public Base, public FieldTextHost {
 public:
  explicit TDBEditControl(TComponent* owner) : Base(owner), core_(this, this) {}

  TDataSource* DataSource() const { return core_.Link().DataSource(); }
  void SetDataSource(TDataSource* source) { core_.SetDataSource(source); }
  const std::string& DataField() const { return core_.Link().FieldName(); }
  void SetDataField(const std::string& name) { core_.SetDataField(name); }
  TField* Field() const { return core_.Link().Field(); }
  // The control's own ReadOnly (Base's) also holds the field unchanged.
  bool CanModify() const { return !this->ReadOnly() && core_.Link().CanModify(); }
  // Writes pending text into the field now.
  void UpdateRecord() { core_.Link().UpdateRecord(); }

  void KeyPressDefault(char32_t& key) override {
    bool edits_text = key == 0x08 || (key >= 0x20 && key != 0x7F) ||
                      (key == U'\r' && this->WantsKey(VK_RETURN)) ||
                      (key == U'\t' && this->WantsKey(VK_TAB));
    if (core_.BeforeKey(key, edits_text && !this->ReadOnly())) Base::KeyPressDefault(key);
  }
  void DoEnter() override {
    core_.Enter();
    Base::DoEnter();
  }
  // Del and paste change the text as typing does: the field goes into edit first.
  bool BeforeEdit() override {
    char32_t key = U' ';
    return !this->ReadOnly() && core_.BeforeKey(key, true);
  }
  void DoExit() override {
    core_.Exit();
    Base::DoExit();
  }

 protected:
  DBEditCore core_;
};

class TDBEdit : public TDBEditControl<TCustomEdit> {
 public:
  using TDBEditControl::TDBEditControl;
};

class TDBMemo : public TDBEditControl<TMemo> {
 public:
  using TDBEditControl::TDBEditControl;
};

class TcxDBTextEdit : public TDBEditControl<TCustomEdit>, public CxEditor {
 public:
  using TDBEditControl::TDBEditControl;
};

class TcxDBMemo : public TDBEditControl<TMemo>, public CxEditor {
 public:
  using TDBEditControl::TDBEditControl;
};

// A typed editor bound to a field: the field's value in the editor's own
// formats (DisplayFormat when set, else the field's display text).
class TDBValueEdit : public TDBEditControl<TCustomEdit> {
 public:
  TDBValueEdit(TComponent* owner, ValueKind kind, const std::string& display_format = {});
  ValueKind Kind() const { return kind_; }
  const std::string& DisplayFormat() const { return display_format_; }
  void SetDisplayFormat(const std::string& v);
  // The field's value (Null when unbound or empty).
  Variant EditValue() const;

  std::string FieldDisplayText(TField* field) const override;
  std::string FieldEditText(TField* field) const override;
  void StoreFieldText(TField* field, const std::string& text) override;

 private:
  ValueKind kind_;
  std::string display_format_;
};

class TcxDBDateEdit : public TDBValueEdit, public CxEditor {
 public:
  explicit TcxDBDateEdit(TComponent* owner) : TDBValueEdit(owner, ValueKind::kDate) {}
  TDateTime Date() const;
};

class TcxDBTimeEdit : public TDBValueEdit, public CxEditor {
 public:
  explicit TcxDBTimeEdit(TComponent* owner) : TDBValueEdit(owner, ValueKind::kTime) {}
};

class TcxDBCurrencyEdit : public TDBValueEdit, public CxEditor {
 public:
  explicit TcxDBCurrencyEdit(TComponent* owner)
      : TDBValueEdit(owner, ValueKind::kNumber, ",0.00") {}
  double Value() const;
};

class TDBNumEdit : public TDBValueEdit {
 public:
  explicit TDBNumEdit(TComponent* owner) : TDBValueEdit(owner, ValueKind::kNumber) {}
  int Decimals() const { return decimals_; }
  void SetDecimals(int v);
  double Value() const;

 private:
  int decimals_ = 0;
};

// A label that shows its field's display text.
class TDBText : public TGraphicControl {
 public:
  explicit TDBText(TComponent* owner);
  TDataSource* DataSource() const { return link_.DataSource(); }
  void SetDataSource(TDataSource* source);
  const std::string& DataField() const { return link_.FieldName(); }
  void SetDataField(const std::string& name) { link_.SetFieldName(name); }
  TField* Field() const { return link_.Field(); }

 private:
  void ShowField();
  TFieldDataLink link_;
};

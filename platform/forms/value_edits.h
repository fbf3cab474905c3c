// Edits that hold a typed value rather than free text: dates, times and
// numbers (`TcxDateEdit`, `TcxTimeEdit`, `TcxCurrencyEdit`, `TCurrencyEdit`,
// `TNumEdit`) and the plain `TcxTextEdit`. The value shows formatted while the
// control is not focused and plain while the user types; typed text becomes the
// value on exit, and text that is no such value keeps the focus and fails
// with EConvertError. Data-aware variants are in db_controls.h.
#pragma once

#include <string>

#include "platform/forms/edit_controls.h"
#include "platform/rtl/variant.h"

// Marks the DevExpress-style editors: they are not edit boxes of the
// standard library for code that sorts controls by class.
class CxEditor {
 public:
  virtual ~CxEditor() = default;
};

enum class ValueKind { kText, kNumber, kDate, kTime };

namespace valuetext {
// The text of `value` as shown (with `display_format` when not empty) or as
// edited (plain: "1234,5", "05/03/2024", "14:30"). Null gives "".
std::string Format(ValueKind kind, const std::string& display_format, const Variant& value,
                   bool editing);
// The value of typed text; blank text gives Null; anything else that is no
// value of the kind raises EConvertError.
Variant Parse(ValueKind kind, const std::string& text);
}  // namespace valuetext

class TCustomValueEdit : public TCustomEdit {
 public:
  TCustomValueEdit(TComponent* owner, ValueKind kind);

  ValueKind Kind() const { return kind_; }
  // Null when empty. Setting shows the value at once (formatted or plain).
  const Variant& EditValue() const { return value_; }
  void SetEditValue(const Variant& v);
  const std::string& DisplayFormat() const { return display_format_; }
  void SetDisplayFormat(const std::string& v);
  // Parses what was typed into the value (as exit does); EConvertError.
  void PostEditValue();

  void KeyPressDefault(char32_t& key) override;
  void DoEnter() override;
  void DoExit() override;

  TNotifyEvent OnEditValueChanged;

 private:
  void ShowValue();

  ValueKind kind_;
  Variant value_;
  std::string display_format_;
  bool focused_ = false;
  bool typed_ = false;
};

class TcxTextEdit : public TCustomEdit, public CxEditor {
 public:
  explicit TcxTextEdit(TComponent* owner) : TCustomEdit(owner) {}
};

// Date() is 0 when empty (as the original's null date is read back).
class TcxDateEdit : public TCustomValueEdit, public CxEditor {
 public:
  explicit TcxDateEdit(TComponent* owner) : TCustomValueEdit(owner, ValueKind::kDate) {}
  TDateTime Date() const;
  void SetDate(TDateTime v);  // 0 empties the control
};

class TcxTimeEdit : public TCustomValueEdit, public CxEditor {
 public:
  explicit TcxTimeEdit(TComponent* owner) : TCustomValueEdit(owner, ValueKind::kTime) {}
  TDateTime Time() const;
  void SetTime(TDateTime v);
};

// A number with a display mask (FormatFloat): Value() is 0 when empty.
class TCustomNumberEdit : public TCustomValueEdit {
 public:
  TCustomNumberEdit(TComponent* owner, const std::string& display_format);
  double Value() const;
  void SetValue(double v);
};

class TcxCurrencyEdit : public TCustomNumberEdit, public CxEditor {
 public:
  explicit TcxCurrencyEdit(TComponent* owner) : TCustomNumberEdit(owner, ",0.00") {}
};

class TCurrencyEdit : public TCustomNumberEdit {
 public:
  explicit TCurrencyEdit(TComponent* owner) : TCustomNumberEdit(owner, ",0.00") {}
};

// The numeric edit of the invoice and certificate forms: Decimals sets the
// mask (",0" with none, ",0.00" with two, and so on).
class TNumEdit : public TCustomNumberEdit {
 public:
  explicit TNumEdit(TComponent* owner) : TCustomNumberEdit(owner, ",0") {}
  int Decimals() const { return decimals_; }
  void SetDecimals(int v);

 private:
  int decimals_ = 0;
};

std::string DecimalsMask(int decimals);

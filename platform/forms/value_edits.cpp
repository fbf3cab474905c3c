// Value edits: formatting and parsing of dates, times and numbers, and the
// focus cycle that switches between the shown and the typed text.
#include "platform/forms/value_edits.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace valuetext {

// Converts typed values to text and back, and keeps an edit's text in step with its value.
// TCustomValueEdit holds the value and two flags: focused_ picks plain or masked text, and typed_
// marks text not yet parsed into value_. A key that changes the text sets typed_; leaving the
// control parses that text first and only then shows the masked form. The date, time and number
// edits add conversions on top.
std::string Format(ValueKind kind, const std::string& display_format, const Variant& value,
                   bool editing) {
  if (value.IsNull()) return {};
  switch (kind) {
    case ValueKind::kText: return value.AsString();
    case ValueKind::kNumber:
      if (editing || display_format.empty()) return FloatToStr(value.AsFloat());
      return FormatFloat(display_format, value.AsFloat());
    case ValueKind::kDate:
      if (editing || display_format.empty()) return DateToStr(value.AsDateTime());
      return FormatDateTime(display_format, value.AsDateTime());
    case ValueKind::kTime:
      return FormatDateTime(editing || display_format.empty() ? "hh:nn" : display_format,
                            value.AsDateTime());
  }
  return value.AsString();
}

Variant Parse(ValueKind kind, const std::string& text) {
  std::string t = Trim(text);
  // Text keeps its outer blanks, so the untrimmed string is returned, and blank text stays text
  // instead of becoming Null.
  if (kind == ValueKind::kText) return Variant(text);
  if (t.empty()) return Variant::Null();
  switch (kind) {
    case ValueKind::kNumber: {
      double v = 0;
      if (!TryStrToFloat(t, v)) {
        // Shown numbers carry thousands dots ("1.234,50"): accept them back.
        std::string plain;
        for (char c : t)
          if (c != '.') plain += c;
        // "1.234,50" becomes "1234,50" and parses; without a comma, text that failed the first
        // attempt is refused, not reread with its dots dropped.
        if (t.find(',') == std::string::npos || !TryStrToFloat(plain, v))
          throw EConvertError("'" + t + "' não é um valor numérico válido");
      }
      return Variant(v);
    }
    case ValueKind::kDate: return Variant::FromDate(StrToDate(t));
    case ValueKind::kTime: return Variant::FromDate(StrToTime(t));
    case ValueKind::kText: break;
  }
  return Variant(text);
}

}  // namespace valuetext

std::string DecimalsMask(int decimals) {
  std::string mask = ",0";
  // Two decimals give ",0.00"; zero or less leaves ",0".
  if (decimals > 0) mask += "." + std::string(decimals, '0');
  return mask;
}

TCustomValueEdit::TCustomValueEdit(TComponent* owner, ValueKind kind)
    : TCustomEdit(owner), kind_(kind) {}

void TCustomValueEdit::ShowValue() {
  TCustomEdit::SetText(valuetext::Format(kind_, display_format_, value_, focused_));
}

void TCustomValueEdit::SetEditValue(const Variant& v) {
  value_ = v;
  // Typing still pending is dropped, so a later exit cannot overwrite the value set here.
  typed_ = false;
  ShowValue();
  if (OnEditValueChanged) OnEditValueChanged(this);
}

void TCustomValueEdit::SetDisplayFormat(const std::string& v) {
  display_format_ = v;
  // Redrawing from value_ would erase text the user has not posted yet.
  if (!typed_) ShowValue();
}

void TCustomValueEdit::PostEditValue() {
  if (!typed_) return;
  // Parsed before any field changes: if it throws, typed_ and value_ stay as they were and the
  // next exit tries again.
  Variant parsed = valuetext::Parse(kind_, Text());
  typed_ = false;
  value_ = parsed;
  if (OnEditValueChanged) OnEditValueChanged(this);
}

void TCustomValueEdit::KeyPressDefault(char32_t& key) {
  // The flag is cleared first so that Modified() afterwards tells whether this key changed the
  // text; otherwise the earlier state is put back.
  bool was_modified = Modified();
  SetModified(false);
  TCustomEdit::KeyPressDefault(key);
  if (Modified()) typed_ = true;
  else SetModified(was_modified);
}

void TCustomValueEdit::DoEnter() {
  focused_ = true;
  if (!typed_) ShowValue();
  TCustomEdit::DoEnter();
}

void TCustomValueEdit::DoExit() {
  try {
    PostEditValue();
  } catch (...) {
    SelectAll();  // the focus stays, and typing replaces the bad text
    throw;
  }
  // Must precede ShowValue(), which would otherwise still show the plain form.
  focused_ = false;
  ShowValue();
  TCustomEdit::DoExit();
}

TDateTime TcxDateEdit::Date() const { return EditValue().IsNull() ? 0 : EditValue().AsDateTime(); }
void TcxDateEdit::SetDate(TDateTime v) {
  SetEditValue(v == 0 ? Variant::Null() : Variant::FromDate(v));
}

TDateTime TcxTimeEdit::Time() const { return EditValue().IsNull() ? 0 : EditValue().AsDateTime(); }
// Zero is midnight here, a real time, so it is stored and not turned into Null as in SetDate.
void TcxTimeEdit::SetTime(TDateTime v) { SetEditValue(Variant::FromDate(v)); }

TCustomNumberEdit::TCustomNumberEdit(TComponent* owner, const std::string& display_format)
    : TCustomValueEdit(owner, ValueKind::kNumber) {
  SetDisplayFormat(display_format);
  // Number edits start at zero, not Null.
  SetEditValue(Variant(0.0));
}

double TCustomNumberEdit::Value() const {
  return EditValue().IsNull() ? 0 : EditValue().AsFloat();
}
void TCustomNumberEdit::SetValue(double v) { SetEditValue(Variant(v)); }

void TNumEdit::SetDecimals(int v) {
  decimals_ = v < 0 ? 0 : v;
  SetDisplayFormat(DecimalsMask(decimals_));
}

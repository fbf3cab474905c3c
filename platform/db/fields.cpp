// Fields: typed access to the active record of the data set, conversions that
// name the field and the data set on failure, and the display text through
// DisplayFormat. Null reads as 0, "" or false, as the system's code expects.
#include "platform/db/fields.h"

#include "platform/db/dataset.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

// Reads and writes a column's value in the data set's active record; the field object itself holds
// only the description and presentation of the column. Getters fetch the stored Variant and
// convert it on the way out, while setters bring the new value to the field's type in Coerce and
// hand it to the data set. The type predicates steer those conversions as well as the default
// width, alignment and formatting. OnGetText and OnSetText, when assigned, take the place of the
// built-in text paths.
bool IsNumericFieldType(TFieldType t) {
  switch (t) {
    case ftSmallint: case ftInteger: case ftWord: case ftFloat: case ftCurrency: case ftBCD:
    case ftAutoInc: case ftLargeint:
      return true;
    default:
      return false;
  }
}
bool IsDateFieldType(TFieldType t) { return t == ftDate || t == ftTime || t == ftDateTime; }
bool IsBlobFieldType(TFieldType t) {
  return t == ftBlob || t == ftMemo || t == ftGraphic || t == ftFmtMemo;
}
namespace {
bool IsIntegerType(TFieldType t) {
  return t == ftSmallint || t == ftInteger || t == ftWord || t == ftAutoInc || t == ftLargeint;
}
// Memo types count as text here and as blobs in IsBlobFieldType, so the order in which the two are
// tested matters.
bool IsTextType(TFieldType t) {
  return t == ftString || t == ftFixedChar || t == ftWideString || t == ftMemo || t == ftFmtMemo;
}
}  // namespace

// Integer and Double both give ftFloat, so a column sampled as 3 gets the same type as one sampled
// as 3.5. Types not named here become ftString.
TFieldType FieldTypeOfValue(const Variant& v) {
  switch (v.Type()) {
    case VarType::Boolean: return ftBoolean;
    case VarType::Integer: case VarType::Double: return ftFloat;
    case VarType::Date: return ftDateTime;
    case VarType::Blob: return ftBlob;
    default: return ftString;
  }
}

TField::TField(TDataSet* dataset, std::string field_name, TFieldType type, int size)
    : dataset_(dataset), field_name_(std::move(field_name)), data_type_(type), size_(size) {}

// A width of 0 or less means "not set" and is derived: a string of size 40 gives 40, a memo
// without a size gives 20.
int TField::DisplayWidth() const {
  if (display_width_ > 0) return display_width_;
  if (IsTextType(data_type_)) return size_ > 0 ? size_ : 20;
  if (IsDateFieldType(data_type_)) return 18;
  return 10;
}

TAlignment TField::Alignment() const {
  // A separate flag is needed because taLeftJustify is both the initial value and a valid choice
  // for a number.
  if (alignment_set_) return alignment_;
  return IsNumericFieldType(data_type_) ? taRightJustify : taLeftJustify;
}

const Variant& TField::Value() const { return dataset_->ActiveValue(index_); }
Variant TField::OldValue() const { return dataset_->ActiveOldValue(index_); }

// Being declared noreturn, it lets the getters end in a catch block without a return value.
void TField::ConvertFailed(const std::string& value_text, const char* wanted) const {
  throw EConvertError(dataset_->DisplayName() + ": '" + value_text + "' não é um valor " + wanted +
                      " válido para o campo '" + field_name_ + "'");
}

std::string TField::AsString() const {
  const Variant& v = Value();
  if (v.IsNull()) return {};
  if (v.Type() == VarType::Blob) return v.AsBlob().bytes;
  return v.AsString();
}

int64_t TField::AsInteger() const {
  const Variant& v = Value();
  if (v.IsNull()) return 0;
  try {
    return v.AsInteger();
  } catch (const EConvertError&) {
    // AsString supplies the offending text for the message. Other exception types pass through
    // unchanged.
    ConvertFailed(AsString(), "inteiro");
  }
}

double TField::AsFloat() const {
  const Variant& v = Value();
  if (v.IsNull()) return 0;
  try {
    return v.AsFloat();
  } catch (const EConvertError&) {
    ConvertFailed(AsString(), "numérico");
  }
}

TDateTime TField::AsDateTime() const {
  const Variant& v = Value();
  if (v.IsNull()) return 0;
  try {
    return v.AsDateTime();
  } catch (const EConvertError&) {
    ConvertFailed(AsString(), "de data");
  }
}

bool TField::AsBoolean() const {
  const Variant& v = Value();
  if (v.IsNull()) return false;
  try {
    return v.AsBoolean();
  } catch (const EConvertError&) {
    ConvertFailed(AsString(), "lógico");
  }
}

std::string TField::AsBlob() const { return AsString(); }

// Brings a value to the form the field type stores. The tests run from special to general, so
// their order is part of the result.
Variant TField::Coerce(const Variant& v) const {
  if (v.IsNull()) return Variant::Null();
  try {
    // Text comes first so that "" stays an empty string in a text field instead of turning into
    // Null, and so that memo bytes are kept as a string.
    if (IsTextType(data_type_)) {
      if (v.Type() == VarType::Blob) return Variant(v.AsBlob().bytes);
      return Variant(v.AsString());
    }
    // Blob fields are exempt and store an empty blob; ftUnknown is exempt and keeps the text as
    // given.
    if (v.Type() == VarType::String && v.GetString().empty() && data_type_ != ftUnknown &&
        !IsBlobFieldType(data_type_))
      return Variant::Null();  // empty text clears a number or a date
    // Must precede the numeric test, which also accepts the integer types and would store them as
    // floating point.
    if (IsIntegerType(data_type_)) return Variant(static_cast<long long>(v.AsInteger()));
    if (IsNumericFieldType(data_type_)) return Variant(v.AsFloat());
    if (IsDateFieldType(data_type_)) return Variant::FromDate(v.AsDateTime());
    if (data_type_ == ftBoolean) return Variant(v.AsBoolean());
    if (data_type_ == ftBlob || data_type_ == ftGraphic) {
      if (v.Type() == VarType::Blob) return v;
      return Variant(BlobData{v.AsString()});
    }
    return v;
  } catch (const EConvertError&) {
    const char* wanted = IsIntegerType(data_type_)       ? "inteiro"
                         : IsNumericFieldType(data_type_) ? "numérico"
                         : IsDateFieldType(data_type_)    ? "de data"
                                                          : "lógico";
    // A placeholder stands in for blob content, keeping raw bytes out of the error message.
    ConvertFailed(v.Type() == VarType::Blob ? std::string("(blob)") : v.AsString(), wanted);
  }
}

// Coerce runs before the data set is called, so a failed conversion leaves the record untouched.
void TField::SetValue(const Variant& v) { dataset_->SetActiveValue(this, Coerce(v)); }
void TField::SetAsString(const std::string& v) {
  // The handler replaces the assignment: nothing is stored unless it does so itself. It should use
  // SetValue or a typed setter, since calling SetAsString on the same field would enter the
  // handler again.
  if (OnSetText) {
    OnSetText(this, v);
    return;
  }
  SetValue(Variant(v));
}
void TField::SetAsInteger(int64_t v) { SetValue(Variant(static_cast<long long>(v))); }
void TField::SetAsFloat(double v) { SetValue(Variant(v)); }
void TField::SetAsDateTime(TDateTime v) { SetValue(Variant::FromDate(v)); }
void TField::SetAsBoolean(bool v) { SetValue(Variant(v)); }
void TField::SetAsBlob(const std::string& bytes) {
  if (IsTextType(data_type_))
    SetValue(Variant(bytes));
  else
    SetValue(Variant(BlobData{bytes}));
}
void TField::Clear() { SetValue(Variant::Null()); }

// Types other than numbers and dates ignore the format.
std::string TField::FormatValue(const std::string& format) const {
  if (IsNumericFieldType(data_type_)) return FormatFloat(format, AsFloat());
  if (IsDateFieldType(data_type_)) return FormatDateTime(format, AsDateTime());
  return AsString();
}

std::string TField::DisplayText() const {
  std::string text;
  // The handler also runs for Null, so it can supply a text for missing values; it starts from an
  // empty string.
  if (OnGetText) {
    OnGetText(const_cast<TField*>(this), text, true);
    return text;
  }
  // Without this test a Null number would be formatted as 0, because AsFloat returns 0 for Null.
  if (IsNull()) return {};
  if (!display_format_.empty()) return FormatValue(display_format_);
  return AsString();
}

std::string TField::Text() const {
  std::string text;
  if (OnGetText) {
    // The false argument tells the handler that the text is for editing, not for display.
    OnGetText(const_cast<TField*>(this), text, false);
    return text;
  }
  if (IsNull()) return {};
  if (IsNumericFieldType(data_type_)) {
    // The edit format wins and the display format is the fallback. Dates use neither here and come
    // out as plain AsString text.
    const std::string& fmt = edit_format_.empty() ? display_format_ : edit_format_;
    if (!fmt.empty()) return FormatFloat(fmt, AsFloat());
  }
  return AsString();
}

void TField::SetEditMask(const std::string& v) {
  // An unchanged mask returns early, so no event reaches the bound edits.
  if (v == edit_mask_) return;
  edit_mask_ = v;
  // The edits bound to the field take the new mask at once.
  if (dataset_ && dataset_->Active()) dataset_->DataEvent(deFieldChange, this);
}

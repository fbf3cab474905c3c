// Conversions of Variant under the Brazilian settings. Text is read by the
// same parsers as StrToInt / StrToFloat / StrToDateTime (plus the ISO form in
// which engines keep dates), and written by FloatToStr / DateTimeToStr.
// Null and Empty convert only to "" through AsString; every other As* refuses them.
#include "platform/rtl/variant.h"

#include <cmath>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

const char* TypeName(VarType t) {
  switch (t) {
    case VarType::Empty: return "Empty";
    case VarType::Null: return "Null";
    case VarType::Boolean: return "Boolean";
    case VarType::Integer: return "Integer";
    case VarType::Double: return "Double";
    case VarType::Date: return "Date";
    case VarType::String: return "String";
    case VarType::Blob: return "Blob";
  }
  return "?";
}

// Being noreturn, it can close the default branch of the As* switches without a return value after
// it.
[[noreturn]] void CannotConvert(VarType from, const char* to) {
  throw EConvertError(std::string("Não foi possível converter variante do tipo (") +
                      TypeName(from) + ") para o tipo (" + to + ")");
}

}  // namespace

// A default Variant is Empty, so Null has to be stored as its own tag. The two stay different for
// Type() and operator==, although IsNull() accepts both.
Variant Variant::Null() {
  Variant v;
  v.value_ = NullTag{};
  return v;
}

// The box keeps a date apart from a plain Double: Type() reports Date, and AsString writes a date
// instead of a number.
Variant Variant::FromDate(TDateTime d) {
  Variant v;
  v.value_ = DateBox{d};
  return v;
}

// The case numbers are the positions of the alternatives in `value_`. Reordering or inserting an
// alternative in the header must be matched here, or the Get* calls chosen by this type will throw
// std::bad_variant_access.
VarType Variant::Type() const {
  switch (value_.index()) {
    case 0: return VarType::Empty;
    case 1: return VarType::Null;
    case 2: return VarType::Boolean;
    case 3: return VarType::Integer;
    case 4: return VarType::Double;
    case 5: return VarType::Date;
    case 6: return VarType::String;
    default: return VarType::Blob;
  }
}

bool Variant::IsNull() const { return Type() == VarType::Null || Type() == VarType::Empty; }
bool Variant::IsEmpty() const { return Type() == VarType::Empty; }
bool Variant::IsNumeric() const {
  return Type() == VarType::Integer || Type() == VarType::Double;
}

// Null and Empty give "", so the result cannot tell them from an empty String; ask IsNull() where
// that matters. Blob bytes are handed over as they are, without any decoding.
std::string Variant::AsString() const {
  switch (Type()) {
    case VarType::Empty:
    case VarType::Null: return {};
    case VarType::Boolean: return GetBool() ? "True" : "False";
    case VarType::Integer: return IntToStr(GetInt());
    case VarType::Double: return FloatToStr(GetDouble());
    case VarType::Date: return DateTimeToStr(GetDate());
    case VarType::String: return GetString();
    case VarType::Blob: return std::get<BlobData>(value_).bytes;
  }
  return {};
}

// Null, Empty and Blob fall to the default branch and raise. Text goes to StrToInt, so a String
// with decimals is not rounded as a Double would be.
int64_t Variant::AsInteger() const {
  switch (Type()) {
    case VarType::Boolean: return GetBool() ? 1 : 0;
    case VarType::Integer: return GetInt();
    case VarType::Double: return Round(GetDouble());
    // The time of day takes part in the rounding: a date value of 10.75 (six in the evening) gives
    // 11, the next day's number.
    case VarType::Date: return Round(GetDate());
    case VarType::String: return StrToInt(GetString());
    default: CannotConvert(Type(), "Integer");
  }
}

double Variant::AsFloat() const {
  switch (Type()) {
    case VarType::Boolean: return GetBool() ? 1.0 : 0.0;
    case VarType::Integer: return static_cast<double>(GetInt());
    case VarType::Double: return GetDouble();
    case VarType::Date: return GetDate();
    case VarType::String: return StrToFloat(GetString());
    default: CannotConvert(Type(), "Double");
  }
}

// Date is refused here, together with Null, Empty and Blob, although AsInteger and AsFloat accept
// it.
bool Variant::AsBoolean() const {
  switch (Type()) {
    case VarType::Boolean: return GetBool();
    case VarType::Integer: return GetInt() != 0;
    case VarType::Double: return GetDouble() != 0;
    case VarType::String: {
      const std::string& s = GetString();
      // The words are tried before the number and are the ones AsString writes, so a Boolean
      // turned into text reads back. Other text must parse as a number: "0" is false, "2" is true.
      if (SameText(Trim(s), "True")) return true;
      if (SameText(Trim(s), "False")) return false;
      double number = 0;
      if (TryStrToFloat(s, number)) return number != 0;
      throw EConvertError("'" + s + "' não é um valor booleano válido");
    }
    default: CannotConvert(Type(), "Boolean");
  }
}

// Numbers are taken as day counts, with the fraction as the time of day. Boolean is refused,
// unlike in AsFloat.
TDateTime Variant::AsDateTime() const {
  switch (Type()) {
    case VarType::Integer: return static_cast<double>(GetInt());
    case VarType::Double: return GetDouble();
    case VarType::Date: return GetDate();
    case VarType::String: {
      TDateTime value = 0;
      // The Brazilian form is tried first, and the ISO form only when that fails, so text both
      // parsers accept is read the Brazilian way.
      if (TryStrToDateTime(GetString(), value) || TryIsoStrToDateTime(GetString(), value))
        return value;
      throw EConvertError("'" + GetString() + "' não é uma data válida");
    }
    default: CannotConvert(Type(), "Date");
  }
}

// Returns a reference into this Variant, valid only while it lives and is not assigned a new
// value. A String is not converted to a blob.
const BlobData& Variant::AsBlob() const {
  if (Type() != VarType::Blob) CannotConvert(Type(), "Blob");
  return std::get<BlobData>(value_);
}

// The default stands in for Null and Empty only. An empty String is neither, so it still goes to
// the parser, and a failure there raises. The other *Def forms work the same way.
int64_t Variant::AsIntegerDef(int64_t default_value) const {
  return IsNull() ? default_value : AsInteger();
}
double Variant::AsFloatDef(double default_value) const {
  return IsNull() ? default_value : AsFloat();
}
bool Variant::AsBooleanDef(bool default_value) const {
  return IsNull() ? default_value : AsBoolean();
}
TDateTime Variant::AsDateTimeDef(TDateTime default_value) const {
  return IsNull() ? default_value : AsDateTime();
}

std::string VarToStr(const Variant& v) { return v.AsString(); }
// Also true for Empty; use Type() to single out Null.
bool VarIsNull(const Variant& v) { return v.IsNull(); }

// `Variant`: the dynamically typed value of the run-time library, used for
// field values, parameters and the results of the database helpers.
// Conversions follow the Brazilian settings (decimal comma, "dd/mm/yyyy").
// A failed conversion raises EConvertError; Null converts to 0, "" or false
// only through the *Def helpers, never silently through As*.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/rtl/datetime.h"

enum class VarType { Empty, Null, Boolean, Integer, Double, Date, String, Blob };

// Bytes of a blob; kept apart from text so that a blob never passes for a string.
struct BlobData {
  std::string bytes;
  bool operator==(const BlobData&) const = default;
};

class Variant {
 public:
  Variant() = default;  // Empty (unassigned)
  Variant(bool v) : value_(v) {}
  Variant(int v) : value_(static_cast<int64_t>(v)) {}
  Variant(long v) : value_(static_cast<int64_t>(v)) {}
  Variant(long long v) : value_(static_cast<int64_t>(v)) {}
  Variant(double v) : value_(v) {}
  Variant(std::string v) : value_(std::move(v)) {}
  Variant(const char* v) : value_(std::string(v)) {}
  Variant(BlobData v) : value_(std::move(v)) {}

  static Variant Null();
  static Variant FromDate(TDateTime d);

  VarType Type() const;
  bool IsNull() const;   // Null or Empty
  bool IsEmpty() const;  // Empty only
  bool IsNumeric() const;  // Integer or Double

  // Conversions; each raises EConvertError when the value cannot be converted
  // (Null included).
  std::string AsString() const;  // Null gives ""; numbers with decimal comma; dates "dd/mm/yyyy[ hh:nn:ss]"
  int64_t AsInteger() const;     // doubles are rounded; text must be a whole number
  double AsFloat() const;        // text in Brazilian or plain notation ("1.234,56", "1234,56", "1234.56")
  bool AsBoolean() const;        // numbers: non-zero; text: "True"/"False" (any case), numbers
  TDateTime AsDateTime() const;  // dates, numbers (days), text "dd/mm/yyyy[ hh:nn[:ss]]"
  const BlobData& AsBlob() const;  // Blob only

  // The same, giving `default_value` for Null and Empty (other failures still raise).
  int64_t AsIntegerDef(int64_t default_value) const;
  double AsFloatDef(double default_value) const;
  bool AsBooleanDef(bool default_value) const;
  TDateTime AsDateTimeDef(TDateTime default_value) const;

  // Raw access for the layers that know the type.
  bool GetBool() const { return std::get<bool>(value_); }
  int64_t GetInt() const { return std::get<int64_t>(value_); }
  double GetDouble() const { return std::get<double>(value_); }
  const std::string& GetString() const { return std::get<std::string>(value_); }
  TDateTime GetDate() const { return std::get<DateBox>(value_).value; }

  // Equality of type and value (Null equals Null).
  bool operator==(const Variant& other) const { return value_ == other.value_; }

 private:
  struct NullTag {
    bool operator==(const NullTag&) const = default;
  };
  struct DateBox {
    TDateTime value;
    bool operator==(const DateBox&) const = default;
  };
  std::variant<std::monostate, NullTag, bool, int64_t, double, DateBox, std::string, BlobData>
      value_;
};

// Delphi's helpers: VarToStr gives "" for Null; VarIsNull is true for Null and Empty.
std::string VarToStr(const Variant& v);
bool VarIsNull(const Variant& v);

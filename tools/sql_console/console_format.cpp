// Printing of console results and reading of bind values.
#include "tools/sql_console/console_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/rtl/sysutils.h"

namespace console {
namespace {

// Turns Variants into text for output and typed text back into Variants. PrintResult writes a
// header line and then the rows, passing each cell through FormatValue, which hands doubles to
// FormatNumber. ParseBindValue goes the other way and is independent of the printing path. No
// state is kept between calls.
std::string FormatNumber(double value) {
  // The 1e15 bound keeps the cast within int64_t; negative zero also leaves here, as "0".
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
    return std::to_string(static_cast<int64_t>(value));
  }
  // The shortest digits that read back as the same value, laid out plainly
  // when that takes up to 40 characters, otherwise in scientific notation as
  // Oracle prints them (1.0E+70, 1.5E-70).
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  if (res.ec != std::errc()) return "";
  const std::string text(buf, res.ptr);
  const size_t e = text.find('e');
  if (e == std::string::npos) return text;  // inf, nan
  std::string mantissa = text.substr(0, e);
  const int exponent = std::stoi(text.substr(e + 1));
  std::string digits;
  for (char c : mantissa) {
    if (c >= '0' && c <= '9') digits += c;
  }
  std::string plain = value < 0 ? "-" : "";
  if (exponent >= 0) {
    // Digits before the point: 1234.5 gives digits "12345" and exponent 3, so four go in front;
    // 1e15 has one digit and gets 15 zeros.
    const size_t whole = static_cast<size_t>(exponent) + 1;
    plain += digits.substr(0, whole);
    if (digits.size() < whole) plain.append(whole - digits.size(), '0');
    else if (digits.size() > whole) plain += "." + digits.substr(whole);
  } else {
    // 0.00125 has exponent -3, so two zeros precede "125".
    plain += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  }
  // The limit counts sign and point: 1e39 still prints plainly, -1e39 does not.
  if (plain.size() <= 40) return plain;
  if (mantissa.find('.') == std::string::npos) mantissa += ".0";
  return mantissa + "E" + text.substr(e + 1);
}

}  // namespace

std::string FormatValue(const Variant& value) {
  switch (value.Type()) {
    case VarType::Empty:
    case VarType::Null: return "";
    case VarType::Boolean: return value.GetBool() ? "1" : "0";
    case VarType::Integer: return std::to_string(value.GetInt());
    case VarType::Double: return FormatNumber(value.GetDouble());
    case VarType::Date: return FormatDateTime("dd/mm/yyyy hh:nn:ss", value.GetDate());
    case VarType::String: return value.GetString();
    case VarType::Blob: return "<blob " + std::to_string(value.AsBlob().bytes.size()) + " bytes>";
  }
  return "";
}

void PrintResult(std::ostream& out, const db::ResultSet& rows) {
  for (size_t i = 0; i < rows.columns.size(); ++i) {
    if (i) out << '\t';
    out << rows.columns[i].name;
  }
  out << '\n';
  for (const auto& row : rows.rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      if (i) out << '\t';
      out << FormatValue(row[i]);
    }
    out << '\n';
  }
}

Variant ParseBindValue(const std::string& text) {
  if (text.empty()) return Variant::Null();
  int64_t whole = 0;
  // Integers go first so large ones keep every digit. Checking the end pointer rejects partial
  // matches such as "12abc".
  auto r = std::from_chars(text.data(), text.data() + text.size(), whole);
  if (r.ec == std::errc() && r.ptr == text.data() + text.size()) return Variant(static_cast<long long>(whole));
  double real = 0;
  // Takes fractions, exponents and integers too big for int64_t; a leading space or "+" leaves the
  // text a string.
  auto f = std::from_chars(text.data(), text.data() + text.size(), real);
  if (f.ec == std::errc() && f.ptr == text.data() + text.size()) return Variant(real);
  return Variant(text);
}

}  // namespace console

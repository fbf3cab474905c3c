// Printing of console results and reading of bind values.
#include "tools/sql_console/console_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/rtl/sysutils.h"

namespace console {
namespace {

std::string FormatNumber(double value) {
  if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
    return std::to_string(static_cast<int64_t>(value));
  }
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return std::string(buf, res.ptr);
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
  auto r = std::from_chars(text.data(), text.data() + text.size(), whole);
  if (r.ec == std::errc() && r.ptr == text.data() + text.size()) return Variant(static_cast<long long>(whole));
  double real = 0;
  auto f = std::from_chars(text.data(), text.data() + text.size(), real);
  if (f.ec == std::errc() && f.ptr == text.data() + text.size()) return Variant(real);
  return Variant(text);
}

}  // namespace console

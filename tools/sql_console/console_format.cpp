// Printing of console results and reading of bind values.
#include "tools/sql_console/console_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace console {
namespace {

// Days since 1899-12-30 to a civil date (proleptic Gregorian).
void CivilFromDays(int64_t days_since_1899, int& y, int& m, int& d) {
  int64_t z = days_since_1899 - 25569 + 719468;  // to days since 1970-01-01, then shift
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

std::string FormatDate(double value) {
  int64_t total_seconds = std::llround(value * 86400.0);
  int64_t days = total_seconds >= 0 ? total_seconds / 86400 : -((-total_seconds + 86399) / 86400);
  int64_t secs = total_seconds - days * 86400;
  int y, m, d;
  CivilFromDays(days, y, m, d);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", d, m, y,
                static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60),
                static_cast<int>(secs % 60));
  return buf;
}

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
    case VarType::Date: return FormatDate(value.GetDate());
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

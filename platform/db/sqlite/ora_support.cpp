// Numbers, code points and civil dates for the Oracle run-time functions.
// Decimal arithmetic goes through a 15-digit decimal image of the double so
// that TRUNC(1.15, 2) is 1.15 and TO_CHAR(0.1 + 0.2) is ".3", as Oracle's
// NUMBER would give.
#include "platform/db/sqlite/ora_support.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/rtl/exceptions.h"

#include "platform/rtl/datetime_detail.h"
#include "platform/rtl/utf8.h"

namespace db::sqlite::ora {

void Fail(const std::string& message) { throw EDatabaseError(message); }
void InvalidNumber() { throw EDatabaseError("ORA-01722: invalid number"); }

// Each call empties the one string of the thread but keeps its capacity. A function may therefore
// hold only one such text at a time, and must hand it over before anything else on the thread
// calls this again.
std::string& Scratch() {
  thread_local std::string text;
  text.clear();
  return text;
}

Decimal ToDecimal(double value) {
  Decimal d;
  // Zero, infinities and NaN all come back as the empty Decimal, so callers that must tell them
  // apart test the double first.
  if (value == 0 || !std::isfinite(value)) return d;
  d.negative = value < 0;
  // 1234.5 is written as 1.23450000000000e+03 and ends as digits 12345 with point 4, that is
  // 0.12345 x 10^4.
  char buf[40];
  // d.dddddddddddddde+XX: 15 significant digits, what a double holds.
  const auto written = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value),
                                     std::chars_format::scientific, 14);
  *written.ptr = 0;
  d.digits[0] = buf[0];
  int n = 1;
  // Skips the leading digit, already stored, and the decimal point.
  const char* p = buf + 2;
  while (*p >= '0' && *p <= '9') d.digits[n++] = *p++;
  // p stands on the 'e'. One is added because the digits are read as 0.ddd and not d.dd: e+03
  // becomes point 4.
  d.point = std::atoi(p + 1) + 1;
  while (n > 0 && d.digits[n - 1] == '0') --n;
  d.count = n;
  return d;
}

// from_chars and to_chars ignore the process locale (a host that sets pt_BR
// must not turn "1.5" into 1).
double FromDecimal(const Decimal& d) {
  // Also required by the text built below, which needs at least one digit after the point.
  if (d.count == 0) return 0;
  char buf[48];
  int n = 0;
  if (d.negative) buf[n++] = '-';
  // The value is spelled out as text, such as 0.12345e4, and parsed, which gives the double
  // nearest to the decimal. Scaling by powers of ten could add a rounding error of its own.
  buf[n++] = '0';
  buf[n++] = '.';
  std::memcpy(buf + n, d.digits, d.count);
  n += d.count;
  buf[n++] = 'e';
  n = static_cast<int>(std::to_chars(buf + n, buf + sizeof buf, d.point).ptr - buf);
  double value = 0;
  std::from_chars(buf, buf + n, value);
  return value;
}

void RoundDecimal(Decimal& d, int frac, bool truncate) {
  // For 1234.5 and frac 1 this is 4 + 1 = 5, so all five digits stay; for frac -2 it is 2 and the
  // result is 1200.
  const int keep = d.point + frac;  // significant digits that stay
  if (keep >= d.count) return;
  // The first dropped digit decides. When keep is negative that digit is an implied zero in front
  // of the number, so nothing rounds up and digits is not indexed below 0.
  const bool up = !truncate && keep >= 0 && d.digits[keep] >= '5';
  if (keep <= 0 && !up) {
    d = Decimal();
    return;
  }
  // Only keep == 0 gets here, with a leading digit of 5 or more: 96 rounded to hundreds has point
  // 2 and frac -2, and becomes digit 1 with point 3, which is 100.
  if (keep <= 0) {  // rounds up to the next power of ten
    d.digits[0] = '1';
    d.count = 1;
    d.point = -frac + 1;
    return;
  }
  d.count = keep;
  if (up) {
    // The carry runs left through the nines. If all kept digits were nines the number grows by one
    // place: 9.96 to one decimal turns 99 into digit 1 with point 2, which is 10.
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits[0] = '1';
      d.count = 1;
      ++d.point;
    }
  }
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
  if (d.count == 0) d = Decimal();
}

// Example for 4.1 - 4 with scale 4.1: the exponent is 0 and frac is 14, the binary result times
// 1e14 is about 9999999999999.96, it rounds to 10000000000000, and dividing by 1e14 gives 0.1.
double DecimalResult(double value, double scale) {
  // kPow10[i] is 10^(i - 8); from 1e0 on the powers are exact doubles
  static constexpr double kPow10[] = {1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0,
                                      1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                      1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18,
                                      1e19, 1e20, 1e21, 1e22};
  scale = std::fabs(scale);
  if (value == 0 || !std::isfinite(value)) return value;
  // Written as a negation so that a NaN scale, for which every comparison is false, takes this
  // branch and is returned by the test below.
  if (!(scale >= 1e-7 && scale < 1e22)) {  // far from everyday numbers: the slow, general way
    if (!(scale > 0) || !std::isfinite(scale)) return value;
    Decimal d = ToDecimal(scale);
    Decimal v = ToDecimal(value);
    // 15 - point is the number of decimal places at which the scale, not the value, reaches its
    // 15th significant digit.
    RoundDecimal(v, 15 - d.point, false);
    return FromDecimal(v);
  }
  // the exponent of the leading digit: log10(2) from the binary exponent is exact or one short
  const int binary_exponent = static_cast<int>((std::bit_cast<uint64_t>(scale) >> 52) & 0x7ff) - 1023;
  // 1233/4096 is close to log10(2). The loop below adds the missing step: 12 has binary exponent
  // 3, which gives 0, and being at least 10 it moves to 1.
  int exponent = (binary_exponent * 1233) >> 12;
  while (exponent < 21 && scale >= kPow10[exponent + 9]) ++exponent;
  const int frac = 14 - exponent;  // decimal places that keep 15 significant digits
  const bool down = frac >= 0;
  // Multiplying or dividing is chosen so that the factor is 1e0 or more, where the table is exact.
  // The powers below one serve only to find the exponent.
  const double x = down ? value * kPow10[frac + 8] : value / kPow10[-frac + 8];
  if (!(std::fabs(x) < 4e15)) return value;  // below 2^52 adding one half rounds exactly
  // The cast cuts toward zero, so adding a half with the value's own sign rounds halves away from
  // zero, as RoundDecimal does.
  const double whole = static_cast<double>(static_cast<int64_t>(x + (x < 0 ? -0.5 : 0.5)));
  return down ? whole / kPow10[frac + 8] : whole * kPow10[-frac + 8];
}

// The view points into buf and has no terminating null. The longest text is 57 characters: sign,
// point, 40 zeros and 15 digits.
std::string_view NumberText(double value, char* buf) {
  // Whole numbers below 1e15 have at most 15 digits, so they skip the decimal image and print
  // exactly.
  if (std::nearbyint(value) == value && std::fabs(value) < 1e15)
    return IntegerText(static_cast<int64_t>(value), buf);
  const Decimal d = ToDecimal(value);
  if (d.count == 0) {
    buf[0] = '0';
    return {buf, 1};
  }
  int n = 0;
  if (d.negative) buf[n++] = '-';
  if (d.point > 40 || d.point < -40) {  // Oracle switches to scientific notation
    buf[n++] = d.digits[0];
    if (d.count > 1) {
      buf[n++] = '.';
      for (int i = 1; i < d.count; ++i) buf[n++] = d.digits[i];
    }
    // The exponent is for one digit before the point, hence point - 1, with a sign and at least
    // two digits: 1.5e45 has point 46 and prints as 1.5E+45.
    n += std::snprintf(buf + n, 16, "E%+03d", d.point - 1);
    return {buf, static_cast<size_t>(n)};
  }
  // No zero is written before the point: 0.05 is digit 5 with point -1 and prints as .05.
  if (d.point <= 0) {
    buf[n++] = '.';
    for (int i = 0; i < -d.point; ++i) buf[n++] = '0';
    for (int i = 0; i < d.count; ++i) buf[n++] = d.digits[i];
  } else {
    // Places beyond the stored digits are filled with zeros: 1.2e20 is digits 12 with point 21, so
    // 19 zeros follow.
    for (int i = 0; i < d.point; ++i) buf[n++] = i < d.count ? d.digits[i] : '0';
    if (d.count > d.point) {
      buf[n++] = '.';
      for (int i = d.point; i < d.count; ++i) buf[n++] = d.digits[i];
    }
  }
  return {buf, static_cast<size_t>(n)};
}

std::string_view IntegerText(int64_t value, char* buf) {
  const auto written = std::to_chars(buf, buf + 32, value);
  return {buf, static_cast<size_t>(written.ptr - buf)};
}

std::optional<double> ParseNumber(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t' || text[b] == '\n' || text[b] == '\r')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\n' || text[e - 1] == '\r')) --e;
  // Each character of the input adds at most one to buf, so the limit of 60 keeps the copy within
  // its 64 bytes.
  if (b == e || e - b > 60) return std::nullopt;
  char buf[64];
  size_t n = 0, i = b;
  if (text[i] == '+' || text[i] == '-') buf[n++] = text[i++];
  bool digits = false, point = false;
  for (; i < e; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      buf[n++] = c;
      digits = true;
    } else if ((c == '.' || c == ',') && !point) {
      // A comma is stored as a point, the only form from_chars reads. A second separator ends the
      // scan and is then refused as leftover text, so '1.234,5' is not a number.
      buf[n++] = '.';
      point = true;
    } else {
      break;
    }
  }
  // '.5' and '5.' pass, while a lone sign or point does not.
  if (!digits) return std::nullopt;
  if (i < e && (text[i] == 'e' || text[i] == 'E')) {
    buf[n++] = 'e';
    ++i;
    if (i < e && (text[i] == '+' || text[i] == '-')) buf[n++] = text[i++];
    bool exp_digits = false;
    for (; i < e && text[i] >= '0' && text[i] <= '9'; ++i) {
      buf[n++] = text[i];
      exp_digits = true;
    }
    if (!exp_digits) return std::nullopt;
  }
  if (i != e) return std::nullopt;
  // from_chars accepts a minus sign but not a leading plus, so the plus is stepped over.
  const char* start = buf[0] == '+' ? buf + 1 : buf;
  double value = 0;
  // A value outside the range of a double, such as '1e400', also counts as not a number.
  if (std::from_chars(start, buf + n, value).ec != std::errc()) return std::nullopt;
  return value;
}

bool IsNullArg(sqlite3_value* value) {
  const int type = sqlite3_value_type(value);
  // Only text is NULL for being empty; a zero-length blob is not.
  return type == SQLITE_NULL || (type == SQLITE_TEXT && sqlite3_value_bytes(value) == 0);
}

bool IsNumericArg(sqlite3_value* value) {
  // Goes by storage type, so the text '12' is not numeric here although ArgNumber would convert
  // it.
  const int type = sqlite3_value_type(value);
  return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

// Text and blob views point into memory that SQLite owns for the argument; only numbers are
// written to buf. Neither may be used after the function call ends.
bool ArgText(sqlite3_value* value, std::string_view& out, char* buf) {
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      out = IntegerText(sqlite3_value_int64(value), buf);
      return true;
    case SQLITE_FLOAT:
      out = NumberText(sqlite3_value_double(value), buf);
      return true;
    case SQLITE_TEXT: {
      const int bytes = sqlite3_value_bytes(value);
      out = std::string_view(reinterpret_cast<const char*>(sqlite3_value_text(value)), bytes);
      return bytes > 0;
    }
    case SQLITE_BLOB: {
      const int bytes = sqlite3_value_bytes(value);
      out = std::string_view(static_cast<const char*>(sqlite3_value_blob(value)), bytes);
      return bytes > 0;
    }
    default:
      return false;
  }
}

std::optional<double> ArgNumber(sqlite3_value* value) {
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      return static_cast<double>(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
      return sqlite3_value_double(value);
    case SQLITE_TEXT: {
      const int bytes = sqlite3_value_bytes(value);
      // Only truly empty text is NULL. Text made of blanks reaches ParseNumber, which finds no
      // digits, and fails with ORA-01722.
      if (bytes == 0) return std::nullopt;
      auto number = ParseNumber(
          std::string_view(reinterpret_cast<const char*>(sqlite3_value_text(value)), bytes));
      if (!number) InvalidNumber();
      return number;
    }
    case SQLITE_BLOB:
      // InvalidNumber does not return, so this case can't run on into the default.
      InvalidNumber();
    default:
      return std::nullopt;
  }
}

void ResultNumber(sqlite3_context* ctx, double value) {
  if (std::isinf(value)) Fail("ORA-01426: numeric overflow");
  // The range test has to come first, because casting a double beyond the 64-bit range is
  // undefined. A NaN fails the comparison and goes out as a double.
  if (std::fabs(value) < 9.2e18 && static_cast<double>(static_cast<int64_t>(value)) == value) {
    sqlite3_result_int64(ctx, static_cast<int64_t>(value));
  } else {
    sqlite3_result_double(ctx, value);
  }
}

size_t CodePointCount(std::string_view text) { return utf8::Count(text); }

size_t CodePointOffset(std::string_view text, size_t index) { return utf8::ByteOffset(text, index); }

char32_t NextCodePoint(std::string_view text, size_t& pos) { return utf8::Next(text, pos); }

void AppendCodePoint(std::string& out, char32_t cp) { utf8::Append(out, cp); }

// Latin letters: ASCII, Latin-1 and Latin Extended-A, which cover Portuguese.
char32_t UpperCodePoint(char32_t cp) {
  if (cp >= 'a' && cp <= 'z') return cp - 32;
  // What is left below 0xE0 is already a capital or has no case.
  if (cp < 0xE0) return cp;
  // Small letters lie 32 above their capitals here; 0xF7, the division sign, sits among them and
  // has no case.
  if (cp <= 0xFE) return cp == 0xF7 ? cp : cp - 32;
  if (cp == 0xFF) return 0x178;
  // From here on capitals and small letters alternate. In this range capitals are even, so
  // clearing the low bit gives the capital.
  if (cp >= 0x100 && cp <= 0x137) return cp & ~1u;
  // In this range the parity is reversed: the capital 0x139 is odd and its small letter is 0x13A.
  if (cp >= 0x139 && cp <= 0x148) return (cp & 1) ? cp : cp - 1;
  if (cp >= 0x14A && cp <= 0x177) return cp & ~1u;
  if (cp >= 0x179 && cp <= 0x17E) return (cp & 1) ? cp : cp - 1;
  return cp;
}

char32_t LowerCodePoint(char32_t cp) {
  if (cp >= 'A' && cp <= 'Z') return cp + 32;
  if (cp < 0xC0) return cp;
  // 0xD7, the multiplication sign, is the caseless gap among the capitals. The ranges below mirror
  // those of UpperCodePoint and must change with them.
  if (cp <= 0xDE) return cp == 0xD7 ? cp : cp + 32;
  if (cp >= 0x100 && cp <= 0x137) return cp | 1u;
  if (cp >= 0x139 && cp <= 0x148) return (cp & 1) ? cp + 1 : cp;
  if (cp >= 0x14A && cp <= 0x177) return cp | 1u;
  if (cp == 0x178) return 0xFF;
  if (cp >= 0x179 && cp <= 0x17E) return (cp & 1) ? cp + 1 : cp;
  return cp;
}

int64_t DaysFromCivil(int year, int month, int day) { return rtl_detail::DayNumber(year, month, day); }

// 2000 is a leap year through the 400 rule and 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // month must be 1 to 12; it is used as an index without a check.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateParts SplitDate(double date) {
  // Rounding the whole value to seconds before splitting lets 23:59:59.7 carry into the next day,
  // so no field can show 60.
  const int64_t total = std::llround(date * 86400.0);
  int64_t days = total / 86400, secs = total % 86400;
  // Division cuts toward zero, so a moment before the epoch leaves negative seconds: -0.25 gives
  // day 0 and -21600 seconds, corrected to day -1 at 18:00.
  if (secs < 0) {
    secs += 86400;
    --days;
  }
  DateParts parts;
  rtl_detail::CivilFromDays(days, parts.year, parts.month, parts.day);
  parts.hour = static_cast<int>(secs / 3600);
  parts.minute = static_cast<int>(secs / 60 % 60);
  parts.second = static_cast<int>(secs % 60);
  return parts;
}

// Inverse of SplitDate on the same continuous scale: day -1 at 18:00 is -1 + 0.75 = -0.25.
double MakeDate(const DateParts& p) {
  return static_cast<double>(DaysFromCivil(p.year, p.month, p.day)) +
         (p.hour * 3600 + p.minute * 60 + p.second) / 86400.0;
}

int DayOfWeek(double date) {
  // Rounded to the second as in SplitDate, so both place a moment just before midnight on the same
  // day; floor keeps days before the epoch right.
  const int64_t days = static_cast<int64_t>(std::floor(std::llround(date * 86400.0) / 86400.0));
  // 1899-12-30 was a Saturday (7).
  int64_t dow = (days + 6) % 7;
  // The remainder is negative for days well before the epoch: day -7 gives -1, corrected to 6, a
  // Saturday again.
  if (dow < 0) dow += 7;
  return static_cast<int>(dow) + 1;
}

int DayOfYear(const DateParts& p) {
  // Subtracting day numbers counts the leap day without a table: 1 March 2024 is 60 days after 1
  // January, so it is day 61.
  return static_cast<int>(DaysFromCivil(p.year, p.month, p.day) - DaysFromCivil(p.year, 1, 1)) + 1;
}

}  // namespace db::sqlite::ora

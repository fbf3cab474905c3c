// Numbers to text and text to numbers: decimal digits of a double, FloatToStr
// and FloatToStrF, IntToStr / IntToHex, the StrTo* parsers and rounding.
// Masks (FormatFloat) and Format live in their own files. Everything goes
// through std::to_chars / std::from_chars: the machine's locale never matters.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

#include "platform/rtl/decimal_digits.h"
#include "platform/rtl/sysutils.h"

namespace rtl_detail {

// Turns doubles into decimal text and text into numbers by working on decimal digits instead of
// binary arithmetic. ToDecimalDigits yields a sign, digits without trailing zeros and an exponent,
// read as 0.DIGITS times ten to the exponent, so 123.45 is 12345 with exponent 3. The formatters
// first round that form, then cut it into integer and fraction parts. Parsing goes the other way:
// ParseFloat and TryStrToInt report success as a bool, and the StrTo functions turn a failure into
// EConvertError or the default. ToDecimalDigits needs a finite value, so its callers test for NaN
// and infinity first.
DecimalDigits ToDecimalDigits(double value, int significant) {
  DecimalDigits d;
  d.negative = std::signbit(value);
  if (value == 0) {
    // Negative zero has its sign bit set too; clearing it keeps a minus off a printed zero.
    d.negative = false;
    return d;
  }
  if (significant < 1) significant = 1;
  if (significant > 17) significant = 17;
  char buf[64];
  // Scientific notation puts one digit before the point, so a precision of significant - 1 gives
  // exactly `significant` digits.
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                           significant - 1);
  const std::string_view text(buf, res.ptr - buf);  // "1.2345e+02"
  const size_t e = text.find('e');
  for (size_t i = 0; i < e; ++i)
    if (text[i] != '.') d.digits += text[i];
  int exp10 = 0;
  std::string_view exp_text = text.substr(e + 1);
  // from_chars takes a leading minus but not a plus, and to_chars writes "e+02".
  if (!exp_text.empty() && exp_text[0] == '+') exp_text.remove_prefix(1);
  std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exp10);
  // The digits are read as 0.DIGITS, one place further right than in d.ddd, hence the extra one:
  // 1.2345e+02 becomes 12345 with exponent 3.
  d.exponent = exp10 + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d = DecimalDigits{};
  return d;
}

namespace {
// Keeps `keep` leading digits, rounding half away from zero on the next one.
void KeepDigits(DecimalDigits& d, int keep) {
  if (d.IsZero() || keep >= static_cast<int>(d.digits.size())) return;
  // The cut lies at least one place left of the first digit, so even a 9 there rounds to zero:
  // 0.004 to one decimal has exponent -2 and keep -1. With keep 0 the first digit still decides,
  // and 0.06 to one decimal becomes 0.1.
  if (keep < 0) {
    d = DecimalDigits{};
    return;
  }
  const bool round_up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (round_up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    // The carry ran through every kept digit, or none was kept. 9.96 to one decimal keeps 99,
    // which turns to 00; the new leading 1 and the raised exponent make it 0.1 times 10^2, that is
    // 10.
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exponent;
    } else {
      ++d.digits[i];
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d = DecimalDigits{};
}
}  // namespace

// The exponent counts the digits before the point, so adding the decimals gives the digits to
// keep: 123.456 to two decimals keeps 3 + 2 and becomes 123.46. Negative decimals round left of
// the point, 1234 with -2 giving 1200.
void RoundDecimals(DecimalDigits& d, int decimals) { KeepDigits(d, d.exponent + decimals); }

void RoundSignificant(DecimalDigits& d, int count) { KeepDigits(d, count); }

std::string IntegerPart(const DecimalDigits& d) {
  if (d.exponent <= 0) return "0";
  std::string out = d.digits.substr(0, d.exponent);
  // Puts back the zeros stripped from the digits: 12 with exponent 4 is 1200.
  out.resize(d.exponent, '0');
  return out;
}

// Cuts without rounding, so callers round first or ask for all the decimals there are. Positions
// outside the stored digits read as zero: 0.05 is digit 5 with exponent -1, and two decimals give
// "05".
std::string FractionPart(const DecimalDigits& d, int decimals) {
  std::string out;
  for (int j = 0; j < decimals; ++j) {
    const int idx = d.exponent + j;
    out += (idx >= 0 && idx < static_cast<int>(d.digits.size())) ? d.digits[idx] : '0';
  }
  return out;
}

// Expects bare digits, as a sign would be counted as one of them; FixedText adds the minus
// afterwards. A separator follows a digit when a multiple of three digits remains, so 1234567 is
// split after the 1 and the 4.
std::string GroupThousands(const std::string& int_digits, char sep) {
  std::string out;
  const size_t n = int_digits.size();
  for (size_t i = 0; i < n; ++i) {
    out += int_digits[i];
    const size_t from_right = n - 1 - i;
    if (from_right > 0 && from_right % 3 == 0) out += sep;
  }
  return out;
}

// `width` is a minimum: longer text comes back whole, and zero or a negative width adds nothing.
std::string ZeroPad(const std::string& text, int width) {
  const int zeros = width - static_cast<int>(text.size());
  return zeros > 0 ? std::string(zeros, '0') + text : text;
}

std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

}  // namespace rtl_detail

using rtl_detail::DecimalDigits;

namespace {

// Control characters count as blanks too. The unsigned cast keeps bytes above 127 from looking
// negative and being trimmed.
std::string TrimBlanks(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

// General format: fixed notation while the integer digits fit `precision` and
// the value is at least 0.0001, else d,dddE[-]x with at least `exp_digits` digits.
std::string GeneralText(double value, int precision, int exp_digits, char decimal_sep) {
  if (!std::isfinite(value)) return rtl_detail::NonFiniteText(value);
  if (precision < 1 || precision > 15) precision = 15;
  // Rounding comes before the choice of notation, so a carry counts: 999.9 with precision 3
  // becomes 1 with exponent 4, no longer fits and prints as 1E3.
  DecimalDigits d = rtl_detail::ToDecimalDigits(value, precision);
  if (d.IsZero()) return "0";
  std::string out = d.negative ? "-" : "";
  if (d.exponent <= precision && d.exponent >= -3) {
    out += rtl_detail::IntegerPart(d);
    // Digits left after the integer part: 123.45 has 5 - 3 = 2, 0.05 has 1 + 1 = 2, and 1200 has 2
    // - 4, so no separator is written.
    const int decimals = static_cast<int>(d.digits.size()) - d.exponent;
    if (decimals > 0) out += decimal_sep + rtl_detail::FractionPart(d, decimals);
    return out;
  }
  out += d.digits[0];
  if (d.digits.size() > 1) out += decimal_sep + d.digits.substr(1);
  const int exp10 = d.exponent - 1;
  const std::string exp_text = rtl_detail::ZeroPad(std::to_string(std::abs(exp10)), exp_digits);
  out += "E";
  if (exp10 < 0) out += "-";
  return out + exp_text;
}

std::string FixedText(double value, int decimals, bool grouped) {
  if (!std::isfinite(value)) return rtl_detail::NonFiniteText(value);
  if (decimals < 0) decimals = 0;
  if (decimals > 18) decimals = 18;
  DecimalDigits d = rtl_detail::ToDecimalDigits(value);
  rtl_detail::RoundDecimals(d, decimals);
  std::string int_part = rtl_detail::IntegerPart(d);
  if (grouped) int_part = rtl_detail::GroupThousands(int_part, ThousandSeparator);
  // The sign is decided after rounding, so -0.004 with two decimals prints as zero without a
  // minus.
  std::string out = (d.negative && !d.IsZero()) ? "-" : "";
  out += int_part;
  if (decimals > 0) out += DecimalSeparator + rtl_detail::FractionPart(d, decimals);
  return out;
}

// Accepts "[sign]digits[sep digits][e[sign]digits]" once separators are settled.
bool ParseFloat(const std::string& raw, double& value) {
  const std::string text = TrimBlanks(raw);
  std::string norm;
  // One comma anywhere makes the comma the decimal mark and dots mere grouping, which is dropped;
  // without a comma the dot is the decimal mark. So "1.234,5" is 1234.5 but "1.234" is 1.234. The
  // size of the groups is not checked.
  const bool has_comma = text.find(',') != std::string::npos;
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') norm += '-';
    ++i;
  }
  bool digit_seen = false, point_seen = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      norm += c;
      digit_seen = true;
    } else if (c == '.' && has_comma) {
      if (point_seen) return false;  // grouping dot after the decimal comma
    } else if (c == (has_comma ? ',' : '.')) {
      if (point_seen) return false;
      point_seen = true;
      norm += '.';
    } else {
      break;
    }
  }
  // At least one digit is required, on either side of the mark: ",5" and "5," pass, a lone sign or
  // mark does not.
  if (!digit_seen) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    norm += 'e';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) norm += text[i++];
    bool exp_digit = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      norm += text[i++];
      exp_digit = true;
    }
    if (!exp_digit) return false;
  }
  if (i != text.size()) return false;
  const char* end = norm.data() + norm.size();
  auto res = std::from_chars(norm.data(), end, value);
  // A number too large for a double ends here as a failure, not as infinity.
  return res.ec == std::errc() && res.ptr == end && std::isfinite(value);
}

}  // namespace

std::string IntToStr(int64_t value) { return std::to_string(value); }

// Negative numbers show their two's complement bits, so -1 gives sixteen F. `digits` is a minimum
// width: 255 with 4 gives 00FF.
std::string IntToHex(int64_t value, int digits) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, static_cast<uint64_t>(value), 16);
  std::string out(buf, res.ptr);
  for (char& c : out)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  return rtl_detail::ZeroPad(out, digits);
}

bool TryStrToInt(const std::string& raw, int64_t& value) {
  const std::string text = TrimBlanks(raw);
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16, ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16, i += 2;
  }
  // Refuses a prefix or sign with nothing after it, and a second sign as in "+-5" or "$-5".
  if (i >= text.size() || text[i] == '+' || text[i] == '-') return false;
  uint64_t magnitude = 0;
  const char* begin = text.data() + i;
  const char* end = text.data() + text.size();
  auto res = std::from_chars(begin, end, magnitude, base);
  if (res.ec != std::errc() || res.ptr != end) return false;
  // The magnitude is read unsigned because the lowest int64_t has one more than the highest:
  // 9223372036854775808 is accepted only after a minus. Hexadecimal text obeys the same limit, so
  // sixteen F are refused, not read as -1.
  const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + (negative ? 1 : 0);
  if (magnitude > limit) return false;
  // Subtracting while still unsigned wraps by definition, whereas negating the lowest value as
  // signed would overflow.
  value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

// Stricter than TryStrToInt: no sign and no hexadecimal prefix. Empty text and numbers beyond
// int64_t fail.
bool TryDecimalWhole(const std::string& raw, int64_t& value) {
  const std::string text = TrimBlanks(raw);
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  auto res = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  return res.ec == std::errc() && res.ptr == text.data() + text.size();
}

int64_t StrToInt(const std::string& text) {
  int64_t value = 0;
  if (!TryStrToInt(text, value)) throw EConvertError("'" + text + "' não é um valor inteiro válido");
  return value;
}

int64_t StrToIntDef(const std::string& text, int64_t default_value) {
  int64_t value = 0;
  return TryStrToInt(text, value) ? value : default_value;
}

std::string FloatToStr(double value) { return GeneralText(value, 15, 0, DecimalSeparator); }

// Uses a dot whatever DecimalSeparator holds.
std::string FloatToStrPlain(double value) { return GeneralText(value, 15, 0, '.'); }

bool TryStrToFloat(const std::string& text, double& value) { return ParseFloat(text, value); }

double StrToFloat(const std::string& text) {
  double value = 0;
  if (!ParseFloat(text, value))
    throw EConvertError("'" + text + "' não é um valor de ponto flutuante válido");
  return value;
}

double StrToFloatDef(const std::string& text, double default_value) {
  double value = 0;
  return ParseFloat(text, value) ? value : default_value;
}

// Keeps four decimals, halves going away from zero: "1,23456" gives 1.2346.
double StrToCurr(const std::string& text) { return SimpleRoundTo(StrToFloat(text), -4); }

// Only a parsed value is rounded; the default comes back as given.
double StrToCurrDef(const std::string& text, double default_value) {
  double value = 0;
  return ParseFloat(text, value) ? SimpleRoundTo(value, -4) : default_value;
}

// `digits` is the number of decimals in the fixed, number and currency formats, which ignore
// `precision`; in the general and exponent formats it is the least number of exponent digits.
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits) {
  switch (format) {
    case ffGeneral:
      return GeneralText(value, precision, digits, DecimalSeparator);
    case ffFixed:
      return FixedText(value, digits, false);
    case ffNumber:
      return FixedText(value, digits, true);
    case ffCurrency: {
      std::string text = FixedText(value, digits, true);
      // The minus goes before the currency symbol, so it is taken off the number and put in front.
      return text[0] == '-' ? "-R$ " + text.substr(1) : "R$ " + text;
    }
    case ffExponent: {
      if (!std::isfinite(value)) return rtl_detail::NonFiniteText(value);
      if (precision < 1 || precision > 15) precision = 15;
      DecimalDigits d = rtl_detail::ToDecimalDigits(value, precision);
      const int exp10 = d.IsZero() ? 0 : d.exponent - 1;
      std::string mantissa = d.digits;
      // Trailing zeros were stripped, so they are padded back, and zero becomes all zeros. 1234.5
      // with precision 6 and two exponent digits gives mantissa 123450 and exponent +03.
      mantissa.resize(precision, '0');
      std::string out = d.negative ? "-" : "";
      out += mantissa[0];
      if (precision > 1) out += DecimalSeparator + mantissa.substr(1);
      const std::string exp_text = rtl_detail::ZeroPad(std::to_string(std::abs(exp10)), digits);
      return out + "E" + (exp10 < 0 ? "-" : "+") + exp_text;
    }
  }
  return FloatToStr(value);
}

std::string CurrToStr(double value) { return FloatToStr(SimpleRoundTo(value, -4)); }

int64_t Round(double value) {
  // The bound sits just under the int64_t maximum of about 9.22e18; converting a double beyond the
  // range would be undefined.
  if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
    throw EConvertError("Valor fora do intervalo: " + FloatToStr(value));
  double r = std::floor(value);
  const double diff = value - r;
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 has floor -3, which is
  // odd, so it gives -2. SimpleRoundTo sends halves away from zero instead.
  if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0)) r += 1;
  return static_cast<int64_t>(r);
}

int64_t Trunc(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
    throw EConvertError("Valor fora do intervalo: " + FloatToStr(value));
  return static_cast<int64_t>(std::trunc(value));
}

double Frac(double value) { return value - std::trunc(value); }

double Int(double value) { return std::trunc(value); }

// `digit` is the power of ten to round to: -2 keeps two decimals, 2 rounds to hundreds. Non-finite
// values pass through unchanged.
double SimpleRoundTo(double value, int digit) {
  if (!std::isfinite(value)) return value;
  DecimalDigits d = rtl_detail::ToDecimalDigits(value);
  rtl_detail::RoundDecimals(d, -digit);
  if (d.IsZero()) return 0.0;
  // Writing the rounded digits as text and parsing them gives the double nearest to that decimal,
  // without the error a scaling by powers of ten could add.
  std::string text = (d.negative ? "-0." : "0.") + d.digits + "e" + std::to_string(d.exponent);
  double out = 0;
  std::from_chars(text.data(), text.data() + text.size(), out);
  return out;
}

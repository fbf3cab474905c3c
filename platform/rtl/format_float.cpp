// FormatFloat / FormatCurr: display masks as the printed documents use them
// ("###,###,##0.00", "00#.###", "000000", "#0.00%"). A mask is read once into a
// description of its section, then the rounded digits are laid into it.
// Refuses nothing: characters that are not placeholders are printed as they are.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/rtl/decimal_digits.h"
#include "platform/rtl/sysutils.h"

using rtl_detail::DecimalDigits;

namespace {

// What a section of a mask asks for.
struct SectionInfo {
  int int_places = 0;    // '0'/'#' before the point (or before the exponent)
  int int_forced = 0;    // integer places from the first '0' on
  int dec_places = 0;    // '0'/'#' after the point
  int dec_forced = 0;    // decimal places up to the last '0'
  bool grouped = false;  // a ',' before the point
  bool scientific = false;
};

// Splits on ';' outside quotes.
std::vector<std::string> SplitSections(const std::string& mask) {
  std::vector<std::string> sections(1);
  char quote = 0;
  for (char c : mask) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';' && sections.size() < 3) {
      sections.emplace_back();
      continue;
    }
    sections.back() += c;
  }
  return sections;
}

bool IsExponentAt(const std::string& s, size_t i) {
  return (s[i] == 'E' || s[i] == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-');
}

SectionInfo Analyze(const std::string& section) {
  SectionInfo info;
  char quote = 0;
  bool after_point = false;
  int first_zero = -1;
  for (size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
    } else if (IsExponentAt(section, i)) {
      info.scientific = true;
      break;  // the rest are exponent digits
    } else if (c == '0' || c == '#') {
      if (after_point) {
        ++info.dec_places;
        if (c == '0') info.dec_forced = info.dec_places;
      } else {
        if (c == '0' && first_zero < 0) first_zero = info.int_places;
        ++info.int_places;
      }
    } else if (c == '.') {
      after_point = true;
    } else if (c == ',' && !after_point) {
      info.grouped = true;
    }
  }
  if (first_zero >= 0) info.int_forced = info.int_places - first_zero;
  return info;
}

// Lays the digits into the section; the caller has rounded them already.
std::string Render(const std::string& section, const SectionInfo& info, const DecimalDigits& d,
                   bool minus, int exp10) {
  std::string int_digits = d.exponent > 0 ? rtl_detail::IntegerPart(d) : "";
  const int width = std::max<int>(static_cast<int>(int_digits.size()), info.int_forced);
  int_digits = rtl_detail::ZeroPad(int_digits, width);
  // Decimals printed: the forced ones, and the significant ones up to the places.
  const int significant_decimals = std::max(0, static_cast<int>(d.digits.size()) - d.exponent);
  const int dec_print = std::max(info.dec_forced, std::min(info.dec_places, significant_decimals));
  const std::string frac = rtl_detail::FractionPart(d, dec_print);

  std::string out;
  bool minus_pending = minus;
  auto put_minus = [&] {
    if (minus_pending) out += '-', minus_pending = false;
  };
  // Emits the integer digit at position `p` counted from the right (0 = units).
  auto put_int_digit = [&](int p) {
    if (p >= width) return;
    put_minus();
    out += int_digits[width - 1 - p];
    if (info.grouped && p > 0 && p % 3 == 0) out += ThousandSeparator;
  };
  int int_seen = 0, dec_seen = 0;
  bool after_point = false;
  char quote = 0;
  for (size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (quote) {
      if (c == quote) quote = 0;
      else out += c;
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
    } else if (info.scientific && IsExponentAt(section, i)) {
      int exp_width = 0;
      size_t j = i + 2;
      while (j < section.size() && section[j] == '0') ++exp_width, ++j;
      const std::string exp_text = rtl_detail::ZeroPad(std::to_string(std::abs(exp10)), exp_width);
      out += c;
      if (exp10 < 0) out += '-';
      else if (section[i + 1] == '+') out += '+';
      out += exp_text;
      i = j - 1;
    } else if ((c == '0' || c == '#') && !after_point) {
      const int p = info.int_places - 1 - int_seen;
      if (int_seen == 0)  // the first place takes the digits the mask has no room for
        for (int q = width - 1; q > p; --q) put_int_digit(q);
      put_int_digit(p);
      ++int_seen;
    } else if ((c == '0' || c == '#') && after_point) {
      if (dec_seen < dec_print) out += frac[dec_seen];
      ++dec_seen;
    } else if (c == '.' && !after_point) {
      after_point = true;
      if (info.int_places == 0)
        for (int q = width - 1; q >= 0; --q) put_int_digit(q);
      if (dec_print > 0) {
        put_minus();
        out += DecimalSeparator;
      }
    } else if (c == ',') {
      // grouping marker, never printed itself
    } else {
      out += c;
    }
  }
  return minus_pending ? "-" + out : out;
}

// Rounds the value for the section; for scientific masks also gives the exponent.
DecimalDigits RoundFor(double value, const SectionInfo& info, int& exp10) {
  DecimalDigits d = rtl_detail::ToDecimalDigits(value);
  exp10 = 0;
  if (!info.scientific) {
    rtl_detail::RoundDecimals(d, info.dec_places);
    return d;
  }
  const int int_places = std::max(1, info.int_places);
  rtl_detail::RoundSignificant(d, int_places + info.dec_places);
  if (!d.IsZero()) {
    exp10 = d.exponent - int_places;
    d.exponent = int_places;
  }
  return d;
}

}  // namespace

std::string FormatFloat(const std::string& mask, double value) {
  if (!std::isfinite(value)) return rtl_detail::NonFiniteText(value);
  if (mask.empty()) return FloatToStr(value);
  const std::vector<std::string> sections = SplitSections(mask);
  auto usable = [&](size_t i) { return i < sections.size() && !sections[i].empty(); };

  size_t chosen = 0;
  if (value < 0 && usable(1)) chosen = 1;
  else if (value == 0 && usable(2)) chosen = 2;
  SectionInfo info = Analyze(sections[chosen]);
  int exp10 = 0;
  DecimalDigits d = RoundFor(value, info, exp10);
  if (d.IsZero() && chosen != 2) {  // rounds to zero: the zero section, or the first one unsigned
    chosen = usable(2) ? 2 : 0;
    info = Analyze(sections[chosen]);
    d = RoundFor(0.0, info, exp10);
  }
  const bool minus = chosen == 0 && d.negative && !d.IsZero();
  return Render(sections[chosen], info, d, minus, exp10);
}

std::string FormatCurr(const std::string& mask, double value) { return FormatFloat(mask, value); }

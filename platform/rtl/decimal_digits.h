// Decimal digits of a double, the common ground of every number-to-text routine:
// at most 15 significant digits (what a double reliably holds), rounded half
// away from zero at a chosen decimal place. Internal to the run-time library.
#pragma once

#include <string>

namespace rtl_detail {

// value = (negative ? -1 : 1) * 0.digits * 10^exponent; zero has no digits.
// `digits` never carries trailing zeros.
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
  bool IsZero() const { return digits.empty(); }
};

// Finite values only.
DecimalDigits ToDecimalDigits(double value, int significant = 15);
// Rounds half away from zero keeping `decimals` places after the point.
void RoundDecimals(DecimalDigits& d, int decimals);
// Rounds half away from zero to `count` significant digits.
void RoundSignificant(DecimalDigits& d, int count);
// Integer digits ("0" for none) and `decimals` decimal digits, padded with zeros.
std::string IntegerPart(const DecimalDigits& d);
std::string FractionPart(const DecimalDigits& d, int decimals);
// Inserts `sep` every three digits from the right.
std::string GroupThousands(const std::string& int_digits, char sep);
// `text` with zeros on the left up to `width` characters.
std::string ZeroPad(const std::string& text, int width);
// Text of a non-finite value ("NAN", "INF", "-INF").
std::string NonFiniteText(double value);

}  // namespace rtl_detail

// Money of the bank slips: an exact amount in ten-thousandths of a real (four
// decimals), never a binary floating-point value.
#pragma once

#include <cstdint>
#include <string>

class Currency {
 public:
  Currency() = default;

  // From ten-thousandths: FromScaled(12345600) is 1234,56.
  static Currency FromScaled(int64_t scaled) { return Currency(scaled); }
  static Currency FromCents(int64_t cents) { return Currency(cents * 100); }
  // From a decimal text with comma or point and up to four decimals
  // ("1234,56", "1.234,56", "-0.5"); anything else raises EConvertError.
  static Currency FromText(const std::string& text);

  int64_t Scaled() const { return scaled_; }
  // Whole cents, half to even (the run-time library's rounding).
  int64_t RoundedCents() const;
  // "1234,56" (two decimals, decimal comma, no grouping).
  std::string ToText() const;

  friend bool operator==(Currency a, Currency b) = default;
  friend auto operator<=>(Currency a, Currency b) = default;
  Currency operator+(Currency other) const { return Currency(scaled_ + other.scaled_); }
  Currency operator-(Currency other) const { return Currency(scaled_ - other.scaled_); }

 private:
  explicit Currency(int64_t scaled) : scaled_(scaled) {}
  int64_t scaled_ = 0;
};

// Shared machinery of the Oracle run-time functions: Oracle's decimal view
// of numbers (canonical text, rounding by decimal digits), UTF-8 code points
// and case, civil dates over day numbers, and reading arguments. No SQL
// function is defined here; functions_*.cpp define them.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace db::sqlite::ora {

// Raises EDatabaseError(message): the calling statement fails with it.
[[noreturn]] void Fail(const std::string& message);
[[noreturn]] void InvalidNumber();  // ORA-01722

// A number as Oracle's decimal: value = 0.d1d2d3... x 10^point, 15
// significant digits at most (what a double holds), no trailing zeros.
struct Decimal {
  bool negative = false;
  char digits[24] = {};
  int count = 0;  // 0: the value is zero
  int point = 0;
};
Decimal ToDecimal(double value);
double FromDecimal(const Decimal& d);
// Keeps `frac` digits after the point (negative: rounds to tens, hundreds...),
// rounding half away from zero or truncating.
void RoundDecimal(Decimal& d, int frac, bool truncate);

// The result of a decimal operation done in binary, rounded to the 15th
// significant digit of `scale` (the larger operand of a sum or difference,
// the result itself for a product or quotient), below which the binary
// error lies: 4.1 - 4 gives 0.1, 0.1 + 0.2 gives 0.3.
double DecimalResult(double value, double scale);

// Oracle's TO_CHAR(number) text: "457", "1.5", ".5", "-.25". Writes into
// `buf` (at least 64 bytes) and returns the text.
std::string_view NumberText(double value, char* buf);
std::string_view IntegerText(int64_t value, char* buf);

// Text to number the Oracle way: blanks around, sign, digits, one decimal
// point ("." or ","), exponent. nullopt when not a number.
std::optional<double> ParseNumber(std::string_view text);

// Arguments. A NULL (or empty text) argument gives false / nullopt.
// Numbers read as text use NumberText; `buf` holds that text (64 bytes).
bool ArgText(sqlite3_value* value, std::string_view& out, char* buf);
// Text is converted (ORA-01722 when not numeric).
std::optional<double> ArgNumber(sqlite3_value* value);
bool IsNullArg(sqlite3_value* value);
bool IsNumericArg(sqlite3_value* value);

// Result a number: integral values become INTEGER; an infinite one fails with
// ORA-01426 (numeric overflow).
void ResultNumber(sqlite3_context* ctx, double value);

// UTF-8 code points.
size_t CodePointCount(std::string_view text);
// Byte offset of the code point with 0-based index `index` (text.size() past the end).
size_t CodePointOffset(std::string_view text, size_t index);
char32_t NextCodePoint(std::string_view text, size_t& pos);
void AppendCodePoint(std::string& out, char32_t cp);
char32_t UpperCodePoint(char32_t cp);
char32_t LowerCodePoint(char32_t cp);

// Civil dates over TDateTime day numbers (days since 1899-12-30).
struct DateParts {
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
};
DateParts SplitDate(double date);  // rounded to the second
double MakeDate(const DateParts& parts);
int64_t DaysFromCivil(int year, int month, int day);  // relative to 1899-12-30
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
int DayOfWeek(double date);  // 1 = Sunday ... 7 = Saturday
int DayOfYear(const DateParts& parts);

// Reusable scratch text of the calling thread, to avoid allocation per row.
std::string& Scratch();

}  // namespace db::sqlite::ora

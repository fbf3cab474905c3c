// The system-utilities routines the system's code calls, under their own names
// and with the Brazilian format settings (decimal comma, thousands dot,
// "dd/mm/yyyy", "hh:nn:ss"): numbers and dates to text and back, text routines
// that count and cut by code points, and file-name helpers. Nothing here reads
// the machine's locale or time zone (except Now, which reads the local clock).
// Conversion failures raise EConvertError with a Portuguese message.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/rtl/datetime.h"
#include "platform/rtl/exceptions.h"

class Variant;

// ---- Format settings (fixed: Brazilian) --------------------------------------
inline constexpr char DecimalSeparator = ',';
inline constexpr char ThousandSeparator = '.';
inline constexpr char DateSeparator = '/';
inline constexpr char TimeSeparator = ':';
// Plain character constants: usable from static initializers of any unit.
inline constexpr const char* ShortDateFormat = "dd/mm/yyyy";
inline constexpr const char* LongTimeFormat = "hh:nn:ss";
inline constexpr const char* ShortTimeFormat = "hh:nn";
inline constexpr const char* LongDateFormat = "dddd, d' de 'mmmm' de 'yyyy";

// ---- Numbers -----------------------------------------------------------------
std::string IntToStr(int64_t value);
std::string IntToHex(int64_t value, int digits);
int64_t StrToInt(const std::string& text);  // EConvertError "'x' não é um valor inteiro válido"
int64_t StrToIntDef(const std::string& text, int64_t default_value);
bool TryStrToInt(const std::string& text, int64_t& value);
// Digits 0-9 only (blanks around allowed): no sign, no hexadecimal. For
// numbers typed by a person, such as keys on a command line.
bool TryDecimalWhole(const std::string& text, int64_t& value);

// Text of a float, up to 15 significant digits, decimal comma, no grouping:
// 1.5 -> "1,5", 3.0 -> "3", 1e20 -> "1E20", 1.5e-7 -> "1,5E-7".
std::string FloatToStr(double value);
// Same, with a dot as decimal point (for SQL literals, files, logs).
std::string FloatToStrPlain(double value);

// Text to float: decimal comma ("1234,56"; with a comma, dots group thousands:
// "1.234,56") or, without a comma, a decimal point ("1234.56"). Blanks around
// are ignored; an exponent "E5" is accepted.
double StrToFloat(const std::string& text);  // EConvertError
double StrToFloatDef(const std::string& text, double default_value);
bool TryStrToFloat(const std::string& text, double& value);
double StrToCurr(const std::string& text);
double StrToCurrDef(const std::string& text, double default_value);

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };
// ffFixed: `digits` decimals; ffNumber: same with thousands; ffCurrency: "R$ "
// prefix; ffGeneral: FloatToStr with `precision` digits; ffExponent: d,dddE+ddd.
std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits);

// Display masks: "0" forced digit, "#" optional digit, "." decimal point
// (printed ","), "," in the integer part turns on thousands grouping (printed
// "."), "E+"/"E-" scientific, up to three sections "positive;negative;zero",
// '...' and "..." literal text, anything else (including "%") printed as is.
// Rounds half away from zero at the mask's decimals. Empty mask: FloatToStr.
std::string FormatFloat(const std::string& mask, double value);
std::string FormatCurr(const std::string& mask, double value);
std::string CurrToStr(double value);

// Delphi's Format with the Brazilian settings: %d %u %s %f %n %e %g %x %m %%,
// with index ("%0:s"), flags "-", width and precision ("*" takes an argument).
std::string Format(const std::string& format, const std::vector<Variant>& args);

// Rounding as the run-time library does it: Round is banker's (half to even),
// like the FPU default; Trunc cuts toward zero.
int64_t Round(double value);
int64_t Trunc(double value);
double Frac(double value);
double Int(double value);
// Half away from zero at 10^digit (digit -2: two decimals), after reducing the
// value to 15 significant digits, so that 1.005 rounds to 1.01 as it prints.
double SimpleRoundTo(double value, int digit = -2);

// ---- Dates and times -----------------------------------------------------------
TDateTime EncodeDate(int year, int month, int day);  // EConvertError on an invalid date
TDateTime EncodeTime(int hour, int minute, int second, int msec);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int msec);
bool TryEncodeDate(int year, int month, int day, TDateTime& out);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& out);
// Decoding rounds the time to the millisecond; 23:59:59.9996 becomes the next day.
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec);
void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute,
                    int& second, int& msec);
TDateTime Now();
TDateTime Date();
TDateTime Time();
int DayOfWeek(TDateTime value);  // 1 = Sunday ... 7 = Saturday
bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);
int DaysInMonth(TDateTime value);
TDateTime IncMonth(TDateTime value, int months = 1);  // day clipped to the month's end
TDateTime IncDay(TDateTime value, int days = 1);
TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);
int YearOf(TDateTime value);
int MonthOf(TDateTime value);
int DayOf(TDateTime value);
int DaysBetween(TDateTime a, TDateTime b);  // whole days, absolute
TDateTime StartOfTheMonth(TDateTime value);
TDateTime EndOfTheMonth(TDateTime value);  // last day, 23:59:59.999

// Format specifiers: d dd ddd dddd ddddd dddddd, m mm mmm mmmm (minutes right
// after h/hh), yy yyyy, h hh, n nn, s ss, z zzz, t tt, am/pm a/p ampm, c,
// "/" and ":" separators, '...' and "..." literals. Day and month names are
// Portuguese. Empty format: "c".
std::string FormatDateTime(const std::string& format, TDateTime value);
std::string DateToStr(TDateTime value);      // "dd/mm/yyyy"
std::string TimeToStr(TDateTime value);      // "hh:nn:ss"
std::string DateTimeToStr(TDateTime value);  // "c": date, and time unless midnight

// "d/m/yyyy" (also "d/m/yy" and "d/m", this year); times "h:n[:s[.z]]".
TDateTime StrToDate(const std::string& text);  // EConvertError "'x' não é uma data válida"
TDateTime StrToTime(const std::string& text);  // EConvertError "'x' não é uma hora válida"
TDateTime StrToDateTime(const std::string& text);
TDateTime StrToDateDef(const std::string& text, TDateTime default_value);
TDateTime StrToDateTimeDef(const std::string& text, TDateTime default_value);
bool TryStrToDate(const std::string& text, TDateTime& value);
bool TryStrToTime(const std::string& text, TDateTime& value);
bool TryStrToDateTime(const std::string& text, TDateTime& value);
// "yyyy-mm-dd[(' '|'T')hh:nn[:ss[.zzz]]]", as engines store dates in text.
bool TryIsoStrToDateTime(const std::string& text, TDateTime& value);

// ---- Text (by code points) -------------------------------------------------------
int Length(const std::string& s);
std::string Copy(const std::string& s, int index, int count);  // 1-based
std::string Copy(const std::string& s, int index);             // to the end
int Pos(const std::string& sub, const std::string& s);  // 1-based, 0 = absent
int PosEx(const std::string& sub, const std::string& s, int offset = 1);
int AnsiPos(const std::string& sub, const std::string& s);
void Delete(std::string& s, int index, int count);
void Insert(const std::string& sub, std::string& s, int index);
std::string Trim(const std::string& s);  // removes characters <= ' '
std::string TrimLeft(const std::string& s);
std::string TrimRight(const std::string& s);
std::string UpperCase(const std::string& s);  // ASCII letters only
std::string LowerCase(const std::string& s);
std::string AnsiUpperCase(const std::string& s);  // ASCII and Latin-1 letters ("ç" -> "Ç")
std::string AnsiLowerCase(const std::string& s);
char32_t AnsiUpperChar(char32_t c);
char32_t AnsiLowerChar(char32_t c);
bool SameText(const std::string& a, const std::string& b);  // ASCII case-insensitive
int CompareText(const std::string& a, const std::string& b);
int CompareStr(const std::string& a, const std::string& b);
bool AnsiSameText(const std::string& a, const std::string& b);
int AnsiCompareText(const std::string& a, const std::string& b);
bool ContainsText(const std::string& text, const std::string& sub);
bool ContainsStr(const std::string& text, const std::string& sub);
bool StartsText(const std::string& prefix, const std::string& text);
bool EndsText(const std::string& suffix, const std::string& text);
std::string LeftStr(const std::string& s, int count);
std::string RightStr(const std::string& s, int count);
std::string MidStr(const std::string& s, int start, int count);
std::string StringOfChar(char32_t c, int count);
std::string StringOfChar(const std::string& c, int count);  // c is one character
std::string DupeString(const std::string& s, int count);
std::string QuotedStr(const std::string& s);  // 'it''s'
std::string AnsiDequotedStr(const std::string& s, char quote);
std::string ReverseString(const std::string& s);

enum TReplaceFlag { rfReplaceAll = 1, rfIgnoreCase = 2 };
class TReplaceFlags {
 public:
  TReplaceFlags() = default;
  TReplaceFlags(std::initializer_list<TReplaceFlag> flags) {
    for (TReplaceFlag f : flags) bits_ |= f;
  }
  TReplaceFlags(TReplaceFlag f) : bits_(f) {}
  bool Contains(TReplaceFlag f) const { return (bits_ & f) != 0; }

 private:
  int bits_ = 0;
};
// rfIgnoreCase compares as AnsiUpperCase does.
std::string StringReplace(const std::string& s, const std::string& old_pattern,
                          const std::string& new_pattern, TReplaceFlags flags);
std::string ReplaceStr(const std::string& s, const std::string& from, const std::string& to);
std::string ReplaceText(const std::string& s, const std::string& from, const std::string& to);

// ---- Files -------------------------------------------------------------------------
// Both '/' and '\' separate path parts (paths kept in the database may be Windows').
std::string ExtractFilePath(const std::string& file_name);  // with the final delimiter
std::string ExtractFileDir(const std::string& file_name);   // without it
std::string ExtractFileName(const std::string& file_name);
std::string ExtractFileExt(const std::string& file_name);  // ".txt", or ""
std::string ChangeFileExt(const std::string& file_name, const std::string& extension);
std::string IncludeTrailingPathDelimiter(const std::string& path);
std::string ExcludeTrailingPathDelimiter(const std::string& path);
bool FileExists(const std::string& file_name);
bool DirectoryExists(const std::string& dir);
bool ForceDirectories(const std::string& dir);
bool DeleteFile(const std::string& file_name);
std::string GetTempDir();  // with the final delimiter

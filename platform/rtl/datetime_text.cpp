// Dates and times as text: FormatDateTime with its specifiers and the
// Portuguese day and month names, DateToStr & co., and the StrToDate family
// ("dd/mm/yyyy", "hh:nn:ss") plus the ISO form engines keep dates in.
// Refuses malformed or impossible dates with EConvertError.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <string_view>

#include "platform/rtl/datetime_detail.h"
#include "platform/rtl/sysutils.h"

namespace {

// Turns TDateTime values into text and reads them back. Formatting splits the value once in
// Decompose, then AppendFormatted walks the mask and calls itself for specifiers that stand for
// another mask. Parsing runs the other way: ParseDatePart and ParseTimePart pick out digit groups
// with ReadNumber and leave the calendar and clock limits to TryEncodeDate and TryEncodeTime. The
// StrTo functions that throw or take a default are thin layers over the Try forms. DateSeparator
// and TimeSeparator serve both directions, so changing one alters what is printed and what is
// accepted.
const char* const kShortMonth[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                   "jul", "ago", "set", "out", "nov", "dez"};
const char* const kLongMonth[] = {"janeiro", "fevereiro", "março",    "abril",
                                  "maio",    "junho",     "julho",    "agosto",
                                  "setembro", "outubro",  "novembro", "dezembro"};
// Sunday comes first in both day tables, to match Parts::week_day.
const char* const kShortDay[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
const char* const kLongDay[] = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                                "quinta-feira", "sexta-feira",   "sábado"};

// A value wider than `width` comes out whole; the max with 0 keeps a negative count from turning
// into a huge string length.
std::string Pad(int value, int width) {
  const std::string digits = std::to_string(value);
  const int zeros = std::max(0, width - static_cast<int>(digits.size()));
  return std::string(zeros, '0') + digits;
}

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Only `s` is lowered, so `what` must be given in lower case. `i` must not pass the end of `s`, or
// the unsigned subtraction wraps.
bool StartsWithNoCase(std::string_view s, size_t i, std::string_view what) {
  if (s.size() - i < what.size()) return false;
  for (size_t k = 0; k < what.size(); ++k)
    if (Lower(s[i + k]) != what[k]) return false;
  return true;
}

// The am/pm marker at `i`, if any: its length and the texts it prints.
size_t AmPmAt(std::string_view f, size_t i, std::string& am, std::string& pm) {
  if (StartsWithNoCase(f, i, "am/pm")) {
    // The case of the first letter decides the case printed: "AM/PM" gives "PM", "am/pm" gives
    // "pm".
    const bool upper = f[i] == 'A';
    am = upper ? "AM" : "am", pm = upper ? "PM" : "pm";
    return 5;
  }
  if (StartsWithNoCase(f, i, "a/p")) {
    const bool upper = f[i] == 'A';
    am = upper ? "A" : "a", pm = upper ? "P" : "p";
    return 3;
  }
  if (StartsWithNoCase(f, i, "ampm")) {
    am = "AM", pm = "PM";
    return 4;
  }
  return 0;
}

// The hour is printed before the marker is reached, so its 12-hour form needs this look ahead.
// Quoted text is skipped: an "am/pm" inside quotes does not count.
bool HasAmPmAfter(std::string_view f, size_t i) {
  std::string am, pm;
  char quote = 0;
  for (; i < f.size(); ++i) {
    if (quote) {
      if (f[i] == quote) quote = 0;
    } else if (f[i] == '\'' || f[i] == '"') {
      quote = f[i];
    } else if (AmPmAt(f, i, am, pm)) {
      return true;
    }
  }
  return false;
}

// The day number and the millisecond of the day stay beside the split fields because "c" needs
// them to tell whether a date or a time is present.
struct Parts {
  int year, month, day, hour, minute, second, msec, week_day;
  int64_t day_number;
  int ms_of_day;
};

Parts Decompose(TDateTime value) {
  const rtl_detail::SplitTime split = rtl_detail::Split(value);
  Parts p{};
  rtl_detail::CivilFromDays(split.day, p.year, p.month, p.day);
  p.day_number = split.day;
  p.ms_of_day = split.ms;
  // For example, 45296789 ms gives hour 12, minute 34, second 56 and 789 ms.
  p.hour = split.ms / 3600000;
  p.minute = split.ms / 60000 % 60;
  p.second = split.ms / 1000 % 60;
  p.msec = split.ms % 1000;
  // Day 0, 1899-12-30, was a Saturday: (0 + 6) % 7 = 6. In C++ the remainder of a negative number
  // is negative, so the second + 7 keeps earlier days in range: day -8 gives -2, then 5, a Friday.
  p.week_day = static_cast<int>(((split.day + 6) % 7 + 7) % 7);  // 0 = Sunday
  return p;
}

void AppendFormatted(std::string& out, std::string_view f, const Parts& p, int depth) {
  // The format settings may themselves hold "c" or "ddddd"; without this limit such a mask would
  // call itself forever.
  if (depth > 2) return;  // "c" inside "ddddd" and so on: never deeper
  char last_token = 0;    // the last specifier, to read "m" after "h" as minutes
  size_t i = 0;
  // Counts how often the letter repeats from `i`, ignoring case.
  auto run = [&](char c) {
    size_t n = 0;
    while (i + n < f.size() && Lower(f[i + n]) == c) ++n;
    return n;
  };
  while (i < f.size()) {
    const char c = f[i];
    const char lc = Lower(c);
    std::string am, pm;
    if (c == '\'' || c == '"') {
      size_t end = f.find(c, i + 1);
      // An unclosed quote runs to the end of the mask; `i` then lands past the end and the loop
      // stops.
      if (end == std::string_view::npos) end = f.size();
      out.append(f.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    // Must come before the switch, which would print the "a" as a literal and read the "m" as a
    // month.
    if (const size_t len = AmPmAt(f, i, am, pm)) {
      out += p.hour < 12 ? am : pm;
      i += len;
      continue;
    }
    size_t n = 1;
    switch (lc) {
      case 'c':
        // A value with no day shows only its time and midnight shows only its date: 0.5 prints the
        // time alone, 2.0 the date alone. Zero has neither and prints as a date.
        if (p.day_number != 0 || p.ms_of_day == 0) AppendFormatted(out, ShortDateFormat, p, depth + 1);
        if (p.ms_of_day != 0) {
          if (p.day_number != 0) out += ' ';
          AppendFormatted(out, LongTimeFormat, p, depth + 1);
        }
        break;
      case 'd':
        n = run('d');
        if (n == 1) out += std::to_string(p.day);
        else if (n == 2) out += Pad(p.day, 2);
        else if (n == 3) out += kShortDay[p.week_day];
        else if (n == 4) out += kLongDay[p.week_day];
        else if (n == 5) AppendFormatted(out, ShortDateFormat, p, depth + 1);
        else AppendFormatted(out, LongDateFormat, p, depth + 1);
        break;
      case 'm':
        n = run('m');
        // In "hh:mm" the ':' leaves last_token at 'h', so "mm" prints minutes; in "dd/mm" it
        // prints the month.
        if (last_token == 'h') {
          out += n == 1 ? std::to_string(p.minute) : Pad(p.minute, 2);
          n = std::min<size_t>(n, 2);
        } else if (n == 1) out += std::to_string(p.month);
        else if (n == 2) out += Pad(p.month, 2);
        else if (n == 3) out += kShortMonth[p.month - 1];
        else out += kLongMonth[p.month - 1];
        break;
      case 'y':
        n = run('y');
        // For 2024, "y" and "yy" give "24", longer runs "2024".
        out += n <= 2 ? Pad(p.year % 100, 2) : Pad(p.year, 4);
        break;
      case 'h': {
        n = std::min<size_t>(run('h'), 2);
        int hour = p.hour;
        // On the 12-hour clock 0 becomes 12, 13 becomes 1 and 12 stays 12.
        if (HasAmPmAfter(f, i + n)) {
          hour %= 12;
          if (hour == 0) hour = 12;
        }
        out += n == 1 ? std::to_string(hour) : Pad(hour, 2);
        break;
      }
      case 'n':
        n = std::min<size_t>(run('n'), 2);
        out += n == 1 ? std::to_string(p.minute) : Pad(p.minute, 2);
        break;
      case 's':
        n = std::min<size_t>(run('s'), 2);
        out += n == 1 ? std::to_string(p.second) : Pad(p.second, 2);
        break;
      case 'z':
        n = std::min<size_t>(run('z'), 3);
        // 5 ms prints as "5" with "z" or "zz", and as "005" with "zzz".
        out += n < 3 ? std::to_string(p.msec) : Pad(p.msec, 3);
        break;
      case 't':
        n = std::min<size_t>(run('t'), 2);
        AppendFormatted(out, n == 1 ? ShortTimeFormat : LongTimeFormat, p, depth + 1);
        break;
      case '/':
      case ':':
      default:
        // '/' and ':' in a mask stand for the configured separators; quote them to print the
        // characters themselves.
        out += c == '/' ? DateSeparator : c == ':' ? TimeSeparator : c;
        i += 1;
        continue;  // separators and literals leave the last specifier as it was
    }
    last_token = lc;
    i += n;
  }
}

// Reads 1..max_digits digits at `i`.
bool ReadNumber(std::string_view s, size_t& i, int max_digits, int& value, int& digits) {
  // Stops after max_digits and leaves the rest unread, so the caller finds a digit where it wants
  // a separator and refuses "123/1/2024". `digits` tells "24" from "0024", which have the same
  // value.
  value = 0, digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && digits < max_digits) {
    value = value * 10 + (s[i++] - '0');
    ++digits;
  }
  return digits > 0;
}

int ExpandYear(int yy) {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&t, &local);
  const int this_year = local.tm_year + 1900;
  // Starts in the current century and shifts by 100 to land between 49 years back and 50 ahead. In
  // 2024, 74 gives 2074 and 75 gives 1975; in 2080, 30 gives 2130.
  int year = this_year / 100 * 100 + yy;
  if (year > this_year + 50) year -= 100;
  else if (year <= this_year - 50) year += 100;
  return year;
}

int ThisYear() { return YearOf(Now()); }

bool ParseDatePart(std::string_view s, TDateTime& out) {
  size_t i = 0;
  int day, month, year, digits;
  if (!ReadNumber(s, i, 2, day, digits) || i >= s.size() || s[i++] != DateSeparator) return false;
  if (!ReadNumber(s, i, 2, month, digits)) return false;
  // Day and month alone mean the current year.
  if (i == s.size()) return TryEncodeDate(ThisYear(), month, day, out);
  // `i` is still inside the text here, since its end was handled just above. The last test refuses
  // trailing characters.
  if (s[i++] != DateSeparator || !ReadNumber(s, i, 4, year, digits) || i != s.size()) return false;
  // `digits` now belongs to the year: only one or two typed digits are expanded, so "0024" stays
  // year 24.
  if (digits <= 2) year = ExpandYear(year);
  return TryEncodeDate(year, month, day, out);
}

bool ParseTimePart(std::string_view s, TDateTime& out) {
  size_t i = 0;
  int hour, minute, second = 0, msec = 0, digits;
  if (!ReadNumber(s, i, 2, hour, digits) || i >= s.size() || s[i++] != TimeSeparator) return false;
  if (!ReadNumber(s, i, 2, minute, digits)) return false;
  if (i < s.size() && s[i] == TimeSeparator) {
    ++i;
    if (!ReadNumber(s, i, 2, second, digits)) return false;
    // A fraction is read only after seconds, with either '.' or ',' whatever the decimal setting.
    if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
      ++i;
      if (!ReadNumber(s, i, 3, msec, digits)) return false;
      while (digits++ < 3) msec *= 10;  // ".5" is half a second
    }
  }
  return i == s.size() && TryEncodeTime(hour, minute, second, msec, out);
}

// Splits "date time" at the first blank run.
bool ParseDateTimeText(const std::string& text, TDateTime& out) {
  const std::string s = Trim(text);
  const size_t blank = s.find_first_of(" \t");
  TDateTime date = 0, time = 0;
  if (blank == std::string::npos) {
    // A single word may be a date or a time; the date is tried first.
    if (ParseDatePart(s, date)) return out = date, true;
    if (ParseTimePart(s, time)) return out = time, true;
    return false;
  }
  if (!ParseDatePart(std::string_view(s).substr(0, blank), date)) return false;
  if (!ParseTimePart(Trim(s.substr(blank)), time)) return false;
  // Before day 0 the time fraction counts away from zero: day -1 at 06:00 is -1.25, while adding
  // would give -0.75.
  out = date >= 0 ? date + time : date - time;
  return true;
}

}  // namespace

std::string FormatDateTime(const std::string& format, TDateTime value) {
  std::string out;
  // An empty mask behaves as "c".
  AppendFormatted(out, format.empty() ? std::string_view("c") : std::string_view(format),
                  Decompose(value), 0);
  return out;
}

std::string DateToStr(TDateTime value) { return FormatDateTime(ShortDateFormat, value); }
std::string TimeToStr(TDateTime value) { return FormatDateTime(LongTimeFormat, value); }
std::string DateTimeToStr(TDateTime value) { return FormatDateTime("c", value); }

bool TryStrToDate(const std::string& text, TDateTime& value) {
  // The whole text must be a date; one followed by a time is refused.
  return ParseDatePart(Trim(text), value);
}

bool TryStrToTime(const std::string& text, TDateTime& value) {
  return ParseTimePart(Trim(text), value);
}

bool TryStrToDateTime(const std::string& text, TDateTime& value) {
  return ParseDateTimeText(text, value);
}

TDateTime StrToDate(const std::string& text) {
  TDateTime value = 0;
  if (!TryStrToDate(text, value)) throw EConvertError("'" + text + "' não é uma data válida");
  return value;
}

TDateTime StrToTime(const std::string& text) {
  TDateTime value = 0;
  if (!TryStrToTime(text, value)) throw EConvertError("'" + text + "' não é uma hora válida");
  return value;
}

TDateTime StrToDateTime(const std::string& text) {
  TDateTime value = 0;
  if (!TryStrToDateTime(text, value)) throw EConvertError("'" + text + "' não é uma data válida");
  return value;
}

TDateTime StrToDateDef(const std::string& text, TDateTime default_value) {
  TDateTime value = 0;
  return TryStrToDate(text, value) ? value : default_value;
}

TDateTime StrToDateTimeDef(const std::string& text, TDateTime default_value) {
  TDateTime value = 0;
  return TryStrToDateTime(text, value) ? value : default_value;
}

bool TryIsoStrToDateTime(const std::string& raw, TDateTime& value) {
  const std::string s = Trim(raw);
  size_t i = 0;
  int year, month, day, digits;
  // Exactly four year digits and fixed hyphens are required, so DateSeparator has no effect on
  // this form.
  if (!ReadNumber(s, i, 4, year, digits) || digits != 4 || i >= s.size() || s[i++] != '-')
    return false;
  if (!ReadNumber(s, i, 2, month, digits) || i >= s.size() || s[i++] != '-') return false;
  if (!ReadNumber(s, i, 2, day, digits)) return false;
  TDateTime date = 0, time = 0;
  if (!TryEncodeDate(year, month, day, date)) return false;
  if (i < s.size()) {
    // The time is optional, but whatever follows the day must start with a blank or 'T'; this also
    // refuses a third day digit.
    if (s[i] != ' ' && s[i] != 'T') return false;
    if (!ParseTimePart(std::string_view(s).substr(i + 1), time)) return false;
  }
  value = date + time;
  return true;
}

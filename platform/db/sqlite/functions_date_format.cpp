// Oracle's date format models, both ways: TO_CHAR(date, model) and
// TO_DATE(text, model). Names are Portuguese (NLS_DATE_LANGUAGE = BRAZILIAN
// PORTUGUESE), the week starts on Sunday (territory BRAZIL). Elements outside
// the table below are refused with ORA-01821.
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/db/sqlite/functions.h"
#include "platform/db/sqlite/ora_support.h"

namespace db::sqlite {

namespace {

using namespace ora;

// Turns a date number into text by a format model, and text back into a date number. Both
// directions walk the model from left to right and recognise its elements with MatchElement over
// the one table kElements. FormatDateModel appends each element to the output as it meets it.
// ParseDateModel first collects the fields from the input and checks and combines them only after
// the whole model is used, because an element can change the meaning of an earlier one, as PM does
// for the hour. The name tables are indexed by month or weekday number minus 1.
const char* const kMonths[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                               "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
const char* const kMonthsShort[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                    "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
// Accepted when reading a month, never written.
const char* const kMonthsEnglish[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// Sunday comes first because DayOfWeek counts it as 1.
const char* const kDays[] = {"DOMINGO",      "SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA",
                             "QUINTA-FEIRA", "SEXTA-FEIRA",   "SÁBADO"};
const char* const kDaysShort[] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"};
// Both widths count characters, not bytes, as AppendName does when it pads.
constexpr size_t kMonthWidth = 9;  // FEVEREIRO
constexpr size_t kDayWidth = 13;   // SEGUNDA-FEIRA

// Spellings that behave alike share a value, such as HH and HH12; the spelling found in the model
// is used again only for letter case.
enum class El {
  Year4, Year3, Year2, Year1, RoundYear2, RoundYear4, Month, MonthName, MonthShort, Day, DayOfYear,
  WeekDay, DayName, DayShort, Hour24, Hour12, Minute, Second, SecondsOfDay, Meridian, MeridianDots,
  Julian, Quarter, WeekOfYear, WeekOfMonth, IsoWeek, Century, FillMode
};

struct ElementName {
  const char* text;
  El element;
  // Filled in by its initializer, so the table entries give just the text and the element.
  size_t length = std::char_traits<char>::length(text);
};

// Longest first where one name starts another.
constexpr ElementName kElements[] = {
    {"SYYYY", El::Year4},      {"YYYY", El::Year4},       {"RRRR", El::RoundYear4},
    {"YYY", El::Year3},        {"YY", El::Year2},         {"RR", El::RoundYear2},
    {"Y", El::Year1},          {"MONTH", El::MonthName},  {"MON", El::MonthShort},
    {"MM", El::Month},         {"MI", El::Minute},        {"DDD", El::DayOfYear},
    {"DAY", El::DayName},      {"DD", El::Day},           {"DY", El::DayShort},
    {"D", El::WeekDay},        {"HH24", El::Hour24},      {"HH12", El::Hour12},
    {"HH", El::Hour12},        {"SSSSS", El::SecondsOfDay}, {"SS", El::Second},
    {"A.M.", El::MeridianDots}, {"P.M.", El::MeridianDots}, {"AM", El::Meridian},
    {"PM", El::Meridian},      {"J", El::Julian},         {"Q", El::Quarter},
    {"WW", El::WeekOfYear},    {"IW", El::IsoWeek},       {"W", El::WeekOfMonth},
    {"CC", El::Century},       {"FM", El::FillMode},
};

// When writing, these characters are copied from the model; when reading, they are skipped in both
// model and input and need not agree.
bool IsSeparator(char c) {
  return c == '/' || c == '-' || c == ',' || c == '.' || c == ';' || c == ':' || c == ' ';
}

// Matches an element at `fmt[pos]`; returns its length (0: none).
size_t MatchElement(std::string_view fmt, size_t pos, El& element) {
  const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(fmt[pos])));
  // The first hit in table order wins, so an entry must stand before any shorter one that starts
  // it: with DD ahead of DDD, a day of the year would be read as a day and a stray D.
  for (const ElementName& e : kElements) {
    const size_t n = e.length;
    // The length test keeps the comparison below inside the model.
    if (e.text[0] != first || pos + n > fmt.size()) continue;
    bool same = true;
    for (size_t i = 0; i < n && same; ++i)
      same = std::toupper(static_cast<unsigned char>(fmt[pos + i])) == e.text[i];
    if (same) {
      element = e.element;
      return n;
    }
  }
  // `element` is left unset here, so callers must test for 0 before they use it.
  return 0;
}

[[noreturn]] void BadFormat() { ora::Fail("ORA-01821: date format not recognized"); }

// A name in the case the model's element is written in: MONTH, Month, month.
void AppendName(std::string& out, const char* name, std::string_view written, size_t width) {
  // The first two letters of the model's element decide the case of the whole name: MONTH gives
  // MARÇO, Month gives Março, month gives março. The tables hold capitals, so letters are only
  // ever lowered.
  const bool lower_first = std::islower(static_cast<unsigned char>(written[0]));
  const bool lower_rest = written.size() > 1 && std::islower(static_cast<unsigned char>(written[1]));
  std::string_view text = name;
  size_t count = 0;
  for (size_t pos = 0; pos < text.size(); ++count) {
    char32_t cp = NextCodePoint(text, pos);
    if (lower_first || (count > 0 && lower_rest)) cp = LowerCodePoint(cp);
    AppendCodePoint(out, cp);
  }
  // `count` is in code points, so MARÇO gets 4 spaces to reach 9 although its Ç takes two bytes in
  // UTF-8.
  for (; count < width; ++count) out += ' ';
}

void AppendNumber(std::string& out, int64_t value, int width, bool fill_mode) {
  char buf[24];
  const auto written = std::to_chars(buf, buf + sizeof buf, value);
  const int digits = static_cast<int>(written.ptr - buf);
  // Zeros fill up to `width`, which is a minimum and never shortens a value: 5 at width 2 is 05,
  // or 5 under FM.
  if (!fill_mode && digits < width) out.append(static_cast<size_t>(width - digits), '0');
  out.append(buf, static_cast<size_t>(digits));
}

int IsoWeek(double date) {
  // ISO 8601: week with the year's first Thursday is week 1; weeks start on Monday.
  const int monday_based = (DayOfWeek(date) + 5) % 7;  // 0 = Monday
  // The Thursday of the date's week decides which year the week belongs to. Friday 01/01/2021 has
  // monday_based 4, so its Thursday is 31/12/2020, day index 365, and the week is 365 / 7 + 1 =
  // 53.
  const double thursday = std::floor(date) - monday_based + 3;
  const DateParts t = SplitDate(thursday);
  return static_cast<int>((thursday - static_cast<double>(DaysFromCivil(t.year, 1, 1))) / 7) + 1;
}

}  // namespace

// Appends to `out` without clearing it. A refused model raises partway, with the earlier elements
// already appended.
void FormatDateModel(double date, std::string_view fmt, std::string& out) {
  const DateParts p = SplitDate(date);
  bool fill = false;
  for (size_t pos = 0; pos < fmt.size();) {
    const char c = fmt[pos];
    if (c == '"') {
      const size_t end = fmt.find('"', pos + 1);
      if (end == std::string_view::npos) BadFormat();
      // Quoted text is copied as it stands, without its quotes and without looking for elements in
      // it.
      out.append(fmt.substr(pos + 1, end - pos - 1));
      pos = end + 1;
      continue;
    }
    El el;
    const size_t n = MatchElement(fmt, pos, el);
    if (n == 0) {
      if (!IsSeparator(c)) BadFormat();
      out += c;
      ++pos;
      continue;
    }
    // Keeps the element as typed, since names and AM/PM follow its letter case.
    const std::string_view written = fmt.substr(pos, n);
    pos += n;
    // Midnight and noon both show as 12, and 13 shows as 1.
    const int hour12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
    switch (el) {
      // FM is a switch: a second one turns the padding back on for what follows.
      case El::FillMode: fill = !fill; break;
      case El::Year4: case El::RoundYear4: AppendNumber(out, p.year, 4, fill); break;
      case El::Year3: AppendNumber(out, p.year % 1000, 3, fill); break;
      case El::Year2: case El::RoundYear2: AppendNumber(out, p.year % 100, 2, fill); break;
      case El::Year1: AppendNumber(out, p.year % 10, 1, fill); break;
      case El::Month: AppendNumber(out, p.month, 2, fill); break;
      case El::MonthName: AppendName(out, kMonths[p.month - 1], written, fill ? 0 : kMonthWidth); break;
      case El::MonthShort: AppendName(out, kMonthsShort[p.month - 1], written, 0); break;
      case El::Day: AppendNumber(out, p.day, 2, fill); break;
      case El::DayOfYear: AppendNumber(out, DayOfYear(p), 3, fill); break;
      case El::WeekDay: AppendNumber(out, DayOfWeek(date), 1, fill); break;
      case El::DayName: AppendName(out, kDays[DayOfWeek(date) - 1], written, fill ? 0 : kDayWidth); break;
      case El::DayShort: AppendName(out, kDaysShort[DayOfWeek(date) - 1], written, 0); break;
      case El::Hour24: AppendNumber(out, p.hour, 2, fill); break;
      case El::Hour12: AppendNumber(out, hour12, 2, fill); break;
      case El::Minute: AppendNumber(out, p.minute, 2, fill); break;
      case El::Second: AppendNumber(out, p.second, 2, fill); break;
      case El::SecondsOfDay: AppendNumber(out, p.hour * 3600 + p.minute * 60 + p.second, 5, fill); break;
      case El::Meridian:
      case El::MeridianDots: {
        const bool lower = std::islower(static_cast<unsigned char>(written[0]));
        // The hour picks the text, not the model: AM in the model still writes PM at 15:00.
        const char* text = el == El::Meridian ? (p.hour < 12 ? "AM" : "PM") : (p.hour < 12 ? "A.M." : "P.M.");
        for (const char* c = text; *c; ++c) out += lower ? static_cast<char>(std::tolower(*c)) : *c;
        break;
      }
      case El::Julian:
        // ParseDateModel subtracts this same offset, so the two must change together.
        AppendNumber(out, DaysFromCivil(p.year, p.month, p.day) + 2415019, 7, fill);
        break;
      case El::Quarter: AppendNumber(out, (p.month - 1) / 3 + 1, 1, fill); break;
      // These weeks start on the weekday of 1 January, so days 1 to 7 are week 1 and day 8 opens
      // week 2. WeekOfMonth counts the same way from the 1st.
      case El::WeekOfYear: AppendNumber(out, (DayOfYear(p) - 1) / 7 + 1, 2, fill); break;
      case El::WeekOfMonth: AppendNumber(out, (p.day - 1) / 7 + 1, 1, fill); break;
      case El::IsoWeek: AppendNumber(out, IsoWeek(date), 2, fill); break;
      // A century ends with its round year: 2000 gives 20 and 2001 gives 21.
      case El::Century: AppendNumber(out, (p.year + 99) / 100, 2, fill); break;
    }
  }
}

namespace {

// Reads up to `max_digits` digits (and a sign for years); false at the end of input.
bool ReadNumber(std::string_view text, size_t& pos, int max_digits, int64_t& value, int& digits) {
  while (pos < text.size() && (IsSeparator(text[pos]) || text[pos] == '\t')) ++pos;
  // Leaves `value` and `digits` untouched. ParseDateModel skips the same characters and tests for
  // the end before each element, so it can ignore the result.
  if (pos >= text.size()) return false;
  value = 0;
  digits = 0;
  // Stopping at `max_digits` lets unseparated text work: 20240131 under YYYYMMDD splits into 2024,
  // 01 and 31. Fewer digits are accepted too, as in 1/2/2024.
  while (pos < text.size() && digits < max_digits && std::isdigit(static_cast<unsigned char>(text[pos]))) {
    value = value * 10 + (text[pos++] - '0');
    ++digits;
  }
  if (digits == 0)
    ora::Fail("ORA-01858: a non-numeric character was found where a numeric was expected");
  return true;
}

std::string ReadWord(std::string_view text, size_t& pos) {
  while (pos < text.size() && IsSeparator(text[pos])) ++pos;
  std::string word;
  while (pos < text.size()) {
    const unsigned char c = text[pos];
    // Bytes from 0x80 up belong to UTF-8 letters such as Ç, and the dot keeps A.M. in one word.
    if (!(std::isalpha(c) || c >= 0x80 || c == '.')) break;
    size_t next = pos;
    // Upper-casing here is what lets callers compare with the capitals in the tables.
    AppendCodePoint(word, UpperCodePoint(NextCodePoint(text, next)));
    pos = next;
  }
  return word;
}

// Takes a full or short name whichever of MONTH and MON the model has. The word must already be in
// capitals; 0 means unknown.
int MonthFromName(const std::string& word) {
  for (int m = 0; m < 12; ++m)
    if (word == kMonths[m] || word == kMonthsShort[m] || word == kMonthsEnglish[m]) return m + 1;
  // Also takes the name typed without its cedilla.
  if (word == "MARCO") return 3;
  return 0;
}

}  // namespace

// Fields the text leaves out get defaults: year and month from the clock, day 1, midnight.
// Failures are raised as Oracle errors and no partial date is returned.
double ParseDateModel(std::string_view text, std::string_view fmt, const DateClock& clock) {
  // The clock is read only when the text leaves the year or month out.
  std::optional<DateParts> today_parts;
  auto today = [&]() -> const DateParts& {
    // Kept after the first read, so a year and month both taken from the clock belong to the same
    // moment.
    if (!today_parts) today_parts = SplitDate(clock.now(clock.arg));
    return *today_parts;
  };
  // -1 marks a field as not given; it cannot clash with input, because ReadNumber builds values
  // from digits alone.
  int64_t year = -1, month = -1, day = 1, hour = 0, minute = 0, second = 0;
  int64_t julian = -1, day_of_year = -1;
  bool hour12 = false, pm = false, meridian = false;
  size_t in = 0;
  for (size_t pos = 0; pos < fmt.size();) {
    const char c = fmt[pos];
    if (c == '"') {
      const size_t end = fmt.find('"', pos + 1);
      if (end == std::string_view::npos) BadFormat();
      // Quoted text of the model is skipped in the input when it is there.
      std::string_view literal = fmt.substr(pos + 1, end - pos - 1);
      while (!literal.empty() && IsSeparator(literal.front())) literal.remove_prefix(1);
      while (!literal.empty() && IsSeparator(literal.back())) literal.remove_suffix(1);
      // Looks ahead on a copy of the position, so the input stays where it was when the literal is
      // absent.
      size_t probe = in;
      while (probe < text.size() && IsSeparator(text[probe])) ++probe;
      bool same = probe + literal.size() <= text.size();
      for (size_t i = 0; same && i < literal.size(); ++i)
        same = std::toupper(static_cast<unsigned char>(text[probe + i])) ==
               std::toupper(static_cast<unsigned char>(literal[i]));
      if (same) in = probe + literal.size();
      pos = end + 1;
      continue;
    }
    El el;
    const size_t n = MatchElement(fmt, pos, el);
    if (n == 0) {
      if (!IsSeparator(c)) BadFormat();
      // A separator in the model consumes no input. 31-01-2024 and 31012024 therefore both fit
      // DD/MM/YYYY.
      ++pos;
      continue;
    }
    pos += n;
    while (in < text.size() && (IsSeparator(text[in]) || text[in] == '\t')) ++in;
    // The input has run out, so the rest of the model is scanned from this element on. 31/01/2024
    // under DD/MM/YYYY HH24:MI:SS passes with midnight, while 31/01 under DD/MM/YYYY raises
    // ORA-01840.
    if (in >= text.size()) {
      // A missing time keeps midnight; a missing part of the date is an error.
      for (size_t rest = pos - n; rest < fmt.size();) {
        El later;
        const size_t m = MatchElement(fmt, rest, later);
        if (m == 0) {
          // Separators and quoted characters that match no element are stepped over one at a time.
          ++rest;
          continue;
        }
        rest += m;
        if (later != El::FillMode && later != El::Hour24 && later != El::Hour12 &&
            later != El::Minute && later != El::Second && later != El::SecondsOfDay &&
            later != El::Meridian && later != El::MeridianDots)
          ora::Fail("ORA-01840: input value not long enough for date format");
      }
      // Leaves the model loop, but the checks after it still run. An HH12 that was never read has
      // not set hour12, so the default hour 0 is not refused.
      break;
    }
    int64_t value = 0;
    int digits = 0;
    switch (el) {
      case El::FillMode: break;
      case El::Year4: case El::RoundYear4: case El::RoundYear2: case El::Year2:
      case El::Year3: case El::Year1: {
        const int max = el == El::Year2 || el == El::RoundYear2 ? (el == El::RoundYear2 ? 4 : 2)
                        : el == El::Year3 ? 3 : el == El::Year1 ? 1 : 4;
        // RR may take four digits, so 1998 is read whole and stands as written.
        ReadNumber(text, in, el == El::RoundYear4 ? 4 : max, value, digits);
        if ((el == El::RoundYear2 || el == El::RoundYear4) && digits <= 2) {
          // RR: the century that puts the year nearest to the current one.
          const int64_t century = today().year / 100 * 100, current = today().year % 100;
          value += century;
          // With a current year of 2024, 30 stays 2030 and 98 goes from 2098 back to 1998. In
          // 1998, 05 would go from 1905 on to 2005.
          if (value % 100 < 50 && current >= 50) value += 100;
          else if (value % 100 >= 50 && current < 50) value -= 100;
        } else if (digits < 4 && el != El::Year4 && el != El::RoundYear4) {
          // Puts the missing leading digits of the current year in front: in 2024, YY with 19
          // gives 2019 and Y with 3 gives 2023. YYYY is not completed, so 24 there means the year
          // 24.
          const int64_t scale = el == El::Year3 ? 1000 : el == El::Year1 ? 10 : 100;
          value += today().year / scale * scale;
        }
        year = value;
        break;
      }
      case El::Month: ReadNumber(text, in, 2, month, digits); break;
      case El::MonthName: case El::MonthShort: {
        month = MonthFromName(ReadWord(text, in));
        if (month == 0) ora::Fail("ORA-01843: not a valid month");
        break;
      }
      case El::Day: ReadNumber(text, in, 2, day, digits); break;
      case El::DayOfYear: ReadNumber(text, in, 3, day_of_year, digits); break;
      // The weekday, as number or name, is read past and has no effect on the result.
      case El::WeekDay: ReadNumber(text, in, 1, value, digits); break;
      case El::DayName: case El::DayShort: ReadWord(text, in); break;
      case El::Hour24: ReadNumber(text, in, 2, hour, digits); break;
      // The range and AM/PM are settled after the loop, since the marker may stand before or after
      // the hour.
      case El::Hour12: ReadNumber(text, in, 2, hour, digits); hour12 = true; break;
      case El::Minute: ReadNumber(text, in, 2, minute, digits); break;
      case El::Second: ReadNumber(text, in, 2, second, digits); break;
      case El::SecondsOfDay:
        ReadNumber(text, in, 5, value, digits);
        // For example 45296 becomes 12:34:56. A value of 86400 gives hour 24, which the check
        // below refuses.
        hour = value / 3600, minute = value / 60 % 60, second = value % 60;
        break;
      case El::Meridian: case El::MeridianDots: {
        const std::string word = ReadWord(text, in);
        meridian = true;
        // Either spelling is accepted for either element: P.M. in the text fits AM in the model.
        pm = word == "PM" || word == "P.M.";
        if (!pm && word != "AM" && word != "A.M.")
          ora::Fail("ORA-01855: AM/A.M. or PM/P.M. required");
        break;
      }
      case El::Julian: ReadNumber(text, in, 7, julian, digits); break;
      // These can be written from a date but are refused when reading.
      case El::Quarter: case El::WeekOfYear: case El::WeekOfMonth: case El::IsoWeek: case El::Century:
        ora::Fail("ORA-01820: format code cannot appear in date input format");
    }
  }
  while (in < text.size() && (text[in] == ' ' || text[in] == '\t')) ++in;
  // Only trailing spaces and tabs may remain: 31/01/2024 10:00 under DD/MM/YYYY is refused.
  if (in < text.size())
    ora::Fail("ORA-01830: date format picture ends before converting entire input string");
  if (hour12 || meridian) {
    // Must come before the conversion below, which produces hours outside 1 to 12.
    if (hour12 && (hour < 1 || hour > 12)) ora::Fail("ORA-01849: hour must be between 1 and 12");
    // 3 PM becomes 15 and 12 PM stays 12, while 12 AM becomes 0. An HH12 hour without a marker
    // counts as AM.
    if (pm && hour < 12) hour += 12;
    if (!pm && hour == 12) hour = 0;
  }
  if (hour > 23) ora::Fail("ORA-01850: hour must be between 0 and 23");
  if (minute > 59) ora::Fail("ORA-01851: minutes must be between 0 and 59");
  if (second > 59) ora::Fail("ORA-01852: seconds must be between 0 and 59");
  // A text with just a time, 10:30 under HH24:MI, therefore falls on the first day of the current
  // month.
  if (year < 0) year = today().year;
  if (month < 0) month = today().month;
  // Checked before the year goes into the calendar functions below.
  if (year < 1 || year > 9999) ora::Fail("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
  const double time = (hour * 3600 + minute * 60 + second) / 86400.0;
  // A Julian day decides the date alone; the year, month and day read beside it are dropped, but
  // the time is still added.
  if (julian >= 0) return static_cast<double>(julian - 2415019) + time;
  // A day of the year takes precedence over month and day. Day 1 is 1 January, hence the minus 1
  // in the sum.
  if (day_of_year >= 0) {
    if (day_of_year < 1 || day_of_year > (IsLeapYear(static_cast<int>(year)) ? 366 : 365))
      ora::Fail("ORA-01848: day of year must be between 1 and 365 (366 for leap year)");
    return static_cast<double>(DaysFromCivil(static_cast<int>(year), 1, 1) + day_of_year - 1) + time;
  }
  // Must precede the day check, which passes the month to DaysInMonth.
  if (month < 1 || month > 12) ora::Fail("ORA-01843: not a valid month");
  if (day < 1 || day > DaysInMonth(static_cast<int>(year), static_cast<int>(month)))
    ora::Fail("ORA-01847: day of month must be between 1 and last day of month");
  return static_cast<double>(DaysFromCivil(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day))) + time;
}

}  // namespace db::sqlite

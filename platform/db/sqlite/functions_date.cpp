// Oracle's date functions over REAL day numbers: SYSDATE, TO_CHAR of a date,
// TO_DATE, TRUNC and ROUND of dates, ADD_MONTHS, LAST_DAY, MONTHS_BETWEEN.
// The session's date format is 'DD/MM/YYYY'; SYSDATE is the session's fixed
// clock (tests) or the local wall clock, to the second.
#include <cmath>
#include <ctime>

#include "platform/db/sqlite/functions.h"
#include "platform/db/sqlite/ora_support.h"
#include "platform/db/sqlite/sqlite_values.h"

namespace db::sqlite {

namespace {

using namespace ora;

// Implements the SQL functions that compute on dates held as a double: whole days, plus the time
// of day as a fraction. Each one reads its arguments, splits the number into calendar fields,
// changes those and joins them again, so the time of day survives unless a function cuts it off.
// Null dates come back as null. TruncDate does the work for both truncation and rounding, while
// text conversion goes through FormatDateModel and ParseDateModel. Now supplies the session's
// clock to Sysdate and, through a callback, to ToDate.
double Now(sqlite3_context* ctx) {
  const SessionState& session = ConnectionOf(ctx).Session();
  if (session.fixed_clock) return *session.fixed_clock;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  DateParts p;
  // tm counts years from 1900 and months from 0, while DateParts holds the full year and months
  // from 1.
  p.year = local.tm_year + 1900;
  p.month = local.tm_mon + 1;
  p.day = local.tm_mday;
  p.hour = local.tm_hour;
  p.minute = local.tm_min;
  p.second = local.tm_sec;
  return MakeDate(p);
}

// The unit of TRUNC/ROUND, trimmed and upper-cased into `buf` (no allocation).
std::string_view UpperTrim(std::string_view text, char (&buf)[16]) {
  // The result is a view into `buf`, so the caller's array must outlive it.
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  // Limits the trimmed unit to 15 characters, so the copy below cannot run past the 16-byte
  // buffer. Longer text gets the same error as an unknown unit.
  if (e - b >= sizeof buf) ora::Fail("ORA-01821: date format not recognized");
  size_t n = 0;
  for (size_t i = b; i < e; ++i)
    buf[n++] = static_cast<char>(text[i] >= 'a' && text[i] <= 'z' ? text[i] - 'a' + 'A' : text[i]);
  return {buf, n};
}

void Sysdate(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_double(ctx, Now(ctx)); }

void ToCharDate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (IsNullArg(argv[0])) return sqlite3_result_null(ctx);
  // A value that is not numeric is handed back unchanged rather than parsed as a date.
  if (!IsNumericArg(argv[0])) return sqlite3_result_value(ctx, argv[0]);
  char buf[64];
  std::string_view fmt = "DD/MM/YYYY";
  if (argc > 1 && !ArgText(argv[1], fmt, buf)) fmt = "DD/MM/YYYY";
  std::string& out = Scratch();
  FormatDateModel(sqlite3_value_double(argv[0]), fmt, out);
  ResultText(ctx, out);
}

void ToDate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (IsNullArg(argv[0])) return sqlite3_result_null(ctx);
  // A number already is a date here, so it passes through and the format is ignored.
  if (IsNumericArg(argv[0])) return sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
  char buf[64], fbuf[64];
  // The default model includes the time, yet a text with the date alone also fits: ParseDateModel
  // keeps midnight when the input ends before the time elements.
  std::string_view text, fmt = "DD/MM/YYYY HH24:MI:SS";
  ArgText(argv[0], text, buf);
  if (argc > 1 && !ArgText(argv[1], fmt, fbuf)) fmt = "DD/MM/YYYY HH24:MI:SS";
  // The lambda captures nothing, which lets it convert to the plain function pointer in DateClock;
  // the context travels through `arg` instead.
  const DateClock clock{[](void* arg) { return Now(static_cast<sqlite3_context*>(arg)); }, ctx};
  sqlite3_result_double(ctx, ParseDateModel(text, fmt, clock));
}

template <bool kRound>
void RoundDate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  auto date = ArgNumber(argv[0]);
  if (!date) return sqlite3_result_null(ctx);
  char buf[64];
  std::string_view unit = "DD";
  // A null unit makes the result null, unlike the two conversions above, where a null format falls
  // back to the default.
  if (argc > 1 && !ArgText(argv[1], unit, buf)) return sqlite3_result_null(ctx);
  sqlite3_result_double(ctx, TruncDate(*date, unit, kRound));
}

void AddMonths(sqlite3_context* ctx, int, sqlite3_value** argv) {
  auto date = ArgNumber(argv[0]);
  auto months = ArgNumber(argv[1]);
  if (!date || !months) return sqlite3_result_null(ctx);
  DateParts p = SplitDate(*date);
  // Taken before the month changes: a date on the last day of its month must land on the last day
  // of the target month, so 28/02/2023 plus 1 gives 31/03/2023.
  const bool last_day = p.day == DaysInMonth(p.year, p.month);
  // Counts months from year 0, so year carries come out of one division. January 2024 plus 1 is
  // 24289, which gives year 2024 and remainder 1, February. A fractional month count is cut toward
  // zero.
  const int64_t total = int64_t{p.year} * 12 + (p.month - 1) + static_cast<int64_t>(std::trunc(*months));
  p.year = static_cast<int>(total / 12);
  p.month = static_cast<int>(total % 12) + 1;
  // Must precede DaysInMonth: a negative total leaves a month outside 1 to 12, and this check
  // stops it because the year is then below 1.
  if (p.year < 1 || p.year > 9999) ora::Fail("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
  const int days = DaysInMonth(p.year, p.month);
  if (last_day || p.day > days) p.day = days;
  sqlite3_result_double(ctx, MakeDate(p));
}

void LastDay(sqlite3_context* ctx, int, sqlite3_value** argv) {
  auto date = ArgNumber(argv[0]);
  if (!date) return sqlite3_result_null(ctx);
  DateParts p = SplitDate(*date);
  p.day = DaysInMonth(p.year, p.month);
  sqlite3_result_double(ctx, MakeDate(p));
}

void MonthsBetween(sqlite3_context* ctx, int, sqlite3_value** argv) {
  auto a = ArgNumber(argv[0]);
  auto b = ArgNumber(argv[1]);
  if (!a || !b) return sqlite3_result_null(ctx);
  const DateParts pa = SplitDate(*a), pb = SplitDate(*b);
  const double months = (pa.year - pb.year) * 12.0 + (pa.month - pb.month);
  const bool both_last = pa.day == DaysInMonth(pa.year, pa.month) && pb.day == DaysInMonth(pb.year, pb.month);
  // Equal days, or two month ends, give a whole number and the time of day is ignored.
  if (pa.day == pb.day || both_last) return ResultNumber(ctx, months);
  const double seconds_a = pa.hour * 3600 + pa.minute * 60 + pa.second;
  const double seconds_b = pb.hour * 3600 + pb.minute * 60 + pb.second;
  const double days = (pa.day - pb.day) + (seconds_a - seconds_b) / 86400.0;
  // The remainder counts in months of 31 days whatever the real length: 15 March against 1
  // February, both at midnight, is 1 + 14/31. When the first day number is smaller the fraction is
  // negative and reduces the whole months.
  sqlite3_result_double(ctx, months + days / 31.0);
}

// The boolean is the deterministic flag, false for the two functions that can read the clock.
constexpr FunctionDef kDateFunctions[] = {
    {"ora_sysdate", 0, 0, false, Guarded<Sysdate>},
    {"ora_to_char_date", 1, 2, true, Guarded<ToCharDate>},
    {"ora_to_date", 1, 2, false, Guarded<ToDate>},  // defaults come from the clock
    {"ora_trunc_date", 1, 2, true, Guarded<RoundDate<false>>},
    {"ora_round_date", 1, 2, true, Guarded<RoundDate<true>>},
    {"ora_add_months", 2, 2, true, Guarded<AddMonths>},
    {"ora_last_day", 1, 1, true, Guarded<LastDay>},
    {"ora_months_between", 2, 2, true, Guarded<MonthsBetween>},
};

}  // namespace

// Cuts a date to the start of its unit, or with `round` moves it to the nearer start. An empty
// unit means the day.
double TruncDate(double date, std::string_view fmt, bool round) {
  char buf[16];
  const std::string_view unit = UpperTrim(fmt, buf);
  DateParts p = SplitDate(date);
  const double day = static_cast<double>(DaysFromCivil(p.year, p.month, p.day));
  if (unit.empty() || unit == "DD" || unit == "DDD" || unit == "J")
    return round && p.hour >= 12 ? day + 1 : day;
  if (unit == "MM" || unit == "MON" || unit == "MONTH" || unit == "RM") {
    double first = static_cast<double>(DaysFromCivil(p.year, p.month, 1));
    // Rounds up from the 16th, whatever the length of the month, by adding the month's days to
    // reach the next first.
    if (round && p.day >= 16) first += DaysInMonth(p.year, p.month);
    return first;
  }
  if (unit == "YYYY" || unit == "YEAR" || unit == "SYYYY" || unit == "SYEAR" || unit == "YYY" ||
      unit == "YY" || unit == "Y" || unit == "RRRR" || unit == "RR")
    return static_cast<double>(DaysFromCivil(p.year + (round && p.month >= 7 ? 1 : 0), 1, 1));
  if (unit == "Q") {
    const int first_month = (p.month - 1) / 3 * 3 + 1;
    // The middle of a quarter is the 16th of its second month: 15 May rounds to 1 April, 16 May to
    // 1 July.
    const bool up = round && (p.month > first_month + 1 || (p.month == first_month + 1 && p.day >= 16));
    int year = p.year, month = first_month + (up ? 3 : 0);
    // Rounding up from the fourth quarter gives month 13, which becomes January of the next year.
    if (month > 12) month -= 12, ++year;
    return static_cast<double>(DaysFromCivil(year, month, 1));
  }
  // The carry needs no special case: 23:45 rounds to 24/24, which is midnight of the next day.
  if (unit == "HH" || unit == "HH12" || unit == "HH24")
    return day + (p.hour + (round && p.minute >= 30 ? 1 : 0)) / 24.0;
  if (unit == "MI")
    return day + (p.hour * 60 + p.minute + (round && p.second >= 30 ? 1 : 0)) / 1440.0;
  if (unit == "D" || unit == "DY" || unit == "DAY" || unit == "IW" || unit == "WW" || unit == "W") {
    double start_weekday;  // 1 = Sunday ... 7 = Saturday
    if (unit == "IW") start_weekday = 2;
    else if (unit == "WW") start_weekday = DayOfWeek(static_cast<double>(DaysFromCivil(p.year, 1, 1)));
    else if (unit == "W") start_weekday = DayOfWeek(static_cast<double>(DaysFromCivil(p.year, p.month, 1)));
    else start_weekday = 1;
    // Half a week added before cutting turns truncation into rounding to the nearer week start.
    const double moment = round ? date + 3.5 : date;
    // The small term keeps a midnight stored a hair below its whole number from falling to the
    // previous day.
    const double base = std::floor(moment + 1e-9);
    // Days since the week began, 0 to 6; adding 7 keeps the remainder from going negative. For IW,
    // a Sunday gives (1 - 2 + 7) % 7 = 6, back to Monday.
    const int back = (DayOfWeek(base) - static_cast<int>(start_weekday) + 7) % 7;
    return base - back;
  }
  ora::Fail("ORA-01821: date format not recognized");
}

void RegisterDateFunctions(SqliteConnection& conn) {
  RegisterFunctionTable(conn, kDateFunctions, std::size(kDateFunctions));
}

}  // namespace db::sqlite

// Calendar arithmetic of TDateTime: days since 1899-12-30 <-> year, month,
// day (proleptic Gregorian, years 1..9999), time of day rounded to the
// millisecond, and the date routines built on them (IncMonth, DayOfWeek...).
// Text forms are in datetime_text.cpp. No time zone enters here but Now's.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/rtl/datetime_detail.h"
#include "platform/rtl/sysutils.h"

namespace rtl_detail {

namespace {
// Converts between TDateTime, a double counting days with the time of day as its fraction, and
// calendar fields. Encoding checks the fields and then goes through DayNumber; decoding goes
// through Split, which separates day and milliseconds, and CivilFromDays, which undoes DayNumber.
// For days before zero the time is subtracted from the date instead of added, so code that puts a
// date and a time together must look at the sign.
constexpr int64_t kUnixEpochDay = 25569;  // 1970-01-01 as TDateTime

// Counts years from March, which puts the leap day at the end of the year, and groups them in eras
// of 400 years or 146097 days. For 1970-01-01 the year becomes 1969: era 4, year 369 of the era,
// day 306 of the year, so 584388 + 135080 - 719468 = 0.
int64_t DaysFromCivil(int64_t y, int m, int d) {  // days since 1970-01-01
  y -= m <= 2;
  // Integer division truncates toward zero; subtracting 399 first makes it round down for negative
  // years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}
}  // namespace

void CivilFromDays(int64_t day, int& year, int& month, int& dom) {
  int64_t z = day - kUnixEpochDay + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // The corrections take out the leap days before dividing by 365. The last term matters on the
  // final day of an era: for doe 146096 it gives 145999 / 365 = 399, where 146000 would give year
  // 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  dom = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts months from March as 0, so 10 and 11 are January and February, which belong to the
  // next calendar year; the year below gets its extra 1 for them.
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

int64_t DayNumber(int year, int month, int day) {
  return DaysFromCivil(year, month, day) + kUnixEpochDay;
}

SplitTime Split(TDateTime value) {
  constexpr double kMsPerDay = 86400000.0;
  SplitTime out;
  // Checked before any rounding, because llround has no defined result for NaN, infinity or values
  // too large for its type.
  if (!std::isfinite(value) || std::fabs(value) > 3.0e6)
    throw EConvertError("Data fora do intervalo válido: " + FloatToStr(value));
  if (value >= 0) {
    // Rounding the whole value before splitting lets a time just short of midnight carry into the
    // day: 1.999999999 gives 172800000 ms, which is day 2 at 0 ms.
    const int64_t total = std::llround(value * kMsPerDay);
    out.day = total / 86400000;
    out.ms = static_cast<int>(total % 86400000);
  } else {
    // Before 1899-12-30 the fraction still counts forward from midnight.
    out.day = static_cast<int64_t>(std::trunc(value));
    // The size of the fraction is the time: -1.25 is day -1 with 0.25 of a day, 21600000 ms or
    // 06:00.
    int64_t ms = std::llround((out.day - value) * kMsPerDay);
    if (ms >= 86400000) --out.day, ms -= 86400000;
    out.ms = static_cast<int>(ms);
  }
  return out;
}

}  // namespace rtl_detail

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInAMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is tested before it indexes the table; a month outside 1 to 12 yields 0 instead of
  // an exception.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Leaves out untouched when it returns false. The month is tested before DaysInAMonth is asked for
// the last valid day, so 29 February passes in 2000 but not in 1900.
bool TryEncodeDate(int year, int month, int day, TDateTime& out) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInAMonth(year, month))
    return false;
  out = static_cast<double>(rtl_detail::DayNumber(year, month, day));
  return true;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& out) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      msec < 0 || msec > 999)
    return false;
  // The 60.0 makes the arithmetic floating-point from the start, so no integer division drops the
  // fraction: 06:00 gives 21600000 / 86400000 = 0.25.
  out = (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec) / 86400000.0;
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime out = 0;
  if (!TryEncodeDate(year, month, day, out))
    throw EConvertError("Data inválida: " + std::to_string(day) + "/" + std::to_string(month) +
                        "/" + std::to_string(year));
  return out;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
  TDateTime out = 0;
  if (!TryEncodeTime(hour, minute, second, msec, out))
    throw EConvertError("Hora inválida: " + std::to_string(hour) + ":" + std::to_string(minute) +
                        ":" + std::to_string(second) + "." + std::to_string(msec));
  return out;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                         int msec) {
  const TDateTime date = EncodeDate(year, month, day);
  const TDateTime time = EncodeTime(hour, minute, second, msec);
  // Mirrors Split: 1899-12-29 at 06:00 is -1 - 0.25 = -1.25, whereas adding would give -0.75,
  // which decodes as day 0 at 18:00.
  return date >= 0 ? date + time : date - time;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
  rtl_detail::CivilFromDays(rtl_detail::Split(value).day, year, month, day);
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec) {
  // Works from milliseconds already rounded by Split, so no field can reach 60 through rounding:
  // 45296789 gives 12, 34, 56 and 789.
  const int ms = rtl_detail::Split(value).ms;
  hour = ms / 3600000;
  minute = ms / 60000 % 60;
  second = ms / 1000 % 60;
  msec = ms % 1000;
}

void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& minute,
                    int& second, int& msec) {
  DecodeDate(value, year, month, day);
  DecodeTime(value, hour, minute, second, msec);
}

TDateTime Now() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t secs = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
  std::tm local{};
  localtime_r(&secs, &local);
  // tm_year counts from 1900 and tm_mon from 0. A leap second reported as 60 is held at 59, since
  // EncodeTime would raise EConvertError for it.
  return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
         EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59),
                    static_cast<int>(ms.count()));
}

TDateTime Date() { return DateOf(Now()); }

TDateTime Time() { return TimeOf(Now()); }

int DayOfWeek(TDateTime value) {
  const int64_t day = rtl_detail::Split(value).day;  // day 0 was a Saturday
  // Returns 1 for Sunday to 7 for Saturday. The extra + 7 turns the negative remainder of days
  // before zero into a valid one; day 2, 1900-01-01, gives 8 % 7 + 1 = 2, a Monday.
  return static_cast<int>(((day + 6) % 7 + 7) % 7) + 1;
}

int DaysInMonth(TDateTime value) {
  int y, m, d;
  DecodeDate(value, y, m, d);
  return DaysInAMonth(y, m);
}

TDateTime IncMonth(TDateTime value, int months) {
  int y, m, d;
  DecodeDate(value, y, m, d);
  // Numbers the months in one sequence so that year changes need no special case: January 2024 is
  // 24288, and one month less, 24287, splits into year 2023 and month 12.
  int64_t index = static_cast<int64_t>(y) * 12 + (m - 1) + months;
  y = static_cast<int>(index / 12);
  m = static_cast<int>(index % 12) + 1;
  // The day is held to the length of the target month, so 31 January 2024 plus one month is 29
  // February. Going back a month then gives 29 January, not the 31st.
  d = std::min(d, DaysInAMonth(y, m));
  // Raises EConvertError when the shift leaves the years 1 to 9999.
  const TDateTime date = EncodeDate(y, m, d);
  const TDateTime time = TimeOf(value);
  return date >= 0 ? date + time : date - time;
}

TDateTime IncDay(TDateTime value, int days) { return value + days; }

// Goes through Split rather than truncating, so a value within half a millisecond of the next
// midnight gives that next day, in step with TimeOf.
TDateTime DateOf(TDateTime value) { return static_cast<double>(rtl_detail::Split(value).day); }

TDateTime TimeOf(TDateTime value) { return rtl_detail::Split(value).ms / 86400000.0; }

int YearOf(TDateTime value) {
  int y, m, d;
  DecodeDate(value, y, m, d);
  return y;
}

int MonthOf(TDateTime value) {
  int y, m, d;
  DecodeDate(value, y, m, d);
  return m;
}

int DayOf(TDateTime value) {
  int y, m, d;
  DecodeDate(value, y, m, d);
  return d;
}

int DaysBetween(TDateTime a, TDateTime b) {
  // Counts full 24-hour spans, not changes of date: 23:00 to 01:00 the next day is 0. The added
  // half millisecond keeps a difference that rounding left just under a whole number from losing a
  // day.
  return static_cast<int>(std::trunc(std::fabs(a - b) + 0.5 / 86400000.0));
}

TDateTime StartOfTheMonth(TDateTime value) {
  int y, m, d;
  DecodeDate(value, y, m, d);
  // The first exists in every month, so no clamping is needed; the time of day is dropped.
  return EncodeDate(y, m, 1);
}

TDateTime EndOfTheMonth(TDateTime value) {
  int y, m, d;
  DecodeDate(value, y, m, d);
  return EncodeDate(y, m, DaysInAMonth(y, m)) + EncodeTime(23, 59, 59, 999);
}

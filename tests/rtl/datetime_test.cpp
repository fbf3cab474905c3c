// Dates and times: the day count since 1899-12-30 against the calendar,
// rounding near midnight, FormatDateTime's specifiers and the StrToDate family.
#include <gtest/gtest.h>

#include "platform/rtl/sysutils.h"

namespace {

// Fixed day numbers pin the origin of the scale, which a round trip alone could not: an encoder
// and a decoder shifted by the same amount would still agree with each other. Each row is
// therefore checked in both directions.
TEST(Calendar, KnownDayNumbers) {
  struct Case {
    // Every row stores its own __LINE__, so a failure inside the shared loop names the row that
    // caused it.
    int line, year, month, day;
    double expected;
  };
  const Case cases[] = {
      {__LINE__, 1899, 12, 30, 0},      {__LINE__, 1899, 12, 31, 1},
      {__LINE__, 1900, 1, 1, 2},        {__LINE__, 1900, 3, 1, 61},  // 1900 was not leap
      {__LINE__, 1970, 1, 1, 25569},    {__LINE__, 2000, 1, 1, 36526},
      {__LINE__, 2024, 2, 29, 45351},   {__LINE__, 1800, 1, 1, -36522},
      {__LINE__, 1, 1, 1, -693593},     {__LINE__, 9999, 12, 31, 2958465},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    EXPECT_EQ(EncodeDate(c.year, c.month, c.day), c.expected);
    int y, m, d;
    DecodeDate(c.expected, y, m, d);
    // Packing the date as yyyymmdd compares three fields at once, and the parts cannot overlap
    // because month and day stay below 100: 2024-02-29 becomes 20240229.
    EXPECT_EQ(y * 10000 + m * 100 + d, c.year * 10000 + c.month * 100 + c.day);
  }
}

// Walks the whole range from 0001-01-01 to 9999-12-31, the outer dates of the table above, and
// accepts a decoded date only as the direct successor of the previous one. This catches a skipped
// or repeated day that isolated samples could miss.
TEST(Calendar, EveryDayRoundTripsAndFollowsTheLastOne) {
  // Day 0 is a made-up predecessor that lets 0001-01-01 pass as an ordinary next day.
  int prev_y = 1, prev_m = 1, prev_d = 0;
  for (int day = -693593; day <= 2958465; ++day) {
    int y, m, d;
    DecodeDate(day, y, m, d);
    const bool next_day = (y == prev_y && m == prev_m && d == prev_d + 1);
    // The month may change only after its real last day, so 1 March 2024 must follow 29 February.
    // December to January fails this test, as the month drops from 12 to 1, and is covered by
    // next_year.
    const bool next_month = (y == prev_y && m == prev_m + 1 && d == 1 &&
                             prev_d == DaysInAMonth(prev_y, prev_m));
    const bool next_year = (y == prev_y + 1 && m == 1 && d == 1 && prev_m == 12 && prev_d == 31);
    // ASSERT stops at the first broken day; the loop covers more than 3.6 million days, and one
    // early slip could otherwise flood the output.
    ASSERT_TRUE(next_day || next_month || next_year) << "day " << day << ": " << y << "-" << m << "-" << d;
    ASSERT_EQ(EncodeDate(y, m, d), day);
    prev_y = y, prev_m = m, prev_d = d;
  }
}

TEST(Calendar, RefusesImpossibleDatesAndTimes) {
  EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
  EXPECT_THROW(EncodeDate(2024, 13, 1), EConvertError);
  EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
  EXPECT_THROW(EncodeTime(10, 60, 0, 0), EConvertError);
  // Century years are leap only when divisible by 400, so 29 February exists in 2000 but not in
  // 1900.
  EXPECT_NO_THROW(EncodeDate(2000, 2, 29));
  EXPECT_THROW(EncodeDate(1900, 2, 29), EConvertError);
}

TEST(Calendar, TimeRoundsToTheMillisecondAndCarriesIntoTheNextDay) {
  const TDateTime leap_day = EncodeDate(2024, 2, 29);
  struct Case {
    int line;
    double fraction;
    const char* expected;
  };
  // The two values close to midnight fall on either side of the rounding limit. 0.99999999 is
  // 0.864 ms short of a full day and rounds to 23:59:59.999; 0.999999999 is 0.0864 ms short and
  // rounds to the full day, which must also move the date, here from 29 February to 1 March.
  const Case cases[] = {
      {__LINE__, 0.5, "29/02/2024 12:00:00.000"},
      {__LINE__, 0.99999999, "29/02/2024 23:59:59.999"},
      {__LINE__, 0.999999999, "01/03/2024 00:00:00.000"},
      {__LINE__, 1.0 / 3, "29/02/2024 08:00:00.000"},
      {__LINE__, 0.1 / 86400, "29/02/2024 00:00:00.100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", leap_day + c.fraction), c.expected);
  }
  int h, n, s, ms;
  DecodeTime(EncodeTime(23, 59, 59, 999), h, n, s, ms);
  // The four parts are packed as hhnnsszzz, with three digits for the milliseconds.
  EXPECT_EQ(h * 10000000 + n * 100000 + s * 1000 + ms, 235959999);
  // Before 1899-12-30 the fraction is still the time of day.
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", -1.25), "29/12/1899 06:00");
  // On a negative day the time is subtracted instead of added: 29/12/1899 is day -1 and 06:00 is
  // 0.25, giving -1.25. Plain addition would give -0.75.
  EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), -1.25);
}

TEST(Calendar, MonthArithmeticAndWeekDays) {
  // A day that the target month lacks is cut back to that month's last day, going forwards or
  // backwards.
  EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 31), 1), EncodeDate(2024, 2, 29));
  EXPECT_EQ(IncMonth(EncodeDate(2024, 3, 31), -1), EncodeDate(2024, 2, 29));
  EXPECT_EQ(IncMonth(EncodeDate(2023, 12, 15), 2), EncodeDate(2024, 2, 15));
  EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 15), -13), EncodeDate(2022, 12, 15));
  // The time of day survives the month change, even when the day is cut back.
  EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 31) + 0.25, 1), EncodeDate(2024, 2, 29) + 0.25);
  // Week days count from Sunday as 1 to Saturday as 7.
  EXPECT_EQ(DayOfWeek(EncodeDate(2024, 2, 29)), 5);  // Thursday
  EXPECT_EQ(DayOfWeek(0), 7);                         // 1899-12-30 was a Saturday
  EXPECT_EQ(DayOfWeek(EncodeDate(1800, 1, 1)), 4);    // Wednesday
  EXPECT_EQ(DaysInMonth(EncodeDate(2100, 2, 10)), 28);
  EXPECT_EQ(EndOfTheMonth(EncodeDate(2024, 2, 10)), EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 59, 999));
  // The distance has no sign: the later date comes first here, and the result is still 29.
  EXPECT_EQ(DaysBetween(EncodeDate(2024, 3, 1), EncodeDate(2024, 2, 1)), 29);
  EXPECT_EQ(DateOf(Now()), Date());
}

TEST(FormatDateTime, Specifiers) {
  // Tuesday, 5 March 2024, 14:07:09.045
  const TDateTime value = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45);
  struct Case {
    int line;
    const char* format;
    const char* expected;
  };
  // An am/pm marker switches the hour to the 12-hour clock, so 14 becomes 02, and is printed in
  // the letter case used in the mask. Text in single or double quotes is copied as it is, and an
  // empty mask gives the same result as "c".
  const Case cases[] = {
      {__LINE__, "dd/mm/yyyy", "05/03/2024"},
      {__LINE__, "DD/MM/YYYY", "05/03/2024"},
      {__LINE__, "d/m/yy", "5/3/24"},
      {__LINE__, "ddd", "ter"},
      {__LINE__, "dddd", "terça-feira"},
      {__LINE__, "ddddd", "05/03/2024"},
      {__LINE__, "dddddd", "terça-feira, 5 de março de 2024"},
      {__LINE__, "mmm", "mar"},
      {__LINE__, "mmmm", "março"},
      {__LINE__, "yyyymmdd", "20240305"},
      {__LINE__, "hh:nn:ss", "14:07:09"},
      {__LINE__, "h:n:s", "14:7:9"},
      {__LINE__, "zzz", "045"},
      {__LINE__, "hh:mm", "14:07"},  // m right after h is minutes
      {__LINE__, "hh:nn am/pm", "02:07 pm"},
      {__LINE__, "h AM/PM", "2 PM"},
      {__LINE__, "t", "14:07"},
      {__LINE__, "tt", "14:07:09"},
      {__LINE__, "c", "05/03/2024 14:07:09"},
      {__LINE__, "", "05/03/2024 14:07:09"},
      {__LINE__, "'Data:' dd", "Data: 05"},
      {__LINE__, "dd \"de\" mmmm", "05 de março"},
      {__LINE__, "dd-mm", "05-03"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line << ": \"" << c.format << "\"");
    EXPECT_EQ(FormatDateTime(c.format, value), c.expected);
  }
  // Half past midnight belongs to hour 12 on the 12-hour clock, not to hour 0.
  EXPECT_EQ(FormatDateTime("hh am/pm", EncodeTime(0, 30, 0, 0)), "12 am");
  EXPECT_EQ(FormatDateTime("dddd mmmm", EncodeDate(2024, 12, 1)), "domingo dezembro");
  EXPECT_EQ(FormatDateTime("ddd", EncodeDate(2024, 3, 9)), "sáb");
}

TEST(DateToStr, ShortFormsAndMidnight) {
  const TDateTime day = EncodeDate(2024, 2, 29);
  EXPECT_EQ(DateToStr(day + 0.75), "29/02/2024");
  EXPECT_EQ(TimeToStr(day + 0.75), "18:00:00");
  EXPECT_EQ(DateTimeToStr(day), "29/02/2024");  // midnight: no time
  EXPECT_EQ(DateTimeToStr(day + 0.75), "29/02/2024 18:00:00");
  // With day part 0 the date is left out, so 0.5 prints as noon alone and not as noon on
  // 30/12/1899.
  EXPECT_EQ(DateTimeToStr(0.5), "12:00:00");  // a bare time
}

TEST(StrToDate, AcceptedForms) {
  struct Case {
    int line;
    const char* text;
    TDateTime expected;
  };
  const Case cases[] = {
      {__LINE__, "29/02/2024", EncodeDate(2024, 2, 29)},
      {__LINE__, " 1/2/2024 ", EncodeDate(2024, 2, 1)},
      {__LINE__, "29/02/24", EncodeDate(2024, 2, 29)},
      {__LINE__, "31/12/1899", EncodeDate(1899, 12, 31)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    EXPECT_EQ(StrToDate(c.text), c.expected);
  }
  // A missing year is taken from the current date, so the expected value is worked out at run
  // time.
  EXPECT_EQ(StrToDate("05/03"), EncodeDate(YearOf(Date()), 3, 5));
}

TEST(StrToDate, RefusedTextsNameTheValue) {
  // The list covers empty text, impossible days and months, a wrong separator, trailing
  // characters, and too many or missing parts. The throwing and the Try form must refuse the same
  // texts.
  for (const char* text : {"", "abc", "30/02/2024", "29/02/2023", "1/13/2024", "01-02-2024",
                           "01/02/2024x", "1/2/3/4", "/02/2024"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(StrToDate(text), EConvertError);
    TDateTime out = 0;
    EXPECT_FALSE(TryStrToDate(text, out));
  }
  try {
    StrToDate("32/01/2024");
    // Reached only when StrToDate returns normally; without it a missing exception would let the
    // test pass unnoticed.
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "'32/01/2024' não é uma data válida");
  }
  EXPECT_EQ(StrToDateDef("x", -1), -1);
}

TEST(StrToDateTime, DateAndTime) {
  const TDateTime day = EncodeDate(2024, 2, 29);
  EXPECT_EQ(StrToDateTime("29/02/2024 13:45"), day + EncodeTime(13, 45, 0, 0));
  EXPECT_EQ(StrToDateTime("29/02/2024  13:45:10"), day + EncodeTime(13, 45, 10, 0));
  // Digits after the dot are a fraction of a second, so ".5" means 500 ms and not 5 ms.
  EXPECT_EQ(StrToDateTime("29/02/2024 13:45:10.5"), day + EncodeTime(13, 45, 10, 500));
  EXPECT_EQ(StrToDateTime("29/02/2024"), day);
  // A time without a date lands on day 0, which is why the result equals EncodeTime alone.
  EXPECT_EQ(StrToDateTime("13:45"), EncodeTime(13, 45, 0, 0));
  EXPECT_EQ(StrToTime("7:05:09"), EncodeTime(7, 5, 9, 0));
  for (const char* text : {"29/02/2024 25:00", "29/02/2024 10", "29/02/2024 10:61", "10:00 x"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(StrToDateTime(text), EConvertError);
  }
  EXPECT_THROW(StrToTime("24:00"), EConvertError);
  // Round trip through the text forms.
  const TDateTime value = day + EncodeTime(23, 59, 58, 0);
  // The value has whole seconds because DateTimeToStr prints no milliseconds; any would be lost on
  // the way back.
  EXPECT_EQ(StrToDateTime(DateTimeToStr(value)), value);
}

TEST(IsoDates, AsEnginesKeepThem) {
  TDateTime out = 0;
  ASSERT_TRUE(TryIsoStrToDateTime("2024-02-29", out));
  EXPECT_EQ(out, EncodeDate(2024, 2, 29));
  ASSERT_TRUE(TryIsoStrToDateTime("2024-02-29 10:30:15", out));
  EXPECT_EQ(out, EncodeDate(2024, 2, 29) + EncodeTime(10, 30, 15, 0));
  ASSERT_TRUE(TryIsoStrToDateTime("2024-02-29T10:30:15.250", out));
  EXPECT_EQ(out, EncodeDate(2024, 2, 29) + EncodeTime(10, 30, 15, 250));
  // A day missing from the calendar, a two-digit year, a trailing character and the Brazilian
  // order are all refused.
  for (const char* text : {"2023-02-29", "24-02-29", "2024-02-29X", "29/02/2024"})
    EXPECT_FALSE(TryIsoStrToDateTime(text, out)) << text;
}

}  // namespace

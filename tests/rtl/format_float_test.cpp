// FormatFloat against the display masks the printed documents use: rounding
// at the mask's decimals, grouping, optional and forced places, sections,
// literals and scientific notation.
#include <gtest/gtest.h>

#include "platform/rtl/sysutils.h"

namespace {

struct MaskCase {
  int line;
  const char* mask;
  double value;
  const char* expected;
};

const MaskCase kMaskCases[] = {
    // amounts
    {__LINE__, "###,###,##0.00", 1234567.891, "1.234.567,89"},
    {__LINE__, "###,###,##0.00", 0, "0,00"},
    {__LINE__, "###,###,##0.00", 5, "5,00"},
    {__LINE__, "###,###,##0.00", -1234.5, "-1.234,50"},
    {__LINE__, "###,###,##0.00", 1234567890123.45, "1.234.567.890.123,45"},  // wider than the mask
    {__LINE__, "###,###,##0.00", 1e12, "1.000.000.000.000,00"},
    {__LINE__, "#,##0.00", 999.995, "1.000,00"},
    {__LINE__, "#,##0.00", 100, "100,00"},
    {__LINE__, "##,###,##0.00", 1000, "1.000,00"},
    {__LINE__, "#,###,###.000", 1234.5, "1.234,500"},
    // rounding half away from zero at the mask's decimals, on the digits as printed
    {__LINE__, "#,##0.00", 0.005, "0,01"},
    {__LINE__, "#,##0.00", 0.00499, "0,00"},
    {__LINE__, "#,##0.00", 1.005, "1,01"},
    {__LINE__, "#,##0.00", 2.675, "2,68"},
    {__LINE__, "#,##0.00", -0.005, "-0,01"},
    {__LINE__, "0", 2.5, "3"},
    {__LINE__, "0", -2.5, "-3"},
    {__LINE__, "0", 0.49, "0"},
    {__LINE__, "#,##0", 1234567.5, "1.234.568"},
    // a negative value that rounds to zero prints without its sign
    {__LINE__, "#,##0.00", -0.004, "0,00"},
    {__LINE__, "#,##0", -0.4, "0"},
    // forced and optional places
    {__LINE__, "##0.00", 12.3, "12,30"},
    {__LINE__, "##0.00", 1234.5, "1234,50"},
    {__LINE__, "0.00", -0.5, "-0,50"},
    {__LINE__, "000000", 457, "000457"},
    {__LINE__, "000000", 457.5, "000458"},
    {__LINE__, "000000", 1234567, "1234567"},
    {__LINE__, "00", 7, "07"},
    {__LINE__, "00#.###", 12.5, "012,5"},
    {__LINE__, "00#.###", 12, "012"},
    {__LINE__, "00#.###", 1.2345, "001,235"},
    {__LINE__, "00#.###", 0, "000"},
    {__LINE__, "###,##0.000", 1234.5678, "1.234,568"},
    {__LINE__, "#######", 0, ""},
    {__LINE__, "#######", 123, "123"},
    {__LINE__, "#####.00", 0.5, ",50"},
    {__LINE__, "#####.00", -0.5, "-,50"},
    {__LINE__, "#.##", 0, ""},
    {__LINE__, "0.##", 2.1, "2,1"},
    {__LINE__, ".00", 12.5, "12,50"},
    {__LINE__, "###.00", 52.25, "52,25"},
    // "%" is a literal: the value is already a percentage
    {__LINE__, "#0.00%", 12.345, "12,35%"},
    {__LINE__, "#0.00%", 0, "0,00%"},
    // sections: positive;negative;zero
    {__LINE__, "#,##0.00;(#,##0.00)", -1234.5, "(1.234,50)"},
    {__LINE__, "#,##0.00;(#,##0.00)", 1234.5, "1.234,50"},
    {__LINE__, "#,##0.00;(#,##0.00);'zero'", 0, "zero"},
    {__LINE__, "0.00;;'nada'", -1.5, "-1,50"},  // empty section: the first, with its sign
    {__LINE__, "0.00;(0.00);'-'", -0.001, "-"},  // rounds to zero: the zero section
    {__LINE__, "0.00;(0.00)", -0.001, "0,00"},
    // literals
    {__LINE__, "'R$ '#,##0.00", 1234.5, "R$ 1.234,50"},
    {__LINE__, "\"Total: \"0", 5, "Total: 5"},
    {__LINE__, "R$ #,##0.00", -3, "R$ -3,00"},
    {__LINE__, "'a;b' 0", 1, "a;b 1"},
    {__LINE__, "00-000", 12345, "12-345"},
    // scientific
    {__LINE__, "0.00E+00", 12345, "1,23E+04"},
    {__LINE__, "0.00E+00", -12355, "-1,24E+04"},
    {__LINE__, "0.00E-00", 0.00012345, "1,23E-04"},
    {__LINE__, "0.00E-00", 12345, "1,23E04"},
    // empty mask: like FloatToStr
    {__LINE__, "", 1.5, "1,5"},
    {__LINE__, "", 3.0, "3"},
};

TEST(FormatFloat, MasksTimesValues) {
  for (const MaskCase& c : kMaskCases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line << ": mask \"" << c.mask
                                    << "\" value " << c.value);
    EXPECT_EQ(FormatFloat(c.mask, c.value), c.expected);
  }
}

TEST(FormatFloat, CurrencyAndNonFiniteValues) {
  EXPECT_EQ(FormatCurr("#,##0.00", 1234.565), "1.234,57");
  EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
  EXPECT_EQ(FormatFloat("0.00", -std::numeric_limits<double>::infinity()), "-INF");
}

// Every cent from -20,00 to 20,00 prints as its own integer count of cents.
TEST(FormatFloat, EveryCentPrintsExactly) {
  for (int cents = -2000; cents <= 2000; ++cents) {
    const double value = cents / 100.0;
    const int whole = std::abs(cents) / 100, frac = std::abs(cents) % 100;
    std::string expected = cents < 0 ? "-" : "";
    expected += std::to_string(whole);
    expected += frac < 10 ? ",0" : ",";
    expected += std::to_string(frac);
    ASSERT_EQ(FormatFloat("#,##0.00", value), expected) << "cents " << cents;
  }
}

}  // namespace

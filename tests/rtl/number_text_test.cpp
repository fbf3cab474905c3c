// Numbers to text and back under the Brazilian settings: FloatToStr, the
// StrTo* parsers and their errors, rounding helpers and Format.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/rtl/sysutils.h"
#include "platform/rtl/variant.h"

namespace {

TEST(FloatToStr, ShortestUpToFifteenDigits) {
  struct Case {
    int line;
    double value;
    const char* expected;
  };
  // Fifteen significant digits hide binary noise: 0.1 + 0.2 is stored as slightly more than 0.3
  // but prints as "0,3". The rows also mark where plain notation ends: 123456789012345 still fits,
  // while 1e15 would need sixteen digits and turns to an exponent; 0.0001 stays plain and 0.00001
  // does not. Negative zero loses its sign.
  const Case cases[] = {
      {__LINE__, 1.5, "1,5"},
      {__LINE__, 3.0, "3"},
      {__LINE__, -2.25, "-2,25"},
      {__LINE__, 0, "0"},
      {__LINE__, -0.0, "0"},
      {__LINE__, 0.1 + 0.2, "0,3"},
      {__LINE__, 1.0 / 3, "0,333333333333333"},
      {__LINE__, 2.0 / 3, "0,666666666666667"},
      {__LINE__, 123456789012345.0, "123456789012345"},
      {__LINE__, 1e15, "1E15"},
      {__LINE__, 1e20, "1E20"},
      {__LINE__, -1.5e20, "-1,5E20"},
      {__LINE__, 0.0001, "0,0001"},
      {__LINE__, 0.00001, "1E-5"},
      {__LINE__, 1.5e-7, "1,5E-7"},
      {__LINE__, 1234567.89, "1234567,89"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    EXPECT_EQ(FloatToStr(c.value), c.expected);
  }
  // The plain form writes a dot, whatever the Brazilian decimal comma.
  EXPECT_EQ(FloatToStrPlain(1234.5), "1234.5");
}

TEST(FloatToStrF, FixedNumberCurrencyExponent) {
  EXPECT_EQ(FloatToStrF(1234.567, ffFixed, 15, 2), "1234,57");
  EXPECT_EQ(FloatToStrF(1234.567, ffNumber, 15, 2), "1.234,57");
  EXPECT_EQ(FloatToStrF(-1234.5, ffCurrency, 15, 2), "-R$ 1.234,50");
  // The third argument counts significant digits and the last one sets the exponent's width: 3
  // gives "1,23" and 2 gives "E+04".
  EXPECT_EQ(FloatToStrF(12345, ffExponent, 3, 2), "1,23E+04");
  EXPECT_EQ(FloatToStrF(1.0 / 3, ffGeneral, 4, 0), "0,3333");
}

TEST(StrToFloat, BrazilianAndPlainNotation) {
  struct Case {
    int line;
    const char* text;
    double expected;
  };
  // A dot groups thousands when a comma follows, as in "1.234,56", but a single dot without a
  // comma is read as the decimal mark, as in "1234.56".
  const Case cases[] = {
      {__LINE__, "1234,56", 1234.56},  {__LINE__, "1.234,56", 1234.56},
      {__LINE__, "1234.56", 1234.56},  {__LINE__, "  -3,5 ", -3.5},
      {__LINE__, "+7", 7},             {__LINE__, "1.234.567,5", 1234567.5},
      {__LINE__, ",5", 0.5},           {__LINE__, "1,5E3", 1500},
      {__LINE__, "0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line << ": " << c.text);
    EXPECT_DOUBLE_EQ(StrToFloat(c.text), c.expected);
  }
}

TEST(StrToFloat, RefusesWhatIsNotANumber) {
  // "1.2.3" has no comma to make its dots grouping marks, and "1,234.5" puts the dot after the
  // decimal comma, so neither can be read.
  for (const char* text : {"", "abc", "1,2,3", "1.2.3", "12a", "1,234.5", "nan", "inf", "1e", "-"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(StrToFloat(text), EConvertError);
    EXPECT_EQ(StrToFloatDef(text, -1), -1);
  }
  try {
    StrToFloat("abc");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "'abc' não é um valor de ponto flutuante válido");
  }
  // Currency keeps four decimals, so 12,345678 is rounded to 12.3457.
  EXPECT_EQ(StrToCurrDef("12,345678", 0), 12.3457);
}

TEST(StrToInt, WholeNumbersOnly) {
  EXPECT_EQ(StrToInt("42"), 42);
  EXPECT_EQ(StrToInt(" -17 "), -17);
  EXPECT_EQ(StrToInt("$FF"), 255);
  EXPECT_EQ(StrToInt("-9223372036854775808"), INT64_MIN);
  // 9223372036854775808 is one above the largest 64-bit integer and must be refused, not wrapped
  // round to a negative number.
  for (const char* text : {"", "abc", "12,5", "1.0", "9223372036854775808", "--1", "+-1"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(StrToInt(text), EConvertError);
    EXPECT_EQ(StrToIntDef(text, 99), 99);
  }
  try {
    StrToInt("abc");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "'abc' não é um valor inteiro válido");
  }
}

TEST(IntToText, DecimalAndHex) {
  // The smallest 64-bit integer is built by subtraction, since its digits without the minus sign
  // do not fit a signed literal.
  EXPECT_EQ(IntToStr(-9223372036854775807LL - 1), "-9223372036854775808");
  EXPECT_EQ(IntToHex(255, 4), "00FF");
  // The second argument is a minimum width: -1 shows all sixteen digits of its 64-bit two's
  // complement form although 2 were asked for.
  EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFFFFFFFFFF");
}

TEST(Rounding, BankersRoundAndHalfAwayRoundTo) {
  // Round sends ties to the even neighbour, so 2.5 goes down to 2 and 3.5 goes up to 4.
  EXPECT_EQ(Round(2.5), 2);
  EXPECT_EQ(Round(3.5), 4);
  EXPECT_EQ(Round(-2.5), -2);
  EXPECT_EQ(Round(2.51), 3);
  EXPECT_EQ(Trunc(-2.9), -2);
  EXPECT_DOUBLE_EQ(Frac(-2.25), -0.25);
  // The nearest double to 1.005 lies just below it, so simply scaling and rounding could give
  // 1.00; the result must follow the decimal digits. The second argument is a power of ten: -2
  // means hundredths, 1 means tens.
  EXPECT_DOUBLE_EQ(SimpleRoundTo(1.005, -2), 1.01);
  EXPECT_DOUBLE_EQ(SimpleRoundTo(-1.005, -2), -1.01);
  EXPECT_DOUBLE_EQ(SimpleRoundTo(1234.5, 1), 1230);
  EXPECT_THROW(Round(std::nan("")), EConvertError);
}

TEST(Format, DelphiSpecifiers) {
  struct Case {
    int line;
    const char* format;
    std::vector<Variant> args;
    const char* expected;
  };
  // Width and precision count characters, not UTF-8 bytes: "ação" has four characters, so "%6s"
  // adds two blanks. In "%.3d" the sign is not counted among the digits. Argument indexes start at
  // 0, and "%*d" takes its width from the arguments, so 4 and 7 give three blanks and a 7.
  const std::vector<Case> cases = {
      {__LINE__, "%d itens", {3}, "3 itens"},
      {__LINE__, "%.3d", {7}, "007"},
      {__LINE__, "%.3d", {-7}, "-007"},
      {__LINE__, "%5.2f|", {3.14159}, " 3,14|"},
      {__LINE__, "%f", {2.0}, "2,00"},
      {__LINE__, "%-6s|", {"ab"}, "ab    |"},
      {__LINE__, "%6s|", {"ação"}, "  ação|"},
      {__LINE__, "%.2s", {"ação"}, "aç"},
      {__LINE__, "%n", {1234567.891}, "1.234.567,89"},
      {__LINE__, "%m", {1234.5}, "R$ 1.234,50"},
      {__LINE__, "%x", {255}, "FF"},
      {__LINE__, "%1:s %0:s", {"a", "b"}, "b a"},
      {__LINE__, "100%%", {}, "100%"},
      {__LINE__, "%*d", {4, 7}, "   7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    EXPECT_EQ(Format(c.format, c.args), c.expected);
  }
  // A missing argument, an unknown specifier, a lone percent sign and an argument of the wrong
  // type each raise an error instead of printing something partial.
  EXPECT_THROW(Format("%s %s", {"a"}), EConvertError);
  EXPECT_THROW(Format("%q", {1}), EConvertError);
  EXPECT_THROW(Format("%", {1}), EConvertError);
  EXPECT_THROW(Format("%d", {"x"}), EConvertError);
}

}  // namespace

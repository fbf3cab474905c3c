// Variant conversions under the Brazilian settings, and the errors of
// conversions that cannot be made.
#include <gtest/gtest.h>

#include "platform/rtl/sysutils.h"
#include "platform/rtl/variant.h"

namespace {

TEST(Variant, AsStringOfEveryType) {
  const TDateTime day = EncodeDate(2024, 2, 29);
  struct Case {
    int line;
    Variant value;
    std::string expected;
  };
  // The decimal sign is a comma and no thousands separators are written. A whole number in a
  // double shows no decimals, and 1e20 switches to exponent form. A date shows its time only when
  // it has one. The blob's length is given explicitly because a plain literal would end at the
  // zero byte.
  const std::vector<Case> cases = {
      {__LINE__, Variant(), ""},
      {__LINE__, Variant::Null(), ""},
      {__LINE__, Variant(42), "42"},
      {__LINE__, Variant(-7LL), "-7"},
      {__LINE__, Variant(3.0), "3"},
      {__LINE__, Variant(1.5), "1,5"},
      {__LINE__, Variant(1234567.25), "1234567,25"},
      {__LINE__, Variant(1e20), "1E20"},
      {__LINE__, Variant::FromDate(day), "29/02/2024"},
      {__LINE__, Variant::FromDate(day + EncodeTime(8, 5, 3, 0)), "29/02/2024 08:05:03"},
      {__LINE__, Variant(true), "True"},
      {__LINE__, Variant(false), "False"},
      {__LINE__, Variant("ação"), "ação"},
      {__LINE__, Variant(BlobData{std::string("a\0b", 3)}), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    EXPECT_EQ(c.value.AsString(), c.expected);
  }
  EXPECT_EQ(VarToStr(Variant::Null()), "");
}

TEST(Variant, TypesAndNullness) {
  // A default Variant is Empty and also counts as null, while Null is not Empty. An empty string
  // is a value and is neither.
  EXPECT_EQ(Variant().Type(), VarType::Empty);
  EXPECT_TRUE(Variant().IsNull());
  EXPECT_TRUE(Variant().IsEmpty());
  EXPECT_TRUE(Variant::Null().IsNull());
  EXPECT_FALSE(Variant::Null().IsEmpty());
  EXPECT_FALSE(Variant("").IsNull());
  EXPECT_TRUE(Variant(2).IsNumeric());
  EXPECT_TRUE(Variant(2.5).IsNumeric());
  EXPECT_FALSE(Variant("2").IsNumeric());
  EXPECT_EQ(Variant::FromDate(1).Type(), VarType::Date);
  // Two Nulls are equal here, unlike in SQL.
  EXPECT_EQ(Variant::Null(), Variant::Null());
  EXPECT_FALSE(Variant(1) == Variant(1.0));  // type and value
}

TEST(Variant, NumbersFromText) {
  EXPECT_EQ(Variant("42").AsInteger(), 42);
  EXPECT_EQ(Variant(" -3 ").AsInteger(), -3);
  EXPECT_DOUBLE_EQ(Variant("1234,56").AsFloat(), 1234.56);
  // When a comma is present it marks the decimals and the dot groups thousands. In "1234.56", with
  // no comma, the dot marks the decimals.
  EXPECT_DOUBLE_EQ(Variant("1.234,56").AsFloat(), 1234.56);
  EXPECT_DOUBLE_EQ(Variant("1234.56").AsFloat(), 1234.56);
  EXPECT_EQ(Variant(2.5).AsInteger(), 2);  // banker's rounding, as the run-time library rounds
  EXPECT_EQ(Variant(3.5).AsInteger(), 4);
  EXPECT_EQ(Variant(true).AsInteger(), 1);
  EXPECT_DOUBLE_EQ(Variant::FromDate(45351.5).AsFloat(), 45351.5);
  try {
    Variant("abc").AsInteger();
    // Reached only if no exception came, so a conversion that wrongly succeeds fails the test.
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "'abc' não é um valor inteiro válido");
  }
  // Text with decimals is refused as an integer, whereas the double 2.5 above is rounded. Empty
  // text is an error too, not zero.
  EXPECT_THROW(Variant("12,5").AsInteger(), EConvertError);
  EXPECT_THROW(Variant("1,2,3").AsFloat(), EConvertError);
  EXPECT_THROW(Variant("").AsFloat(), EConvertError);
}

TEST(Variant, NullConvertsOnlyThroughDefaults) {
  // Empty and Null follow the same rule: the plain conversions raise, and the Def forms return the
  // given default.
  for (const Variant& v : {Variant(), Variant::Null()}) {
    EXPECT_THROW(v.AsInteger(), EConvertError);
    EXPECT_THROW(v.AsFloat(), EConvertError);
    EXPECT_THROW(v.AsBoolean(), EConvertError);
    EXPECT_THROW(v.AsDateTime(), EConvertError);
    EXPECT_EQ(v.AsIntegerDef(7), 7);
    EXPECT_EQ(v.AsFloatDef(1.5), 1.5);
    EXPECT_TRUE(v.AsBooleanDef(true));
    EXPECT_EQ(v.AsDateTimeDef(3), 3);
  }
  try {
    Variant::Null().AsInteger();
    FAIL();
  } catch (const EConvertError& e) {
    // The message names the source type and the type asked for.
    EXPECT_EQ(e.Message, "Não foi possível converter variante do tipo (Null) para o tipo (Integer)");
  }
  EXPECT_EQ(Variant(5).AsIntegerDef(7), 5);
  EXPECT_THROW(Variant("x").AsIntegerDef(7), EConvertError);  // only Null falls back
}

TEST(Variant, BooleansAndDates) {
  EXPECT_TRUE(Variant("true").AsBoolean());
  EXPECT_FALSE(Variant("FALSE").AsBoolean());
  EXPECT_FALSE(Variant("0").AsBoolean());
  // A number other than zero, here -1, is true; the text "0" above is false.
  EXPECT_TRUE(Variant(-1).AsBoolean());
  EXPECT_THROW(Variant("talvez").AsBoolean(), EConvertError);

  const TDateTime day = EncodeDate(2024, 2, 29);
  // Both the day-first form and the year-first form with dashes are read, and the time may leave
  // out the seconds.
  EXPECT_EQ(Variant("29/02/2024").AsDateTime(), day);
  EXPECT_EQ(Variant("29/02/2024 10:30").AsDateTime(), day + EncodeTime(10, 30, 0, 0));
  EXPECT_EQ(Variant("2024-02-29 10:30:00").AsDateTime(), day + EncodeTime(10, 30, 0, 0));
  // A number is taken as a count of days: 45351 is 29/02/2024, and a fraction would be the time of
  // day.
  EXPECT_EQ(Variant(45351).AsDateTime(), day);
  EXPECT_EQ(Variant::FromDate(day).AsDateTime(), day);
  try {
    // The text has the right form, but February has no day 31, so the calendar check must refuse
    // it.
    Variant("31/02/2024").AsDateTime();
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message, "'31/02/2024' não é uma data válida");
  }
  // A boolean converts to the integer 1 but not to a date.
  EXPECT_THROW(Variant(true).AsDateTime(), EConvertError);
}

TEST(Variant, BlobsStayApartFromText) {
  const Variant blob(BlobData{"\x01\x02"});
  // Only a blob yields a blob: text is not converted to one, nor is a blob read as a number. The
  // comparison below has the same bytes on both sides and still fails, because the types differ.
  EXPECT_EQ(blob.AsBlob().bytes, "\x01\x02");
  EXPECT_THROW(Variant("text").AsBlob(), EConvertError);
  EXPECT_THROW(blob.AsInteger(), EConvertError);
  EXPECT_FALSE(blob == Variant("\x01\x02"));
}

}  // namespace

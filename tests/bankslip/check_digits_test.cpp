// The shared text helpers, check digits, the due-date factor and exact money.
#include <gtest/gtest.h>

#include "bankslip/check_digits.h"
#include "bankslip/currency.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

// Each row gives a text, a width and a side, and the last column shows the rules. Outer blanks go,
// accents fold and letters become capitals before fitting. Left-aligned text keeps its first
// characters ("abcdef" in 4 gives "ABCD"), while right-aligned text keeps its last ("12345" in 3
// gives "345"). Both "*" and an empty fill pad with blanks, and the "?" comes out as a blank.
TEST(FormatarTexto, FitsFoldsAndFills) {
  struct Caso {
    std::string texto;
    int largura;
    bool esquerda;
    std::string fill;
    std::string esperado;
  };
  const Caso casos[] = {
      {"  José ", 6, true, "0", "JOSE00"},
      {"  José ", 6, true, "*", "JOSE  "},
      {"12345", 3, false, "0", "345"},
      {"7", 3, false, "0", "007"},
      {"", 3, false, "0", "000"},
      {"ação é?", 8, true, " ", "ACAO E  "},
      {"Åx", 3, false, "", "  X"},
      {"abcdef", 4, true, "0", "ABCD"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(FormatarTexto(c.texto, c.largura, c.esquerda, c.fill), c.esperado) << c.texto;
}

TEST(AplicarMascara, LaysOutTaxNumbersAndPostalCodes) {
  EXPECT_EQ(AplicarMascara("!000\\.000\\.000\\-00;0; ", "12345678909"), "123.456.789-09");
  EXPECT_EQ(AplicarMascara("!00\\.000\\.000\\/0000\\-00;0; ", "11222333000181"), "11.222.333/0001-81");
  // A mask starting with "!" takes its characters from the right, so a number two digits short
  // leaves the two blanks in front and keeps its check digits at the end.
  EXPECT_EQ(AplicarMascara("!000\\.000\\.000\\-00;0; ", "345678909"), "  3.456.789-09");
  EXPECT_EQ(AplicarMascara("00000-000;0; ", "01310100"), "01310-100");
}

// Dots are dropped along with the zeros, but a minus sign stops the removal. A text of zeros alone
// becomes empty, not "0".
TEST(RemoverZerosEsquerda, DropsUpToTheFirstSignificantCharacter) {
  EXPECT_EQ(RemoverZerosEsquerda("000123"), "123");
  EXPECT_EQ(RemoverZerosEsquerda("00.105"), "105");
  EXPECT_EQ(RemoverZerosEsquerda("0000"), "");
  EXPECT_EQ(RemoverZerosEsquerda("00-5"), "-5");
}

TEST(CheckDigits, ModuloRoutines) {
  // Weights 2 and 1 alternate from the right and two-digit products are reduced: 18 counts as 9.
  // The sum is 9 + 5 + 9 + 2 = 25, and 5 more reach 30.
  EXPECT_EQ(CalcularModulo10("001905009"), "5");
  EXPECT_EQ(CalcularModulo10("00000000000"), "0");
  // Itaú's manual: agency 0057, account 12345, carteira 110, number 12345678 -> 8.
  EXPECT_EQ(CalcularModulo10("00571234511012345678"), "8");
  // Remainders 2 -> 9, 0 -> 0, 10 -> 1 (10 raw), 1 -> 0.
  EXPECT_EQ(CalcularModulo11("1", 9, false), "9");
  EXPECT_EQ(CalcularModulo11("0", 9, false), "0");
  EXPECT_EQ(CalcularModulo11("5", 9, false), "1");  // remainder 10
  // With the last argument true the remainder itself comes back, so the result can have two
  // characters.
  EXPECT_EQ(CalcularModulo11("5", 9, true), "10");
  EXPECT_EQ(CalcularModulo11("6", 9, false), "0");  // 12: remainder 1
  // Weights wrap after the highest: 2,3 then 2 again.
  EXPECT_EQ(CalcularModulo11("111", 3, true), "7");
  // Weights 2 to 9 repeated from the right give 712, which leaves 8 when divided by 11, and 11 - 8
  // = 3.
  EXPECT_EQ(CalcularModulo11Peso9("0019373700000001000500940144816060680935031"), "3");
  // This variant parts from CalcularModulo11 at remainder 0, which gives 1 here instead of 0.
  EXPECT_EQ(CalcularModulo11Alternativo("0", 9, false), "1");
  EXPECT_EQ(CalcularModulo11Alternativo("6", 9, false), "0");
  EXPECT_EQ(CalcularModulo11Alternativo("1", 9, false), "9");
  // 0*1 + 1*1 + 1*9 + 1*7 = 17 -> 7.
  EXPECT_EQ(CalcularDigitoPesos1973("011100000000000000000"), "7");
}

TEST(CheckDigits, NonDigitsRaiseTheConversionError) {
  EXPECT_THROW(CalcularModulo10("12A"), EConvertError);
  EXPECT_THROW(CalcularModulo11("1 2", 9, false), EConvertError);
}

TEST(FatorVencimento, CountsDaysAndRestartsAt1000After9999) {
  struct Caso {
    int ano, mes, dia;
    const char* fator;
  };
  // The count starts at 0 on 7 October 1997. After 9999 it returns to 1000, so the same factor
  // recurs every 9000 days: 1000 stands for 3 July 2000, 22 February 2025 and 14 October 2049.
  const Caso casos[] = {
      {1997, 10, 7, "0"},     {2000, 7, 3, "1000"},  {2007, 12, 31, "3737"},
      {2025, 2, 21, "9999"},  {2025, 2, 22, "1000"}, {2025, 2, 23, "1001"},
      {2049, 10, 13, "9999"}, {2049, 10, 14, "1000"}, {2030, 1, 1, "2774"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(CalcularFatorVencimento(EncodeDate(c.ano, c.mes, c.dia)), c.fator)
        << c.ano << "-" << c.mes << "-" << c.dia;
}

TEST(FatorVencimento, RefusesADateBeforeTheBase) {
  EXPECT_THROW(CalcularFatorVencimento(EncodeDate(1997, 10, 6)), Exception);
  EXPECT_THROW(CalcularFatorVencimento(0), Exception);
}

TEST(Currency, ParsesExactlyAndRoundsCentsHalfToEven) {
  // Scaled() counts ten-thousandths. With a comma present the dot groups thousands, and without
  // one the dot is the decimal mark.
  EXPECT_EQ(Currency::FromText("1234,56").Scaled(), 12345600);
  EXPECT_EQ(Currency::FromText("1.234,5").Scaled(), 12345000);
  EXPECT_EQ(Currency::FromText("0.1").Scaled(), 1000);
  EXPECT_EQ(Currency::FromText("-2,0001").Scaled(), -20001);
  EXPECT_EQ(Currency::FromText("1234,56").RoundedCents(), 123456);
  EXPECT_EQ(Currency::FromScaled(12345).RoundedCents(), 123);  // 1,2345 -> 123,45 cents
  EXPECT_EQ(Currency::FromScaled(12350).RoundedCents(), 124);  // half, to even
  // 1,2250 is 122,5 cents, and the tie goes down to the even 122, where the 123,5 above goes up to
  // 124.
  EXPECT_EQ(Currency::FromScaled(12250).RoundedCents(), 122);
  EXPECT_EQ(Currency::FromText("99999999,99").ToText(), "99999999,99");
  // A fifth decimal is refused rather than rounded, as are an empty text and a lone sign.
  for (const char* ruim : {"", "1,23456", "12a", "1,2,3", "-"})
    EXPECT_THROW(Currency::FromText(ruim), EConvertError) << ruim;
}

}  // namespace

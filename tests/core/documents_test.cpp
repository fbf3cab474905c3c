// CNPJ and CPF formatting (leading zeros, digits past the pattern, the
// variable receiving the result, no digit at all) and the e-mail checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dbhelpers/documents.h"
#include "core/dbhelpers/text_routines.h"
#include "platform/rtl/exceptions.h"

namespace {

struct FormatCase {
  int line;
  std::string input;
  std::string expected;
};

TEST(FormataCNPJ, FillsToFourteenDigitsAndCutsThePattern) {
  const std::vector<FormatCase> cases = {
      {__LINE__, "12345678000195", "12.345.678/0001-95"},
      {__LINE__, "12.345.678/0001-95", "12.345.678/0001-95"},
      {__LINE__, "1234567800019", "01.234.567/8000-19"},  // 13 digits: one zero in front
      {__LINE__, "123456780001956", "12.345.678/0001-95"},  // 15 digits: the last is dropped
      {__LINE__, "0000012345678000195", "12.345.678/0001-95"},  // leading zeros are not digits of the number
      {__LINE__, "0", "00.000.000/0000-00"},
      {__LINE__, "CNPJ 1", "00.000.000/0000-01"},
      {__LINE__, "12ABC34501DE35", "12.ABC.345/01DE-35"},  // the alphanumeric form
      {__LINE__, "12.ABC.345/01DE-35", "12.ABC.345/01DE-35"},
  };
  for (const FormatCase& c : cases) {
    std::string variable = c.input;
    EXPECT_EQ(c.expected, FormataCNPJ(variable)) << "line " << c.line;
    EXPECT_EQ(c.expected, variable) << "line " << c.line;
  }
}

TEST(FormataCPF, FillsToElevenDigitsAndCutsThePattern) {
  const std::vector<FormatCase> cases = {
      {__LINE__, "12345678909", "123.456.789-09"},
      {__LINE__, "123.456.789-09", "123.456.789-09"},
      {__LINE__, "123", "000.000.001-23"},  // eight zeros in front
      {__LINE__, "1234567890912", "123.456.789-09"},
      {__LINE__, "00000000000000123", "000.000.001-23"},
  };
  for (const FormatCase& c : cases) {
    std::string variable = c.input;
    EXPECT_EQ(c.expected, FormataCPF(variable)) << "line " << c.line;
    EXPECT_EQ(c.expected, variable) << "line " << c.line;
  }
}

TEST(FormataDocumento, TextWithoutDigitsIsAConversionError) {
  for (const std::string text : {"", "abc", "./-"}) {
    std::string cnpj = text, cpf = text;
    EXPECT_THROW(FormataCNPJ(cnpj), EConvertError) << text;
    EXPECT_THROW(FormataCPF(cpf), EConvertError) << text;
    EXPECT_EQ(text, cnpj);
    EXPECT_EQ(text, cpf);
  }
}

TEST(EmailValido, ShapeAndCharacterRules) {
  struct Case {
    int line;
    std::string email;
    bool valid;
  };
  const std::vector<Case> cases = {
      {__LINE__, "", true},
      {__LINE__, "    ", true},
      {__LINE__, "fulano@empresa.com.br", true},
      {__LINE__, "ab@abc.com", true},       // seven-character domain, only dot fourth
      {__LINE__, "ab@abcd.e", false},       // only dot second-last
      {__LINE__, "ab@abcde.fg", true},      // dot third-last
      {__LINE__, "ab@a.bc", false},         // four-character domain
      {__LINE__, "ab@.abcd", true},         // a dot in front is not refused
      {__LINE__, "ab@abcde", false},        // no dot
      {__LINE__, "@abc.com", false},        // empty local part
      {__LINE__, "abc.com", false},         // no "@"
      {__LINE__, " ab@abc.com", false},     // the blank fails the character test
      {__LINE__, "ab@abc.com ", false},
      {__LINE__, "a b@abc.com", false},
      {__LINE__, "ab@x@abc.com", false},    // second "@" lands in the domain
      {__LINE__, "joão@abc.com", false},
      {__LINE__, "ab@çãoab.com", false},
      {__LINE__, "a_b-c.d@x-y_z.com", true},
      {__LINE__, "ab@abc,com", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.valid, EmailValido(c.email)) << "line " << c.line << " '" << c.email << "'";
}

TEST(CaracteresValidosEmail, DigitsAsciiLettersUnderscoreDotHyphen) {
  EXPECT_TRUE(CaracteresValidosEmail(""));
  EXPECT_TRUE(CaracteresValidosEmail("azAZ09_.-"));
  for (const std::string bad : {"a b", "a@b", "é", "a+b", "a\tb", "ç"})
    EXPECT_FALSE(CaracteresValidosEmail(bad)) << bad;
}

}  // namespace

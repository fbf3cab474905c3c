// State registration check: per unit, numbers whose check digits were worked
// out by hand from each unit's rule (sums noted beside the odd ones), the same
// numbers with a wrong check digit, wrong prefixes and lengths, the formatted
// forms, and the outer rules ("ISENTO", dots, unknown unit).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dbhelpers/inscricao_estadual.h"

namespace {

struct Case {
  int line;
  std::string uf;
  std::string inscricao;
  int expected;
};

const std::vector<Case> kValid = {
    {__LINE__, "AC", "0100482300112", 0},
    {__LINE__, "AC", "01.004.823/001-12", 0},
    {__LINE__, "AL", "240000048", 0},   // 58 * 10 mod 11 = 8
    {__LINE__, "AP", "030123459", 0},   // first range: 5 + 79, remainder 2
    {__LINE__, "AP", "030170071", 0},   // second range: 9 + 65 + 14 = 88, remainder 0 gives d = 1
    {__LINE__, "AP", "030190231", 0},   // third range: 87, remainder 10
    {__LINE__, "AM", "041458710", 0},   // 143, remainder 0
    {__LINE__, "BA", "12345663", 0},    // modulus 10, 8 digits
    {__LINE__, "BA", "123456-63", 0},
    {__LINE__, "BA", "60000032", 0},    // modulus 11 (leading 6): 42 -> 2, 52 -> 3
    {__LINE__, "BA", "60000140", 0},    // modulus 11, remainder 0 gives 0
    {__LINE__, "BA", "100000306", 0},   // modulus 10, 9 digits
    {__LINE__, "BA", "060000032", 0},   // modulus 11 (second digit 6), 9 digits
    {__LINE__, "CE", "060000015", 0},
    {__LINE__, "DF", "0730000100109", 0},
    {__LINE__, "ES", "999999990", 0},
    {__LINE__, "GO", "109876547", 0},
    {__LINE__, "GO", "101031051", 0},   // remainder 1 inside 10103105..10119997 gives 1
    {__LINE__, "GO", "100000070", 0},   // remainder 1 outside the range gives 0
    {__LINE__, "GO", "110944020", 0},   // 11094402 takes 0 and 1
    {__LINE__, "GO", "110944021", 0},
    {__LINE__, "MA", "120000385", 0},
    {__LINE__, "MT", "00130000019", 0},
    {__LINE__, "MT", "130000019", 0},   // shorter form, zeros in front
    {__LINE__, "MS", "283123451", 0},   // 153, remainder 10
    {__LINE__, "MG", "0623079040081", 0},
    {__LINE__, "MG", "062.307.904/0081", 0},
    {__LINE__, "PA", "159999995", 0},
    {__LINE__, "PA", "751234567", 0},   // issued since October 2024
    {__LINE__, "PB", "060000015", 0},
    {__LINE__, "PR", "1234567850", 0},
    {__LINE__, "PR", "123.45678-50", 0},
    {__LINE__, "PE", "032141840", 0},
    {__LINE__, "PE", "0321418-40", 0},
    {__LINE__, "PE", "18100100000049", 0},  // old form
    {__LINE__, "PE", "18.1.001.0000004-9", 0},
    {__LINE__, "PE", "18100100000031", 0},  // remainder 0: 11 - 10 = 1
    {__LINE__, "PE", "18100100000090", 0},  // remainder 1: 0
    {__LINE__, "PI", "012345679", 0},
    {__LINE__, "RJ", "99999993", 0},
    {__LINE__, "RN", "200400401", 0},
    {__LINE__, "RN", "2000400400", 0},  // 10 digits: 560 mod 11 = 10 gives 0
    {__LINE__, "RS", "2243658792", 0},
    {__LINE__, "RS", "224/3658792", 0},
    {__LINE__, "RO", "00000000625213", 0},
    {__LINE__, "RO", "00000006252231", 0},  // remainder 0: 11 - 10 = 1
    {__LINE__, "RO", "00000006252150", 0},  // remainder 1: 0
    {__LINE__, "RO", "101625213", 0},   // old form: municipality 101
    {__LINE__, "RR", "240066281", 0},   // 154 mod 9 = 1
    {__LINE__, "SC", "251040852", 0},
    {__LINE__, "SP", "110042490114", 0},
    {__LINE__, "SP", "110.042.490.114", 0},
    {__LINE__, "SP", "P011004243002", 0},
    {__LINE__, "SP", "P-01100424.3/002", 0},
    {__LINE__, "SE", "271234563", 0},
    {__LINE__, "TO", "29010227836", 0},
    {__LINE__, "TO", "290227836", 0},
};

TEST(ValidaInscricaoEstadual, ValidNumbersOfEveryUnit) {
  for (const Case& c : kValid)
    EXPECT_EQ(0, ValidaInscricaoEstadual(c.inscricao, c.uf)) << "line " << c.line << " " << c.uf;
}

// Index of the last check digit: the last digit, or the ninth digit of SP's
// rural form ("P", eight digits, the check digit, three more).
size_t CheckDigitIndex(const std::string& inscricao) {
  if (!inscricao.starts_with("P")) return inscricao.size() - 1;
  int digits = 0;
  for (size_t i = 0; i < inscricao.size(); ++i)
    if (inscricao[i] >= '0' && inscricao[i] <= '9' && ++digits == 9) return i;
  return inscricao.size() - 1;
}

// For each valid number, every other value of its check digit must be refused
// (GO's 11094402 excepted, which takes two).
TEST(ValidaInscricaoEstadual, AnyOtherCheckDigitIsRefused) {
  for (const Case& c : kValid) {
    const size_t last = CheckDigitIndex(c.inscricao);
    for (char d = '0'; d <= '9'; ++d) {
      if (d == c.inscricao[last]) continue;
      if (c.uf == "GO" && c.inscricao.starts_with("11094402") && (d == '0' || d == '1')) continue;
      std::string changed = c.inscricao;
      changed[last] = d;
      EXPECT_EQ(1, ValidaInscricaoEstadual(changed, c.uf)) << "line " << c.line << " " << changed;
    }
  }
}

TEST(ValidaInscricaoEstadual, InvalidShapesAndFirstCheckDigits) {
  const std::vector<Case> cases = {
      {__LINE__, "AC", "0100482300122", 1},   // first of two check digits wrong
      {__LINE__, "AC", "0200482300112", 1},   // prefix must be 01
      {__LINE__, "AL", "250000048", 1},
      {__LINE__, "AM", "000000000", 1},       // a sum below 11 gives 11 - sum: 11 matches no digit
      {__LINE__, "AP", "040123459", 1},
      {__LINE__, "BA", "12345673", 1},        // first check digit wrong
      {__LINE__, "BA", "1234566", 1},
      {__LINE__, "DF", "0930000100109", 1},
      {__LINE__, "GO", "129876547", 1},       // prefix 12 not issued
      {__LINE__, "MA", "130000385", 1},
      {__LINE__, "MG", "0623079040091", 1},   // first check digit wrong
      {__LINE__, "MG", "623079040081", 1},
      {__LINE__, "MS", "293123451", 1},
      {__LINE__, "PA", "169999995", 1},
      {__LINE__, "GO", "151234566", 1},       // prefix 15 not in the current rule
      {__LINE__, "SP", "P111004244002", 1},   // the digit after "P" is a fixed 0
      {__LINE__, "PR", "1234567860", 1},
      {__LINE__, "PE", "032141850", 1},
      {__LINE__, "RN", "210400401", 1},
      {__LINE__, "RR", "250066281", 1},
      {__LINE__, "SP", "110042491114", 1},    // first check digit wrong
      {__LINE__, "SP", "P011004253002", 1},
      {__LINE__, "SP", "P01100424300", 1},
      {__LINE__, "SP", "110042490114P", 1},
      {__LINE__, "RJ", "P9999993", 1},        // the rural form is São Paulo's only
      {__LINE__, "TO", "29040227836", 1},     // type 04 does not exist
      {__LINE__, "SC", "25104085", 1},
      {__LINE__, "SC", "2510408520", 1},
      {__LINE__, "SC", "", 1},
      {__LINE__, "SC", "251 040 852", 1},     // blanks are not ignored
      {__LINE__, "SC", "251,040,852", 1},
      {__LINE__, "SC", "25104085X", 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, ValidaInscricaoEstadual(c.inscricao, c.uf)) << "line " << c.line << " " << c.uf;
}

TEST(ValidaInscricaoEstadual, OuterRules) {
  const std::vector<Case> cases = {
      {__LINE__, "SP", "ISENTO", 0},
      {__LINE__, "XX", "ISENTO", 0},   // no check at all
      {__LINE__, "", "ISENTO", 0},
      {__LINE__, "SP", "isento", 1},   // checked as a number
      {__LINE__, "SP", "Isento", 1},
      {__LINE__, "SP", " ISENTO", 1},
      {__LINE__, "SP", "I.S.E.N.T.O", 1},  // dots go after the word is compared
      {__LINE__, "XX", "110042490114", 1},
      {__LINE__, "", "110042490114", 1},
      {__LINE__, "sp", "110042490114", 0},
      {__LINE__, "SP", "1100.4249.0114", 0},
      {__LINE__, "RJ", "110042490114", 1},  // right number, wrong unit
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, ValidaInscricaoEstadual(c.inscricao, c.uf)) << "line " << c.line << " " << c.uf;
}

}  // namespace

// Print text helpers: both character tables row by row, the alignment and
// trimming rules (blank is character 32 only, widths in code points, nothing
// cut), repetition, month names, date decomposition and Brazilian numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/printtext/print_text.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

// One row of a character table test: the text given and the text wanted. The source line goes into
// the failure message, because a loop over many rows would otherwise not tell which one failed.
struct MapCase {
  int line;
  std::string input;
  std::string expected;
};

TEST(LimpaTextoImpressao, EveryRowOfThePrinterTable) {
  // Each character becomes exactly one character, so the text keeps its width in code points: the
  // 18 characters of the first row give 18 blanks, and the quoted "Ação" nº 5 has 11 characters
  // before and after. Ligatures such as Æ also give a single letter.
  const std::vector<MapCase> cases = {
      {__LINE__, "\"'£¤©¬±¶¼½¾¿Þ÷þ”†‡", std::string(18, ' ')},
      {__LINE__, "ÀÁÂÃÄÅÆ", "AAAAAAA"},
      {__LINE__, "Ç", "C"},
      {__LINE__, "Ð", "D"},
      {__LINE__, "ÈÉÊË", "EEEE"},
      {__LINE__, "¡ÌÍÎÏ", "IIIII"},
      {__LINE__, "Ñ", "N"},
      {__LINE__, "ÒÓÔÕÖØ", "OOOOOO"},
      {__LINE__, "Œ", "R"},
      {__LINE__, "œŠ", "SS"},
      {__LINE__, "ÙÚÛ", "UUU"},
      {__LINE__, "ÝŸ", "YY"},
      {__LINE__, "Ž", "Z"},
      {__LINE__, "¦ªàáâãäåæ", "aaaaaaaaa"},
      {__LINE__, "ß", "b"},
      {__LINE__, "¢ç", "cc"},
      {__LINE__, "èéêë", "eeee"},
      {__LINE__, "ƒ", "f"},
      {__LINE__, "ìíîï", "iiii"},
      {__LINE__, "ñ", "n"},
      {__LINE__, "§°ºòóôõöø", "ooooooooo"},
      {__LINE__, "µùúû", "uuuu"},
      {__LINE__, "¥ýÿ", "yyy"},
      {__LINE__, "ž", "z"},
      {__LINE__, "²", "2"},
      {__LINE__, "³", "3"},
      // Not in the table: copied as they are.
      {__LINE__, "Üü×ð®«»´¨·¸¹¯\u00AD", "Üü×ð®«»´¨·¸¹¯\u00AD"},
      {__LINE__, "“€—…ÛŒ", "“€—…UR"},
      {__LINE__, "ABC xyz 0123 !#$%&()*+,-./:;<=>?@[\\]^_`{|}~", "ABC xyz 0123 !#$%&()*+,-./:;<=>?@[\\]^_`{|}~"},
      {__LINE__, "", ""},
      // Edge cases of the layouts: quoted word, ordinal sign, a name with "ü".
      {__LINE__, "\"Ação\" nº 5", " Acao  no 5"},
      {__LINE__, "Müller", "Müller"},
      // A stray Latin-1 byte counts as its character.
      {__LINE__, "a\xE7o", "aco"},
      {__LINE__, "M\xFCller", "Müller"},
  };
  for (const MapCase& c : cases) EXPECT_EQ(c.expected, LimpaTextoImpressao(c.input)) << "line " << c.line;
}

TEST(RemoveAcentos, EveryRowOfTheAccentTable) {
  // This table is not a subset of the printer's: Ü and ü lose their accent here but stay as they
  // are in LimpaTextoImpressao, so Müller gives Muller here and Müller there.
  const std::vector<MapCase> cases = {
      {__LINE__, "ÀÁÂÃÄ", "AAAAA"},
      {__LINE__, "Ç", "C"},
      {__LINE__, "ÈÉÊË", "EEEE"},
      {__LINE__, "ÌÍÎÏ", "IIII"},
      {__LINE__, "Ñ", "N"},
      {__LINE__, "ÒÓÔÕÖ", "OOOOO"},
      {__LINE__, "ÙÚÛÜ", "UUUU"},
      {__LINE__, "àáâãä", "aaaaa"},
      {__LINE__, "ç", "c"},
      {__LINE__, "èéêë", "eeee"},
      {__LINE__, "ìíîï", "iiii"},
      {__LINE__, "ñ", "n"},
      {__LINE__, "òóôõö", "ooooo"},
      {__LINE__, "ùúûü", "uuuu"},
      // Only those letters: the printer table's other characters stay.
      {__LINE__, "ÅÆØåæøºª\"'ß", "ÅÆØåæøºª\"'ß"},
      {__LINE__, "Müller São João", "Muller Sao Joao"},
      {__LINE__, "", ""},
  };
  for (const MapCase& c : cases) EXPECT_EQ(c.expected, RemoveAcentos(c.input)) << "line " << c.line;
}

// Selects the function a row calls, so the three padding functions can share one table of cases.
enum class Fill { Right, Left, CompletaEsquerda };

TEST(Alinhamento, PadsByCodePointsAndNeverCuts) {
  struct Case {
    int line;
    Fill fill;
    std::string input;
    int width;
    std::string expected;
  };
  // Right and Left first trim blanks at both ends, then pad: " 12,50 " is cut to 5 characters and
  // gets 3 blanks to reach 8. CompletaEsquerda keeps the blanks and counts them: "7 " is 2 wide
  // and gets 2 more in front. Width is in code points, so "ação" counts as 4 and gets 2 blanks for
  // width 6, although UTF-8 needs 6 bytes for it. Text at or over the width, or a width of zero or
  // less, adds no padding.
  const std::vector<Case> cases = {
      {__LINE__, Fill::Right, "12,50", 8, "   12,50"},
      {__LINE__, Fill::Right, " 12,50 ", 8, "   12,50"},
      {__LINE__, Fill::Right, "1234567890", 8, "1234567890"},
      {__LINE__, Fill::Right, "ação", 6, "  ação"},
      {__LINE__, Fill::Right, "", 3, "   "},
      {__LINE__, Fill::Right, "abc", 0, "abc"},
      {__LINE__, Fill::Right, "abc", -2, "abc"},
      {__LINE__, Fill::Right, "\tx", 4, "  \tx"},  // a tab is no blank: kept and counted
      {__LINE__, Fill::Left, "AB  ", 6, "AB    "},
      {__LINE__, Fill::Left, "  AB", 3, "AB "},
      {__LINE__, Fill::Left, "ção", 5, "ção  "},
      {__LINE__, Fill::Left, "1234567890", 8, "1234567890"},
      {__LINE__, Fill::CompletaEsquerda, "7 ", 4, "  7 "},
      {__LINE__, Fill::CompletaEsquerda, " 7", 4, "   7"},
      {__LINE__, Fill::CompletaEsquerda, "ÇÃO", 5, "  ÇÃO"},
      {__LINE__, Fill::CompletaEsquerda, "123456", 4, "123456"},
  };
  for (const Case& c : cases) {
    std::string got;
    // There is no default branch: an enumerator added without a case here would leave got empty
    // and fail its rows.
    switch (c.fill) {
      case Fill::Right: got = AlinhaDireita(c.input, c.width); break;
      case Fill::Left: got = AlinhaEsquerda(c.input, c.width); break;
      case Fill::CompletaEsquerda: got = CompletaEspacosEsquerda(c.input, c.width); break;
    }
    EXPECT_EQ(c.expected, got) << "line " << c.line;
  }
}

TEST(TiraBrancos, RemovesOnlyCharacter32) {
  struct Case {
    int line;
    std::string input, both, left, right;
  };
  // The three results differ only in which end is trimmed. Trimming stops at the first character
  // that is not a blank, so in " \tx\t " the outer blanks go and the tabs stay, and blanks inside
  // the text are kept. A text of blanks alone becomes empty in all three.
  const std::vector<Case> cases = {
      {__LINE__, "   A", "A", "A", "   A"},
      {__LINE__, "  a b  ", "a b", "a b  ", "  a b"},
      {__LINE__, "    ", "", "", ""},
      {__LINE__, "", "", "", ""},
      {__LINE__, "\t x \n", "\t x \n", "\t x \n", "\t x \n"},
      {__LINE__, " \tx\t ", "\tx\t", "\tx\t ", " \tx\t"},
      {__LINE__, " ção ", "ção", "ção ", " ção"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.both, TiraBrancos(c.input)) << "line " << c.line;
    EXPECT_EQ(c.left, TiraBrancosEsquerda(c.input)) << "line " << c.line;
    EXPECT_EQ(c.right, TiraBrancosDireita(c.input)) << "line " << c.line;
  }
}

TEST(Repeticao, CountsOfZeroOrLessGiveNothing) {
  EXPECT_EQ("-----", ReplicaCaractere('-', 5));
  // The character is passed as a char32_t, since ç takes two bytes in UTF-8 and would not fit in a
  // plain char.
  EXPECT_EQ("ççç", ReplicaCaractere(U'ç', 3));
  EXPECT_EQ("", ReplicaCaractere('x', 0));
  EXPECT_EQ("", ReplicaCaractere('x', -1));
  EXPECT_EQ("abab", ReplicaTexto("ab", 2));
  EXPECT_EQ("", ReplicaTexto("ab", -3));
  // An empty text stays empty for a positive count as well.
  EXPECT_EQ("", ReplicaTexto("", 4));
  EXPECT_EQ("   ", Espacos(3));
  EXPECT_EQ("", Espacos(0));
  EXPECT_EQ("", Espacos(-5));
}

TEST(SomenteNumeros, KeepsAsciiDigitsInOrder) {
  // The decimal comma and the minus sign are dropped like any other character, so the result is a
  // string of digits and no longer the amount.
  EXPECT_EQ("123456", SomenteNumeros("R$ 1.234,5-6"));
  EXPECT_EQ("12345678000195", SomenteNumeros("12.345.678/0001-95"));
  EXPECT_EQ("13", SomenteNumeros("1²³3"));  // superscripts are not digits
  EXPECT_EQ("", SomenteNumeros("abc"));
}

TEST(TrocaCaractere, ReplacesEveryOccurrenceByCodePoint) {
  EXPECT_EQ("a;b;c", TrocaCaractere("a,b,c", ',', ';'));
  EXPECT_EQ("acao", TrocaCaractere("açao", U'ç', 'c'));
  // Here each one-byte character turns into a two-byte one, so 4 bytes become 6: the byte length
  // may change while the number of code points stays the same.
  EXPECT_EQ("1ç2ç", TrocaCaractere("1.2.", '.', U'ç'));
  EXPECT_EQ("ação", TrocaCaractere("ação", 'x', 'y'));
  EXPECT_EQ("", TrocaCaractere("", 'a', 'b'));
}

TEST(MesPorExtenso, NamesOneToTwelveAndRefusesOthers) {
  const std::vector<std::string> names = {"Janeiro", "Fevereiro", "Março",    "Abril",
                                          "Maio",    "Junho",     "Julho",    "Agosto",
                                          "Setembro", "Outubro",  "Novembro", "Dezembro"};
  // Months count from 1 and the vector from 0, hence m - 1.
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(names[static_cast<size_t>(m - 1)], MesPorExtenso(m)) << m;
  // 0 and 13 are the nearest values outside the range on either side, so a bound that is off by
  // one would be caught.
  EXPECT_THROW(MesPorExtenso(0), Exception);
  EXPECT_THROW(MesPorExtenso(13), Exception);
}

TEST(DecompoeDataHora, SplitsDateAndTimeParts) {
  struct Case {
    int line;
    TDateTime value;
    TDataHoraDecomposta expected;
  };
  // The whole part of a TDateTime counts days from 30 December 1899 and the fraction is the time
  // of day, so 0.0 is that day at midnight and 45292.5 is noon on 1 January 2024. The row with 999
  // milliseconds sits just before a new year, where rounding up would change every part of the
  // result.
  const std::vector<Case> cases = {
      {__LINE__, EncodeDateTime(2024, 2, 29, 13, 45, 7, 250), {2024, 2, 29, 13, 45, 7, 250}},
      {__LINE__, EncodeDateTime(1999, 12, 31, 23, 59, 59, 999), {1999, 12, 31, 23, 59, 59, 999}},
      {__LINE__, 0.0, {1899, 12, 30, 0, 0, 0, 0}},
      {__LINE__, 45292.5, {2024, 1, 1, 12, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const TDataHoraDecomposta got = DecompoeDataHora(c.value);
    // Both sides are copied into vectors so that one comparison covers all seven parts and a
    // failure prints them together.
    const std::vector<int> got_parts = {got.Ano, got.Mes, got.Dia, got.Hora, got.Minuto, got.Segundo,
                                        got.Milissegundo};
    const TDataHoraDecomposta& e = c.expected;
    const std::vector<int> expected_parts = {e.Ano, e.Mes, e.Dia, e.Hora, e.Minuto, e.Segundo,
                                             e.Milissegundo};
    EXPECT_EQ(expected_parts, got_parts) << "line " << c.line;
  }
}

TEST(TextoParaValor, ReadsTheDocumentsNotationOrGivesTheDefault) {
  struct Case {
    int line;
    std::string input;
    double expected;
  };
  // Dots group thousands and the comma starts the decimals: "1.234,56" is 1234.56 and "1.234.567"
  // is a whole number. A second comma, trailing letters, an empty text or a lone dot gives the
  // default.
  const std::vector<Case> cases = {
      {__LINE__, "1.234,56", 1234.56},
      {__LINE__, "1234,56", 1234.56},
      {__LINE__, "1.234.567", 1234567},
      {__LINE__, "-1.000,5", -1000.5},
      {__LINE__, "0,001", 0.001},
      {__LINE__, "12", 12},
      {__LINE__, "abc", -7},
      {__LINE__, "", -7},
      {__LINE__, "1,2,3", -7},
      {__LINE__, "12,3x", -7},
      {__LINE__, ".", -7},
  };
  // The default of -7 equals none of the values the valid rows expect, so a refused text can't
  // pass for a parsed one.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.expected, TextoParaValor(c.input, -7)) << "line " << c.line;
}

}  // namespace

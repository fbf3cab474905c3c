// The pure helper routines beside the database ones: replacement without
// re-scanning, line joining, IIf, month names and the temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/dbhelpers/text_routines.h"
#include "platform/rtl/exceptions.h"

namespace {

TEST(SubstituiTexto, ReplacesLeftToRightWithoutRescanning) {
  struct Case {
    int line;
    std::string text, find, replace, expected;
  };
  // Inserted text is not searched again: "xax" with "a" replaced by "xax" gives x, xax, x, that is
  // "xxaxx", where a rescan would keep finding the new a. With "aa" to "a", the first pair of
  // "aaa" becomes one a and the last a has no partner, so the result is "aa". An empty search text
  // leaves the input unchanged.
  const std::vector<Case> cases = {
      {__LINE__, "aaa", "a", "aa", "aaaaaa"},
      {__LINE__, "abab", "ab", "b", "bb"},
      {__LINE__, "aaaa", "aa", "b", "bb"},
      {__LINE__, "aaa", "aa", "a", "aa"},
      {__LINE__, "1.234.567", ".", "", "1234567"},
      {__LINE__, "xax", "a", "xax", "xxaxx"},
      {__LINE__, "ação ação", "ção", "cao", "acao acao"},
      {__LINE__, "abc", "", "x", "abc"},
      {__LINE__, "abc", "d", "x", "abc"},
      {__LINE__, "", "a", "b", ""},
      {__LINE__, "ABC", "b", "x", "ABC"},  // case matters
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, SubstituiTexto(c.text, c.find, c.replace)) << "line " << c.line;
}

TEST(JuntaLinhas, TrimsEachLineAndJoinsWithOneBlank) {
  struct Case {
    int line;
    std::string text, expected;
  };
  // CR LF counts as one break but LF then CR as two, so "um\n\rdois" has an empty middle line and
  // keeps both joining blanks. A break at the end leaves no blank behind.
  const std::vector<Case> cases = {
      {__LINE__, "  Rua A, 10  \r\n  Centro  ", "Rua A, 10 Centro"},
      {__LINE__, "um\ndois\rtres", "um dois tres"},
      {__LINE__, "um\n\ndois", "um  dois"},  // empty line: two blanks
      {__LINE__, "um\r\n\r\ndois", "um  dois"},
      {__LINE__, "um\n\rdois", "um  dois"},  // LF then CR: two breaks
      {__LINE__, "um\r\n", "um"},
      {__LINE__, "\tum\t\ndois", "um dois"},
      {__LINE__, "", ""},
      {__LINE__, "\r\n\r\n", ""},
      {__LINE__, "só uma", "só uma"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, JuntaLinhas(c.text)) << "line " << c.line;
}

TEST(IIf, ChoosesByTheConditionsTruth) {
  EXPECT_EQ(Variant(1), IIf(true, 1, "não"));
  EXPECT_EQ(Variant("não"), IIf(false, 1, "não"));
  // The number 3 counts as true, 0 as false, and the text "True" as true. A null condition is
  // refused instead of being taken as false, while a null among the choices is simply returned.
  EXPECT_EQ(Variant(2.5), IIf(Variant(3), 2.5, 0));
  EXPECT_EQ(Variant(0), IIf(Variant(0), 2.5, 0));
  EXPECT_EQ(Variant("s"), IIf(Variant("True"), "s", "n"));
  EXPECT_TRUE(IIf(true, Variant::Null(), 1).IsNull());
  EXPECT_THROW(IIf(Variant::Null(), 1, 2), EConvertError);
}

TEST(NomeDoMes, SameNamesAsThePrintHelpers) {
  EXPECT_EQ("Janeiro", NomeDoMes(1));
  EXPECT_EQ("Março", NomeDoMes(3));
  EXPECT_EQ("Dezembro", NomeDoMes(12));
  EXPECT_THROW(NomeDoMes(0), Exception);
  EXPECT_THROW(NomeDoMes(13), Exception);
}

// Restores TMPDIR after each case.
class PastaTemporariaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string because the pointer from getenv may not survive a later setenv. An
    // empty optional means the variable was not set, so TearDown must unset it and not leave it
    // empty.
    if (const char* v = std::getenv("TMPDIR")) saved_ = v;
  }
  void TearDown() override {
    if (saved_)
      setenv("TMPDIR", saved_->c_str(), 1);
    else
      unsetenv("TMPDIR");
  }
  std::optional<std::string> saved_;
};

TEST_F(PastaTemporariaTest, EndsWithOneSlash) {
  // The slash is added only when missing, and an empty TMPDIR gives the same /tmp/ as an unset
  // one.
  setenv("TMPDIR", "/var/tmp/quillet", 1);
  EXPECT_EQ("/var/tmp/quillet/", PastaTemporaria());
  setenv("TMPDIR", "/var/tmp/", 1);
  EXPECT_EQ("/var/tmp/", PastaTemporaria());
  setenv("TMPDIR", "", 1);
  EXPECT_EQ("/tmp/", PastaTemporaria());
  unsetenv("TMPDIR");
  EXPECT_EQ("/tmp/", PastaTemporaria());
}

}  // namespace

// Text routines by code points on accented text, the Latin-1 fallback for
// bytes that are not UTF-8, case mapping, replacing and file names.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/rtl/sysutils.h"
#include "platform/rtl/utf8.h"

namespace {

TEST(Text, CountsAndCutsByCodePoints) {
  // The text takes 6 bytes in UTF-8, since "ç" and "ã" need two each, but it has 4 code points.
  EXPECT_EQ(Length("ação"), 4);
  EXPECT_EQ(Length(""), 0);
  EXPECT_EQ(Length("€𝄞"), 2);  // 3- and 4-byte sequences
  struct Case {
    int line;
    const char* text;
    int index, count;
    const char* expected;
  };
  // Indexes start at 1. A start below 1 is taken as 1 without shortening the count, so index -5
  // with count 2 still gives "ab". A count that runs past the end stops there, and a start past
  // the end or a count of zero or less gives "".
  const Case cases[] = {
      {__LINE__, "ação", 2, 2, "çã"},   {__LINE__, "ação", 4, 1, "o"},
      {__LINE__, "abc", 0, 2, "ab"},    {__LINE__, "abc", -5, 2, "ab"},
      {__LINE__, "abc", 2, 100, "bc"},  {__LINE__, "abc", 5, 1, ""},
      {__LINE__, "abc", 1, -1, ""},     {__LINE__, "abc", 1, 0, ""},
      {__LINE__, "São Paulo", 1, 3, "São"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    EXPECT_EQ(Copy(c.text, c.index, c.count), c.expected);
  }
  // Without a count, Copy runs to the end of the text.
  EXPECT_EQ(Copy("ação", 3), "ão");
  EXPECT_EQ(LeftStr("ação", 2), "aç");
  EXPECT_EQ(RightStr("ação", 2), "ão");
  EXPECT_EQ(RightStr("ação", 9), "ação");
  EXPECT_EQ(MidStr("coração", 5, 2), "çã");
  EXPECT_EQ(ReverseString("ação"), "oãça");
}

TEST(Text, PositionsAreCodePointIndexes) {
  EXPECT_EQ(Pos("ã", "ação"), 3);
  EXPECT_EQ(Pos("o", "ação"), 4);
  // Since positions start at 1, 0 is free to mean "not found". An empty search text also gives 0.
  EXPECT_EQ(Pos("x", "abc"), 0);
  EXPECT_EQ(Pos("", "abc"), 0);
  // The third argument is where the search starts, but the result is still counted from the start
  // of the text: from 3, the next "a" in "banana" is at 4. A start past the end finds nothing.
  EXPECT_EQ(PosEx("a", "banana", 3), 4);
  EXPECT_EQ(PosEx("a", "banana", 7), 0);
  EXPECT_EQ(PosEx("ç", "ação ção", 3), 6);
  std::string s = "coração";
  // Delete and Insert change the string in place. Removing code points 5 and 6 takes out "çã", and
  // inserting at 5 puts it back before the final "o".
  Delete(s, 5, 2);
  EXPECT_EQ(s, "corao");
  Insert("çã", s, 5);
  EXPECT_EQ(s, "coração");
  Delete(s, 10, 2);  // past the end: unchanged
  EXPECT_EQ(s, "coração");
  Insert("!", s, 99);  // past the end: appended
  EXPECT_EQ(s, "coração!");
}

TEST(Text, InvalidUtf8CountsEachByteAsLatin1) {
  // E7 announces a three-byte sequence, but E3 cannot continue one, so each of the four bytes
  // counts as one character. Copy then returns the original byte, not its UTF-8 form.
  const std::string latin1 = "a\xE7\xE3o";  // "ação" in Latin-1
  EXPECT_EQ(Length(latin1), 4);
  EXPECT_EQ(Copy(latin1, 2, 1), "\xE7");
  EXPECT_EQ(AnsiUpperCase(latin1), "A\xC7\xC3O");  // stays Latin-1, byte for byte
  // Sequences that only look like UTF-8 fall back byte by byte too: a lead byte with nothing after
  // it, a two-byte form of zero, and the encoding of U+D800, which counts as three characters.
  EXPECT_EQ(StringToCodePoints("\xC3"), (std::vector<char32_t>{0xC3}));        // cut short
  EXPECT_EQ(StringToCodePoints("\xC0\x80"), (std::vector<char32_t>{0xC0, 0x80}));  // overlong
  EXPECT_EQ(StringToCodePoints("\xED\xA0\x80").size(), 3u);                    // surrogate
  // The valid pair and the stray byte both decode to U+00E7. Encoding always writes UTF-8, so the
  // stray byte comes back as two bytes and the round trip does not keep the input.
  EXPECT_EQ(CodePointsToString(StringToCodePoints("ç\xE7")), "çç");
  // Code points end at 0x10FFFF. The first value beyond is written as U+FFFD, the replacement
  // character.
  EXPECT_EQ(CodePointToString(0x110000), "\xEF\xBF\xBD");
}

TEST(Text, TrimAndCase) {
  EXPECT_EQ(Trim("  \t ação \r\n"), "ação");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  // Control characters such as 0x01 are trimmed along with blanks.
  EXPECT_EQ(TrimRight("  a \x01"), "  a");
  EXPECT_EQ(Trim(" \t "), "");
  EXPECT_EQ(UpperCase("ação"), "AçãO");  // ASCII only
  EXPECT_EQ(LowerCase("AÇÃO"), "aÇÃo");
  // Most accented Latin-1 letters differ from their other case by 0x20, but not all characters in
  // that range follow. Such a shift would turn "ÿ" into "ß" and, when lowering, "×" into "÷". "Ÿ"
  // is U+0178, outside Latin-1, and "ß" and "×" stay as they are.
  EXPECT_EQ(AnsiUpperCase("ação è ÿ ß ×"), "AÇÃO È Ÿ ß ×");
  EXPECT_EQ(AnsiLowerCase("ÁGUA È Ÿ ×"), "água è ÿ ×");
}

TEST(Text, Comparisons) {
  EXPECT_TRUE(SameText("abc", "ABC"));
  // SameText folds ASCII letters only, so accented letters must match exactly; the Ansi form folds
  // them as well.
  EXPECT_FALSE(SameText("ação", "AÇÃO"));
  EXPECT_TRUE(AnsiSameText("ação", "AÇÃO"));
  // By byte value "a" (97) comes after "B" (66), so the negative result shows that case is folded
  // before the order is decided.
  EXPECT_LT(CompareText("a", "B"), 0);
  EXPECT_GT(CompareText("b", "A"), 0);
  EXPECT_EQ(CompareText("Xy", "xY"), 0);
  EXPECT_EQ(AnsiCompareText("çA", "Ça"), 0);
  EXPECT_TRUE(ContainsText("Nota Fiscal", "FISCAL"));
  EXPECT_FALSE(ContainsStr("Nota Fiscal", "FISCAL"));
  // Here the part looked for comes first and the whole text second, the reverse of ContainsText
  // and ContainsStr.
  EXPECT_TRUE(StartsText("nota", "NOTA fiscal"));
  EXPECT_TRUE(EndsText("ÇÃO", "emissão de ação"));
}

TEST(Text, StringReplaceFlags) {
  struct Case {
    int line;
    const char* text;
    const char* from;
    const char* to;
    TReplaceFlags flags;
    const char* expected;
  };
  // With no flags only the first match is replaced and case counts; the two flags lift these
  // limits independently. An empty search text leaves the input unchanged.
  const std::vector<Case> cases = {
      {__LINE__, "a-b-c", "-", "+", {}, "a+b-c"},
      {__LINE__, "a-b-c", "-", "+", rfReplaceAll, "a+b+c"},
      {__LINE__, "Ação ação", "AÇÃO", "x", {rfReplaceAll, rfIgnoreCase}, "x x"},
      {__LINE__, "Ação ação", "AÇÃO", "x", rfReplaceAll, "Ação ação"},
      {__LINE__, "Ação ação", "ação", "x", rfIgnoreCase, "x ação"},
      {__LINE__, "aaa", "a", "aa", rfReplaceAll, "aaaaaa"},  // no re-scan of what was put in
      {__LINE__, "abc", "", "x", rfReplaceAll, "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case at line " << c.line);
    EXPECT_EQ(StringReplace(c.text, c.from, c.to, c.flags), c.expected);
  }
  // ReplaceText acts like StringReplace with both flags set.
  EXPECT_EQ(ReplaceText("Um UM um", "um", "1"), "1 1 1");
}

TEST(Text, BuildersAndQuotes) {
  EXPECT_EQ(QuotedStr("it's"), "'it''s'");
  EXPECT_EQ(QuotedStr(""), "''");
  EXPECT_EQ(AnsiDequotedStr("'it''s'", '\''), "it's");
  // Without a closing quote the text does not count as quoted and comes back whole, opening quote
  // included.
  EXPECT_EQ(AnsiDequotedStr("'open", '\''), "'open");
  EXPECT_EQ(StringOfChar('-', 3), "---");
  EXPECT_EQ(StringOfChar(U'ç', 2), "çç");
  // Given a string, only its first code point is repeated, so "ão" is dropped.
  EXPECT_EQ(StringOfChar("ção", 2), "çç");
  EXPECT_EQ(StringOfChar('x', -1), "");
  EXPECT_EQ(DupeString("ab", 3), "ababab");
}

TEST(FileNames, SplitOnEitherDelimiter) {
  // ExtractFilePath keeps the final delimiter, so a file name can be appended directly.
  // ExtractFileDir drops it, except for the root, where nothing would be left.
  EXPECT_EQ(ExtractFilePath("/tmp/a/b.txt"), "/tmp/a/");
  EXPECT_EQ(ExtractFilePath("b.txt"), "");
  EXPECT_EQ(ExtractFileDir("/tmp/a/b.txt"), "/tmp/a");
  EXPECT_EQ(ExtractFileDir("/b.txt"), "/");
  // The backslash separates here as well, although the tests use Unix paths elsewhere.
  EXPECT_EQ(ExtractFileName("C:\\dir\\x.TXT"), "x.TXT");
  EXPECT_EQ(ExtractFileExt("a.b.c"), ".c");
  // Only a dot in the last path component starts an extension. The dot in "dir.x" does not, so
  // ChangeFileExt appends ".pdf" to "/dir.x/nota" instead of cutting the directory name.
  EXPECT_EQ(ExtractFileExt("/dir.x/file"), "");
  EXPECT_EQ(ChangeFileExt("/dir.x/nota.txt", ".pdf"), "/dir.x/nota.pdf");
  EXPECT_EQ(ChangeFileExt("/dir.x/nota", ".pdf"), "/dir.x/nota.pdf");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/tmp"), "/tmp/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/tmp/"), "/tmp/");
  // All trailing delimiters go, but the root keeps its only one.
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/tmp//"), "/tmp");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/"), "/");
}

TEST(FileNames, FileSystemQuestions) {
  // Two new levels, so ForceDirectories has to create the parent as well.
  const std::string dir = GetTempDir() + "rtl_files_test_" + std::to_string(::getpid()) + "/sub";
  // The path above is joined without adding a slash, so the temporary directory must end in one.
  // ASSERT stops the test here, before anything is created in the wrong place.
  ASSERT_EQ(GetTempDir().back(), '/');
  EXPECT_TRUE(ForceDirectories(dir));
  EXPECT_TRUE(DirectoryExists(dir));
  const std::string file = dir + "/x.txt";
  EXPECT_FALSE(FileExists(file));
  // The unnamed stream is destroyed at the end of the statement, which closes the file before the
  // next check.
  std::ofstream(file) << "x";
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FileExists(dir));  // a directory is no file
  EXPECT_TRUE(DeleteFile(file));
  // Deleting a file that is already gone answers false and does not raise.
  EXPECT_FALSE(DeleteFile(file));
  EXPECT_FALSE(FileExists(""));
  // The parent of "sub" is removed, which takes both created levels away.
  std::filesystem::remove_all(ExtractFileDir(dir));
}

}  // namespace

namespace {

// Arbitrary bytes through every parser and formatter: answers or
// EConvertError, never a crash (run under the sanitizers to see memory faults).
TEST(Robustness, ArbitraryBytesNeverCrash) {
  // The fixed seed makes each run use the same texts, so a failure can be repeated. The unsigned
  // arithmetic wraps modulo 2^32, and bits 16 to 23 are used because the low bits of such a
  // generator repeat after short cycles.
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0xFF; };
  // Digits, signs, separators and format letters, then bytes that form a valid "ç" (C3 A7) and
  // others that easily make broken sequences.
  const std::string alphabet = "0#.,;'\"E+-%dmyhnsz/: \xC3\xA7\xE7\x80\xF0";
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    // Lengths run from 0 to 11. About half of the bytes come from the alphabet, so that texts
    // often look like real formats, and the rest can be any byte, zero included.
    const int len = static_cast<int>(next() % 12);
    for (int i = 0; i < len; ++i)
      text += (next() % 2) ? alphabet[next() % alphabet.size()] : static_cast<char>(next());
    // The value runs from -15802.368 to 15678.912, so negative, zero and positive numbers all
    // reach the formatter.
    const double value = (static_cast<int>(next()) - 128) * 123.456;
    SCOPED_TRACE(testing::PrintToString(text));
    EXPECT_NO_THROW(FormatFloat(text, value));
    EXPECT_NO_THROW(FormatDateTime(text, 45351.75));
    double d;
    int64_t i;
    TDateTime t;
    // Whether the text converts does not matter here, so the results are ignored; an exception
    // that escapes would fail the test.
    TryStrToFloat(text, d);
    TryStrToInt(text, i);
    TryStrToDateTime(text, t);
    TryIsoStrToDateTime(text, t);
    // Characters 2 to 4 followed by those from 5 on must equal everything from 2 on, byte for
    // byte. This also holds for short texts, where pieces are empty, and for bytes that are not
    // UTF-8.
    EXPECT_EQ(Copy(text, 2, 3) + Copy(text, 5), Copy(text, 2));
    // Case mapping must not change the byte count, even for "ÿ" and "Ÿ", which both take two bytes
    // in UTF-8.
    EXPECT_EQ(AnsiUpperCase(text).size(), text.size());
    EXPECT_EQ(static_cast<size_t>(Length(text)), StringToCodePoints(text).size());
  }
}

}  // namespace

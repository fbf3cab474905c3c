// The lexer reads runs of spaces eight bytes at a time and names with one or
// two eight-byte loads: tokens, keys and positions must not depend on where a
// run or a name falls against those loads or against the end of the text.
#include <gtest/gtest.h>

#include "platform/db/oracle/tokenizer.h"
#include "platform/rtl/exceptions.h"

namespace oracle {
namespace {

// Capitals of a name as the keys of its token are made, one byte at a time.
Token Expected(std::string_view name) {
  // The result fills in just the two keys and folded; the test compares kind, text and positions
  // with values of its own.
  Token t;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    // A small letter is raised to a capital and marks the token as folded. Digits, _, $ and # go
    // into the key as they are and leave folded alone.
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
      t.folded = true;
    }
    // Bytes 0 to 7 fill key_lo and bytes 8 to 15 fill key_hi, lowest byte first: "ab" gives key_lo
    // 0x4241, and byte 9 is shifted by 8 within key_hi. The cast to unsigned char prevents sign
    // extension.
    if (i < 16) (i < 8 ? t.key_lo : t.key_hi) |= uint64_t{static_cast<unsigned char>(c)} << (8 * (i % 8));
  }
  // A name of 17 bytes or more does not fit the two keys, so both become all ones. The loop has
  // still run over the whole name, so folded also reflects letters past byte 16.
  if (name.size() > 16) t.key_lo = t.key_hi = ~uint64_t{0};
  return t;
}

TEST(Tokenizer, NamesOfEveryLengthKeepTheirKeyAtAnyDistanceFromTheEnd) {
  const std::string letters = "aBcDeFgHiJkLmNoPqRs_$#9";
  // Lengths 1 to 20 cross both limits of the keys: at 9 key_hi comes into use, at 17 both keys
  // turn into all ones.
  for (size_t length = 1; length <= 20; ++length) {
    for (const bool small : {false, true}) {
      std::string name = letters.substr(0, length);
      // The name starts with a small letter, so its unchanged form is folded at any length, and
      // the form in capitals is not.
      if (!small) name = UpperAscii(name);
      for (size_t after = 0; after <= 18; ++after) {  // bytes that follow the name
        // The prefix gives two tokens, x and the comma, so the name is token 2, begins at offset 2
        // and is followed by End: four tokens.
        const std::string text = "x," + name + std::string(after, ' ');
        const std::vector<Token> tokens = Tokenize(text);
        ASSERT_EQ(tokens.size(), 4u) << text;
        const Token& t = tokens[2];
        const Token want = Expected(name);
        EXPECT_EQ(t.kind, Tok::Ident) << text;
        EXPECT_EQ(t.text, name) << text;
        EXPECT_EQ(t.key_lo, want.key_lo) << text;
        EXPECT_EQ(t.key_hi, want.key_hi) << text;
        EXPECT_EQ(t.folded, want.folded) << text;
        EXPECT_EQ(t.begin, 2u);
        EXPECT_EQ(t.end, 2 + length);
        EXPECT_EQ(tokens[3].kind, Tok::End);
        // Columns count from 1 and trailing blanks count too: "x,a" with two blanks is 5 bytes, so
        // End stands in column 6.
        EXPECT_EQ(tokens[3].column, static_cast<int>(text.size()) + 1) << text;
      }
    }
  }
  EXPECT_TRUE(Tokenize("select")[0].Is("SELECT"));
  // Exactly sixteen letters: both keys are full, yet the name is still compared by its bytes.
  EXPECT_TRUE(Tokenize("Abcdefghijklmnop,")[0].Is("ABCDEFGHIJKLMNOP"));
  // a name stops at any byte that is no name byte, inside the first load or the second
  for (const char* stop : {"(", ".", "'", "@", "\n", "\t", "|"}) {
    // Twelve letters put the stop at byte 12, in the second load; "AB" below puts it at byte 2, in
    // the first. Behind a stop such as "(" the last quote opens a string without end, so the
    // lenient mode is needed.
    const std::string text = std::string("ABCDEFGHIJKL") + stop + "x'";
    EXPECT_EQ(Tokenize(text, true)[0].text, "ABCDEFGHIJKL") << text;
    EXPECT_EQ(Tokenize(std::string("AB") + stop + "x'", true)[0].text, "AB") << text;
  }
}

TEST(Tokenizer, BlanksOfAnyLengthKeepColumnsAndLines) {
  for (size_t spaces = 1; spaces <= 26; ++spaces) {
    // The run is followed by a name that ends the text, a name with a blank after it, a line break
    // with two more blanks, or nothing.
    for (const std::string& tail : {std::string("b"), std::string("b "), std::string("\n  b"), std::string("")}) {
      const std::string text = "a" + std::string(spaces, ' ') + tail;
      const std::vector<Token> tokens = Tokenize(text);
      const Token& second = tokens[1];
      if (tail.empty()) {
        EXPECT_EQ(second.kind, Tok::End);
        EXPECT_EQ(second.begin, text.size());
        EXPECT_EQ(second.column, static_cast<int>(text.size()) + 1);
        continue;
      }
      EXPECT_EQ(second.text, "b") << spaces;
      EXPECT_EQ(second.begin, text.find('b'));
      EXPECT_EQ(second.line, tail[0] == '\n' ? 2 : 1);
      // With 8 spaces, a is in column 1 and b in column 10. After the line break the count
      // restarts, and the two blanks put b in column 3.
      EXPECT_EQ(second.column, tail[0] == '\n' ? 3 : static_cast<int>(spaces) + 2);
    }
  }
}

TEST(Tokenizer, PositionsAfterLineBreaksInStringsCommentsAndBlanks) {
  const std::string text = "a /* x\n y */ 'p\nq' -- z\n\t\"N\"\"M\" :v\r\n  <= ||";
  const std::vector<Token> tokens = Tokenize(text);
  ASSERT_EQ(tokens.size(), 7u);
  struct Want {
    Tok kind;
    std::string_view text;
    int line, column;
    bool doubled;
  };
  // The expected text leaves out the outer quotes and the colon but keeps inner quotes doubled.
  // The column is that of the opening quote or colon, and a tab counts as one column.
  const Want want[] = {{Tok::Ident, "a", 1, 1, false},       {Tok::String, "p\nq", 2, 7, false},
                       {Tok::QuotedIdent, "N\"\"M", 4, 2, true}, {Tok::Param, "v", 4, 9, false},
                       {Tok::Symbol, "<=", 5, 3, false},        {Tok::Symbol, "||", 5, 6, false},
                       {Tok::End, "", 5, 8, false}};
  for (size_t i = 0; i < tokens.size(); ++i) {
    EXPECT_EQ(tokens[i].kind, want[i].kind) << i;
    EXPECT_EQ(tokens[i].text, want[i].text) << i;
    EXPECT_EQ(tokens[i].line, want[i].line) << i;
    EXPECT_EQ(tokens[i].column, want[i].column) << i;
    EXPECT_EQ(tokens[i].doubled, want[i].doubled) << i;
  }
  EXPECT_EQ(tokens[2].Value(), "N\"M");
  EXPECT_TRUE(tokens[4].Is("<="));
  EXPECT_TRUE(tokens[5].Is("||"));  // a two-byte symbol that ends the text: its key holds its bytes only
}

TEST(Tokenizer, UnterminatedTextsFailAtTheirStartOrStopWhenLenient) {
  struct Case {
    std::string text, error;
    int line, column;
  };
  // The position is where the faulty token starts, not where the text ends. The last text needs
  // its length of 5, or it would be cut at the zero byte.
  const Case cases[] = {{"a\n 'bc", "texto sem aspa final", 2, 2},
                        {"a \"bc\n", "nome sem aspa final", 1, 3},
                        {"a\n\n  /* x", "comentário sem fim", 3, 3},
                        {"a ! b", "caractere inesperado '!'", 1, 3},
                        {std::string("a \0 b", 5), "caractere inesperado", 1, 3}};
  for (const Case& c : cases) {
    try {
      Tokenize(c.text);
      ADD_FAILURE() << c.text;
    } catch (const ESqlTranslateError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
      EXPECT_EQ(e.Line, c.line) << c.text;
      EXPECT_EQ(e.Column, c.column) << c.text;
    }
    const std::vector<Token> lenient = Tokenize(c.text, true);
    // Lenient scanning stops at the fault and does not resume: in "a ! b" the b gives no token,
    // yet End begins at the end of the text.
    ASSERT_EQ(lenient.size(), 2u) << c.text;
    EXPECT_EQ(lenient[1].kind, Tok::End);
    EXPECT_EQ(lenient[1].begin, c.text.size());
  }
}

TEST(Tokenizer, StorageReusedByALongerThenAShorterTextHoldsOnlyTheNewTokens) {
  std::vector<Token> room;
  size_t first_param = 0;
  std::string many;
  for (int i = 0; i < 300; ++i) many += "a,";
  // 300 pairs of name and comma make 600 tokens, then come the parameter at index 600 and End at
  // 601. The text is a temporary, so afterwards only kinds may be read from these tokens.
  EXPECT_EQ(TokenizeInto(many + ":p", false, room, first_param), 602u);
  EXPECT_EQ(first_param, 600u);
  EXPECT_EQ(room[601].kind, Tok::End);
  const std::string shorter = "b :q, :r";  // the tokens point into it
  EXPECT_EQ(TokenizeInto(shorter, false, room, first_param), 5u);
  EXPECT_EQ(first_param, 1u);
  EXPECT_EQ(room[4].kind, Tok::End);
  // The span is cut to the returned count, because room may still hold tokens of the longer text
  // behind it.
  EXPECT_EQ(ParamNames(std::span<const Token>(room.data(), 5)), (std::vector<std::string>{"q", "r"}));
  EXPECT_EQ(TokenizeInto("c", false, room, first_param), 2u);
  // Without a parameter, first_param equals the token count: here the name and End.
  EXPECT_EQ(first_param, 2u);
}

}  // namespace
}  // namespace oracle

// Tokens of Oracle SQL and PL/SQL text. Owns the lexical rules (identifiers
// with $ and #, quoted names, '' escapes, :name / :1 parameters, comments) and
// keeps every token's position, so that callers can report a line and column.
// Tokens point into the text (which must outlive them) and carry a key:
// the capitals of a name or the symbol, so that the parser tests a keyword
// or symbol with two integer compares. Parsing is left to the parser.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace oracle {

enum class Tok { Ident, QuotedIdent, String, Number, Param, Symbol, End };

// A keyword or symbol as a key: up to 16 bytes, zero padded, the first 8 in
// `lo`. Built at compile time from a literal; `text` keeps it for messages.
struct Word {
  uint64_t lo = 0, hi = 0;
  const char* text = "";

  consteval Word(const char* s) : text(s) {
    for (int i = 0; s[i] != '\0'; ++i) {
      if (i >= 16) throw "a keyword has at most 16 bytes";
      uint64_t c = static_cast<unsigned char>(s[i]);
      if (i < 8) lo |= c << (8 * i);
      else hi |= c << (8 * (i - 8));
    }
  }
};

struct Token {
  Tok kind = Tok::End;
  bool doubled = false;   // String / QuotedIdent holding a doubled quote
  bool folded = false;    // Ident holding a small letter (its capitals differ from its text)
  int line = 1;           // 1-based
  int column = 1;         // 1-based, in bytes
  size_t begin = 0;       // offsets into the source text
  size_t end = 0;
  // Ident, Number, Symbol: as written; String / QuotedIdent: between the
  // quotes (doubled quotes as written, see Value); Param: name without ':'.
  std::string_view text;
  // Ident: its capitals; Symbol: itself; packed as Word. Names longer than
  // 16 bytes get a key no Word has; other tokens have 0.
  uint64_t key_lo = 0, key_hi = 0;

  bool Is(const Word& w) const { return key_lo == w.lo && key_hi == w.hi; }
  // The token's value: text, a doubled quote standing for one.
  std::string Value() const;
};

// Splits `text` into tokens, comments skipped, ending with one End token.
// An unterminated string, quoted name or comment raises ESqlTranslateError,
// unless `lenient`, where the rest of the text is dropped instead.
std::vector<Token> Tokenize(const std::string& text, bool lenient = false);
// The same written over `room` from its start, which is grown when full: its
// size is room, not a count (tokens past the count are left over from an
// earlier use). Returns the count; `first_param` gets the index of the first
// Param token (the count when there is none).
size_t TokenizeInto(const std::string& text, bool lenient, std::vector<Token>& room, size_t& first_param);

// "Erro de sintaxe..." style helper: a snippet of the text around `offset`.
std::string SnippetAt(const std::string& text, size_t offset);

// The :name / :1 parameters among `tokens`, in order of first appearance,
// each once (names compared case-insensitively), as written without the colon.
std::vector<std::string> ParamNames(std::span<const Token> tokens);

// Equal when ASCII letters are folded to capitals (how unquoted names compare).
inline bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// Upper case of ASCII letters (identifiers fold this way; other bytes stay).
std::string UpperAscii(std::string s);
std::string UpperAscii(std::string_view s);
inline std::string UpperAscii(const char* s) { return UpperAscii(std::string_view(s)); }

}  // namespace oracle

// Tokens of Oracle SQL and PL/SQL text. Owns the lexical rules (identifiers
// with $ and #, quoted names, '' escapes, :name / :1 parameters, comments) and
// keeps every token's position and comments, so that callers can report a
// line and column or look at marker comments. Parsing is left to the parser.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace oracle {

enum class Tok { Ident, QuotedIdent, String, Number, Param, Symbol, Comment, End };

struct Token {
  Tok kind = Tok::End;
  std::string text;   // Ident: as written; QuotedIdent/String: the value; Param: name without ':'
  int line = 1;       // 1-based
  int column = 1;     // 1-based, in bytes
  size_t begin = 0;   // offsets into the source text
  size_t end = 0;
};

// Splits `text` into tokens, comments included, ending with one End token.
// An unterminated string, quoted name or comment raises ESqlTranslateError,
// unless `lenient`, where the rest of the text is dropped instead.
std::vector<Token> Tokenize(const std::string& text, bool lenient = false);

// "Erro de sintaxe..." style helper: a snippet of the text around `offset`.
std::string SnippetAt(const std::string& text, size_t offset);

// The :name / :1 parameters among `tokens`, in order of first appearance,
// each once (names compared case-insensitively), as written without the colon.
std::vector<std::string> ParamNames(const std::vector<Token>& tokens);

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

}  // namespace oracle

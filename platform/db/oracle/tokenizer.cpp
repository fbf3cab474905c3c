// Lexer of Oracle SQL text: positions are tracked for every token so that a
// refusal names line and column. Comments are skipped. Everything else about
// meaning belongs to the parser.
#include "platform/db/oracle/tokenizer.h"

#include <endian.h>

#include <array>
#include <cstring>

#include "platform/rtl/exceptions.h"

namespace oracle {
namespace {

// What each byte can be in a token, looked up once per character.
enum CharClass : unsigned char {
  kBlank = 1, kIdentStart = 2, kIdentChar = 4, kDigit = 8,
  kCommentStart = 16,  // '-' and '/': may open a comment
  kSymbol = 32,        // a one-byte symbol
  kPlainSymbol = 64,   // a one-byte symbol that starts no longer token
};

constexpr std::array<unsigned char, 256> MakeClasses() {
  std::array<unsigned char, 256> classes{};
  for (unsigned c : {' ', '\t', '\n', '\v', '\f', '\r'}) classes[c] = kBlank;
  for (unsigned c = 'A'; c <= 'Z'; ++c) classes[c] = classes[c + ('a' - 'A')] = kIdentStart | kIdentChar;
  for (unsigned c = '0'; c <= '9'; ++c) classes[c] = kDigit | kIdentChar;
  for (unsigned c : {'_', '$', '#'}) classes[c] = kIdentChar;
  for (unsigned c = 0x80; c < 0x100; ++c) classes[c] = kIdentStart | kIdentChar;  // UTF-8 / Latin-1 letters
  for (unsigned char c : std::string_view("(),;.+-*/=<>%")) classes[c] |= kSymbol;
  for (unsigned c : {'-', '/'}) classes[c] |= kCommentStart;
  // '-' and '/' here start no comment (blanks and comments are passed first)
  for (unsigned char c : std::string_view("(),;+-*/%")) classes[c] |= kPlainSymbol;
  return classes;
}

constexpr std::array<unsigned char, 256> kClasses = MakeClasses();

bool Is(char c, CharClass what) { return (kClasses[static_cast<unsigned char>(c)] & what) != 0; }
bool IsIdentStart(char c) { return Is(c, kIdentStart); }
bool IsIdentChar(char c) { return Is(c, kIdentChar); }
bool IsDigit(char c) { return Is(c, kDigit); }

class Lexer {
 public:
  Lexer(const std::string& text, bool lenient)
      : text_(text), data_(text.data()), size_(text.size()), lenient_(lenient) {}

  // Returns the index of the first Param token (out.size() without one).
  size_t Run(std::vector<Token>& out) {
    out.clear();
    size_t first_param = 0;
    bool param_seen = false;
    out.reserve(size_ / 4 + 2);  // about one token per four bytes of SQL
    while (true) {
      SkipBlanksAndComments();
      // names and one-byte symbols, most tokens: made whole in place
      if (pos_ < size_ && !failed_) {
        const size_t begin = pos_;
        const unsigned char c = static_cast<unsigned char>(data_[begin]);
        const int column = static_cast<int>(begin - line_start_) + 1;
        if (IsIdentStart(c)) {
          SkipIdentChars(begin + 1);
          const Key key = KeyOf(begin, pos_ - begin);
          out.emplace_back(Tok::Ident, false, key.folded, line_, column, begin, pos_,
                           std::string_view(data_ + begin, pos_ - begin), key.lo, key.hi);
          continue;
        }
        if (Is(c, kPlainSymbol)) {
          pos_ = begin + 1;
          out.emplace_back(Tok::Symbol, false, false, line_, column, begin, pos_,
                           std::string_view(data_ + begin, 1), uint64_t{c}, uint64_t{0});
          continue;
        }
      }
      Token& t = out.emplace_back();
      t.line = line_;
      t.column = static_cast<int>(pos_ - line_start_) + 1;
      t.begin = pos_;
      if (failed_ || pos_ >= size_) {  // end, or a lenient stop
        t.kind = Tok::End;
        t.begin = t.end = failed_ ? size_ : pos_;
        if (failed_) t.line = t.column = 1;
        return param_seen ? first_param : out.size();
      }
      if (!Next(t)) {  // lenient stop
        t = Token();
        t.begin = t.end = size_;
        return param_seen ? first_param : out.size();
      }
      t.end = pos_;
      if (t.kind == Tok::Param && !param_seen) {
        param_seen = true;
        first_param = out.size() - 1;
      }
    }
  }

 private:
  char At(size_t i) const { return i < size_ ? data_[i] : '\0'; }

  void Advance() {
    if (data_[pos_] == '\n') {
      ++line_;
      line_start_ = pos_ + 1;
    }
    ++pos_;
  }

  // Moves past the name characters from `from` (at most size_) on; a name
  // holds no line break. The string's closing '\0' is no name character and
  // stops the loop at the end.
  void SkipIdentChars(size_t from) {
    size_t at = from;
    while (IsIdentChar(data_[at])) ++at;
    pos_ = at;
  }

  // Blanks and comments between tokens; an unterminated comment fails at its start.
  // Blanks are passed with the position in a register; comments with pos_.
  void SkipBlanksAndComments() {
    size_t pos = pos_;
    while (pos < size_) {
      const char c = data_[pos];
      if (c == ' ') {  // most blanks: no line to count
        ++pos;
        continue;
      }
      if (!Is(c, static_cast<CharClass>(kBlank | kCommentStart))) break;  // a token starts here
      if (Is(c, kBlank)) {
        if (c == '\n') {
          ++line_;
          line_start_ = pos + 1;
        }
        ++pos;
        continue;
      }
      pos_ = pos;
      if (c == '-' && At(pos_ + 1) == '-') {
        while (pos_ < size_ && data_[pos_] != '\n') ++pos_;
      } else if (c == '/' && At(pos_ + 1) == '*') {
        size_t close = text_.find("*/", pos_ + 2);
        if (close == std::string::npos) {
          Token t;
          t.line = line_;
          t.column = static_cast<int>(pos_ - line_start_) + 1;
          t.begin = pos_;
          Fail(t, "comentário sem fim");
          failed_ = true;
          return;
        }
        while (pos_ < close + 2) Advance();
      } else {
        return;  // '-' or '/' as a symbol
      }
      pos = pos_;
    }
    pos_ = pos;
  }

  bool Fail(const Token& t, const std::string& what) {
    if (lenient_) return false;
    throw ESqlTranslateError("Erro de sintaxe SQL: " + what + " (linha " + std::to_string(t.line) +
                                 ", coluna " + std::to_string(t.column) + "): " +
                                 SnippetAt(text_, t.begin),
                             t.line, t.column, SnippetAt(text_, t.begin));
  }

  // Moves up to the closing `quote`, a doubled quote standing for one.
  bool Quoted(Token& t, char quote) {
    Advance();
    size_t from = pos_;
    while (true) {
      if (pos_ >= size_) {
        return Fail(t, quote == '\'' ? "texto sem aspa final" : "nome sem aspa final");
      }
      char c = data_[pos_];
      if (c == quote) {
        if (At(pos_ + 1) == quote) {
          t.doubled = true;
          pos_ += 2;
          continue;
        }
        break;
      }
      Advance();
    }
    t.text = std::string_view(text_).substr(from, pos_ - from);
    ++pos_;
    return true;
  }

  // Capitals of the ASCII letters among eight packed bytes (others stay).
  static uint64_t UpperBytes(uint64_t x) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    uint64_t seven = x & ~kHigh;
    uint64_t from_a = seven + (0x80 - 'a') * kOnes;      // high bit: byte >= 'a'
    uint64_t after_z = seven + (0x80 - 'z' - 1) * kOnes;  // high bit: byte > 'z'
    uint64_t lower = from_a & ~after_z & ~x & kHigh;
    return x ^ (lower >> 2);  // 0x80 >> 2 is the case bit
  }

  struct Key {
    uint64_t lo = 0, hi = 0;
    bool folded = false;
  };

  // The key of the name of `n` bytes at `begin`: its capitals, packed as Word
  // does (little-endian loads).
  Key KeyOf(size_t begin, size_t n) const {
    if (n > 16) return {~uint64_t{0}, ~uint64_t{0}, false};  // no keyword is this long
    uint64_t key[2] = {0, 0};
    if (n <= 8 && begin + 8 <= size_) {  // most names: one load
      std::memcpy(key, data_ + begin, 8);
      key[0] = le64toh(key[0]);
      if (n < 8) key[0] &= (uint64_t{1} << (8 * n)) - 1;
      const uint64_t lo = UpperBytes(key[0]);
      return {lo, 0, lo != key[0]};
    }
    if (begin + 16 <= size_) {
      std::memcpy(key, data_ + begin, 16);
      key[0] = le64toh(key[0]);
      key[1] = le64toh(key[1]);
      if (n < 8) key[0] &= (uint64_t{1} << (8 * n)) - 1;
      if (n <= 8) key[1] = 0;
      else if (n < 16) key[1] &= (uint64_t{1} << (8 * (n - 8))) - 1;
    } else {
      for (size_t i = 0; i < n; ++i) key[i / 8] |= uint64_t{static_cast<unsigned char>(data_[begin + i])} << (8 * (i % 8));
    }
    Key k;
    k.lo = UpperBytes(key[0]);
    k.hi = n > 8 ? UpperBytes(key[1]) : 0;
    k.folded = k.lo != key[0] || k.hi != key[1];
    return k;
  }

  bool Next(Token& t) {
    char c = data_[pos_];
    if (c == '\'') {
      t.kind = Tok::String;
      return Quoted(t, '\'');
    }
    if (c == '"') {
      t.kind = Tok::QuotedIdent;
      return Quoted(t, '"');
    }
    if (c == ':' && IsIdentChar(At(pos_ + 1))) {
      t.kind = Tok::Param;
      SkipIdentChars(pos_ + 1);
      t.text = std::string_view(text_).substr(t.begin + 1, pos_ - t.begin - 1);
      return true;
    }
    if (IsDigit(c) || (c == '.' && IsDigit(At(pos_ + 1)))) {
      t.kind = Tok::Number;
      while (IsDigit(At(pos_))) ++pos_;
      if (At(pos_) == '.' && At(pos_ + 1) != '.') {
        ++pos_;
        while (IsDigit(At(pos_))) ++pos_;
      }
      if ((At(pos_) == 'e' || At(pos_) == 'E') &&
          (IsDigit(At(pos_ + 1)) ||
           ((At(pos_ + 1) == '+' || At(pos_ + 1) == '-') &&
            IsDigit(At(pos_ + 2))))) {
        ++pos_;
        if (At(pos_) == '+' || At(pos_) == '-') ++pos_;
        while (IsDigit(At(pos_))) ++pos_;
      }
      t.text = std::string_view(text_).substr(t.begin, pos_ - t.begin);
      return true;
    }
    t.kind = Tok::Symbol;
    // two-byte symbols: || <> != ^= <= >= := => ..
    char next = At(pos_ + 1);
    bool two = false;
    switch (c) {
      case '|': two = next == '|'; break;
      case '<': two = next == '>' || next == '='; break;
      case '!': case '^': case '>': case ':': two = next == '='; break;
      case '=': two = next == '>'; break;
      case '.': two = next == '.'; break;
      default: break;
    }
    size_t length = two ? 2 : 1;
    if (length == 1 && !Is(c, kSymbol)) {
      return Fail(t, std::string("caractere inesperado '") + c + "'");
    }
    t.text = std::string_view(text_).substr(pos_, length);
    t.key_lo = static_cast<unsigned char>(c) | (length == 2 ? uint64_t{static_cast<unsigned char>(data_[pos_ + 1])} << 8 : 0);
    pos_ += length;
    return true;
  }

  const std::string& text_;
  // the text's bytes and length, read in every loop: kept here, where writing
  // the position cannot change them
  const char* data_;
  size_t size_;
  bool lenient_;
  bool failed_ = false;  // lenient stop at an unterminated comment
  size_t pos_ = 0;
  int line_ = 1;
  size_t line_start_ = 0;
};

}  // namespace

std::vector<Token> Tokenize(const std::string& text, bool lenient) {
  std::vector<Token> out;
  Lexer(text, lenient).Run(out);
  return out;
}

size_t Tokenize(const std::string& text, bool lenient, std::vector<Token>& out) {
  return Lexer(text, lenient).Run(out);
}

std::string SnippetAt(const std::string& text, size_t offset) {
  if (offset > text.size()) offset = text.size();
  std::string s = text.substr(offset, 40);
  for (char& c : s) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  return s;
}

std::vector<std::string> ParamNames(const std::vector<Token>& tokens) { return ParamNames(tokens, 0); }

std::vector<std::string> ParamNames(const std::vector<Token>& tokens, size_t from) {
  std::vector<std::string> names;
  for (size_t i = from; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind != Tok::Param) continue;
    if (names.empty()) names.reserve(8);  // a statement's parameters, in one allocation
    bool seen = false;
    for (const std::string& name : names) seen = seen || EqualIgnoringAsciiCase(name, t.text);
    if (!seen) names.emplace_back(t.text);
  }
  return names;
}

std::string Token::Value() const {
  if (!doubled) return std::string(text);
  char quote = kind == Tok::String ? '\'' : '"';
  std::string value;
  value.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    value += text[i];
    if (text[i] == quote) ++i;  // the second of a doubled quote
  }
  return value;
}

std::string UpperAscii(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

std::string UpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace oracle

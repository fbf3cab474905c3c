// Lexer of Oracle SQL text: positions are tracked for every token so that a
// refusal names line and column. Comments are skipped. Everything else about
// meaning belongs to the parser.
#include "platform/db/oracle/tokenizer.h"

#include <endian.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/rtl/exceptions.h"

namespace oracle {
namespace {

// What each byte can be in a token.
enum CharClass : unsigned char {
  kBlank = 1, kIdentChar = 2, kDigit = 4, kSymbol = 8,  // a one-byte symbol
};

// How a token starting with each byte is read: the lexer's one dispatch.
enum Start : unsigned char {
  kOther,    // no token starts so: refused
  kEndByte,  // '\0': the text's end (or a stray NUL, refused)
  kSpace,    // a blank
  kName,     // a letter (bytes from 0x80 on are letters of UTF-8 / Latin-1)
  kNumber,   // a digit
  kSingle,   // ( ) , ; + * %: a one-byte symbol always
  kPair,     // | < > ! ^ =: a symbol of one or two bytes
  kDot,      // '.': a symbol, '..' or a number
  kColon,    // ':': a parameter or ':='
  kQuote,    // ' or "
  kDash,     // '-': a symbol or a comment to the line's end
  kSlash,    // '/': a symbol or a comment to */
};

struct Classes {
  std::array<unsigned char, 256> of{}, start{};
};

constexpr Classes MakeClasses() {
  Classes t;
  for (unsigned c : {' ', '\t', '\n', '\v', '\f', '\r'}) {
    t.of[c] = kBlank;
    t.start[c] = kSpace;
  }
  for (unsigned c = 'A'; c <= 'Z'; ++c) {
    t.of[c] = t.of[c + ('a' - 'A')] = kIdentChar;
    t.start[c] = t.start[c + ('a' - 'A')] = kName;
  }
  for (unsigned c = 0x80; c < 0x100; ++c) {
    t.of[c] = kIdentChar;
    t.start[c] = kName;
  }
  for (unsigned c = '0'; c <= '9'; ++c) {
    t.of[c] = kDigit | kIdentChar;
    t.start[c] = kNumber;
  }
  for (unsigned c : {'_', '$', '#'}) t.of[c] = kIdentChar;
  for (unsigned char c : std::string_view("(),;.+-*/=<>%")) t.of[c] |= kSymbol;
  t.start[0] = kEndByte;
  for (unsigned char c : std::string_view("(),;+*%")) t.start[c] = kSingle;
  for (unsigned char c : std::string_view("|<>!^=")) t.start[c] = kPair;
  t.start['.'] = kDot;
  t.start[':'] = kColon;
  t.start['\''] = t.start['"'] = kQuote;
  t.start['-'] = kDash;
  t.start['/'] = kSlash;
  return t;
}

constexpr Classes kClasses = MakeClasses();

bool Is(char c, CharClass what) { return (kClasses.of[static_cast<unsigned char>(c)] & what) != 0; }
bool IsIdentChar(char c) { return Is(c, kIdentChar); }
bool IsDigit(char c) { return Is(c, kDigit); }

// Capitals of the ASCII letters among eight packed bytes (others stay).
uint64_t UpperBytes(uint64_t x) {
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
  uint64_t seven = x & ~kHigh;
  uint64_t from_a = seven + (0x80 - 'a') * kOnes;      // high bit: byte >= 'a'
  uint64_t after_z = seven + (0x80 - 'z' - 1) * kOnes;  // high bit: byte > 'z'
  uint64_t lower = from_a & ~after_z & ~x & kHigh;
  return x ^ (lower >> 2);  // 0x80 >> 2 is the case bit
}

// The same for bytes of a name (and zeros): there, an ASCII byte from 'a' on is a small letter.
uint64_t UpperNameBytes(uint64_t x) {
  constexpr uint64_t kHigh = 0x8080808080808080ull;
  const uint64_t lower = ((x & ~kHigh) + 0x1F1F1F1F1F1F1F1Full) & ~x & kHigh;  // high bit: 'a' <= byte < 0x80
  return x ^ (lower >> 2);
}

uint64_t Load8(const char* at) {
  uint64_t word;
  std::memcpy(&word, at, 8);
  return le64toh(word);
}

class Lexer {
 public:
  Lexer(const std::string& text, bool lenient, std::vector<Token>& room)
      : text_(text), data_(text.data()), size_(text.size()), lenient_(lenient), room_(room) {
    if (room_.size() < size_ / 4 + 2) room_.resize(size_ / 4 + 2);  // about one token per four bytes of SQL
  }

  // Returns the count of tokens; `first_param` gets the index of the first
  // Param token (the count without one). The state read at every byte lives
  // in locals here (registers); the rare paths get and give it explicitly.
  size_t Run(size_t& first_param) {
    const char* const d = data_;
    size_t pos = 0;
    int line = 1;
    size_t line_start = 0;  // offset of the line's first byte
    Token* out = room_.data();
    Token* limit = out + room_.size();
    size_t first = kNoParam;
    const auto add = [&](Tok kind, size_t begin, size_t end, std::string_view text, uint64_t key_lo,
                         uint64_t key_hi, bool folded) {
      if (out == limit) [[unlikely]] {
        out = Grow(out);
        limit = room_.data() + room_.size();
      }
      *out++ = Token{kind, false, folded, line, static_cast<int>(begin - line_start) + 1, begin, end, text,
                     key_lo, key_hi};
    };
    const auto symbol = [&](size_t length) {
      // the symbol's bytes only: a two-byte symbol may end the text
      uint64_t key = static_cast<unsigned char>(d[pos]);
      if (length == 2) key |= uint64_t{static_cast<unsigned char>(d[pos + 1])} << 8;
      add(Tok::Symbol, pos, pos + length, std::string_view(d + pos, length), key, 0, false);
      pos += length;
    };
    // A lenient stop drops the rest of the text (an End token at its end, at line 1, column 1).
    const auto stop = [&]() {
      if (out == limit) out = Grow(out);
      *out = Token();
      out->begin = out->end = size_;
      ++out;
      const size_t count = static_cast<size_t>(out - room_.data());
      first_param = first == kNoParam ? count : first;
      return count;
    };
    while (true) {
      unsigned char c = static_cast<unsigned char>(d[pos]);
      if (c == ' ') c = static_cast<unsigned char>(d[++pos]);  // one space between tokens: no dispatch
      switch (kClasses.start[c]) {
        case kSpace: {
          // one blank, most often, or a line break and its indentation
          size_t at = pos;
          while (true) {
            const char b = d[at];
            if (b == ' ') {
              ++at;
              // a run of spaces: eight bytes at a time
              while (d[at] == ' ' && at + 8 <= size_) {
                const uint64_t others = Load8(d + at) ^ 0x2020202020202020ull;  // zero bytes: spaces
                if (others != 0) {
                  at += static_cast<size_t>(__builtin_ctzll(others)) / 8;
                  break;
                }
                at += 8;
              }
            } else if (b == '\n') {
              ++line;
              line_start = ++at;
            } else if (Is(b, kBlank)) {
              ++at;
            } else {
              break;  // the closing '\0' is no blank
            }
          }
          pos = at;
          continue;
        }
        case kName: {
          // four bytes a round: a byte is read only when the one before it
          // is a name byte, so never past the closing '\0'
          size_t end = pos + 1;
          while (true) {
            if (!IsIdentChar(d[end])) break;
            if (!IsIdentChar(d[end + 1])) {
              end += 1;
              break;
            }
            if (!IsIdentChar(d[end + 2])) {
              end += 2;
              break;
            }
            if (!IsIdentChar(d[end + 3])) {
              end += 3;
              break;
            }
            end += 4;
          }
          const size_t n = end - pos;
          uint64_t lo = 0, hi = 0, caps_lo = 0, caps_hi = 0;
          if (n <= 8 && pos + 8 <= size_) {  // most names: one load
            lo = Load8(d + pos) & (~uint64_t{0} >> (64 - 8 * n));
            caps_lo = UpperNameBytes(lo);
          } else if (n <= 16 && pos + 16 <= size_) {
            lo = Load8(d + pos);
            hi = Load8(d + pos + 8) & (~uint64_t{0} >> (128 - 8 * n));
            caps_lo = UpperNameBytes(lo);
            caps_hi = UpperNameBytes(hi);
          } else {
            const Key key = KeyOf(pos, n);
            caps_lo = key.lo;
            caps_hi = key.hi;
            lo = key.folded ? ~caps_lo : caps_lo;
            hi = caps_hi;
          }
          add(Tok::Ident, pos, end, std::string_view(d + pos, n), caps_lo, caps_hi, (lo ^ caps_lo) | (hi ^ caps_hi));
          pos = end;
          continue;
        }
        case kSingle:
          symbol(1);
          continue;
        case kPair: {
          // two-byte symbols: || <> != ^= <= >= =>
          const char next = d[pos + 1];
          bool two = false;
          switch (c) {
            case '|': two = next == '|'; break;
            case '<': two = next == '>' || next == '='; break;
            case '=': two = next == '>'; break;
            default: two = next == '='; break;  // ! ^ >
          }
          if (!two && !Is(static_cast<char>(c), kSymbol)) break;  // a lone | ! ^: refused below
          symbol(two ? 2 : 1);
          continue;
        }
        case kDot:
          if (d[pos + 1] == '.') {
            symbol(2);
            continue;
          }
          if (!IsDigit(d[pos + 1])) {
            symbol(1);
            continue;
          }
          [[fallthrough]];
        case kNumber: {
          const size_t end = NumberEnd(pos);
          add(Tok::Number, pos, end, std::string_view(d + pos, end - pos), 0, 0, false);
          pos = end;
          continue;
        }
        case kColon:
          if (IsIdentChar(d[pos + 1])) {
            size_t end = pos + 2;
            while (IsIdentChar(d[end])) ++end;
            if (first == kNoParam) first = static_cast<size_t>(out - room_.data());
            add(Tok::Param, pos, end, std::string_view(d + pos + 1, end - pos - 1), 0, 0, false);
            pos = end;
            continue;
          }
          if (d[pos + 1] == '=') {
            symbol(2);
            continue;
          }
          break;  // refused below
        case kQuote: {
          // up to the closing quote, a doubled quote standing for one
          const int column = static_cast<int>(pos - line_start) + 1;
          const int first_line = line;
          bool doubled = false;
          size_t at = pos + 1;
          while (true) {
            const char b = d[at];
            if (b == static_cast<char>(c)) {
              if (d[at + 1] != b) break;  // at most the closing '\0'
              doubled = true;
              at += 2;
              continue;
            }
            if (b == '\n') {
              ++line;
              line_start = at + 1;
            } else if (b == '\0' && at >= size_) {
              if (!Refused(first_line, column, pos, c == '\'' ? "texto sem aspa final" : "nome sem aspa final")) {
                return stop();
              }
            }
            ++at;
          }
          if (out == limit) [[unlikely]] {
            out = Grow(out);
            limit = room_.data() + room_.size();
          }
          *out++ = Token{c == '\'' ? Tok::String : Tok::QuotedIdent, doubled, false, first_line, column, pos, at + 1,
                         std::string_view(d + pos + 1, at - pos - 1), 0, 0};
          pos = at + 1;
          continue;
        }
        case kDash:
          if (d[pos + 1] == '-') {  // a comment to the line's end
            const void* eol = std::memchr(d + pos, '\n', size_ - pos);
            pos = eol ? static_cast<size_t>(static_cast<const char*>(eol) - d) : size_;
            continue;
          }
          symbol(1);
          continue;
        case kSlash: {
          if (d[pos + 1] != '*') {
            symbol(1);
            continue;
          }
          const size_t close = text_.find("*/", pos + 2);
          if (close == std::string::npos) {
            if (!Refused(line, static_cast<int>(pos - line_start) + 1, pos, "comentário sem fim")) return stop();
          }
          for (size_t at = pos; at < close; ++at) {
            if (d[at] == '\n') {
              ++line;
              line_start = at + 1;
            }
          }
          pos = close + 2;
          continue;
        }
        case kEndByte:
          if (pos >= size_) {
            add(Tok::End, pos, pos, {}, 0, 0, false);
            const size_t count = static_cast<size_t>(out - room_.data());
            first_param = first == kNoParam ? count : first;
            return count;
          }
          break;  // a NUL inside the text: refused below
        case kOther:
          break;
        default:
          __builtin_unreachable();  // every byte has one of the starts above
      }
      if (!Refused(line, static_cast<int>(pos - line_start) + 1, pos,
                   std::string("caractere inesperado '") + static_cast<char>(c) + "'")) {
        return stop();
      }
    }
  }

 private:
  static constexpr size_t kNoParam = ~size_t{0};

  char At(size_t i) const { return i < size_ ? data_[i] : '\0'; }

  // More room: the tokens so far stay; returns where the next one goes.
  [[gnu::noinline]] Token* Grow(Token* next) {
    const size_t used = static_cast<size_t>(next - room_.data());
    room_.resize(room_.size() * 2);
    return room_.data() + used;
  }

  // Raises the syntax error at a token's start; false in lenient mode.
  bool Refused(int line, int column, size_t begin, const std::string& what) const {
    if (lenient_) return false;
    throw ESqlTranslateError("Erro de sintaxe SQL: " + what + " (linha " + std::to_string(line) + ", coluna " +
                                 std::to_string(column) + "): " + SnippetAt(text_, begin),
                             line, column, SnippetAt(text_, begin));
  }

  // Where the number starting at `pos` (a digit, or '.' and a digit) ends.
  size_t NumberEnd(size_t pos) const {
    while (IsDigit(At(pos))) ++pos;
    if (At(pos) == '.' && At(pos + 1) != '.') {
      ++pos;
      while (IsDigit(At(pos))) ++pos;
    }
    if ((At(pos) == 'e' || At(pos) == 'E') &&
        (IsDigit(At(pos + 1)) || ((At(pos + 1) == '+' || At(pos + 1) == '-') && IsDigit(At(pos + 2))))) {
      ++pos;
      if (At(pos) == '+' || At(pos) == '-') ++pos;
      while (IsDigit(At(pos))) ++pos;
    }
    return pos;
  }

  struct Key {
    uint64_t lo = 0, hi = 0;
    bool folded = false;
  };

  // The key of the name of `n` bytes at `begin`: its capitals, packed as Word
  // does (little-endian loads).
  Key KeyOf(size_t begin, size_t n) const {
    if (n > 16) {  // no keyword is this long
      const auto small = [](char c) { return c >= 'a' && c <= 'z'; };
      return {~uint64_t{0}, ~uint64_t{0}, std::any_of(data_ + begin, data_ + begin + n, small)};
    }
    uint64_t key[2] = {0, 0};
    for (size_t i = 0; i < n; ++i) key[i / 8] |= uint64_t{static_cast<unsigned char>(data_[begin + i])} << (8 * (i % 8));
    Key k;
    k.lo = UpperBytes(key[0]);
    k.hi = n > 8 ? UpperBytes(key[1]) : 0;
    k.folded = k.lo != key[0] || k.hi != key[1];
    return k;
  }

  const std::string& text_;
  const char* data_;
  size_t size_;
  bool lenient_;
  std::vector<Token>& room_;
};

}  // namespace

std::vector<Token> Tokenize(const std::string& text, bool lenient) {
  std::vector<Token> out;
  size_t first_param = 0;
  out.resize(TokenizeInto(text, lenient, out, first_param));
  return out;
}

size_t TokenizeInto(const std::string& text, bool lenient, std::vector<Token>& room, size_t& first_param) {
  return Lexer(text, lenient, room).Run(first_param);
}

std::string SnippetAt(const std::string& text, size_t offset) {
  if (offset > text.size()) offset = text.size();
  std::string s = text.substr(offset, 40);
  for (char& c : s) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  return s;
}

std::vector<std::string> ParamNames(std::span<const Token> tokens) {
  std::vector<std::string> names;
  for (const Token& t : tokens) {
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

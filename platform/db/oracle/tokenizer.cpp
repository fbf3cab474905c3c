// Lexer of Oracle SQL text: positions are tracked for every token so that a
// refusal names line and column. Comments are kept as tokens (the parser
// skips them). Everything else about meaning belongs to the parser.
#include "platform/db/oracle/tokenizer.h"

#include <array>

#include "platform/rtl/exceptions.h"

namespace oracle {
namespace {

// What each byte can be in a token, looked up once per character.
enum CharClass : unsigned char { kBlank = 1, kIdentStart = 2, kIdentChar = 4, kDigit = 8 };

constexpr std::array<unsigned char, 256> MakeClasses() {
  std::array<unsigned char, 256> classes{};
  for (unsigned c : {' ', '\t', '\n', '\v', '\f', '\r'}) classes[c] = kBlank;
  for (unsigned c = 'A'; c <= 'Z'; ++c) classes[c] = classes[c + ('a' - 'A')] = kIdentStart | kIdentChar;
  for (unsigned c = '0'; c <= '9'; ++c) classes[c] = kDigit | kIdentChar;
  for (unsigned c : {'_', '$', '#'}) classes[c] = kIdentChar;
  for (unsigned c = 0x80; c < 0x100; ++c) classes[c] = kIdentStart | kIdentChar;  // UTF-8 / Latin-1 letters
  return classes;
}

constexpr std::array<unsigned char, 256> kClasses = MakeClasses();

bool Is(char c, CharClass what) { return (kClasses[static_cast<unsigned char>(c)] & what) != 0; }
bool IsIdentStart(char c) { return Is(c, kIdentStart); }
bool IsIdentChar(char c) { return Is(c, kIdentChar); }
bool IsDigit(char c) { return Is(c, kDigit); }

class Lexer {
 public:
  Lexer(const std::string& text, bool lenient) : text_(text), lenient_(lenient) {}

  std::vector<Token> Run() {
    std::vector<Token> out;
    out.reserve(text_.size() / 4 + 2);  // about one token per four bytes of SQL
    while (true) {
      SkipBlanks();
      Token t;
      t.line = line_;
      t.column = static_cast<int>(pos_ - line_start_) + 1;
      t.begin = pos_;
      if (pos_ >= text_.size()) {
        t.kind = Tok::End;
        t.end = pos_;
        out.push_back(t);
        return out;
      }
      if (!Next(t)) {  // lenient stop
        Token end;
        end.kind = Tok::End;
        end.begin = end.end = text_.size();
        out.push_back(end);
        return out;
      }
      t.end = pos_;
      out.push_back(std::move(t));
    }
  }

 private:
  char At(size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

  void Advance() {
    if (text_[pos_] == '\n') {
      ++line_;
      line_start_ = pos_ + 1;
    }
    ++pos_;
  }

  // Moves past the name characters from `from` on (a name holds no line break).
  void SkipIdentChars(size_t from) {
    pos_ = from;
    while (pos_ < text_.size() && IsIdentChar(text_[pos_])) ++pos_;
  }

  void SkipBlanks() {
    while (pos_ < text_.size() && Is(text_[pos_], kBlank)) Advance();
  }

  bool Fail(const Token& t, const std::string& what) {
    if (lenient_) return false;
    throw ESqlTranslateError("Erro de sintaxe SQL: " + what + " (linha " + std::to_string(t.line) +
                                 ", coluna " + std::to_string(t.column) + "): " +
                                 SnippetAt(text_, t.begin),
                             t.line, t.column, SnippetAt(text_, t.begin));
  }

  // Reads text up to the closing `quote`, a doubled quote standing for one.
  bool Quoted(Token& t, char quote) {
    Advance();
    std::string value;
    while (true) {
      if (pos_ >= text_.size()) {
        return Fail(t, quote == '\'' ? "texto sem aspa final" : "nome sem aspa final");
      }
      char c = text_[pos_];
      if (c == quote) {
        if (At(pos_ + 1) == quote) {
          value += quote;
          Advance();
          Advance();
          continue;
        }
        Advance();
        break;
      }
      value += c;
      Advance();
    }
    t.text = std::move(value);
    return true;
  }

  bool Next(Token& t) {
    char c = text_[pos_];
    if (c == '-' && At(pos_ + 1) == '-') {
      t.kind = Tok::Comment;
      while (pos_ < text_.size() && text_[pos_] != '\n') Advance();
      t.text.assign(text_, t.begin, pos_ - t.begin);
      return true;
    }
    if (c == '/' && At(pos_ + 1) == '*') {
      t.kind = Tok::Comment;
      size_t close = text_.find("*/", pos_ + 2);
      if (close == std::string::npos) return Fail(t, "comentário sem fim");
      while (pos_ < close + 2) Advance();
      t.text.assign(text_, t.begin, pos_ - t.begin);
      return true;
    }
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
      t.text.assign(text_, t.begin + 1, pos_ - t.begin - 1);
      return true;
    }
    if (IsIdentStart(c)) {
      t.kind = Tok::Ident;
      SkipIdentChars(pos_ + 1);
      t.text.assign(text_, t.begin, pos_ - t.begin);
      return true;
    }
    if (IsDigit(c) || (c == '.' && IsDigit(At(pos_ + 1)))) {
      t.kind = Tok::Number;
      while (IsDigit(At(pos_))) Advance();
      if (At(pos_) == '.' && At(pos_ + 1) != '.') {
        Advance();
        while (IsDigit(At(pos_))) Advance();
      }
      if ((At(pos_) == 'e' || At(pos_) == 'E') &&
          (IsDigit(At(pos_ + 1)) ||
           ((At(pos_ + 1) == '+' || At(pos_ + 1) == '-') &&
            IsDigit(At(pos_ + 2))))) {
        Advance();
        if (At(pos_) == '+' || At(pos_) == '-') Advance();
        while (IsDigit(At(pos_))) Advance();
      }
      t.text.assign(text_, t.begin, pos_ - t.begin);
      return true;
    }
    t.kind = Tok::Symbol;
    static const char* kTwo[] = {"||", "<>", "!=", "^=", "<=", ">=", ":=", "=>", ".."};
    for (const char* two : kTwo) {
      if (c == two[0] && At(pos_ + 1) == two[1]) {
        Advance();
        Advance();
        t.text = two;
        return true;
      }
    }
    if (std::string_view("(),;.+-*/=<>%").find(c) == std::string_view::npos) {
      return Fail(t, std::string("caractere inesperado '") + c + "'");
    }
    Advance();
    t.text = std::string(1, c);
    return true;
  }

  const std::string& text_;
  bool lenient_;
  size_t pos_ = 0;
  int line_ = 1;
  size_t line_start_ = 0;
};

}  // namespace

std::vector<Token> Tokenize(const std::string& text, bool lenient) {
  return Lexer(text, lenient).Run();
}

std::string SnippetAt(const std::string& text, size_t offset) {
  if (offset > text.size()) offset = text.size();
  std::string s = text.substr(offset, 40);
  for (char& c : s) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  return s;
}

std::vector<std::string> ParamNames(const std::vector<Token>& tokens) {
  std::vector<std::string> names;
  for (const Token& t : tokens) {
    if (t.kind != Tok::Param) continue;
    bool seen = false;
    for (const std::string& name : names) seen = seen || EqualIgnoringAsciiCase(name, t.text);
    if (!seen) names.push_back(t.text);
  }
  return names;
}

std::string UpperAscii(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

}  // namespace oracle

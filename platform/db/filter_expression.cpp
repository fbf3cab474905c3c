// Recursive-descent parser and evaluator of the filter language. Comparisons
// with Null are false (SQL's unknown), so rows with Null only pass IS NULL.
// Functions, arithmetic and LIKE are not part of the language and are refused.
#include "platform/db/filter_expression.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/db/names.h"
#include "platform/rtl/exceptions.h"

namespace filterexpr {
namespace {

// Turns a filter text into a tree that can be tested against record after record. Tokenize cuts
// the text into tokens with their positions, Parser builds Expression nodes from them by recursive
// descent, and Accepts evaluates the root, with field values fetched through the resolver. Nodes
// are not changed by evaluation, so one tree serves many records. Syntax errors surface while
// parsing, whereas a field name is first looked up during evaluation.
enum class Tok { Name, Text, Number, Op, LParen, RParen, End };
struct Token {
  Tok kind;
  std::string text;
  size_t pos;
};

// Positions are zero-based byte offsets internally and are shown counting from 1.
[[noreturn]] void Refuse(const std::string& filter, size_t pos, const std::string& what) {
  throw EDatabaseError("Filtro inválido: " + what + " na posição " + std::to_string(pos + 1) +
                       " de \"" + filter + "\"");
}

std::vector<Token> Tokenize(const std::string& s) {
  std::vector<Token> out;
  size_t i = 0;
  while (i < s.size()) {
    // The ctype functions need a non-negative value, and bytes of accented letters can be negative
    // in a plain char.
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (std::isspace(c)) { ++i; continue; }
    size_t start = i;
    if (c == '\'') {
      std::string text;
      ++i;
      for (;;) {
        // Reports the opening quote, not the end of the text, as the place of the error.
        if (i >= s.size()) Refuse(s, start, "texto sem fim");
        if (s[i] == '\'') {
          // A doubled quote stands for one quote: 'it''s' yields it's.
          if (i + 1 < s.size() && s[i + 1] == '\'') { text += '\''; i += 2; continue; }
          ++i;
          break;
        }
        text += s[i++];
      }
      out.push_back({Tok::Text, text, start});
    } else if (c == '[') {
      // The name runs to the first ']', so it may contain spaces and other characters that a bare
      // name cannot.
      size_t end = s.find(']', i);
      if (end == std::string::npos) Refuse(s, start, "nome sem ']'");
      out.push_back({Tok::Name, s.substr(i + 1, end - i - 1), start});
      i = end + 1;
    } else if (std::isdigit(c) || (c == '.' && i + 1 < s.size() && std::isdigit((unsigned char)s[i + 1]))) {
      while (i < s.size() && (std::isdigit((unsigned char)s[i]) || s[i] == '.')) ++i;
      // Digits and dots are gathered without checking, so "1.2.3" becomes one token that
      // ParseOperand later refuses.
      out.push_back({Tok::Number, s.substr(start, i - start), start});
    } else if (std::isalpha(c) || c == '_' || c >= 0x80) {
      while (i < s.size() && (std::isalnum((unsigned char)s[i]) || s[i] == '_' || s[i] == '$' ||
                              s[i] == '#' || (unsigned char)s[i] >= 0x80))
        ++i;
      out.push_back({Tok::Name, s.substr(start, i - start), start});
    } else if (c == '(') {
      out.push_back({Tok::LParen, "(", i++});
    } else if (c == ')') {
      out.push_back({Tok::RParen, ")", i++});
    } else if (c == '<' || c == '>' || c == '=') {
      // Takes the second character when it can, so "<=" and "<>" each become one token.
      std::string op(1, s[i++]);
      if (i < s.size() && (s[i] == '=' || (op == "<" && s[i] == '>'))) op += s[i++];
      out.push_back({Tok::Op, op, start});
    } else {
      Refuse(s, start, std::string("caractere '") + s[i] + "' inesperado");
    }
  }
  // The parser never steps past this End token, which keeps Peek inside the vector.
  out.push_back({Tok::End, "", s.size()});
  return out;
}

class Literal : public Expression {
 public:
  explicit Literal(Variant v) : v_(std::move(v)) {}
  Variant Eval(const Resolver&) const override { return v_; }
  const Variant& Value() const { return v_; }
 private:
  Variant v_;
};

class FieldRef : public Expression {
 public:
  explicit FieldRef(std::string name) : name_(std::move(name)) {}
  Variant Eval(const Resolver& resolve) const override { return resolve(name_); }
 private:
  std::string name_;
};

class Logic : public Expression {
 public:
  enum Kind { And, Or, Not };
  Logic(Kind k, std::shared_ptr<Expression> a, std::shared_ptr<Expression> b)
      : k_(k), a_(std::move(a)), b_(std::move(b)) {}
  // Evaluation stops once the left side decides, so fields on the right may not be resolved for
  // that record. For Not, b_ is null and must not be touched.
  Variant Eval(const Resolver& r) const override {
    switch (k_) {
      case Not: return !Truth(a_->Eval(r));
      case And: return Truth(a_->Eval(r)) && Truth(b_->Eval(r));
      case Or: return Truth(a_->Eval(r)) || Truth(b_->Eval(r));
    }
    return false;
  }
  // Only a Boolean value can be true, so a Boolean field may stand alone as a condition while a
  // bare number or text counts as false.
  static bool Truth(const Variant& v) { return v.Type() == VarType::Boolean && v.GetBool(); }
 private:
  Kind k_;
  std::shared_ptr<Expression> a_, b_;
};

class IsNull : public Expression {
 public:
  IsNull(std::shared_ptr<Expression> a, bool negate) : a_(std::move(a)), negate_(negate) {}
  // Comparing with negate_ flips the result: a Null value gives true for IS NULL and false for IS
  // NOT NULL.
  Variant Eval(const Resolver& r) const override { return a_->Eval(r).IsNull() != negate_; }
 private:
  std::shared_ptr<Expression> a_;
  bool negate_;
};

// -1, 0, 1; nullopt-like 2 when not comparable.
int CompareValues(const Variant& a, const Variant& b) {
  auto cmp = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
  try {
    // One date is enough to have the other side converted, so a text literal can be compared with
    // a date field.
    if (a.Type() == VarType::Date || b.Type() == VarType::Date)
      return cmp(a.AsDateTime(), b.AsDateTime());
    // One number is likewise enough: text "10" against 9 is greater, whereas a text comparison
    // would put "10" before "9".
    if (a.IsNumeric() || b.IsNumeric() || a.Type() == VarType::Boolean)
      return cmp(a.AsFloat(), b.AsFloat());
  } catch (const EConvertError&) {
    // fall through to a text comparison
  }
  // Also reached when a conversion fails, so 'abc' against 5 is compared as "abc" with "5". Text
  // order is by bytes and case-sensitive.
  return cmp(a.AsString(), b.AsString());
}

class Compare : public Expression {
 public:
  Compare(std::string op, std::shared_ptr<Expression> a, std::shared_ptr<Expression> b)
      : op_(std::move(op)), a_(std::move(a)), b_(std::move(b)) {
    // The prefix is worked out once here instead of per record. 'AB*' gives the prefix AB, and '*'
    // alone gives an empty prefix that any non-Null value starts with. With other operators the
    // asterisk is an ordinary character.
    if (auto* lit = dynamic_cast<Literal*>(b_.get());
        lit && lit->Value().Type() == VarType::String && (op_ == "=" || op_ == "<>")) {
      const std::string& t = lit->Value().GetString();
      if (!t.empty() && t.back() == '*') prefix_ = t.substr(0, t.size() - 1);
    }
  }
  Variant Eval(const Resolver& r) const override {
    Variant x = a_->Eval(r);
    Variant y = b_->Eval(r);
    // Must come before the operators, or <> would accept a Null value.
    if (x.IsNull() || y.IsNull()) return false;
    if (prefix_) {
      // Searching backwards from position 0 checks just the start of the text: AB matches "ABC"
      // but not "XAB".
      bool starts = x.AsString().rfind(*prefix_, 0) == 0;
      return op_ == "=" ? starts : !starts;
    }
    int c = CompareValues(x, y);
    if (op_ == "=") return c == 0;
    if (op_ == "<>") return c != 0;
    if (op_ == "<") return c < 0;
    if (op_ == ">") return c > 0;
    if (op_ == "<=") return c <= 0;
    return c >= 0;
  }
 private:
  std::string op_;
  std::shared_ptr<Expression> a_, b_;
  std::optional<std::string> prefix_;
};

class Parser {
 public:
  // The text is held by reference for error messages, so it must outlive the parser.
  explicit Parser(const std::string& text) : text_(text), toks_(Tokenize(text)) {}

  std::shared_ptr<Expression> Run() {
    auto e = ParseOr();
    // ParseOr stops at the first token it cannot use; without this test "A = 1 B" would be
    // accepted with B ignored.
    if (Peek().kind != Tok::End) Refuse(text_, Peek().pos, "'" + Peek().text + "' inesperado");
    return e;
  }

 private:
  const Token& Peek() const { return toks_[i_]; }
  // Quoted text has another token kind, so 'OR' in quotes is never taken for a keyword.
  bool IsWord(const char* w) const { return Peek().kind == Tok::Name && dbnames::Same(Peek().text, w); }

  std::shared_ptr<Expression> ParseOr() {
    auto e = ParseAnd();
    // Each side is a whole AND chain, so A OR B AND C groups as A OR (B AND C). The loop groups
    // repeated ORs from the left.
    while (IsWord("OR")) { ++i_; e = std::make_shared<Logic>(Logic::Or, e, ParseAnd()); }
    return e;
  }
  std::shared_ptr<Expression> ParseAnd() {
    auto e = ParseNot();
    while (IsWord("AND")) { ++i_; e = std::make_shared<Logic>(Logic::And, e, ParseNot()); }
    return e;
  }
  std::shared_ptr<Expression> ParseNot() {
    // NOT sits above comparison, so NOT A = 1 negates the whole comparison. The recursion allows
    // NOT NOT A.
    if (IsWord("NOT")) { ++i_; return std::make_shared<Logic>(Logic::Not, ParseNot(), nullptr); }
    return ParseComparison();
  }
  std::shared_ptr<Expression> ParseComparison() {
    auto left = ParseOperand();
    if (IsWord("IS")) {
      ++i_;
      bool negate = false;
      if (IsWord("NOT")) { ++i_; negate = true; }
      if (!IsWord("NULL")) Refuse(text_, Peek().pos, "esperado NULL");
      ++i_;
      return std::make_shared<IsNull>(left, negate);
    }
    if (Peek().kind == Tok::Op) {
      std::string op = Peek().text;
      ++i_;
      // Takes a single operand and does not loop, so a chain such as A < B < C is refused at the
      // second operator.
      return std::make_shared<Compare>(op, left, ParseOperand());
    }
    // Lets a parenthesised condition or a lone field through without an operator.
    return left;
  }
  std::shared_ptr<Expression> ParseOperand() {
    // The reference stays valid after i_ advances because the token vector no longer changes.
    const Token& t = Peek();
    switch (t.kind) {
      case Tok::LParen: {
        ++i_;
        auto e = ParseOr();
        if (Peek().kind != Tok::RParen) Refuse(text_, Peek().pos, "esperado ')'");
        ++i_;
        return e;
      }
      case Tok::Text: ++i_; return std::make_shared<Literal>(Variant(t.text));
      case Tok::Number: {
        ++i_;
        try {
          size_t used = 0;
          double d = std::stod(t.text, &used);
          // std::stod stops quietly at the first character it cannot use: for "1.2.3" it reads 3
          // of 5 characters, and the throw leads to the refusal below.
          if (used != t.text.size()) throw std::invalid_argument("number");
          return std::make_shared<Literal>(Variant(d));
        } catch (const std::exception&) {
          Refuse(text_, t.pos, "número '" + t.text + "' inválido");
        }
      }
      case Tok::Name:
        // NULL as an operand is allowed, but Compare then returns false for any value; IS NULL is
        // the test that finds Nulls.
        if (dbnames::Same(t.text, "NULL")) { ++i_; return std::make_shared<Literal>(Variant::Null()); }
        if (dbnames::Same(t.text, "AND") || dbnames::Same(t.text, "OR") || dbnames::Same(t.text, "IS"))
          Refuse(text_, t.pos, "'" + t.text + "' inesperado");
        ++i_;
        return std::make_shared<FieldRef>(t.text);
      default:
        Refuse(text_, t.pos, t.kind == Tok::End ? "fim inesperado" : "'" + t.text + "' inesperado");
    }
  }

  const std::string& text_;
  std::vector<Token> toks_;
  size_t i_ = 0;
};

}  // namespace

std::shared_ptr<Expression> Parse(const std::string& text) { return Parser(text).Run(); }

bool Accepts(const Expression& expression, const Resolver& resolve) {
  Variant v = expression.Eval(resolve);
  // A result that is not Boolean rejects the record, so a filter of just 5 accepts nothing.
  if (v.Type() == VarType::Boolean) return v.GetBool();
  return false;
}

}  // namespace filterexpr

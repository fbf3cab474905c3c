// Recursive-descent parser of the Oracle subset: statements, blocks, SELECT
// and a precedence-climbing expression parser. Builds the tree in ast.h;
// refuses constructs outside the subset with ESqlTranslateError naming the
// construct and its position. Meaning (names, types, rewrites) is left to
// the passes.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/db/oracle/ast.h"
#include "platform/db/oracle/tokenizer.h"

namespace oracle {

// Which rewritten features the text holds, as the parser met them, so that a
// pass whose feature is absent is skipped (it would change nothing).
struct SourceFeatures {
  bool rownum = false;         // an unquoted ROWNUM name
  bool outer_marks = false;    // a (+) marker
  bool empty_strings = false;  // a '' literal
  bool subqueries = false;     // a sub-select inside an expression (scalar, EXISTS, IN)
};

// The deepest nesting accepted (parentheses, calls, sub-queries, blocks, and
// the levels of the tree built from them): far above real statements, and low
// enough for every recursive walk of the tree on a small thread stack.
constexpr int kMaxNesting = 200;

// A set of keywords by their keys in an open-addressing table (empty slots
// are 0), so that a name is looked up in a probe or two.
class WordSet {
 public:
  // The union of the lists given.
  template <size_t... N>
  consteval explicit WordSet(const Word (&... lists)[N]) {
    static_assert((N + ...) < kSlots / 2, "a set of words fills at most half of its table");
    (Add(lists), ...);
  }
  bool Has(const Token& t) const {
    for (size_t slot = Slot(t.key_lo, t.key_hi); lo_[slot] != 0; slot = (slot + 1) % kSlots) {
      if (lo_[slot] == t.key_lo && hi_[slot] == t.key_hi) return true;
    }
    return false;
  }

 private:
  static constexpr size_t kSlots = 128;
  template <size_t N>
  consteval void Add(const Word (&words)[N]) {
    for (const Word& w : words) {
      size_t slot = Slot(w.lo, w.hi);
      while (lo_[slot] != 0) slot = (slot + 1) % kSlots;
      lo_[slot] = w.lo;
      hi_[slot] = w.hi;
    }
  }
  static constexpr size_t Slot(uint64_t lo, uint64_t hi) {
    return ((lo ^ (hi * 31)) * 0x9E3779B97F4A7C15ull) >> 57;  // 7 bits: 128 slots
  }
  uint64_t lo_[kSlots] = {};
  uint64_t hi_[kSlots] = {};
};

// Words that cannot be a name where an alias or an expression may stand.
inline constexpr Word kReserved[] = {
    "FROM", "WHERE", "GROUP", "ORDER", "HAVING", "UNION", "MINUS", "INTERSECT", "EXCEPT",
    "CONNECT", "START", "INTO", "ON", "JOIN", "LEFT", "RIGHT", "INNER", "FULL", "CROSS",
    "NATURAL", "AND", "OR", "NOT", "AS", "SELECT", "IS", "IN", "LIKE", "BETWEEN", "WHEN",
    "THEN", "ELSE", "END", "ASC", "DESC", "NULLS", "FOR", "SET", "VALUES", "LOOP", "WITH",
    "ESCAPE", "OVER", "PARTITION", "USING", "BY", "DISTINCT"};

inline constexpr WordSet kReservedSet(kReserved);

class Parser {
 public:
  explicit Parser(const std::string& text);
  ~Parser();
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  // One statement or block, with an optional trailing ';' (and '/').
  StmtPtr ParseProgram();
  // The text's parameter names (see oracle::ParamNames).
  std::vector<std::string> ParamNames() const;
  const SourceFeatures& Features() const { return features_; }

  // Raises "Construção SQL não suportada: <construct> (linha L, coluna C): snippet".
  [[noreturn]] void Refuse(const std::string& construct, const Token& at) const;
  [[noreturn]] void Refuse(const std::string& construct) const { Refuse(construct, Peek()); }
  [[noreturn]] void SyntaxError(const std::string& expected) const;

 private:
  friend struct ParserAccess;
  // One more level of recursion while alive; past kMaxNesting refuses at the current token.
  class Nesting {
   public:
    explicit Nesting(Parser& parser) : parser_(parser) {
      if (++parser_.depth_ > kMaxNesting) {
        --parser_.depth_;
        parser_.TooDeep(parser_.Peek());
      }
    }
    ~Nesting() { --parser_.depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    Parser& parser_;
  };
  [[noreturn]] void TooDeep(const Token& at) const;
  void SetHeight(Select& s, const Token& start) const;
  void SetHeight(Expr& e, const Token& start) const;
  // token access (comments skipped)
  const Token& Peek() const { return *cur_; }
  const Token& Peek(int ahead) const;
  const Token& Previous() const { return cur_[-1]; }  // the last token taken (one was)
  bool TookAny() const { return cur_ != tokens_.data(); }
  const Token& Take();
  bool IsWord(const Word& word) const { return cur_->Is(word); }  // unquoted identifier, any case
  bool IsWord(const Word& word, int ahead) const;
  bool IsSym(const Word& sym) const { return cur_->Is(sym); }
  bool IsSym(const Word& sym, int ahead) const;
  bool AcceptWord(const Word& word);
  bool AcceptSym(const Word& sym);
  void ExpectWord(const Word& word);
  void ExpectSym(const Word& sym);
  [[noreturn]] void ExpectedWord(const Word& word) const;  // the errors of the two above
  [[noreturn]] void ExpectedSym(const Word& sym) const;
  NamePart TakeName();  // identifier or quoted identifier
  NamePart TakeOtherName();  // TakeName but for a name in capitals
  bool AtName() const { return AtNameAt(0); }
  bool AtNameAt(int ahead) const;
  bool IsReserved(const Token& t) const;
  std::string Text(size_t begin, size_t end) const { return text_.substr(begin, end - begin); }

  // statements (parse_statement.cpp, parse_block.cpp)
  StmtPtr ParseStatement(bool in_block);
  StmtPtr ParseInsert();
  StmtPtr ParseUpdate();
  StmtPtr ParseDelete();
  StmtPtr ParseLock();
  StmtPtr ParseSetRole();
  StmtPtr ParseBlock();
  std::vector<StmtPtr> ParseBlockStatements(std::initializer_list<Word> terminators);
  StmtPtr ParseIf();
  StmtPtr ParseFor();
  void ParseTableName(TableRef& ref);

  // SELECT (parse_select.cpp)
  SelectPtr ParseQuery();          // set operations + ORDER BY
  SelectPtr ParseSelectCore();
  void ParseSelectItems(Select& s);
  void ParseFrom(Select& s);
  void ParseOrderBy(OrderList& out);

  // expressions (parse_expression.cpp)
  // Each level's ...From continues from its first operand `left`, parsed from `start` on.
  ExprPtr ParseExpr();
  ExprPtr ParseOrFrom(const Token& start, ExprPtr left);
  ExprPtr ParseAnd();
  ExprPtr ParseAndFrom(const Token& start, ExprPtr left);
  ExprPtr ParseNot();
  ExprPtr ParseComparison();
  ExprPtr ParseComparisonFrom(const Token& start, ExprPtr left);
  ExprPtr ParseArithmetic(int min_level = 1);  // + - || (1) over * / (2)
  ExprPtr ParseArithmeticFrom(const Token& start, ExprPtr left, int min_level);
  ExprPtr ParseUnary();
  ExprPtr ParsePrimary();
  ExprPtr ParseOperand();
  ExprPtr ParseCase(const Token& start);
  ExprPtr ParseNameOrCall();
  ExprPtr ParseCallArgs(ExprPtr call);
  void ParseOver(Expr& call);
  ExprPtr Finish(ExprPtr e, const Token& start) const;
  ExprPtr FinishLeaf(ExprPtr e, const Token& start) const;
  bool Extend(ExprPtr& chain, std::string_view op, const ExprPtr& operand) const;

  const std::string& text_;
  std::vector<Token> tokens_;  // without comments; room past the End token is unused
  size_t first_param_ = 0;     // no Param token before this index
  // The current token and the End token, which the parser never moves past.
  const Token* cur_ = nullptr;
  const Token* last_ = nullptr;
  int depth_ = 0;
  SourceFeatures features_;
};

// Result column name of an item without alias: the text in capitals without blanks.
std::string ExpressionName(const std::string& source);

// Token tests run at every step of the parser: inline, so that the words and
// symbols they compare with are known at compile time.
inline const Token& Parser::Peek(int ahead) const { return last_ - cur_ > ahead ? cur_[ahead] : *last_; }

// Keys of names and symbols never meet (no symbol byte is a name byte), and
// other tokens have none: the key alone tells a word or a symbol.
inline bool Parser::IsWord(const Word& word, int ahead) const { return Peek(ahead).Is(word); }

inline bool Parser::IsReserved(const Token& t) const { return t.kind == Tok::Ident && kReservedSet.Has(t); }

inline bool Parser::AtNameAt(int ahead) const {
  return Peek(ahead).kind == Tok::Ident || Peek(ahead).kind == Tok::QuotedIdent;
}

// A name written in capitals is its own text (the source outlives the tree).
inline NamePart Parser::TakeName() {
  const Token& t = *cur_;
  if (t.kind == Tok::Ident && !t.folded) {
    Take();
    return {t.text, false};
  }
  return TakeOtherName();
}

inline bool Parser::IsSym(const Word& sym, int ahead) const { return Peek(ahead).Is(sym); }

// A node without operands keeps its height of 1: only its place is set.
inline ExprPtr Parser::FinishLeaf(ExprPtr e, const Token& start) const {
  e->line = start.line;
  e->column = start.column;
  e->begin = start.begin;
  e->end = TookAny() ? Previous().end : start.end;
  return e;
}

inline const Token& Parser::Take() {
  const Token& t = *cur_;
  if (cur_ != last_) ++cur_;
  return t;
}

inline bool Parser::AcceptWord(const Word& word) {
  if (!IsWord(word)) return false;
  Take();
  return true;
}

inline bool Parser::AcceptSym(const Word& sym) {
  if (!IsSym(sym)) return false;
  Take();
  return true;
}

inline void Parser::ExpectWord(const Word& word) {
  if (!AcceptWord(word)) [[unlikely]] ExpectedWord(word);
}

inline void Parser::ExpectSym(const Word& sym) {
  if (!AcceptSym(sym)) [[unlikely]] ExpectedSym(sym);
}

}  // namespace oracle

// The generators: write the rewritten tree as engine SQL, every identifier
// quoted, every result column with an explicit AS "NAME", and parameters
// numbered by first appearance in that statement (the names in `binds`).
// SqlGenerator writes what both engines share; SqliteGenerator and
// PostgresGenerator (generate_postgres.h) differ in names, parameters,
// operators and the engine functions. They expect the passes to have run;
// leftovers are internal errors.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/oracle/ast.h"

namespace oracle {

// The SQL being written: appends inline, with one check of the room each
// (a statement makes a few hundred of them). Its storage is the thread's,
// kept between statements, unless another one is being written.
class SqlOut {
 public:
  SqlOut();
  ~SqlOut();
  SqlOut(const SqlOut&) = delete;
  SqlOut& operator=(const SqlOut&) = delete;

  SqlOut& operator+=(char c) {
    if (end_ == limit_) Grow(1);
    *end_++ = c;
    return *this;
  }
  SqlOut& operator+=(std::string_view text) {
    Append(text.data(), text.size());
    return *this;
  }
  SqlOut& operator+=(const char* text) { return *this += std::string_view(text); }
  SqlOut& operator+=(const std::string& text) { return *this += std::string_view(text); }
  SqlOut& operator+=(const SqlOut& other) { return *this += other.view(); }
  void append(size_t count, char c) {
    if (static_cast<size_t>(limit_ - end_) < count) Grow(count);
    std::memset(end_, c, count);
    end_ += count;
  }
  void append(const char* from, const char* to) { Append(from, static_cast<size_t>(to - from)); }
  std::string_view view() const { return {begin_, static_cast<size_t>(end_ - begin_)}; }
  std::string str() const { return std::string(view()); }
  // `text` between two `quote`s, a quote inside doubled. Room for the worst
  // case (every byte a quote) is made first; the text is copied whole, read
  // in overlapping words, unless it holds a quote (rare: only a quoted name
  // or a text literal can).
  void AppendQuoted(std::string_view text, char quote) {
    const size_t size = text.size();
    if (static_cast<size_t>(limit_ - end_) < 2 * size + 2) Grow(2 * size + 2);
    if (!CopyWithoutQuote(text.data(), size, quote, end_ + 1)) {
      AppendQuotedByByte(text, quote);
      return;
    }
    end_[0] = quote;
    end_[size + 1] = quote;
    end_ += size + 2;
  }
  // "qualifier"."name" (a column), or "name" when there is no qualifier.
  void AppendQualifiedName(std::string_view qualifier, std::string_view name) {
    const size_t q = qualifier.size();
    const size_t n = name.size();
    if (q == 0) {
      AppendQuoted(name, '"');
      return;
    }
    if (static_cast<size_t>(limit_ - end_) < 2 * (q + n) + 5) Grow(2 * (q + n) + 5);
    char* const to = end_;
    if (!CopyWithoutQuote(qualifier.data(), q, '"', to + 1) || !CopyWithoutQuote(name.data(), n, '"', to + q + 4)) {
      AppendQuoted(qualifier, '"');
      *this += '.';
      AppendQuoted(name, '"');
      return;
    }
    to[0] = '"';
    to[q + 1] = '"';
    to[q + 2] = '.';
    to[q + 3] = '"';
    to[q + n + 4] = '"';
    end_ = to + q + n + 5;
  }

 private:
  // Copies `size` bytes to `to` unless one is `quote` (false: what was
  // copied is left to be overwritten). Every byte is read once or twice,
  // never one past the text.
  static bool CopyWithoutQuote(const char* from, size_t size, char quote, char* to) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighs = 0x8080808080808080ull;
    const uint64_t quotes = kOnes * static_cast<unsigned char>(quote);
    // true when a byte of `word` is the quote (a byte of word ^ quotes is zero)
    const auto holds_quote = [quotes](uint64_t word) {
      const uint64_t x = word ^ quotes;
      return ((x - kOnes) & ~x & kHighs) != 0;
    };
    if (size >= 8) {
      uint64_t word;
      for (size_t at = 0; at + 8 < size; at += 8) {
        std::memcpy(&word, from + at, 8);
        if (holds_quote(word)) return false;
        std::memcpy(to + at, &word, 8);
      }
      std::memcpy(&word, from + size - 8, 8);  // the last eight, overlapping
      if (holds_quote(word)) return false;
      std::memcpy(to + size - 8, &word, 8);
      return true;
    }
    if (size >= 4) {
      uint32_t head, tail;  // the first four and the last four, overlapping
      std::memcpy(&head, from, 4);
      std::memcpy(&tail, from + size - 4, 4);
      if (holds_quote(head | uint64_t{tail} << 32)) return false;
      std::memcpy(to, &head, 4);
      std::memcpy(to + size - 4, &tail, 4);
      return true;
    }
    if (size == 0) return true;
    // one to three bytes: the first, the middle and the last cover them
    const char first = from[0], middle = from[size / 2], last = from[size - 1];
    if (first == quote || middle == quote || last == quote) return false;
    to[0] = first;
    to[size / 2] = middle;
    to[size - 1] = last;
    return true;
  }
  void AppendQuotedByByte(std::string_view text, char quote);

  // `size` bytes (one to two words) as the first word and the last, overlapping.
  template <typename Word>
  static void CopyEnds(const char* from, size_t size, char* to) {
    Word head, tail;
    std::memcpy(&head, from, sizeof(Word));
    std::memcpy(&tail, from + size - sizeof(Word), sizeof(Word));
    std::memcpy(to, &head, sizeof(Word));
    std::memcpy(to + size - sizeof(Word), &tail, sizeof(Word));
  }
  // Most texts appended are a few bytes (an operator, a number, a keyword):
  // those are copied in two overlapping moves instead of a call.
  void Append(const char* text, size_t size) {
    if (static_cast<size_t>(limit_ - end_) < size) Grow(size);
    char* const to = end_;
    if (size > 16) {
      std::memcpy(to, text, size);
    } else if (size >= 8) {
      CopyEnds<uint64_t>(text, size, to);
    } else if (size >= 4) {
      CopyEnds<uint32_t>(text, size, to);
    } else if (size > 0) {
      const char first = text[0], middle = text[size / 2], last = text[size - 1];
      to[0] = first;
      to[size / 2] = middle;
      to[size - 1] = last;
    }
    end_ = to + size;
  }
  void Grow(size_t more);

  std::unique_ptr<char[]> storage_;
  char* begin_;
  char* end_;
  char* limit_;
};

class SqlGenerator {
 public:
  virtual ~SqlGenerator() = default;

  std::string Statement(const Stmt& stmt);  // SELECT / INSERT / UPDATE / DELETE
  // in_expression: a sub-select of an expression (scalar, EXISTS, IN).
  std::string Query(const Select& s, bool in_expression = false);
  std::string Expression(const ExprPtr& e);
  // The statement that calls a procedure of a block.
  std::string ProcedureCall(const std::string& name, const ExprList& args);

  // Parameter names (capitals) in order of their numbers; block-internal
  // names hold a '.' (FOR-loop fields) or a '%' (SQL%ROWCOUNT).
  std::vector<std::string> binds;

 protected:
  explicit SqlGenerator(char bind_mark) : bind_mark_(bind_mark) {}

  // Each appends its SQL to `out`.
  void WriteStatement(const Stmt& stmt, SqlOut& out);
  void WriteQuery(const Select& s, bool in_expression, SqlOut& out);
  void WriteCore(const Select& s, bool in_compound, bool in_expression, SqlOut& out);
  void WriteFrom(const Select& s, SqlOut& out);
  void WriteOrder(const OrderList& items, SqlOut& out);
  void WriteList(std::span<const ExprPtr> items, SqlOut& out);
  void WriteChain(std::string_view op, const ExprPtr* items, size_t count, SqlOut& out);
  void WriteBind(std::string_view name, SqlOut& out);
  void WriteCall(std::string_view name, const Expr& e, SqlOut& out);
  void WriteBinary(const Expr& e, SqlOut& out);
  void WriteLike(const Expr& e, SqlOut& out);

  // Every kind of node: those both engines write alike here, the others
  // through the engine's hooks below. Columns, numbers and texts, most of
  // the nodes, are written in place; the rest by WriteNode.
  void WriteExpression(const Expr& e, SqlOut& out) {
    if (e.kind == ExprKind::Column) out.AppendQualifiedName(e.qualifier, e.column_name);
    else if (e.kind == ExprKind::Number) out += e.text;
    else if (e.kind == ExprKind::String && !e.text.empty()) out.AppendQuoted(e.text, '\'');
    else WriteNode(e, out);
  }
  void WriteNode(const Expr& e, SqlOut& out);
  void WriteRoutineCall(const Expr& e, SqlOut& out);
  void WriteUnary(const Expr& e, SqlOut& out);
  void WriteCase(const Expr& e, SqlOut& out);
  void WriteSubqueryOrIn(const Expr& e, SqlOut& out);
  void WriteBetween(const Expr& e, SqlOut& out);
  void WriteIsNull(const Expr& e, SqlOut& out);
  void WriteSqlAttribute(const Expr& e, SqlOut& out);
  [[noreturn]] static void UntranslatedNode(const Expr& e);

  // What the engines write differently.
  virtual void WriteOperator(const Expr& e, SqlOut& out) { WriteBinary(e, out); }  // Binary
  virtual void WriteNegative(const Expr& e, SqlOut& out);  // Unary minus
  // An operand of LIKE (PostgreSQL compares texts).
  virtual void WriteLikeOperand(const Expr& e, SqlOut& out) { WriteExpression(e, out); }
  virtual void WriteTableName(std::string_view name, SqlOut& out) = 0;
  virtual void WriteRoutineName(std::string_view name, SqlOut& out) = 0;
  virtual void WriteEngineCall(const Expr& e, SqlOut& out) = 0;
  virtual void WriteRowId(const Expr& e, SqlOut& out) = 0;
  // `a IS b`, true also when both are NULL.
  virtual const char* NullSafeEquals() const = 0;
  // Commas between FROM items when a JOIN follows: the engine's precedence
  // decides whether a later ON may name the items before the comma.
  virtual const char* CommaBeforeJoin() const = 0;
  // A sub-select in FROM without an alias: the engine may need one.
  virtual void WriteSubqueryAlias(SqlOut&) {}
  virtual void WriteLimit(const Expr& limit, SqlOut& out) { WriteExpression(limit, out); }

 private:
  char bind_mark_;
  int subquery_aliases_ = 0;

 protected:
  int NextSubqueryAlias() { return ++subquery_aliases_; }
};

class SqliteGenerator : public SqlGenerator {
 public:
  SqliteGenerator() : SqlGenerator('?') {}

 protected:
  void WriteOperator(const Expr& e, SqlOut& out) override;
  void WriteTableName(std::string_view name, SqlOut& out) override;
  void WriteRoutineName(std::string_view name, SqlOut& out) override;
  void WriteEngineCall(const Expr& e, SqlOut& out) override;
  void WriteRowId(const Expr& e, SqlOut& out) override;
  const char* NullSafeEquals() const override { return "IS"; }
  const char* CommaBeforeJoin() const override { return ", "; }
};

std::string QuoteName(const std::string& name);
void AppendQuotedName(std::string_view name, std::string& out);
void AppendQuotedText(std::string_view text, std::string& out);
inline void AppendQuotedName(std::string_view name, SqlOut& out) { out.AppendQuoted(name, '"'); }
inline void AppendQuotedText(std::string_view text, SqlOut& out) { out.AppendQuoted(text, '\''); }

}  // namespace oracle

// The generators: write the rewritten tree as engine SQL, every identifier
// quoted, every result column with an explicit AS "NAME", and parameters
// numbered by first appearance in that statement (the names in `binds`).
// SqlGenerator writes what both engines share; SqliteGenerator and
// PostgresGenerator (generate_postgres.h) differ in names, parameters,
// operators and the engine functions. They expect the passes to have run;
// leftovers are internal errors.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/oracle/ast.h"

namespace oracle {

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
  void WriteStatement(const Stmt& stmt, std::string& out);
  void WriteQuery(const Select& s, bool in_expression, std::string& out);
  // `text_columns`: of a set operation, the columns some branch gives as text.
  void WriteCore(const Select& s, bool in_compound, bool in_expression, std::string& out,
                 const std::vector<bool>& text_columns = {});
  void WriteFrom(const Select& s, std::string& out);
  void WriteOrder(const std::vector<OrderItem>& items, std::string& out);
  void WriteList(std::span<const ExprPtr> items, std::string& out);
  void WriteChain(std::string_view op, const ExprPtr* items, size_t count, std::string& out);
  void WriteBind(std::string_view name, std::string& out);
  void WriteCall(std::string_view name, const Expr& e, std::string& out);
  void WriteBinary(const Expr& e, std::string& out);

  // What the engines write differently.
  virtual void WriteExpression(const Expr& e, std::string& out);
  virtual void WriteTableName(std::string_view name, std::string& out) = 0;
  virtual void WriteRoutineName(std::string_view name, std::string& out) = 0;
  virtual void WriteEngineCall(const Expr& e, std::string& out) = 0;
  virtual void WriteRowId(const Expr& e, std::string& out) = 0;
  // `a IS b`, true also when both are NULL.
  virtual const char* NullSafeEquals() const = 0;
  // Commas between FROM items when a JOIN follows: the engine's precedence
  // decides whether a later ON may name the items before the comma.
  virtual const char* CommaBeforeJoin() const = 0;
  // A sub-select in FROM without an alias: the engine may need one.
  virtual void WriteSubqueryAlias(std::string&) {}
  virtual void WriteLimit(const Expr& limit, std::string& out) { WriteExpression(limit, out); }
  // A number or date of a set operation's branch where another branch gives
  // text: SQLite takes the column's values as they come.
  virtual void WriteTextColumn(const Expr& e, std::string& out) { WriteExpression(e, out); }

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
  void WriteExpression(const Expr& e, std::string& out) override;
  void WriteTableName(std::string_view name, std::string& out) override;
  void WriteRoutineName(std::string_view name, std::string& out) override;
  void WriteEngineCall(const Expr& e, std::string& out) override;
  void WriteRowId(const Expr& e, std::string& out) override;
  const char* NullSafeEquals() const override { return "IS"; }
  const char* CommaBeforeJoin() const override { return ", "; }
};

std::string QuoteName(const std::string& name);
void AppendQuotedName(std::string_view name, std::string& out);
void AppendQuotedText(std::string_view text, std::string& out);

}  // namespace oracle

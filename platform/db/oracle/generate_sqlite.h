// The SQLite generator: writes the rewritten tree as SQLite SQL, every
// identifier quoted, every result column with an explicit AS "NAME", and
// parameters as ?N numbered by first appearance in that statement (the names
// in `binds`). It expects the passes to have run; leftovers are internal errors.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/oracle/ast.h"

namespace oracle {

class SqliteGenerator {
 public:
  std::string Statement(const Stmt& stmt);  // SELECT / INSERT / UPDATE / DELETE
  // in_expression: a sub-select of an expression (scalar, EXISTS, IN).
  std::string Query(const Select& s, bool in_expression = false);
  std::string Expression(const ExprPtr& e);

  // Parameter names (capitals) in ?N order; block-internal names hold a '.'
  // (FOR-loop fields) or a '%' (SQL%ROWCOUNT).
  std::vector<std::string> binds;

 private:
  // Each appends its SQL to `out`.
  void WriteStatement(const Stmt& stmt, std::string& out);
  void WriteQuery(const Select& s, bool in_expression, std::string& out);
  void WriteCore(const Select& s, bool in_compound, bool in_expression, std::string& out);
  void WriteFrom(const Select& s, std::string& out);
  void WriteOrder(const std::vector<OrderItem>& items, std::string& out);
  void WriteList(std::span<const ExprPtr> items, std::string& out);
  void WriteExpression(const Expr& e, std::string& out);
  void WriteChain(std::string_view op, const ExprPtr* items, size_t count, std::string& out);
  void WriteBind(std::string_view name, std::string& out);
};

std::string QuoteName(const std::string& name);

}  // namespace oracle

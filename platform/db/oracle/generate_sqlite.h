// The SQLite generator: writes the rewritten tree as SQLite SQL, every
// identifier quoted, every result column with an explicit AS "NAME", and
// parameters as ?N numbered by first appearance in that statement (the names
// in `binds`). It expects the passes to have run; leftovers are internal errors.
#pragma once

#include <string>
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
  std::string Core(const Select& s, bool in_compound, bool in_expression);
  std::string From(const Select& s);
  std::string Order(const std::vector<OrderItem>& items);
  std::string List(const std::vector<ExprPtr>& items);
  std::string Chain(const std::string& op, const ExprPtr* items, size_t count);
  std::string Bind(const std::string& name);
};

std::string QuoteName(const std::string& name);
std::string QuoteText(const std::string& text);

}  // namespace oracle

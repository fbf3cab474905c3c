// Helpers of the syntax tree: node creation, deep copies and the walkers the
// passes use to visit every expression of a statement. No meaning here.
#include "platform/db/oracle/ast.h"

#include "platform/db/oracle/passes.h"

namespace oracle {

ExprPtr MakeExpr(ExprKind kind, std::string text) {
  auto e = std::make_shared<Expr>();
  e->kind = kind;
  e->text = std::move(text);
  return e;
}

ExprPtr Clone(const ExprPtr& e) {
  if (!e) return nullptr;
  auto copy = std::make_shared<Expr>(*e);
  for (ExprPtr& a : copy->args) a = Clone(a);
  copy->subject = Clone(copy->subject);
  for (auto& [w, t] : copy->whens) {
    w = Clone(w);
    t = Clone(t);
  }
  copy->else_expr = Clone(copy->else_expr);
  for (ExprPtr& p : copy->partition_by) p = Clone(p);
  for (OrderItem& o : copy->over_order) o.expr = Clone(o.expr);
  copy->select = CloneSelect(copy->select);
  return copy;
}

SelectPtr CloneSelect(const SelectPtr& s) {
  if (!s) return nullptr;
  auto copy = std::make_shared<Select>(*s);
  for (SelectItem& i : copy->items) i.expr = Clone(i.expr);
  for (TableRef& t : copy->from) {
    t.sub = CloneSelect(t.sub);
    t.on = Clone(t.on);
  }
  copy->where = Clone(copy->where);
  for (ExprPtr& g : copy->group_by) g = Clone(g);
  copy->having = Clone(copy->having);
  for (auto& [op, b] : copy->compound) b = CloneSelect(b);
  for (OrderItem& o : copy->order_by) o.expr = Clone(o.expr);
  copy->limit = Clone(copy->limit);
  return copy;
}

namespace {

// The selects directly inside an expression tree (ForEachSelect goes deeper).
void SelectsIn(ExprPtr& e, const SelectVisitor& fn) {
  if (!e) return;
  ForEachChild(*e, [&](ExprPtr& child) { SelectsIn(child, fn); });
  if (e->select) ForEachSelect(*e->select, fn);
}

}  // namespace

void ForEachSelect(Select& s, const SelectVisitor& fn) {
  for (TableRef& t : s.from) {
    if (t.sub) ForEachSelect(*t.sub, fn);
  }
  for (TableRef& t : s.from) SelectsIn(t.on, fn);
  for (SelectItem& i : s.items) SelectsIn(i.expr, fn);
  SelectsIn(s.where, fn);
  for (ExprPtr& g : s.group_by) SelectsIn(g, fn);
  SelectsIn(s.having, fn);
  for (auto& [op, b] : s.compound) ForEachSelect(*b, fn);
  for (OrderItem& o : s.order_by) SelectsIn(o.expr, fn);
  fn(s);
}

void ForEachStatementSelect(Stmt& stmt, const SelectVisitor& fn) {
  if (stmt.select) ForEachSelect(*stmt.select, fn);
  // DML expressions: the selects at the expression level (ForEachSelect takes the nested ones).
  for (ExprPtr& v : stmt.values) SelectsIn(v, fn);
  for (auto& [c, v] : stmt.sets) SelectsIn(v, fn);
  SelectsIn(stmt.where, fn);
  SelectsIn(stmt.call, fn);
  for (auto& [cond, body] : stmt.branches) {
    SelectsIn(cond, fn);
    for (StmtPtr& s : body) ForEachStatementSelect(*s, fn);
  }
  for (StmtPtr& s : stmt.else_body) ForEachStatementSelect(*s, fn);
  for (StmtPtr& s : stmt.body) ForEachStatementSelect(*s, fn);
}

}  // namespace oracle

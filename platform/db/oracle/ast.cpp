// Helpers of the syntax tree: node creation and deep copies. No meaning here.
#include "platform/db/oracle/ast.h"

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

}  // namespace oracle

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

std::vector<ExprPtr*> ChildSlots(Expr& e) {
  std::vector<ExprPtr*> out;
  for (ExprPtr& a : e.args) out.push_back(&a);
  if (e.subject) out.push_back(&e.subject);
  for (auto& [w, t] : e.whens) {
    out.push_back(&w);
    out.push_back(&t);
  }
  if (e.else_expr) out.push_back(&e.else_expr);
  for (ExprPtr& p : e.partition_by) out.push_back(&p);
  for (OrderItem& o : e.over_order) out.push_back(&o.expr);
  return out;
}

void WalkExpr(ExprPtr& e, const ExprVisitor& fn) {
  if (!e) return;
  for (ExprPtr* child : ChildSlots(*e)) WalkExpr(*child, fn);
  if (e->select) WalkSelect(*e->select, fn);
  fn(e);
}

void WalkSelect(Select& s, const ExprVisitor& fn) {
  for (TableRef& t : s.from) {
    if (t.sub) WalkSelect(*t.sub, fn);
    WalkExpr(t.on, fn);
  }
  for (SelectItem& i : s.items) WalkExpr(i.expr, fn);
  WalkExpr(s.where, fn);
  for (ExprPtr& g : s.group_by) WalkExpr(g, fn);
  WalkExpr(s.having, fn);
  for (auto& [op, b] : s.compound) WalkSelect(*b, fn);
  for (OrderItem& o : s.order_by) WalkExpr(o.expr, fn);
  WalkExpr(s.limit, fn);
}

void ForEachSelect(Select& s, const SelectVisitor& fn) {
  for (TableRef& t : s.from) {
    if (t.sub) ForEachSelect(*t.sub, fn);
  }
  auto visit_shallow = [&](ExprPtr& root) {
    // only the selects directly inside this expression tree (not deeper: ForEachSelect recurses)
    std::function<void(ExprPtr&)> rec = [&](ExprPtr& e) {
      if (!e) return;
      for (ExprPtr* child : ChildSlots(*e)) rec(*child);
      if (e->select) ForEachSelect(*e->select, fn);
    };
    rec(root);
  };
  for (TableRef& t : s.from) visit_shallow(t.on);
  for (SelectItem& i : s.items) visit_shallow(i.expr);
  visit_shallow(s.where);
  for (ExprPtr& g : s.group_by) visit_shallow(g);
  visit_shallow(s.having);
  for (auto& [op, b] : s.compound) ForEachSelect(*b, fn);
  for (OrderItem& o : s.order_by) visit_shallow(o.expr);
  fn(s);
}

void ForEachStatementSelect(Stmt& stmt, const SelectVisitor& fn) {
  if (stmt.select) ForEachSelect(*stmt.select, fn);
  // DML expressions: their own sub-selects (walked shallowly through WalkExpr would
  // revisit nested ones, so only look for selects at the expression level).
  std::function<void(ExprPtr&)> rec = [&](ExprPtr& e) {
    if (!e) return;
    for (ExprPtr* child : ChildSlots(*e)) rec(*child);
    if (e->select) ForEachSelect(*e->select, fn);
  };
  for (ExprPtr& v : stmt.values) rec(v);
  for (auto& [c, v] : stmt.sets) rec(v);
  rec(stmt.where);
  rec(stmt.call);
  for (auto& [cond, body] : stmt.branches) {
    rec(cond);
    for (StmtPtr& s : body) ForEachStatementSelect(*s, fn);
  }
  for (StmtPtr& s : stmt.else_body) ForEachStatementSelect(*s, fn);
  for (StmtPtr& s : stmt.body) ForEachStatementSelect(*s, fn);
}

void WalkStatement(Stmt& stmt, const ExprVisitor& fn) {
  if (stmt.select) WalkSelect(*stmt.select, fn);
  for (ExprPtr& v : stmt.values) WalkExpr(v, fn);
  for (auto& [c, v] : stmt.sets) WalkExpr(v, fn);
  WalkExpr(stmt.where, fn);
  WalkExpr(stmt.call, fn);
  for (auto& [cond, body] : stmt.branches) {
    WalkExpr(cond, fn);
    for (StmtPtr& s : body) WalkStatement(*s, fn);
  }
  for (StmtPtr& s : stmt.else_body) WalkStatement(*s, fn);
  for (StmtPtr& s : stmt.body) WalkStatement(*s, fn);
}

}  // namespace oracle

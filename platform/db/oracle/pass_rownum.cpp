// ROWNUM: a top-level WHERE conjunct ROWNUM <= n, ROWNUM < n or ROWNUM = 1
// (either side) becomes LIMIT; Oracle numbers rows before sorting, so with an
// ORDER BY the limited query is wrapped and sorted outside. ROWNUM in the
// select list becomes row_number() OVER (). Any other use, and ROWNUM with
// GROUP BY, DISTINCT or aggregates (counted before grouping), is refused.
#include "platform/db/oracle/function_facts.h"
#include "platform/db/oracle/passes.h"

namespace oracle {
namespace {

bool IsRownum(const ExprPtr& e) { return e && e->kind == ExprKind::Raw && e->text == "ROWNUM"; }

void Conjuncts(const ExprPtr& e, std::vector<ExprPtr>& out) {
  if (!e) return;
  if (e->kind == ExprKind::Binary && e->text == "AND") {
    Conjuncts(e->args[0], out);
    Conjuncts(e->args[1], out);
  } else {
    out.push_back(e);
  }
}

ExprPtr AndAll(const std::vector<ExprPtr>& parts) {
  ExprPtr out;
  for (const ExprPtr& p : parts) {
    if (!out) {
      out = p;
    } else {
      ExprPtr e = MakeExpr(ExprKind::Binary, "AND");
      e->args = {out, p};
      out = e;
    }
  }
  return out;
}

// The LIMIT of `ROWNUM op bound`, or null when the conjunct is not of that shape.
ExprPtr LimitOf(const Expr& c) {
  if (c.kind != ExprKind::Binary) return nullptr;
  std::string op = c.text;
  ExprPtr bound;
  if (IsRownum(c.args[0])) {
    bound = c.args[1];
  } else if (IsRownum(c.args[1])) {
    bound = c.args[0];
    if (op == ">=") op = "<=";
    else if (op == ">") op = "<";
    else if (op != "=") return nullptr;
  } else {
    return nullptr;
  }
  if (bound->kind != ExprKind::Number && bound->kind != ExprKind::Param) return nullptr;
  if (op == "<=") return bound;
  if (op == "=") return bound->kind == ExprKind::Number && bound->text == "1" ? bound : nullptr;
  if (op != "<") return nullptr;
  if (bound->kind == ExprKind::Number) {
    return MakeExpr(ExprKind::Number, std::to_string(std::max(0L, std::stol(bound->text) - 1)));
  }
  ExprPtr minus = MakeExpr(ExprKind::Binary, "-");
  minus->args = {bound, MakeExpr(ExprKind::Number, "1")};
  return minus;
}

bool HasAggregate(const ExprPtr& e) {
  if (!e) return false;
  if (e->kind == ExprKind::Call && !e->has_over) {
    const FunctionFact* f = FindFunction(e->text);
    if (f && f->rule == FnRule::Aggregate) return true;
  }
  for (ExprPtr* child : ChildSlots(*e)) {
    if (HasAggregate(*child)) return true;
  }
  return false;
}

const Expr* FindRownum(const ExprPtr& e) {
  if (!e) return nullptr;
  if (IsRownum(e)) return e.get();
  for (ExprPtr* child : ChildSlots(*e)) {
    if (const Expr* r = FindRownum(*child)) return r;
  }
  return nullptr;
}

void ReplaceInItems(ExprPtr& e) {
  if (!e) return;
  if (IsRownum(e)) {
    ExprPtr r = MakeExpr(ExprKind::Raw, "row_number() OVER ()");
    r->type = db::ColumnKind::Number;
    e = r;
    return;
  }
  for (ExprPtr* child : ChildSlots(*e)) ReplaceInItems(*child);
}

// Sorting after the limit: the limited query becomes a sub-select; order
// terms that are not positions or result names ride along as hidden columns.
void WrapForOrder(Select& s) {
  auto inner = std::make_shared<Select>(s);
  inner->order_by.clear();
  inner->compound.clear();
  std::vector<OrderItem> order = s.order_by;
  for (size_t i = 0; i < order.size(); ++i) {
    ExprPtr& e = order[i].expr;
    if (e->kind == ExprKind::Number) continue;
    bool is_name = false;
    if (e->kind == ExprKind::Column && e->qualifier.empty()) {
      for (const OutColumn& c : s.out) is_name = is_name || c.name == e->column_name;
    }
    if (is_name) continue;
    SelectItem hidden;
    hidden.expr = e;
    hidden.name = "ORDEM_" + std::to_string(i + 1);
    inner->items.push_back(hidden);
    ExprPtr ref = MakeExpr(ExprKind::Column);
    ref->column_name = hidden.name;
    e = ref;
  }
  Select outer;
  TableRef source;
  source.sub = inner;
  outer.from = {source};
  for (const OutColumn& c : s.out) {
    SelectItem item;
    item.expr = MakeExpr(ExprKind::Column);
    item.expr->column_name = c.name;
    item.expr->type = c.kind;
    item.name = c.name;
    outer.items.push_back(item);
  }
  outer.out = s.out;
  outer.order_by = order;
  outer.line = s.line;
  outer.column = s.column;
  outer.begin = s.begin;
  s = outer;
}

void RewriteSelect(Select& s, TranslateContext& ctx) {
  std::vector<ExprPtr> conjuncts, kept;
  Conjuncts(s.where, conjuncts);
  for (ExprPtr& c : conjuncts) {
    ExprPtr limit = LimitOf(*c);
    if (!limit) {
      kept.push_back(c);
      continue;
    }
    if (s.limit) ctx.Refuse("ROWNUM repetido", *c);
    s.limit = limit;
  }
  if (s.limit) {
    s.where = AndAll(kept);
    if (s.distinct) ctx.Refuse("ROWNUM com DISTINCT", s.line, s.column, s.begin);
    if (!s.group_by.empty()) ctx.Refuse("ROWNUM com GROUP BY", s.line, s.column, s.begin);
    for (const SelectItem& i : s.items) {
      if (HasAggregate(i.expr)) ctx.Refuse("ROWNUM com agregação", *i.expr);
    }
  }
  if (const Expr* r = FindRownum(s.where)) ctx.Refuse("ROWNUM", *r);
  if (const Expr* r = FindRownum(s.having)) ctx.Refuse("ROWNUM", *r);
  for (OrderItem& o : s.order_by) {
    if (const Expr* r = FindRownum(o.expr)) ctx.Refuse("ROWNUM", *r);
  }
  for (TableRef& t : s.from) {
    if (const Expr* r = FindRownum(t.on)) ctx.Refuse("ROWNUM", *r);
  }
  for (SelectItem& i : s.items) ReplaceInItems(i.expr);
  if (s.limit && !s.order_by.empty() && s.compound.empty()) WrapForOrder(s);
}

}  // namespace

void RownumToLimit(Stmt& stmt, TranslateContext& ctx) {
  ForEachStatementSelect(stmt, [&](Select& s) { RewriteSelect(s, ctx); });
  auto refuse_any = [&](ExprPtr& e) {
    if (IsRownum(e)) ctx.Refuse("ROWNUM fora de SELECT", *e);
  };
  for (auto& [c, v] : stmt.sets) WalkExpr(v, refuse_any);
  WalkExpr(stmt.where, refuse_any);
  for (ExprPtr& v : stmt.values) WalkExpr(v, refuse_any);
}

}  // namespace oracle

// ROWNUM: a top-level WHERE conjunct ROWNUM <= n, ROWNUM < n or ROWNUM = 1
// (either side) becomes LIMIT; Oracle numbers rows before sorting, so with an
// ORDER BY the limited query is wrapped and sorted outside. ROWNUM in the
// select list becomes row_number() OVER (). Oracle also counts rows before
// grouping and DISTINCT: there FROM, WHERE and the LIMIT move into an inner
// query that numbers its rows, and the grouping reads its columns. Any other
// use (ROWNUM > n, in ORDER BY or ON) is refused.
#include "platform/db/oracle/function_facts.h"
#include "platform/db/oracle/passes.h"
#include "platform/rtl/exceptions.h"

namespace oracle {
namespace {

bool IsRownum(const ExprPtr& e) { return e && e->kind == ExprKind::Raw && e->text == "ROWNUM"; }

void Conjuncts(const ExprPtr& e, std::vector<ExprPtr>& out) {
  if (!e) return;
  if (e->kind == ExprKind::Binary && e->text == "AND") {
    for (const ExprPtr& operand : e->args) Conjuncts(operand, out);
  } else {
    out.push_back(e);
  }
}

ExprPtr AndAll(const std::vector<ExprPtr>& parts) {
  if (parts.size() < 2) return parts.empty() ? nullptr : parts[0];
  ExprPtr e = MakeExpr(ExprKind::Binary, "AND");
  e->args.assign(parts.begin(), parts.end());
  return e;
}

// The LIMIT of `ROWNUM op bound`, or null when the conjunct is not of that shape.
ExprPtr LimitOf(const Expr& c) {
  if (c.kind != ExprKind::Binary) return nullptr;
  std::string_view op = c.text;
  ExprPtr bound = nullptr;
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
    return MakeExpr(ExprKind::Number, std::to_string(std::max(0L, std::stol(std::string(bound->text)) - 1)));
  }
  ExprPtr minus = MakeExpr(ExprKind::Binary, "-");
  minus->args = {bound, MakeExpr(ExprKind::Number, "1")};
  return minus;
}

bool HasAggregate(const ExprPtr& e) {
  if (!e) return false;
  if (e->kind == ExprKind::Call && !e->over) {
    const FunctionFact* f = FunctionOf(*e);
    if (f && f->rule == FnRule::Aggregate) return true;
  }
  bool found = false;
  ForEachChild(*e, [&](ExprPtr& child) { found = found || HasAggregate(child); });
  return found;
}

const Expr* FindRownum(const ExprPtr& e) {
  if (!e) return nullptr;
  if (IsRownum(e)) return e;
  const Expr* found = nullptr;
  ForEachChild(*e, [&](ExprPtr& child) {
    if (!found) found = FindRownum(child);
  });
  return found;
}

void ReplaceInItems(ExprPtr& e) {
  if (!e) return;
  if (IsRownum(e)) {
    ExprPtr r = MakeExpr(ExprKind::Raw, "row_number() OVER ()");
    r->type = db::ColumnKind::Number;
    e = r;
    return;
  }
  ForEachChild(*e, [](ExprPtr& child) { ReplaceInItems(child); });
}

// Sorting after the limit: the limited query becomes a sub-select; order
// terms that are not positions or result names ride along as hidden columns.
void WrapForOrder(Select& s) {
  auto inner = NewNode<Select>(s);
  inner->order_by.clear();
  inner->compound.clear();
  OrderList order = s.order_by;
  for (size_t i = 0; i < order.size(); ++i) {
    ExprPtr& e = order[i].expr;
    if (e->kind == ExprKind::Number) continue;
    bool is_name = false;
    if (e->kind == ExprKind::Column && e->qualifier.empty()) {
      for (const OutColumn& c : s.out) is_name = is_name || c.name == std::string_view(e->column_name);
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

// The inner query of rows counted before grouping: it takes this level's
// FROM, WHERE and LIMIT; each column of this level read above it (also from
// correlated sub-selects) becomes one of its columns, ROWNUM its row number.
class RowsBeforeGrouping {
 public:
  static constexpr const char* kAlias = "ROWNUM_LINHAS";

  explicit RowsBeforeGrouping(Select& s) : inner_(NewNode<Select>()) {
    inner_->from = std::move(s.from);
    inner_->where = s.where;
    inner_->limit = s.limit;
    inner_->line = s.line;
    inner_->column = s.column;
    inner_->begin = s.begin;
  }

  void Move(Select& s) {
    for (SelectItem& i : s.items) Expression(i.expr, 0, false);
    for (ExprPtr& g : s.group_by) Expression(g, 0, false);
    Expression(s.having, 0, false);
    for (OrderItem& o : s.order_by) Expression(o.expr, 0, true);
    if (inner_->items.empty()) Add(MakeExpr(ExprKind::Number, "1"), "ROWNUM_1");
    TableRef source;
    source.sub = inner_;
    source.alias = kAlias;
    source.emit_alias.Share(kAlias);
    source.line = s.line;
    source.column = s.column;
    source.begin = s.begin;
    s.from = {source};
    s.where = nullptr;
    s.limit = nullptr;
  }

 private:
  // depth: how many sub-selects below this level the expression sits.
  void Expression(ExprPtr& e, int depth, bool order_by) {
    if (!e) return;
    if ((e->kind == ExprKind::Column || e->kind == ExprKind::RowId) && e->scope_up == depth) {
      if (e->from_index >= 0) {
        e = Ref(e, depth);
      } else if (depth == 0 && !order_by) {
        // a name the catalog does not know cannot be carried to the inner query
        throw EDatabaseError("ORA-00904: \"" + std::string(e->column_name) + "\": invalid identifier");
      }
      return;
    }
    if (depth == 0 && IsRownum(e)) {
      e = Ref(e, 0);
      return;
    }
    ForEachChild(*e, [&](ExprPtr& child) { Expression(child, depth, order_by); });
    if (e->select) Nested(*e->select, depth + 1);
  }

  // A sub-select's FROM items and set branches see the same outer levels as it.
  void Nested(Select& s, int depth) {
    for (TableRef& t : s.from) {
      if (t.sub) Nested(*t.sub, depth);
      Expression(t.on, depth, false);
    }
    for (SelectItem& i : s.items) Expression(i.expr, depth, false);
    Expression(s.where, depth, false);
    for (ExprPtr& g : s.group_by) Expression(g, depth, false);
    Expression(s.having, depth, false);
    for (auto& [op, branch] : s.compound) Nested(*branch, depth);
    for (OrderItem& o : s.order_by) Expression(o.expr, depth, false);
  }

  ExprPtr Ref(const ExprPtr& e, int depth) {
    std::string key = IsRownum(e) ? "ROWNUM"
                      : std::string(e->qualifier) + '.' + (e->kind == ExprKind::RowId ? "rowid" : QuoteKey(e->column_name));
    std::string name;
    for (const auto& [k, n] : names_) {
      if (k == key) name = n;
    }
    if (name.empty()) {
      if (IsRownum(e)) {
        name = "ROWNUM";
        ExprPtr number = MakeExpr(ExprKind::Raw, "row_number() OVER ()");
        number->type = db::ColumnKind::Number;
        Add(number, name);
      } else {
        name = "ROWNUM_" + std::to_string(names_.size() + 1);
        Add(e, name);
      }
      names_.emplace_back(key, name);
    }
    ExprPtr ref = MakeExpr(ExprKind::Column);
    ref->qualifier = kAlias;
    ref->column_name = name;
    ref->from_index = 0;
    ref->scope_up = depth;
    ref->type = e->type;
    ref->line = e->line;
    ref->column = e->column;
    ref->begin = e->begin;
    ref->end = e->end;
    return ref;
  }

  static std::string QuoteKey(std::string_view column) { return '"' + std::string(column) + '"'; }

  void Add(const ExprPtr& e, const std::string& name) {
    SelectItem item;
    item.expr = e;
    item.name = name;
    inner_->items.push_back(item);
    inner_->out.push_back({name, e->type});
  }

  SelectPtr inner_;
  std::vector<std::pair<std::string, std::string>> names_;  // column key, inner name
};

void RewriteSelect(Select& s, TranslateContext& ctx) {
  std::vector<ExprPtr> conjuncts, kept;
  conjuncts.reserve(8);
  Conjuncts(s.where, conjuncts);
  kept.reserve(conjuncts.size());
  for (ExprPtr& c : conjuncts) {
    ExprPtr limit = LimitOf(*c);
    if (!limit) {
      kept.push_back(c);
      continue;
    }
    if (s.limit) ctx.Refuse("ROWNUM repetido", *c);
    s.limit = limit;
  }
  if (s.limit) s.where = AndAll(kept);
  if (const Expr* r = FindRownum(s.where)) ctx.Refuse("ROWNUM", *r);
  for (OrderItem& o : s.order_by) {
    if (const Expr* r = FindRownum(o.expr)) ctx.Refuse("ROWNUM", *r);
  }
  for (TableRef& t : s.from) {
    if (const Expr* r = FindRownum(t.on)) ctx.Refuse("ROWNUM", *r);
  }
  bool grouped = !s.group_by.empty() || HasAggregate(s.having);
  bool counted = FindRownum(s.having) != nullptr;
  for (const SelectItem& i : s.items) {
    grouped = grouped || HasAggregate(i.expr);
    counted = counted || FindRownum(i.expr);
  }
  if ((s.limit && (grouped || s.distinct)) || (counted && grouped)) {
    RowsBeforeGrouping(s).Move(s);
    return;
  }
  if (const Expr* r = FindRownum(s.having)) ctx.Refuse("ROWNUM", *r);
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

// Built-in functions: DECODE becomes CASE WHEN x IS v THEN r ... (IS is the
// null-safe equality, so DECODE matches NULL with NULL as Oracle does; x and
// the search values are first converted to the kind of the first search
// value, as Oracle does: DECODE(1, '1', ...) matches), NVL
// becomes COALESCE, NVL2 a CASE, and every other built-in is renamed through
// the facts table; TO_CHAR / TRUNC / ROUND pick the date form by the argument's
// kind. Refuses wrong argument counts and misplaced DISTINCT / * / OVER.
#include <initializer_list>
#include <span>

#include "platform/db/oracle/function_facts.h"
#include "platform/db/oracle/passes.h"

namespace oracle {
namespace {

ExprPtr Engine(const Expr& from, std::string_view name, std::span<const ExprPtr> args) {
  ExprPtr e = MakeExpr(ExprKind::EngineCall, name);
  e->line = from.line;
  e->column = from.column;
  e->begin = from.begin;
  e->end = from.end;
  e->type = from.type;
  e->args.assign(args.begin(), args.end());
  return e;
}

// The same with a name of the function table or a literal: kept without a copy.
ExprPtr Engine(const Expr& from, const char* name, std::span<const ExprPtr> args) {
  ExprPtr e = Engine(from, std::string_view(), args);
  e->text.Share(name);
  return e;
}

ExprPtr Engine(const Expr& from, const char* name, std::initializer_list<ExprPtr> args) {
  return Engine(from, name, std::span<const ExprPtr>(args.begin(), args.size()));
}

ExprPtr IsTest(const ExprPtr& subject, const ExprPtr& value) {
  // `x IS NULL` reads better than `x IS NULL` through a literal; both work.
  ExprPtr e = MakeExpr(ExprKind::Binary, "IS");
  e->args = {subject, value};
  e->type = db::ColumnKind::Number;
  return e;
}

// DECODE's subject or search value in the kind of the first search value:
// text through TO_CHAR, number through TO_NUMBER (ORA-01722 as in Oracle).
ExprPtr ConvertedTo(db::ColumnKind kind, const ExprPtr& e) {
  if (e->type == kind || e->kind == ExprKind::Null) return e;
  const char* fn = nullptr;
  if (kind == db::ColumnKind::Text) fn = e->type == db::ColumnKind::Date ? "ora_to_char_date" : "ora_to_char";
  else if (kind == db::ColumnKind::Number) fn = "ora_to_number";
  if (!fn) return e;
  ExprPtr out = Engine(*e, fn, {e});
  out->type = kind;
  return out;
}

// A text literal that is a date format model (TRUNC(x, 'MM')), not digits.
bool IsDateFormat(const ExprPtr& e) {
  if (!e || e->kind != ExprKind::String || e->text.empty()) return false;
  for (char c : e->text) {
    if (c >= '0' && c <= '9') return false;
  }
  return true;
}

// A copy of an argument used twice (DECODE's subject, TRIM's set). The copies
// of one statement share a budget of nodes: nested DECODEs would otherwise
// double the statement at each level.
ExprPtr Copy(const ExprPtr& e, const Expr& at, TranslateContext& ctx) {
  constexpr size_t kMaxCopiedNodes = 100000;
  ExprPtr copy = Clone(e);
  WalkExpr(copy, [&ctx](ExprPtr&) { ++ctx.copied_nodes; });
  if (ctx.copied_nodes > kMaxCopiedNodes) ctx.Refuse("expressão repetida grande demais", at);
  return copy;
}

// What is wrong with a call of `f` (its construct, for the refusal), or "".
std::string CallFault(const Expr& e, const FunctionFact& f) {
  int n = static_cast<int>(e.args.size()) + (e.star_arg ? 1 : 0);
  if (n < f.min_args || (f.max_args >= 0 && n > f.max_args)) {
    return "ORA-00909: invalid number of arguments em " + std::string(f.oracle);
  }
  if (e.star_arg && std::string(f.oracle) != "COUNT") return std::string(f.oracle) + "(*)";
  if (e.distinct && f.rule != FnRule::Aggregate) return "DISTINCT em " + std::string(f.oracle);
  if (e.over && f.rule != FnRule::Aggregate && f.rule != FnRule::Window) return "OVER em " + std::string(f.oracle);
  if (!e.over && f.rule == FnRule::Window) return std::string(f.oracle) + " sem OVER";
  return {};
}

void CheckArity(const Expr& e, const FunctionFact& f, TranslateContext& ctx) {
  std::string fault = CallFault(e, f);
  if (!fault.empty()) ctx.Refuse(fault, e);
}

void Lower(ExprPtr& e, TranslateContext& ctx) {
  if (e->kind != ExprKind::Call) return;
  const FunctionFact* f = FunctionOf(*e);
  if (!f) ctx.Refuse("função " + std::string(e->text), *e);
  CheckArity(*e, *f, ctx);
  ExprList& a = e->args;
  switch (f->rule) {
    case FnRule::Rename:
      e = Engine(*e, f->engine, a);
      return;
    case FnRule::Aggregate:
    case FnRule::Window:
      e->kind = ExprKind::EngineCall;
      e->text.Share(f->engine);
      return;
    case FnRule::Nvl:
      e = Engine(*e, "coalesce", a);
      return;
    case FnRule::Nvl2: {
      ExprPtr c = MakeExpr(ExprKind::Case);
      ExprPtr test = MakeExpr(ExprKind::IsNull);
      test->negated = true;
      test->args = {a[0]};
      c->cases->whens.emplace_back(test, a[1]);
      c->cases->else_expr = a[2];
      c->type = e->type;
      e = c;
      return;
    }
    case FnRule::Decode: {
      ExprPtr c = MakeExpr(ExprKind::Case);
      c->type = e->type;
      const db::ColumnKind kind = a[1]->type;
      c->cases->whens.reserve((a.size() - 1) / 2);
      size_t i = 1;
      for (; i + 1 < a.size(); i += 2) {
        ExprPtr subject = ConvertedTo(kind, i == 1 ? a[0] : Copy(a[0], *e, ctx));
        c->cases->whens.emplace_back(IsTest(subject, ConvertedTo(kind, a[i])), a[i + 1]);
      }
      if (i < a.size()) c->cases->else_expr = a[i];
      e = c;
      return;
    }
    case FnRule::ToChar:
      e = Engine(*e, a[0]->type == db::ColumnKind::Date ? "ora_to_char_date" : "ora_to_char", a);
      return;
    case FnRule::Trunc:
    case FnRule::Round: {
      bool date = a[0]->type == db::ColumnKind::Date ||
                  (a[0]->type == db::ColumnKind::Unknown && a.size() == 2 && IsDateFormat(a[1]));
      std::string base = f->rule == FnRule::Trunc ? "ora_trunc" : "ora_round";
      ExprPtr out = Engine(*e, date ? base + "_date" : base, a);
      out->type = date ? db::ColumnKind::Date : db::ColumnKind::Number;
      e = out;
      return;
    }
    case FnRule::TrimFrom: {
      // column_name: LEADING / TRAILING / BOTH; args: source [, set]
      const std::string_view side = e->column_name;
      if (a.size() == 1) {
        if (side == "BOTH") e = Engine(*e, "ora_trim", a);
        else e = Engine(*e, side == "LEADING" ? "ora_ltrim" : "ora_rtrim", a);
        return;
      }
      if (side == "LEADING") e = Engine(*e, "ora_ltrim", a);
      else if (side == "TRAILING") e = Engine(*e, "ora_rtrim", a);
      else e = Engine(*e, "ora_rtrim", {Engine(*e, "ora_ltrim", {a[0], a[1]}), Copy(a[1], *e, ctx)});
      return;
    }
  }
}

bool IsDecode(const FunctionFact* f) { return f && f->rule == FnRule::Decode; }

bool LoweredFirst(const FunctionFact* f) {
  return f && (f->rule == FnRule::Decode || f->rule == FnRule::Nvl || f->rule == FnRule::Nvl2);
}

// The first group of node rewrites: ||, and DECODE / NVL / NVL2, which read
// their arguments' kinds as typing left them.
void FirstRewrites(ExprPtr& e, TranslateContext& ctx) {
  if (e->kind == ExprKind::Binary && e->text == "||") ConcatToOraConcat(e);
  if (e->kind == ExprKind::Call) DecodeToCase(e, ctx);
}

// The second: renames (which change TRUNC / ROUND kinds), decimal
// arithmetic, numeric comparisons and analytic NULLS ordering.
void SecondRewrites(ExprPtr& e, TranslateContext& ctx) {
  if (e->kind == ExprKind::Call) FunctionRename(e, ctx);
  if (e->kind == ExprKind::Binary) DecimalArithmetic(e);
  if (e->kind == ExprKind::Binary || e->kind == ExprKind::In) NumericComparisons(e);
  if (e->over) NullsOrdering(e);
}

// Columns, literals and parameters: nothing below them, and no rewrite changes them.
bool IsLeaf(const Expr& e) {
  return e.args.empty() && !e.cases && !e.over && !e.select && e.kind != ExprKind::Call;
}

// WalkExpr without the calls for leaves.
template <typename Fn>
void WalkInner(ExprPtr& e, Fn&& fn) {
  if (!e || IsLeaf(*e)) return;
  ForEachChild(*e, [&](ExprPtr& child) { WalkInner(child, fn); });
  if (e->select) WalkSelect(*e->select, fn);
  fn(e);
}

// Both groups in one post-order walk, each node getting the first group then
// the second. The result is that of a whole walk of each group in turn: a
// node's first-group rewrite reads of its children only what the second
// group keeps (their kinds but those of TRUNC / ROUND, their Null-ness, not
// being a call built from ||) except DECODE, whose arguments are therefore
// walked with the first group alone, and the result with the second. Only
// used when the second group can neither refuse nor copy (RewriteOrder), so
// that refusals and the copy budget come in the same order too.
class OneWalk {
 public:
  explicit OneWalk(TranslateContext& ctx) : ctx_(ctx) {}

  void Expr(ExprPtr& e) {
    if (!e) return;
    if (IsLeaf(*e)) return;  // most nodes
    if (e->kind == ExprKind::Call && IsDecode(FunctionOf(*e))) {
      auto first = [this](ExprPtr& node) { FirstRewrites(node, ctx_); };
      ForEachChild(*e, [&](ExprPtr& child) { WalkInner(child, first); });
      if (e->select) WalkSelect(*e->select, first);
      FirstRewrites(e, ctx_);
      WalkInner(e, [this](ExprPtr& node) { SecondRewrites(node, ctx_); });
      return;
    }
    ForEachChild(*e, [this](ExprPtr& child) { Expr(child); });
    if (e->select) Select(*e->select);
    FirstRewrites(e, ctx_);
    SecondRewrites(e, ctx_);
  }

  // In the order of WalkSelect.
  void Select(oracle::Select& s) {
    for (TableRef& t : s.from) {
      if (t.sub) Select(*t.sub);
      Expr(t.on);
    }
    for (SelectItem& i : s.items) Expr(i.expr);
    Expr(s.where);
    for (ExprPtr& g : s.group_by) Expr(g);
    Expr(s.having);
    for (auto& [op, b] : s.compound) Select(*b);
    for (OrderItem& o : s.order_by) Expr(o.expr);
    Expr(s.limit);
  }

  void Statement(Stmt& stmt) {
    ForEachStatementPart(
        stmt, [this](oracle::Select& s) { Select(s); }, [this](ExprPtr& e) { Expr(e); },
        [this](Stmt& s) { Statement(s); });
  }

 private:
  TranslateContext& ctx_;
};

}  // namespace

void DecodeToCase(ExprPtr& e, TranslateContext& ctx) {
  if (e->kind != ExprKind::Call) return;
  const FunctionFact* f = FunctionOf(*e);
  if (LoweredFirst(f)) Lower(e, ctx);
}

void FunctionRename(ExprPtr& e, TranslateContext& ctx) { Lower(e, ctx); }

void RewriteOrder(const Expr& call, const FunctionFact& f, TranslateContext& ctx) {
  if (LoweredFirst(&f)) return;
  if (f.rule == FnRule::TrimFrom || !CallFault(call, f).empty()) ctx.separate_rewrites = true;
}

void RewriteExpressions(Stmt& stmt, TranslateContext& ctx) {
  if (ctx.separate_rewrites) {
    WalkStatement(stmt, [&ctx](ExprPtr& e) { FirstRewrites(e, ctx); });
    WalkStatement(stmt, [&ctx](ExprPtr& e) { SecondRewrites(e, ctx); });
  } else {
    OneWalk(ctx).Statement(stmt);
  }
  ForEachStatementSelect(stmt, [](Select& s) { NullsOrdering(s); });
}

}  // namespace oracle

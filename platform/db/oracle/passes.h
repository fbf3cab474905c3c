// The rewrite passes between the parser and the generator, one per Oracle
// feature, with the walkers they share and the translation context (catalog,
// source text for positions, FOR-loop variables in scope). Each pass states
// in its own file what it rewrites and what it refuses.
#pragma once

#include <string>
#include <vector>

#include "platform/db/oracle/ast.h"

namespace oracle {

// Calls fn(ExprPtr&) on each direct sub-expression slot of `e` (operands,
// arguments, CASE parts, OVER terms; not sub-selects), in order.
template <typename Fn>
void ForEachChild(Expr& e, Fn&& fn) {
  for (ExprPtr& a : e.args) fn(a);
  if (e.cases) {
    if (e.cases->subject) fn(e.cases->subject);
    for (auto& [when, then] : e.cases->whens) {
      fn(when);
      fn(then);
    }
    if (e.cases->else_expr) fn(e.cases->else_expr);
  }
  if (e.over) {
    for (ExprPtr& p : e.over->partition_by) fn(p);
    for (OrderItem& o : e.over->order) fn(o.expr);
  }
}

// Post-order visits of every expression slot, sub-selects included, calling
// fn(ExprPtr&) on each (templates: every pass walks the whole tree, and its
// visitor is called straight, not through a std::function).
template <typename Fn>
void WalkExpr(ExprPtr& e, Fn&& fn);
template <typename Fn>
void WalkSelect(Select& s, Fn&& fn);

template <typename Fn>
void WalkExpr(ExprPtr& e, Fn&& fn) {
  if (!e) return;
  ForEachChild(*e, [&](ExprPtr& child) { WalkExpr(child, fn); });
  if (e->select) WalkSelect(*e->select, fn);
  fn(e);
}

template <typename Fn>
void WalkSelect(Select& s, Fn&& fn) {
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

// The parts of a statement in order: its query, its expressions and the
// statements of its blocks; both statement walks below go through it.
template <typename OnSelect, typename OnExpr, typename OnStmt>
void ForEachStatementPart(Stmt& stmt, OnSelect&& on_select, OnExpr&& on_expr, OnStmt&& on_stmt) {
  if (stmt.select) on_select(*stmt.select);
  for (ExprPtr& v : stmt.values) on_expr(v);
  for (auto& [c, v] : stmt.sets) on_expr(v);
  on_expr(stmt.where);
  on_expr(stmt.call);
  for (auto& [cond, body] : stmt.branches) {
    on_expr(cond);
    for (StmtPtr& s : body) on_stmt(*s);
  }
  for (StmtPtr& s : stmt.else_body) on_stmt(*s);
  for (StmtPtr& s : stmt.body) on_stmt(*s);
}

template <typename Fn>
void WalkStatement(Stmt& stmt, Fn&& fn) {
  ForEachStatementPart(
      stmt, [&](Select& s) { WalkSelect(s, fn); }, [&](ExprPtr& e) { WalkExpr(e, fn); },
      [&](Stmt& s) { WalkStatement(s, fn); });
}

// Every SELECT of a statement, innermost first, calling fn(Select&) on each
// (templates, as the walks above). Without `expression_selects` only FROM
// items and set operations are searched (see Stmt::expression_selects).
template <typename Fn>
void ForEachSelect(Select& s, Fn&& fn, bool expression_selects = true);

// The selects directly inside an expression tree (ForEachSelect goes deeper).
template <typename Fn>
void SelectsIn(ExprPtr& e, Fn&& fn) {
  if (!e) return;
  ForEachChild(*e, [&](ExprPtr& child) { SelectsIn(child, fn); });
  if (e->select) ForEachSelect(*e->select, fn);
}

template <typename Fn>
void ForEachSelect(Select& s, Fn&& fn, bool expression_selects) {
  for (TableRef& t : s.from) {
    if (t.sub) ForEachSelect(*t.sub, fn, expression_selects);
  }
  if (expression_selects) {
    for (TableRef& t : s.from) SelectsIn(t.on, fn);
    for (SelectItem& i : s.items) SelectsIn(i.expr, fn);
    SelectsIn(s.where, fn);
    for (ExprPtr& g : s.group_by) SelectsIn(g, fn);
    SelectsIn(s.having, fn);
  }
  for (auto& [op, b] : s.compound) ForEachSelect(*b, fn, expression_selects);
  if (expression_selects) {
    for (OrderItem& o : s.order_by) SelectsIn(o.expr, fn);
  }
  fn(s);
}

template <typename Fn>
void ForEachStatementSelect(Stmt& stmt, Fn&& fn) {
  // DML expressions: the selects at the expression level (ForEachSelect takes the nested ones).
  ForEachStatementPart(
      stmt, [&](Select& s) { ForEachSelect(s, fn, stmt.expression_selects); },
      [&](ExprPtr& e) {
        if (stmt.expression_selects) SelectsIn(e, fn);
      },
      [&](Stmt& s) { ForEachStatementSelect(s, fn); });
}

struct LoopVar {
  std::string name;                 // capitals
  std::vector<OutColumn> columns;   // of its SELECT
};

struct TranslateContext {
  const db::Catalog& catalog;
  const std::string& text;
  std::vector<LoopVar> loops;       // innermost last
  size_t copied_nodes = 0;          // nodes copied by rewrites (bounded)
  // A call the second group of RewriteExpressions may refuse or copy: the
  // groups walk the statement one after the other (see RewriteOrder).
  bool separate_rewrites = false;

  // ESqlTranslateError "Construção SQL não suportada: <construct> (linha, coluna): snippet".
  [[noreturn]] void Refuse(const std::string& construct, const Expr& at) const;
  [[noreturn]] void Refuse(const std::string& construct, int line, int column, size_t begin) const;
};

// Names: tables (schema-qualified, DUAL), columns, pseudo-columns (USER,
// SYSDATE, ROWID, ROWNUM), sequences, stored routines, FOR-loop fields,
// SELECT * expansion and result column names. In the same walk '' becomes
// NULL and every expression and SELECT result column gets its kind.
void ResolveNames(Stmt& stmt, TranslateContext& ctx);
// The kind of a node from its children's (typed already) and its sub-select's result.
void TypeNode(ExprPtr& e);
// A SELECT's result column kinds from its items' and its set branches'.
void OutKinds(Select& s);
// A number literal in a set operation's column that the other branches give
// as text becomes that text (SELECT code ... UNION ALL SELECT 0 ...): the
// server refuses to match text with a number; SQLite keeps each value's own.
void TextLiteralsInTextSetColumns(Select& s);
// Oracle (+) outer joins to LEFT JOIN ... ON.
void JoinMarksToLeftJoin(Stmt& stmt, TranslateContext& ctx);
// WHERE ROWNUM <= n to LIMIT; ROWNUM in the select list to row_number().
void RownumToLimit(Stmt& stmt, TranslateContext& ctx);

// Rewrites of one node whose children are rewritten already, so that passes
// that do not read what the others write share one walk (WalkStatement).
// a || b || c to ora_concat(a, b, c).
void ConcatToOraConcat(ExprPtr& e);
// DECODE / NVL / NVL2 to CASE and COALESCE.
void DecodeToCase(ExprPtr& e, TranslateContext& ctx);
// A built-in function to the engine's (renames table, TO_CHAR / TRUNC / ROUND
// by kind), after DecodeToCase has run on the whole statement.
void FunctionRename(ExprPtr& e, TranslateContext& ctx);
// Number arithmetic to ora_add / ora_sub / ora_mul / ora_div (decimal results).
void DecimalArithmetic(ExprPtr& e);
// Text compared with a number: the text side through ora_to_num_cmp.
void NumericComparisons(ExprPtr& e);
// Explicit NULLS LAST / NULLS FIRST as Oracle sorts (ORDER BY, OVER).
void NullsOrdering(Select& s);
void NullsOrdering(ExprPtr& e);

// The node rewrites above, in the order they need: ConcatToOraConcat and
// DecodeToCase on the whole statement, then FunctionRename,
// DecimalArithmetic, NumericComparisons and NullsOrdering; one walk when the
// resolver saw no call that makes the order show (RewriteOrder).
void RewriteExpressions(Stmt& stmt, TranslateContext& ctx);
// Called by the resolver for each built-in call: notes a TRIM ... FROM (its
// rename copies) or a call its rename refuses.
void RewriteOrder(const Expr& call, const FunctionFact& f, TranslateContext& ctx);

}  // namespace oracle

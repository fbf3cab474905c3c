// The rewrite passes between the parser and the generator, one per Oracle
// feature, with the walkers they share and the translation context (catalog,
// source text for positions, FOR-loop variables in scope). Each pass states
// in its own file what it rewrites and what it refuses.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/db/oracle/ast.h"

namespace oracle {

using SelectVisitor = std::function<void(Select&)>;

// Calls fn(ExprPtr&) on each direct sub-expression slot of `e` (operands,
// arguments, CASE parts, OVER terms; not sub-selects), in order.
template <typename Fn>
void ForEachChild(Expr& e, Fn&& fn) {
  for (ExprPtr& a : e.args) fn(a);
  if (e.subject) fn(e.subject);
  for (auto& [when, then] : e.whens) {
    fn(when);
    fn(then);
  }
  if (e.else_expr) fn(e.else_expr);
  for (ExprPtr& p : e.partition_by) fn(p);
  for (OrderItem& o : e.over_order) fn(o.expr);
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

template <typename Fn>
void WalkStatement(Stmt& stmt, Fn&& fn) {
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

// Every SELECT of a statement, innermost first.
void ForEachSelect(Select& s, const SelectVisitor& fn);
void ForEachStatementSelect(Stmt& stmt, const SelectVisitor& fn);

struct LoopVar {
  std::string name;                 // capitals
  std::vector<OutColumn> columns;   // of its SELECT
};

struct TranslateContext {
  const db::Catalog& catalog;
  const std::string& text;
  std::vector<LoopVar> loops;       // innermost last
  size_t copied_nodes = 0;          // nodes copied by rewrites (bounded)

  // ESqlTranslateError "Construção SQL não suportada: <construct> (linha, coluna): snippet".
  [[noreturn]] void Refuse(const std::string& construct, const Expr& at) const;
  [[noreturn]] void Refuse(const std::string& construct, int line, int column, size_t begin) const;
};

// Names: tables (schema-qualified, DUAL), columns, pseudo-columns (USER,
// SYSDATE, ROWID, ROWNUM), sequences, stored routines, FOR-loop fields,
// SELECT * expansion and result column names.
void ResolveNames(Stmt& stmt, TranslateContext& ctx);
// Kinds of every expression and of every SELECT's result columns.
void InferTypes(Stmt& stmt);
void InferSelectTypes(Select& s);
// Oracle (+) outer joins to LEFT JOIN ... ON.
void JoinMarksToLeftJoin(Stmt& stmt, TranslateContext& ctx);
// WHERE ROWNUM <= n to LIMIT; ROWNUM in the select list to row_number().
void RownumToLimit(Stmt& stmt, TranslateContext& ctx);
// '' is NULL.
void EmptyStringToNull(Stmt& stmt);
// a || b || c to ora_concat(a, b, c).
void ConcatToOraConcat(Stmt& stmt);
// DECODE / NVL / NVL2 to CASE and COALESCE.
void DecodeToCase(Stmt& stmt, TranslateContext& ctx);
// Built-in functions to the engine's (renames table, TO_CHAR / TRUNC / ROUND by kind).
void FunctionRenames(Stmt& stmt, TranslateContext& ctx);
// Number arithmetic to ora_add / ora_sub / ora_mul / ora_div (decimal results).
void DecimalArithmetic(Stmt& stmt);
// Text compared with a number: the text side through ora_to_num_cmp.
void NumericComparisons(Stmt& stmt);
// Explicit NULLS LAST / NULLS FIRST as Oracle sorts.
void NullsOrdering(Stmt& stmt);

}  // namespace oracle

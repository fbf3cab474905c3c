// Oracle literal and operator semantics: the empty text literal '' is NULL,
// a || b || c becomes ora_concat(a, b, c), which skips NULLs and writes
// numbers in Oracle's canonical text (SQLite's || would give NULL), and
// + - * / on numbers become ora_add / ora_sub / ora_mul / ora_div, which
// give the decimal result (4.1 - 4 is 0.1, not 0.0999999999999996). Date
// arithmetic stays the engine's: days with a fraction of a day.
#include "platform/db/oracle/passes.h"

namespace oracle {
namespace {

const char* DecimalFunction(const std::string& op) {
  if (op == "+") return "ora_add";
  if (op == "-") return "ora_sub";
  if (op == "*") return "ora_mul";
  if (op == "/") return "ora_div";
  return nullptr;
}

}  // namespace

void EmptyStringToNull(Stmt& stmt) {
  WalkStatement(stmt, [](ExprPtr& e) {
    if (e->kind == ExprKind::String && e->text.empty()) {
      ExprPtr null = MakeExpr(ExprKind::Null);
      null->line = e->line;
      null->column = e->column;
      null->begin = e->begin;
      e = null;
    }
  });
}

void ConcatToOraConcat(Stmt& stmt) {
  WalkStatement(stmt, [](ExprPtr& e) {
    if (e->kind != ExprKind::Binary || e->text != "||") return;
    ExprPtr call = MakeExpr(ExprKind::EngineCall, "ora_concat");
    call->type = db::ColumnKind::Text;
    call->line = e->line;
    call->column = e->column;
    call->begin = e->begin;
    for (ExprPtr& side : e->args) {
      // children are already rewritten (post-order): flatten nested chains
      if (side->kind == ExprKind::EngineCall && side->text == "ora_concat" && side->negated) {
        call->args.insert(call->args.end(), side->args.begin(), side->args.end());
      } else {
        call->args.push_back(side);
      }
    }
    call->negated = true;  // marks a call built from ||, so that chains merge
    e = call;
  });
}

void DecimalArithmetic(Stmt& stmt) {
  WalkStatement(stmt, [](ExprPtr& e) {
    if (e->kind != ExprKind::Binary || e->type == db::ColumnKind::Date) return;
    const char* fn = DecimalFunction(e->text);
    if (!fn) return;
    for (const ExprPtr& side : e->args) {
      if (side->type == db::ColumnKind::Date) return;
    }
    ExprPtr call = MakeExpr(ExprKind::EngineCall, fn);
    call->type = db::ColumnKind::Number;
    call->line = e->line;
    call->column = e->column;
    call->begin = e->begin;
    call->end = e->end;
    call->args = e->args;
    e = call;
  });
}

}  // namespace oracle

// Oracle literal and operator semantics: the empty text literal '' is NULL,
// and a || b || c becomes ora_concat(a, b, c), which skips NULLs and writes
// numbers in Oracle's canonical text (SQLite's || would give NULL).
#include "platform/db/oracle/passes.h"

namespace oracle {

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

}  // namespace oracle

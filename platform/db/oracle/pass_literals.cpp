// Oracle operator semantics: a || b || c becomes ora_concat(a, b, c), which
// skips NULLs and writes numbers in Oracle's canonical text (SQLite's || would
// give NULL), and + - * / on numbers become ora_add / ora_sub / ora_mul /
// ora_div, which give the decimal result (4.1 - 4 is 0.1, not
// 0.0999999999999996). Date arithmetic stays the engine's: days with a
// fraction of a day.
#include <algorithm>

#include "platform/db/oracle/passes.h"

namespace oracle {
namespace {

const char* DecimalFunction(std::string_view op) {
  if (op == "+") return "ora_add";
  if (op == "-") return "ora_sub";
  if (op == "*") return "ora_mul";
  if (op == "/") return "ora_div";
  return nullptr;
}

// Calls of fn over operands [begin, end) of a chain: nested to the left up to
// 8 operands (a + b + c is ora_add(ora_add(a, b), c)), halves beyond, so that
// a long chain does not become a deep tree.
ExprPtr Fold(const char* fn, const Expr& at, const ExprList& operands, size_t begin, size_t end) {
  const size_t n = end - begin;
  if (n == 1) return operands[begin];
  const size_t mid = n <= 8 ? end - 1 : begin + n / 2;
  ExprPtr call = MakeExpr(ExprKind::EngineCall, fn);
  call->type = db::ColumnKind::Number;
  call->line = at.line;
  call->column = at.column;
  call->begin = at.begin;
  call->end = at.end;
  call->args = {Fold(fn, at, operands, begin, mid), Fold(fn, at, operands, mid, end)};
  return call;
}

// The engine takes at most 127 arguments in one call: longer lists become
// calls of calls.
constexpr size_t kMaxConcatArgs = 100;

void GroupConcatArgs(Expr& call) {
  while (call.args.size() > kMaxConcatArgs) {
    ExprList groups(call.args.get_allocator());
    for (size_t i = 0; i < call.args.size(); i += kMaxConcatArgs) {
      ExprPtr group = MakeExpr(ExprKind::EngineCall, "ora_concat");
      group->type = db::ColumnKind::Text;
      group->args.assign(call.args.begin() + i, call.args.begin() + std::min(call.args.size(), i + kMaxConcatArgs));
      groups.push_back(group);
    }
    call.args = std::move(groups);
  }
}

}  // namespace

void ConcatToOraConcat(ExprPtr& e) {
  if (e->kind != ExprKind::Binary || e->text != "||") return;
  ExprPtr call = MakeExpr(ExprKind::EngineCall, "ora_concat");
  call->type = db::ColumnKind::Text;
  call->line = e->line;
  call->column = e->column;
  call->begin = e->begin;
  // children are already rewritten (post-order): nested chains are flattened
  auto chain = [](const ExprPtr& side) {
    return side->kind == ExprKind::EngineCall && side->text == "ora_concat" && side->negated;
  };
  size_t operands = 0;
  for (const ExprPtr& side : e->args) operands += chain(side) ? side->args.size() : 1;
  call->args.reserve(operands);
  for (ExprPtr& side : e->args) {
    if (chain(side)) {
      call->args.insert(call->args.end(), side->args.begin(), side->args.end());
    } else {
      call->args.push_back(side);
    }
  }
  GroupConcatArgs(*call);
  call->negated = true;  // marks a call built from ||, so that chains merge
  e = call;
}

void DecimalArithmetic(ExprPtr& e) {
  if (e->kind != ExprKind::Binary || e->type == db::ColumnKind::Date) return;
  const char* fn = DecimalFunction(e->text);
  if (!fn) return;
  for (const ExprPtr& side : e->args) {
    if (side->type == db::ColumnKind::Date) return;
  }
  e = Fold(fn, *e, e->args, 0, e->args.size());
}

}  // namespace oracle

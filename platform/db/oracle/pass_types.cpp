// Kind inference: every expression gets Number / Text / Date / Unknown from
// its parts (catalog kinds of columns, SYSDATE and TO_DATE are dates, date ±
// number is a date, NVL / DECODE / CASE / MIN / MAX take the kind of their
// first typed result, a sub-select the kind of its column). The kinds steer
// TO_CHAR / TRUNC / ROUND and the numeric comparisons, and type result columns.
// The resolver types each node as it leaves it, its children and sub-selects
// typed before it.
#include "platform/db/oracle/function_facts.h"
#include "platform/db/oracle/passes.h"

namespace oracle {
namespace {

using db::ColumnKind;

ColumnKind FirstKnown(const ExprList& exprs) {
  for (const ExprPtr& e : exprs) {
    if (e && e->type != ColumnKind::Unknown) return e->type;
  }
  return ColumnKind::Unknown;
}

// Unknown for a missing expression.
ColumnKind KindOf(const ExprPtr& e) { return e ? e->type : ColumnKind::Unknown; }

ColumnKind CallKind(const Expr& e) {
  const FunctionFact* f = FunctionOf(e);
  if (!f) return ColumnKind::Unknown;
  switch (f->result) {
    case FnResult::Number: return ColumnKind::Number;
    case FnResult::Text: return ColumnKind::Text;
    case FnResult::Date: return ColumnKind::Date;
    case FnResult::FirstArg: return e.args.empty() ? ColumnKind::Unknown : e.args[0]->type;
    case FnResult::FirstNonNullArg: return FirstKnown(e.args);
    case FnResult::DecodeResults: {
      // the results: every second argument from the third, then the default
      for (size_t i = 2; i < e.args.size(); i += 2) {
        if (e.args[i] && e.args[i]->type != ColumnKind::Unknown) return e.args[i]->type;
      }
      if (e.args.size() % 2 == 0) return KindOf(e.args.back());
      return ColumnKind::Unknown;
    }
    case FnResult::Unknown:
      if (f->rule == FnRule::Nvl2 && e.args.size() == 3) {
        return KindOf(e.args[1]) != ColumnKind::Unknown ? e.args[1]->type : KindOf(e.args[2]);
      }
      return ColumnKind::Unknown;
  }
  return ColumnKind::Unknown;
}

}  // namespace

void TypeNode(ExprPtr& e) {
  switch (e->kind) {
    case ExprKind::Number: e->type = ColumnKind::Number; break;
    case ExprKind::String: e->type = ColumnKind::Text; break;
    case ExprKind::Call: e->type = CallKind(*e); break;
    case ExprKind::Unary: e->type = ColumnKind::Number; break;
    case ExprKind::Binary: {
      ColumnKind l = e->args[0]->type, r = e->args[1]->type;
      bool date_operand = false;  // a + b + c is one node
      for (const ExprPtr& a : e->args) date_operand = date_operand || a->type == ColumnKind::Date;
      if (e->text == "||") e->type = ColumnKind::Text;
      else if (e->text == "+" && date_operand) e->type = ColumnKind::Date;
      else if (e->text == "-" && l == ColumnKind::Date) {
        e->type = r == ColumnKind::Date ? ColumnKind::Number
                  : r == ColumnKind::Unknown ? ColumnKind::Unknown : ColumnKind::Date;
      } else e->type = ColumnKind::Number;
      break;
    }
    case ExprKind::Case: {
      e->type = KindOf(e->cases->else_expr);
      for (auto& [w, t] : e->cases->whens) {
        if (KindOf(t) != ColumnKind::Unknown) {
          e->type = t->type;
          break;
        }
      }
      break;
    }
    case ExprKind::Subquery:
      e->type = e->select->out.empty() ? ColumnKind::Unknown : e->select->out[0].kind;
      break;
    case ExprKind::Exists: case ExprKind::In: case ExprKind::Between: case ExprKind::Like:
    case ExprKind::IsNull:
      e->type = ColumnKind::Number;
      break;
    default:
      break;  // columns, params, engine calls: set when made
  }
}

void OutKinds(Select& sel) {
  for (size_t i = 0; i < sel.out.size() && i < sel.items.size(); ++i) {
    sel.out[i].kind = sel.items[i].expr ? sel.items[i].expr->type : ColumnKind::Unknown;
    for (auto& [op, branch] : sel.compound) {
      if (sel.out[i].kind != ColumnKind::Unknown) break;
      if (i < branch->out.size()) sel.out[i].kind = branch->out[i].kind;
    }
  }
}

void TextLiteralsInTextSetColumns(Select& s) {
  if (s.compound.empty()) return;
  std::vector<Select*> branches{&s};
  for (auto& [op, branch] : s.compound) branches.push_back(branch);
  for (size_t i = 0; i < s.items.size(); ++i) {
    // The column's kind from the branches' expressions other than literals.
    bool text = false, number = false;
    for (Select* b : branches) {
      if (i >= b->items.size() || !b->items[i].expr) continue;
      const Expr& e = *b->items[i].expr;
      if (e.kind == ExprKind::Number || e.kind == ExprKind::String || e.kind == ExprKind::Null) continue;
      text = text || e.type == ColumnKind::Text;
      number = number || e.type == ColumnKind::Number;
    }
    if (!text || number) continue;
    for (Select* b : branches) {
      if (i >= b->items.size() || !b->items[i].expr || b->items[i].expr->kind != ExprKind::Number) continue;
      Expr& e = *b->items[i].expr;
      e.kind = ExprKind::String;
      e.type = ColumnKind::Text;
      if (i < b->out.size()) b->out[i].kind = ColumnKind::Text;
    }
    if (i < s.out.size()) s.out[i].kind = ColumnKind::Text;
  }
}

}  // namespace oracle

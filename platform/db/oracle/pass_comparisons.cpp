// Comparison semantics: where Oracle compares a text with a number it turns
// the text into a number, so a text column or literal compared with a numeric
// column or literal goes through ora_to_num_cmp (=, <>, <, >, <=, >=, IN
// lists). ORDER BY terms get Oracle's default null placement made explicit:
// NULLS LAST ascending, NULLS FIRST descending.
#include "platform/db/oracle/passes.h"

namespace oracle {
namespace {

bool IsPlainText(const ExprPtr& e) {
  return e->type == db::ColumnKind::Text &&
         (e->kind == ExprKind::Column || e->kind == ExprKind::String);
}

bool IsPlainNumber(const ExprPtr& e) {
  return e->type == db::ColumnKind::Number &&
         (e->kind == ExprKind::Column || e->kind == ExprKind::Number ||
          (e->kind == ExprKind::Unary && e->text == "-"));
}

ExprPtr ToNum(const ExprPtr& e) {
  ExprPtr c = MakeExpr(ExprKind::EngineCall, "ora_to_num_cmp");
  c->args = {e};
  c->type = db::ColumnKind::Number;
  c->line = e->line;
  c->column = e->column;
  c->begin = e->begin;
  return c;
}

bool IsComparison(std::string_view op) {
  return op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=";
}

void FixOrder(OrderList& items) {
  for (OrderItem& o : items) {
    if (o.nulls == 0) o.nulls = o.desc ? 1 : 2;
  }
}

}  // namespace

void NumericComparisons(ExprPtr& e) {
  if (e->kind == ExprKind::Binary && IsComparison(e->text)) {
    ExprPtr& l = e->args[0];
    ExprPtr& r = e->args[1];
    if (IsPlainText(l) && IsPlainNumber(r)) l = ToNum(l);
    else if (IsPlainNumber(l) && IsPlainText(r)) r = ToNum(r);
  } else if (e->kind == ExprKind::In && !e->select && e->args.size() > 1) {
    bool all_numbers = true, all_texts = true;
    for (size_t i = 1; i < e->args.size(); ++i) {
      all_numbers = all_numbers && IsPlainNumber(e->args[i]);
      all_texts = all_texts && IsPlainText(e->args[i]);
    }
    if (IsPlainText(e->args[0]) && all_numbers) {
      e->args[0] = ToNum(e->args[0]);
    } else if (IsPlainNumber(e->args[0])) {
      for (size_t i = 1; i < e->args.size(); ++i) {
        if (IsPlainText(e->args[i])) e->args[i] = ToNum(e->args[i]);
      }
    }
    (void)all_texts;
  }
}

void NullsOrdering(Select& s) { FixOrder(s.order_by); }

void NullsOrdering(ExprPtr& e) {
  if (e->over) FixOrder(e->over->order);
}

}  // namespace oracle

// SELECT: the select list (aliases, t.*, *), FROM with schema-qualified
// tables, inline views and ANSI [INNER|LEFT] JOIN, WHERE, GROUP BY, HAVING,
// set operations and ORDER BY with NULLS FIRST/LAST. Refuses hierarchical
// queries, WITH, FOR UPDATE, RIGHT/FULL joins and the like, by name.
#include <algorithm>

#include "platform/db/oracle/parser.h"

namespace oracle {

SelectPtr Parser::ParseQuery() {
  const Token& start = Peek();
  Nesting nesting(*this);
  if (IsWord("WITH")) Refuse("WITH");
  SelectPtr head = nullptr;
  if (IsSym("(")) {
    Take();
    head = ParseQuery();
    ExpectSym(")");
  } else {
    head = ParseSelectCore();
  }
  while (IsWord("UNION") || IsWord("MINUS") || IsWord("INTERSECT") || IsWord("EXCEPT")) {
    std::string op = UpperAscii(Take().text);
    if (op == "UNION" && AcceptWord("ALL")) op = "UNION ALL";
    if (op == "MINUS") op = "EXCEPT";
    SelectPtr next = nullptr;
    if (AcceptSym("(")) {
      next = ParseQuery();
      ExpectSym(")");
    } else {
      next = ParseSelectCore();
    }
    head->compound.emplace_back(std::move(op), std::move(next));
  }
  if (IsWord("ORDER")) {
    if (!head->order_by.empty()) SyntaxError("fim do comando");
    ParseOrderBy(head->order_by);
  }
  if (IsWord("FOR") && IsWord("UPDATE", 1)) Refuse("FOR UPDATE");
  // its core has its height already (set when it was parsed): the branches
  // and the ORDER BY may only raise it
  if (!head->compound.empty() || !head->order_by.empty()) {
    int h = head->height - 1;
    for (const auto& [op, branch] : head->compound) h = std::max(h, branch->height);
    for (const OrderItem& o : head->order_by) h = std::max(h, o.expr->height);
    head->height = h + 1;
    if (head->height > kMaxNesting) TooDeep(start);
  }
  return head;
}

// The height of a SELECT is one above its deepest expression or sub-select.
void Parser::SetHeight(Select& s, const Token& start) const {
  int h = 0;
  auto expr = [&h](const ExprPtr& e) {
    if (e) h = std::max(h, e->height);
  };
  for (const SelectItem& i : s.items) expr(i.expr);
  for (const TableRef& t : s.from) {
    if (t.sub) h = std::max(h, t.sub->height);
    expr(t.on);
  }
  expr(s.where);
  for (const ExprPtr& g : s.group_by) expr(g);
  expr(s.having);
  for (const auto& [op, branch] : s.compound) h = std::max(h, branch->height);
  for (const OrderItem& o : s.order_by) expr(o.expr);
  s.height = h + 1;
  if (s.height > kMaxNesting) TooDeep(start);
}

SelectPtr Parser::ParseSelectCore() {
  const Token& start = Peek();
  ExpectWord("SELECT");
  auto s = NewNode<Select>();
  s->line = start.line;
  s->column = start.column;
  s->begin = start.begin;
  if (AcceptWord("DISTINCT") || AcceptWord("UNIQUE")) s->distinct = true;
  else AcceptWord("ALL");
  ParseSelectItems(*s);
  if (IsWord("INTO")) Refuse("SELECT INTO");
  ExpectWord("FROM");
  ParseFrom(*s);
  if (AcceptWord("WHERE")) s->where = ParseExpr();
  if (IsWord("CONNECT") || IsWord("START")) Refuse(IsWord("CONNECT") ? "CONNECT BY" : "START WITH");
  if (AcceptWord("GROUP")) {
    ExpectWord("BY");
    if (IsWord("ROLLUP") || IsWord("CUBE") || IsWord("GROUPING")) Refuse(UpperAscii(Peek().text));
    do {
      s->group_by.push_back(ParseExpr());
    } while (AcceptSym(","));
  }
  if (AcceptWord("HAVING")) s->having = ParseExpr();
  if (IsWord("CONNECT") || IsWord("START")) Refuse(IsWord("CONNECT") ? "CONNECT BY" : "START WITH");
  SetHeight(*s, start);
  return s;
}

void Parser::ParseSelectItems(Select& s) {
  s.items.reserve(8);
  do {
    SelectItem item;
    const Token& start = Peek();
    if (IsSym("*")) {
      Take();
      item.star = true;
      s.items.push_back(std::move(item));
      continue;
    }
    if (AtName() && IsSym(".", 1) && IsSym("*", 2)) {
      item.star = true;
      item.star_qualifier.Share(TakeName().text);
      Take();
      Take();
      s.items.push_back(std::move(item));
      continue;
    }
    if (AtName() && IsSym(".", 1) && AtNameAt(2) && IsSym(".", 3) && IsSym("*", 4)) {
      item.star = true;
      std::string schema(TakeName().text);
      Take();
      item.star_qualifier = schema.append(".").append(TakeName().text);
      Take();
      Take();
      s.items.push_back(std::move(item));
      continue;
    }
    item.expr = ParseExpr();
    bool explicit_as = AcceptWord("AS");
    if ((Peek().kind == Tok::Ident && !IsReserved(Peek())) || Peek().kind == Tok::QuotedIdent ||
        explicit_as) {
      item.name.Share(TakeName().text);  // the source's or the arena's
    } else if (item.expr->kind == ExprKind::Name) {
      item.name.Share(item.expr->parts.back().text);
    } else {
      item.name = ExpressionName(Text(start.begin, item.expr->end));
      item.derived_name = true;
    }
    s.items.push_back(std::move(item));
  } while (AcceptSym(","));
}

void Parser::ParseFrom(Select& s) {
  s.from.reserve(4);
  int join = 0;
  while (true) {
    TableRef ref;
    const Token& start = Peek();
    ref.line = start.line;
    ref.column = start.column;
    ref.begin = start.begin;
    ref.join = join;
    if (IsSym("(")) {
      Take();
      ref.sub = ParseQuery();
      ExpectSym(")");
    } else {
      if (IsWord("TABLE") || IsWord("LATERAL")) Refuse(UpperAscii(Peek().text));
      ParseTableName(ref);
      if (IsSym("@")) Refuse("database link");
    }
    if (IsWord("PARTITION") || IsWord("SAMPLE")) Refuse(UpperAscii(Peek().text));
    AcceptWord("AS");
    if ((Peek().kind == Tok::Ident && !IsReserved(Peek())) || Peek().kind == Tok::QuotedIdent) {
      ref.alias.Share(TakeName().text);
    }
    if (ref.sub && ref.alias.empty()) ref.alias = "";
    if (join != 0 && !AcceptWord("ON")) {
      if (join != 3) SyntaxError("ON");
    }
    if (join == 1 || join == 2) ref.on = ParseExpr();
    if (join == 3) ref.join = 0;
    s.from.push_back(std::move(ref));
    if (AcceptSym(",")) {
      join = 0;
      continue;
    }
    if (IsWord("RIGHT") || IsWord("FULL") || IsWord("NATURAL")) Refuse(UpperAscii(Peek().text) + " JOIN");
    if (AcceptWord("INNER")) {
      ExpectWord("JOIN");
      join = 1;
      continue;
    }
    if (AcceptWord("JOIN")) {
      join = 1;
      continue;
    }
    if (AcceptWord("LEFT")) {
      AcceptWord("OUTER");
      ExpectWord("JOIN");
      join = 2;
      continue;
    }
    if (AcceptWord("CROSS")) {
      ExpectWord("JOIN");
      join = 3;
      continue;
    }
    break;
  }
}

void Parser::ParseOrderBy(OrderList& out) {
  ExpectWord("ORDER");
  if (IsWord("SIBLINGS")) Refuse("ORDER SIBLINGS BY");
  ExpectWord("BY");
  do {
    OrderItem item;
    item.expr = ParseExpr();
    if (AcceptWord("DESC")) item.desc = true;
    else AcceptWord("ASC");
    if (AcceptWord("NULLS")) {
      if (AcceptWord("FIRST")) item.nulls = 1;
      else {
        ExpectWord("LAST");
        item.nulls = 2;
      }
    }
    out.push_back(std::move(item));
  } while (AcceptSym(","));
}

}  // namespace oracle

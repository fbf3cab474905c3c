// Expressions of the Oracle subset by precedence climbing: OR < AND < NOT <
// comparisons (=, <>, IN, LIKE, BETWEEN, IS NULL) < + - || < * / < unary.
// Primaries: literals, parameters, names (a.b.c, with (+)), calls with
// DISTINCT / * / OVER (...), CASE, EXISTS, sub-selects, SQL%attributes.
// Refuses PRIOR, CAST, date/interval literals and other constructs by name.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/db/oracle/parser.h"
#include "platform/db/oracle/passes.h"
#include "platform/rtl/exceptions.h"

namespace oracle {
namespace {

// Sets the operands, moved in: one allocation, no reference-count traffic.
template <typename... Operands>
void SetArgs(Expr& e, Operands&&... operands) {
  e.args.reserve(sizeof...(operands));
  (e.args.push_back(std::move(operands)), ...);
}

// Words that are no operand of their own: refused where an operand starts.
constexpr Word kRefused[] = {"PRIOR", "CAST", "INTERVAL", "DATE", "TIMESTAMP", "LEVEL",
                             "CURSOR", "MULTISET", "ANY", "ALL", "SOME"};
constexpr WordSet kRefusedSet(kRefused);
// Every word that ParsePrimary looks at before taking a name or a call.
constexpr Word kPrimaryWords[] = {"NULL", "CASE", "EXISTS", "NOT", "SQL"};
constexpr WordSet kNotPlainNameSet(kReserved, kRefused, kPrimaryWords);

// Words after an operand that an operator level takes (comparisons, AND, OR).
constexpr Word kOperatorWords[] = {"AND", "OR", "NOT", "IS", "IN", "LIKE", "BETWEEN"};
constexpr WordSet kOperatorWordSet(kOperatorWords);

// Whether an operator level may take `t`, met after an operand: most
// operands end at ',', ')' or a keyword, where none can.
bool OperandMayGoOn(const Token& t) {
  if (t.kind == Tok::Symbol) return !t.Is(",") && !t.Is(")");
  return t.kind == Tok::Ident && kOperatorWordSet.Has(t);
}

}  // namespace

// A primary; a name or a call, most of them, straight (as ParsePrimary would take it).
inline ExprPtr Parser::ParseOperand() {
  const Token& t = Peek();
  return t.kind == Tok::Ident && !kNotPlainNameSet.Has(t) ? ParseNameOrCall() : ParsePrimary();
}

ExprPtr Parser::Finish(ExprPtr e, const Token& start) const {
  FinishLeaf(e, start);
  SetHeight(*e, start);
  return e;
}

// The node's height, refused past kMaxNesting: no later walk of the tree goes
// deeper than that.
void Parser::SetHeight(Expr& e, const Token& start) const {
  int h = e.select ? e.select->height : 0;
  ForEachChild(e, [&](const ExprPtr& child) {
    if (child) h = std::max(h, child->height);
  });
  e.height = h + 1;
  if (e.height > kMaxNesting) TooDeep(TookAny() ? Previous() : start);  // where it got too deep
}

// a OR b OR c is one node with all the operands (a long chain is not a deep
// tree); AND likewise. The usual operand, without NOT or a sign, is parsed
// here, and the levels run only when an operator follows it.
ExprPtr Parser::ParseExpr() {
  Nesting nesting(*this);
  const Token& start = Peek();
  if (start.kind == Tok::Symbol ? !start.Is("-") && !start.Is("+") : !start.Is("NOT")) {
    ExprPtr left = ParseOperand();
    if (!OperandMayGoOn(Peek())) return left;
    left = ParseArithmeticFrom(start, left, 1);
    left = ParseComparisonFrom(start, left);
    left = ParseAndFrom(start, left);
    return ParseOrFrom(start, left);
  }
  return ParseOrFrom(start, ParseAnd());
}

ExprPtr Parser::ParseOrFrom(const Token& start, ExprPtr left) {
  if (!IsWord("OR")) return left;
  ExprPtr e = MakeExpr(ExprKind::Binary, "OR");
  e->args.reserve(4);
  e->args.push_back(std::move(left));
  while (AcceptWord("OR")) e->args.push_back(ParseAnd());
  return Finish(std::move(e), start);
}

ExprPtr Parser::ParseAnd() {
  const Token& start = Peek();
  return ParseAndFrom(start, IsWord("NOT") ? ParseNot() : ParseComparison());
}

ExprPtr Parser::ParseAndFrom(const Token& start, ExprPtr left) {
  if (!IsWord("AND")) return left;
  ExprPtr e = MakeExpr(ExprKind::Binary, "AND");
  e->args.reserve(4);
  e->args.push_back(std::move(left));
  while (AcceptWord("AND")) e->args.push_back(IsWord("NOT") ? ParseNot() : ParseComparison());
  return Finish(std::move(e), start);
}

ExprPtr Parser::ParseNot() {
  const Token& start = Peek();
  if (IsWord("NOT") && !IsWord("EXISTS", 1)) {
    Take();
    Nesting nesting(*this);
    ExprPtr e = MakeExpr(ExprKind::Unary, "NOT");
    SetArgs(*e, ParseNot());
    return Finish(std::move(e), start);
  }
  return ParseComparison();
}

ExprPtr Parser::ParseComparison() {
  const Token& start = Peek();
  return ParseComparisonFrom(start, ParseArithmetic());
}

ExprPtr Parser::ParseComparisonFrom(const Token& start, ExprPtr left) {
  // Most operands end at a comma, a parenthesis or a keyword: a symbol is a
  // comparison or the end, and only a name can start the worded forms.
  const Token& next = Peek();
  if (next.kind == Tok::Symbol) {
    // every comparison starts with one of these bytes; ',' and ')' end most operands
    const char first = next.text[0];
    if (first != '=' && first != '<' && first != '>' && first != '!' && first != '^') return left;
    static constexpr Word kOps[] = {"=", "<>", "!=", "^=", "<", ">", "<=", ">="};
    for (const Word& op : kOps) {
      if (next.Is(op)) {
        Take();
        if (IsWord("ANY") || IsWord("ALL") || IsWord("SOME")) Refuse(UpperAscii(Peek().text));
        ExprPtr e = MakeExprSharing(ExprKind::Binary, op.text[0] == '!' || op.text[0] == '^' ? "<>" : op.text);
        SetArgs(*e, left, ParseArithmetic());
        return Finish(std::move(e), start);
      }
    }
    return left;
  }
  if (next.kind != Tok::Ident) return left;
  bool negated = false;
  if (IsWord("NOT") && (IsWord("IN", 1) || IsWord("LIKE", 1) || IsWord("BETWEEN", 1))) {
    Take();
    negated = true;
  }
  if (AcceptWord("IS")) {
    ExprPtr e = MakeExpr(ExprKind::IsNull);
    e->negated = AcceptWord("NOT");
    ExpectWord("NULL");
    SetArgs(*e, left);
    return Finish(std::move(e), start);
  }
  if (AcceptWord("IN")) {
    ExprPtr e = MakeExpr(ExprKind::In);
    e->negated = negated;
    SetArgs(*e, left);
    ExpectSym("(");
    if (IsWord("SELECT")) {
      e->select = ParseQuery();
      features_.subqueries = true;
    } else {
      do {
        e->args.push_back(ParseExpr());
      } while (AcceptSym(","));
    }
    ExpectSym(")");
    return Finish(std::move(e), start);
  }
  if (AcceptWord("LIKE")) {
    ExprPtr e = MakeExpr(ExprKind::Like);
    e->negated = negated;
    SetArgs(*e, left, ParseArithmetic());
    if (AcceptWord("ESCAPE")) e->args.push_back(ParseArithmetic());
    return Finish(std::move(e), start);
  }
  if (AcceptWord("BETWEEN")) {
    ExprPtr e = MakeExpr(ExprKind::Between);
    e->negated = negated;
    ExprPtr low = ParseArithmetic();
    ExpectWord("AND");
    SetArgs(*e, left, low, ParseArithmetic());
    return Finish(std::move(e), start);
  }
  if (negated) SyntaxError("IN, LIKE ou BETWEEN");
  return left;
}

// a + b + c (and a || b || c, a * b * c) is one node with all the operands,
// like AND; other operators, and a change of operator, nest to the left.
bool Parser::Extend(ExprPtr& chain, std::string_view op, const ExprPtr& operand) const {
  if (op != "+" && op != "||" && op != "*") return false;
  if (chain->kind != ExprKind::Binary || chain->text != op) return false;
  chain->args.push_back(operand);
  chain->height = std::max(chain->height, operand->height + 1);
  chain->end = Previous().end;
  if (chain->height > kMaxNesting) TooDeep(Previous());
  return true;
}

// The level of an arithmetic operator: 1 for + - ||, 2 for * /, 0 for none.
static int ArithmeticLevel(const Token& t) {
  if (t.kind != Tok::Symbol) return 0;
  if (t.Is("+") || t.Is("-") || t.Is("||")) return 1;
  return t.Is("*") || t.Is("/") ? 2 : 0;
}

// + - || over * / by precedence climbing: a primary goes through one call,
// not one per level. Operators of one level nest to the left, chains kept
// as Extend makes them.
ExprPtr Parser::ParseArithmetic(int min_level) {
  const Token& start = Peek();
  return ParseArithmeticFrom(start, IsSym("-") || IsSym("+") ? ParseUnary() : ParseOperand(), min_level);
}

ExprPtr Parser::ParseArithmeticFrom(const Token& start, ExprPtr left, int min_level) {
  bool built = false;  // left is a node of this chain (not a parenthesized one)
  for (int level = ArithmeticLevel(Peek()); level >= min_level; level = ArithmeticLevel(Peek())) {
    std::string_view op = Take().text;  // in the source, which outlives the tree
    ExprPtr right = level == 1 ? ParseArithmetic(2) : IsSym("-") || IsSym("+") ? ParseUnary() : ParseOperand();
    if (built && Extend(left, op, right)) continue;
    ExprPtr e = MakeExprSharing(ExprKind::Binary, op);
    SetArgs(*e, left, right);
    left = Finish(std::move(e), start);
    built = true;
  }
  return left;
}

ExprPtr Parser::ParseUnary() {
  const Token& start = Peek();
  if (IsSym("-") || IsSym("+")) {
    const bool plus = Take().Is("+");
    Nesting nesting(*this);
    ExprPtr operand = ParseUnary();
    if (plus) return operand;
    ExprPtr e = MakeExpr(ExprKind::Unary, "-");
    SetArgs(*e, operand);
    return Finish(std::move(e), start);
  }
  return ParseOperand();
}

ExprPtr Parser::ParsePrimary() {
  const Token& start = Peek();
  switch (start.kind) {
    case Tok::Number:
      Take();
      // Only an exponent or some 300 digits reach past the largest double.
      if (start.text.size() > 300 || start.text.find_first_of("eE") != std::string_view::npos) {
        std::string number(start.text);
        if (std::isinf(std::strtod(number.c_str(), nullptr))) throw EDatabaseError("ORA-01426: numeric overflow");
      }
      return FinishLeaf(MakeExprSharing(ExprKind::Number, start.text), start);
    case Tok::String:
      Take();
      if (start.text.empty()) features_.empty_strings = true;
      if (start.doubled) return FinishLeaf(MakeExpr(ExprKind::String, start.Value()), start);
      return FinishLeaf(MakeExprSharing(ExprKind::String, start.text), start);
    case Tok::Param:
      Take();
      return FinishLeaf(MakeExprSharing(ExprKind::Param, start.text), start);
    case Tok::QuotedIdent:
      return ParseNameOrCall();
    case Tok::Symbol:
      if (IsSym("(")) {
        Take();
        if (IsWord("SELECT") || IsWord("WITH")) {
          ExprPtr e = MakeExpr(ExprKind::Subquery);
          e->select = ParseQuery();
          features_.subqueries = true;
          ExpectSym(")");
          return Finish(std::move(e), start);
        }
        ExprPtr inner = ParseExpr();
        if (IsSym(",")) Refuse("lista de expressões entre parênteses");
        ExpectSym(")");
        return inner;
      }
      SyntaxError("expressão");
    case Tok::Ident:
      if (!kNotPlainNameSet.Has(start)) return ParseNameOrCall();
      break;
    default:
      SyntaxError("expressão");
  }
  if (start.Is("NULL")) {
    Take();
    return FinishLeaf(MakeExpr(ExprKind::Null), start);
  }
  if (start.Is("CASE")) {
    Take();
    return ParseCase(start);
  }
  if (start.Is("EXISTS") || (start.Is("NOT") && IsWord("EXISTS", 1))) {
    ExprPtr e = MakeExpr(ExprKind::Exists);
    if (start.Is("NOT")) {
      Take();
      e->negated = true;
    }
    Take();
    ExpectSym("(");
    e->select = ParseQuery();
    features_.subqueries = true;
    ExpectSym(")");
    return Finish(std::move(e), start);
  }
  if (start.Is("SQL") && IsSym("%", 1)) {
    Take();
    Take();
    std::string attr = UpperAscii(Peek().text);
    if (attr != "FOUND" && attr != "NOTFOUND" && attr != "ROWCOUNT") Refuse("SQL%" + attr);
    Take();
    return FinishLeaf(MakeExpr(ExprKind::SqlAttr, attr), start);
  }
  if (kRefusedSet.Has(start) && !(start.Is("DATE") && Peek(1).kind != Tok::String)) Refuse(UpperAscii(start.text));
  if (IsReserved(start)) SyntaxError("expressão");
  return ParseNameOrCall();
}

ExprPtr Parser::ParseCase(const Token& start) {
  ExprPtr e = MakeExpr(ExprKind::Case);
  CaseParts& parts = *e->cases;
  if (!IsWord("WHEN")) parts.subject = ParseExpr();
  while (AcceptWord("WHEN")) {
    ExprPtr cond = ParseExpr();
    ExpectWord("THEN");
    parts.whens.emplace_back(cond, ParseExpr());
  }
  if (parts.whens.empty()) SyntaxError("WHEN");
  if (AcceptWord("ELSE")) parts.else_expr = ParseExpr();
  ExpectWord("END");
  return Finish(std::move(e), start);
}

ExprPtr Parser::ParseNameOrCall() {
  const Token& start = Peek();
  ExprPtr e = MakeExpr(ExprKind::Name);
  // a, t.a or s.t.a (most names) gathered here first: one allocation, of their size
  NamePart parts[3];
  parts[0] = TakeName();
  size_t n = 1;
  while (n < 3 && IsSym(".") && AtNameAt(1)) {
    Take();
    parts[n++] = TakeName();
  }
  if (n == 3 && IsSym(".") && AtNameAt(1)) [[unlikely]] {  // more than three: refused later
    std::vector<NamePart> more(parts, parts + n);
    while (IsSym(".") && AtNameAt(1)) {
      Take();
      more.push_back(TakeName());
    }
    e->parts.assign(more);
  } else {
    e->parts.assign(parts, n);
  }
  if (IsSym("(") && !(IsSym("+", 1) && IsSym(")", 2))) {
    e->kind = ExprKind::Call;
    return ParseCallArgs(FinishLeaf(std::move(e), start));
  }
  if (IsSym("(") && IsSym("+", 1) && IsSym(")", 2)) {
    Take();
    Take();
    Take();
    e->outer_mark = true;
    features_.outer_marks = true;
  }
  if (!e->parts.back().quoted && e->parts.back().text == "ROWNUM") features_.rownum = true;
  return FinishLeaf(std::move(e), start);
}

ExprPtr Parser::ParseCallArgs(ExprPtr e) {
  const Token& start = Peek();
  ExpectSym("(");
  std::string_view fname = e->parts.size() == 1 && !e->parts[0].quoted ? e->parts[0].text : "";
  if (fname == "TRIM" && (IsWord("LEADING") || IsWord("TRAILING") || IsWord("BOTH") ||
                          (Peek(1).kind != Tok::End && IsWord("FROM", 1)))) {
    // TRIM([LEADING|TRAILING|BOTH] [set] FROM s): text = side, args = {s, set}
    std::string side = "BOTH";
    if (IsWord("LEADING") || IsWord("TRAILING") || IsWord("BOTH")) side = UpperAscii(Take().text);
    ExprPtr set = nullptr;
    if (!IsWord("FROM")) set = ParseArithmetic();
    ExpectWord("FROM");
    ExprPtr source = ParseExpr();
    ExpectSym(")");
    e->column_name = side;
    SetArgs(*e, source);
    if (set) e->args.push_back(set);
    e->parts[0].text = "TRIM_FROM";
  } else if (AcceptSym(")")) {
  } else if (IsSym("*") && IsSym(")", 1)) {
    Take();
    Take();
    e->star_arg = true;
  } else {
    if (AcceptWord("DISTINCT")) e->distinct = true;
    else AcceptWord("ALL");
    e->args.reserve(4);
    do {
      if (IsSym("=>", 1)) Refuse("parâmetro nomeado (=>)");
      e->args.push_back(ParseExpr());
    } while (AcceptSym(","));
    ExpectSym(")");
  }
  if (IsWord("KEEP") || IsWord("WITHIN")) Refuse(UpperAscii(Peek().text));
  if (IsWord("OVER")) ParseOver(*e);
  e->end = Previous().end;
  SetHeight(*e, start);
  return e;
}

void Parser::ParseOver(Expr& call) {
  ExpectWord("OVER");
  ExpectSym("(");
  call.over = NewNode<OverClause>();
  if (AcceptWord("PARTITION")) {
    ExpectWord("BY");
    do {
      call.over->partition_by.push_back(ParseExpr());
    } while (AcceptSym(","));
  }
  if (IsWord("ORDER")) ParseOrderBy(call.over->order);
  if (IsWord("ROWS") || IsWord("RANGE")) Refuse("janela " + UpperAscii(Peek().text));
  ExpectSym(")");
}

std::string ExpressionName(const std::string& source) {
  std::string out;
  bool in_string = false;
  for (char c : source) {
    if (c == '\'') in_string = !in_string;
    if (!in_string && std::isspace(static_cast<unsigned char>(c))) continue;
    out += in_string ? c : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

}  // namespace oracle

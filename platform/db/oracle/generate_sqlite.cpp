// SQL text for the rewritten tree, as both engines write it, and SQLite's
// own spelling. Owns quoting, operator spelling, parameter numbering and the
// shape of SELECT / DML; meaning changes belong to the passes. SQLite
// divides in REAL (Oracle does not truncate). Every piece is appended to one
// output string.
#include "platform/db/oracle/generate_sqlite.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/db/oracle/tokenizer.h"
#include "platform/rtl/exceptions.h"

namespace oracle {
namespace {

// `text` between `quote`s, a quote inside doubled; the text is appended
// as it is (no room filled first) when it holds no quote, the usual case.
template <typename Out>
void AppendQuoted(std::string_view text, char quote, Out& out) {
  out += quote;
  if (text.find(quote) == std::string_view::npos) {
    out += text;
  } else {
    for (char c : text) {
      out += c;
      if (c == quote) out += quote;
    }
  }
  out += quote;
}

// Room for a statement's SQL at first (it doubles past that).
constexpr size_t kTypicalStatement = 1024;

// The storage of the thread's last SqlOut, taken by the next one; kept up to
// a bound (a rare huge statement does not hold its room for good). Read as
// one load each (initial-exec, as the tree arena: loaded with the program).
constexpr size_t kSpareSql = 64 * 1024;
__attribute__((tls_model("initial-exec"))) thread_local std::unique_ptr<char[]> spare_sql;
__attribute__((tls_model("initial-exec"))) thread_local size_t spare_sql_size = 0;

}  // namespace

SqlOut::SqlOut() {
  size_t size = kTypicalStatement;
  if (spare_sql) {
    storage_ = std::move(spare_sql);
    size = spare_sql_size;
  } else {
    storage_ = std::make_unique_for_overwrite<char[]>(size);
  }
  begin_ = end_ = storage_.get();
  limit_ = begin_ + size;
}

SqlOut::~SqlOut() {
  const size_t size = static_cast<size_t>(limit_ - begin_);
  if (size > kSpareSql || (spare_sql && spare_sql_size >= size)) return;
  spare_sql = std::move(storage_);
  spare_sql_size = size;
}

// A text holding a quote, one byte at a time (room made by AppendQuoted).
void SqlOut::AppendQuotedByByte(std::string_view text, char quote) {
  char* to = end_;
  *to++ = quote;
  for (char c : text) {
    *to++ = c;
    if (c == quote) *to++ = quote;
  }
  *to++ = quote;
  end_ = to;
}

void SqlOut::Grow(size_t more) {
  const size_t used = static_cast<size_t>(end_ - begin_);
  size_t size = static_cast<size_t>(limit_ - begin_) * 2;
  while (size < used + more) size *= 2;
  auto bigger = std::make_unique_for_overwrite<char[]>(size);
  std::memcpy(bigger.get(), begin_, used);
  storage_ = std::move(bigger);
  begin_ = storage_.get();
  end_ = begin_ + used;
  limit_ = begin_ + size;
}

void AppendQuotedName(std::string_view name, std::string& out) { AppendQuoted(name, '"', out); }
void AppendQuotedText(std::string_view text, std::string& out) { AppendQuoted(text, '\'', out); }

std::string QuoteName(const std::string& name) {
  std::string out;
  AppendQuotedName(name, out);
  return out;
}

std::string SqlGenerator::Statement(const Stmt& stmt) {
  SqlOut out;
  WriteStatement(stmt, out);
  return out.str();
}

std::string SqlGenerator::Query(const Select& s, bool in_expression) {
  SqlOut out;
  WriteQuery(s, in_expression, out);
  return out.str();
}

std::string SqlGenerator::Expression(const ExprPtr& e) {
  SqlOut out;
  WriteExpression(*e, out);
  return out.str();
}

void SqlGenerator::WriteBind(std::string_view name, SqlOut& out) {
  // binds hold capitals: compared folded, so that a known name costs no copy
  size_t number = 0;
  while (number < binds.size() && !EqualIgnoringAsciiCase(binds[number], name)) ++number;
  if (number == binds.size()) {
    if (binds.empty()) binds.reserve(8);  // a statement's parameters, in one allocation
    for (char& c : binds.emplace_back(name)) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
  }
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, number + 1);
  out += bind_mark_;
  out.append(digits, written.ptr);
}

void SqlGenerator::WriteList(std::span<const ExprPtr> items, SqlOut& out) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += ", ";
    WriteExpression(*items[i], out);
  }
}

// A dispatcher only: each kind with more to write has a function of its own,
// so that a leaf costs no more than the switch.
void SqlGenerator::WriteNode(const Expr& e, SqlOut& out) {
  switch (e.kind) {
    case ExprKind::Number: out += e.text; return;
    case ExprKind::String:
      if (e.text.empty()) out += "NULL";
      else AppendQuotedText(e.text, out);
      return;
    case ExprKind::Null: out += "NULL"; return;
    case ExprKind::Param: WriteBind(e.text, out); return;
    case ExprKind::Column: out.AppendQualifiedName(e.qualifier, e.column_name); return;
    case ExprKind::RowId: WriteRowId(e, out); return;
    case ExprKind::Routine: WriteRoutineCall(e, out); return;
    case ExprKind::EngineCall: WriteEngineCall(e, out); return;
    case ExprKind::Unary: WriteUnary(e, out); return;
    case ExprKind::Binary: WriteOperator(e, out); return;
    case ExprKind::Case: WriteCase(e, out); return;
    case ExprKind::Subquery:
    case ExprKind::Exists:
    case ExprKind::In:
      WriteSubqueryOrIn(e, out);
      return;
    case ExprKind::Between: WriteBetween(e, out); return;
    case ExprKind::Like: WriteLike(e, out); return;
    case ExprKind::IsNull: WriteIsNull(e, out); return;
    case ExprKind::SqlAttr: WriteSqlAttribute(e, out); return;
    case ExprKind::Raw:
      if (e.text != "ROWNUM") {
        out += e.text;
        return;
      }
      break;
    default:
      break;
  }
  UntranslatedNode(e);
}

void SqlGenerator::UntranslatedNode(const Expr& e) {
  throw EDatabaseError("Erro interno do tradutor SQL: expressão não traduzida (linha " +
                       std::to_string(e.line) + ", coluna " + std::to_string(e.column) + ")");
}

void SqlGenerator::WriteRoutineCall(const Expr& e, SqlOut& out) {
  WriteRoutineName(e.text, out);
  out += '(';
  WriteList(e.args, out);
  out += ')';
}

void SqlGenerator::WriteUnary(const Expr& e, SqlOut& out) {
  if (e.text != "NOT") {
    WriteNegative(e, out);
    return;
  }
  out += "(NOT ";
  WriteExpression(*e.args[0], out);
  out += ')';
}

void SqlGenerator::WriteCase(const Expr& e, SqlOut& out) {
  out += "CASE";
  if (e.cases->subject) {
    out += ' ';
    WriteExpression(*e.cases->subject, out);
  }
  for (const auto& [when, then] : e.cases->whens) {
    out += " WHEN ";
    WriteExpression(*when, out);
    out += " THEN ";
    WriteExpression(*then, out);
  }
  if (e.cases->else_expr) {
    out += " ELSE ";
    WriteExpression(*e.cases->else_expr, out);
  }
  out += " END";
}

// (sub-select), (NOT) EXISTS (sub-select), x (NOT) IN (sub-select or list).
void SqlGenerator::WriteSubqueryOrIn(const Expr& e, SqlOut& out) {
  if (e.kind == ExprKind::Subquery) {
    out += '(';
    WriteQuery(*e.select, true, out);
    out += ')';
    return;
  }
  if (e.kind == ExprKind::Exists) {
    out += e.negated ? "(NOT EXISTS (" : "(EXISTS (";
    WriteQuery(*e.select, true, out);
    out += "))";
    return;
  }
  out += '(';
  WriteExpression(*e.args[0], out);
  out += e.negated ? " NOT IN (" : " IN (";
  if (e.select) WriteQuery(*e.select, true, out);
  else WriteList(std::span(e.args).subspan(1), out);
  out += "))";
}

void SqlGenerator::WriteBetween(const Expr& e, SqlOut& out) {
  out += '(';
  WriteExpression(*e.args[0], out);
  out += e.negated ? " NOT BETWEEN " : " BETWEEN ";
  WriteExpression(*e.args[1], out);
  out += " AND ";
  WriteExpression(*e.args[2], out);
  out += ')';
}

void SqlGenerator::WriteIsNull(const Expr& e, SqlOut& out) {
  out += '(';
  WriteExpression(*e.args[0], out);
  out += e.negated ? " IS NOT NULL)" : " IS NULL)";
}

// SQL%ROWCOUNT is a bind the runner fills; FOUND / NOTFOUND compare it.
void SqlGenerator::WriteSqlAttribute(const Expr& e, SqlOut& out) {
  if (e.text == "ROWCOUNT") {
    WriteBind("SQL%ROWCOUNT", out);
    return;
  }
  out += '(';
  WriteBind("SQL%ROWCOUNT", out);
  out += e.text == "FOUND" ? " > 0)" : " = 0)";
}

void SqlGenerator::WriteNegative(const Expr& e, SqlOut& out) {
  out += "(-";
  WriteExpression(*e.args[0], out);
  out += ')';
}

void SqlGenerator::WriteLike(const Expr& e, SqlOut& out) {
  out += '(';
  WriteLikeOperand(*e.args[0], out);
  out += e.negated ? " NOT LIKE " : " LIKE ";
  WriteLikeOperand(*e.args[1], out);
  if (e.args.size() > 2) {
    out += " ESCAPE ";
    WriteExpression(*e.args[2], out);
  }
  out += ')';
}

void SqlGenerator::WriteBinary(const Expr& e, SqlOut& out) {
  if (e.args.size() > 2) {
    WriteChain(e.text, e.args.data(), e.args.size(), out);
    return;
  }
  out += '(';
  WriteExpression(*e.args[0], out);
  out += ' ';
  out += e.text == "IS" ? NullSafeEquals() : e.text.view();
  out += ' ';
  WriteExpression(*e.args[1], out);
  out += ')';
}

// name(args) with DISTINCT, * and OVER (...) as the call has them.
void SqlGenerator::WriteCall(std::string_view name, const Expr& e, SqlOut& out) {
  out += name;
  out += '(';
  if (e.star_arg) {
    out += '*';
  } else {
    if (e.distinct) out += "DISTINCT ";
    WriteList(e.args, out);
  }
  out += ')';
  if (e.over) {
    out += " OVER (";
    if (!e.over->partition_by.empty()) {
      out += "PARTITION BY ";
      WriteList(e.over->partition_by, out);
    }
    if (!e.over->order.empty()) {
      if (!e.over->partition_by.empty()) out += ' ';
      WriteOrder(e.over->order, out);
    }
    out += ')';
  }
}

std::string SqlGenerator::ProcedureCall(const std::string& name, const ExprList& args) {
  SqlOut out;
  out += "SELECT ";
  WriteRoutineName(name, out);
  out += '(';
  WriteList(args, out);
  out += ')';
  return out.str();
}

// An AND / OR of many operands: ((a op b) op c) up to kChainGroup operands;
// longer chains in groups of groups, so that the engine's expression depth
// and parser stack stay small whatever the length.
void SqlGenerator::WriteChain(std::string_view op, const ExprPtr* items, size_t count,
                                 SqlOut& out) {
  constexpr size_t kChainGroup = 8;
  size_t size = 1;  // operands in each part
  if (count > kChainGroup) {
    size = kChainGroup;
    while (size * kChainGroup < count) size *= kChainGroup;
  }
  const size_t parts = (count + size - 1) / size;
  out.append(parts - 1, '(');
  for (size_t i = 0; i < count; i += size) {
    if (i) {
      out += ' ';
      out += op;
      out += ' ';
    }
    const size_t n = std::min(size, count - i);
    if (n == 1) WriteExpression(*items[i], out);
    else WriteChain(op, items + i, n, out);
    if (i) out += ')';
  }
}

void SqlGenerator::WriteOrder(const OrderList& items, SqlOut& out) {
  out += "ORDER BY ";
  for (size_t i = 0; i < items.size(); ++i) {
    const OrderItem& o = items[i];
    if (i) out += ", ";
    WriteExpression(*o.expr, out);
    if (o.desc) out += " DESC";
    if (o.nulls == 1) out += " NULLS FIRST";
    if (o.nulls == 2) out += " NULLS LAST";
  }
}

void SqlGenerator::WriteFrom(const Select& s, SqlOut& out) {
  bool first = true;
  bool joined = false;  // a JOIN follows somewhere in this FROM
  for (const TableRef& t : s.from) joined = joined || t.join != 0;
  for (const TableRef& t : s.from) {
    if (t.dual) continue;
    if (first) out += " FROM ";
    else out += t.join == 0 ? (joined ? CommaBeforeJoin() : ", ") : t.join == 1 ? " JOIN " : " LEFT JOIN ";
    if (t.sub) {
      out += '(';
      WriteQuery(*t.sub, false, out);
      out += ')';
    } else {
      WriteTableName(t.name, out);
    }
    if (!t.emit_alias.empty()) {
      out += " AS ";
      AppendQuotedName(t.emit_alias, out);
    } else if (t.sub) {
      WriteSubqueryAlias(out);
    }
    if (!first && t.join != 0 && t.on) {
      out += " ON ";
      WriteExpression(*t.on, out);
    }
    first = false;
  }
}

void SqlGenerator::WriteCore(const Select& s, bool in_compound, bool in_expression,
                                SqlOut& out) {
  // A limited branch of a set operation is wrapped: SQLite takes one LIMIT per compound.
  const bool wrapped = s.limit && in_compound;
  if (wrapped) out += "SELECT * FROM (";
  out += s.distinct ? "SELECT DISTINCT " : "SELECT ";
  for (size_t i = 0; i < s.items.size(); ++i) {
    if (i) out += ", ";
    WriteExpression(*s.items[i].expr, out);
    // nobody reads the names of a sub-select in an expression; a name made
    // from the text would repeat every nested level's text once more
    if (in_expression && s.items[i].derived_name) continue;
    out += " AS ";
    AppendQuotedName(s.items[i].name, out);
  }
  WriteFrom(s, out);
  if (s.where) {
    out += " WHERE ";
    WriteExpression(*s.where, out);
  }
  if (!s.group_by.empty()) {
    out += " GROUP BY ";
    WriteList(s.group_by, out);
  }
  if (s.having) {
    out += " HAVING ";
    WriteExpression(*s.having, out);
  }
  if (s.limit) {
    out += " LIMIT ";
    WriteLimit(*s.limit, out);
  }
  if (wrapped) {
    out += ')';
    WriteSubqueryAlias(out);
  }
}

void SqlGenerator::WriteQuery(const Select& s, bool in_expression, SqlOut& out) {
  WriteCore(s, !s.compound.empty(), in_expression, out);
  for (const auto& [op, branch] : s.compound) {
    out += ' ';
    out += op;
    out += ' ';
    WriteCore(*branch, true, in_expression, out);
  }
  if (!s.order_by.empty()) {
    out += ' ';
    WriteOrder(s.order_by, out);
  }
}

void SqlGenerator::WriteStatement(const Stmt& stmt, SqlOut& out) {
  const TableRef& t = stmt.table;
  auto write_alias = [&]() {
    if (t.emit_alias.empty()) return;
    out += " AS ";
    AppendQuotedName(t.emit_alias, out);
  };
  switch (stmt.kind) {
    case StmtKind::Select:
      WriteQuery(*stmt.select, false, out);
      return;
    case StmtKind::Insert:
      out += "INSERT INTO ";
      WriteTableName(t.name, out);
      if (!stmt.columns.empty()) {
        out += " (";
        for (size_t i = 0; i < stmt.columns.size(); ++i) {
          if (i) out += ", ";
          AppendQuotedName(stmt.columns[i], out);
        }
        out += ')';
      }
      if (stmt.select) {
        out += ' ';
        WriteQuery(*stmt.select, false, out);
        return;
      }
      out += " VALUES (";
      WriteList(stmt.values, out);
      out += ')';
      return;
    case StmtKind::Update:
      out += "UPDATE ";
      WriteTableName(t.name, out);
      write_alias();
      out += " SET ";
      for (size_t i = 0; i < stmt.sets.size(); ++i) {
        if (i) out += ", ";
        AppendQuotedName(stmt.sets[i].first, out);
        out += " = ";
        WriteExpression(*stmt.sets[i].second, out);
      }
      if (stmt.where) {
        out += " WHERE ";
        WriteExpression(*stmt.where, out);
      }
      return;
    case StmtKind::Delete:
      out += "DELETE FROM ";
      WriteTableName(t.name, out);
      write_alias();
      if (stmt.where) {
        out += " WHERE ";
        WriteExpression(*stmt.where, out);
      }
      return;
    default:
      throw EDatabaseError("Erro interno do tradutor SQL: comando sem SQL");
  }
}

// A division in REAL. Its operands are written as the shared writer has
// them: an operand that is itself a division is not cast again.
void SqliteGenerator::WriteOperator(const Expr& e, SqlOut& out) {
  if (e.text != "/") {
    WriteBinary(e, out);
    return;
  }
  const auto operand = [this, &out](const Expr& a) {
    if (a.kind == ExprKind::Binary) WriteBinary(a, out);
    else WriteExpression(a, out);
  };
  out += "(CAST(";
  operand(*e.args[0]);
  out += " AS REAL) / ";
  operand(*e.args[1]);
  out += ')';
}

void SqliteGenerator::WriteTableName(std::string_view name, SqlOut& out) {
  AppendQuotedName(name, out);
}

void SqliteGenerator::WriteRoutineName(std::string_view name, SqlOut& out) {
  AppendQuotedName(name, out);
}

void SqliteGenerator::WriteEngineCall(const Expr& e, SqlOut& out) { WriteCall(e.text, e, out); }

void SqliteGenerator::WriteRowId(const Expr& e, SqlOut& out) {
  if (!e.qualifier.empty()) {
    AppendQuotedName(e.qualifier, out);
    out += '.';
  }
  out += "rowid";
}

}  // namespace oracle

// SQLite text for the rewritten tree. Owns quoting, operator spelling,
// parameter numbering and the shape of SELECT / DML; meaning changes belong
// to the passes. Division is done in REAL (Oracle does not truncate).
#include "platform/db/oracle/generate_sqlite.h"

#include <algorithm>

#include "platform/db/oracle/tokenizer.h"
#include "platform/rtl/exceptions.h"

namespace oracle {

std::string QuoteName(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

std::string QuoteText(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

std::string SqliteGenerator::Bind(const std::string& name) {
  std::string key = UpperAscii(name);
  for (size_t i = 0; i < binds.size(); ++i) {
    if (binds[i] == key) return "?" + std::to_string(i + 1);
  }
  binds.push_back(key);
  return "?" + std::to_string(binds.size());
}

std::string SqliteGenerator::List(const std::vector<ExprPtr>& items) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + Expression(items[i]);
  return out;
}

std::string SqliteGenerator::Expression(const ExprPtr& e) {
  switch (e->kind) {
    case ExprKind::Number: return e->text;
    case ExprKind::String: return e->text.empty() ? "NULL" : QuoteText(e->text);
    case ExprKind::Null: return "NULL";
    case ExprKind::Param: return Bind(e->text);
    case ExprKind::Column:
      return (e->qualifier.empty() ? "" : QuoteName(e->qualifier) + ".") + QuoteName(e->column_name);
    case ExprKind::RowId:
      return (e->qualifier.empty() ? "" : QuoteName(e->qualifier) + ".") + "rowid";
    case ExprKind::Routine: return QuoteName(e->text) + "(" + List(e->args) + ")";
    case ExprKind::EngineCall: {
      std::string out = e->text + "(";
      if (e->star_arg) out += "*";
      else out += (e->distinct ? "DISTINCT " : "") + List(e->args);
      out += ")";
      if (e->has_over) {
        out += " OVER (";
        if (!e->partition_by.empty()) out += "PARTITION BY " + List(e->partition_by);
        if (!e->over_order.empty()) {
          out += (e->partition_by.empty() ? "" : " ") + Order(e->over_order);
        }
        out += ")";
      }
      return out;
    }
    case ExprKind::Unary:
      return e->text == "NOT" ? "(NOT " + Expression(e->args[0]) + ")"
                              : "(-" + Expression(e->args[0]) + ")";
    case ExprKind::Binary:
      if (e->text == "/") {
        return "(CAST(" + Expression(e->args[0]) + " AS REAL) / " + Expression(e->args[1]) + ")";
      }
      if (e->args.size() > 2) return Chain(e->text, e->args.data(), e->args.size());
      return "(" + Expression(e->args[0]) + " " + e->text + " " + Expression(e->args[1]) + ")";
    case ExprKind::Case: {
      std::string out = "CASE";
      if (e->subject) out += " " + Expression(e->subject);
      for (const auto& [w, t] : e->whens) out += " WHEN " + Expression(w) + " THEN " + Expression(t);
      if (e->else_expr) out += " ELSE " + Expression(e->else_expr);
      return out + " END";
    }
    case ExprKind::Subquery: return "(" + Query(*e->select, true) + ")";
    case ExprKind::Exists:
      return std::string(e->negated ? "(NOT EXISTS (" : "(EXISTS (") + Query(*e->select, true) + "))";
    case ExprKind::In: {
      std::string out = "(" + Expression(e->args[0]) + (e->negated ? " NOT IN (" : " IN (");
      if (e->select) {
        out += Query(*e->select, true);
      } else {
        std::vector<ExprPtr> rest(e->args.begin() + 1, e->args.end());
        out += List(rest);
      }
      return out + "))";
    }
    case ExprKind::Between:
      return "(" + Expression(e->args[0]) + (e->negated ? " NOT BETWEEN " : " BETWEEN ") +
             Expression(e->args[1]) + " AND " + Expression(e->args[2]) + ")";
    case ExprKind::Like: {
      std::string out = "(" + Expression(e->args[0]) + (e->negated ? " NOT LIKE " : " LIKE ") +
                        Expression(e->args[1]);
      if (e->args.size() > 2) out += " ESCAPE " + Expression(e->args[2]);
      return out + ")";
    }
    case ExprKind::IsNull:
      return "(" + Expression(e->args[0]) + (e->negated ? " IS NOT NULL)" : " IS NULL)");
    case ExprKind::SqlAttr:
      if (e->text == "ROWCOUNT") return Bind("SQL%ROWCOUNT");
      return "(" + Bind("SQL%ROWCOUNT") + (e->text == "FOUND" ? " > 0)" : " = 0)");
    case ExprKind::Raw:
      if (e->text != "ROWNUM") return e->text;
      break;
    default:
      break;
  }
  throw EDatabaseError("Erro interno do tradutor SQL: expressão não traduzida (linha " +
                       std::to_string(e->line) + ", coluna " + std::to_string(e->column) + ")");
}

// An AND / OR of many operands: ((a op b) op c) up to kChainGroup operands;
// longer chains in groups of groups, so that the engine's expression depth
// and parser stack stay small whatever the length.
std::string SqliteGenerator::Chain(const std::string& op, const ExprPtr* items, size_t count) {
  constexpr size_t kChainGroup = 8;
  std::vector<std::string> parts;
  if (count <= kChainGroup) {
    for (size_t i = 0; i < count; ++i) parts.push_back(Expression(items[i]));
  } else {
    size_t size = kChainGroup;
    while (size * kChainGroup < count) size *= kChainGroup;
    for (size_t i = 0; i < count; i += size) {
      const size_t n = std::min(size, count - i);
      parts.push_back(n == 1 ? Expression(items[i]) : Chain(op, items + i, n));
    }
  }
  std::string out(parts.size() - 1, '(');
  out += parts[0];
  for (size_t i = 1; i < parts.size(); ++i) out += " " + op + " " + parts[i] + ")";
  return out;
}

std::string SqliteGenerator::Order(const std::vector<OrderItem>& items) {
  std::string out = "ORDER BY ";
  for (size_t i = 0; i < items.size(); ++i) {
    const OrderItem& o = items[i];
    out += (i ? ", " : "") + Expression(o.expr) + (o.desc ? " DESC" : "");
    if (o.nulls == 1) out += " NULLS FIRST";
    if (o.nulls == 2) out += " NULLS LAST";
  }
  return out;
}

std::string SqliteGenerator::From(const Select& s) {
  std::string out;
  bool first = true;
  for (const TableRef& t : s.from) {
    if (t.dual) continue;
    if (!first) out += t.join == 0 ? ", " : t.join == 1 ? " JOIN " : " LEFT JOIN ";
    if (t.sub) out += "(" + Query(*t.sub) + ")";
    else out += QuoteName(t.name);
    if (!t.emit_alias.empty()) out += " AS " + QuoteName(t.emit_alias);
    if (!first && t.join != 0 && t.on) out += " ON " + Expression(t.on);
    first = false;
  }
  return out.empty() ? out : " FROM " + out;
}

std::string SqliteGenerator::Core(const Select& s, bool in_compound, bool in_expression) {
  std::string out = s.distinct ? "SELECT DISTINCT " : "SELECT ";
  for (size_t i = 0; i < s.items.size(); ++i) {
    out += (i ? ", " : "") + Expression(s.items[i].expr);
    // nobody reads the names of a sub-select in an expression; a name made
    // from the text would repeat every nested level's text once more
    if (!(in_expression && s.items[i].derived_name)) out += " AS " + QuoteName(s.items[i].name);
  }
  out += From(s);
  if (s.where) out += " WHERE " + Expression(s.where);
  if (!s.group_by.empty()) out += " GROUP BY " + List(s.group_by);
  if (s.having) out += " HAVING " + Expression(s.having);
  if (s.limit) {
    out += " LIMIT " + Expression(s.limit);
    if (in_compound) out = "SELECT * FROM (" + out + ")";
  }
  return out;
}

std::string SqliteGenerator::Query(const Select& s, bool in_expression) {
  bool compound = !s.compound.empty();
  std::string out = Core(s, compound, in_expression);
  for (const auto& [op, branch] : s.compound) out += " " + op + " " + Core(*branch, true, in_expression);
  if (!s.order_by.empty()) out += " " + Order(s.order_by);
  return out;
}

std::string SqliteGenerator::Statement(const Stmt& stmt) {
  const TableRef& t = stmt.table;
  std::string alias = t.emit_alias.empty() ? "" : " AS " + QuoteName(t.emit_alias);
  switch (stmt.kind) {
    case StmtKind::Select:
      return Query(*stmt.select);
    case StmtKind::Insert: {
      std::string out = "INSERT INTO " + QuoteName(t.name);
      if (!stmt.columns.empty()) {
        out += " (";
        for (size_t i = 0; i < stmt.columns.size(); ++i) {
          out += (i ? ", " : "") + QuoteName(stmt.columns[i]);
        }
        out += ")";
      }
      if (stmt.select) return out + " " + Query(*stmt.select);
      return out + " VALUES (" + List(stmt.values) + ")";
    }
    case StmtKind::Update: {
      std::string out = "UPDATE " + QuoteName(t.name) + alias + " SET ";
      for (size_t i = 0; i < stmt.sets.size(); ++i) {
        out += (i ? ", " : "") + QuoteName(stmt.sets[i].first) + " = " +
               Expression(stmt.sets[i].second);
      }
      if (stmt.where) out += " WHERE " + Expression(stmt.where);
      return out;
    }
    case StmtKind::Delete: {
      std::string out = "DELETE FROM " + QuoteName(t.name) + alias;
      if (stmt.where) out += " WHERE " + Expression(stmt.where);
      return out;
    }
    default:
      throw EDatabaseError("Erro interno do tradutor SQL: comando sem SQL");
  }
}

}  // namespace oracle

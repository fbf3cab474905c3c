// PostgreSQL spelling of the rewritten tree: names as schema-qualified
// identifiers, $N parameters, NUMERIC arithmetic, day arithmetic on
// timestamps, and the engine functions the passes named (ora_*) as the
// engine's own or the runtime library's (schema ora).
#include "platform/db/oracle/generate_postgres.h"

#include <cctype>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "platform/rtl/exceptions.h"

namespace oracle {
namespace {

// How an engine function of the passes is written on PostgreSQL.
enum class Shape {
  Plain,       // name(args)
  Texts,       // name(args), the first `texts` arguments as text
  Arithmetic,  // an operator between the arguments
  Concat,      // NULLIF(concat(texts...), '')
  Sequence,    // nextval('"SCHEMA"."SEQ"')
  ToChar,      // ora.to_char, or the text itself
  ToNumber,    // ora.to_number, or the number itself
  DateText,    // a date as text: the engine's to_char, or ora.to_char_date
  Chr,         // chr(integer)
  Extreme,     // GREATEST / LEAST: NULL when any argument is
  EmptyLob,    // '' that the column's type takes
};

struct PgFunction {
  const char* name;
  Shape shape;
  size_t texts = 0;
  // The runtime's twin written as one expression, which the planner folds
  // into the statement, copying each argument at each of its uses: called
  // when every argument is a plain term (PlainTerm).
  const char* inline_name = nullptr;
};

const std::unordered_map<std::string_view, PgFunction>& Functions() {
  static const std::unordered_map<std::string_view, PgFunction> table = {
      {"coalesce", {"coalesce", Shape::Plain}},
      {"abs", {"abs", Shape::Plain}},
      {"sign", {"sign", Shape::Plain}},
      {"ceil", {"ceil", Shape::Plain}},
      {"floor", {"floor", Shape::Plain}},
      {"sqrt", {"sqrt", Shape::Plain}},
      {"count", {"count", Shape::Plain}},
      {"min", {"min", Shape::Plain}},
      {"max", {"max", Shape::Plain}},
      {"ora_sum", {"sum", Shape::Plain}},
      {"ora_avg", {"avg", Shape::Plain}},
      {"row_number", {"row_number", Shape::Plain}},
      {"rank", {"rank", Shape::Plain}},
      {"dense_rank", {"dense_rank", Shape::Plain}},
      {"unicode", {"ascii", Shape::Texts, 1}},
      {"char", {"chr", Shape::Chr}},
      {"ora_power", {"power", Shape::Plain}},
      {"ora_mod", {"ora.mod", Shape::Plain}},
      {"ora_substr", {"ora.substr", Shape::Texts, 1, "ora.substr_inline"}},
      {"ora_instr", {"ora.instr", Shape::Texts, 2}},
      {"ora_length", {"length", Shape::Texts, 1}},
      {"ora_replace", {"ora.replace", Shape::Texts, 3}},
      {"ora_translate", {"translate", Shape::Texts, 3}},
      {"ora_upper", {"upper", Shape::Texts, 1}},
      {"ora_lower", {"lower", Shape::Texts, 1}},
      {"ora_lpad", {"ora.lpad", Shape::Texts, 1}},
      {"ora_rpad", {"ora.rpad", Shape::Texts, 1}},
      {"ora_trim", {"ora.trim", Shape::Texts, 1}},
      {"ora_ltrim", {"ora.ltrim", Shape::Texts, 2}},
      {"ora_rtrim", {"ora.rtrim", Shape::Texts, 2}},
      {"ora_to_char", {"ora.to_char", Shape::ToChar}},
      {"ora_to_char_date", {"ora.to_char_date", Shape::DateText}},
      {"ora_to_date", {"ora.to_date", Shape::Texts, 1}},
      {"ora_to_number", {"ora.to_number", Shape::ToNumber, 1, "ora.to_number_inline"}},
      {"ora_trunc", {"ora.trunc", Shape::Plain}},
      {"ora_trunc_date", {"ora.trunc_date", Shape::Plain}},
      {"ora_round", {"ora.round", Shape::Plain}},
      {"ora_round_date", {"ora.round_date", Shape::Plain}},
      {"ora_add_months", {"ora.add_months", Shape::Plain}},
      {"ora_last_day", {"ora.last_day", Shape::Plain}},
      {"ora_months_between", {"ora.months_between", Shape::Plain}},
      {"ora_greatest", {"max", Shape::Extreme}},
      {"ora_least", {"min", Shape::Extreme}},
      {"ora_sysdate", {"ora.sysdate", Shape::Plain}},
      {"ora_user", {"ora.user_name", Shape::Plain}},
      {"ora_sys_context", {"ora.sys_context", Shape::Texts, 2}},
      {"ora_to_num_cmp", {"ora.to_num_cmp", Shape::Texts, 1}},
      {"ora_concat", {"concat", Shape::Concat}},
      {"ora_nextval", {"nextval", Shape::Sequence}},
      {"ora_currval", {"currval", Shape::Sequence}},
      {"ora_empty_clob", {"", Shape::EmptyLob}},
      {"ora_add", {"+", Shape::Arithmetic}},
      {"ora_sub", {"-", Shape::Arithmetic}},
      {"ora_mul", {"*", Shape::Arithmetic}},
      {"ora_div", {"/", Shape::Arithmetic}},
  };
  return table;
}

[[noreturn]] void Untranslated(const Expr& e) {
  throw EDatabaseError("Erro interno do tradutor SQL: função sem forma no PostgreSQL: " + std::string(e.text));
}

// A date model the engine's own to_char reads as the runtime's does: no
// names of months or days, no fill mode, no two-digit-year rounding, no
// quoted text (which the runtime rewrites); the runtime hands any other
// model to to_char as written.
bool PlainDateModel(std::string_view model) {
  if (model.empty()) return false;
  std::string upper(model);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const char* part : {"\"", "FM", "MON", "DAY", "DY", "RR"})
    if (upper.find(part) != std::string::npos) return false;
  return true;
}

// What costs nothing to copy at each use: a column, a bind, a literal. In a
// text argument a number or date column is written through a function.
bool PlainTerm(const Expr& e, bool as_text) {
  switch (e.kind) {
    case ExprKind::Number: case ExprKind::String: case ExprKind::Null: case ExprKind::Param:
    case ExprKind::SqlAttr:
      return true;
    case ExprKind::Column:
      return !as_text || (e.type != db::ColumnKind::Number && e.type != db::ColumnKind::Date);
    default:
      return false;
  }
}

// The function's name for this call: its inline twin when it has one and
// every argument is a plain term.
const char* CallName(const PgFunction& f, const Expr& e) {
  if (!f.inline_name) return f.name;
  for (size_t i = 0; i < e.args.size(); ++i)
    if (!PlainTerm(*e.args[i], i < f.texts)) return f.name;
  return f.inline_name;
}

bool IsArithmetic(std::string_view op) { return op == "+" || op == "-" || op == "*" || op == "/"; }

// "+" or "-" of a sum or difference (as written, or the passes' ora_add /
// ora_sub); empty for anything else.
std::string_view SumOperator(const Expr& e) {
  if (e.kind == ExprKind::Binary && (e.text == "+" || e.text == "-")) return e.text;
  if (e.kind == ExprKind::EngineCall && e.text == "ora_add") return "+";
  if (e.kind == ExprKind::EngineCall && e.text == "ora_sub") return "-";
  return {};
}

// A bind whose kind only its value tells (a date or a number alike), or a
// sum or difference that holds one (:d - 1 + 0.5).
bool IsUntypedBind(const Expr& e) {
  if (e.kind == ExprKind::Param) return e.type == db::ColumnKind::Unknown;
  if (SumOperator(e).empty()) return false;
  for (const ExprPtr& a : e.args)
    if (IsUntypedBind(*a)) return true;
  return false;
}

}  // namespace

namespace {

template <typename Out>
void AppendSchemaNameTo(std::string_view name, Out& out) {
  const size_t dot = name.find('.');
  if (dot == std::string_view::npos) {
    AppendQuotedName(name, out);
    return;
  }
  AppendQuotedName(name.substr(0, dot), out);
  out += '.';
  AppendQuotedName(name.substr(dot + 1), out);
}

}  // namespace

void AppendSchemaName(std::string_view name, std::string& out) { AppendSchemaNameTo(name, out); }
void AppendSchemaName(std::string_view name, SqlOut& out) { AppendSchemaNameTo(name, out); }

void PostgresGenerator::WriteTableName(std::string_view name, SqlOut& out) {
  AppendSchemaName(name, out);
}

void PostgresGenerator::WriteRoutineName(std::string_view name, SqlOut& out) {
  AppendSchemaName(name, out);
}

void PostgresGenerator::WriteRowId(const Expr& e, SqlOut& out) {
  if (!e.qualifier.empty()) {
    AppendQuotedName(e.qualifier, out);
    out += '.';
  }
  out += "ctid";
}

void PostgresGenerator::WriteSubqueryAlias(SqlOut& out) {
  out += " AS \"Q_";
  out += std::to_string(NextSubqueryAlias());
  out += '"';
}

void PostgresGenerator::WriteLimit(const Expr& limit, SqlOut& out) {
  if (limit.kind == ExprKind::Number) {
    out += limit.text;
    return;
  }
  out += "CAST(";
  WriteNumber(limit, out);
  out += " AS bigint)";
}

void PostgresGenerator::WriteNumber(const Expr& e, SqlOut& out) {
  if (e.type == db::ColumnKind::Text) {
    // text in arithmetic is read as a number (ORA-01722 when it is none)
    const PgFunction& to_number = Functions().at("ora_to_number");
    out += PlainTerm(e, true) ? to_number.inline_name : to_number.name;
    out += '(';
    WriteExpression(e, out);
    out += ')';
    return;
  }
  if (e.kind == ExprKind::Param || e.kind == ExprKind::SqlAttr) {
    out += "CAST(";
    WriteExpression(e, out);
    out += " AS numeric)";
    return;
  }
  WriteExpression(e, out);
}

void PostgresGenerator::WriteText(const Expr& e, SqlOut& out) {
  if (e.kind == ExprKind::String || e.kind == ExprKind::Null) {
    WriteExpression(e, out);
  } else if (e.kind == ExprKind::Param) {
    out += "CAST(";
    WriteExpression(e, out);
    out += " AS text)";
  } else if (e.type == db::ColumnKind::Number) {
    out += "ora.num_text(";
    WriteExpression(e, out);
    out += ')';
  } else if (e.type == db::ColumnKind::Date) {
    WriteDateText(e, nullptr, out);
  } else {
    WriteExpression(e, out);
  }
}

// Left to right: ((a op b) op c); division in NUMERIC, never truncating.
void PostgresGenerator::WriteArithmetic(const char* op, const Expr& e, SqlOut& out) {
  out.append(e.args.size() - 1, '(');
  for (size_t i = 0; i < e.args.size(); ++i) {
    if (i) {
      out += ' ';
      out += op;
      out += ' ';
    }
    if (i == 0 && std::strcmp(op, "/") == 0) {
      out += "CAST(";
      WriteNumber(*e.args[0], out);
      out += " AS numeric)";
    } else {
      WriteNumber(*e.args[i], out);
    }
    if (i) out += ')';
  }
}

// date + n, n + date, date - n in days (fractions are hours), date - date in
// days with their fraction.
void PostgresGenerator::WriteDateArithmetic(const Expr& e, SqlOut& out) {
  std::string acc;
  {
    SqlOut first;
    WriteExpression(*e.args[0], first);
    acc = first.str();
  }
  bool acc_date = e.args[0]->type == db::ColumnKind::Date;
  for (size_t i = 1; i < e.args.size(); ++i) {
    const Expr& next = *e.args[i];
    const bool next_date = next.type == db::ColumnKind::Date;
    SqlOut step;
    if (acc_date && next_date && e.text == "-") {
      step += "ora.days_between(";
      step += acc;
      step += ", ";
      WriteExpression(next, step);
      step += ')';
      acc_date = false;
    } else if (acc_date) {
      step += e.text == "-" ? "ora.sub_days(" : "ora.add_days(";
      step += acc;
      step += ", ";
      WriteNumber(next, step);
      step += ')';
    } else if (next_date && e.text == "+") {
      step += "ora.add_days(";
      WriteExpression(next, step);
      step += ", ";
      step += acc;
      step += ')';
      acc_date = true;
    } else {
      step += '(';
      step += acc;
      step += ' ';
      step += e.text.view();
      step += ' ';
      WriteNumber(next, step);
      step += ')';
    }
    acc = step.str();
  }
  out += acc;
}

// + and - with an untyped bind (:d + 1, :d - :e, data - :d): ora.add /
// ora.sub, whose overloads the engine picks by the kind the value is sent with.
void PostgresGenerator::WriteBindArithmetic(const Expr& e, std::string_view op, SqlOut& out) {
  const auto operand = [this](const Expr& a, SqlOut& to) {
    if (IsUntypedBind(a) || a.type == db::ColumnKind::Date) WriteExpression(a, to);
    else WriteNumber(a, to);
  };
  std::string acc;
  {
    SqlOut first;
    operand(*e.args[0], first);
    acc = first.str();
  }
  for (size_t i = 1; i < e.args.size(); ++i) {
    SqlOut step;
    step += op == "+" ? "ora.add(" : "ora.sub(";
    step += acc;
    step += ", ";
    operand(*e.args[i], step);
    step += ')';
    acc = step.str();
  }
  out += acc;
}

void PostgresGenerator::WriteRuntime(const char* name, const Expr& e, size_t texts, SqlOut& out) {
  out += name;
  out += '(';
  for (size_t i = 0; i < e.args.size(); ++i) {
    if (i) out += ", ";
    if (i < texts) WriteText(*e.args[i], out);
    else WriteExpression(*e.args[i], out);
  }
  out += ')';
}

// A plain model goes to the engine's to_char: no call of the runtime's
// model reader for each row.
void PostgresGenerator::WriteDateText(const Expr& date, const Expr* model, SqlOut& out) {
  const std::string_view text = model ? std::string_view(model->text) : std::string_view("DD/MM/YYYY");
  if (model && (model->kind != ExprKind::String || !PlainDateModel(text))) {
    out += "ora.to_char_date(";
    WriteExpression(date, out);
    out += ", ";
    WriteExpression(*model, out);
    out += ')';
    return;
  }
  out += "NULLIF(to_char(CAST(";
  WriteExpression(date, out);
  out += " AS timestamp), ";
  AppendQuotedText(text, out);
  out += "), '')";
}

void PostgresGenerator::WriteOperator(const Expr& e, SqlOut& out) {
  if (!IsArithmetic(e.text)) {
    WriteBinary(e, out);
    return;
  }
  bool date = e.type == db::ColumnKind::Date;
  for (const ExprPtr& a : e.args) date = date || a->type == db::ColumnKind::Date;
  if (IsUntypedBind(e)) WriteBindArithmetic(e, e.text, out);
  else if (date) WriteDateArithmetic(e, out);
  else WriteArithmetic(std::string(e.text).c_str(), e, out);
}

void PostgresGenerator::WriteNegative(const Expr& e, SqlOut& out) {
  out += "(-";
  WriteNumber(*e.args[0], out);
  out += ')';
}

// LIKE compares texts: a number is written as Oracle writes it.
void PostgresGenerator::WriteLikeOperand(const Expr& e, SqlOut& out) { WriteText(e, out); }

void PostgresGenerator::WriteEngineCall(const Expr& e, SqlOut& out) {
  auto it = Functions().find(e.text);
  if (it == Functions().end()) Untranslated(e);
  const PgFunction& f = it->second;
  switch (f.shape) {
    case Shape::Plain:
      WriteCall(f.name, e, out);
      return;
    case Shape::Texts:
      WriteRuntime(CallName(f, e), e, f.texts, out);
      return;
    case Shape::Arithmetic:
      if (IsUntypedBind(e)) WriteBindArithmetic(e, SumOperator(e), out);
      else WriteArithmetic(f.name, e, out);
      return;
    case Shape::Concat:
      out += "NULLIF(concat(";
      for (size_t i = 0; i < e.args.size(); ++i) {
        if (i) out += ", ";
        WriteText(*e.args[i], out);
      }
      out += "), '')";
      return;
    case Shape::Sequence: {
      // the sequence's name as a regclass literal: '"SCHEMA"."SEQ"'
      std::string name;
      AppendSchemaName(e.args.at(0)->text, name);
      out += f.name;
      out += '(';
      AppendQuotedText(name, out);
      out += ')';
      return;
    }
    case Shape::ToChar:
      if (e.args.size() == 1 && e.args[0]->type == db::ColumnKind::Text) {
        WriteExpression(*e.args[0], out);
        return;
      }
      WriteCall(f.name, e, out);
      return;
    case Shape::DateText:
      if (e.args.empty() || e.args.size() > 2) Untranslated(e);
      WriteDateText(*e.args[0], e.args.size() == 2 ? e.args[1] : nullptr, out);
      return;
    case Shape::ToNumber:
      if (e.args.size() == 1 && e.args[0]->type == db::ColumnKind::Number) {
        WriteExpression(*e.args[0], out);
        return;
      }
      WriteRuntime(CallName(f, e), e, f.texts, out);
      return;
    case Shape::Chr:
      out += "chr(CAST(";
      WriteNumber(*e.args.at(0), out);
      out += " AS integer))";
      return;
    case Shape::Extreme:
      // one evaluation of each argument, in the type the engine finds for all
      out += "(SELECT CASE WHEN count(\"V\") = ";
      out += std::to_string(e.args.size());
      out += ' ';
      out += "THEN ";
      out += f.name;
      out += "(\"V\") END FROM (VALUES ";
      for (size_t i = 0; i < e.args.size(); ++i) {
        if (i) out += ", ";
        out += '(';
        WriteExpression(*e.args[i], out);
        out += ')';
      }
      out += ") AS \"EXTREMO\"(\"V\"))";
      return;
    case Shape::EmptyLob:
      out += "''";
      return;
  }
}

}  // namespace oracle

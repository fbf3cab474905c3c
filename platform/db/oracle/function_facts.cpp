// The table of Oracle built-ins we translate. Engine names are the runtime
// functions the SQLite driver registers (ora_*) or SQLite's own where they
// already mean the same (abs, coalesce, ceil, ...).
#include "platform/db/oracle/function_facts.h"

#include <string_view>

#include "platform/db/oracle/ast.h"
#include <unordered_map>

namespace oracle {
namespace {

const FunctionFact kFunctions[] = {
    {"NVL", "coalesce", 2, 2, FnRule::Nvl, FnResult::FirstNonNullArg},
    {"NVL2", "", 3, 3, FnRule::Nvl2, FnResult::Unknown},
    {"DECODE", "", 3, -1, FnRule::Decode, FnResult::DecodeResults},
    {"COALESCE", "coalesce", 2, -1, FnRule::Rename, FnResult::FirstNonNullArg},
    {"SUBSTR", "ora_substr", 2, 3, FnRule::Rename, FnResult::Text},
    {"INSTR", "ora_instr", 2, 4, FnRule::Rename, FnResult::Number},
    {"LENGTH", "ora_length", 1, 1, FnRule::Rename, FnResult::Number},
    {"REPLACE", "ora_replace", 2, 3, FnRule::Rename, FnResult::Text},
    {"TRANSLATE", "ora_translate", 3, 3, FnRule::Rename, FnResult::Text},
    {"UPPER", "ora_upper", 1, 1, FnRule::Rename, FnResult::Text},
    {"LOWER", "ora_lower", 1, 1, FnRule::Rename, FnResult::Text},
    {"LPAD", "ora_lpad", 2, 3, FnRule::Rename, FnResult::Text},
    {"RPAD", "ora_rpad", 2, 3, FnRule::Rename, FnResult::Text},
    {"TRIM", "ora_trim", 1, 1, FnRule::Rename, FnResult::Text},
    {"TRIM_FROM", "", 1, 2, FnRule::TrimFrom, FnResult::Text},
    {"LTRIM", "ora_ltrim", 1, 2, FnRule::Rename, FnResult::Text},
    {"RTRIM", "ora_rtrim", 1, 2, FnRule::Rename, FnResult::Text},
    {"TO_CHAR", "ora_to_char", 1, 2, FnRule::ToChar, FnResult::Text},
    {"TO_DATE", "ora_to_date", 1, 2, FnRule::Rename, FnResult::Date},
    {"TO_NUMBER", "ora_to_number", 1, 2, FnRule::Rename, FnResult::Number},
    {"TRUNC", "ora_trunc", 1, 2, FnRule::Trunc, FnResult::FirstArg},
    {"ROUND", "ora_round", 1, 2, FnRule::Round, FnResult::FirstArg},
    {"ADD_MONTHS", "ora_add_months", 2, 2, FnRule::Rename, FnResult::Date},
    {"LAST_DAY", "ora_last_day", 1, 1, FnRule::Rename, FnResult::Date},
    {"MONTHS_BETWEEN", "ora_months_between", 2, 2, FnRule::Rename, FnResult::Number},
    {"GREATEST", "ora_greatest", 1, -1, FnRule::Rename, FnResult::FirstNonNullArg},
    {"LEAST", "ora_least", 1, -1, FnRule::Rename, FnResult::FirstNonNullArg},
    {"ABS", "abs", 1, 1, FnRule::Rename, FnResult::Number},
    {"SIGN", "sign", 1, 1, FnRule::Rename, FnResult::Number},
    {"CEIL", "ceil", 1, 1, FnRule::Rename, FnResult::Number},
    {"FLOOR", "floor", 1, 1, FnRule::Rename, FnResult::Number},
    {"POWER", "ora_power", 2, 2, FnRule::Rename, FnResult::Number},
    {"SQRT", "sqrt", 1, 1, FnRule::Rename, FnResult::Number},
    {"MOD", "ora_mod", 2, 2, FnRule::Rename, FnResult::Number},
    {"CHR", "char", 1, 1, FnRule::Rename, FnResult::Text},
    {"ASCII", "unicode", 1, 1, FnRule::Rename, FnResult::Number},
    {"CONCAT", "ora_concat", 2, 2, FnRule::Rename, FnResult::Text},
    {"SYS_CONTEXT", "ora_sys_context", 2, 2, FnRule::Rename, FnResult::Text},
    {"EMPTY_CLOB", "ora_empty_clob", 0, 0, FnRule::Rename, FnResult::Unknown},
    {"EMPTY_BLOB", "ora_empty_clob", 0, 0, FnRule::Rename, FnResult::Unknown},
    {"COUNT", "count", 0, 1, FnRule::Aggregate, FnResult::Number},
    {"SUM", "ora_sum", 1, 1, FnRule::Aggregate, FnResult::Number},
    {"AVG", "ora_avg", 1, 1, FnRule::Aggregate, FnResult::Number},
    {"MIN", "min", 1, 1, FnRule::Aggregate, FnResult::FirstArg},
    {"MAX", "max", 1, 1, FnRule::Aggregate, FnResult::FirstArg},
    {"ROW_NUMBER", "row_number", 0, 0, FnRule::Window, FnResult::Number},
    {"RANK", "rank", 0, 0, FnRule::Window, FnResult::Number},
    {"DENSE_RANK", "dense_rank", 0, 0, FnRule::Window, FnResult::Number},
};

}  // namespace

const FunctionFact* FindFunction(std::string_view name) {
  // Every pass asks for each call: a hash lookup instead of a scan of the table.
  static const std::unordered_map<std::string_view, const FunctionFact*> by_name = [] {
    std::unordered_map<std::string_view, const FunctionFact*> map;
    for (const FunctionFact& f : kFunctions) map.emplace(f.oracle, &f);
    return map;
  }();
  auto it = by_name.find(name);
  return it == by_name.end() ? nullptr : it->second;
}

const FunctionFact* FunctionOf(const Expr& call) {
  return call.function ? call.function : FindFunction(call.text);
}

}  // namespace oracle

// Oracle's number functions: TO_CHAR (dispatching to the number or date
// format models), TO_NUMBER, TRUNC, ROUND, GREATEST, LEAST, the implicit
// text-to-number conversion of comparisons and the decimal arithmetic of
// + - * /, SUM and AVG. Rounding is decimal, half away from zero. TRUNC/ROUND given a
// date unit ('MM') work as the date forms.
#include <algorithm>
#include <cmath>

#include "platform/db/sqlite/functions.h"
#include "platform/db/sqlite/ora_support.h"
#include "platform/db/sqlite/sqlite_values.h"

namespace db::sqlite {

namespace {

using namespace ora;

void ToChar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (IsNullArg(argv[0])) return sqlite3_result_null(ctx);
  if (!IsNumericArg(argv[0])) return sqlite3_result_value(ctx, argv[0]);  // text stays as it is
  const double value = sqlite3_value_double(argv[0]);
  char buf[64];
  std::string_view fmt;
  if (argc < 2 || !ArgText(argv[1], fmt, buf)) {
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
      return ResultText(ctx, IntegerText(sqlite3_value_int64(argv[0]), buf));
    return ResultText(ctx, NumberText(value, buf));
  }
  std::string& out = Scratch();
  if (!FormatNumberModel(value, fmt, out)) {
    out.clear();
    FormatDateModel(value, fmt, out);  // a date format: the value is a date the translator did not know
  }
  ResultText(ctx, out);
}

void ToNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (IsNullArg(argv[0])) return sqlite3_result_null(ctx);
  if (IsNumericArg(argv[0])) return sqlite3_result_value(ctx, argv[0]);
  char buf[64], fbuf[64];
  std::string_view text, fmt;
  ArgText(argv[0], text, buf);
  if (argc > 1 && ArgText(argv[1], fmt, fbuf)) {
    // The model tells which characters are the decimal and group separators.
    // D and G are the session's NLS_NUMERIC_CHARACTERS (",."); '.' and ',' are themselves.
    const bool nls = fmt.find_first_of("DdGg") != std::string_view::npos;
    const char decimal = nls ? ',' : '.', group = nls ? '.' : ',';
    char clean[64];
    size_t n = 0;
    for (char c : text) {
      if (c == group || c == '$') continue;
      if (n + 1 >= sizeof clean) InvalidNumber();
      clean[n++] = c == decimal ? '.' : c;
    }
    auto number = ParseNumber(std::string_view(clean, n));
    if (!number) InvalidNumber();
    return ResultNumber(ctx, *number);
  }
  auto number = ParseNumber(text);
  if (!number) InvalidNumber();
  ResultNumber(ctx, *number);
}

// A second argument that is text other than a number is a date unit.
bool DateUnitArg(int argc, sqlite3_value** argv) {
  if (argc < 2 || sqlite3_value_type(argv[1]) != SQLITE_TEXT) return false;
  char buf[64];
  std::string_view unit;
  return ArgText(argv[1], unit, buf) && !ParseNumber(unit);
}

template <bool kTruncate>
void RoundNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (DateUnitArg(argc, argv)) {
    auto date = ArgNumber(argv[0]);
    if (!date) return sqlite3_result_null(ctx);
    char buf[64];
    std::string_view unit;
    ArgText(argv[1], unit, buf);
    return sqlite3_result_double(ctx, TruncDate(*date, unit, !kTruncate));
  }
  auto value = ArgNumber(argv[0]);
  if (!value) return sqlite3_result_null(ctx);
  int64_t digits = 0;
  if (argc > 1) {
    auto d = ArgNumber(argv[1]);
    if (!d) return sqlite3_result_null(ctx);
    digits = static_cast<int64_t>(std::trunc(*d));
  }
  if (digits > 20) return ResultNumber(ctx, *value);
  Decimal d = ToDecimal(*value);
  RoundDecimal(d, static_cast<int>(std::max<int64_t>(digits, -40)), kTruncate);
  ResultNumber(ctx, FromDecimal(d));
}

// GREATEST / LEAST: the first argument decides whether values compare as
// numbers or as text; NULL when any argument is NULL.
template <bool kGreatest>
void Extreme(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (argc < 1) ora::Fail("ORA-00938: not enough arguments for function");
  for (int i = 0; i < argc; ++i)
    if (IsNullArg(argv[i])) return sqlite3_result_null(ctx);
  if (IsNumericArg(argv[0])) {
    int best = 0;
    double best_value = *ArgNumber(argv[0]);
    for (int i = 1; i < argc; ++i) {
      const double v = *ArgNumber(argv[i]);
      if (kGreatest ? v > best_value : v < best_value) best = i, best_value = v;
    }
    if (IsNumericArg(argv[best])) return sqlite3_result_value(ctx, argv[best]);
    return ResultNumber(ctx, best_value);
  }
  char best_buf[64], buf[64];
  std::string_view best;
  ArgText(argv[0], best, best_buf);
  for (int i = 1; i < argc; ++i) {
    std::string_view text;
    ArgText(argv[i], text, buf);
    if (kGreatest ? text > best : text < best) {
      std::string& keep = Scratch();
      keep.assign(text);
      best = keep;
    }
  }
  ResultText(ctx, best);
}

void ToNumCmp(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
    char buf[64];
    std::string_view text;
    if (ArgText(argv[0], text, buf))
      if (auto number = ParseNumber(text)) return ResultNumber(ctx, *number);
  }
  sqlite3_result_value(ctx, argv[0]);
}

enum class Op { Add, Sub, Mul, Div };

// a op b as Oracle's NUMBER gives it: NULL (or '') makes NULL, text is read as
// a number (ORA-01722), whole numbers stay exact, other results are decimal.
template <Op kOp>
void Arithmetic(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const int type_a = sqlite3_value_type(argv[0]), type_b = sqlite3_value_type(argv[1]);
  if (type_a == SQLITE_NULL || type_b == SQLITE_NULL) return sqlite3_result_null(ctx);
  if (kOp != Op::Div && type_a == SQLITE_INTEGER && type_b == SQLITE_INTEGER) {
    const int64_t a = sqlite3_value_int64(argv[0]), b = sqlite3_value_int64(argv[1]);
    int64_t r = 0;
    const bool overflow = kOp == Op::Add   ? __builtin_add_overflow(a, b, &r)
                          : kOp == Op::Sub ? __builtin_sub_overflow(a, b, &r)
                                           : __builtin_mul_overflow(a, b, &r);
    if (!overflow) return sqlite3_result_int64(ctx, r);
  }
  auto number = [](sqlite3_value* v, int type) {
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT ? std::optional(sqlite3_value_double(v)) : ArgNumber(v);
  };
  const std::optional<double> na = number(argv[0], type_a), nb = number(argv[1], type_b);
  if (!na || !nb) return sqlite3_result_null(ctx);  // '' is NULL
  const double a = *na, b = *nb;
  switch (kOp) {
    case Op::Add: return ResultNumber(ctx, DecimalResult(a + b, std::max(std::fabs(a), std::fabs(b))));
    case Op::Sub: return ResultNumber(ctx, DecimalResult(a - b, std::max(std::fabs(a), std::fabs(b))));
    case Op::Mul: return ResultNumber(ctx, DecimalResult(a * b, a * b));
    case Op::Div:
      if (b == 0) Fail("ORA-01476: divisor is equal to zero");
      return ResultNumber(ctx, DecimalResult(a / b, a / b));
  }
}

// MOD(a, b) as Oracle's: a when b is 0, otherwise a - b * TRUNC(a / b) in the
// same decimal steps (the sign of the dividend; MOD(4.1, 1) gives 0.1).
void Mod(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const int type_a = sqlite3_value_type(argv[0]), type_b = sqlite3_value_type(argv[1]);
  if (type_a == SQLITE_INTEGER && type_b == SQLITE_INTEGER) {
    const int64_t a = sqlite3_value_int64(argv[0]), b = sqlite3_value_int64(argv[1]);
    if (b == 0) return sqlite3_result_int64(ctx, a);
    return sqlite3_result_int64(ctx, b == -1 ? 0 : a % b);  // INT64_MIN % -1 would trap
  }
  const std::optional<double> na = ArgNumber(argv[0]), nb = ArgNumber(argv[1]);
  if (!na || !nb) return sqlite3_result_null(ctx);
  const double a = *na, b = *nb;
  if (b == 0) return ResultNumber(ctx, a);
  const double whole = std::trunc(DecimalResult(a / b, a / b));
  const double product = DecimalResult(b * whole, b * whole);
  ResultNumber(ctx, DecimalResult(a - product, std::max(std::fabs(a), std::fabs(product))));
}

// POWER(a, b); NULL where the engine's gives no number (a negative base with a
// fractional exponent).
void Power(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const std::optional<double> a = ArgNumber(argv[0]), b = ArgNumber(argv[1]);
  if (!a || !b) return sqlite3_result_null(ctx);
  const double r = std::pow(*a, *b);
  if (std::isnan(r)) return sqlite3_result_null(ctx);
  ResultNumber(ctx, DecimalResult(r, r));
}

// SUM and AVG with the same decimal steps (also as window functions): whole
// numbers add up exactly, others as ora_add does; NULLs are skipped.
struct Total {
  int64_t whole = 0;     // while every value is a whole number
  double decimal = 0;    // once one is not (or the whole sum overflows)
  bool exact = true;
  int64_t count = 0;

  void Add(sqlite3_value* v, bool remove) {
    const int type = sqlite3_value_type(v);
    if (IsNullArg(v)) return;
    count += remove ? -1 : 1;
    if (exact && type == SQLITE_INTEGER) {
      const int64_t x = sqlite3_value_int64(v);
      int64_t next = 0;
      if (!(remove ? __builtin_sub_overflow(whole, x, &next) : __builtin_add_overflow(whole, x, &next))) {
        whole = next;
        return;
      }
      exact = false;
      decimal = static_cast<double>(whole) + (remove ? -static_cast<double>(x) : static_cast<double>(x));
      return;
    }
    const double x = type == SQLITE_FLOAT || type == SQLITE_INTEGER ? sqlite3_value_double(v) : *ArgNumber(v);
    if (exact) {
      exact = false;
      decimal = static_cast<double>(whole);
    }
    const double sum = remove ? decimal - x : decimal + x;
    decimal = DecimalResult(sum, std::max(std::fabs(decimal), std::fabs(x)));
  }
};

template <bool kRemove>
void TotalStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
  auto* total = static_cast<Total*>(sqlite3_aggregate_context(ctx, sizeof(Total)));
  if (total) total->Add(argv[0], kRemove);
}

template <bool kAverage>
void TotalValue(sqlite3_context* ctx) {
  auto* total = static_cast<Total*>(sqlite3_aggregate_context(ctx, 0));
  if (!total || total->count == 0) return sqlite3_result_null(ctx);
  if (!kAverage && total->exact) return sqlite3_result_int64(ctx, total->whole);
  const double sum = total->exact ? static_cast<double>(total->whole) : total->decimal;
  if (!kAverage) return ResultNumber(ctx, sum);
  const double average = sum / static_cast<double>(total->count);
  ResultNumber(ctx, DecimalResult(average, average));
}

// The value step of an aggregate, failing the statement as Guarded does.
template <void (*F)(sqlite3_context*)>
void GuardedValue(sqlite3_context* ctx) {
  try {
    F(ctx);
  } catch (const std::exception& e) {
    ConnectionOf(ctx).SetFunctionError(std::current_exception());
    sqlite3_result_error(ctx, e.what(), -1);
  }
}

constexpr FunctionDef kNumberFunctions[] = {
    {"ora_to_char", 1, 2, true, Guarded<ToChar>},
    {"ora_to_number", 1, 2, true, Guarded<ToNumber>},
    {"ora_trunc", 1, 2, true, Guarded<RoundNumber<true>>},
    {"ora_round", 1, 2, true, Guarded<RoundNumber<false>>},
    {"ora_greatest", 1, -1, true, Guarded<Extreme<true>>},
    {"ora_least", 1, -1, true, Guarded<Extreme<false>>},
    {"ora_to_num_cmp", 1, 1, true, Guarded<ToNumCmp>},
    {"ora_add", 2, 2, true, Guarded<Arithmetic<Op::Add>>},
    {"ora_sub", 2, 2, true, Guarded<Arithmetic<Op::Sub>>},
    {"ora_mul", 2, 2, true, Guarded<Arithmetic<Op::Mul>>},
    {"ora_div", 2, 2, true, Guarded<Arithmetic<Op::Div>>},
    {"ora_mod", 2, 2, true, Guarded<Mod>},
    {"ora_power", 2, 2, true, Guarded<Power>},
};

}  // namespace

void RegisterNumberFunctions(SqliteConnection& conn) {
  RegisterFunctionTable(conn, kNumberFunctions, std::size(kNumberFunctions));
  using ValueFn = void (*)(sqlite3_context*);
  const std::pair<const char*, ValueFn> totals[] = {{"ora_sum", GuardedValue<TotalValue<false>>},
                                                     {"ora_avg", GuardedValue<TotalValue<true>>}};
  for (const auto& [name, value] : totals) {
    const int rc = sqlite3_create_window_function(conn.Handle(), name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, &conn,
                                                  Guarded<TotalStep<false>>, value, value,
                                                  Guarded<TotalStep<true>>, nullptr);
    if (rc != SQLITE_OK) conn.Fail(rc, nullptr);
  }
}

}  // namespace db::sqlite

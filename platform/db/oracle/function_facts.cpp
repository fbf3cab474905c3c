// The table of Oracle built-ins we translate. Engine names are the runtime
// functions the SQLite driver registers (ora_*) or SQLite's own where they
// already mean the same (abs, coalesce, ceil, ...).
#include "platform/db/oracle/function_facts.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

#include "platform/db/oracle/ast.h"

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

// A name of up to 16 bytes as two words, zero padded (the first 8 bytes in
// `lo`), read with a few loads that stay inside the name.
struct NameKey {
  uint64_t lo = 0, hi = 0;
};

NameKey KeyOf(std::string_view name) {
  const char* p = name.data();
  const size_t n = name.size();
  NameKey key;
  auto load = [](const char* at, size_t bytes) {
    uint64_t v = 0;
    std::memcpy(&v, at, bytes);
    return v;
  };
  if (n >= 8) {
    key.lo = load(p, 8);
    if (n > 8) key.hi = load(p + n - 8, 8) >> (8 * (16 - n));
  } else if (n >= 4) {
    key.lo = load(p, 4) | (load(p + n - 4, 4) << (8 * (n - 4)));
  } else {
    for (size_t i = 0; i < n; ++i) key.lo |= uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
  }
  return key;
}

// The built-ins by the key of their name, open addressing: every pass asks
// for each call, and a look-up is a multiply and a compare or two.
class FunctionTable {
 public:
  FunctionTable() {
    for (const FunctionFact& f : kFunctions) {
      const NameKey key = KeyOf(f.oracle);
      size_t at = Slot(key);
      while (slots_[at].fact) at = (at + 1) % kSlots;
      slots_[at] = {key, std::string_view(f.oracle).size(), &f};
    }
  }

  const FunctionFact* Find(std::string_view name) const {
    if (name.size() > 16) return nullptr;  // no built-in has so long a name
    const NameKey key = KeyOf(name);
    for (size_t at = Slot(key);; at = (at + 1) % kSlots) {
      const Entry& e = slots_[at];
      if (!e.fact) return nullptr;
      if (e.key.lo == key.lo && e.key.hi == key.hi && e.size == name.size()) return e.fact;
    }
  }

 private:
  static constexpr size_t kSlots = 128;  // a power of two, over twice the table
  static size_t Slot(const NameKey& key) {
    return static_cast<size_t>(((key.lo ^ (key.hi * 31)) * 0x9E3779B97F4A7C15ull) >> 57);
  }
  struct Entry {
    NameKey key;
    size_t size = 0;  // zero padding alone would match a name ending in zero bytes
    const FunctionFact* fact = nullptr;
  };
  Entry slots_[kSlots];
};

static_assert(std::size(kFunctions) * 2 <= 128);

}  // namespace

const FunctionFact* FindFunction(std::string_view name) {
  static const FunctionTable table;
  return table.Find(name);
}

const FunctionFact* FunctionOf(const Expr& call) {
  return call.function ? call.function : FindFunction(call.text);
}

}  // namespace oracle

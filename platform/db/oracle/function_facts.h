// Dialect facts about Oracle built-in functions: what each becomes on the
// engine, how many arguments it takes and what kind it returns. The passes
// read this table instead of chains of ifs; a function missing here is refused.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/driver.h"

namespace oracle {

enum class FnRule {
  Rename,     // engine name, same arguments
  Aggregate,  // COUNT / SUM / MIN / MAX / AVG (DISTINCT, *, OVER allowed)
  Window,     // ROW_NUMBER / RANK / DENSE_RANK: OVER required
  Nvl, Nvl2, Decode, ToChar, Trunc, Round, TrimFrom,
};

enum class FnResult { Number, Text, Date, FirstArg, FirstNonNullArg, DecodeResults, Unknown };

struct FunctionFact {
  const char* oracle;
  const char* engine;
  int min_args;
  int max_args;  // -1: any
  FnRule rule;
  FnResult result;
};

// The fact for a built-in by its name in capitals, or nullptr.
const FunctionFact* FindFunction(std::string_view name);

struct Expr;
// The fact for a Call: the one the resolver found, else looked up by its text.
const FunctionFact* FunctionOf(const Expr& call);

}  // namespace oracle

// The filter language of TDataSet.Filter: field names (bare or [in brackets]),
// 'text' and number literals, = <> < > <= >=, AND, OR, NOT, parentheses and
// IS [NOT] NULL; a text literal ending in '*' compares as a prefix with = and <>.
// Parsed once when Filter is set; evaluated per record through a resolver of
// field values. Anything else is refused with EDatabaseError naming the spot.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/rtl/variant.h"

namespace filterexpr {

// Value of a field by name; raises when the data set has no such field.
using Resolver = std::function<Variant(const std::string& name)>;

class Expression {
 public:
  virtual ~Expression() = default;
  virtual Variant Eval(const Resolver& resolve) const = 0;
};

std::shared_ptr<Expression> Parse(const std::string& text);

// True when the expression holds for the record the resolver reads (Null: false).
bool Accepts(const Expression& expression, const Resolver& resolve);

}  // namespace filterexpr

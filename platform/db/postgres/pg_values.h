// Values between our Variants and the server's text forms: parameters out
// (typed NUMERIC / timestamp / untyped text, '' as NULL) and result columns
// in (typed by the column's type), and the kinds of the server's types.
#pragma once

#include <string>

#include "platform/db/driver.h"

namespace db::postgres {

// Type identifiers of the server's built-in types that the driver uses.
enum : unsigned {
  kBoolOid = 16, kByteaOid = 17, kInt8Oid = 20, kInt2Oid = 21, kInt4Oid = 23, kTextOid = 25,
  kOidOid = 26, kFloat4Oid = 700, kFloat8Oid = 701, kBpcharOid = 1042, kVarcharOid = 1043,
  kDateOid = 1082, kTimestampOid = 1114, kTimestampTzOid = 1184, kNumericOid = 1700,
  kNameOid = 19, kUnknownOid = 0,
};

struct ParamText {
  bool null = false;
  unsigned type = kUnknownOid;
  std::string text;
};

ParamText EncodeParam(const Variant& value);
Variant DecodeValue(const char* text, size_t length, unsigned type);
ColumnKind KindFromOid(unsigned type);
// A type's category letter in the server's catalog (pg_type.typcategory) -> kind.
ColumnKind KindFromCategory(char category, unsigned type);

// TDateTime <-> 'YYYY-MM-DD HH:MI:SS' (rounded to the second).
std::string FormatTimestamp(TDateTime value);
bool ParseTimestamp(const char* text, size_t length, TDateTime& out);

}  // namespace db::postgres

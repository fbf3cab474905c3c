// Text forms of values on the wire. Numbers go as NUMERIC in their shortest
// exact decimal form; a NUMERIC comes back as an integer when whole (as the
// SQLite side stores whole numbers), else as the nearest double.
#include "platform/db/postgres/pg_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/rtl/sysutils.h"

namespace db::postgres {

namespace {

// Converts values between Variant and the server's text format, in both directions, without
// keeping any state. EncodeParam picks a type identifier, a text and a null flag for an outgoing
// parameter; DecodeValue takes a column's text and type identifier and builds the Variant. Dates
// pass through FormatTimestamp on the way out and ParseTimestamp on the way in. KindFromOid and
// KindFromCategory sort the server's types into the column kinds that a dataset's field types are
// chosen from.
std::string FormatDouble(double v) {
  char buffer[64];
  // Without a format argument to_chars writes the shortest text that reads back as the same
  // double: 0.1 goes out as "0.1", not with its binary tail.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  if (ec != std::errc()) return std::to_string(v);
  return std::string(buffer, end);
}

// Reads exactly count digits and moves the caller's pointer past them. On -1 the pointer may
// already have moved, so a caller must give up and not try another form from there.
int Digits(const char*& p, const char* end, int count) {
  int value = 0;
  for (int i = 0; i < count; ++i) {
    if (p >= end || *p < '0' || *p > '9') return -1;
    value = value * 10 + (*p++ - '0');
  }
  return value;
}

std::string Hex(const std::string& bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out = "\\x";
  out.reserve(2 + bytes.size() * 2);
  // The unsigned type matters: a byte from 0x80 up would be negative as a signed char, and the
  // shifted value would index before the table.
  for (unsigned char c : bytes) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Tries for an exact integer first and falls back to double. "3.000" is decoded again as "3" and
// gives the integer 3; "12.500" gives 12.5. The second call gets only the text before the first
// point, so it cannot recurse further.
Variant DecodeNumber(const char* text, size_t length) {
  bool whole = length > 0;
  for (size_t i = 0; i < length; ++i) {
    const char c = text[i];
    if (!(c >= '0' && c <= '9') && !(i == 0 && c == '-')) {
      whole = false;
      break;
    }
  }
  if (!whole) {
    // "12.500" or "3.000": whole when only zeros follow the point
    const char* dot = static_cast<const char*>(std::memchr(text, '.', length));
    if (dot) {
      bool zeros = true;
      for (const char* p = dot + 1; p < text + length; ++p) zeros = zeros && *p == '0';
      if (zeros) return DecodeNumber(text, static_cast<size_t>(dot - text));
    }
  }
  if (whole) {
    long long v = 0;
    auto [end, ec] = std::from_chars(text, text + length, v);
    // Whole numbers too large for long long fail here and continue to strtod, which gives the
    // nearest double.
    if (ec == std::errc() && end == text + length) return Variant(v);
  }
  // strtod needs a terminating zero, which a pointer and length do not promise.
  const std::string copy(text, length);
  return Variant(std::strtod(copy.c_str(), nullptr));
}

}  // namespace

std::string FormatTimestamp(TDateTime value) {
  int y, mo, d, h, mi, s, ms;
  DecodeDateTime(value, y, mo, d, h, mi, s, ms);
  if (ms >= 500) {  // Oracle's DATE has whole seconds
    // Adds the missing milliseconds to the value itself and decodes again, so the carry runs
    // through every part: 2024-01-31 23:59:59.700 becomes 2024-02-01 00:00:00. Raising s alone
    // could give 60.
    DecodeDateTime(value + (1000 - ms) / 86400000.0, y, mo, d, h, mi, s, ms);
  }
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
  return buffer;
}

// Takes a date with an optional time and fraction; what follows, such as a zone offset, is not
// read, so the clock time stays as sent. Text like "infinity" fails at the first digit, out is
// left untouched, and DecodeValue hands the text over as a string.
bool ParseTimestamp(const char* text, size_t length, TDateTime& out) {
  const char* p = text;
  const char* end = text + length;
  const int y = Digits(p, end, 4);
  if (y < 0 || p >= end || *p++ != '-') return false;
  const int mo = Digits(p, end, 2);
  if (mo < 0 || p >= end || *p++ != '-') return false;
  const int d = Digits(p, end, 2);
  if (d < 0) return false;
  int h = 0, mi = 0, s = 0, ms = 0;
  if (p < end && (*p == ' ' || *p == 'T')) {
    ++p;
    h = Digits(p, end, 2);
    if (h < 0 || p >= end || *p++ != ':') return false;
    mi = Digits(p, end, 2);
    if (mi < 0 || p >= end || *p++ != ':') return false;
    s = Digits(p, end, 2);
    if (s < 0) return false;
    if (p < end && *p == '.') {
      ++p;
      // Weighs the digits 100, 10, 1 and then 0: ".5" gives 500 ms and ".123456" gives 123, the
      // further digits being read but adding nothing.
      int scale = 100;
      while (p < end && *p >= '0' && *p <= '9') {
        ms += (*p++ - '0') * scale;
        scale /= 10;
      }
    }
  }
  TDateTime date = 0, time = 0;
  if (!TryEncodeDate(y, mo, d, date) || !TryEncodeTime(h, mi, s, ms, time)) return false;
  // In a negative TDateTime the fraction still counts forward from midnight, so it is subtracted:
  // day -2 at 06:00 is -2.25, not -1.75.
  out = date >= 0 ? date + time : date - time;
  return true;
}

ParamText EncodeParam(const Variant& value) {
  ParamText out;
  switch (value.Type()) {
    case VarType::Empty:
    case VarType::Null:
      // The type stays kUnknownOid, as it does for strings, which leaves the server to infer it
      // from the place of the parameter.
      out.null = true;
      break;
    case VarType::Boolean:
      out.type = kNumericOid;
      out.text.assign(1, value.GetBool() ? '1' : '0');
      break;
    case VarType::Integer:
      // NUMERIC for integers too, so dividing the parameter by 2 keeps the fraction that the
      // server's integer division would drop.
      out.type = kNumericOid;
      out.text = std::to_string(value.GetInt());
      break;
    case VarType::Double:
      out.type = kNumericOid;
      out.text = FormatDouble(value.GetDouble());
      break;
    case VarType::Date:
      out.type = kTimestampOid;
      out.text = FormatTimestamp(value.GetDate());
      break;
    case VarType::String:
      out.text = value.GetString();
      out.null = out.text.empty();  // '' is NULL in Oracle
      break;
    case VarType::Blob:
      out.type = kByteaOid;
      out.text = Hex(value.AsBlob().bytes);
      break;
  }
  return out;
}

// There is no null flag among the arguments: zero length gives Null only in the default branch,
// while a number type would give 0.0.
Variant DecodeValue(const char* text, size_t length, unsigned type) {
  switch (type) {
    case kNumericOid:
    case kInt2Oid:
    case kInt4Oid:
    case kInt8Oid:
    case kOidOid:
      return DecodeNumber(text, length);
    case kFloat4Oid:
    case kFloat8Oid: {
      // Unlike NUMERIC, a float column stays a double even when its value is whole.
      const std::string copy(text, length);
      return Variant(std::strtod(copy.c_str(), nullptr));
    }
    case kBoolOid:
      return Variant(length > 0 && text[0] == 't');
    case kDateOid:
    case kTimestampOid:
    case kTimestampTzOid: {
      TDateTime value = 0;
      if (ParseTimestamp(text, length, value)) return Variant::FromDate(value);
      return Variant(std::string(text, length));
    }
    case kByteaOid: {
      BlobData blob;
      if (length >= 2 && text[0] == '\\' && text[1] == 'x') {
        blob.bytes.reserve((length - 2) / 2);
        // Each pair of digits makes one byte: in "\x41" the digits 4 and 1 give 4 * 16 + 1 = 65,
        // the letter A.
        for (size_t i = 2; i + 1 < length; i += 2)
          blob.bytes += static_cast<char>(HexValue(text[i]) * 16 + HexValue(text[i + 1]));
      }
      return Variant(std::move(blob));
    }
    default:
      if (length == 0) return Variant::Null();  // Oracle has no empty text
      return Variant(std::string(text, length));
  }
}

ColumnKind KindFromOid(unsigned type) {
  switch (type) {
    case kNumericOid: case kInt2Oid: case kInt4Oid: case kInt8Oid: case kFloat4Oid:
    case kFloat8Oid: case kOidOid: case kBoolOid:
      return ColumnKind::Number;
    case kTextOid: case kVarcharOid: case kBpcharOid: case kNameOid:
      return ColumnKind::Text;
    case kDateOid: case kTimestampOid: case kTimestampTzOid:
      return ColumnKind::Date;
    case kByteaOid:
      return ColumnKind::Blob;
    default:
      // Unknown is not an error: TQuery::OpenData then tries the translated program's column kind,
      // and after that the first value that is not null.
      return ColumnKind::Unknown;
  }
}

ColumnKind KindFromCategory(char category, unsigned type) {
  // The exact type goes first because bool, whose category is none of those below, must count as a
  // number. The category serves types outside the list, such as money ('N').
  if (ColumnKind kind = KindFromOid(type); kind != ColumnKind::Unknown) return kind;
  switch (category) {
    case 'N': return ColumnKind::Number;
    case 'S': return ColumnKind::Text;
    case 'D': return ColumnKind::Date;
    default: return ColumnKind::Unknown;
  }
}

}  // namespace db::postgres

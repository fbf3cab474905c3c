// Literal writing and validation of typed values for the filter dialogs.
#include "core/filters/criterion_values.h"

#include <cctype>

#include "platform/rtl/sysutils.h"

namespace filtros {

// Numeric types are tested first, then dates; a type that is neither falls to text, so its values
// are written as quoted literals.
ColumnKind KindOfFieldType(TFieldType type) {
  if (IsNumericFieldType(type)) return ColumnKind::kNumber;
  if (IsDateFieldType(type)) return ColumnKind::kDate;
  return ColumnKind::kText;
}

std::string TextLiteral(const std::string& value) {
  std::string out = "'";
  for (char c : value) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

namespace {

// An empty string is refused, which is how NormaliseNumber turns down "", "12," and ",5". The cast
// is needed because isdigit is undefined for the negative char values that accented bytes can
// have.
bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// "1.234.567" -> "1234567" when the groups after the first have 3 digits.
bool Ungroup(const std::string& s, std::string& out) {
  out.clear();
  size_t start = 0;
  bool first = true;
  while (true) {
    size_t dot = s.find('.', start);
    std::string group = s.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    // The first group is held to 3 digits only when a dot follows, so "1234" passes as one group
    // while "1234.567" and "1.23" fail.
    if (!AllDigits(group) || (first ? group.size() > 3 && dot != std::string::npos
                                    : group.size() != 3))
      return false;
    out += group;
    first = false;
    if (dot == std::string::npos) return true;
    start = dot + 1;
  }
}

}  // namespace

bool NormaliseNumber(const std::string& typed, std::string& literal) {
  std::string s = Trim(typed);
  std::string sign;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    if (s[0] == '-') sign = "-";
    s.erase(0, 1);
  }
  std::string int_part, frac_part;
  size_t comma = s.find(',');
  if (comma != std::string::npos) {
    // Brazilian: comma for decimals, dots only as thousands separators.
    frac_part = s.substr(comma + 1);
    if (!Ungroup(s.substr(0, comma), int_part) || !AllDigits(frac_part)) return false;
  } else {
    // Without a comma, a single dot is the decimal point: "1.234" stays 1.234, while "1.234,0"
    // becomes 1234.0.
    size_t dot = s.find('.');
    if (dot != std::string::npos && s.find('.', dot + 1) != std::string::npos) {
      if (!Ungroup(s, int_part)) return false;  // "1.234.567": thousands only
    } else {
      int_part = s.substr(0, dot);
      if (dot != std::string::npos) frac_part = s.substr(dot + 1);
      if (!AllDigits(int_part) || (dot != std::string::npos && !AllDigits(frac_part)))
        return false;
    }
  }
  // Leading zeros go but one digit stays: "-007,50" gives "-7.50" and "000" gives "0".
  size_t lead = int_part.find_first_not_of('0');
  int_part = lead == std::string::npos ? "0" : int_part.substr(lead);
  literal = sign + int_part;
  if (!frac_part.empty()) literal += "." + frac_part;
  if (literal == "-0") literal = "0";
  return true;
}

bool ReadDate(const std::string& typed, TDateTime& date) {
  std::string s = Trim(typed);
  // dd/mm/yyyy only: the short date format, written in full.
  if (s.size() != 10 || s[2] != '/' || s[5] != '/') return false;
  for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  // The shape alone would let 31/02/2024 through; the conversion refuses it.
  return TryStrToDate(s, date);
}

std::string DateLiteral(TDateTime date) {
  return "TO_DATE('" + FormatDateTime("dd/mm/yyyy", date) + "', 'DD-MM-YYYY')";
}

// A quoted name is matched by its exact spelling, case included, so the field name is copied
// unchanged apart from the doubled quotes.
std::string QuotedColumn(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

}  // namespace filtros

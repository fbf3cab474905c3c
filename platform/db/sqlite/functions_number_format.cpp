// TO_CHAR(number, model): Oracle's number format models. Handles 9 and 0
// digits, '.'/',' and D/G (the session's NLS_NUMERIC_CHARACTERS ",."), FM,
// the sign (leading blank slot, S, MI, PR), '$' and L (R$), B, and the '#'
// fill of a number that does not fit. Other elements (V, EEEE, X, RN) are
// not number models here: the caller then tries a date model.
#include <cctype>

#include "platform/db/sqlite/functions.h"
#include "platform/db/sqlite/ora_support.h"

namespace db::sqlite {

namespace {

struct NumberModel {
  bool fill_mode = false;      // FM
  bool blank_zero = false;     // B
  bool sign_leading = false;   // S....
  bool sign_trailing = false;  // ....S
  bool minus_trailing = false; // ....MI
  bool brackets = false;       // ....PR
  const char* currency = nullptr;
  std::string body;  // 9 0 . , D G only
  int int_digits = 0, frac_digits = 0;
};

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool ParseModel(std::string_view fmt, NumberModel& m) {
  for (bool again = true; again && !fmt.empty();) {
    again = false;
    if (StartsWithNoCase(fmt, "FM")) m.fill_mode = true, fmt.remove_prefix(2), again = true;
    else if (StartsWithNoCase(fmt, "B")) m.blank_zero = true, fmt.remove_prefix(1), again = true;
    else if (StartsWithNoCase(fmt, "S")) m.sign_leading = true, fmt.remove_prefix(1), again = true;
    else if (fmt[0] == '$') m.currency = "$", fmt.remove_prefix(1), again = true;
    else if (StartsWithNoCase(fmt, "L")) m.currency = "R$", fmt.remove_prefix(1), again = true;
  }
  auto ends = [&](std::string_view suffix) {
    return fmt.size() >= suffix.size() && StartsWithNoCase(fmt.substr(fmt.size() - suffix.size()), suffix);
  };
  if (ends("MI")) m.minus_trailing = true, fmt.remove_suffix(2);
  else if (ends("PR")) m.brackets = true, fmt.remove_suffix(2);
  else if (ends("S") && !m.sign_leading) m.sign_trailing = true, fmt.remove_suffix(1);
  bool after_point = false, any_digit = false;
  for (char c : fmt) {
    const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (u == '9' || u == '0') {
      any_digit = true;
      ++(after_point ? m.frac_digits : m.int_digits);
    } else if (u == '.' || u == 'D') {
      if (after_point) return false;
      after_point = true;
    } else if (u == ',' || u == 'G') {
      if (after_point) return false;
    } else {
      return false;
    }
    m.body += u;
  }
  return any_digit;
}

}  // namespace

bool FormatNumberModel(double value, std::string_view fmt, std::string& out) {
  NumberModel m;
  if (!ParseModel(fmt, m)) return false;
  ora::Decimal d = ora::ToDecimal(value);
  ora::RoundDecimal(d, m.frac_digits, false);
  const bool negative = d.negative && d.count > 0;

  // Integer and fraction digits of the rounded value.
  std::string int_text, frac_text;
  for (int i = 0; i < d.point; ++i) int_text += i < d.count ? d.digits[i] : '0';
  for (int i = 0; i < m.frac_digits; ++i) {
    const int index = d.point + i;
    frac_text += index >= 0 && index < d.count ? d.digits[index] : '0';
  }
  if (int_text.empty() && m.frac_digits == 0) int_text = "0";

  size_t width = m.body.size() + (m.currency ? std::string_view(m.currency).size() : 0);
  width += m.brackets ? 2 : 1;  // <>, or one sign position (leading slot, S or MI)
  if (static_cast<int>(int_text.size()) > m.int_digits) {
    out.assign(width, '#');
    return true;
  }
  if (m.blank_zero && d.count == 0) {
    if (!m.fill_mode) out.assign(width, ' ');
    return true;
  }

  // The body: digits right-aligned in the integer positions; a '0' in the
  // model forces digits from there on; groups print once a digit has.
  size_t first_zero = m.body.find('0');
  const size_t point_at = m.body.find_first_of(".D");
  if (first_zero != std::string::npos && point_at != std::string::npos && first_zero > point_at)
    first_zero = std::string::npos;
  std::string body;
  int position = 0;
  const int missing = m.int_digits - static_cast<int>(int_text.size());
  bool started = false, after_point = false;
  int frac_index = 0;
  size_t leading_blanks = 0;
  for (size_t i = 0; i < m.body.size(); ++i) {
    const char c = m.body[i];
    if (after_point) {
      if (c == '9' || c == '0') body += frac_text[frac_index++];
      continue;
    }
    if (c == '9' || c == '0') {
      if (position >= missing) {
        body += int_text[position - missing];
        started = true;
      } else if (first_zero != std::string::npos && i >= first_zero) {
        body += '0';
        started = true;
      } else if (!m.fill_mode) {
        body += ' ';
        ++leading_blanks;
      }
      ++position;
    } else if (c == ',' || c == 'G') {
      if (started) {
        body += c == ',' ? ',' : '.';
      } else if (!m.fill_mode) {
        body += ' ';
        ++leading_blanks;
      }
    } else {  // '.' or 'D'
      body += c == '.' ? '.' : ',';
      after_point = true;
    }
  }
  if (m.fill_mode) {  // FM drops the trailing zeros of '9' fraction positions
    size_t model_end = m.body.size();
    while (model_end > 0 && m.body[model_end - 1] == '9' && !body.empty() && body.back() == '0' &&
           point_at != std::string::npos && model_end - 1 > point_at) {
      body.pop_back();
      --model_end;
    }
  }

  std::string prefix;
  if (m.sign_leading) prefix = negative ? "-" : "+";
  else if (!m.brackets && !m.sign_trailing && !m.minus_trailing && negative) prefix = "-";
  if (m.currency) prefix += m.currency;
  out.clear();
  const bool sign_slot = !m.brackets && !m.sign_leading && !m.sign_trailing && !m.minus_trailing;
  if (!m.fill_mode) {
    size_t pad = leading_blanks + (sign_slot && !negative ? 1 : 0);
    out.append(pad, ' ');
  }
  if (m.brackets) out += negative ? "<" : (m.fill_mode ? "" : " ");
  out += prefix;
  out += std::string_view(body).substr(leading_blanks);
  if (m.sign_trailing) out += negative ? '-' : '+';
  if (m.minus_trailing) out += negative ? "-" : (m.fill_mode ? "" : " ");
  if (m.brackets) out += negative ? ">" : (m.fill_mode ? "" : " ");
  return true;
}

}  // namespace db::sqlite

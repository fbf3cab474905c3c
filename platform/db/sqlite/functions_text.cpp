// Oracle's text functions over UTF-8 by code point: ||, SUBSTR, INSTR,
// LENGTH, REPLACE, TRANSLATE, UPPER, LOWER, LPAD, RPAD, TRIM, LTRIM, RTRIM.
// A NULL or empty text argument is NULL, and no function returns "" (it
// returns NULL). Numbers used as text take Oracle's canonical text.
#include <cmath>

#include "platform/db/sqlite/functions.h"
#include "platform/db/sqlite/ora_support.h"
#include "platform/db/sqlite/sqlite_values.h"

namespace db::sqlite {

namespace {

using namespace ora;

// A whole-number argument (Oracle truncates); nullopt for NULL.
std::optional<int64_t> ArgInt(sqlite3_value* value) {
  // Text that is not a number fails inside ArgNumber with ORA-01722. Truncation is toward zero:
  // 2.9 gives 2 and -1.7 gives -1.
  auto number = ArgNumber(value);
  if (!number) return std::nullopt;
  return static_cast<int64_t>(std::trunc(*number));
}

// NULL and empty arguments are skipped, so 'A' || NULL || 'B' is 'AB' and one NULL does not make
// the whole result NULL.
void Concat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  std::string& out = Scratch();
  // One buffer serves every argument because each text is appended before the next is read.
  char buf[64];
  for (int i = 0; i < argc; ++i) {
    std::string_view text;
    if (ArgText(argv[i], text, buf)) out.append(text);
  }
  ResultText(ctx, out);
}

// Positions and lengths count code points. They become byte offsets only after the range checks,
// since the offsets are what substr cuts by.
void Substr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  char buf[64];
  std::string_view text;
  if (!ArgText(argv[0], text, buf)) return sqlite3_result_null(ctx);
  auto pos = ArgInt(argv[1]);
  if (!pos) return sqlite3_result_null(ctx);
  std::optional<int64_t> len;
  if (argc > 2) {
    len = ArgInt(argv[2]);
    // A length that is given but NULL, zero or negative gives NULL, while a length left out means
    // up to the end.
    if (!len || *len < 1) return sqlite3_result_null(ctx);
  }
  const int64_t count = static_cast<int64_t>(CodePointCount(text));
  int64_t start = *pos == 0 ? 1 : *pos;
  // A negative position counts from the end: for 'ABCDE' and -2, 5 - 2 + 1 = 4, so the result
  // starts at 'D'.
  if (start < 0) start = count + start + 1;
  // A start beyond either end is not clamped: -6 on five characters becomes 0 and gives NULL. The
  // check also keeps start - 1 from being negative in the cast below.
  if (start < 1 || start > count) return sqlite3_result_null(ctx);
  const size_t from = CodePointOffset(text, static_cast<size_t>(start - 1));
  std::string_view rest = text.substr(from);
  // The length is measured from the start already cut. An offset past the end is the size of the
  // rest, so an overlong length takes what is left.
  if (len) rest = rest.substr(0, CodePointOffset(rest, static_cast<size_t>(*len)));
  ResultText(ctx, rest);
}

// Code-point index of every match is needed for INSTR; texts are short, so
// matches are found by bytes and converted.
void Instr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  char buf1[64], buf2[64];
  std::string_view text, sub;
  if (!ArgText(argv[0], text, buf1) || !ArgText(argv[1], sub, buf2)) return sqlite3_result_null(ctx);
  int64_t pos = 1, occurrence = 1;
  if (argc > 2) {
    auto p = ArgInt(argv[2]);
    if (!p) return sqlite3_result_null(ctx);
    pos = *p;
  }
  if (argc > 3) {
    auto o = ArgInt(argv[3]);
    if (!o) return sqlite3_result_null(ctx);
    occurrence = *o;
  }
  // Tested before the position, so an occurrence below 1 fails even when the position is 0.
  if (occurrence < 1) Fail("ORA-01428: argument '" + std::to_string(occurrence) + "' is out of range");
  if (pos == 0) return sqlite3_result_int(ctx, 0);
  const int64_t count = static_cast<int64_t>(CodePointCount(text));
  if (pos > 0) {
    if (pos > count) return sqlite3_result_int(ctx, 0);
    size_t from = CodePointOffset(text, static_cast<size_t>(pos - 1));
    while (true) {
      const size_t found = text.find(sub, from);
      if (found == std::string_view::npos) return sqlite3_result_int(ctx, 0);
      // The byte offset is turned back into a 1-based character position: in 'AÇB' the 'B' lies at
      // byte 3 with two characters before it, so the result is 3.
      if (--occurrence == 0)
        return sqlite3_result_int64(ctx, static_cast<int64_t>(CodePointCount(text.substr(0, found))) + 1);
      // The search resumes one character after the start of the match, not after its end, so
      // overlapping matches count: the third 'AA' in 'AAAA' is at 3. The loop below steps over the
      // remaining bytes of a multi-byte character.
      from = found + 1;
      while (from < text.size() && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80) ++from;
    }
  }
  // Negative position: search backwards, the match starting at or before it.
  const int64_t start = count + pos + 1;
  // For 'ABCABC', 'B' and -3 the start is 6 - 3 + 1 = 4, so the 'B' at 5 is passed over and the
  // result is 2.
  if (start < 1) return sqlite3_result_int(ctx, 0);
  size_t limit = CodePointOffset(text, static_cast<size_t>(start - 1));
  while (true) {
    const size_t found = text.rfind(sub, limit);
    if (found == std::string_view::npos) return sqlite3_result_int(ctx, 0);
    if (--occurrence == 0)
      return sqlite3_result_int64(ctx, static_cast<int64_t>(CodePointCount(text.substr(0, found))) + 1);
    // Must come before the subtraction: found is unsigned, and 0 - 1 would wrap to the largest
    // offset and restart the search from the end.
    if (found == 0) return sqlite3_result_int(ctx, 0);
    limit = found - 1;
  }
}

void Length(sqlite3_context* ctx, int, sqlite3_value** argv) {
  // a LOB is never NULL for being empty: LENGTH(EMPTY_CLOB()) is 0
  if (sqlite3_value_type(argv[0]) == SQLITE_BLOB && sqlite3_value_bytes(argv[0]) == 0)
    return sqlite3_result_int64(ctx, 0);
  // Past this point only NULL and empty text are refused. The count is of characters: 'ação' is 4
  // although it takes six bytes.
  char buf[64];
  std::string_view text;
  if (!ArgText(argv[0], text, buf)) return sqlite3_result_null(ctx);
  sqlite3_result_int64(ctx, static_cast<int64_t>(CodePointCount(text)));
}

void Replace(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  char buf1[64], buf2[64], buf3[64];
  std::string_view text, from, to;
  if (!ArgText(argv[0], text, buf1)) return sqlite3_result_null(ctx);
  // Nothing to search for leaves the text unchanged. The loop relies on it too: an empty search
  // text would match at every position without advancing.
  if (!ArgText(argv[1], from, buf2)) return ResultText(ctx, text);
  // The result is ignored on purpose: a replacement left out, NULL or empty keeps `to` empty, and
  // the matches are deleted.
  if (argc > 2) ArgText(argv[2], to, buf3);
  std::string& out = Scratch();
  size_t pos = 0;
  while (true) {
    const size_t found = text.find(from, pos);
    if (found == std::string_view::npos) break;
    out.append(text.substr(pos, found - pos));
    out.append(to);
    // Continues after the match, so matches don't overlap and inserted text is not searched again:
    // 'AAA' with 'AA' to 'B' gives 'BA'.
    pos = found + from.size();
  }
  out.append(text.substr(pos));
  ResultText(ctx, out);
}

void Translate(sqlite3_context* ctx, int, sqlite3_value** argv) {
  char buf1[64], buf2[64], buf3[64];
  std::string_view text, from, to;
  // An empty `to` gives NULL for the whole call; it does not delete the characters of `from`.
  if (!ArgText(argv[0], text, buf1) || !ArgText(argv[1], from, buf2) || !ArgText(argv[2], to, buf3))
    return sqlite3_result_null(ctx);
  std::string& out = Scratch();
  for (size_t pos = 0; pos < text.size();) {
    const size_t start = pos;
    // Moves pos past the character, so text between start and pos is its original bytes, copied as
    // they are when it has no mapping.
    const char32_t cp = NextCodePoint(text, pos);
    // Index of cp in `from` (first occurrence) -> the code point at that index in `to`.
    size_t index = 0, f = 0;
    bool mapped = false;
    while (f < from.size()) {
      if (NextCodePoint(from, f) == cp) {
        mapped = true;
        break;
      }
      ++index;
    }
    if (!mapped) {
      out.append(text.substr(start, pos - start));
      continue;
    }
    // A character of `from` with no partner in `to` gets the offset at the end of `to` and is
    // dropped: TRANSLATE('ABC', 'AB', 'X') gives 'XC'.
    size_t t = CodePointOffset(to, index);
    if (t < to.size()) AppendCodePoint(out, NextCodePoint(to, t));
  }
  ResultText(ctx, out);
}

// UPPER and LOWER share this loop and differ only in Map. Characters that Map leaves alone are
// encoded again unchanged.
template <char32_t (*Map)(char32_t)>
void ChangeCase(sqlite3_context* ctx, int, sqlite3_value** argv) {
  char buf[64];
  std::string_view text;
  if (!ArgText(argv[0], text, buf)) return sqlite3_result_null(ctx);
  std::string& out = Scratch();
  for (size_t pos = 0; pos < text.size();) AppendCodePoint(out, Map(NextCodePoint(text, pos)));
  ResultText(ctx, out);
}

template <bool kLeft>
void Pad(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  char buf1[64], buf3[64];
  std::string_view text, pad = " ";
  if (!ArgText(argv[0], text, buf1)) return sqlite3_result_null(ctx);
  auto width = ArgInt(argv[1]);
  if (!width || *width < 1) return sqlite3_result_null(ctx);
  if (argc > 2 && !ArgText(argv[2], pad, buf3)) return sqlite3_result_null(ctx);
  // The width is capped at 1,048,576 characters, so one call can't ask for unbounded memory.
  const size_t n = static_cast<size_t>(std::min<int64_t>(*width, 1 << 20));
  const size_t have = CodePointCount(text);
  // Text that is long enough is cut on the right in both directions: LPAD('ABCDE', 3) gives 'ABC'.
  if (have >= n) return ResultText(ctx, text.substr(0, CodePointOffset(text, n)));
  std::string& out = Scratch();
  if (!kLeft) out.append(text);
  const size_t pad_count = CodePointCount(pad);
  // Whole copies of the pad are added and the last one is cut to fit: LPAD('7', 6, 'ab') needs
  // five characters and gives 'ababa7'. The loop ends because an empty pad has already returned
  // NULL, so take is at least 1.
  for (size_t filled = 0; filled < n - have;) {
    const size_t take = std::min(pad_count, n - have - filled);
    out.append(pad.substr(0, CodePointOffset(pad, take)));
    filled += take;
  }
  if (kLeft) out.append(text);
  ResultText(ctx, out);
}

// Compares whole characters, so a byte shared by two accented letters is not taken for a match.
bool InSet(std::string_view set, char32_t cp) {
  for (size_t pos = 0; pos < set.size();)
    if (NextCodePoint(set, pos) == cp) return true;
  return false;
}

// Trims code points of `set` (default: blank) from the chosen ends.
template <bool kLeft, bool kRight>
void Trim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  char buf1[64], buf2[64];
  std::string_view text, set = " ";
  if (!ArgText(argv[0], text, buf1)) return sqlite3_result_null(ctx);
  // The second argument is a set of characters, not a prefix or suffix: LTRIM('xyxZ', 'xy') gives
  // 'Z'.
  if (argc > 1 && !ArgText(argv[1], set, buf2)) return sqlite3_result_null(ctx);
  size_t begin = 0, end = text.size();
  if (kLeft) {
    while (begin < end) {
      // Decoding advances its position, so a copy is used and begin moves only once the character
      // is known to be in the set.
      size_t next = begin;
      if (!InSet(set, NextCodePoint(text, next))) break;
      begin = next;
    }
  }
  if (kRight) {
    while (end > begin) {
      // Backs up over continuation bytes to the first byte of the last character, without crossing
      // what the left trim has removed.
      size_t start = end - 1;
      while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
      // start has to stay where it is to become the new end, so the decoder gets its own copy.
      size_t probe = start;
      if (!InSet(set, NextCodePoint(text, probe))) break;
      end = start;
    }
  }
  ResultText(ctx, text.substr(begin, end - begin));
}

// A maximum of -1 leaves the argument count of the concatenation open. The flag is true
// throughout: these results depend on the arguments alone.
constexpr FunctionDef kTextFunctions[] = {
    {"ora_concat", 0, -1, true, Guarded<Concat>},
    {"ora_substr", 2, 3, true, Guarded<Substr>},
    {"ora_instr", 2, 4, true, Guarded<Instr>},
    {"ora_length", 1, 1, true, Guarded<Length>},
    {"ora_replace", 2, 3, true, Guarded<Replace>},
    {"ora_translate", 3, 3, true, Guarded<Translate>},
    {"ora_upper", 1, 1, true, Guarded<ChangeCase<UpperCodePoint>>},
    {"ora_lower", 1, 1, true, Guarded<ChangeCase<LowerCodePoint>>},
    {"ora_lpad", 2, 3, true, Guarded<Pad<true>>},
    {"ora_rpad", 2, 3, true, Guarded<Pad<false>>},
    {"ora_trim", 1, 2, true, Guarded<Trim<true, true>>},
    {"ora_ltrim", 1, 2, true, Guarded<Trim<true, false>>},
    {"ora_rtrim", 1, 2, true, Guarded<Trim<false, true>>},
};

}  // namespace

void RegisterTextFunctions(SqliteConnection& conn) {
  RegisterFunctionTable(conn, kTextFunctions, std::size(kTextFunctions));
}

}  // namespace db::sqlite

// Text routines by code points: Length, Copy, Pos, Delete/Insert, trimming,
// case (ASCII for UpperCase, Latin-1 letters too for the Ansi* forms),
// comparisons, StringReplace and the small StrUtils helpers. Positions are
// 1-based code-point indexes; bytes that are not UTF-8 count as Latin-1.
#include <algorithm>

#include "platform/rtl/sysutils.h"
#include "platform/rtl/utf8.h"

namespace {

// Only a-z moves, by the fixed distance of 32 ('a' 97 to 'A' 65). Bytes of 0x80 and above pass
// unchanged, so the mapping can run byte by byte over UTF-8 without damaging a multi-byte
// character.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Maps every code point; an invalid byte stays one byte (its Latin-1 letter
// mapped in place) so that byte offsets survive the mapping.
template <typename Map>
std::string MapCodePoints(const std::string& s, Map map) {
  std::string out;
  out.reserve(s.size());
  for (size_t pos = 0; pos < s.size();) {
    const size_t start = pos;
    const char32_t cp = utf8::Next(s, pos);
    // A valid one-byte code point is below 0x80, so a single byte at or above 0x80 can only be the
    // Latin-1 fallback of utf8::Next.
    const bool invalid = pos - start == 1 && static_cast<unsigned char>(s[start]) >= 0x80;
    const char32_t mapped = map(cp);
    // The result must still fit one byte. 0xE7 becomes 0xC7, but 0xFF maps to 0x178, which does
    // not fit, so that byte is kept as it was.
    if (invalid) out += static_cast<char>(mapped <= 0xFF ? mapped : cp);
    else utf8::Append(out, mapped);
  }
  return out;
}

// Orders by unsigned byte value, so "é" sorts after "z" and no language collation applies. The
// result is reduced to -1, 0 or 1.
int Compare(const std::string& a, const std::string& b) {
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

char32_t AnsiUpperChar(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  // In Latin-1 the small letters 0xE0-0xFE lie 0x20 above their capitals; 0xF7 is the division
  // sign and is left alone. 0xDF (sharp s) is below the range and stays itself, having no single
  // capital in Latin-1.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  // The capital of 0xFF lies outside Latin-1, at 0x178. Both take two bytes in UTF-8, so the byte
  // length still holds, as StringReplace requires.
  if (c == 0xFF) return 0x178;
  return c;
}

char32_t AnsiLowerChar(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c == 0x178) return 0xFF;
  return c;
}

int Length(const std::string& s) { return static_cast<int>(utf8::Count(s)); }

// An index below 1 is raised to 1 without shortening the count: Copy("abc", 0, 2) gives "ab". An
// index past the end gives "", because ByteOffset stops at the text's size and substr accepts that
// position.
std::string Copy(const std::string& s, int index, int count) {
  if (index < 1) index = 1;
  if (count <= 0) return {};
  const size_t begin = utf8::ByteOffset(s, static_cast<size_t>(index) - 1);
  // The count is walked from `begin`, not from the start of the text. For "ação", index 2 and
  // count 2, begin is 1 and the two characters take 4 bytes, so end is 5 and the result is "çã".
  const size_t end = begin + utf8::ByteOffset(std::string_view(s).substr(begin), count);
  return s.substr(begin, end - begin);
}

std::string Copy(const std::string& s, int index) {
  if (index < 1) index = 1;
  return s.substr(utf8::ByteOffset(s, static_cast<size_t>(index) - 1));
}

// Searches bytes but takes and returns character positions. In "ação" the "o" is at byte 5, which
// is code-point index 3, so the result is 4. An empty `sub` or an offset outside the text gives 0.
int PosEx(const std::string& sub, const std::string& s, int offset) {
  if (sub.empty() || offset < 1) return 0;
  const size_t start = utf8::ByteOffset(s, static_cast<size_t>(offset) - 1);
  if (start >= s.size()) return 0;
  const size_t found = s.find(sub, start);
  if (found == std::string::npos) return 0;
  return static_cast<int>(utf8::IndexOfByte(s, found)) + 1;
}

int Pos(const std::string& sub, const std::string& s) { return PosEx(sub, s, 1); }
int AnsiPos(const std::string& sub, const std::string& s) { return PosEx(sub, s, 1); }

void Delete(std::string& s, int index, int count) {
  // Unlike Copy, an index below 1 is not raised to 1: the text stays as it is.
  if (index < 1 || count <= 0) return;
  const size_t begin = utf8::ByteOffset(s, static_cast<size_t>(index) - 1);
  if (begin >= s.size()) return;
  const size_t end = begin + utf8::ByteOffset(std::string_view(s).substr(begin), count);
  s.erase(begin, end - begin);
}

// The index is clamped at both ends: below 1 inserts in front, past the end appends.
void Insert(const std::string& sub, std::string& s, int index) {
  if (index < 1) index = 1;
  s.insert(utf8::ByteOffset(s, static_cast<size_t>(index) - 1), sub);
}

std::string TrimLeft(const std::string& s) {
  // Bytes are compared as unsigned; where char is signed, the bytes of accented letters would
  // otherwise be negative, count as below the blank and be cut off.
  size_t b = 0;
  while (b < s.size() && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  return s.substr(b);
}

std::string TrimRight(const std::string& s) {
  size_t e = s.size();
  while (e > 0 && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(0, e);
}

std::string Trim(const std::string& s) { return TrimLeft(TrimRight(s)); }

std::string UpperCase(const std::string& s) {
  std::string out = s;
  std::transform(out.begin(), out.end(), out.begin(), AsciiUpper);
  return out;
}

std::string LowerCase(const std::string& s) {
  std::string out = s;
  std::transform(out.begin(), out.end(), out.begin(), AsciiLower);
  return out;
}

std::string AnsiUpperCase(const std::string& s) { return MapCodePoints(s, AnsiUpperChar); }
std::string AnsiLowerCase(const std::string& s) { return MapCodePoints(s, AnsiLowerChar); }

int CompareStr(const std::string& a, const std::string& b) { return Compare(a, b); }
int CompareText(const std::string& a, const std::string& b) {
  // Folding to capitals also decides the order against the signs between "Z" and "a": "_" (0x5F)
  // sorts after every letter here, while folding to small letters would put it before them.
  return Compare(UpperCase(a), UpperCase(b));
}
bool SameText(const std::string& a, const std::string& b) {
  // ASCII folding keeps the length, so texts of different sizes are rejected before the two copies
  // are made.
  return a.size() == b.size() && UpperCase(a) == UpperCase(b);
}
int AnsiCompareText(const std::string& a, const std::string& b) {
  return Compare(AnsiUpperCase(a), AnsiUpperCase(b));
}
bool AnsiSameText(const std::string& a, const std::string& b) {
  // The mapping leaves the encoding as it is, so "é" stored as UTF-8 and "é" stored as one Latin-1
  // byte do not compare equal.
  return AnsiUpperCase(a) == AnsiUpperCase(b);
}

bool ContainsStr(const std::string& text, const std::string& sub) {
  // An empty `sub` counts as contained, whereas Pos returns 0 for it. The same holds for
  // ContainsText, StartsText and EndsText.
  return text.find(sub) != std::string::npos;
}
bool ContainsText(const std::string& text, const std::string& sub) {
  return AnsiUpperCase(text).find(AnsiUpperCase(sub)) != std::string::npos;
}
bool StartsText(const std::string& prefix, const std::string& text) {
  // Calling rfind with position 0 tests only the beginning of the text instead of searching all of
  // it.
  return AnsiUpperCase(text).rfind(AnsiUpperCase(prefix), 0) == 0;
}
bool EndsText(const std::string& suffix, const std::string& text) {
  const std::string t = AnsiUpperCase(text), x = AnsiUpperCase(suffix);
  // The size test must come first: the subtraction is unsigned and would wrap around for a suffix
  // longer than the text.
  return t.size() >= x.size() && t.compare(t.size() - x.size(), x.size(), x) == 0;
}

std::string LeftStr(const std::string& s, int count) { return Copy(s, 1, count); }
std::string RightStr(const std::string& s, int count) {
  const int len = Length(s);
  if (count >= len) return s;
  // For "ação" and count 2 the length is 4, so the copy starts at character 3 and gives "ão".
  return count <= 0 ? std::string() : Copy(s, len - count + 1);
}
std::string MidStr(const std::string& s, int start, int count) { return Copy(s, start, count); }

std::string StringOfChar(char32_t c, int count) {
  std::string one;
  utf8::Append(one, c);
  return DupeString(one, count);
}

std::string StringOfChar(const std::string& c, int count) {
  // Only the first character of `c` is repeated, with all its bytes; an empty `c` gives "".
  return DupeString(Copy(c, 1, 1), count);
}

// A count of zero or less gives "".
std::string DupeString(const std::string& s, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += s;
  return out;
}

std::string QuotedStr(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    out += c;
    if (c == '\'') out += '\'';
  }
  out += '\'';
  return out;
}

// Undoes QuotedStr when `quote` is the apostrophe. The text is unquoted only if the closing quote
// is its very last byte; in all other cases it comes back whole, quotes included.
std::string AnsiDequotedStr(const std::string& s, char quote) {
  if (s.size() < 2 || s.front() != quote) return s;
  std::string out;
  for (size_t i = 1; i < s.size(); ++i) {
    if (s[i] == quote) {
      // A doubled quote stands for one and does not close the text. Three quotes alone are
      // therefore an opening and a doubled one with no closing, and are returned unchanged.
      if (i + 1 < s.size() && s[i + 1] == quote) {
        out += quote, ++i;
        continue;
      }
      return i + 1 == s.size() ? out : s;  // text after the closing quote: not quoted
    }
    out += s[i];
  }
  return s;  // no closing quote
}

// Reverses code points, not bytes, so multi-byte characters stay whole. A combining accent ends up
// before its letter, and a stray Latin-1 byte comes out as two-byte UTF-8.
std::string ReverseString(const std::string& s) {
  std::vector<char32_t> cps = StringToCodePoints(s);
  std::reverse(cps.begin(), cps.end());
  return CodePointsToString(cps);
}

std::string StringReplace(const std::string& s, const std::string& old_pattern,
                          const std::string& new_pattern, TReplaceFlags flags) {
  if (old_pattern.empty()) return s;
  // Upper-casing keeps byte lengths, so offsets found in the upper-cased
  // copy are offsets in the original.
  const bool ignore_case = flags.Contains(rfIgnoreCase);
  const std::string hay = ignore_case ? AnsiUpperCase(s) : s;
  const std::string needle = ignore_case ? AnsiUpperCase(old_pattern) : old_pattern;
  std::string out;
  size_t from = 0;
  while (true) {
    const size_t found = hay.find(needle, from);
    if (found == std::string::npos) break;
    // The kept text is taken from `s`, not from `hay`, so its original case survives a search that
    // ignores case.
    out.append(s, from, found - from);
    out += new_pattern;
    // The search resumes after the match in the source, so inserted text is never searched again:
    // replacing "a" by "aa" ends. Matches do not overlap: "aaa" with "aa" replaced by "b" gives
    // "ba".
    from = found + needle.size();
    if (!flags.Contains(rfReplaceAll)) break;
  }
  out.append(s, from, std::string::npos);
  return out;
}

std::string ReplaceStr(const std::string& s, const std::string& from, const std::string& to) {
  return StringReplace(s, from, to, rfReplaceAll);
}
std::string ReplaceText(const std::string& s, const std::string& from, const std::string& to) {
  return StringReplace(s, from, to, {rfReplaceAll, rfIgnoreCase});
}

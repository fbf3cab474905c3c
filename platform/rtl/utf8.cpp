// UTF-8 walking for the run-time library: strict decoding (no overlongs, no
// surrogates, nothing past U+10FFFF) with the Latin-1 fallback for any byte
// that does not begin a valid sequence.
#include "platform/rtl/utf8.h"

namespace utf8 {

// `pos` must be below text.size(), as the first byte is read unchecked. Each call advances by at
// least one byte, so the loops built on it always end.
char32_t Next(std::string_view text, size_t& pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  size_t len = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    // The lead byte gives the length and the top bits; `min` is the smallest value that needs that
    // length. C3 A7 gives 3 shifted by 6 plus 0x27, which is 0xE7 ("ç").
    len = 2, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    len = 3, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    len = 4, cp = lead & 0x07, min = 0x10000;
  }
  // `len` is still 0 for a lone continuation byte or a lead of 0xF8 and above. The size test keeps
  // the loop from reading past the end of a truncated sequence.
  bool ok = len != 0 && pos + len <= text.size();
  for (size_t i = 1; ok && i < len; ++i) {
    const unsigned char c = byte(pos + i);
    if ((c & 0xC0) != 0x80) ok = false;
    cp = (cp << 6) | (c & 0x3F);
  }
  // C0 AF would decode to 0x2F, below the minimum of 0x80, and is refused as overlong.
  if (ok && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) {
    pos += len;
    return cp;
  }
  // Only the lead byte is consumed, so the bytes after it get their own chance: E9 41 reads as "é"
  // and then "A".
  ++pos;  // invalid: the byte stands for its Latin-1 character
  return lead;
}

void Append(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // U+20AC splits into 2, 0x02 and 0x2C, written as E2 82 AC.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

size_t Count(std::string_view text) {
  size_t n = 0;
  for (size_t pos = 0; pos < text.size(); ++n) Next(text, pos);
  return n;
}

// Walks from the start, so the cost grows with the index; calling it for each character of a long
// text is quadratic.
size_t ByteOffset(std::string_view text, size_t index) {
  size_t pos = 0;
  for (size_t i = 0; i < index && pos < text.size(); ++i) Next(text, pos);
  return pos;
}

// An offset inside a character counts that character as passed: offset 1 in "ç" gives 1, not 0.
size_t IndexOfByte(std::string_view text, size_t byte_offset) {
  size_t n = 0;
  for (size_t pos = 0; pos < byte_offset && pos < text.size(); ++n) Next(text, pos);
  return n;
}

}  // namespace utf8

std::vector<char32_t> StringToCodePoints(std::string_view text) {
  std::vector<char32_t> out;
  // The byte count is an upper bound for the code points, so the vector does not grow again.
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) out.push_back(utf8::Next(text, pos));
  return out;
}

// Not an exact inverse of StringToCodePoints for invalid input: a stray byte 0xE7 returns as the
// two bytes C3 A7.
std::string CodePointsToString(const std::vector<char32_t>& code_points) {
  std::string out;
  out.reserve(code_points.size());
  for (char32_t cp : code_points) utf8::Append(out, cp);
  return out;
}

std::string CodePointToString(char32_t cp) {
  std::string out;
  utf8::Append(out, cp);
  return out;
}

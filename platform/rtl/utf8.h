// UTF-8 code points for the text routines: decoding, encoding and the byte
// offsets of code points. Strings are UTF-8; a byte that does not start a valid
// sequence counts as one code point, the Latin-1 character of that byte
// (legacy data is Latin-1), so that no input ever fails to decode.
// Case mapping and searching live in sysutils; this file only walks bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace utf8 {

// Decodes the code point at `pos` and advances `pos` past it (1 to 4 bytes;
// 1 for an invalid byte, whose value is returned as the code point).
char32_t Next(std::string_view text, size_t& pos);

// Appends the UTF-8 encoding of `cp` (invalid values become U+FFFD).
void Append(std::string& out, char32_t cp);

// Number of code points.
size_t Count(std::string_view text);

// Byte offset of the code point with 0-based index `index`; text.size() when past the end.
size_t ByteOffset(std::string_view text, size_t index);

// Byte offset (from the text's start) -> 0-based code-point index.
size_t IndexOfByte(std::string_view text, size_t byte_offset);

}  // namespace utf8

// Code points of a text, and back.
std::vector<char32_t> StringToCodePoints(std::string_view text);
std::string CodePointsToString(const std::vector<char32_t>& code_points);
std::string CodePointToString(char32_t cp);

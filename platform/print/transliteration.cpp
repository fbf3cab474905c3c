// Transliteration for the printer: the dot-matrix printers take plain ASCII,
// so accented letters become their base letters and typographic marks their
// ASCII look-alikes, always one character for one so that columns hold.
// Control characters become blanks (no stray control code reaches the printer).
#include <utility>

#include "platform/print/rdprint.h"
#include "platform/rtl/utf8.h"

namespace {

char Latin1Letter(char32_t cp) {
  // U+00C0..U+00FF, one entry each.
  static constexpr char kUpper[] = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTs"  // C0..DF
                                   "aaaaaaaceeeeiiiidnooooo/ouuuuyty";  // E0..FF
  return kUpper[cp - 0xC0];
}

char Latin1Sign(char32_t cp) {
  // U+00A0..U+00BF.
  static constexpr char kSigns[] = " !cLoY|S\"ca\"--R-o+23'uP.,1o\"424?";
  return kSigns[cp - 0xA0];
}

struct Pair {
  char32_t cp;
  char ch;
};

// Latin Extended-A letters met in names, and the common typographic marks.
constexpr Pair kOthers[] = {
    {0x0100, 'A'}, {0x0101, 'a'}, {0x0102, 'A'}, {0x0103, 'a'}, {0x0104, 'A'}, {0x0105, 'a'},
    {0x0106, 'C'}, {0x0107, 'c'}, {0x010C, 'C'}, {0x010D, 'c'}, {0x010E, 'D'}, {0x010F, 'd'},
    {0x0110, 'D'}, {0x0111, 'd'}, {0x0112, 'E'}, {0x0113, 'e'}, {0x0118, 'E'}, {0x0119, 'e'},
    {0x011A, 'E'}, {0x011B, 'e'}, {0x011E, 'G'}, {0x011F, 'g'}, {0x0130, 'I'}, {0x0131, 'i'},
    {0x0141, 'L'}, {0x0142, 'l'}, {0x0143, 'N'}, {0x0144, 'n'}, {0x0147, 'N'}, {0x0148, 'n'},
    {0x0150, 'O'}, {0x0151, 'o'}, {0x0152, 'O'}, {0x0153, 'o'}, {0x0158, 'R'}, {0x0159, 'r'},
    {0x015A, 'S'}, {0x015B, 's'}, {0x015E, 'S'}, {0x015F, 's'}, {0x0160, 'S'}, {0x0161, 's'},
    {0x0162, 'T'}, {0x0163, 't'}, {0x0164, 'T'}, {0x0165, 't'}, {0x016E, 'U'}, {0x016F, 'u'},
    {0x0170, 'U'}, {0x0171, 'u'}, {0x0178, 'Y'}, {0x0179, 'Z'}, {0x017A, 'z'}, {0x017B, 'Z'},
    {0x017C, 'z'}, {0x017D, 'Z'}, {0x017E, 'z'}, {0x0192, 'f'},
    {0x2010, '-'}, {0x2011, '-'}, {0x2012, '-'}, {0x2013, '-'}, {0x2014, '-'}, {0x2015, '-'},
    {0x2018, '\''}, {0x2019, '\''}, {0x201A, ','}, {0x201B, '\''}, {0x201C, '"'}, {0x201D, '"'},
    {0x201E, '"'}, {0x2022, '*'}, {0x2026, '.'}, {0x2030, '%'}, {0x2039, '<'}, {0x203A, '>'},
    {0x20AC, 'E'}, {0x2122, 'T'}, {0x2212, '-'}, {0xFEFF, ' '},
};

char Translit(char32_t cp) {
  if (cp < 0x20 || cp == 0x7F) return ' ';
  if (cp < 0x7F) return static_cast<char>(cp);
  if (cp >= 0x80 && cp < 0xA0) return ' ';  // C1 controls
  if (cp >= 0xA0 && cp < 0xC0) return Latin1Sign(cp);
  if (cp >= 0xC0 && cp <= 0xFF) return Latin1Letter(cp);
  for (const Pair& p : kOthers)
    if (p.cp == cp) return p.ch;
  return '?';
}

}  // namespace

std::string TranslitForPrinter(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) out += Translit(utf8::Next(text, pos));
  return out;
}

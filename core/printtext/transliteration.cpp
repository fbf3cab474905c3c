// The two character tables of the print layouts: LimpaTextoImpressao, for the
// dot-matrix printers' character set, and RemoveAcentos, for plain letters.
// Each table maps a code point to one ASCII character; code points that a
// table does not list are copied unchanged (the printer table keeps "ü").
#include <unordered_map>
#include <vector>

#include "core/printtext/print_text.h"
#include "platform/rtl/utf8.h"

namespace {

struct Row {
  char output;
  std::vector<char32_t> inputs;  // code points
};

// Code points as the printers' table gives them, one row per output character.
const std::vector<Row> kPrinterRows = {
    {' ', {34, 39, 163, 164, 169, 172, 177, 182, 188, 189, 190, 191, 222, 247, 254, 8221, 8224, 8225}},
    {'A', {192, 193, 194, 195, 196, 197, 198}},
    {'C', {199}},
    {'D', {208}},
    {'E', {200, 201, 202, 203}},
    {'I', {161, 204, 205, 206, 207}},
    {'N', {209}},
    {'O', {210, 211, 212, 213, 214, 216}},
    {'R', {338}},
    {'S', {339, 352}},
    {'U', {217, 218, 219}},
    {'Y', {221, 376}},
    {'Z', {381}},
    {'a', {166, 170, 224, 225, 226, 227, 228, 229, 230}},
    {'b', {223}},
    {'c', {162, 231}},
    {'e', {232, 233, 234, 235}},
    {'f', {402}},
    {'i', {236, 237, 238, 239}},
    {'n', {241}},
    {'o', {167, 176, 186, 242, 243, 244, 245, 246, 248}},
    {'u', {181, 249, 250, 251}},
    {'y', {165, 253, 255}},
    {'z', {382}},
    {'2', {178}},
    {'3', {179}},
};

// À Á Â Ã Ä, Ç, È É Ê Ë, Ì Í Î Ï, Ñ, Ò Ó Ô Õ Ö, Ù Ú Û Ü and their small letters.
const std::vector<Row> kAccentRows = {
    {'A', {192, 193, 194, 195, 196}},
    {'C', {199}},
    {'E', {200, 201, 202, 203}},
    {'I', {204, 205, 206, 207}},
    {'N', {209}},
    {'O', {210, 211, 212, 213, 214}},
    {'U', {217, 218, 219, 220}},
    {'a', {224, 225, 226, 227, 228}},
    {'c', {231}},
    {'e', {232, 233, 234, 235}},
    {'i', {236, 237, 238, 239}},
    {'n', {241}},
    {'o', {242, 243, 244, 245, 246}},
    {'u', {249, 250, 251, 252}},
};

using CharMap = std::unordered_map<char32_t, char>;

CharMap BuildMap(const std::vector<Row>& rows) {
  CharMap map;
  for (const Row& row : rows)
    for (char32_t cp : row.inputs) map.emplace(cp, row.output);
  return map;
}

// Code points the map does not list are copied as they are.
std::string MapText(const std::string& text, const CharMap& map) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t start = pos;
    const char32_t cp = utf8::Next(text, pos);
    const auto found = map.find(cp);
    if (found != map.end())
      out += found->second;
    else if (pos - start == 1 && cp >= 0x80)
      utf8::Append(out, cp);  // a stray Latin-1 byte becomes its proper character
    else
      out.append(text, start, pos - start);
  }
  return out;
}

}  // namespace

std::string LimpaTextoImpressao(const std::string& Texto) {
  static const CharMap map = BuildMap(kPrinterRows);
  return MapText(Texto, map);
}

std::string RemoveAcentos(const std::string& Texto) {
  static const CharMap map = BuildMap(kAccentRows);
  return MapText(Texto, map);
}

// CNPJ and CPF formatting: digits kept, read as a whole number (leading zeros
// go), written back with leading zeros to the document's width and cut into
// its groups; digits past the pattern are dropped. The number is handled as
// text, so no length of digits overflows.
#include "core/dbhelpers/documents.h"

#include <initializer_list>

#include "core/printtext/print_text.h"
#include "platform/rtl/exceptions.h"

namespace {

// Separators placed after each group: "" ends the pattern.
struct Group {
  size_t width;
  const char* separator;
};

std::string Formata(std::string& text, size_t width, std::initializer_list<Group> groups) {
  std::string digits = SomenteNumeros(text);
  if (digits.empty()) throw EConvertError("'' não é um valor inteiro válido");
  const size_t significant = digits.find_first_not_of('0');
  digits = significant == std::string::npos ? "0" : digits.substr(significant);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  std::string out;
  size_t pos = 0;
  for (const Group& g : groups) {
    out += digits.substr(pos, g.width);
    out += g.separator;
    pos += g.width;
  }
  text = out;
  return out;
}

}  // namespace

std::string FormataCNPJ(std::string& CNPJ) {
  return Formata(CNPJ, 14, {{2, "."}, {3, "."}, {3, "/"}, {4, "-"}, {2, ""}});
}

std::string FormataCPF(std::string& CPF) {
  return Formata(CPF, 11, {{3, "."}, {3, "."}, {3, "-"}, {2, ""}});
}

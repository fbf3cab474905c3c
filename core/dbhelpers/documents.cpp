// CNPJ and CPF formatting: an alphanumeric CNPJ is cut into its groups as it
// stands; otherwise digits kept, read as a whole number (leading zeros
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

namespace {

// The alphanumeric CNPJ (letters in the first twelve places, issued since July
// 2026): fourteen characters once the mask's ". / -" are gone, at least one of
// them a capital letter, the last two digits. Empty when the text is not one.
std::string CaracteresCNPJAlfanumerico(const std::string& text) {
  std::string chars;
  bool letter = false;
  for (char c : text) {
    if (c == '.' || c == '/' || c == '-') continue;
    const bool digit = c >= '0' && c <= '9';
    if (!digit && !(c >= 'A' && c <= 'Z')) return {};
    letter = letter || !digit;
    chars.push_back(c);
  }
  if (chars.size() != 14 || !letter) return {};
  if (chars[12] < '0' || chars[12] > '9' || chars[13] < '0' || chars[13] > '9') return {};
  return chars;
}

}  // namespace

std::string FormataCNPJ(std::string& CNPJ) {
  const std::string alfanumerico = CaracteresCNPJAlfanumerico(CNPJ);
  if (!alfanumerico.empty()) {
    CNPJ = alfanumerico.substr(0, 2) + "." + alfanumerico.substr(2, 3) + "." + alfanumerico.substr(5, 3) +
           "/" + alfanumerico.substr(8, 4) + "-" + alfanumerico.substr(12, 2);
    return CNPJ;
  }
  return Formata(CNPJ, 14, {{2, "."}, {3, "."}, {3, "/"}, {4, "-"}, {2, ""}});
}

std::string FormataCPF(std::string& CPF) {
  return Formata(CPF, 11, {{3, "."}, {3, "."}, {3, "-"}, {2, ""}});
}

std::string DocumentoNormalizado(const std::string& documento) {
  std::string out;
  for (char c : documento) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) out.push_back(c);
  }
  return out;
}

std::string DocumentoNormalizadoSql(const std::string& coluna) {
  return "REPLACE(REPLACE(REPLACE(REPLACE(UPPER(" + coluna + "), '.', ''), '/', ''), '-', ''), ' ', '')";
}

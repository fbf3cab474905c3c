// Stand-ins of fiscal stored code: the accounting-inconsistency package
// KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL and the document check KORVA_MAT.CNPJ.
// The online accounting itself is outside this stand-in: GRAVA_INCONSISTENCIA
// keeps whatever rows are already in the table (nothing here records new ones).
#include <string>

#include "dbside/stored/stored_code.h"

namespace dbside {
namespace {

// The characters of the document without the mask's punctuation (". / -");
// empty when it holds anything else: a blank, a lower-case letter, a symbol.
std::string Characters(const std::string& text) {
  std::string d;
  for (char c : text) {
    if (c == '.' || c == '/' || c == '-') continue;
    const bool digit = c >= '0' && c <= '9', letter = c >= 'A' && c <= 'Z';
    if (!digit && !letter) return {};
    d.push_back(c);
  }
  return d;
}

bool Digits(const std::string& d, size_t from) {
  return d.find_first_not_of("0123456789", from) == std::string::npos;
}

// Modulo-11 check digit over `d` with the given weights (left to right); each
// character counts by its code less 48, so digits by their value and the
// letters of the alphanumeric CNPJ from 17 ("A") on.
int CheckDigit(const std::string& d, const int* weights, size_t count) {
  int sum = 0;
  for (size_t k = 0; k < count; ++k) sum += (d[k] - '0') * weights[k];
  const int rest = sum % 11;
  return rest < 2 ? 0 : 11 - rest;
}

bool AllSame(const std::string& d) { return d.find_first_not_of(d[0]) == std::string::npos; }

// Letters only in the first twelve positions; the two check digits are digits.
bool ValidCnpj(const std::string& d) {
  static const int kFirst[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  static const int kSecond[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  if (!Digits(d, 12)) return false;
  return CheckDigit(d, kFirst, 12) == d[12] - '0' && CheckDigit(d, kSecond, 13) == d[13] - '0';
}

bool ValidCpf(const std::string& d) {
  static const int kFirst[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
  static const int kSecond[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
  if (!Digits(d, 0)) return false;
  return CheckDigit(d, kFirst, 9) == d[9] - '0' && CheckDigit(d, kSecond, 10) == d[10] - '0';
}

}  // namespace

std::string ValidaCnpjCpf(const std::string& document) {
  const std::string d = Characters(document);
  // A run of one digit passes the arithmetic but is no real document.
  if (d.empty() || AllSame(d)) return "N";
  if (d.size() == 14) return ValidCnpj(d) ? "S" : "N";
  if (d.size() == 11) return ValidCpf(d) ? "S" : "N";
  return "N";
}

void RegisterFiscalCode(db::Connection& connection) {
  connection.RegisterRoutine({"KORVA_MAT.CNPJ", 1, false, db::ColumnKind::Text,
                              [](db::Connection&, const std::vector<Variant>& args) {
                                if (args[0].IsNull()) return Variant("N");
                                return Variant(ValidaCnpjCpf(args[0].AsString()));
                              }});
  // Keeps the rows already recorded; see the file header.
  connection.RegisterRoutine({"KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", 0,
                              true, db::ColumnKind::Unknown,
                              [](db::Connection&, const std::vector<Variant>&) {
                                return Variant::Null();
                              }});
  // Clears the inconsistencies once the user has seen them.
  connection.RegisterRoutine({"KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", 0,
                              true, db::ColumnKind::Unknown,
                              [](db::Connection& c, const std::vector<Variant>&) {
                                c.Execute("DELETE FROM \"KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO\"",
                                          {});
                                return Variant::Null();
                              }});
}

}  // namespace dbside

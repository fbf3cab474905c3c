// Stand-in of KORVA.VALIDA_PIS(pis): 1 when the PIS/PASEP number (11 digits,
// its punctuation ignored) carries the right check digit, else 0.
#include "dbside/stored/stored_code.h"

namespace dbside {

// Skips dots, hyphens, slashes and blanks wherever they stand; any other character makes the
// number invalid.
bool PisValido(const std::string& pis) {
  std::string digitos;
  for (char c : pis) {
    if (c >= '0' && c <= '9')
      digitos += c;
    else if (c != '.' && c != '-' && c != '/' && c != ' ')
      return false;
  }
  // The fixed indexes below, up to digitos[10], rely on this length.
  if (digitos.size() != 11) return false;
  static const int kPesos[] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  int soma = 0;
  // For 10000000008 the sum is 1*3 = 3, the rest 3 and the expected last digit 11 - 3 = 8, so it
  // is valid.
  for (int k = 0; k < 10; ++k) soma += (digitos[k] - '0') * kPesos[k];
  const int resto = soma % 11;
  return (resto < 2 ? 0 : 11 - resto) == digitos[10] - '0';
}

void RegisterPis(db::Connection& connection) {
  connection.RegisterRoutine({"KORVA.VALIDA_PIS", 1, false, db::ColumnKind::Number,
                              [](db::Connection&, const std::vector<Variant>& args) {
                                // The null test comes first, so a null argument gives 0 without
                                // being read as text.
                                return Variant(!args[0].IsNull() && PisValido(args[0].AsString()) ? 1.0 : 0.0);
                              }});
}

}  // namespace dbside

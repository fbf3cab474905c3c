// Stand-ins of the registry's stored code: KORVA_VEN.PKG_ENTIDADE.PA_CALCULAR_DV_11_A (modulo-11 check digit of
// a foreign registration) and KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS (how
// many accounts hang below an accounting account).
#include <string>

#include "dbside/stored/stored_code.h"

namespace dbside {

// Keeps the ASCII digits in their order and drops everything else, so "12.345-6" gives "123456"; a
// text without digits gives an empty string.
std::string SoNumero(const std::string& text) {
  std::string d;
  for (char c : text)
    if (c >= '0' && c <= '9') d.push_back(c);
  return d;
}

// Expects digits only, as SoNumero returns them, because each character is turned into a number
// unchecked. For "12345" the sum is 5*2 + 4*3 + 3*4 + 2*5 + 1*6 = 50, the rest 6 and the result
// "5".
std::string DigitoVerificador11(const std::string& digits) {
  // Weights 2, 3, ... 9, 2, ... from the right; 11 - rest, 10 and 11 giving 0.
  int sum = 0, weight = 2;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    sum += (*it - '0') * weight;
    weight = weight == 9 ? 2 : weight + 1;
  }
  // The subtraction gives 1 to 11; rests 1 and 0 give 10 and 11, which do not fit in one digit.
  const int digit = 11 - sum % 11;
  return std::to_string(digit >= 10 ? 0 : digit);
}

void RegisterEntityFunctions(db::Connection& connection) {
  connection.RegisterRoutine({"KORVA_VEN.PKG_ENTIDADE.PA_CALCULAR_DV_11_A", 1, false,
                              db::ColumnKind::Text,
                              [](db::Connection&, const std::vector<Variant>& args) {
                                if (args[0].IsNull()) return Variant::Null();
                                return Variant(DigitoVerificador11(SoNumero(args[0].AsString())));
                              }});
  connection.RegisterRoutine(
      {"KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", 1, false, db::ColumnKind::Number,
       [](db::Connection& c, const std::vector<Variant>& args) {
         if (args[0].IsNull()) return Variant(0.0);
         // Counts direct children only: accounts further down name another parent.
         auto rows = c.Query(
             "SELECT COUNT(*) FROM \"KORVA_FIS.CONTA_CONTABIL\" WHERE \"CODIGO_CONTA_PAI\" = ?1",
             {NumberArgument(args[0])});
         return Variant(rows.rows.empty() ? 0.0 : rows.rows[0][0].AsFloat());
       }});
}

}  // namespace dbside

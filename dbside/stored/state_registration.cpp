// Stand-in of KORVA.FORMATA_RG_INSCRICAO(inscricao, tipo_pessoa, uf): the
// customer's state registration (or identity number) as the fiscal forms
// print it. Only the masks of the states the demo data uses are known here;
// any other registration comes back trimmed, and "ISENTO" stays as it is.
#include <string>

#include "dbside/stored/stored_code.h"
#include "platform/rtl/sysutils.h"

namespace dbside {
namespace {

std::string Digits(const std::string& text) {
  std::string d;
  for (char c : text)
    if (c >= '0' && c <= '9') d.push_back(c);
  return d;
}

// The mask of a company's registration by state: '9' takes the next digit.
const char* MascaraEstado(const std::string& uf, size_t digitos) {
  if ((uf == "GO" || uf == "TO" || uf == "MT" || uf == "AM") && digitos == 9) return "99.999.999-9";
  if (uf == "SP" && digitos == 12) return "999.999.999.999";
  return nullptr;
}

}  // namespace

std::string FormataRgInscricao(const std::string& inscricao, const std::string& tipo_pessoa,
                               const std::string& uf) {
  const std::string texto = Trim(inscricao);
  const std::string digitos = Digits(texto);
  if (tipo_pessoa != "J" || digitos.empty() || digitos.size() != texto.size()) return texto;
  const char* mascara = MascaraEstado(UpperCase(Trim(uf)), digitos.size());
  if (mascara == nullptr) return texto;
  std::string saida;
  size_t k = 0;
  for (const char* m = mascara; *m; ++m) saida.push_back(*m == '9' ? digitos[k++] : *m);
  return saida;
}

void RegisterStateRegistration(db::Connection& connection) {
  connection.RegisterRoutine({"KORVA.FORMATA_RG_INSCRICAO", 3, false, db::ColumnKind::Text,
                              [](db::Connection&, const std::vector<Variant>& args) {
                                if (args[0].IsNull()) return Variant::Null();
                                const auto text = [](const Variant& v) {
                                  return v.IsNull() ? std::string() : v.AsString();
                                };
                                return Variant(FormataRgInscricao(text(args[0]), text(args[1]),
                                                                  text(args[2])));
                              }});
}

}  // namespace dbside

// CPF check digits: modulo 11 over the first nine digits with weights 10..2,
// then over ten with 11..2; a rest below 2 gives 0. Only digits and the mask's
// punctuation ". -" may stand in the text.
#include "registry/entities/documentos.h"

std::string SoDigitosCPF(const std::string& texto) {
  std::string d;
  for (char c : texto)
    if (c >= '0' && c <= '9') d.push_back(c);
  return d;
}

bool CPFDigitosRepetidos(const std::string& digitos) {
  return digitos.size() == 11 && digitos.find_first_not_of(digitos[0]) == std::string::npos;
}

bool CPFValido(const std::string& texto) {
  for (char c : texto)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-')) return false;
  const std::string d = SoDigitosCPF(texto);
  if (d.size() != 11) return false;
  auto digito = [&](size_t n) {
    int soma = 0;
    for (size_t k = 0; k < n; ++k) soma += (d[k] - '0') * static_cast<int>(n + 1 - k);
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
  };
  return digito(9) == d[9] - '0' && digito(10) == d[10] - '0';
}

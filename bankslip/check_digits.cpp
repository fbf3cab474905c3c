/*
 * Cleans text and fits it to fixed widths, lays values out under edit masks, and computes check
 * digits and the due-date factor. The functions keep no changing state between calls.
 * FormatarTexto reduces text to one ASCII byte per character before it measures and cuts, and
 * AjustaDigitos is the same path with a zero fill. The check-digit functions turn characters into
 * numbers through ValorDigito; the two modulo 11 variants share one weighted sum and differ only
 * in how they turn the remainder into a digit.
 */
#include "bankslip/check_digits.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/rtl/sysutils.h"
#include "platform/rtl/utf8.h"

namespace {

// The plain letter of an accented capital, or a blank.
char LetraSemAcento(char32_t c) {
  switch (c) {
    case U'À': case U'Á': case U'Â': case U'Ã': case U'Ä': return 'A';
    case U'Ç': return 'C';
    case U'È': case U'É': case U'Ê': case U'Ë': return 'E';
    case U'Ì': case U'Í': case U'Î': case U'Ï': return 'I';
    case U'Ñ': return 'N';
    case U'Ò': case U'Ó': case U'Ô': case U'Õ': case U'Ö': return 'O';
    case U'Ù': case U'Ú': case U'Û': case U'Ü': return 'U';
    default: return ' ';
  }
}

bool DigitoOuLetra(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

int SomaModulo11(const std::string& digitos, int peso_maximo) {
  int soma = 0;
  int peso = 2;
  for (auto it = digitos.rbegin(); it != digitos.rend(); ++it) {
    soma += ValorDigito(*it) * peso;
    // With a maximum of 9 the ninth digit from the right gets weight 2 again. A maximum of 2 or
    // less leaves the weight at 2 throughout.
    peso = peso >= peso_maximo ? 2 : peso + 1;
  }
  return soma;
}

}  // namespace

int ValorDigito(char c) {
  if (c < '0' || c > '9') return static_cast<int>(StrToInt(std::string(1, c)));
  return c - '0';
}

std::string FormatarTexto(const std::string& texto, int largura, bool alinhar_esquerda,
                          const std::string& preenchimento) {
  char fill = preenchimento.size() == 1 && DigitoOuLetra(preenchimento[0]) ? preenchimento[0] : ' ';
  std::string limpo;
  for (char32_t c : StringToCodePoints(Trim(AnsiUpperCase(texto)))) {
    // A question mark is sent to LetraSemAcento as well and so becomes a blank. Each code point
    // adds exactly one byte, so the widths below count characters and a cut cannot split one.
    if (c >= 32 && c <= 126 && c != '?')
      limpo += static_cast<char>(c);
    else
      limpo += LetraSemAcento(c);
  }
  int tamanho = static_cast<int>(limpo.size());
  std::string fills(largura > tamanho ? largura - tamanho : 0, fill);
  std::string resultado;
  // "São José" at width 5 gives "SAO J" aligned left and " JOSE" aligned right.
  if (alinhar_esquerda)
    resultado = limpo.substr(0, largura < 0 ? 0 : largura) + fills;
  else
    resultado = fills + (tamanho > largura ? limpo.substr(tamanho - largura) : limpo);
  // The text is already in upper case here; this raises a fill given as a small letter.
  return UpperCase(resultado);
}

std::string AjustaDigitos(const std::string& texto, int largura) {
  return FormatarTexto(texto, largura, false, "0");
}

std::string AplicarMascara(const std::string& mascara, const std::string& valor) {
  std::string m = mascara;
  size_t secao = m.find(';');
  if (secao != std::string::npos) m.erase(secao);
  bool brancos_antes = !m.empty() && m[0] == '!';
  if (brancos_antes) m.erase(0, 1);
  // The layout: for each output character, a literal or a position (0).
  std::string literais;
  std::string posicao;
  for (size_t i = 0; i < m.size(); ++i) {
    if (m[i] == '\\' && i + 1 < m.size()) {
      literais += m[++i];
      posicao += 'L';
    } else if (m[i] == '0' || m[i] == '9' || m[i] == '#') {
      literais += ' ';
      posicao += 'P';
    } else {
      literais += m[i];
      posicao += 'L';
    }
  }
  std::vector<char32_t> chars = StringToCodePoints(valor);
  size_t posicoes = std::count(posicao.begin(), posicao.end(), 'P');
  // Positions without a character stay blank, and surplus characters are dropped from the end, or
  // from the start after "!". Mask "00.00" with "123" gives "12.3 "; mask "!00.00" gives " 1.23".
  std::vector<char32_t> ajustado(posicoes, U' ');
  if (brancos_antes) {
    size_t n = std::min(posicoes, chars.size());
    std::copy(chars.end() - n, chars.end(), ajustado.end() - n);
  } else {
    size_t n = std::min(posicoes, chars.size());
    std::copy(chars.begin(), chars.begin() + n, ajustado.begin());
  }
  std::string saida;
  size_t k = 0;
  for (size_t i = 0; i < posicao.size(); ++i) {
    if (posicao[i] == 'P')
      utf8::Append(saida, ajustado[k++]);
    else
      saida += literais[i];
  }
  return saida;
}

std::string RemoverZerosEsquerda(const std::string& texto) {
  size_t i = texto.find_first_of("-123456789");
  return i == std::string::npos ? std::string() : texto.substr(i);
}

std::string CalcularModulo10(const std::string& digitos) {
  int soma = 0;
  int fator = 2;
  for (auto it = digitos.rbegin(); it != digitos.rend(); ++it) {
    int produto = ValorDigito(*it) * fator;
    // A product is at most 18, so tens plus units is its digit sum. For "1987": 14 gives 5, then
    // 8, 18 gives 9, then 1; the sum 23 yields digit 7.
    soma += produto / 10 + produto % 10;
    fator = fator == 2 ? 1 : 2;
  }
  int digito = 10 - soma % 10;
  return std::to_string(digito == 10 ? 0 : digito);
}

std::string CalcularModulo11(const std::string& digitos, int peso_maximo, bool resto) {
  int r = SomaModulo11(digitos, peso_maximo) % 11;
  if (resto) return std::to_string(r);
  int digito = 11 - r;
  return std::to_string(digito > 9 ? 0 : digito);
}

std::string CalcularModulo11Peso9(const std::string& digitos) {
  return CalcularModulo11(digitos, 9, false);
}

// Without `resto` the result differs from CalcularModulo11 only at remainder 0, since remainder 1
// gives 0 in both.
std::string CalcularModulo11Alternativo(const std::string& digitos, int peso_maximo, bool resto) {
  int r = SomaModulo11(digitos, peso_maximo) % 11;
  if (resto) return std::to_string(r);
  if (r == 0) return "1";
  if (r == 1) return "0";
  return std::to_string(11 - r);
}

std::string CalcularDigitoPesos1973(const std::string& digitos) {
  static constexpr int kPesos[] = {0, 1, 9, 7, 3, 1, 9, 7, 3, 1, 9, 7, 3, 1, 9, 7, 3, 1, 9, 7, 3};
  int soma = 0;
  // The first digit has weight 0 but must still be a digit. Characters after the 21st are not even
  // looked at.
  for (size_t i = 0; i < digitos.size() && i < std::size(kPesos); ++i)
    soma += ValorDigito(digitos[i]) * kPesos[i];
  return std::to_string(soma % 10);
}

std::string CalcularFatorVencimento(TDateTime vencimento) {
  static const TDateTime kDataBase = EncodeDate(1997, 10, 7);
  int64_t dias = Trunc(vencimento - kDataBase);
  if (dias < 0)
    throw Exception("A data de vencimento " + (vencimento == 0 ? std::string("(vazia)") : DateToStr(vencimento)) +
                    " não tem fator de vencimento: o código de barras conta os dias a partir de 07/10/1997");
  // The four digits run out on 22 February 2025: the factor then starts again
  // at 1000, and so every 9000 days.
  if (dias > 9999) dias = (dias - 10000) % 9000 + 1000;
  // Day 10000 gives 1000, day 18999 gives 9999 and day 19000 gives 1000 again. The text is not
  // padded: 7 October 1997 itself gives "0".
  return std::to_string(dias);
}

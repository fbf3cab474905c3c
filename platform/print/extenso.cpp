// Amounts in Brazilian Portuguese words. Groups of three digits are read one
// by one ("cento e vinte e três mil"); "e" joins the last group when it is
// below a hundred or a round hundred ("mil e cem", "mil cento e dez"); a
// round million takes "de" before the unit ("um milhão de reais").
#include "platform/print/extenso.h"

#include <cmath>

#include "platform/rtl/exceptions.h"

namespace {

const char* const kUnits[] = {"zero",  "um",       "dois",    "três",     "quatro",
                              "cinco", "seis",     "sete",    "oito",     "nove",
                              "dez",   "onze",     "doze",    "treze",    "quatorze",
                              "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const char* const kTens[] = {"",        "",          "vinte",   "trinta",  "quarenta",
                             "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const char* const kHundreds[] = {"",           "cento",      "duzentos", "trezentos",
                                 "quatrocentos", "quinhentos", "seiscentos", "setecentos",
                                 "oitocentos", "novecentos"};

// 1 .. 999.
std::string Group(int n) {
  if (n == 100) return "cem";
  std::string out;
  int h = n / 100, rest = n % 100;
  if (h) out = kHundreds[h];
  if (rest) {
    if (!out.empty()) out += " e ";
    if (rest < 20) {
      out += kUnits[rest];
    } else {
      out += kTens[rest / 10];
      if (rest % 10) out += std::string(" e ") + kUnits[rest % 10];
    }
  }
  return out;
}

struct Scale {
  const char* singular;
  const char* plural;
};
// Index 0: units; 1: thousands ("mil", never "um mil"); 2 and up: -ão / -ões.
const Scale kScales[] = {{"", ""},
                         {"mil", "mil"},
                         {"milhão", "milhões"},
                         {"bilhão", "bilhões"},
                         {"trilhão", "trilhões"}};

const long long kLimit = 1000000000000000LL;  // a quadrillion

}  // namespace

std::string NumeroPorExtenso(long long n) {
  if (n < 0 || n >= kLimit) throw EConvertError("Valor fora do limite para o extenso");
  if (n == 0) return kUnits[0];
  int groups[5] = {};
  for (int i = 0; i < 5; ++i, n /= 1000) groups[i] = static_cast<int>(n % 1000);
  int last = 0;  // lowest non-zero group: the one "e" may join
  while (groups[last] == 0) ++last;
  std::string out;
  for (int i = 4; i >= 0; --i) {
    int g = groups[i];
    if (!g) continue;
    std::string words;
    if (i == 1 && g == 1) {
      words = "mil";
    } else {
      words = Group(g);
      if (i >= 1) words += std::string(" ") + (g == 1 ? kScales[i].singular : kScales[i].plural);
    }
    if (!out.empty()) out += (i == last && (g < 100 || g % 100 == 0)) ? " e " : " ";
    out += words;
  }
  return out;
}

std::string TExtenso::Text() const {
  if (!std::isfinite(Value)) throw EConvertError("Valor inválido para o extenso");
  double magnitude = std::fabs(Value);
  if (magnitude * 100.0 >= static_cast<double>(kLimit) * 100.0)
    throw EConvertError("Valor fora do limite para o extenso");
  long long cents_total = std::llround(magnitude * 100.0);
  long long whole = cents_total / 100;
  int cents = static_cast<int>(cents_total % 100);
  if (whole >= kLimit) throw EConvertError("Valor fora do limite para o extenso");
  std::string sign = (cents_total > 0 && Value < 0) ? "menos " : "";

  if (!Currency) {
    std::string out = NumeroPorExtenso(whole);
    if (cents)
      out += " e " + NumeroPorExtenso(cents) + (cents == 1 ? " centésimo" : " centésimos");
    return sign + out;
  }

  std::string out;
  if (whole > 0 || cents == 0) {
    out = NumeroPorExtenso(whole);
    // "um milhão de reais": a whole in round millions takes "de".
    if (whole >= 1000000 && whole % 1000000 == 0) out += " de";
    out += " " + (whole == 1 ? MoedaSingular : MoedaPlural);
  }
  if (cents) {
    if (!out.empty()) out += " e ";
    out += NumeroPorExtenso(cents) + " " + (cents == 1 ? CentavosSingular : CentavosPlural);
  }
  return sign + out;
}

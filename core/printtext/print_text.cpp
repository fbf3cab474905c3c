// Alignment, trimming, repetition and conversion routines of the print layouts.
// Widths count code points so that an accented letter takes one column, as on
// the printed page. The transliteration tables live in transliteration.cpp.
// Texts are never cut here: a value wider than its field is the layout's concern.
#include "core/printtext/print_text.h"

#include <array>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/utf8.h"

namespace {

int CodePointCount(const std::string& text) { return static_cast<int>(utf8::Count(text)); }

const std::array<const char*, 12> kMeses = {"Janeiro", "Fevereiro", "Março",    "Abril",
                                            "Maio",    "Junho",     "Julho",    "Agosto",
                                            "Setembro", "Outubro",  "Novembro", "Dezembro"};

}  // namespace

std::string SomenteNumeros(const std::string& Texto) {
  std::string out;
  for (char c : Texto)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

std::string AlinhaDireita(const std::string& Texto, int Tamanho) {
  return CompletaEspacosEsquerda(TiraBrancos(Texto), Tamanho);
}

std::string AlinhaEsquerda(const std::string& Texto, int Tamanho) {
  std::string t = TiraBrancos(Texto);
  const int missing = Tamanho - CodePointCount(t);
  return missing > 0 ? t + Espacos(missing) : t;
}

std::string CompletaEspacosEsquerda(const std::string& Texto, int Tamanho) {
  const int missing = Tamanho - CodePointCount(Texto);
  return missing > 0 ? Espacos(missing) + Texto : Texto;
}

std::string TiraBrancos(const std::string& Texto) {
  return TiraBrancosEsquerda(TiraBrancosDireita(Texto));
}

std::string TiraBrancosEsquerda(const std::string& Texto) {
  const size_t first = Texto.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : Texto.substr(first);
}

std::string TiraBrancosDireita(const std::string& Texto) {
  const size_t last = Texto.find_last_not_of(' ');
  return last == std::string::npos ? std::string() : Texto.substr(0, last + 1);
}

std::string ReplicaCaractere(char32_t Caractere, int Quantidade) {
  std::string one;
  utf8::Append(one, Caractere);
  return ReplicaTexto(one, Quantidade);
}

std::string ReplicaTexto(const std::string& Texto, int Quantidade) {
  std::string out;
  if (Quantidade <= 0) return out;
  out.reserve(Texto.size() * static_cast<size_t>(Quantidade));
  for (int i = 0; i < Quantidade; ++i) out += Texto;
  return out;
}

std::string Espacos(int Quantidade) {
  return Quantidade > 0 ? std::string(static_cast<size_t>(Quantidade), ' ') : std::string();
}

std::string MesPorExtenso(int Mes) {
  if (Mes < 1 || Mes > 12) throw Exception("Mês inválido: " + std::to_string(Mes));
  return kMeses[static_cast<size_t>(Mes - 1)];
}

TDataHoraDecomposta DecompoeDataHora(TDateTime Data) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
  DecodeDateTime(Data, year, month, day, hour, minute, second, msec);
  TDataHoraDecomposta parts;
  parts.Ano = static_cast<uint16_t>(year);
  parts.Mes = static_cast<uint16_t>(month);
  parts.Dia = static_cast<uint16_t>(day);
  parts.Hora = static_cast<uint16_t>(hour);
  parts.Minuto = static_cast<uint16_t>(minute);
  parts.Segundo = static_cast<uint16_t>(second);
  parts.Milissegundo = static_cast<uint16_t>(msec);
  return parts;
}

std::string TrocaCaractere(const std::string& Texto, char32_t De, char32_t Para) {
  std::string out;
  out.reserve(Texto.size());
  size_t pos = 0;
  while (pos < Texto.size()) {
    const size_t start = pos;
    const char32_t cp = utf8::Next(Texto, pos);
    if (cp == De)
      utf8::Append(out, Para);
    else
      out.append(Texto, start, pos - start);
  }
  return out;
}

// The documents group thousands with dots and mark decimals with a comma: the
// dots go, and the rest converts under the system's decimal comma.
double TextoParaValor(const std::string& Texto, double Padrao) {
  std::string digits;
  digits.reserve(Texto.size());
  for (char c : Texto)
    if (c != '.') digits += c;
  double value = 0;
  return TryStrToFloat(digits, value) ? value : Padrao;
}

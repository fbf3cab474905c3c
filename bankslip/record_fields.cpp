/*
 * Turns named values into fixed-width records and reads such records back, with the field table as
 * the source of order, position and width. Going out, MontaRegistro walks the table and has
 * ValorDoCampo write each given value, and ArquivoDasLinhas encodes the finished lines. Coming in,
 * LinhasDoArquivo decodes the file's bytes and a TLinhaRetorno cuts fields out of one line. Texts
 * are UTF-8 in between, so positions are counted on code points and not on bytes. Bad data ends in
 * an Exception whose message is written for the user.
 */
#include "bankslip/record_fields.h"

#include <algorithm>
#include <cstdint>

#include "bankslip/check_digits.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/utf8.h"

namespace {

// Windows 1252 at 0x80 to 0x9F (0 where the code page has no character).
constexpr char32_t kCp1252Alto[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Outside 0x80 to 0x9F the code page agrees with the first 256 Unicode code points, so the byte is
// its own answer: 0xE7 gives U+00E7, while 0x80 gives U+20AC from the table. A byte with no
// character also comes back as its own number.
char32_t DeCp1252(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0 && kCp1252Alto[byte - 0x80] != 0) return kCp1252Alto[byte - 0x80];
  return byte;
}

// Each code point gives exactly one byte, with '?' for one the code page lacks, so a record keeps
// its width and its later fields keep their positions.
char ParaCp1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (int i = 0; i < 32; ++i)
    if (kCp1252Alto[i] == c && c != 0) return static_cast<char>(0x80 + i);
  return '?';
}

// An empty text is not digits; the number readers rely on this, since std::stoll and std::stoi
// throw on an empty text.
bool SoDigitos(const std::string& texto) {
  return !texto.empty() && std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Drops separators: "01310-100" becomes "01310100".
std::string SoOsDigitos(const std::string& texto) {
  std::string d;
  for (char c : texto)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

// The range is inclusive: start 10 and width 5 give "posições 10 a 14", hence the minus one.
std::string Posicoes(const TCampoRegistro& c) {
  return c.largura == 1 ? "posição " + std::to_string(c.inicio)
                        : "posições " + std::to_string(c.inicio) + " a " + std::to_string(c.inicio + c.largura - 1);
}

// A whole number that must fit its field.
std::string NumeroQueCabe(const TCampoRegistro& c, const std::string& digitos, const std::string& titulo) {
  // A sign or a blank is refused here as well as an excess of digits. The check must come before
  // the padding, whose unsigned subtraction would wrap for a text wider than the field; with width
  // 5, "42" becomes "00042".
  if (!SoDigitos(digitos) || static_cast<int>(digitos.size()) > c.largura)
    throw Exception("Não é possível gerar o arquivo remessa: o campo " + std::string(c.nome) + " (" + Posicoes(c) +
                    ") " + titulo + " não cabe em " + std::to_string(c.largura) + " dígitos: " + digitos);
  return std::string(c.largura - digitos.size(), '0') + digitos;
}

// The field's form, not the value's kind, decides which part of the value is read. A Valor field
// therefore needs a TValorCampo made from a Currency and a date or hour field one made by
// TValorCampo::Data; another kind would be read as a default zero.
std::string ValorDoCampo(const TCampoRegistro& c, const TValorCampo& v, const std::string& titulo) {
  switch (c.forma) {
    case TFormaCampo::Texto: return FormatarTexto(v.Texto(), c.largura, true, " ");
    case TFormaCampo::Numero: return FormatarTexto(v.Texto(), c.largura, false, "0");
    case TFormaCampo::DireitaBrancos: return FormatarTexto(v.Texto(), c.largura, false, " ");
    case TFormaCampo::Contagem: return NumeroQueCabe(c, v.Texto(), titulo);
    case TFormaCampo::Valor: {
      const int64_t centavos = v.Valor().RoundedCents();
      // Tested apart from the width so that a negative amount gets its own message; NumeroQueCabe
      // would only see the minus sign as a non-digit. An amount of 12,34 in a field of 10 is
      // written "0000001234".
      if (centavos < 0)
        throw Exception("Não é possível gerar o arquivo remessa: o campo " + std::string(c.nome) + " (" +
                        Posicoes(c) + ") " + titulo + " é negativo: " + v.Valor().ToText());
      return NumeroQueCabe(c, std::to_string(centavos), titulo);
    }
    // Only the missing date is special here; a real date falls through to the plain form below, so
    // both forms write it alike.
    case TFormaCampo::Data6OuZeros:
      if (v.DataHora() == 0) return std::string(6, '0');
      [[fallthrough]];
    case TFormaCampo::Data6: return FormatDateTime("ddmmyy", v.DataHora());
    case TFormaCampo::Data8OuZeros:
      if (v.DataHora() == 0) return std::string(8, '0');
      [[fallthrough]];
    case TFormaCampo::Data8: return FormatDateTime("ddmmyyyy", v.DataHora());
    case TFormaCampo::Hora6: return FormatDateTime("hhnnss", v.DataHora());
    case TFormaCampo::CEP: return AjustaDigitos(SoOsDigitos(v.Texto()), c.largura);
    case TFormaCampo::Fixo:
    case TFormaCampo::Brancos:
    case TFormaCampo::Zeros: break;
  }
  // Reached for the forms that MontaRegistro writes itself and does not send here.
  return {};
}

// Must agree with the branches of MontaRegistro: a new form that needs no value has to be added in
// both places.
bool TomaValor(TFormaCampo forma) {
  return forma != TFormaCampo::Fixo && forma != TFormaCampo::Brancos && forma != TFormaCampo::Zeros;
}

}  // namespace

// The order of `valores` does not matter, because the table sets the order. Fields are simply
// appended and `inicio` is not consulted, so positions are right only for a table without gaps, as
// CobreRegistro checks. If a name is given twice, the first value is used.
std::string MontaRegistro(TTabelaRegistro tabela, const TValoresRegistro& valores, const std::string& titulo) {
  std::string registro;
  size_t usados = 0;
  for (const TCampoRegistro& c : tabela) {
    if (c.forma == TFormaCampo::Fixo) {
      registro += c.fixo;
    } else if (c.forma == TFormaCampo::Brancos) {
      registro += std::string(c.largura, ' ');
    } else if (c.forma == TFormaCampo::Zeros) {
      registro += std::string(c.largura, '0');
    } else {
      auto v = std::find_if(valores.begin(), valores.end(), [&](const auto& par) { return par.first == c.nome; });
      if (v == valores.end()) throw Exception(std::string("Campo sem valor no registro: ") + c.nome);
      ++usados;
      registro += ValorDoCampo(c, v->second, titulo);
    }
  }
  // Equal counts skip the search. With two fields taking values and three values given, 2 differs
  // from 3 and the loop looks for the stray name; naming a Fixo, Brancos or Zeros field counts as
  // unknown too.
  if (usados != valores.size()) {
    for (const auto& par : valores) {
      bool achou = std::any_of(tabela.begin(), tabela.end(),
                               [&](const TCampoRegistro& c) { return TomaValor(c.forma) && par.first == c.nome; });
      if (!achou) throw Exception("Campo desconhecido no registro: " + std::string(par.first));
    }
  }
  return registro;
}

// An accented letter takes two bytes in UTF-8 but one position in the record, so the line is split
// into code points before any field is cut.
TLinhaRetorno::TLinhaRetorno(TTabelaRegistro tabela, const std::string& linha, int numero)
    : tabela_(tabela), linha_(StringToCodePoints(linha)), numero_(numero) {}

void TLinhaRetorno::Recusa(const std::string& motivo) const {
  throw Exception("Arquivo retorno, linha " + std::to_string(numero_) + ": " + motivo);
}

// An unknown name means that the calling code and the table disagree, not that the file is bad, so
// the message carries no line number.
const TCampoRegistro& TLinhaRetorno::Campo(std::string_view nome) const {
  for (const TCampoRegistro& c : tabela_)
    if (nome == c.nome) return c;
  throw Exception("Campo desconhecido no registro: " + std::string(nome));
}

std::string TLinhaRetorno::Texto(std::string_view campo) const {
  const TCampoRegistro& c = Campo(campo);
  const size_t inicio = static_cast<size_t>(c.inicio - 1);
  // Must come before the iterators are moved, which would otherwise pass the end of the line. A
  // field at 77 with width 4 starts at index 76 and needs 80 characters.
  if (inicio + c.largura > linha_.size()) Recusa("o registro termina antes do campo " + std::string(c.nome));
  return CodePointsToString(std::vector<char32_t>(linha_.begin() + inicio, linha_.begin() + inicio + c.largura));
}

std::string TLinhaRetorno::TextoAparado(std::string_view campo) const { return Trim(Texto(campo)); }

// With `aparado`, " 12 " reads as 12, but a field of blanks trims to nothing and is still refused.
// The message quotes the field untrimmed, so the user sees what the file holds.
long long TLinhaRetorno::Inteiro(std::string_view campo, bool aparado) const {
  const std::string texto = aparado ? TextoAparado(campo) : Texto(campo);
  if (!SoDigitos(texto)) {
    const TCampoRegistro& c = Campo(campo);
    Recusa("o campo " + std::string(c.nome) + " (" + Posicoes(c) + ") deve ter só dígitos e tem \"" + Texto(campo) +
           "\"");
  }
  return std::stoll(texto);
}

Currency TLinhaRetorno::Valor(std::string_view campo, bool aparado) const {
  return Currency::FromCents(Inteiro(campo, aparado));
}

TDateTime TLinhaRetorno::Data(std::string_view campo, bool opcional) const {
  const std::string texto = Texto(campo);
  // Only an optional field may be empty; for a required one, zeros go on to the checks below and
  // are refused as a date.
  if (opcional && (Trim(texto).empty() || texto.find_first_not_of('0') == std::string::npos)) return 0;
  const TCampoRegistro& c = Campo(campo);
  if (!SoDigitos(texto) || (texto.size() != 6 && texto.size() != 8))
    Recusa("o campo " + std::string(c.nome) + " (" + Posicoes(c) + ") deve ser uma data e tem \"" + texto + "\"");
  // The year is whatever follows the first four digits, two or four of them: "25121999" gives 25,
  // 12 and 1999.
  const int dia = std::stoi(texto.substr(0, 2));
  const int mes = std::stoi(texto.substr(2, 2));
  int ano = std::stoi(texto.substr(4));
  // Two-digit years 00-79 are 2000-2079 and 80-99 are 1980-1999: a file of
  // the 2070s keeps its own decade.
  if (texto.size() == 6) ano += ano >= 80 ? 1900 : 2000;
  // Digits alone do not make a date: "310224" passes the checks above and is refused here, as
  // February has no day 31.
  TDateTime data = 0;
  if (!TryEncodeDate(ano, mes, dia, data))
    Recusa("o campo " + std::string(c.nome) + " (" + Posicoes(c) + ") não é uma data válida: \"" + texto + "\"");
  return data;
}

// Blank lines between records are kept, so that an index plus one remains the line number quoted
// in refusals.
std::vector<std::string> LinhasDoArquivo(const std::string& bytes) {
  std::vector<std::string> linhas;
  std::string linha;
  bool aberta = false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char b = bytes[i];
    if (b == '\r' || b == '\n') {
      linhas.push_back(linha);
      linha.clear();
      aberta = false;
      // Takes CR LF as one ending; otherwise each pair would add an empty line and shift the
      // numbers of the lines after it.
      if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      utf8::Append(linha, DeCp1252(static_cast<unsigned char>(b)));
      aberta = true;
    }
  }
  // Keeps a last line that has no line ending.
  if (aberta) linhas.push_back(linha);
  while (!linhas.empty() && linhas.back().empty()) linhas.pop_back();
  return linhas;
}

std::string ArquivoDasLinhas(const std::vector<std::string>& linhas) {
  std::string bytes;
  for (const std::string& linha : linhas) {
    for (char32_t c : StringToCodePoints(linha)) bytes += ParaCp1252(c);
    bytes += "\r\n";
  }
  return bytes;
}

// An empty line between records is refused too, as its length is zero.
void ConfereTamanhoLinhas(const std::vector<std::string>& linhas, int tamanho) {
  for (size_t i = 0; i < linhas.size(); ++i) {
    const int n = Length(linhas[i]);
    if (n != tamanho)
      throw Exception("Arquivo retorno, linha " + std::to_string(i + 1) + ": o registro tem " + std::to_string(n) +
                      " caracteres e os registros deste arquivo têm " + std::to_string(tamanho));
  }
}

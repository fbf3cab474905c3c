/*
 * Holds the run-time side of the contracts: conversion between XML text and enumeration, dateTime,
 * decimal and document values, and the freeing of what a contract owns. The dateTime and decimal
 * readers parse into locals and store the result only at the end, so a failed read leaves the old
 * value in place. Freeing is driven by the contract's descriptor and must be started from the
 * derived class's destructor, while its members still exist. The base destructor then reports to
 * the one global observer, if set.
 */
#include "platform/soap/remotable.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/net/xml.h"
#include "platform/soap/xml_text.h"

namespace {

// Shared by every contract in the process; null means nobody is told.
TObservadorDestruicao g_observador = nullptr;

bool Digito(char c) { return c >= '0' && c <= '9'; }

// `n` digits at `pos` as a number; false when they are not all digits.
bool LeNumero(std::string_view texto, size_t pos, size_t n, int& valor) {
  // The length test comes first, so the loop never reads past the end. On failure `valor` may hold
  // a partial number and must not be used.
  if (pos + n > texto.size()) return false;
  valor = 0;
  for (size_t i = pos; i < pos + n; ++i) {
    if (!Digito(texto[i])) return false;
    valor = valor * 10 + (texto[i] - '0');
  }
  return true;
}

[[noreturn]] void DataHoraInvalida(std::string_view texto) {
  throw EConvertError("'" + std::string(texto) + "' não é uma data e hora XML válida");
}

}  // namespace

std::string_view IdentificadorEnumeracao(const TEnumInfo& info, int32_t ordinal) {
  // The sign is tested before the cast, which would turn a negative ordinal into a huge unsigned
  // number. The view returned points at the descriptor's own string, so nothing is allocated.
  if (ordinal < 0 || static_cast<size_t>(ordinal) >= info.quantidade)
    throw EConvertError("Ordinal " + std::to_string(ordinal) + " fora da enumeração " + info.nome);
  return info.identificadores[ordinal];
}

std::optional<int32_t> OrdinalEnumeracao(const TEnumInfo& info, std::string_view identificador) {
  // The comparison is exact, and if an identifier were listed twice the lowest ordinal would win.
  for (size_t i = 0; i < info.quantidade; ++i)
    if (identificador == info.identificadores[i]) return static_cast<int32_t>(i);
  return std::nullopt;
}

TXSDateTime::~TXSDateTime() = default;

void TXSDateTime::XSToNative(std::string_view texto) {
  TXSDateTime lido;
  // The size test must stay first: it makes the fixed positions up to 18 readable for the rest of
  // the chain. The fraction and the zone, both optional, start at position 19.
  if (texto.size() < 19 || !LeNumero(texto, 0, 4, lido.Year) || texto[4] != '-' ||
      !LeNumero(texto, 5, 2, lido.Month) || texto[7] != '-' || !LeNumero(texto, 8, 2, lido.Day) ||
      texto[10] != 'T' || !LeNumero(texto, 11, 2, lido.Hour) || texto[13] != ':' ||
      !LeNumero(texto, 14, 2, lido.Minute) || texto[16] != ':' ||
      !LeNumero(texto, 17, 2, lido.Second))
    DataHoraInvalida(texto);
  size_t pos = 19;
  if (pos < texto.size() && texto[pos] == '.') {
    size_t fim = ++pos;
    while (fim < texto.size() && Digito(texto[fim])) ++fim;
    // A point with no digit after it is refused.
    if (fim == pos) DataHoraInvalida(texto);
    // Milliseconds: the first three fractional digits, the rest cut.
    int escala = 100;
    // The scale runs 100, 10, 1 and then 0, which ends the loop: ".5" gives 500 and ".1239" gives
    // 123.
    for (size_t i = pos; i < fim && escala > 0; ++i, escala /= 10)
      lido.Millisecond += (texto[i] - '0') * escala;
    pos = fim;
  }
  if (pos < texto.size()) {
    if (texto[pos] == 'Z' && pos + 1 == texto.size()) {
      // Zero means UTC, which differs from leaving the offset unset, a time without a zone.
      lido.offset_minutos = 0;
    } else {
      int horas = 0, minutos = 0;
      // The exact length is checked before the characters after the sign are read, which also
      // refuses trailing text. "-03:00" ends up as -(3 * 60 + 0) = -180.
      if ((texto[pos] != '+' && texto[pos] != '-') || pos + 6 != texto.size() ||
          !LeNumero(texto, pos + 1, 2, horas) || texto[pos + 3] != ':' ||
          !LeNumero(texto, pos + 4, 2, minutos) || horas > 14 || minutos > 59)
        DataHoraInvalida(texto);
      lido.offset_minutos = (texto[pos] == '-' ? -1 : 1) * (horas * 60 + minutos);
    }
  }
  static const int kDiasMes[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool bissexto =
      (lido.Year % 4 == 0 && lido.Year % 100 != 0) || lido.Year % 400 == 0;
  // The month is checked before it indexes the table. The table allows 29 days in February, so the
  // leap test is what refuses 2023-02-29 and 1900-02-29 but lets 2000-02-29 through.
  if (lido.Year < 1 || lido.Month < 1 || lido.Month > 12 || lido.Day < 1 ||
      lido.Day > kDiasMes[lido.Month - 1] || (lido.Month == 2 && lido.Day == 29 && !bissexto) ||
      lido.Hour > 23 || lido.Minute > 59 || lido.Second > 59)
    DataHoraInvalida(texto);
  Year = lido.Year, Month = lido.Month, Day = lido.Day, Hour = lido.Hour;
  Minute = lido.Minute, Second = lido.Second, Millisecond = lido.Millisecond;
  offset_minutos = lido.offset_minutos;
}

std::string TXSDateTime::NativeToXS() const {
  char texto[40];
  int n = std::snprintf(texto, sizeof texto, "%04d-%02d-%02dT%02d:%02d:%02d", Year, Month, Day,
                        Hour, Minute, Second);
  if (Millisecond != 0)
    n += std::snprintf(texto + n, sizeof texto - n, ".%03d", Millisecond);
  if (offset_minutos) {
    if (*offset_minutos == 0) {
      std::snprintf(texto + n, sizeof texto - n, "Z");
    } else {
      // The sign is taken apart first because the division would lose it for offsets under an
      // hour: -30 gives 0 hours and 30 minutes, and must come out as "-00:30".
      const int m = *offset_minutos < 0 ? -*offset_minutos : *offset_minutos;
      std::snprintf(texto + n, sizeof texto - n, "%c%02d:%02d", *offset_minutos < 0 ? '-' : '+',
                    m / 60, m % 60);
    }
  }
  return texto;
}

TXSDecimal::~TXSDecimal() = default;

void TXSDecimal::XSToNative(std::string_view texto) {
  size_t pos = 0;
  bool negativo = false;
  if (pos < texto.size() && (texto[pos] == '+' || texto[pos] == '-'))
    negativo = texto[pos++] == '-';
  std::string digitos;
  int casas = 0;
  bool ponto = false;
  for (; pos < texto.size(); ++pos) {
    if (Digito(texto[pos])) {
      digitos += texto[pos];
      if (ponto) ++casas;
    } else if (texto[pos] == '.' && !ponto) {
      ponto = true;
    } else {
      // Clearing the digits sends a stray character, or a second point, to the same error as a
      // text with no digits at all.
      digitos.clear();
      break;
    }
  }
  if (digitos.empty())
    throw EConvertError("'" + std::string(texto) + "' não é um número decimal XML válido");
  // Canonical form: no trailing fractional zeros, no leading zeros, no -0.
  while (casas > 0 && digitos.back() == '0') digitos.pop_back(), --casas;
  // Leading zeros are removed from the integer part only, so the fractional digits keep their
  // places. "-007.50" collects "00750" with 2 decimals, is trimmed to "0075" with 1, and ends as
  // "75" with 1, that is -7.5. "0.05" ends as "05" with 2 decimals, its integer part empty.
  const size_t primeiro = digitos.find_first_not_of('0');
  const size_t inteiros = digitos.size() - casas;
  digitos.erase(0, std::min(primeiro == std::string::npos ? digitos.size() : primeiro, inteiros));
  if (digitos.empty()) digitos = "0";
  // A zero value drops its sign, so "-0.00" is stored as plain 0.
  negativo_ = negativo && digitos.find_first_not_of('0') != std::string::npos;
  digitos_ = digitos;
  casas_ = casas;
}

std::string TXSDecimal::DecimalString() const {
  std::string inteiros = digitos_.substr(0, digitos_.size() - casas_);
  // Values below one are stored without an integer digit, so the zero before the point is put back
  // here.
  if (inteiros.empty()) inteiros = "0";
  std::string texto = (negativo_ ? "-" : "") + inteiros;
  if (casas_ > 0) texto += "." + digitos_.substr(digitos_.size() - casas_);
  return texto;
}

struct IXMLDocument::Documento {
  xmlDoc* doc = nullptr;
  // libxml2 accepts null here, so a holder whose parse failed is destroyed without harm.
  ~Documento() { xmlFreeDoc(doc); }
};

IXMLDocument IXMLDocument::LoadFromXML(const std::string& texto) {
  // Checked by the platform's reader first: well-formed, no DTD.
  TXMLDocumento::Le(texto);
  auto documento = std::make_shared<Documento>();
  // Blank nodes are dropped on reading, so indentation between elements does not reach the text
  // that XML() returns.
  documento->doc = xmlReadMemory(texto.data(), static_cast<int>(texto.size()), nullptr, nullptr,
                                 XML_PARSE_NONET | XML_PARSE_NOBLANKS);
  if (!documento->doc) throw EXMLError("Documento XML inválido");
  IXMLDocument resultado;
  resultado.documento_ = std::move(documento);
  return resultado;
}

std::string IXMLDocument::XML() const {
  if (!documento_) return {};
  return TextoElementoXML(documento_->doc, xmlDocGetRootElement(documento_->doc));
}

std::string TextoElementoXML(xmlDoc* doc, xmlNode* no) {
  xmlBuffer* buffer = xmlBufferCreate();
  // Only the node is dumped, unindented, which is why no XML declaration appears. The buffer keeps
  // its own memory, so the text is copied out before it is freed.
  xmlNodeDump(buffer, doc, no, 0, 0);
  std::string texto(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                    static_cast<size_t>(xmlBufferLength(buffer)));
  xmlBufferFree(buffer);
  return texto;
}

TRemotable::TRemotable(const TContratoInfo& info)
    : info_(&info),
      especificados_(info.Declarado().quantidade_campos, false) {}

TRemotable::~TRemotable() {
  // The derived part is already gone by now, so the observer can rely only on what the base holds,
  // such as Info() and the Specified flags.
  if (g_observador) g_observador(*this);
}

bool TRemotable::Especificado(size_t indice) const { return especificados_.at(indice); }

// Runs two passes, so that every listed contract goes before any single object field. Each slot
// deletes what it holds, so an object must sit in one slot only. Slots are left null and lists
// empty, so a second call finds nothing to free. Lists of plain values and enumerations are
// skipped because their own destructors release them.
void TRemotable::LiberaPropriedades() {
  const TContratoInfo& info = info_->Declarado();
  const TCampoInfo* campos = info.campos;
  for (size_t i = 0; i < info.quantidade_campos; ++i) {
    const TCampoInfo& campo = campos[i];
    if (campo.tipo != TTipoCampo::Lista ||
        static_cast<const TArrayInfo*>(campo.tipo_info)->elemento != TTipoCampo::Contrato)
      continue;
    auto& itens = static_cast<TListaContratosBase*>(campo.membro(*this))->Itens();
    for (TRemotable*& item : itens) {
      TRemotable* liberado = item;
      // The slot is cleared before the delete, so the list never shows a dangling pointer while
      // the element's destructor and the observer run.
      item = nullptr;
      delete liberado;
    }
    itens.clear();
  }
  for (size_t i = 0; i < info.quantidade_campos; ++i) {
    const TCampoInfo& campo = campos[i];
    void* membro = campo.membro(*this);
    if (campo.tipo == TTipoCampo::Contrato) {
      TRemotable* objeto = std::exchange(*static_cast<TRemotable**>(membro), nullptr);
      delete objeto;
    } else if (campo.tipo == TTipoCampo::DateTime) {
      delete std::exchange(*static_cast<TXSDateTime**>(membro), nullptr);
    } else if (campo.tipo == TTipoCampo::Decimal) {
      delete std::exchange(*static_cast<TXSDecimal**>(membro), nullptr);
    }
  }
}

void DefineObservadorDestruicao(TObservadorDestruicao observador) { g_observador = observador; }

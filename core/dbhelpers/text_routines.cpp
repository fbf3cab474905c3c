// Pure text helpers of the plug-in core: month names, replacement without
// re-scanning, line joining, e-mail address checks, IIf and the temporary
// folder. Lengths and positions count code points. Nothing here reads the
// database; an address check never raises, it answers false.
#include "core/dbhelpers/text_routines.h"

#include "core/printtext/print_text.h"
#include "platform/rtl/private_folder.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/utf8.h"

std::string NomeDoMes(int Mes) { return MesPorExtenso(Mes); }

std::string SubstituiTexto(const std::string& Texto, const std::string& Procura,
                           const std::string& Substitui) {
  if (Procura.empty()) return Texto;
  std::string out;
  out.reserve(Texto.size());
  size_t from = 0;
  for (size_t found = Texto.find(Procura); found != std::string::npos;
       found = Texto.find(Procura, from)) {
    out.append(Texto, from, found - from);
    out += Substitui;
    from = found + Procura.size();
  }
  out.append(Texto, from, std::string::npos);
  return out;
}

// Lines split as a string list splits its text: CR LF is one break, a lone CR
// or LF is one too, and a break at the very end opens no further line.
std::string JuntaLinhas(const std::string& Texto) {
  std::string joined;
  size_t pos = 0;
  while (pos < Texto.size()) {
    const size_t end = Texto.find_first_of("\r\n", pos);
    const size_t stop = end == std::string::npos ? Texto.size() : end;
    joined += Trim(Texto.substr(pos, stop - pos));
    joined += ' ';
    pos = stop;
    if (pos < Texto.size() && Texto[pos] == '\r') ++pos;
    if (pos < Texto.size() && Texto[pos] == '\n') ++pos;
  }
  return Trim(joined);
}

bool CaracteresValidosEmail(const std::string& Texto) {
  for (unsigned char c : Texto) {
    const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                    c == '_' || c == '.' || c == '-';
    if (!ok) return false;  // also every byte of a non-ASCII character
  }
  return true;
}

bool EmailValido(const std::string& Email) {
  if (Trim(Email).empty()) return true;
  const size_t at = Email.find('@');
  if (at == std::string::npos) return false;
  const std::string local = Email.substr(0, at);
  const std::string domain = Email.substr(at + 1);
  const size_t domain_length = utf8::Count(domain);
  if (local.empty() || domain_length < 5) return false;
  const size_t dot = domain.find('.');
  if (dot == std::string::npos) return false;
  // 1-based position of the first dot, in characters; it may not be one of the last two.
  const size_t dot_position = utf8::IndexOfByte(domain, dot) + 1;
  if (dot_position > domain_length - 2) return false;
  return CaracteresValidosEmail(local) && CaracteresValidosEmail(domain);
}

Variant IIf(const Variant& Condicao, const Variant& SeVerdadeiro, const Variant& SeFalso) {
  return Condicao.AsBoolean() ? SeVerdadeiro : SeFalso;
}

std::string PastaTemporaria() { return TemporaryFolder(); }

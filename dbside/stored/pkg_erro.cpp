// Stand-in of KORVA.PKG_ERRO.MENSAGEM_ERRO: turns a raw database message into
// the wording the error form shows. The known Oracle codes are a table; stored
// code's own errors (ORA-20000..ORA-20999) show their text; anything else is
// returned unchanged, so no message is ever lost.
#include <cctype>
#include <string>

#include "dbside/stored/stored_code.h"

namespace dbside {
namespace {

// How the detail of a message is taken from the raw text.
enum class Detail {
  Parenthesised,  // the text between the first "(" after the code and the next ")", quotes dropped
  OwnText,        // the text after "ORA-2xxxx: " up to the end of its line
};

struct Wording {
  const char* code;         // "ORA-00001"; "ORA-20" matches the whole user range
  Detail detail;
  const char* with_detail;  // "%" stands for the detail
  const char* without_detail;
};

const Wording kWordings[] = {
    {"ORA-00001", Detail::Parenthesised,
     "Registro duplicado. Já existe um registro com estes dados (%).",
     "Registro duplicado. Já existe um registro com estes dados."},
    {"ORA-02291", Detail::Parenthesised,
     "Registro pai não encontrado. Verifique os códigos informados (%).",
     "Registro pai não encontrado. Verifique os códigos informados."},
    {"ORA-02292", Detail::Parenthesised,
     "Este registro possui dependentes e não pode ser excluído (%).",
     "Este registro possui dependentes e não pode ser excluído."},
    {"ORA-01400", Detail::Parenthesised, "Campo obrigatório não informado: %.",
     "Campo obrigatório não informado."},
    {"ORA-20", Detail::OwnText, "%", nullptr},
};

bool IsDigits(const std::string& s, size_t from, size_t count) {
  if (from + count > s.size()) return false;
  for (size_t k = from; k < from + count; ++k)
    if (!std::isdigit(static_cast<unsigned char>(s[k]))) return false;
  return true;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e + 1 - b);
}

std::string TakeDetail(const std::string& raw, size_t code_at, Detail detail) {
  size_t line_end = raw.find('\n', code_at);
  if (line_end == std::string::npos) line_end = raw.size();
  if (detail == Detail::OwnText) {
    size_t colon = raw.find(':', code_at);
    if (colon == std::string::npos || colon > line_end) return {};
    return Trim(raw.substr(colon + 1, line_end - colon - 1));
  }
  size_t open = raw.find('(', code_at);
  if (open == std::string::npos || open > line_end) return {};
  size_t close = raw.find(')', open);
  if (close == std::string::npos || close > line_end) return {};
  std::string inner;
  for (size_t k = open + 1; k < close; ++k)
    if (raw[k] != '"') inner.push_back(raw[k]);
  return Trim(inner);
}

std::string Fill(const char* pattern, const std::string& detail) {
  std::string out(pattern);
  size_t at = out.find('%');
  if (at != std::string::npos) out.replace(at, 1, detail);
  return out;
}

}  // namespace

std::string MensagemErro(const std::string& raw) {
  // Codes in the order they appear: the first one that has a wording decides
  // (a stack line such as ORA-06512 after it has none).
  for (size_t at = raw.find("ORA-"); at != std::string::npos; at = raw.find("ORA-", at + 4)) {
    if (!IsDigits(raw, at + 4, 5)) continue;
    for (const Wording& w : kWordings) {
      const std::string code = w.code;
      if (raw.compare(at, code.size(), code) != 0) continue;
      const std::string detail = TakeDetail(raw, at, w.detail);
      if (detail.empty()) {
        if (w.without_detail == nullptr) break;  // nothing to show: keep looking
        return w.without_detail;
      }
      return Fill(w.with_detail, detail);
    }
  }
  return raw;
}

void RegisterPkgErro(db::Connection& connection) {
  connection.RegisterRoutine({"KORVA.PKG_ERRO.MENSAGEM_ERRO", 1, false, db::ColumnKind::Text,
                              [](db::Connection&, const std::vector<Variant>& args) {
                                if (args[0].IsNull()) return Variant::Null();
                                return Variant(MensagemErro(args[0].AsString()));
                              }});
}

}  // namespace dbside

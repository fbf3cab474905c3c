// Building the lookup dialogs' search criterion from the user's choices.
#include "core/lookup/lookup_criteria.h"

#include <algorithm>
#include <cctype>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

bool IdentifierChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#';
}

bool EqualsNoCase(const std::string& text, size_t at, const std::string& word) {
  if (at + word.size() > text.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[at + i])) !=
        std::toupper(static_cast<unsigned char>(word[i])))
      return false;
  return true;
}

size_t SkipBlanksForward(const std::string& text, size_t at) {
  while (at < text.size() && static_cast<unsigned char>(text[at]) <= ' ') ++at;
  return at;
}

}  // namespace

const std::vector<std::string>& OperadoresPesquisa2() {
  static const std::vector<std::string> list{"Contendo", "Iniciado", "Finalizado", "=", "<",
                                             "<=",       ">",        ">=",         "<>"};
  return list;
}

const std::vector<std::string>& OperadoresPesquisa5() {
  static const std::vector<std::string> list{"Iniciado", "Finalizado", "Contendo", "=", "<",
                                             "<=",       ">",          ">=",       "<>"};
  return list;
}

std::string NomeCitado(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

std::string TextoLiteralLike(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == '%' || c == '_') out += '\\';
    out += c;
  }
  return out;
}

CriterioBusca MontaCriterio(const std::string& operador, const std::string& valor) {
  const std::string v = Trim(valor);
  const std::string like = std::string("LIKE :valor ") + kClausulaEscape;
  if (operador == "Contendo") return {like, "%" + TextoLiteralLike(v) + "%"};
  if (operador == "Iniciado") return {like, TextoLiteralLike(v) + "%"};
  if (operador == "Finalizado") return {like, "%" + TextoLiteralLike(v)};
  static const char* const comparisons[] = {"=", "<", "<=", ">", ">=", "<>"};
  for (const char* op : comparisons)
    if (operador == op) return {operador + " :valor", v};
  throw Exception("Operador de pesquisa inválido: \"" + operador + "\"");
}

std::string ExpressaoColuna(OpcaoCaixa opcao, const std::string& coluna) {
  switch (opcao) {
    case OpcaoCaixa::Maiusculas: return "Upper(" + NomeCitado(coluna) + ")";
    case OpcaoCaixa::Minusculas: return "Lower(" + NomeCitado(coluna) + ")";
    case OpcaoCaixa::Identico: break;
  }
  return NomeCitado(coluna);
}

std::string ValorConforme(OpcaoCaixa opcao, const std::string& valor) {
  switch (opcao) {
    case OpcaoCaixa::Maiusculas: return AnsiUpperCase(valor);
    case OpcaoCaixa::Minusculas: return AnsiLowerCase(valor);
    case OpcaoCaixa::Identico: break;
  }
  return valor;
}

void ConfereColuna(const std::string& coluna, const TStringList& colunas) {
  const auto& lines = colunas.Lines();
  if (coluna.empty() || std::find(lines.begin(), lines.end(), coluna) == lines.end())
    throw Exception("Campo de pesquisa inválido: \"" + coluna + "\"");
}

void ConfereOperador(const std::string& operador, const std::vector<std::string>& operadores) {
  if (std::find(operadores.begin(), operadores.end(), operador) == operadores.end())
    throw Exception("Operador de pesquisa inválido: \"" + operador + "\"");
}

std::string PadraoWordSearch(ModoPalavra modo, const std::string& texto, bool literal) {
  const std::string upper = AnsiUpperCase(Trim(texto));
  const std::string w = literal ? TextoLiteralLike(upper) : upper;
  switch (modo) {
    case ModoPalavra::Conteudo: return "%" + w + "%";
    case ModoPalavra::IniciadoPor: return w + "%";
    case ModoPalavra::FinalizadoPor: break;
  }
  return "%" + w;
}

bool PreparaWordSearch(TStringList& sql) {
  static const std::string param = ":WordSearch";
  std::string text = sql.Text();
  bool all_like = true;
  bool changed = false;
  for (size_t at = 0; (at = text.find(':', at)) != std::string::npos; ++at) {
    if (!EqualsNoCase(text, at, param)) continue;
    const size_t end = at + param.size();
    if (end < text.size() && IdentifierChar(text[end])) continue;  // :WordSearchX
    size_t before = at;
    while (before > 0 && static_cast<unsigned char>(text[before - 1]) <= ' ') --before;
    const bool after_like = before >= 4 && EqualsNoCase(text, before - 4, "LIKE") &&
                            (before == 4 || !IdentifierChar(text[before - 5]));
    if (!after_like) {
      all_like = false;
      continue;
    }
    const size_t next = SkipBlanksForward(text, end);
    if (EqualsNoCase(text, next, kClausulaEscape)) continue;  // ours, from an earlier call
    if (EqualsNoCase(text, next, "ESCAPE") &&
        (next + 6 == text.size() || !IdentifierChar(text[next + 6]))) {
      all_like = false;  // the caller's own escape character: leave it alone
      continue;
    }
    text.insert(end, std::string(" ") + kClausulaEscape);
    changed = true;
  }
  if (changed) sql.SetText(text);
  return all_like;
}

int UltimaLinhaCom(const TStringList& sql, const std::string& marca) {
  for (int i = sql.Count() - 1; i >= 0; --i)
    if (sql[i].find(marca) != std::string::npos) return i;
  return -1;
}

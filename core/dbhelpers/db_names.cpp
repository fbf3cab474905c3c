// The identifier check of the database helpers and the one statement they
// build from names (the key lookup). Decides only what text may enter SQL;
// running the statements is left to db_helpers.cpp. Refuses every name that
// is not a plain identifier, whatever an engine might accept when quoted.
#include "core/dbhelpers/db_names.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace dbhelpers {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsNameChar(char c) {
  return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '#';
}

// One part of a name: a letter, then letters, digits, "_", "$" or "#".
bool IsPlainPart(const std::string& part) {
  if (part.empty() || !IsAsciiLetter(part[0])) return false;
  for (char c : part) {
    if (!IsNameChar(c)) return false;
  }
  return true;
}

}  // namespace

bool IsPlainSqlName(const std::string& name) {
  const size_t dot = name.find('.');
  if (dot == std::string::npos) return IsPlainPart(name);
  if (name.find('.', dot + 1) != std::string::npos) return false;
  return IsPlainPart(name.substr(0, dot)) && IsPlainPart(name.substr(dot + 1));
}

void CheckPlainSqlName(const std::string& name, const std::string& what) {
  if (!IsPlainSqlName(name)) throw Exception("Nome de " + what + " inválido: '" + name + "'");
}

void CheckSqlColumnList(const std::string& columns, const std::string& what) {
  if (Trim(columns) == "*") return;
  size_t start = 0;
  while (true) {
    const size_t comma = columns.find(',', start);
    const std::string item = columns.substr(start, comma == std::string::npos ? std::string::npos
                                                                               : comma - start);
    // Blanks around a name are layout; blanks inside one are refused by the check.
    if (!IsPlainSqlName(Trim(item))) {
      throw Exception("Nome de " + what + " inválido: '" + columns + "'");
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}

std::vector<std::string> LookupStatement(const std::string& Tabela, const std::string& Campo,
                                         const std::string& CampoChave,
                                         const std::string& Condicao) {
  CheckPlainSqlName(Tabela, "tabela");
  CheckSqlColumnList(Campo, "campo");
  CheckPlainSqlName(CampoChave, "campo chave");
  std::vector<std::string> lines{"SELECT " + Campo + " FROM " + Tabela + " WHERE " + CampoChave +
                                 " = :1"};
  if (!Condicao.empty()) lines.push_back("AND (" + Condicao + ")");
  return lines;
}

}  // namespace dbhelpers

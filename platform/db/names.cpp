// Case-insensitive names, statement tags and error context of the database
// components. ASCII case folding only: identifiers and parameter names are
// ASCII; accented text is compared by the run-time library's routines.
#include "platform/db/names.h"

#include <algorithm>
#include <cctype>

namespace dbnames {

namespace {

// Inline, whatever the locale: field lookups by name compare on every read.
inline char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool Same(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return x == y || UpperAscii(x) == UpperAscii(y);
         });
}

std::string Upper(std::string s) {
  for (char& c : s) c = UpperAscii(c);
  return s;
}

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

std::vector<std::string> SplitFieldNames(const std::string& names) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= names.size()) {
    size_t end = names.find(';', start);
    if (end == std::string::npos) end = names.size();
    std::string name = Trim(names.substr(start, end - start));
    if (!name.empty()) out.push_back(name);
    start = end + 1;
  }
  return out;
}

std::string StatementTag(const std::string& sql) {
  size_t pos = sql.find("/*PRG#");
  if (pos == std::string::npos) return {};
  size_t end = sql.find("*/", pos + 2);
  if (end == std::string::npos) return {};
  return sql.substr(pos, end + 2 - pos);
}

std::string ErrorContextLine(const std::string& component_name, const std::string& sql) {
  std::string tag = StatementTag(sql);
  std::string where = component_name.empty() || tag.empty() ? component_name + tag
                                                            : component_name + " " + tag;
  return where.empty() ? std::string() : "\nOrigem do erro: " + where;
}

void AddDriverText(std::string& message) {
  static const std::string kDetalhe = "Master has detail records. Cannot delete or modify.";
  if (message.rfind("ORA-02292", 0) == 0) message = kDetalhe + "\n" + message;
}

}  // namespace dbnames

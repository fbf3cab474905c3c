// Splitting and running the database side's SQL scripts. Owns the statement
// splitter; the statements themselves go to the engine unchanged (they are the
// database's own SQL, not the system's Oracle text). Refuses an unterminated
// literal or comment rather than guessing where it ends.
#include <cctype>
#include <string>
#include <vector>

#include "dbside/database_side.h"
#include "dbside/embedded_sql.h"
#include "platform/rtl/exceptions.h"

namespace dbside {

namespace {

// The statement so far is a CREATE TRIGGER whose body has not reached "END".
bool InsideTrigger(const std::string& statement) {
  std::string upper;
  for (char ch : statement) upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
  size_t start = upper.find_first_not_of(" \t\r\n");
  while (start != std::string::npos && upper.compare(start, 2, "--") == 0) {
    const size_t line_end = upper.find('\n', start);
    start = line_end == std::string::npos ? line_end : upper.find_first_not_of(" \t\r\n", line_end);
  }
  if (start == std::string::npos || upper.compare(start, 14, "CREATE TRIGGER") != 0) return false;
  const size_t end = upper.find_last_not_of(" \t\r\n");
  return !(end >= 2 && upper.compare(end - 2, 3, "END") == 0 &&
           (end < 3 || !std::isalnum(static_cast<unsigned char>(upper[end - 3]))));
}

}  // namespace

std::vector<std::string> SplitStatements(const std::string& script) {
  std::vector<std::string> statements;
  std::string current;
  bool has_content = false;  // something besides blanks and comments
  size_t i = 0;
  const size_t n = script.size();
  auto flush = [&] {
    if (has_content) statements.push_back(current);
    current.clear();
    has_content = false;
  };
  while (i < n) {
    const char c = script[i];
    if (c == '\'' || c == '"') {
      // Literal or quoted name; a doubled quote stands for itself.
      size_t j = i + 1;
      while (true) {
        if (j >= n) throw Exception("Texto sem fim no script SQL: " + script.substr(i, 40));
        if (script[j] == c) {
          if (j + 1 < n && script[j + 1] == c) {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      current.append(script, i, j + 1 - i);
      has_content = true;
      i = j + 1;
    } else if (c == '-' && i + 1 < n && script[i + 1] == '-') {
      size_t end = script.find('\n', i);
      if (end == std::string::npos) end = n;
      current.append(script, i, end - i);
      i = end;
    } else if (c == '/' && i + 1 < n && script[i + 1] == '*') {
      size_t end = script.find("*/", i + 2);
      if (end == std::string::npos) throw Exception("Comentário sem fim no script SQL");
      current.append(script, i, end + 2 - i);
      i = end + 2;
    } else if (c == ';') {
      // A trigger's body holds statements of its own: it ends at "END;".
      if (InsideTrigger(current)) {
        current.push_back(c);
        ++i;
        continue;
      }
      flush();
      ++i;
    } else {
      if (!std::isspace(static_cast<unsigned char>(c))) has_content = true;
      current.push_back(c);
      ++i;
    }
  }
  flush();
  return statements;
}

void RunScript(db::Connection& connection, const std::string& script, const std::string& source) {
  const std::vector<std::string> statements = SplitStatements(script);
  for (size_t k = 0; k < statements.size(); ++k) {
    try {
      connection.Execute(statements[k], {});
    } catch (const EDatabaseError& e) {
      throw EDatabaseError("Erro em " + source + ", comando " + std::to_string(k + 1) + ": " +
                               e.Message,
                           e.EngineMessage, e.NativeCode);
    }
  }
}

}  // namespace dbside

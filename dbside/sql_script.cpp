// Splitting and running the database side's SQL scripts. Two kinds: engine SQL
// (run unchanged) and Oracle SQL (each statement translated for the
// connection's engine, as the system code's own statements are). One splitter
// serves both; it refuses an unterminated literal or comment rather than
// guessing where it ends.
#include <cctype>
#include <string>
#include <vector>

#include "dbside/database_side.h"
#include "dbside/embedded_sql.h"
#include "platform/db/oracle/translator.h"
#include "platform/rtl/exceptions.h"

namespace dbside {

namespace {

std::string Upper(const std::string& text) {
  std::string upper;
  upper.reserve(text.size());
  for (char ch : text) upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
  return upper;
}

// The statement's words in capitals, past leading blanks and line comments.
std::string Opening(const std::string& statement) {
  const std::string upper = Upper(statement);
  size_t start = upper.find_first_not_of(" \t\r\n");
  while (start != std::string::npos && upper.compare(start, 2, "--") == 0) {
    const size_t line_end = upper.find('\n', start);
    start = line_end == std::string::npos ? line_end : upper.find_first_not_of(" \t\r\n", line_end);
  }
  return start == std::string::npos ? std::string() : upper.substr(start);
}

bool StartsWithWord(const std::string& text, const std::string& word) {
  return text.compare(0, word.size(), word) == 0 &&
         (text.size() == word.size() ||
          !(std::isalnum(static_cast<unsigned char>(text[word.size()])) || text[word.size()] == '_'));
}

// Engine SQL: the statement so far is a CREATE TRIGGER whose body has not
// reached "END".
bool InsideTrigger(const std::string& statement) {
  const std::string opening = Opening(statement);
  if (opening.compare(0, 14, "CREATE TRIGGER") != 0) return false;
  const size_t end = opening.find_last_not_of(" \t\r\n");
  return !(end >= 2 && opening.compare(end - 2, 3, "END") == 0 &&
           (end < 3 || !std::isalnum(static_cast<unsigned char>(opening[end - 3]))));
}

// Oracle SQL: a PL/SQL block or trigger holds ";" of its own and ends only at
// a line holding "/" (or at the end of the script).
bool IsPlsqlUnit(const std::string& statement) {
  const std::string opening = Opening(statement);
  if (StartsWithWord(opening, "BEGIN") || StartsWithWord(opening, "DECLARE")) return true;
  for (const char* prefix : {"CREATE TRIGGER", "CREATE OR REPLACE TRIGGER"})
    if (StartsWithWord(opening, prefix)) return true;
  return false;
}

struct ScriptStatement {
  std::string text;
  int line = 1;        // of its first character that is not blank or comment
  int text_line = 1;   // of the first character of `text`
};

// Splits at ";" outside literals, quoted names and comments; `oracle` adds
// the "/" lines and the PL/SQL units that only they end.
std::vector<ScriptStatement> Split(const std::string& script, bool oracle) {
  std::vector<ScriptStatement> statements;
  ScriptStatement current;
  bool has_content = false;  // something besides blanks and comments
  int line = 1;
  size_t i = 0;
  const size_t n = script.size();
  auto flush = [&] {
    if (has_content) statements.push_back(current);
    current = {};
    current.text_line = line;
    has_content = false;
  };
  auto mark = [&] {
    if (!has_content) current.line = line;
    has_content = true;
  };
  auto at_line_start = [&](size_t k) { return k == 0 || script[k - 1] == '\n'; };
  while (i < n) {
    const char c = script[i];
    if (oracle && c == '/' && at_line_start(i)) {
      // "/" alone on its line (blanks around it allowed) runs what came before.
      size_t end = script.find('\n', i);
      if (end == std::string::npos) end = n;
      if (script.find_first_not_of(" \t\r", i + 1) >= end) {
        flush();
        i = end;
        continue;
      }
    }
    if (c == '\'' || c == '"') {
      // Literal or quoted name; a doubled quote stands for itself.
      mark();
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
      for (size_t k = i; k <= j; ++k) line += script[k] == '\n';
      current.text.append(script, i, j + 1 - i);
      i = j + 1;
    } else if (c == '-' && i + 1 < n && script[i + 1] == '-') {
      size_t end = script.find('\n', i);
      if (end == std::string::npos) end = n;
      current.text.append(script, i, end - i);
      i = end;
    } else if (c == '/' && i + 1 < n && script[i + 1] == '*') {
      size_t end = script.find("*/", i + 2);
      if (end == std::string::npos) throw Exception("Comentário sem fim no script SQL");
      for (size_t k = i; k < end; ++k) line += script[k] == '\n';
      current.text.append(script, i, end + 2 - i);
      i = end + 2;
    } else if (c == ';') {
      if (oracle ? IsPlsqlUnit(current.text) : InsideTrigger(current.text)) {
        current.text.push_back(c);
        ++i;
        continue;
      }
      flush();
      ++i;
    } else {
      if (!std::isspace(static_cast<unsigned char>(c))) mark();
      if (c == '\n') ++line;
      current.text.push_back(c);
      ++i;
    }
  }
  flush();
  return statements;
}

// Schema statements go through the DDL translator; the rest as the system
// code's statements and blocks.
bool IsDdl(const std::string& statement) {
  const std::string opening = Opening(statement);
  return StartsWithWord(opening, "CREATE") || StartsWithWord(opening, "ALTER");
}

void RunOracleStatement(db::Connection& connection, const std::string& text) {
  if (IsDdl(text)) {
    for (const std::string& sql : oracle::TranslateDdl(text, connection.GetCatalog(), connection.Dialect()))
      connection.Execute(sql, {});
    return;
  }
  const auto program = oracle::Translate(text, connection.GetCatalog(), connection.Dialect());
  oracle::Run(*program, connection, {});
}

}  // namespace

std::vector<std::string> SplitStatements(const std::string& script) {
  std::vector<std::string> texts;
  for (ScriptStatement& statement : Split(script, false)) texts.push_back(std::move(statement.text));
  return texts;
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

void RunOracleScript(db::Connection& connection, const std::string& script, const std::string& source) {
  for (const ScriptStatement& statement : Split(script, true)) {
    try {
      RunOracleStatement(connection, statement.text);
    } catch (EDatabaseError& e) {
      // A refused construct is placed on its own line of the file.
      int line = statement.line;
      if (const auto* refused = dynamic_cast<const ESqlTranslateError*>(&e); refused && refused->Line > 0)
        line = statement.text_line + refused->Line - 1;
      e.Message = "Erro em " + source + ", linha " + std::to_string(line) + ": " + e.Message;
      throw;
    }
  }
}

}  // namespace dbside

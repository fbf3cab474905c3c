// quillet-sql: the administrator's console. Reads statements from standard
// input, each ended by a line holding only "/", runs each through the
// database layer in one session and prints results as tab-separated rows.
// Bind values come as ":name=value" lines before their statement.
// A failing statement is reported on standard error and the console goes on;
// the exit status is 1 when any statement failed.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "dbside/database_side.h"
#include "platform/db/driver.h"
#include "platform/db/oracle/translator.h"
#include "platform/rtl/exceptions.h"
#include "tools/sql_console/console_format.h"

namespace {

int Usage() {
  std::cerr << "uso: quillet-sql --db ARQUIVO|postgresql://...|pg:CONNINFO\n"
               "  (no PostgreSQL a senha vem de PGPASSWORD ou do arquivo de senhas)\n";
  return 2;
}

std::string UpperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Runs one statement; prints its rows, or its error on standard error.
bool RunStatement(db::Connection& conn, const std::string& text,
                  const std::map<std::string, Variant>& binds, int number) {
  try {
    auto program = oracle::Translate(text, conn.GetCatalog(), conn.Dialect());
    oracle::RunResult result = oracle::Run(*program, conn, binds);
    if (program->Kind() == oracle::ProgramKind::Select) console::PrintResult(std::cout, result.rows);
    std::cout.flush();
    return true;
  } catch (const Exception& e) {
    std::cerr << "Comando " << number << ": " << e.Message << "\n";
    return false;
  } catch (const std::exception& e) {
    std::cerr << "Comando " << number << ": " << e.what() << "\n";
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string path;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--db" && i + 1 < argc) {
      path = argv[++i];
    } else {
      return Usage();
    }
  }
  if (path.empty()) return Usage();

  std::unique_ptr<db::Connection> conn;
  try {
    dbside::InstallDatabaseSide();
    const auto params = db::ParamsForDatabase(path);
    if (!db::IsServerDatabase(path) && !std::filesystem::exists(path))
      dbside::CreateDatabase(path, /*demo_rows=*/false);
    conn = db::OpenConnection(params);
  } catch (const Exception& e) {
    std::cerr << e.Message << "\n";
    return 1;
  }

  bool failed = false;
  int number = 0;
  std::map<std::string, Variant> binds;
  std::string text;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "/") {
      ++number;
      if (!RunStatement(*conn, text, binds, number)) failed = true;
      text.clear();
      binds.clear();
      continue;
    }
    if (text.empty() && line.size() > 1 && line[0] == ':' && line.find('=') != std::string::npos) {
      size_t eq = line.find('=');
      binds[UpperAscii(line.substr(1, eq - 1))] = console::ParseBindValue(line.substr(eq + 1));
      continue;
    }
    if (text.empty() && line.find_first_not_of(" \t") == std::string::npos) continue;
    text += line;
    text += '\n';
  }
  if (text.find_first_not_of(" \t\n") != std::string::npos) {
    std::cerr << "Comando sem \"/\" final ignorado.\n";
    failed = true;
  }
  return failed ? 1 : 0;
}

// Runs quillet-host on the terminal with a demo database of its own, feeding
// it `comandos` as typed lines; gives back what it printed and its exit.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dbside/database_side.h"
#include "tests/support/host_databases.h"
#include "tests/support/demo_database.h"

namespace terminal_host {

struct TSaida {
  bool ok = false;  // exited with 0
  std::string texto;
};

inline bool Construido() {
  const std::filesystem::path bin = QUILLET_BIN_DIR;
  return std::filesystem::exists(bin / "quillet-host") && std::filesystem::exists(bin / "plugins" / "libQuillet_2.so");
}

// `comando` follows the host's options, e.g. {"entidade", "11"}.
inline TSaida Roda(const std::string& nome, const std::vector<std::string>& comando, const std::string& comandos) {
  namespace fs = std::filesystem;
  const fs::path bin = QUILLET_BIN_DIR;
  const fs::path dir = fs::temp_directory_path() / (nome + "_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string demo = (dir / "demo.db").string();
  engines::CopySqliteDemo(demo);
  std::ofstream(dir / "comandos.txt") << comandos;
  std::vector<std::string> args = {(bin / "quillet-host").string(), "--db", demo, "--plugins",
                                   (bin / "plugins").string(), "--interface", "terminal"};
  args.insert(args.end(), comando.begin(), comando.end());
  TSaida saida;
  const pid_t pid =
      host_databases::StartProcess(args, (dir / "saida.txt").string(), {}, (dir / "comandos.txt").string());
  if (pid > 0) {
    const int status = host_databases::WaitProcess(pid);
    saida.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  std::ifstream in(dir / "saida.txt");
  std::stringstream texto;
  texto << in.rdbuf();
  saida.texto = texto.str();
  fs::remove_all(dir);
  return saida;
}

// Each (page, content) in turn after `titulo`: the page shows after the
// previous one, with its content before the next form title.
inline void EsperaPaginas(const std::string& saida, const std::string& titulo,
                          const std::vector<std::pair<const char*, const char*>>& paginas) {
  size_t desde = saida.find(titulo);
  ASSERT_NE(std::string::npos, desde) << saida;
  for (const auto& [pagina, conteudo] : paginas) {
    desde = saida.find(pagina, desde);
    ASSERT_NE(std::string::npos, desde) << pagina << "\n" << saida;
    const size_t fim = saida.find(titulo, desde);
    EXPECT_NE(std::string::npos, saida.substr(desde, fim - desde).find(conteudo)) << pagina << "\n" << saida;
  }
}

}  // namespace terminal_host

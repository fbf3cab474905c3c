// A person at the terminal: quillet-host opens an agent party, its
// sales-agent form from the kind button, and moves through the form's tabs
// with Ctrl+Tab; each page shows its own data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "dbside/database_side.h"
#include "tests/support/host_databases.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AgentTerminalTest, OpensTheAgentFormAndMovesThroughItsTabs) {
  const fs::path bin = QUILLET_BIN_DIR;
  if (!fs::exists(bin / "quillet-host") || !fs::exists(bin / "plugins" / "libQuillet_2.so"))
    GTEST_SKIP() << "quillet-host or libQuillet_2.so not built in " << bin;
  const fs::path dir = fs::temp_directory_path() / ("agent_terminal_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string demo = (dir / "demo.db").string();
  dbside::CreateDatabase(demo, true);
  // Party 11 is agent 3001 of the demo; its company's line of business hides
  // the sales team, so Ctrl+Tab goes Comissões, Clientes, Histórico Bloqueio,
  // Preferências, Suplente.
  std::ofstream(dir / "comandos.txt") << "clique rbRepresentante\n"
                                         "clique bbEditTipoEntidade\n"
                                         "foco PageControl1\n"
                                         "tecla Ctrl+Tab\nmostrar\n"
                                         "tecla Ctrl+Tab\nmostrar\n"
                                         "tecla Ctrl+Tab\nmostrar\n"
                                         "tecla Ctrl+Tab\nmostrar\n"
                                         "fechar\nfechar\n";
  const pid_t pid = host_databases::StartProcess(
      {(bin / "quillet-host").string(), "--db", demo, "--plugins", (bin / "plugins").string(), "--interface",
       "terminal", "entidade", "11"},
      (dir / "saida.txt").string(), {}, (dir / "comandos.txt").string());
  ASSERT_GT(pid, 0);
  const int status = host_databases::WaitProcess(pid);
  const std::string saida = Read(dir / "saida.txt");
  fs::remove_all(dir);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << saida;

  // Each page in turn, with what it holds; the handheld password masked.
  const std::pair<const char*, const char*> paginas[] = {
      {"tsComissoes: Comissões", "txtTipoComissao: Comissão padrão"},
      {"tsClientes: Clientes", "Açougue Central"},
      {"tsHistoricoBloqueio: Histórico Bloqueio", "Documentação vencida"},
      {"tsPreferencias: Preferências", "dbeSenhaPocket = \"****\""},
      {"tsSuplente: Suplente", "Jorge Alves Pacheco"}};
  size_t desde = saida.find("== Agente ==");
  ASSERT_NE(std::string::npos, desde) << saida;
  for (const auto& [pagina, conteudo] : paginas) {
    desde = saida.find(pagina, desde);
    ASSERT_NE(std::string::npos, desde) << pagina << "\n" << saida;
    const size_t fim = saida.find("== Agente ==", desde);
    EXPECT_NE(std::string::npos, saida.substr(desde, fim - desde).find(conteudo)) << pagina << "\n" << saida;
  }
  EXPECT_EQ(std::string::npos, saida.find("4821")) << "the handheld password shows";
  EXPECT_NE(std::string::npos, saida.find("ex_entidade2: concluída")) << saida;
}

}  // namespace

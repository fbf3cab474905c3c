// A person at the terminal: quillet-host opens an agent party, its
// sales-agent form from the kind button, and moves through the form's tabs
// with Ctrl+Tab; each page shows its own data.
#include <gtest/gtest.h>

#include <string>

#include "terminal_host.h"

namespace {

TEST(AgentTerminalTest, OpensTheAgentFormAndMovesThroughItsTabs) {
  if (!terminal_host::Construido()) GTEST_SKIP() << "quillet-host or libQuillet_2.so not built";
  // Party 11 is agent 3001 of the demo; its company's line of business hides
  // the sales team, so Ctrl+Tab goes Comissões, Clientes, Histórico Bloqueio,
  // Preferências, Suplente.
  const terminal_host::TSaida r = terminal_host::Roda("agent_terminal", {"entidade", "11"},
                                                      "clique rbRepresentante\n"
                                                      "clique bbEditTipoEntidade\n"
                                                      "foco PageControl1\n"
                                                      "tecla Ctrl+Tab\nmostrar\n"
                                                      "tecla Ctrl+Tab\nmostrar\n"
                                                      "tecla Ctrl+Tab\nmostrar\n"
                                                      "tecla Ctrl+Tab\nmostrar\n"
                                                      "fechar\nfechar\n");
  const std::string& saida = r.texto;
  EXPECT_TRUE(r.ok) << saida;

  // Each page in turn, with what it holds; the handheld password masked.
  terminal_host::EsperaPaginas(saida, "== Agente ==",
                               {{"tsComissoes: Comissões", "txtTipoComissao: Comissão padrão"},
                                {"tsClientes: Clientes", "Açougue Central"},
                                {"tsHistoricoBloqueio: Histórico Bloqueio", "Documentação vencida"},
                                {"tsPreferencias: Preferências", "dbeSenhaPocket = \"****\""},
                                {"tsSuplente: Suplente", "Jorge Alves Pacheco"}});
  EXPECT_EQ(std::string::npos, saida.find("4821")) << "the handheld password shows";
  EXPECT_NE(std::string::npos, saida.find("ex_entidade2: concluída")) << saida;
}

}  // namespace

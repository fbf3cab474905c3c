// A person at the terminal: quillet-host opens a supplier party, its supplier
// form from the kind button, and moves through the form's tabs with
// Ctrl+Tab; each page shows its own data.
#include <gtest/gtest.h>

#include <string>

#include "tests/agents/terminal_host.h"

namespace {

TEST(SupplierTerminalTest, OpensTheSupplierFormAndMovesThroughItsTabs) {
  if (!terminal_host::Construido()) GTEST_SKIP() << "quillet-host or libQuillet_2.so not built";
  // Party 9801 is the packaging supplier; its company is no agricultural one,
  // so the warehouse tab is hidden and Ctrl+Tab goes Recebimento, Fiscal,
  // Índices de desempenho, Fornecimento, Contabilidade, Histórico de
  // bloqueio, Ocorrência, Contas Bancárias.
  std::string comandos = "clique rbFornecedor\nclique bbEditTipoEntidade\nfoco PageControl1\n";
  for (int i = 0; i < 8; ++i) comandos += "tecla Ctrl+Tab\nmostrar\n";
  comandos += "fechar\nfechar\n";
  const terminal_host::TSaida r = terminal_host::Roda("supplier_terminal", {"entidade", "9801"}, comandos);
  const std::string& saida = r.texto;
  EXPECT_TRUE(r.ok) << saida;
  terminal_host::EsperaPaginas(saida, "== Fornecedor ==",
                               {{"tsFornecimento: Fornecimento", "Caixas de papelão"},
                                {"tsContabilidade: Contabilidade", "Fornecedores do comércio"},
                                {"tsOcorrencia: Ocorrência", "SYSTEM"},
                                {"TabSheet1: Contas Bancárias", "Banco Bradesco S.A."}});
  EXPECT_NE(std::string::npos, saida.find("ex_entidade2: concluída")) << saida;
}

}  // namespace

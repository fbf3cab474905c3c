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

namespace {

// The farm 9803 in its agricultural company: a person opens, from their
// tabs, the family/group link, the material, the category rule and the
// warehouse, each on the supplier's own row, and closes them again.
TEST(SupplierTerminalTest, OpensTheSupplierDialogsOnTheFarmsRows) {
  if (!terminal_host::Construido()) GTEST_SKIP() << "quillet-host or libQuillet_2.so not built";
  const std::string comandos =
      "clique rbFornecedor\nclique bbEditTipoEntidade\n"
      "escolha PageControl1 Fornecimento\nclique sbEditGrupoFornecedor\nmostrar\nfechar\n"
      "clique sbEditMaterialFornecedor\nmostrar\nfechar\n"
      "escolha PageControl1 Contabilidade\nclique sbModificaContaCategoria\nmostrar\nfechar\n"
      "escolha PageControl1 Armazém\nclique sbModificaArmazem\nmostrar\nfechar\n"
      "fechar\nfechar\n";
  const terminal_host::TSaida r =
      terminal_host::Roda("supplier_dialogs_terminal", {"--company", "7", "entidade", "9803"}, comandos);
  const std::string& saida = r.texto;
  EXPECT_TRUE(r.ok) << saida;
  size_t desde = 0;
  for (const auto& [titulo, conteudo] : {std::pair{"== Família/Grupo ==", "Milho"},
                                         std::pair{"== Material ==", "Milho em grão tipo 1"},
                                         std::pair{"== Conta Categoria ==", "Fornecedores agrícolas"},
                                         std::pair{"== Armazém Detalhe ==", "txtCidade: Rio Verde"}}) {
    desde = saida.find(titulo, desde);
    ASSERT_NE(std::string::npos, desde) << titulo << "\n" << saida;
    EXPECT_NE(std::string::npos, saida.find(conteudo, desde)) << conteudo << "\n" << saida;
  }
  EXPECT_NE(std::string::npos, saida.find("ex_entidade2: concluída")) << saida;
}

}  // namespace

// The lookup dialogs as the library holds them: made at start-up in their
// order before the error form, freed by LibExit except the multi-select one,
// and reading the host's session once DBSync has run.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/lookup/f_pesquisa_global.h"
#include "core/lookup/f_pesquisa_global2.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "core/lookup/f_pesquisa_global5_report.h"
#include "library_fixture.h"

namespace {

int IndexIn(TComponent* owner, TComponent* c) {
  for (int i = 0; i < owner->ComponentCount(); ++i)
    if (owner->Components(i) == c) return i;
  return -1;
}

TEST_F(PluginLibraryTest, LookupDialogsAreMadeAtLoadAndLibExitKeepsTheMultiSelectOne) {
  TApplication* app = LibraryApplication();
  const std::vector<int> order = {IndexIn(app, F_PesquisaGlobal), IndexIn(app, F_PesquisaGlobal2),
                                  IndexIn(app, F_PesquisaGlobal5),
                                  IndexIn(app, F_PesquisaGlobal5Report), IndexIn(app, F_Erro)};
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  EXPECT_GE(*std::min_element(order.begin(), order.end()), 0);

  LibExit();
  EXPECT_EQ(nullptr, F_PesquisaGlobal);
  EXPECT_EQ(nullptr, F_PesquisaGlobal2);
  EXPECT_EQ(nullptr, F_PesquisaGlobal5);
  ASSERT_NE(nullptr, F_PesquisaGlobal5Report);
  EXPECT_EQ(app, F_PesquisaGlobal5Report->Owner());
}

TEST_F(PluginLibraryTest, LookupReadsTheHostsSession) {
  Run("insert into korva_fin.tipo_cliente (sequencial_tipo_cliente, descricao) values (7, 'BOI')");
  DBSync(nullptr, host.get(), nullptr);
  TLibraryScope scope;
  ui.ExpectModal("F_PesquisaGlobal5", [](TForm& f) {
    TypeInto(f, "Word_Search", "bo");
    ClickOn(f, "B_Localiza");  // one row: answers by itself
  });
  EXPECT_EQ(7, F_PesquisaGlobal5
                   ->Open("SELECT SEQUENCIAL_TIPO_CLIENTE, DESCRICAO FROM KORVA_FIN.TIPO_CLIENTE",
                          1, 2, 1, pgWordSearch, "")
                   .AsInteger());
}

}  // namespace

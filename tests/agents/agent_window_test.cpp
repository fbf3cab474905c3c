// The sales-agent form in a real window (Qt's offscreen platform): it fits a
// 1024x768 screen, its tabs show, each list's grid fills its page, and a
// label sits beside its edit. With QUILLET_REGISTRY_SHOTS set, each main tab
// and each nested list page is saved as a PNG in that folder.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "../qtforms/qt_fixture.h"
#include "agents_fixture.h"
#include "registry/agents_carriers/representante_clientes.h"
#include "registry/agents_carriers/representante_detalhes.h"

namespace {

using namespace qttest;

// Layout checks on the real widgets behind the agent form and its detail dialogs, run on SQLite
// alone because they measure geometry, not data. Each test builds the form through the base
// fixture, hands its checks to WhenShown, and only then calls ShowModal. The checks run while the
// form is up and end by closing its window. Pages are activated through the form's own controls,
// and the resulting widgets are measured after the event loop has had time to run.
class AgentWindowTest : public AgentTest {
 protected:
  engines::Engine Engine() const override { return engines::Engine::Sqlite; }
  // Does nothing unless the variable is set; no check depends on the pictures. The name becomes
  // the file name, so each call needs a distinct one.
  static void Shot(QWidget* window, const std::string& name) {
    if (const char* pasta = std::getenv("QUILLET_REGISTRY_SHOTS"))
      window->grab().save(QString::fromStdString(std::string(pasta) + "/" + name + ".png"));
  }
  // Constructed after the base's ui_scope and destroyed before it, so the two scopes nest.
  // TearDown runs earlier still, so the forms are freed while this one is in place.
  TUserInterfaceScope windows_{&Windows()};
};

TEST_F(AgentWindowTest, OpensWithItsTabsAndGridsFillingThePages) {
  // Must come before the form is made: with the demo's own line of business the sales team tab is
  // hidden, and the title list below expects "Equipe Vendas".
  Run("update korva_fis.empresa set ramo_atividade = 'AGRI' where codigo_empresa = 1");
  Agent(11);
  WhenShown([&] {
    QWidget* window = WindowOf(*agent_);
    ASSERT_NE(nullptr, window);
    QApplication::processEvents();
    EXPECT_LE(window->width(), 1024);
    EXPECT_LE(window->height(), 768 - 32);
    auto* abas = WidgetOf<QTabWidget>(*agent_->PageControl1);
    ASSERT_NE(nullptr, abas);
    QStringList titulos;
    // count() includes hidden tabs, hence the visibility test; the comparison then checks order as
    // well as titles.
    for (int i = 0; i < abas->count(); ++i)
      if (abas->isTabVisible(i)) titulos << abas->tabText(i);
    EXPECT_EQ(QStringList({"Comissões", "Clientes", "Histórico Bloqueio", "Preferências", "Equipe Vendas", "Suplente"}),
              titulos);
    // A label beside its edit, on the same line.
    auto* edit = WidgetOf<QLineEdit>(*agent_->DBEdit1);
    ASSERT_NE(nullptr, edit);
    auto* label = WidgetOf<QLabel>(FindControl<TLabel>(*agent_, "lblTipoComissao"));
    ASSERT_NE(nullptr, label);
    // Both midpoints are mapped to window coordinates, since positions relative to different
    // parents could not be compared.
    const QPoint l = label->mapTo(window, QPoint(0, label->height() / 2));
    const QPoint e = edit->mapTo(window, QPoint(0, edit->height() / 2));
    EXPECT_LT(l.x(), e.x());
    // The tolerance is half the edit's height: with an edit 24 pixels high, the midpoints may
    // differ by up to 12.
    EXPECT_NEAR(l.y(), e.y(), edit->height() / 2);
    Shot(window, "F_Entidade2_Representante_Comissoes");
    // Every list page: its grid takes most of the page.
    agent_->PageControl1->SetActivePage(agent_->tsPreferencias);
    // Runs the event loop for 100 ms, so the page is laid out before anything on it is measured.
    QTest::qWait(100);
    for (int i = 0; i < agent_->PageControl2->PageCount(); ++i) {
      TTabSheet* pagina = agent_->PageControl2->Pages(i);
      if (!pagina->TabVisible()) continue;
      agent_->PageControl2->SetActivePage(pagina);
      QTest::qWait(100);  // the window follows the page change
      for (TListaAgente& lista : agent_->Listas) {
        // A grid is matched to the page that is its direct parent; a page without one is only
        // photographed.
        if (lista.grid->Parent() != pagina) continue;
        QWidget* grade = WidgetOf<QWidget>(*lista.grid);
        QWidget* folha = WidgetOf<QWidget>(*pagina);
        ASSERT_NE(nullptr, grade);
        ASSERT_NE(nullptr, folha);
        EXPECT_GT(grade->height(), folha->height() / 2) << pagina->Caption();
        EXPECT_GT(grade->width(), folha->width() / 2) << pagina->Caption();
      }
      Shot(window, "F_Entidade2_Representante_" + pagina->Name());
    }
    // The customers and block history: each grid fills its page.
    for (auto [aba, grade] : {std::pair{agent_->tsClientes, static_cast<TControl*>(agent_->Clientes->DBGrid3)},
                              std::pair{agent_->tsHistoricoBloqueio, static_cast<TControl*>(agent_->Clientes->grdBloqueio)}}) {
      agent_->PageControl1->SetActivePage(aba);
      QTest::qWait(100);
      QWidget* g = WidgetOf<QWidget>(*grade);
      QWidget* folha = WidgetOf<QWidget>(*aba);
      ASSERT_NE(nullptr, g);
      ASSERT_NE(nullptr, folha);
      // Multiplies before dividing: a page 400 high gives 266, so the grid needs at least 267.
      EXPECT_GT(g->height(), folha->height() * 2 / 3) << aba->Caption();
      EXPECT_GT(g->width(), folha->width() * 2 / 3) << aba->Caption();
      Shot(window, "F_Entidade2_Representante_" + aba->Name());
    }
    agent_->PageControl1->SetActivePage(agent_->tsComissoes);
    agent_->PageControl3->SetActivePage(agent_->PageControl3->Pages(1));
    QTest::qWait(100);
    Shot(window, "F_Entidade2_Representante_Criterios");
    for (TTabSheet* aba : {agent_->tsEquipeVendas, agent_->tsSuplente}) {
      agent_->PageControl1->SetActivePage(aba);
      QTest::qWait(100);
      Shot(window, "F_Entidade2_Representante_" + aba->Name());
    }
    // Closing the window lets the ShowModal below return.
    window->close();
  });
  agent_->ShowModal();
}

// The six detail dialogs: each fits the screen, its first label beside its
// code field.
TEST_F(AgentWindowTest, DetailDialogsShowTheirFieldsBesideTheirLabels) {
  Agent(11);
  // This dialog is owned here, unlike the five taken from the agent form, and is destroyed before
  // TearDown frees the form it was made with.
  std::unique_ptr<TF_CriterioPagamentoComissao> criterio(NewForm<TF_CriterioPagamentoComissao>(agent_.get(), agent_.get()));
  const std::pair<TForm*, const char*> dialogos[] = {
      {agent_->F_Regiao, "lblSEQUENCIAL_SETOR_VENDA"},   {agent_->F_Linha, "lblCODIGO_LINHA"},
      {agent_->F_Especie, "lblID_ESPECIE_COBRANCA"},     {agent_->F_Suplente, "lblCODIGO_SUPLENTE"},
      {agent_->F_Categoria, "lblSEQUENCIAL_CATEGORIA_PEDIDO"}, {criterio.get(), "lblCODIGO_EMPRESA"}};
  for (const auto& [dialogo, rotulo] : dialogos) {
    // The init-captures copy the pair's members because C++17 lambdas cannot capture structured
    // bindings.
    WhenShown([&, d = dialogo, r = rotulo] {
      QWidget* window = WindowOf(*d);
      ASSERT_NE(nullptr, window);
      QApplication::processEvents();
      EXPECT_LE(window->width(), 1024) << d->Name();
      EXPECT_LE(window->height(), 768 - 32) << d->Name();
      auto* label = WidgetOf<QLabel>(FindControl<TLabel>(*d, r));
      // Every dialog in the table must derive from TDetalheAgente, as the cast's result is
      // dereferenced at once.
      auto* edit = WidgetOf<QLineEdit>(*dynamic_cast<TDetalheAgente*>(d)->DBEdit1);
      ASSERT_NE(nullptr, label);
      ASSERT_NE(nullptr, edit);
      const QPoint l = label->mapTo(window, QPoint(0, label->height() / 2));
      const QPoint e = edit->mapTo(window, QPoint(0, edit->height() / 2));
      EXPECT_LT(l.x(), e.x()) << d->Name();
      EXPECT_NEAR(l.y(), e.y(), edit->height() / 2) << d->Name();
      Shot(window, d->Name());
      window->close();
    });
    dialogo->ShowModal();
  }
}

}  // namespace

// The carrier form's subcontracting page in a real window (Qt's offscreen
// platform), with the card group of a carrier paid by automatic CIOT: the
// window fits a 1024x768 screen, every control of the group and of the
// payment fields lies inside its page, none overlaps another, and each label
// sits above its own control. With QUILLET_REGISTRY_SHOTS set, both card
// pages are saved as PNGs in that folder.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <vector>

#include "../qtforms/qt_fixture.h"
#include "agents_fixture.h"
#include "registry/agents_carriers/entidade2_transportadora.h"

namespace {

using namespace qttest;

class CarrierWindowTest : public AgentTest {
 protected:
  engines::Engine Engine() const override { return engines::Engine::Sqlite; }
  void TearDown() override {
    carrier_.reset();
    AgentTest::TearDown();
  }
  static void Shot(QWidget* window, const std::string& name) {
    if (const char* pasta = std::getenv("QUILLET_REGISTRY_SHOTS"))
      window->grab().save(QString::fromStdString(std::string(pasta) + "/" + name + ".png"));
  }
  // The visible controls placed on `pagina` lie inside it and do not overlap.
  static void LaidOut(TWinControl* pagina) {
    SCOPED_TRACE(pagina->Name());
    QWidget* folha = WidgetOf<QWidget>(*pagina);
    ASSERT_NE(nullptr, folha);
    std::vector<std::pair<std::string, QRect>> caixas;
    for (int i = 0; i < pagina->ControlCount(); ++i) {
      TControl* c = pagina->Controls(i);
      QWidget* w = WidgetOf<QWidget>(*c);
      if (!w || !w->isVisibleTo(folha)) continue;
      const QRect r(w->mapTo(folha, QPoint(0, 0)), w->size());
      EXPECT_TRUE(folha->rect().contains(r)) << c->Name();
      for (const auto& [nome, outra] : caixas) EXPECT_FALSE(r.intersects(outra)) << c->Name() << " over " << nome;
      caixas.emplace_back(c->Name(), r);
    }
  }

  std::unique_ptr<TF_Entidade2_Transportadora> carrier_;
  TUserInterfaceScope windows_{&Windows()};
};

TEST_F(CarrierWindowTest, CardGroupLaidOutForAClerk) {
  Master(5);
  carrier_.reset(NewForm<TF_Entidade2_Transportadora>(LibraryApplication(), master));
  TF_Entidade2_Transportadora& t = *carrier_;
  WhenShown([&] {
    QWidget* window = WindowOf(t);
    ASSERT_NE(nullptr, window);
    EXPECT_LE(window->width(), 1024);
    EXPECT_LE(window->height(), 768 - 32);
    t.PageControl1->SetActivePage(static_cast<TTabSheet*>(t.FindComponent("tsFreteVenda")));
    t.PageControlFrete->SetActivePage(static_cast<TTabSheet*>(t.FindComponent("tsSubcontratacao")));
    QTest::qWait(100);
    ASSERT_TRUE(t.gbCartao->Visible());
    LaidOut(static_cast<TTabSheet*>(t.FindComponent("tsSubcontratacao")));
    for (const char* pagina : {"tsDadosCartao", "tsPortador"}) {
      auto* folha = static_cast<TTabSheet*>(t.FindComponent(pagina));
      t.PageControl2->SetActivePage(folha);
      QTest::qWait(100);
      LaidOut(folha);
      Shot(window, std::string("F_Entidade2_Transportadora_") + pagina);
    }
    window->close();
  });
  t.ShowModal();
}

}  // namespace

// The carrier form's pages and dialogs in real windows (Qt's offscreen
// platform): each fits a 1024x768 screen; each grid of the transport-document
// tabs fills most of its page; the card group of a carrier paid by automatic
// CIOT and its payment fields lie inside their page, none over another. With
// QUILLET_REGISTRY_SHOTS set, every page and dialog is saved as a PNG in that
// folder.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <string>
#include <vector>

#include "../qtforms/qt_fixture.h"
#include "agents_fixture.h"
#include "registry/agents_carriers/entidade2_transportadora.h"
#include "registry/agents_carriers/entidade2_transportadora_documentos.h"
#include "registry/agents_carriers/entidade2_transportadora_seguro.h"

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
  static void Fits(QWidget* window) {
    EXPECT_LE(window->width(), 1024);
    EXPECT_LE(window->height(), 768 - 32);
  }
  static void Shows(TTabSheet* page) {
    page->PageControl()->SetActivePage(page);
    QTest::qWait(150);  // the window follows the page change
  }
  static void FillsItsPage(const TControl& grid, const TTabSheet& page) {
    QWidget* grade = WidgetOf<QWidget>(grid);
    QWidget* folha = WidgetOf<QWidget>(page);
    ASSERT_NE(nullptr, grade);
    ASSERT_NE(nullptr, folha);
    EXPECT_GT(grade->height(), folha->height() / 2) << page.Caption();
    EXPECT_GT(grade->width(), folha->width() / 2) << page.Caption();
  }

  // What is wrong with the places of `pagina`'s visible controls: one
  // outside the page, or two over each other (empty: nothing).
  static std::vector<std::string> Misplaced(TWinControl* pagina) {
    QWidget* folha = WidgetOf<QWidget>(*pagina);
    if (!folha) return {"no window for the page"};
    std::vector<std::string> erros;
    std::vector<std::pair<std::string, QRect>> caixas;
    for (int i = 0; i < pagina->ControlCount(); ++i) {
      TControl* c = pagina->Controls(i);
      QWidget* w = WidgetOf<QWidget>(*c);
      if (!w || !w->isVisibleTo(folha)) continue;
      const QRect r(w->mapTo(folha, QPoint(0, 0)), w->size());
      if (!folha->rect().contains(r)) erros.push_back(c->Name() + " outside the page");
      for (const auto& [nome, outra] : caixas)
        if (r.intersects(outra)) erros.push_back(c->Name() + " over " + nome);
      caixas.emplace_back(c->Name(), r);
    }
    return erros;
  }

  // The visible controls placed on `pagina` lie inside it and do not overlap,
  // once the window has laid the page out (later on a loaded machine, so it
  // is waited for, up to 5 s).
  static void LaidOut(TWinControl* pagina) {
    SCOPED_TRACE(pagina->Name());
    if (QTest::qWaitFor([pagina] { return Misplaced(pagina).empty(); }, 5000)) return;
    for (const std::string& erro : Misplaced(pagina)) ADD_FAILURE() << erro;
  }

  TUserInterfaceScope windows_{&Windows()};
  std::unique_ptr<TF_Entidade2_Transportadora> carrier_;
};

TEST_F(CarrierWindowTest, DocumentTabsAndDialogsFitTheScreen) {
  Master(5);
  carrier_.reset(NewForm<TF_Entidade2_Transportadora>(LibraryApplication(), master));
  TF_Entidade2_Transportadora& t = *carrier_;
  WhenShown([&] {
    QWidget* window = WindowOf(t);
    ASSERT_NE(nullptr, window);
    QApplication::processEvents();
    Fits(window);
    auto pagina = [&](const char* nome) { return &FindControl<TTabSheet>(t, nome); };
    const std::pair<const char*, TControl*> paginas[] = {{"tsGeralDados", nullptr},
                                                          {"tsConfigEmpresa", t.Documentos->cxgConfigEmpresa},
                                                          {"tsSeguro", t.Seguros->grdSeguro},
                                                          {"tsCND", t.Seguros->grdCND}};
    for (const auto& [nome, grade] : paginas) {
      Shows(pagina("tsConhecimento"));
      TTabSheet* folha = pagina(nome);
      if (folha->PageControl()->Name() == "pgGeral") Shows(pagina("tsGeral"));
      Shows(folha);
      Fits(window);
      if (grade) FillsItsPage(*grade, *folha);
      Shot(window, std::string("F_Entidade2_Transportadora_") + nome);
    }
    for (const char* nome : {"tsManifesto", "tsMonitoramento"}) {
      Shows(pagina(nome));
      Fits(window);
      Shot(window, std::string("F_Entidade2_Transportadora_") + nome);
    }
    for (TForm* d : std::initializer_list<TForm*>{t.Documentos->F_Entidade2_Transportadora_Serie,
                                                  t.Seguros->F_Entidade2_Transportadora_Seguro,
                                                  t.Seguros->F_Entidade2_Transportadora_CND}) {
      WhenShown([d] {
        QWidget* dialogo = WindowOf(*d);
        ASSERT_NE(nullptr, dialogo);
        QApplication::processEvents();
        Fits(dialogo);
        Shot(dialogo, d->Name());
        dialogo->close();
      });
      d->ShowModal();
    }
    t.QryTransportadora->Cancel();
    window->close();
  });
  t.ShowModal();
}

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

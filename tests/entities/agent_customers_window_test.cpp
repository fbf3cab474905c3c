// The sales agent's customers tab in a real window (Qt's offscreen platform),
// hosted in a form of the test's own at 1024x768: its grid fills the tab
// below the buttons, the block history's grid fills its tab, and the
// add-customers dialog fits the screen. With
// QUILLET_REGISTRY_SHOTS set, each window is written there as a PNG.
#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <string>

#include "../qtforms/qt_fixture.h"
#include "core/library/library_globals.h"
#include "entities_fixture.h"
#include "agent_customers_form.h"
#include "registry/agents_carriers/representante_adiciona_cliente.h"
#include "registry/agents_carriers/representante_clientes.h"

namespace {

using namespace qttest;

// The host form takes the whole width and 768 - 32 = 736 of height, the same limits Fits applies
// to the windows.
constexpr int kTelaLargura = 1024;
constexpr int kTelaAltura = 768;
constexpr int kMolduraAltura = 32;  // the window manager's title bar

// Fixture that seeds one agent's customers and block history on top of the entity master data,
// then measures real widgets. Its helpers save a picture of a window and check its size, and the
// test body drives the forms.
class AgentCustomersWindowTest : public EntityMasterTest {
 protected:
  void SetUp() override {
    EntityMasterTest::SetUp();
    // Agent 7 with 80 customers in two cities, every fifth not yet on the handhelds.
    Sql("INSERT INTO \"KORVA_FIN.CIDADE\" (\"ID_CIDADE\", \"CODIGO\", \"DESCRICAO\", \"UF\") "
        "VALUES (11, 5201108, 'Anápolis', 'GO')");
    // The recursive query counts x from 1 to 80, so customer codes run from 101 to 180. Odd x
    // falls in city 11 and even x in city 10.
    Sql("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 80) "
        "INSERT INTO \"KORVA_FIN.CLIENTE\" (\"CODIGO_CLIENTE\", \"ID_ENTIDADE\", \"RAZAO_SOCIAL\", \"NOME_FANTAZIA\", "
        "\"CGC\", \"FONE\", \"E_MAIL\", \"ENDERECO\", \"BAIRRO\", \"CEP\", \"CODIGO_CIDADE\") "
        "SELECT 100 + x, 100 + x, 'Cliente ' || x || ' Ltda', 'Cliente ' || x, printf('11.222.%03d/0001-81', x), "
        "'(62) 3241-' || printf('%04d', x), 'compras' || x || '@cliente.com.br', 'Avenida T-' || x, "
        "'Jardim América', '74255-220', 10 + x % 2 FROM c");
    // The link rows reuse the customer code as their own key, and the filter keeps out customers
    // with codes up to 100. Codes 105, 110 and so on to 180 get '1', which is 16 of the 80.
    Sql("INSERT INTO \"KORVA_FIN.CLIENTE_REPRESENTANTE\" (\"ID_CLIENTE_REPRESENTANTE\", \"CODIGO_CLIENTE\", "
        "\"CODIGO_REPRESENTANTE\", \"ATUALIZADO\") SELECT \"CODIGO_CLIENTE\", \"CODIGO_CLIENTE\", 7, "
        "CASE WHEN \"CODIGO_CLIENTE\" % 5 = 0 THEN '1' ELSE '0' END FROM \"KORVA_FIN.CLIENTE\" "
        "WHERE \"CODIGO_CLIENTE\" > 100");
    Sql("INSERT INTO \"KORVA_FIN.HIST_BLOQUEIO_REPRESENTANTE\" (\"ID_HISTORICO_BLOQUEIO\", \"CODIGO_REPRESENTANTE\", "
        "\"DATA\", \"MOTIVO\", \"TIPO\", \"USUARIO\") VALUES (1, 7, 45300, 'Metas não atingidas', 'B', 'SUPERVISOR'), "
        "(2, 7, 45340, 'Plano de vendas revisto', 'D', 'SUPERVISOR')");
  }

  static void Shot(const TForm& f, QWidget* window) {
    if (const char* pasta = std::getenv("QUILLET_REGISTRY_SHOTS"))
      window->grab().save(QString::fromStdString(std::string(pasta) + "/" + f.Name() + ".png"));
  }

  // The window fits the screen.
  static void Fits(QWidget* window) {
    EXPECT_LE(window->width(), kTelaLargura);
    // QWidget::height leaves out the window frame, so the title bar is taken off the screen height
    // here.
    EXPECT_LE(window->height(), kTelaAltura - kMolduraAltura);
  }

  // As a member, the scope is set up before SetUp runs and ends after TearDown, so it covers the
  // whole test.
  TUserInterfaceScope windows_{&Windows()};
};

TEST_F(AgentCustomersWindowTest, TheGridsFillTheirTabsAndTheDialogFits) {
  const TFormularioClientes host = FormularioClientes("F_Teste_Clientes_Representante");
  TForm* f = host.form;
  f->SetCaption("Clientes do Representante");
  f->SetWidth(kTelaLargura);
  f->SetHeight(kTelaAltura - kMolduraAltura);
  TPageControl* paginas = host.paginas;
  TTabSheet* clientes = host.clientes;
  TTabSheet* bloqueio = host.bloqueio;
  auto* tab = new TRepresentanteClientes(f, clientes, bloqueio,
                                         {.codigo_representante = 7, .permite_manutencao = [] { return true; }});
  tab->Abre();
  paginas->SetActivePage(clientes);

  // Slack of 16 across and 80 down leaves room for borders and the buttons: a page 1000 wide needs
  // a grid of at least 984. The lambda returns void, as ASSERT_NE requires.
  auto enche = [](QWidget* grade, QWidget* pagina) {
    ASSERT_NE(nullptr, grade);
    ASSERT_NE(nullptr, pagina);
    EXPECT_GE(grade->width(), pagina->width() - 16);
    EXPECT_GE(grade->height(), pagina->height() - 80);
  };
  // Registered before ShowModal, which does not return until the window closes.
  WhenShown([&] {
    QWidget* window = WindowOf(*f);
    ASSERT_NE(nullptr, window);
    // Pending layout events must run before sizes are read or the picture is taken.
    QApplication::processEvents();
    Shot(*f, window);
    Fits(window);
    enche(WidgetOf(*tab->DBGrid3), WidgetOf(*clientes));

    // The second tab is measured after it becomes the active page and its events have run.
    paginas->SetActivePage(bloqueio);
    QApplication::processEvents();
    enche(WidgetOf(*tab->grdBloqueio), WidgetOf(*bloqueio));

    auto* dialogo = NewForm<TF_Entidade2_Representante_Adiciona_Cliente>(LibraryApplication(), int64_t{7});
    // The dialog's own script is nested in the same way: registered first, then run inside the
    // inner ShowModal, which its close ends.
    WhenShown([&] {
      QWidget* janela = WindowOf(*dialogo);
      ASSERT_NE(nullptr, janela);
      QApplication::processEvents();
      Shot(*dialogo, janela);
      Fits(janela);
      janela->close();
    });
    dialogo->ShowModal();
    dialogo->Free();
    // Ends the outer ShowModal, so that the host form can be freed below.
    window->close();
  });
  f->ShowModal();
  f->Free();
}

}  // namespace

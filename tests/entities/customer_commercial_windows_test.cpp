// The customer's commercial dialogs and the price-table types in real
// windows (Qt's offscreen platform): each fits a 1024x768 screen and draws;
// the agent link's day-of-month box takes the weekdays' place for a monthly
// plan. With QUILLET_REGISTRY_SHOTS set, each window is saved there as a PNG.
#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <string>

#include "../qtforms/qt_fixture.h"
#include "customer_commercial_fixture.h"
#include "registry/customers/cliente_conta_categoria.h"
#include "registry/customers/cliente_linhas.h"
#include "registry/customers/cliente_representante.h"
#include "registry/customers/tipo_tabela.h"

namespace {

using namespace qttest;

// The largest window accepted is 1024 wide and 768 - 32 = 736 high. The title bar is taken off
// because Qt's width() and height() leave the window frame out.
constexpr int kTelaLargura = 1024;
constexpr int kTelaAltura = 768;
constexpr int kMolduraAltura = 32;  // the window manager's title bar

class CustomerCommercialWindowsTest : public CustomerCommercialTest {
 protected:
  // The tests here are plain TEST_F without an engine parameter, so the engine is fixed and each
  // test runs once.
  engines::Engine Engine() const override { return engines::Engine::Sqlite; }

  // Shows `form` through `abre`, checks that it fits and draws, saves it as
  // `nome`.png and closes it.
  static void Mostra(TForm& form, const std::string& nome, const std::function<void()>& abre,
                     const std::function<void(QWidget*)>& olha = {}) {
    // Handed over before abre() runs, because ShowModal returns only after the window closes, and
    // the close is the last step in here.
    WhenShown([&form, nome, olha] {
      QWidget* window = WindowOf(form);
      ASSERT_NE(nullptr, window);
      // Lets pending layout and paint events run, so that the sizes measured below are the settled
      // ones.
      QApplication::processEvents();
      EXPECT_LE(window->width(), kTelaLargura) << nome;
      EXPECT_LE(window->height(), kTelaAltura - kMolduraAltura) << nome;
      EXPECT_TRUE(DrawsSomething(form)) << nome;
      // Runs while the window is still open; after the close, isVisible() would be false for every
      // control.
      if (olha) olha(window);
      // The folder must exist already, since save() creates none. Without the variable no picture
      // is taken.
      if (const char* pasta = std::getenv("QUILLET_REGISTRY_SHOTS"))
        window->grab().save(QString::fromStdString(std::string(pasta) + "/" + nome + ".png"));
      window->close();
    });
    abre();
  }

  // As a member it is in place before SetUp creates `owner` and lasts until after TearDown has
  // freed it.
  TUserInterfaceScope windows_{&Windows()};
};

TEST_F(CustomerCommercialWindowsTest, TheAgentLinkShowsItsDaysByPeriodicity) {
  cliente = {Variant(7702.0), Variant(1.0), true};  // link 2: monthly, on the 15th
  TAgentesCliente lista = CriaAgentesCliente(owner, &cliente);
  AbreAgentesCliente(lista.Q_ClienteRepresentante, cliente.codigo_cliente);
  // Released at the end of the test body, before TearDown frees `owner`, which it was created
  // with.
  auto dialogo = std::unique_ptr<TF_Entidade2_Cliente_Agente>(
      NewForm<TF_Entidade2_Cliente_Agente>(owner, lista.DS_ClienteRepresentante, &cliente));
  Mostra(*dialogo, "F_Entidade2_Cliente_Agente_Mensal", [&] { dialogo->AlteraRegistro(lista.Q_ClienteRepresentante); },
         [&](QWidget*) {
           // Both boxes are checked, since the monthly plan must hide the weekday box as well as
           // show the day of the month.
           QWidget* dia_mes = WidgetOf<QWidget>(*dialogo->DBComboBoxDiaMes);
           ASSERT_NE(nullptr, dia_mes);
           EXPECT_TRUE(dia_mes->isVisible());
           EXPECT_FALSE(WidgetOf<QWidget>(*dialogo->DBComboBox1)->isVisible());
         });
  // Overwritten in place, so the pointer given to the list and the dialog at creation stays valid.
  // The query is then reopened to put link 5 under the same dialog.
  cliente = {Variant(7705.0), Variant(2.0), true};  // link 5: twice a week
  AbreAgentesCliente(lista.Q_ClienteRepresentante, cliente.codigo_cliente);
  Mostra(*dialogo, "F_Entidade2_Cliente_Agente_BiSemanal",
         [&] { dialogo->AlteraRegistro(lista.Q_ClienteRepresentante); });
}

TEST_F(CustomerCommercialWindowsTest, TheRuleAndLineDialogsFit) {
  TContasCategoriaCliente regras = CriaContasCategoriaCliente(owner, &cliente);
  AbreContasCategoriaCliente(regras.Q_CategoriaSaida, cliente.codigo_cliente);
  auto regra = std::unique_ptr<TF_Entidade2ClienteContaCategoria>(
      NewForm<TF_Entidade2ClienteContaCategoria>(owner, regras.DS_CategoriaSaida));
  Mostra(*regra, "F_Entidade2ClienteContaCategoria", [&] { regra->AlteraRegistro(regras.Q_CategoriaSaida); });

  TLinhasCliente linhas = CriaLinhasCliente(owner, &cliente);
  AbreLinhasCliente(linhas, cliente.codigo_cliente);
  auto linha = std::unique_ptr<TF_Entidade2_ClienteLinha>(NewForm<TF_Entidade2_ClienteLinha>(owner, linhas, &cliente));
  Mostra(*linha, "F_Entidade2_ClienteLinha", [&] { linha->AlteraRegistro(linhas.Q_Cliente_Linha); },
         [&](QWidget*) {
           QWidget* grade = WidgetOf<QWidget>(*linha->cxGrid);
           ASSERT_NE(nullptr, grade);
           // A window could fit the screen by squeezing its grid, so the grid must keep more than
           // 100 pixels of height.
           EXPECT_GT(grade->height(), 100);
         });
}

TEST_F(CustomerCommercialWindowsTest, ThePriceTableTypesFit) {
  auto lista = std::unique_ptr<TF_Tipo_Tabela>(NewForm<TF_Tipo_Tabela>(LibraryApplication()));
  Mostra(*lista, "F_Tipo_Tabela", [&] { lista->ShowModal(); });
  auto detalhe = std::unique_ptr<TF_Tipo_Tabela_Detalhe>(
      NewForm<TF_Tipo_Tabela_Detalhe>(lista.get(), lista->DS_Tipo_Tabela));
  // AlteraRegistro works on this query, so it is opened before the detail is shown.
  lista->Q_Tipo_Tabela->Open();
  Mostra(*detalhe, "F_Tipo_Tabela_Detalhe", [&] { detalhe->AlteraRegistro(lista->Q_Tipo_Tabela); });
  // The detail is owned by `lista` and bound to its data source, so it must go first.
  detalhe.reset();
}

}  // namespace

// The customer's work on the terminal, as a person does it: the entity
// master on a customer party, the customer form from its kind, the
// "Endereços" page and a delivery place added through its dialog.
#include <sstream>
#include <string>

#include "entities_fixture.h"
#include "platform/forms/terminal_ui.h"

namespace {

TEST_F(EntityMasterTest, CustomerSessionOnTheTerminal) {
  Sql(R"sql(
INSERT INTO "KORVA_FIN.CIDADE" ("ID_CIDADE", "CODIGO", "DESCRICAO", "UF") VALUES (11, 5201108, 'Anápolis', 'GO');
INSERT INTO "KORVA_FIN.CEP" ("CEP", "LOGRADOURO", "CODIGO_CIDADE", "BAIRRO") VALUES ('75023-085', 'Rua Engenheiro Portela', 11, 'Centro');
)sql");
  Master(1);
  std::istringstream in(
      "clique rbCliente\n"
      "clique bbEditTipoEntidade\n"
      "escolha PageControl1 Endereços\n"
      "clique SpeedButton2\n"
      "digite dbeCEP 75023-085\n"
      "digite DBENUMERO 610\n"
      "clique B_Grava\n"
      "mostrar\n"
      "fechar\n"
      "fechar\n");
  std::ostringstream out;
  TerminalUserInterface terminal(in, out);
  TUserInterfaceScope scope(&terminal);
  form->ShowModal();
  const std::string shown = out.str();
  EXPECT_NE(std::string::npos, shown.find("== Entidade Cliente ==")) << shown;
  EXPECT_NE(std::string::npos, shown.find("Visualizar Localização")) << shown;
  // The new place is listed with the address its postal code gave.
  EXPECT_NE(std::string::npos, shown.find("Rua Engenheiro Portela | 610")) << shown;
  EXPECT_EQ(1, Count("select count(*) from korva_fin.local_entrega where codigo_cliente = 1 and numero = '610'"));
}

}  // namespace

// A scripted user on the entity master with both outside services: a new
// company's data comes from the fake tax-registry gateway, its address from
// the fake postal-code service, and the saved rows hold them.
#include <gtest/gtest.h>

#include "../entities/entities_fixture.h"
#include "lookups_fixture.h"
#include "platform/forms/scripted_controls.h"

namespace lookups_test {
namespace {

class MasterServicesTest : public LookupsTest {
 protected:
  void SetUp() override {
    LookupsTest::SetUp();
    Sql(kRegistroMinimo);
    Sql(R"(UPDATE "KORVA.CONFIG_KORVA" SET "UTILIZA_WEBSERVICE_CEP" = 1)");
    // The registry gives a postal code the postal-code service does not know.
    std::string resposta = RetConsCad("111", "Consulta cadastro com uma ocorrencia",
                                      {{"107712039", "1", "CARNES+DO+CERRADO+LTDA", "CERRADO", "NORMAL", "1011201",
                                        Ender("RUA+7", "45", "", "SETOR+OESTE", "5208707", "", "74110-060")}});
    for (size_t at; (at = resposta.find("11222333000181")) != std::string::npos;)
      resposta.replace(at, 14, "77120398000124");
    gateway_answers["77120398000124"] = {200, resposta};
    cep.answers = {{"74255220", CepStructs({{"5208707", "74255220", "AVENIDA T-9", "GO", "GOIANIA", "JARDIM AMERICA"}})}};
  }
};

TEST_F(MasterServicesTest, NewCompanyFilledFromBothServicesAndSaved) {
  ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& f) {
    TypeInto(f, "dbeCPF_CNPJ", "77.120.398/0001-24");
    TypeInto(f, "dbeCEP", "74255-220");  // leaving the document opens the consult
    TypeInto(f, "DBENUMERO", "55");      // leaving the postal code looks it up
    EXPECT_EQ("CARNES DO CERRADO LTDA", DisplayedText(f, "dbeRazaoSocial"));
    EXPECT_EQ("AVENIDA T-9", DisplayedText(f, "dbeEndereco"));
    ClickOn(f, "rbCliente");
    ClickOn(f, "bbEditTipoEntidade");
    ClickOn(f, "B_Sair");
  });
  ui.ExpectModal("F_SEFAZ", [](TForm& s) {
    ChooseItem(s, "cmbUF", "GO");
    ClickOn(s, "cxButton1");
    EXPECT_FALSE(FindControl<TRadioButton>(s, "R_endereco2").Enabled());  // its postal code is unknown
    ClickOn(s, "b_confirmar");
  });
  ui.ExpectDialog("retornou um CEP inválido", mrOk);
  ui.ExpectDialog("Atualizar o campos?", mrYes);
  ui.ExpectModal("F_Entidade2_Cliente", [](TForm& k) {
    TypeInto(k, "DBESITUACAO", "1");
    ClickOn(k, "B_Grava");
  });
  AbreEntidade2Detalhe(LibraryApplication(), 0);

  auto rows = Run("select nome, fantasia, rg_inscricao, endereco, numero, bairro, cidade, uf, cep "
                  "from korva_ven.entidade where korva.so_numero(cpf_cnpj) = '77120398000124'")
                  .rows.rows;
  ASSERT_EQ(1u, rows.size());
  std::vector<std::string> got;
  for (const Variant& v : rows[0]) got.push_back(v.IsNull() ? "<null>" : v.AsString());
  EXPECT_EQ((std::vector<std::string>{"CARNES DO CERRADO LTDA", "CERRADO", "107712039", "AVENIDA T-9", "55",
                                      "JARDIM AMERICA", "GOIANIA", "GO", "74255-220"}),
            got);
  EXPECT_EQ("CARNES DO CERRADO LTDA",
            Text("select c.razao_social from korva_fin.cliente c, korva_ven.entidade e "
                 "where c.id_entidade = e.id_entidade and korva.so_numero(e.cpf_cnpj) = '77120398000124'"));
  EXPECT_FALSE(host->InTransaction());
}

}  // namespace
}  // namespace lookups_test

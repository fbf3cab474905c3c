// The customer form over the demo database, on both engines: the company
// 1001 (party 1) shows its situation, sector, route and registration type by
// name and its two owners in order, and a change is written; the person
// 1004 (party 4) shows as blocked.
#include <memory>
#include <string>
#include <vector>

#include "../agents/agents_fixture.h"
#include "registry/customers/cliente_dados_pessoais.h"
#include "registry/customers/entidade2_cliente.h"

namespace {

// The demo database on both engines and the master on a party (the agents'
// fixture), with the customer form made for it as the master makes it.
class CustomerDemoTest : public AgentEngineTest {
 protected:
  void TearDown() override {
    cliente_.reset();
    AgentEngineTest::TearDown();
  }
  TF_Entidade2_Cliente& Customer(int64_t id) {
    cliente_.reset();
    if (master) master->Free();
    Master(id);
    cliente_.reset(NewForm<TF_Entidade2_Cliente>(LibraryApplication(), master));
    cliente_->FormShow(nullptr);
    return *cliente_;
  }
  std::string Field(const char* name) { return cliente_->qryCliente->FieldByName(name)->AsString(); }

  std::unique_ptr<TF_Entidade2_Cliente> cliente_;
};

TEST_P(CustomerDemoTest, DemoCustomersShowAndSave) {
  TF_Entidade2_Cliente& c = Customer(1);
  EXPECT_EQ(dsBrowse, c.qryCliente->State());
  EXPECT_EQ("1001", Field("CODIGO_CLIENTE"));
  EXPECT_EQ("Normal", Field("DESCRICAO_SITUACAO"));
  EXPECT_EQ("Goiânia Sul", Field("DESCRICAO_SETOR_ENTREGA"));
  EXPECT_EQ("Goiânia - GO - Km Rota 12", Field("DESCRICAO_CIDADE_REGIAO"));
  EXPECT_EQ("AT", Field("CODIGO_TIPO_CADASTRO"));
  EXPECT_EQ("1", Field("CODIGO_TIPO_CLIENTE"));
  EXPECT_EQ("CNPJ", c.Label5->Caption());
  TQuery* donos = c.abaDadosPessoais->Q_Entidade2_Proprietario;
  std::vector<std::string> nomes;
  for (donos->First(); !donos->Eof(); donos->Next()) nomes.push_back(donos->FieldByName("NOME")->AsString());
  EXPECT_EQ((std::vector<std::string>{"Marcos Vieira", "Helena Vieira"}), nomes);

  c.qryCliente->Edit();
  c.qryCliente->FieldByName("PONTO_REFERENCIA_COBRANCA")->SetAsString("Portão azul");
  ASSERT_TRUE(c.GravaCliente());
  EXPECT_EQ("Portão azul", Text("select ponto_referencia_cobranca from korva_fin.cliente where codigo_cliente = 1001"));

  Customer(4);
  EXPECT_EQ("1004", Field("CODIGO_CLIENTE"));
  EXPECT_EQ("Bloqueado", Field("DESCRICAO_SITUACAO"));
  EXPECT_EQ("Triângulo", Field("DESCRICAO_SETOR_ENTREGA"));
}

AGENT_SUITE(CustomerDemoTest);

}  // namespace

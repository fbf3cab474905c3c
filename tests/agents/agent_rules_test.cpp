// The sales agent's rules as plain functions: values in, refusal out.
#include <gtest/gtest.h>

#include <string>

#include "registry/agents_carriers/regras_representante.h"

namespace {

// An accepted value gives an empty TRegra, turned here into an empty string, so acceptance and
// refusal both compare as plain text. A refusal must therefore carry a non-empty message, or these
// tests would read it as accepted.
std::string Mensagem(const TRegra& r) { return r ? r->mensagem : std::string(); }

TEST(AgentRulesTest, TypeChangeKeepsTheTeamCommissionWithSupervisorsAndManagers) {
  EXPECT_EQ("", Mensagem(RegraTipoAgente("S", true, "1")));
  EXPECT_EQ("", Mensagem(RegraTipoAgente("V", false, "")));
  // A "0" counts as no commission type, just like an empty string, while the "3" below is refused
  // for type "R".
  EXPECT_EQ("", Mensagem(RegraTipoAgente("V", false, "0")));
  EXPECT_NE(std::string::npos, Mensagem(RegraTipoAgente("V", true, "")).find("estiver marcado"));
  EXPECT_NE(std::string::npos, Mensagem(RegraTipoAgente("R", false, "3")).find("for informado"));
}

TEST(AgentRulesTest, TeamCommission) {
  EXPECT_EQ("", Mensagem(RegraComissaoEquipe(true, true, "1", "S")));
  EXPECT_EQ("", Mensagem(RegraComissaoEquipe(false, false, "", "")));
  // Two spaces count as empty, so the blank is refused although both flags are set; campo names
  // the field at fault.
  EXPECT_EQ("ID_TIPO_COMISSAO_EQUIPE", RegraComissaoEquipe(true, true, "  ", "S")->campo);
  EXPECT_NE(std::string::npos, Mensagem(RegraComissaoEquipe(true, true, "2", "M")).find("Método Apuração Padrão"));
  EXPECT_NE(std::string::npos, Mensagem(RegraComissaoEquipe(true, false, "2", "S")).find("É necessário marcar"));
}

TEST(AgentRulesTest, ManagerAccountAndCode) {
  EXPECT_EQ("", Mensagem(RegraGerente(false, "")));
  EXPECT_EQ("", Mensagem(RegraGerente(true, "G")));
  // With the first flag false the type is not judged; with it true only "G" passes here, and an
  // empty type is refused like "V".
  EXPECT_NE("", Mensagem(RegraGerente(true, "")));  // no such agent
  EXPECT_NE("", Mensagem(RegraGerente(true, "V")));
  EXPECT_EQ("Conta Contábil não cadastrada!", Mensagem(RegraContaContabil(std::nullopt)));
  EXPECT_EQ("Conta Contábil informada está desativada!", Mensagem(RegraContaContabil(TContaAgente{false, 0})));
  // An active account is still refused while its second member is not 0.
  EXPECT_EQ("A conta contábil não é do último nível !", Mensagem(RegraContaContabil(TContaAgente{true, 2})));
  EXPECT_EQ("", Mensagem(RegraContaContabil(TContaAgente{true, 0})));
  EXPECT_EQ("", Mensagem(RegraCodigoAgente("5001", false)));
  EXPECT_NE(std::string::npos, Mensagem(RegraCodigoAgente("5001", true)).find("O código 5001 já é o código de outro agente"));
}

// Every company's criteria total exactly 100 %, to the cent; none, no check.
TEST(AgentRulesTest, PaymentCriteriaPerCompany) {
  const std::string menor = "O Percentual Pagamento não pode ser menor que 100%";
  const std::string maior = "O Percentual Pagamento não pode ser maior que 100%";
  EXPECT_EQ("", Mensagem(RegraCriteriosPagamento({})));
  // Sums are kept per company: 60 + 40 = 100 for "1" and 100 for "2" pass, though the whole list
  // totals 200.
  EXPECT_EQ("", Mensagem(RegraCriteriosPagamento({{"1", 60}, {"1", 40}, {"2", 100}})));
  EXPECT_EQ("", Mensagem(RegraCriteriosPagamento({{"1", 33.33}, {"1", 33.33}, {"1", 33.34}})));
  EXPECT_EQ(menor, Mensagem(RegraCriteriosPagamento({{"1", 60}, {"1", 30}})));
  EXPECT_EQ(maior, Mensagem(RegraCriteriosPagamento({{"1", 60}, {"1", 50}})));
  // One company off by a cent refuses the whole set, even with company "1" complete.
  EXPECT_EQ(menor, Mensagem(RegraCriteriosPagamento({{"1", 100}, {"2", 99.99}})));
}

TEST(AgentRulesTest, CompanyDemands) {
  EXPECT_EQ("", Mensagem(RegraRegiaoObrigatoria(false, false, false)));
  EXPECT_EQ("", Mensagem(RegraRegiaoObrigatoria(true, true, false)));
  // Without a region the demand is still met when the third flag is set; with both false it is
  // refused.
  EXPECT_EQ("", Mensagem(RegraRegiaoObrigatoria(true, false, true)));  // removed one in this opening
  EXPECT_EQ("É necessário o Agente possuir um Setor/Região de Venda!!!",
            Mensagem(RegraRegiaoObrigatoria(true, false, false)));
  EXPECT_EQ("", Mensagem(RegraAgrupamentoObrigatorio(true, true)));
  EXPECT_EQ("É necessário definir o Tipo do Agente (Atacado ou Varejo)!!!",
            Mensagem(RegraAgrupamentoObrigatorio(true, false)));
  // The criterion dialog shows this same text when it is saved with a party that is no supplier.
  EXPECT_EQ("Entidade não cadastrada como Fornecedor!", Mensagem(RegraCriterioFornecedor(false)));
}

}  // namespace

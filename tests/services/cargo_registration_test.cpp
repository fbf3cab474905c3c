// The cargo service's types registered from their descriptors on a fresh
// registry: the counts, external names and orders the binding fixes.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/soap/soap_registry.h"
#include "services/cargo/cargo_types.h"

namespace {

// Builds a new registry on each call, so tests that look at call positions start from an empty
// call list.
TRemotableTypeRegistry RegistroDosTipos() {
  TRemotableTypeRegistry registro;
  RegistraTipos(registro, cargo::types::Contratos(), cargo::types::Aliases(),
                cargo::types::Arrays(), cargo::types::Enumeracoes());
  return registro;
}

}  // namespace

// The three routines add up to the 765 calls. Only RegisterXSClass and RegisterXSInfo create type
// entries, 468 + 180 = 648; the remaining 117 calls give names to fields of contracts already
// entered.
TEST(CargoTypeRegistration, CountsOfCallsAndEntries) {
  const TRemotableTypeRegistry registro = RegistroDosTipos();
  std::map<std::string, int> por_rotina;
  for (const TChamadaRegistro& chamada : registro.Chamadas()) ++por_rotina[chamada.rotina];
  EXPECT_EQ(registro.Chamadas().size(), 765u);
  EXPECT_EQ(por_rotina, (std::map<std::string, int>{{"RegisterXSClass", 468},
                                                    {"RegisterExternalPropName", 117},
                                                    {"RegisterXSInfo", 180}}));
  EXPECT_EQ(registro.Tipos().size(), 648u);
  EXPECT_EQ(registro.QuantidadeNomesExternos(), 117u);
  // Groups the item names by their first argument, the contract: 117 names belong to 67 contracts,
  // so some contracts have several named lists.
  std::map<std::string, int> com_listas;
  for (const TChamadaRegistro& chamada : registro.Chamadas())
    if (chamada.rotina == "RegisterExternalPropName") ++com_listas[chamada.argumentos[0]];
  EXPECT_EQ(com_listas.size(), 67u);
}

TEST(CargoTypeRegistration, ExternalNamesWhereOwnAndXmlNamesDiffer) {
  const TRemotableTypeRegistry registro = RegistroDosTipos();
  // Each counter adds 1 for a type whose entry has a non-empty external name, which is the case
  // where its own name cannot serve on the wire.
  int contratos = 0, aliases_com_nome = 0, arrays = 0, enumeracoes = 0;
  for (const TContratoInfo* info : cargo::types::Contratos())
    contratos += !registro.Tipo(*info)->nome_externo.empty();
  for (const TContratoInfo* info : cargo::types::Aliases())
    aliases_com_nome += !registro.Tipo(*info)->nome_externo.empty();
  for (const TArrayInfo* info : cargo::types::Arrays())
    arrays += !registro.Tipo(*info)->nome_externo.empty();
  for (const TEnumInfo* info : cargo::types::Enumeracoes())
    enumeracoes += !registro.Tipo(*info)->nome_externo.empty();
  EXPECT_EQ(contratos, 234);  // every contract carries a number behind its XML name
  EXPECT_EQ(arrays, 13);
  EXPECT_EQ(enumeracoes, 1);
  EXPECT_EQ(registro.Tipo(cargo::types::UnidadeMedida2)->nome_externo, "UnidadeMedida");
  // An alias takes its XML name where that is free, else the name and a number.
  EXPECT_STREQ(cargo::types::Pessoa.nome, "Pessoa");
  EXPECT_EQ(registro.Tipo(cargo::types::Pessoa)->nome_externo, "");
  EXPECT_GT(aliases_com_nome, 0);
  // Whether or not an alias needed an external name, its effective XML name must equal that of its
  // contract, since both stand for the same element type.
  for (const TContratoInfo* info : cargo::types::Aliases())
    EXPECT_EQ(registro.Tipo(*info)->NomeXML(), info->Declarado().nome_xml) << info->nome;
}

TEST(CargoTypeRegistration, EachWireIdentityIsRegisteredTwiceContractFirst) {
  const TRemotableTypeRegistry registro = RegistroDosTipos();
  const auto pessoas =
      registro.TiposPorXML(cargo::types::Pessoa2.uri, cargo::types::Pessoa2.nome_xml);
  // Both entries are indexed below, so a different count has to end the test here.
  ASSERT_EQ(pessoas.size(), 2u);
  EXPECT_EQ(pessoas[0]->info, &cargo::types::Pessoa2);
  EXPECT_EQ(pessoas[1]->info, &cargo::types::Pessoa);
  // A contract comes before its item names and before its alias.
  std::map<std::string, size_t> registrado_em;
  for (size_t i = 0; i < registro.Chamadas().size(); ++i) {
    const TChamadaRegistro& chamada = registro.Chamadas()[i];
    // Using emplace keeps the first position if a class name were registered again.
    if (chamada.rotina == "RegisterXSClass") registrado_em.emplace(chamada.argumentos[0], i);
    if (chamada.rotina == "RegisterExternalPropName") {
      // If the contract has not been seen yet, at() throws and the test fails, so an item name
      // registered too early cannot slip through.
      EXPECT_LT(registrado_em.at(chamada.argumentos[0]), i);
    }
  }
  for (const TContratoInfo* alias : cargo::types::Aliases())
    EXPECT_LT(registrado_em.at(alias->Declarado().nome), registrado_em.at(alias->nome));
  // The lookup takes the contract and the field, and yields the whole option text, not just the
  // item name.
  const std::string* item = registro.NomeExterno(cargo::types::Veiculo4, "Reboques");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(*item, "[ArrayItemName=\"Veiculo\"]");
}

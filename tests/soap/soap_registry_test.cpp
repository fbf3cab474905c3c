// The two registries: the call log keeps every call with its arguments, the
// store one entry per key, and types are told apart by type, not by wire
// identity.
#include <gtest/gtest.h>

#include "contract_fixture.h"
#include "platform/soap/soap_registry.h"

using namespace fixture;

namespace {

const TInterfaceInfo kServico = {"IServico", "{00000000-0000-0000-0000-000000000001}"};

}  // namespace

TEST(SoapRegistry, InvocationRegistryLogsEveryCallAndStoresOneEntryPerKey) {
  // A local registry starts empty, so the counts below depend only on this test's calls.
  TInvokableClassRegistry registro;
  registro.RegisterInterface(kServico, "urn:s/", "utf-8", "", "");
  registro.RegisterDefaultSOAPAction(kServico, "urn:s/IServico/%operationName%");
  registro.RegisterInvokeOptions(kServico, ioDocument);
  registro.RegisterMethodInfo(kServico, "Busca", "", "[ReturnName=\"BuscaResult\"]", 5);
  registro.RegisterParamInfo(kServico, "Busca", "codigo", "", "", 0);
  registro.RegisterParamInfo(kServico, "Busca", "BuscaResult", "",
                             "[Namespace=\"urn:r\"]", 4);
  // Registers codigo a second time. The log gains another call, but the store keeps codigo in
  // first place and takes the new options, leaving two parameters rather than three.
  registro.RegisterParamInfo(kServico, "Busca", "codigo", "", "[Namespace=\"urn:c\"]", 0);

  ASSERT_EQ(registro.Chamadas().size(), 7u);
  // Index 3 is the fourth call. Arguments are logged as text, so the number 5 appears as "5", and
  // an enumerator appears by its name.
  EXPECT_EQ(registro.Chamadas()[3],
            (TChamadaRegistro{"RegisterMethodInfo",
                              {"IServico", "Busca", "", "[ReturnName=\"BuscaResult\"]", "5"}}));
  EXPECT_EQ(registro.Chamadas()[2], (TChamadaRegistro{"RegisterInvokeOptions",
                                                      {"IServico", "ioDocument"}}));
  ASSERT_EQ(registro.Interfaces().size(), 1u);
  const auto* interface = registro.Interface(kServico);
  ASSERT_NE(interface, nullptr);
  EXPECT_TRUE(interface->documento);
  EXPECT_EQ(interface->soap_action, "urn:s/IServico/%operationName%");
  ASSERT_EQ(interface->metodos.size(), 1u);
  const auto& parametros = interface->metodos[0].parametros;
  ASSERT_EQ(parametros.size(), 2u);
  EXPECT_EQ(parametros[0].nome, "codigo");
  EXPECT_EQ(parametros[0].opcoes, "[Namespace=\"urn:c\"]");
  EXPECT_EQ(parametros[1].xml_options, 4);
  // Looking up an interface that was not registered gives null.
  const TInterfaceInfo outro = {"IOutro", ""};
  EXPECT_EQ(registro.Interface(outro), nullptr);
}

// Entries are told apart by the info object they were registered with, so Pessoa2 and Pessoa can
// share a namespace and XML name.
TEST(SoapRegistry, ContractAndAliasShareAWireIdentityAsTwoEntries) {
  TRemotableTypeRegistry registro;
  registro.RegisterXSClass(kInfoPessoa2, kNsPessoas, "Pessoa2", "Pessoa");
  registro.RegisterExternalPropName(kInfoPessoa2, "Contas", "[ArrayItemName=\"Conta\"]");
  registro.RegisterXSClass(kInfoPessoa, kNsPessoas, "Pessoa");
  // One XML name in another namespace is another type.
  registro.RegisterXSInfo(kArrayOfConta, kNsPessoas, "ArrayOfConta");
  registro.RegisterXSInfo(kArrayOfanyType, kNsArrays, "ArrayOfanyType");
  registro.RegisterXSInfo(kStreamBody, kNsArrays, "StreamBody");
  registro.RegisterXSInfo(kTipoConta, kNsPessoas, "TipoConta");
  registro.RegisterXSClass(kInfoPessoa, kNsPessoas, "Pessoa");  // again: logged, not stored twice

  // Eight calls leave six types: the external property name is not a type, and the repeated Pessoa
  // adds no entry.
  EXPECT_EQ(registro.Chamadas().size(), 8u);
  // The last two arguments were omitted in the call, yet the log records their defaults.
  EXPECT_EQ(registro.Chamadas()[0],
            (TChamadaRegistro{"RegisterXSClass",
                              {"Pessoa2", kNsPessoas, "Pessoa2", "Pessoa", "False", "ocDefault"}}));
  EXPECT_EQ(registro.Tipos().size(), 6u);
  // The lookup by wire identity returns both entries in registration order, so callers must expect
  // more than one.
  const auto pessoas = registro.TiposPorXML(kNsPessoas, "Pessoa");
  ASSERT_EQ(pessoas.size(), 2u);
  EXPECT_EQ(pessoas[0]->info, &kInfoPessoa2);
  EXPECT_EQ(pessoas[1]->info, &kInfoPessoa);
  EXPECT_TRUE(registro.TiposPorXML(kNsArrays, "Pessoa").empty());
  ASSERT_NE(registro.Tipo(kTipoConta), nullptr);
  // Registered through RegisterXSInfo rather than RegisterXSClass, hence not a class.
  EXPECT_FALSE(registro.Tipo(kTipoConta)->classe);
  EXPECT_EQ(registro.Tipo(kArrayOfstring), nullptr);
  ASSERT_NE(registro.NomeExterno(kInfoPessoa2, "Contas"), nullptr);
  EXPECT_EQ(*registro.NomeExterno(kInfoPessoa2, "Contas"), "[ArrayItemName=\"Conta\"]");
  // The name was registered for Pessoa2 only; the lookup does not pass from the alias to its
  // contract.
  EXPECT_EQ(registro.NomeExterno(kInfoPessoa, "Contas"), nullptr);
}

// Interfaces generated from a small binding: the C++ each operation becomes
// (an implementation must compile against it), and the calls its
// registration makes for document and rpc interfaces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/soap/soap_registry.h"
#include "services/fixture/fixture_types.h"

namespace {

// Compiles only while each parameter has the C++ type of its direction:
// in-out and out by reference, a variant for anyType, void for nothing.
class Remoto : public fixture::IRemoto {
 public:
  // Gives each way out its own value, so the caller can tell them apart: Delta is copied to
  // OwnerData, 2 goes to ErrorCount and 7 is returned.
  Variant Aplica(const Variant& Delta, Variant& OwnerData, int32_t& ErrorCount) override {
    OwnerData = Delta;
    ErrorCount = 2;
    return Variant(7);
  }
  void Executa(const std::string& Nome, Variant& Params) override { Params = Variant(Nome); }
  uint8_t Armazenado(const std::string&) override { return 1; }
  fixture::ArrayOfNota Lista(const std::string&) override { return {}; }
  std::string Texto() override { return "t"; }
  // The contract parameter is a reference to a pointer, so an implementation can replace the
  // pointer itself and not only the object behind it. The enumeration leaves both by reference and
  // as the result.
  fixture::Cor Pinta(fixture::Cor& cor, fixture::Nota2*& nota) override {
    cor = fixture::Cor::Verde;
    nota = nullptr;
    return cor;
  }
};

}  // namespace

TEST(ServiceInterfaces, OperationsAreTypedByDirection) {
  Remoto remoto;
  // The calls go through the generated interface, so the values checked below have crossed its
  // virtual signatures and not just those of Remoto.
  fixture::IRemoto& servico = remoto;
  Variant dono;
  int32_t erros = 0;
  EXPECT_EQ(servico.Aplica(Variant(3), dono, erros), Variant(7));
  EXPECT_EQ(dono, Variant(3));
  EXPECT_EQ(erros, 2);
  // Starts at a value other than the one Pinta writes; finding Verde afterwards therefore proves
  // that the change came back through the reference.
  fixture::Cor cor = fixture::Cor::Azul;
  fixture::Nota2* nota = nullptr;
  EXPECT_EQ(servico.Pinta(cor, nota), fixture::Cor::Verde);
  EXPECT_EQ(cor, fixture::Cor::Verde);
}

TEST(ServiceInterfaces, RegistrationOfDocumentRpcAndEmptyInterfaces) {
  TInvokableClassRegistry invocacao;
  TRemotableTypeRegistry tipos;
  fixture::Registra(invocacao, tipos);
  // The bracket is left open on purpose. An entry closes it with "]" or first adds a further
  // option, as notas does with ArrayItemName="Nota".
  const std::string ab = "[Namespace=\"urn:fixture/A.B\"";
  // The whole log in order. Within a registered operation the method call comes first, then its
  // parameters, then the result, entered as a parameter under its return name, such as
  // EnviaResult. A parameter without options, like quando, is still registered, with an empty
  // text. IRemoto and IVazio end after their action because their operations are not registered.
  const std::vector<TChamadaRegistro> kEsperadas = {
      {"RegisterInterface", {"IDocumento", "urn:fixture-service/", "utf-8", "", ""}},
      {"RegisterDefaultSOAPAction", {"IDocumento", "urn:fixture-service/IDocumento/%operationName%"}},
      {"RegisterInvokeOptions", {"IDocumento", "ioDocument"}},
      {"RegisterMethodInfo", {"IDocumento", "Envia", "", "[ReturnName=\"EnviaResult\"]", "5"}},
      {"RegisterParamInfo", {"IDocumento", "Envia", "nota", "", ab + "]", "4"}},
      {"RegisterParamInfo",
       {"IDocumento", "Envia", "notas", "", ab + ", ArrayItemName=\"Nota\"]", "4"}},
      {"RegisterParamInfo",
       {"IDocumento", "Envia", "arquivo", "", "[Namespace=\"urn:fixture-message\"]", "0"}},
      {"RegisterParamInfo", {"IDocumento", "Envia", "quando", "", "", "4"}},
      {"RegisterParamInfo", {"IDocumento", "Envia", "EnviaResult", "", ab + "]", "4"}},
      {"RegisterMethodInfo", {"IDocumento", "Consulta", "", "[ReturnName=\"ConsultaResult\"]", "5"}},
      {"RegisterParamInfo", {"IDocumento", "Consulta", "ativas", "", "", "4"}},
      {"RegisterParamInfo", {"IDocumento", "Consulta", "ConsultaResult", "", ab + "]", "4"}},
      {"RegisterInterface", {"IRemoto", "urn:remoto", "ISO-8859-1", "", ""}},
      {"RegisterDefaultSOAPAction", {"IRemoto", "urn:remoto#%operationName%"}},
      {"RegisterInterface", {"IVazio", "urn:vazio/", "UTF-8", "", ""}},
      {"RegisterDefaultSOAPAction", {"IVazio", ""}},
  };
  EXPECT_EQ(invocacao.Chamadas(), kEsperadas);
  // IRemoto has no ioDocument call in the list above, and the flag on its entry must agree with
  // that.
  EXPECT_FALSE(invocacao.Interface(fixture::interfaces::IRemoto)->documento);
  EXPECT_EQ(tipos.Chamadas().size(), 5u);  // the contract, its alias, two arrays, one enumeration

  // What is not registered is still described, with its direction.
  const TOperacaoInfo& aplica = fixture::interfaces::DescricaoIRemoto.operacoes[0];
  // Fatal, because the next lines index parameters 1 and 2.
  ASSERT_EQ(aplica.quantidade_parametros, 3u);
  EXPECT_EQ(aplica.parametros[1].direcao, TDirecaoParametro::EntradaSaida);
  EXPECT_EQ(aplica.parametros[2].direcao, TDirecaoParametro::Saida);
  EXPECT_EQ(aplica.resultado->tipo, TTipoCampo::AnyType);
  EXPECT_EQ(aplica.resultado->nome, nullptr);
  // An operation without a result has a null descriptor, so code that reads a result must test the
  // pointer first.
  EXPECT_EQ(fixture::interfaces::DescricaoIRemoto.operacoes[1].resultado, nullptr);
  // An interface without operations is still registered and described; its count is zero.
  EXPECT_EQ(fixture::interfaces::DescricaoIVazio.quantidade_operacoes, 0u);
}

// The cargo service's interface and its whole registration on fresh
// registries: the interface entry, one method entry per operation with its
// result, the parameters the kind rules and the named exceptions register,
// and the consistency of both registries.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "descriptors.h"
#include "platform/soap/soap_registry.h"
#include "services/cargo/cargo_types.h"

namespace {

// Fills both registries in the constructor body. The members are built first, so each registry
// exists and is still empty when Registra writes to it.
struct Registros {
  TInvokableClassRegistry invocacao;
  TRemotableTypeRegistry tipos;
  Registros() { cargo::Registra(invocacao, tipos); }
};

// The function-local static makes registration run once, on the first call, and later calls return
// the same object. It is const because the tests share it: a change made by one would alter the
// counts another expects.
const Registros& Carga() {
  static const Registros registros;
  return registros;
}

// Returns a reference into the shared static registries, so callers may keep it for the whole run.
const TInvokableClassRegistry::TInterface& Interface() {
  return *Carga().invocacao.Interface(cargo::interfaces::ICargas);
}

// Linear search through the registered methods. It throws instead of returning null, so a name in
// a test table that was never registered fails that test with the name in the message.
const TInvokableClassRegistry::TMetodo& Metodo(const std::string& nome) {
  for (const auto& metodo : Interface().metodos)
    if (metodo.nome == nome) return metodo;
  throw std::runtime_error("no method " + nome);
}

// Searches the interface's descriptor, not the registry. The tests compare the two, so a lookup
// here must not go through what Registra produced.
const TOperacaoInfo& Operacao(const std::string& nome) {
  const TDescricaoInterface& d = cargo::interfaces::DescricaoICargas;
  for (size_t i = 0; i < d.quantidade_operacoes; ++i)
    if (nome == d.operacoes[i].nome) return d.operacoes[i];
  throw std::runtime_error("no operation " + nome);
}

// A parameter's kind as the registration table names it.
std::string Genero(const TParametroInfo& p) {
  // A kind with its own word is settled here, which is how string, int, boolean and decimal get
  // their names. The type is looked at for parameters whose word is null.
  if (p.palavra) return p.palavra;
  if (p.tipo == TTipoCampo::Contrato) return "contract";
  if (p.tipo == TTipoCampo::Enumeracao) return "enumeration";
  // The last branch does not test for a list: any further kind without a word would be counted as
  // "list" and would upset the totals that use this function.
  return "list";
}

}  // namespace

// Pins the order of the calls as well as their number, since a registry may need an interface to
// exist before options and methods are attached to it.
TEST(CargoOperationRegistration, TheInterfaceComesFirstThenMethodsThenTypes) {
  const auto& chamadas = Carga().invocacao.Chamadas();
  // Must be an ASSERT: the lines below index the first three calls.
  ASSERT_GE(chamadas.size(), 3u);
  EXPECT_EQ(chamadas[0], (TChamadaRegistro{"RegisterInterface",
                                           {"ICargas", "http://tempuri.org/", "utf-8", "", ""}}));
  EXPECT_EQ(chamadas[1], (TChamadaRegistro{"RegisterDefaultSOAPAction",
                                           {"ICargas", "http://tempuri.org/ICargas/%operationName%"}}));
  EXPECT_EQ(chamadas[2], (TChamadaRegistro{"RegisterInvokeOptions", {"ICargas", "ioDocument"}}));
  // The routines add up to 290 calls: 1 + 1 + 1 + 101 + 187. The 187 parameter entries are one
  // result for each of the 101 methods plus the 86 parameters proper counted in the next test.
  std::map<std::string, int> por_rotina;
  for (const TChamadaRegistro& chamada : chamadas) ++por_rotina[chamada.rotina];
  // Comparing the whole map also fails on a routine that is not listed, which separate checks per
  // routine would let through.
  EXPECT_EQ(por_rotina, (std::map<std::string, int>{{"RegisterInterface", 1},
                                                    {"RegisterDefaultSOAPAction", 1},
                                                    {"RegisterInvokeOptions", 1},
                                                    {"RegisterMethodInfo", 101},
                                                    {"RegisterParamInfo", 187}}));
  EXPECT_EQ(Carga().tipos.Chamadas().size(), 765u);
  EXPECT_STREQ(cargo::interfaces::ICargas.guid, "{84AE44A1-D31A-3469-0250-07F89224BC94}");
  ASSERT_EQ(Interface().metodos.size(), 101u);
  // First, middle and last names fix the method order at three points. Index 48 is the 49th
  // method, so a method inserted or dropped before it shifts the name.
  EXPECT_EQ(Interface().metodos.front().nome, "GerarEncaixeRetira");
  EXPECT_EQ(Interface().metodos[48].nome, "AverbarCarga");
  EXPECT_EQ(Interface().metodos.back().nome, "AtualizarPrevisaoEntrega");
}

TEST(CargoOperationRegistration, EveryMethodNamesItsResultWhichComesLastInRuvWebService) {
  size_t parametros = 0;
  for (const auto& metodo : Interface().metodos) {
    const std::string resultado = metodo.nome + "Result";
    EXPECT_EQ(metodo.nome_externo, "") << metodo.nome;
    EXPECT_EQ(metodo.opcoes, "[ReturnName=\"" + resultado + "\"]") << metodo.nome;
    EXPECT_EQ(metodo.xml_options, 5) << metodo.nome;
    // Stops the test here when a method has no entries, because calling back() on an empty vector
    // is undefined.
    ASSERT_FALSE(metodo.parametros.empty()) << metodo.nome;
    const auto& ultimo = metodo.parametros.back();
    EXPECT_EQ(ultimo.nome, resultado);
    EXPECT_EQ(ultimo.nome_externo, "");
    EXPECT_EQ(ultimo.opcoes, "[Namespace=\"" + Uri("RUV.WebService") + "\"]") << metodo.nome;
    EXPECT_EQ(ultimo.xml_options, 4) << metodo.nome;
    // Leaves out the result entry, so the sum counts parameters proper. A method with three
    // entries adds 2.
    parametros += metodo.parametros.size() - 1;
  }
  EXPECT_EQ(parametros, 86u);
}

// The registered parameters of an operation, in order, result apart.
TEST(CargoOperationRegistration, ParametersByTheRegistrationTable) {
  struct Esperado {
    std::string nome, opcoes;
    int xml_options;
    // The defaulted comparison covers name, options and XML options, and lets whole vectors of
    // expectations be compared at once.
    bool operator==(const Esperado&) const = default;
  };
  const std::string carga = Uri("Dominio.ObjetosDeValor.WebService.Carga");
  const std::string arrays = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
  // An empty list states that the operation registers nothing but its result; its descriptor may
  // still declare parameters. Plain values have empty options and 4, contracts and lists add a
  // namespace, and the enumeration is the one case here with 0.
  const std::pair<const char*, std::vector<Esperado>> kCasos[] = {
      {"BuscarCargasPorTransportador", {}},
      {"BuscarCargasAgrupadasAguardandoIntegracao", {}},
      {"BuscarCargasCanceladasPorTransportador", {}},
      {"BuscarCargaPedidoDestinado", {}},
      {"BuscarCargasPorTransportadorV2", {{"naoRetornarCargasComplementares", "", 4}}},
      {"InformarSeparacaoMercadoria", {}},
      {"AtualizarFaixaTemperatura",
       {{"codigoIntegracao", "", 4}, {"descricao", "", 4}, {"faixaInicial", "", 4},
        {"faixaFinal", "", 4}}},
      {"CriarFaixaTemperatura", {{"codigoIntegracao", "", 4}, {"descricao", "", 4}}},
      {"AverbarCarga",
       {{"numeroBooking", "", 4},
        {"numeroOrgemServico", "", 4},
        {"forma", "[Namespace=\"" + Uri("Dominio.Enumeradores") + "\"]", 0}}},
      {"AtualizarPLPeObejtoPostalCorreios",
       {{"postagensCorreios",
         "[Namespace=\"" + carga + "\", ArrayItemName=\"PostagemCorreios\"]", 4}}},
      {"ConfirmarConsultaAlteracoesPedidosFinalizadas",
       {{"protocolosIntegracaoPedido", "[Namespace=\"" + arrays + "\", ArrayItemName=\"int\"]", 4}}},
      {"AtualizarModeloVeicularCarga",
       {{"modeloVeicular", "[Namespace=\"" + Uri("Dominio.ObjetosDeValor.Embarcador.Carga") + "\"]", 4},
        {"protocolo", "[Namespace=\"" + carga + "\"]", 4}}},
      {"AlterarQuantidadeContainerBooking", {{"numeroBooking", "", 4}}},
  };
  for (const auto& [operacao, esperados] : kCasos) {
    const auto& metodo = Metodo(operacao);
    std::vector<Esperado> registrados;
    // Stops before the last entry, which is the result. Writing i + 1 < size instead of i < size -
    // 1 keeps an empty list from wrapping around the unsigned size.
    for (size_t i = 0; i + 1 < metodo.parametros.size(); ++i) {
      const auto& p = metodo.parametros[i];
      EXPECT_EQ(p.nome_externo, "");
      registrados.push_back({p.nome, p.opcoes, p.xml_options});
    }
    // The vector comparison checks number and order together, so a missing, extra or swapped
    // parameter fails under the operation's name.
    EXPECT_EQ(registrados, esperados) << operacao;
  }
}

TEST(CargoOperationRegistration, ParameterKindsAndHowManyOfEachAreRegistered) {
  std::map<std::string, std::pair<int, int>> por_genero;  // kind -> declared, registered
  const TDescricaoInterface& d = cargo::interfaces::DescricaoICargas;
  size_t declarados = 0;
  for (size_t i = 0; i < d.quantidade_operacoes; ++i) {
    const TOperacaoInfo& operacao = d.operacoes[i];
    declarados += operacao.quantidade_parametros;
    for (size_t j = 0; j < operacao.quantidade_parametros; ++j) {
      const TParametroInfo& p = operacao.parametros[j];
      EXPECT_EQ(p.direcao, TDirecaoParametro::Entrada);
      // The subscript creates a pair of zeros the first time a kind is seen, and the binding is by
      // reference, so both increments reach the map.
      auto& [total, registrados] = por_genero[Genero(p)];
      ++total;
      // The flag counts as 0 or 1. With "boolean" this ends as 2 declared and 1 registered.
      registrados += p.registrado;
    }
  }
  EXPECT_EQ(declarados, 157u);
  // The declared counts add up to 157 and the registered ones to 86, the number the methods carry
  // apart from their results. Contracts, lists, strings and the enumeration are registered
  // throughout, ints not at all, and booleans and decimals in part.
  EXPECT_EQ(por_genero, (std::map<std::string, std::pair<int, int>>{{"contract", {42, 42}},
                                                                    {"list", {7, 7}},
                                                                    {"string", {33, 33}},
                                                                    {"enumeration", {1, 1}},
                                                                    {"int", {67, 0}},
                                                                    {"boolean", {2, 1}},
                                                                    {"decimal", {5, 2}}}));
  // Compares addresses, so the parameter must point at this very descriptor and not at another
  // type that shares its XML name.
  EXPECT_EQ(Operacao("GerarEncaixeRetira").parametros[0].tipo_info,
            &cargo::types::Carregamento4);
  EXPECT_EQ(Operacao("BuscarPreCarga").resultado->tipo_info,
            &cargo::types::RetornoOfCarregamentoPreCargaYCIsJlsP2);
}

TEST(CargoOperationRegistration, EveryNamespaceOptionIsTheNamespaceItsTypeIsRegisteredUnder) {
  const Registros& r = Carga();
  int verificados = 0;
  for (const auto& metodo : Interface().metodos) {
    const TOperacaoInfo& operacao = Operacao(metodo.nome);
    for (const auto& entrada : metodo.parametros) {
      // Starts from the result and switches to a declared parameter if one has the entry's name.
      // An entry matching neither leaves the result in place, and the name check after the loop
      // then fails.
      const TParametroInfo* p = operacao.resultado;
      for (size_t i = 0; i < operacao.quantidade_parametros; ++i)
        if (entrada.nome == operacao.parametros[i].nome) p = &operacao.parametros[i];
      ASSERT_EQ(entrada.nome, p->nome);
      // An entry without options must be a plain value with no type descriptor. Here that covers
      // strings, booleans and decimals, which have no namespace to compare.
      if (entrada.opcoes.empty()) {
        EXPECT_EQ(p->tipo_info, nullptr) << entrada.nome;
        continue;
      }
      ASSERT_NE(p->tipo_info, nullptr) << entrada.nome;
      const TRemotableTypeRegistry::TTipo* tipo = r.tipos.Tipo(*p->tipo_info);
      ASSERT_NE(tipo, nullptr) << p->tipo_info->nome;
      EXPECT_EQ(NamespaceDaOpcao(entrada.opcoes), tipo->uri) << metodo.nome << "." << entrada.nome;
      if (p->tipo == TTipoCampo::Lista) {
        // The cast is valid only because the kind was just found to be a list, whose descriptor is
        // a TArrayInfo.
        const auto& array = static_cast<const TArrayInfo&>(*p->tipo_info);
        // A list of plain values has no element descriptor, and "int" is the only such element
        // this test accepts.
        const std::string item = array.elemento_info ? array.elemento_info->nome_xml : "int";
        // The search text includes the closing quote and bracket, so an item name that merely
        // begins with the expected one does not match.
        EXPECT_NE(entrada.opcoes.find(", ArrayItemName=\"" + item + "\"]"), std::string::npos)
            << entrada.nome;
      }
      ++verificados;
    }
  }
  // The 101 results plus 50 parameters: 42 contracts, 7 lists and 1 enumeration. The count guards
  // against the loop skipping entries whose options were wrongly empty.
  EXPECT_EQ(verificados, 101 + 50);
}

TEST(CargoOperationRegistration, TheRegisteredTypesAreThoseReachableFromTheOperations) {
  std::set<const TTipoInfo*> alcancados = Alcancaveis(cargo::interfaces::DescricaoICargas);
  // An alias is expected only if the contract it stands for was reached, so it is added in a
  // second pass over the finished set.
  for (const TContratoInfo* alias : cargo::types::Aliases())
    if (alcancados.count(&alias->Declarado())) alcancados.insert(alias);
  std::set<const TTipoInfo*> registrados;
  for (const auto& tipo : Carga().tipos.Tipos()) registrados.insert(tipo.info);
  // Duplicates collapse in a set of addresses, so 648 means that many distinct descriptors.
  // Checking the size first gives a short message before the two sets are compared.
  EXPECT_EQ(registrados.size(), 648u);
  EXPECT_EQ(alcancados, registrados);
}

// The interfaces of the delivery-monitoring, traceability, invoice-archive
// lookup, route-planning, cargo-insurance and invoice-server bindings: what
// each registration passes on fresh registries, and the operations they
// declare.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/soap/soap_registry.h"
#include "services/documents/cargo_insurance/cargo_insurance_types.h"
#include "services/documents/delivery_monitoring/delivery_monitoring_types.h"
#include "services/documents/invoice_archive_lookup/invoice_archive_lookup_types.h"
#include "services/documents/invoice_server/invoice_server_types.h"
#include "services/documents/route_planning/route_planning_types.h"
#include "services/documents/traceability/traceability_types.h"

namespace {

using Registra = void (*)(TInvokableClassRegistry&, TRemotableTypeRegistry&);
using Chamadas = std::vector<TChamadaRegistro>;

// Holds the two registries one registration writes to, so a test can read the interface calls and
// the type calls of the same run side by side.
struct Registros {
  TInvokableClassRegistry invocacao;
  TRemotableTypeRegistry tipos;
};

// Runs one registration on registries constructed for this call, so calls made by another binding
// cannot appear in the logs that the tests compare.
Registros RegistrosDe(Registra registra) {
  Registros registros;
  registra(registros.invocacao, registros.tipos);
  return registros;
}

// Reduces a call log to a count per routine name, dropping order and arguments. A routine that was
// not called gets no key instead of a zero, so an empty log gives an empty map; the bindings
// expected as {} in TypeRegistrationsPerBinding depend on that.
std::map<std::string, int> PorRotina(const Chamadas& chamadas) {
  std::map<std::string, int> contagem;
  for (const TChamadaRegistro& chamada : chamadas) ++contagem[chamada.rotina];
  return contagem;
}

// The trailing slash matters: the expected actions append "%operationName%" directly to this
// value, whereas the delivery-monitoring action puts its own "/" after kRavex.
const std::string kTempuri = "http://tempuri.org/";
const std::string kRavex = delivery_monitoring::kServiceNamespace;
const std::string kSafeTrace = traceability::kServiceNamespace;

}  // namespace

TEST(OutsideBindingInterfaces, EachRegistrationPassesItsInterfacesAttributesInOrder) {
  // Builds the expected RegisterInterface entry with five arguments. The last two are expected
  // empty for every interface in the table, so they are fixed here.
  const auto interface = [](const char* nome, const std::string& ns, const char* codificacao) {
    return TChamadaRegistro{"RegisterInterface", {nome, ns, codificacao, "", ""}};
  };
  const auto acao = [](const char* nome, const std::string& acao) {
    return TChamadaRegistro{"RegisterDefaultSOAPAction", {nome, acao}};
  };
  // Expected only where the interface is document style. The HttpGet and HttpPost interfaces,
  // ATMWebSvrPortType and IVKT have no such entry below, so an ioDocument call for one of them
  // fails the comparison.
  const auto documento = [](const char* nome) {
    return TChamadaRegistro{"RegisterInvokeOptions", {nome, "ioDocument"}};
  };
  // Each list is the whole interface log of its registration, not a sample. A missing call, an
  // additional one or two calls swapped all fail, so a new interface in a binding needs its
  // entries here at its place in the registration order.
  const std::pair<Registra, Chamadas> kCasos[] = {
      {delivery_monitoring::Registra,
       {interface("SiviraFullWebServiceSoap", kRavex, "utf-8"),
        acao("SiviraFullWebServiceSoap", kRavex + "/%operationName%"),
        documento("SiviraFullWebServiceSoap"),
        interface("SiviraFullWebServiceHttpGet", kRavex, "utf-8"),
        acao("SiviraFullWebServiceHttpGet", ""),
        interface("SiviraFullWebServiceHttpPost", kRavex, "utf-8"),
        acao("SiviraFullWebServiceHttpPost", "")}},
      {traceability::Registra,
       {interface("LeitorCarnesWS", kSafeTrace, "UTF-8"), acao("LeitorCarnesWS", ""),
        documento("LeitorCarnesWS")}},
      {invoice_archive_lookup::Registra,
       {interface("InvoiceCareServicesSoap", kTempuri, "utf-8"),
        acao("InvoiceCareServicesSoap", kTempuri + "%operationName%"),
        documento("InvoiceCareServicesSoap")}},
      {route_planning::Registra,
       {interface("VisiLog_Rotas_PRO_WSSoap", kTempuri, "utf-8"),
        acao("VisiLog_Rotas_PRO_WSSoap", kTempuri + "%operationName%"),
        documento("VisiLog_Rotas_PRO_WSSoap")}},
      {cargo_insurance::Registra,
       {interface("ATMWebSvrPortType", "urn:ATMWebSvr", "ISO-8859-1"),
        acao("ATMWebSvrPortType", "urn:ATMWebSvr#%operationName%")}},
      {invoice_server::Registra,
       {interface("IVKT", "urn:U_VKT-IVKT", "utf-8"),
        acao("IVKT", "urn:U_VKT-IVKT#%operationName%")}},
  };
  for (const auto& [registra, esperadas] : kCasos) {
    const Registros registros = RegistrosDe(registra);
    // The failure label is the first argument of the first expected call, which is the name of the
    // binding's first interface. An expected list must therefore never be empty.
    EXPECT_EQ(registros.invocacao.Chamadas(), esperadas) << esperadas[0].argumentos[0];
  }
}

TEST(OutsideBindingInterfaces, IdentitiesAndOperationsAndNothingRegisteredPerOperation) {
  // One row per interface, not per binding: delivery_monitoring::Registra stands in three rows
  // because that single registration enters three interfaces. The descriptor is held by reference,
  // so it must outlive the table.
  struct Caso {
    const TDescricaoInterface& descricao;
    Registra registra;
    const char* guid;
    size_t operacoes;
  };
  namespace dm = delivery_monitoring::interfaces;
  const Caso kCasos[] = {
      {dm::DescricaoSiviraFullWebServiceSoap, delivery_monitoring::Registra,
       "{E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99}", 27},
      {dm::DescricaoSiviraFullWebServiceHttpGet, delivery_monitoring::Registra,
       "{B967EE7D-5068-8102-A688-E873E4CF59D9}", 11},
      {dm::DescricaoSiviraFullWebServiceHttpPost, delivery_monitoring::Registra,
       "{6C49A10C-1583-6431-6EDC-3E776CC236E0}", 11},
      {traceability::interfaces::DescricaoLeitorCarnesWS, traceability::Registra,
       "{A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD}", 1},
      {invoice_archive_lookup::interfaces::DescricaoInvoiceCareServicesSoap,
       invoice_archive_lookup::Registra, "{FD8528D2-28B5-6B58-DB7B-2B480F856475}", 2},
      {route_planning::interfaces::DescricaoVisiLog_Rotas_PRO_WSSoap, route_planning::Registra,
       "{9077118E-58D1-808B-0617-66BCB229FBDB}", 3},
      {cargo_insurance::interfaces::DescricaoATMWebSvrPortType, cargo_insurance::Registra,
       "{7B838219-78E4-EEC2-9CDB-E58C0CBE8435}", 7},
      {invoice_server::interfaces::DescricaoIVKT, invoice_server::Registra,
       "{6607CE3B-B9F4-6F4A-23F9-A2B5F01AC181}", 9},
  };
  for (const Caso& caso : kCasos) {
    const TInterfaceInfo& info = *caso.descricao.info;
    // Kept in a named local because entrada below is a pointer obtained from this registry and is
    // still read later in the iteration; calling Interface on a temporary would risk a dangling
    // pointer.
    const Registros registros = RegistrosDe(caso.registra);
    const TInvokableClassRegistry::TInterface* entrada = registros.invocacao.Interface(info);
    // A fatal assertion, since entrada is dereferenced further down and a null pointer there would
    // crash the test program.
    ASSERT_NE(entrada, nullptr) << info.nome;
    EXPECT_STREQ(info.guid, caso.guid);
    EXPECT_EQ(caso.descricao.quantidade_operacoes, caso.operacoes) << info.nome;
    // The descriptor lists the operations, yet the registry entry must hold none of them: these
    // bindings register the interface as a whole and make no call per method.
    EXPECT_TRUE(entrada->metodos.empty()) << info.nome;
    for (size_t o = 0; o < caso.descricao.quantidade_operacoes; ++o) {
      const TOperacaoInfo& operacao = caso.descricao.operacoes[o];
      for (size_t p = 0; p < operacao.quantidade_parametros; ++p) {
        // The parameters are still described for callers, but each is marked as not registered and
        // carries no options text.
        EXPECT_FALSE(operacao.parametros[p].registrado) << operacao.nome;
        EXPECT_EQ(operacao.parametros[p].opcoes, nullptr) << operacao.nome;
      }
      // The result is null for an operation that returns nothing, such as AS_Execute, so it is
      // tested before use. Where there is a result, its null name means that no return element was
      // registered for it.
      if (operacao.resultado) {
        EXPECT_EQ(operacao.resultado->nome, nullptr) << operacao.nome;
      }
    }
  }
}

namespace {

// Searches the descriptor in order, comparing the text of the names, and returns a reference into
// its own array. An unknown name throws with that name as the message, so a misspelt operation in
// a table ends the test and does not yield some other operation.
const TOperacaoInfo& Operacao(const TDescricaoInterface& descricao, const std::string& nome) {
  for (size_t o = 0; o < descricao.quantidade_operacoes; ++o)
    if (descricao.operacoes[o].nome == nome) return descricao.operacoes[o];
  throw std::out_of_range(nome);
}

// Each parameter as "name type", with " in-out" or " out" by its direction.
std::vector<std::string> Parametros(const TOperacaoInfo& operacao) {
  std::vector<std::string> parametros;
  for (size_t p = 0; p < operacao.quantidade_parametros; ++p) {
    const TParametroInfo& parametro = operacao.parametros[p];
    // The type word wins when there is one; otherwise the name comes from tipo_info, which must
    // then be set. "OwnerData anyType in-out" uses the word, while "Vendedor Pessoa" takes its
    // type from tipo_info. A plain input gets no suffix. Starting from a std::string is what makes
    // the additions concatenate.
    parametros.push_back(std::string(parametro.nome) + " " +
                         (parametro.palavra ? parametro.palavra : parametro.tipo_info->nome) +
                         (parametro.direcao == TDirecaoParametro::EntradaSaida ? " in-out"
                          : parametro.direcao == TDirecaoParametro::Saida      ? " out"
                                                                                : ""));
  }
  return parametros;
}

// Gives the result type by the same rule as Parametros, the word before the type name, and the
// text "nothing" where the operation has no result descriptor.
std::string Resultado(const TOperacaoInfo& operacao) {
  if (!operacao.resultado) return "nothing";
  return operacao.resultado->palavra ? operacao.resultado->palavra
                                     : operacao.resultado->tipo_info->nome;
}

}  // namespace

TEST(OutsideBindingOperations, ParametersAndResultsAsDeclared) {
  using V = std::vector<std::string>;
  namespace dm = delivery_monitoring::interfaces;
  const TDescricaoInterface& ivkt = invoice_server::interfaces::DescricaoIVKT;
  const TDescricaoInterface& lookup = invoice_archive_lookup::interfaces::DescricaoInvoiceCareServicesSoap;
  struct Caso {
    const TOperacaoInfo& operacao;
    V parametros;
    const char* resultado;
  };
  // sgrRetornaReservasCliente appears twice to show the difference between the transports: over
  // SOAP IdUnidade is an int and dtInicial a dateTime, over HttpGet both are strings, while the
  // result type stays the same.
  const Caso kCasos[] = {
      {Operacao(ivkt, "AS_ApplyUpdates"),
       {"ProviderName string", "Delta anyType", "MaxErrors int", "OwnerData anyType in-out",
        "ErrorCount int out"},
       "anyType"},
      {Operacao(ivkt, "AS_GetProviderNames"), {}, "anyType"},
      {Operacao(ivkt, "AS_Execute"),
       {"ProviderName string", "CommandText string", "Params anyType in-out",
        "OwnerData anyType in-out"},
       "nothing"},
      {Operacao(ivkt, "XmlArmazenado"), {"grupo string", "chave string"}, "unsignedByte"},
      {Operacao(ivkt, "ConsultaNotasDestinadas"),
       {"grupo string", "cnpj string", "datainicial string", "datafinal string", "limit int",
        "customwhere string"},
       "NFeStructArray"},
      {Operacao(lookup, "ObterDadosNFe"), {"userName string", "Password string", "chaveNFe string"},
       "ObterDadosNFeResult"},
      {Operacao(lookup, "ObterListagemNFe"),
       {"userName string", "Password string", "tipoNfe int", "PeriodoMesAno string"},
       "ObterListagemNFeResult"},
      {Operacao(traceability::interfaces::DescricaoLeitorCarnesWS, "xml"),
       {"xml string", "codigoEmpresa string", "senha string"}, "string"},
      {Operacao(dm::DescricaoSiviraFullWebServiceSoap, "sgrRetornaReservasCliente"),
       {"Login string", "Senha string", "CNPJUnidade string", "IdUnidade int",
        "dtInicial dateTime", "dtFinal dateTime"},
       "sgrRetornaReservasClienteResult2"},
      {Operacao(dm::DescricaoSiviraFullWebServiceHttpGet, "sgrRetornaReservasCliente"),
       {"Login string", "Senha string", "CNPJUnidade string", "IdUnidade string",
        "dtInicial string", "dtFinal string"},
       "sgrRetornaReservasClienteResult2"},
      {Operacao(dm::DescricaoSiviraFullWebServiceSoap, "ImportarVendedor"),
       {"Login string", "Senha string", "Vendedor Pessoa"}, "Retorno2"},
      {Operacao(dm::DescricaoSiviraFullWebServiceSoap, "RetornarNFsEntregues"),
       {"Login string", "Senha string", "CNPJEmissor string", "viagemFechadas boolean",
        "periodoHoras int"},
       "ArrayOfNotaEntregue2"},
      {Operacao(dm::DescricaoSiviraFullWebServiceHttpPost, "GravarLog"),
       {"Login string", "Senha string", "Texto string", "Arquivo string"}, "nothing"},
  };
  for (const Caso& caso : kCasos) {
    EXPECT_EQ(Parametros(caso.operacao), caso.parametros) << caso.operacao.nome;
    // The left side is a std::string, so this compares text and not the address of the literal.
    EXPECT_EQ(Resultado(caso.operacao), caso.resultado) << caso.operacao.nome;
  }
  // The HTTP interfaces take every parameter as text, in the same operations
  // as each other.
  for (const TDescricaoInterface* http :
       {&dm::DescricaoSiviraFullWebServiceHttpGet, &dm::DescricaoSiviraFullWebServiceHttpPost})
    for (size_t o = 0; o < http->quantidade_operacoes; ++o) {
      const TOperacaoInfo& operacao = http->operacoes[o];
      // The HttpGet interface is the reference for both passes, read at the same index. This
      // relies on the two interfaces having equally many operations, 11 each, as the identities
      // test checks.
      EXPECT_STREQ(operacao.nome, dm::DescricaoSiviraFullWebServiceHttpGet.operacoes[o].nome);
      for (size_t p = 0; p < operacao.quantidade_parametros; ++p)
        EXPECT_STREQ(operacao.parametros[p].palavra, "string") << operacao.nome;
    }
  // The insurer's endorsement by fields: 49 texts, the credentials first.
  const V atm = Parametros(
      Operacao(cargo_insurance::interfaces::DescricaoATMWebSvrPortType, "averbaATM"));
  // Must be fatal: the iterator range and the fixed index below would run past the end of a
  // shorter list.
  ASSERT_EQ(atm.size(), 49u);
  EXPECT_EQ(V(atm.begin(), atm.begin() + 3),
            (V{"usuario string", "senha string", "codatm string"}));
  // Index 33 is the thirty-fourth parameter. Checking one name deep in the list catches a field
  // inserted or dropped before it even if the total stays at 49. The spelling is part of the
  // expected name.
  EXPECT_EQ(atm[33], "ValorContainner string");
  // The suffix test also fixes the direction, because an out parameter would end in " out" and an
  // in-out one in " in-out".
  for (const std::string& parametro : atm) EXPECT_TRUE(parametro.ends_with(" string")) << parametro;
}

TEST(OutsideBindingInterfaces, TypeRegistrationsPerBinding) {
  using M = std::map<std::string, int>;
  // An empty map means that the binding makes no type registration at all, not that its counts are
  // unchecked. The 34 class calls of delivery monitoring are its 30 contracts and 4 aliases.
  const std::pair<Registra, M> kCasos[] = {
      {delivery_monitoring::Registra,
       {{"RegisterXSClass", 34}, {"RegisterXSInfo", 13}, {"RegisterExternalPropName", 6}}},
      {traceability::Registra, {}},
      {invoice_archive_lookup::Registra, {{"RegisterXSInfo", 2}}},
      {route_planning::Registra, {}},
      {cargo_insurance::Registra, {}},
      {invoice_server::Registra, {{"RegisterXSClass", 1}, {"RegisterXSInfo", 1}}},
  };
  // Only the type registry is counted here; the interface calls of the same run are compared in
  // full by the first test.
  for (const auto& [registra, esperado] : kCasos)
    EXPECT_EQ(PorRotina(RegistrosDe(registra).tipos.Chamadas()), esperado);
}

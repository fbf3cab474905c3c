// The registration each plug-in library runs at its load, on this program's
// own registries: every binding once, as on fresh registries, and nothing
// more on a second run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "descriptors.h"
#include "platform/soap/soap_registry.h"
#include "services/cargo/cargo_types.h"
#include "services/registration.h"

TEST(ServicesLoad, EachBindingRegistersOncePerLoad) {
  TInvokableClassRegistry invocacao;
  TRemotableTypeRegistry tipos;
  RegistraServicosEm(invocacao, tipos);
  EXPECT_NE(invocacao.Interface(cargo::interfaces::ICargas), nullptr);

  RegistraServicos();
  EXPECT_EQ(InvRegistry().Chamadas(), invocacao.Chamadas());
  EXPECT_EQ(RemClassRegistry().Chamadas(), tipos.Chamadas());
  RegistraServicos();
  EXPECT_EQ(InvRegistry().Chamadas().size(), invocacao.Chamadas().size());
  EXPECT_EQ(RemClassRegistry().Chamadas().size(), tipos.Chamadas().size());
}

TEST(ServicesLoad, InterfacesRegisterInTheBindingsLoadOrder) {
  EXPECT_EQ(InterfacesNaOrdemDeCarga(),
            (std::vector<std::string>{"SiviraFullWebServiceSoap", "SiviraFullWebServiceHttpGet",
                                      "SiviraFullWebServiceHttpPost", "LeitorCarnesWS", "ICargas",
                                      "INFe", "ICTe", "IMDFe", "InvoiceCareServicesSoap",
                                      "VisiLog_Rotas_PRO_WSSoap", "ATMWebSvrPortType", "IVKT"}));
}

// After a whole load the registries hold every interface, operation, type and
// item name once, however many bindings registered a shared type.
TEST(ServicesLoad, DistinctEntriesAfterTheWholeLoad) {
  TInvokableClassRegistry invocacao;
  TRemotableTypeRegistry tipos;
  RegistraServicosEm(invocacao, tipos);

  size_t documento = 0, metodos = 0, parametros = 0;
  for (const TInvokableClassRegistry::TInterface& entrada : invocacao.Interfaces()) {
    documento += entrada.documento;
    metodos += entrada.metodos.size();
    for (const TInvokableClassRegistry::TMetodo& metodo : entrada.metodos)
      parametros += metodo.parametros.size();
  }
  size_t classes = 0, infos = 0;
  for (const TRemotableTypeRegistry::TTipo& tipo : tipos.Tipos()) (tipo.classe ? classes : infos)++;

  EXPECT_EQ(invocacao.Interfaces().size(), 12u);
  EXPECT_EQ(documento, 8u);
  EXPECT_EQ(metodos, 188u);
  EXPECT_EQ(parametros, 407u);
  // 295 contracts of the transport platform and their aliases, 30 contracts
  // and 4 aliases of delivery monitoring, the invoice server's one.
  EXPECT_EQ(classes, 625u);
  // 105 enumerations, 123 list types and the two text results.
  EXPECT_EQ(infos, 230u);
  EXPECT_EQ(tipos.QuantidadeNomesExternos(), 148u);
}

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

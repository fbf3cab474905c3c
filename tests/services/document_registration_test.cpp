// The invoice, waybill and manifest services' registrations on fresh
// registries: the calls each makes, the order the manifest service fixes, and
// the shared types held once when all of them register into one registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/soap/soap_registry.h"
#include "services/documents/manifest/manifest_types.h"

namespace {

std::map<std::string, int> PorRotina(const std::vector<TChamadaRegistro>& chamadas) {
  std::map<std::string, int> por_rotina;
  for (const TChamadaRegistro& chamada : chamadas) ++por_rotina[chamada.rotina];
  return por_rotina;
}

// Each call as "<routine's initial> <type or contract>[.<field>]".
std::vector<std::string> Resumo(const std::vector<TChamadaRegistro>& chamadas) {
  std::vector<std::string> resumo;
  for (const TChamadaRegistro& chamada : chamadas)
    resumo.push_back(chamada.rotina == "RegisterXSClass"  ? "C " + chamada.argumentos[0]
                     : chamada.rotina == "RegisterXSInfo" ? "I " + chamada.argumentos[0]
                                                          : "N " + chamada.argumentos[0] + "." +
                                                                chamada.argumentos[1]);
  return resumo;
}

size_t Posicao(const std::vector<std::string>& resumo, const std::string& chamada) {
  auto it = std::find(resumo.begin(), resumo.end(), chamada);
  EXPECT_NE(it, resumo.end()) << chamada;
  return static_cast<size_t>(it - resumo.begin());
}

}  // namespace

TEST(ManifestTypeRegistration, TheTypesInThePrescribedOrder) {
  TRemotableTypeRegistry registro;
  RegistraPassos(registro, manifest::types::Registro());
  EXPECT_EQ(registro.Chamadas().size(), 164u);
  EXPECT_EQ(PorRotina(registro.Chamadas()),
            (std::map<std::string, int>{{"RegisterXSClass", 94},
                                        {"RegisterXSInfo", 49},
                                        {"RegisterExternalPropName", 21}}));
  const std::vector<std::string> resumo = Resumo(registro.Chamadas());
  EXPECT_EQ(std::vector<std::string>(resumo.begin(), resumo.begin() + 7),
            (std::vector<std::string>{"I ArrayOfValePedagioMDFe", "I ArrayOfVeiculo2",
                                      "I ArrayOfEquipamento", "I ArrayOfCIOT", "I ArrayOfMDFe",
                                      "I TipoInclusaoPedagioBaseCalculoICMS",
                                      "I TipoModalMDFe"}));
  // The last contract, its two item names, then its alias.
  EXPECT_EQ(std::vector<std::string>(resumo.end() - 4, resumo.end()),
            (std::vector<std::string>{"C GrupoPessoa2", "N GrupoPessoa2.ModelosVeiculares",
                                      "N GrupoPessoa2.TiposOperacaoes", "C GrupoPessoa"}));
  // A contract comes right before its item names, then its alias...
  EXPECT_EQ(Posicao(resumo, "N MDFe2.ChavesDeCTe"), Posicao(resumo, "C MDFe2") + 1);
  EXPECT_EQ(Posicao(resumo, "C MDFe"), Posicao(resumo, "C MDFe2") + 3);
  // ...but for the eight whose aliases come later, where listed.
  EXPECT_EQ(Posicao(resumo, "C Empresa2"), Posicao(resumo, "I RegimeTributario") + 1);
  EXPECT_EQ(Posicao(resumo, "C Pessoa2"), Posicao(resumo, "C Empresa2") + 1);
  const size_t porto = Posicao(resumo, "C Porto");
  EXPECT_EQ(std::vector<std::string>(resumo.begin() + porto + 1, resumo.begin() + porto + 7),
            (std::vector<std::string>{"C Anexo", "C TerminalPorto", "C Navio", "C Viagem",
                                      "C MotoristaContato", "C MesoRegiao2"}));
  const size_t endereco = Posicao(resumo, "C Endereco");
  EXPECT_EQ(std::vector<std::string>(resumo.begin() + endereco + 1, resumo.begin() + endereco + 4),
            (std::vector<std::string>{"C Regiao", "C Pais", "C DadosBancarios2"}));
  for (const TContratoInfo* alias : cargo::types::Aliases()) {
    if (!registro.Tipo(*alias)) continue;
    EXPECT_LT(Posicao(resumo, std::string("C ") + alias->Declarado().nome),
              Posicao(resumo, std::string("C ") + alias->nome))
        << alias->nome;
  }
  // The shared types are registered under their owners' descriptors.
  EXPECT_NE(registro.Tipo(cargo::types::Veiculo4), nullptr);
  EXPECT_NE(registro.Tipo(invoice::types::StreamBody), nullptr);
  EXPECT_NE(registro.Tipo(waybill::types::TipoDocumentoRetorno), nullptr);
  EXPECT_EQ(registro.Tipos().size(), 94u + 49u);
}

TEST(DocumentTypeRegistration, SharedTypesAreHeldOnceWhenEveryBindingRegistersIntoOneRegistry) {
  TRemotableTypeRegistry registro;
  RegistraTipos(registro, cargo::types::Contratos(), cargo::types::Aliases(),
                cargo::types::Arrays(), cargo::types::Enumeracoes());
  for (auto passos : {invoice::types::Registro(), waybill::types::Registro(),
                      manifest::types::Registro()})
    RegistraPassos(registro, passos);
  // Each binding's own types once: contracts with their aliases, arrays and
  // enumerations; and the item names of the list fields of each contract once.
  EXPECT_EQ(registro.Tipos().size(), (234u * 2 + 89 + 91) + (15u * 2 + 6 + 3) +
                                         (36u * 2 + 10 + 10) + (10u * 2 + 4 + 1));
  EXPECT_EQ(registro.QuantidadeNomesExternos(), 117u + 4 + 12 + 9);
  const auto pessoas =
      registro.TiposPorXML(cargo::types::Pessoa2.uri, cargo::types::Pessoa2.nome_xml);
  ASSERT_EQ(pessoas.size(), 2u);
  EXPECT_EQ(pessoas[0]->info, &cargo::types::Pessoa2);
  EXPECT_EQ(pessoas[1]->info, &cargo::types::Pessoa);
  // Two toll vouchers of one XML name in two namespaces, each with its alias.
  EXPECT_EQ(registro.TiposPorXML(invoice::types::ValePedagioMDFe2.uri, "ValePedagio").size(), 2u);
  EXPECT_EQ(registro.TiposPorXML(cargo::types::ValePedagio2.uri, "ValePedagio").size(), 2u);
}

// The cargo service's enumerations and array types as generated from their
// declarations: counts, exact spellings, ordinals, wire identities.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "services/cargo/cargo_types.h"

namespace {

// Looks up by the type's own name, not its XML name, so "UnidadeMedida2" is found and
// "UnidadeMedida" is not. An unknown name throws and fails the calling test.
const TEnumInfo& Enumeracao(const std::string& nome) {
  for (const TEnumInfo* info : cargo::types::Enumeracoes())
    if (nome == info->nome) return *info;
  throw std::runtime_error("no enumeration " + nome);
}

// Completes a dotted namespace with the common prefix, so the expectations show only the part that
// differs.
std::string Uri(const std::string& dotted) { return cargo::kContractsNamespace + dotted; }

}  // namespace

TEST(CargoEnumerations, CountsOfTypesAndValues) {
  EXPECT_EQ(cargo::types::Enumeracoes().size(), 91u);
  EXPECT_EQ(cargo::types::Arrays().size(), 89u);
  // The total catches a value lost or added in any enumeration; the table below then pins the
  // sizes of a few, so that two errors cancelling out in the total have less room to hide.
  size_t valores = 0;
  for (const TEnumInfo* info : cargo::types::Enumeracoes()) valores += info->quantidade;
  EXPECT_EQ(valores, 676u);
  const std::pair<const char*, size_t> kQuantidades[] = {
      {"TipoIntegracao", 117}, {"TipoEmbarcacao", 56}, {"SituacaoCTeSefaz", 18},
      {"TipoParentesco", 18},  {"OrgaoEmissorRG", 17}, {"InformacaoManuseio", 16},
      {"FormaAverbacaoCTE", 2},
  };
  for (auto [nome, quantidade] : kQuantidades) EXPECT_EQ(Enumeracao(nome).quantidade, quantidade) << nome;
}

// Goes from ordinal to identifier and back for each value. Two ordinals sharing an identifier
// would fail, because the way back can return only one of them; so identifiers are unique within
// an enumeration and ordinals run from 0 to quantidade - 1 without gaps.
TEST(CargoEnumerations, EveryValueRoundTripsBetweenOrdinalAndIdentifier) {
  for (const TEnumInfo* info : cargo::types::Enumeracoes())
    for (size_t i = 0; i < info->quantidade; ++i)
      EXPECT_EQ(OrdinalEnumeracao(*info, IdentificadorEnumeracao(*info, static_cast<int32_t>(i))),
                static_cast<int32_t>(i))
          << info->nome << " " << i;
}

TEST(CargoEnumerations, IdentifiersKeepTheirExactSpellingAndOrdinal) {
  struct Caso {
    const char* enumeracao;
    int32_t ordinal;
    const char* identificador;
  };
  // The bytes C3 A7 are the UTF-8 form of a c with cedilla. The literal is split after them
  // because a hex escape takes in every hex digit that follows, and the next letter, "a", is one.
  // The unusual spellings and letter cases are the expected values themselves, so tidying them
  // would change what is tested.
  const Caso kCasos[] = {
      {"TipoContaBanco", 2, "Poupan\xC3\xA7" "a"},
      {"TipoEmbarcacao", 50, "Lan\xC3\xA7" "amentoDeLinhas"},
      {"TipoEmbarcacao", 55, "Psv"},
      {"TipoIntegracao", 116, "Deca"},
      {"SituacaoDigitalizacaoCanhoto", 2, "AgAprovocao"},
      {"TipoCalculoCargaFracionada", 2, "MetroCubito"},
      {"TipoComponenteFrete", 11, "PISCONFIS"},
      {"TipoComponenteFrete", 9, "ValorKMExcedente"},
      {"ParametroRateioFormula", 0, "todos"},
      {"ParametroRateioFormula", 5, "porCTe"},
      {"ParametroRateioFormula", 4, "ValorMercadoria"},
      {"SituacaoFilial", 0, "SemSitaucao"},
      {"SituacaoFilial", 1, "RecibidoDeMRDR"},
      {"SituacaoCarga", 5, "PendeciaDocumentos"},
      {"StatusEXP", 5, "EXPEXPParcialDistrib"},
      {"TipoPropostaMultimodal", 6, "TAkePayCabotagem"},
      {"TipoCobrancaMultimodal", 5, "CTEAquaviario"},
      {"TipoPagamento", 1, "A_Pagar"},
      {"UnidadeMedida2", 6, "M3_ST"},
      {"TipoCTE", 0, "Todos"},
      {"StatusAverbacaoCTe", 7, "Todos"},
      {"TipoCarroceria", 7, "Todos"},
      {"TipoModeloVeicularCarga", 1, "Todos"},
      {"ModalidadePagamentoFrete", 3, "NaoDefinido"},
      {"FretePrepaid", 0, "Collect"},
      {"PagamentoMaritimo", 1, "Collect"},
  };
  for (const Caso& caso : kCasos) {
    const TEnumInfo& info = Enumeracao(caso.enumeracao);
    // Checks both directions, since writing uses the ordinal and reading uses the identifier.
    EXPECT_EQ(IdentificadorEnumeracao(info, caso.ordinal), caso.identificador) << caso.enumeracao;
    EXPECT_EQ(OrdinalEnumeracao(info, caso.identificador), caso.ordinal) << caso.enumeracao;
  }
  // Names are case- and accent-sensitive, and belong to their own enumeration.
  const std::pair<const char*, const char*> kAusentes[] = {
      {"TipoContaBanco", "Poupanca"},        {"ParametroRateioFormula", "Todos"},
      {"TipoPagamento", "NaoDefinido"},      {"TipoComponenteFrete", "Todos"},
      {"TipoEmbarcacao", "LancamentoDeLinhas"},
  };
  // An unknown identifier gives an empty optional, not an exception or a default ordinal, so a
  // caller can tell it from the value at ordinal 0.
  for (auto [enumeracao, identificador] : kAusentes)
    EXPECT_EQ(OrdinalEnumeracao(Enumeracao(enumeracao), identificador), std::nullopt)
        << enumeracao << " " << identificador;
}

// The C++ enumerator drops the accent while the wire text keeps it. The typed functions must
// translate between the two, as Poupanca shows.
TEST(CargoEnumerations, TypedValuesUsePlainCppNamesAndTheWireSpelling) {
  EXPECT_EQ(Identificador(cargo::TipoContaBanco::Poupanca), "Poupan\xC3\xA7" "a");
  EXPECT_EQ(ValorEnumeracao<cargo::TipoEmbarcacao>("Lan\xC3\xA7" "amentoDeLinhas"),
            cargo::TipoEmbarcacao::LancamentoDeLinhas);
  EXPECT_EQ(static_cast<int>(cargo::TipoEmbarcacao::LancamentoDeLinhas), 50);
  EXPECT_EQ(ValorEnumeracao<cargo::DiaSemana>("Domingo"), cargo::DiaSemana::Domingo);
  EXPECT_EQ(ValorEnumeracao<cargo::DiaSemana>("domingo"), std::nullopt);
}

TEST(CargoEnumerations, WireIdentities) {
  std::map<std::string, int> por_namespace;
  for (const TEnumInfo* info : cargo::types::Enumeracoes()) {
    ++por_namespace[info->uri];
    // UnidadeMedida2 is the one enumeration whose own name differs from its XML name; it is
    // checked separately at the end of the test.
    if (std::string(info->nome) != "UnidadeMedida2") {
      EXPECT_STREQ(info->nome, info->nome_xml);
    }
  }
  // The three namespaces account for all 91 enumerations: 20 + 70 + 1. Any other namespace would
  // add a key and fail the comparison.
  EXPECT_EQ(por_namespace, (std::map<std::string, int>{
                               {Uri("Dominio.Enumeradores"), 20},
                               {Uri("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), 70},
                               {Uri("Dominio.ObjetosDeValor.Enumerador"), 1},
                           }));
  EXPECT_EQ(cargo::types::OrgaoEmissorRG.uri, Uri("Dominio.ObjetosDeValor.Enumerador"));
  EXPECT_STREQ(cargo::types::UnidadeMedida2.nome_xml, "UnidadeMedida");
  EXPECT_EQ(cargo::types::UnidadeMedida2.uri, Uri("Dominio.Enumeradores"));
}

TEST(CargoArrays, SameXmlNamesAreToldApartByNamespace) {
  std::map<std::string, int> por_nome;
  std::set<std::pair<std::string, std::string>> identidades;
  int nomes_externos = 0;
  for (const TArrayInfo* info : cargo::types::Arrays()) {
    ++por_nome[info->nome_xml];
    // Insertion reports false when the pair of namespace and XML name is already present, so two
    // arrays may share an XML name but not both parts.
    EXPECT_TRUE(identidades.insert({info->uri, info->nome_xml}).second) << info->nome;
    // One side is a std::string, so this compares the text and not the pointers.
    if (std::string(info->nome) != info->nome_xml) ++nomes_externos;
  }
  // Nine names cover 22 arrays. If one array of each name keeps the XML name as its own, 22 - 9 =
  // 13 need another, which is the count expected at the end.
  const std::pair<const char*, int> kRepetidos[] = {
      {"ArrayOfPedido", 4},   {"ArrayOfNotaFiscal", 3}, {"ArrayOfMotorista", 3},
      {"ArrayOfVeiculo", 2},  {"ArrayOfProtocolos", 2}, {"ArrayOfProduto", 2},
      {"ArrayOfObservacao", 2}, {"ArrayOfCTe", 2},      {"ArrayOfBlocoCarregamento", 2},
  };
  int repetidos = 0;
  for (auto [nome, vezes] : kRepetidos) {
    EXPECT_EQ(por_nome[nome], vezes) << nome;
    repetidos += vezes;
  }
  // Takes away the count of each name used more than once. The listed names bring the sum back to
  // 0, while an unlisted name used twice would leave -2.
  for (auto [nome, vezes] : por_nome) repetidos -= vezes > 1 ? vezes : 0;
  EXPECT_EQ(repetidos, 0) << "an XML name repeated that the table does not list";
  EXPECT_EQ(nomes_externos, 13);
}

// Plain elements carry a kind and no descriptor; enumerations and contracts must point at the
// exact descriptor. Motorista5 as the element of ArrayOfMotorista3 shows that the numbers of an
// array and its element need not agree.
TEST(CargoArrays, ElementTypes) {
  struct Caso {
    // A reference, so the checks read the registered descriptor itself and not a copy.
    const TArrayInfo& array;
    TTipoCampo elemento;
    const TTipoInfo* elemento_info;
    std::string uri;
  };
  const Caso kCasos[] = {
      {cargo::types::ArrayOfstring, TTipoCampo::String, nullptr, cargo::kArraysNamespace},
      {cargo::types::ArrayOfint, TTipoCampo::Int, nullptr, cargo::kArraysNamespace},
      {cargo::types::ArrayOfanyType, TTipoCampo::AnyType, nullptr, cargo::kArraysNamespace},
      {cargo::types::ArrayOfDiaSemana, TTipoCampo::Enumeracao, &cargo::types::DiaSemana,
       Uri("Dominio.ObjetosDeValor.Embarcador.Enumeradores")},
      {cargo::types::ArrayOfMotorista3, TTipoCampo::Contrato, &cargo::types::Motorista5,
       Uri("Dominio.ObjetosDeValor")},
  };
  for (const Caso& caso : kCasos) {
    EXPECT_EQ(caso.array.elemento, caso.elemento) << caso.array.nome;
    EXPECT_EQ(caso.array.elemento_info, caso.elemento_info) << caso.array.nome;
    EXPECT_EQ(caso.array.uri, caso.uri) << caso.array.nome;
  }
  // The typed lists hold their values as declared.
  cargo::ArrayOfDiaSemana dias{cargo::DiaSemana::Sabado, cargo::DiaSemana::Domingo};
  // Ordinals come out in the order the values were given, unsorted: Sabado is 6 and Domingo is 0.
  EXPECT_EQ(dias.Ordinais(), (std::vector<int32_t>{6, 0}));
  cargo::ArrayOfstring textos{"a", ""};
  // An empty string is an element like any other and counts towards the size.
  EXPECT_EQ(textos.size(), 2u);
}

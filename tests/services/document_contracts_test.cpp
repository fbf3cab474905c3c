// The invoice, waybill and manifest services' own types, generated from their
// declarations on top of the cargo service's: the types they share are the
// cargo service's (or the first document service's) own descriptors, the
// spellings and kinds their contracts single out, what they free, and a few
// of them written to XML.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../soap/destruction_log.h"
#include "descriptors.h"
#include "platform/soap/contract_writer.h"
#include "services/documents/manifest/manifest_types.h"

namespace {

using DocumentContracts = DestructionLog;

}  // namespace

// Pools the namespace and XML name of what the four bindings declare into one set, so a type that
// a document service redeclared instead of borrowing from another binding fails as a repeat.
// Aliases are left out on purpose: an alias shares the XML identity of its contract and would
// count as a repeat.
TEST(DocumentTypes, AWireIdentityIsDeclaredByOneBindingOnly) {
  std::set<std::pair<std::string, std::string>> identidades;
  size_t tipos = 0;
  auto conta = [&](const auto& contratos, const auto& arrays, const auto& enumeracoes) {
    auto uma = [&](const TTipoInfo* info) {
      // Counted before the insertion, so a repeated identity still adds to the total and the two
      // checks fail independently of each other.
      ++tipos;
      // The second half of emplace's result is false when the pair is already in the set. The
      // earlier entry stays, so the message names the later of the two types.
      EXPECT_TRUE(identidades.emplace(info->uri, info->nome_xml).second)
          << info->nome << " repeats " << info->uri << " " << info->nome_xml;
    };
    for (const TTipoInfo* info : contratos) uma(info);
    for (const TTipoInfo* info : arrays) uma(info);
    for (const TTipoInfo* info : enumeracoes) uma(info);
  };
  // The sum checked below is 414 for cargo, 24 for invoice, 56 for waybill and 15 for manifest,
  // 509 in all. A binding whose lists came back empty would pass the uniqueness check, and only
  // the total would show it.
  conta(cargo::types::Contratos(), cargo::types::Arrays(), cargo::types::Enumeracoes());
  conta(invoice::types::Contratos(), invoice::types::Arrays(), invoice::types::Enumeracoes());
  conta(waybill::types::Contratos(), waybill::types::Arrays(), waybill::types::Enumeracoes());
  conta(manifest::types::Contratos(), manifest::types::Arrays(), manifest::types::Enumeracoes());
  // Each binding's own contracts, arrays and enumerations.
  EXPECT_EQ(tipos, (234u + 89u + 91u) + (15u + 6u + 3u) + (36u + 10u + 10u) + (10u + 4u + 1u));
}

// Compares descriptor addresses, not contents: a field that pointed to an identical copy in its
// own binding would fail. That matters because the registry finds a type by its descriptor, so two
// copies would be two types.
TEST(DocumentTypes, FieldsNameTheSharedTypesOfTheBindingThatDeclaresThem) {
  struct Caso {
    const TContratoInfo& contrato;
    const char* campo;
    const TTipoInfo* tipo;
  };
  // Several cases pair fields of one name with different types: SeguradoraAverbacao is one
  // enumeration in the policy and another in the endorsement, and TransportadoraEmitente is
  // Empresa3 in MDFe2 but Empresa4 in MDFeAquaviario2. Looking a type up by field name alone would
  // mix them up.
  const Caso kCasos[] = {
      // The invoice page carries the cargo service's list of NotaFiscal5.
      {invoice::types::PaginacaoOfNotaFiscal6G1AQy_Sx2, "Itens", &cargo::types::ArrayOfNotaFiscal2},
      {invoice::types::ValePedagioMDFe2, "TipoCompra", &invoice::types::TipoCompraValePedagio},
      {waybill::types::DadosCTes2, "ListaCte", &cargo::types::ArrayOfCTe},
      {waybill::types::PaginacaoOfCTepIzbOyUQ2, "Itens", &cargo::types::ArrayOfCTe2},
      {waybill::types::ApoliceSeguro2, "SeguradoraAverbacao", &waybill::types::SeguradoraAverbacao},
      {waybill::types::DadosAverbacao2, "SeguradoraAverbacao",
       &waybill::types::IntegradoraAverbacao},
      {waybill::types::Ocorrencia2, "Pedidos", &waybill::types::ArrayOfPedidoOcorrencia},
      {manifest::types::MDFeManual2, "ListaValePedagio", &manifest::types::ArrayOfValePedagioMDFe},
      {manifest::types::MDFe2, "TransportadoraEmitente", &cargo::types::Empresa3},
      {manifest::types::MDFeAquaviario2, "TransportadoraEmitente", &cargo::types::Empresa4},
      {manifest::types::RetornoOfStatusMDFeCgwIm_SdB2, "Objeto", &cargo::types::StatusMDFe},
  };
  for (const Caso& caso : kCasos)
    EXPECT_EQ(Campo(caso.contrato, caso.campo).tipo_info, caso.tipo)
        << caso.contrato.nome << "." << caso.campo;
  // The list type belongs to the manifest binding while its elements are the invoice binding's, so
  // sharing holds one level below the field as well.
  EXPECT_EQ(manifest::types::ArrayOfValePedagioMDFe.elemento_info,
            &invoice::types::ValePedagioMDFe2);
}

// Checks fields by position as well as by name, since the writer sends them in descriptor order. A
// field inserted or moved in a declaration shifts the indexes after it and shows up here.
TEST(DocumentTypes, SpellingsKindsAndFlagsAsTheServicesHaveThem) {
  struct Caso {
    const TContratoInfo& contrato;
    // Counted from zero within the contract's fields.
    size_t indice;
    const char* nome;
    TTipoCampo tipo;
    uint8_t flags;
  };
  // Flags are compared as a whole, so a field that gains or loses nillable fails even though it
  // stays optional. NotaFiscalChave2.Status and ValePedagioMDFe2.TipoCompra are both enumerations,
  // yet only the second may be nil.
  const uint8_t opt = kCampoOpcional, opt_nil = kCampoOpcional | kCampoNillable;
  const Caso kCasos[] = {
      {manifest::types::ProtocoloMDFeManual2, 0, "protocoloMDFeManual", TTipoCampo::Int, opt},
      {manifest::types::MDFe2, 2, "DataAutorizacao", TTipoCampo::DateTime, opt},
      {manifest::types::MDFe2, 3, "DataEmissao", TTipoCampo::String, opt_nil},
      {invoice::types::ValePedagioMDFe2, 5, "TipoCompra", TTipoCampo::Enumeracao, opt_nil},
      {invoice::types::NotaFiscalChave2, 2, "Status", TTipoCampo::Enumeracao, opt},
      {waybill::types::DadosAverbacao2, 15, "NummeroBooking", TTipoCampo::String, opt_nil},
      {waybill::types::DadosAverbacao2, 16, "Percentual", TTipoCampo::Decimal, opt_nil},
      {waybill::types::DadosAverbacao2, 22, "tentativasIntegracao", TTipoCampo::Int, opt},
      {waybill::types::DadosDoMercante2, 0, "ChaveCte", TTipoCampo::String, opt_nil},
      {waybill::types::SituacaoCTe2, 0, "ChaveCTe", TTipoCampo::String, opt_nil},
      {waybill::types::RetornoIntegracaoPagamento2, 2, "ProtolocoIntegracao", TTipoCampo::Int, opt},
      {waybill::types::CTeFatura2, 3, "DataEmissaoFatura", TTipoCampo::DateTime, opt_nil},
      {waybill::types::CTeFatura2, 2, "DataEmissao", TTipoCampo::String, opt_nil},
      {waybill::types::Faturas2, 4, "SituacaoFatura", TTipoCampo::Enumeracao, opt_nil},
  };
  for (const Caso& caso : kCasos) {
    // Must stop the test rather than just record a failure, because the next line would otherwise
    // index past the end of the field array.
    ASSERT_LT(caso.indice, caso.contrato.quantidade_campos) << caso.contrato.nome;
    const TCampoInfo& campo = caso.contrato.campos[caso.indice];
    // Compares characters, not pointers, and is case sensitive: ChaveCte in DadosDoMercante2 and
    // ChaveCTe in SituacaoCTe2 are different names on the wire.
    EXPECT_STREQ(campo.nome, caso.nome) << caso.contrato.nome;
    EXPECT_EQ(campo.tipo, caso.tipo) << caso.contrato.nome << "." << caso.nome;
    EXPECT_EQ(campo.flags, caso.flags) << caso.contrato.nome << "." << caso.nome;
  }
  // With 23 fields, tentativasIntegracao at index 22 is the last one: the lower-case name follows
  // those that start with a capital.
  EXPECT_EQ(waybill::types::DadosAverbacao2.quantidade_campos, 23u);

  // The types whose XML name is not their own.
  const std::pair<const TTipoInfo*, const char*> kNomes[] = {
      {&waybill::types::ArrayOfPedidoOcorrencia, "ArrayOfPedido"},
      {&manifest::types::ArrayOfValePedagioMDFe, "ArrayOfValePedagio"},
      {&invoice::types::ValePedagioMDFe2, "ValePedagio"},
      {&waybill::types::CTeComplementar3, "CTeComplementar"},
  };
  // Each descriptor keeps its own name next to the XML one, so the failure message can give the
  // name used in code, such as CTeComplementar3, while the check is on CTeComplementar.
  for (auto [info, nome_xml] : kNomes) EXPECT_STREQ(info->nome_xml, nome_xml) << info->nome;
  EXPECT_EQ(std::string(invoice::types::ValePedagioMDFe2.uri), Uri("Dominio.ObjetosDeValor.MDFe"));
  // The cargo service also has a type with the XML name ValePedagio. Only the namespace tells the
  // two apart, so they must not become equal.
  EXPECT_NE(std::string(invoice::types::ValePedagioMDFe2.uri), cargo::types::ValePedagio2.uri);
  // The stream is described as an array of unsigned bytes in the message namespace, unlike the
  // data contracts. The writing test below shows such an array going out as a single base64 text
  // instead of one element per item.
  EXPECT_EQ(std::string(invoice::types::StreamBody.uri), cargo::kMessageNamespace);
  EXPECT_EQ(invoice::types::StreamBody.elemento, TTipoCampo::UnsignedByte);
}

// Identificador turns a value into its name and ValorEnumeracao turns a name into an optional
// value, empty when the enumeration lacks it. Names must match the service's spelling exactly,
// including EmAntamento and Atrazada, since that text is what goes into the XML.
TEST(DocumentTypes, EnumerationValuesRoundTripAsSpelled) {
  EXPECT_EQ(Identificador(waybill::SituacaoFatura::EmAntamento), "EmAntamento");
  EXPECT_EQ(Identificador(waybill::StatusTitulo::Atrazada), "Atrazada");
  EXPECT_EQ(Identificador(waybill::TipoDocumentoRetorno::Todos), "Todos");
  EXPECT_EQ(static_cast<int>(waybill::TipoDocumentoRetorno::Todos), 3);
  EXPECT_EQ(ValorEnumeracao<waybill::StatusTitulo>("Todos"), waybill::StatusTitulo::Todos);
  EXPECT_EQ(ValorEnumeracao<waybill::IntegradoraAverbacao>("Quorum"),
            waybill::IntegradoraAverbacao::Quorum);
  // Quorum exists in the integrator enumeration but not in the insurer one, so giving a field the
  // wrong one of the two would make this name unreadable.
  EXPECT_EQ(ValorEnumeracao<waybill::SeguradoraAverbacao>("Quorum"), std::nullopt);
  // The usual spelling is not accepted as a second name for EmAntamento.
  EXPECT_EQ(ValorEnumeracao<waybill::SituacaoFatura>("EmAndamento"), std::nullopt);
  EXPECT_EQ(Identificador(manifest::TipoModalMDFe::Aquaviario), "Aquaviario");
  EXPECT_EQ(Identificador(invoice::TipoCompraValePedagio::Cupom), "Cupom");
}

// The setters run in the reverse of the expected order, so the result cannot come from freeing
// things in the order they were set. Names are logged as objects are destroyed, an owner after
// what it held, and a leaked object would be missing from the list.
TEST_F(DocumentContracts, AManualManifestFreesItsThreeListsInOrderThenItsVehicle) {
  auto* manual = Novo<manifest::MDFeManual2>("manual");
  manual->SetVeiculo(Novo<cargo::Veiculo4>("veiculo"));
  manual->SetMotoristas({Novo<cargo::Motorista6>("motorista")});
  // A null item is allowed in a list and leaves no entry in the log; the vouchers around it are
  // freed in item order.
  manual->SetListaValePedagio({Novo<invoice::ValePedagioMDFe2>("vale 1"), nullptr,
                               Novo<invoice::ValePedagioMDFe2>("vale 2")});
  manual->SetListaCIOT({Novo<manifest::CIOT2>("ciot")});
  // These are plain integers, so they own nothing and add nothing to the log.
  manual->SetProtocolosDasCargas({1, 2, 3});
  delete manual;
  EXPECT_EQ(destruidos_, (std::vector<std::string>{"ciot", "vale 1", "vale 2", "motorista",
                                                   "veiculo", "manual"}));
}

// Destino is set last and still freed only after both terminal lists, which shows that lists go
// before single members whatever the order of the calls.
TEST_F(DocumentContracts, AWaterwayManifestFreesBothTerminalListsThenItsMembersInFieldOrder) {
  auto* aquaviario = Novo<manifest::MDFeAquaviario2>("aquaviario");
  aquaviario->SetViagem(Novo<cargo::Viagem2>("viagem"));
  aquaviario->SetTransportadoraEmitente(Novo<cargo::Empresa4>("emitente"));
  aquaviario->SetPortoEmbarque(Novo<cargo::Porto2>("embarque"));
  aquaviario->SetOrigem(Novo<cargo::Localidade2>("origem"));
  aquaviario->SetTerminaisOrigem({Novo<cargo::TerminalPorto2>("terminal origem")});
  aquaviario->SetTerminaisDestino({Novo<cargo::TerminalPorto2>("terminal destino")});
  auto* mdfe = Novo<manifest::MDFe2>("mdfe");
  // The inner manifest owns a company of its own. It must be freed immediately before the manifest
  // that holds it, in that member's turn, and not along with the outer one's company.
  mdfe->SetTransportadoraEmitente(Novo<cargo::Empresa3>("emitente do mdfe"));
  aquaviario->SetMDFe(mdfe);
  aquaviario->SetDestino(Novo<cargo::Localidade2>("destino"));
  delete aquaviario;
  EXPECT_EQ(destruidos_,
            (std::vector<std::string>{"terminal destino", "terminal origem", "destino",
                                      "emitente do mdfe", "mdfe", "origem", "embarque", "emitente",
                                      "viagem", "aquaviario"}));
}

// Follows ownership through nested contracts: the policy releases its company and insurer before
// its own entry, and the occurrence releases its order list before its own. Inside each contract
// lists go first, then members in field order, not in the order they were set.
TEST_F(DocumentContracts, AnEndorsementFreesItsPolicyWithWhatThePolicyHoldsThenItsWaybill) {
  auto* dados = Novo<waybill::DadosAverbacao2>("dados");
  dados->SetCTe(Novo<cargo::CTe3>("cte"));
  auto* apolice = Novo<waybill::ApoliceSeguro2>("apolice");
  apolice->SetSeguradora(Novo<waybill::Seguradora2>("seguradora"));
  apolice->SetEmpresa(Novo<cargo::Empresa3>("empresa"));
  dados->SetApoliceSeguroAverbacao(apolice);
  auto* complementar = Novo<waybill::CTeComplementar3>("complementar");
  auto* ocorrencia = Novo<waybill::Ocorrencia2>("ocorrencia");
  ocorrencia->SetPedidos({Novo<waybill::Pedido2>("pedido")});
  complementar->SetOcorrencia(ocorrencia);
  complementar->SetCTe(Novo<cargo::CTe4>("cte4"));
  // The two trees share no objects and are deleted one after the other, so the log is the first
  // tree's five names followed by the second's four.
  delete dados;
  delete complementar;
  EXPECT_EQ(destruidos_, (std::vector<std::string>{"empresa", "seguradora", "apolice", "cte",
                                                   "dados", "cte4", "pedido", "ocorrencia",
                                                   "complementar"}));
}

TEST(DocumentContractWriting, AnUploadIsOneBase64TextAndATollVoucherItsFieldsInOrder) {
  // Seven bytes make two full groups of three, PE5G and ZS8+, and one byte left over, which gives
  // /w and two padding signs. The bytes are chosen so that both special base64 characters and the
  // padding appear.
  invoice::StreamBody corpo{'<', 'N', 'F', 'e', '/', '>', 0xFF};
  EXPECT_EQ(EscreveLista(invoice::types::StreamBody, &corpo, "arquivo", cargo::kMessageNamespace),
            std::string("<ns1:arquivo xmlns:ns1=\"") + cargo::kMessageNamespace +
                "\">PE5GZS8+/w==</ns1:arquivo>");
  // An empty stream still produces its element, self-closed, rather than nothing.
  invoice::StreamBody vazio;
  EXPECT_EQ(EscreveLista(invoice::types::StreamBody, &vazio, "imagem", cargo::kMessageNamespace),
            std::string("<ns1:imagem xmlns:ns1=\"") + cargo::kMessageNamespace + "\"/>");

  invoice::ValePedagioMDFe2 vale;
  auto* valor = new TXSDecimal;
  // The decimal goes out from its value and not from the text it was read from: 125.50 is written
  // as 125.5.
  valor->XSToNative("125.50");
  vale.SetValorValePedagio(valor);
  vale.SetTipoCompra(invoice::TipoCompraValePedagio::Tag);
  vale.SetCNPJFornecedor("");
  const std::string ns = Uri("Dominio.ObjetosDeValor.MDFe");
  // The fields were set in the opposite order to the expected XML, so the output order must come
  // from the descriptor. Fields that were not set do not appear.
  EXPECT_EQ(EscreveContrato(vale, "ValePedagio", ns),
            "<ns1:ValePedagio xmlns:ns1=\"" + ns +
                "\"><ns1:CNPJFornecedor/><ns1:TipoCompra>Tag</ns1:TipoCompra>"
                "<ns1:ValorValePedagio>125.5</ns1:ValorValePedagio></ns1:ValePedagio>");
}

TEST(DocumentContractWriting, WaybillEnumerationsAndOddNamesGoOutAsSpelled) {
  // tentativasIntegracao is set first and written last, as its index 22 requires.
  waybill::DadosAverbacao2 dados;
  dados.SettentativasIntegracao(3);
  // The field is named SeguradoraAverbacao but takes the integrator enumeration, so its setter
  // accepts this type's Quorum.
  dados.SetSeguradoraAverbacao(waybill::IntegradoraAverbacao::Quorum);
  dados.SetNummeroBooking("BK1");
  dados.SetChaveCTe("352");
  const std::string ns = Uri("Dominio.ObjetosDeValor.Embarcador.CTe");
  EXPECT_EQ(EscreveContrato(dados, "DadosAverbacao", ns),
            "<ns1:DadosAverbacao xmlns:ns1=\"" + ns +
                "\"><ns1:ChaveCTe>352</ns1:ChaveCTe><ns1:NummeroBooking>BK1</ns1:NummeroBooking>"
                "<ns1:SeguradoraAverbacao>Quorum</ns1:SeguradoraAverbacao>"
                "<ns1:tentativasIntegracao>3</ns1:tentativasIntegracao></ns1:DadosAverbacao>");

  // A new contract holds the first value of its enumerations and sends none.
  waybill::Faturas2 fatura;
  const std::string ns_cte = Uri("Dominio.ObjetosDeValor.WebService.CTe");
  EXPECT_EQ(EscreveContrato(fatura, "Faturas", ns_cte),
            "<ns1:Faturas xmlns:ns1=\"" + ns_cte + "\"/>");
  // Calling the setter is what makes the enumeration go out; until then the contract writes just
  // an empty root.
  fatura.SetSituacaoFatura(waybill::SituacaoFatura::EmAntamento);
  EXPECT_EQ(EscreveContrato(fatura, "Faturas", ns_cte),
            "<ns1:Faturas xmlns:ns1=\"" + ns_cte +
                "\"><ns1:SituacaoFatura>EmAntamento</ns1:SituacaoFatura></ns1:Faturas>");
}

TEST(DocumentContractWriting, AManualManifestSendsItsProtocolsAsIntItemsAndTheAnswerItsLowerCaseName) {
  manifest::MDFeManual2 manual;
  // Items of a plain integer list are named after their type, int, in the arrays namespace. That
  // is why the root declares a second prefix, ns2, next to the ns1 of the contract's own fields.
  manual.SetProtocolosDasCargas({10, 20, 30});
  const std::string ns = Uri("Dominio.ObjetosDeValor.WebService.MDFe");
  const std::string arrays = cargo::kArraysNamespace;
  EXPECT_EQ(EscreveContrato(manual, "MDFeManual", ns),
            "<ns1:MDFeManual xmlns:ns1=\"" + ns + "\" xmlns:ns2=\"" + arrays +
                "\"><ns1:ProtocolosDasCargas><ns2:int>10</ns2:int><ns2:int>20</ns2:int>"
                "<ns2:int>30</ns2:int></ns1:ProtocolosDasCargas></ns1:MDFeManual>");

  manifest::ProtocoloMDFeManual2 protocolo;
  // Root and field names here differ only in the case of the first letter. The root name is the
  // one passed to the writer, the field name comes from the descriptor and must keep its lower
  // case.
  protocolo.SetprotocoloMDFeManual(77);
  EXPECT_EQ(EscreveContrato(protocolo, "ProtocoloMDFeManual", ns),
            "<ns1:ProtocoloMDFeManual xmlns:ns1=\"" + ns +
                "\"><ns1:protocoloMDFeManual>77</ns1:protocoloMDFeManual></ns1:ProtocoloMDFeManual>");

  // A status answer never sends its enumeration as nil: unset, it is left out.
  manifest::RetornoOfStatusMDFeCgwIm_SdB2 status;
  // Only Status is set; Objeto, the enumeration field, must then be absent from the XML
  // altogether.
  status.SetStatus(true);
  const std::string ruv = Uri("RUV.WebService");
  EXPECT_EQ(EscreveContrato(status, "ConsultaStatusMDFePorChaveCTeResult", ruv),
            "<ns1:ConsultaStatusMDFePorChaveCTeResult xmlns:ns1=\"" + ruv +
                "\"><ns1:Status>true</ns1:Status></ns1:ConsultaStatusMDFePorChaveCTeResult>");
}

// The delivery-monitoring binding's types: the flags its contracts follow,
// the order in which they register, their four element aliases, what the
// writer sends for them and what a trip frees.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../soap/destruction_log.h"
#include "platform/soap/contract_writer.h"
#include "platform/soap/soap_registry.h"
#include "services/documents/delivery_monitoring/delivery_monitoring_types.h"

namespace dm = delivery_monitoring;

namespace {

// Held as a std::string so that the expected XML can be joined from literals with the plus
// operator.
const std::string kNs = dm::kServiceNamespace;

// Registers from a single list of steps, in which contracts, aliases, arrays and item names are
// already interleaved. The order under test therefore comes from that list. Each call returns a
// fresh registry.
TRemotableTypeRegistry RegistroDosTipos() {
  TRemotableTypeRegistry registro;
  RegistraPassos(registro, dm::types::Registro());
  return registro;
}

// A registry call in short: "C name" for RegisterXSClass, "I name" for
// RegisterXSInfo, "P contract.field" for an item name.
std::string Resumo(const TChamadaRegistro& chamada) {
  if (chamada.rotina == "RegisterXSClass") return "C " + chamada.argumentos[0];
  if (chamada.rotina == "RegisterXSInfo") return "I " + chamada.argumentos[0];
  // Whatever is not a class or an XS info call is taken for an item name, the one form here that
  // also needs the second argument, the field.
  return "P " + chamada.argumentos[0] + "." + chamada.argumentos[1];
}

}  // namespace

// Walks each field of each contract and derives from its kind alone whether it may be left out.
// Deriving the rule here, instead of listing fields, makes a newly added field subject to it at
// once.
TEST(DeliveryMonitoringTypes, OnlyTextListAndContractFieldsAreOptionalAndNoneIsNillableThen) {
  int campos = 0, opcionais = 0;
  std::vector<std::string> referencias, listas_sem_item;
  for (const TContratoInfo* contrato : dm::types::Contratos()) {
    for (size_t i = 0; i < contrato->quantidade_campos; ++i) {
      const TCampoInfo& campo = contrato->campos[i];
      const std::string nome = std::string(contrato->nome) + "." + campo.nome;
      const bool pode_faltar = campo.tipo == TTipoCampo::String ||
                               campo.tipo == TTipoCampo::Lista || campo.tipo == TTipoCampo::Contrato;
      ++campos;
      opcionais += campo.Opcional();
      EXPECT_EQ(campo.Opcional(), pode_faltar) << nome;
      // A field may be optional or nillable but not both, so a missing value has one form on the
      // wire: the element is absent, or it is present and nil.
      EXPECT_FALSE(campo.Opcional() && campo.Nillable()) << nome;
      // Collects the names instead of counting them, so a failure shows which contract and field
      // gained or lost the flag.
      if (campo.flags & kCampoReferencia) referencias.push_back(nome);
      // A list without an item name falls back on the XML name of its element type when written;
      // the trip test further down follows these three lists.
      if (campo.tipo == TTipoCampo::Lista && !campo.nome_item) listas_sem_item.push_back(nome);
    }
  }
  // Of the 345 fields 200 may be left out, so the other 145 are not optional.
  EXPECT_EQ(campos, 345);
  EXPECT_EQ(opcionais, 200);
  EXPECT_EQ(referencias, std::vector<std::string>{"ReturnDataset.schema"});
  // The schema is an XML document, which is not among the three optional kinds, so the rule above
  // does not let it be omitted.
  EXPECT_EQ(dm::types::ReturnDataset.campos[0].tipo, TTipoCampo::XmlDocument);
  EXPECT_EQ(listas_sem_item, (std::vector<std::string>{"Viagem.Entregas", "Entrega.NotasFiscais",
                                                       "NotaFiscal.Itens"}));
}

TEST(DeliveryMonitoringTypes, RegisterInTheServicesOrderWithItemNamesAfterTheirContracts) {
  const TRemotableTypeRegistry registro = RegistroDosTipos();
  std::vector<std::string> chamadas;
  for (const TChamadaRegistro& chamada : registro.Chamadas()) chamadas.push_back(Resumo(chamada));
  // The order is fixed as it stands and does not follow dependencies: ArrayOfEntrega comes long
  // before Entrega. What does hold is that an item name comes straight after its contract, as with
  // programacao.destinatarios, and that an alias follows its contract, as Retorno follows
  // Retorno2.
  const std::vector<std::string> kOrdem = {
      "C sgrRetornaReservasClienteResult2", "C ReturnDataset", "I ArrayOfEntrega",
      "I ArrayOfTable1", "C sgrRetornaReservasCliente", "P sgrRetornaReservasCliente.Table",
      "C sgrRetornaReservasClienteResult", "I ArrayOfDestinatarioProgramacao",
      "C sgrAdicionarProgramacaoResult", "C Retorno2", "C Retorno", "C Table1",
      "C sgrCancelaProgramacaoResult2", "C sgrCancelaProgramacaoResult",
      "C sgrEditarProgramacaoResult", "C programacao", "P programacao.destinatarios",
      "C DestinatarioProgramacao", "C Viagem", "I ArrayOfAnomalia2", "I ArrayOfItemAnomalia",
      "C Anomalia", "P Anomalia.ItensDevolvidos", "C CoordenadaRoteiro", "C Indicadores",
      "I ArrayOfCoordenadaRoteiro", "C RoteiroViagem", "P RoteiroViagem.Coordenadas",
      "I ArrayOfEntregaPlanejada", "C ViagemPlanejada", "P ViagemPlanejada.Entregas",
      "C EntregaPlanejada", "C StatusVeiculo2", "C StatusVeiculo", "C ItemAnomalia",
      "I ArrayOfNotaEntregue2", "C NotaEntregue", "I ArrayOfIndicadores", "C Pessoa",
      "C Motorista", "C Item", "I ArrayOfNotaFiscalRavex", "C Entrega", "I ArrayOfItem",
      "C NotaFiscal", "I ArrayOfItemDevolucao", "C RetornoDevolucao",
      "P RetornoDevolucao.ItensDevolvidos", "C ItemDevolucao", "I ArrayOfRetornoDevolucao2",
      "C Cliente", "C Transportadora", "C Produto"};
  EXPECT_EQ(chamadas, kOrdem);
  std::map<std::string, int> por_rotina;
  for (const TChamadaRegistro& chamada : registro.Chamadas()) ++por_rotina[chamada.rotina];
  // 34 + 6 + 13 makes the 53 calls listed above.
  EXPECT_EQ(por_rotina, (std::map<std::string, int>{{"RegisterXSClass", 34},
                                                    {"RegisterExternalPropName", 6},
                                                    {"RegisterXSInfo", 13}}));
}

TEST(DeliveryMonitoringTypes, AliasesOnlyWhereTheNameIsNotTheWireNameRegisteredUnderIt) {
  const TRemotableTypeRegistry registro = RegistroDosTipos();
  // Every argument of a registration, by the type's own name.
  std::map<std::string, std::vector<std::string>> argumentos;
  // Item-name calls also carry the contract's name as their first argument. Without this filter
  // they would overwrite the arguments stored for the contract's own registration.
  for (const TChamadaRegistro& chamada : registro.Chamadas())
    if (chamada.rotina != "RegisterExternalPropName")
      argumentos[chamada.argumentos[0]] = chamada.argumentos;
  using A = std::vector<std::string>;
  // The fourth argument is the external name and is empty where the type's own name is already the
  // wire name. Retorno2 needs "Retorno" there, while its alias Retorno does not. Array
  // registrations end after that argument; class registrations carry two more.
  const A kCasos[] = {
      {"Retorno2", kNs, "Retorno2", "Retorno", "False", "ocDefault"},
      {"Retorno", kNs, "Retorno", "", "False", "ocDefault"},
      {"StatusVeiculo", kNs, "StatusVeiculo", "", "False", "ocDefault"},
      {"sgrCancelaProgramacaoResult", kNs, "sgrCancelaProgramacaoResult", "", "False", "ocDefault"},
      {"sgrRetornaReservasClienteResult", kNs, "sgrRetornaReservasClienteResult", "", "False",
       "ocDefault"},
      {"Viagem", kNs, "Viagem", "", "False", "ocDefault"},
      {"ArrayOfNotaFiscalRavex", kNs, "ArrayOfNotaFiscalRavex", "ArrayOfNotaFiscal"},
      {"ArrayOfEntrega", kNs, "ArrayOfEntrega", ""},
  };
  // A type that was never registered yields an empty vector from the subscript, so it shows up as
  // a failed comparison under its expected arguments.
  for (const A& esperado : kCasos) EXPECT_EQ(argumentos[esperado[0]], esperado);
  std::vector<std::string> aliases;
  for (const TContratoInfo* alias : dm::types::Aliases()) {
    aliases.push_back(std::string(alias->nome) + " of " + alias->Declarado().nome);
    // The alias and its contract share one wire name, so a lookup by that name must find exactly
    // two entries.
    ASSERT_EQ(registro.TiposPorXML(kNs, alias->nome).size(), 2u) << alias->nome;
  }
  EXPECT_EQ(aliases, (std::vector<std::string>{
                         "sgrCancelaProgramacaoResult of sgrCancelaProgramacaoResult2",
                         "sgrRetornaReservasClienteResult of sgrRetornaReservasClienteResult2",
                         "Retorno of Retorno2", "StatusVeiculo of StatusVeiculo2"}));
  const std::string* item = registro.NomeExterno(dm::types::sgrRetornaReservasCliente, "Table");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(*item, "[ArrayItemName=\"Table1\"]");
}

TEST(DeliveryMonitoringWriting, NumbersDatesAndBooleansAreAlwaysWrittenNilWhereNillable) {
  dm::Produto produto;
  // The text field Codigo is left out because it was never assigned. The three decimals have no
  // object and are written as nil, and the integer Status has no unset state, so it appears as 0.
  const std::string vazio =
      "<ns1:Produto xmlns:ns1=\"" + kNs +
      "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><ns1:Peso xsi:nil=\"true\"/>"
      "<ns1:Cubagem xsi:nil=\"true\"/><ns1:Valor xsi:nil=\"true\"/><ns1:Status>0</ns1:Status>"
      "</ns1:Produto>";
  EXPECT_EQ(EscreveContrato(produto, "Produto", kNs), vazio);
  auto* peso = new TXSDecimal;
  // The text is parsed as a number, so its trailing zeros do not survive: "12.500" comes back as
  // 12.5.
  peso->XSToNative("12.500");
  produto.SetPeso(peso);
  // Assigning an empty text differs from not assigning one: the field now appears, as an empty
  // element.
  produto.SetCodigo("");
  produto.SetStatus(2);
  EXPECT_EQ(EscreveContrato(produto, "Produto", kNs),
            "<ns1:Produto xmlns:ns1=\"" + kNs +
                "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><ns1:Codigo/>"
                "<ns1:Peso>12.5</ns1:Peso><ns1:Cubagem xsi:nil=\"true\"/>"
                "<ns1:Valor xsi:nil=\"true\"/><ns1:Status>2</ns1:Status></ns1:Produto>");

  // A required date without an object is an empty element, never nil; a list
  // is absent until assigned, and its items without a registered item name
  // take their type's XML name.
  dm::Viagem viagem;
  std::string xml = EscreveContrato(viagem, "Viagem", kNs);
  // Looks for fragments because a trip has many more fields than matter here. Neighbouring
  // elements are kept in one fragment so that their order is checked too.
  EXPECT_NE(xml.find("<ns1:EstimativaInicio/><ns1:EstimativaFim/><ns1:IdCliente>0</ns1:IdCliente>"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<ns1:Peso xsi:nil=\"true\"/>"), std::string::npos) << xml;
  // Unset flags take two forms in this contract: ViagemPrioritaria is written as the number 0 and
  // PossuiOrdemEspecial as the word false.
  EXPECT_NE(xml.find("<ns1:ViagemPrioritaria>0</ns1:ViagemPrioritaria><ns1:QtdCaixas>0</ns1:QtdCaixas>"
                     "<ns1:PossuiOrdemEspecial>false</ns1:PossuiOrdemEspecial>"),
            std::string::npos)
      << xml;
  EXPECT_EQ(xml.find("Entregas"), std::string::npos) << xml;
  // Assigning an empty list marks the field as assigned, so the element appears without content
  // instead of being left out.
  viagem.SetEntregas({});
  EXPECT_NE(EscreveContrato(viagem, "Viagem", kNs).find("<ns1:Entregas/>"), std::string::npos);
  // Builds the chain of trip, delivery, invoice and item from raw pointers. Each object belongs to
  // its parent once it is set, so nothing is deleted here and the trip on the stack releases the
  // rest.
  auto* entrega = new dm::Entrega;
  entrega->SetSequencia(-3);
  auto* nota = new dm::NotaFiscal;
  auto* item = new dm::Item;
  item->SetSequencia(255);
  nota->SetItens({item});
  entrega->SetNotasFiscais({nota});
  viagem.SetEntregas({entrega});
  xml = EscreveContrato(viagem, "Viagem", kNs);
  // The element inside Entregas is named Entrega, after the item type, because that list has no
  // registered item name. The negative number must keep its sign.
  EXPECT_NE(xml.find("<ns1:Entregas><ns1:Entrega><ns1:Sequencia>-3</ns1:Sequencia>"),
            std::string::npos)
      << xml;
  // The invoice's number was never set, so it is written as 0, like the other plain integers.
  EXPECT_NE(xml.find("<ns1:NotasFiscais><ns1:NotaFiscal><ns1:Sequencia>0</ns1:Sequencia>"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<ns1:Itens><ns1:Item><ns1:Sequencia>255</ns1:Sequencia>"), std::string::npos)
      << xml;
}

TEST(DeliveryMonitoringWriting, TheDatasetCarriesItsSchemaDocument) {
  dm::sgrAdicionarProgramacaoResult resultado;
  resultado.SetReturnID(7);
  auto* dataset = new dm::ReturnDataset;
  // The schema is held as a parsed document. It must come out inside ns1:schema with its own
  // prefix and namespace declaration, not renamed into the service's namespace.
  dataset->Setschema(IXMLDocument::LoadFromXML("<xs:schema xmlns:xs=\"urn:s\"><xs:element/></xs:schema>"));
  resultado.SetReturnDataset(dataset);
  // The root declares no xsi prefix here, unlike the product above, whose output contains nil
  // elements.
  EXPECT_EQ(EscreveContrato(resultado, "sgrAdicionarProgramacaoResult", kNs),
            "<ns1:sgrAdicionarProgramacaoResult xmlns:ns1=\"" + kNs +
                "\"><ns1:ReturnID>7</ns1:ReturnID><ns1:ReturnDataset><ns1:schema>"
                "<xs:schema xmlns:xs=\"urn:s\"><xs:element/></xs:schema></ns1:schema>"
                "</ns1:ReturnDataset></ns1:sgrAdicionarProgramacaoResult>");
}

using DeliveryMonitoringOwnership = DestructionLog;

// Deletes only the two roots and compares the names logged on destruction. An object that is not
// freed leaves its name out, and one freed in another order moves it.
TEST_F(DeliveryMonitoringOwnership, ATripFreesItsDeliveriesTheirInvoicesAndTheirItems) {
  auto* viagem = Novo<dm::Viagem>("viagem");
  auto* entrega = Novo<dm::Entrega>("entrega");
  auto* nota = Novo<dm::NotaFiscal>("nota");
  // The null between the items shows that a list may hold an empty place: it is passed over on
  // destruction and leaves no entry in the log.
  nota->SetItens({Novo<dm::Item>("item 1"), nullptr, Novo<dm::Item>("item 2")});
  // The date here, and the decimal and date set below, are made with plain new and so have no name
  // in the expected log. They give the destructors value objects to handle alongside the lists.
  nota->SetEstimativaInicio(new TXSDateTime);
  entrega->SetNotasFiscais({nota});
  entrega->SetPeso(new TXSDecimal);
  viagem->SetEntregas({entrega, Novo<dm::Entrega>("entrega vazia")});
  viagem->SetInicioPreFrio(new TXSDateTime);
  // A second, separate tree: the result owns the reservations, which own a list with one table
  // row.
  auto* resultado = Novo<dm::sgrRetornaReservasClienteResult2>("resultado");
  auto* reservas = Novo<dm::sgrRetornaReservasCliente>("reservas");
  reservas->SetTable({Novo<dm::Table1>("linha")});
  resultado->SetsgrRetornaReservasCliente(reservas);
  delete viagem;
  delete resultado;
  // Children are logged before their parents, and the members of a list in list order. Both items
  // therefore precede the invoice, the invoice precedes its delivery, and the empty delivery comes
  // second because it is second in the trip's list.
  EXPECT_EQ(destruidos_, (std::vector<std::string>{"item 1", "item 2", "nota", "entrega",
                                                   "entrega vazia", "viagem", "linha", "reservas",
                                                   "resultado"}));
}

// The cargo service's contracts as generated from their declarations: what
// each contract owns and frees, the number types and nil flags the
// declarations fix, and a few contracts written to XML.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "../soap/destruction_log.h"
#include "descriptors.h"
#include "platform/soap/contract_writer.h"
#include "services/cargo/cargo_types.h"

namespace {

using CargoContracts = DestructionLog;

}  // namespace

// Novo gives each object a name, and destruidos_ collects the names as the objects are destroyed.
// An object's own name follows those of everything it owns. Lists go first and single members
// after them, each group in field order and not in the order of the setter calls.
TEST_F(CargoContracts, AVehicleFreesItsListsThenItsMembersAndEachTrailerItsOwn) {
  {
    auto* veiculo = Novo<cargo::Veiculo4>("veiculo");
    auto* reboque = Novo<cargo::Veiculo4>("reboque");
    reboque->SetReboques({Novo<cargo::Veiculo4>("reboque do reboque")});
    reboque->SetProprietario(Novo<cargo::Proprietario2>("proprietario do reboque"));
    veiculo->SetReboques({reboque});
    veiculo->SetMotoristas({Novo<cargo::Motorista6>("motorista")});
    veiculo->SetAnexos({Novo<cargo::Anexo2>("anexo")});
    veiculo->SetTransportador(Novo<cargo::Empresa3>("transportador"));
    veiculo->SetCentroResultado(Novo<cargo::CentroResultado3>("centro"));
    // This value is not made through Novo, so no name for it appears in the expected list.
    veiculo->SetCapacidadeMaximaTanque(new TXSDecimal);
    // Only the root is deleted here. The setters handed every other object to its owner, so
    // deleting one of them as well would free it twice.
    delete veiculo;
  }
  // The lists go as Anexos, Motoristas, Reboques, though they were set in the reverse order. The
  // trailer first frees its own list, then its owner, then itself. The vehicle's members follow,
  // CentroResultado before Transportador, and its own name closes the log.
  EXPECT_EQ(destruidos_, (std::vector<std::string>{
                              "anexo", "motorista", "reboque do reboque",
                              "proprietario do reboque", "reboque", "centro", "transportador",
                              "veiculo"}));
}

TEST_F(CargoContracts, APersonFreesItsAccountWhichFreesItsHolderAndBorderChainsFreeTheOtherSide) {
  auto* pessoa = Novo<cargo::Pessoa2>("pessoa");
  auto* conta = Novo<cargo::DadosBancarios2>("conta");
  conta->SetBanco(Novo<cargo::Banco2>("banco"));
  // The account holder is a Pessoa2 like the person who owns the account, so ownership runs
  // through the same type twice. The holder must be a separate object: pointing back to "pessoa"
  // would make the deletion return to an object already being destroyed.
  conta->SetPortadorConta(Novo<cargo::Pessoa2>("portador"));
  pessoa->SetDadosBancarios(conta);
  pessoa->SetMesoRegiao(Novo<cargo::MesoRegiao2>("mesorregiao"));
  pessoa->SetEndereco(Novo<cargo::Endereco2>("endereco"));
  delete pessoa;
  // The account goes first with its bank and holder, then the address, then the region: field
  // order again, since the region was set before the address.
  EXPECT_EQ(destruidos_, (std::vector<std::string>{"banco", "portador", "conta", "endereco",
                                                    "mesorregiao", "pessoa"}));

  // The log is emptied so that the second expected list holds only the border objects.
  destruidos_.clear();
  auto* fronteira = Novo<cargo::Fronteira2>("aqui");
  auto* outro_lado = Novo<cargo::Fronteira2>("ali");
  outro_lado->SetLocalidade(Novo<cargo::Localidade2>("cidade de la"));
  // The far side is set after the locality but freed before it, because FronteiraOutroLado
  // precedes Localidade in field order. Deleting "aqui" destroys "ali", which first frees "mais
  // alem" and then "cidade de la".
  outro_lado->SetFronteiraOutroLado(Novo<cargo::Fronteira2>("mais alem"));
  fronteira->SetFronteiraOutroLado(outro_lado);
  delete fronteira;
  EXPECT_EQ(destruidos_,
            (std::vector<std::string>{"mais alem", "cidade de la", "ali", "aqui"}));
}

TEST_F(CargoContracts, ContractsWithOnlyPlainListsFreeNothingOfTheirOwn) {
  auto* tipo = Novo<cargo::TipoCargaEmbarcador2>("tipo");
  delete tipo;
  auto* cliente = Novo<cargo::Cliente2>("cliente");
  // Cities are Variants held by value, so text and numbers can mix and destroying them logs
  // nothing. The name is written as UTF-8 byte escapes.
  cliente->SetCidades({Variant("Goi\xC3\xA2nia"), Variant(5208707)});
  // This list holds objects and owns them. The null entry is accepted and simply skipped when the
  // list is freed.
  cliente->SetSubareas({Novo<cargo::SubareaCliente2>("subarea"), nullptr});
  delete cliente;
  EXPECT_EQ(destruidos_, (std::vector<std::string>{"tipo", "subarea", "cliente"}));
}

TEST(CargoContractFields, TypesAndFlagsTheDeclarationsFix) {
  struct Caso {
    const TContratoInfo& contrato;
    const char* campo;
    TTipoCampo tipo;
    uint8_t flags;
  };
  // The whole flags byte is compared below, so an unexpected extra bit fails a case just as a
  // missing one does.
  constexpr uint8_t kOpt = kCampoOpcional, kNil = kCampoNillable;
  // Similar names do not imply similar types. The protocol number is Long in Protocolos3 but Int
  // in Protocolos4, and Latitude is a Double in Cliente2 but a nillable String in Endereco2.
  // Coluna shows that an Int can be nillable, although the other numbers listed are not.
  const Caso kCasos[] = {
      {cargo::types::Protocolos3, "Protocolo", TTipoCampo::Long, kOpt},
      {cargo::types::Protocolos4, "protocoloIntegracaoCarga", TTipoCampo::Int, kOpt},
      {cargo::types::Cliente2, "Codigo", TTipoCampo::Double, kOpt},
      {cargo::types::Cliente2, "Latitude", TTipoCampo::Double, kOpt},
      {cargo::types::SubareaCliente2, "CodigoCliente", TTipoCampo::Double, kOpt},
      {cargo::types::Endereco2, "Latitude", TTipoCampo::String, kOpt | kNil},
      {cargo::types::Lote2, "DataFabricacao", TTipoCampo::DateTime, kOpt},
      {cargo::types::Lote2, "QuantidadeLote", TTipoCampo::Decimal, kOpt},
      {cargo::types::Canhoto2, "ImagemCanhotoBase64", TTipoCampo::String, kOpt | kNil},
      {cargo::types::Carregamento3, "ProtocoloPreCarga", TTipoCampo::String, kOpt | kNil},
      {cargo::types::ProdutoDivisaoCapacidade2, "Coluna", TTipoCampo::Int, kOpt | kNil},
      {cargo::types::Veiculo4, "Reboques", TTipoCampo::Lista, kOpt | kNil},
  };
  for (const Caso& caso : kCasos) {
    const TCampoInfo& campo = Campo(caso.contrato, caso.campo);
    EXPECT_EQ(campo.tipo, caso.tipo) << caso.contrato.nome << "." << caso.campo;
    EXPECT_EQ(campo.flags, caso.flags) << caso.contrato.nome << "." << caso.campo;
  }
  // A list field carries the element name written for each item and a pointer to its array type.
  // The pointer is compared by address, so it must be that very descriptor and not an equal copy.
  EXPECT_STREQ(Campo(cargo::types::Veiculo4, "Reboques").nome_item, "Veiculo");
  EXPECT_EQ(Campo(cargo::types::Veiculo4, "Reboques").tipo_info, &cargo::types::ArrayOfVeiculo2);
}

TEST(CargoContractFields, OnlyTheBookingContractsHaveFieldsThatAreNotOptional) {
  const std::set<std::string> kReservas = {
      "BookingPortage2",        "BookingPortageFreight2", "BookingPortageRoutingInformation2",
      "BookingPortageCargoDetails2", "BookingContainer2", "BookingContainerDetails2",
      "BookingStatusMaritme2",  "BookingStatusAir2",      "Booking2", "BookingStatus2"};
  for (const TContratoInfo* contrato : cargo::types::Contratos()) {
    // The inequality in the loop checks both directions: for a booking contract reserva is true,
    // so Opcional() must be false, and for all others the reverse. One optional booking field, or
    // one required field elsewhere, fails the test.
    const bool reserva = kReservas.count(contrato->nome) > 0;
    for (size_t i = 0; i < contrato->quantidade_campos; ++i)
      EXPECT_NE(contrato->campos[i].Opcional(), reserva)
          << contrato->nome << "." << contrato->campos[i].nome;
  }
}

TEST(CargoContractFields, OnlyTheListedBooleansAndEnumerationsOfPartiesAndFleetAreNillable) {
  // The person, company and place contracts, and the fleet, product, invoice
  // and accounting contracts.
  const std::set<std::string> kContratos = {
      "Pessoa2", "Empresa3", "Certificado2", "DadosBancarios2", "Banco2", "GrupoPessoa2",
      "Empresa4", "Filial3", "Motorista5", "Localidade2", "Cliente2", "Endereco2",
      "EnderecoDadosComplementares2", "Regiao2", "Pais2", "Fronteira2", "SubareaCliente2",
      "Filial4", "MesoRegiao2", "Veiculo4", "Proprietario2", "Modelo2", "Marca2", "Equipamento2",
      "SegmentoVeiculo2", "TecnologiaRastreador2", "TipoComunicacaoRastreador2",
      "FinalidadeProduto2", "MarcaProduto2", "LinhaSeparacao2", "EnderecoProduto2",
      "CanalEntrega2", "CanalVenda2", "BlocosPedidosCarregamento2", "Lote2", "Volume2",
      "NotaFiscalContabilizacao2", "Canhoto2", "CentroResultado3", "PlanoDeConta2",
      "Justificativa2", "TipoCargaEmbarcador2", "BlocoCarregamento3", "Protocolos3",
      "ModeloVeicular2", "DivisaoCapacidadeModeloVeicular2", "UnidadeDeMedida2"};
  std::set<std::string> nillable;
  // Counts the contracts that were really met. If a name in kContratos matched no contract, the
  // loop would pass over it silently; the comparison with the set's size after the loop makes that
  // fail.
  size_t vistos = 0;
  for (const TContratoInfo* contrato : cargo::types::Contratos()) {
    if (!kContratos.count(contrato->nome)) continue;
    ++vistos;
    for (size_t i = 0; i < contrato->quantidade_campos; ++i) {
      const TCampoInfo& campo = contrato->campos[i];
      // Nillable fields of other types, such as strings and lists, are left out on purpose: only
      // booleans and enumerations are collected.
      if (campo.Nillable() &&
          (campo.tipo == TTipoCampo::Boolean || campo.tipo == TTipoCampo::Enumeracao))
        nillable.insert(std::string(contrato->nome) + "." + campo.nome);
    }
  }
  EXPECT_EQ(vistos, kContratos.size());
  // Comparing whole sets reports a flag that has gone missing as well as one that has newly
  // appeared, and the order of the contracts plays no part.
  EXPECT_EQ(nillable, (std::set<std::string>{
                          "Empresa3.Ativo", "Empresa4.OptanteSimplesNacional",
                          "Pessoa2.ExigeAgendamento", "Pessoa2.GerarCIOT",
                          "Pessoa2.NaoEObrigatorioInformarNfeNaColeta",
                          "Pessoa2.NaoExigePreenchimentoDeChecklistEntrega", "Pessoa2.IndicadorIE",
                          "Pessoa2.TipoFavorecidoCIOT", "Pessoa2.TipoPagamentoCIOT",
                          "Veiculo4.PossuiTagValePedagio", "Veiculo4.TipoTagValePedagio"}));
}

TEST(CargoContractFields, FieldsOutsideTheBookingContractsAreInCharacterCodeOrder) {
  for (const TContratoInfo* contrato : cargo::types::Contratos()) {
    // Booking contracts keep an order of their own: BookingStatus2, for example, has StatusMaritme
    // before StatusAir.
    if (std::string(contrato->nome).starts_with("Booking")) continue;
    // Each name is compared with the one before it, so the loop starts at 1 and contracts with
    // fewer than two fields pass. The comparison is strict, which also rules out a repeated name.
    // One side is made a std::string because two plain pointers would be compared by address.
    for (size_t i = 1; i < contrato->quantidade_campos; ++i)
      EXPECT_LT(std::string(contrato->campos[i - 1].nome), contrato->campos[i].nome)
          << contrato->nome;
  }
  // Upper case before lower case: CFOP < CTeAnulacao < Chave, NFEs < NaturezaOP.
  std::vector<std::string> cte;
  for (size_t i = 0; i < cargo::types::CTe3.quantidade_campos; ++i)
    cte.push_back(cargo::types::CTe3.campos[i].nome);
  // Gives the index of a field name in the contract, or the number of fields when the name is not
  // there.
  auto posicao = [&](const char* nome) { return std::find(cte.begin(), cte.end(), nome) - cte.begin(); };
  EXPECT_LT(posicao("CFOP"), posicao("CTeAnulacao"));
  // The second letters decide: "T" is 0x54 and "h" is 0x68, so an order that ignored case would
  // put Chave first.
  EXPECT_LT(posicao("CTeAnulacao"), posicao("Chave"));
}

TEST(CargoContractFields, TypesPerNamespace) {
  struct Quantidades {
    // The zero defaults matter, because the map below creates an entry the first time a namespace
    // is used and the counting starts from it.
    int contratos = 0, arrays = 0, enumeracoes = 0;
    bool operator==(const Quantidades&) const = default;
  };
  std::map<std::string, Quantidades> contados;
  // Contracts, arrays and enumerations are tallied separately under the namespace each descriptor
  // names.
  for (const TContratoInfo* info : cargo::types::Contratos()) ++contados[info->uri].contratos;
  for (const TArrayInfo* info : cargo::types::Arrays()) ++contados[info->uri].arrays;
  for (const TEnumInfo* info : cargo::types::Enumeracoes()) ++contados[info->uri].enumeracoes;
  // The three numbers are contracts, arrays and enumerations, in that order. When a type is added
  // or removed, its namespace's row has to change with it, and for a contract the total at the end
  // too.
  const std::map<std::string, Quantidades> kEsperados = {
      {Uri("Dominio.Enumeradores"), {0, 0, 20}},
      {Uri("Dominio.ObjetosDeValor"), {5, 1, 0}},
      {Uri("Dominio.ObjetosDeValor.CTe"), {1, 1, 0}},
      {Uri("Dominio.ObjetosDeValor.Embarcador.CTe"), {30, 17, 0}},
      {Uri("Dominio.ObjetosDeValor.Embarcador.Carga"), {33, 16, 0}},
      {Uri("Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga"), {1, 1, 0}},
      {Uri("Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil"), {2, 1, 0}},
      {Uri("Dominio.ObjetosDeValor.Embarcador.Documentos"), {2, 2, 0}},
      {Uri("Dominio.ObjetosDeValor.Embarcador.Enumeradores"), {0, 1, 70}},
      {Uri("Dominio.ObjetosDeValor.Embarcador.Filial"), {1, 0, 0}},
      {Uri("Dominio.ObjetosDeValor.Embarcador.Financeiro"), {3, 0, 0}},
      {Uri("Dominio.ObjetosDeValor.Embarcador.Frete"), {4, 1, 0}},
      {Uri("Dominio.ObjetosDeValor.Embarcador.Frota"), {8, 2, 0}},
      {Uri("Dominio.ObjetosDeValor.Embarcador.ICMS"), {1, 0, 0}},
      {Uri("Dominio.ObjetosDeValor.Embarcador.ISS"), {1, 0, 0}},
      {Uri("Dominio.ObjetosDeValor.Embarcador.Localidade"), {4, 0, 0}},
      {Uri("Dominio.ObjetosDeValor.Embarcador.Logistica"), {2, 1, 0}},
      {Uri("Dominio.ObjetosDeValor.Embarcador.NFe"), {5, 3, 0}},
      {Uri("Dominio.ObjetosDeValor.Embarcador.Pedido"), {12, 5, 0}},
      {Uri("Dominio.ObjetosDeValor.Embarcador.Pessoas"), {6, 1, 0}},
      {Uri("Dominio.ObjetosDeValor.Embarcador.Produtos"), {1, 0, 0}},
      {Uri("Dominio.ObjetosDeValor.Embarcador.Usuarios"), {1, 0, 0}},
      {Uri("Dominio.ObjetosDeValor.Enumerador"), {0, 0, 1}},
      {Uri("Dominio.ObjetosDeValor.WebService"), {5, 0, 0}},
      {Uri("Dominio.ObjetosDeValor.WebService.CTe"), {4, 4, 0}},
      {Uri("Dominio.ObjetosDeValor.WebService.Carga"), {40, 12, 0}},
      {Uri("Dominio.ObjetosDeValor.WebService.Carga.Agrupamento"), {3, 2, 0}},
      {Uri("Dominio.ObjetosDeValor.WebService.Carga.Resumo"), {3, 2, 0}},
      {Uri("Dominio.ObjetosDeValor.WebService.CargaCancelamento"), {5, 3, 0}},
      {Uri("Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira"), {3, 2, 0}},
      {Uri("Dominio.ObjetosDeValor.WebService.GestaoPatio"), {1, 1, 0}},
      {Uri("Dominio.ObjetosDeValor.WebService.Pedido"), {4, 3, 0}},
      {Uri("Dominio.ObjetosDeValor.WebService.Rest"), {3, 2, 0}},
      {Uri("Dominio.ObjetosDeValor.WebService.Rest.Unilever"), {2, 2, 0}},
      {Uri("RUV.WebService"), {38, 0, 0}},
      {cargo::kArraysNamespace, {0, 3, 0}},
  };
  for (const auto& [uri, quantidades] : kEsperados) {
    // Indexing creates an empty entry for a namespace that was never counted, so it is reported as
    // 0 against the expected number.
    EXPECT_EQ(contados[uri].contratos, quantidades.contratos) << uri;
    EXPECT_EQ(contados[uri].arrays, quantidades.arrays) << uri;
    EXPECT_EQ(contados[uri].enumeracoes, quantidades.enumeracoes) << uri;
  }
  // After the loop the counted map holds each expected namespace, plus whatever is not in the
  // table. Equal sizes therefore mean that no type sits in an unlisted namespace.
  EXPECT_EQ(contados.size(), kEsperados.size());
  // This is the sum of the first column above.
  EXPECT_EQ(cargo::types::Contratos().size(), 234u);
}

TEST(CargoContractFields, SameXmlNamesLiveInDistinctNamespaces) {
  const std::pair<const TContratoInfo&, const TContratoInfo&> kPares[] = {
      {cargo::types::Empresa3, cargo::types::Empresa4},
      {cargo::types::Filial3, cargo::types::Filial4},
      {cargo::types::Protocolos3, cargo::types::Protocolos4},
  };
  // The two contracts of a pair share the XML element name and differ only in namespace, so the
  // name alone cannot tell which one is meant. The pair holds references, so a and b are the
  // descriptors themselves, not copies.
  for (auto [a, b] : kPares) {
    EXPECT_STREQ(a.nome_xml, b.nome_xml);
    EXPECT_NE(std::string(a.uri), b.uri) << a.nome;
  }
  EXPECT_EQ(cargo::types::Protocolos4.uri, Uri("Dominio.ObjetosDeValor.WebService.Carga"));
  EXPECT_EQ(cargo::types::ArrayOfDadosBancarios.elemento_info, &cargo::types::DadosBancarios2);
}

TEST(CargoContractWriting, AccountWithItsBankAndAnAccentedEnumeration) {
  cargo::DadosBancarios2 conta;
  // The bank is allocated with new because the account takes ownership of it in SetBanco; the
  // account itself is a local and frees the bank at the end of the test.
  auto* banco = new cargo::Banco2;
  banco->SetCodigoBanco("341");
  conta.SetBanco(banco);
  conta.SetTipoContaBanco(cargo::TipoContaBanco::Poupanca);
  // Assigning a value marks the field as specified, even when the text is empty. Agencia is
  // therefore written as an empty element, while NumeroConta, never set, is left out.
  conta.SetAgencia("");
  EXPECT_TRUE(conta.Agencia_Specified());
  EXPECT_FALSE(conta.NumeroConta_Specified());
  const std::string ns = Uri("Dominio.ObjetosDeValor.Embarcador.Pessoas");
  // Fields come out in declaration order, not in the order of the setter calls: Agencia, set last,
  // is written first. The accented enumeration name is spelled as UTF-8 bytes, and its literal is
  // split before the final "a" because "a" is a hex digit and would be read as part of the escape.
  EXPECT_EQ(EscreveContrato(conta, "DadosBancarios", ns),
            "<ns1:DadosBancarios xmlns:ns1=\"" + ns + "\"><ns1:Agencia/><ns1:Banco>"
            "<ns1:CodigoBanco>341</ns1:CodigoBanco></ns1:Banco>"
            "<ns1:TipoContaBanco>Poupan\xC3\xA7" "a</ns1:TipoContaBanco></ns1:DadosBancarios>");
}

TEST(CargoContractWriting, ProtocolNumbersKeepTheirCaseAndWidth) {
  cargo::Protocolos4 protocolos;
  // The smallest 32-bit integer is written as a subtraction because 2147483648 does not fit in an
  // int, so negating it directly would give a wider type.
  protocolos.SetprotocoloIntegracaoPedido(-2147483647 - 1);
  cargo::Protocolos3 documentacao;
  // This is 2^53 + 1, the first whole number a double cannot hold. Had it passed through a double
  // on the way to the text, it would end in 992.
  documentacao.SetProtocolo(9007199254740993);
  const std::string ns4 = Uri("Dominio.ObjetosDeValor.WebService.Carga");
  const std::string ns3 = Uri("Dominio.ObjetosDeValor.Embarcador.Documentos");
  // The element keeps the lower-case first letter of the field name, and the field that was not
  // set leaves no trace.
  EXPECT_EQ(EscreveContrato(protocolos, "Protocolos", ns4),
            "<ns1:Protocolos xmlns:ns1=\"" + ns4 +
                "\"><ns1:protocoloIntegracaoPedido>-2147483648</ns1:protocoloIntegracaoPedido>"
                "</ns1:Protocolos>");
  EXPECT_EQ(EscreveContrato(documentacao, "Protocolos", ns3),
            "<ns1:Protocolos xmlns:ns1=\"" + ns3 +
                "\"><ns1:Protocolo>9007199254740993</ns1:Protocolo></ns1:Protocolos>");
}

TEST_F(CargoContracts, AResultFreesItsPageWhichFreesItsItems) {
  auto* retorno = Novo<cargo::RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2>("retorno");
  auto* pagina = Novo<cargo::PaginacaoOfProtocolosVQbIXuKl2>("pagina");
  // Deleting the result reaches these items through the page. The null between them adds nothing
  // to the log, and the page's name follows its items.
  pagina->SetItens({Novo<cargo::Protocolos4>("p1"), nullptr, Novo<cargo::Protocolos4>("p2")});
  retorno->SetObjeto(pagina);
  delete retorno;
  auto* inteiros = Novo<cargo::RetornoOfPaginacaoOfint51p1vPsU2>("inteiros");
  auto* pagina_int = Novo<cargo::PaginacaoOfint2>("pagina de inteiros");
  // These items are plain integers, so only the page and the result are logged. The log is not
  // cleared in between, and the expected list covers both deletions.
  pagina_int->SetItens({1, 2});
  inteiros->SetObjeto(pagina_int);
  delete inteiros;
  EXPECT_EQ(destruidos_, (std::vector<std::string>{"p1", "p2", "pagina", "retorno",
                                                   "pagina de inteiros", "inteiros"}));
}

TEST(CargoContractFields, AResultsPayloadIsNillableUnlessAPlainNumberFlagOrEnumeration) {
  constexpr uint8_t kOpt = kCampoOpcional, kNil = kCampoNillable;
  // The payload field has the same name in each result contract but its own type. A boolean, an
  // integer or an enumeration is only optional; a string, a contract or a list may also be nil.
  const std::tuple<const TContratoInfo&, TTipoCampo, uint8_t> kCasos[] = {
      {cargo::types::RetornoOfboolean2, TTipoCampo::Boolean, kOpt},
      {cargo::types::RetornoOfint2, TTipoCampo::Int, kOpt},
      {cargo::types::RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2, TTipoCampo::Enumeracao, kOpt},
      {cargo::types::RetornoOfstring2, TTipoCampo::String, kOpt | kNil},
      {cargo::types::RetornoOfCargaVQbIXuKl2, TTipoCampo::Contrato, kOpt | kNil},
      {cargo::types::RetornoOfArrayOfstringuHEDJ7Dj2, TTipoCampo::Lista, kOpt | kNil},
  };
  for (const auto& [contrato, tipo, flags] : kCasos) {
    EXPECT_EQ(Campo(contrato, "Objeto").tipo, tipo) << contrato.nome;
    EXPECT_EQ(Campo(contrato, "Objeto").flags, flags) << contrato.nome;
    EXPECT_EQ(contrato.uri, Uri("RUV.WebService")) << contrato.nome;
  }
  // An array of plain strings names its items after the type, "string".
  EXPECT_STREQ(Campo(cargo::types::RetornoOfArrayOfstringuHEDJ7Dj2, "Objeto").nome_item, "string");
}

TEST(CargoContractWriting, ABookingContractWritesEveryFieldInItsServiceOrder) {
  // No field is set. An optional field would be left out, but these are required and appear all
  // the same: the status with its zero value, and the two members that hold nothing as nil
  // elements. The nil attribute is also why the root declares the xsi namespace, which the other
  // written contracts do not have.
  cargo::BookingStatus2 status;
  const std::string ns = Uri("Dominio.ObjetosDeValor.WebService.Carga");
  EXPECT_EQ(EscreveContrato(status, "BookingStatus", ns),
            "<ns1:BookingStatus xmlns:ns1=\"" + ns +
                "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                "<ns1:ShipmentStatus>0</ns1:ShipmentStatus><ns1:StatusMaritme xsi:nil=\"true\"/>"
                "<ns1:StatusAir xsi:nil=\"true\"/></ns1:BookingStatus>");
}

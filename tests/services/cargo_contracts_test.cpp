// The cargo service's contracts as generated from their declarations: what
// each contract owns and frees, the number types and nil flags the
// declarations fix, and a few contracts written to XML.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../soap/destruction_log.h"
#include "platform/soap/contract_writer.h"
#include "services/cargo/cargo_types.h"

namespace {

using CargoContracts = DestructionLog;

const TCampoInfo& Campo(const TContratoInfo& contrato, const std::string& nome) {
  for (size_t i = 0; i < contrato.quantidade_campos; ++i)
    if (nome == contrato.campos[i].nome) return contrato.campos[i];
  throw std::runtime_error(std::string("no field ") + contrato.nome + "." + nome);
}

std::string Uri(const std::string& dotted) { return cargo::kContractsNamespace + dotted; }

}  // namespace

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
    veiculo->SetCapacidadeMaximaTanque(new TXSDecimal);
    delete veiculo;
  }
  EXPECT_EQ(destruidos_, (std::vector<std::string>{
                              "anexo", "motorista", "reboque do reboque",
                              "proprietario do reboque", "reboque", "centro", "transportador",
                              "veiculo"}));
}

TEST_F(CargoContracts, APersonFreesItsAccountWhichFreesItsHolderAndBorderChainsFreeTheOtherSide) {
  auto* pessoa = Novo<cargo::Pessoa2>("pessoa");
  auto* conta = Novo<cargo::DadosBancarios2>("conta");
  conta->SetBanco(Novo<cargo::Banco2>("banco"));
  conta->SetPortadorConta(Novo<cargo::Pessoa2>("portador"));
  pessoa->SetDadosBancarios(conta);
  pessoa->SetMesoRegiao(Novo<cargo::MesoRegiao2>("mesorregiao"));
  pessoa->SetEndereco(Novo<cargo::Endereco2>("endereco"));
  delete pessoa;
  EXPECT_EQ(destruidos_, (std::vector<std::string>{"banco", "portador", "conta", "endereco",
                                                    "mesorregiao", "pessoa"}));

  destruidos_.clear();
  auto* fronteira = Novo<cargo::Fronteira2>("aqui");
  auto* outro_lado = Novo<cargo::Fronteira2>("ali");
  outro_lado->SetLocalidade(Novo<cargo::Localidade2>("cidade de la"));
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
  cliente->SetCidades({Variant("Goi\xC3\xA2nia"), Variant(5208707)});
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
  constexpr uint8_t kOpt = kCampoOpcional, kNil = kCampoNillable;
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
  EXPECT_STREQ(Campo(cargo::types::Veiculo4, "Reboques").nome_item, "Veiculo");
  EXPECT_EQ(Campo(cargo::types::Veiculo4, "Reboques").tipo_info, &cargo::types::ArrayOfVeiculo2);
}

TEST(CargoContractFields, EveryFieldIsOptionalAndOnlyTheListedBooleansAndEnumerationsAreNillable) {
  std::set<std::string> nillable;
  for (const TContratoInfo* contrato : cargo::types::Contratos())
    for (size_t i = 0; i < contrato->quantidade_campos; ++i) {
      const TCampoInfo& campo = contrato->campos[i];
      EXPECT_TRUE(campo.Opcional()) << contrato->nome << "." << campo.nome;
      if (campo.Nillable() &&
          (campo.tipo == TTipoCampo::Boolean || campo.tipo == TTipoCampo::Enumeracao))
        nillable.insert(std::string(contrato->nome) + "." + campo.nome);
    }
  EXPECT_EQ(nillable, (std::set<std::string>{
                          "Empresa3.Ativo", "Empresa4.OptanteSimplesNacional",
                          "Pessoa2.ExigeAgendamento", "Pessoa2.GerarCIOT",
                          "Pessoa2.NaoEObrigatorioInformarNfeNaColeta",
                          "Pessoa2.NaoExigePreenchimentoDeChecklistEntrega", "Pessoa2.IndicadorIE",
                          "Pessoa2.TipoFavorecidoCIOT", "Pessoa2.TipoPagamentoCIOT",
                          "Veiculo4.PossuiTagValePedagio", "Veiculo4.TipoTagValePedagio",
                          "Motorista6.Ativo", "Motorista6.Escolaridade",
                          "Motorista6.EstadoCivil", "Motorista6.OrgaoEmissorRG"}));
}

TEST(CargoContractFields, SameXmlNamesLiveInDistinctNamespaces) {
  const std::pair<const TContratoInfo&, const TContratoInfo&> kPares[] = {
      {cargo::types::Empresa3, cargo::types::Empresa4},
      {cargo::types::Filial3, cargo::types::Filial4},
      {cargo::types::Protocolos3, cargo::types::Protocolos4},
  };
  for (auto [a, b] : kPares) {
    EXPECT_STREQ(a.nome_xml, b.nome_xml);
    EXPECT_NE(std::string(a.uri), b.uri) << a.nome;
  }
  EXPECT_EQ(cargo::types::Protocolos4.uri, Uri("Dominio.ObjetosDeValor.WebService.Carga"));
  EXPECT_EQ(cargo::types::ArrayOfDadosBancarios.elemento_info, &cargo::types::DadosBancarios2);
}

TEST(CargoContractWriting, AccountWithItsBankAndAnAccentedEnumeration) {
  cargo::DadosBancarios2 conta;
  auto* banco = new cargo::Banco2;
  banco->SetCodigoBanco("341");
  conta.SetBanco(banco);
  conta.SetTipoContaBanco(cargo::TipoContaBanco::Poupanca);
  conta.SetAgencia("");
  EXPECT_TRUE(conta.Agencia_Specified());
  EXPECT_FALSE(conta.NumeroConta_Specified());
  const std::string ns = Uri("Dominio.ObjetosDeValor.Embarcador.Pessoas");
  EXPECT_EQ(EscreveContrato(conta, "DadosBancarios", ns),
            "<ns1:DadosBancarios xmlns:ns1=\"" + ns + "\"><ns1:Agencia/><ns1:Banco>"
            "<ns1:CodigoBanco>341</ns1:CodigoBanco></ns1:Banco>"
            "<ns1:TipoContaBanco>Poupan\xC3\xA7" "a</ns1:TipoContaBanco></ns1:DadosBancarios>");
}

TEST(CargoContractWriting, ProtocolNumbersKeepTheirCaseAndWidth) {
  cargo::Protocolos4 protocolos;
  protocolos.SetprotocoloIntegracaoPedido(-2147483647 - 1);
  cargo::Protocolos3 documentacao;
  documentacao.SetProtocolo(9007199254740993);
  const std::string ns4 = Uri("Dominio.ObjetosDeValor.WebService.Carga");
  const std::string ns3 = Uri("Dominio.ObjetosDeValor.Embarcador.Documentos");
  EXPECT_EQ(EscreveContrato(protocolos, "Protocolos", ns4),
            "<ns1:Protocolos xmlns:ns1=\"" + ns4 +
                "\"><ns1:protocoloIntegracaoPedido>-2147483648</ns1:protocoloIntegracaoPedido>"
                "</ns1:Protocolos>");
  EXPECT_EQ(EscreveContrato(documentacao, "Protocolos", ns3),
            "<ns1:Protocolos xmlns:ns1=\"" + ns3 +
                "\"><ns1:Protocolo>9007199254740993</ns1:Protocolo></ns1:Protocolos>");
}

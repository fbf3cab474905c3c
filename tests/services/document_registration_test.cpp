// The invoice, waybill and manifest services' registrations on fresh
// registries: the calls each makes, the order the manifest service fixes, and
// the shared types held once when all of them register into one registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "descriptors.h"
#include "platform/soap/soap_registry.h"
#include "services/documents/manifest/manifest_types.h"
#include "services/registration.h"

namespace {

using TRegistra = void (*)(TInvokableClassRegistry&, TRemotableTypeRegistry&);

// A binding registered alone on fresh registries.
struct Registros {
  // Both registries are new for each Registros, so call counts and positions belong to one binding
  // and do not depend on which test ran before.
  TInvokableClassRegistry invocacao;
  TRemotableTypeRegistry tipos;
  // Registration happens during construction, after both members exist; the tests then only read
  // the result, mostly through a const object.
  explicit Registros(TRegistra registra) { registra(invocacao, tipos); }
};

// What one binding is expected to register. The numbers are written out by hand instead of
// computed from the descriptors, so a change in the generated code has to be confirmed here.
struct Binding {
  const char* nome;
  TRegistra registra;
  const TDescricaoInterface& descricao;
  // The first five numbers are calls by routine: methods, parameters, classes, other type infos
  // and item names. The last counts contracts without their aliases, so classes is twice that
  // number.
  int metodos, parametros, classes, infos, itens, contratos;
};

// For INFe, 87 contracts with one alias each make the 174 classes; ICTe has 119 and 238, IMDFe 47
// and 94. Adding a contract to a service therefore raises contratos by one and classes by two.
const Binding kBindings[] = {
    {"INFe", &invoice::Registra, invoice::interfaces::DescricaoINFe, 34, 82, 174, 80, 32, 87},
    {"ICTe", &waybill::Registra, waybill::interfaces::DescricaoICTe, 42, 110, 238, 111, 53, 119},
    {"IMDFe", &manifest::Registra, manifest::interfaces::DescricaoIMDFe, 11, 28, 94, 49, 21, 47},
};

// Finds a parameter by operation and name together, because operations can use the same parameter
// name. Results are not searched, as the descriptor keeps them apart from the parameters.
const TParametroInfo& Parametro(const TDescricaoInterface& interface, const std::string& operacao,
                                const std::string& nome) {
  for (size_t i = 0; i < interface.quantidade_operacoes; ++i) {
    const TOperacaoInfo& o = interface.operacoes[i];
    // The operation's name is tested in the loop condition, so the parameters of other operations
    // are skipped without a nested if.
    for (size_t j = 0; operacao == o.nome && j < o.quantidade_parametros; ++j)
      if (nome == o.parametros[j].nome) return o.parametros[j];
  }
  // Throwing ends the test with the missing name in its message; a function that returns a
  // reference has no null to give back.
  throw std::runtime_error("no parameter " + operacao + "." + nome);
}

// A routine that was not called has no entry rather than a zero. Comparing whole maps therefore
// also catches a routine that nobody expected.
std::map<std::string, int> PorRotina(const std::vector<TChamadaRegistro>& chamadas) {
  std::map<std::string, int> por_rotina;
  for (const TChamadaRegistro& chamada : chamadas) ++por_rotina[chamada.rotina];
  return por_rotina;
}

// Each call as "<routine's initial> <type or contract>[.<field>]".
std::vector<std::string> Resumo(const std::vector<TChamadaRegistro>& chamadas) {
  // Turns calls into short strings so the order tests can compare slices and positions. Whatever
  // is neither a class nor an info is taken for an item name and must have a second argument, the
  // field.
  std::vector<std::string> resumo;
  for (const TChamadaRegistro& chamada : chamadas)
    resumo.push_back(chamada.rotina == "RegisterXSClass"  ? "C " + chamada.argumentos[0]
                     : chamada.rotina == "RegisterXSInfo" ? "I " + chamada.argumentos[0]
                                                          : "N " + chamada.argumentos[0] + "." +
                                                                chamada.argumentos[1]);
  return resumo;
}

// Gives the first position of a call. A missing call records a failure and yields the list's size,
// since an assertion that returns early cannot be used in a function with a result.
size_t Posicao(const std::vector<std::string>& resumo, const std::string& chamada) {
  auto it = std::find(resumo.begin(), resumo.end(), chamada);
  EXPECT_NE(it, resumo.end()) << chamada;
  return static_cast<size_t>(it - resumo.begin());
}

}  // namespace

// Registers the manifest types alone, without the interface, and checks the sequence of its steps.
// The total of 164 is 94 classes, 49 infos and 21 item names.
TEST(ManifestTypeRegistration, TheTypesInThePrescribedOrder) {
  TRemotableTypeRegistry registro;
  // Steps run exactly as listed, unlike RegistraTipos, which is given contracts, aliases, arrays
  // and enumerations as separate groups.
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
  // Three places further on, because MDFe2 has two item names: the contract at p, the names at p +
  // 1 and p + 2, the alias at p + 3.
  EXPECT_EQ(Posicao(resumo, "C MDFe"), Posicao(resumo, "C MDFe2") + 3);
  // ...but for the eight whose aliases come later, where listed.
  EXPECT_EQ(Posicao(resumo, "C Empresa2"), Posicao(resumo, "I RegimeTributario") + 1);
  // Pessoa2 directly after Empresa2 leaves no room for an alias of Empresa2 in between, which is
  // how the postponement shows.
  EXPECT_EQ(Posicao(resumo, "C Pessoa2"), Posicao(resumo, "C Empresa2") + 1);
  // The slice ends with MesoRegiao2 to fix where this run of names stops and the next contract
  // begins. The same is done with DadosBancarios2 after Endereco.
  const size_t porto = Posicao(resumo, "C Porto");
  EXPECT_EQ(std::vector<std::string>(resumo.begin() + porto + 1, resumo.begin() + porto + 7),
            (std::vector<std::string>{"C Anexo", "C TerminalPorto", "C Navio", "C Viagem",
                                      "C MotoristaContato", "C MesoRegiao2"}));
  const size_t endereco = Posicao(resumo, "C Endereco");
  EXPECT_EQ(std::vector<std::string>(resumo.begin() + endereco + 1, resumo.begin() + endereco + 4),
            (std::vector<std::string>{"C Regiao", "C Pais", "C DadosBancarios2"}));
  // Whatever the exact place of a postponed alias, its declared contract must already be
  // registered. This loop covers the aliases of the cargo service.
  for (const TContratoInfo* alias : cargo::types::Aliases()) {
    // The manifest service uses only some of the cargo types; aliases it does not register are
    // skipped, as looking up their position would fail.
    if (!registro.Tipo(*alias)) continue;
    EXPECT_LT(Posicao(resumo, std::string("C ") + alias->Declarado().nome),
              Posicao(resumo, std::string("C ") + alias->nome))
        << alias->nome;
  }
  // The shared types are registered under their owners' descriptors.
  EXPECT_NE(registro.Tipo(cargo::types::Veiculo4), nullptr);
  // The stream belongs to the invoice binding and the enumeration on the next line to the waybill
  // binding, so the manifest service borrows from the other document services too.
  EXPECT_NE(registro.Tipo(invoice::types::StreamBody), nullptr);
  EXPECT_NE(registro.Tipo(waybill::types::TipoDocumentoRetorno), nullptr);
  // Equal to the number of class and info calls, so none of them registered a type that was
  // already there; item names add no entry.
  EXPECT_EQ(registro.Tipos().size(), 94u + 49u);
}

// Registering a descriptor again must not add an entry. The manifest steps alone cover 143 types,
// but after the other bindings they add just the 25 of their own: ten contracts with aliases, four
// arrays and one enumeration.
TEST(DocumentTypeRegistration, SharedTypesAreHeldOnceWhenEveryBindingRegistersIntoOneRegistry) {
  TRemotableTypeRegistry registro;
  RegistraTipos(registro, cargo::types::Contratos(), cargo::types::Aliases(),
                cargo::types::Arrays(), cargo::types::Enumeracoes());
  // Cargo is registered first, before the services that borrow its types, and manifest last
  // because it also borrows from invoice and waybill. All three step lists must have the same type
  // to be looped over like this.
  for (auto passos : {invoice::types::Registro(), waybill::types::Registro(),
                      manifest::types::Registro()})
    RegistraPassos(registro, passos);
  // Each binding's own types once: contracts with their aliases, arrays and
  // enumerations; and the item names of the list fields of each contract once.
  EXPECT_EQ(registro.Tipos().size(), (234u * 2 + 89 + 91) + (15u * 2 + 6 + 3) +
                                         (36u * 2 + 10 + 10) + (10u * 2 + 4 + 1));
  // Item names are held once as well: manifest makes 21 such calls when alone, yet accounts for
  // only nine of these 142.
  EXPECT_EQ(registro.QuantidadeNomesExternos(), 117u + 4 + 12 + 9);
  const auto pessoas =
      registro.TiposPorXML(cargo::types::Pessoa2.uri, cargo::types::Pessoa2.nome_xml);
  // Has to stop the test, since the next two lines index both results. The contract is expected
  // before its alias, in order of registration.
  ASSERT_EQ(pessoas.size(), 2u);
  EXPECT_EQ(pessoas[0]->info, &cargo::types::Pessoa2);
  EXPECT_EQ(pessoas[1]->info, &cargo::types::Pessoa);
  // Two toll vouchers of one XML name in two namespaces, each with its alias.
  EXPECT_EQ(registro.TiposPorXML(invoice::types::ValePedagioMDFe2.uri, "ValePedagio").size(), 2u);
  // Two entries and not four: the lookup goes by namespace and name together, so the other
  // service's voucher stays out.
  EXPECT_EQ(registro.TiposPorXML(cargo::types::ValePedagio2.uri, "ValePedagio").size(), 2u);
}

// Compares what each binding registers with what its interface descriptor says it needs. Counts
// alone could hide one type missing and another in excess, so the sets of descriptors are compared
// too.
TEST(DocumentRegistration, EachBindingRegistersItsInterfaceOperationsAndTheTypesTheyReach) {
  for (const Binding& b : kBindings) {
    SCOPED_TRACE(b.nome);
    // Created anew for each binding, otherwise the second one's counts would include the first
    // one's calls.
    const Registros r(b.registra);
    EXPECT_EQ(PorRotina(r.invocacao.Chamadas()),
              (std::map<std::string, int>{{"RegisterInterface", 1},
                                          {"RegisterDefaultSOAPAction", 1},
                                          {"RegisterInvokeOptions", 1},
                                          {"RegisterMethodInfo", b.metodos},
                                          {"RegisterParamInfo", b.parametros}}));
    EXPECT_EQ(PorRotina(r.tipos.Chamadas()),
              (std::map<std::string, int>{{"RegisterXSClass", b.classes},
                                          {"RegisterXSInfo", b.infos},
                                          {"RegisterExternalPropName", b.itens}}));
    const TInvokableClassRegistry::TInterface& entrada = r.invocacao.Interfaces().at(0);
    EXPECT_EQ(entrada.info->nome, std::string(b.nome));
    EXPECT_EQ(entrada.namespace_uri, cargo::kServiceNamespace);
    EXPECT_EQ(entrada.wsdl_encoding, "utf-8");
    // The placeholder is stored as it stands; for INFe the text after the service namespace is
    // INFe/%operationName%.
    EXPECT_EQ(entrada.soap_action, cargo::kServiceNamespace + std::string(b.nome) +
                                       "/%operationName%");
    EXPECT_TRUE(entrada.documento);
    // Every method names its result, registered last in the result namespace.
    for (const auto& metodo : entrada.metodos) {
      // For BuscarCTes this is [ReturnName="BuscarCTesResult"], the same name its last parameter
      // must have below.
      EXPECT_EQ(metodo.opcoes, "[ReturnName=\"" + metodo.nome + "Result\"]");
      EXPECT_EQ(metodo.xml_options, 5);
      // Stops before back() is used, which is undefined on an empty vector. Even an operation
      // without registered arguments has its result here.
      ASSERT_FALSE(metodo.parametros.empty());
      EXPECT_EQ(metodo.parametros.back().nome, metodo.nome + "Result");
      EXPECT_EQ(metodo.parametros.back().opcoes,
                "[Namespace=\"" + Uri("RUV.WebService") + "\"]");
      EXPECT_EQ(metodo.parametros.back().xml_options, 4);
    }
    // Exactly the types the operations reach, each contract with its alias.
    const std::set<const TTipoInfo*> alcancados = Alcancaveis(b.descricao);
    std::set<const TTipoInfo*> registrados;
    int contratos = 0;
    for (const auto& tipo : r.tipos.Tipos()) {
      // An alias is a contract whose own contrato pointer is set, leading to the contract it
      // stands for. The kind is tested first because the cast is valid only for contracts.
      const bool alias = tipo.info->genero == TGeneroTipo::Contrato &&
                         static_cast<const TContratoInfo*>(tipo.info)->contrato;
      if (alias) {
        // Fields refer to the declared contract, so an alias is judged by the contract it points
        // to and then kept out of the set, which would otherwise differ from the reachable one.
        EXPECT_TRUE(alcancados.count(static_cast<const TContratoInfo*>(tipo.info)->contrato))
            << tipo.nome;
        continue;
      }
      registrados.insert(tipo.info);
      // The comparison adds one for a contract and zero for an array or enumeration.
      contratos += tipo.info->genero == TGeneroTipo::Contrato;
    }
    // Equality works both ways: a reachable type left unregistered fails, and so does a registered
    // type that no operation reaches.
    EXPECT_EQ(registrados, alcancados);
    EXPECT_EQ(contratos, b.contratos);
  }
}

TEST(DocumentRegistration, ParametersAreRegisteredByTheirKindAsEachServiceSays) {
  struct Caso {
    const TDescricaoInterface& interface;
    const char* operacao;
    const char* parametro;
    // When false, the parameter must be left to the default handling and the two values after it
    // are not compared.
    bool registrado;
    std::string opcoes;
    int xml_options;
  };
  const std::string arrays = cargo::kArraysNamespace, mensagem = cargo::kMessageNamespace;
  // Builds the expected option text. With an item name, ns(arrays, "string") gives the namespace,
  // a comma and ArrayItemName="string" inside the brackets; without one, only the namespace.
  auto ns = [](const std::string& uri, const char* item = nullptr) {
    return "[Namespace=\"" + uri + "\"" + (item ? std::string(", ArrayItemName=\"") + item + "\"" : "") +
           "]";
  };
  const TDescricaoInterface& nfe = invoice::interfaces::DescricaoINFe;
  const TDescricaoInterface& cte = waybill::interfaces::DescricaoICTe;
  const TDescricaoInterface& mdfe = manifest::interfaces::DescricaoIMDFe;
  // In these cases contracts and lists carry a namespace and 4, enumerations and streams a
  // namespace and 0, and some parameters are registered with no option text at all. Item names
  // keep the service's spelling, so Ctes has items called CTe while TokensXMLCtes has TokenCte.
  const Caso kCasos[] = {
      {nfe, "EnviarImagemCanhoto", "dataEntregaNotaCliente", true, "", 4},
      {nfe, "EnviarImagemCanhoto", "usuario", false, "", 0},
      {nfe, "EnviarArquivoXMLNFe", "arquivo", true, ns(mensagem), 0},
      {nfe, "EnviarStreamImagemCanhoto", "imagem", true, ns(mensagem), 0},
      {nfe, "EnvioNFeColeta", "taraContainer", false, "", 0},
      {nfe, "EnvioNFeColeta", "listaLacres", true, ns(arrays, "string"), 4},
      {nfe, "IntegrarNotasFiscaisComAverbacaoeValePedagio", "ValePedagio", true,
       ns(Uri("Dominio.ObjetosDeValor.MDFe")), 4},
      {nfe, "InformarNotasFiscaisPorNumeroControle", "notasFiscais", true,
       ns(Uri("Dominio.ObjetosDeValor.Embarcador.NFe"), "NotaFiscal"), 4},
      {nfe, "RemoverNotaFiscal", "notaFiscal", true,
       ns(Uri("Dominio.ObjetosDeValor.WebService.Carga")), 4},
      {cte, "BuscarCTes", "tipoDocumentoRetorno", true,
       ns(Uri("Dominio.ObjetosDeValor.Embarcador.Enumeradores")), 0},
      {cte, "QuitarTituloCTe", "valorAcrescimo", false, "", 0},
      {cte, "AnularCTe", "valorCTeSustituicao", false, "", 0},
      {cte, "AnularCTe", "observacaoCTeSustituicao", true, "", 4},
      {cte, "IntegrarDadosCTesAnteriores", "Ctes", true,
       ns(Uri("Dominio.ObjetosDeValor.Embarcador.CTe"), "CTe"), 4},
      {cte, "IntegrarCTesAnteriores", "TokensXMLCtes", true,
       ns(Uri("Dominio.ObjetosDeValor.Embarcador.CTe"), "TokenCte"), 4},
      {cte, "VerificarSituacaoCTe", "chavesCTe", true, ns(arrays, "string"), 4},
      {cte, "EnviarArquivoXMLCTe", "arquivo", true, ns(mensagem), 0},
      {mdfe, "AtualizarSituacaoMDFeAquaviario", "dataEvento", false, "", 0},
      {mdfe, "AtualizarSituacaoMDFeAquaviario", "statusMDFe", true,
       ns(Uri("Dominio.Enumeradores")), 0},
      {mdfe, "AtualizarSituacaoMDFeAquaviario", "motivo", true, "", 4},
      {mdfe, "BuscarMDFes", "tipoDocumentoRetorno", true,
       ns(Uri("Dominio.ObjetosDeValor.Embarcador.Enumeradores")), 0},
      {mdfe, "EnviarArquivoXMLMDFe", "arquivo", true, ns(mensagem), 0},
  };
  for (const Caso& caso : kCasos) {
    const TParametroInfo& p = Parametro(caso.interface, caso.operacao, caso.parametro);
    SCOPED_TRACE(std::string(caso.operacao) + "." + caso.parametro);
    EXPECT_EQ(p.registrado, caso.registrado);
    if (!caso.registrado) continue;
    // The option text may be null, and building a string from a null pointer is undefined, so null
    // is read as empty.
    EXPECT_EQ(p.opcoes ? std::string(p.opcoes) : "", caso.opcoes);
    EXPECT_EQ(p.xml_options, caso.xml_options);
  }
  // Operations of integers alone register their result and nothing else.
  const Registros r(&invoice::Registra);
  // Counts the operations found, so that renaming one of them fails the test instead of silently
  // skipping its check.
  int so_resultado = 0;
  for (const auto& metodo : r.invocacao.Interfaces().at(0).metodos) {
    if (metodo.nome != "SolicitarNotasFiscais" && metodo.nome != "BuscarCanhotosAvulsos") continue;
    EXPECT_EQ(metodo.parametros.size(), 1u) << metodo.nome;
    ++so_resultado;
  }
  EXPECT_EQ(so_resultado, 2);
}

// An option text and the registered type each carry a namespace, and they must agree for the XML
// to match the contract. All three bindings fill one pair of registries before any lookup.
TEST(DocumentRegistration, EveryNamespaceOptionIsTheNamespaceItsTypeIsRegisteredUnder) {
  TInvokableClassRegistry invocacao;
  TRemotableTypeRegistry tipos;
  for (const Binding& b : kBindings) b.registra(invocacao, tipos);
  int verificados = 0;
  for (const Binding& b : kBindings)
    for (size_t i = 0; i < b.descricao.quantidade_operacoes; ++i) {
      const TOperacaoInfo& operacao = b.descricao.operacoes[i];
      // The result is put first and dereferenced below like the parameters, so each operation of
      // these interfaces must have one.
      std::vector<const TParametroInfo*> parametros{operacao.resultado};
      for (size_t j = 0; j < operacao.quantidade_parametros; ++j)
        parametros.push_back(&operacao.parametros[j]);
      for (const TParametroInfo* p : parametros) {
        // Parameters that are not registered, or registered without option text, state no
        // namespace to compare.
        if (!p->registrado || !p->opcoes) continue;
        // A parameter that states a namespace must also have a descriptor. Both assertions stop
        // the test before a null pointer is used.
        ASSERT_NE(p->tipo_info, nullptr) << operacao.nome << "." << p->nome;
        const TRemotableTypeRegistry::TTipo* tipo = tipos.Tipo(*p->tipo_info);
        ASSERT_NE(tipo, nullptr) << p->tipo_info->nome;
        // An option text that does not begin with a namespace yields an empty string here and so
        // fails against the type's own.
        EXPECT_EQ(NamespaceDaOpcao(p->opcoes), tipo->uri) << operacao.nome << "." << p->nome;
        // The expected total is 61 for invoice, 73 for waybill and 20 for manifest, 154 in all;
        // each group starts with one result per operation. Without it, a condition that skipped
        // too much would still pass.
        ++verificados;
      }
    }
  // Every result; the contracts, lists, enumerations and streams of the parameters.
  EXPECT_EQ(verificados, (34 + 14 + 6 + 3 + 4) + (42 + 15 + 12 + 2 + 1 + 1) + (11 + 2 + 6 + 1));
}

TEST(DocumentRegistration, TheInvoiceServiceNamesItemsLastTheWaybillServiceWithTheirContracts) {
  const Registros nfe(&invoice::Registra);
  const std::vector<std::string> resumo = Resumo(nfe.tipos.Chamadas());
  const auto primeiro_item = std::find_if(resumo.begin(), resumo.end(),
                                          [](const std::string& c) { return c[0] == 'N'; });
  // Positions start at zero, so the first item name at 254 means that all 174 classes and 80 infos
  // come before it and only item names follow.
  EXPECT_EQ(primeiro_item - resumo.begin(), 174 + 80);
  // Each contract with its alias, then the enumerations, then the arrays.
  EXPECT_EQ(Posicao(resumo, "C ValePedagio3"), Posicao(resumo, "C ValePedagioMDFe2") + 1);
  // Enumerations and arrays are both summarised with I, so their order can be seen only by
  // comparing known members of each group.
  EXPECT_LT(Posicao(resumo, "I StatusNfe"), Posicao(resumo, "I StreamBody"));

  const Registros cte(&waybill::Registra);
  const std::vector<std::string> chamadas = Resumo(cte.tipos.Chamadas());
  // Here the item name directly follows its contract, where the invoice service would hold it back
  // until all types are registered.
  EXPECT_EQ(Posicao(chamadas, "N CCe2.CampoCCe"), Posicao(chamadas, "C CCe2") + 1);
  EXPECT_LT(Posicao(chamadas, "C GrupoPessoa2"), Posicao(chamadas, "C CCe"));
}

// Runs the full registration of all services and reads the interfaces in the order of their calls.
// A service inserted between cargo and the document ones would break the run of four.
TEST(DocumentRegistration, TheDocumentServicesLoadRightAfterTheCargoService) {
  const std::vector<std::string> interfaces = InterfacesNaOrdemDeCarga();
  const size_t cargas = Posicao(interfaces, "ICargas");
  // Protects the slice below. If ICargas is missing, its position equals the list's size, so this
  // fails as well and the test stops before reading past the end.
  ASSERT_LE(cargas + 4, interfaces.size());
  EXPECT_EQ(std::vector<std::string>(interfaces.begin() + cargas, interfaces.begin() + cargas + 4),
            (std::vector<std::string>{"ICargas", "INFe", "ICTe", "IMDFe"}));
}

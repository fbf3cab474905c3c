/*
 * Keeps two registries, each with a log of calls and a store of the latest settings, and fills
 * them from a binding's descriptor tables. Every registration first logs its arguments through
 * `Anota`, which tells the observer, and only then finds or creates its store entry and overwrites
 * the fields it was given. The free functions at the end walk contracts, steps or an interface
 * description and turn them into those registrations, so the order of the tables becomes the order
 * of the log. Entries are found by the address of their descriptor, so a descriptor has to outlive
 * the registry.
 */
#include "platform/soap/soap_registry.h"

#include <algorithm>

namespace {

// Flags enter the log as these words, so a class registered with `escalar` false logs "False" as
// its fifth argument.
std::string Texto(bool valor) { return valor ? "True" : "False"; }

// One pointer serves the registries of both kinds, which is why the observer also receives the
// address of the registry that was called.
TObservadorRegistro g_observador = nullptr;

// Logs a call of `registro` and lets the observer hear of it.
void Anota(std::vector<TChamadaRegistro>& chamadas, const void* registro,
           TChamadaRegistro chamada) {
  // Repeated calls are logged again, although the store keeps one entry per key: registering one
  // interface twice gives two log entries and one stored interface.
  chamadas.push_back(std::move(chamada));
  // The observer runs before the caller touches the store, so a lookup made from inside it still
  // sees the state before this call. The reference it gets points into the log vector and may
  // dangle once another call is logged; an observer that keeps the call must copy it.
  if (g_observador) g_observador(registro, chamadas.back());
}

}  // namespace

// Finds by descriptor address, not by name: two descriptors with equal names are two entries. The
// reference points into a vector, so use it before another interface is added.
TInvokableClassRegistry::TInterface& TInvokableClassRegistry::Entrada(
    const TInterfaceInfo& interface) {
  for (TInterface& entrada : interfaces_)
    if (entrada.info == &interface) return entrada;
  interfaces_.push_back({});
  interfaces_.back().info = &interface;
  return interfaces_.back();
}

TInvokableClassRegistry::TMetodo& TInvokableClassRegistry::Metodo(const TInterfaceInfo& interface,
                                                                  const std::string& metodo) {
  // An operation may be registered before its interface: `Entrada` then creates the interface with
  // empty texts, and a later `RegisterInterface` fills them in.
  std::vector<TMetodo>& metodos = Entrada(interface).metodos;
  auto it = std::find_if(metodos.begin(), metodos.end(),
                         [&](const TMetodo& m) { return m.nome == metodo; });
  if (it != metodos.end()) return *it;
  metodos.push_back({});
  metodos.back().nome = metodo;
  return metodos.back();
}

// Unlike `Entrada`, this never creates an entry. The pointer holds only until a new interface is
// registered, since the vector may then move its elements.
const TInvokableClassRegistry::TInterface* TInvokableClassRegistry::Interface(
    const TInterfaceInfo& interface) const {
  for (const TInterface& entrada : interfaces_)
    if (entrada.info == &interface) return &entrada;
  return nullptr;
}

void TInvokableClassRegistry::RegisterInterface(const TInterfaceInfo& interface,
                                                const std::string& namespace_uri,
                                                const std::string& wsdl_encoding,
                                                const std::string& doc,
                                                const std::string& ext_name) {
  Anota(chamadas_, this, {"RegisterInterface", {interface.nome, namespace_uri, wsdl_encoding, doc,
                                              ext_name}});
  // Only these four texts are replaced; a SOAP action, invocation style or operations registered
  // earlier for the interface stay.
  TInterface& entrada = Entrada(interface);
  entrada.namespace_uri = namespace_uri;
  entrada.wsdl_encoding = wsdl_encoding;
  entrada.doc = doc;
  entrada.ext_name = ext_name;
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(const TInterfaceInfo& interface,
                                                        const std::string& acao) {
  Anota(chamadas_, this, {"RegisterDefaultSOAPAction", {interface.nome, acao}});
  Entrada(interface).soap_action = acao;
}

void TInvokableClassRegistry::RegisterInvokeOptions(const TInterfaceInfo& interface,
                                                    TIntfInvokeOption opcao) {
  Anota(chamadas_, this, {"RegisterInvokeOptions",
                       {interface.nome, opcao == ioDocument ? "ioDocument" : "ioDefault"}});
  // Assigned both ways, so a later `ioDefault` turns document style off again.
  Entrada(interface).documento = opcao == ioDocument;
}

void TInvokableClassRegistry::RegisterMethodInfo(const TInterfaceInfo& interface,
                                                 const std::string& metodo,
                                                 const std::string& nome_externo,
                                                 const std::string& opcoes, int xml_options) {
  Anota(chamadas_, this, {"RegisterMethodInfo", {interface.nome, metodo, nome_externo, opcoes,
                                               std::to_string(xml_options)}});
  TMetodo& entrada = Metodo(interface, metodo);
  entrada.nome_externo = nome_externo;
  entrada.opcoes = opcoes;
  entrada.xml_options = xml_options;
}

void TInvokableClassRegistry::RegisterParamInfo(const TInterfaceInfo& interface,
                                                const std::string& metodo,
                                                const std::string& parametro,
                                                const std::string& nome_externo,
                                                const std::string& opcoes, int xml_options) {
  Anota(chamadas_, this, {"RegisterParamInfo", {interface.nome, metodo, parametro, nome_externo,
                                              opcoes, std::to_string(xml_options)}});
  std::vector<TParametro>& parametros = Metodo(interface, metodo).parametros;
  auto it = std::find_if(parametros.begin(), parametros.end(),
                         [&](const TParametro& p) { return p.nome == parametro; });
  // `insert` may reallocate and invalidate `it`, so its return value, the new element's position,
  // replaces it before the fields are written below.
  if (it == parametros.end()) it = parametros.insert(parametros.end(), TParametro{parametro, {}, {}, 0});
  it->nome_externo = nome_externo;
  it->opcoes = opcoes;
  it->xml_options = xml_options;
}

TRemotableTypeRegistry::TTipo& TRemotableTypeRegistry::Entrada(const TTipoInfo& tipo) {
  // The size before the insertion is the position the new type will take: with two types stored,
  // the third gets 2. The map holds positions rather than pointers because growth of `tipos_` can
  // move the elements. For a known type `try_emplace` leaves the stored position alone.
  auto [it, novo] = indice_.try_emplace(&tipo, tipos_.size());
  if (novo) {
    tipos_.push_back({});
    tipos_.back().info = &tipo;
  }
  return tipos_[it->second];
}

void TRemotableTypeRegistry::RegisterXSClass(const TContratoInfo& classe, const std::string& uri,
                                             const std::string& nome,
                                             const std::string& nome_externo, bool escalar,
                                             TObjectMultiReference multi_ref) {
  // Indexed by the enum's value, so the texts must stay in the order of `TObjectMultiReference`,
  // and a new enumerator needs its text here.
  static const char* const kMultiRef[] = {"ocDefault", "ocNoMultiRef", "ocMultiRef"};
  Anota(chamadas_, this, {"RegisterXSClass", {classe.nome, uri, nome, nome_externo, Texto(escalar),
                                            kMultiRef[multi_ref]}});
  TTipo& entrada = Entrada(classe);
  entrada.uri = uri;
  entrada.nome = nome;
  entrada.nome_externo = nome_externo;
  entrada.classe = true;
  entrada.escalar = escalar;
  entrada.multi_ref = multi_ref;
}

void TRemotableTypeRegistry::RegisterXSInfo(const TTipoInfo& tipo, const std::string& uri,
                                            const std::string& nome,
                                            const std::string& nome_externo) {
  Anota(chamadas_, this, {"RegisterXSInfo", {tipo.nome, uri, nome, nome_externo}});
  // `classe`, `escalar` and `multi_ref` are left as they are: false and `ocDefault` for a new
  // type.
  TTipo& entrada = Entrada(tipo);
  entrada.uri = uri;
  entrada.nome = nome;
  entrada.nome_externo = nome_externo;
}

void TRemotableTypeRegistry::RegisterExternalPropName(const TContratoInfo& classe,
                                                      const std::string& campo,
                                                      const std::string& opcoes) {
  Anota(chamadas_, this, {"RegisterExternalPropName", {classe.nome, campo, opcoes}});
  // Keyed by contract and field together, so equal field names in two contracts don't collide. No
  // type entry is created, and the contract need not be registered yet.
  nomes_externos_[{&classe, campo}] = opcoes;
}

// The pointer holds until a new type is registered; updating a known type keeps it valid.
const TRemotableTypeRegistry::TTipo* TRemotableTypeRegistry::Tipo(const TTipoInfo& tipo) const {
  auto it = indice_.find(&tipo);
  return it == indice_.end() ? nullptr : &tipos_[it->second];
}

std::vector<const TRemotableTypeRegistry::TTipo*> TRemotableTypeRegistry::TiposPorXML(
    const std::string& uri, const std::string& nome_xml) const {
  std::vector<const TTipo*> tipos;
  // Goes through all types because several can match, such as a contract and its alias; with no
  // match the result is empty.
  for (const TTipo& tipo : tipos_)
    if (tipo.uri == uri && tipo.NomeXML() == nome_xml) tipos.push_back(&tipo);
  return tipos;
}

const std::string* TRemotableTypeRegistry::NomeExterno(const TContratoInfo& classe,
                                                       const std::string& campo) const {
  auto it = nomes_externos_.find({&classe, campo});
  return it == nomes_externos_.end() ? nullptr : &it->second;
}

namespace {

// The external name of a type: its XML name where that differs from its own.
std::string NomeExternoTipo(const TTipoInfo& tipo) {
  // The `std::string` makes this compare characters instead of addresses. Equal names give an
  // empty text, and `NomeXML` then falls back to `nome`, so the wire name comes out the same.
  return std::string(tipo.nome) == tipo.nome_xml ? std::string() : tipo.nome_xml;
}

void RegistraItens(TRemotableTypeRegistry& registro, const TContratoInfo& contrato) {
  for (size_t i = 0; i < contrato.quantidade_campos; ++i) {
    const TCampoInfo& campo = contrato.campos[i];
    // A list field without an item name is skipped. With the item name "linha" the text registered
    // is [ArrayItemName="linha"].
    if (campo.tipo == TTipoCampo::Lista && campo.nome_item)
      registro.RegisterExternalPropName(contrato, campo.nome,
                                        std::string("[ArrayItemName=\"") + campo.nome_item + "\"]");
  }
}

// A contract or an element alias, under its wire identity.
void RegistraClasse(TRemotableTypeRegistry& registro, const TContratoInfo& classe) {
  registro.RegisterXSClass(classe, classe.uri, classe.nome, NomeExternoTipo(classe));
}

void RegistraInfo(TRemotableTypeRegistry& registro, const TTipoInfo& tipo) {
  registro.RegisterXSInfo(tipo, tipo.uri, tipo.nome, NomeExternoTipo(tipo));
}

}  // namespace

void RegistraTipos(TRemotableTypeRegistry& registro, std::span<const TContratoInfo* const> contratos,
                   std::span<const TContratoInfo* const> aliases,
                   std::span<const TArrayInfo* const> arrays,
                   std::span<const TEnumInfo* const> enumeracoes) {
  for (const TContratoInfo* contrato : contratos) {
    RegistraClasse(registro, *contrato);
    RegistraItens(registro, *contrato);
  }
  // Aliases get no item names, even where their descriptors have list fields.
  for (const TContratoInfo* alias : aliases) RegistraClasse(registro, *alias);
  for (const TArrayInfo* array : arrays) RegistraInfo(registro, *array);
  for (const TEnumInfo* enumeracao : enumeracoes) RegistraInfo(registro, *enumeracao);
}

void RegistraPassos(TRemotableTypeRegistry& registro, std::span<const TPassoRegistro> passos) {
  for (const TPassoRegistro& passo : passos) {
    switch (passo.acao) {
      case TPassoRegistro::Contrato:
      case TPassoRegistro::Alias:
        // The casts here and under `Itens` are unchecked: a step with one of these actions must
        // point to a `TContratoInfo`. `Contrato` doesn't register item names by itself; the table
        // needs its own `Itens` step where they belong in the order.
        RegistraClasse(registro, static_cast<const TContratoInfo&>(*passo.tipo));
        break;
      case TPassoRegistro::Itens:
        RegistraItens(registro, static_cast<const TContratoInfo&>(*passo.tipo));
        break;
      case TPassoRegistro::Tipo: RegistraInfo(registro, *passo.tipo); break;
    }
  }
}

void RegistraInterface(TInvokableClassRegistry& registro, const TDescricaoInterface& descricao) {
  const TInterfaceInfo& interface = *descricao.info;
  registro.RegisterInterface(interface, descricao.namespace_uri, descricao.codificacao, "", "");
  if (descricao.acao) registro.RegisterDefaultSOAPAction(interface, descricao.acao);
  if (descricao.documento) registro.RegisterInvokeOptions(interface, ioDocument);
  // Without registered methods only the interface-level calls above are made, whatever operations
  // the description lists.
  if (!descricao.metodos_registrados) return;
  for (size_t i = 0; i < descricao.quantidade_operacoes; ++i) {
    const TOperacaoInfo& operacao = descricao.operacoes[i];
    const TParametroInfo* resultado = operacao.resultado;
    // A result named "retorno" gives the option text [ReturnName="retorno"]; an operation with no
    // result, or an unnamed one, gives an empty text.
    registro.RegisterMethodInfo(
        interface, operacao.nome, "",
        resultado && resultado->nome ? std::string("[ReturnName=\"") + resultado->nome + "\"]" : "",
        5);
    for (size_t p = 0; p < operacao.quantidade_parametros; ++p) {
      const TParametroInfo& parametro = operacao.parametros[p];
      // Parameters not marked as registered leave no trace in the log or the store, so the stored
      // list can be shorter than the operation's.
      if (parametro.registrado)
        registro.RegisterParamInfo(interface, operacao.nome, parametro.nome, "",
                                   parametro.opcoes ? parametro.opcoes : "", parametro.xml_options);
    }
    // The result goes in as one more parameter of the operation, after the others. Its name is the
    // key, so a registered result must have one, and a parameter of the same name would share its
    // entry and be overwritten.
    if (resultado && resultado->registrado)
      registro.RegisterParamInfo(interface, operacao.nome, resultado->nome, "",
                                 resultado->opcoes ? resultado->opcoes : "", resultado->xml_options);
  }
}

// Replaces the previous observer; null turns the notices off, while logging goes on.
void DefineObservadorRegistro(TObservadorRegistro observador) { g_observador = observador; }

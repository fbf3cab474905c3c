// The SOAP run time's two registries: the invocation registry (interfaces,
// their operations and parameters) and the remotable-type registry (contracts,
// arrays and enumerations under their wire identities, and the item names of
// list fields). Each keeps the log of every call with its exact arguments, in
// order, and a store with one entry per key: an interface, an operation of an
// interface, a parameter of an operation, a type, a field of a contract. A
// repeated registration updates its entry in place.
//
// Types are keyed by their descriptor (one per C++ type), never by wire
// identity: a contract and its element alias share one namespace and XML
// name, and one XML name occurs under several namespaces.
#pragma once

#include <map>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "platform/soap/remotable.h"

// A service interface: its name and GUID.
struct TInterfaceInfo {
  const char* nome;
  const char* guid;
};

// The base of every service interface.
class IInvokable {
 public:
  virtual ~IInvokable() = default;
};

enum TIntfInvokeOption { ioDefault, ioDocument };

// An operation's parameter or result as a binding declares it: what the
// registration passes, and the type, for whoever walks an interface.
enum class TDirecaoParametro : uint8_t { Entrada, EntradaSaida, Saida };
struct TParametroInfo {
  const char* nome;  // the element; for a result, the return element (null: none named)
  TTipoCampo tipo;
  const char* palavra;         // a plain type's word ("string", "int", ...); null otherwise
  const TTipoInfo* tipo_info;  // the contract, array or enumeration; null for plain types
  const char* opcoes;          // the option text ("[Namespace=...]"); null: none
  int xml_options;
  bool registrado;
  TDirecaoParametro direcao;
};
struct TOperacaoInfo {
  const char* nome;
  const TParametroInfo* parametros;
  size_t quantidade_parametros;
  const TParametroInfo* resultado;  // null: the operation answers nothing
};
struct TDescricaoInterface {
  const TInterfaceInfo* info;
  const char* namespace_uri;
  const char* codificacao;  // the WSDL encoding
  const char* acao;         // the default SOAPAction; null: not registered
  bool documento;           // ioDocument registered
  bool metodos_registrados;
  const TOperacaoInfo* operacoes;
  size_t quantidade_operacoes;
};
enum TObjectMultiReference { ocDefault, ocNoMultiRef, ocMultiRef };

// One call made to a registry: the routine's name and its arguments as texts
// (the interface or type by its name, flags and numbers in decimal).
struct TChamadaRegistro {
  std::string rotina;
  std::vector<std::string> argumentos;
  bool operator==(const TChamadaRegistro&) const = default;
};

class TInvokableClassRegistry {
 public:
  struct TParametro {
    std::string nome;
    std::string nome_externo;
    std::string opcoes;
    int xml_options = 0;
  };
  struct TMetodo {
    std::string nome;
    std::string nome_externo;
    std::string opcoes;
    int xml_options = 0;
    std::vector<TParametro> parametros;  // in the order first registered
  };
  struct TInterface {
    const TInterfaceInfo* info = nullptr;
    std::string namespace_uri, wsdl_encoding, doc, ext_name;
    std::string soap_action;
    bool documento = false;  // ioDocument: document/literal; otherwise rpc/encoded
    std::vector<TMetodo> metodos;  // in the order first registered
  };

  void RegisterInterface(const TInterfaceInfo& interface, const std::string& namespace_uri,
                         const std::string& wsdl_encoding, const std::string& doc = {},
                         const std::string& ext_name = {});
  void RegisterDefaultSOAPAction(const TInterfaceInfo& interface, const std::string& acao);
  void RegisterInvokeOptions(const TInterfaceInfo& interface, TIntfInvokeOption opcao);
  void RegisterMethodInfo(const TInterfaceInfo& interface, const std::string& metodo,
                          const std::string& nome_externo, const std::string& opcoes,
                          int xml_options);
  void RegisterParamInfo(const TInterfaceInfo& interface, const std::string& metodo,
                         const std::string& parametro, const std::string& nome_externo,
                         const std::string& opcoes, int xml_options);

  const std::vector<TChamadaRegistro>& Chamadas() const { return chamadas_; }
  // The interfaces in the order first registered; an interface's entry, or
  // null when never registered.
  const std::vector<TInterface>& Interfaces() const { return interfaces_; }
  const TInterface* Interface(const TInterfaceInfo& interface) const;

 private:
  TInterface& Entrada(const TInterfaceInfo& interface);
  TMetodo& Metodo(const TInterfaceInfo& interface, const std::string& metodo);
  std::vector<TChamadaRegistro> chamadas_;
  std::vector<TInterface> interfaces_;
};

class TRemotableTypeRegistry {
 public:
  struct TTipo {
    const TTipoInfo* info = nullptr;
    std::string uri, nome, nome_externo;
    bool classe = false;  // registered by RegisterXSClass
    bool escalar = false;
    TObjectMultiReference multi_ref = ocDefault;
    // The XML type name: the external name where one was given, else the name.
    const std::string& NomeXML() const { return nome_externo.empty() ? nome : nome_externo; }
  };

  void RegisterXSClass(const TContratoInfo& classe, const std::string& uri,
                       const std::string& nome, const std::string& nome_externo = {},
                       bool escalar = false, TObjectMultiReference multi_ref = ocDefault);
  // An array type or an enumeration.
  void RegisterXSInfo(const TTipoInfo& tipo, const std::string& uri, const std::string& nome,
                      const std::string& nome_externo = {});
  void RegisterExternalPropName(const TContratoInfo& classe, const std::string& campo,
                                const std::string& opcoes);

  const std::vector<TChamadaRegistro>& Chamadas() const { return chamadas_; }
  // The types in the order first registered.
  const std::vector<TTipo>& Tipos() const { return tipos_; }
  const TTipo* Tipo(const TTipoInfo& tipo) const;
  // Every type registered under a wire identity, in the order registered.
  std::vector<const TTipo*> TiposPorXML(const std::string& uri, const std::string& nome_xml) const;
  // The option text registered for a field of a contract; null when none.
  const std::string* NomeExterno(const TContratoInfo& classe, const std::string& campo) const;
  size_t QuantidadeNomesExternos() const { return nomes_externos_.size(); }

 private:
  TTipo& Entrada(const TTipoInfo& tipo);
  std::vector<TChamadaRegistro> chamadas_;
  std::vector<TTipo> tipos_;
  std::map<const TTipoInfo*, size_t> indice_;
  std::map<std::tuple<const TTipoInfo*, std::string>, std::string> nomes_externos_;
};

// Registers a binding's types from their descriptors: each contract with its
// namespace, its own name and its XML name (passed only where the two differ),
// directly followed by the item name of each of its list fields in declaration
// order; then each element alias; then every array type and enumeration.
void RegistraTipos(TRemotableTypeRegistry& registro, std::span<const TContratoInfo* const> contratos,
                   std::span<const TContratoInfo* const> aliases,
                   std::span<const TArrayInfo* const> arrays,
                   std::span<const TEnumInfo* const> enumeracoes);

// One step of a binding's type registration: a contract or an element alias
// (RegisterXSClass), the item name of each list field of a contract
// (RegisterExternalPropName), or an array, enumeration or text type
// (RegisterXSInfo).
struct TPassoRegistro {
  enum TAcao : uint8_t { Contrato, Itens, Alias, Tipo };
  TAcao acao;
  const TTipoInfo* tipo;
};
void RegistraPassos(TRemotableTypeRegistry& registro, std::span<const TPassoRegistro> passos);
// Registers an interface from its description: RegisterInterface, the default
// SOAPAction and the invocation style where given, then per operation its
// method, its registered parameters in order and its result.
void RegistraInterface(TInvokableClassRegistry& registro, const TDescricaoInterface& descricao);

// Tests watch which registry each call reaches (each plug-in library in a
// process has its own): the observer, when set, hears of every call of every
// registry of the process, after the registry has logged it.
using TObservadorRegistro = void (*)(const void* registro, const TChamadaRegistro& chamada);
void DefineObservadorRegistro(TObservadorRegistro observador);

// The registries of the running library. Each plug-in library defines them
// for itself with hidden visibility, so two libraries in one process never
// share a registry.
TInvokableClassRegistry& InvRegistry();
TRemotableTypeRegistry& RemClassRegistry();

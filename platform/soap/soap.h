// SOAP 1.1 client run time, rpc/encoded style. A binding is a declaration:
// its interface (namespace, SOAP action pattern, endpoint path), its struct
// and array types, and its operations with their parameters and result type;
// `ChamaSoap` then builds the envelope, posts it with the SOAPAction header
// and reads the result back as records of texts. Struct fields are texts; a
// parameter is a text or an integer.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/net/http_client.h"

// The service answered with a SOAP fault; `Message` carries its faultstring.
class ESoapFault : public Exception {
 public:
  using Exception::Exception;
};

enum class TSoapTipoSimples { Texto, Inteiro };

// A struct (remotable class) of text fields, in wire order.
struct TSoapEstrutura {
  std::string nome;
  std::string namespace_uri;
  std::vector<std::string> campos;
};

// An array of one struct.
struct TSoapArray {
  std::string nome;
  std::string namespace_uri;
  const TSoapEstrutura* elemento = nullptr;
};

struct TSoapParametro {
  std::string nome;
  TSoapTipoSimples tipo = TSoapTipoSimples::Texto;
};

struct TSoapOperacao {
  std::string nome;
  std::vector<TSoapParametro> parametros;
  const TSoapArray* resultado = nullptr;  // the result: an array of structs
};

struct TSoapInterface {
  std::string nome;
  std::string namespace_uri;
  std::string soap_action;    // "%operationName%" stands for the operation's name
  std::string caminho_soap;   // endpoint path on the service's host
};

// Where and how a call goes: the endpoint's full address and the transport's limits.
inline constexpr size_t kRegistrosMaximosSoap = 5000;

// The answer's bounds are far above what a service of the system sends (a
// postal-code search gives tens of addresses): beyond them the answer is
// refused rather than read whole.
struct TSoapTransporte {
  std::string url;
  long tempo_limite_ms = 30000;
  std::string ca_file;
  size_t tamanho_maximo = 4u * 1024u * 1024u;  // bytes of the answer
  size_t registros_maximos = kRegistrosMaximosSoap;  // records of the result
};

// A fault's text longer than this is cut in the message.
inline constexpr size_t kTamanhoMaximoFalha = 500;

// One struct of an answer: field name -> text (absent or nil fields are empty).
using TSoapRegistro = std::map<std::string, std::string>;

// The envelope of a call; `argumentos` follow the declared parameters.
std::string MontaEnvelopeSoap(const TSoapInterface& interface, const TSoapOperacao& operacao,
                              const std::vector<std::string>& argumentos);
// The result of an answer's envelope: ESoapFault for a fault (its text cut
// at kTamanhoMaximoFalha characters), EXMLError for an answer that is not the
// operation's response or holds more than `registros_maximos` records.
std::vector<TSoapRegistro> LeRespostaSoap(const TSoapOperacao& operacao, const std::string& xml,
                                          size_t registros_maximos = kRegistrosMaximosSoap);
// Posts the call and reads its result (ENetError, ESoapFault, EXMLError).
std::vector<TSoapRegistro> ChamaSoap(const TSoapInterface& interface, const TSoapOperacao& operacao,
                                     const std::vector<std::string>& argumentos,
                                     const TSoapTransporte& transporte);

// Document/literal calls: the operation's element (in the interface's
// namespace) holds one unqualified element per parameter, each a tree of
// unqualified elements with texts; no encoding attributes. The answer is read
// as in rpc/encoded style: "<operation>Response", its first child, and that
// child's items as records of the result's struct.
struct TSoapElemento {
  std::string nome;
  std::string texto;
  std::vector<TSoapElemento> filhos;
};

std::string MontaEnvelopeSoapLiteral(const TSoapInterface& interface, const TSoapOperacao& operacao,
                                     const std::vector<TSoapElemento>& argumentos);
std::vector<TSoapRegistro> ChamaSoapLiteral(const TSoapInterface& interface,
                                            const TSoapOperacao& operacao,
                                            const std::vector<TSoapElemento>& argumentos,
                                            const TSoapTransporte& transporte);

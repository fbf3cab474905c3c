// Envelopes of rpc/encoded SOAP 1.1 calls and the reading of their answers:
// arrays of structs inline or by reference (href to a multiRef element),
// faults, and answers that are not what the operation returns.
#include "platform/soap/soap.h"

#include "platform/net/xml.h"
#include "platform/rtl/sysutils.h"

namespace {

const char* const kEnvelopeNs = "http://schemas.xmlsoap.org/soap/envelope/";
const char* const kEncodingNs = "http://schemas.xmlsoap.org/soap/encoding/";
const char* const kXsdNs = "http://www.w3.org/2001/XMLSchema";
const char* const kXsiNs = "http://www.w3.org/2001/XMLSchema-instance";

// An element that only points at another (href="#id") stands for that one.
TXMLNo Resolve(const TXMLNo& no, const TXMLNo& corpo) {
  // Only direct children of the body are searched, and the element found is returned as it is,
  // even if it carries an href of its own. For href="#id1" the child with id="id1" is returned; an
  // href that does not start with '#' leaves the element standing for itself.
  const std::string href = no.Atributo("href");
  if (href.size() < 2 || href[0] != '#') return no;
  const std::string id = href.substr(1);
  for (const TXMLNo& candidato : corpo.Filhos())
    if (candidato.Atributo("id") == id) return candidato;
  throw EXMLError("Resposta SOAP inválida: referência " + href + " sem elemento");
}

}  // namespace

std::string MontaEnvelopeSoap(const TSoapInterface& interface, const TSoapOperacao& operacao,
                              const std::vector<std::string>& argumentos) {
  // Arguments are matched to parameters by position alone, so a wrong count is refused before
  // anything is built.
  if (argumentos.size() != operacao.parametros.size())
    throw Exception("Chamada SOAP " + operacao.nome + " com " + std::to_string(argumentos.size()) +
                    " argumentos; esperados " + std::to_string(operacao.parametros.size()));
  TXMLDocumento doc = TXMLDocumento::Novo("SOAP-ENV", "Envelope", kEnvelopeNs);
  TXMLNo envelope = doc.Raiz();
  // "xsd" must be declared although no element uses it: the xsi:type values written below, such as
  // "xsd:string", refer to it by prefix.
  envelope.DeclaraNamespace("xsd", kXsdNs);
  envelope.DeclaraNamespace("xsi", kXsiNs);
  envelope.DeclaraNamespace("SOAP-ENC", kEncodingNs);
  TXMLNo corpo = envelope.Adiciona("SOAP-ENV", "Body");
  corpo.DefineAtributo("SOAP-ENV", "encodingStyle", kEncodingNs);
  // NS1 is bound on the body and then qualifies the call element; the parameters inside it are
  // added with an empty prefix.
  corpo.DeclaraNamespace("NS1", interface.namespace_uri);
  TXMLNo chamada = corpo.Adiciona("NS1", operacao.nome);
  for (size_t i = 0; i < argumentos.size(); ++i) {
    const TSoapParametro& p = operacao.parametros[i];
    if (p.tipo == TSoapTipoSimples::Inteiro) {
      int64_t n = 0;
      // The parse serves only to reject text that is not a number; `n` is dropped and the element
      // carries the argument as it was given.
      if (!TryStrToInt(argumentos[i], n))
        throw EConvertError("Parâmetro " + p.nome + " não é um número inteiro: " + argumentos[i]);
    }
    TXMLNo valor = chamada.Adiciona("", p.nome, argumentos[i]);
    valor.DefineAtributo("xsi", "type",
                         p.tipo == TSoapTipoSimples::Inteiro ? "xsd:int" : "xsd:string");
  }
  return doc.Texto();
}

// Checks run from the outside in: envelope, body, fault, then the element named after the
// operation plus "Response". A fault is thrown as ESoapFault and a malformed answer as EXMLError,
// so callers can tell a refusal by the service from an unusable reply.
std::vector<TSoapRegistro> LeRespostaSoap(const TSoapOperacao& operacao, const std::string& xml,
                                          size_t registros_maximos) {
  const TXMLDocumento doc = TXMLDocumento::Le(xml);
  const TXMLNo envelope = doc.Raiz();
  if (envelope.Nome() != "Envelope" || envelope.NamespaceURI() != kEnvelopeNs)
    throw EXMLError("Resposta SOAP inválida: falta o envelope");
  const TXMLNo corpo = envelope.Filho("Body");
  if (!corpo) throw EXMLError("Resposta SOAP inválida: falta o corpo");
  // The fault is looked for before the response element, since an answer with a fault normally
  // lacks that element and would otherwise be reported as malformed.
  if (const TXMLNo falha = corpo.Filho("Fault")) {
    std::string texto = Trim(falha.Filho("faultstring").Texto());
    if (Length(texto) > static_cast<int>(kTamanhoMaximoFalha))
      texto = Copy(texto, 1, static_cast<int>(kTamanhoMaximoFalha)) + "... (texto cortado)";
    throw ESoapFault("Falha no serviço: " + (texto.empty() ? std::string("sem descrição") : texto));
  }
  const TXMLNo resposta = corpo.Filho(operacao.nome + "Response");
  if (!resposta) throw EXMLError("Resposta SOAP inválida: falta " + operacao.nome + "Response");
  std::vector<TSoapRegistro> registros;
  // An operation that declares no result gives an empty list once its response element has been
  // found.
  if (!operacao.resultado) return registros;
  const std::vector<TXMLNo> partes = resposta.Filhos();
  if (partes.empty()) return registros;
  // The return value is taken as the first child whatever its name is, and it may itself be a
  // reference to an element elsewhere in the body.
  const TXMLNo retorno = Resolve(partes.front(), corpo);
  const TSoapEstrutura& estrutura = *operacao.resultado->elemento;
  const std::vector<TXMLNo> itens = retorno.Filhos();
  // The count is checked before any record is built. Going over the limit discards the whole
  // answer instead of returning a cut list; exactly `registros_maximos` items still pass.
  if (itens.size() > registros_maximos)
    throw EXMLError("Resposta SOAP com " + std::to_string(itens.size()) + " registros, mais que os " +
                    std::to_string(registros_maximos) + " que o serviço pode mandar: a resposta foi descartada");
  for (const TXMLNo& item_ref : itens) {
    const TXMLNo item = Resolve(item_ref, corpo);
    TSoapRegistro registro;
    // The declared structure decides the keys: each record gets all its fields, with an empty
    // string for a missing one, and elements it does not list are ignored. An absent field
    // therefore looks the same as an empty one.
    for (const std::string& campo : estrutura.campos) {
      const TXMLNo valor = item.Filho(campo);
      registro[campo] = valor ? Resolve(valor, corpo).Texto() : std::string();
    }
    registros.push_back(std::move(registro));
  }
  return registros;
}

namespace {

std::vector<TSoapRegistro> PostaSoap(const TSoapInterface& interface, const TSoapOperacao& operacao,
                                     const std::string& envelope, const TSoapTransporte& transporte) {
  THTTPRequisicao r;
  r.metodo = "POST";
  r.url = transporte.url;
  r.tempo_limite_ms = transporte.tempo_limite_ms;
  r.ca_file = transporte.ca_file;
  r.tamanho_maximo = transporte.tamanho_maximo;
  r.corpo = envelope;
  // SOAP 1.1 sends the action as a quoted string, hence the added quotes. The placeholder is
  // replaced by the operation's name, so one template serves the whole interface.
  r.cabecalhos = {{"Content-Type", "text/xml; charset=utf-8"},
                  {"SOAPAction", "\"" + ReplaceStr(interface.soap_action, "%operationName%",
                                                  operacao.nome) + "\""}};
  const THTTPResposta resposta = ExecutaHTTP(r);
  // A fault comes with status 500; any other failure status without an envelope is the transport's.
  if (resposta.status != 200 && resposta.corpo.find("Envelope") == std::string::npos)
    throw ENetError("O serviço respondeu com o código HTTP " + std::to_string(resposta.status));
  // A body that mentions an envelope is parsed whatever the status, so a fault sent with status
  // 500 surfaces as ESoapFault with the service's own text.
  return LeRespostaSoap(operacao, resposta.corpo, transporte.registros_maximos);
}

// Copies the element tree depth first, giving each element its text before its children and
// keeping the children in their given order.
void AdicionaLiteral(TXMLNo pai, const TSoapElemento& elemento) {
  TXMLNo no = pai.Adiciona("", elemento.nome, elemento.texto);
  for (const TSoapElemento& filho : elemento.filhos) AdicionaLiteral(no, filho);
}

}  // namespace

std::vector<TSoapRegistro> ChamaSoap(const TSoapInterface& interface, const TSoapOperacao& operacao,
                                     const std::vector<std::string>& argumentos,
                                     const TSoapTransporte& transporte) {
  // The envelope is complete before the request is made, so a wrong count or a bad integer throws
  // without contacting the service.
  return PostaSoap(interface, operacao, MontaEnvelopeSoap(interface, operacao, argumentos), transporte);
}

// Unlike the encoded form, this one writes no xsi:type and no encodingStyle, and it does not check
// the argument texts against the parameter types.
std::string MontaEnvelopeSoapLiteral(const TSoapInterface& interface, const TSoapOperacao& operacao,
                                     const std::vector<TSoapElemento>& argumentos) {
  if (argumentos.size() != operacao.parametros.size())
    throw Exception("Chamada SOAP " + operacao.nome + " com " + std::to_string(argumentos.size()) +
                    " argumentos; esperados " + std::to_string(operacao.parametros.size()));
  TXMLDocumento doc = TXMLDocumento::Novo("SOAP-ENV", "Envelope", kEnvelopeNs);
  TXMLNo corpo = doc.Raiz().Adiciona("SOAP-ENV", "Body");
  corpo.DeclaraNamespace("NS1", interface.namespace_uri);
  TXMLNo chamada = corpo.Adiciona("NS1", operacao.nome);
  for (size_t i = 0; i < argumentos.size(); ++i) {
    // Works on a copy because the top element's name is replaced by the parameter's; the name the
    // caller gave it is ignored, while the names of nested elements are kept.
    TSoapElemento argumento = argumentos[i];
    argumento.nome = operacao.parametros[i].nome;
    AdicionaLiteral(chamada, argumento);
  }
  return doc.Texto();
}

std::vector<TSoapRegistro> ChamaSoapLiteral(const TSoapInterface& interface,
                                            const TSoapOperacao& operacao,
                                            const std::vector<TSoapElemento>& argumentos,
                                            const TSoapTransporte& transporte) {
  // Only the request differs from ChamaSoap; the answer goes through the same reader, references
  // included.
  return PostaSoap(interface, operacao, MontaEnvelopeSoapLiteral(interface, operacao, argumentos),
                   transporte);
}

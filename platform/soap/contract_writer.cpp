/*
 * Turns a contract or a list into XML text by building a libxml2 tree and dumping its root
 * element. Each of the two entry points at the end creates a document, has Escritor make the root,
 * fills it, and serializes it before the document is freed. Campos walks a contract's descriptor
 * and hands each field to Valor, which picks the writer for its type. Nested contracts go back to
 * Campos and lists go to Lista, so the recursion follows the data. The namespaces Escritor needs
 * are declared on the root, so the root must exist before anything else is written.
 */
#include "platform/soap/contract_writer.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <charconv>
#include <cmath>
#include <memory>

#include "platform/net/xml.h"
#include "platform/soap/xml_text.h"

namespace {

const char* const kXsiNs = "http://www.w3.org/2001/XMLSchema-instance";
const char* const kXsdNs = "http://www.w3.org/2001/XMLSchema";

// The result points into `texto`, so it is good only while that string lives; a temporary lasts
// until the end of the full expression, which covers a call made with it.
const xmlChar* X(const std::string& texto) { return reinterpret_cast<const xmlChar*>(texto.c_str()); }

std::string TextoDouble(double valor) {
  if (std::isnan(valor)) return "NaN";
  if (std::isinf(valor)) return valor < 0 ? "-INF" : "INF";
  char texto[32];
  auto [fim, erro] = std::to_chars(texto, texto + sizeof texto, valor);
  return std::string(texto, fim);
}

std::string Base64(const std::vector<uint8_t>& bytes) {
  static const char kAlfabeto[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string texto;
  // Each group of three bytes, even an incomplete one, gives four characters: 4 bytes reserve (4 +
  // 2) / 3 * 4 = 8.
  texto.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Bytes missing from the last group count as zero bits, and '=' takes the place of the
    // characters that would hold nothing but them. The single byte 0x4D gives the group 0x4D0000,
    // whose first two sextets are 19 and 16, hence "TQ==".
    const uint32_t grupo = (bytes[i] << 16) | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                           (i + 2 < bytes.size() ? bytes[i + 2] : 0);
    texto += kAlfabeto[(grupo >> 18) & 63];
    texto += kAlfabeto[(grupo >> 12) & 63];
    texto += i + 1 < bytes.size() ? kAlfabeto[(grupo >> 6) & 63] : '=';
    texto += i + 2 < bytes.size() ? kAlfabeto[grupo & 63] : '=';
  }
  return texto;
}

struct LiberaDocumento {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

class Escritor {
 public:
  explicit Escritor(xmlDoc* doc) : doc_(doc) {}

  // A new element `nome` in namespace `uri` under `pai` (or the root when null).
  xmlNode* Elemento(xmlNode* pai, const std::string& uri, const std::string& nome) {
    // The node is linked into the tree before its namespace is looked up, because the lookup
    // climbs through the parents and a new declaration goes on the document's root. Once linked,
    // the node belongs to the document and is freed with it.
    xmlNode* no = xmlNewDocNode(doc_, nullptr, X(nome), nullptr);
    if (pai) xmlAddChild(pai, no);
    else xmlDocSetRootElement(doc_, no);
    xmlSetNs(no, Namespace(no, uri, ""));
    return no;
  }

  void Campos(xmlNode* no, const TRemotable& contrato) {
    // An alias has no fields of its own, so the field list comes from Declarado(), while the
    // namespace of the elements below comes from the contract's own Info(). The Specified flags
    // are sized from the same Declarado() list, so index `i` is valid for both.
    const TContratoInfo& declarado = contrato.Info().Declarado();
    // The descriptor's accessor takes a non-const reference; the writer only reads through the
    // pointer it returns.
    auto& mutavel = const_cast<TRemotable&>(contrato);
    for (size_t i = 0; i < declarado.quantidade_campos; ++i) {
      const TCampoInfo& campo = declarado.campos[i];
      if (campo.Opcional() && !contrato.Especificado(i)) continue;
      xmlNode* elemento = Elemento(no, contrato.Info().uri, campo.nome);
      Valor(elemento, campo, campo.membro(mutavel));
    }
  }

 private:
  // The namespace `uri` as seen from `no`; a namespace not in scope yet is
  // declared on the root element, named `prefixo` or "nsN" when that is empty.
  xmlNs* Namespace(xmlNode* no, const std::string& uri, const std::string& prefixo) {
    if (uri.empty()) return nullptr;
    // Reusing a declaration already in scope keeps one prefix per namespace, and it also keeps
    // "xsi" and "xsd" from being declared twice on the root.
    if (xmlNs* ns = xmlSearchNsByHref(doc_, no, X(uri))) return ns;
    // The counter advances only for generated names, so declaring "xsi" between two contract
    // namespaces still leaves them as ns1 and ns2.
    const std::string nome = prefixo.empty() ? "ns" + std::to_string(++prefixos_) : prefixo;
    return xmlNewNs(xmlDocGetRootElement(doc_), X(uri), X(nome));
  }

  void Nil(xmlNode* no, bool nillable) {
    // A field that is not nillable gets no marker and stays an empty element.
    if (nillable) xmlSetNsProp(no, Namespace(no, kXsiNs, "xsi"), X("nil"), X("true"));
  }

  void Texto(xmlNode* no, const std::string& texto) {
    // With no text node the element is dumped in its short form. Markup characters are escaped
    // when the tree is dumped, so `texto` is passed raw.
    if (!texto.empty()) xmlAddChild(no, xmlNewDocText(doc_, X(texto)));
  }

  void Variante(xmlNode* no, const Variant& valor, bool nillable) {
    const char* tipo = nullptr;
    std::string texto;
    switch (valor.Type()) {
      case VarType::Empty:
      case VarType::Null: return Nil(no, nillable);
      case VarType::Boolean: tipo = "boolean", texto = valor.GetBool() ? "true" : "false"; break;
      case VarType::Integer:
        // The narrowest type that holds the value is announced: 2147483647 survives the cast and
        // is "int", 3000000000 does not and is "long".
        tipo = valor.GetInt() == static_cast<int32_t>(valor.GetInt()) ? "int" : "long";
        texto = std::to_string(valor.GetInt());
        break;
      case VarType::Double: tipo = "double", texto = TextoDouble(valor.GetDouble()); break;
      default: tipo = "string", texto = valor.AsString(); break;
    }
    // The type name is a QName inside an attribute value, which libxml2 does not track as a use of
    // the namespace. The prefix is therefore read from the declaration found, which may be an
    // "nsN" if the schema namespace was already bound that way.
    xmlNs* xsd = Namespace(no, kXsdNs, "xsd");
    xmlSetNsProp(no, Namespace(no, kXsiNs, "xsi"), X("type"),
                 X(reinterpret_cast<const char*>(xsd->prefix) + std::string(":") + tipo));
    Texto(no, texto);
  }

  void Documento(xmlNode* no, const IXMLDocument& documento, bool nillable) {
    if (!documento) return Nil(no, nillable);
    const std::string texto = documento.XML();
    // The text is parsed into a tree of its own, with network access off, and freed on return.
    // What enters the output is a deep copy made for `doc_`, since a node cannot belong to both
    // documents.
    std::unique_ptr<xmlDoc, LiberaDocumento> lido(xmlReadMemory(
        texto.data(), static_cast<int>(texto.size()), nullptr, nullptr, XML_PARSE_NONET));
    if (!lido) throw EXMLError("Documento XML inválido");
    xmlAddChild(no, xmlDocCopyNode(xmlDocGetRootElement(lido.get()), doc_, 1));
  }

  // A plain value of type `tipo` at `valor`.
  std::string Simples(TTipoCampo tipo, const void* valor) {
    switch (tipo) {
      case TTipoCampo::String: return *static_cast<const std::string*>(valor);
      case TTipoCampo::Int: return std::to_string(*static_cast<const int32_t*>(valor));
      case TTipoCampo::Long: return std::to_string(*static_cast<const int64_t*>(valor));
      case TTipoCampo::Short: return std::to_string(*static_cast<const int16_t*>(valor));
      case TTipoCampo::UnsignedByte: return std::to_string(*static_cast<const uint8_t*>(valor));
      case TTipoCampo::Double: return TextoDouble(*static_cast<const double*>(valor));
      case TTipoCampo::Boolean: return *static_cast<const bool*>(valor) ? "true" : "false";
      default: return {};
    }
  }

  // `membro` is the address of the field's storage, so for fields held as pointers it is a pointer
  // to that pointer. The casts rely on the descriptor's `tipo` matching the member's real type;
  // nothing checks it at run time.
  void Valor(xmlNode* no, const TCampoInfo& campo, void* membro) {
    switch (campo.tipo) {
      case TTipoCampo::DateTime:
        if (auto* valor = *static_cast<TXSDateTime**>(membro)) Texto(no, valor->NativeToXS());
        else Nil(no, campo.Nillable());
        return;
      case TTipoCampo::Decimal:
        if (auto* valor = *static_cast<TXSDecimal**>(membro)) Texto(no, valor->DecimalString());
        else Nil(no, campo.Nillable());
        return;
      case TTipoCampo::AnyType:
        return Variante(no, *static_cast<const Variant*>(membro), campo.Nillable());
      case TTipoCampo::XmlDocument:
        return Documento(no, *static_cast<const IXMLDocument*>(membro), campo.Nillable());
      case TTipoCampo::Enumeracao:
        return Texto(no, std::string(IdentificadorEnumeracao(
                             *static_cast<const TEnumInfo*>(campo.tipo_info),
                             *static_cast<const int32_t*>(membro))));
      case TTipoCampo::Contrato:
        if (auto* objeto = *static_cast<TRemotable**>(membro)) Campos(no, *objeto);
        else Nil(no, campo.Nillable());
        return;
      case TTipoCampo::Lista:
        return Lista(no, *static_cast<const TArrayInfo*>(campo.tipo_info), campo.nome_item,
                     membro);
      default: return Texto(no, Simples(campo.tipo, membro));
    }
  }

 public:
  // A list's items (or its bytes as base64) under `no`.
  void Lista(xmlNode* no, const TArrayInfo& array, const char* nome_item, const void* membro) {
    // Without a registered item name, items take the element type's XML name.
    std::string item = nome_item ? nome_item : "";
    // An array of plain types has no `elemento_info`, so `item` may still be empty here; the plain
    // cases below then fall back to the XML Schema type name, such as "string" or "int".
    if (item.empty() && array.elemento_info) item = array.elemento_info->nome_xml;
    switch (array.elemento) {
      case TTipoCampo::UnsignedByte:
        return Texto(no, Base64(static_cast<const TListaValores<uint8_t>*>(membro)->Valores()));
      case TTipoCampo::Contrato:
        // An empty slot still produces an element, always marked nil, so the number and positions
        // of the items are kept.
        for (TRemotable* objeto : static_cast<const TListaContratosBase*>(membro)->Itens()) {
          xmlNode* filho = Elemento(no, array.uri, item);
          if (objeto) Campos(filho, *objeto);
          else Nil(filho, true);
        }
        return;
      case TTipoCampo::Enumeracao:
        for (int32_t ordinal : static_cast<const TListaOrdinais*>(membro)->Ordinais())
          Texto(Elemento(no, array.uri, item),
                std::string(IdentificadorEnumeracao(
                    *static_cast<const TEnumInfo*>(array.elemento_info), ordinal)));
        return;
      case TTipoCampo::AnyType:
        for (const Variant& valor : static_cast<const TListaValores<Variant>*>(membro)->Valores())
          Variante(Elemento(no, array.uri, item.empty() ? "anyType" : item), valor, true);
        return;
      case TTipoCampo::String:
        for (const std::string& valor :
             static_cast<const TListaValores<std::string>*>(membro)->Valores())
          Texto(Elemento(no, array.uri, item.empty() ? "string" : item), valor);
        return;
      case TTipoCampo::Int:
        for (int32_t valor : static_cast<const TListaValores<int32_t>*>(membro)->Valores())
          Texto(Elemento(no, array.uri, item.empty() ? "int" : item), std::to_string(valor));
        return;
      // Element types without a case above are refused with an exception rather than written as an
      // empty list.
      default: throw Exception(std::string("Lista sem escrita: ") + array.nome);
    }
  }

 private:
  xmlDoc* doc_;
  int prefixos_ = 0;
};

}  // namespace

std::string EscreveContrato(const TRemotable& contrato, const std::string& nome,
                            const std::string& uri) {
  // `doc` owns the whole tree and outlives `escritor`, which keeps only the raw pointer; the text
  // is produced before `doc` is released.
  std::unique_ptr<xmlDoc, LiberaDocumento> doc(xmlNewDoc(X("1.0")));
  Escritor escritor(doc.get());
  xmlNode* raiz = escritor.Elemento(nullptr, uri, nome);
  escritor.Campos(raiz, contrato);
  return TextoElementoXML(doc.get(), raiz);
}

std::string EscreveLista(const TArrayInfo& array, const void* lista, const std::string& nome,
                         const std::string& uri, const char* nome_item) {
  std::unique_ptr<xmlDoc, LiberaDocumento> doc(xmlNewDoc(X("1.0")));
  Escritor escritor(doc.get());
  xmlNode* raiz = escritor.Elemento(nullptr, uri, nome);
  // The root stands for the list itself, so items become its direct children and a list of bytes
  // becomes its text.
  escritor.Lista(raiz, array, nome_item, lista);
  return TextoElementoXML(doc.get(), raiz);
}

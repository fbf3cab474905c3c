// libxml2 behind TXMLDocumento and TXMLNo. Parsing uses no network, does not
// substitute entities and refuses documents that carry a DTD, so an answer
// cannot make the reader fetch or expand anything.
#include "platform/net/xml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <mutex>

#include "platform/rtl/sysutils.h"

namespace {

// Reads, searches and builds XML trees on libxml2. TXMLDocumento owns the tree, while TXMLNo is a
// bare pointer into it, so nodes copy freely but must not outlive their document. Reading goes
// through Le and then the search methods, which answer an empty node or text when nothing is
// found. Writing starts from Novo, adds nodes under Raiz() and ends in Texto(); a prefix has to be
// declared before a node or attribute uses it.
const xmlChar* X(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }
std::string S(const xmlChar* s) { return s ? reinterpret_cast<const char*>(s) : ""; }

void IniciaLibxml() {
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
}

// Each match is added before its own descendants are visited, which gives document order; matches
// nested inside another match are collected too.
void JuntaDescendentes(xmlNode* no, const std::string& nome, std::vector<TXMLNo>& saida) {
  for (xmlNode* c = no->children; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    if (S(c->name) == nome) saida.emplace_back(c);
    JuntaDescendentes(c, nome, saida);
  }
}

xmlNode* PrimeiroDescendente(xmlNode* no, const std::string& nome) {
  for (xmlNode* c = no->children; c; c = c->next) {
    if (c->type != XML_ELEMENT_NODE) continue;
    if (S(c->name) == nome) return c;
    // Goes down into each child before trying its next sibling, so the result equals the first
    // item JuntaDescendentes would collect.
    if (xmlNode* achado = PrimeiroDescendente(c, nome)) return achado;
  }
  return nullptr;
}

}  // namespace

// Defined here because the header only forward-declares _xmlDoc and does not include libxml2.
void TXMLDocumento::Libera::operator()(_xmlDoc* doc) const { xmlFreeDoc(doc); }

TXMLDocumento TXMLDocumento::Le(const std::string& texto) {
  IniciaLibxml();
  xmlParserCtxtPtr ctx = xmlNewParserCtxt();
  if (!ctx) throw EXMLError("Falha ao preparar a leitura do XML");
  // The last two options only silence libxml2's own printing; the error can still be read from the
  // context below.
  const int opcoes = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  xmlDocPtr doc = xmlCtxtReadMemory(ctx, texto.data(), static_cast<int>(texto.size()), nullptr,
                                    nullptr, opcoes);
  std::string motivo;
  if (!doc) {
    // The error belongs to the context, so its text is copied into motivo before the context is
    // freed.
    const xmlError* erro = xmlCtxtGetLastError(ctx);
    motivo = erro && erro->message ? Trim(erro->message) : "documento vazio";
  }
  xmlFreeParserCtxt(ctx);
  TXMLDocumento d;
  // The tree outlives its parser context. Handing it to d before the checks means that each throw
  // below also frees it.
  d.doc_.reset(doc);
  if (!doc) throw EXMLError("XML inválido: " + motivo);
  if (doc->intSubset || doc->extSubset) throw EXMLError("XML inválido: declaração DTD recusada");
  if (!xmlDocGetRootElement(doc)) throw EXMLError("XML inválido: documento vazio");
  return d;
}

TXMLDocumento TXMLDocumento::Novo(const std::string& prefixo, const std::string& nome,
                                  const std::string& uri) {
  IniciaLibxml();
  TXMLDocumento d;
  d.doc_.reset(xmlNewDoc(X("1.0")));
  xmlNode* raiz = xmlNewNode(nullptr, X(nome));
  xmlDocSetRootElement(d.doc_.get(), raiz);
  // Declaring the namespace does not put the root in it; xmlSetNs does that.
  xmlSetNs(raiz, xmlNewNs(raiz, X(uri), X(prefixo)));
  return d;
}

TXMLNo TXMLDocumento::Raiz() const { return TXMLNo(xmlDocGetRootElement(doc_.get())); }

std::string TXMLDocumento::Texto() const {
  xmlChar* buffer = nullptr;
  int tamanho = 0;
  xmlDocDumpMemoryEnc(doc_.get(), &buffer, &tamanho, "UTF-8");
  std::string out(reinterpret_cast<const char*>(buffer), static_cast<size_t>(tamanho));
  // The buffer was allocated by libxml2 and has to be released with its own function, after the
  // copy.
  xmlFree(buffer);
  return out;
}

std::string TXMLNo::Nome() const { return no_ ? S(no_->name) : ""; }

std::string TXMLNo::NamespaceURI() const { return no_ && no_->ns ? S(no_->ns->href) : ""; }

std::string TXMLNo::Texto() const {
  if (!no_) return "";
  // Returns a fresh string that the caller must free; S turns a null into "".
  xmlChar* conteudo = xmlNodeGetContent(no_);
  std::string out = S(conteudo);
  xmlFree(conteudo);
  return out;
}

// Tells an attribute that is present but empty from an absent one, as Atributo returns "" for
// both.
bool TXMLNo::TemAtributo(const std::string& nome_local) const {
  if (!no_) return false;
  for (xmlAttr* a = no_->properties; a; a = a->next)
    if (S(a->name) == nome_local) return true;
  return false;
}

std::string TXMLNo::Atributo(const std::string& nome_local) const {
  if (!no_) return "";
  for (xmlAttr* a = no_->properties; a; a = a->next) {
    if (S(a->name) != nome_local) continue;
    // libxml2 keeps an attribute's value as a list of child nodes; this joins them into one new
    // string, with entities replaced.
    xmlChar* valor = xmlNodeListGetString(no_->doc, a->children, 1);
    std::string out = S(valor);
    xmlFree(valor);
    return out;
  }
  return "";
}

std::vector<TXMLNo> TXMLNo::Filhos() const {
  std::vector<TXMLNo> out;
  if (!no_) return out;
  // Blanks between elements and comments are nodes as well, so only elements are taken.
  for (xmlNode* c = no_->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) out.emplace_back(c);
  return out;
}

TXMLNo TXMLNo::Filho(const std::string& nome_local) const {
  if (!no_) return TXMLNo();
  for (xmlNode* c = no_->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && S(c->name) == nome_local) return TXMLNo(c);
  return TXMLNo();
}

std::vector<TXMLNo> TXMLNo::Descendentes(const std::string& nome_local) const {
  std::vector<TXMLNo> out;
  if (no_) JuntaDescendentes(no_, nome_local, out);
  return out;
}

TXMLNo TXMLNo::Descendente(const std::string& nome_local) const {
  return no_ ? TXMLNo(PrimeiroDescendente(no_, nome_local)) : TXMLNo();
}

_xmlNs* TXMLNo::Namespace(const std::string& prefixo) const {
  if (prefixo.empty()) return nullptr;
  // Searches this node and then its ancestors, so a prefix declared on the root serves the whole
  // tree.
  xmlNs* ns = xmlSearchNs(no_->doc, no_, X(prefixo));
  if (!ns) throw EXMLError("Prefixo XML não declarado: " + prefixo);
  return ns;
}

TXMLNo TXMLNo::Adiciona(const std::string& prefixo, const std::string& nome,
                        const std::string& texto) {
  // A new node of its own: xmlNewChild would give an unprefixed child the
  // parent's namespace, and rpc-style parts must stay unqualified.
  xmlNode* filho = xmlAddChild(no_, xmlNewDocNode(no_->doc, nullptr, X(nome), nullptr));
  if (!prefixo.empty()) xmlSetNs(filho, Namespace(prefixo));
  // Added as a raw text node: "a & b" is stored as it stands and escaped when the document is
  // written.
  if (!texto.empty()) xmlAddChild(filho, xmlNewText(X(texto)));
  return TXMLNo(filho);
}

void TXMLNo::DefineAtributo(const std::string& prefixo, const std::string& nome,
                            const std::string& valor) {
  // An attribute without a prefix belongs to no namespace, even when its element has one. Setting
  // an existing attribute replaces its value.
  if (prefixo.empty()) xmlSetProp(no_, X(nome), X(valor));
  else xmlSetNsProp(no_, Namespace(prefixo), X(nome), X(valor));
}

void TXMLNo::DeclaraNamespace(const std::string& prefixo, const std::string& uri) {
  // Makes the prefix available to this node and those below it, but leaves the node's own
  // namespace unchanged.
  xmlNewNs(no_, X(uri), X(prefixo));
}

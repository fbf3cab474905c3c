// XML reading and writing on libxml2. Reading refuses what is not well-formed
// XML, and any document with a DTD (no entity of a hostile answer is ever
// expanded, nothing is fetched from the network); elements are found by their
// local name, whatever their prefix. Writing builds a tree with namespaces and
// escapes every text and attribute value.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"

struct _xmlDoc;
struct _xmlNode;
struct _xmlNs;

// A text that is not acceptable XML; `Message` says why, in Portuguese.
class EXMLError : public Exception {
 public:
  using Exception::Exception;
};

// An element of a document (or none: operator bool is false). Valid while
// its document lives.
class TXMLNo {
 public:
  TXMLNo() = default;
  explicit TXMLNo(_xmlNode* no) : no_(no) {}
  explicit operator bool() const { return no_ != nullptr; }

  std::string Nome() const;          // local name
  std::string NamespaceURI() const;  // empty when none
  std::string Texto() const;         // all text inside, entities decoded
  // An attribute by local name (any namespace); empty when absent.
  std::string Atributo(const std::string& nome_local) const;
  bool TemAtributo(const std::string& nome_local) const;

  std::vector<TXMLNo> Filhos() const;                         // child elements, in order
  TXMLNo Filho(const std::string& nome_local) const;          // the first such child
  // Elements inside at any depth, in document order.
  std::vector<TXMLNo> Descendentes(const std::string& nome_local) const;
  TXMLNo Descendente(const std::string& nome_local) const;    // the first one

  // Writing: a child element `prefixo:nome` (prefix declared here or above;
  // empty: no namespace) with `texto` (escaped) as its content.
  TXMLNo Adiciona(const std::string& prefixo, const std::string& nome,
                  const std::string& texto = {});
  void DefineAtributo(const std::string& prefixo, const std::string& nome,
                      const std::string& valor);
  void DeclaraNamespace(const std::string& prefixo, const std::string& uri);

 private:
  _xmlNs* Namespace(const std::string& prefixo) const;
  _xmlNode* no_ = nullptr;
};

class TXMLDocumento {
 public:
  // Parses `texto`; EXMLError when it is not well-formed XML or has a DTD.
  static TXMLDocumento Le(const std::string& texto);
  // A new document whose root is `prefixo:nome`, the prefix bound to `uri`.
  static TXMLDocumento Novo(const std::string& prefixo, const std::string& nome,
                            const std::string& uri);

  TXMLNo Raiz() const;
  // The document as UTF-8 text with its declaration.
  std::string Texto() const;

 private:
  struct Libera {
    void operator()(_xmlDoc* doc) const;
  };
  std::unique_ptr<_xmlDoc, Libera> doc_;
};

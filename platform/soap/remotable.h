// The data contracts of the SOAP bindings: `TRemotable`, the base of every
// contract, and the descriptors that say what a contract, array type or
// enumeration is on the wire. A contract class stores its fields in typed
// members; its descriptor lists them in declaration order (name, type, flags,
// item name, where the member lies), and the generic code here and in the
// writer works from it: Specified flags, the freeing of what a contract owns,
// and the writing of its elements.
//
// Ownership: a contract owns the objects of its contract, dateTime and
// decimal fields and the elements of its lists of contracts, held as raw
// pointers. A setter stores the new value without freeing or copying the old
// one (that stays with whoever held it); the destructor frees, in declaration
// order, first every element of every list of contracts, then every object
// field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/variant.h"

class TRemotable;

// The type of a field or of an array's elements.
enum class TTipoCampo : uint8_t {
  String,        // std::string
  Int,           // int32_t
  Long,          // int64_t
  Short,         // int16_t
  UnsignedByte,  // uint8_t
  Double,        // double
  Boolean,       // bool
  DateTime,      // TXSDateTime*, owned
  Decimal,       // TXSDecimal*, owned
  AnyType,       // Variant
  XmlDocument,   // IXMLDocument, shared by reference count
  Enumeracao,    // int32_t ordinal (the typed accessors cast it)
  Contrato,      // TRemotable*, owned
  Lista,         // a list type (TListaContratos<T>, TListaValores<V>, TListaEnumeracao<E>)
};

// Field flags, as the run time reads them from a field's declaration.
inline constexpr uint8_t kCampoOpcional = 1;
inline constexpr uint8_t kCampoNillable = 4;
inline constexpr uint8_t kCampoReferencia = 128;

// Texto: a text value under a type name of its own.
enum class TGeneroTipo : uint8_t { Contrato, Array, Enumeracao, Texto };

// What every registered type has: its own name and its wire identity.
struct TTipoInfo {
  TGeneroTipo genero;
  const char* nome;      // the type's own name in the system (`Empresa3`)
  const char* nome_xml;  // the XML type name (`Empresa`)
  const char* uri;       // the namespace of its wire identity
};

struct TCampoInfo {
  const char* nome;  // the element's name
  TTipoCampo tipo;
  uint8_t flags;
  // The contract, array or enumeration of a field of those types; null for
  // plain types and for a contract not declared yet.
  const TTipoInfo* tipo_info;
  const char* nome_item;  // the registered item name of a list field, or null
  void* (*membro)(TRemotable&);  // where the field's storage lies
  bool Opcional() const { return (flags & kCampoOpcional) != 0; }
  bool Nillable() const { return (flags & kCampoNillable) != 0; }
};

struct TContratoInfo : TTipoInfo {
  const TCampoInfo* campos;
  size_t quantidade_campos;
  // For an element alias: the contract whose fields it has; null otherwise.
  const TContratoInfo* contrato;
  // The descriptor that lists the fields: the contract's own, or an alias's contract.
  const TContratoInfo& Declarado() const { return contrato ? *contrato : *this; }
};

struct TArrayInfo : TTipoInfo {
  TTipoCampo elemento;
  const TTipoInfo* elemento_info;  // contract or enumeration; null for plain types
};

struct TEnumInfo : TTipoInfo {
  const char* const* identificadores;  // UTF-8, in ordinal order
  size_t quantidade;
};

// The identifier of an ordinal and back, exactly as listed (case and
// accented letters included). EConvertError for an ordinal out of range.
std::string_view IdentificadorEnumeracao(const TEnumInfo& info, int32_t ordinal);
std::optional<int32_t> OrdinalEnumeracao(const TEnumInfo& info, std::string_view identificador);

// The same for a generated enumeration type, whose descriptor
// `InfoEnumeracao(E)` gives.
template <class E>
std::string_view Identificador(E valor) {
  return IdentificadorEnumeracao(InfoEnumeracao(valor), static_cast<int32_t>(valor));
}
template <class E>
std::optional<E> ValorEnumeracao(std::string_view identificador) {
  const std::optional<int32_t> ordinal = OrdinalEnumeracao(InfoEnumeracao(E{}), identificador);
  if (!ordinal) return std::nullopt;
  return static_cast<E>(*ordinal);
}

// Where the storage of member `M` of contract `C` lies, for the descriptors.
template <class C, auto M>
void* MembroContrato(TRemotable& contrato) {
  return &(static_cast<C&>(contrato).*M);
}

// The value of an XML Schema dateTime: date, time to the millisecond and an
// optional offset from UTC in minutes.
class TXSDateTime {
 public:
  TXSDateTime() = default;
  virtual ~TXSDateTime();
  // Reads "yyyy-mm-ddThh:nn:ss[.fff][Z|+hh:mm|-hh:mm]"; EConvertError otherwise.
  void XSToNative(std::string_view texto);
  // The XML Schema text, milliseconds only when not zero.
  std::string NativeToXS() const;

  int Year = 1, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
  std::optional<int> offset_minutos;  // none: local time without a zone
};

// An exact decimal number (never a binary floating point): sign, digits and
// the count of digits after the point, kept as written but for its canonical
// form (no leading zeros, no trailing fractional zeros, no "-0").
class TXSDecimal {
 public:
  TXSDecimal() = default;
  virtual ~TXSDecimal();
  // Reads "[+|-]digits[.digits]"; EConvertError otherwise.
  void XSToNative(std::string_view texto);
  std::string DecimalString() const;

 private:
  bool negativo_ = false;
  std::string digitos_ = "0";  // integer and fractional digits together
  int casas_ = 0;              // how many of them are fractional
};

// An XML document held by a contract, shared by reference count: copies share
// one document, released with the last of them.
class IXMLDocument {
 public:
  IXMLDocument() = default;
  // Parses `texto` (no DTD, nothing fetched); EXMLError when not well-formed.
  static IXMLDocument LoadFromXML(const std::string& texto);
  explicit operator bool() const { return documento_ != nullptr; }
  // The document's root element as text, without the XML declaration.
  std::string XML() const;
  long RefCount() const { return documento_.use_count(); }

 private:
  struct Documento;
  std::shared_ptr<const Documento> documento_;
};

// The list types add no data to their bases, so that the generic code reaches
// any of them through its base.

// The elements of a list of contracts, owned by the contract that holds the
// list. An empty slot holds null.
class TListaContratosBase {
 public:
  size_t size() const { return itens_.size(); }
  bool empty() const { return itens_.empty(); }
  TRemotable* Item(size_t i) const { return itens_.at(i); }
  std::vector<TRemotable*>& Itens() { return itens_; }
  const std::vector<TRemotable*>& Itens() const { return itens_; }

 protected:
  std::vector<TRemotable*> itens_;
};

template <class T>
class TListaContratos : public TListaContratosBase {
 public:
  using value_type = T*;
  TListaContratos() = default;
  TListaContratos(std::initializer_list<T*> itens) { for (T* item : itens) Add(item); }
  T* operator[](size_t i) const { return static_cast<T*>(itens_.at(i)); }
  void Add(T* item) { itens_.push_back(item); }
};

// A list of plain values: string, int, variant, or bytes (written as base64).
template <class V>
class TListaValores {
 public:
  using value_type = V;
  TListaValores() = default;
  TListaValores(std::initializer_list<V> valores) : valores_(valores) {}
  size_t size() const { return valores_.size(); }
  const V& operator[](size_t i) const { return valores_.at(i); }
  void Add(V valor) { valores_.push_back(std::move(valor)); }
  const std::vector<V>& Valores() const { return valores_; }

 private:
  std::vector<V> valores_;
};

// A list of enumeration values, held as ordinals.
class TListaOrdinais {
 public:
  size_t size() const { return ordinais_.size(); }
  const std::vector<int32_t>& Ordinais() const { return ordinais_; }

 protected:
  std::vector<int32_t> ordinais_;
};

template <class E>
class TListaEnumeracao : public TListaOrdinais {
 public:
  using value_type = E;
  TListaEnumeracao() = default;
  TListaEnumeracao(std::initializer_list<E> valores) { for (E v : valores) Add(v); }
  E operator[](size_t i) const { return static_cast<E>(ordinais_.at(i)); }
  void Add(E valor) { ordinais_.push_back(static_cast<int32_t>(valor)); }
};

// The base of every data contract. A new contract is empty with every
// Specified flag False; an optional field's setter stores the value and raises
// its flag, which nothing lowers again.
class TRemotable {
 public:
  TRemotable(const TRemotable&) = delete;
  TRemotable& operator=(const TRemotable&) = delete;
  virtual ~TRemotable();

  const TContratoInfo& Info() const { return *info_; }
  // The Specified flag of field `indice` (declaration order); False for a
  // field that is not optional.
  bool Especificado(size_t indice) const;

 protected:
  explicit TRemotable(const TContratoInfo& info);
  void Especifica(size_t indice) { especificados_[indice] = true; }
  // Frees what the contract owns, in the order above; called by the
  // destructor of every contract that owns objects.
  void LiberaPropriedades();

 private:
  const TContratoInfo* info_;
  std::vector<bool> especificados_;
};

// Tests watch the order in which contracts are destroyed: the observer, when
// set, hears of each contract as its base destructor runs, that is after
// everything it owned has been freed.
using TObservadorDestruicao = void (*)(const TRemotable& contrato);
void DefineObservadorDestruicao(TObservadorDestruicao observador);

// The model of a binding's declaration files: the contracts, array types and
// enumerations of a SOAP service, each under its wire identity, as the
// declaration lines give them.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace soapgen {

// A fault in a declaration file, with the place where it was found.
class DeclarationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Place {
  std::string file;
  int line = 0;
  std::string Text() const { return file + ":" + std::to_string(line); }
};

// A namespace as written: a dotted data-contract name, or a role
// ("arrays", "service", "message") that the binding's header gives a URI.
struct Namespace {
  std::string dotted;  // data-contract namespace; empty for a role
  std::string role;
};

// A field's or an array element's type: a type word ("string", "int", ...,
// "anyType", "xmlDocument") or the name of a declared type.
struct TypeRef {
  std::string word;
  std::string name;
};

struct Field {
  std::string name;
  TypeRef type;
  std::string item;  // registered item name of a list field
  bool optional = false, nillable = false, reference = false;
};

enum class Kind { Contract, Array, Enumeration };

struct TypeDecl {
  Kind kind = Kind::Contract;
  std::string name, xml_name;
  Namespace ns;
  Place place;
  std::string group;
  std::vector<Field> fields;         // contract
  TypeRef element;                   // array
  std::vector<std::string> values;   // enumeration, UTF-8 as listed
};

// A group of declarations with the counts it must hold.
struct Group {
  std::string title;
  Place place;
  std::map<Kind, int> expected;
};

// One entry of a prescribed registration order: a type, or the element alias
// of a contract listed on its own.
struct OrderEntry {
  std::string name;
  bool alias = false;
  Place place;
};

struct Binding {
  std::string name;  // the C++ namespace of the generated code
  std::string include;  // its generated header, as included
  // The bindings whose types this one names (`uses`), by name as written and
  // once read; their types are not declared again.
  std::vector<std::string> uses;
  std::vector<const Binding*> used;
  std::vector<OrderEntry> order;  // empty: no prescribed registration order
  bool item_names_last = false;   // item names after every type, not with their contracts
  std::map<std::string, std::string> namespaces;  // role -> URI ("contracts" is the base)
  std::vector<TypeDecl> types;                     // in declaration order
  std::vector<Group> groups;
  // Contracts listed in the type index: what a field or array may name before
  // its declaration is transcribed (a pending contract).
  std::map<std::string, Place> index;
  std::map<Kind, int> expected;                   // the binding's totals
  int expected_values = -1;                       // enumeration values in all
};

// Reads the declaration files in order into one binding.
Binding ReadBinding(const std::vector<std::string>& files);

// A type a binding may name, with the binding that declares it.
struct VisibleType {
  const TypeDecl* type;
  const Binding* owner;
};
// The types of the bindings that `binding` uses (each binding once, those it
// uses before it), then its own, each in declaration order.
std::vector<VisibleType> VisibleTypes(const Binding& binding);
// Every binding `binding` uses, directly or not, each once, before those that
// use it; `binding` itself last.
std::vector<const Binding*> BindingsInUse(const Binding& binding);
// Checks references, identities, naming rules and counts; throws
// DeclarationError naming every fault found.
void Validate(const Binding& binding);
// Writes the binding's header and source.
void Emit(const Binding& binding, const std::string& header_path, const std::string& source_path,
          const std::string& include_name);

// The C++ name of an enumeration value: its accented letters made plain.
std::string AsciiName(const std::string& value);
// The URI of a namespace in a binding.
std::string NamespaceUri(const Binding& binding, const Namespace& ns);

}  // namespace soapgen

// The model of a binding's declaration files: the service interfaces with
// their operations, and the contracts, array types and enumerations of a SOAP
// service, each under its wire identity, as the declaration lines give them.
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

// A namespace as written: a dotted data-contract name, a role ("arrays",
// "service", "message") that the binding's header gives a URI, or a URI.
struct Namespace {
  std::string dotted;  // data-contract namespace; empty for a role or a URI
  std::string role;
  std::string uri;  // a namespace written as a quoted URI
  bool Empty() const { return dotted.empty() && role.empty() && uri.empty(); }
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

// A text type is a string under a type name of its own.
enum class Kind { Contract, Array, Enumeration, Text };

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

// Which contracts have an element alias: every one, only those whose name
// differs from their XML name, or none.
enum class AliasRule { All, Renamed, None };

// One entry of a prescribed registration order: a type, or the element alias
// of a contract listed on its own.
struct OrderEntry {
  std::string name;
  bool alias = false;
  Place place;
};

enum class Direction { In, InOut, Out };

// An operation's parameter as its line gives it: the option in brackets (a
// namespace and, for a list, the item name) is what a registration passes.
struct Parameter {
  std::string name;
  TypeRef type;
  Namespace ns;  // empty: no option
  std::string item;
  Direction direction = Direction::In;
};

struct Operation {
  int number = 0;
  std::string name;
  std::vector<Parameter> parameters;
  TypeRef result;  // both empty: "nothing"
  std::string return_element;  // empty: none named
  Namespace result_ns;         // empty: no option
  Place place;
};

// A parameter registered by name, whatever its kind's rule says.
struct NamedParameter {
  std::string operation, parameter;
  int xml_options = 0;
  Place place;
};

struct Interface {
  std::string name, guid;
  Namespace ns;
  std::string encoding;
  bool has_action = false;
  Namespace action_ns;  // empty: the action is the text alone
  std::string action;
  bool document = false;
  bool methods_registered = false;
  std::map<std::string, int> parameter_kinds;  // kind word -> XMLOptions
  std::vector<NamedParameter> named_parameters;
  std::vector<Operation> operations;
  int expected_operations = -1;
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
  AliasRule aliases = AliasRule::All;
  bool free_array_names = false;  // arrays need not be named "ArrayOf" + element
  std::map<std::string, std::string> namespaces;  // role -> URI ("contracts" is the base)
  std::vector<Interface> interfaces;               // in declaration order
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

// Whether a type of the binding has an element alias, by its alias rule.
bool HasAlias(const Binding& binding, const TypeDecl& type);
// The C++ name of an enumeration value: its accented letters made plain.
std::string AsciiName(const std::string& value);
// The type `name` a binding may name (its own or a used binding's); null when none.
const TypeDecl* FindType(const Binding& binding, const std::string& name);
// The kind by which a parameter of `type` is registered: "contract", "list",
// "stream" (a list of bytes), "enumeration", or the type word.
std::string ParameterKind(const Binding& binding, const TypeRef& type);
// The URI of a namespace in a binding.
std::string NamespaceUri(const Binding& binding, const Namespace& ns);

}  // namespace soapgen

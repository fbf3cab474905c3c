// Checks of a binding before any code is written: every name a field or an
// array uses is declared (or indexed as a contract still to be declared),
// names and wire identities are unique, array names follow their elements,
// enumeration values have distinct C++ names, and the counts hold. For the
// interfaces: operations numbered from 1 in order, every type they name
// declared, every namespace option the namespace its type is registered
// under, and the registration rules naming what exists.
#include <cctype>
#include <set>

#include "declarations.h"

namespace soapgen {

namespace {

// The plural words are chosen to fit the messages they end up in, such as "holds 2 contracts, not
// 3" and "a list of arrays".
const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Contract: return "contracts";
    case Kind::Array: return "arrays";
    case Kind::Enumeration: return "enumerations";
    case Kind::Text: return "texts";
  }
  // Reached only by a value outside the four enumerators; it keeps a return on every path.
  return "";
}

// Compares ASCII ranges directly, so the locale has no say and any byte of a non-ASCII UTF-8
// letter fails. Keywords pass here; IsFreeName is the stricter test.
bool IsIdentifier(const std::string& name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  return true;
}

// A name that can stand as a C++ parameter or function: no keyword.
bool IsFreeName(const std::string& name) {
  static const std::set<std::string> kKeywords = {
      "auto",     "bool",   "break",    "case",     "char",     "class",    "const",
      "continue", "default", "delete",  "do",       "double",   "else",     "enum",
      "explicit", "export", "extern",   "false",    "float",    "for",      "friend",
      "goto",     "if",     "inline",   "int",      "long",     "mutable",  "namespace",
      "new",      "operator", "private", "protected", "public", "register", "return",
      "short",    "signed", "sizeof",   "static",   "struct",   "switch",   "template",
      "this",     "throw",  "true",     "try",      "typedef",  "typename", "union",
      "unsigned", "using",  "virtual",  "void",     "volatile", "while"};
  return IsIdentifier(name) && !kKeywords.count(name);
}

class Checker {
 public:
  // Indexes the binding's own types together with those of the bindings it uses. emplace keeps the
  // first of two equal names, so a duplicate goes unnoticed here and is reported by Run, which
  // keeps its own map of names.
  explicit Checker(const Binding& binding) : binding_(binding) {
    for (const VisibleType& visible : VisibleTypes(binding))
      by_name_.emplace(visible.type->name, visible);
  }

  // Faults are collected, not thrown one by one: each check appends to errors_ and carries on, and
  // a single exception at the end carries the whole list.
  void Run() {
    // The types of the bindings used hold their names and wire identities.
    std::map<std::string, const Binding*> names;
    // A wire identity is the pair of namespace URI and XML name. The URI is worked out with the
    // binding that owns the type, since a namespace is resolved through its binding.
    std::map<std::pair<std::string, std::string>, const Binding*> identities;
    for (const VisibleType& visible : VisibleTypes(binding_)) {
      // Own types are left out here because the loop below inserts them one at a time; entered
      // now, each would collide with itself.
      if (visible.owner == &binding_) continue;
      names.emplace(visible.type->name, visible.owner);
      identities.emplace(std::pair(NamespaceUri(*visible.owner, visible.type->ns),
                                   visible.type->xml_name),
                         visible.owner);
    }
    std::map<std::string, std::map<Kind, int>> in_group;
    std::map<Kind, int> totals;
    int values = 0;
    for (const TypeDecl& type : binding_.types) {
      const std::string at = type.place.Text() + ": " + type.name + ": ";
      if (!IsIdentifier(type.name)) Error(at + "not a C++ name");
      // When the name is taken, emplace leaves the earlier entry alone, so it->second is the
      // binding that holds the name and By can mention it.
      if (auto [it, fresh] = names.emplace(type.name, &binding_); !fresh)
        Error(at + "declared twice" + By(it->second));
      // Separate from the name check: types A and B with different C++ names still clash if both
      // have the XML name "Order" in the same namespace.
      if (auto [it, fresh] = identities.emplace(
              std::pair(NamespaceUri(binding_, type.ns), type.xml_name), &binding_);
          !fresh)
        Error(at + "wire identity declared twice" + By(it->second));
      // An empty index switches this check off. Arrays are exempt from being listed in it.
      if (!binding_.index.empty() && type.kind != Kind::Array && !binding_.index.count(type.name))
        Error(at + "missing from the type index");
      ++in_group[type.group][type.kind];
      ++totals[type.kind];
      if (type.kind == Kind::Enumeration) {
        // Counts values as listed, repeats included; the sum is compared with expected_values
        // after the loop.
        values += static_cast<int>(type.values.size());
        CheckEnumeration(type, at);
      } else if (type.kind == Kind::Array) {
        CheckArray(type, at);
      } else if (type.kind == Kind::Contract) {
        CheckContract(type, at);
      }
    }
    // Only kinds with an expected count are compared. operator[] yields 0 for a group or kind that
    // no type belongs to, so an expected 3 with nothing declared reports "holds 0 contracts, not
    // 3".
    for (const Group& group : binding_.groups)
      for (auto [kind, count] : group.expected)
        if (in_group[group.title][kind] != count)
          Error(group.place.Text() + ": group \"" + group.title + "\" holds " +
                std::to_string(in_group[group.title][kind]) + " " + KindName(kind) + ", not " +
                std::to_string(count));
    for (auto [kind, count] : binding_.expected)
      if (totals[kind] != count)
        Error("binding " + binding_.name + " declares " + std::to_string(totals[kind]) + " " +
              KindName(kind) + ", not " + std::to_string(count));
    for (const Interface& interface : binding_.interfaces) CheckInterface(interface);
    // A negative expected_values means no count was prescribed, while 0 is a real expectation.
    if (binding_.expected_values >= 0 && values != binding_.expected_values)
      Error("binding " + binding_.name + " lists " + std::to_string(values) +
            " enumeration values, not " + std::to_string(binding_.expected_values));
    CheckOrder();
    // Must stay after the last check, or faults found later would be lost.
    if (!errors_.empty()) throw DeclarationError(errors_);
  }

 private:
  // Does not stop the caller, so code after a call must still cope with the faulty input.
  void Error(const std::string& text) { errors_ += text + "\n"; }

  std::string By(const Binding* owner) const {
    return owner == &binding_ ? std::string() : " (by binding " + owner->name + ")";
  }

  // The declared type `name`, or null when it is a contract of the index
  // still to be declared; an error when it is neither.
  const TypeDecl* Resolve(const std::string& name, const std::string& at) {
    // Null therefore has two meanings, and only the unknown name has been reported. Callers that
    // cannot accept a contract still to come test the index themselves and add their own error.
    auto it = by_name_.find(name);
    if (it != by_name_.end()) return it->second.type;
    if (!binding_.index.count(name)) Error(at + "unknown type " + name);
    return nullptr;
  }

  void CheckEnumeration(const TypeDecl& type, const std::string& at) {
    // Two sets, because values that differ as text can meet once accents are dropped: "ação" and
    // "acao" both become acao, which would give two enumerators of one name.
    std::set<std::string> seen, ascii;
    for (const std::string& value : type.values) {
      if (!seen.insert(value).second) Error(at + "value " + value + " twice");
      const std::string name = AsciiName(value);
      if (!IsIdentifier(name)) Error(at + "value " + value + " has no C++ name");
      else if (!ascii.insert(name).second) Error(at + "two values named " + name + " in C++");
    }
  }

  // Works out the element's XML name, namespace and owning binding first, then holds the array's
  // own name and namespace against them.
  void CheckArray(const TypeDecl& type, const std::string& at) {
    std::string element_xml;
    Namespace element_ns;
    const Binding* element_owner = &binding_;
    if (!type.element.word.empty()) {
      static const std::set<std::string> kPlain = {"string", "int", "anyType", "unsignedByte"};
      if (!kPlain.count(type.element.word)) Error(at + "no list of " + type.element.word);
      if (type.element.word == "unsignedByte") return;  // a byte stream: no naming rule
      element_xml = type.element.word;
      // Lists of plain types belong to the "arrays" namespace of this binding, as element_owner
      // still points to it.
      element_ns.role = "arrays";
    } else if (const TypeDecl* element = Resolve(type.element.name, at)) {
      if (element->kind == Kind::Array || element->kind == Kind::Text)
        Error(at + "a list of " + KindName(element->kind));
      element_xml = element->xml_name;
      element_ns = element->ns;
      // at() cannot throw here: Resolve found the element in by_name_, which is keyed by the
      // type's name. The owner matters because an element from a used binding has its namespace
      // resolved there.
      element_owner = by_name_.at(element->name).owner;
    } else {
      return;  // a contract still to be declared: checked when it is
    }
    // With an element whose XML name is "Order" the array must be "ArrayOfOrder". free_array_names
    // lifts this rule only; the namespace rule below still applies.
    if (!binding_.free_array_names && type.xml_name != "ArrayOf" + element_xml)
      Error(at + "XML name should be ArrayOf" + element_xml);
    // Compares the resolved URIs, since the two namespaces may come from different bindings.
    if (NamespaceUri(binding_, type.ns) != NamespaceUri(*element_owner, element_ns))
      Error(at + "not in the namespace of its element type");
  }

  // A prescribed order names declared types, each once, every own type among
  // them, and a contract's alias on its own only after the contract.
  void CheckOrder() {
    if (binding_.order.empty()) return;
    // Kept apart because a contract may rightly appear twice, once as itself and once as its
    // alias.
    std::set<std::string> listed, aliases;
    for (const OrderEntry& entry : binding_.order) {
      const std::string at = entry.place.Text() + ": order: " + entry.name + ": ";
      auto it = by_name_.find(entry.name);
      if (it == by_name_.end()) {
        Error(at + "unknown type");
      } else if (entry.alias) {
        // The tests form a chain, so an entry reports only its first fault. HasAlias is asked with
        // the owner's binding, whose alias rule governs the type.
        if (it->second.type->kind != Kind::Contract) Error(at + "an alias of no contract");
        else if (!HasAlias(*it->second.owner, *it->second.type)) Error(at + "no alias");
        else if (!listed.count(entry.name)) Error(at + "alias before its contract");
        else if (!aliases.insert(entry.name).second) Error(at + "alias listed twice");
      } else if (!listed.insert(entry.name).second) {
        Error(at + "listed twice");
      }
    }
    // Only own types have to be listed; types of used bindings may appear in the order but need
    // not.
    for (const TypeDecl& type : binding_.types)
      if (!listed.count(type.name))
        Error(type.place.Text() + ": " + type.name + ": missing from the registration order");
  }

  // The item name a list of `array` registers: its element type's XML name
  // (the field's own when the element is a contract still to be declared).
  std::string ItemName(const TypeDecl& array) const {
    // An empty result means the item name is not known yet, and callers then skip the comparison.
    if (!array.element.word.empty()) return array.element.word;
    auto it = by_name_.find(array.element.name);
    return it == by_name_.end() ? std::string() : it->second.type->xml_name;
  }

  void CheckContract(const TypeDecl& type, const std::string& at) {
    std::set<std::string> fields;
    for (const Field& field : type.fields) {
      const std::string where = at + field.name + ": ";
      if (!IsIdentifier(field.name)) Error(where + "not a C++ name");
      if (!fields.insert(field.name).second) Error(where + "declared twice");
      // An empty type name marks a built-in type, which has nothing to resolve.
      const TypeDecl* target = field.type.name.empty() ? nullptr : Resolve(field.type.name, where);
      // Resolve lets a contract of the index pass silently, but a field needs the declaration.
      // Testing the index again keeps an unknown name from being reported twice.
      if (!field.type.name.empty() && !target && binding_.index.count(field.type.name))
        Error(where + "a contract field needs its contract declared");
      if (target && target->kind == Kind::Text) Error(where + "a field of a text type");
      // Once this test fails for a non-empty item, target is known to be an array, which is why
      // the branch below may dereference it.
      if (!field.item.empty() && (!target || target->kind != Kind::Array))
        Error(where + "an item name on a field that is no list");
      else if (!field.item.empty() && !ItemName(*target).empty() &&
               field.item != ItemName(*target))
        Error(where + "item name should be " + ItemName(*target));
    }
  }

  // Accepts the bare form without braces: 32 hexadecimal digits in groups of 8, 4, 4, 4 and 12
  // with four hyphens, 36 characters in all.
  bool IsGuid(const std::string& guid) {
    static const int kGroups[] = {8, 4, 4, 4, 12};
    size_t pos = 0;
    for (int length : kGroups) {
      // pos is 0 only before the first group, so a hyphen is required, and stepped over, before
      // each of the other four.
      if (pos > 0 && (pos >= guid.size() || guid[pos++] != '-')) return false;
      for (int i = 0; i < length; ++i, ++pos)
        if (pos >= guid.size() || !std::isxdigit(static_cast<unsigned char>(guid[pos])))
          return false;
    }
    // Rejects anything left over after the last group.
    return pos == guid.size();
  }

  // A type an operation names: declared here, not a contract still to come.
  const TypeDecl* Used(const TypeRef& type, const std::string& at) {
    if (type.name.empty()) return nullptr;
    const TypeDecl* decl = Resolve(type.name, at);
    if (!decl && binding_.index.count(type.name)) Error(at + "needs " + type.name + " declared");
    return decl;
  }

  // A namespace option names the namespace its type is registered under,
  // and a list parameter's option its item name (a result's names none).
  void CheckOption(const TypeRef& type, const Namespace& ns, const std::string& item,
                   const std::string& at, bool result = false) {
    // Resolved before the option is looked at, so an undeclared type is reported even when no
    // namespace is given.
    const TypeDecl* decl = Used(type, at);
    if (ns.Empty()) {
      if (!item.empty()) Error(at + "an item name without a namespace");
      return;
    }
    // Without a declaration the type is either built in, where an option is an error, or a name
    // that Used has already dealt with.
    if (!decl) {
      if (type.name.empty()) Error(at + "a namespace option on a " + type.word);
      return;
    }
    if (NamespaceUri(binding_, ns) != NamespaceUri(*by_name_.at(decl->name).owner, decl->ns))
      Error(at + "option namespace is not the one " + decl->name + " is registered under");
    // Byte arrays are streams and have no items, so they fall to the branch below with results and
    // non-lists, where any item name is an error.
    if (decl->kind == Kind::Array && decl->element.word != "unsignedByte" && !result) {
      if (item.empty()) Error(at + "a list's option names its item");
      else if (!ItemName(*decl).empty() && item != ItemName(*decl))
        Error(at + "item name should be " + ItemName(*decl));
    } else if (!item.empty()) {
      Error(at + "an item name on a parameter that is no list");
    }
  }

  void CheckInterface(const Interface& interface) {
    const std::string at = interface.place.Text() + ": " + interface.name + ": ";
    if (!IsIdentifier(interface.name)) Error(at + "not a C++ name");
    // by_name_ also covers the bindings used, so an interface may not share a name with their
    // types either.
    if (by_name_.count(interface.name)) Error(at + "also the name of a type");
    if (!IsGuid(interface.guid)) Error(at + "GUID {" + interface.guid + "} malformed");
    static const std::set<std::string> kKinds = {
        "contract", "list",    "stream",   "enumeration", "string", "int",
        "long",     "short",   "unsignedByte", "double",  "boolean", "dateTime",
        "decimal",  "anyType", "xmlDocument"};
    // The keys are compared with what ParameterKind returns, so a new kind there needs an entry in
    // this set too.
    for (const auto& [kind, options] : interface.parameter_kinds)
      if (!kKinds.count(kind)) Error(at + "unknown parameter kind \"" + kind + "\"");
    if (!interface.methods_registered &&
        (!interface.parameter_kinds.empty() || !interface.named_parameters.empty()))
      Error(at + "parameters registered, but no methods");
    if (interface.expected_operations >= 0 &&
        static_cast<int>(interface.operations.size()) != interface.expected_operations)
      Error(at + "declares " + std::to_string(interface.operations.size()) +
            " operations, not " + std::to_string(interface.expected_operations));
    std::set<std::string> operations;
    int number = 0;
    for (const Operation& operation : interface.operations) {
      const std::string where = operation.place.Text() + ": " + operation.name + ": ";
      // The expected number advances whatever was found: with 1, 2, 4, 4 the third operation is
      // reported as "numbered 4, not 3" and the fourth passes.
      if (operation.number != ++number)
        Error(where + "numbered " + std::to_string(operation.number) + ", not " +
              std::to_string(number));
      if (!IsFreeName(operation.name)) Error(where + "not a C++ name");
      // Overloads are not allowed; a name may occur once per interface, whatever its parameters.
      if (!operations.insert(operation.name).second) Error(where + "declared twice");
      std::set<std::string> parameters;
      for (const Parameter& parameter : operation.parameters) {
        const std::string p = where + parameter.name + ": ";
        if (!IsFreeName(parameter.name)) Error(p + "not a C++ name");
        if (!parameters.insert(parameter.name).second) Error(p + "declared twice");
        CheckOption(parameter.type, parameter.ns, parameter.item, p);
      }
      CheckOption(operation.result, operation.result_ns, "", where + "result: ", true);
      if (interface.methods_registered && operation.return_element.empty())
        Error(where + "methods are registered, but no return element is named");
    }
    for (const NamedParameter& named : interface.named_parameters) {
      const std::string where = named.place.Text() + ": " + named.operation + "." +
                                named.parameter + ": ";
      // Stays null if either the operation or the parameter is missing; both cases give the same
      // message.
      const Parameter* found = nullptr;
      for (const Operation& operation : interface.operations)
        if (operation.name == named.operation)
          for (const Parameter& parameter : operation.parameters)
            if (parameter.name == named.parameter) found = &parameter;
      // A kind's registration already covers its parameters, so naming one singly is for kinds
      // left out of parameter_kinds. For example, a list parameter may not be named if "list" is
      // registered.
      if (!found) Error(where + "no such parameter");
      else if (interface.parameter_kinds.count(ParameterKind(binding_, found->type)))
        Error(where + "its kind is registered already");
    }
  }

  // Held by reference, so the binding must outlive the checker.
  const Binding& binding_;
  std::map<std::string, VisibleType> by_name_;
  // One line per fault; still empty at the end of Run means the binding passed.
  std::string errors_;
};

}  // namespace

// Replaces the two-byte UTF-8 letters of the table by one ASCII letter each and copies the rest,
// so "ação" becomes "acao". The result need not be an identifier; CheckEnumeration tests that.
std::string AsciiName(const std::string& value) {
  static const std::pair<const char*, char> kLetters[] = {
      {"\xC3\xA1", 'a'}, {"\xC3\xA0", 'a'}, {"\xC3\xA2", 'a'}, {"\xC3\xA3", 'a'},
      {"\xC3\xA9", 'e'}, {"\xC3\xAA", 'e'}, {"\xC3\xAD", 'i'}, {"\xC3\xB3", 'o'},
      {"\xC3\xB4", 'o'}, {"\xC3\xB5", 'o'}, {"\xC3\xBA", 'u'}, {"\xC3\xBC", 'u'},
      {"\xC3\xA7", 'c'}, {"\xC3\x81", 'A'}, {"\xC3\x89", 'E'}, {"\xC3\x93", 'O'},
      {"\xC3\x87", 'C'}, {"\xC3\x83", 'A'}, {"\xC3\x95", 'O'}, {"\xC3\x9A", 'U'},
  };
  std::string name;
  for (size_t i = 0; i < value.size();) {
    bool replaced = false;
    for (auto [utf8, ascii] : kLetters)
      if (value.compare(i, 2, utf8) == 0) {
        name += ascii;
        // Steps over both bytes of the letter. At the last byte of the text compare sees a single
        // byte, which cannot equal a two-byte entry.
        i += 2;
        replaced = true;
        break;
      }
    // Letters outside the table keep their bytes, so a value with "ñ" is later refused by
    // IsIdentifier rather than silently altered.
    if (!replaced) name += value[i++];
  }
  return name;
}

// Returns normally when every check passes, otherwise throws one DeclarationError holding all the
// messages.
void Validate(const Binding& binding) { Checker(binding).Run(); }

// Searches the used bindings as well and returns the first match, the same choice Checker makes
// for by_name_. Null means not declared.
const TypeDecl* FindType(const Binding& binding, const std::string& name) {
  for (const VisibleType& visible : VisibleTypes(binding))
    if (visible.type->name == name) return visible.type;
  return nullptr;
}

// Pass the binding that declares the type, since the rule is read from it. Under Renamed, a
// contract Order with XML name "OrderData" has an alias, and one whose two names agree has none.
bool HasAlias(const Binding& binding, const TypeDecl& type) {
  if (type.kind != Kind::Contract) return false;
  switch (binding.aliases) {
    case AliasRule::All: return true;
    case AliasRule::Renamed: return type.name != type.xml_name;
    case AliasRule::None: return false;
  }
  return false;
}

std::string ParameterKind(const Binding& binding, const TypeRef& type) {
  if (!type.word.empty()) return type.word;
  const TypeDecl* decl = FindType(binding, type.name);
  // An undeclared name counts as a contract, in line with Resolve, which takes such a name for a
  // contract of the index still to come.
  if (!decl || decl->kind == Kind::Contract) return "contract";
  if (decl->kind == Kind::Enumeration) return "enumeration";
  if (decl->kind == Kind::Text) return "string";  // a text of its own type
  // Only arrays get this far: one of unsignedByte is a stream, any other a list.
  return decl->element.word == "unsignedByte" ? "stream" : "list";
}

}  // namespace soapgen

// Reading the declaration files. A file holds, one per line:
//   # a comment
//   binding <name>
//   namespace <role> "<uri>"          (role: contracts, arrays, service, message)
//   expect <enumerations|arrays|contracts|texts|values> <count>
//   group "<title>" [<enumerations|arrays|contracts|texts> <count>]...
//   index "<title>": `Name`, `Name`, ...
//   uses <binding>                    (its types are named here, not declared again)
//   order `Name`, alias `Name`, ...   (the registration order; lines append)
//   item names last                   (registered after every type)
//   aliases <all|renamed|none>        (which contracts have an element alias)
//   array names free                  (arrays need not be "ArrayOf" + element)
//   - `Name` — wire `XmlName` in <namespace>: <body>.
// where <namespace> is a dotted name in backticks, "the serialization-arrays
// namespace", "the service namespace", "the message namespace" or a quoted
// URI, and <body> is "list of <type>" (an array), `Value`, `Value`, ... (an
// enumeration), "text (wide string)" (a text type: a string under a type
// name of its own) or fields separated by semicolons, each
//   `Name` <type> [item `Item`] <flags>
// with <type> a type word (string, int, long, short, unsignedByte, double,
// boolean, dateTime, decimal, anyType (variant), XML document) or a type's
// name in backticks, and <flags> among opt, nil, ref, req.
//
// A binding that uses another names that binding's types as its own; each
// type exists once, in the binding that declares it, and a namespace role
// without a URI of its own is the used binding's. An `order` entry registers
// a type: an array or enumeration by itself, a contract directly followed by
// its item names and, unless its alias is listed on its own (`alias`), its
// element alias. A binding with `order` lines registers exactly those; one
// without registers the types its operations reach through their parameters,
// results, contract fields and list elements (its own and those of the
// bindings it uses), or, when it has no operations, all its own.
//
// Element aliases: by default every contract has one; "aliases renamed"
// gives one only to the contracts whose name differs from their XML name
// (named, like every alias, by that XML name where it is free, so registered
// without an external name); "aliases none" gives none.
//
// A service interface and its operations:
//   interface `Name` {GUID} in <namespace>
//   encoding "<text>"                  (the WSDL encoding)
//   action [<namespace> +] "<text>"    (the default SOAPAction; none: not registered)
//   document                           (document/literal; absent: rpc/encoded)
//   methods registered                 (absent: no method nor parameter is registered)
//   parameters <kind> <XMLOptions>     (kind: contract, list, stream, enumeration, or a
//                                       type word; a kind without a line is not registered)
//   parameter `Operation` `parameter` <XMLOptions>
//   expect operations <count>
//   N. `Operation`(<parameter>, ...) -> <result> [(return element `Name`)] [[ns <namespace>]]
// The lines after an interface belong to it, up to the next interface. A
// parameter is `name` <type> [[ns[:] <namespace> [of `Type`][, item `Item`]]] [in-out|out];
// a result is <type> or "nothing". The option in brackets is what a
// registered parameter passes; the namespace after a result, what the result
// passes.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <string_view>

#include "declarations.h"

namespace soapgen {

namespace {

const char* const kDash = "\xE2\x80\x94";  // the em dash of the lines

class Line {
 public:
  Line(std::string text, Place place) : text_(std::move(text)), place_(std::move(place)) {}

  [[noreturn]] void Fail(const std::string& what) const {
    throw DeclarationError(place_.Text() + ": " + what + " (at \"" + text_.substr(pos_, 40) +
                           "\")");
  }
  void SkipSpaces() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  bool AtEnd() {
    SkipSpaces();
    return pos_ >= text_.size();
  }
  bool Accept(const std::string& word) {
    SkipSpaces();
    if (text_.compare(pos_, word.size(), word) != 0) return false;
    pos_ += word.size();
    return true;
  }
  void Expect(const std::string& word) {
    if (!Accept(word)) Fail("expected \"" + word + "\"");
  }
  bool Peek(char c) {
    SkipSpaces();
    return pos_ < text_.size() && text_[pos_] == c;
  }
  std::string Delimited(char open, char close) {
    SkipSpaces();
    if (pos_ >= text_.size() || text_[pos_] != open) Fail(std::string("expected ") + open);
    const size_t end = text_.find(close, pos_ + 1);
    if (end == std::string::npos) Fail(std::string("missing ") + close);
    std::string inside = text_.substr(pos_ + 1, end - pos_ - 1);
    pos_ = end + 1;
    if (inside.empty()) Fail("empty name");
    return inside;
  }
  std::string Quoted() { return Delimited('"', '"'); }
  // A quoted text that may be empty.
  std::string Text() {
    SkipSpaces();
    if (pos_ >= text_.size() || text_[pos_] != '"') Fail("expected \"");
    const size_t end = text_.find('"', pos_ + 1);
    if (end == std::string::npos) Fail("missing \"");
    std::string inside = text_.substr(pos_ + 1, end - pos_ - 1);
    pos_ = end + 1;
    return inside;
  }
  std::string Ticked() { return Delimited('`', '`'); }
  std::string Word() {
    SkipSpaces();
    const size_t start = pos_;
    while (pos_ < text_.size() && std::string_view(" ;,:.").find(text_[pos_]) == std::string::npos)
      ++pos_;
    if (start == pos_) Fail("expected a word");
    return text_.substr(start, pos_ - start);
  }
  int Number() {
    const std::string word = Word();
    for (char c : word)
      if (c < '0' || c > '9') Fail("expected a count");
    return std::stoi(word);
  }
  const Place& Where() const { return place_; }

 private:
  std::string text_;
  Place place_;
  size_t pos_ = 0;
};

Kind KindWord(Line& line) {
  const std::string word = line.Word();
  if (word == "enumerations") return Kind::Enumeration;
  if (word == "arrays") return Kind::Array;
  if (word == "contracts") return Kind::Contract;
  if (word == "texts") return Kind::Text;
  line.Fail("unknown kind \"" + word + "\"");
}

Namespace ReadNamespace(Line& line) {
  Namespace ns;
  if (line.Peek('`')) {
    ns.dotted = line.Ticked();
  } else if (line.Peek('"')) {
    ns.uri = line.Quoted();
  } else if (line.Accept("the serialization-arrays namespace")) {
    ns.role = "arrays";
  } else if (line.Accept("the default service namespace") || line.Accept("the service namespace")) {
    ns.role = "service";
  } else if (line.Accept("the message namespace")) {
    ns.role = "message";
  } else {
    line.Fail("expected a namespace");
  }
  return ns;
}

TypeRef ReadType(Line& line) {
  TypeRef type;
  if (line.Peek('`')) {
    type.name = line.Ticked();
    return type;
  }
  // Longest first: "anyType (variant)" before "anyType".
  static const std::pair<const char*, const char*> kWords[] = {
      {"anyType (variant)", "anyType"}, {"XML document", "xmlDocument"},
      {"unsignedByte", "unsignedByte"}, {"dateTime", "dateTime"},
      {"decimal", "decimal"},           {"boolean", "boolean"},
      {"string", "string"},             {"double", "double"},
      {"short", "short"},               {"long", "long"},
      {"int", "int"},                   {"anyType", "anyType"},
  };
  for (auto [written, word] : kWords)
    if (line.Accept(written)) {
      type.word = word;
      return type;
    }
  line.Fail("unknown type");
}

Field ReadField(Line& line) {
  Field field;
  field.name = line.Ticked();
  field.type = ReadType(line);
  if (line.Accept("[item")) {
    field.item = line.Ticked();
    line.Expect("]");
  }
  bool required = false;
  while (!line.AtEnd() && !line.Peek(';') && !line.Peek('.')) {
    const std::string flag = line.Word();
    bool& set = flag == "opt"   ? field.optional
                : flag == "nil" ? field.nillable
                : flag == "ref" ? field.reference
                : flag == "req" ? required
                                : (line.Fail("unknown flag \"" + flag + "\""), required);
    if (set) line.Fail("flag \"" + flag + "\" twice");
    set = true;
  }
  if (required == (field.optional || field.nillable || field.reference))
    line.Fail("a field is either req or has other flags");
  return field;
}

TypeDecl ReadType(Line& line, const std::string& group) {
  TypeDecl type;
  type.place = line.Where();
  type.group = group;
  line.Expect("- ");
  type.name = line.Ticked();
  line.Expect(kDash);
  line.Expect("wire");
  type.xml_name = line.Ticked();
  line.Expect("in");
  type.ns = ReadNamespace(line);
  line.Expect(":");
  if (line.Accept("list of")) {
    type.kind = Kind::Array;
    type.element = ReadType(line);
  } else if (line.Accept("text (wide string)")) {
    type.kind = Kind::Text;
  } else {
    // An enumeration's values are single names; a contract's fields have types.
    Line probe = line;
    probe.Ticked();
    if (probe.Peek(',') || probe.Peek('.')) {
      type.kind = Kind::Enumeration;
      do type.values.push_back(line.Ticked());
      while (line.Accept(","));
    } else {
      type.kind = Kind::Contract;
      do type.fields.push_back(ReadField(line));
      while (line.Accept(";"));
    }
  }
  line.Expect(".");
  if (!line.AtEnd()) line.Fail("text after the end of the line");
  return type;
}


// `name` <type> [[ns[:] <namespace> [of `Type`][, item `Item`]]] [in-out|out]
Parameter ReadParameter(Line& line) {
  Parameter parameter;
  parameter.name = line.Ticked();
  parameter.type = ReadType(line);
  if (line.Accept("[")) {
    line.Expect("ns");
    line.Accept(":");
    parameter.ns = ReadNamespace(line);
    if (line.Accept("of")) {
      const std::string of = line.Ticked();
      if (of != parameter.type.name) line.Fail("the namespace of another type");
    }
    if (line.Accept(",")) {
      line.Expect("item");
      parameter.item = line.Ticked();
    }
    line.Expect("]");
  }
  if (line.Accept("in-out")) parameter.direction = Direction::InOut;
  else if (line.Accept("out")) parameter.direction = Direction::Out;
  return parameter;
}

Operation ReadOperation(Line& line) {
  Operation operation;
  operation.place = line.Where();
  operation.number = line.Number();
  line.Expect(".");
  operation.name = line.Ticked();
  line.Expect("(");
  if (!line.Accept(")")) {
    do operation.parameters.push_back(ReadParameter(line));
    while (line.Accept(","));
    line.Expect(")");
  }
  line.Expect("->");
  if (!line.Accept("nothing")) operation.result = ReadType(line);
  if (line.Accept("(return element")) {
    operation.return_element = line.Ticked();
    line.Expect(")");
  }
  if (line.Accept("[ns")) {
    line.Accept(":");
    operation.result_ns = ReadNamespace(line);
    line.Expect("]");
  }
  return operation;
}

Interface& Current(Binding& binding, Line& line) {
  if (binding.interfaces.empty()) line.Fail("no interface above this line");
  return binding.interfaces.back();
}

int XmlOptions(Line& line) {
  const int options = line.Number();
  if (options != 0 && options != 1 && options != 4 && options != 5)
    line.Fail("XMLOptions are 0, 1, 4 or 5");
  return options;
}

// The directives of interfaces; false when `directive` is none of them.
bool ReadInterfaceDirective(const std::string& directive, Line& line, Binding& binding) {
  if (directive == "interface") {
    Interface interface;
    interface.place = line.Where();
    interface.name = line.Ticked();
    interface.guid = line.Delimited('{', '}');
    line.Expect("in");
    interface.ns = ReadNamespace(line);
    binding.interfaces.push_back(interface);
  } else if (directive == "encoding") {
    Current(binding, line).encoding = line.Quoted();
  } else if (directive == "action") {
    Interface& interface = Current(binding, line);
    if (interface.has_action) line.Fail("a second action");
    interface.has_action = true;
    if (!line.Peek('"')) {
      interface.action_ns = ReadNamespace(line);
      line.Expect("+");
    }
    interface.action = line.Text();  // may be empty: an empty SOAPAction
  } else if (directive == "document") {
    Current(binding, line).document = true;
  } else if (directive == "methods") {
    line.Expect("registered");
    Current(binding, line).methods_registered = true;
  } else if (directive == "parameters") {
    Interface& interface = Current(binding, line);
    const std::string kind = line.Word();
    if (!interface.parameter_kinds.emplace(kind, XmlOptions(line)).second)
      line.Fail("kind \"" + kind + "\" given twice");
  } else if (directive == "parameter") {
    NamedParameter named;
    named.place = line.Where();
    named.operation = line.Ticked();
    named.parameter = line.Ticked();
    named.xml_options = XmlOptions(line);
    Current(binding, line).named_parameters.push_back(named);
  } else {
    return false;
  }
  return true;
}

void ReadFile(const std::string& file, Binding& binding) {
  std::ifstream in(file);
  if (!in) throw DeclarationError(file + ": cannot be read");
  std::string text;
  std::string group;
  for (int number = 1; std::getline(in, text); ++number) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    Line line(text, Place{file, number});
    if (line.AtEnd() || line.Accept("#")) continue;
    if (line.Peek('-')) {
      binding.types.push_back(ReadType(line, group));
      continue;
    }
    if (text.find_first_not_of(' ') != std::string::npos &&
        std::isdigit(static_cast<unsigned char>(text[text.find_first_not_of(' ')]))) {
      Current(binding, line).operations.push_back(ReadOperation(line));
      if (!line.AtEnd()) line.Fail("text after the end of the line");
      continue;
    }
    const std::string directive = line.Word();
    if (ReadInterfaceDirective(directive, line, binding)) {
    } else if (directive == "binding") {
      binding.name = line.Word();
    } else if (directive == "namespace") {
      const std::string role = line.Word();
      binding.namespaces[role] = line.Quoted();
    } else if (directive == "expect") {
      const std::string what = line.Word();
      if (what == "values") {
        binding.expected_values = line.Number();
      } else if (what == "operations") {
        Current(binding, line).expected_operations = line.Number();
      } else {
        Line kind_line(what, line.Where());
        binding.expected[KindWord(kind_line)] = line.Number();
      }
    } else if (directive == "group") {
      Group g;
      g.title = group = line.Quoted();
      g.place = line.Where();
      while (!line.AtEnd()) {
        const Kind kind = KindWord(line);
        g.expected[kind] = line.Number();
      }
      binding.groups.push_back(g);
    } else if (directive == "uses") {
      binding.uses.push_back(line.Word());
    } else if (directive == "item") {
      line.Expect("names last");
      binding.item_names_last = true;
    } else if (directive == "aliases") {
      const std::string rule = line.Word();
      binding.aliases = rule == "all"       ? AliasRule::All
                        : rule == "renamed" ? AliasRule::Renamed
                        : rule == "none"    ? AliasRule::None
                                            : (line.Fail("unknown alias rule \"" + rule + "\""),
                                               AliasRule::All);
    } else if (directive == "array") {
      line.Expect("names free");
      binding.free_array_names = true;
    } else if (directive == "order") {
      do {
        if (line.AtEnd()) break;  // a trailing comma
        OrderEntry entry;
        entry.place = line.Where();
        entry.alias = line.Accept("alias");
        entry.name = line.Ticked();
        binding.order.push_back(entry);
      } while (line.Accept(","));
      line.Accept(".");
    } else if (directive == "index") {
      line.Quoted();
      line.Expect(":");
      do {
        const std::string name = line.Ticked();
        if (!binding.index.emplace(name, line.Where()).second)
          line.Fail("\"" + name + "\" indexed twice");
      } while (line.Accept(","));
      line.Expect(".");
    } else {
      line.Fail("unknown directive \"" + directive + "\"");
    }
    if (!line.AtEnd()) line.Fail("text after the end of the line");
  }
}

}  // namespace

Binding ReadBinding(const std::vector<std::string>& files) {
  Binding binding;
  for (const std::string& file : files) ReadFile(file, binding);
  if (binding.name.empty()) throw DeclarationError("no \"binding\" line in the files");
  return binding;
}

std::string NamespaceUri(const Binding& binding, const Namespace& ns) {
  if (!ns.uri.empty()) return ns.uri;
  const std::string role = ns.dotted.empty() ? ns.role : "contracts";
  const std::string* uri = nullptr;
  for (const Binding* in_use : BindingsInUse(binding)) {
    auto it = in_use->namespaces.find(role);
    if (it != in_use->namespaces.end()) uri = &it->second;  // the nearest binding's
  }
  if (!uri) throw DeclarationError("no URI given for the " + role + " namespace");
  return ns.dotted.empty() ? *uri : *uri + ns.dotted;
}

std::vector<const Binding*> BindingsInUse(const Binding& binding) {
  std::vector<const Binding*> bindings;
  auto visit = [&](auto& self, const Binding& b) -> void {
    for (const Binding* used : b.used) self(self, *used);
    if (std::find(bindings.begin(), bindings.end(), &b) == bindings.end()) bindings.push_back(&b);
  };
  visit(visit, binding);
  return bindings;
}

std::vector<VisibleType> VisibleTypes(const Binding& binding) {
  std::vector<VisibleType> types;
  for (const Binding* owner : BindingsInUse(binding))
    for (const TypeDecl& type : owner->types) types.push_back({&type, owner});
  return types;
}

}  // namespace soapgen

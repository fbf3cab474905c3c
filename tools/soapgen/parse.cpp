// Reading the declaration files. A file holds, one per line:
//   # a comment
//   binding <name>
//   namespace <role> "<uri>"          (role: contracts, arrays, service, message)
//   expect <enumerations|arrays|contracts|values> <count>
//   group "<title>" [<enumerations|arrays|contracts> <count>]...
//   index "<title>": `Name`, `Name`, ...
//   uses <binding>                    (its types are named here, not declared again)
//   order `Name`, alias `Name`, ...   (the registration order; lines append)
//   item names last                   (registered after every type)
//   - `Name` — wire `XmlName` in <namespace>: <body>.
// where <namespace> is a dotted name in backticks, "the serialization-arrays
// namespace", "the service namespace", "the message namespace" or a quoted
// URI, and <body> is "list of <type>" (an array), `Value`, `Value`, ... (an
// enumeration) or fields separated by semicolons, each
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
// element alias. A binding with `order` lines registers exactly those.
#include <algorithm>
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
  line.Fail("unknown kind \"" + word + "\"");
}

Namespace ReadNamespace(Line& line) {
  Namespace ns;
  if (line.Peek('`')) {
    ns.dotted = line.Ticked();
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
    const std::string directive = line.Word();
    if (directive == "binding") {
      binding.name = line.Word();
    } else if (directive == "namespace") {
      const std::string role = line.Word();
      binding.namespaces[role] = line.Quoted();
    } else if (directive == "expect") {
      const std::string what = line.Word();
      if (what == "values") {
        binding.expected_values = line.Number();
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

// quillet-soapgen: turns a SOAP binding's declaration files into C++.
//   quillet-soapgen <header> <source> <include name> <file.decl>...
//                   [--binding <name> <include name> <file.decl>...]...
// Reads the files in order, checks them and writes the header and the
// source; on a fault, names every one found and exits 1 without writing.
// Each --binding group gives the files of a binding that the declarations
// may use (a `uses` line), with the name its generated header is included by.
#include <iostream>
#include <list>
#include <map>

#include "declarations.h"

namespace {

struct Arguments {
  std::vector<std::string> files;
  std::map<std::string, std::pair<std::string, std::vector<std::string>>> bindings;
};

Arguments Parse(int argc, char** argv) {
  Arguments args;
  std::vector<std::string>* files = &args.files;
  for (int i = 4; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg != "--binding") {
      files->push_back(arg);
      continue;
    }
    if (i + 2 >= argc) throw soapgen::DeclarationError("--binding needs a name and an include name");
    auto& group = args.bindings[argv[i + 1]];
    group.first = argv[i + 2];
    group.second.clear();  // a binding given twice: the same files
    files = &group.second;
    i += 2;
  }
  return args;
}

// Reads the bindings that `binding` uses, and theirs, from the groups given;
// a binding used by several is read once.
void ReadUsed(soapgen::Binding& binding, const Arguments& args,
              std::map<std::string, soapgen::Binding>& read, std::list<std::string>& reading) {
  for (const std::string& name : binding.uses) {
    auto done = read.find(name);
    if (done == read.end()) {
      auto group = args.bindings.find(name);
      if (group == args.bindings.end())
        throw soapgen::DeclarationError("binding " + binding.name + " uses " + name +
                                        ", whose declarations are not given");
      for (const std::string& open : reading)
        if (open == name) throw soapgen::DeclarationError("binding " + name + " uses itself");
      soapgen::Binding used = soapgen::ReadBinding(group->second.second);
      if (used.name != name)
        throw soapgen::DeclarationError("the files given for " + name + " declare binding " +
                                        used.name);
      used.include = group->second.first;
      reading.push_back(name);
      ReadUsed(used, args, read, reading);
      reading.pop_back();
      done = read.emplace(name, std::move(used)).first;
    }
    binding.used.push_back(&done->second);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "use: quillet-soapgen <header> <source> <include name> <file.decl>... "
                 "[--binding <name> <include name> <file.decl>...]...\n";
    return 2;
  }
  try {
    const Arguments args = Parse(argc, argv);
    std::map<std::string, soapgen::Binding> used;
    std::list<std::string> reading;
    soapgen::Binding binding = soapgen::ReadBinding(args.files);
    binding.include = argv[3];
    reading.push_back(binding.name);
    ReadUsed(binding, args, used, reading);
    soapgen::Validate(binding);
    soapgen::Emit(binding, argv[1], argv[2], argv[3]);
  } catch (const soapgen::DeclarationError& error) {
    std::cerr << error.what() << (std::string(error.what()).ends_with('\n') ? "" : "\n");
    return 1;
  }
  return 0;
}

// quillet-soapgen: turns a SOAP binding's declaration files into C++.
//   quillet-soapgen <header> <source> <include name> <file.decl>...
// Reads the files in order, checks them and writes the header and the
// source; on a fault, names every one found and exits 1 without writing.
#include <iostream>

#include "declarations.h"

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "use: quillet-soapgen <header> <source> <include name> <file.decl>...\n";
    return 2;
  }
  try {
    const soapgen::Binding binding = soapgen::ReadBinding({argv + 4, argv + argc});
    soapgen::Validate(binding);
    soapgen::Emit(binding, argv[1], argv[2], argv[3]);
  } catch (const soapgen::DeclarationError& error) {
    std::cerr << error.what() << (std::string(error.what()).ends_with('\n') ? "" : "\n");
    return 1;
  }
  return 0;
}

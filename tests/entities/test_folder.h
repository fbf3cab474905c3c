// A folder of the test's own for the file tests: set as the installation's
// folder for temporary files (and the test authority as the trusted one for
// HTTPS) while it lives, removed with everything in it afterwards.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fake_server.h"
#include "platform/rtl/desktop_opener.h"

class TestFolder {
 public:
  TestFolder() {
    char modelo[] = "/tmp/quillet-files-XXXXXX";
    if (::mkdtemp(modelo)) base = modelo;
    ::setenv("QUILLET_PASTA_ARQUIVOS_TEMPORARIOS", base.c_str(), 1);
    ::setenv("QUILLET_CERTIFICADOS_CA", fake::DataFile("test-ca.pem").c_str(), 1);
  }
  ~TestFolder() {
    ::unsetenv("QUILLET_PASTA_ARQUIVOS_TEMPORARIOS");
    ::unsetenv("QUILLET_CERTIFICADOS_CA");
    std::error_code ignorado;
    std::filesystem::remove_all(base, ignorado);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  // The user's private folder the code under test writes into.
  std::string Private() const { return base + "/quillet-" + std::to_string(::geteuid()) + "/"; }
  // What the private folder holds, hidden files included.
  std::vector<std::string> Entries() const {
    std::vector<std::string> nomes;
    if (std::filesystem::exists(Private()))
      for (const auto& e : std::filesystem::directory_iterator(Private()))
        nomes.push_back(e.path().filename().string());
    return nomes;
  }
  // A file the user could choose, in the test's folder.
  std::string File(const std::string& nome, const std::string& bytes) const {
    const std::string caminho = base + "/" + nome;
    std::ofstream(caminho, std::ios::binary) << bytes;
    return caminho;
  }
  static std::string Read(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::string base;
};

// The desktop's opener replaced, while this lives, by one that records each
// path it is asked to open and what the file held then.
struct RecordingOpener {
  RecordingOpener()
      : anterior(DefineAbridorArquivo([this](const std::string& caminho) {
          abertos.push_back(caminho);
          conteudos.push_back(TestFolder::Read(caminho));
        })) {}
  ~RecordingOpener() { DefineAbridorArquivo(anterior); }
  RecordingOpener(const RecordingOpener&) = delete;
  RecordingOpener& operator=(const RecordingOpener&) = delete;

  std::vector<std::string> abertos, conteudos;
  TAbridorArquivo anterior;
};

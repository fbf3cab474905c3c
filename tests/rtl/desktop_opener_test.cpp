// The desktop opener as installed: "xdg-open" found on PATH and started with
// the file as its one argument, no shell reading the name. A stand-in
// xdg-open first on PATH writes down the arguments it was given.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/rtl/desktop_opener.h"
#include "platform/rtl/exceptions.h"

namespace fs = std::filesystem;

namespace {

class DesktopOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pasta_ = fs::temp_directory_path() / ("quillet_opener_" + std::to_string(::getpid()));
    fs::remove_all(pasta_);
    fs::create_directories(pasta_ / "bin");
    registro_ = (pasta_ / "chamadas").string();
    // One line per call: the count of arguments, then each one between < >.
    const fs::path script = pasta_ / "bin" / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\n"
                          << "{ printf '%d' $#; for a in \"$@\"; do printf ' <%s>' \"$a\"; done; printf '\\n'; } >> '"
                          << registro_ << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    path_anterior_ = path ? path : "";
    ::setenv("PATH", ((pasta_ / "bin").string() + ":" + path_anterior_).c_str(), 1);
    DefineAbridorArquivo(nullptr);  // the desktop's own opener
  }
  void TearDown() override {
    ::setenv("PATH", path_anterior_.c_str(), 1);
    fs::remove_all(pasta_);
  }

  // The calls written down so far, once `quantas` are there (the opener is
  // not waited for); what is there after a while otherwise.
  std::vector<std::string> Chamadas(size_t quantas) const {
    std::vector<std::string> linhas;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    do {
      linhas.clear();
      std::ifstream in(registro_);
      const std::string texto{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      // Whole lines only: the opener may be writing the last one still.
      size_t inicio = 0;
      for (size_t fim; (fim = texto.find('\n', inicio)) != std::string::npos; inicio = fim + 1)
        linhas.push_back(texto.substr(inicio, fim - inicio));
      if (linhas.size() >= quantas) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < limite);
    return linhas;
  }

  fs::path pasta_;
  std::string registro_, path_anterior_;
};

TEST_F(DesktopOpenerTest, TheFileArrivesAsOneArgumentAndNoShellReadsIt) {
  const std::string marca = (pasta_ / "executado").string();
  const std::string nomes[] = {
      "relatório final.pdf",
      "cartão \"assinado\" d'Ávila.png",
      "a.pdf; touch " + marca,
      "$(touch " + marca + ").pdf",
      "`touch " + marca + "`.pdf",
      "-h.pdf",
  };
  std::vector<std::string> esperadas;
  for (const std::string& nome : nomes) {
    const std::string caminho = (pasta_ / nome).string();
    AbreArquivoNoDesktop(caminho);
    esperadas.push_back("1 <" + caminho + ">");
    // One call at a time, so the lines come in order.
    ASSERT_EQ(esperadas, Chamadas(esperadas.size())) << nome;
  }
  EXPECT_FALSE(fs::exists(marca));
}

TEST_F(DesktopOpenerTest, RelativePathsAndAMissingOpenerAreRefused) {
  for (const char* caminho : {"relatorio.pdf", "-h", "../x.pdf", ""}) {
    try {
      AbreArquivoNoDesktop(caminho);
      ADD_FAILURE() << "opened " << caminho;
    } catch (const EFOpenError& e) {
      EXPECT_EQ("Não foi possível abrir o arquivo: caminho inválido", e.Message) << caminho;
    }
  }
  // Nothing was started for them: the next call is the first one written down.
  const std::string valido = (pasta_ / "ok.pdf").string();
  AbreArquivoNoDesktop(valido);
  EXPECT_EQ(std::vector<std::string>{"1 <" + valido + ">"}, Chamadas(1));

  ::setenv("PATH", (pasta_ / "vazia").string().c_str(), 1);
  try {
    AbreArquivoNoDesktop(valido);
    ADD_FAILURE() << "no opener, yet no error";
  } catch (const EFOpenError& e) {
    EXPECT_NE(std::string::npos, e.Message.find("o programa xdg-open não pôde ser iniciado")) << e.Message;
  }
}

}  // namespace

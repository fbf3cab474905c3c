// The desktop opener through posix_spawnp: the program and its two arguments
// go to the kernel as they are; no shell reads them.
#include "platform/rtl/desktop_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/rtl/exceptions.h"

extern char** environ;

namespace {

std::mutex mutex_abridor;
TAbridorArquivo abridor_instalado;

void AbreComXdgOpen(const std::string& caminho) {
  std::string programa = "xdg-open";
  std::string arquivo = caminho;
  char* argumentos[] = {programa.data(), arquivo.data(), nullptr};
  pid_t pid = 0;
  const int erro = ::posix_spawnp(&pid, programa.c_str(), nullptr, nullptr, argumentos, environ);
  if (erro != 0)
    throw EFOpenError("Não foi possível abrir o arquivo: o programa xdg-open não pôde ser iniciado (" +
                      std::string(std::strerror(erro)) + ")");
  // The viewer may stay open long after; its exit status is of no interest.
  std::thread([pid] {
    int estado = 0;
    ::waitpid(pid, &estado, 0);
  }).detach();
}

// Hands `alvo` to the installed opener, or to xdg-open.
void Abre(const std::string& alvo) {
  TAbridorArquivo abridor;
  {
    std::lock_guard<std::mutex> trava(mutex_abridor);
    abridor = abridor_instalado;
  }
  if (abridor) abridor(alvo);
  else AbreComXdgOpen(alvo);
}

}  // namespace

void AbreArquivoNoDesktop(const std::string& caminho) {
  if (caminho.empty() || caminho.front() != '/')
    throw EFOpenError("Não foi possível abrir o arquivo: caminho inválido");
  Abre(caminho);
}

void AbreEnderecoWebNoDesktop(const std::string& endereco) {
  const bool web = endereco.starts_with("https://") || endereco.starts_with("http://");
  const bool imprimivel = std::all_of(endereco.begin(), endereco.end(), [](char c) { return c > ' ' && c < 127; });
  if (!web || !imprimivel) throw EFOpenError("Não foi possível abrir o endereço: endereço inválido");
  Abre(endereco);
}

TAbridorArquivo DefineAbridorArquivo(TAbridorArquivo abridor) {
  std::lock_guard<std::mutex> trava(mutex_abridor);
  return std::exchange(abridor_instalado, std::move(abridor));
}

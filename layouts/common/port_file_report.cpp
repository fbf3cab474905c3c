// The byte report of a printer port (see port_file_report.h).
#include "layouts/common/port_file_report.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/print/printer_ports.h"
#include "platform/rtl/exceptions.h"

namespace {

// Writes `bytes` into a new file of the temporary folder that only this user
// can read; returns its path.
std::string GravaArquivoPrivado(const std::string& bytes) {
  // An unset and an empty TMPDIR both fall back to /tmp.
  const char* pasta = std::getenv("TMPDIR");
  std::string modelo = std::string(pasta && *pasta ? pasta : "/tmp") + "/quillet-dup-XXXXXX";
  // mkostemp writes the final name over the X's, so it needs a writable buffer ending in a null
  // character.
  std::vector<char> nome(modelo.begin(), modelo.end());
  nome.push_back('\0');
  const int fd = ::mkostemp(nome.data(), O_CLOEXEC);  // mode 0600
  if (fd < 0) throw EFOpenError("Não foi possível criar o arquivo das duplicatas");
  const std::string caminho(nome.data());
  size_t gravado = 0;
  while (gravado < bytes.size()) {
    // write may take only part of the bytes, so the loop goes on from `gravado`; a stop before the
    // end is caught by the size check below.
    const ssize_t n = ::write(fd, bytes.data() + gravado, bytes.size() - gravado);
    if (n <= 0) break;
    gravado += static_cast<size_t>(n);
  }
  // Closed before the size check, so the descriptor is released on failure too; a failed close
  // also counts as a failed write.
  const bool fechado = ::close(fd) == 0;
  if (gravado < bytes.size() || !fechado) {
    ::unlink(caminho.c_str());
    throw EFOpenError("Falha ao gravar o arquivo das duplicatas " + caminho);
  }
  return caminho;
}

}  // namespace

void TRelatorioArquivo::Abre() {
  bytes_.clear();
  aberto_ = true;
}

void TRelatorioArquivo::Descarta() {
  bytes_.clear();
  aberto_ = false;
}

// The bytes are copied before Descarta clears them, and the report is closed before anything can
// fail in writing or sending, so after an error it must be filled again from Abre.
void TRelatorioArquivo::Fecha() {
  const std::string bytes = bytes_ + fim_;
  Descarta();
  const std::string caminho = GravaArquivoPrivado(bytes);
  try {
    SendFileToPrinterPort(porta_, caminho, titulo_);
  } catch (...) {
    ::unlink(caminho.c_str());
    throw;
  }
  ::unlink(caminho.c_str());
}

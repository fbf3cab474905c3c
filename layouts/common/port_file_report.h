// A report of bytes for a printer port: the layout writes each document's
// bytes (its own escape codes and line ends), and the closed report goes to
// the site's port as one file, written first into a private temporary file
// and removed once the port took it (or refused it).
#pragma once

#include <string>
#include <utility>

class TRelatorioArquivo {
 public:
  // `porta`: the site's port (printer_ports.h); `titulo`: the job's title;
  // `fim`: the bytes that end every report (a printer reset).
  TRelatorioArquivo(std::string porta, std::string titulo, std::string fim = "")
      : porta_(std::move(porta)), titulo_(std::move(titulo)), fim_(std::move(fim)) {}

  void Abre();
  bool Aberto() const { return aberto_; }
  void Escreve(const std::string& bytes) { bytes_ += bytes; }
  // Closed first, then handed to the port; raises when the file cannot be
  // written or the port refuses it (nothing is left in the temporary folder).
  void Fecha();
  void Descarta();

 private:
  std::string porta_, titulo_, fim_;
  std::string bytes_;
  bool aberto_ = false;
};

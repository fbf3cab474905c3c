// A slip's PDF: its prepared pages each on an A4 portrait page, written to a
// file of the user's private folder under a safe name of its own, unique per
// call and removed when the file object goes; then printed on the user's
// printer (the report output's) or previewed when asked.
#pragma once

#include <string>

#include "bankslip/slip_model.h"
#include "platform/reports/prepared_report.h"

// The PDF bytes, every page A4 portrait whatever the prepared page's size.
std::string SalvarPDF(const TQRPreparedReport& boleto);

// "Tit" + the letters and digits of NossoNumero and NumeroDocumento + the
// digits of the date and time (ddmmyyyyhhnnss): nothing of the title can
// become a path.
std::string NomeArquivoPDF(const TbkTitulo& titulo, TDateTime instante);

class TArquivoPDFBoleto {
 public:
  // Writes the slip's PDF as a new file "<name>-N.pdf" (the first N free) of
  // the user's private folder (mode 0700; the file 0600).
  TArquivoPDFBoleto(const TbkTitulo& titulo, const TQRPreparedReport& boleto);
  ~TArquivoPDFBoleto();
  TArquivoPDFBoleto(const TArquivoPDFBoleto&) = delete;
  TArquivoPDFBoleto& operator=(const TArquivoPDFBoleto&) = delete;

  const std::string& Caminho() const { return caminho_; }
  const std::string& Bytes() const { return bytes_; }
  // Operacao starting with "I" prints the PDF on the report output's printer
  // ("Nenhuma impressora configurada" without one), with "V" shows its
  // preview; anything else does neither.
  void Entrega(const std::string& Operacao) const;

 private:
  std::string titulo_trabalho_;
  std::string bytes_;
  std::string caminho_;
};

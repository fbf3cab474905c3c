/*
 * Renders a prepared slip to PDF bytes, keeps them in memory and writes them to a preview file.
 * The constructor renders before it writes, so a failed rendering leaves no file behind. Delivery
 * then sends the bytes to the printer or the path to the preview, and the destructor removes the
 * file, so the path holds only while the object lives.
 */
#include "bankslip/slip_pdf.h"

#include <unistd.h>

#include "platform/forms/dialogs.h"
#include "platform/reports/pdf_writer.h"
#include "platform/reports/report_output.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

// Keeps ASCII letters and digits only, so "12/345-6" gives "123456"; bytes of accented letters
// drop out too.
std::string LetrasEDigitos(const std::string& texto) {
  std::string saida;
  for (char c : texto)
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) saida += c;
  return saida;
}

}  // namespace

std::string SalvarPDF(const TQRPreparedReport& boleto) {
  // Pages are resized on a copy, leaving the caller's report as it was.
  TQRPreparedReport a4 = boleto;
  for (TQRPreparedPage& pagina : a4.pages) {
    pagina.width = kA4WidthMm;
    pagina.height = kA4HeightMm;
  }
  return qrpdf::Write(a4);
}

std::string NomeArquivoPDF(const TbkTitulo& titulo, TDateTime instante) {
  return "Tit" + LetrasEDigitos(titulo.NossoNumero) + LetrasEDigitos(titulo.NumeroDocumento) +
         FormatDateTime("ddmmyyyyhhnnss", instante);
}

TArquivoPDFBoleto::TArquivoPDFBoleto(const TbkTitulo& titulo, const TQRPreparedReport& boleto)
    : titulo_trabalho_(boleto.title.empty() ? "Boleto" : boleto.title), bytes_(SalvarPDF(boleto)) {
  caminho_ = WritePreviewFile("", NomeArquivoPDF(titulo, Now()), bytes_);
}

TArquivoPDFBoleto::~TArquivoPDFBoleto() {
  if (!caminho_.empty()) ::unlink(caminho_.c_str());
}

void TArquivoPDFBoleto::Entrega(const std::string& Operacao) const {
  if (Operacao.empty()) return;
  if (Operacao[0] == 'I') {
    ReportOutput saida = GetReportOutput();
    if (!saida.printer) throw Exception("Nenhuma impressora configurada");
    saida.printer(bytes_, TQRPrintJob{titulo_trabalho_, 1});
  } else if (Operacao[0] == 'V') {
    GetUserInterface()->ShowReportPreview(caminho_, titulo_trabalho_);
  }
}

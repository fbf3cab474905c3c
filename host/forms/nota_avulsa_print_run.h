// One print of loose service invoices from the host: the selection it hands
// the service layout (KORVA.CLAUSULA_IN rows with CHAVE 3), the loose-invoice
// form's service queries opened on it, the printer component passed with the
// form, and what the call did to each invoice's electronic-invoice record.
// Calling the export (two arguments: form, printer) is the host command's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/print/rdprint.h"

class TF_Nota_Avulsa;
class TQuery;
class THostFormSession;

namespace hostforms {

struct PrintRequest;

// True for the exports that take (TF_Nota_Avulsa*, TRDprint*).
bool IsServiceInvoiceExport(const std::string& export_name);

// The host's side of a loose-invoice print: the selection rows under the
// kind's CHAVE, the printer component passed with the form (its design page),
// and a line per invoice read after the call.
class LooseSelection {
 public:
  struct Kind {
    int chave;                  // KORVA.CLAUSULA_IN rows of the call
    const char* what;           // "nota avulsa de serviço": the refusal of another invoice
    int lines, columns;         // the printer's design page
    TTamanhoQteLPP lpp;
    TFonteTamanho pitch;
    bool reopen_service_query;  // the form's Q_NotaSaida reopened on the rows
    // "Nota 1251: número 91, " followed by this from the invoice's row (key :nota).
    const char* report_sql;
    std::string (*report)(const TQuery& row);
  };
  // Raises Exception (Portuguese) for an unknown invoice or one that is not
  // a loose invoice (ORIGEM 'M'). A delivery (--romaneio) is refused.
  LooseSelection(TF_Nota_Avulsa& form, THostFormSession& data, const PrintRequest& request,
                 std::shared_ptr<PrintSink> sink, const Kind& kind);
  ~LooseSelection();  // deletes the kind's rows
  LooseSelection(const LooseSelection&) = delete;
  LooseSelection& operator=(const LooseSelection&) = delete;

  TRDprint& Printer() { return *printer_; }
  const std::vector<int64_t>& Keys() const { return keys_; }
  std::string Report() const;

 private:
  void ClearRows();
  THostFormSession& data_;
  const Kind& kind_;
  std::vector<int64_t> keys_;
  std::unique_ptr<TRDprint> printer_;
};

// Loose service invoices (CHAVE 3): "Nota 1251: número 91, NF-e A" per invoice.
class ServiceInvoiceSelection : public LooseSelection {
 public:
  ServiceInvoiceSelection(TF_Nota_Avulsa& form, THostFormSession& data, const PrintRequest& request,
                          std::shared_ptr<PrintSink> sink);
};

}  // namespace hostforms

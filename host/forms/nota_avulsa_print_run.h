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
class THostFormSession;

namespace hostforms {

struct PrintRequest;

// True for the exports that take (TF_Nota_Avulsa*, TRDprint*).
bool IsServiceInvoiceExport(const std::string& export_name);

class ServiceInvoiceSelection {
 public:
  // Raises Exception (Portuguese) for an unknown invoice or one that is not
  // a loose invoice (ORIGEM 'M'). A delivery (--romaneio) is refused.
  ServiceInvoiceSelection(TF_Nota_Avulsa& form, THostFormSession& data,
                          const PrintRequest& request, std::shared_ptr<PrintSink> sink);
  ~ServiceInvoiceSelection();  // deletes the CHAVE 3 rows
  ServiceInvoiceSelection(const ServiceInvoiceSelection&) = delete;
  ServiceInvoiceSelection& operator=(const ServiceInvoiceSelection&) = delete;

  TRDprint& Printer() { return *printer_; }
  const std::vector<int64_t>& Keys() const { return keys_; }
  // "Nota 1251: número 91, NF-e A" per invoice, read after the call.
  std::string Report() const;

 private:
  void ClearRows();
  THostFormSession& data_;
  std::vector<int64_t> keys_;
  std::unique_ptr<TRDprint> printer_;
};

}  // namespace hostforms

// One print of loose invoices of goods from the host: the keys written under
// CHAVE 0 of KORVA.CLAUSULA_IN, where the loose-invoice layouts read them,
// and the loose-invoice form's printer component RDprint (design: 72 lines of
// 170 columns, 6 lines per inch, 20 cpi) passed with the form. Calling the
// export (two arguments: form, printer) is the host command's.
#pragma once

#include <memory>
#include <string>

#include "host/forms/nota_avulsa_print_run.h"

namespace hostforms {

// True for the loose-invoice exports of goods ("ex_impressao_nota_avulsa_...",
// "ex_ImpressaoNotaAvulsa...").
bool IsLooseInvoiceExport(const std::string& export_name);

// "Nota 8301: número 8001, situação I" per invoice, read after the call.
class LooseInvoiceSelection : public LooseSelection {
 public:
  LooseInvoiceSelection(TF_Nota_Avulsa& form, THostFormSession& data, const PrintRequest& request,
                        std::shared_ptr<PrintSink> sink);
};

}  // namespace hostforms

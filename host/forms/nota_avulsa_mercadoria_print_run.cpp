// The host's side of a loose-invoice print (see nota_avulsa_mercadoria_print_run.h).
#include "host/forms/nota_avulsa_mercadoria_print_run.h"

#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/rtl/sysutils.h"

namespace hostforms {

namespace {

// Needs a SITUACAO column in the row, so report_sql below must keep selecting it.
std::string StateReport(const TQuery& row) { return "situação " + row.FieldByName("SITUACAO")->AsString(); }

// The goods variant of the shared selection: its key group, page design and report query.
const LooseSelection::Kind kGoods = {
    .chave = 0, .what = "nota avulsa", .lines = 72, .columns = 170, .lpp = Seis, .pitch = S20cpp,
    .reopen_service_query = false,
    .report_sql = "SELECT NOTA_SAIDA, SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :nota",
    .report = &StateReport,
};

}  // namespace

// Lower-casing first lets "ex_ImpressaoNotaAvulsa" match the second prefix, which has no
// underscores between its words.
bool IsLooseInvoiceExport(const std::string& export_name) {
  const std::string name = LowerCase(export_name);
  return name.rfind("ex_impressao_nota_avulsa_", 0) == 0 || name.rfind("ex_impressaonotaavulsa", 0) == 0;
}

// Adds no steps of its own; LooseSelection does the work from kGoods.
LooseInvoiceSelection::LooseInvoiceSelection(TF_Nota_Avulsa& form, THostFormSession& data,
                                             const PrintRequest& request, std::shared_ptr<PrintSink> sink)
    : LooseSelection(form, data, request, std::move(sink), kGoods) {}

}  // namespace hostforms

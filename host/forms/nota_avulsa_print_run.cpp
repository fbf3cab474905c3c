// The host's side of a service-invoice print: the CHAVE 3 selection rows, the
// loose-invoice form's header query opened on them as the host keeps it, and
// its printer component (design: 64 x 165, 8 lines per inch, 20 cpi). Keys
// reach SQL as bound parameters only.
#include "host/forms/nota_avulsa_print_run.h"

#include <algorithm>

#include "host/forms/host_form_session.h"
#include "host/forms/nota_avulsa.h"
#include "host/forms/nota_print_run.h"
#include "platform/db/fields.h"
#include "platform/rtl/sysutils.h"

namespace hostforms {

// Checks the requested invoices, writes their keys as the selection rows that the form's SQL
// reads, and prepares the printer that goes with the form. The LooseSelection constructor works in
// a fixed order: check every key, clear the CHAVE, insert, reopen the query, set up the printer.
// Report reads each invoice again by key, and the destructor deletes the rows, so the object must
// live until the print has ended. The export name is matched without regard to case.
bool IsServiceInvoiceExport(const std::string& export_name) {
  return LowerCase(export_name) == "ex_impressao_nota_saida_avulsa_servico_fennoris";
}

namespace {

std::string ServiceReport(const TQuery& row) {
  const TField* nfe = row.FieldByName("SITUACAO");
  return "NF-e " + (nfe->IsNull() ? std::string("(sem registro)") : nfe->AsString());
}

// CHAVE 3 must agree with the literal in kAvulsaNotaSaidaServico, or that query finds none of the
// inserted rows. LooseSelection keeps only a reference to this object, so it needs static
// lifetime. The outer join keeps a row for an invoice with no electronic record, which
// ServiceReport shows as "(sem registro)".
const LooseSelection::Kind kService = {
    .chave = 3, .what = "nota avulsa de serviço", .lines = 64, .columns = 165, .lpp = Oito, .pitch = S20cpp,
    .reopen_service_query = true,
    .report_sql = "SELECT N.NOTA_SAIDA, F.SITUACAO FROM KORVA_MAT.NOTA_SAIDA N, KORVA_NFE.NOTA_FISCAL F\n"
                  " WHERE F.ID_NOTA_FISCAL (+) = N.ID_NOTA_FISCAL AND N.SEQUENCIAL_NOTA_SAIDA = :nota",
    .report = &ServiceReport,
};

}  // namespace

LooseSelection::LooseSelection(TF_Nota_Avulsa& form, THostFormSession& data, const PrintRequest& request,
                               std::shared_ptr<PrintSink> sink, const Kind& kind)
    : data_(data), kind_(kind) {
  if (request.notas.empty())
    throw Exception("Notas avulsas se imprimem por --notas, não por romaneio.");
  TSessionScope scope(data_.Session());
  TQuery query;
  query.SetDatabaseName("Data_Base");
  query.SQL().SetText("SELECT ORIGEM FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :nota");
  for (int64_t key : request.notas) {
    query.Close();
    query.ParamByName("nota")->SetAsFloat(static_cast<double>(key));
    query.Open();
    const std::string name = "A nota fiscal " + std::to_string(key);
    if (query.IsEmpty()) throw Exception(name + " não existe.");
    if (query.FieldByName("ORIGEM")->AsString() != "M")
      throw Exception(name + " não é uma " + kind_.what + ".");
    // Drops repeats but keeps the order of the request: 1251, 1300, 1251 gives two keys, so an
    // invoice gets one row and one report line.
    if (std::find(keys_.begin(), keys_.end(), key) == keys_.end()) keys_.push_back(key);
  }
  // Nothing is written until all keys have passed, so a refused request leaves the selection as it
  // was. Rows still standing under this CHAVE would otherwise join the new ones.
  ClearRows();
  query.Close();
  query.SQL().SetText("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:chave, :numero)");
  for (int64_t key : keys_) {
    query.ParamByName("chave")->SetAsFloat(kind_.chave);
    query.ParamByName("numero")->SetAsFloat(static_cast<double>(key));
    query.ExecSQL();
  }
  if (kind_.reopen_service_query) {
    // An open dataset keeps the result it was opened with; it has to be closed and opened again to
    // see the new rows.
    form.Q_NotaSaida->Close();
    form.Q_NotaSaida->Open();
  }

  printer_ = std::make_unique<TRDprint>(nullptr);
  printer_->SetName("RDprint");
  printer_->TamanhoQteLinhas = kind_.lines;
  printer_->TamanhoQteColunas = kind_.columns;
  printer_->TamanhoQteLPP = kind_.lpp;
  printer_->FonteTamanhoPadrao = kind_.pitch;
  printer_->SetSink(std::move(sink));
  printer_->OpcoesPreview.Preview = request.preview;
}

LooseSelection::~LooseSelection() {
  try {
    ClearRows();
  } catch (...) {
    // The rows are private to the session; a failure here must not hide the print's own.
  }
}

void LooseSelection::ClearRows() {
  TSessionScope scope(data_.Session());
  TQuery query;
  query.SetDatabaseName("Data_Base");
  query.SQL().SetText("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = :chave");
  query.ParamByName("chave")->SetAsFloat(kind_.chave);
  query.ExecSQL();
}

std::string LooseSelection::Report() const {
  TSessionScope scope(data_.Session());
  TQuery query;
  query.SetDatabaseName("Data_Base");
  query.SQL().SetText(kind_.report_sql);
  std::string text;
  for (int64_t key : keys_) {
    query.Close();
    query.ParamByName("nota")->SetAsFloat(static_cast<double>(key));
    query.Open();
    text += "Nota " + std::to_string(key) + ": número " + query.FieldByName("NOTA_SAIDA")->AsString() + ", " +
            kind_.report(query) + "\n";
  }
  return text;
}

ServiceInvoiceSelection::ServiceInvoiceSelection(TF_Nota_Avulsa& form, THostFormSession& data,
                                                 const PrintRequest& request, std::shared_ptr<PrintSink> sink)
    : LooseSelection(form, data, request, std::move(sink), kService) {}

}  // namespace hostforms

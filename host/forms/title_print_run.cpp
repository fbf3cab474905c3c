/*
 * Checks the requested titles, lists them in a selection table for the print export to read, and
 * afterwards reads their state back for the report. The constructor, cleanup and report all work
 * under the session of the same THostFormSession, which must outlive the selection because only a
 * reference is kept.
 */
#include "host/forms/title_print_run.h"

#include "host/forms/host_form_session.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace hostforms {

// Matches by prefix, ignoring case, so "EX_Impressao_Boleto_X" counts, while
// "ex_impressao_duplicata_zulmaret" does not and takes the trade bill path.
bool IsSlipExport(const std::string& export_name) {
  const std::string lower = LowerCase(export_name);
  return lower.rfind("ex_imprime_boletos", 0) == 0 || lower.rfind("ex_impressao_boleto", 0) == 0;
}

TitleSelection::TitleSelection(THostFormSession& data, const std::vector<int64_t>& titulos)
    : data_(data), keys_(titulos) {
  TSessionScope scope(data_.Session());
  TQuery query;
  query.SetDatabaseName("Data_Base");
  query.SQL().SetText(
      "SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :titulo");
  // Every key is checked before the table is touched: with 100 and an unknown 101, the throw comes
  // before any delete or insert.
  for (int64_t key : keys_) {
    query.Close();
    query.ParamByName("titulo")->SetAsFloat(static_cast<double>(key));
    query.Open();
    if (query.IsEmpty()) throw Exception("O título " + std::to_string(key) + " não existe.");
  }
  // Rows left under CHAVE 2 by an earlier selection would otherwise be printed along with these.
  ClearRows();
  query.Close();
  query.SQL().SetText("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, :numero)");
  for (int64_t key : keys_) {
    query.ParamByName("numero")->SetAsFloat(static_cast<double>(key));
    query.ExecSQL();
  }
}

TitleSelection::~TitleSelection() {
  try {
    ClearRows();
  } catch (...) {
    // The rows are private to the session; a failure here must not hide the print's own.
  }
}

void TitleSelection::ClearRows() {
  TSessionScope scope(data_.Session());
  TQuery query;
  query.SetDatabaseName("Data_Base");
  query.SQL().SetText("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2");
  query.ExecSQL();
}

std::string TitleSelection::Report() const {
  TSessionScope scope(data_.Session());
  TQuery query;
  query.SetDatabaseName("Data_Base");
  query.SQL().SetText(
      "SELECT SITUACAO_DUPLICATA, SITUACAO, NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_RECEBER "
      "WHERE SEQUENCIAL_TITULO_RECEBER = :titulo");
  std::string report;
  for (int64_t key : keys_) {
    // Closing first makes the next Open run again with the new key.
    query.Close();
    query.ParamByName("titulo")->SetAsFloat(static_cast<double>(key));
    query.Open();
    const TField* banco = query.FieldByName("NUMERO_TITULO_BANCO");
    report += "Título " + std::to_string(key) + ": duplicata " + query.FieldByName("SITUACAO_DUPLICATA")->AsString() +
              ", situação " + query.FieldByName("SITUACAO")->AsString() +
              (banco->IsNull() ? std::string() : ", número no banco " + banco->AsString()) + "\n";
  }
  return report;
}

}  // namespace hostforms

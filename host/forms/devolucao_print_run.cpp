// The host's side of a return print: the selection rows, the return form's
// list opened on them with the first given return current, its printer
// component on the request's sink and preview choice, and the per-return
// report. Keys reach SQL as bound parameters only.
#include "host/forms/devolucao_print_run.h"

#include <algorithm>

#include "host/forms/devolucao_nota_saida.h"
#include "host/forms/host_form_session.h"
#include "host/forms/nota_print_run.h"
#include "platform/db/fields.h"
#include "platform/rtl/sysutils.h"

namespace hostforms {

namespace {

std::string Text(const TField* field) { return field->IsNull() ? std::string() : field->AsString(); }

}  // namespace

bool IsReturnExport(const std::string& export_name) {
  return LowerCase(export_name).find("notadevolucao") != std::string::npos ||
         LowerCase(export_name).find("nota_devolucao") != std::string::npos;
}

ReturnSelection::ReturnSelection(TF_Devolucao_Nota_Saida& form, THostFormSession& data,
                                 const PrintRequest& request, std::shared_ptr<PrintSink> sink)
    : data_(data), printer_(*form.RDprint1) {
  if (request.devolucoes.empty())
    throw Exception("Devoluções se imprimem por --devolucoes, não por notas ou romaneio.");
  for (int64_t key : request.devolucoes)
    if (std::find(keys_.begin(), keys_.end(), key) == keys_.end()) keys_.push_back(key);
  before_ = Read();  // refuses a return that does not exist
  ClearRows();
  {
    TSessionScope scope(data_.Session());
    TQuery query;
    query.SetDatabaseName("Data_Base");
    query.SQL().SetText("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :numero)");
    for (int64_t key : keys_) {
      query.ParamByName("numero")->SetAsFloat(static_cast<double>(key));
      query.ExecSQL();
    }
    form.Q_Devolucao->Close();
    form.Q_Devolucao->Open();
    form.Q_Devolucao->Locate("ID_DEVOLUCAO_CLIENTE", Variant(keys_.front()));
  }
  form.RDprint1->SetSink(std::move(sink));
  form.RDprint1->OpcoesPreview.Preview = request.preview;
}

ReturnSelection::~ReturnSelection() {
  try {
    ClearRows();
  } catch (...) {
    // The rows are private to the session; a failure here must not hide the print's own.
  }
}

void ReturnSelection::ClearRows() {
  TSessionScope scope(data_.Session());
  TQuery query;
  query.SetDatabaseName("Data_Base");
  query.SQL().SetText("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0");
  query.ExecSQL();
}

std::vector<ReturnSelection::Before> ReturnSelection::Read() const {
  TSessionScope scope(data_.Session());
  TQuery query;
  query.SetDatabaseName("Data_Base");
  query.SQL().SetText(
      "SELECT DC.SITUACAO, DC.NUMERO_NOTA_ENTRADA, NE.NOTA_ENTRADA\n"
      "  FROM KORVA_VEN.DEVOLUCAO_CLIENTE DC, KORVA_MAT.NOTA_ENTRADA NE\n"
      " WHERE NE.SEQUENCIAL_NOTA_ENTRADA (+) = DC.SEQUENCIAL_NOTA_ENTRADA\n"
      "   AND DC.ID_DEVOLUCAO_CLIENTE = :devolucao");
  std::vector<Before> rows;
  for (int64_t key : keys_) {
    query.Close();
    query.ParamByName("devolucao")->SetAsFloat(static_cast<double>(key));
    query.Open();
    if (query.IsEmpty()) throw Exception("A devolução " + std::to_string(key) + " não existe.");
    rows.push_back({Text(query.FieldByName("SITUACAO")), Text(query.FieldByName("NUMERO_NOTA_ENTRADA")),
                    Text(query.FieldByName("NOTA_ENTRADA"))});
  }
  return rows;
}

std::string ReturnSelection::Report() const {
  const std::vector<Before> after = Read();
  std::string text;
  for (size_t k = 0; k < keys_.size(); ++k) {
    const bool gravada = after[k].situacao != before_[k].situacao || after[k].numero != before_[k].numero;
    // Written back: the number stored with it; otherwise the entry
    // invoice's, which a reprint shows.
    const std::string& numero = gravada ? after[k].numero : after[k].nota_entrada;
    text += "Devolução " + std::to_string(keys_[k]) + ": número " +
            (numero.empty() ? std::string("(nenhum)") : numero) +
            (gravada ? ", gravada" : ", não gravada") + "\n";
  }
  return text;
}

}  // namespace hostforms

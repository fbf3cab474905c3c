// One print of customer returns from the host: the selection it hands a
// return layout (KORVA.CLAUSULA_IN rows with CHAVE 0, Q_Devolucao open on
// them with the first given return current), the printer component RDprint1
// sending its pages to the request's sink, and what the call did to each
// return. Calling the export (two arguments: form, printer) is the host
// command's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/print/rdprint.h"

class TF_Devolucao_Nota_Saida;
class THostFormSession;

namespace hostforms {

struct PrintRequest;

// True for the exports that take (TF_Devolucao_Nota_Saida*, TRDprint*).
bool IsReturnExport(const std::string& export_name);

class ReturnSelection {
 public:
  // Raises Exception (Portuguese) for a request without returns or with a
  // return that does not exist.
  ReturnSelection(TF_Devolucao_Nota_Saida& form, THostFormSession& data, const PrintRequest& request,
                  std::shared_ptr<PrintSink> sink);
  ~ReturnSelection();  // deletes the CHAVE 0 rows
  ReturnSelection(const ReturnSelection&) = delete;
  ReturnSelection& operator=(const ReturnSelection&) = delete;

  const std::vector<int64_t>& Keys() const { return keys_; }
  TRDprint& Printer() { return printer_; }  // the form's RDprint1
  // "Devolução 1: número 000741, gravada" (or "não gravada") per return,
  // read after the call.
  std::string Report() const;

 private:
  struct Before {
    std::string situacao, numero, nota_entrada;
  };
  std::vector<Before> Read() const;
  void ClearRows();
  THostFormSession& data_;
  TRDprint& printer_;
  std::vector<int64_t> keys_;
  std::vector<Before> before_;
};

}  // namespace hostforms

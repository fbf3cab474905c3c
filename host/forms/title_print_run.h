// One print of receivable titles from the host: bank slips (the print-detail
// form's Q_Impressao_Boleto and its printer) and the Zulmaret trade bill (the
// invoiced-notes form). The selection is KORVA.CLAUSULA_IN rows with CHAVE 2,
// written at construction and deleted at destruction; the report tells each
// title's state after the call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class THostFormSession;

namespace hostforms {

// The slip exports (ex_imprime_boletos_nota_saida_*, ex_impressao_boleto_*).
bool IsSlipExport(const std::string& export_name);

class TitleSelection {
 public:
  // Raises Exception (Portuguese) for a title that does not exist.
  TitleSelection(THostFormSession& data, const std::vector<int64_t>& titulos);
  ~TitleSelection();
  TitleSelection(const TitleSelection&) = delete;
  TitleSelection& operator=(const TitleSelection&) = delete;

  // One line per title: "Título 100: duplicata I, boleto I, número no banco 4711".
  std::string Report() const;

 private:
  void ClearRows();
  THostFormSession& data_;
  std::vector<int64_t> keys_;
};

}  // namespace hostforms

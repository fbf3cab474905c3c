// The bank slips of receivable titles (Banco do Brasil, Bradesco, Credinosp,
// Real, Mervanti): one slip per title of the host's titles data set, on the
// host's printer component, each title given a running bank number from the
// first slip's. The set-up dialog comes first (cancelled: nothing printed,
// numbered or marked); a title printed before keeps its bank number; the
// titles are numbered and marked printed only once the job was accepted; a
// failure discards the job. A layout gives its page set-up and its table:
// TCampoNota rows of the titles' columns, the slip's bank number as the
// document's number.
#pragma once

#include <string>
#include <vector>

#include "layouts/common/print_fields.h"
#include "platform/print/rdprint.h"

class TDataSet;

// The slips' formats: amounts, the bank number, the fee below the minimum.
inline constexpr const char* kValorBoleto = "#,##0.00";
inline constexpr const char* kNumeroBanco = "#,##0";
inline constexpr const char* kTaxaBoleto = "###,##0.00";

struct TLayoutBoleto {
  std::string layout;
  int linhas = 0;  // page set-up; 0: the component's own settings
  int colunas = 0;
  TFonteTamanho pitch = S12cpp;
  bool lpp_oito = false;
  std::vector<TCampoNota> campos;
  // The cooperative's observation lines, two from here at 20 cpi (linha 0: none).
  TPos observacao = {};
};

// The largest bank number the slips number (six digits).
inline constexpr double kMaiorNumeroBoleto = 999999;

// Prints the slips of `titulos` on `impressora` with `layout`. Raises
// Exception, before anything is printed or written, when a title to number
// would get a bank number past kMaiorNumeroBoleto.
void ImprimeBoletos(TDataSet* titulos, TRDprint* impressora, const TLayoutBoleto& layout);

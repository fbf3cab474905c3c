// The bank slips of receivable titles (Banco do Brasil, Bradesco, Credinosp,
// Real, Mervanti): one slip per title of the host's titles data set, on the
// host's printer component, each title given a running bank number from the
// first slip's. The set-up dialog comes first (cancelled: nothing printed,
// numbered or marked); a title printed before keeps its bank number; the
// titles are numbered and marked printed only once the job was accepted; a
// failure discards the job. A layout gives its page set-up and its table.
#pragma once

#include <string>
#include <vector>

#include "platform/print/rdprint.h"

class TDataSet;

enum class TConteudoBoleto {
  Texto,        // the source columns joined by `separador`
  Valor,        // the first column, "#,##0.00"
  Moeda,        // the first column in the currency format
  MoraDiaria,   // MORA x VALOR in the currency format
  NumeroBanco,  // the title's bank number, "#,##0"
  Literal,      // the prefix alone
  Taxa,         // "###,##0.00" of TAXA_ADICIONAL, only when VALOR_MINIMO_BOLETO > VALOR
};

struct TCampoBoleto {
  const char* campo;  // what the field is
  int linha;
  int coluna;         // first column; with `alinha_fim`, the column of the last character
  TConteudoBoleto conteudo;
  std::vector<const char*> fontes = {};
  const char* prefixo = "";
  TFonteEstilo estilo = 0;
  bool alinha_fim = false;
  const char* separador = " - ";
};

struct TLayoutBoleto {
  std::string layout;
  int linhas = 0;  // page set-up; 0: the component's own settings
  int colunas = 0;
  TFonteTamanho pitch = S12cpp;
  bool lpp_oito = false;
  std::vector<TCampoBoleto> campos;
  // The cooperative's observation lines at column 1, 20 cpi (0: none).
  int linha_observacao = 0;
};

// The largest bank number the slips number (six digits).
inline constexpr double kMaiorNumeroBoleto = 999999;

// Prints the slips of `titulos` on `impressora` with `layout`. Raises
// Exception, before anything is printed or written, when a title to number
// would get a bank number past kMaiorNumeroBoleto.
void ImprimeBoletos(TDataSet* titulos, TRDprint* impressora, const TLayoutBoleto& layout);

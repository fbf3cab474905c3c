// The fiscal price list ("Pauta Fiscal") of the Dravenko and Ostravel forms:
// the invoice's products whose guideline price is above their unit price, in
// columns under a heading. The positions are the calling layout's.
#pragma once

#include <string>

#include "layouts/outgoing/outgoing_print_sequence.h"

struct TPosPauta {
  int linha_titulo, coluna_titulo;  // "Pauta Fiscal:"
  int linha_cabecalho;              // "Produto   Valor Pauta" atop each column
  int ultima_linha;                 // products on the lines after the heading up to this
  int coluna;                       // code of the first column; its price 9 to the right
  int passo;                        // columns to the next column
  int colunas;                      // columns available
  std::string etiqueta;             // tag of the price-table query
  int deslocamento_preco = 9;       // the price's column after the code's
};
// The guideline price table of the configuration (0 when none), read by a
// query tagged `etiqueta`.
double TabelaPauta(const std::string& etiqueta);
// The products whose guideline price is above their unit price, at most 12.
void ImprimePautaFiscal(TNotaEmImpressao& nota, const TPosPauta& pos);

// What the Pellurin firm's forms share between its invoice and its return
// layouts: the carry lines of a sheet and the asterisks that strike out the
// boxes of a continued sheet.
#pragma once

#include <vector>

#include "layouts/common/carry_lines.h"
#include "layouts/common/print_fields.h"

// The carry lines of the forms: rows from `primeira_linha` to
// `ultima_linha`, "A TRANSPORTAR....    " at column 28 on the line after,
// "DE TRANSPORTE .....  " at column 10 on the first row's line.
TPosTransporte TransportePellurin(int primeira_linha, int ultima_linha);

// The asterisks that strike out the boxes of a continued sheet: two totals
// lines at the five total columns, then the carrier, carrier address and
// volumes lines, each with its four columns.
struct TPosAsteriscosPellurin {
  int totais1, totais2;
  int transportadora, endereco, volumes;
  int colunas_transportadora[4], colunas_endereco[4], colunas_volumes[4];
  int colunas_totais[5] = {12, 44, 80, 110, 138};
};
std::vector<TCampoNota> CamposAsteriscosPellurin(const TPosAsteriscosPellurin& pos);

// The blocks that the continuous loose-invoice forms of 88 lines by 165
// columns share (the Dravenko family's and FennorisTrelluvon's): the sheet,
// the carry lines of their item area, the amount in words, the additional
// remarks on two lines and the receipt stub. Positions stay with each form.
#pragma once

#include <vector>

#include "layouts/common/amount_in_words.h"
#include "layouts/common/carry_lines.h"
#include "layouts/common/print_fields.h"
#include "layouts/common/print_run.h"
#include "layouts/loose/loose_print_run.h"


// 88 lines by 165 columns at 8 lines per inch and 20 cpi, through the print spooler.
inline constexpr TFolhaImpressao kFolhaContinua = {88, 165, Oito, S20cpp, /*define_lpp_pitch=*/true,
                                                  /*usa_gerenciador=*/true};

// The carry lines of a continuous form whose item area runs from `primeira`
// to `ultima`, "A TRANSPORTAR" on the line after it, from column 10.
TPosTransporte TransporteContinuo(int primeira, int ultima);

// The amount in words in capitals, 80 characters a line from `pos`; returns
// the line of its last piece.
int ImprimeExtensoAvulsa(TNotaAvulsaEmImpressao& nota, const TPosExtenso& pos);

// The additional remarks joined, 70 characters a line on two lines from `pos`.
void ImprimeAdicionaisAvulsa(TNotaAvulsaEmImpressao& nota, TPos pos);

// The receipt stub: "Cliente: " and the customer (60 characters in all), the total.
void ImprimeCanhotoAvulsa(TNotaAvulsaEmImpressao& nota, TPos cliente, TPos total);

// The header of every form, with the stub's number at `numero_canhoto`
// (12 cpi); the nature and the number in the styles given (the number: 12
// cpi when none).
std::vector<TCampoNota> CabecalhoContinuo(const TPosCabecalhoAvulsa& pos, TPos numero_canhoto,
                                          TFonteEstilo estilo_natureza = 0, TFonteEstilo estilo_numero = 0);

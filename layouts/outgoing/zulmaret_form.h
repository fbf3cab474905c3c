// The boxes that the Zulmaret firm's forms share, outgoing and loose
// invoices alike (68 lines by 137 columns): the carrier's and the volumes'
// rows under the totals and the fiscal post named at the foot.
#pragma once

#include <vector>

#include "layouts/common/print_fields.h"

// The fiscal post named at the foot of the firm's forms (a setting of the layouts).
inline constexpr const char* kPostoFiscalZulmaret = "Posto Fiscal de Saída: PF 0123 - Rio Verde/GO";

// The carrier (line 46), its address (48), the volumes, their kind and the brand (50).
std::vector<TCampoNota> CamposTransportadoraZulmaret();
// The gross and net weights (line 50).
std::vector<TCampoNota> CamposPesosZulmaret();

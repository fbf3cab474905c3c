// The tax-registry consult of a customer that the entity master runs in its
// mode `Consulta` (ConsultarDadosSefaz), after a new legal-person customer is
// saved: the registry is asked (or the answer held for the same CNPJ reused),
// and an answer is recorded for the customer as an occurrence with the whole
// answer, plus a blocking-history row when the registration is not active.
#pragma once

#include <string>

#include "registry/entities/f_sefaz.h"

// The consult's result (0 / 1 recorded; anything else writes nothing). The
// rows join the caller's open work; database errors propagate.
int ConsultaSefazCliente(TF_SEFAZ& sefaz, const std::string& CNPJ, const std::string& UF,
                         double codigoEmpresa, double codigoCliente);

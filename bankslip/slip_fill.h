// Filling a slip form from a title, and the choice of the form: bank 399
// unregistered takes the unregistered form, bank 104 and bank 021 their own,
// every other case the common form. The fill computes everything from the
// title and changes nothing in it but ChaveASBACE (each bar code read writes it).
#pragma once

#include "bankslip/slip_forms.h"
#include "bankslip/slip_model.h"

TTipoFormularioBoleto EscolheFormularioBoleto(const TbkTitulo& titulo);

// Fills `formulario` by the routine of its kind. An empty NossoNumero or one
// of value 0 is refused ("Nosso Número em branco ou Inválido (...)!") before
// anything is written; one that is not a number raises EConvertError.
void PreencherFormularioBoleto(TbkTitulo& titulo, TFormularioBoleto& formulario);

// The instruction lines of the slip, in print order.
std::vector<std::string> LinhasInstrucao(const TbkTitulo& titulo, TTipoFormularioBoleto tipo);

// "1.234,56": the amount in cents with grouping, exactly.
std::string FormataValorBoleto(Currency valor);

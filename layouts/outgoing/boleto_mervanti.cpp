// Bank slip Mervanti (see bank_slips.h): its page and the places of its fields.
#include "layouts/outgoing/bank_slips.h"
#include "layouts/outgoing/outgoing_layouts.h"

namespace {

using C = TConteudoBoleto;

// The page is the component's own: no set-up here.
const TLayoutBoleto& Layout() {
  static const TLayoutBoleto layout = {
      .layout = "impressao_boleto_mervanti",
      .campos = {
          {"Payment place", 2, 2, C::Texto, {"CIDADE"}},
          {"Due date", 2, 62, C::Texto, {"DATA_VENCIMENTO"}},
          {"Issue date", 6, 2, C::Texto, {"DATA_EMISSAO"}},
          {"Document number", 6, 14, C::Texto, {"NUMERO_TITULO"}},
          {"Kind", 6, 30, C::Literal, {}, "DUPL."},
          {"Accepted", 6, 39, C::Literal, {}, "N"},
          {"Amount", 7, 71, C::Valor, {"VALOR"}, "", 0, true},
          {"Daily charge", 9, 36, C::MoraDiaria},
          {"Protest", 11, 2, C::Literal, {}, "PROTESTAR APOS 03 DIAS DO VENCIMENTO"},
          {"No deposits", 12, 2, C::Literal, {}, "NAO EFETUAR DEPOSITOS"},
          {"Payer", 16, 9, C::Texto, {"NOME_CGC_CLIENTE"}},
          {"Payer address", 17, 9, C::Texto, {"ENDERECO", "BAIRRO"}},
          {"Payer city", 18, 9, C::Texto, {"CEP", "CIDADE"}},
      },
  };
  return layout;
}

}  // namespace

void impressao_boleto_mervanti(TDataSet* titulos, TRDprint* impressora) {
  ImprimeBoletos(titulos, impressora, Layout());
}

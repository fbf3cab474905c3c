// Bank slip Real (see bank_slips.h): its page and the places of its fields.
#include "layouts/outgoing/bank_slips.h"
#include "layouts/outgoing/outgoing_layouts.h"

namespace {

using C = TConteudoBoleto;

// The columns are the form's base columns shifted one to the left; the
// cooperative's observation lines stand at column 1.
const TLayoutBoleto& Layout() {
  static const TLayoutBoleto layout = {
      .layout = "imprime_boletos_nota_saida_real",
      .linhas = 24, .colunas = 82, .pitch = S12cpp,
      .campos = {
          {"Payment place", 2, 1, C::Texto, {"CIDADE"}},
          {"Due date", 2, 68, C::Texto, {"DATA_VENCIMENTO"}, "", Negrito | Comp12},
          {"Issue date", 6, 1, C::Texto, {"DATA_EMISSAO"}},
          {"Document number", 6, 13, C::Texto, {"NUMERO_TITULO"}},
          {"Processing date", 6, 47, C::Texto, {"DATA_EMISSAO"}},
          {"Amount", 7, 77, C::Valor, {"VALOR"}, "", 0, true},
          {"Instruction", 9, 1, C::Literal, {}, "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%"},
          {"Instruction end", 10, 1, C::Literal, {}, "AO MES"},
          {"Payer", 15, 5, C::Texto, {"RAZAO_SOCIAL", "CNPJ_CLIENTE"}, "", Comp20},
          {"Payer address", 16, 5, C::Texto, {"ENDERECO", "BAIRRO"}, "", Comp20},
          {"Payer city", 17, 5, C::Texto, {"CEP", "CIDADE", "UF"}, "", Comp20},
      },
      .linha_observacao = 12,
  };
  return layout;
}

}  // namespace

void imprime_boletos_nota_saida_real(TDataSet* titulos, TRDprint* impressora) {
  ImprimeBoletos(titulos, impressora, Layout());
}

// Bank slip Credinosp (see bank_slips.h): its page and the places of its fields.
#include "layouts/outgoing/bank_slips.h"
#include "layouts/outgoing/outgoing_layouts.h"

namespace {

using C = TConteudoBoleto;

// The columns are the form's base columns shifted one to the left; the
// cooperative's observation lines stand at column 1.
const TLayoutBoleto& Layout() {
  static const TLayoutBoleto layout = {
      .layout = "imprime_boletos_nota_saida_credinosp",
      .linhas = 32, .colunas = 82, .pitch = S12cpp, .lpp_oito = true,
      .campos = {
          {"Due date", 3, 62, C::Texto, {"DATA_VENCIMENTO"}, "", Negrito | Comp12},
          {"Issue date", 7, 1, C::Texto, {"DATA_EMISSAO"}},
          {"Document number", 7, 13, C::Texto, {"NUMERO_TITULO"}},
          {"Processing date", 7, 44, C::Texto, {"DATA_EMISSAO"}, "", Comp17},
          {"Amount", 9, 69, C::Valor, {"VALOR"}, "", 0, true},
          {"Instruction", 12, 1, C::Literal, {}, "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA", Comp12},
          {"Instruction rate", 13, 1, C::Literal, {}, "DE 5% AO MES", Comp12},
          {"Payer", 21, 3, C::Texto, {"RAZAO_SOCIAL", "CNPJ_CLIENTE"}, "", Comp20},
          {"Payer address", 22, 3, C::Texto, {"ENDERECO", "BAIRRO"}, "", Comp20},
          {"Payer city", 23, 3, C::Texto, {"CEP", "CIDADE", "UF"}, "", Comp20},
      },
      .linha_observacao = 15,
  };
  return layout;
}

}  // namespace

void imprime_boletos_nota_saida_credinosp(TDataSet* titulos, TRDprint* impressora) {
  ImprimeBoletos(titulos, impressora, Layout());
}

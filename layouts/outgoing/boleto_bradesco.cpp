// Bank slip Bradesco (see bank_slips.h): its page and the places of its fields.
#include "layouts/outgoing/bank_slips.h"
#include "layouts/outgoing/outgoing_layouts.h"

namespace {

using C = TConteudoBoleto;

// The columns are the form's base columns shifted one to the left.
const TLayoutBoleto& Layout() {
  static const TLayoutBoleto layout = {
      .layout = "imprime_boletos_nota_saida_bradesco",
      .linhas = 24, .colunas = 82, .pitch = S12cpp,
      .campos = {
          {"Due date", 1, 68, C::Texto, {"DATA_VENCIMENTO"}, "", Negrito | Comp12},
          {"Payment place", 2, 1, C::Texto, {"CIDADE"}},
          {"Issue date", 5, 1, C::Texto, {"DATA_EMISSAO"}},
          {"Document number", 5, 13, C::Texto, {"NUMERO_TITULO"}},
          {"Processing date", 5, 43, C::Texto, {"DATA_EMISSAO"}},
          {"Amount", 6, 77, C::Valor, {"VALOR"}, "", 0, true},
          {"Discount", 8, 1, C::Moeda, {"VALOR_DESCONTO"}},
          {"Discount until", 8, 23, C::Texto, {"DATA_DESCONTO"}},
          {"Daily charge", 8, 35, C::Moeda, {"MORA_DIARIA"}},
          {"Bank number", 10, 1, C::NumeroBanco},
          {"Assignor", 11, 1, C::Texto, {"CNPJ"}, "CNPJ cedente: "},
          {"Protest", 12, 1, C::Literal, {}, "PROTESTAR 05 DIAS APÓS O VENCIMENTO"},
          {"Fee below the minimum", 13, 1, C::Taxa, {}, "Taxa Adicional: "},
          {"Species observation", 14, 1, C::Texto, {"observacao_especie"}},
          {"Payer", 15, 5, C::Texto, {"RAZAO_SOCIAL", "CNPJ_CLIENTE"}},
          {"Payer address", 16, 5, C::Texto, {"ENDERECO", "BAIRRO"}},
          {"Payer city", 17, 5, C::Texto, {"CEP", "CIDADE", "UF"}},
          {"Customer and agent", 17, 77, C::Texto, {"CODIGO_CLIENTE", "CODIGO_REPRESENTANTE"}, "", 0, true, "/"},
      },
  };
  return layout;
}

}  // namespace

void imprime_boletos_nota_saida_bradesco(TDataSet* titulos, TRDprint* impressora) {
  ImprimeBoletos(titulos, impressora, Layout());
}

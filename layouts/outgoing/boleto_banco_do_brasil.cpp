// Bank slip Banco do Brasil (see bank_slips.h): its page and the places of its fields.
#include "layouts/outgoing/bank_slips.h"
#include "layouts/outgoing/outgoing_layouts.h"

namespace {

using C = TConteudoBoleto;

const TLayoutBoleto& Layout() {
  static const TLayoutBoleto layout = {
      .layout = "imprime_boletos_nota_saida_banco_do_brasil",
      .linhas = 24, .colunas = 82, .pitch = S12cpp,
      .campos = {
          {"Due date", 2, 67, C::Texto, {"DATA_VENCIMENTO"}, "", Negrito | Comp12},
          {"Issue date", 5, 2, C::Texto, {"DATA_EMISSAO"}},
          {"Document number", 5, 14, C::Texto, {"NUMERO_TITULO"}},
          {"Kind", 5, 38, C::Literal, {}, "DM"},
          {"Accepted", 5, 47, C::Literal, {}, "N"},
          {"Processing date", 5, 51, C::Texto, {"DATA_EMISSAO"}},
          {"Amount", 6, 80, C::Valor, {"VALOR"}, "", 0, true},
          {"Bank number", 8, 2, C::NumeroBanco},
          {"Daily charge", 9, 2, C::Moeda, {"MORA_DIARIA"}, "Permanencia por dia: "},
          {"Instruction", 10, 2, C::Literal, {}, "Apos o vencimento pagar somente no Banco do Brasil."},
          {"Assignor", 11, 2, C::Texto, {"CNPJ"}, "CNPJ cedente : "},
          {"Protest", 12, 2, C::Literal, {}, "PROTESTAR 05 DIAS APÓS O VENCIMENTO"},
          {"Payer", 15, 6, C::Texto, {"NOME_CGC_CLIENTE"}},
          {"Payer address", 16, 6, C::Texto, {"ENDERECO", "BAIRRO"}},
          {"Payer city", 17, 6, C::Texto, {"CEP", "CIDADE"}},
          {"Customer and agent", 17, 80, C::Texto, {"CODIGO_CLIENTE_REPRESENTANTE"}, "", 0, true},
      },
  };
  return layout;
}

}  // namespace

void imprime_boletos_nota_saida_banco_do_brasil(TDataSet* titulos, TRDprint* impressora) {
  ImprimeBoletos(titulos, impressora, Layout());
}

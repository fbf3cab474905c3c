// Bank slip Mervanti (see bank_slips.h): its page and the places of its fields.
#include "layouts/outgoing/bank_slips.h"
#include "layouts/outgoing/outgoing_layouts.h"

namespace {

using F = TFormatoCampo;

// The page is the component's own: no set-up here.
const TLayoutBoleto& Layout() {
  static const TLayoutBoleto layout = {
      .layout = "impressao_boleto_mervanti",
      .campos = {
          {"Payment place", 2, 2, F::Texto, "CIDADE"},
          {"Due date", 2, 62, F::Texto, "DATA_VENCIMENTO"},
          {"Issue date", 6, 2, F::Texto, "DATA_EMISSAO"},
          {"Document number", 6, 14, F::Texto, "NUMERO_TITULO"},
          {"Kind", 6, 30, F::Literal, "DUPL."},
          {"Accepted", 6, 39, F::Literal, "N"},
          {.campo = "Amount", .linha = 7, .coluna = 71, .formato = F::Valor, .fonte = "VALOR",
           .mascara = kValorBoleto, .alinha_fim = true},
          {.campo = "Daily charge", .linha = 9, .coluna = 36, .formato = F::Moeda, .fonte = "MORA",
           .mais_fontes = {"VALOR"}},
          {"Protest", 11, 2, F::Literal, "PROTESTAR APOS 03 DIAS DO VENCIMENTO"},
          {"No deposits", 12, 2, F::Literal, "NAO EFETUAR DEPOSITOS"},
          {"Payer", 16, 9, F::Texto, "NOME_CGC_CLIENTE"},
          {.campo = "Payer address", .linha = 17, .coluna = 9, .formato = F::Texto, .fonte = "ENDERECO",
           .mais_fontes = {"BAIRRO"}},
          {.campo = "Payer city", .linha = 18, .coluna = 9, .formato = F::Texto, .fonte = "CEP",
           .mais_fontes = {"CIDADE"}},
      },
  };
  return layout;
}

}  // namespace

// Since the table sets no page size, whatever the host left on impressora decides it, and that
// should be checked before rows are moved.
void impressao_boleto_mervanti(TDataSet* titulos, TRDprint* impressora) {
  ImprimeBoletos(titulos, impressora, Layout());
}

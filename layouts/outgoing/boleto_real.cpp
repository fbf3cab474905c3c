// Bank slip Real (see bank_slips.h): its page and the places of its fields.
#include "layouts/outgoing/bank_slips.h"
#include "layouts/outgoing/outgoing_layouts.h"

namespace {

using F = TFormatoCampo;

// The columns are the form's base columns shifted one to the left; the
// cooperative's observation lines stand at column 1.
const TLayoutBoleto& Layout() {
  static const TLayoutBoleto layout = {
      .layout = "imprime_boletos_nota_saida_real",
      .linhas = 24, .colunas = 82, .pitch = S12cpp,
      .campos = {
          {"Payment place", 2, 1, F::Texto, "CIDADE"},
          {.campo = "Due date", .linha = 2, .coluna = 68, .formato = F::Texto, .fonte = "DATA_VENCIMENTO",
           .estilo = Negrito | Comp12},
          {"Issue date", 6, 1, F::Texto, "DATA_EMISSAO"},
          {"Document number", 6, 13, F::Texto, "NUMERO_TITULO"},
          {"Processing date", 6, 47, F::Texto, "DATA_EMISSAO"},
          {.campo = "Amount", .linha = 7, .coluna = 77, .formato = F::Valor, .fonte = "VALOR",
           .mascara = kValorBoleto, .alinha_fim = true},
          {"Instruction", 9, 1, F::Literal, "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%"},
          {"Instruction end", 10, 1, F::Literal, "AO MES"},
          {.campo = "Payer", .linha = 15, .coluna = 5, .formato = F::Texto, .fonte = "RAZAO_SOCIAL",
           .estilo = Comp20, .mais_fontes = {"CNPJ_CLIENTE"}},
          {.campo = "Payer address", .linha = 16, .coluna = 5, .formato = F::Texto, .fonte = "ENDERECO",
           .estilo = Comp20, .mais_fontes = {"BAIRRO"}},
          {.campo = "Payer city", .linha = 17, .coluna = 5, .formato = F::Texto, .fonte = "CEP",
           .estilo = Comp20, .mais_fontes = {"CIDADE", "UF"}},
      },
      .observacao = {12, 1},
  };
  // The reference stays valid after the return because the table is static; a plain local here
  // would dangle.
  return layout;
}

}  // namespace

// Differs from the other slips' entry points only in the table that this file's own Layout
// supplies.
void imprime_boletos_nota_saida_real(TDataSet* titulos, TRDprint* impressora) {
  ImprimeBoletos(titulos, impressora, Layout());
}

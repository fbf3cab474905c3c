// Bank slip Credinosp (see bank_slips.h): its page and the places of its fields.
#include "layouts/outgoing/bank_slips.h"
#include "layouts/outgoing/outgoing_layouts.h"

namespace {

using F = TFormatoCampo;

// The columns are the form's base columns shifted one to the left; the
// cooperative's observation lines stand at column 1.
const TLayoutBoleto& Layout() {
  // Thirty-two lines at eight per inch make a 4-inch slip, the height 24 lines take at six per
  // inch, so linhas and lpp_oito must change together. The two observation lines start at 15 and
  // take 15 and 16, between the instruction's end on 13 and the payer on 21. The table has no bank
  // number row: titles are still numbered, but the number does not appear on the paper.
  static const TLayoutBoleto layout = {
      .layout = "imprime_boletos_nota_saida_credinosp",
      .linhas = 32, .colunas = 82, .pitch = S12cpp, .lpp_oito = true,
      .campos = {
          {.campo = "Due date", .linha = 3, .coluna = 62, .formato = F::Texto, .fonte = "DATA_VENCIMENTO",
           .estilo = Negrito | Comp12},
          {"Issue date", 7, 1, F::Texto, "DATA_EMISSAO"},
          {"Document number", 7, 13, F::Texto, "NUMERO_TITULO"},
          {.campo = "Processing date", .linha = 7, .coluna = 44, .formato = F::Texto, .fonte = "DATA_EMISSAO",
           .estilo = Comp17},
          {.campo = "Amount", .linha = 9, .coluna = 69, .formato = F::Valor, .fonte = "VALOR",
           .mascara = kValorBoleto, .alinha_fim = true},
          {.campo = "Instruction", .linha = 12, .coluna = 1, .formato = F::Literal,
           .fonte = "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA", .estilo = Comp12},
          {.campo = "Instruction rate", .linha = 13, .coluna = 1, .formato = F::Literal, .fonte = "DE 5% AO MES",
           .estilo = Comp12},
          {.campo = "Payer", .linha = 21, .coluna = 3, .formato = F::Texto, .fonte = "RAZAO_SOCIAL",
           .estilo = Comp20, .mais_fontes = {"CNPJ_CLIENTE"}},
          {.campo = "Payer address", .linha = 22, .coluna = 3, .formato = F::Texto, .fonte = "ENDERECO",
           .estilo = Comp20, .mais_fontes = {"BAIRRO"}},
          {.campo = "Payer city", .linha = 23, .coluna = 3, .formato = F::Texto, .fonte = "CEP",
           .estilo = Comp20, .mais_fontes = {"CIDADE", "UF"}},
      },
      .observacao = {15, 1},
  };
  // Built once and shared by later calls; being const, it can't be adjusted for a single title.
  return layout;
}

}  // namespace

// Titles and printer stay the caller's; this function only adds the Credinosp table to them.
void imprime_boletos_nota_saida_credinosp(TDataSet* titulos, TRDprint* impressora) {
  ImprimeBoletos(titulos, impressora, Layout());
}

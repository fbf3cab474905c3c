// Bank slip Banco do Brasil (see bank_slips.h): its page and the places of its fields.
#include "layouts/outgoing/bank_slips.h"
#include "layouts/outgoing/outgoing_layouts.h"

namespace {

using F = TFormatoCampo;

const TLayoutBoleto& Layout() {
  // A row is written either all by position or all by name, and named members must follow the
  // declaration order of TCampoNota or the table won't compile. DATA_EMISSAO feeds both the issue
  // and the processing date. The bank number row names no column because its value is the slip's
  // running number, not data from the title.
  static const TLayoutBoleto layout = {
      .layout = "imprime_boletos_nota_saida_banco_do_brasil",
      .linhas = 24, .colunas = 82, .pitch = S12cpp,
      .campos = {
          {.campo = "Due date", .linha = 2, .coluna = 67, .formato = F::Texto, .fonte = "DATA_VENCIMENTO",
           .estilo = Negrito | Comp12},
          {"Issue date", 5, 2, F::Texto, "DATA_EMISSAO"},
          {"Document number", 5, 14, F::Texto, "NUMERO_TITULO"},
          {"Kind", 5, 38, F::Literal, "DM"},
          {"Accepted", 5, 47, F::Literal, "N"},
          {"Processing date", 5, 51, F::Texto, "DATA_EMISSAO"},
          {.campo = "Amount", .linha = 6, .coluna = 80, .formato = F::Valor, .fonte = "VALOR",
           .mascara = kValorBoleto, .alinha_fim = true},
          {.campo = "Bank number", .linha = 8, .coluna = 2, .formato = F::NumeroNota, .mascara = kNumeroBanco},
          {.campo = "Daily charge", .linha = 9, .coluna = 2, .formato = F::Moeda, .fonte = "MORA_DIARIA",
           .prefixo = "Permanencia por dia: "},
          {"Instruction", 10, 2, F::Literal, "Apos o vencimento pagar somente no Banco do Brasil."},
          {.campo = "Assignor", .linha = 11, .coluna = 2, .formato = F::Texto, .fonte = "CNPJ",
           .prefixo = "CNPJ cedente : "},
          {"Protest", 12, 2, F::Literal, "PROTESTAR 05 DIAS APÓS O VENCIMENTO"},
          {"Payer", 15, 6, F::Texto, "NOME_CGC_CLIENTE"},
          {.campo = "Payer address", .linha = 16, .coluna = 6, .formato = F::Texto, .fonte = "ENDERECO",
           .mais_fontes = {"BAIRRO"}},
          {.campo = "Payer city", .linha = 17, .coluna = 6, .formato = F::Texto, .fonte = "CEP",
           .mais_fontes = {"CIDADE"}},
          {.campo = "Customer and agent", .linha = 17, .coluna = 80, .formato = F::Texto,
           .fonte = "CODIGO_CLIENTE_REPRESENTANTE", .alinha_fim = true},
      },
  };
  return layout;
}

}  // namespace

void imprime_boletos_nota_saida_banco_do_brasil(TDataSet* titulos, TRDprint* impressora) {
  ImprimeBoletos(titulos, impressora, Layout());
}

// Bank slip Bradesco (see bank_slips.h): its page and the places of its fields.
#include "layouts/outgoing/bank_slips.h"
#include "layouts/outgoing/outgoing_layouts.h"

namespace {

using F = TFormatoCampo;

// The columns are the form's base columns shifted one to the left.
const TLayoutBoleto& Layout() {
  // A column measured in the form's base columns goes in here less one: base 2 is written 1, and
  // base 78 is written 77. The fee row compares two columns of the same title, VALOR_MINIMO_BOLETO
  // as the larger and VALOR as the smaller, so with a minimum of 50.00 it belongs on a title of
  // 30.00 and not on one of 80.00. Customer and agent are separate columns here, with "/" given as
  // their separator.
  static const TLayoutBoleto layout = {
      .layout = "imprime_boletos_nota_saida_bradesco",
      .linhas = 24, .colunas = 82, .pitch = S12cpp,
      .campos = {
          {.campo = "Due date", .linha = 1, .coluna = 68, .formato = F::Texto, .fonte = "DATA_VENCIMENTO",
           .estilo = Negrito | Comp12},
          {"Payment place", 2, 1, F::Texto, "CIDADE"},
          {"Issue date", 5, 1, F::Texto, "DATA_EMISSAO"},
          {"Document number", 5, 13, F::Texto, "NUMERO_TITULO"},
          {"Processing date", 5, 43, F::Texto, "DATA_EMISSAO"},
          {.campo = "Amount", .linha = 6, .coluna = 77, .formato = F::Valor, .fonte = "VALOR",
           .mascara = kValorBoleto, .alinha_fim = true},
          {"Discount", 8, 1, F::Moeda, "VALOR_DESCONTO"},
          {"Discount until", 8, 23, F::Texto, "DATA_DESCONTO"},
          {"Daily charge", 8, 35, F::Moeda, "MORA_DIARIA"},
          {.campo = "Bank number", .linha = 10, .coluna = 1, .formato = F::NumeroNota, .mascara = kNumeroBanco},
          {.campo = "Assignor", .linha = 11, .coluna = 1, .formato = F::Texto, .fonte = "CNPJ",
           .prefixo = "CNPJ cedente: "},
          {"Protest", 12, 1, F::Literal, "PROTESTAR 05 DIAS APÓS O VENCIMENTO"},
          {.campo = "Fee below the minimum", .linha = 13, .coluna = 1, .formato = F::Valor,
           .fonte = "TAXA_ADICIONAL", .mascara = kTaxaBoleto, .prefixo = "Taxa Adicional: ",
           .quando_maior = "VALOR_MINIMO_BOLETO", .do_que = "VALOR"},
          {"Species observation", 14, 1, F::Texto, "observacao_especie"},
          {.campo = "Payer", .linha = 15, .coluna = 5, .formato = F::Texto, .fonte = "RAZAO_SOCIAL",
           .mais_fontes = {"CNPJ_CLIENTE"}},
          {.campo = "Payer address", .linha = 16, .coluna = 5, .formato = F::Texto, .fonte = "ENDERECO",
           .mais_fontes = {"BAIRRO"}},
          {.campo = "Payer city", .linha = 17, .coluna = 5, .formato = F::Texto, .fonte = "CEP",
           .mais_fontes = {"CIDADE", "UF"}},
          {.campo = "Customer and agent", .linha = 17, .coluna = 77, .formato = F::Texto,
           .fonte = "CODIGO_CLIENTE", .mais_fontes = {"CODIGO_REPRESENTANTE"}, .separador = "/",
           .alinha_fim = true},
      },
  };
  // The static table outlives the call, so handing out a reference is valid for the whole print
  // job and nothing is copied.
  return layout;
}

}  // namespace

// The columns named in the table, among them VALOR_DESCONTO, DATA_DESCONTO, TAXA_ADICIONAL and
// observacao_especie, have to be in the data set passed as titulos; the Banco do Brasil table
// doesn't use these four.
void imprime_boletos_nota_saida_bradesco(TDataSet* titulos, TRDprint* impressora) {
  ImprimeBoletos(titulos, impressora, Layout());
}

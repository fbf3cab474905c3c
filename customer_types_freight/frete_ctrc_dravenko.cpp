// Dravenko's waybill form: 48 lines x 140 columns at six lines per inch and
// 17 characters per inch, every text in a pitch of its own (10 cpi, the
// nature, the note and five values at 17). It prints neither the waybill's
// number nor the consignee, and one payment box by who pays.
#include "customer_types_freight/frete_ctrc.h"

#include "customer_types_freight/frete_ctrc_run.h"
#include "platform/db/dataset.h"
#include "platform/db/fields.h"

namespace {

// Describes one waybill page as a table of texts with their positions and pitches, and prints the
// selected waybills with it. `ImprimeFretes` walks the selection and, for each waybill, the
// entries of `kPagina`; an entry takes its text from its function when it has one, else from the
// field named in `fonte`. The helpers here supply what no single field holds: the pieces of the
// date, the payment marks and the delivery city.
constexpr TAlinhamentoFrete kDireita = TAlinhamentoFrete::Direita;

// Marks the first box when `QUEMPAGA` is 0. `APagar` tests the same condition the other way round,
// so exactly one of the two gets an X and the other, being empty, is not printed.
std::string Pago(const TFreteEmImpressao& f) { return FretePago(f) ? "X" : ""; }
std::string APagar(const TFreteEmImpressao& f) { return FretePago(f) ? "" : "X"; }
// Pieces of the emission date's text (dd/mm/yyyy).
std::string Data(const TFreteEmImpressao& f) { return f.frete.FieldByName("DATA_EMISSAO")->AsString(); }
std::string Dia(const TFreteEmImpressao& f) { return Data(f).substr(0, 2); }
// The size test keeps `substr` from throwing on a short or empty date text: "05/03/2024" gives
// "03" here and "2024" in `Ano`, while an empty text leaves the box blank. `Dia` needs no test, as
// position 0 is valid in any string.
std::string Mes(const TFreteEmImpressao& f) { return Data(f).size() > 3 ? Data(f).substr(3, 2) : ""; }
std::string Ano(const TFreteEmImpressao& f) { return Data(f).size() > 6 ? Data(f).substr(6, 4) : ""; }
// The delivery city, the party's when the waybill has none (a rural receiver's too).
std::string CidadeEntrega(const TFreteEmImpressao& f) {
  const TField* cidade = f.frete.FieldByName("CIDADE_DESTINATARIO");
  return cidade->IsNull() ? f.frete.FieldByName("CID_DESTIN")->AsString() : cidade->AsString();
}

// For a right-aligned entry `coluna` is the edge the text ends at, counted in columns of the
// page's pitch whatever the entry's own. "123.45" at 10 cpi against column 35 starts at 25, as six
// characters take about ten page columns; at 17 cpi against column 16 it starts at 11. With
// `valor` set, `fonte` is only a label and is not looked up. The members must stay in their
// declared order, as designated initializers require.
const std::vector<TCampoFrete> kPagina = {
    {.fonte = "CODIGO_NATUREZA_OPERACAO", .linha = 6, .coluna = 86, .cpi = 10},
    {.fonte = "dia da emissão", .linha = 8, .coluna = 83, .cpi = 10, .valor = &Dia},
    {.fonte = "mês da emissão", .linha = 8, .coluna = 90, .cpi = 10, .valor = &Mes},
    {.fonte = "ano da emissão", .linha = 8, .coluna = 97, .cpi = 10, .valor = &Ano},
    // Sender.
    {.fonte = "NOME_REMETENTE", .linha = 10, .coluna = 11, .cpi = 10},
    {.fonte = "endereço do remetente", .linha = 12, .coluna = 11, .cpi = 10, .valor = &EnderecoRemetente},
    {.fonte = "cidade do remetente", .linha = 13, .coluna = 11, .cpi = 10, .valor = &CidadeRemetente},
    {.fonte = "UF do remetente", .linha = 13, .coluna = 76, .cpi = 10, .valor = &UfRemetente},
    {.fonte = "CPF/CNPJ do remetente", .linha = 14, .coluna = 11, .cpi = 10, .valor = &CpfRemetente},
    {.fonte = "inscrição do remetente", .linha = 15, .coluna = 11, .cpi = 10, .valor = &InscricaoRemetente},
    // Receiver.
    {.fonte = "NOME_DESTINATARIO", .linha = 17, .coluna = 11, .cpi = 10},
    {.fonte = "endereço de entrega", .linha = 19, .coluna = 11, .cpi = 10, .valor = &EnderecoDestinatario},
    {.fonte = "cidade de entrega", .linha = 20, .coluna = 11, .cpi = 10, .valor = &CidadeDestinatario},
    {.fonte = "UF de entrega", .linha = 20, .coluna = 76, .cpi = 10, .valor = &UfDestinatario},
    {.fonte = "CPF/CNPJ do destinatário", .linha = 21, .coluna = 11, .cpi = 10, .valor = &CpfDestinatario},
    {.fonte = "inscrição do destinatário", .linha = 22, .coluna = 11, .cpi = 10, .valor = &InscricaoDestinatario},
    // Payment box and the delivery city.
    {.fonte = "pago", .linha = 24, .coluna = 12, .cpi = 10, .valor = &Pago},
    {.fonte = "a pagar", .linha = 24, .coluna = 24, .cpi = 10, .valor = &APagar},
    {.fonte = "cidade de entrega", .linha = 24, .coluna = 63, .cpi = 10, .valor = &CidadeEntrega},
    // Cargo.
    {.fonte = "DESCRICAO_NATUREZA", .linha = 28, .coluna = 1, .cpi = 17},
    {.fonte = "QTDE_VOLUMES", .linha = 28, .coluna = 29, .mascara = "0", .cpi = 10},
    {.fonte = "ESPECIE", .linha = 28, .coluna = 42, .cpi = 10},
    {.fonte = "PESO_FATURA", .linha = 28, .coluna = 71, .mascara = "0.00", .alinhamento = kDireita, .cpi = 10},
    {.fonte = "M3_LITROS", .linha = 28, .coluna = 83, .alinhamento = kDireita, .cpi = 10},
    {.fonte = "NOTA_SAIDA_TRANSPORTADA", .linha = 28, .coluna = 86, .mascara = "000000", .cpi = 10},
    {.fonte = "TOTAL_FATURA", .linha = 28, .coluna = 130, .mascara = "0.00", .alinhamento = kDireita, .cpi = 10},
    // Values.
    {.fonte = "PESO_FRETE", .linha = 32, .coluna = 16, .mascara = "0.00", .alinhamento = kDireita, .cpi = 17},
    {.fonte = "VALOR_SUBTOTAL", .linha = 32, .coluna = 35, .mascara = "0.00", .alinhamento = kDireita, .cpi = 10},
    {.fonte = "VALOR_SEC_CAT", .linha = 32, .coluna = 47, .mascara = "0.00", .alinhamento = kDireita, .cpi = 17},
    {.fonte = "VALOR_DESPESAS", .linha = 32, .coluna = 58, .mascara = "0.00", .alinhamento = kDireita, .cpi = 17},
    {.fonte = "VALOR_PEDAGIO", .linha = 32, .coluna = 67, .mascara = "0.00", .alinhamento = kDireita, .cpi = 17},
    {.fonte = "VALOR_OUTROS", .linha = 32, .coluna = 76, .mascara = "0.00", .alinhamento = kDireita, .cpi = 17},
    {.fonte = "VALOR_TOTAL", .linha = 32, .coluna = 94, .mascara = "0.00", .alinhamento = kDireita, .cpi = 10},
    {.fonte = "BASE_CALCULO", .linha = 32, .coluna = 110, .mascara = "0.00", .alinhamento = kDireita, .cpi = 10},
    {.fonte = "ALIQUOTA", .linha = 32, .coluna = 119, .mascara = "0.0", .alinhamento = kDireita, .cpi = 10},
    {.fonte = "VALOR_ICMS", .linha = 32, .coluna = 130, .mascara = "0.00", .alinhamento = kDireita, .cpi = 10},
    {.fonte = "OBSERVACAO", .linha = 34, .coluna = 82, .cpi = 17, .valor = &ObservacaoFrete},
    // Carrier and driver.
    {.fonte = "RAZAO_SOCIAL_TRANSPORTADORA", .linha = 36, .coluna = 10, .cpi = 10},
    {.fonte = "NOME_MOTORISTA", .linha = 36, .coluna = 78, .cpi = 10},
    {.fonte = "ENDERECO_TRANSPORTADORA", .linha = 37, .coluna = 10, .cpi = 10},
    {.fonte = "CNH_MOTORISTA", .linha = 37, .coluna = 78, .cpi = 10},
    {.fonte = "RG_MOTORISTA", .linha = 37, .coluna = 105, .cpi = 10},
    {.fonte = "CIDADE_TRANSPORTADORA", .linha = 38, .coluna = 10, .cpi = 10},
    {.fonte = "PLACA", .linha = 38, .coluna = 78, .cpi = 10},
    {.fonte = "PLACA_CARRETA", .linha = 38, .coluna = 112, .cpi = 10},
    {.fonte = "CGC_TRANSPORTADORA", .linha = 39, .coluna = 10, .cpi = 10},
    {.fonte = "TELEFONE_TRANSPORTADORA", .linha = 39, .coluna = 47, .cpi = 10},
    {.fonte = "CIDADE_PLACA", .linha = 39, .coluna = 78, .cpi = 10},
    {.fonte = "FONE_MOTORISTA", .linha = 40, .coluna = 78, .cpi = 10},
    {.fonte = "CPF_MOTORISTA", .linha = 40, .coluna = 105, .cpi = 10},
};

// The payment kind is not read, which spares a query per waybill: the boxes here depend only on
// `QUEMPAGA`. A box that tests `tipo_pagamento` would need this flag set to true.
const TLayoutFrete kLayout = {
    .folha = {.linhas = 48, .colunas = 140, .lpp = Seis, .pitch = S17cpp},
    .le_tipo_pagamento = false,
    .pagina = &kPagina,
};

}  // namespace

// Both pointers are followed at once, so the variable must already hold an existing form.
void impressao_frete_ctrc_dravenko(TF_Fretes_CTRC** form) { ImprimeFretes(**form, kLayout); }

// Fennori's waybill form: 36 lines x 140 columns at six lines per inch and
// 17 characters per inch, every text in the default pitch. The payment boxes
// follow the collection kind of the freight invoice's titles ("AV" at 24/30,
// any other at 50/57) and who pays (0: the first box of the pair).
#include "customer_types_freight/frete_ctrc.h"

#include "customer_types_freight/frete_ctrc_run.h"
#include "platform/rtl/sysutils.h"

namespace {

// Lays out the waybill page as a table and hands it to `ImprimeFretes`, which prints it for the
// selected waybills. Two facts pick the payment box: the collection kind, read by the run into
// `tipo_pagamento`, and who pays, read from the waybill itself. Boxes that exclude each other are
// separate table entries whose functions return an empty string when they do not apply, and the
// run skips empty texts.
constexpr TAlinhamentoFrete kDireita = TAlinhamentoFrete::Direita;

// Also true when the freight invoice has no titles, since `TipoPagamentoFrete` then returns "AV";
// a blank kind counts as any other.
bool AVista(const TFreteEmImpressao& f) { return f.tipo_pagamento == "AV"; }
std::string Marca(bool marca) { return marca ? "X" : ""; }
// The four functions split the cases between them, so each waybill gets exactly one X. A kind "BO"
// with `QUEMPAGA` 1 fails both `AVista` and `FretePago` and so marks `PrazoOutro`, at column 57.
std::string AVistaPago(const TFreteEmImpressao& f) { return Marca(AVista(f) && FretePago(f)); }
std::string AVistaOutro(const TFreteEmImpressao& f) { return Marca(AVista(f) && !FretePago(f)); }
std::string PrazoPago(const TFreteEmImpressao& f) { return Marca(!AVista(f) && FretePago(f)); }
std::string PrazoOutro(const TFreteEmImpressao& f) { return Marca(!AVista(f) && !FretePago(f)); }
// The form's empty value boxes, in the system's decimal separator.
std::string Zero(const TFreteEmImpressao&) { return FormatFloat("0.00", 0); }
// A rural receiver's producer registration goes one column left of a party's.
std::string InscricaoEntidade(const TFreteEmImpressao& f) {
  // This and `InscricaoPropriedade` test the same flag in opposite ways, so at most one of columns
  // 81 and 80 is filled and the two texts cannot overlap.
  return DestinatarioRural(f) ? "" : InscricaoDestinatario(f);
}
std::string InscricaoPropriedade(const TFreteEmImpressao& f) {
  return DestinatarioRural(f) ? InscricaoDestinatario(f) : "";
}

// No entry sets a pitch, so a right-aligned text steps back one column per character: "123.45"
// against column 29 starts at 23 and ends at 28. Masked fields are read as numbers and then
// formatted, so invoice 1234 prints as 001234, while entries with neither mask nor function print
// the field's own text.
const std::vector<TCampoFrete> kPagina = {
    {.fonte = "CODIGO_NATUREZA_OPERACAO", .linha = 2, .coluna = 120},
    {.fonte = "NUMERO_CTRC", .linha = 3, .coluna = 120, .mascara = "000000"},
    {.fonte = "DATA_EMISSAO", .linha = 4, .coluna = 120},
    // Sender.
    {.fonte = "NOME_REMETENTE", .linha = 8, .coluna = 12},
    {.fonte = "endereço do remetente", .linha = 9, .coluna = 12, .valor = &EnderecoRemetente},
    {.fonte = "cidade do remetente", .linha = 10, .coluna = 12, .valor = &CidadeRemetente},
    {.fonte = "UF do remetente", .linha = 10, .coluna = 60, .valor = &UfRemetente},
    {.fonte = "inscrição do remetente", .linha = 11, .coluna = 12, .valor = &InscricaoRemetente},
    {.fonte = "CPF/CNPJ do remetente", .linha = 11, .coluna = 41, .valor = &CpfRemetente},
    // Receiver.
    {.fonte = "NOME_DESTINATARIO", .linha = 8, .coluna = 81},
    {.fonte = "endereço de entrega", .linha = 9, .coluna = 81, .valor = &EnderecoDestinatario},
    {.fonte = "cidade de entrega", .linha = 10, .coluna = 81, .valor = &CidadeDestinatario},
    {.fonte = "UF de entrega", .linha = 10, .coluna = 130, .valor = &UfDestinatario},
    {.fonte = "inscrição do destinatário", .linha = 11, .coluna = 81, .valor = &InscricaoEntidade},
    {.fonte = "inscrição da propriedade de destino", .linha = 11, .coluna = 80, .valor = &InscricaoPropriedade},
    {.fonte = "CPF/CNPJ do destinatário", .linha = 11, .coluna = 110, .valor = &CpfDestinatario},
    // Consignee.
    {.fonte = "NOME_CONSIGNATARIO", .linha = 13, .coluna = 12},
    {.fonte = "ENDERECO_CONSIGNATARIO", .linha = 14, .coluna = 12},
    {.fonte = "CIDADE_CONSIGNATARIO", .linha = 15, .coluna = 12},
    {.fonte = "UF_CONSIGNATARIO", .linha = 15, .coluna = 60},
    // Payment boxes.
    {.fonte = "à vista, pago", .linha = 17, .coluna = 24, .valor = &AVistaPago},
    {.fonte = "à vista, a pagar", .linha = 17, .coluna = 30, .valor = &AVistaOutro},
    {.fonte = "outra espécie, pago", .linha = 17, .coluna = 50, .valor = &PrazoPago},
    {.fonte = "outra espécie, a pagar", .linha = 17, .coluna = 57, .valor = &PrazoOutro},
    // Values.
    {.fonte = "PESO_FRETE", .linha = 20, .coluna = 11, .mascara = "0.00", .alinhamento = kDireita},
    {.fonte = "VALOR_SUBTOTAL", .linha = 20, .coluna = 29, .mascara = "0.00", .alinhamento = kDireita},
    {.fonte = "zero", .linha = 20, .coluna = 43, .alinhamento = kDireita, .valor = &Zero},
    {.fonte = "zero", .linha = 20, .coluna = 56, .alinhamento = kDireita, .valor = &Zero},
    {.fonte = "VALOR_DESPESAS", .linha = 20, .coluna = 66, .mascara = "0.00", .alinhamento = kDireita},
    {.fonte = "VALOR_OUTROS", .linha = 20, .coluna = 76, .mascara = "0.00", .alinhamento = kDireita},
    {.fonte = "VALOR_TOTAL", .linha = 20, .coluna = 94, .mascara = "0.00", .alinhamento = kDireita},
    {.fonte = "BASE_CALCULO", .linha = 20, .coluna = 110, .mascara = "0.00", .alinhamento = kDireita},
    {.fonte = "ALIQUOTA", .linha = 20, .coluna = 119, .mascara = "0.0", .alinhamento = kDireita},
    {.fonte = "VALOR_ICMS", .linha = 20, .coluna = 132, .mascara = "0.00", .alinhamento = kDireita},
    // Cargo.
    {.fonte = "DESCRICAO_NATUREZA", .linha = 23, .coluna = 3},
    {.fonte = "QTDE_VOLUMES", .linha = 23, .coluna = 25, .mascara = "0"},
    {.fonte = "ESPECIE", .linha = 23, .coluna = 37},
    {.fonte = "PESO_FATURA", .linha = 23, .coluna = 63, .mascara = "0.00", .alinhamento = kDireita},
    {.fonte = "TOTAL_FATURA", .linha = 23, .coluna = 84, .mascara = "0.00", .alinhamento = kDireita},
    {.fonte = "NOTA_SAIDA_TRANSPORTADA", .linha = 25, .coluna = 3, .mascara = "000000"},
    {.fonte = "OBSERVACAO", .linha = 28, .coluna = 6, .valor = &ObservacaoFrete},
};

// The kind must be read for this form: without it `tipo_pagamento` would stay empty, `AVista`
// would be false for every waybill and only the boxes at 50 and 57 would be marked.
const TLayoutFrete kLayout = {
    .folha = {.linhas = 36, .colunas = 140, .lpp = Seis, .pitch = S17cpp},
    .le_tipo_pagamento = true,
    .pagina = &kPagina,
};

}  // namespace

// The host passes the address of its form variable, which must hold a form by the time of the
// call.
void Impressao_Frete_CTRC_Fennori(TF_Fretes_CTRC** form) { ImprimeFretes(**form, kLayout); }

// The collection's text report: the file's identification, then a block per
// title with its occurrence, numbers, dates, amounts, beneficiary, payer and
// instructions, each value on a line of its own after a fixed label.
#include <string>

#include "bankslip/check_digits.h"
#include "bankslip/collection_files.h"
#include "bankslip/slip_model.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

// Each occurrence with its text; a member missing here is an occurrence
// the report does not name.
struct TTextoOcorrencia {
  TTipoOcorrencia ocorrencia;
  const char* texto;
};
// TextoOcorrencia reads these rows from the top and stops at the first match, so each occurrence
// needs one row and their order does not affect the result. A new TTipoOcorrencia member without a
// row still compiles and falls to the general text.
constexpr TTextoOcorrencia kOcorrencias[] = {
    {toRemessaRegistrar, "Registrar o título no banco"},
    {toRemessaBaixar, "Baixar o título no banco"},
    {toRemessaDebitarEmConta, "Debitar em conta"},
    {toRemessaConcederAbatimento, "Conceder abatimento"},
    {toRemessaCancelarAbatimento, "Cancelar abatimento"},
    {toRemessaConcederDesconto, "Conceder desconto"},
    {toRemessaCancelarDesconto, "Cancelar desconto"},
    {toRemessaAlterarVencimento, "Alterar vencimento"},
    {toRemessaProtestar, "Protestar o título"},
    {toRemessaCancelarInstrucaoProtesto, "Cancelar instrução de protesto"},
    {toRemessaDispensarJuros, "Dispensar juros"},
    {toRemessaAlterarNomeEnderecoSacado, "Alterar nome e endereço do sacado"},
    {toRemessaOutrasOcorrencias, "Outras ocorrências de remessa"},
    {toRetornoRegistroConfirmado, "Registro do título foi confirmado"},
    {toRetornoRegistroRecusado, "Registro do título foi recusado"},
    {toRetornoComandoRecusado, "Comando recusado"},
    {toRetornoLiquidado, "O título foi liquidado"},
    {toRetornoBaixado, "O título foi baixado"},
    {toRetornoRecebimentoInstrucaoBaixar, "Recebimento de instrução para baixar título"},
    {toRetornoBaixaOuLiquidacaoEstornada, "Baixa / liquidação estornada"},
    {toRetornoTituloEmSer, "Título em ser"},
    {toRetornoRecebimentoInstrucaoConcederAbatimento, "Recebimento de instrução para conceder abatimento"},
    {toRetornoAbatimentoConcedido, "Abatimento concedido"},
    {toRetornoRecebimentoInstrucaoCancelarAbatimento, "Recebimento de instrução para cancelar abatimento"},
    {toRetornoAbatimentoCancelado, "Abatimento cancelado"},
    {toRetornoRecebimentoInstrucaoConcederDesconto, "Recebimento de instrução para conceder desconto"},
    {toRetornoDescontoConcedido, "Desconto concedido"},
    {toRetornoRecebimentoInstrucaoCancelarDesconto, "Recebimento de instrução para cancelar desconto"},
    {toRetornoDescontoCancelado, "Desconto cancelado"},
    {toRetornoRecebimentoInstrucaoAlterarDados, "Recebimento de instrução para alterar dados"},
    {toRetornoDadosAlterados, "Dados alterados"},
    {toRetornoRecebimentoInstrucaoAlterarVencimento, "Recebimento de instrução para alterar vencimento"},
    {toRetornoVencimentoAlterado, "Vencimento alterado"},
    {toRetornoRecebimentoInstrucaoProtestar, "Recebimento de instrução para protestar título"},
    {toRetornoProtestado, "Título protestado"},
    {toRetornoRecebimentoInstrucaoSustarProtesto, "Recebimento de instrução para sustar protesto"},
    {toRetornoProtestoSustado, "Protesto sustado"},
    {toRetornoDebitoEmConta, "Debitado em conta"},
    {toRetornoRecebimentoInstrucaoAlterarNomeSacado, "Recebimento de instrução para alterar nome do sacado"},
    {toRetornoNomeSacadoAlterado, "Nome do sacado alterado"},
    {toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, "Recebimento instrução para alterar endereço do sacado"},
    {toRetornoEnderecoSacadoAlterado, "Endereço do sacado alterado"},
    {toRetornoEncaminhadoACartorio, "Título encaminhado para cartório"},
    {toRetornoRetiradoDeCartorio, "Título retirado do cartório"},
    {toRetornoRecebimentoInstrucaoDispensarJuros, "Recebimento de instrucão para dispensar juros"},
    {toRetornoJurosDispensados, "Juros dispensados"},
    {toRetornoManutencaoTituloVencido, "Manutenção de título vencido"},
    {toRetornoRecebimentoInstrucaoAlterarTipoCobranca, "Recebimento de instrução para alterar tipo de cobrança"},
    {toRetornoTipoCobrancaAlterado, "Tipo de cobrança alterado"},
    {toRetornoDespesasProtesto, "Despesas com protesto"},
    {toRetornoDespesasSustacaoProtesto, "Despesas com sustação de protesto"},
    {toRetornoProtestoOuSustacaoEstornado, "Protesto ou sustação estornado"},
    {toRetornoDebitoTarifas, "Débito de tarifas"},
    {toRetornoOutrasOcorrencias, "Outra ocorrência de retorno"},
};

// Returns a text for every value: one that no row holds gets the sentence at the end, so an
// occurrence unknown to the table does not stop the report.
std::string TextoOcorrencia(TTipoOcorrencia ocorrencia) {
  for (const TTextoOcorrencia& o : kOcorrencias)
    if (o.ocorrencia == ocorrencia) return o.texto;
  return "Outra ocorrência não identificada";
}

// A field holding only blanks counts as absent, so its label is not printed with nothing after it.
bool Presente(const std::string& texto) { return !Trim(texto).empty(); }
// Scaled() counts ten-thousandths, hence the division: 12345600 becomes 1234.56 before the mask
// groups thousands and fixes two decimals. The double serves display only; sums must stay in
// Currency, which is exact.
std::string Moeda(Currency valor) { return FormatFloat("#,##0.00", static_cast<double>(valor.Scaled()) / 10000.0); }

// The CPF's eleven digits, the CNPJ's fourteen, the postal code's eight.
constexpr const char* kMascaraCPF = "!###\\.###\\.###\\-##;0; ";
// Each doubled backslash is a single one in the mask and marks the next character as a literal.
// The # places must add up to the number's length, here 2 + 3 + 3 + 4 + 2 = 14.
constexpr const char* kMascaraCNPJ = "!##\\.###\\.###\\/####\\-##;0; ";
constexpr const char* kMascaraCEP = "#####\\-###;0; ";

// Serves both beneficiary and payer, so a change here alters both parts of each block. The name
// line depends only on the kind of tax number, while the address and bank lines are left out when
// there is nothing to show.
void LinhasPessoa(TStringList& r, const TbkPessoa& p) {
  switch (p.TipoInscricao) {
    case tiPessoaFisica:
      r.Add(" Nome / CPF      : " + p.Nome + " / " + AplicarMascara(kMascaraCPF, p.NumeroCPFCGC));
      break;
    case tiPessoaJuridica:
      r.Add(" Nome / CNPJ     : " + p.Nome + " / " + AplicarMascara(kMascaraCNPJ, p.NumeroCPFCGC));
      break;
    // With no known kind there is no mask to choose, so the number is printed as it was stored.
    case tiOutro: r.Add(" Nome / Inscrição: " + p.Nome + " / " + p.NumeroCPFCGC); break;
  }
  const TbkEndereco& e = p.Endereco;
  // The parts are joined for the test, so a single filled one is enough to print the line. The
  // separators are fixed: an empty part leaves its own behind, which keeps the others in their
  // usual order.
  if (Presente(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado.str() + e.CEP.str()))
    r.Add(" Endereço        : " + e.Rua + " " + e.Numero + " " + e.Complemento + " - " + e.Bairro + " - " + e.Cidade +
          " - " + e.Estado.str() + " - " + AplicarMascara(kMascaraCEP, e.CEP));
  const TbkContaBancaria& c = p.ContaBancaria;
  // Only the bank code decides whether the line appears; the bank's digit and name are not asked
  // for without one. Agency and account may be empty and are trimmed because they may carry
  // padding.
  if (Presente(c.Banco.Codigo()))
    r.Add(" Banco/Ag./Conta : " + c.Banco.Codigo() + "-" + c.Banco.Digito() + " - " + c.Banco.Nome() + " / " +
          Trim(c.CodigoAgencia) + " / " + Trim(c.NumeroConta) + "-" + Trim(c.DigitoConta));
}

void AdicionaData(TStringList& r, const char* rotulo, TDateTime data) {
  // Zero is the unset TDateTime. Without this test it would be printed as a real day, 30/12/1899.
  if (data != 0) r.Add(rotulo + DateToStr(data));
}
// Only amounts above zero get a line. Zero means nothing to report, and a negative amount is left
// out as well.
void AdicionaValor(TStringList& r, const char* rotulo, Currency valor) {
  if (valor > Currency()) r.Add(rotulo + Moeda(valor));
}

// Fills a list that GerarRelatorio hands over empty and adds to the report only after this
// returns, so an exception halfway leaves no partial block there. Most lines depend on their value
// being present; the occurrence, the document amount and the two party headings are always
// written.
void BlocoTitulo(TStringList& r, const TbkTitulo& t) {
  r.Add("");
  r.Add("Tipo ocorrência  : " + TextoOcorrencia(t.TipoOcorrencia));
  if (Presente(t.MotivoRejeicaoComando)) r.Add("Motivo rejeição  : " + t.MotivoRejeicaoComando);
  if (Presente(t.SeuNumero)) r.Add("Seu número       : " + t.SeuNumero);
  // The check digit is worked out only when the account has ImprimirDigitoBoleto at 1. Otherwise
  // the number stands alone, without a hyphen, and DigitoNossoNumero is not called.
  if (Presente(t.NossoNumero))
    r.Add("Nosso número     : " + t.NossoNumero +
          (t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1 ? "-" + t.DigitoNossoNumero() : std::string()));
  if (Presente(t.Carteira)) r.Add("Carteira         : " + t.Carteira);
  if (Presente(t.NumeroDocumento)) r.Add("Número documento : " + t.NumeroDocumento);
  AdicionaData(r, "Data documento   : ", t.DataDocumento);
  AdicionaData(r, "Data vencimento  : ", t.DataVencimento);
  AdicionaData(r, "Data ocorrência  : ", t.DataOcorrencia);
  AdicionaData(r, "Data crédito     : ", t.DataCredito);
  // Written through Moeda directly, not AdicionaValor, so a title of zero still shows its amount.
  r.Add("Valor documento  : " + Moeda(t.ValorDocumento));
  AdicionaValor(r, "Despesa cobrança : ", t.ValorDespesaCobranca);
  AdicionaData(r, "Abatimento até   : ", t.DataAbatimento);
  AdicionaValor(r, "Valor abatimento : ", t.ValorAbatimento);
  // The date changes what the amount is called: with one, the discount is shown as a value per day
  // after its limit date; without one, as a single total. A discount of zero hides its date too.
  if (t.ValorDesconto > Currency()) {
    if (t.DataDesconto != 0) {
      r.Add("Desconto até     : " + DateToStr(t.DataDesconto));
      r.Add("Vr. desconto/dia : " + Moeda(t.ValorDesconto));
    } else {
      r.Add("Valor desconto   : " + Moeda(t.ValorDesconto));
    }
  }
  // Follows the discount's pattern: 1,50 with a start date is printed as interest per day from
  // that date, and without a date as one total for the delay.
  if (t.ValorMoraJuros > Currency()) {
    if (t.DataMoraJuros != 0) {
      r.Add("Juros a partir de: " + DateToStr(t.DataMoraJuros));
      r.Add("Valor juros/dia  : " + Moeda(t.ValorMoraJuros));
    } else {
      r.Add("Valor mora/juros : " + Moeda(t.ValorMoraJuros));
    }
  }
  AdicionaValor(r, "Outros acréscimos: ", t.ValorOutrosCreditos);
  AdicionaValor(r, "Valor IOF        : ", t.ValorIOF);
  // Worked out only once a credit date exists. For a document of 1000,00 with charge 3,50, rebate
  // 10,00, discount 20,00, interest 5,00, other credits 2,00 and other expenses 1,00, the result
  // is 972,50. ValorIOF has its own line above but takes no part here, and ValorOutrasDespesas is
  // seen only through this sum.
  if (t.DataCredito != 0)
    r.Add("Valor do crédito : " + Moeda(t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento -
                                        t.ValorDesconto + t.ValorMoraJuros + t.ValorOutrosCreditos -
                                        t.ValorOutrasDespesas));
  AdicionaData(r, "Protestar em     : ", t.DataProtesto);
  AdicionaData(r, "Baixar em        : ", t.DataBaixa);
  r.Add("CEDENTE");
  LinhasPessoa(r, t.Cedente);
  // Either the code or its digit is enough for the line; the hyphen is written even when the digit
  // is empty.
  if (Presente(t.Cedente.CodigoCedente + t.Cedente.DigitoCodigoCedente))
    r.Add(" Código cedente  : " + Trim(t.Cedente.CodigoCedente) + "-" + Trim(t.Cedente.DigitoCodigoCedente));
  r.Add("SACADO");
  LinhasPessoa(r, t.Sacado);
  // Copied into a TStringList so that Text() joins the instructions into one string, which serves
  // both the test and the output. With no instructions that string is empty and the heading is
  // skipped.
  TStringList instrucoes;
  for (const std::string& linha : t.Instrucoes) instrucoes.Add(linha);
  if (Presente(instrucoes.Text())) {
    r.Add("<INSTRUÇÕES>     :");
    // This adds one item that holds its own line breaks, so the item count of the list is not the
    // number of printed lines.
    r.Add(instrucoes.Text());
  }
  r.Add("");
  r.Add(std::string(80, '-'));
}

// The switch has no default, so a compiler that checks enum switches can point out a layout added
// later. Until it gets a case, such a value is reported as "Outro".
std::string TextoLayout(TLayoutArquivo layout) {
  switch (layout) {
    case laCNAB240: return "CNAB240";
    case laCNAB400: return "CNAB400";
    case laOutro: break;
  }
  return "Outro";
}

std::string TextoMovimento(TTipoMovimento movimento) {
  switch (movimento) {
    case tmRemessa: return "Remessa";
    case tmRetorno: return "Retorno";
    case tmRemessaTeste: return "Remessa - Teste";
    case tmRetornoTeste: return "Retorno - Teste";
    case tmOutro: break;
  }
  return "Outro";
}

}  // namespace

// Writes the file's identification between two rules of 80 signs, then the titles in collection
// order. It changes nothing in the collection, and the caller owns the returned list.
std::unique_ptr<TStringList> TbkCobranca::GerarRelatorio() const {
  auto r = std::make_unique<TStringList>();
  r->Add(std::string(80, '='));
  r->Add("");
  r->Add("Nome do arquivo  : " + NomeArquivo);
  r->Add("Número do arquivo: " + std::to_string(NumeroArquivo));
  // Unlike the dates of a title, this one is printed without a test for zero.
  r->Add("Data do arquivo  : " + DateTimeToStr(DataArquivo));
  r->Add("Layout do arquivo: " + TextoLayout(LayoutArquivo));
  r->Add("Tipo de movimento: " + TextoMovimento(TipoMovimento));
  r->Add("");
  r->Add(std::string(80, '='));
  for (int i = 0; i < Titulos.Count(); ++i) {
    const TbkTitulo& t = Titulos[i];
    // A title whose bank has no rules is named with the reason, and the
    // report goes on with the others.
    TStringList bloco;
    // The block is built in its own list so that a failure costs one title, not the whole report.
    // Only the run-time library's Exception is caught; an exception of another kind still ends the
    // report.
    try {
      BlocoTitulo(bloco, t);
    } catch (const Exception& e) {
      // Drops the lines BlocoTitulo had added before it failed, so the reason does not follow half
      // a block.
      bloco.Clear();
      bloco.Add("");
      // This runs inside the handler, where the try no longer protects it: an exception raised
      // here leaves GerarRelatorio.
      bloco.Add("Não foi possível relatar os dados " + IdentificaTitulo(t) + ": " + e.Message);
      bloco.Add("");
      // Ends with the same rule as a normal block, so the next title is set apart in the same way.
      bloco.Add(std::string(80, '-'));
    }
    r->AddStrings(bloco);
  }
  return r;
}

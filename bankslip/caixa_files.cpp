// The CNAB240 remittance and return files of bank 104 (Caixa Econômica
// Federal): a file header, one batch of P and Q segments per title (T and U
// in the return) and the trailers; and the bank's two operations, which
// choose CNAB240 or CNAB400 (caixa_cnab400.cpp) by the collection's layout
// or by the length of the return file's records.
#include "bankslip/check_digits.h"
#include "bankslip/collection_files.h"
#include "bankslip/record_fields.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormaCampo;

// Used in the comparisons and some messages; the record tables and RecusaBanco spell 104 out
// themselves, so a change here has to be made there too.
constexpr const char* kNumero = "104";
constexpr const char* kNome = "Caixa Econ. Federal";

// ---- CNAB240 remittance ----------------------------------------------------------

constexpr TCampoRegistro kHeaderArquivo240[] = {
    {"Banco", 1, 3, F::Fixo, "104"},
    {"Lote", 4, 4, F::Fixo, "0000"},
    {"Registro", 8, 1, F::Fixo, "0"},
    {"Brancos1", 9, 9, F::Brancos},
    {"TipoInscricao", 18, 1, F::Numero},
    {"NumeroCPFCGC", 19, 14, F::Numero},
    {"CodigoCedente", 33, 16, F::Numero},
    {"Brancos2", 49, 4, F::Brancos},
    {"CodigoAgencia", 53, 5, F::Numero},
    {"DigitoAgencia", 58, 1, F::Numero},
    {"NumeroConta", 59, 12, F::Numero},
    {"DigitoConta", 71, 1, F::Numero},
    {"DigitoAgenciaConta", 72, 1, F::Numero},
    {"NomeCedente", 73, 30, F::Texto},
    {"NomeBanco", 103, 30, F::Fixo, "CAIXA ECONOMICA FEDERAL       "},
    {"Brancos3", 133, 10, F::Brancos},
    {"CodigoRemessa", 143, 1, F::Fixo, "1"},
    {"DataArquivo", 144, 8, F::Data8},
    {"HoraArquivo", 152, 6, F::Hora6},
    {"NumeroArquivo", 158, 6, F::Contagem},
    {"VersaoLayout", 164, 3, F::Fixo, "030"},
    {"Densidade", 167, 5, F::Zeros},
    {"Brancos4", 172, 20, F::Brancos},
    {"Teste", 192, 20, F::Texto},
    {"Brancos5", 212, 29, F::Brancos},
};
// The fields run from 1 to 240 without a gap, the last one starting at 212 with 29 characters.
// Inserting or resizing a field means moving the start of all that follow.
static_assert(CobreRegistro(kHeaderArquivo240, 240));

// NumeroCPFCGC has 15 positions here and 14 in the file header, so the fields from CodigoCedente
// to NomeCedente start one position later than there. Their names are the same in both tables,
// which lets GerarRemessa240 pass one list of assignor values to both.
constexpr TCampoRegistro kHeaderLote240[] = {
    {"Banco", 1, 3, F::Fixo, "104"},
    {"Lote", 4, 4, F::Fixo, "0001"},
    {"Registro", 8, 1, F::Fixo, "1"},
    {"Operacao", 9, 1, F::Fixo, "R"},
    {"Servico", 10, 2, F::Fixo, "01"},
    {"Zeros1", 12, 2, F::Fixo, "00"},
    {"VersaoLayout", 14, 3, F::Fixo, "020"},
    {"Brancos1", 17, 1, F::Brancos},
    {"TipoInscricao", 18, 1, F::Numero},
    {"NumeroCPFCGC", 19, 15, F::Numero},
    {"CodigoCedente", 34, 16, F::Numero},
    {"Brancos2", 50, 4, F::Brancos},
    {"CodigoAgencia", 54, 5, F::Numero},
    {"DigitoAgencia", 59, 1, F::Numero},
    {"NumeroConta", 60, 12, F::Numero},
    {"DigitoConta", 72, 1, F::Numero},
    {"DigitoAgenciaConta", 73, 1, F::Numero},
    {"NomeCedente", 74, 30, F::Texto},
    {"Mensagem1", 104, 40, F::Brancos},
    {"Mensagem2", 144, 40, F::Brancos},
    {"NumeroArquivo", 184, 8, F::Contagem},
    {"DataArquivo", 192, 8, F::Data8},
    {"Brancos3", 200, 41, F::Brancos},
};
static_assert(CobreRegistro(kHeaderLote240, 240));

// First record of a title. The dates of interest and discount use Data8OuZeros because they may be
// absent, and GerarRemessa240 then passes 0; the due date and the document date use Data8.
// Carteira is fixed at "1", so the title's own Carteira is not sent in this layout.
constexpr TCampoRegistro kSegmentoP[] = {
    {"Banco", 1, 3, F::Fixo, "104"},
    {"Lote", 4, 4, F::Fixo, "0001"},
    {"Registro", 8, 1, F::Fixo, "3"},
    {"NumeroRegistro", 9, 5, F::Contagem},
    {"Segmento", 14, 1, F::Fixo, "P"},
    {"Brancos1", 15, 1, F::Brancos},
    {"CodigoMovimento", 16, 2, F::Numero},
    {"CodigoAgencia", 18, 5, F::Numero},
    {"DigitoAgencia", 23, 1, F::Numero},
    {"NumeroConta", 24, 12, F::Numero},
    {"DigitoConta", 36, 1, F::Numero},
    {"DigitoAgenciaConta", 37, 1, F::Numero},
    {"Brancos2", 38, 9, F::Brancos},
    {"NossoNumero", 47, 11, F::Numero},
    {"Carteira", 58, 1, F::Fixo, "1"},
    {"Cadastramento", 59, 1, F::Fixo, "1"},
    {"TipoDocumento", 60, 1, F::Fixo, "1"},
    {"EmissaoBoleto", 61, 2, F::Numero},
    {"SeuNumero", 63, 11, F::Numero},
    {"Brancos3", 74, 4, F::Brancos},
    {"DataVencimento", 78, 8, F::Data8},
    {"ValorDocumento", 86, 15, F::Valor},
    {"AgenciaCobradora", 101, 5, F::Zeros},
    {"DigitoAgenciaCobradora", 106, 1, F::Brancos},
    {"EspecieDocumento", 107, 2, F::Numero},
    {"Aceite", 109, 1, F::Texto},
    {"DataDocumento", 110, 8, F::Data8},
    {"CodigoJuros", 118, 1, F::Numero},
    {"DataMoraJuros", 119, 8, F::Data8OuZeros},
    {"ValorMoraJuros", 127, 15, F::Valor},
    {"CodigoDesconto", 142, 1, F::Numero},
    {"DataDesconto", 143, 8, F::Data8OuZeros},
    {"ValorDesconto", 151, 15, F::Valor},
    {"ValorIOF", 166, 15, F::Valor},
    {"ValorAbatimento", 181, 15, F::Valor},
    {"IdentificacaoTitulo", 196, 25, F::Texto},
    {"CodigoProtesto", 221, 1, F::Numero},
    {"PrazoProtesto", 222, 2, F::Contagem},
    {"CodigoBaixa", 224, 1, F::Numero},
    {"PrazoBaixa", 225, 3, F::Contagem},
    {"CodigoMoeda", 228, 2, F::Fixo, "09"},
    {"Brancos4", 230, 11, F::Brancos},
};
static_assert(CobreRegistro(kSegmentoP, 240));

// Second record of a title, with the payer's data. It repeats the movement code of segment P. The
// guarantor fields are constants, so no value for them is expected from the caller.
constexpr TCampoRegistro kSegmentoQ[] = {
    {"Banco", 1, 3, F::Fixo, "104"},
    {"Lote", 4, 4, F::Fixo, "0001"},
    {"Registro", 8, 1, F::Fixo, "3"},
    {"NumeroRegistro", 9, 5, F::Contagem},
    {"Segmento", 14, 1, F::Fixo, "Q"},
    {"Brancos1", 15, 1, F::Brancos},
    {"CodigoMovimento", 16, 2, F::Numero},
    {"TipoInscricao", 18, 1, F::Numero},
    {"NumeroCPFCGC", 19, 15, F::Numero},
    {"Nome", 34, 40, F::Texto},
    {"Endereco", 74, 40, F::Texto},
    {"Bairro", 114, 15, F::Texto},
    {"CEP", 129, 8, F::CEP},
    {"Cidade", 137, 15, F::Texto},
    {"Estado", 152, 2, F::DireitaBrancos},
    {"TipoInscricaoAvalista", 154, 1, F::Fixo, "0"},
    {"CPFCGCAvalista", 155, 15, F::Zeros},
    {"NomeAvalista", 170, 40, F::Brancos},
    {"BancoCorrespondente", 210, 3, F::Brancos},
    {"NossoNumeroCorrespondente", 213, 20, F::Brancos},
    {"Brancos2", 233, 8, F::Brancos},
};
static_assert(CobreRegistro(kSegmentoQ, 240));

// Only the record count is filled by the caller; the quantities and amounts by portfolio go out as
// zeros.
constexpr TCampoRegistro kTrailerLote240[] = {
    {"Banco", 1, 3, F::Fixo, "104"},
    {"Lote", 4, 4, F::Fixo, "0001"},
    {"Registro", 8, 1, F::Fixo, "5"},
    {"Brancos1", 9, 9, F::Brancos},
    {"QuantidadeRegistros", 18, 6, F::Contagem},
    {"QuantidadeSimples", 24, 6, F::Zeros},
    {"ValorSimples", 30, 17, F::Zeros},
    {"Brancos2", 47, 23, F::Brancos},
    {"QuantidadeCaucionada", 70, 6, F::Zeros},
    {"ValorCaucionada", 76, 17, F::Zeros},
    {"Brancos3", 93, 31, F::Brancos},
    {"Brancos4", 124, 117, F::Brancos},
};
static_assert(CobreRegistro(kTrailerLote240, 240));

// The number of batches is fixed at one, which holds because GerarRemessa240 puts all titles into
// batch 0001. A second batch would need this field to become a count.
constexpr TCampoRegistro kTrailerArquivo240[] = {
    {"Banco", 1, 3, F::Fixo, "104"},
    {"Lote", 4, 4, F::Fixo, "9999"},
    {"Registro", 8, 1, F::Fixo, "9"},
    {"Brancos1", 9, 9, F::Brancos},
    {"QuantidadeLotes", 18, 6, F::Fixo, "000001"},
    {"QuantidadeRegistros", 24, 6, F::Contagem},
    {"Brancos2", 30, 6, F::Brancos},
    {"Brancos3", 36, 205, F::Brancos},
};
static_assert(CobreRegistro(kTrailerArquivo240, 240));

// ---- Return files -------------------------------------------------------------------

constexpr TCampoRegistro kHeaderArquivoRetorno240[] = {
    {"TipoInscricao", 18, 1, F::Texto},
    {"NumeroCPFCGC", 19, 14, F::Texto},
    {"CodigoCedente", 33, 16, F::Texto},
    {"CodigoAgencia", 53, 5, F::Texto},
    {"DigitoAgencia", 58, 1, F::Texto},
    {"NumeroConta", 59, 12, F::Texto},
    {"DigitoConta", 71, 1, F::Texto},
    {"NomeCedente", 73, 30, F::Texto},
};
// The return tables name just the fields that are read, so they need to stay inside the record but
// not to fill it.
static_assert(DentroDoRegistro(kHeaderArquivoRetorno240, 240));

// The file's number and date are taken from the batch header, at the same positions where the
// remittance writes them.
constexpr TCampoRegistro kHeaderLoteRetorno240[] = {
    {"NumeroArquivo", 184, 8, F::Numero},
    {"DataArquivo", 192, 8, F::Data8},
};
static_assert(DentroDoRegistro(kHeaderLoteRetorno240, 240));

// Not a mirror of segment P: NossoNumero is read with 10 characters where P writes 11, and
// SeuNumero starts at 59 instead of 63. A change to one table says nothing about the other.
constexpr TCampoRegistro kSegmentoT[] = {
    {"CodigoOcorrencia", 16, 2, F::Numero},
    {"NossoNumero", 47, 10, F::Texto},
    {"SeuNumero", 59, 11, F::Texto},
    {"DataVencimento", 74, 8, F::Data8},
    {"ValorDocumento", 82, 15, F::Valor},
    {"TipoInscricaoSacado", 133, 1, F::Texto},
    {"CPFCGCSacado", 134, 15, F::Texto},
    {"NomeSacado", 149, 40, F::Texto},
    {"ValorDespesaCobranca", 199, 15, F::Valor},
    {"MotivoRejeicaoComando", 214, 10, F::Texto},
};
static_assert(DentroDoRegistro(kSegmentoT, 240));

// No field here identifies the title. LerRetorno240 ties a U to its T purely by their order in the
// file.
constexpr TCampoRegistro kSegmentoU[] = {
    {"ValorMoraJuros", 18, 15, F::Valor},
    {"ValorDesconto", 33, 15, F::Valor},
    {"ValorAbatimento", 48, 15, F::Valor},
    {"ValorIOF", 63, 15, F::Valor},
    {"ValorOutrasDespesas", 108, 15, F::Valor},
    {"ValorOutrosCreditos", 123, 15, F::Valor},
    {"DataCredito", 146, 8, F::Data8},
};
static_assert(DentroDoRegistro(kSegmentoU, 240));

// ---- Codes -------------------------------------------------------------------------

std::string InscricaoCabecalho(TTipoInscricao tipo) {
  // The two headers use "3" for a kind that is neither a person nor a company, while segment Q
  // uses "9"; hence the separate functions.
  return tipo == tiPessoaFisica ? "1" : tipo == tiPessoaJuridica ? "2" : "3";
}
std::string InscricaoSegmentoQ(TTipoInscricao tipo) {
  return tipo == tiPessoaFisica ? "1" : tipo == tiPessoaJuridica ? "2" : "9";
}
// Anything but "1" or "2" becomes tiOutro, so the "3" and the "9" written by the two functions
// above read back alike.
TTipoInscricao Inscricao240Lida(const std::string& codigo) {
  return codigo == "1" ? tiPessoaFisica : codigo == "2" ? tiPessoaJuridica : tiOutro;
}

// Both digits go into the single two-character field EmissaoBoleto. The switch has no default, so
// a compiler that warns about unhandled enumerators points out a new one; until it gets its own
// case it would come out as "52".
std::string CodigoEmissao(TEmissaoBoleto emissao) {
  switch (emissao) {
    case ebBancoEmite: return "11";
    case ebClienteEmite: return "22";
    case ebBancoReemite: return "41";
    case ebBancoNaoReemite: break;
  }
  return "52";
}

// Numbering of the CNAB240 return only. Code 9, for instance, is a write-off here and a change of
// data in Ocorrencia400.
TTipoOcorrencia Ocorrencia240(long long codigo) {
  switch (codigo) {
    case 2: return toRetornoRegistroConfirmado;
    case 3: case 30: return toRetornoRegistroRecusado;
    case 6: case 17: return toRetornoLiquidado;
    case 9: return toRetornoBaixado;
    case 12: return toRetornoRecebimentoInstrucaoConcederAbatimento;
    case 13: return toRetornoRecebimentoInstrucaoCancelarAbatimento;
    case 14: return toRetornoRecebimentoInstrucaoAlterarVencimento;
    case 19: return toRetornoRecebimentoInstrucaoProtestar;
    case 20: return toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23: return toRetornoEncaminhadoACartorio;
    case 24: return toRetornoRetiradoDeCartorio;
    case 25: return toRetornoProtestado;
    case 26: return toRetornoComandoRecusado;
    case 27: return toRetornoRecebimentoInstrucaoAlterarDados;
    case 28: return toRetornoDebitoTarifas;
    case 36: return toRetornoRecebimentoInstrucaoConcederDesconto;
    case 37: return toRetornoRecebimentoInstrucaoCancelarDesconto;
    case 43: return toRetornoProtestoOuSustacaoEstornado;
    case 44: return toRetornoBaixaOuLiquidacaoEstornada;
    case 45: return toRetornoDadosAlterados;
    // An unknown code is accepted under this general kind, so one new code does not block the
    // whole file.
    default: return toRetornoOutrasOcorrencias;
  }
}

// The account's check value: modulo 11 of the branch (5) and account (12).
std::string DigitoAgenciaConta(const TbkContaBancaria& conta) {
  // The widths 5 and 12 are those of CodigoAgencia and NumeroConta in the records, so the check
  // value is computed over 17 digits laid out as they are sent.
  return CalcularModulo11(AjustaDigitos(conta.CodigoAgencia, 5) + AjustaDigitos(conta.NumeroConta, 12), 9, false);
}

// Days from the due date to `data` when later (code 1), or none (`sem`).
std::pair<std::string, long long> Prazo(TDateTime vencimento, TDateTime data, const char* sem) {
  // A due date on the 10th and `data` on the 15th give {"1", 5}. A `data` equal to the due date,
  // earlier or left at 0 gives `sem` and 0 days.
  if (data > vencimento) return {"1", DaysBetween(vencimento, data)};
  return {sem, 0};
}

// Called for the first title before the headers are built, and again for each title in the loop.
// The message names NossoNumero so that the user can find the title.
void ConfereBanco240(const TbkTitulo& t) {
  if (NumeroBancoTitulo(t) != kNumero)
    throw Exception("O título (Nosso Número: " + t.NossoNumero + ") não pertence ao banco " + kNumero + " (" +
                    kNome + ")");
}

// These five names occur in both headers and in segment P, so the three records share this list.
// DigitoAgenciaConta is calculated here and not taken from the account.
TValoresRegistro ContaCedente(const TbkTitulo& t) {
  const TbkContaBancaria& c = t.Cedente.ContaBancaria;
  return {{"CodigoAgencia", c.CodigoAgencia},
          {"DigitoAgencia", c.DigitoAgencia},
          {"NumeroConta", c.NumeroConta},
          {"DigitoConta", c.DigitoConta},
          {"DigitoAgenciaConta", DigitoAgenciaConta(c)}};
}

// `a` is a copy, so the caller's list stays as it was and can be joined again for the next record.
// Names are not compared: a name present in both lists would appear twice, so the lists passed in
// must not overlap.
TValoresRegistro Junta(TValoresRegistro a, const TValoresRegistro& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Writes the file header, the batch header, a P and a Q for each title and the two trailers: three
// titles make 2 + 6 + 2 = 10 lines. Remessa is filled along the way, so after an exception it may
// hold an incomplete file.
bool GerarRemessa240(TbkCobranca& cobranca, std::vector<std::string>& remessa) {
  remessa.clear();
  // Must come before the first title is read, since both headers take the assignor's data from it.
  if (cobranca.Titulos.Count() == 0) throw Exception("Não há títulos para gerar remessa");
  const TbkTitulo& primeiro = cobranca.Titulos[0];
  ConfereBanco240(primeiro);
  const TbkCedente& cedente = primeiro.Cedente;
  // Built once for both headers, which therefore show the same assignor and account.
  const TValoresRegistro dados_cedente = Junta({{"TipoInscricao", InscricaoCabecalho(cedente.TipoInscricao)},
                                                {"NumeroCPFCGC", cedente.NumeroCPFCGC},
                                                {"CodigoCedente", cedente.CodigoCedente},
                                                {"NomeCedente", cedente.Nome}},
                                               ContaCedente(primeiro));
  const TValorCampo numero_arquivo = TValorCampo::Inteiro(cobranca.NumeroArquivo);
  // The date and the time fields receive the same DataArquivo; the form of each field picks the
  // part it needs. Teste is left empty unless the movement is tmRemessaTeste.
  remessa.push_back(MontaRegistro(
      kHeaderArquivo240,
      Junta(dados_cedente, {{"DataArquivo", TValorCampo::Data(cobranca.DataArquivo)},
                            {"HoraArquivo", TValorCampo::Data(cobranca.DataArquivo)},
                            {"NumeroArquivo", numero_arquivo},
                            {"Teste", cobranca.TipoMovimento == tmRemessaTeste ? "REMESSA-TESTE" : ""}}),
      "do header do arquivo"));
  remessa.push_back(MontaRegistro(kHeaderLote240,
                                  Junta(dados_cedente, {{"NumeroArquivo", numero_arquivo},
                                                        {"DataArquivo", TValorCampo::Data(cobranca.DataArquivo)}}),
                                  "do header do lote"));
  for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
    const TbkTitulo& t = cobranca.Titulos[i];
    // Only the first title has been checked so far, and the others may belong to another bank.
    ConfereBanco240(t);
    // Obtained once for both segments, and before either is written, so a title with an unsuitable
    // occurrence adds no P without its Q.
    const std::string movimento = CodigoMovimentoCaixa(t);
    // Currency() is zero. When the amount is zero or negative, the code says there is none and the
    // date and value are sent as zeros, even if the title still holds a DataMoraJuros. The
    // discount follows the same rule with its own codes.
    const bool juros = t.ValorMoraJuros > Currency();
    const bool desconto = t.ValorDesconto > Currency();
    // The code for "no deadline" differs between the two fields: "3" for protest and "2" for
    // write-off. The days go into fields of two and three digits, so their ranges end at 99 and
    // 999.
    const auto [protesto, dias_protesto] = Prazo(t.DataVencimento, t.DataProtesto, "3");
    const auto [baixa, dias_baixa] = Prazo(t.DataVencimento, t.DataBaixa, "2");
    // The numbering inside the batch advances by two per title: the first has P 1 and Q 2, the
    // second P 3 and Q 4. SeuNumero fills a numeric field of 11 positions and, as
    // IdentificacaoTitulo, a text field of 25.
    remessa.push_back(MontaRegistro(
        kSegmentoP,
        Junta(ContaCedente(t),
              {{"NumeroRegistro", TValorCampo::Inteiro(2 * i + 1)},
               {"CodigoMovimento", movimento},
               {"NossoNumero", t.NossoNumero},
               {"EmissaoBoleto", CodigoEmissao(t.EmissaoBoleto)},
               {"SeuNumero", t.SeuNumero},
               {"DataVencimento", TValorCampo::Data(t.DataVencimento)},
               {"ValorDocumento", t.ValorDocumento},
               {"EspecieDocumento", CodigoEspecieCaixa(t.EspecieDocumento)},
               {"Aceite", t.AceiteDocumento == adSim ? "A" : "N"},
               {"DataDocumento", TValorCampo::Data(t.DataDocumento)},
               {"CodigoJuros", juros ? "1" : "4"},
               {"DataMoraJuros", TValorCampo::Data(juros ? t.DataMoraJuros : 0)},
               {"ValorMoraJuros", juros ? t.ValorMoraJuros : Currency()},
               {"CodigoDesconto", desconto ? "1" : "0"},
               {"DataDesconto", TValorCampo::Data(desconto ? t.DataDesconto : 0)},
               {"ValorDesconto", desconto ? t.ValorDesconto : Currency()},
               {"ValorIOF", t.ValorIOF},
               {"ValorAbatimento", t.ValorAbatimento},
               {"IdentificacaoTitulo", t.SeuNumero},
               {"CodigoProtesto", protesto},
               {"PrazoProtesto", TValorCampo::Inteiro(dias_protesto)},
               {"CodigoBaixa", baixa},
               {"PrazoBaixa", TValorCampo::Inteiro(dias_baixa)}}),
        IdentificaTitulo(t)));
    const TbkPessoa& s = t.Sacado;
    // Follows its P at once, with the next number.
    remessa.push_back(MontaRegistro(kSegmentoQ,
                                    {{"NumeroRegistro", TValorCampo::Inteiro(2 * i + 2)},
                                     {"CodigoMovimento", movimento},
                                     {"TipoInscricao", InscricaoSegmentoQ(s.TipoInscricao)},
                                     {"NumeroCPFCGC", s.NumeroCPFCGC},
                                     {"Nome", s.Nome},
                                     {"Endereco", EnderecoRemessa(s.Endereco)},
                                     {"Bairro", s.Endereco.Bairro},
                                     {"CEP", s.Endereco.CEP.str()},
                                     {"Cidade", s.Endereco.Cidade},
                                     {"Estado", s.Endereco.Estado.str()}},
                                    IdentificaTitulo(t)));
  }
  const int titulos = cobranca.Titulos.Count();
  // The batch count includes its own header and trailer: three titles give 2 * 3 + 2 = 8.
  remessa.push_back(MontaRegistro(kTrailerLote240,
                                  {{"QuantidadeRegistros", TValorCampo::Inteiro(2 * titulos + 2)}},
                                  "do trailer do lote"));
  // The file count adds the file header and this record, 10 for three titles, which equals the
  // number of lines in Remessa.
  remessa.push_back(MontaRegistro(kTrailerArquivo240,
                                  {{"QuantidadeRegistros", TValorCampo::Inteiro(2 * titulos + 4)}},
                                  "do trailer do arquivo"));
  return true;
}

void RecusaBanco() { throw Exception(std::string("Este não é um retorno de cobrança do banco 104 - ") + kNome); }

// Every line after the batch header up to the batch trailer is a detail
// (record kind 3 at position 8); the last two are the trailers (5 and 9).
void ConfereTipos240(const std::vector<std::string>& linhas) {
  // Two headers and two trailers are the least a file can have, so a return with no titles passes
  // with exactly four lines.
  const size_t n = linhas.size();
  if (n < 4)
    throw Exception("Arquivo retorno, linha " + std::to_string(n) +
                    ": o arquivo termina antes dos trailers do lote e do arquivo");
  for (size_t i = 2; i < n; ++i) {
    // With six lines, indexes 2 and 3 must be "3", index 4 must be "5" and index 5 must be "9".
    // Since the trailers are expected at the very end, a file cut short is refused before any
    // title is read.
    const char* esperado = i + 2 == n ? "5" : i + 1 == n ? "9" : "3";
    const std::string tipo = Copy(linhas[i], 8, 1);
    if (tipo != esperado)
      throw Exception("Arquivo retorno, linha " + std::to_string(i + 1) + ": o registro deveria ser do tipo " +
                      esperado + " (posição 8) e é do tipo \"" + tipo + "\"");
  }
}

// Works in three stages: it checks the whole structure, reads the titles into a local list, and
// finally hands them to the collection. A failure in the first two stages leaves the collection
// with no titles and its former DataArquivo and NumeroArquivo, though LayoutArquivo may already
// have changed.
bool LerRetorno240(TbkCobranca& cobranca, const std::vector<std::string>& retorno) {
  cobranca.Titulos.Clear();
  if (retorno.empty()) throw Exception("O retorno está vazio. Não há dados para processar");
  const int tamanho = Length(retorno[0]);
  if (tamanho != 240) {
    cobranca.LayoutArquivo = laOutro;
    throw Exception("Tamanho de registro diferente de 240 bytes. Tamanho = " + std::to_string(tamanho) + " bytes");
  }
  cobranca.LayoutArquivo = laCNAB240;
  const std::string& primeira = retorno[0];
  // The remittance header writes "1" at this position, so a remittance opened by mistake stops
  // here.
  if (Copy(primeira, 143, 1) != "2")
    throw Exception(cobranca.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240");
  if (Copy(primeira, 1, 3) != kNumero) RecusaBanco();
  if (Copy(primeira, 8, 1) != "0")
    throw Exception("Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240");
  // The lengths are checked before ConfereTipos240 and the field readers rely on positions within
  // the lines.
  ConfereTamanhoLinhas(retorno, 240);
  // The three characters join the operation and the service: "T" and "01", where the remittance
  // has "R" and "01".
  if (retorno.size() < 2 || Copy(retorno[1], 9, 3) != "T01")
    throw Exception("Este não é um lote de retorno de cobrança");
  ConfereTipos240(retorno);
  const TLinhaRetorno header(kHeaderArquivoRetorno240, primeira, 1);
  // The detail lines are not searched for the assignor. This one object, filled from the file
  // header, is assigned to each title read below.
  TbkCedente cedente;
  cedente.TipoInscricao = Inscricao240Lida(header.Texto("TipoInscricao"));
  cedente.NumeroCPFCGC = header.Texto("NumeroCPFCGC");
  cedente.CodigoCedente = header.Texto("CodigoCedente");
  cedente.ContaBancaria.Banco.SetCodigo(kNumero);
  cedente.ContaBancaria.CodigoAgencia = header.Texto("CodigoAgencia");
  cedente.ContaBancaria.DigitoAgencia = header.Texto("DigitoAgencia");
  cedente.ContaBancaria.NumeroConta = header.Texto("NumeroConta");
  cedente.ContaBancaria.DigitoConta = header.Texto("DigitoConta");
  cedente.Nome = header.TextoAparado("NomeCedente");
  const TLinhaRetorno lote(kHeaderLoteRetorno240, retorno[1], 2);
  // Held in local variables until all the segments have been read, so a bad line further on does
  // not change the collection's date and number.
  const TDateTime data_arquivo = lote.Data("DataArquivo");
  const long long numero_arquivo = lote.Inteiro("NumeroArquivo", true);

  // The list owns the titles, so an exception in the middle frees those already read. `aberto`
  // merely points into it and stays valid when the vector grows, because the titles themselves do
  // not move.
  std::vector<std::unique_ptr<TbkTitulo>> lidos;
  TbkTitulo* aberto = nullptr;  // the title of the last segment T, until its U
  // Starts after the two headers and stops before the two trailers; with four lines the body does
  // not run.
  for (size_t i = 2; i + 2 < retorno.size(); ++i) {
    // A segment other than T or U is skipped and leaves `aberto` alone, so it may stand between a
    // T and its U.
    const std::string segmento = Copy(retorno[i], 14, 1);
    const int numero_linha = static_cast<int>(i + 1);
    if (segmento == "T") {
      const TLinhaRetorno t(kSegmentoT, retorno[i], numero_linha);
      auto titulo = std::make_unique<TbkTitulo>();
      titulo->Cedente.Assign(cedente);
      titulo->TipoOcorrencia = Ocorrencia240(t.Inteiro("CodigoOcorrencia"));
      titulo->NossoNumero = t.Texto("NossoNumero");
      titulo->SeuNumero = t.Texto("SeuNumero");
      titulo->DataVencimento = t.Data("DataVencimento", true);
      titulo->ValorDocumento = t.Valor("ValorDocumento");
      titulo->Sacado.TipoInscricao = Inscricao240Lida(t.Texto("TipoInscricaoSacado"));
      titulo->Sacado.NumeroCPFCGC = t.Texto("CPFCGCSacado");
      titulo->Sacado.Nome = t.TextoAparado("NomeSacado");
      titulo->ValorDespesaCobranca = t.Valor("ValorDespesaCobranca");
      titulo->MotivoRejeicaoComando = t.Texto("MotivoRejeicaoComando");
      // The pointer is taken before the move, which leaves `titulo` empty. A T that follows
      // another T replaces the open title; the earlier one stays in the list without amounts from
      // a U.
      aberto = titulo.get();
      lidos.push_back(std::move(titulo));
    } else if (segmento == "U") {
      const TLinhaRetorno u(kSegmentoU, retorno[i], numero_linha);
      // Recusa has to throw, because the next line already uses the pointer.
      if (aberto == nullptr) u.Recusa("segmento U sem o segmento T do seu título");
      aberto->ValorMoraJuros = u.Valor("ValorMoraJuros");
      aberto->ValorDesconto = u.Valor("ValorDesconto");
      aberto->ValorAbatimento = u.Valor("ValorAbatimento");
      aberto->ValorIOF = u.Valor("ValorIOF");
      aberto->ValorOutrasDespesas = u.Valor("ValorOutrasDespesas", true);
      aberto->ValorOutrosCreditos = u.Valor("ValorOutrosCreditos", true);
      aberto->DataCredito = u.Data("DataCredito", true);
      // Closes the title, so a second U in a row is refused instead of overwriting these amounts.
      aberto = nullptr;
    }
  }
  cobranca.DataArquivo = data_arquivo;
  // The field has eight digits, at most 99999999, which fits a 32-bit int.
  cobranca.NumeroArquivo = static_cast<int>(numero_arquivo);
  // Last step, once nothing is left to parse: the titles now leave the local list for the
  // collection.
  EntregaTitulos(cobranca, lidos);
  return true;
}

}  // namespace

// Serves both layouts, which share these two-digit commands. It accepts remittance occurrences
// only, so a title that still carries the occurrence of a return must be given a new one before it
// is sent.
std::string CodigoMovimentoCaixa(const TbkTitulo& titulo) {
  switch (titulo.TipoOcorrencia) {
    case toRemessaRegistrar: return "01";
    case toRemessaBaixar: return "02";
    case toRemessaConcederAbatimento: return "04";
    case toRemessaCancelarAbatimento: return "05";
    case toRemessaAlterarVencimento: return "06";
    case toRemessaConcederDesconto: return "07";
    case toRemessaCancelarDesconto: return "08";
    case toRemessaProtestar: return "09";
    case toRemessaCancelarInstrucaoProtesto: return "10";
    // One code stands for both kinds of change, so the two cannot be told apart in the file.
    case toRemessaDispensarJuros: case toRemessaAlterarNomeEnderecoSacado: return "31";
    // There is no return after the switch, so this call must not come back.
    default: RecusaOcorrencia(titulo);
  }
}

// Also shared by both layouts, whose EspecieDocumento fields have two digits. The codes are this
// bank's and do not follow from the enumerator's order, so a new species needs its own case.
std::string CodigoEspecieCaixa(TEspecieDocumento especie) {
  switch (especie) {
    case edCheque: return "01";
    case edDuplicataMercantil: return "02";
    case edDuplicataMercantialIndicacao: return "03";
    case edDuplicataServico: return "04";
    case edDuplicataServicoIndicacao: return "05";
    case edDuplicataRural: return "06";
    case edLetraCambio: return "07";
    case edNotaCreditoComercial: return "08";
    case edNotaCreditoExportacao: return "09";
    case edNotaCreditoIndustrial: return "10";
    case edNotaCreditoRural: return "11";
    case edNotaPromissoria: return "12";
    case edNotaPromissoriaRural: return "13";
    case edTriplicataMercantil: return "14";
    case edTriplicataServico: return "15";
    case edNotaSeguro: return "16";
    case edRecibo: return "17";
    case edFatura: return "18";
    case edNotaDebito: return "19";
    case edApoliceSeguro: return "20";
    case edMensalidadeEscolar: return "21";
    case edParcelaConsorcio: return "22";
    // A species without a code is sent as "99" and raises no error, in contrast to an unlisted
    // occurrence above.
    default: return "99";
  }
}

// Returns false for a layout it cannot write and then leaves Remessa as it was. Other failures
// come as exceptions, so a caller has to handle both.
bool GerarRemessa104(TbkCobranca& ACobranca, std::vector<std::string>& Remessa) {
  switch (ACobranca.LayoutArquivo) {
    case laCNAB240: return GerarRemessa240(ACobranca, Remessa);
    case laCNAB400: return GerarRemessaCaixa400(ACobranca, Remessa);
    case laOutro: break;
  }
  return false;
}

// The collection's previous LayoutArquivo plays no part; the length of the first line decides, and
// the chosen reader sets the layout to match. That reader repeats the clearing and the test for an
// empty file, as it may not rely on its caller.
bool LerRetorno104(TbkCobranca& ACobranca, const std::vector<std::string>& Retorno) {
  ACobranca.Titulos.Clear();
  if (Retorno.empty()) throw Exception("O retorno está vazio. Não há dados para processar");
  const int tamanho = Length(Retorno[0]);
  if (tamanho == 240) return LerRetorno240(ACobranca, Retorno);
  if (tamanho == 400) return LerRetornoCaixa400(ACobranca, Retorno);
  // Set before the throw, so the collection does not keep the layout of an earlier file.
  ACobranca.LayoutArquivo = laOutro;
  throw Exception("Tamanho de registro inválido: " + std::to_string(tamanho));
}

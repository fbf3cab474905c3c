// The CNAB400 remittance and return files of bank 104 (Caixa Econômica
// Federal): the remittance carries each title's command, species and
// acceptance; the return gives each title's occurrence in three digits.
#include "bankslip/collection_files.h"
#include "bankslip/record_fields.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormaCampo;

constexpr const char* kNumero = "104";
constexpr const char* kNome = "Caixa Econ. Federal";

// Each entry gives name, first position counted from 1, length, form and, for Fixo, the text
// itself. The entries follow one another without a gap, so a changed length moves all later
// positions. The forms Fixo and Brancos take no value from GerarRemessa400; the other fields are
// matched to their values by name.
constexpr TCampoRegistro kHeader400[] = {
    {"Identificacao", 1, 11, F::Fixo, "01REMESSA01"},
    {"Servico", 12, 15, F::Fixo, "COBRANCA       "},
    {"CodigoAgencia", 27, 4, F::Numero},
    {"NumeroConta", 31, 11, F::Numero},
    {"DigitoConta", 42, 1, F::Texto},
    {"Brancos1", 43, 4, F::Brancos},
    {"NomeCedente", 47, 30, F::Texto},
    {"NumeroBanco", 77, 3, F::Numero},
    {"NomeBanco", 80, 15, F::Fixo, "C ECON FEDERAL "},
    {"DataArquivo", 95, 6, F::Data6},
    {"Brancos2", 101, 289, F::Brancos},
    {"NumeroArquivo", 390, 5, F::Contagem},
    {"NumeroRegistro", 395, 6, F::Fixo, "000001"},
};
static_assert(CobreRegistro(kHeader400, 400));

// One record per title. The fields of form Zeros, among them interest, discount, IOF, rebate and
// fine, take nothing from the title, so GerarRemessa400 passes no value for them. A field of
// another form added here also needs its entry in that method's list, under the same name.
constexpr TCampoRegistro kDetalhe400[] = {
    {"Registro", 1, 1, F::Fixo, "1"},
    {"TipoInscricaoCedente", 2, 2, F::Numero},
    {"CPFCGCCedente", 4, 14, F::Numero},
    {"CodigoAgencia", 18, 4, F::Numero},
    {"NumeroConta", 22, 11, F::Numero},
    {"DigitoConta", 33, 1, F::Texto},
    {"Brancos1", 34, 2, F::Brancos},
    {"Taxa", 36, 2, F::Fixo, "00"},
    {"SeuNumero", 38, 25, F::Texto},
    {"NossoNumero", 63, 10, F::Numero},
    {"DigitoNossoNumero", 73, 1, F::Numero},
    {"Brancos2", 74, 3, F::Brancos},
    {"Mensagem", 77, 30, F::Texto},
    {"Carteira", 107, 2, F::Numero},
    {"CodigoOcorrencia", 109, 2, F::Numero},
    {"SeuNumeroControle", 111, 10, F::Texto},
    {"DataVencimento", 121, 6, F::Data6},
    {"ValorDocumento", 127, 13, F::Valor},
    {"NumeroBanco", 140, 3, F::Numero},
    {"AgenciaCobradora", 143, 5, F::Zeros},
    {"EspecieDocumento", 148, 2, F::Numero},
    {"Aceite", 150, 1, F::Texto},
    {"DataDocumento", 151, 6, F::Data6},
    {"Brancos3", 157, 4, F::Brancos},
    {"ValorMoraJuros", 161, 13, F::Zeros},
    {"DataDesconto", 174, 6, F::Zeros},
    {"ValorDesconto", 180, 13, F::Zeros},
    {"ValorIOF", 193, 13, F::Zeros},
    {"ValorAbatimento", 206, 13, F::Zeros},
    {"TipoInscricaoSacado", 219, 2, F::Numero},
    {"CPFCGCSacado", 221, 14, F::Numero},
    {"NomeSacado", 235, 40, F::Texto},
    {"EnderecoSacado", 275, 40, F::Texto},
    {"BairroSacado", 315, 12, F::Texto},
    {"CEPSacado", 327, 8, F::CEP},
    {"CidadeSacado", 335, 15, F::Texto},
    {"EstadoSacado", 350, 2, F::DireitaBrancos},
    {"DataMulta", 352, 6, F::Zeros},
    {"ValorMulta", 358, 10, F::Zeros},
    {"Brancos4", 368, 22, F::Brancos},
    {"PrazoProtesto", 390, 2, F::Fixo, "00"},
    {"PrazoDevolucao", 392, 2, F::Fixo, "00"},
    {"Moeda", 394, 1, F::Fixo, "1"},
    {"NumeroRegistro", 395, 6, F::Contagem},
};
static_assert(CobreRegistro(kDetalhe400, 400));

// Lists just the fields that are read, so gaps between entries are normal here, unlike in the
// remittance tables.
constexpr TCampoRegistro kHeaderRetorno400[] = {
    {"NomeCedente", 47, 30, F::Texto},
    {"DataArquivo", 95, 6, F::Data6},
    {"NumeroArquivo", 390, 5, F::Numero},
};
static_assert(DentroDoRegistro(kHeaderRetorno400, 400));

// The positions are those of the return and differ from kDetalhe400 in places: the occurrence is
// read from 80 with three digits, while the remittance writes its command at 109 with two. The two
// tables cannot stand in for each other.
constexpr TCampoRegistro kDetalheRetorno400[] = {
    {"TipoInscricao", 2, 2, F::Texto},
    {"NumeroCPFCGC", 4, 14, F::Texto},
    {"CodigoAgencia", 18, 4, F::Texto},
    {"NumeroConta", 22, 11, F::Texto},
    {"DigitoConta", 33, 1, F::Texto},
    {"SeuNumero", 38, 25, F::Texto},
    {"NossoNumero", 63, 10, F::Texto},
    {"CodigoOcorrencia", 80, 3, F::Numero},
    {"Carteira", 107, 2, F::Texto},
    {"ValorDocumento", 153, 13, F::Valor},
    {"ValorDespesaCobranca", 176, 13, F::Valor},
    {"ValorIOF", 215, 13, F::Valor},
    {"ValorAbatimento", 228, 13, F::Valor},
    {"ValorDesconto", 241, 13, F::Valor},
    {"ValorMoraJuros", 267, 13, F::Valor},
    {"ValorOutrosCreditos", 280, 13, F::Valor},
    {"DataCredito", 294, 6, F::Data6},
    {"NomeSacado", 325, 30, F::Texto},
};
static_assert(DentroDoRegistro(kDetalheRetorno400, 400));

// Takes the code as a number, so "021" arrives as 21 and gives toRetornoLiquidado. The numbering
// belongs to this layout: 6 is a change of data here, but a settlement in the CNAB240 return, so
// the two switches must stay apart.
TTipoOcorrencia Ocorrencia400(long long codigo) {
  switch (codigo) {
    case 1: return toRetornoRegistroConfirmado;
    case 2: case 23: case 24: return toRetornoBaixado;
    case 3: return toRetornoAbatimentoConcedido;
    case 4: return toRetornoAbatimentoCancelado;
    case 5: return toRetornoVencimentoAlterado;
    case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 30: return toRetornoDadosAlterados;
    case 20: return toRetornoTituloEmSer;
    case 21: case 22: return toRetornoLiquidado;
    case 25: return toRetornoProtestado;
    case 26: return toRetornoEncaminhadoACartorio;
    case 27: return toRetornoProtestoSustado;
    case 28: case 29: return toRetornoProtestoOuSustacaoEstornado;
    case 31: case 32: return toRetornoDebitoTarifas;
    case 33: return toRetornoBaixaOuLiquidacaoEstornada;
    case 99: return toRetornoRegistroRecusado;
    // An unlisted code does not stop the reading; its digits remain visible in
    // MotivoRejeicaoComando, filled by Detalhe400Proprio.
    default: return toRetornoOutrasOcorrencias;
  }
}

std::string InstrucoesEmUmTexto(const std::vector<std::string>& instrucoes) {
  std::string texto;
  for (const std::string& linha : instrucoes) texto += linha + "\r\n";
  return texto;
}

// Builds the header from the first title, then one detail per title, then the trailer. Remessa is
// emptied first and filled as the records are made, so an exception at a later title leaves the
// earlier lines in it; the caller should use it only after a true result.
bool GerarRemessa400(TbkCobranca& cobranca, std::vector<std::string>& remessa) {
  remessa.clear();
  const TbkTitulo& primeiro = cobranca.Titulos[0];
  // The file has a single header, so the account and assignor name of the first title speak for
  // the whole collection. The details below still carry the account of their own title.
  const TbkContaBancaria& conta = primeiro.Cedente.ContaBancaria;
  remessa.push_back(MontaRegistro(kHeader400,
                                  {{"CodigoAgencia", conta.CodigoAgencia},
                                   {"NumeroConta", conta.NumeroConta},
                                   {"DigitoConta", conta.DigitoConta},
                                   {"NomeCedente", primeiro.Cedente.Nome},
                                   {"NumeroBanco", NumeroBancoTitulo(primeiro)},
                                   {"DataArquivo", TValorCampo::Data(cobranca.DataArquivo)},
                                   {"NumeroArquivo", TValorCampo::Inteiro(cobranca.NumeroArquivo)}},
                                  "do header"));
  for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
    const TbkTitulo& t = cobranca.Titulos[i];
    // Checked title by title, because a collection could mix banks and the header looks at the
    // first one alone.
    if (NumeroBancoTitulo(t) != kNumero)
      throw Exception(std::string("Titulo não pertence ao banco ") + kNumero + " - " + kNome);
    // Throws for an occurrence with no remittance code, before the title's record is built.
    const std::string ocorrencia = CodigoMovimentoCaixa(t);
    const TbkContaBancaria& c = t.Cedente.ContaBancaria;
    const TbkEndereco& e = t.Sacado.Endereco;
    // SeuNumero goes out twice, in a field of 25 characters and again in one of 10. Aceite is "A"
    // for adSim and "N" for any other value. The record number is i + 2 because the header is
    // already 000001: the first title gets 2, the second 3.
    remessa.push_back(MontaRegistro(kDetalhe400,
                                    {{"TipoInscricaoCedente", CodigoInscricao400(t.Cedente.TipoInscricao)},
                                     {"CPFCGCCedente", t.Cedente.NumeroCPFCGC},
                                     {"CodigoAgencia", c.CodigoAgencia},
                                     {"NumeroConta", c.NumeroConta},
                                     {"DigitoConta", c.DigitoConta},
                                     {"SeuNumero", t.SeuNumero},
                                     {"NossoNumero", t.NossoNumero},
                                     {"DigitoNossoNumero", t.DigitoNossoNumero()},
                                     {"Mensagem", InstrucoesEmUmTexto(t.Instrucoes)},
                                     {"Carteira", t.Carteira},
                                     {"CodigoOcorrencia", ocorrencia},
                                     {"SeuNumeroControle", t.SeuNumero},
                                     {"DataVencimento", TValorCampo::Data(t.DataVencimento)},
                                     {"ValorDocumento", t.ValorDocumento},
                                     {"NumeroBanco", NumeroBancoTitulo(t)},
                                     {"EspecieDocumento", CodigoEspecieCaixa(t.EspecieDocumento)},
                                     {"Aceite", t.AceiteDocumento == adSim ? "A" : "N"},
                                     {"DataDocumento", TValorCampo::Data(t.DataDocumento)},
                                     {"TipoInscricaoSacado", CodigoInscricao400(t.Sacado.TipoInscricao)},
                                     {"CPFCGCSacado", t.Sacado.NumeroCPFCGC},
                                     {"NomeSacado", t.Sacado.Nome},
                                     {"EnderecoSacado", EnderecoRemessa(e)},
                                     {"BairroSacado", e.Bairro},
                                     {"CEPSacado", e.CEP.str()},
                                     {"CidadeSacado", e.Cidade},
                                     {"EstadoSacado", e.Estado.str()},
                                     {"NumeroRegistro", TValorCampo::Inteiro(i + 2)}},
                                    IdentificaTitulo(t)));
  }
  // Comes last, after the details have been added.
  remessa.push_back(TrailerRemessa400(cobranca));
  return true;
}

// The fields of the CNAB400 detail that are the bank's own.
void Detalhe400Proprio(const TLinhaRetorno& linha, TbkTitulo& t) {
  // The account is taken from the detail line itself, so titles of different accounts in one file
  // keep their own.
  t.Cedente.ContaBancaria.NumeroConta = linha.Texto("NumeroConta");
  t.Cedente.ContaBancaria.DigitoConta = linha.Texto("DigitoConta");
  t.TipoOcorrencia = Ocorrencia400(linha.Inteiro("CodigoOcorrencia"));
  // Several codes share one TipoOcorrencia, such as 6 to 12 and 30, so the code's text is kept as
  // well: "007" still tells which change it was.
  t.MotivoRejeicaoComando = linha.Texto("CodigoOcorrencia");
  t.Carteira = linha.Texto("Carteira");
}

// Checks the first line step by step, from its length to its opening text to the bank, and only
// then hands over to LeRetorno400. The titles are cleared before the checks, so a refused file
// leaves the collection without titles rather than with those of an earlier reading.
bool LerRetorno400(TbkCobranca& cobranca, const std::vector<std::string>& retorno) {
  cobranca.Titulos.Clear();
  if (retorno.empty()) throw Exception("O retorno está vazio. Não há dados para processar");
  const int tamanho = Length(retorno[0]);
  if (tamanho != 400) {
    // Records that the length matched no layout here; with laOutro, GerarRemessa104 would return
    // false.
    cobranca.LayoutArquivo = laOutro;
    throw Exception("Tamanho de registro diferente de 400 bytes. Tamanho = " + std::to_string(tamanho) + " bytes");
  }
  cobranca.LayoutArquivo = laCNAB400;
  // Copy counts from 1, and the 19 characters cover the record kind, the word RETORNO, the service
  // code and the service name in one comparison. A remittance header starts with "01REMESSA01" and
  // is refused here.
  if (Copy(retorno[0], 1, 19) != "02RETORNO01COBRANCA")
    throw Exception(cobranca.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB400");
  // Position 77 is where the remittance header carries the bank number too.
  if (Copy(retorno[0], 77, 3) != kNumero)
    throw Exception(std::string("Este não é um retorno de cobrança do banco ") + kNumero + " - " + kNome);
  // The general reader receives this bank's tables and, as its last argument, the function that
  // fills in what is particular to this bank.
  LeRetorno400(cobranca, retorno, kNumero, kHeaderRetorno400, kDetalheRetorno400, Detalhe400Proprio);
  return true;
}

}  // namespace

// Gives the CNAB240 side access to the generator, which is local to this unit. GerarRemessa104
// calls it when the collection's layout is laCNAB400.
bool GerarRemessaCaixa400(TbkCobranca& ACobranca, std::vector<std::string>& Remessa) {
  return GerarRemessa400(ACobranca, Remessa);
}

// Reached from LerRetorno104 when the first line has 400 characters. It can also be called
// directly, since LerRetorno400 repeats the tests for an empty file and for the length.
bool LerRetornoCaixa400(TbkCobranca& ACobranca, const std::vector<std::string>& Retorno) {
  return LerRetorno400(ACobranca, Retorno);
}

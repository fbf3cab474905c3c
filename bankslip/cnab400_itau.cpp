// The CNAB400 remittance and return files of banks 341 (Itaú) and 653
// (Indusval): one format, the two banks differing only in the number their
// checks compare and the name their messages show.
#include <array>

#include "bankslip/collection_files.h"
#include "bankslip/record_fields.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormaCampo;

// Each row gives a field's name, its first position counted from 1, its width, its form and, for
// Fixo, the text itself. The record number is fixed at 000001 because the header is the first
// line; GerarRemessa numbers the details from 2 on that ground.
constexpr TCampoRegistro kHeaderRemessa[] = {
    {"Identificacao", 1, 11, F::Fixo, "01REMESSA01"},
    {"Servico", 12, 15, F::Fixo, "COBRANCA       "},
    {"CodigoAgencia", 27, 4, F::Numero},
    {"Complemento", 31, 2, F::Fixo, "00"},
    {"NumeroConta", 33, 5, F::Numero},
    {"DigitoConta", 38, 1, F::Texto},
    {"Brancos1", 39, 8, F::Brancos},
    {"NomeCedente", 47, 30, F::Texto},
    {"NumeroBanco", 77, 3, F::Numero},
    {"NomeBanco", 80, 15, F::Texto},
    {"DataArquivo", 95, 6, F::Data6},
    {"Brancos2", 101, 294, F::Brancos},
    {"NumeroRegistro", 395, 6, F::Fixo, "000001"},
};
// The rows run from position 1 to 400 with no gap or overlap. When a width changes, the starts of
// the rows after it must move too, and a failed check here stops the build.
static_assert(CobreRegistro(kHeaderRemessa, 400));

// The names are the keys under which GerarRemessa passes the values, so a renamed row needs the
// same change there. Rows of the forms Fixo, Zeros and Brancos get no value from it: their content
// comes from the table alone.
constexpr TCampoRegistro kDetalheRemessa[] = {
    {"Registro", 1, 1, F::Fixo, "1"},
    {"TipoInscricaoCedente", 2, 2, F::Numero},
    {"CPFCGCCedente", 4, 14, F::Numero},
    {"CodigoAgencia", 18, 4, F::Numero},
    {"Complemento", 22, 2, F::Fixo, "00"},
    {"NumeroConta", 24, 5, F::Numero},
    {"DigitoConta", 29, 1, F::Texto},
    {"Brancos1", 30, 8, F::Brancos},
    {"SeuNumero", 38, 25, F::Texto},
    {"NossoNumero", 63, 8, F::Numero},
    {"Zeros1", 71, 13, F::Zeros},
    {"Carteira", 84, 3, F::Numero},
    {"Brancos2", 87, 21, F::Brancos},
    {"CodigoCarteira", 108, 1, F::Fixo, "I"},
    {"CodigoOcorrencia", 109, 2, F::Numero},
    {"NumeroDocumento", 111, 10, F::Texto},
    {"DataVencimento", 121, 6, F::Data6},
    {"ValorDocumento", 127, 13, F::Valor},
    {"NumeroBanco", 140, 3, F::Numero},
    {"AgenciaCobradora", 143, 5, F::Zeros},
    {"EspecieDocumento", 148, 2, F::Numero},
    {"Aceite", 150, 1, F::Texto},
    {"DataDocumento", 151, 6, F::Data6},
    {"Instrucoes", 157, 4, F::Brancos},
    {"ValorMoraJuros", 161, 13, F::Valor},
    {"DataDesconto", 174, 6, F::Data6OuZeros},
    {"ValorDesconto", 180, 13, F::Valor},
    {"ValorIOF", 193, 13, F::Valor},
    {"ValorAbatimento", 206, 13, F::Valor},
    {"TipoInscricaoSacado", 219, 2, F::Numero},
    {"CPFCGCSacado", 221, 14, F::Numero},
    {"NomeSacado", 235, 30, F::Texto},
    {"Brancos3", 265, 10, F::Brancos},
    {"EnderecoSacado", 275, 40, F::Texto},
    {"BairroSacado", 315, 12, F::Texto},
    {"CEPSacado", 327, 8, F::CEP},
    {"CidadeSacado", 335, 15, F::Texto},
    {"EstadoSacado", 350, 2, F::DireitaBrancos},
    {"Brancos4", 352, 43, F::Brancos},
    {"NumeroRegistro", 395, 6, F::Contagem},
};
static_assert(CobreRegistro(kDetalheRemessa, 400));

// Only some stretches of the return header are listed, so the gaps are intended and the check is
// DentroDoRegistro, not CobreRegistro. LeRetorno400 asks for NomeCedente, DataArquivo and
// NumeroArquivo by these names, so those rows must stay.
constexpr TCampoRegistro kHeaderRetorno[] = {
    {"Identificacao", 1, 19, F::Texto},
    {"NomeCedente", 47, 30, F::Texto},
    {"NumeroBanco", 77, 3, F::Numero},
    {"DataArquivo", 95, 6, F::Data6},
    {"NumeroArquivo", 109, 5, F::Numero},
};
static_assert(DentroDoRegistro(kHeaderRetorno, 400));

// LeRetorno400 reads the rows common to the CNAB400 banks, and DetalheProprio reads the account,
// the wallet, the occurrence and the document kind. The positions are not those of the remittance:
// Carteira starts at 83 here and at 84 there, ValorDocumento at 153 and at 127. One table
// therefore cannot serve both directions.
constexpr TCampoRegistro kDetalheRetorno[] = {
    {"TipoInscricao", 2, 2, F::Texto},
    {"NumeroCPFCGC", 4, 14, F::Texto},
    {"CodigoAgencia", 18, 4, F::Texto},
    {"NumeroConta", 24, 5, F::Texto},
    {"DigitoConta", 29, 1, F::Texto},
    {"SeuNumero", 38, 25, F::Texto},
    {"NossoNumero", 63, 8, F::Texto},
    {"Carteira", 83, 3, F::Texto},
    {"CodigoOcorrencia", 109, 2, F::Numero},
    {"ValorDocumento", 153, 13, F::Valor},
    {"EspecieDocumento", 174, 2, F::Numero},
    {"ValorDespesaCobranca", 176, 13, F::Valor},
    {"ValorIOF", 215, 13, F::Valor},
    {"ValorAbatimento", 228, 13, F::Valor},
    {"ValorDesconto", 241, 13, F::Valor},
    {"ValorMoraJuros", 267, 13, F::Valor},
    {"ValorOutrosCreditos", 280, 13, F::Valor},
    {"DataCredito", 296, 6, F::Data6},
    {"NomeSacado", 325, 30, F::Texto},
};
static_assert(DentroDoRegistro(kDetalheRetorno, 400));

// `numero` is compared as text with three-character bank numbers, from NumeroBancoTitulo and from
// the return header, so it must have exactly three digits. `nome` is used only in error messages.
struct TBancoCnab400 {
  const char* numero;
  const char* nome;
};
constexpr TBancoCnab400 kItau{"341", "Banco Itaú S.A."};
constexpr TBancoCnab400 kIndusval{"653", "Banco Indusval S. A. - Voiter"};

// The default branch needs no return because RecusaOcorrencia throws. A title whose occurrence is
// not listed therefore stops the whole remittance instead of going out with a wrong command.
std::string CodigoComando(const TbkTitulo& titulo) {
  switch (titulo.TipoOcorrencia) {
    case toRemessaRegistrar: return "01";
    case toRemessaBaixar: return "02";
    case toRemessaConcederAbatimento: return "04";
    case toRemessaCancelarAbatimento: return "05";
    case toRemessaAlterarVencimento: return "06";
    case toRemessaAlterarNumeroControle: return "08";
    case toRemessaProtestar: return "09";
    case toRemessaCancelarInstrucaoProtesto: return "18";
    case toRemessaDispensarJuros: return "47";
    default: RecusaOcorrencia(titulo);
  }
}

// Several kinds share a code, so the kind does not survive a round trip unchanged:
// edNotaPromissoriaRural goes out as "02" and EspecieLida turns 2 into edNotaPromissoria. Kinds
// without a code of their own go out as "99".
std::string CodigoEspecie(TEspecieDocumento especie) {
  switch (especie) {
    case edDuplicataMercantil: case edDuplicataMercantialIndicacao: return "01";
    case edNotaPromissoria: case edNotaPromissoriaRural: return "02";
    case edNotaSeguro: return "03";
    case edMensalidadeEscolar: return "04";
    case edRecibo: return "05";
    case edContrato: return "06";
    case edCosseguros: return "07";
    case edDuplicataServico: case edDuplicataServicoIndicacao: return "08";
    case edLetraCambio: return "09";
    case edNotaDebito: return "13";
    default: return "99";
  }
}

TEspecieDocumento EspecieLida(const TLinhaRetorno& linha) {
  // A blank field is settled before the number is read, so a detail without a document kind counts
  // as edOutros.
  if (linha.TextoAparado("EspecieDocumento").empty()) return edOutros;
  switch (linha.Inteiro("EspecieDocumento")) {
    case 1: return edDuplicataMercantil;
    case 2: return edNotaPromissoria;
    case 3: return edNotaSeguro;
    case 4: return edMensalidadeEscolar;
    case 5: return edRecibo;
    case 6: return edContrato;
    case 7: return edCosseguros;
    case 8: return edDuplicataServico;
    case 9: return edLetraCambio;
    case 13: return edNotaDebito;
    default: return edOutros;
  }
}

// The return codes are a different list from those of CodigoComando: 2 is a write-off going out
// but a confirmed registration coming back, and 9 is a protest going out but a write-off coming
// back. Only the resulting type is kept in the title, not the number. An unknown code becomes
// toRetornoOutrasOcorrencias and does not stop the reading.
TTipoOcorrencia OcorrenciaLida(long long codigo) {
  switch (codigo) {
    case 2: return toRetornoRegistroConfirmado;
    case 3: return toRetornoRegistroRecusado;
    case 6: case 8: return toRetornoLiquidado;
    case 9: return toRetornoBaixado;
    case 11: return toRetornoTituloEmSer;
    case 12: return toRetornoAbatimentoConcedido;
    case 13: return toRetornoAbatimentoCancelado;
    case 14: return toRetornoVencimentoAlterado;
    case 16: case 17: return toRetornoComandoRecusado;
    case 19: return toRetornoRecebimentoInstrucaoProtestar;
    case 20: return toRetornoRecebimentoInstrucaoSustarProtesto;
    case 23: return toRetornoEncaminhadoACartorio;
    case 32: return toRetornoProtestado;
    case 34: case 45: return toRetornoDespesasProtesto;
    case 35: case 46: return toRetornoDespesasSustacaoProtesto;
    // The gaps in this run matter: 32, 34, 35, 45 and 46 have cases of their own, while 31, 47, 49
    // and 50 fall to the default.
    case 26: case 27: case 28: case 29: case 30: case 33: case 36: case 37: case 38: case 39: case 40: case 41:
    case 42: case 43: case 44: case 48: case 51: case 52: case 53: case 54: case 55: case 56:
      return toRetornoDebitoTarifas;
    default: return toRetornoOutrasOcorrencias;
  }
}

// Builds the header, one detail per title and the trailer, in that order. It needs at least one
// title, since Titulos[0] is read at once; TbkCobranca::GerarRemessa checks that beforehand. An
// exception can leave `remessa` partly filled, but that caller writes the file only after a normal
// return.
bool GerarRemessa(const TBancoCnab400& banco, TbkCobranca& cobranca, std::vector<std::string>& remessa) {
  remessa.clear();
  const TbkTitulo& primeiro = cobranca.Titulos[0];
  const TbkContaBancaria& conta = primeiro.Cedente.ContaBancaria;
  // The assignor, the account and the bank in the header are those of the first title. The loop
  // below compares only the bank number of the other titles, and each detail carries its own
  // title's account.
  remessa.push_back(MontaRegistro(kHeaderRemessa,
                                  {{"CodigoAgencia", conta.CodigoAgencia},
                                   {"NumeroConta", conta.NumeroConta},
                                   {"DigitoConta", conta.DigitoConta},
                                   {"NomeCedente", primeiro.Cedente.Nome},
                                   {"NumeroBanco", NumeroBancoTitulo(primeiro)},
                                   {"NomeBanco", conta.Banco.Nome()},
                                   {"DataArquivo", TValorCampo::Data(cobranca.DataArquivo)}},
                                  "do header"));
  for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
    const TbkTitulo& t = cobranca.Titulos[i];
    // The bank's rules were chosen by the first title alone, so this is where a later title of
    // another bank is caught.
    if (NumeroBancoTitulo(t) != banco.numero)
      throw Exception(std::string("Titulo não pertence ao banco ") + banco.numero + " - " + banco.nome);
    const TbkContaBancaria& c = t.Cedente.ContaBancaria;
    const TbkEndereco& e = t.Sacado.Endereco;
    // The header is record 1, so the title at index i is record i + 2: three titles get the
    // numbers 2, 3 and 4.
    remessa.push_back(MontaRegistro(kDetalheRemessa,
                                    {{"TipoInscricaoCedente", CodigoInscricao400(t.Cedente.TipoInscricao)},
                                     {"CPFCGCCedente", t.Cedente.NumeroCPFCGC},
                                     {"CodigoAgencia", c.CodigoAgencia},
                                     {"NumeroConta", c.NumeroConta},
                                     {"DigitoConta", c.DigitoConta},
                                     {"SeuNumero", t.SeuNumero},
                                     {"NossoNumero", t.NossoNumero},
                                     {"Carteira", t.Carteira},
                                     {"CodigoOcorrencia", CodigoComando(t)},
                                     {"NumeroDocumento", t.NumeroDocumento},
                                     {"DataVencimento", TValorCampo::Data(t.DataVencimento)},
                                     {"ValorDocumento", t.ValorDocumento},
                                     {"NumeroBanco", NumeroBancoTitulo(t)},
                                     {"EspecieDocumento", CodigoEspecie(t.EspecieDocumento)},
                                     {"Aceite", t.AceiteDocumento == adSim ? "A" : "N"},
                                     {"DataDocumento", TValorCampo::Data(t.DataDocumento)},
                                     {"ValorMoraJuros", t.ValorMoraJuros},
                                     {"DataDesconto", TValorCampo::Data(t.DataDesconto)},
                                     {"ValorDesconto", t.ValorDesconto},
                                     {"ValorIOF", t.ValorIOF},
                                     {"ValorAbatimento", t.ValorAbatimento},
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
  remessa.push_back(TrailerRemessa400(cobranca));
  return true;
}

// The fields of the detail that are the bank's own.
void DetalheProprio(const TLinhaRetorno& linha, TbkTitulo& t) {
  TbkContaBancaria& conta = t.Cedente.ContaBancaria;
  // The bank's account number and its digit also serve as the assignor's code and digit, so both
  // pairs are filled from the same two fields.
  conta.NumeroConta = t.Cedente.CodigoCedente = linha.Texto("NumeroConta");
  conta.DigitoConta = t.Cedente.DigitoCodigoCedente = linha.Texto("DigitoConta");
  t.Carteira = linha.Texto("Carteira");
  t.TipoOcorrencia = OcorrenciaLida(linha.Inteiro("CodigoOcorrencia"));
  t.EspecieDocumento = EspecieLida(linha);
  // The return layout has no field for the payer's registration type; its TipoInscricao belongs to
  // the assignor.
  t.Sacado.TipoInscricao = tiOutro;
}

// The titles are cleared before any check, so a refused file leaves the collection empty and not
// with the titles of an earlier reading. The test for an empty list must come before the first use
// of retorno[0].
bool LerRetorno(const TBancoCnab400& banco, TbkCobranca& cobranca, const std::vector<std::string>& retorno) {
  cobranca.Titulos.Clear();
  if (retorno.empty()) throw Exception("O retorno está vazio. Não há dados para processar");
  if (Copy(retorno[0], 1, 19) != "02RETORNO01COBRANCA")
    throw Exception(cobranca.NomeArquivo + " não é um arquivo de retorno de cobrança");
  // These are the positions of NumeroBanco in kHeaderRetorno. The raw line is compared, so a file
  // of another bank is refused before any field is converted.
  if (Copy(retorno[0], 77, 3) != banco.numero)
    throw Exception(std::string("Este não é um retorno de cobrança do banco ") + banco.numero + " - " + banco.nome);
  // The line lengths and record types are checked inside this call. The tables and DetalheProprio
  // are all that this format adds to the common CNAB400 reading.
  LeRetorno400(cobranca, retorno, banco.numero, kHeaderRetorno, kDetalheRetorno, DetalheProprio);
  return true;
}

}  // namespace

// This function and the three after it only bind a bank to the shared code.
bool GerarRemessa341(TbkCobranca& ACobranca, std::vector<std::string>& Remessa) {
  return GerarRemessa(kItau, ACobranca, Remessa);
}
bool LerRetorno341(TbkCobranca& ACobranca, const std::vector<std::string>& Retorno) {
  return LerRetorno(kItau, ACobranca, Retorno);
}
// Bank 653 uses the same tables and code lists as bank 341, so a change to a layout or a code
// affects both banks.
bool GerarRemessa653(TbkCobranca& ACobranca, std::vector<std::string>& Remessa) {
  return GerarRemessa(kIndusval, ACobranca, Remessa);
}
bool LerRetorno653(TbkCobranca& ACobranca, const std::vector<std::string>& Retorno) {
  return LerRetorno(kIndusval, ACobranca, Retorno);
}

// The collection's remittance and return files: the bank chosen by the first
// title (remittance) or by the return file's header, the bank's own operation
// called, the remittance written whole or not at all, and the return file
// recognised as CNAB240 or CNAB400 by its first line. The record layouts are
// the banks' (cnab400_itau.cpp, caixa_files.cpp).
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "bankslip/bank_rules.h"
#include "bankslip/collection_files.h"
#include "bankslip/check_digits.h"
#include "bankslip/record_fields.h"
#include "bankslip/slip_model.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/private_files.h"
#include "platform/rtl/sysutils.h"

namespace {

// 64 shifted left by 20 is 67,108,864 bytes, or 64 MiB.
constexpr size_t kMaiorArquivoRetorno = 64u << 20;

// The rules are looked up by class name: "341" asks for "TbkBanco341". The number must therefore
// come with its leading zeros, and a null result becomes an exception, so callers always get a
// usable reference.
const TbkRegrasBanco& ClasseDoBanco(const std::string& numero) {
  const TbkRegrasBanco* regras = ProcuraClasseBanco("TbkBanco" + numero);
  if (regras == nullptr)
    throw Exception("Processamento de arquivos remessa / retorno para o banco " + numero + " não está disponível");
  return *regras;
}

// Replaces `caminho` by a file holding `bytes`: written beside it under a
// passing name and renamed over it once complete, so the path holds the whole
// new file or what it held before. A link of that name is replaced, not followed.
void SubstituiArquivo(const std::string& caminho, const std::string& bytes) {
  if (caminho.empty()) throw EFOpenError("O nome do arquivo remessa não foi informado");
  // The process id separates processes and the atomic counter separates calls within one, so two
  // writers do not share a passing name.
  static std::atomic<unsigned> contador{0};
  // The passing file goes into the target's own folder because rename cannot move a file from one
  // file system to another.
  const std::string pasta = ExtractFilePath(caminho);
  const std::string parte =
      pasta + "." + ExtractFileName(caminho) + ".parte-" + std::to_string(::getpid()) + "-" + std::to_string(++contador);
  const int fd = CreatePrivateFile(parte);
  if (fd < 0) throw EFOpenError("Não foi possível gravar o arquivo " + caminho + ": " + std::strerror(errno));
  const bool escrito = WriteAll(fd, bytes.data(), bytes.size());
  // Saved at once, because close may overwrite errno.
  const int erro = errno;
  const bool fechado = ::close(fd) == 0;
  // The rename is tried only after a complete write and a successful close, since close can still
  // report a write error. On failure the target keeps its old content.
  if (!escrito || !fechado || ::rename(parte.c_str(), caminho.c_str()) != 0) {
    // The reason is taken before unlink can change errno: the saved one for a failed write,
    // otherwise that of close or rename, whichever failed.
    const int motivo = !escrito ? erro : errno;
    ::unlink(parte.c_str());
    throw EFOpenError("Não foi possível gravar o arquivo " + caminho + ": " + std::strerror(motivo));
  }
}

std::string LeArquivo(const std::string& caminho) {
  const int fd = ::open(caminho.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw EFOpenError("Não foi possível abrir o arquivo " + caminho + ": " + std::strerror(errno));
  std::string bytes;
  const bool lido = ReadAll(fd, bytes, kMaiorArquivoRetorno);
  // Kept for the message, since close may change errno before it is built.
  const int erro = errno;
  ::close(fd);
  if (!lido) throw EFOpenError("Não foi possível ler o arquivo " + caminho + ": " + std::strerror(erro));
  if (bytes.size() > kMaiorArquivoRetorno)
    throw EFOpenError("O arquivo " + caminho + " é grande demais para um arquivo retorno");
  return bytes;
}

}  // namespace

// Bank numbers are compared as text, so a code held as "1" must become "001" first.
std::string NumeroBancoTitulo(const TbkTitulo& titulo) {
  return AjustaDigitos(titulo.Cedente.ContaBancaria.Banco.Codigo(), 3);
}

// An empty part still leaves its separating blank, so the result can hold double or trailing
// blanks.
std::string EnderecoRemessa(const TbkEndereco& endereco) {
  return endereco.Rua + " " + endereco.Numero + " " + endereco.Complemento;
}

std::string IdentificaTitulo(const TbkTitulo& titulo) {
  return "do título (Nosso número: " + titulo.NossoNumero + " / Seu número: " + titulo.SeuNumero + ")";
}

// This must not return: CodigoComando has no value to give after calling it.
void RecusaOcorrencia(const TbkTitulo& titulo) {
  throw Exception("Ocorrência inválida em remessa - Nosso número: " + titulo.NossoNumero +
                  " / Seu número: " + titulo.SeuNumero);
}

void ConfereTiposRegistro(const std::vector<std::string>& linhas, int posicao) {
  for (size_t i = 1; i < linhas.size(); ++i) {
    const std::string tipo = Copy(linhas[i], posicao, 1);
    const bool ultima = i + 1 == linhas.size();
    if (ultima && tipo != "9")
      throw Exception("Arquivo retorno, linha " + std::to_string(i + 1) +
                      ": o último registro deve ser o trailer do arquivo (tipo 9) e é do tipo \"" + tipo + "\"");
    if (tipo.size() != 1 || tipo[0] < '0' || tipo[0] > '9')
      throw Exception("Arquivo retorno, linha " + std::to_string(i + 1) + ": tipo de registro inválido \"" + tipo +
                      "\" na posição " + std::to_string(posicao));
  }
}

// LeRetorno400 calls this after the last line has been read, so an error in any detail leaves no
// partial list of titles in the collection.
void EntregaTitulos(TbkCobranca& cobranca, std::vector<std::unique_ptr<TbkTitulo>>& lidos) {
  for (const std::unique_ptr<TbkTitulo>& titulo : lidos) cobranca.Titulos.Add(*titulo);
  lidos.clear();
}

std::string CodigoInscricao400(TTipoInscricao tipo) {
  switch (tipo) {
    case tiPessoaFisica: return "01";
    case tiPessoaJuridica: return "02";
    case tiOutro: break;
  }
  return "03";
}

// Not a full inverse of CodigoInscricao400: besides "03", blanks and unknown codes also become
// tiOutro.
TTipoInscricao Inscricao400Lida(const std::string& codigo) {
  if (codigo == "01") return tiPessoaFisica;
  if (codigo == "02") return tiPessoaJuridica;
  return tiOutro;
}

std::string TrailerRemessa400(const TbkCobranca& cobranca) {
  using F = TFormaCampo;
  static constexpr TCampoRegistro kTrailer[] = {
      {"Registro", 1, 1, F::Fixo, "9"},
      {"Brancos", 2, 393, F::Brancos},
      {"NumeroRegistro", 395, 6, F::Contagem},
  };
  static_assert(CobreRegistro(kTrailer, 400));
  // The count adds the header and the trailer itself: with three titles the trailer is record 5.
  return MontaRegistro(kTrailer, {{"NumeroRegistro", TValorCampo::Inteiro(cobranca.Titulos.Count() + 2)}},
                       "do trailer");
}

void LeRetorno400(TbkCobranca& cobranca, const std::vector<std::string>& retorno, const std::string& banco,
                  TTabelaRegistro header, TTabelaRegistro detalhe,
                  void (*proprios)(const TLinhaRetorno& linha, TbkTitulo& titulo)) {
  // The lengths come first, because the fixed positions used afterwards rely on lines of 400
  // characters.
  ConfereTamanhoLinhas(retorno, 400);
  ConfereTiposRegistro(retorno, 1);
  const TLinhaRetorno cabecalho(header, retorno[0], 1);
  // The header values wait in local variables, and the titles in `lidos`, until every detail has
  // been converted; only then does the collection change.
  const std::string nome_cedente = cabecalho.TextoAparado("NomeCedente");
  const TDateTime data_arquivo = cabecalho.Data("DataArquivo");
  const long long numero_arquivo = cabecalho.Inteiro("NumeroArquivo", true);
  std::vector<std::unique_ptr<TbkTitulo>> lidos;
  // The bounds leave out the header and the trailer. Writing i + 1 < size() instead of subtracting
  // from the unsigned size avoids a wrap to a huge number.
  for (size_t i = 1; i + 1 < retorno.size(); ++i) {
    // Records of other types are passed over without an error.
    if (Copy(retorno[i], 1, 1) != "1") continue;
    const TLinhaRetorno linha(detalhe, retorno[i], static_cast<int>(i + 1));
    auto t = std::make_unique<TbkTitulo>();
    t->Cedente.TipoInscricao = Inscricao400Lida(linha.Texto("TipoInscricao"));
    t->Cedente.NumeroCPFCGC = linha.Texto("NumeroCPFCGC");
    t->Cedente.Nome = nome_cedente;
    t->Cedente.ContaBancaria.Banco.SetCodigo(banco);
    t->Cedente.ContaBancaria.CodigoAgencia = linha.Texto("CodigoAgencia");
    t->SeuNumero = linha.Texto("SeuNumero");
    t->NossoNumero = linha.Texto("NossoNumero");
    t->ValorDocumento = linha.Valor("ValorDocumento");
    t->ValorDespesaCobranca = linha.Valor("ValorDespesaCobranca");
    t->ValorIOF = linha.Valor("ValorIOF");
    t->ValorAbatimento = linha.Valor("ValorAbatimento");
    t->ValorDesconto = linha.Valor("ValorDesconto");
    t->ValorMoraJuros = linha.Valor("ValorMoraJuros");
    t->ValorOutrosCreditos = linha.Valor("ValorOutrosCreditos", true);
    t->DataCredito = linha.Data("DataCredito", true);
    t->Sacado.Nome = linha.Texto("NomeSacado");
    proprios(linha, *t);
    lidos.push_back(std::move(t));
  }
  cobranca.DataArquivo = data_arquivo;
  cobranca.NumeroArquivo = static_cast<int>(numero_arquivo);
  EntregaTitulos(cobranca, lidos);
}

bool TbkCobranca::GerarRemessa() {
  if (Titulos.Count() == 0)
    throw Exception("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia");
  // A test remittance keeps its type; any other movement, such as one left by an earlier reading,
  // becomes an ordinary remittance.
  if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste) TipoMovimento = tmRemessa;
  const std::string numero = AjustaDigitos(Titulos[0].Cedente.ContaBancaria.Banco.Codigo(), 3);
  std::vector<std::string> remessa;
  // All records are built before the file is touched, so a refused title or a false result leaves
  // an existing file as it was.
  if (!GerarRemessaBanco(ClasseDoBanco(numero), *this, remessa)) return false;
  SubstituiArquivo(NomeArquivo, ArquivoDasLinhas(remessa));
  return true;
}

bool TbkCobranca::LerRetorno() {
  Titulos.Clear();
  if (!FileExists(NomeArquivo)) throw Exception("O arquivo " + NomeArquivo + " não foi localizado");
  const std::vector<std::string> linhas = LinhasDoArquivo(LeArquivo(NomeArquivo));
  // Header, one record and trailer make three lines. A shorter file gives false without an
  // exception, with the titles already cleared and the layout unchanged.
  if (linhas.size() < 3) return false;
  const std::string& primeira = linhas[0];
  std::string numero;
  // The length of the first line decides the layout, and with it where the bank number stands:
  // positions 1 to 3 in CNAB240, 77 to 79 in CNAB400.
  switch (Length(primeira)) {
    case 240:
      LayoutArquivo = laCNAB240;
      if (Copy(primeira, 143, 1) != "2")
        throw Exception(NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240");
      numero = Copy(primeira, 1, 3);
      break;
    case 400:
      LayoutArquivo = laCNAB400;
      if (Copy(primeira, 1, 19) != "02RETORNO01COBRANCA")
        throw Exception(NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB400");
      numero = Copy(primeira, 77, 3);
      break;
    default:
      // Set before the exception, so a caller that catches it finds laOutro in the collection.
      LayoutArquivo = laOutro;
      throw Exception(NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400");
  }
  TipoMovimento = tmRetorno;
  LerRetornoBanco(ClasseDoBanco(numero), *this, linhas);
  return true;
}

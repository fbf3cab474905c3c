/*
 * Implements the copying of titles, the checks and assembly of a title's bar code, and the list
 * that owns titles. Bank-specific work goes through the rules found by the three-digit bank
 * number; a missing rule set or rule function ends in an Exception. The Assign methods call one
 * another from title down to bank, and fields they skip keep the destination's values. CodigoBarra
 * also writes ChaveASBACE on the title, so code that needs that key must build the bar code first.
 */
#include "bankslip/slip_model.h"

#include "bankslip/bank_rules.h"
#include "bankslip/bar_code.h"
#include "bankslip/check_digits.h"
#include "platform/rtl/exceptions.h"

// An empty code_ means no bank, so "0" and "000" both end up as no number at all.
void TbkBanco::SetCodigo(const std::string& codigo) {
  std::string ajustado = AjustaDigitos(codigo, 3);
  codigo_ = ajustado == "000" ? std::string() : ajustado;
}

std::string TbkBanco::Digito() const {
  return codigo_.empty() ? std::string() : CalcularModulo11(codigo_, 9, false);
}

// A bank without rules and a bank whose rules carry no name fail with different messages.
std::string TbkBanco::Nome() const {
  std::string numero = AjustaDigitos(codigo_, 3);
  const TbkRegrasBanco* regras = ProcuraRegrasBanco(numero);
  if (regras == nullptr) throw Exception("O banco " + numero + " não está disponível");
  if (regras->nome == nullptr) throw Exception("O nome do banco " + numero + " não está disponível");
  return regras->nome;
}

// This is not the same as operator=, which copies every field: here the skipped fields keep what
// the destination already held. A new field is not copied until it is added here.
void TbkContaBancaria::Assign(const TbkContaBancaria& AContaBancaria) {
  Banco.Assign(AContaBancaria.Banco);
  CodigoAgencia = AContaBancaria.CodigoAgencia;
  DigitoAgencia = AContaBancaria.DigitoAgencia;
  PostoAgencia = AContaBancaria.PostoAgencia;
  NumeroConta = AContaBancaria.NumeroConta;
  DigitoConta = AContaBancaria.DigitoConta;
  NomeCliente = AContaBancaria.NomeCliente;
  TipoConta = AContaBancaria.TipoConta;
  UsoBanco = AContaBancaria.UsoBanco;
  TipoContrato = AContaBancaria.TipoContrato;
  NumeroContrato = AContaBancaria.NumeroContrato;
  DigitoContrato = AContaBancaria.DigitoContrato;
}

// The address is copied whole, but the account goes through its own Assign and so without the
// fields that one skips.
void TbkPessoa::Assign(const TbkPessoa& APessoa) {
  TipoInscricao = APessoa.TipoInscricao;
  NumeroCPFCGC = APessoa.NumeroCPFCGC;
  Nome = APessoa.Nome;
  EnderecoCedente = APessoa.EnderecoCedente;
  RazaoSocial = APessoa.RazaoSocial;
  Endereco.Assign(APessoa.Endereco);
  ContaBancaria.Assign(APessoa.ContaBancaria);
}

void TbkCedente::Assign(const TbkCedente& ACedente) {
  TbkPessoa::Assign(ACedente);
  CodigoConvenio = ACedente.CodigoConvenio;
  CodigoCedente = ACedente.CodigoCedente;
  DigitoCodigoCedente = ACedente.DigitoCodigoCedente;
  LinhaDigitavelRecibPagador = ACedente.LinhaDigitavelRecibPagador;
  Cedente7posicoes = ACedente.Cedente7posicoes;
}

TbkTitulo::TbkTitulo() = default;
TbkTitulo::~TbkTitulo() = default;

void TbkTitulo::Assign(const TbkTitulo& ATitulo) {
  // Assigning a title to itself changes nothing.
  if (&ATitulo == this) return;
  OcorrenciaOriginal = ATitulo.OcorrenciaOriginal;
  TipoOcorrencia = ATitulo.TipoOcorrencia;
  MotivoRejeicaoComando = ATitulo.MotivoRejeicaoComando;
  Cedente.Assign(ATitulo.Cedente);
  Sacado.Assign(ATitulo.Sacado);
  SacadoAvalista.Assign(ATitulo.SacadoAvalista);
  LocalPagamento = ATitulo.LocalPagamento;
  SeuNumero = ATitulo.SeuNumero;
  NossoNumero = ATitulo.NossoNumero;
  NumeroDocumento = ATitulo.NumeroDocumento;
  Carteira = ATitulo.Carteira;
  AceiteDocumento = ATitulo.AceiteDocumento;
  ImprimeComprovanteEntrega = ATitulo.ImprimeComprovanteEntrega;
  ImprimeFichaRegistro = ATitulo.ImprimeFichaRegistro;
  EspecieDocumento = ATitulo.EspecieDocumento;
  DataProcessamento = ATitulo.DataProcessamento;
  DataDocumento = ATitulo.DataDocumento;
  DataVencimento = ATitulo.DataVencimento;
  DataOcorrencia = ATitulo.DataOcorrencia;
  DataCredito = ATitulo.DataCredito;
  DataAbatimento = ATitulo.DataAbatimento;
  DataDesconto = ATitulo.DataDesconto;
  DataMoraJuros = ATitulo.DataMoraJuros;
  DataProtesto = ATitulo.DataProtesto;
  DataBaixa = ATitulo.DataBaixa;
  ValorDocumento = ATitulo.ValorDocumento;
  ValorDespesaCobranca = ATitulo.ValorDespesaCobranca;
  ValorAbatimento = ATitulo.ValorAbatimento;
  ValorDesconto = ATitulo.ValorDesconto;
  ValorMoraJuros = ATitulo.ValorMoraJuros;
  ValorIOF = ATitulo.ValorIOF;
  ValorOutrasDespesas = ATitulo.ValorOutrasDespesas;
  ValorOutrosCreditos = ATitulo.ValorOutrosCreditos;
  DescontoAbatimento = ATitulo.DescontoAbatimento;
  ValorCobrado = ATitulo.ValorCobrado;
  Instrucoes = ATitulo.Instrucoes;
  EmissaoBoleto = ATitulo.EmissaoBoleto;
  Parcela = ATitulo.Parcela;
  TipoIdentificadorBoleto = ATitulo.TipoIdentificadorBoleto;
  CobrancaRegistrada = ATitulo.CobrancaRegistrada;
  GeraObsevacaoPadraoVariaveis = ATitulo.GeraObsevacaoPadraoVariaveis;
}

namespace {

// Passes the code through AjustaDigitos again because Codigo() is empty when no bank is set, and
// the lookups and messages use a three-digit number.
std::string NumeroBancoTitulo(const TbkTitulo& titulo) {
  return AjustaDigitos(titulo.Cedente.ContaBancaria.Banco.Codigo(), 3);
}

// An empty text also passes, so a caller that needs digits must check the length as well.
bool SoDigitos(const std::string& texto) {
  return texto.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

// The digit comes from the bank's own function, which receives the whole title and not just
// NossoNumero.
std::string TbkTitulo::CalcularDigitoNossoNumero() const {
  std::string numero = NumeroBancoTitulo(*this);
  const TbkRegrasBanco* regras = ProcuraRegrasBanco(numero);
  // The lookup has already used 229, so that bank keeps its own rules entry and only the messages
  // say 237. Moving this line above the lookup would select the rules of 237 instead.
  if (numero == "229") numero = "237";
  if (regras == nullptr) throw Exception("Os boletos para o banco " + numero + " não estão disponíveis");
  if (regras->CalcularDigitoNossoNumero == nullptr)
    throw Exception("O cálculo do dígito do nosso número para o banco " + numero + " não está disponível");
  return regras->CalcularDigitoNossoNumero(*this);
}

std::unique_ptr<TbkCobCodBar> TbkTitulo::CodigoBarra() {
  auto codigo_barra = std::make_unique<TbkCobCodBar>();
  std::string banco = NumeroBancoTitulo(*this);
  const TbkRegrasBanco* regras = ProcuraRegrasBanco(banco);
  // As in CalcularDigitoNossoNumero, the rules are those of 229, but here the replaced number also
  // goes into the bar code: its first three digits are 237.
  if (banco == "229") banco = "237";
  if (regras == nullptr) throw Exception("Os boletos para o banco " + banco + " não estão disponíveis");
  if (regras->GetCampoLivreCodigoBarra == nullptr)
    throw Exception("A geração de código de barras para títulos do banco " + banco + " não está disponível");
  std::string fator = AjustaDigitos(CalcularFatorVencimento(DataVencimento), 4);
  // The amount has ten digits of cents: from 100.000.000,00 on, or below zero,
  // it does not fit.
  int64_t centavos = ValorDocumento.RoundedCents();
  if (centavos < 0 || centavos > 9'999'999'999)
    throw Exception("O valor " + ValorDocumento.ToText() + " do título não cabe no código de barras do banco " +
                    banco);
  // AjustaDigitos keeps the last digits of a longer text, so the range check has to come first, or
  // a large amount would silently lose its leading digits. An amount of 123,45 is 12345 cents and
  // becomes "0000012345".
  std::string valor = AjustaDigitos(std::to_string(centavos), 10);
  std::string campo_livre = regras->GetCampoLivreCodigoBarra(*this);
  // The length test also refuses an empty field, which SoDigitos alone would accept.
  if (campo_livre.size() != 25 || !SoDigitos(campo_livre))
    throw Exception("O campo livre \"" + campo_livre + "\" do banco " + banco +
                    " não cabe no código de barras: são 25 dígitos");
  // Bank 3, currency 1, factor 4, amount 10 and free field 25 make 43 digits. With bank 237,
  // factor 1000 and 123,45 the text begins "237910000000012345".
  std::string sem_digito = banco + "9" + fator + valor + campo_livre;
  // The key is cleared for banks other than 021, so no key from an earlier call remains. A call
  // refused by the checks above leaves the old key in place.
  ChaveASBACE = Cedente.ContaBancaria.Banco.Codigo() == "021" ? campo_livre : std::string();
  std::string geral = CalcularModulo11(sem_digito, 9, false);
  // The general check digit of a bank slip is never zero; 1 takes its place.
  if (geral == "0") geral = "1";
  // The digit is computed over the other 43 and then inserted as the fifth: with a digit of 4,
  // "2379" + "1000..." becomes "2379" + "4" + "1000...".
  codigo_barra->Codigo = sem_digito.substr(0, 4) + geral + sem_digito.substr(4);
  return codigo_barra;
}

// The copy starts as a new title, so the fields that Assign skips have their default values in the
// list. Returns the index of the copy.
int TbkTituloList::Add(const TbkTitulo& ATitulo) {
  auto copia = std::make_unique<TbkTitulo>();
  copia->Assign(ATitulo);
  itens_.push_back(std::move(copia));
  return Count() - 1;
}

// An Index equal to Count() is accepted and appends. The titles from Index on move up by one.
void TbkTituloList::Insert(int Index, std::unique_ptr<TbkTitulo> ATitulo) {
  if (Index < 0 || Index > Count())
    throw EListError("Índice da lista fora dos limites (" + std::to_string(Index) + ")");
  itens_.insert(itens_.begin() + Index, std::move(ATitulo));
}

void TbkTituloList::SetItem(int Index, std::unique_ptr<TbkTitulo> ATitulo) {
  // Called only for its range check, before anything is changed.
  GetItem(Index);
  if (itens_[Index].get() == ATitulo.get()) {
    (void)ATitulo.release();  // the same object: already owned here
    return;
  }
  // The title that was at Index is destroyed here, so references to it taken from GetItem end.
  itens_[Index] = std::move(ATitulo);
}

TbkTitulo& TbkTituloList::GetItem(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("Índice da lista fora dos limites (" + std::to_string(Index) + ")");
  return *itens_[Index];
}

// Compares addresses, not contents: a title passed to Add is not found, because the list holds a
// copy of it.
int TbkTituloList::IndexOf(const TbkTitulo* ATitulo) const {
  for (int i = 0; i < Count(); ++i)
    if (itens_[i].get() == ATitulo) return i;
  return -1;
}

// Erasing destroys the title, so the caller's pointer is no longer valid afterwards. Returns the
// index it had, or -1 when the list does not hold it.
int TbkTituloList::Remove(const TbkTitulo* ATitulo) {
  int i = IndexOf(ATitulo);
  if (i >= 0) itens_.erase(itens_.begin() + i);
  return i;
}

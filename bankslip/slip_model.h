// The bank-slip model: a title (one slip) with its beneficiary, payer and
// guarantor, their addresses and bank accounts, and the collection of titles
// of one remittance or return file. Every number, code and identifier is a
// text; amounts are exact (Currency); dates are TDateTime days (0: no date).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bankslip/currency.h"
#include "platform/rtl/classes.h"
#include "platform/rtl/datetime.h"

// A text that keeps at most N characters: a longer value keeps its first N.
template <int N>
class TTextoLimitado {
 public:
  TTextoLimitado() = default;
  TTextoLimitado(const std::string& valor) { *this = valor; }  // NOLINT: assigned like a text
  TTextoLimitado& operator=(const std::string& valor) {
    valor_ = valor.substr(0, N);
    return *this;
  }
  operator const std::string&() const { return valor_; }  // NOLINT: read like a text
  const std::string& str() const { return valor_; }

 private:
  std::string valor_;
};
using TEstado = TTextoLimitado<2>;
using TCEP = TTextoLimitado<8>;

enum TTipoInscricao { tiPessoaFisica, tiPessoaJuridica, tiOutro };
enum TAceiteDocumento { adSim, adNao };
enum TImprimeComprovanteEntrega { aSim, aNao };
enum TImprimeFichaRegistro { tSim, tNao };
enum TEmissaoBoleto { ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite };
enum TLayoutArquivo { laCNAB240, laCNAB400, laOutro };
enum TTipoMovimento { tmRemessa, tmRetorno, tmRemessaTeste, tmRetornoTeste, tmOutro };
enum TEspecieDocumento {
  edAluguel, edApoliceSeguro, edCheque, edContrato, edContribuicaoConfederativa, edCosseguros,
  edDividaAtivaEstado, edDividaAtivaMunicipio, edDividaAtivaUniao, edDuplicataMercantil,
  edDuplicataMercantialIndicacao, edDuplicataRural, edDuplicataServico,
  edDuplicataServicoIndicacao, edFatura, edLetraCambio, edMensalidadeEscolar,
  edNotaCreditoComercial, edNotaCreditoExportacao, edNotaCreditoIndustrial, edNotaCreditoRural,
  edNotaDebito, edNotaPromissoria, edNotaPromissoriaRural, edNotaSeguro, edOutros,
  edParcelaConsorcio, edRecibo, edTriplicataMercantil, edTriplicataServico, edWarrant
};
enum TTipoOcorrencia {
  toRemessaRegistrar, toRemessaBaixar, toRemessaDebitarEmConta, toRemessaConcederAbatimento,
  toRemessaCancelarAbatimento, toRemessaConcederDesconto, toRemessaCancelarDesconto,
  toRemessaAlterarVencimento, toRemessaProtestar, toRemessaCancelarInstrucaoProtesto,
  toRemessaDispensarJuros, toRemessaAlterarNomeEnderecoSacado, toRemessaAlterarNumeroControle,
  toRemessaOutrasOcorrencias, toRetornoRegistroConfirmado, toRetornoRegistroRecusado,
  toRetornoComandoRecusado, toRetornoLiquidado, toRetornoLiquidadoEmCartorio,
  toRetornoLiquidadoParcialmente, toRetornoLiquidadoSaldoRestante, toRetornoLiquidadoSemRegistro,
  toRetornoLiquidadoPorConta, toRetornoBaixaSolicitada, toRetornoBaixado,
  toRetornoBaixadoPorDevolucao, toRetornoBaixadoFrancoPagamento, toRetornoBaixaPorProtesto,
  toRetornoRecebimentoInstrucaoBaixar, toRetornoBaixaOuLiquidacaoEstornada, toRetornoTituloEmSer,
  toRetornoRecebimentoInstrucaoConcederAbatimento, toRetornoAbatimentoConcedido,
  toRetornoRecebimentoInstrucaoCancelarAbatimento, toRetornoAbatimentoCancelado,
  toRetornoRecebimentoInstrucaoConcederDesconto, toRetornoDescontoConcedido,
  toRetornoRecebimentoInstrucaoCancelarDesconto, toRetornoDescontoCancelado,
  toRetornoRecebimentoInstrucaoAlterarDados, toRetornoDadosAlterados,
  toRetornoRecebimentoInstrucaoAlterarVencimento, toRetornoVencimentoAlterado,
  toRetornoAlteracaoDadosNovaEntrada, toRetornoAlteracaoDadosBaixa,
  toRetornoRecebimentoInstrucaoProtestar, toRetornoProtestado,
  toRetornoRecebimentoInstrucaoSustarProtesto, toRetornoProtestoSustado,
  toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, toRetornoDebitoEmConta,
  toRetornoRecebimentoInstrucaoAlterarNomeSacado, toRetornoNomeSacadoAlterado,
  toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, toRetornoEnderecoSacadoAlterado,
  toRetornoEncaminhadoACartorio, toRetornoRetiradoDeCartorio,
  toRetornoRecebimentoInstrucaoDispensarJuros, toRetornoJurosDispensados,
  toRetornoManutencaoTituloVencido, toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
  toRetornoTipoCobrancaAlterado, toRetornoDespesasProtesto, toRetornoDespesasSustacaoProtesto,
  toRetornoDebitoCustasAntecipadas, toRetornoCustasCartorioDistribuidor, toRetornoCustasEdital,
  toRetornoProtestoOuSustacaoEstornado, toRetornoDebitoTarifas, toRetornoAcertoDepositaria,
  toRetornoOutrasOcorrencias
};

class TbkCobCodBar;

struct TbkEndereco {
  std::string Rua;
  std::string Numero;
  std::string Complemento;
  std::string Bairro;
  std::string Cidade;
  TEstado Estado;
  TCEP CEP;
  std::string EMail;

  void Assign(const TbkEndereco& AEndereco) { *this = AEndereco; }
};

// The bank of an account: only its number, normalized to three digits.
class TbkBanco {
 public:
  const std::string& Codigo() const { return codigo_; }
  // Fitted to three digits ("1" is "001", "12345" is "345"); "000" is empty.
  void SetCodigo(const std::string& codigo);
  // The number's modulo 11 digit; empty without a number.
  std::string Digito() const;
  // The name the bank's rules give.
  std::string Nome() const;
  void Assign(const TbkBanco& ABanco) { SetCodigo(ABanco.Codigo()); }

 private:
  std::string codigo_;
};

struct TbkContaBancaria {
  TbkBanco Banco;
  std::string CodigoAgencia;
  std::string DigitoAgencia;
  std::string PostoAgencia;
  std::string NumeroConta;
  std::string DigitoConta;
  std::string BancoCorrespondente;
  std::string CodigoAgenciaCorrespondente;
  std::string DigitoAgenciaCorrespondente;
  std::string NumeroContaCorrespondente;
  std::string DigitoContaCorrespondente;
  std::string CIP;
  std::string NomeCliente;
  std::string TipoConta;
  std::string UsoBanco;
  std::string TipoContrato;
  std::string NumeroContrato;
  std::string DigitoContrato;
  int ImprimirDigitoBoleto = 0;
  int NossoNumeroRegraPadrao = 0;
  std::string BoletoResponsabilidade;

  // Copies the account but not the correspondent bank's data, CIP,
  // BoletoResponsabilidade, ImprimirDigitoBoleto or NossoNumeroRegraPadrao.
  void Assign(const TbkContaBancaria& AContaBancaria);
};

struct TbkPessoa {
  TTipoInscricao TipoInscricao = tiPessoaFisica;
  std::string NumeroCPFCGC;
  std::string Nome;
  std::string EnderecoCedente;
  std::string RazaoSocial;
  TbkEndereco Endereco;
  TbkContaBancaria ContaBancaria;

  void Assign(const TbkPessoa& APessoa);
};

struct TbkCedente : TbkPessoa {
  std::string CodigoConvenio;
  std::string IdentificacaoEmpresa;
  std::string CodigoEmpresaBanco;
  std::string CodigoCedente;
  std::string DigitoCodigoCedente;
  std::string LinhaDigitavelRecibPagador;
  bool Cedente7posicoes = false;

  // The party, then the agreement's codes; not IdentificacaoEmpresa or CodigoEmpresaBanco.
  void Assign(const TbkCedente& ACedente);
};

// One slip.
class TbkTitulo {
 public:
  TbkTitulo();
  TbkTitulo(const TbkTitulo&) = delete;
  TbkTitulo& operator=(const TbkTitulo&) = delete;
  virtual ~TbkTitulo();

  TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
  std::string OcorrenciaOriginal;
  std::string MotivoRejeicaoComando;
  std::string LocalPagamento = "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO";
  TbkCedente Cedente;
  TbkPessoa Sacado;
  TbkPessoa SacadoAvalista;
  std::string SeuNumero;
  std::string NossoNumero;
  std::string NumeroDocumento;
  std::string Carteira;
  TAceiteDocumento AceiteDocumento = adNao;
  TImprimeComprovanteEntrega ImprimeComprovanteEntrega = aNao;
  TImprimeFichaRegistro ImprimeFichaRegistro = tNao;
  TEspecieDocumento EspecieDocumento = edRecibo;
  TDateTime DataProcessamento = 0;
  TDateTime DataDocumento = 0;
  TDateTime DataVencimento = 0;
  TDateTime DataOcorrencia = 0;
  TDateTime DataCredito = 0;
  TDateTime DataAbatimento = 0;
  TDateTime DataDesconto = 0;
  TDateTime DataMoraJuros = 0;
  TDateTime DataProtesto = 0;
  TDateTime DataBaixa = 0;
  Currency ValorDocumento;
  Currency ValorDespesaCobranca;
  Currency ValorAbatimento;
  Currency ValorDesconto;
  Currency ValorMoraJuros;
  Currency ValorIOF;
  Currency ValorOutrasDespesas;
  Currency ValorOutrosCreditos;
  std::vector<std::string> Instrucoes;
  TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
  Currency DescontoAbatimento;
  Currency ValorCobrado;
  std::string Parcela;
  int TipoIdentificadorBoleto = 4;
  int CobrancaRegistrada = 1;
  std::string DataJuliana;
  std::string ChaveASBACE;
  int GeraObsevacaoPadraoVariaveis = 0;

  // Everything but DataJuliana (the caller's) and ChaveASBACE (the bar code's).
  void Assign(const TbkTitulo& ATitulo);

  // The check digit of NossoNumero by the bank's rule.
  std::string CalcularDigitoNossoNumero() const;
  std::string DigitoNossoNumero() const { return CalcularDigitoNossoNumero(); }
  // A new bar code of the title (44 digits); writes ChaveASBACE. An amount, a
  // due date or a free field that does not fit the bar code is refused.
  std::unique_ptr<TbkCobCodBar> CodigoBarra();
};

// The titles of a collection; the list owns them.
class TbkTituloList {
 public:
  int Count() const { return static_cast<int>(itens_.size()); }
  // Appends a copy of the title (Assign); the caller keeps its own.
  int Add(const TbkTitulo& ATitulo);
  // These two store the title itself, which the list then owns.
  void Insert(int Index, std::unique_ptr<TbkTitulo> ATitulo);
  void SetItem(int Index, std::unique_ptr<TbkTitulo> ATitulo);
  TbkTitulo& GetItem(int Index) const;  // EListError out of range
  TbkTitulo& operator[](int Index) const { return GetItem(Index); }
  int IndexOf(const TbkTitulo* ATitulo) const;
  int Remove(const TbkTitulo* ATitulo);
  void Clear() { itens_.clear(); }

 private:
  std::vector<std::unique_ptr<TbkTitulo>> itens_;
};

// One remittance or return file with its titles.
class TbkCobranca {
 public:
  std::string NomeArquivo;
  int NumeroArquivo = 0;
  TDateTime DataArquivo = 0;
  TLayoutArquivo LayoutArquivo = laCNAB400;
  TTipoMovimento TipoMovimento = tmRetorno;
  TbkTituloList Titulos;

  // Writes the remittance file of the titles to NomeArquivo through the
  // first title's bank; True when the bank's generator completed and the
  // file was written whole (nothing is written otherwise).
  bool GerarRemessa();
  // Reads the return file NomeArquivo into Titulos through the bank named in
  // its header; False when the file holds fewer than three lines. A file
  // refused on any line leaves no title.
  bool LerRetorno();
  // The text report of the file and of each title; a new list for the caller.
  std::unique_ptr<TStringList> GerarRelatorio() const;
  std::unique_ptr<TStringList> Relatorio() const { return GerarRelatorio(); }
};

// The client binding of the freight payment-card service (`WSTransacional`,
// document/literal SOAP) and the request builder the carrier form uses: the
// service's operations ("contexts") and request keys as tables, one call per
// `getPamCard`, and the reply as ordered (code, value) pairs.
// The endpoint, the WSDL address, the namespace and the time-out are
// installation settings (pamcard_servico_endereco, pamcard_wsdl_endereco,
// pamcard_namespace, pamcard_tempo_limite_ms; trusted authorities in
// certificados_ca), never code.
#pragma once

#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/soap/soap.h"

// Any failure of a call to the card service, with a message for the user:
// transport, SOAP fault, a reply that cannot be read, a result code that is
// not a number, or fewer reply items than the caller reads.
class EPamCard : public Exception {
 public:
  using Exception::Exception;
};

extern const TSoapEstrutura kFieldTO;
extern const TSoapArray kResponseTO;

// The bound interface: `Execute` posts one requestTO and returns the reply's fieldTO items.
class WSTransacional {
 public:
  explicit WSTransacional(TSoapTransporte transporte, std::string namespace_uri)
      : transporte_(std::move(transporte)), namespace_uri_(std::move(namespace_uri)) {}
  struct fieldTO {
    std::string key, value;
  };
  // ENetError, ESoapFault or EXMLError on failure.
  std::vector<fieldTO> Execute(const std::string& context, const std::vector<fieldTO>& fields);
  const TSoapTransporte& Transporte() const { return transporte_; }

 private:
  TSoapTransporte transporte_;
  std::string namespace_uri_;
};

// The interface at `Addr` or, empty, at the configured service address (or,
// with UseWSDL, the configured WSDL address, whose service is at the same
// location without "?wsdl"). Only https addresses are accepted. EPamCard when
// the service is not configured.
WSTransacional GetWSTransacional(bool UseWSDL = false, const std::string& Addr = {});

enum TContext : int {
  cFinCard,
  cFindFavored,
  cFindRNTRC,
  cFindFleet,
  cInsertCardFreight,
  cInsertFreightContract,
  cCancelTrip,
  cCloseFreightContract,
};
inline constexpr int kQuantidadeContextos = 8;

// The request keys (ordinals 0..273); the members the carrier form sends are
// named, any other key is its ordinal.
enum TFields : int {
  fContratanteDocNum = 0,
  fCartaoNum = 3,
  fCartaoPortadorDocTipo = 22,
  fCartaoPortadorDocNum = 23,
  fCartaoPortadorRg = 24,
  fCartaoPortadorUfrg = 25,
  fCartaoPortadorRgEmissorId = 26,
  fCartaoPortadorRgEmissaoData = 27,
  fCartaoPortadorRntrc = 28,
  fCartaoPortadorNome = 29,
  fCartaoPortadorDataNasc = 30,
  fCartaoPortadorNacionalidadeId = 31,
  fCartaoPortadorSexo = 33,
  fCartaoPortadorEndLogradouro = 34,
  fCartaoPortadorEndNum = 35,
  fCartaoPortadorEndCocomplemento = 36,
  fCartaoPortadorEndBairro = 37,
  fCartaoPortadorEndCidade = 38,
  fCartaoPortadorEndUf = 39,
  fCartaoPortadorEndPais = 40,
  fCartaoPortadorEndCep = 41,
  fCartaoPortadorEndPropTipoId = 42,
  fCartaoPortadorEndResideDesde = 43,
  fCartaoPortadorTelFoneDdd = 44,
  fCartaoPortadorTelFoneNum = 45,
  fCartaoPortadorCelOperadoraId = 46,
  fCartaoPortadorCelDdd = 47,
  fCartaoPortadorCelNumero = 48,
  fCartaoEmpresaNome = 50,
  fCartaoEmpresaCnpj = 51,
  fCartaoEmpresaRntrc = 52,
  fFreteItemTipo = 272,
  fFreteItemValor = 273,
};
inline constexpr int kQuantidadeCampos = 274;

struct RFields {
  TFields field;
  std::string value;
};
using ARFields = std::vector<RFields>;

struct TRecResposta {
  std::string codigo;
  std::string valor;
};
using TArrayReturn = std::vector<TRecResposta>;

class TReturnPamCard {
 public:
  int codigoResultado() const { return FCodigoResultado; }
  int codigoStatus() const { return FCodigoStatus; }
  const TArrayReturn& Return() const { return FArrayReturn; }
  // CR, code, " - ", value for each item, in order.
  std::string toString() const;
  std::string Status(TContext context) const;
  // The value of item `indice` (0: the result code); EPamCard when the reply
  // has fewer items.
  const std::string& Valor(size_t indice) const;
  static std::string TrocaVirgPPto(const std::string& Valor);

  int FCodigoResultado = 0;
  int FCodigoStatus = 0;
  TArrayReturn FArrayReturn;
};

class TTComunicacaoPamCard {
 public:
  static std::string contextTitle(TContext context);
  static std::string fieldsTitle(TFields field);
  // The (key, value) items sent for `keys`: empty values left out, freight
  // items numbered by their type pairs.
  static std::vector<WSTransacional::fieldTO> Campos(const ARFields& keys);
  // One call; EPamCard with the reason on any failure.
  TReturnPamCard getPamCard(TContext context, const ARFields& keys) const;
};

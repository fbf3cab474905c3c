// The client binding of the maker's postal-code service `IVKTCep`: its
// declaration (interface, CepStruct / CepStructArray, the two operations the
// system calls), the address it is reached at, and the two values sent with
// every call (the authentication hash and the session identification).
// The service's host and the hash's fixed pieces are installation settings
// (cep_servico_endereco, cep_hash_prefixo, cep_hash_sufixo,
// cep_codigo_servico; trusted authorities in certificados_ca), never code.
#pragma once

#include <string>
#include <vector>

#include "platform/soap/soap.h"

extern const TSoapEstrutura kCepStruct;
extern const TSoapArray kCepStructArray;
extern const TSoapInterface kIVKTCep;

// The bound interface: each call posts one envelope and returns its CepStruct rows.
class IVKTCep {
 public:
  explicit IVKTCep(TSoapTransporte transporte) : transporte_(std::move(transporte)) {}
  std::vector<TSoapRegistro> ConsultaCep(const std::string& pHashAut, const std::string& cep,
                                         const std::string& pInfo);
  std::vector<TSoapRegistro> ConsultaEndereco(const std::string& pHashAut,
                                              const std::string& endereco,
                                              const std::string& bairro,
                                              const std::string& nome_munic,
                                              const std::string& uf, int limit,
                                              const std::string& pInfo);
  const TSoapTransporte& Transporte() const { return transporte_; }

 private:
  TSoapTransporte transporte_;
};

// The interface at `address` or, empty, at the service's default SOAP
// endpoint on the configured host. A host without a scheme is reached by
// https; a plain http address is refused (the authentication value would
// travel in clear). Raises Exception when the host is not configured.
// Only the SOAP endpoint is offered: the system never asks for the WSDL.
// A call waits at most `tempo_limite_ms` for the service.
IVKTCep GetIVKTCep(bool UseWSDL = false, const std::string& address = {}, long tempo_limite_ms = 30000);

// The session identification sent as pInfo (empty when the query gives no row).
std::string PegaIdentificacaoSessao();
// The database name in capitals followed by the digits of the current
// company's CNPJ; empty when the company has no row.
std::string PegaBancoCnpjEmpresa();
// The MD5 (32 upper-case hexadecimal characters) of prefix + texto + suffix,
// the two pieces taken from the settings (two and seven digits); Exception
// when they are missing or malformed.
std::string GeraHashAutenticacao(const std::string& texto);
// The hash sent as pHashAut: of PegaBancoCnpjEmpresa and the service's
// one-digit code (a setting).
std::string HashAutenticacaoCep();

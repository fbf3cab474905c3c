// The postal-code service binding: declarations, address and call values.
#include "registry/entities/ws_cep.h"

#include <memory>

#include "core/library/installation_settings.h"
#include "platform/db/query.h"
#include "platform/net/digest.h"
#include "platform/rtl/sysutils.h"

// Describes the SOAP calls of the postal-code lookup and builds the values they need. An operation
// points to the array it returns and the array to its row structure, so these objects must outlive
// the calls. GetIVKTCep settles the endpoint and returns a client holding the transport, whose two
// methods pass their arguments to ChamaSoap. The hash and the session text are built from database
// values and settings, and the caller passes them in.
const TSoapEstrutura kCepStruct{
    "CepStruct", "urn:ActionWebService",
    {"cod_munic", "cep", "endereco", "uf", "nome_munic", "bairro"}};
const TSoapArray kCepStructArray{"CepStructArray", "urn:ActionWebService", &kCepStruct};
const TSoapInterface kIVKTCep{"IVKTCep", "urn:U_VKT-IVKTCep", "urn:U_VKT-IVKTCep#%operationName%",
                              "/WS/ConsultaCepWS.dll/soap/IVKTCep"};

namespace {

using T = TSoapTipoSimples;
const TSoapOperacao kConsultaCep{
    "ConsultaCep", {{"pHashAut", T::Texto}, {"cep", T::Texto}, {"pInfo", T::Texto}}, &kCepStructArray};
// ConsultaEndereco sends its values as a plain list, so their order there must match this one,
// with limit sixth and pInfo last.
const TSoapOperacao kConsultaEndereco{"ConsultaEndereco",
                                      {{"pHashAut", T::Texto},
                                       {"endereco", T::Texto},
                                       {"bairro", T::Texto},
                                       {"nome_munic", T::Texto},
                                       {"uf", T::Texto},
                                       {"limit", T::Inteiro},
                                       {"pInfo", T::Texto}},
                                      &kCepStructArray};

// Needs the exact length and plain digits: for length 2, "07" passes, while "7" and " 7" fail.
bool SoDigitos(const std::string& s, size_t tamanho) {
  if (s.size() != tamanho) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// A missing setting and a malformed one get different messages, which name the key but not the
// value.
std::string Configuracao(const std::string& chave, size_t digitos) {
  const std::string valor = ConfiguracaoInstalacao(chave);
  if (valor.empty()) throw Exception("Serviço de consulta de CEP não configurado (" + chave + ")");
  if (!SoDigitos(valor, digitos))
    throw Exception("Configuração inválida do serviço de consulta de CEP (" + chave + ")");
  return valor;
}

// Gives the first column of the first row; no row gives an empty string instead of an error.
std::string Primeiro(const std::string& sql) {
  TQuery q;
  q.SetDatabaseName("Data_Base");
  q.SQL().SetText(sql);
  q.Open();
  return q.IsEmpty() ? std::string() : q.Fields(0)->AsString();
}

}  // namespace

std::vector<TSoapRegistro> IVKTCep::ConsultaCep(const std::string& pHashAut, const std::string& cep,
                                                const std::string& pInfo) {
  return ChamaSoap(kIVKTCep, kConsultaCep, {pHashAut, cep, pInfo}, transporte_);
}

std::vector<TSoapRegistro> IVKTCep::ConsultaEndereco(const std::string& pHashAut,
                                                     const std::string& endereco,
                                                     const std::string& bairro,
                                                     const std::string& nome_munic,
                                                     const std::string& uf, int limit,
                                                     const std::string& pInfo) {
  return ChamaSoap(kIVKTCep, kConsultaEndereco,
                   {pHashAut, endereco, bairro, nome_munic, uf, std::to_string(limit), pInfo},
                   transporte_);
}

IVKTCep GetIVKTCep(bool, const std::string& address, long tempo_limite_ms) {
  std::string url = address;
  if (url.empty()) {
    // Spaces around the host and slashes at its end are dropped, since caminho_soap begins with a
    // slash of its own.
    std::string host = Trim(ConfiguracaoInstalacao("cep_servico_endereco"));
    if (host.empty()) throw Exception("Serviço de consulta de CEP não configurado (cep_servico_endereco)");
    while (!host.empty() && host.back() == '/') host.pop_back();
    // A host set with http keeps that scheme and is refused by the check below.
    if (host.find("://") == std::string::npos) host = "https://" + host;
    url = host + kIVKTCep.caminho_soap;
  }
  // Compares the first eight characters in lower case, so a scheme in capitals passes. An address
  // given by the caller goes through the same test.
  if (LowerCase(url.substr(0, 8)) != "https://")
    throw Exception("O serviço de consulta de CEP deve ser acessado por https");
  return IVKTCep({url, tempo_limite_ms, ConfiguracaoInstalacao("certificados_ca")});
}

std::string PegaIdentificacaoSessao() {
  return Primeiro(
      "SELECT 'SR:'||SYS_CONTEXT('USERENV', 'SERVER_HOST')||' CL:'||SYS_CONTEXT('USERENV', "
      "'HOST')||' DB:'||SYS_CONTEXT('USERENV', 'DB_NAME')||' U:'||SYS_CONTEXT('USERENV', "
      "'OS_USER')||' UC:'||SYS_CONTEXT('USERENV', 'SESSION_USER') INFO FROM DUAL");
}

std::string PegaBancoCnpjEmpresa() {
  return Primeiro(
      "SELECT SUBSTR(UPPER(SYS_CONTEXT('USERENV', 'DB_NAME')), 1, 100) || "
      "SUBSTR(KORVA.SO_NUMERO(E.CGC), 1, 100) BANCO_CNPJ FROM KORVA_FIS.EMPRESA E "
      "WHERE E.CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA");
}

std::string GeraHashAutenticacao(const std::string& texto) {
  return MD5Hex(Configuracao("cep_hash_prefixo", 2) + texto + Configuracao("cep_hash_sufixo", 7));
}

// For a 4-letter database name and a 14-digit CNPJ the text is 4 + 14 + 1 = 19 characters, and 2 +
// 19 + 7 = 28 are hashed.
std::string HashAutenticacaoCep() {
  return GeraHashAutenticacao(PegaBancoCnpjEmpresa() + Configuracao("cep_codigo_servico", 1));
}

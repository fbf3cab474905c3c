// The gateway query of the tax-registry lookup: the company's gateway
// settings, the one-day cache KORVA.CACHE_CADASTRO, the HTTPS request and the
// reading of the answer as XML. The gateway's password is read here and only
// handed to the request; it is never kept, cached, logged or shown, and a
// failure message never carries it.
#include <memory>

#include "core/library/installation_settings.h"
#include "core/printtext/print_text.h"
#include "platform/db/query.h"
#include "platform/net/http_client.h"
#include "platform/net/xml.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/utf8.h"
#include "registry/entities/consulta.h"
#include "registry/entities/f_sefaz.h"
#include "registry/entities/sefaz_resposta.h"

namespace {

// Answers longer than this are used but not cached (the column's size).
constexpr size_t kMaximoCache = 4000;

// `base` holds scheme, host and port without a closing slash, because `PedeAoGateway` appends a
// path that begins with one. `cnpj_empresa` is the asking company's own number, not the document
// being looked up.
struct TGateway {
  std::string base, grupo, cnpj_empresa, usuario, senha;
};

// False when the company has no gateway settings.
bool LeGateway(TGateway& g) {
  auto q = ConsultaCadastro(
      "SELECT P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_USUARIO, P.EDOC_SENHA, E.CGC "
      "FROM KORVA_NFE.PARAMETROS P, KORVA_FIS.EMPRESA E "
      "WHERE P.CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA AND E.CODIGO_EMPRESA = P.CODIGO_EMPRESA");
  q->Open();
  if (q->IsEmpty()) return false;
  std::string host = Trim(q->FieldByName("EDOC_HOST")->AsString());
  // A host written without a scheme is reached over TLS.
  if (LowerCase(host).rfind("http", 0) != 0) host = "https://" + host;
  g.base = host + ":" + Trim(q->FieldByName("EDOC_PORTA")->AsString());
  g.grupo = q->FieldByName("EDOC_GRUPO")->AsString();
  g.cnpj_empresa = q->FieldByName("CGC")->AsString();
  g.usuario = q->FieldByName("EDOC_USUARIO")->AsString();
  g.senha = q->FieldByName("EDOC_SENHA")->AsString();
  return true;
}

// An empty result means "ask the gateway", whether no row from the last 24 hours exists or the
// stored text has no cStat.
std::string LeCache(const std::string& documento, const std::string& uf) {
  auto q = ConsultaCadastro(
      "SELECT XML FROM KORVA.CACHE_CADASTRO WHERE CNPJ = :CNPJ AND UF = :UF AND DATA >= SYSDATE - 1");
  q->ParamByName("CNPJ")->SetAsString(documento);
  q->ParamByName("UF")->SetAsString(uf);
  q->Open();
  if (q->IsEmpty()) return {};
  const std::string xml = q->FieldByName("XML")->AsString();
  return TemCStat(xml) ? xml : std::string();
}

// One block does the housekeeping and the write. The first delete clears old rows of all
// documents: run at 15:00 on the 10th, it removes those dated up to midnight at the start of the
// 8th. The second removes this document's earlier row for the state, so the insert leaves one row
// per pair.
void GravaCache(const std::string& documento, const std::string& uf, const std::string& xml) {
  auto q = ConsultaCadastro(
      "BEGIN\n"
      "  DELETE FROM KORVA.CACHE_CADASTRO WHERE DATA <= TRUNC(SYSDATE - 2);\n"
      "  DELETE FROM KORVA.CACHE_CADASTRO WHERE CNPJ = :CNPJ AND UF = :UF;\n"
      "  INSERT INTO KORVA.CACHE_CADASTRO (CNPJ, UF, XML) VALUES (:CNPJ, :UF, :XML);\n"
      "END;");
  q->ParamByName("CNPJ")->SetAsString(documento);
  q->ParamByName("UF")->SetAsString(uf);
  q->ParamByName("XML")->SetAsString(xml);
  q->ExecSQL();
}

std::string PedeAoGateway(const TGateway& g, const std::string& documento, const std::string& uf,
                          long tempo_limite_ms) {
  THTTPRequisicao r;
  // Each value is URL-encoded, so a "&" or a space in the group cannot break the query string.
  r.url = g.base + "/ManagerAPIWeb/nfe/conscad?grupo=" + URLEncode(g.grupo) +
          "&cnpj=" + URLEncode(g.cnpj_empresa) + "&CNPJConsCad=" + URLEncode(documento) +
          "&UF=" + URLEncode(uf);
  r.cabecalhos = {{"encode", "true"}, {"cnpj", g.cnpj_empresa}, {"grupo", g.grupo}};
  r.usuario = g.usuario;
  r.senha = g.senha;
  r.tempo_limite_ms = tempo_limite_ms;
  r.ca_file = ConfiguracaoInstalacao("certificados_ca");
  const THTTPResposta resposta = ExecutaHTTP(r);
  // Any status outside 200 to 299 raises, so the body of such an answer is neither cached nor
  // parsed.
  if (resposta.status < 200 || resposta.status > 299)
    throw ENetError("O gateway respondeu com o código HTTP " + std::to_string(resposta.status));
  return resposta.corpo;
}

}  // namespace

// The caller learns of most failures through `MotivoRetorno`, with `SituacaoRetorno` left unset,
// rather than through an exception. The settings and the cache are read outside the `try`, so a
// database failure there does reach the caller.
TXMLCadastro ConsultaGatewaySefaz(const std::string& documento, const std::string& uf,
                                  long tempo_limite_ms) {
  TXMLCadastro x;
  TGateway gateway;
  if (!LeGateway(gateway)) {
    x.MotivoRetorno = "Parametros NFE não configurado para a empresa";
    return x;
  }
  const std::string cache = LeCache(documento, uf);
  try {
    std::string resposta = cache;
    if (resposta.empty()) {
      resposta = PedeAoGateway(gateway, documento, uf, tempo_limite_ms);
      // The limit counts characters, not bytes, and exactly 4000 still fits. Requiring cStat keeps
      // error answers out of the cache, so the next lookup asks the gateway again.
      if (StringToCodePoints(resposta).size() <= kMaximoCache && TemCStat(resposta))
        GravaCache(documento, uf, resposta);
    }
    // Stored before any parsing, so the handler below can still return the raw answer when reading
    // it fails.
    x.XML = resposta;
    // Error answers are recognised as plain text before the XML reader sees them, since they need
    // not be XML.
    if (RespostaDeErro(resposta)) {
      x.MotivoRetorno = MotivoDoErro(resposta);
      return x;
    }
    const TXMLDocumento doc = TXMLDocumento::Le(resposta);
    const TXMLNo raiz = doc.Raiz();
    x.SituacaoRetorno = Trim(raiz.Descendente("cStat").Texto());
    x.MotivoRetorno = raiz.Descendente("xMotivo").Texto();
    // Without an `infCad` block the result carries just the status, the reason and the raw answer.
    // `true` reads the address tags even when the block has no `ender`.
    if (const TXMLNo bloco = raiz.Descendente("infCad")) LeBlocoCadastro(bloco, true, x);
  } catch (const Exception& e) {
    // A fresh result drops fields that were read before the failure, so a half-filled registration
    // is not returned.
    TXMLCadastro falha;
    falha.XML = x.XML;
    falha.MotivoRetorno = e.Message;
    return falha;
  }
  return x;
}

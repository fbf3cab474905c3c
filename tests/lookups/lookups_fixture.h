// Fixture of the postal-code and tax-registry lookup tests: the library
// attached to the host's connection over a company with CNPJ, the settings of
// the postal-code service pointing at a fake SOAP service and the company's
// gateway settings at a fake gateway, both on 127.0.0.1 over TLS with the
// test authority; the fakes answer from small tables of cases.
#pragma once

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "../core/library_fixture.h"
#include "fake_server.h"
#include "platform/net/http_client.h"
#include "platform/net/xml.h"

namespace lookups_test {

inline constexpr const char* kEmpresa = R"sql(
INSERT INTO "KORVA_FIS.EMPRESA" ("CODIGO_EMPRESA", "RAZAO_SOCIAL", "CGC", "UF")
  VALUES (1, 'Frigorífico Demo Ltda', '12.345.678/0001-95', 'GO');
INSERT INTO "KORVA_FIN.CIDADE" ("ID_CIDADE", "CODIGO", "DESCRICAO", "UF", "CODIGO_MUNICIPIO_IBGE")
  VALUES (40, 40, 'GOIANIA', 'GO', 5208707);
UPDATE "SYS.SEQUENCES" SET "LAST_VALUE" = 100 WHERE "NAME" = 'KORVA_FIN.SQ_CIDADE';
)sql";

// The settings the lookups read, set for the test and restored after it.
class Settings {
 public:
  void Set(const std::string& key, const std::string& value) {
    const std::string env = "QUILLET_" + key;
    if (!saved_.count(env)) {
      const char* old = std::getenv(env.c_str());
      saved_[env] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value.empty()) ::unsetenv(env.c_str());
    else ::setenv(env.c_str(), value.c_str(), 1);
  }
  ~Settings() {
    for (const auto& [env, old] : saved_) {
      if (old) ::setenv(env.c_str(), old->c_str(), 1);
      else ::unsetenv(env.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// One CepStruct of the fake service: cod_munic, cep, endereco, uf, nome_munic, bairro.
struct Cep {
  std::string cod_munic, cep, endereco, uf, nome_munic, bairro;
};

inline std::string CepStructs(const std::vector<Cep>& ceps) {
  std::string itens;
  for (const Cep& c : ceps)
    itens += "<item xsi:type=\"NS2:CepStruct\"><cod_munic>" + c.cod_munic + "</cod_munic><cep>" + c.cep +
             "</cep><endereco>" + c.endereco + "</endereco><uf>" + c.uf + "</uf><nome_munic>" +
             c.nome_munic + "</nome_munic><bairro>" + c.bairro + "</bairro></item>";
  return itens;
}

inline std::string SoapAnswer(const std::string& operation, const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "
         "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:NS1=\"urn:U_VKT-IVKTCep\" "
         "xmlns:NS2=\"urn:ActionWebService\"><SOAP-ENV:Body><NS1:" + operation + "Response><return "
         "xsi:type=\"NS2:CepStructArray\">" + body + "</return></NS1:" + operation +
         "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// The fake postal-code service: the answer for each eight-digit code; an
// unknown code gives an empty array, a wrong hash a fault.
class FakeCepService {
 public:
  std::map<std::string, std::string> answers;  // cep -> body inside <return>, or raw text with "!" first
  std::vector<Cep> address_answer;
  std::string expected_hash;

  fake::Response Answer(const fake::Request& r) {
    const TXMLDocumento doc = TXMLDocumento::Le(r.body);
    const TXMLNo call = doc.Raiz().Filho("Body").Filhos().at(0);
    if (call.Filho("pHashAut").Texto() != expected_hash)
      return {500, "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                   "<SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>Autenticação "
                   "inválida</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>"};
    if (call.Nome() == "ConsultaEndereco") return {200, SoapAnswer("ConsultaEndereco", CepStructs(address_answer))};
    auto it = answers.find(call.Filho("cep").Texto());
    if (it == answers.end()) return {200, SoapAnswer("ConsultaCep", "")};
    if (!it->second.empty() && it->second[0] == '!') return {200, it->second.substr(1)};
    return {200, SoapAnswer("ConsultaCep", it->second)};
  }
};

// A registration block of a gateway answer.
struct Cad {
  std::string ie, csit, xnome, xfant = "", regime = "NORMAL", cnae = "1011201", ender = "";
};

inline std::string Ender(const std::string& xlgr, const std::string& nro, const std::string& xcpl,
                         const std::string& xbairro, const std::string& cmun, const std::string& xmun,
                         const std::string& cep) {
  return "<ender><xLgr>" + xlgr + "</xLgr><nro>" + nro + "</nro>" +
         (xcpl.empty() ? "" : "<xCpl>" + xcpl + "</xCpl>") + "<xBairro>" + xbairro + "</xBairro><cMun>" +
         cmun + "</cMun>" + (xmun.empty() ? "" : "<xMun>" + xmun + "</xMun>") + "<CEP>" + cep + "</CEP></ender>";
}

inline std::string RetConsCad(const std::string& cstat, const std::string& xmotivo, const std::vector<Cad>& cads) {
  std::string blocos;
  for (const Cad& c : cads)
    blocos += "<infCad><IE>" + c.ie + "</IE><CNPJ>11222333000181</CNPJ><UF>GO</UF><cSit>" + c.csit +
              "</cSit><xNome>" + c.xnome + "</xNome>" + (c.xfant.empty() ? "" : "<xFant>" + c.xfant + "</xFant>") +
              "<xRegApur>" + c.regime + "</xRegApur><CNAE>" + c.cnae + "</CNAE>" + c.ender + "</infCad>";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><retConsCad versao=\"2.00\" "
         "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infCons><verAplic>GO1</verAplic><cStat>" + cstat +
         "</cStat><xMotivo>" + xmotivo + "</xMotivo><UF>GO</UF><CNPJ>11222333000181</CNPJ>" + blocos +
         "</infCons></retConsCad>";
}

// The value of `key` in a request target's query string, still encoded.
inline std::string QueryValue(const std::string& target, const std::string& key) {
  const size_t q = target.find('?');
  if (q == std::string::npos) return {};
  std::string rest = target.substr(q + 1);
  size_t at = 0;
  while (at <= rest.size()) {
    size_t amp = rest.find('&', at);
    if (amp == std::string::npos) amp = rest.size();
    const std::string pair = rest.substr(at, amp - at);
    const size_t eq = pair.find('=');
    if (eq != std::string::npos && pair.substr(0, eq) == key) return pair.substr(eq + 1);
    at = amp + 1;
  }
  return {};
}

class LookupsTest : public PluginLibraryTest {
 protected:
  void SetUp() override {
    PluginLibraryTest::SetUp();
    dbside::RunScript(*host, kEmpresa, "empresa");
    host->Session().vars["USERENV.DB_NAME"] = Variant("QUILLETDEMO");
    HandOver("*BDE*SERVER NAME", Variant(DatabasePath()), 1);
    DBSync(nullptr, host.get(), nullptr);
    scope_.emplace();
    cep_server = std::make_unique<fake::Server>([this](const fake::Request& r) { return cep.Answer(r); }, true);
    gateway = std::make_unique<fake::Server>([this](const fake::Request& r) { return Gateway(r); }, true);
    DefaultSettings();
    // MD5 of "12" + "QUILLETDEMO" + "12345678000195" + "3" + "7654321", computed apart.
    cep.expected_hash = "D83A4F6945A44F8E2611B491BDF429E0";
    Sql("INSERT INTO \"KORVA_NFE.PARAMETROS\" VALUES (1, '127.0.0.1', '" + std::to_string(gateway->Port()) +
        "', 'GRUPO 1', 'edoc', 'S3nha-Gateway')");
  }

  void TearDown() override {
    cep_server.reset();
    gateway.reset();
    scope_.reset();
    PluginLibraryTest::TearDown();
  }

  // The postal-code service on the fake one (a host without scheme), the
  // hash's pieces, the test authority.
  void DefaultSettings() {
    settings.Set("CEP_SERVICO_ENDERECO", "127.0.0.1:" + std::to_string(cep_server->Port()));
    settings.Set("CEP_HASH_PREFIXO", "12");
    settings.Set("CEP_HASH_SUFIXO", "7654321");
    settings.Set("CEP_CODIGO_SERVICO", "3");
    settings.Set("CERTIFICADOS_CA", fake::DataFile("test-ca.pem"));
  }

  void Sql(const std::string& engine_sql) { dbside::RunScript(*host, engine_sql, "caso"); }

  std::string Text(const std::string& oracle_sql) {
    auto rows = Run(oracle_sql).rows.rows;
    return rows.empty() || rows[0][0].IsNull() ? std::string("<null>") : rows[0][0].AsString();
  }

  // The gateway: the answer per CNPJConsCad (decoded); 401 for other credentials.
  fake::Response Gateway(const fake::Request& r) {
    if (r.Header("authorization") != "Basic " + std::string("ZWRvYzpTM25oYS1HYXRld2F5"))  // edoc:S3nha-Gateway
      return {401, "Acesso negado", "text/plain"};
    auto it = gateway_answers.find(URLDecode(QueryValue(r.target, "CNPJConsCad")));
    if (it == gateway_answers.end()) return {200, RetConsCad("259", "Rejeicao: CNPJ da consulta nao cadastrado", {})};
    return it->second;
  }

  Settings settings;
  FakeCepService cep;
  std::map<std::string, fake::Response> gateway_answers;
  std::unique_ptr<fake::Server> cep_server, gateway;

 private:
  std::optional<TLibraryScope> scope_;
};

}  // namespace lookups_test

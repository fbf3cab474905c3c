// The HTTP(S) client against the local fake server: what goes on the wire,
// certificate verification, the refusal of basic authentication over plain
// HTTP, time-outs, the answer's size limit, and URL encoding.
#include <gtest/gtest.h>

#include "fake_server.h"
#include "platform/net/digest.h"
#include "platform/net/http_client.h"

namespace {

// Trusts the CA that signed the fake server's certificate, so a test that wants a refusal has to
// change ca_file itself.
THTTPRequisicao Get(const std::string& url) {
  THTTPRequisicao r;
  r.url = url;
  r.ca_file = fake::DataFile("test-ca.pem");
  r.tempo_limite_ms = 5000;
  return r;
}

TEST(HttpClientTest, SendsOnlyTheCallersHeadersAndBasicAuthOverTls) {
  fake::Server server([](const fake::Request&) { return fake::Response{200, "corpo ok"}; }, true);
  THTTPRequisicao r = Get(server.Url() + "/caminho?a=1");
  r.cabecalhos = {{"encode", "true"}, {"grupo", "G1"}};
  r.usuario = "usuario";
  r.senha = "s3nh@";
  const THTTPResposta resposta = ExecutaHTTP(r);
  EXPECT_EQ(200, resposta.status);
  EXPECT_EQ("corpo ok", resposta.corpo);
  const auto pedidos = server.Requests();
  ASSERT_EQ(1u, pedidos.size());
  EXPECT_EQ("GET", pedidos[0].method);
  EXPECT_EQ("/caminho?a=1", pedidos[0].target);
  EXPECT_EQ("true", pedidos[0].Header("encode"));
  EXPECT_EQ("G1", pedidos[0].Header("grupo"));
  // Header gives an empty string for a name that was not received, so this checks that the client
  // adds no Accept header of its own.
  EXPECT_EQ("", pedidos[0].Header("accept"));
  // "usuario:s3nh@" in base64, sent with the first request.
  EXPECT_EQ("Basic dXN1YXJpbzpzM25oQA==", pedidos[0].Header("authorization"));
}

TEST(HttpClientTest, AnUntrustedServerIsRefused) {
  fake::Server server([](const fake::Request&) { return fake::Response{200, "nunca"}; }, true);
  for (const std::string& ca : {fake::DataFile("other-ca.pem"), std::string()}) {
    THTTPRequisicao r = Get(server.Url() + "/");
    r.ca_file = ca;
    try {
      ExecutaHTTP(r);
      // ADD_FAILURE records the failure without leaving the loop, so the other CA case is still
      // tried.
      ADD_FAILURE() << "accepted with CA file '" << ca << "'";
    } catch (const ENetError& e) {
      EXPECT_NE(std::string::npos, std::string(e.Message).find("Certificado do servidor recusado"))
          << e.Message;
    }
  }
  // The refusal belongs to the handshake, before the request line or any header could reach the
  // server.
  EXPECT_TRUE(server.Requests().empty());
}

TEST(HttpClientTest, BasicAuthIsNeverSentOverPlainHttp) {
  fake::Server server([](const fake::Request&) { return fake::Response{200, "ok"}; }, false);
  THTTPRequisicao r = Get(server.Url() + "/");
  r.usuario = "usuario";
  r.senha = "segredo";
  try {
    ExecutaHTTP(r);
    ADD_FAILURE() << "sent";
  } catch (const ENetError& e) {
    EXPECT_NE(std::string::npos, e.Message.find("não é seguro")) << e.Message;
    // The message may end up in front of the user, so it must not repeat the password.
    EXPECT_EQ(std::string::npos, e.Message.find("segredo"));
  }
  EXPECT_TRUE(server.Requests().empty());
  // Without credentials plain HTTP is allowed.
  r.usuario.clear();
  // Same request and same address, now without user and password: its success shows that the
  // credentials caused the refusal and not plain HTTP as such.
  r.senha.clear();
  EXPECT_EQ("ok", ExecutaHTTP(r).corpo);
}

TEST(HttpClientTest, TimeOutAndRefusedAddresses) {
  fake::Server server([](const fake::Request&) { return fake::Response{200, "tarde", "text/plain", 3000}; }, true);
  THTTPRequisicao r = Get(server.Url() + "/");
  // Far below the handler's 3000 ms, so the client has to give up first. The test does not wait
  // out the rest, because destroying the server ends the delay.
  r.tempo_limite_ms = 300;
  try {
    ExecutaHTTP(r);
    ADD_FAILURE() << "no time-out";
  } catch (const ENetError& e) {
    EXPECT_NE(std::string::npos, e.Message.find("Tempo esgotado")) << e.Message;
    EXPECT_EQ(std::string::npos, e.Message.find("127.0.0.1")) << "the address is a setting: " << e.Message;
  }
  // Two schemes other than http and https, and an address with no scheme at all; each must be
  // refused with ENetError.
  for (const char* url : {"ftp://127.0.0.1/", "file:///etc/passwd", "127.0.0.1:1/"}) {
    THTTPRequisicao x = Get(url);
    EXPECT_THROW(ExecutaHTTP(x), ENetError) << url;
  }
  THTTPRequisicao injecao = Get(server.Url() + "/");
  // The line break inside the value would end the cnpj header and start a second one, so the whole
  // request must be refused.
  injecao.cabecalhos = {{"cnpj", "1\r\nX-Injetado: 1"}};
  EXPECT_THROW(ExecutaHTTP(injecao), ENetError);
}

TEST(HttpClientTest, UrlEncodingRoundTrip) {
  // Each row is checked in both directions. The letter ã is two bytes in UTF-8 and becomes %C3%A3,
  // while dots and hyphens stay as they are.
  struct Caso {
    int line;
    std::string texto, codificado;
  } casos[] = {
      {__LINE__, "12.345.678/0001-95", "12.345.678%2F0001-95"},
      {__LINE__, "1&UF=SP#x y", "1%26UF%3DSP%23x%20y"},
      {__LINE__, "Pão", "P%C3%A3o"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(c.codificado, URLEncode(c.texto)) << "line " << c.line;
    EXPECT_EQ(c.texto, URLDecode(c.codificado)) << "line " << c.line;
  }
  // Decoding accepts the plus sign as a space although URLEncode writes %20, because the
  // registry's answers use it.
  EXPECT_EQ("A & B Ltda", URLDecode("A+%26+B+Ltda"));
  EXPECT_EQ("100%", URLDecode("100%"));
  // A percent sign without two hex digits after it is kept as text and is not an error.
  EXPECT_EQ("%zz", URLDecode("%zz"));
}

TEST(DigestTest, Md5IsUpperCaseHex) {
  EXPECT_EQ("D41D8CD98F00B204E9800998ECF8427E", MD5Hex(""));
  // The digest is taken over bytes, so this value holds only while the source file is saved as
  // UTF-8.
  EXPECT_EQ("2B1F598012922F7B182258DF91F08162", MD5Hex("Pão & ação"));
}

// A body beyond the request's limit stops the transfer with a clear error.
TEST(HttpClientTest, AnAnswerBeyondTheLimitIsRefused) {
  fake::Server server([](const fake::Request&) { return fake::Response{200, std::string(5000, 'x')}; }, true);
  THTTPRequisicao r = Get(server.Url() + "/grande");
  // The 5000-byte body exceeds this limit, and the message gives the limit in KiB: 4096 / 1024 =
  // 4.
  r.tamanho_maximo = 4096;
  try {
    ExecutaHTTP(r);
    ADD_FAILURE() << "aceito";
  } catch (const ENetError& e) {
    EXPECT_EQ("Resposta do servidor maior que o permitido (mais de 4 KiB): a resposta foi descartada", e.Message);
  }
  // The limit is inclusive: a body of exactly 5000 bytes passes with a limit of 5000.
  r.tamanho_maximo = 5000;
  EXPECT_EQ(5000u, ExecutaHTTP(r).corpo.size());
}

}  // namespace

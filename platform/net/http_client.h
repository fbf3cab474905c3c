// The HTTP(S) client of the platform, on libcurl: one blocking request with
// custom headers, basic authentication, a time-out and the body read as text.
// HTTPS always verifies the server's certificate and name (against the
// system's authorities, or the file given in `ca_file`). Basic authentication
// is refused over plain HTTP: the password would travel in clear. Nothing here
// logs, and error texts carry neither the credentials nor the address.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/exceptions.h"

// A request that failed: no connection, a refused certificate, a time-out,
// or an address the client refuses. `Message` is Portuguese, for the user.
class ENetError : public Exception {
 public:
  using Exception::Exception;
};

// The default bound of an answer's body (16 MiB).
inline constexpr size_t kTamanhoMaximoResposta = 16u * 1024u * 1024u;

struct THTTPRequisicao {
  std::string metodo = "GET";      // "GET" or "POST"
  std::string url;                 // "http://..." or "https://..."
  std::vector<std::pair<std::string, std::string>> cabecalhos;  // only these are sent
  std::string corpo;               // body of a POST
  std::string usuario, senha;      // basic authentication when usuario is not empty
  long tempo_limite_ms = 30000;    // the whole request, connection included
  std::string ca_file;             // authorities that sign the server (empty: the system's)
  // Most bytes of the answer's body: more than any service of the system
  // sends, so that a hostile or broken server cannot fill the memory.
  size_t tamanho_maximo = kTamanhoMaximoResposta;
};

struct THTTPResposta {
  long status = 0;
  std::string corpo;
};

// Sends the request and returns the answer whatever its status; ENetError on
// a failure of the transport, a refused request or a body past its bound.
THTTPResposta ExecutaHTTP(const THTTPRequisicao& requisicao);

// Percent-encoding of a query value (RFC 3986 unreserved characters stay).
std::string URLEncode(const std::string& valor);
// Percent escapes read as bytes (UTF-8 text) and "+" as a blank; a broken
// escape stays as written.
std::string URLDecode(const std::string& valor);

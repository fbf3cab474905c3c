// The libcurl request behind ExecutaHTTP. The library is initialised once per
// process; each request has its own handle, freed on every path.
#include "platform/net/http_client.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <mutex>

namespace {

// Carries out one blocking HTTP request on libcurl and encodes or decodes query values.
// ExecutaHTTP refuses bad addresses before touching curl, then sets up a handle of its own, with
// Acumula collecting the body straight into the answer. Failures become ENetError with a text for
// the user, while any HTTP status counts as an answer. The strings and lists handed to curl by
// pointer must stay alive until curl_easy_perform returns.
void IniciaCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct TCorpo {
  std::string* texto;
  size_t maximo;
  bool excedido = false;
};

// A body beyond its limit stops the transfer (curl then fails with a write error).
size_t Acumula(char* dados, size_t tamanho, size_t n, void* destino) {
  auto* corpo = static_cast<TCorpo*>(destino);
  // Tested before appending, so the stored body never passes maximo. Returning 0 for a non-empty
  // block makes curl abort, and excedido tells ExecutaHTTP why.
  if (corpo->texto->size() + tamanho * n > corpo->maximo) {
    corpo->excedido = true;
    return 0;
  }
  corpo->texto->append(dados, tamanho * n);
  return tamanho * n;
}

bool ComecaCom(const std::string& texto, const std::string& prefixo) {
  if (texto.size() < prefixo.size()) return false;
  for (size_t i = 0; i < prefixo.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(texto[i])) != prefixo[i]) return false;
  return true;
}

// The user's wording of a transport failure. Addresses may be settings of
// the installation: no message names them.
std::string TextoFalha(CURLcode codigo) {
  switch (codigo) {
    case CURLE_OPERATION_TIMEDOUT:
      return "Tempo esgotado aguardando resposta do servidor";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
      return std::string("Certificado do servidor recusado (") + curl_easy_strerror(codigo) + ")";
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
      return "Não foi possível conectar ao servidor";
    default:
      return std::string("Falha na comunicação com o servidor (") + curl_easy_strerror(codigo) + ")";
  }
}

struct LiberaCurl {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct LiberaLista {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// "16 MiB", "4096 bytes".
std::string TextoTamanho(size_t bytes) {
  // A larger unit is used only when it divides exactly: 1049600 gives "1025 KiB" and 1536 gives
  // "1536 bytes".
  if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0) return std::to_string(bytes / (1024 * 1024)) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

THTTPResposta ExecutaHTTP(const THTTPRequisicao& r) {
  const bool https = ComecaCom(r.url, "https://");
  if (!https && !ComecaCom(r.url, "http://"))
    throw ENetError("Endereço inválido: use http:// ou https://");
  if (!https && !r.usuario.empty())
    throw ENetError("Autenticação recusada: o endereço não é seguro (use https://)");
  if (r.url.find_first_of(" \r\n\t") != std::string::npos)
    throw ENetError("Endereço inválido: contém espaços ou quebras de linha");

  IniciaCurl();
  std::unique_ptr<CURL, LiberaCurl> curl(curl_easy_init());
  if (!curl) throw ENetError("Falha ao iniciar a comunicação");
  CURL* c = curl.get();
  THTTPResposta resposta;

  curl_easy_setopt(c, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect comes back to the caller as an answer with its 3xx status; the address checked
  // above is the only one requested.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps curl from using signals for its time-outs, which is unsuitable in a process with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, r.tempo_limite_ms);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 requires the certificate to match the host name; the peer check alone covers only
  // its chain.
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!r.ca_file.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, r.ca_file.c_str());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Acumula);
  TCorpo corpo{&resposta.corpo, r.tamanho_maximo};
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &corpo);

  // Only the caller's headers: curl's defaults that the caller does not want are removed.
  for (const auto& [nome, valor] : r.cabecalhos)
    if (nome.empty() || nome.find_first_of(":\r\n") != std::string::npos ||
        valor.find_first_of("\r\n") != std::string::npos)
      throw ENetError("Cabeçalho inválido: " + nome);
  // curl does not copy the list, so it is owned here until the function ends, after the transfer.
  std::unique_ptr<curl_slist, LiberaLista> cabecalhos;
  auto acrescenta = [&cabecalhos](const std::string& linha) {
    curl_slist* lista = curl_slist_append(cabecalhos.get(), linha.c_str());
    if (!lista) throw ENetError("Falha ao preparar a requisição");
    // Appending to a non-empty list returns the same head. Without the release, reset would free
    // the very list it is given; on a null result the old list is still owned and gets freed.
    cabecalhos.release();
    cabecalhos.reset(lista);
  };
  // A name with nothing after the colon tells curl to leave out its own default header.
  acrescenta("Accept:");
  for (const auto& [nome, valor] : r.cabecalhos) acrescenta(nome + ": " + valor);
  // Stops curl from announcing a larger body with "Expect: 100-continue" and waiting for the
  // server's go-ahead.
  if (r.metodo == "POST") acrescenta("Expect:");
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos.get());

  if (r.metodo == "POST") {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // curl keeps this pointer without copying the body; the explicit size lets the body contain
    // zero bytes.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, r.corpo.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.corpo.size()));
  } else if (r.metodo != "GET") {
    throw ENetError("Método HTTP não suportado: " + r.metodo);
  }
  if (!r.usuario.empty()) {
    // Sent with the first request, as the gateways expect.
    curl_easy_setopt(c, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
    curl_easy_setopt(c, CURLOPT_USERNAME, r.usuario.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, r.senha.c_str());
  }

  const CURLcode codigo = curl_easy_perform(c);
  // Checked before codigo, because curl reports the stop only as a write error, which would give
  // the general failure text.
  if (corpo.excedido)
    throw ENetError("Resposta do servidor maior que o permitido (mais de " + TextoTamanho(r.tamanho_maximo) +
                    "): a resposta foi descartada");
  if (codigo != CURLE_OK) throw ENetError(TextoFalha(codigo));
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &resposta.status);
  return resposta;
}

std::string URLEncode(const std::string& valor) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  // Read as unsigned so that bytes above 127 give valid indexes into kHex; "/" (0x2F) becomes
  // "%2F".
  for (unsigned char ch : valor) {
    if (std::isalnum(ch) || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
      out += static_cast<char>(ch);
    } else {
      out += '%';
      out += kHex[ch >> 4];
      out += kHex[ch & 15];
    }
  }
  return out;
}

std::string URLDecode(const std::string& valor) {
  auto hex = [](char ch) -> int {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < valor.size(); ++i) {
    const char ch = valor[i];
    if (ch == '+') {
      out += ' ';
    } else if (ch == '%' && i + 2 < valor.size() && hex(valor[i + 1]) >= 0 && hex(valor[i + 2]) >= 0) {
      // "%2F" gives 2 * 16 + 15 = 47, which is "/". The decoded byte is not scanned again, so
      // "%2B" yields a plus sign and not a blank.
      out += static_cast<char>(hex(valor[i + 1]) * 16 + hex(valor[i + 2]));
      i += 2;
    } else {
      out += ch;
    }
  }
  return out;
}

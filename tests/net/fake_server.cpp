// The fake HTTP(S) server of the network tests: plain sockets and OpenSSL.
#include "fake_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace fake {

std::string DataFile(const std::string& name) { return std::string(QUILLET_NET_TEST_DATA) + "/" + name; }

// Serve stores the names in lower case and the search is exact, so callers must pass lower case. A
// missing header gives the same empty string as one sent without a value.
std::string Request::Header(const std::string& name) const {
  auto it = headers.find(name);
  return it == headers.end() ? std::string() : it->second;
}

namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes above 127 can be as plain char.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Lets Serve treat both kinds of connection alike; a null ssl means the plain socket. It owns
// neither member: Serve frees the SSL object and Run closes the socket.
struct Channel {
  int fd;
  SSL* ssl;
  int Read(char* buf, int n) { return ssl ? SSL_read(ssl, buf, n) : static_cast<int>(::recv(fd, buf, n, 0)); }
  // MSG_NOSIGNAL prevents a SIGPIPE when the client has already hung up, as after a time-out.
  // SSL_write takes no such flag, so the constructor ignores the signal for the whole process.
  void Write(const std::string& s) {
    if (ssl) SSL_write(ssl, s.data(), static_cast<int>(s.size()));
    else ::send(fd, s.data(), s.size(), MSG_NOSIGNAL);
  }
};

const char* StatusText(int status) {
  switch (status) {
    case 200: return "OK";
    case 401: return "Unauthorized";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

}  // namespace

// The socket is already listening when the constructor returns, so a client may connect at once
// and waits in the queue until Run accepts it.
Server::Server(Handler handler, bool tls) : handler_(std::move(handler)), tls_(tls) {
  ::signal(SIGPIPE, SIG_IGN);
  if (tls_) {
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    if (SSL_CTX_use_certificate_file(ctx, DataFile("server-cert.pem").c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(ctx, DataFile("server-key.pem").c_str(), SSL_FILETYPE_PEM) != 1)
      throw std::runtime_error("fake server: certificate not loaded");
    ssl_ctx_ = ctx;
  }
  listen_fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  ::setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, so servers and test runs do not collide; getsockname
  // then reads back the one chosen.
  addr.sin_port = 0;
  if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listen_fd_, 8) != 0)
    throw std::runtime_error("fake server: cannot listen");
  socklen_t len = sizeof addr;
  ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // Started last, because Run uses the listening socket and the TLS context at once.
  thread_ = std::thread([this] { Run(); });
}

// The thread must have ended before the socket and the context it uses are released. An idle Run
// sees stop_ within about 50 ms.
Server::~Server() {
  stop_ = true;
  thread_.join();
  ::close(listen_fd_);
  if (ssl_ctx_) SSL_CTX_free(static_cast<SSL_CTX*>(ssl_ctx_));
}

std::string Server::Url() const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

// Returns a copy made under the lock, as the server thread may be adding a request at the same
// moment.
std::vector<Request> Server::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void Server::Run() {
  while (!stop_) {
    pollfd p{listen_fd_, POLLIN, 0};
    // The short wait lets the loop look at stop_ regularly; a blocking accept would leave the
    // destructor waiting for another client.
    if (::poll(&p, 1, 50) <= 0) continue;
    const int fd = ::accept(listen_fd_, nullptr, nullptr);
    if (fd < 0) continue;
    // Without this limit a client that connects and sends nothing would hold the only thread, and
    // with it the destructor, for good.
    timeval tv{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    Serve(fd);
    ::close(fd);
  }
}

void Server::Serve(int fd) {
  SSL* ssl = nullptr;
  if (tls_) {
    ssl = SSL_new(static_cast<SSL_CTX*>(ssl_ctx_));
    SSL_set_fd(ssl, fd);
    // A client that rejects the certificate ends here: it is counted, but nothing goes into
    // requests_.
    if (SSL_accept(ssl) != 1) {
      ++failed_handshakes_;
      SSL_free(ssl);
      ERR_clear_error();
      return;
    }
  }
  Channel ch{fd, ssl};
  std::string data;
  char buf[4096];
  size_t header_end = std::string::npos;
  // A read may end anywhere, so data is searched again after each one and may already contain the
  // start of the body. If the client stops early, header_end stays npos and nothing is recorded or
  // answered.
  while ((header_end = data.find("\r\n\r\n")) == std::string::npos) {
    const int n = ch.Read(buf, sizeof buf);
    if (n <= 0) break;
    data.append(buf, n);
  }
  if (header_end != std::string::npos) {
    Request req;
    const std::string head = data.substr(0, header_end);
    size_t line_end = head.find("\r\n");
    const std::string first = head.substr(0, line_end);
    // For "GET /x HTTP/1.1" the spaces are at 3 and 6, so the target is the 6 - 3 - 1 = 2
    // characters from position 4, "/x".
    const size_t sp1 = first.find(' '), sp2 = first.rfind(' ');
    req.method = first.substr(0, sp1);
    req.target = first.substr(sp1 + 1, sp2 - sp1 - 1);
    // line_end is always the line break before the next header. The last header has none after it,
    // so next becomes npos and ends the loop.
    while (line_end != std::string::npos && line_end < head.size()) {
      const size_t next = head.find("\r\n", line_end + 2);
      const std::string line = head.substr(line_end + 2, next == std::string::npos ? std::string::npos : next - line_end - 2);
      const size_t colon = line.find(':');
      if (colon != std::string::npos) {
        std::string value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ') value.erase(0, 1);
        req.headers[Lower(line.substr(0, colon))] = value;
      }
      line_end = next;
    }
    req.body = data.substr(header_end + 4);
    const size_t length = req.headers.count("content-length") ? std::stoul(req.headers["content-length"]) : 0;
    while (req.body.size() < length) {
      const int n = ch.Read(buf, sizeof buf);
      if (n <= 0) break;
      req.body.append(buf, n);
    }
    {
      // Recorded before the handler and the delay, so a test sees the request even if its client
      // gave up waiting. The lock ends here so that Requests() is not held up meanwhile.
      std::lock_guard<std::mutex> lock(mutex_);
      requests_.push_back(req);
    }
    const Response resp = handler_(req);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(resp.delay_ms);
    // Sleeps in small steps so that destroying the server cuts a long delay short.
    while (!stop_ && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ch.Write("HTTP/1.1 " + std::to_string(resp.status) + " " + StatusText(resp.status) +
             "\r\nContent-Type: " + resp.content_type + "\r\nContent-Length: " +
             std::to_string(resp.body.size()) + "\r\nConnection: close\r\n\r\n" + resp.body);
  }
  if (ssl) {
    SSL_shutdown(ssl);
    SSL_free(ssl);
  }
}

}  // namespace fake

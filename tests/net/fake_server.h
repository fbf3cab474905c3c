// A small HTTP(S) server on 127.0.0.1 for the network tests: one connection
// at a time on its own thread, each request answered by the test's handler
// (status, body, an optional delay) and recorded. TLS with the test
// certificate in tests/net/data. It stops when destroyed.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fake {

// Where the test certificates are.
std::string DataFile(const std::string& name);

struct Request {
  std::string method, target, body;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string Header(const std::string& name) const;
};

struct Response {
  int status = 200;
  std::string body;
  std::string content_type = "text/xml; charset=utf-8";
  int delay_ms = 0;  // before answering
};

class Server {
 public:
  using Handler = std::function<Response(const Request&)>;
  // tls: serves the test certificate signed by test-ca.pem.
  Server(Handler handler, bool tls);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  int Port() const { return port_; }
  std::string Url() const;  // "https://127.0.0.1:PORT" (or http)
  std::vector<Request> Requests() const;
  // Connections whose TLS handshake failed (the client refused the server).
  int FailedHandshakes() const { return failed_handshakes_; }

 private:
  void Run();
  void Serve(int fd);

  Handler handler_;
  bool tls_;
  void* ssl_ctx_ = nullptr;
  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> failed_handshakes_{0};
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
  std::thread thread_;
};

}  // namespace fake

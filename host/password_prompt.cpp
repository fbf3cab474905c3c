// Password input without echo: the terminal's ECHO flag is cleared for the
// read and restored on every way out (a guard), also when reading fails.
#include "host/password_prompt.h"

#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "platform/rtl/exceptions.h"

namespace host {
namespace {

// Takes a login password from the environment first, otherwise one line typed at the terminal, and
// can overwrite such text on request. The prompt goes to standard error, which keeps it out of
// redirected standard output.
class EchoOff {
 public:
  explicit EchoOff(int fd) : fd_(fd) {
    if (tcgetattr(fd_, &saved_) != 0) return;
    termios quiet = saved_;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // ECHONL still echoes the newline, so the Enter that ends the password moves the cursor to a
    // new line.
    quiet.c_lflag |= ECHONL;
    // Stays false when either terminal call fails, so the destructor restores only settings that
    // were really read and changed.
    active_ = tcsetattr(fd_, TCSAFLUSH, &quiet) == 0;
  }
  ~EchoOff() {
    if (active_) tcsetattr(fd_, TCSAFLUSH, &saved_);
  }
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;

 private:
  int fd_;
  termios saved_{};
  bool active_ = false;
};

}  // namespace

std::string ReadPassword(const std::string& user) {
  if (const char* from_env = std::getenv("QUILLET_PASSWORD"); from_env != nullptr) {
    // A variable that is set but empty counts as an answer: the empty password is returned without
    // a prompt.
    return from_env;
  }
  if (!isatty(STDIN_FILENO)) {
    throw Exception("Senha não informada para o usuário " + user +
                    ": defina QUILLET_PASSWORD ou execute em um terminal.");
  }
  std::cerr << "Senha de " << user << ": " << std::flush;
  std::string password;
  {
    EchoOff guard(STDIN_FILENO);
    if (!std::getline(std::cin, password)) {
      WipeSecret(password);
      throw Exception("Senha não informada para o usuário " + user + ".");
    }
  }
  // getline drops only the '\n'; after a "\r\n" ending the '\r' would count as part of the
  // password.
  if (!password.empty() && password.back() == '\r') password.pop_back();
  return password;
}

void WipeSecret(std::string& secret) {
  // Writing through volatile keeps the compiler from dropping stores to a buffer that is cleared
  // right afterwards.
  volatile char* bytes = secret.data();
  for (size_t i = 0; i < secret.size(); ++i) bytes[i] = '\0';
  secret.clear();
}

}  // namespace host

// Hands a byte stream to a print queue: `lp -d QUEUE -o raw` started with an
// argument list (posix_spawnp, never a shell), fed on its standard input
// through a socket so that an early exit of lp is an error, not a SIGPIPE.
// What lp says on its error output goes into the message of a failure.
// lp gets only the environment a print client needs: never the session's
// secrets (QUILLET_PASSWORD and the like).
// CheckPrintQueue finds lp as posix_spawnp will, before anything is printed.
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/print/print_sinks.h"
#include "platform/rtl/exceptions.h"

extern char** environ;

namespace {

[[noreturn]] void Fail(const std::string& queue, const std::string& why) {
  throw Exception("Falha ao enviar para a impressora " + queue + ": " + why);
}

// Variables lp may need: where to find programs, language and time zone of
// its messages, the user's CUPS settings and server.
bool PassedToLp(const std::string& entry) {
  static const char* const kNames[] = {"PATH", "HOME", "USER", "LOGNAME", "LANG", "LANGUAGE",
                                       "LC_ALL", "LC_CTYPE", "LC_MESSAGES", "TZ", "TMPDIR"};
  const std::string name = entry.substr(0, entry.find('='));
  for (const char* allowed : kNames)
    if (name == allowed) return true;
  return name.rfind("CUPS_", 0) == 0 || name == "IPP_PORT";
}

std::vector<char*> LpEnvironment() {
  std::vector<char*> env;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e)
    if (PassedToLp(*e)) env.push_back(*e);
  env.push_back(nullptr);
  return env;
}

struct Fd {
  int fd = -1;
  ~Fd() { Close(); }
  void Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

}  // namespace

void SendToPrintQueue(const std::string& queue, const std::string& title,
                      const std::string& bytes) {
  std::vector<std::string> args{"lp"};
  if (!queue.empty()) args.insert(args.end(), {"-d", queue});
  args.insert(args.end(), {"-o", "raw"});
  if (!title.empty()) args.insert(args.end(), {"-t", title});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int input[2], errors[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0)
    Fail(queue, std::strerror(errno));
  Fd in_parent{input[0]}, in_child{input[1]};
  if (::pipe2(errors, O_CLOEXEC) != 0) Fail(queue, std::strerror(errno));
  Fd err_parent{errors[0]}, err_child{errors[1]};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in_child.fd, 0);
  posix_spawn_file_actions_adddup2(&actions, err_child.fd, 2);
  pid_t pid = 0;
  std::vector<char*> env = LpEnvironment();
  int rc = posix_spawnp(&pid, "lp", &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) Fail(queue, std::string("não foi possível executar lp (") + std::strerror(rc) + ")");
  in_child.Close();
  err_child.Close();

  // lp reads everything before it answers; its error output is short.
  size_t sent = 0;
  bool broken = false;
  while (sent < bytes.size()) {
    ssize_t n = ::send(in_parent.fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      broken = true;
      break;
    }
    sent += static_cast<size_t>(n);
  }
  in_parent.Close();
  std::string said;
  char buffer[512];
  for (;;) {
    ssize_t n = ::read(err_parent.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (said.size() < 4096) said.append(buffer, static_cast<size_t>(n));
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  while (!said.empty() && (said.back() == '\n' || said.back() == ' ')) said.pop_back();
  bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (ok && !broken) return;
  if (!said.empty()) Fail(queue, said);
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    Fail(queue, "lp terminou com o código " + std::to_string(WEXITSTATUS(status)));
  if (WIFSIGNALED(status)) Fail(queue, "lp interrompido pelo sinal " + std::to_string(WTERMSIG(status)));
  Fail(queue, "lp não leu todo o documento");
}

void CheckPrintQueue(const std::string& queue) {
  // posix_spawnp's search: each folder of PATH (its default when unset).
  const char* path = std::getenv("PATH");
  const std::string folders = path != nullptr ? path : "/bin:/usr/bin";
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::string folder = folders.substr(start, end - start);
    if (folder.empty()) folder = ".";
    if (::access((folder + "/lp").c_str(), X_OK) == 0) return;
    start = end + 1;
  }
  Fail(queue, "não foi possível executar lp (o programa lp não foi encontrado)");
}

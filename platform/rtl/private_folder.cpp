// The user's private temporary folder: made with mode 0700, opened without
// following links, and checked on its descriptor (a directory, owned by the
// effective user, no rights for group or others).
#include "platform/rtl/private_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/private_files.h"

// Provides a per-user directory under the temporary path and reads, writes and removes files in
// it. The constructor creates or finds the directory, opens it and checks the open descriptor; the
// other methods then reach entries relative to that descriptor, while the path text serves for
// messages and callers. Replace swaps in finished content by renaming, whereas WriteNew removes
// the old entry before writing.
std::string TemporaryFolder() {
  const char* dir = std::getenv("TMPDIR");
  std::string path = (dir != nullptr && *dir != '\0') ? dir : "/tmp";
  if (path.back() != '/') path += '/';
  return path;
}

UserPrivateFolder::UserPrivateFolder() : UserPrivateFolder(TemporaryFolder()) {}

UserPrivateFolder::UserPrivateFolder(const std::string& base) {
  const std::string pasta = base.empty() || base.back() == '/' ? base : base + "/";
  const std::string dir = pasta + "quillet-" + std::to_string(::geteuid());
  path_ = dir + "/";
  // An existing entry is accepted here because the open and the checks below decide whether it may
  // be used.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
    throw EFOpenError("Não foi possível criar a pasta temporária " + dir);
  fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd_ < 0)
    throw EFOpenError("Pasta temporária recusada: " + dir + " (não é uma pasta)");
  struct stat st {};
  std::string reason;
  // The descriptor is examined, not the path, so renaming the directory meanwhile cannot change
  // what was checked.
  if (::fstat(fd_, &st) != 0 || !S_ISDIR(st.st_mode)) {
    reason = "não é uma pasta";
  } else if (st.st_uid != ::geteuid()) {
    reason = "pertence a outro usuário";
  } else if ((st.st_mode & 077) != 0) {
    reason = "aberta a outros usuários";
  }
  // A constructor that throws never reaches its destructor, so the descriptor must be closed here.
  if (!reason.empty()) {
    ::close(fd_);
    fd_ = -1;
    throw EFOpenError("Pasta temporária recusada: " + dir + " (" + reason + ")");
  }
}

UserPrivateFolder::~UserPrivateFolder() {
  if (fd_ >= 0) ::close(fd_);
}

void UserPrivateFolder::Replace(const std::string& name, const std::string& bytes) const {
  // Shared by all instances; with the process id it gives each call its own temporary name.
  static std::atomic<unsigned> contador{0};
  const std::string temporario =
      "." + name + ".parte-" + std::to_string(::getpid()) + "-" + std::to_string(++contador);
  const int fd = ::openat(fd_, temporario.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) throw EFOpenError("Não foi possível criar o arquivo " + path_ + name);
  const bool escrito = WriteAll(fd, bytes.data(), bytes.size());
  // Closed even after a failed write, and its result counts because close can report a late write
  // error.
  const bool fechado = ::close(fd) == 0;
  // The rename runs only after a full write and a clean close. Both names are in the same
  // directory, so it replaces the old entry in one step.
  if (!escrito || !fechado || ::renameat(fd_, temporario.c_str(), fd_, name.c_str()) != 0) {
    ::unlinkat(fd_, temporario.c_str(), 0);
    throw EFOpenError("Não foi possível gravar o arquivo " + path_ + name);
  }
}

void UserPrivateFolder::WriteNew(const std::string& name, const std::string& bytes) const {
  // The exclusive create below fails if the name still exists.
  Remove(name);
  const std::string path = path_ + name;
  const int fd =
      ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) throw EFOpenError("Não foi possível criar o arquivo " + path);
  const bool escrito = WriteAll(fd, bytes.data(), bytes.size());
  // close comes first in the condition so that it also runs when the write failed.
  if (::close(fd) != 0 || !escrito) throw EFOpenError("Não foi possível gravar o arquivo " + path);
}

std::string UserPrivateFolder::Read(const std::string& name) const {
  const int fd = ::openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) throw EFOpenError("Não foi possível abrir o arquivo " + path_ + name);
  std::string bytes;
  const bool lido = ReadAll(fd, bytes);
  ::close(fd);
  if (!lido) throw EFOpenError("Não foi possível ler o arquivo " + path_ + name);
  return bytes;
}

void UserPrivateFolder::Remove(const std::string& name) const noexcept {
  ::unlinkat(fd_, name.c_str(), 0);
}

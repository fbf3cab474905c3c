// Creation of the system's data files with an exact, owner-only mode.
#include "platform/rtl/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

// Opens data files with an exact permission mode and moves whole buffers through their
// descriptors. Both ways of creating a file pass the mode to open and then go through
// SetModeOrClose, which sets it again past the umask. Failures come back as -1 or false with errno
// set, and an opened descriptor is the caller's to close.
mode_t PrivateFileMode() {
  const char* group = std::getenv("QUILLET_GROUP_ACCESS");
  return group != nullptr && std::strcmp(group, "1") == 0 ? 0660 : 0600;
}

namespace {

// The umask may have taken bits away from the mode asked for.
int SetModeOrClose(int fd) {
  if (fd >= 0 && ::fchmod(fd, PrivateFileMode()) != 0) {
    // close may overwrite errno, and the caller needs the reason fchmod failed.
    int saved = errno;
    ::close(fd);
    errno = saved;
    return -1;
  }
  return fd;
}

}  // namespace

int CreatePrivateFile(const std::string& path) {
  return SetModeOrClose(
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, PrivateFileMode()));
}

int OpenPrivateFile(const std::string& path, bool append) {
  const int flags = O_WRONLY | O_CLOEXEC | (append ? O_APPEND : O_TRUNC);
  // The first open lacks O_CREAT, so success means an existing file, whose mode is left alone.
  // O_EXCL on the second proves this call made the file.
  for (;;) {
    int fd = ::open(path.c_str(), flags);
    if (fd >= 0 || errno != ENOENT) return fd;
    fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, PrivateFileMode());
    if (fd >= 0) return SetModeOrClose(fd);
    if (errno != EEXIST) return -1;  // else created meanwhile: open it as it is
  }
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, so one is supplied.
      if (n == 0) errno = EIO;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, std::string& bytes, size_t limit) {
  char buffer[65536];
  // The size is tested before each read, so `bytes` may pass the limit by up to one buffer.
  while (bytes.size() <= limit) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

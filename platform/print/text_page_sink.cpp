// The plain-text page file: the golden form of the print tests and the
// host's "arquivo" output. Each sheet is a line "--- Página N ---" followed
// by the page's lines; jobs append, so one file holds a whole run. Also the
// check that a file destination can be written, before a print writes back.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/print/print_sinks.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/private_files.h"

std::string RenderPageFileText(const PrintJob& job) {
  std::string out;
  for (const PrintedPage* page : job.Sheets()) {
    out += "--- Página " + std::to_string(page->number) + " ---\n";
    for (const std::string& line : RenderPageLines(job, *page)) out += line + "\n";
  }
  return out;
}

void AppendToOutputFile(const std::string& path, const std::string& bytes) {
  int fd = OpenPrivateFile(path, /*append=*/true);
  if (fd < 0) throw EFOpenError("Não foi possível abrir o arquivo " + path);
  bool written = WriteAll(fd, bytes.data(), bytes.size());
  if (::close(fd) != 0) written = false;
  if (!written) throw EFOpenError("Falha ao gravar o arquivo " + path);
}

void TextPageFileSink::Print(const PrintJob& job) { AppendToOutputFile(path_, RenderPageFileText(job)); }

void CheckWritableFile(const std::string& path) {
  auto fail = [&](const std::string& why) {
    throw EFOpenError("Não foi possível gravar o arquivo " + path + ": " + why);
  };
  // An existing file is opened for appending, never emptied; non-blocking:
  // a FIFO without a reader is refused, not waited for.
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return;
  }
  if (errno != ENOENT) fail(std::strerror(errno));
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    fail("a pasta " + folder + " não existe");
  // A new file is created and removed again: the folder's permissions alone
  // do not tell (an administrator passes them where the file system refuses it).
  fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == EEXIST) return CheckWritableFile(path);  // made meanwhile: checked as it is
    fail(std::strerror(errno));
  }
  ::close(fd);
  ::unlink(path.c_str());
}

void TextPageFileSink::CheckDestination(const PrintJob&) const { CheckWritableFile(path_); }

// File-name helpers and the few file-system questions the system asks.
// Both '/' and '\' separate parts of a path, since paths kept in the ERP's
// tables may be Windows paths; new paths are written with '/'. Errors of the
// file system answer false, never throw.
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/rtl/sysutils.h"

namespace fs = std::filesystem;

namespace {
// Takes paths apart as plain text and answers simple questions about the disk. The Extract
// functions cut at the last delimiter without checking that the file exists; the others call
// std::filesystem with an error_code, which keeps its failures from being thrown.
bool IsDelimiter(char c) { return c == '/' || c == '\\'; }

size_t LastDelimiter(const std::string& s) { return s.find_last_of("/\\"); }
}  // namespace

std::string ExtractFilePath(const std::string& file_name) {
  const size_t at = LastDelimiter(file_name);
  // The delimiter stays with the path, so this result plus ExtractFileName gives back the input.
  return at == std::string::npos ? std::string() : file_name.substr(0, at + 1);
}

std::string ExtractFileDir(const std::string& file_name) {
  const size_t at = LastDelimiter(file_name);
  if (at == std::string::npos) return {};
  return at == 0 ? file_name.substr(0, 1) : file_name.substr(0, at);  // "/" stays the root
}

std::string ExtractFileName(const std::string& file_name) {
  const size_t at = LastDelimiter(file_name);
  return at == std::string::npos ? file_name : file_name.substr(at + 1);
}

std::string ExtractFileExt(const std::string& file_name) {
  // Searching the bare name keeps a dot in a folder from counting: "/a.b/c" has no extension.
  const std::string name = ExtractFileName(file_name);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string ChangeFileExt(const std::string& file_name, const std::string& extension) {
  const std::string ext = ExtractFileExt(file_name);
  // Without an old extension the new one is appended; it must bring its own dot.
  return file_name.substr(0, file_name.size() - ext.size()) + extension;
}

std::string IncludeTrailingPathDelimiter(const std::string& path) {
  if (!path.empty() && IsDelimiter(path.back())) return path;
  std::string out = path;
  out += '/';
  return out;
}

// The last character is never removed, so "/" survives.
std::string ExcludeTrailingPathDelimiter(const std::string& path) {
  std::string out = path;
  while (out.size() > 1 && IsDelimiter(out.back())) out.pop_back();
  return out;
}

bool FileExists(const std::string& file_name) {
  std::error_code ec;
  return !file_name.empty() && fs::is_regular_file(file_name, ec);
}

bool DirectoryExists(const std::string& dir) {
  std::error_code ec;
  return !dir.empty() && fs::is_directory(dir, ec);
}

bool ForceDirectories(const std::string& dir) {
  if (dir.empty()) return false;
  std::error_code ec;
  fs::create_directories(ExcludeTrailingPathDelimiter(dir), ec);
  // create_directories returns false for a directory that already exists, so the answer comes from
  // looking again.
  return DirectoryExists(dir);
}

bool DeleteFile(const std::string& file_name) {
  std::error_code ec;
  // The file test must come first: fs::remove would also delete an empty directory.
  return FileExists(file_name) && fs::remove(file_name, ec);
}

std::string GetTempDir() {
  std::error_code ec;
  fs::path dir = fs::temp_directory_path(ec);
  if (ec) dir = "/tmp";
  return IncludeTrailingPathDelimiter(dir.string());
}

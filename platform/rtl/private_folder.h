// A folder of the user's own inside the temporary folder, for files that no
// other user may read, replace or block: "quillet-<uid>" with mode 0700,
// created when missing. A folder of that name that is a link, belongs to
// someone else or grants rights to others is refused. Files are reached
// relative to the opened folder, so the folder checked is the folder used.
#pragma once

#include <string>

// The system's temporary folder: TMPDIR, or /tmp; with its final "/".
std::string TemporaryFolder();

class UserPrivateFolder {
 public:
  // Opens the folder (creating it when missing) and checks it; EFOpenError
  // when it cannot be made or is refused.
  UserPrivateFolder();
  // The same folder inside `base` (a folder path) in place of the temporary one.
  explicit UserPrivateFolder(const std::string& base);
  ~UserPrivateFolder();
  UserPrivateFolder(const UserPrivateFolder&) = delete;
  UserPrivateFolder& operator=(const UserPrivateFolder&) = delete;

  // The folder's path with its final "/".
  const std::string& Path() const { return path_; }

  // Replaces the entry `name` by a new file (mode 0600) holding `bytes`; the
  // old entry is removed first and the new one created exclusively, so a
  // link of that name is never followed.
  void WriteNew(const std::string& name, const std::string& bytes) const;
  // Writes `bytes` into a new hidden file of this folder and renames it to
  // `name` once complete: `name` holds the whole content or what it held
  // before, never a part; on failure nothing new is left.
  void Replace(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  // Removes the entry `name`, if any.
  void Remove(const std::string& name) const noexcept;

 private:
  std::string path_;
  int fd_ = -1;
};

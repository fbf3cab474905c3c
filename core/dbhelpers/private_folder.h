// A folder of the user's own inside the temporary folder, for files that no
// other user may read, replace or block: "quillet-<uid>" with mode 0700,
// created when missing. A folder of that name that is a link, belongs to
// someone else or grants rights to others is refused. Files are reached
// relative to the opened folder, so the folder checked is the folder used.
#pragma once

#include <string>

class UserPrivateFolder {
 public:
  // Opens the folder (creating it when missing) and checks it; EFOpenError
  // when it cannot be made or is refused.
  UserPrivateFolder();
  ~UserPrivateFolder();
  UserPrivateFolder(const UserPrivateFolder&) = delete;
  UserPrivateFolder& operator=(const UserPrivateFolder&) = delete;

  // The folder's path with its final "/".
  const std::string& Path() const { return path_; }

  // Replaces the entry `name` by a new file (mode 0600) holding `bytes`; the
  // old entry is removed first and the new one created exclusively, so a
  // link of that name is never followed.
  void WriteNew(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  // Removes the entry `name`, if any.
  void Remove(const std::string& name) const noexcept;

 private:
  std::string path_;
  int fd_ = -1;
};

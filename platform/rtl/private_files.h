// Files the system creates that hold its data (database files, print
// output): readable and writable by the owner only, or by the owner's group
// too when the site asks for it with QUILLET_GROUP_ACCESS=1 (one database
// shared by several users of the machine). The mode is set exactly, whatever
// the process's umask.
#pragma once

#include <sys/types.h>

#include <string>

// 0600, or 0660 when QUILLET_GROUP_ACCESS is "1".
mode_t PrivateFileMode();

// Creates `path` (it must not exist) with PrivateFileMode() and returns its
// descriptor open for writing (close-on-exec); -1 with errno set on failure.
int CreatePrivateFile(const std::string& path);

// Opens `path` for writing at its end (`append`) or from empty, creating it
// with PrivateFileMode() when it is missing (an existing file keeps its
// mode); -1 with errno set on failure.
int OpenPrivateFile(const std::string& path, bool append);

// Writes all of `size` bytes; false with errno set on failure.
bool WriteAll(int fd, const char* data, size_t size);

// Reads `fd` to its end, appending to `bytes`; stops once `bytes` holds more
// than `limit` bytes (the caller tells a file too large by its size). False
// with errno set on a read error.
bool ReadAll(int fd, std::string& bytes, size_t limit = static_cast<size_t>(-1));

// The command line of quillet-host: global options, then a command and its
// arguments. Parsing only: defaults that depend on where the executable lives
// are filled here too, but nothing is opened or loaded. Bad command lines
// raise UsageError (exit status 2); passwords are never accepted here.
#pragma once

#include <string>
#include <vector>

#include "platform/rtl/exceptions.h"

namespace host {

class UsageError : public Exception {
 public:
  using Exception::Exception;
};

struct HostOptions {
  std::string db_path;
  bool db_path_given = false;  // false: the default demo database, created when missing
  std::string user;            // empty: no login
  int language = 1;
  int company = 1;
  std::vector<std::string> libraries;  // names or paths, in loading order
  std::string plugins_dir;
  // "janelas", "terminal", or empty: windows when a display is available.
  std::string interface;
  bool help = false;
  std::string command;
  std::vector<std::string> command_args;
};

// The folder of the running executable.
std::string ExecutableDir();

// Parses argv[1..]; `exe_dir` anchors the defaults (<exe dir>/demo.db,
// <exe dir>/plugins). QUILLET_DB in the environment replaces the default file.
HostOptions ParseCommandLine(const std::vector<std::string>& args, const std::string& exe_dir);

// The help text (Portuguese), listing the commands of the dispatcher.
std::string UsageText();

}  // namespace host

// Runs quillet-host as a child process for the host's tests: argument list
// (no shell), a chosen environment, standard input from /dev/null, and
// standard output and error captured apart.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace hosttest {

struct HostResult {
  int exit_code = -1;  // -1 when the child did not exit normally
  std::string out;
  std::string err;
};

// The built quillet-host.
std::string HostBinary();

// Runs the host with `args`; `env` is added to the test's environment, from
// which QUILLET_PASSWORD and QUILLET_DB are removed first.
HostResult RunHost(const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& env = {});

}  // namespace hosttest

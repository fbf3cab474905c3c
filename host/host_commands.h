// The commands of quillet-host, as a table: name, usage line, summary and the
// routine that runs it between attach and detach (host_session.h). New roads
// (the print commands) join the table; nothing else dispatches on names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

class HostSession;

struct HostCommand {
  std::string_view name;
  std::string_view usage;
  std::string_view summary;
  int min_args = 0;
  int max_args = 0;
  void (*run)(HostSession& session, const std::vector<std::string>& args) = nullptr;
};

const std::vector<HostCommand>& Commands();
// nullptr when no command has that name.
const HostCommand* FindCommand(std::string_view name);

}  // namespace host

// One run of quillet-host: loads the libraries in order, attaches each to the
// host's database session (hand-over rows, then DBSync), runs one command, and
// detaches (LibExit, then unload) every library it loaded, also after a
// failure. Reports each step on its output; errors go back as text so that no
// exception object of a library outlives the library.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "host/host_database.h"
#include "host/plugin_library.h"

namespace host {

struct HostCommand;

class HostSession {
 public:
  HostSession(HostDatabase& database, HandOverSettings settings,
              std::vector<std::string> library_paths, std::ostream& out);
  ~HostSession();

  // Attach, command, detach. Returns the failure's message, empty on success.
  std::string Run(const HostCommand& command, const std::vector<std::string>& args);

  // For commands: the first loaded library that exports `name`.
  PluginLibrary* FindExport(const std::string& name) const;
  std::ostream& Out() { return out_; }
  HostDatabase& Database() { return database_; }

 private:
  void AttachAll();
  // LibExit and unload, newest first; returns what failed (empty when nothing).
  std::string DetachAll();
  static std::string DisplayName(const PluginLibrary& library);

  HostDatabase& database_;
  HandOverSettings settings_;
  std::vector<std::string> library_paths_;
  std::ostream& out_;
  std::vector<std::unique_ptr<PluginLibrary>> loaded_;
};

}  // namespace host

// Runs a tool of the build as a separate process, for the end-to-end tests.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Standard streams go through temporary files, not pipes: input is written in full before the
// spawn and output is read after the child exits, so neither side can block on a full pipe.
extern char** environ;

namespace tools_test {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs a program with an argument list (no shell), feeding `input` on stdin.
inline Outcome RunProgram(const std::vector<std::string>& args, const std::string& input = {}) {
  auto dir = std::filesystem::temp_directory_path();
  // Calls within one process share these three paths, so they must not overlap.
  auto tag = std::to_string(::getpid());
  auto in_path = dir / ("quillet_in_" + tag), out_path = dir / ("quillet_out_" + tag),
       err_path = dir / ("quillet_err_" + tag);
  // The unnamed stream closes at the end of this statement, flushing the input before the child
  // opens it.
  std::ofstream(in_path, std::ios::binary) << input;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  Outcome o;
  // posix_spawn takes argv[0] as a path, without searching PATH; if it fails, status stays -1.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // Exit code 2 gives 2; death by a signal gives -1.
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  o.out = ReadFile(out_path);
  o.err = ReadFile(err_path);
  for (auto& p : {in_path, out_path, err_path}) std::filesystem::remove(p);
  return o;
}

}  // namespace tools_test

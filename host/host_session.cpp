// The attach / detach protocol around a command.
#include "host/host_session.h"

#include <filesystem>
#include <ostream>

#include "host/host_commands.h"
#include "platform/rtl/exceptions.h"

namespace host {
namespace {

// Runs `step`, turning whatever it raises into text (the exception object is
// destroyed before this returns).
template <class Step>
std::string Capture(Step&& step) {
  try {
    step();
    return {};
  } catch (const Exception& e) {
    // Callers read an empty string as success, so an exception with no message must be given some
    // text.
    return e.Message.empty() ? std::string("Erro sem mensagem") : e.Message;
  } catch (const std::exception& e) {
    return std::string(e.what());
  } catch (...) {
    return "Exceção desconhecida lançada pela biblioteca";
  }
}

}  // namespace

HostSession::HostSession(HostDatabase& database, HandOverSettings settings,
                         std::vector<std::string> library_paths, std::ostream& out)
    : database_(database), settings_(settings), library_paths_(std::move(library_paths)),
      out_(out) {}

// After Run this finds nothing loaded and does nothing. Otherwise it unloads what is left, and the
// failure text is dropped.
HostSession::~HostSession() { DetachAll(); }

std::string HostSession::DisplayName(const PluginLibrary& library) {
  return std::filesystem::path(library.Path()).filename().string();
}

// Each library gets its own hand-over, written, consumed and cleared before the next one loads. A
// failure leaves the earlier libraries in loaded_ for DetachAll.
void HostSession::AttachAll() {
  for (const std::string& path : library_paths_) {
    // Stored before the checks below, so a library that fails them is still unloaded by DetachAll.
    loaded_.push_back(std::make_unique<PluginLibrary>(path));
    PluginLibrary& library = *loaded_.back();
    out_ << "Biblioteca carregada: " << DisplayName(library) << "\n";
    // Both exports are checked before the rows are written, so no password reaches the table for a
    // library that lacks them.
    library.Require("DBSync");
    library.Require("LibExit");
    const int handed = database_.WriteHandOver(settings_);
    std::string failure = Capture([&] { library.DBSync(database_.Handle()); });
    if (!failure.empty()) {
      // The rows may hold the password, so they are removed before the error leaves this method.
      database_.ClearHandOver();
      throw Exception("DBSync " + DisplayName(library) + ": " + failure);
    }
    // Counted before clearing, so the line printed below shows what DBSync left behind. Without a
    // login 3 rows are handed over, with one 5.
    const int pending = database_.PendingHandOverRows();
    if (pending > 0) database_.ClearHandOver();
    out_ << "DBSync " << DisplayName(library) << ": parâmetros entregues: " << handed
         << ", restantes após DBSync: " << pending << "\n";
    out_.flush();
  }
}

// Unloads in reverse loading order. A failing LibExit is added to the returned text and doesn't
// stop the rest; an empty result means no failure.
std::string HostSession::DetachAll() {
  std::string failures;
  while (!loaded_.empty()) {
    PluginLibrary& library = *loaded_.back();
    const std::string name = DisplayName(library);
    // A library without LibExit was refused at attach; the failure says so already.
    const bool has_exit = library.Find("LibExit") != nullptr;
    std::string failure = has_exit ? Capture([&] { library.LibExit(); }) : std::string();
    if (!has_exit) {
    } else if (failure.empty()) {
      out_ << "LibExit " << name << ": concluído\n";
    } else {
      failures += (failures.empty() ? "" : "\n") + ("LibExit " + name + ": " + failure);
    }
    library.Unload();
    out_ << "Biblioteca descarregada: " << name << "\n";
    out_.flush();
    // Comes last because library refers to the object this destroys.
    loaded_.pop_back();
  }
  return failures;
}

std::string HostSession::Run(const HostCommand& command, const std::vector<std::string>& args) {
  // Capture has already destroyed any exception when DetachAll unloads the libraries, one of which
  // may hold the code that exception needs.
  std::string failure = Capture([&] {
    AttachAll();
    command.run(*this, args);
  });
  out_.flush();
  // Runs even when attaching or the command failed; the command's error then comes first in the
  // text, the detach errors after it.
  std::string detach_failure = DetachAll();
  if (!detach_failure.empty()) failure += (failure.empty() ? "" : "\n") + detach_failure;
  return failure;
}

// With several libraries exporting the name, the first one loaded wins. The pointer stays owned by
// loaded_ and is invalid after DetachAll.
PluginLibrary* HostSession::FindExport(const std::string& name) const {
  for (const auto& library : loaded_)
    if (library->Find(name) != nullptr) return library.get();
  return nullptr;
}

}  // namespace host

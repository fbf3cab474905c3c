// Storage of the library's globals and the export scope.
#include "core/library/library_globals.h"

#include <filesystem>
#include <system_error>

#include "platform/rtl/sysutils.h"

TF_Erro* F_Erro = nullptr;
TDataModule_Library* DataModule_Library = nullptr;
TRelogio RelogioLocal = nullptr;
TPastaExecutavel PastaExecutavelHost = nullptr;

namespace {
TApplication* library_application = nullptr;
TSession* library_session = nullptr;
}  // namespace

TApplication* LibraryApplication() { return library_application; }
TSession* LibrarySession() { return library_session; }

void SetLibraryGlobals(TApplication* application, TSession* session) {
  library_application = application;
  library_session = session;
}

namespace {
// Before start-up (or after unload) an export falls back to the process's own
// session and application rather than dereferencing nothing.
TSession& ScopeSession() { return library_session ? *library_session : Session(); }
TApplication* ScopeApplication() {
  return library_application ? library_application : Application();
}
}  // namespace

TLibraryScope::TLibraryScope() : session_(ScopeSession()), application_(ScopeApplication()) {}

TDateTime HoraLocal() { return RelogioLocal ? RelogioLocal() : Now(); }

std::string PastaDoExecutavel() {
  if (PastaExecutavelHost) return PastaExecutavelHost();
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return exe.parent_path().string();
}

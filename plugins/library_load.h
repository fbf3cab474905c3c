// The load and unload hooks of a plug-in library: the registration of the
// outside service bindings and start-up when the host loads it, freeing what
// is left when it unloads it (and the grid run time's report when LibExit did
// not finalize it). A failure at load cannot reach the host (dlopen has no way
// to report it): it is written to the standard error and the exports then
// raise their own errors.
#pragma once

#include <cstdio>
#include <exception>

#include "core/library/grid_runtime.h"
#include "core/library/startup.h"
#include "services/registration.h"

class TLibraryLoad {
 public:
  explicit TLibraryLoad(const char* name) : name_(name) {
    dxInitialize();
    RegistraServicos();
    try {
      InicializaBiblioteca(name);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: falha na inicialização: %s\n", name, e.what());
    }
  }
  // The grid run time's check comes first, as its unit finalization does.
  ~TLibraryLoad() {
    if (const char* error = dxUnloadError()) std::fprintf(stderr, "%s: %s\n", name_, error);
    FinalizaBiblioteca();
  }
  TLibraryLoad(const TLibraryLoad&) = delete;
  TLibraryLoad& operator=(const TLibraryLoad&) = delete;

 private:
  const char* name_;
};

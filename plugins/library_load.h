// The load and unload hooks of a plug-in library: start-up when the host
// loads it, freeing what is left when it unloads it. A failure at load cannot
// reach the host (dlopen has no way to report it): it is written to the
// standard error and the exports then raise their own errors.
#pragma once

#include <cstdio>
#include <exception>

#include "core/library/startup.h"

class TLibraryLoad {
 public:
  explicit TLibraryLoad(const char* name) {
    try {
      InicializaBiblioteca(name);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s: falha na inicialização: %s\n", name, e.what());
    }
  }
  ~TLibraryLoad() { FinalizaBiblioteca(); }
  TLibraryLoad(const TLibraryLoad&) = delete;
  TLibraryLoad& operator=(const TLibraryLoad&) = delete;
};

// The library's grid run time state (grid_runtime.h).
#include "core/library/grid_runtime.h"

namespace {
bool started = false;
bool finalized = false;
}  // namespace

void dxInitialize() {
  started = true;
  finalized = false;
}

void dxFinalize() { finalized = true; }

bool dxFinalized() { return finalized; }

const char* dxUnloadError() {
  return started && !finalized ? "Need call dxFinalize before free library!" : nullptr;
}

// The kill seam of stop_point.h: read once per call from the environment.
#include "layouts/common/stop_point.h"

#include <csignal>
#include <cstdlib>
#include <cstring>

void ParadaDeTeste(const char* etapa) {
  const char* parada = std::getenv("QUILLET_PARADA_IMPRESSAO");
  if (parada != nullptr && std::strcmp(parada, etapa) == 0) std::raise(SIGKILL);
}

// What the outside service bindings cost a plug-in library's load: the load
// and unload of each library as the host does it (dlopen, LibExit, dlclose),
// and, apart, the registration of every binding on fresh registries, the
// share of that load the bindings take.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <string>

#include "platform/soap/soap_registry.h"
#include "services/registration.h"

namespace {

void LoadAndUnload(benchmark::State& state, const char* file) {
  const std::string path = std::string(QUILLET_LIBRARY_DIR) + "/" + file;
  for (auto _ : state) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      state.SkipWithError(dlerror());
      return;
    }
    if (auto lib_exit = reinterpret_cast<void (*)()>(dlsym(handle, "LibExit"))) lib_exit();
    dlclose(handle);
  }
}

void BM_LibraryLoad_Quillet2(benchmark::State& state) { LoadAndUnload(state, "libQuillet_2.so"); }
void BM_LibraryLoad_Quillet(benchmark::State& state) { LoadAndUnload(state, "libQuillet.so"); }

void BM_ServiceRegistration(benchmark::State& state) {
  for (auto _ : state) {
    TInvokableClassRegistry invocacao;
    TRemotableTypeRegistry tipos;
    RegistraServicosEm(invocacao, tipos);
    benchmark::DoNotOptimize(tipos.Chamadas().data());
  }
}

}  // namespace

BENCHMARK(BM_LibraryLoad_Quillet2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryLoad_Quillet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServiceRegistration)->Unit(benchmark::kMillisecond);

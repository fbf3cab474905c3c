// Both plug-in libraries in one process: each registers the service bindings
// at its load into registries of its own, once, exactly as the bindings
// register on fresh registries; loading a library again is a new load.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/soap/soap_registry.h"
#include "services/registration.h"

namespace {

const std::string kPluginDir = std::string(QUILLET_BIN_DIR) + "/plugins/";

using Calls = std::map<std::string, int>;  // routine -> calls
std::map<const void*, Calls> g_calls;      // registry -> its calls

void Observe(const void* registry, const TChamadaRegistro& call) { ++g_calls[registry][call.rotina]; }

void* Open(const char* file) {
  void* handle = dlopen((kPluginDir + file).c_str(), RTLD_NOW | RTLD_LOCAL);
  EXPECT_NE(handle, nullptr) << dlerror();
  return handle;
}

void Close(void* handle) {
  if (!handle) return;
  if (auto lib_exit = reinterpret_cast<void (*)()>(dlsym(handle, "LibExit"))) lib_exit();
  EXPECT_EQ(dlclose(handle), 0);
}

// The calls of the registries that appeared since `before`, by routine: one
// library's two registries.
std::multiset<Calls> NewRegistries(const std::map<const void*, Calls>& before) {
  std::multiset<Calls> added;
  for (const auto& [registry, calls] : g_calls)
    if (!before.count(registry)) added.insert(calls);
  return added;
}

}  // namespace

TEST(ServiceRegistrationAtLoad, EachLibraryFillsRegistriesOfItsOwnOnce) {
  DefineObservadorRegistro(&Observe);
  // What the bindings register: this program's own registries, filled once.
  RegistraServicos();
  const std::multiset<Calls> expected = NewRegistries({});
  ASSERT_EQ(expected.size(), 2u);
  EXPECT_EQ(InvRegistry().Chamadas()[0].argumentos[0], "SiviraFullWebServiceSoap");

  auto before = g_calls;
  void* q2 = Open("libQuillet_2.so");
  EXPECT_EQ(NewRegistries(before), expected);
  auto with_q2 = g_calls;
  void* q1 = Open("libQuillet.so");
  EXPECT_EQ(NewRegistries(with_q2), expected) << "a library registered into another's registry";
  for (const auto& [registry, calls] : with_q2) EXPECT_EQ(g_calls[registry], calls);

  // Unloaded and loaded again: a fresh library registers afresh.
  Close(q2);
  g_calls.clear();  // the new load may lie where the old one was
  q2 = Open("libQuillet_2.so");
  EXPECT_EQ(NewRegistries({}), expected);
  Close(q2);
  Close(q1);
  DefineObservadorRegistro(nullptr);
}

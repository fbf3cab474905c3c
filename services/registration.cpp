#include "services/registration.h"

#include "platform/soap/soap_registry.h"
#include "services/cargo/cargo_types.h"

namespace {

struct TBinding {
  void (*registra)(TInvokableClassRegistry& invocacao, TRemotableTypeRegistry& tipos);
  bool registrado;
};

// The bindings in their load order: delivery monitoring, traceability, cargo,
// invoice, waybill, manifest, invoice-archive lookup, route planning, cargo
// insurance, invoice server.
TBinding g_bindings[] = {
    {&cargo::Registra, false},
};

}  // namespace

void RegistraServicosEm(TInvokableClassRegistry& invocacao, TRemotableTypeRegistry& tipos) {
  for (const TBinding& binding : g_bindings) binding.registra(invocacao, tipos);
}

void RegistraServicos() {
  for (TBinding& binding : g_bindings) {
    if (binding.registrado) continue;
    binding.registrado = true;
    binding.registra(InvRegistry(), RemClassRegistry());
  }
}

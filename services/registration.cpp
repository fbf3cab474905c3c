#include "services/registration.h"

#include "platform/soap/soap_registry.h"
#include "services/cargo/cargo_types.h"
#include "services/documents/invoice/invoice_types.h"
#include "services/documents/manifest/manifest_types.h"
#include "services/documents/waybill/waybill_types.h"

namespace {

struct TBinding {
  void (*registra)(TInvokableClassRegistry& invocacao, TRemotableTypeRegistry& tipos);
  bool registrado;
};

// The bindings in their load order, a slot each.
TBinding g_bindings[] = {
    // delivery monitoring

    // traceability

    // cargo
    {&cargo::Registra, false},

    // invoice, waybill, manifest
    {&invoice::Registra, false},
    {&waybill::Registra, false},
    {&manifest::Registra, false},

    // invoice-archive lookup, route planning

    // cargo insurance

    // invoice server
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

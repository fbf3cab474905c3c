/*
 * Walks one table of service bindings and hands each entry's function a pair of registries.
 * RegistraServicos uses the library's own InvRegistry and RemClassRegistry and marks each slot it
 * has run, while RegistraServicosEm takes the registries from its caller and neither reads nor
 * sets the marks. Both follow the table's order, so a new binding needs one row at its place
 * there.
 */
#include "services/registration.h"

#include "platform/soap/soap_registry.h"
#include "services/cargo/cargo_types.h"
#include "services/documents/cargo_insurance/cargo_insurance_types.h"
#include "services/documents/delivery_monitoring/delivery_monitoring_types.h"
#include "services/documents/invoice/invoice_types.h"
#include "services/documents/invoice_archive_lookup/invoice_archive_lookup_types.h"
#include "services/documents/invoice_server/invoice_server_types.h"
#include "services/documents/manifest/manifest_types.h"
#include "services/documents/route_planning/route_planning_types.h"
#include "services/documents/traceability/traceability_types.h"
#include "services/documents/waybill/waybill_types.h"

namespace {

struct TBinding {
  void (*registra)(TInvokableClassRegistry& invocacao, TRemotableTypeRegistry& tipos);
  bool registrado;
};

// The bindings in their load order, a slot each.
TBinding g_bindings[] = {
    // delivery monitoring
    {&delivery_monitoring::Registra, false},

    // traceability
    {&traceability::Registra, false},

    // cargo
    {&cargo::Registra, false},

    // invoice, waybill, manifest
    {&invoice::Registra, false},
    {&waybill::Registra, false},
    {&manifest::Registra, false},

    // invoice-archive lookup, route planning
    {&invoice_archive_lookup::Registra, false},
    {&route_planning::Registra, false},

    // cargo insurance
    {&cargo_insurance::Registra, false},

    // invoice server
    {&invoice_server::Registra, false},
};

}  // namespace

void RegistraServicosEm(TInvokableClassRegistry& invocacao, TRemotableTypeRegistry& tipos) {
  for (const TBinding& binding : g_bindings) binding.registra(invocacao, tipos);
}

void RegistraServicos() {
  for (TBinding& binding : g_bindings) {
    if (binding.registrado) continue;
    // Marked before the call, so a nested run skips this binding, and one that throws is not tried
    // again by a later run.
    binding.registrado = true;
    binding.registra(InvRegistry(), RemClassRegistry());
  }
}

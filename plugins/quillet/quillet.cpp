// libQuillet.so: its load hooks and its exports, made from its export list
// (export_list.inc). DBSync and LibExit come from the core.
#include "customer_types_freight/frete_ctrc.h"
#include "customer_types_freight/tipo_cliente.h"
#include "plugins/export_forwarders.h"
#include "plugins/library_load.h"

namespace {
const TLibraryLoad kLibraryLoad("Quillet");
}  // namespace

#include "plugins/quillet/export_list.inc"

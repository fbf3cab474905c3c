// libQuillet_2.so: its load hooks and its exports, made from its export list
// (export_list.inc). DBSync and LibExit come from the core.
#include "layouts/certificates/certificate_layouts.h"
#include "layouts/certificates/style_layouts.h"
#include "layouts/loose/loose_layouts.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "layouts/returns/return_layouts.h"
#include "plugins/export_forwarders.h"
#include "plugins/library_load.h"
#include "registry/entities/entidade2.h"

namespace {
const TLibraryLoad kLibraryLoad("Quillet_2");
}  // namespace

#include "plugins/quillet_2/export_list.inc"

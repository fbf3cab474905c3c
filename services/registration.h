// The registration of the outside service bindings with the SOAP registries
// of the running library, run by each plug-in library at its load.
#pragma once

// Registers every binding, in the load order, each interface and its
// operations first, then its types. Each binding registers once per load: a
// second run registers nothing.
void RegistraServicos();

class TInvokableClassRegistry;
class TRemotableTypeRegistry;
// Every binding in the same order into the registries given, with no guard:
// what one load costs, on fresh registries.
void RegistraServicosEm(TInvokableClassRegistry& invocacao, TRemotableTypeRegistry& tipos);

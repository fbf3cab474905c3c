// The SOAP registries of this library: built into each plug-in library with
// hidden visibility, so each library registers into its own.
#include "platform/soap/soap_registry.h"

TInvokableClassRegistry& InvRegistry() {
  static TInvokableClassRegistry registro;
  return registro;
}

TRemotableTypeRegistry& RemClassRegistry() {
  static TRemotableTypeRegistry registro;
  return registro;
}

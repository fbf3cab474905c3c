// Document/literal writing of a data contract, from its descriptor. For each
// field in declaration order: an optional field whose Specified flag is False
// is left out; any other field is one element named after it in the
// contract's namespace, holding the value's XML Schema text, an enumeration's
// identifier, a nested contract's fields, one item element per list entry
// (named by the registered item name, in the array's namespace), or the
// base64 text of a list of bytes. A field with no object (or an empty variant
// or document) carries the nil marker when nillable and is empty otherwise.
#pragma once

#include <string>

#include "platform/soap/remotable.h"

// The element `nome` in namespace `uri` holding `contrato`, as XML text
// without a declaration. The namespaces are declared on that element, bound
// to prefixes "ns1", "ns2"... in the order first needed.
std::string EscreveContrato(const TRemotable& contrato, const std::string& nome,
                            const std::string& uri);

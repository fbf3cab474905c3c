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

// The element `nome` in namespace `uri` holding the list `lista` of type
// `array` (a TListaContratos, TListaValores or TListaEnumeracao of it): one
// item element per entry, named `nome_item` or by the element type, or the
// base64 text of a list of bytes, as a list parameter is sent.
std::string EscreveLista(const TArrayInfo& array, const void* lista, const std::string& nome,
                         const std::string& uri, const char* nome_item = nullptr);

// The text of one element of a libxml2 document, without an XML declaration.
#pragma once

#include <string>

struct _xmlDoc;
struct _xmlNode;

std::string TextoElementoXML(_xmlDoc* doc, _xmlNode* no);

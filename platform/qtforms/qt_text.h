// Text between the model (UTF-8 strings) and Qt (UTF-16 QString): plain
// conversions, captions without their mnemonic marks, list items, and caret
// positions counted in code points by the model and in UTF-16 units by Qt.
#pragma once

#include <QString>

#include <string>
#include <vector>

class TStringList;

namespace qtforms {

inline QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
inline std::string S(const QString& s) { return s.toUtf8().toStdString(); }

// A label's text: '&' marks a mnemonic in the model ("&&" a plain '&').
QString Plain(const std::string& s);
std::vector<std::string> ItemsOf(const TStringList& list);

// UTF-16 index of the code point `index` of a text, and back.
int Utf16Index(const std::string& text, int index);
int CodePointIndex(const std::string& text, int utf16);

}  // namespace qtforms

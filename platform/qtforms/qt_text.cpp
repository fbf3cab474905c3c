// Text conversions between the model and Qt (qt_text.h).
#include "platform/qtforms/qt_text.h"

#include "platform/rtl/classes.h"
#include "platform/rtl/utf8.h"

namespace qtforms {

// Converts between the model's UTF-8 text and QString, and translates caret positions by measuring
// the text before the caret in the other unit.
QString Plain(const std::string& s) {
  QString t = Q(s);
  // Each "&&" is parked as a control character so that removing single marks spares it: "A && &B"
  // gives "A & B".
  t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  t.remove(QLatin1Char('&'));
  t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return t;
}

std::vector<std::string> ItemsOf(const TStringList& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(list[i]);
  return items;
}

int Utf16Index(const std::string& text, int index) {
  return static_cast<int>(Q(text.substr(0, utf8::ByteOffset(text, index))).size());
}

int CodePointIndex(const std::string& text, int utf16) {
  QString q = Q(text).left(utf16);
  return static_cast<int>(q.toStdU32String().size());
}

}  // namespace qtforms

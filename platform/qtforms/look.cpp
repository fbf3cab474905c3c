// The model's colours and fonts on the widgets (look.h).
#include "platform/qtforms/look.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include "platform/forms/controls.h"
#include "platform/qtforms/binder.h"
#include "platform/qtforms/qt_text.h"

namespace qtforms {

QColor QtColor(TColor c) {
  // Tested first, so that the default yields an invalid colour, which ApplyLook takes as "leave
  // the inherited one".
  if (c == clDefault) return {};
  if (IsSystemColor(c)) {
    // Read anew on each call, so system colours follow the application's current palette.
    const QPalette palette = QApplication::palette();
    switch (c & 0xFF) {
      case 0x05: return palette.color(QPalette::Base);              // clWindow
      case 0x08: return palette.color(QPalette::Text);              // clWindowText
      case 0x0D: return palette.color(QPalette::Highlight);         // clHighlight
      case 0x0E: return palette.color(QPalette::HighlightedText);   // clHighlightText
      case 0x16: return palette.color(QPalette::Midlight);          // cl3DLight
      default: return palette.color(QPalette::Window);              // clBtnFace, clMenu...
    }
  }
  const auto bgr = static_cast<unsigned>(c);
  // Red is the low byte: 0x000080FF gives red 255, green 128, blue 0.
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// The background of the control (the text field of edits) and the text's
// colour, face, size and style.
void ApplyLook(Binding& b) {
  TControl* c = b.control;
  // The binding remembers what was last applied, so a sync that changes neither colour nor font
  // stops here.
  if (b.color == c->Color() && b.font == c->Font()) return;
  b.color = c->Color();
  b.font = c->Font();
  QWidget* w = b.binder->LookWidget(b);
  const bool field = b.binder->IsField();
  // Starts from the parent's palette rather than the widget's own; otherwise a colour set earlier
  // would stay after the control goes back to the default.
  QPalette palette = w->parentWidget() ? w->parentWidget()->palette() : QApplication::palette();
  if (QColor back = QtColor(b.color); back.isValid()) {
    palette.setColor(field ? QPalette::Base : QPalette::Window, back);
    palette.setColor(QPalette::Button, back);
    // A plain child widget does not paint its Window colour unless told to; a field draws its Base
    // itself.
    if (!field) w->setAutoFillBackground(true);
  } else if (!field) {
    w->setAutoFillBackground(false);
  }
  if (QColor text = QtColor(b.font.Color()); text.isValid())
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      palette.setColor(role, text);
  w->setPalette(palette);
  // An empty name or a size of 0 or less keeps the parent's. The four styles are set either way,
  // so a bold parent does not make this text bold.
  QFont font = w->parentWidget() ? w->parentWidget()->font() : QApplication::font();
  if (!b.font.Name().empty()) font.setFamily(Q(b.font.Name()));
  if (b.font.Size() > 0) font.setPointSize(b.font.Size());
  font.setBold(b.font.Style() & fsBold);
  font.setItalic(b.font.Style() & fsItalic);
  font.setUnderline(b.font.Style() & fsUnderline);
  font.setStrikeOut(b.font.Style() & fsStrikeOut);
  w->setFont(font);
}

}  // namespace qtforms

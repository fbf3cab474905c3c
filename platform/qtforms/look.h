// The model's colours and fonts on the widgets.
#pragma once

#include <QColor>

#include "platform/forms/graphics.h"

namespace qtforms {

struct Binding;

// The Qt colour of a model colour; invalid for clDefault / clNone.
QColor QtColor(TColor c);
// The control's colour and font on its widget, when they changed since last shown.
void ApplyLook(Binding& b);

}  // namespace qtforms

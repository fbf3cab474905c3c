// The person's input on the form windows turned into the model's user
// actions: the application's event filter (keys, presses, context menus) and
// the model's menus shown as Qt menus. Renderer::HandleKey lives in input.cpp.
#pragma once

#include <QObject>

class QMenu;
class TControl;
class TMenuItem;

namespace qtforms {

class Renderer;

// The filter the renderer installs on the application.
QObject* NewInputFilter(Renderer* renderer);
// The items of a model menu as a Qt menu; clicking one clicks the item.
void FillMenu(Renderer* renderer, QMenu* menu, TMenuItem* items, TControl* source);

}  // namespace qtforms

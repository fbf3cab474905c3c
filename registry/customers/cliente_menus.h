// The pop-up menus of the customer form's lists: each item does what a
// button beside its list does. An item clicks its button only while the
// button is enabled (a disabled button's item does nothing); the items of
// two lists run their button's handler whatever its state, the handler
// checking the button itself. A list's double click forwards to its
// "Modifica" button by the same rule (`Encaminha`).
#pragma once

#include <span>

#include "platform/forms/controls.h"
#include "platform/forms/forms.h"

struct TEncaminhamentoMenu {
  const char* menu;     // the pop-up menu
  const char* grade;    // the list it belongs to
  const char* item;     // the item ...
  const char* legenda;  // ... and its caption
  const char* botao;    // the button whose click the item forwards
  bool direto = false;  // runs the button's handler whatever its state
};

// The menus of the customer form, in the order of its pages.
std::span<const TEncaminhamentoMenu> EncaminhamentosCliente();

// Clicks `botao` when it is enabled; nothing otherwise.
void Encaminha(TControl* botao);

// Builds, on `form`, the menus of the table whose list and button the form
// has, each bound to its list; the others are left for the pages that lay
// their lists later.
void CriaMenusEncaminhamento(TForm* form);

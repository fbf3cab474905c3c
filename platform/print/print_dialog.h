// TPrintDialog: the system's print dialog (PrintDialog1 of the host forms).
// Execute shows it through the installed user interface and keeps the
// user's choices; it prints nothing itself.
#pragma once

#include <string>

#include "platform/forms/dialogs.h"
#include "platform/rtl/component.h"

class TPrintDialog : public TComponent {
 public:
  explicit TPrintDialog(TComponent* owner = nullptr) : TComponent(owner) {}

  std::string PrinterName;
  int Copies = 1;
  bool Collate = false;
  bool PrintRangePages = false;  // false: all pages
  int FromPage = 0, ToPage = 0, MinPage = 0, MaxPage = 0;

  // True when the user confirmed; the choices are then stored above.
  bool Execute();
};

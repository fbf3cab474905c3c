// `ExibeFormulario`: how the registry exports show the form they created —
// modeless at once, or modal after checking that the database's clock and the
// local one agree within 0.125 day, freeing the form afterwards either way.
#pragma once

#include "platform/forms/forms.h"

// Reads the database clock and the local one: false when they are more than
// 0.125 day (3 hours) apart. A failing clock query leaves as an exception.
bool RelogiosConferem();
// Shows `Form` once the clocks were read (`relogios_ok`); see the file header.
void MostraFormulario(TForm* Form, bool Modal, bool relogios_ok);

void ExibeFormulario(TForm* Form, bool Modal);

// As above, for the export's global: once a modal call has freed the form the
// global refers to no form. When the clock query fails nothing is shown and
// the form (and the global) stay.
template <class T>
void ExibeFormulario(T*& Form, bool Modal) {
  const bool relogios_ok = RelogiosConferem();
  T* form = Form;
  if (Modal) Form = nullptr;
  MostraFormulario(form, Modal, relogios_ok);
}

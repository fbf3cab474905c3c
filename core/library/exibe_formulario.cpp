// The shared form-show routine of the registry exports.
#include "core/library/exibe_formulario.h"

#include "core/dbhelpers/db_helpers.h"
#include "core/library/library_globals.h"

bool RelogiosConferem() {
  const TDateTime servidor = DataHoraServidor();
  const TDateTime local = HoraLocal();
  // Exactly 0.125 day apart still agrees: only a larger difference is refused.
  return !(servidor - 0.125 > local || local > servidor + 0.125);
}

void MostraFormulario(TForm* Form, bool Modal, bool relogios_ok) {
  if (!Modal) {
    Form->Show();
    return;
  }
  try {
    if (relogios_ok) {
      Form->ShowModal();
    } else {
      MessageDlg("Data/hora do servidor é muito diferente do computador local.", mtWarning,
                 {mbOK});
    }
  } catch (...) {
    Form->Free();
    throw;
  }
  Form->Free();
}

void ExibeFormulario(TForm* Form, bool Modal) {
  MostraFormulario(Form, Modal, RelogiosConferem());
}

// The user changes the party in the entity master and answers "No" at its
// close: the master's transaction goes, with all its kind forms and their
// dialogs wrote into it.
#pragma once

#include "platform/forms/forms.h"
#include "platform/forms/scripted_ui.h"
#include "platform/forms/dialogs.h"

inline void DeclineAtMasterClose(ScriptedUserInterface& ui, TForm& master) {
  ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& f) {
    TypeInto(f, "dbeNomeFantasia", "Outro Nome");
    ui.ExpectDialog("Deseja gravar os dados?", IDNO);
    ClickOn(f, "B_Sair");
  });
  master.ShowModal();
}

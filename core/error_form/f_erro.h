// `TF_Erro`: the library-wide exception handler form. Translate shows an
// ordinary failure in the database's own wording (raw text kept as technical
// detail that the user may copy), or, for the on-line accounting's failures
// ("CTB_ONLINE"), has the inconsistencies recorded, listed and cleared.
// Drawing the frame and icon is the renderer's; catching is the application's.
#pragma once

#include <string>

#include "platform/forms/edit_controls.h"
#include "platform/forms/forms.h"
#include "platform/forms/menus.h"
#include "platform/forms/std_controls.h"
#include "platform/rtl/exceptions.h"

class TF_Erro : public TForm {
 public:
  explicit TF_Erro(TComponent* owner);

  TImage* Image1;
  TSpeedButton* SpeedButton1;
  TImage* Image2;
  TMemo* Memo1;
  TPopupMenu* PopupMenu1;
  TMenuItem* Copiarinformaestcnicas1;
  TMenuItem* Fechar1;

  void SpeedButton1Click(TComponent* Sender);
  // The application's exception handler (Sender is not read).
  void Translate(TComponent* Sender, Exception& E);
  void Copiarinformaestcnicas1Click(TComponent* Sender);

  const std::string& MensagemTecnica() const { return sMensagemTecnica; }

 private:
  void TranslateMessage(Exception& E);
  void ProcessAccountingInconsistencies();

  std::string sMensagemTecnica;
};

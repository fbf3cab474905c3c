// `TFilter5`: the OK/Cancel parameter dialog of the second generation. Its
// buttons take the focus away first (so the focused control's exit handler
// runs, and may refuse) and then answer with a modal result. Enter navigation
// of the second kind. What the dialog asks for belongs to the descendants.
#pragma once

#include "core/forms/global_form5.h"

class TFilter5 : public TForm {
 public:
  explicit TFilter5(TComponent* owner);

  TPanel* Panel_ToolBar;
  TPanel* Panel_TopToolBar;
  TBevel* Bevel_Panel;
  TToolBar* ToolBar1;
  TSpeedButton* SpeedButton2;  // OK
  TSpeedButton* SpeedButton1;  // Cancela

  virtual void SpeedButton2Click(TComponent* sender);
  virtual void SpeedButton1Click(TComponent* sender);
  virtual void FormKeyPress(TComponent* sender, char32_t& key);
};

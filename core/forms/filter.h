// `TFilter`: the OK/Cancel parameter dialog of the first generation. OK and
// Cancel only close the form; descendants set their modal result and call
// B_OKClick of the base. Enter navigation of the first kind. What the dialog
// asks for and how its answers are used belongs to the descendants.
#pragma once

#include "core/forms/global_form5.h"

class TFilter : public TForm {
 public:
  explicit TFilter(TComponent* owner);

  TPanel* Panel_ToolBar;
  TPanel* Panel_TopToolBar;
  TBevel* Bevel_Panel;
  TToolBar* ToolBar1;
  TSpeedButton* B_OK;
  TSpeedButton* B_Cancela;

  virtual void B_OKClick(TComponent* sender);
  virtual void B_CancelaClick(TComponent* sender);
  virtual void FormKeyPress(TComponent* sender, char32_t& key);
};

// `TDetail_Form`: an OK/Cancel detail dialog. B_OK has no handler of its own
// (descendants give it one: save and start a new record); B_Sair closes.
// Data access and validation belong to the descendants.
#pragma once

#include "core/forms/global_form5.h"

class TDetail_Form : public TForm {
 public:
  explicit TDetail_Form(TComponent* owner);

  TPanel* Panel_ToolBar;
  TPanel* Panel_TopToolBar;
  TBevel* Bevel_Panel;
  TToolBar* ToolBar1;
  TSpeedButton* B_OK;
  TSpeedButton* B_Sair;

  virtual void B_SairClick(TComponent* sender);
};

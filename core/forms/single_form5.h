// `TF_Single_Form5`: the single form of the second generation, a screen that
// is neither a list nor an edit form, with only an exit button (B_Sair and its
// Esc menu item) and Enter navigation of the first kind. Descendants add their
// controls and replace handlers by overriding them, calling the base version
// where they want its behaviour. Data access is left to the descendants.
#pragma once

#include "core/forms/global_form5.h"
#include "platform/forms/menus.h"

class TF_Single_Form5 : public TF_Global_Form5 {
 public:
  explicit TF_Single_Form5(TComponent* owner);
  // OnDestroy runs here at the latest, while FormDestroy is still this class's.
  ~TF_Single_Form5() override;

  TSpeedButton* B_Sair;
  TPopupMenu* PopupMenu3;
  TMenuItem* Sair1;

  virtual void B_SairClick(TComponent* sender);
  virtual void Sair1Click(TComponent* sender);
  virtual void FormCreate(TComponent* sender);
  virtual void FormShow(TComponent* sender);
  virtual void FormDestroy(TComponent* sender);
  virtual void FormKeyPress(TComponent* sender, char32_t& key);
};

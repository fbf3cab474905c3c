// A check's refusal and how a form shows it: a rule takes the values it checks
// and returns what the user is told, how, and the column whose data-aware
// edit takes the focus, or nothing when the values pass. The form shows a
// refusal (`MostraRecusa`) or shows it and stops the action (`ExigeRegra`,
// which raises EAbort). Rules written this way are tested without a form.
#pragma once

#include <optional>
#include <string>

#include "platform/db/data_source.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"

struct TRecusa {
  std::string mensagem;
  std::string campo;           // the column whose edit takes the focus; empty for none
  TMsgDlgType tipo = mtError;  // the dialog's kind
  bool caixa = false;          // a message box with the warning icon instead,
  std::string titulo_caixa = "Mensagem";  // under this title
};

using TRegra = std::optional<TRecusa>;

TRecusa Recusa(std::string mensagem, std::string campo = {}, TMsgDlgType tipo = mtError);

// Moves the focus to `controle` when it can take it; a control out of view
// keeps the focus where it is.
void FocaControle(TWinControl* controle);

// The data-aware edit of `form` bound to `campo` of `fonte`, if any.
TWinControl* ControleDoCampo(const TComponent& form, const TDataSource* fonte, const std::string& campo);

void MostraRecusa(const TComponent& form, const TDataSource* fonte, const TRecusa& recusa);
void ExigeRegra(const TComponent& form, const TDataSource* fonte, const TRegra& regra);

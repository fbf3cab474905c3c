// A check's refusal shown by its form (refusal.h).
#include "core/forms/refusal.h"

#include <utility>

#include "platform/forms/application.h"
#include "platform/forms/db_controls.h"
#include "platform/rtl/exceptions.h"

TRecusa Recusa(std::string mensagem, std::string campo, TMsgDlgType tipo) {
  return TRecusa{std::move(mensagem), std::move(campo), tipo, false};
}

void FocaControle(TWinControl* controle) {
  try {
    if (controle && controle->CanFocus()) controle->SetFocus();
  } catch (const Exception&) {
    // a control out of view keeps the focus where it is
  }
}

TWinControl* ControleDoCampo(const TComponent& form, const TDataSource* fonte, const std::string& campo) {
  if (campo.empty()) return nullptr;
  for (int i = 0; i < form.ComponentCount(); ++i)
    if (auto* e = dynamic_cast<TDBEdit*>(form.Components(i)))
      if (e->DataSource() == fonte && e->DataField() == campo) return e;
  return nullptr;
}

void MostraRecusa(const TComponent& form, const TDataSource* fonte, const TRecusa& recusa) {
  if (recusa.caixa) Application()->MessageBox(recusa.mensagem, recusa.titulo_caixa, MB_ICONWARNING);
  else MessageDlg(recusa.mensagem, recusa.tipo, {mbOK});
  FocaControle(ControleDoCampo(form, fonte, recusa.campo));
}

void ExigeRegra(const TComponent& form, const TDataSource* fonte, const TRegra& regra) {
  if (!regra) return;
  MostraRecusa(form, fonte, *regra);
  throw EAbort();
}

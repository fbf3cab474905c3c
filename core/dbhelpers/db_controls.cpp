// The form-side helpers of the database unit: switching a container's
// controls between editable and read-only (HabilitaControles), telling
// whether the current record was changed (RegistroAlterado) and loading a
// picture file into a blob field (CarregaImagemCampo; decoding in db_image.cpp).
// Controls of kinds not listed are left as they are.
#include <string>

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/db_image.h"
#include "platform/forms/cx_grid.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/edit_controls.h"
#include "platform/forms/lookup_combo.h"
#include "platform/forms/std_controls.h"

using namespace dbhelpers;

void HabilitaControles(TWinControl* Container, bool Habilita) {
  if (Container == nullptr) return;
  for (int i = 0; i < Container->ControlCount(); ++i) {
    TControl* child = Container->Controls(i);
    if (auto* win = dynamic_cast<TWinControl*>(child); win != nullptr && win->ControlCount() > 0) {
      HabilitaControles(win, Habilita);
    }
    // First match wins. Plain edits stay enabled and only turn read-only, so
    // their text can still be selected and copied. DevExpress editors are not
    // edit boxes of the standard library: only those named here are switched.
    const bool listed_cx = dynamic_cast<TcxRadioGroup*>(child) != nullptr ||
                           dynamic_cast<TcxDBRadioGroup*>(child) != nullptr ||
                           dynamic_cast<TcxDateEdit*>(child) != nullptr ||
                           dynamic_cast<TcxDBDateEdit*>(child) != nullptr ||
                           dynamic_cast<TcxDBCurrencyEdit*>(child) != nullptr ||
                           dynamic_cast<TcxDBCheckBox*>(child) != nullptr;
    if (dynamic_cast<CxEditor*>(child) != nullptr && !listed_cx) continue;
    if (auto* edit = dynamic_cast<TEdit*>(child)) {
      edit->SetReadOnly(!Habilita);
    } else if (auto* db_edit = dynamic_cast<TDBEdit*>(child)) {
      db_edit->SetReadOnly(!Habilita);
    } else if (listed_cx || dynamic_cast<TCustomEdit*>(child) != nullptr ||
               dynamic_cast<TButton*>(child) != nullptr ||
               dynamic_cast<TSpeedButton*>(child) != nullptr ||
               dynamic_cast<TCustomRadioGroup*>(child) != nullptr ||
               dynamic_cast<TCheckBox*>(child) != nullptr ||
               dynamic_cast<TDBLookupComboBox*>(child) != nullptr ||
               dynamic_cast<TcxGrid*>(child) != nullptr) {
      child->SetEnabled(Habilita);
    }
  }
}

bool RegistroAlterado(TDataSet* Query) {
  if (Query == nullptr || !Query->Active()) return false;
  const TDataSetState state = Query->State();
  if (state != dsInsert && Query->IsEmpty()) return false;
  for (int i = 0; i < Query->FieldCount(); ++i) {
    TField* field = Query->Fields(i);
    if (IsBlobFieldType(field->DataType())) {
      if (field->Modified()) return true;
    } else if (state == dsEdit) {
      if (VarToStr(field->NewValue()) != VarToStr(field->OldValue())) return true;
    } else if (state == dsInsert) {
      if (!field->IsNull()) return true;
    }
  }
  return false;
}

void CarregaImagemCampo(TDataSet* DataSet, const std::string& Campo, const std::string& Arquivo) {
  if (DataSet == nullptr) return;
  if (DataSet->State() != dsEdit && DataSet->State() != dsInsert) return;
  TField* field = DataSet->FieldByName(Campo);
  field->SetAsBlob(JpegBytesOfFile(Arquivo));
}

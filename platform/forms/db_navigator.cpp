// The navigator's buttons on the linked data set; deleting asks
// "Excluir registro?" first when ConfirmDelete is on.
#include "platform/forms/db_navigator.h"

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"

TDBNavigator::TDBNavigator(TComponent* owner) : TWinControl(owner) {}

// A missing source, a missing data set or a closed one makes the call do nothing.
void TDBNavigator::BtnClick(TNavigateBtn button) {
  TDataSet* ds = data_source_ ? data_source_->DataSet() : nullptr;
  if (!ds || !ds->Active()) return;
  switch (button) {
    case nbFirst: ds->First(); break;
    case nbPrior: ds->Prior(); break;
    case nbNext: ds->Next(); break;
    case nbLast: ds->Last(); break;
    case nbInsert: ds->Insert(); break;
    case nbDelete:
      // The empty check comes before the question, so the user is not asked to confirm deleting
      // nothing.
      if (ds->IsEmpty()) return;
      // Any answer but mrOk keeps the record.
      if (confirm_delete_ &&
          MessageDlg("Excluir registro?", mtConfirmation, mbOKCancel) != mrOk)
        return;
      ds->Delete();
      break;
    case nbEdit: ds->Edit(); break;
    case nbPost: ds->Post(); break;
    case nbCancel: ds->Cancel(); break;
    case nbRefresh: ds->Refresh(); break;
  }
}

// Visibility is tested here and not in BtnClick, which is why code can still use a hidden button.
bool TDBNavigator::UserBtnClick(TNavigateBtn button) {
  if (!Showing() || !visible_buttons_.count(button)) return false;
  return InvokeEvent(this, [&] { BtnClick(button); });
}

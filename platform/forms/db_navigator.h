// `TDBNavigator` (the buttons that move through and edit a data set) and
// `TDBCtrlGrid` (a panel repeated once per record; its data-aware controls
// show the current record). Only the behaviour of the buttons and the
// binding is modelled: drawing the repeated panels is the renderer's.
#pragma once

#include <set>

#include "platform/forms/controls.h"

class TDataSource;

enum TNavigateBtn {
  nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh
};
using TButtonSet = std::set<TNavigateBtn>;

class TDBNavigator : public TWinControl {
 public:
  explicit TDBNavigator(TComponent* owner);

  TDataSource* DataSource() const { return data_source_; }
  void SetDataSource(TDataSource* source) { data_source_ = source; }
  const TButtonSet& VisibleButtons() const { return visible_buttons_; }
  void SetVisibleButtons(const TButtonSet& buttons) { visible_buttons_ = buttons; }
  bool ConfirmDelete() const { return confirm_delete_; }
  void SetConfirmDelete(bool v) { confirm_delete_ = v; }

  // Acts as the button does on the linked data set (by code: hidden buttons too).
  void BtnClick(TNavigateBtn button);
  // The user presses a button: nothing when it is hidden, the control is not
  // showing or no open data set is linked; one outermost event.
  bool UserBtnClick(TNavigateBtn button);

 private:
  TDataSource* data_source_ = nullptr;
  TButtonSet visible_buttons_{nbFirst, nbPrior, nbNext, nbLast, nbInsert,
                              nbDelete, nbEdit, nbPost, nbCancel, nbRefresh};
  bool confirm_delete_ = true;
};

class TDBCtrlGrid : public TWinControl {
 public:
  explicit TDBCtrlGrid(TComponent* owner) : TWinControl(owner) {}
  TDataSource* DataSource() const { return data_source_; }
  void SetDataSource(TDataSource* source) { data_source_ = source; }
  int RowCount() const { return row_count_; }  // panels visible at once
  void SetRowCount(int v) { row_count_ = v; }

 private:
  TDataSource* data_source_ = nullptr;
  int row_count_ = 3;
};

// `TListBox`: a list of text items with one selected item (ItemIndex), as
// the filter dialogs use it. Users select by clicking an item and act on it
// by double-clicking. Multi-selection, owner drawing and columns are not
// modelled; a renderer draws the items from this model.
#pragma once

#include <string>

#include "platform/forms/controls.h"
#include "platform/rtl/classes.h"

class TListBox : public TWinControl {
 public:
  explicit TListBox(TComponent* owner);

  TStringList& Items() { return items_; }
  const TStringList& Items() const { return items_; }
  // -1 when nothing is selected; out of range raises EListError-like Exception.
  int ItemIndex() const { return item_index_; }
  void SetItemIndex(int index);
  bool Sorted() const { return items_.Sorted(); }
  void SetSorted(bool v) { items_.SetSorted(v); }
  // The selected item's text, or "" when nothing is selected.
  std::string SelectedText() const;

  // The user clicks item `index` (selects it, runs OnClick) or double-clicks
  // it (selects it, runs OnClick and OnDblClick); each one outermost event.
  void UserSelect(int index);
  void UserDblClick(int index);

  TNotifyEvent OnDblClick;

 private:
  TStringList items_;
  int item_index_ = -1;
};

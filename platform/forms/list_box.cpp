// The list box model: items, the selected index kept inside the list when
// items go away, and the user's click and double click as events.
#include "platform/forms/list_box.h"

#include "platform/forms/application.h"
#include "platform/rtl/exceptions.h"

TListBox::TListBox(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  // An item removed under the selection leaves the selection inside the list.
  items_.OnChange = [this] {
    if (item_index_ >= items_.Count()) item_index_ = -1;
  };
}

void TListBox::SetItemIndex(int index) {
  if (index < -1 || index >= items_.Count())
    throw EListError("Índice da lista fora dos limites (" + std::to_string(index) + ")");
  item_index_ = index;
}

std::string TListBox::SelectedText() const {
  return item_index_ >= 0 && item_index_ < items_.Count() ? items_[item_index_] : std::string();
}

void TListBox::UserSelect(int index) {
  if (!Showing()) return;
  InvokeEvent(this, [&] {
    SetItemIndex(index);
    if (OnClick) OnClick(this);
  });
}

void TListBox::UserDblClick(int index) {
  if (!Showing()) return;
  InvokeEvent(this, [&] {
    SetItemIndex(index);
    if (OnClick) OnClick(this);
    if (OnDblClick) OnDblClick(this);
  });
}

// TDBGrid: columns (default or the grid's own), the selected cell, the rows
// as shown, the cell editor and the user's clicks and keys.
#include "platform/forms/grids.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "platform/rtl/utf8.h"

// ---- Columns ------------------------------------------------------------------------

int TColumn::Index() const { return grid_->Columns().IndexOf(this); }

// Looked up by name on each call and not kept, so a column holds no field pointer that could
// outlive a closing of the data set.
TField* TColumn::Field() const {
  TDataSet* ds = grid_->DataSet();
  return ds && ds->Active() && !field_name_.empty() ? ds->FindField(field_name_) : nullptr;
}

std::string TColumn::TitleCaption() const {
  if (!title_.Caption().empty()) return title_.Caption();
  TField* field = Field();
  return field ? field->DisplayLabel() : field_name_;
}

int TColumn::Width() const {
  // -1 marks a width that was not set, so 0 is a real width. With no field to ask, the width is
  // 64.
  if (width_ >= 0) return width_;
  TField* field = Field();
  return field ? field->DisplayWidth() : 64;
}

TAlignment TColumn::Alignment() const {
  if (alignment_set_) return alignment_;
  TField* field = Field();
  return field ? field->Alignment() : taLeftJustify;
}

// Only the first Add on a default grid discards the automatic columns: with five of them, one Add
// leaves a Count of 1 and a second makes it 2. Pointers to the discarded columns become invalid.
TColumn* TDBGridColumns::Add() {
  if (state_ == csDefault) {
    items_.clear();
    state_ = csCustomized;
  }
  items_.push_back(std::make_unique<TColumn>(grid_));
  return items_.back().get();
}

// The state is kept: a customised grid stays empty, while a default one gets its columns back at
// the next data change.
void TDBGridColumns::Clear() { items_.clear(); }

// Switching to csCustomized keeps the present columns, which then stop following the fields.
void TDBGridColumns::SetState(TDBGridColumnsState v) {
  state_ = v;
  if (v == csDefault) RebuildDefault();
}

int TDBGridColumns::IndexOf(const TColumn* column) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[i].get() == column) return i;
  return -1;
}

void TDBGridColumns::RebuildDefault() {
  if (state_ != csDefault) return;
  std::vector<std::string> names;
  if (TDataSet* ds = grid_->DataSet(); ds && ds->Active())
    for (int i = 0; i < ds->FieldCount(); ++i)
      if (ds->Fields(i)->Visible()) names.push_back(ds->Fields(i)->FieldName());
  // When the names and their order are unchanged, the existing TColumn objects stay, and with them
  // their widths, titles and any pointers held to them. DataChanged calls this on every
  // notification, so rebuilding each time would lose those settings.
  bool same = names.size() == items_.size();
  for (size_t i = 0; same && i < names.size(); ++i) same = items_[i]->FieldName() == names[i];
  if (same) return;
  items_.clear();
  for (const std::string& name : names) {
    items_.push_back(std::make_unique<TColumn>(grid_));
    items_.back()->SetFieldName(name);
  }
}

// ---- TDBGrid -------------------------------------------------------------------------

TDBGrid::TDBGrid(TComponent* owner) : TWinControl(owner), columns_(this) {
  SetTabStop(true);
  options_ = {dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs,
              dgConfirmDelete, dgCancelOnExit};
  link_.OnDataChange = [this] { DataChanged(); };
  link_.OnUpdateData = [this] { UpdateCell(); };
}

TDBGrid::~TDBGrid() = default;

void TDBGrid::SetDataSource(TDataSource* source) {
  link_.SetDataSource(source);
  DataChanged();
}

void TDBGrid::DataChanged() {
  columns_.RebuildDefault();
  // Text still being typed is kept while the link counts as modified; otherwise a notification in
  // the middle of an edit would wipe it.
  if (!link_.IsModified()) {
    editor_modified_ = false;
    editor_text_.clear();
  }
  // With index 4 selected and three columns left, the selection becomes 2. With none left it is
  // stored as 0, which SelectedIndex reports as -1.
  if (selected_ >= columns_.Count()) selected_ = columns_.Count() > 0 ? columns_.Count() - 1 : 0;
}

int TDBGrid::SelectedIndex() const { return columns_.Count() == 0 ? -1 : selected_; }

void TDBGrid::SetSelectedIndex(int index) {
  if (index < 0 || index >= columns_.Count() || index == selected_) return;
  // Must come before selected_ changes, because UpdateCell writes to the selected column's field.
  // If the conversion throws, the selection stays put. OnColExit still sees the old column,
  // OnColEnter the new one.
  UpdateCell();
  if (OnColExit) OnColExit(this);
  selected_ = index;
  if (OnColEnter) OnColEnter(this);
}

TField* TDBGrid::SelectedField() const {
  int i = SelectedIndex();
  return i < 0 ? nullptr : columns_[i]->Field();
}

void TDBGrid::SelectNextColumn() {
  if (columns_.Count() == 0) return;
  SetSelectedIndex(selected_ + 1 < columns_.Count() ? selected_ + 1 : 0);
}

std::vector<std::string> TDBGrid::TitleCaptions() const {
  std::vector<std::string> titles;
  for (int i = 0; i < columns_.Count(); ++i)
    if (columns_[i]->Visible()) titles.push_back(columns_[i]->TitleCaption());
  return titles;
}

std::vector<std::vector<std::string>> TDBGrid::Rows(int first, int count) const {
  std::vector<std::vector<std::string>> rows;
  auto current_row = [&] {
    std::vector<std::string> row;
    for (int i = 0; i < columns_.Count(); ++i) {
      if (!columns_[i]->Visible()) continue;
      TField* field = columns_[i]->Field();
      // The typed text belongs to the selected cell of the record being edited; the other cells
      // show their fields' display text.
      if (i == selected_ && editor_modified_) row.push_back(editor_text_);
      else row.push_back(field ? field->DisplayText() : std::string());
    }
    return row;
  };
  TDataSet* ds = DataSet();
  if (!ds || !ds->Active()) return rows;
  if (ds->State() != dsBrowse) {  // only the record being edited can be read now
    rows.push_back(current_row());
    return rows;
  }
  WalkRecords(
      ds,
      [&](int) {
        rows.push_back(current_row());
        // Returning false stops the walk: with a count of 2, the first row gives 1 < 2 and goes
        // on, the second gives 2 < 2 and ends it. A negative count reads to the end.
        return count < 0 || static_cast<int>(rows.size()) < count;
      },
      first);
  return rows;
}

TColor TDBGrid::RowTextColor(int rec_no) const {
  TDataSet* ds = DataSet();
  if (!OnRowTextColor || !ds || !ds->Active()) return clWindowText;
  // The hook reads the fields as they stand, so the current record needs no repositioning; other
  // records go through ReadRecord below.
  if (rec_no == ds->RecNo()) return OnRowTextColor();
  // Fetching comes first so that the count checked next can include rec_no; a number beyond the
  // last record gets the default colour.
  ds->FetchRecords(rec_no);
  if (rec_no < 1 || rec_no > ds->FetchedRecordCount()) return clWindowText;
  TColor color = clWindowText;
  ds->ReadRecord(rec_no, [&] { color = OnRowTextColor(); });
  return color;
}

std::string TDBGrid::CellText() const {
  if (editor_modified_) return editor_text_;
  TField* field = SelectedField();
  return field ? field->DisplayText() : std::string();
}

// A true result also means that the column has a field, hence that the data set exists and is
// active. KeyPressDefault relies on this when it uses the data set without a null check.
bool TDBGrid::CanEditCell() const {
  int i = SelectedIndex();
  return i >= 0 && !read_only_ && options_.count(dgEditing) && !options_.count(dgRowSelect) &&
         !columns_[i]->ReadOnly() && columns_[i]->Field();
}

void TDBGrid::UpdateCell() {
  if (!editor_modified_) return;
  TField* field = SelectedField();
  // A copy, since SetText can set off DataChanged, which may clear editor_text_ while it is being
  // read.
  std::string text = editor_text_;
  if (field) field->SetText(text);  // a conversion error keeps the editor's text
  editor_modified_ = false;
  editor_text_.clear();
}

void TDBGrid::UserTitleClick(int column_index) {
  if (column_index < 0 || column_index >= columns_.Count()) return;
  TColumn* column = columns_[column_index];
  InvokeEvent(this, [this, column] {
    if (OnTitleClick) OnTitleClick(column);
  });
}

void TDBGrid::UserDblClick() {
  InvokeEvent(this, [this] {
    if (OnDblClick) OnDblClick(this);
  });
}

void TDBGrid::UserCellClick(int rec_no, int column_index) {
  InvokeEvent(this, [this, rec_no, column_index] {
    if (TForm* form = ParentForm(); form && form->Visible() && CanFocus()) SetFocus();
    TDataSet* ds = DataSet();
    if (ds && ds->Active() && rec_no > 0 && rec_no != ds->RecNo()) {
      // The text must be written before the record changes, or it would go into the record clicked
      // on instead of the one it was typed for.
      UpdateCell();
      ds->SetRecNo(rec_no);
    }
    SetSelectedIndex(column_index);
    // Takes the column actually selected: a column_index out of range leaves the selection alone,
    // and the event names the old column.
    if (OnCellClick && SelectedIndex() >= 0) OnCellClick(columns_[SelectedIndex()]);
  });
}

// Claiming Enter keeps TForm::DialogKey from clicking the default button, so the key reaches the
// OnKeyDown handlers. Esc is not claimed, so a cancel button that can take focus gets it before
// the grid.
bool TDBGrid::WantsKey(WORD key) const {
  return key == VK_RETURN || (key == VK_TAB && options_.count(dgTabs));
}

void TDBGrid::KeyDownDefault(WORD& key, TShiftState shift) {
  TDataSet* ds = DataSet();
  switch (key) {
    case VK_TAB:
      // Shift+Tab stops at the first column, while Tab wraps from the last one to the first.
      if (shift.Contains(ssShift)) SetSelectedIndex(std::max(selected_ - 1, 0));
      else SelectNextColumn();
      key = 0;
      return;
    case VK_LEFT:
      if (!editor_modified_) SetSelectedIndex(std::max(selected_ - 1, 0));
      return;
    case VK_RIGHT:
      // With no columns this asks for index -1, which SetSelectedIndex ignores. While text is
      // being typed, the arrows do not leave the cell.
      if (!editor_modified_) SetSelectedIndex(std::min(selected_ + 1, columns_.Count() - 1));
      return;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
      if (!ds || !ds->Active()) return;
      // Writes the typed text while its record is still current; if the conversion throws, the
      // record does not move.
      UpdateCell();
      if (key == VK_UP || key == VK_PRIOR) ds->Prior();
      else if (key == VK_DOWN || key == VK_NEXT) ds->Next();
      else if (key == VK_HOME) ds->First();
      else ds->Last();
      key = 0;
      return;
    case VK_ESCAPE:
      // Esc works in two steps: the first drops the typed text, the next cancels the record's
      // edit.
      if (editor_modified_) {
        editor_modified_ = false;
        editor_text_.clear();
        link_.Reset();
      } else if (ds && ds->Active() && ds->State() != dsBrowse) {
        ds->Cancel();
      }
      key = 0;
      return;
    default: return;
  }
}

void TDBGrid::KeyPressDefault(char32_t& key) {
  // Accepts backspace and anything from the space upwards except 0x7F, so the '\r' of an Enter
  // never becomes cell text.
  bool edits = key == 0x08 || (key >= 0x20 && key != 0x7F);
  if (!edits || !CanEditCell()) return;
  TDataSet* ds = DataSet();
  if (ds->State() == dsBrowse && link_.DataSource()->AutoEdit() && ds->CanModify()) ds->Edit();
  if (ds->State() != dsEdit && ds->State() != dsInsert) {
    key = 0;  // the data set may not change: the key is refused
    return;
  }
  // The first key decides how editing starts: on a cell holding "abc", typing x gives "x", while
  // backspace gives "ab". It starts from the field's Text, not its display text.
  if (!editor_modified_) {
    TField* field = SelectedField();
    editor_text_ = field ? field->Text() : std::string();
    if (key != 0x08) editor_text_.clear();  // typing replaces the selected cell
  }
  if (key == 0x08) {
    size_t n = utf8::Count(editor_text_);
    // Cuts a whole character, not a byte: "né" is three bytes but two characters, so the cut falls
    // at offset 1 and leaves "n".
    if (n > 0) editor_text_ = editor_text_.substr(0, utf8::ByteOffset(editor_text_, n - 1));
  } else {
    utf8::Append(editor_text_, key);
  }
  editor_modified_ = true;
  link_.Modified();
}

void TDBGrid::DoExit() {
  // Runs before the exit event: if the text does not convert, the exception leaves through
  // TForm::SetActiveControl and the focus stays on the grid.
  UpdateCell();
  TWinControl::DoExit();
}

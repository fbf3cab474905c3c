// The DevExpress-style grid: columns attached to views, visible-column order,
// rows and footer summaries read from the data set, and the user's clicks.
#include "platform/forms/cx_grid.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/field_link.h"
#include "platform/rtl/sysutils.h"

// ---- Columns ------------------------------------------------------------------------

TcxCustomGridColumn::~TcxCustomGridColumn() {
  // Detach drops the view's pointers to this column. When the view was destroyed first, it has
  // already cleared view_ and there is nothing to undo.
  if (view_) view_->Detach(this);
}

int TcxCustomGridColumn::Index() const {
  if (!view_) return -1;
  const auto& list = view_->columns_;
  // While view_ is set the column is in the list, so the search finds it.
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TcxCustomGridColumn::SetIndex(int index) {
  if (!view_) return;
  auto& list = view_->columns_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // The limit is taken after the removal: with four columns, three remain, so 9 becomes 3 (last
  // place) and -1 becomes 0.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

std::string TcxCustomGridColumn::Caption() const {
  // The flag, not the text, decides, so a caption set to an empty string stays empty.
  if (caption_set_) return caption_;
  TField* field = Field();
  return field ? field->DisplayLabel() : binding_.FieldName;
}

TField* TcxCustomGridColumn::Field() const {
  TDataSet* ds = view_ ? view_->DataController().DataSet() : nullptr;
  // Looked up afresh on each call, so no field pointer is kept across a close and reopen of the
  // data set. Callers must expect null: a detached column, a closed data set or an unbound column
  // all give it.
  return ds && ds->Active() && !binding_.FieldName.empty() ? ds->FindField(binding_.FieldName)
                                                           : nullptr;
}

// ---- Data controller and summaries --------------------------------------------------------

int TcxGridDBDataController::RecordCount() const {
  TDataSet* ds = DataSet();
  return ds && ds->Active() ? ds->RecordCount() : 0;
}

int TcxGridDBDataController::FocusedRecordIndex() const {
  TDataSet* ds = DataSet();
  // RecNo counts from 1 and the grid from 0, so record 1 is index 0.
  return ds && ds->Active() ? ds->RecNo() - 1 : -1;
}

void TcxGridDBDataController::SetFocusedRecordIndex(int index) {
  TDataSet* ds = DataSet();
  if (!ds || !ds->Active() || index < 0) return;
  // The record may not have been fetched yet, so enough records are asked for first. An index past
  // the last record then fails the next test and the current record stays.
  ds->FetchRecords(index + 1);
  if (index < ds->FetchedRecordCount()) ds->SetRecNo(index + 1);
}

double TcxGridSummaryItem::Value() const {
  TDataSet* ds = view_->DataController().DataSet();
  if (!ds || !ds->Active()) return 0;
  // Counts records, null values included, and needs no column; the other kinds skip nulls and give
  // 0 without a field.
  if (kind_ == skCount) return ds->RecordCount();
  TField* field = column_ ? column_->Field() : nullptr;
  if (!field) return 0;
  double total = 0, low = 0, high = 0;
  int count = 0;
  // One walk gathers what the other kinds need. Values 10, null and 4 give total 14, low 4, high
  // 10 and count 2, so the average is 7.
  WalkRecords(ds, [&](int) {
    if (field->IsNull()) return true;
    double v = field->AsFloat();
    total += v;
    // The first non-null value replaces the starting 0; otherwise a column of positive values
    // would have a minimum of 0.
    low = count == 0 ? v : std::min(low, v);
    high = count == 0 ? v : std::max(high, v);
    ++count;
    return true;
  });
  switch (kind_) {
    case skSum: return total;
    case skMin: return low;
    case skMax: return high;
    case skAverage: return count ? total / count : 0;
    default: return 0;
  }
}

std::string TcxGridSummaryItem::Text() const {
  // The literal text runs up to the first character of the number mask.
  size_t mask_at = format_.find_first_of("#0,.");
  // "Total:,0" splits at index 6 into "Total:" and ",0". With no mask character the whole format
  // is the prefix and the mask is "0". The literal part therefore cannot contain any of the four
  // mask characters.
  std::string prefix = format_.substr(0, mask_at);
  std::string mask = mask_at == std::string::npos ? std::string("0") : format_.substr(mask_at);
  return prefix + FormatFloat(mask, Value());
}

// ---- Views ----------------------------------------------------------------------------------

TcxGridTableView::~TcxGridTableView() {
  // Columns can outlive the view. Clearing their pointer keeps their destructors from calling
  // Detach on a view that is gone.
  for (TcxCustomGridColumn* c : columns_) c->view_ = nullptr;
}

void TcxGridTableView::Attach(TcxCustomGridColumn* column) {
  column->view_ = this;
  columns_.push_back(column);
}

void TcxGridTableView::Detach(TcxCustomGridColumn* column) {
  columns_.erase(std::remove(columns_.begin(), columns_.end(), column), columns_.end());
  // The focus and the footer items also point at the column and must go with it. Pointers that
  // AddFooterSummary returned for this column end here.
  if (focused_column_ == column) focused_column_ = nullptr;
  auto& footer = controller_.FooterSummaryItems();
  footer.erase(std::remove_if(footer.begin(), footer.end(),
                              [column](const auto& item) { return item->Column() == column; }),
               footer.end());
}

TcxCustomGridColumn* TcxGridTableView::GetColumnByFieldName(const std::string& name) const {
  // The comparison ignores case, and the first match in column order wins.
  for (TcxCustomGridColumn* c : columns_)
    if (SameText(c->DataBinding().FieldName, name)) return c;
  return nullptr;
}

std::vector<TcxCustomGridColumn*> TcxGridTableView::VisibleColumns() const {
  std::vector<TcxCustomGridColumn*> list;
  for (TcxCustomGridColumn* c : columns_)
    if (c->Visible()) list.push_back(c);
  return list;
}

std::vector<std::string> TcxGridTableView::Captions() const {
  std::vector<std::string> captions;
  for (TcxCustomGridColumn* c : VisibleColumns()) captions.push_back(c->Caption());
  return captions;
}

std::vector<std::vector<std::string>> TcxGridTableView::Rows(int first, int count) const {
  std::vector<std::vector<std::string>> rows;
  // Taken once, so every row has its cells in the same order, the one Captions also uses.
  auto columns = VisibleColumns();
  auto row_of = [&] {
    std::vector<std::string> row;
    for (TcxCustomGridColumn* c : columns) {
      TField* field = c->Field();
      // A column without a field still gets an empty cell, which keeps row[i] in line with the
      // i-th visible column.
      row.push_back(field ? field->DisplayText() : std::string());
    }
    return row;
  };
  TDataSet* ds = controller_.DataSet();
  if (!ds || !ds->Active()) return rows;
  // During an edit or insert no records are walked: the result is one row with the fields' present
  // contents, whatever first and count say.
  if (ds->State() != dsBrowse) {
    rows.push_back(row_of());
    return rows;
  }
  WalkRecords(
      ds,
      [&](int) {
        rows.push_back(row_of());
        // Returning false ends the walk. With count 2 it stops after the second row; a negative
        // count reads to the end.
        return count < 0 || static_cast<int>(rows.size()) < count;
      },
      first);
  return rows;
}

TcxGridSummaryItem* TcxGridTableView::AddFooterSummary(TcxCustomGridColumn* column,
                                                       TcxSummaryKind kind,
                                                       const std::string& format) {
  auto& footer = controller_.FooterSummaryItems();
  // The controller owns the item. It is held by pointer, so the returned address stays valid when
  // more summaries are added.
  footer.push_back(std::make_unique<TcxGridSummaryItem>(this, column, kind, format));
  return footer.back().get();
}

void TcxGridTableView::ApplyBestFit() {
  auto columns = VisibleColumns();
  auto rows = Rows();
  for (size_t i = 0; i < columns.size(); ++i) {
    int longest = Length(columns[i]->Caption());
    for (const auto& row : rows) longest = std::max(longest, Length(row[i]));
    // A longest text of 10 characters gives 10 * 7 + 8 = 78; a column with no text at all gets 8.
    columns[i]->SetWidth(longest * 7 + 8);
  }
}

TcxCellStyle TcxGridTableView::CellStyle(TcxCustomGridColumn* column, int record_index) const {
  TcxCellStyle style;
  bool selected = record_index == controller_.FocusedRecordIndex();
  if (selected) {
    style.TextColor = clHighlightText;
    style.Color = clHighlight;
  }
  if (!OnCustomDrawCell) return style;
  TDataSet* ds = controller_.DataSet();
  if (!ds || !ds->Active()) return style;
  // The hook's signature takes a non-const view, though this method is const.
  auto* self = const_cast<TcxGridTableView*>(this);
  bool done = false;
  // The hook reads the record's fields: they read that record for the call.
  if (ds->State() != dsBrowse || record_index == controller_.FocusedRecordIndex()) {
    OnCustomDrawCell(self, column, record_index, selected, style, done);
    return style;
  }
  if (record_index < 0) return style;
  // Another record than the current one: it is fetched if needed and read under its 1-based
  // number, so index 4 is record 5. An index past the end returns the style without calling the
  // hook.
  ds->FetchRecords(record_index + 1);
  if (record_index >= ds->FetchedRecordCount()) return style;
  ds->ReadRecord(record_index + 1,
                 [&] { OnCustomDrawCell(self, column, record_index, selected, style, done); });
  return style;
}

void TcxGridTableView::UserHeaderClick(TcxCustomGridColumn* column) {
  InvokeEvent(this, [this, column] {
    // Set before the hook runs, so the hook already sees the clicked column as focused, while
    // SortOrder still has its old value.
    focused_column_ = column;
    if (OnColumnHeaderClick) OnColumnHeaderClick(this, column);
    if (!column->Options().Sorting) return;
    // Worked out before the loop clears all orders; afterwards it would always come out ascending.
    // Repeated clicks go none, ascending, descending, ascending. Clearing the rest leaves one
    // sorted column at a time.
    TcxDataSortOrder next = column->SortOrder() == soAscending ? soDescending : soAscending;
    for (TcxCustomGridColumn* c : columns_) c->SetSortOrder(soNone);
    column->SetSortOrder(next);
  });
}

void TcxGridTableView::UserDblClick() {
  InvokeEvent(this, [this] {
    if (OnDblClick) OnDblClick(this);
  });
}

void TcxGridTableView::UserCellClick(int record_index, TcxCustomGridColumn* column) {
  InvokeEvent(this, [this, record_index, column] {
    // The move may be refused, so the index is compared before and after, and the event fires only
    // when the record really changed.
    int before = controller_.FocusedRecordIndex();
    controller_.SetFocusedRecordIndex(record_index);
    if (column && column->Options().Focusing) focused_column_ = column;
    if (before != controller_.FocusedRecordIndex() && OnFocusedRecordChanged)
      OnFocusedRecordChanged(this);
    if (!column || column->Properties().Editor != ceCheckBox) return;
    TField* field = column->Field();
    TDataSet* ds = controller_.DataSet();
    // The field test comes first: a field exists only with an open data set, so ds is not null
    // when CanModify is asked.
    if (!field || !options_data_.Editing || !column->Options().Editing || !ds->CanModify()) return;
    const auto& p = column->Properties();
    // Any text other than ValueChecked counts as unchecked, so the first click on a null or
    // unknown value writes ValueChecked.
    bool checked = field->Text() == p.ValueChecked;
    // The data set has to be in edit state before the field is written; Post then stores the
    // record at once.
    ds->Edit();
    field->SetText(checked ? p.ValueUnchecked : p.ValueChecked);
    ds->Post();
  });
}

TcxGridBand* TcxGridDBBandedTableView::AddBand(const std::string& caption) {
  // Bands are held by pointer, so the returned one stays valid as more are added. A column's
  // BandIndex is the band's place in this list.
  bands_.push_back(std::make_unique<TcxGridBand>());
  bands_.back()->Caption = caption;
  return bands_.back().get();
}

std::vector<TcxCustomGridColumn*> TcxGridDBBandedTableView::VisibleColumns() const {
  std::vector<TcxCustomGridColumn*> list;
  for (int b = 0; b < BandCount(); ++b) {
    if (!bands_[b]->Visible) continue;
    std::vector<TcxGridDBBandedColumn*> in_band;
    for (int i = 0; i < ColumnCount(); ++i) {
      auto* c = dynamic_cast<TcxGridDBBandedColumn*>(Columns(i));
      // A column whose BandIndex names a hidden band or no band at all is left out, even if it is
      // itself visible.
      if (c && c->Visible() && c->Position().BandIndex == b) in_band.push_back(c);
    }
    // Row counts before column: (row 1, col 0) comes after (row 0, col 1). Columns with equal
    // positions keep their order in the view.
    std::stable_sort(in_band.begin(), in_band.end(), [](auto* x, auto* y) {
      if (x->Position().RowIndex != y->Position().RowIndex)
        return x->Position().RowIndex < y->Position().RowIndex;
      return x->Position().ColIndex < y->Position().ColIndex;
    });
    list.insert(list.end(), in_band.begin(), in_band.end());
  }
  return list;
}

// ---- TcxGrid -----------------------------------------------------------------------------

TcxGrid::TcxGrid(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }

TcxGridLevel* TcxGrid::AddLevel(TcxGridTableView* view) {
  levels_.push_back(std::make_unique<TcxGridLevel>());
  // The level only points at the view and does not own it.
  levels_.back()->SetGridView(view);
  return levels_.back().get();
}

TcxGridTableView* TcxGrid::FocusedView() const {
  return levels_.empty() ? nullptr : levels_.front()->GridView();
}

void TcxGrid::KeyDownDefault(WORD& key, TShiftState shift) {
  TcxGridTableView* view = FocusedView();
  TDataSet* ds = view ? view->DataController().DataSet() : nullptr;
  // Without an open data set the key is left as it was.
  if (!ds || !ds->Active()) return;
  if (key == VK_DOWN) ds->Next();
  else if (key == VK_UP) ds->Prior();
  else if (key == VK_HOME && shift.Contains(ssCtrl)) ds->First();
  else if (key == VK_END && shift.Contains(ssCtrl)) ds->Last();
  else return;
  // Zero marks the key as used. Keys not handled above, including Home and End without Ctrl,
  // return earlier with their value intact.
  key = 0;
}

// Table model over a grid's data set (grid_model.h).
#include "platform/qtforms/grid_model.h"

#include <QBrush>
#include <QColor>

#include <algorithm>

#include "platform/db/dataset.h"
#include "platform/forms/cx_grid.h"
#include "platform/forms/grids.h"

namespace qtforms {
namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

Qt::Alignment AlignmentOf(TAlignment a) {
  switch (a) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter: return Qt::AlignCenter;
    case taLeftJustify: break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

// A colour of the model (0x00BBGGRR); system colours give none.
QVariant ColorOf(TColor c) {
  if (c < 0) return {};
  // Red sits in the low byte, so 0x00FF8000 comes out as red 0, green 128, blue 255.
  return QBrush(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
}

}  // namespace

// Only notes what happened; no signal goes to the view from here. Refresh acts on reset_ and
// row_changed_ at the next sync, so many events between two syncs cost one reset or one repaint. A
// scroll sets neither flag but still marks the footer as changed, while deUpdateRecord returns
// before touching anything.
void GridModel::Link::DataEvent(TDataEvent event, TField*) {
  switch (event) {
    case deFieldChange:
    case deRecordChange: model_->row_changed_ = true; break;
    case deDataSetScroll: break;  // the view follows the current record at sync
    case deUpdateRecord: return;
    default: model_->reset_ = true; break;
  }
  model_->footer_dirty_ = true;
}

GridModel::GridModel(TDBGrid* grid) : grid_(grid), link_(this) { ReadColumns(); }
GridModel::GridModel(TcxGridTableView* view) : view_(view), link_(this) { ReadColumns(); }
GridModel::~GridModel() = default;

// With both pointers null, Source and DataSet return nullptr, so later reads from the view find no
// rows, columns or cells. The begin/end pair makes the view drop its indexes along with them.
void GridModel::Detach() {
  beginResetModel();
  link_.SetDataSource(nullptr);
  grid_ = nullptr;
  view_ = nullptr;
  columns_.clear();
  fetched_ = 0;
  endResetModel();
}

TDataSource* GridModel::Source() const {
  if (grid_) return grid_->DataSource();
  return view_ ? view_->DataController().DataSource() : nullptr;
}

TDataSet* GridModel::DataSet() const {
  TDataSource* s = Source();
  TDataSet* ds = s ? s->DataSet() : nullptr;
  // A closed data set counts as none, so callers need to test just this one pointer.
  return ds && ds->Active() ? ds : nullptr;
}

// The rows read so far: the data set reads on as the view asks for more.
int GridModel::Total() const {
  TDataSet* ds = DataSet();
  if (!ds) return 0;
  // A record being inserted is not among the fetched ones but has a row of its own: 10 fetched
  // records show as 11 rows during an insert.
  return ds->FetchedRecordCount() + (ds->State() == dsInsert ? 1 : 0);
}

void GridModel::ReadUpTo(int rows) const {
  TDataSet* ds = DataSet();
  if (!ds || ds->AllRecordsFetched()) return;
  try {
    ds->FetchRecords(rows);
  } catch (const std::exception&) {
    // an error reading on ends the rows; the data set stays with those read
  }
}

// Maps sections to model columns, leaving hidden ones out: with column 1 of three hidden, a grid
// gives {0, 2}, so section 1 is column 2.
void GridModel::ReadColumns() {
  columns_.clear();
  if (grid_) {
    for (int i = 0; i < grid_->Columns().Count(); ++i)
      if (grid_->Columns()[i]->Visible()) columns_.push_back(i);
  } else if (view_) {
    for (TcxCustomGridColumn* c : view_->VisibleColumns()) columns_.push_back(c->Index());
  }
}

int GridModel::ColumnAt(int section) const {
  if (section < 0 || section >= static_cast<int>(columns_.size())) return -1;
  // The grid may have dropped its columns since (a data set closing): none then.
  int column = columns_[section];
  int count = grid_ ? grid_->Columns().Count() : view_ ? view_->ColumnCount() : 0;
  // columns_ is renewed only by Refresh, so an index in it can be past the end until then; callers
  // take -1 as nothing to show.
  return column < count ? column : -1;
}

TcxCustomGridColumn* GridModel::CxColumnAt(int section) const {
  int i = ColumnAt(section);
  return view_ && i >= 0 && i < view_->ColumnCount() ? view_->Columns(i) : nullptr;
}

int GridModel::SectionOf(int column_index) const {
  for (size_t s = 0; s < columns_.size(); ++s)
    if (columns_[s] == column_index) return static_cast<int>(s);
  return -1;
}

bool GridModel::TakeFooterDirty() {
  bool dirty = footer_dirty_;
  footer_dirty_ = false;
  return dirty;
}

// Reports the rows announced to the view, not Total: Qt requires the count to change only inside a
// begin/end pair. A valid parent has no children, since this is a table and not a tree.
int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : fetched_; }

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

bool GridModel::canFetchMore(const QModelIndex& parent) const {
  if (parent.isValid()) return false;
  TDataSet* ds = DataSet();
  // Can be true when the data set turns out to hold nothing further; fetchMore then inserts no
  // rows.
  return fetched_ < Total() || (ds && !ds->AllRecordsFetched());
}

void GridModel::fetchMore(const QModelIndex& parent) {
  if (parent.isValid()) return;
  // Reads first, then announces what really came: with 256 rows shown and 300 records in all, it
  // asks for 512, n is 44 and rows 256 to 299 are inserted.
  ReadUpTo(fetched_ + kChunk);
  int n = std::min(Total() - fetched_, kChunk);
  if (n <= 0) return;
  beginInsertRows(QModelIndex(), fetched_, fetched_ + n - 1);
  fetched_ += n;
  endInsertRows();
}

void GridModel::EnsureFetched(int row) {
  // Rounds up to whole chunks: row 300 asks for 512 rows, row 255 for 256.
  ReadUpTo((row / kChunk + 1) * kChunk);
  int total = Total();
  if (row < fetched_ || row >= total) return;
  int upto = std::min(total, (row / kChunk + 1) * kChunk);
  beginInsertRows(QModelIndex(), fetched_, upto - 1);
  fetched_ = upto;
  endInsertRows();
}

bool GridModel::Refresh() {
  // The grid may have been given another data source since the last sync; the link must move to it
  // or its events would be missed.
  if (link_.DataSource() != Source()) {
    link_.SetDataSource(Source());
    reset_ = true;
  }
  std::vector<int> before = columns_;
  ReadColumns();
  if (before != columns_) reset_ = true;
  if (reset_) {
    reset_ = false;
    row_changed_ = false;
    beginResetModel();
    // Keeps as many rows as the view had, and at least one chunk, so a reset does not shorten a
    // list already scrolled down. With 512 shown and 400 records left, fetched_ becomes 400.
    ReadUpTo(std::max(fetched_, kChunk));
    fetched_ = std::min(Total(), std::max(fetched_, kChunk));
    endResetModel();
    return true;
  }
  if (row_changed_) {
    row_changed_ = false;
    // RecNo counts from 1 and rows from 0. A record the view has not been given yet needs no
    // repaint, and index() needs at least one column.
    if (TDataSet* ds = DataSet(); ds && ds->RecNo() > 0 && ds->RecNo() - 1 < fetched_ &&
                                  !columns_.empty())
      emit dataChanged(index(ds->RecNo() - 1, 0),
                       index(ds->RecNo() - 1, static_cast<int>(columns_.size()) - 1));
  }
  return false;
}

std::string GridModel::CellText(int row, int section, bool* checked) const {
  TDataSet* ds = DataSet();
  int column = ColumnAt(section);
  if (!ds || column < 0) return {};
  TField* field = nullptr;
  const TcxColumnProperties* props = nullptr;
  if (grid_) {
    field = grid_->Columns()[column]->Field();
  } else {
    TcxCustomGridColumn* c = view_->Columns(column);
    field = c->Field();
    if (c->Properties().Editor == ceCheckBox) props = &c->Properties();
  }
  if (!field) return {};
  // The current row is read straight from the field, so it shows the record's unsaved values;
  // other rows go through ReadRecord.
  int cur = ds->RecNo() - 1;
  std::string text;
  auto read = [&] {
    text = field->DisplayText();
    if (props && checked) *checked = field->Text() == props->ValueChecked;
  };
  if (row == cur) {
    // The current row shows what is being typed into the grid's cell.
    if (grid_ && column == grid_->SelectedIndex() && grid_->EditorModified()) return grid_->CellText();
    read();
    return text;
  }
  int rec_no = row + 1;
  // The new record takes a row but no record number. With it at row 2, row 1 is record 2 and row 3
  // is record 3, not 4.
  if (ds->State() == dsInsert && row > cur) rec_no = row;  // rows after the new one
  if (rec_no < 1 || rec_no > ds->FetchedRecordCount()) return {};
  ds->ReadRecord(rec_no, read);
  return text;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  try {
    switch (role) {
      case Qt::DisplayRole: {
        bool checked = false;
        std::string text = CellText(index.row(), index.column(), &checked);
        // A check box column shows no text; its state is given under CheckStateRole instead.
        if (TcxCustomGridColumn* c = CxColumnAt(index.column());
            c && c->Properties().Editor == ceCheckBox)
          return {};
        return Q(text);
      }
      case Qt::CheckStateRole: {
        TcxCustomGridColumn* c = CxColumnAt(index.column());
        if (!c || c->Properties().Editor != ceCheckBox) return {};
        bool checked = false;
        CellText(index.row(), index.column(), &checked);
        return checked ? Qt::Checked : Qt::Unchecked;
      }
      case Qt::TextAlignmentRole: {
        int column = ColumnAt(index.column());
        if (grid_ && column >= 0) return int(AlignmentOf(grid_->Columns()[column]->Alignment()));
        if (TcxCustomGridColumn* c = CxColumnAt(index.column()); c && c->Field())
          return int(AlignmentOf(c->Field()->Alignment()));
        return {};
      }
      case Qt::ForegroundRole:
      case Qt::BackgroundRole: {
        if (grid_) {
          // During an insert the rows below the new one no longer match record numbers, so no row
          // is coloured until it ends. The grid colours text only, and by a number counted from 1.
          if (role != Qt::ForegroundRole || !grid_->OnRowTextColor || !DataSet() ||
              DataSet()->State() == dsInsert)
            return {};
          return ColorOf(grid_->RowTextColor(index.row() + 1));
        }
        TcxCustomGridColumn* c = CxColumnAt(index.column());
        if (!c || !view_->OnCustomDrawCell || !DataSet()) return {};
        int record = index.row();
        if (DataSet()->State() == dsInsert) return {};
        // Unlike RowTextColor above, this takes the row counted from 0.
        TcxCellStyle style = view_->CellStyle(c, record);
        return ColorOf(role == Qt::ForegroundRole ? style.TextColor : style.Color);
      }
      default: return {};
    }
  } catch (const std::exception&) {
    return {};  // a field that cannot be read shows empty
  }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) {
    if (role == Qt::DisplayRole) {
      TDataSet* ds = DataSet();
      // For the vertical header the section is a row: record 5 puts the mark at section 4.
      return ds && ds->RecNo() - 1 == section ? QStringLiteral("▶") : QString();
    }
    return {};
  }
  int column = ColumnAt(section);
  if (column < 0) return {};
  if (role == Qt::DisplayRole) {
    if (grid_) return Q(grid_->Columns()[column]->TitleCaption());
    return Q(view_->Columns(column)->Caption());
  }
  if (role == Qt::TextAlignmentRole) {
    if (grid_) return int(AlignmentOf(grid_->Columns()[column]->Title().Alignment()));
    return int(AlignmentOf(view_->Columns(column)->HeaderAlignmentHorz()));
  }
  return {};
}

}  // namespace qtforms

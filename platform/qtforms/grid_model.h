// The rows of a data set as a Qt table model, for the DB grid and the grid
// views: rows are handed to the view a screenful at a time as it scrolls
// (canFetchMore / fetchMore), each cell read where it is stored without
// moving the current record, so painting fires no event of the data set.
#pragma once

#include <QAbstractTableModel>

#include <string>
#include <vector>

#include "platform/db/data_source.h"

class TDBGrid;
class TcxGridTableView;
class TcxCustomGridColumn;
class TField;

namespace qtforms {

class GridModel : public QAbstractTableModel {
 public:
  explicit GridModel(TDBGrid* grid);
  explicit GridModel(TcxGridTableView* view);
  ~GridModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

  // Follows the model: resets after the data set changed, repaints the
  // current row after a record change. True when the rows were reset.
  bool Refresh();
  // Makes row `row` (0-based) available to the view.
  void EnsureFetched(int row);
  // The model column (index into the grid's Columns or the view's columns)
  // shown at `section`.
  int ColumnAt(int section) const;
  TcxCustomGridColumn* CxColumnAt(int section) const;
  int SectionOf(int column_index) const;
  TDataSet* DataSet() const;
  // The grid or view goes: no rows and no columns, nothing of it read again
  // (the view's delayed reads may still come before the view is deleted).
  void Detach();
  // The data set changed since the footer was last read.
  bool TakeFooterDirty();

  static constexpr int kChunk = 256;

 private:
  class Link : public TDataLink {
   public:
    explicit Link(GridModel* model) : model_(model) {}
    void DataEvent(TDataEvent event, TField* field) override;

   private:
    GridModel* model_;
  };
  TDataSource* Source() const;
  int Total() const;
  void ReadUpTo(int rows) const;
  void ReadColumns();
  std::string CellText(int row, int section, bool* checked) const;

  TDBGrid* grid_ = nullptr;
  TcxGridTableView* view_ = nullptr;
  Link link_;
  std::vector<int> columns_;  // model column index of each section
  int fetched_ = 0;
  bool reset_ = true;
  bool row_changed_ = false;
  bool footer_dirty_ = true;
};

}  // namespace qtforms

// The band captions of a cx banded view: a row of headers above the column
// titles, each band as wide as its visible columns, scrolled with them.
#pragma once

#include <QStandardItemModel>
#include <QWidget>

#include <string>
#include <vector>

class QHeaderView;
class QTableView;
class TcxGridDBBandedTableView;

namespace qtforms {

class GridModel;

class BandHeader : public QWidget {
 public:
  BandHeader(QTableView* table, GridModel* model, TcxGridDBBandedTableView* view, QWidget* parent);
  // Re-reads the bands and the widths of the table's columns.
  void Refresh();
  QHeaderView* Header() const { return header_; }

 private:
  QTableView* table_;
  GridModel* model_;
  TcxGridDBBandedTableView* view_;
  QHeaderView* header_;
  QStandardItemModel bands_;
  std::vector<std::string> shown_;  // captions last shown
};

}  // namespace qtforms

// The DevExpress-style grid: `TcxGrid` holds levels, each showing one view.
// Views (`TcxGridDBTableView`, `TcxGridDBBandedTableView`) and their columns
// are components owned by the form, as the form's own names reach them. A
// view reads its rows from DataController.DataSource; its focused record is
// the data set's current record. It offers the visible columns in the order
// they show (band by band in a banded view), the rows as shown, footer
// summaries (count and sum), a header-click hook that keeps each column's
// SortOrder (rows keep the data set's order: re-ordering is the query's job),
// check-box columns that the user toggles, and a cell-style hook for custom
// drawing. Nothing is drawn here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/forms/controls.h"
#include "platform/forms/graphics.h"

class TcxGridTableView;

enum TcxDataSortOrder { soNone, soAscending, soDescending };
enum TcxSummaryKind { skNone, skSum, skMin, skMax, skCount, skAverage };
enum TcxColumnEditor { ceText, ceCheckBox };

struct TcxGridColumnOptions {
  bool Editing = true;
  bool Focusing = true;
  bool Sorting = true;
};

struct TcxGridItemDBDataBinding {
  std::string FieldName;
};

// A column editor's properties: a check box stores ValueChecked / ValueUnchecked.
struct TcxColumnProperties {
  TcxColumnEditor Editor = ceText;
  std::string ValueChecked = "True";
  std::string ValueUnchecked = "False";
};

class TcxCustomGridColumn : public TComponent {
 public:
  explicit TcxCustomGridColumn(TComponent* owner) : TComponent(owner) {}
  ~TcxCustomGridColumn() override;

  TcxGridTableView* GridView() const { return view_; }
  int Index() const;  // position in the view's columns
  void SetIndex(int index);
  std::string Caption() const;  // the field's DisplayLabel when not set
  void SetCaption(const std::string& v) { caption_ = v; caption_set_ = true; }
  int Width() const { return width_; }
  void SetWidth(int v) { width_ = v; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  TAlignment HeaderAlignmentHorz() const { return header_alignment_; }
  void SetHeaderAlignmentHorz(TAlignment v) { header_alignment_ = v; }
  TcxDataSortOrder SortOrder() const { return sort_order_; }
  void SetSortOrder(TcxDataSortOrder v) { sort_order_ = v; }
  TcxGridColumnOptions& Options() { return options_; }
  const TcxGridColumnOptions& Options() const { return options_; }
  TcxColumnProperties& Properties() { return properties_; }
  const TcxColumnProperties& Properties() const { return properties_; }
  TcxGridItemDBDataBinding& DataBinding() { return binding_; }
  const TcxGridItemDBDataBinding& DataBinding() const { return binding_; }
  TField* Field() const;

 private:
  friend class TcxGridTableView;
  TcxGridTableView* view_ = nullptr;
  std::string caption_;
  bool caption_set_ = false;
  int width_ = 64;
  bool visible_ = true;
  TAlignment header_alignment_ = taLeftJustify;
  TcxDataSortOrder sort_order_ = soNone;
  TcxGridColumnOptions options_;
  TcxColumnProperties properties_;
  TcxGridItemDBDataBinding binding_;
};

class TcxGridColumn : public TcxCustomGridColumn {
 public:
  using TcxCustomGridColumn::TcxCustomGridColumn;
};
class TcxGridDBColumn : public TcxGridColumn {
 public:
  using TcxGridColumn::TcxGridColumn;
};

struct TcxGridBandedColumnPosition {
  int BandIndex = 0;
  int ColIndex = 0;
  int RowIndex = 0;
};

class TcxGridDBBandedColumn : public TcxGridDBColumn {
 public:
  using TcxGridDBColumn::TcxGridDBColumn;
  TcxGridBandedColumnPosition& Position() { return position_; }
  const TcxGridBandedColumnPosition& Position() const { return position_; }

 private:
  TcxGridBandedColumnPosition position_;
};

// A footer summary: Text() is the format's literal part followed by the value
// through the format's mask ("Total:,0" gives "Total:1.234").
class TcxGridSummaryItem {
 public:
  TcxGridSummaryItem(TcxGridTableView* view, TcxCustomGridColumn* column, TcxSummaryKind kind,
                     std::string format)
      : view_(view), column_(column), kind_(kind), format_(std::move(format)) {}
  TcxCustomGridColumn* Column() const { return column_; }
  TcxSummaryKind Kind() const { return kind_; }
  const std::string& Format() const { return format_; }
  double Value() const;
  std::string Text() const;

 private:
  TcxGridTableView* view_;
  TcxCustomGridColumn* column_;
  TcxSummaryKind kind_;
  std::string format_;
};

class TcxGridDBDataController {
 public:
  TDataSource* DataSource() const { return source_; }
  void SetDataSource(TDataSource* v) { source_ = v; }
  TDataSet* DataSet() const { return source_ ? source_->DataSet() : nullptr; }
  const std::string& KeyFieldNames() const { return key_field_names_; }
  void SetKeyFieldNames(const std::string& v) { key_field_names_ = v; }
  int RecordCount() const;
  // 0-based index of the data set's current record; -1 when there is none.
  int FocusedRecordIndex() const;
  void SetFocusedRecordIndex(int index);
  std::vector<std::unique_ptr<TcxGridSummaryItem>>& FooterSummaryItems() { return footer_; }

 private:
  TDataSource* source_ = nullptr;
  std::string key_field_names_;
  std::vector<std::unique_ptr<TcxGridSummaryItem>> footer_;
};

struct TcxGridTableOptionsView {
  bool ColumnAutoWidth = false;
  bool Footer = false;
  bool GroupByBox = true;
  bool Header = true;
};
struct TcxGridTableOptionsData {
  bool Editing = true;
  bool Deleting = true;
  bool Inserting = true;
};

struct TcxCellStyle {
  TColor TextColor = clWindowText;
  TColor Color = clWindow;
};

using TcxGridColumnEvent = std::function<void(TcxGridTableView* view, TcxCustomGridColumn* column)>;
// Custom drawing of one cell: the hook changes the style and may set `done`.
using TcxCustomDrawCellEvent = std::function<void(TcxGridTableView* view, TcxCustomGridColumn* column,
                                                  int record_index, bool selected,
                                                  TcxCellStyle& style, bool& done)>;

class TcxGridTableView : public TComponent {
 public:
  explicit TcxGridTableView(TComponent* owner) : TComponent(owner) {}
  ~TcxGridTableView() override;

  TcxGridDBDataController& DataController() { return controller_; }
  const TcxGridDBDataController& DataController() const { return controller_; }
  TcxGridTableOptionsView& OptionsView() { return options_view_; }
  TcxGridTableOptionsData& OptionsData() { return options_data_; }

  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  TcxCustomGridColumn* Columns(int index) const { return columns_.at(index); }
  TcxCustomGridColumn* GetColumnByFieldName(const std::string& name) const;
  // The visible columns in the order they show.
  virtual std::vector<TcxCustomGridColumn*> VisibleColumns() const;
  int VisibleColumnCount() const { return static_cast<int>(VisibleColumns().size()); }

  TcxCustomGridColumn* FocusedColumn() const { return focused_column_; }
  void SetFocusedColumn(TcxCustomGridColumn* c) { focused_column_ = c; }

  // Texts of the visible columns: titles and rows (display texts); Rows
  // reads `count` records from record `first` (all of them by default).
  std::vector<std::string> Captions() const;
  std::vector<std::vector<std::string>> Rows(int first = 1, int count = -1) const;
  TcxGridSummaryItem* AddFooterSummary(TcxCustomGridColumn* column, TcxSummaryKind kind,
                                       const std::string& format);
  // Widths from the longest text of each visible column (7 units a character).
  void ApplyBestFit();
  // The style of a cell after the custom-draw hook.
  TcxCellStyle CellStyle(TcxCustomGridColumn* column, int record_index) const;

  // User actions (one outermost event each).
  void UserHeaderClick(TcxCustomGridColumn* column);
  void UserDblClick();
  // Focuses the record and the column; a check-box column the user may edit
  // toggles its field (written and posted at once).
  void UserCellClick(int record_index, TcxCustomGridColumn* column);

  TNotifyEvent OnDblClick;
  TcxGridColumnEvent OnColumnHeaderClick;
  TcxCustomDrawCellEvent OnCustomDrawCell;
  TNotifyEvent OnFocusedRecordChanged;

 protected:
  template <class C>
  C* NewColumn() {
    auto* column = new C(Owner() ? Owner() : this);
    Attach(column);
    return column;
  }

 private:
  friend class TcxCustomGridColumn;
  void Attach(TcxCustomGridColumn* column);
  void Detach(TcxCustomGridColumn* column);

  TcxGridDBDataController controller_;
  TcxGridTableOptionsView options_view_;
  TcxGridTableOptionsData options_data_;
  std::vector<TcxCustomGridColumn*> columns_;
  TcxCustomGridColumn* focused_column_ = nullptr;
};

class TcxGridDBTableView : public TcxGridTableView {
 public:
  using TcxGridTableView::TcxGridTableView;
  // A new column owned by the view's owner (the form).
  TcxGridDBColumn* CreateColumn() { return NewColumn<TcxGridDBColumn>(); }
};

class TcxGridBand {
 public:
  std::string Caption;
  int Width = 0;
  bool Visible = true;
};

class TcxGridDBBandedTableView : public TcxGridTableView {
 public:
  using TcxGridTableView::TcxGridTableView;
  TcxGridDBBandedColumn* CreateColumn() { return NewColumn<TcxGridDBBandedColumn>(); }
  int BandCount() const { return static_cast<int>(bands_.size()); }
  TcxGridBand* Bands(int index) const { return bands_.at(index).get(); }
  TcxGridBand* AddBand(const std::string& caption = {});
  // Visible columns of visible bands: band by band, then by row and column.
  std::vector<TcxCustomGridColumn*> VisibleColumns() const override;

 private:
  std::vector<std::unique_ptr<TcxGridBand>> bands_;
};

class TcxGridLevel {
 public:
  TcxGridTableView* GridView() const { return view_; }
  void SetGridView(TcxGridTableView* v) { view_ = v; }

 private:
  TcxGridTableView* view_ = nullptr;
};

class TcxGrid : public TWinControl {
 public:
  explicit TcxGrid(TComponent* owner);
  int LevelCount() const { return static_cast<int>(levels_.size()); }
  TcxGridLevel* Levels(int index) const { return levels_.at(index).get(); }
  TcxGridLevel* AddLevel(TcxGridTableView* view = nullptr);
  // The first level's view.
  TcxGridTableView* FocusedView() const;

  bool WantsKey(WORD key) const override { return key == VK_RETURN; }
  void KeyDownDefault(WORD& key, TShiftState shift) override;  // arrows move the record

 private:
  std::vector<std::unique_ptr<TcxGridLevel>> levels_;
};

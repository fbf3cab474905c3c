// `TDBGrid`: the rows of a data set in columns (`TColumn`: field, title,
// width, visibility, alignment, read-only). Without columns of its own the
// grid shows one column per visible field, rebuilt when the data set opens.
// The current row is the data set's record; the selected column is the
// grid's. Arrow keys move both; typing edits the selected cell when the grid
// allows it (dgEditing, not ReadOnly) and the source's AutoEdit does. Enter is
// left to the form (the base forms move the column with it). Nothing is drawn.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/forms/field_link.h"
#include "platform/forms/std_controls.h"

class TDBGrid;

class TColumnTitle {
 public:
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& v) { caption_ = v; }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment v) { alignment_ = v; }

 private:
  std::string caption_;
  TAlignment alignment_ = taLeftJustify;
};

class TColumn {
 public:
  explicit TColumn(TDBGrid* grid) : grid_(grid) {}
  TDBGrid* Grid() const { return grid_; }
  int Index() const;
  const std::string& FieldName() const { return field_name_; }
  void SetFieldName(const std::string& v) { field_name_ = v; }
  // The field of the grid's data set (nullptr when closed or missing).
  TField* Field() const;
  // The title; its caption defaults to the field's DisplayLabel.
  TColumnTitle& Title() { return title_; }
  const TColumnTitle& Title() const { return title_; }
  std::string TitleCaption() const;
  int Width() const;  // the field's DisplayWidth when not set
  void SetWidth(int v) { width_ = v; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }
  TAlignment Alignment() const;  // the field's when not set
  void SetAlignment(TAlignment v) { alignment_ = v; alignment_set_ = true; }
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool v) { read_only_ = v; }

 private:
  TDBGrid* grid_;
  std::string field_name_;
  TColumnTitle title_;
  int width_ = -1;
  bool visible_ = true;
  TAlignment alignment_ = taLeftJustify;
  bool alignment_set_ = false;
  bool read_only_ = false;
};

enum TDBGridColumnsState { csDefault, csCustomized };

class TDBGridColumns {
 public:
  explicit TDBGridColumns(TDBGrid* grid) : grid_(grid) {}
  int Count() const { return static_cast<int>(items_.size()); }
  TColumn* Items(int index) const { return items_.at(index).get(); }
  TColumn* operator[](int index) const { return Items(index); }
  // Adding a column customises the grid: it then shows only its own columns.
  TColumn* Add();
  void Clear();
  TDBGridColumnsState State() const { return state_; }
  void SetState(TDBGridColumnsState v);  // csDefault: columns from the fields again
  int IndexOf(const TColumn* column) const;

 private:
  friend class TDBGrid;
  void RebuildDefault();
  TDBGrid* grid_;
  std::vector<std::unique_ptr<TColumn>> items_;
  TDBGridColumnsState state_ = csDefault;
};

enum TDBGridOption {
  dgEditing, dgAlwaysShowEditor, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines,
  dgTabs, dgRowSelect, dgAlwaysShowSelection, dgConfirmDelete, dgCancelOnExit, dgMultiSelect,
  dgTitleClick, dgTitleHotTrack
};
using TDBGridOptions = std::set<TDBGridOption>;

using TDBGridClickEvent = std::function<void(TColumn* column)>;
// The text colour of a row: the hook reads the row's fields.
using TDBGridRowColorEvent = std::function<TColor()>;

class TDBGrid : public TWinControl {
 public:
  explicit TDBGrid(TComponent* owner);
  ~TDBGrid() override;

  TDataSource* DataSource() const { return link_.DataSource(); }
  void SetDataSource(TDataSource* source);
  TDataSet* DataSet() const { return link_.DataSet(); }
  TDBGridColumns& Columns() { return columns_; }
  const TDBGridColumns& Columns() const { return columns_; }
  const TDBGridOptions& Options() const { return options_; }
  void SetOptions(const TDBGridOptions& v) { options_ = v; }
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool v) { read_only_ = v; }

  // The selected column (index into Columns); -1 when there is none.
  int SelectedIndex() const;
  void SetSelectedIndex(int index);
  TField* SelectedField() const;
  // Selects the next column, from the last back to the first.
  void SelectNextColumn();

  // What the grid shows: the title captions and the cell texts (display
  // texts) of the visible columns, row by row; the current row while the
  // data set edits holds the text being typed. Rows reads `count` records
  // from record `first` (all of them by default).
  std::vector<std::string> TitleCaptions() const;
  std::vector<std::vector<std::string>> Rows(int first = 1, int count = -1) const;
  // The text shown in the selected cell of the current row.
  std::string CellText() const;
  // Text typed into the selected cell and not yet written to the field.
  bool EditorModified() const { return editor_modified_; }

  // Writes the cell being edited into its field.
  void UpdateCell();
  // The text colour of record `rec_no` (1-based) from OnRowTextColor, the
  // fields reading that record for the call; clWindowText without a hook.
  TColor RowTextColor(int rec_no) const;

  // User actions (one outermost event each).
  void UserTitleClick(int column_index);
  void UserDblClick();
  void UserCellClick(int rec_no, int column_index);

  bool WantsKey(WORD key) const override;
  void KeyDownDefault(WORD& key, TShiftState shift) override;
  void KeyPressDefault(char32_t& key) override;
  void DoExit() override;

  TDBGridClickEvent OnTitleClick;
  TDBGridClickEvent OnCellClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnColEnter;
  TNotifyEvent OnColExit;
  TDBGridRowColorEvent OnRowTextColor;

 private:
  friend class TDBGridColumns;
  bool CanEditCell() const;
  void DataChanged();

  TFieldDataLink link_;
  TDBGridColumns columns_;
  TDBGridOptions options_;
  bool read_only_ = false;
  int selected_ = 0;
  std::string editor_text_;
  bool editor_modified_ = false;
};
